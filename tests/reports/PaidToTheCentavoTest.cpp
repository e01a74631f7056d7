// The reports that list claims by what the insurer paid against the
// hospital's claim decide to the centavo, on both engines: a claim paid to
// the centavo is neither refundable nor underpaid, whatever its floating
// sums come to; one a centavo off is; one a fraction of a centavo off is
// not. So too an amount listed for being there at all (a tax withheld, an
// O.R. share).
#include "platform/db/Dialect.h"
#include "platform/report/Report.h"
#include "platform/report/TemplateLocator.h"
#include "tests/support/PaidToTheCentavo.h"
#include "tests/support/ReportBands.h"
#include "tests/support/TestDatabase.h"

#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>
#include <algorithm>

using namespace cd;
using namespace cd::test;

namespace {

using Parameters = std::vector<std::pair<const char *, QString>>;

const QString kStart = QStringLiteral("03/01/2024"), kEnd = QStringLiteral("03/31/2024");

class PaidToTheCentavo : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped())
            return;
        report::TemplateLocator::setRoot({});
        putCentavoClaims(db());
    }

    // The texts of the report's detail rows.
    QStringList detailRows(const char *name, const Parameters &parameters)
    {
        const auto r = report::Report::open(QString::fromLatin1(name));
        for (const auto &[parameter, value] : parameters)
            EXPECT_TRUE(r->setParameter(QString::fromLatin1(parameter), value)) << name << " " << parameter;
        r->logOn(db(), QStringLiteral("Medicare"));
        return bandTexts(r->render(), report::BandKind::Detail);
    }
    // The keys among `keys` that the report's rows show, in their order.
    QStringList shown(const char *name, const Parameters &parameters, const QStringList &keys)
    {
        const QStringList rows = detailRows(name, parameters);
        QStringList out;
        for (const QString &key : keys)
            if (std::any_of(rows.begin(), rows.end(), [&key](const QString &row) { return row.contains(key); }))
                out << key;
        return out;
    }
    // The table's claims that the report lists.
    QStringList listed(const char *name, const Parameters &parameters)
    {
        return shown(name, parameters, centavoClaimsWhere([](const CentavoClaim &) { return true; }));
    }

    // The report run for each claim's own company or patient, the lists joined.
    QStringList listedByClaim(const char *name, const char *parameter, const QString &prefix, Parameters parameters)
    {
        QStringList out;
        parameters.push_back({parameter, QString()});
        for (const CentavoClaim &c : centavoClaims()) {
            parameters.back().second = prefix + QString::fromLatin1(c.idNum);
            out += listed(name, parameters);
        }
        return out;
    }
};

TEST_P(PaidToTheCentavo, RefundableAndUnderpaidClaimsAreAtLeastACentavoOff)
{
    const QStringList over = centavoClaimsWhere([](const CentavoClaim &c) { return c.state == PaidState::Over; });
    const QStringList under = centavoClaimsWhere([](const CentavoClaim &c) { return c.state == PaidState::Under; });
    const QStringList off = centavoClaimsWhere([](const CentavoClaim &c) { return c.state != PaidState::Full; });
    const QStringList paidOff =
        centavoClaimsWhere([](const CentavoClaim &c) { return c.state != PaidState::Full && c.paidAtAll; });
    const QStringList paid = centavoClaimsWhere([](const CentavoClaim &c) { return c.paidAtAll; });
    const Parameters period{{"@STARTDATE", kStart}, {"@ENDDATE", kEnd}};
    const Parameters packages{{"@STRSTARTDATE", kStart}, {"@STRENDDATE", kEnd}, {"@STRMEMBERTYPE", QStringLiteral("0")}};
    const Parameters receipt{{"@ORNUMBER", QStringLiteral("OR1")}, {"@MEMBERTYPE", QStringLiteral("0")}};

    EXPECT_EQ(listedByClaim("\\Reports\\ReportRefundablePerCompany.rpt", "@ACCOUNTNUM", QStringLiteral("C"), period), over);
    EXPECT_EQ(listedByClaim("\\Reports\\ReportRefundablePersonal.rpt", "@HOSPNUM", QStringLiteral("H-"), period), over);
    EXPECT_EQ(listed("\\Reports\\RefundablePerOR.rpt", receipt), over);
    EXPECT_EQ(listed("\\Reports\\BreakDownOverPayment.rpt", packages), over);
    EXPECT_EQ(listedByClaim("\\Reports\\UnpaidPHICUnderPayment.rpt", "@ACCOUNTNUM", QStringLiteral("C"), period), under);
    EXPECT_EQ(listed("\\Reports\\ScheduleOfUnderPaymentPerOR.rpt", receipt), under);
    EXPECT_EQ(listed("\\Reports\\accounting\\PatientsWBalance_Refund.rpt",
                     {{"@STARTDATE", kStart}, {"@ENDDATE", kEnd}, {"@TYPE", QStringLiteral("1")}}),
              off);
    EXPECT_EQ(listed("\\Reports\\BreakDownDifferenceOnPackage.rpt", packages), paidOff);
    EXPECT_EQ(listed("\\Reports\\BreakDownPackage.rpt", packages), paid);
    EXPECT_EQ(listed("\\Reports\\UnderPaidByDcrDate.rpt", period), under);
    const Parameters refunds{{"@STRSTARTDATE", kStart}, {"@STRENDDATE", kEnd}, {"@MEMBERTYPE", QStringLiteral("0")}};
    EXPECT_EQ(listed("\\Reports\\RUR.rpt", refunds), over);

    // Refunded since: the lists of refunded claims take the same claims.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET isRefunded = 1"));
    EXPECT_EQ(listedByClaim("\\Reports\\ReportRefundablePerCompanyRefunded.rpt", "@ACCOUNTNUM", QStringLiteral("C"), period),
              over);
    EXPECT_EQ(listedByClaim("\\Reports\\ReportRefundablePersonalRefunded.rpt", "@HOSPNUM", QStringLiteral("H-"), period),
              over);
    EXPECT_EQ(listedByClaim("\\Reports\\ReportRefundablePerCompany.rpt", "@ACCOUNTNUM", QStringLiteral("C"), period),
              QStringList());
    EXPECT_EQ(listed("\\Reports\\RUR.rpt", refunds), QStringList());

    // Half a centavo over shows as the centavo it counts for.
    const QStringList half = detailRows("\\Reports\\ReportRefundablePerCompanyRefunded.rpt",
                                        {{"@STARTDATE", kStart}, {"@ENDDATE", kEnd}, {"@ACCOUNTNUM", "C119409"}});
    ASSERT_EQ(half.size(), 1);
    EXPECT_TRUE(half.front().endsWith(QStringLiteral(" | 15,600.00 | 15,600.01 | 0.01"))) << half.front().toStdString();
}

TEST_P(PaidToTheCentavo, ATaxOrAnORShareOfAFractionOfACentavoIsNoneListed)
{
    const struct {
        const char *idNum, *amount;
    } claims[] = {{"119501", "0.004"}, {"119502", "0.01"}, {"119503", "0.005"}};
    for (const auto &c : claims) {
        const QString id = QString::fromLatin1(c.idNum);
        claim(db(), id);
        chargesTable(db(), id, "1000", "0", "0", c.amount);
        payment(db(), id, QStringLiteral("OR2"), 1, "1000", c.amount, march(20));
    }
    const QStringList keys{"119501", "119502", "119503"};
    EXPECT_EQ(shown("\\Reports\\BreakDownWithHoldingTax.rpt",
                    {{"@STRSTARTDATE", kStart}, {"@STRENDDATE", kEnd}, {"@STRMEMBERTYPE", QStringLiteral("0")}}, keys),
              (QStringList{"119502", "119503"}));
    EXPECT_EQ(shown("\\Reports\\OR_Report.rpt", {{"@STARTDATE", kStart}, {"@ENDDATE", kEnd}}, keys),
              (QStringList{"119502", "119503"}));
}

// Every template rounds an amount only to decide it to the centavo, and
// writes that as the program's statements do (db::centavos): whole
// ten-thousandths first, which SQLite's floating sums reach, then the
// centavo. A ROUND(x, 2) of a difference leaves half a centavo out on SQLite.
TEST(PaidToTheCentavoForm, EveryTemplateDecidesAmountsAsTheProgramDoes)
{
    report::TemplateLocator::setRoot({});
    const QString head = QStringLiteral("ROUND(ROUND((");
    const QString close = db::centavos(QString()).mid(head.size()); // ") * 10000) / 100)"
    int forms = 0;
    QDirIterator it(report::TemplateLocator::root(), {QStringLiteral("*.rpt")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        QString text = QString::fromUtf8(file.readAll());
        // Each form, its amount taken whole to its matching parenthesis.
        for (qsizetype at = text.indexOf(head, 0, Qt::CaseInsensitive); at >= 0;
             at = text.indexOf(head, 0, Qt::CaseInsensitive)) {
            qsizetype end = at + 5, depth = 1; // at the first parenthesis
            while (depth > 0 && ++end < text.size())
                depth += text[end] == u'(' ? 1 : text[end] == u')' ? -1 : 0;
            const QString form = text.mid(at, end - at + 1);
            const QString amount = form.mid(head.size(), form.size() - head.size() - close.size());
            EXPECT_EQ(form, db::centavos(amount)) << path.toStdString();
            text.replace(at, form.size(), QStringLiteral("0"));
            ++forms;
        }
        EXPECT_FALSE(text.contains(QStringLiteral("ROUND("), Qt::CaseInsensitive))
            << path.toStdString() << ": an amount rounded otherwise";
    }
    EXPECT_GT(forms, 0);
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(PaidToTheCentavo);
