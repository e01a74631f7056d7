// One reading of a receipt number in every statement: the rows under a
// receipt are found whichever form they hold it in (with its "OR" or
// without, at ZORB with its "N" or without, blanks around it or not),
// through the index of the trimmed number; rows are shown and grouped by its
// cashier's form; a number of blanks alone is none. A report template reads
// it by the same rule ({receipt <column>}, {receipt <column> = ?}). On both
// engines.
#include "platform/components/ReceiptNumber.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "tests/support/QueryPlan.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace cd;

namespace {

// Payments of claims C1.. under the receipt numbers as stored, and the
// hospital's site.
class ReceiptReading : public test::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped())
            return;
        const QVariant stored[] = {QStringLiteral("OR0150001"), QStringLiteral("OR0150001 "), QStringLiteral(" 0150001"),
                                   QStringLiteral("0150001"),   QStringLiteral("OR0150001N "), QStringLiteral("OR0150002"),
                                   QStringLiteral("OR01500011"), QStringLiteral(""),          QStringLiteral("  "),
                                   QVariant()};
        int n = 0;
        for (const QVariant &receipt : stored) {
            ++n;
            db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPayment (IdNum, ORNumber, PaymentOrder, Amount) "
                                        "VALUES (?, ?, 1, ?)"),
                         {QStringLiteral("C%1").arg(n, 2, 10, QChar(u'0')), receipt, n * 100});
        }
    }

    void atSite(const QString &site)
    {
        db().execute(QStringLiteral("DELETE FROM Patient_Data.tbHospitalInfo"));
        db().execute(QStringLiteral("INSERT INTO Patient_Data.tbHospitalInfo (Company, ClientName) VALUES ('H', ?)"), {site});
    }

    QString claimsWhere(const QString &condition, const db::Params &params)
    {
        QStringList claims;
        for (db::Recordset rs = db().query(QStringLiteral("SELECT IdNum FROM Medicare.tbMedPayment WHERE ") + condition +
                                               QStringLiteral(" ORDER BY IdNum"),
                                           params);
             !rs.eof(); rs.moveNext())
            claims << rs.text(QStringLiteral("IdNum"));
        return claims.join(u' ');
    }
};

TEST_P(ReceiptReading, TheRowsUnderAReceiptAreThoseOfEveryFormBlanksAside)
{
    const struct {
        const char *site, *typed, *found;
    } cases[] = {
        {"DEMO", "OR0150001", "C01 C02 C03 C04"},
        {"DEMO", " 0150001 ", "C01 C02 C03 C04"},
        {"DEMO", "OR0150001N", "C05"},
        {"ZORB", "0150001", "C01 C02 C03 C04 C05"},
        {"ZORB", "OR0150001N", "C01 C02 C03 C04 C05"},
        {"DEMO", "OR0150002", "C06"},
        // An empty receipt is "" and blanks alone, never NULL.
        {"DEMO", "", "C08 C09"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.site) + " '" + c.typed + "'");
        db::Params params;
        const QString condition =
            receipt::condition(QStringLiteral("ORNumber"), QString::fromLatin1(c.typed), QString::fromLatin1(c.site), params);
        EXPECT_EQ(claimsWhere(condition, params), QString::fromLatin1(c.found));
    }
    // No receipt: NULL, "" and blanks alone.
    EXPECT_EQ(claimsWhere(receipt::noneIn(QStringLiteral("ORNumber")), {}), QStringLiteral("C08 C09 C10"));
}

// Rows listed by the cashier's form show one receipt once, whichever form
// its rows hold.
TEST_P(ReceiptReading, RowsGroupedByTheCashiersFormShowAReceiptOnce)
{
    const struct {
        const char *site;
        QStringList groups; // receipt|rows
    } cases[] = {
        {"DEMO", {"|3", "OR0150001|4", "OR0150001N|1", "OR0150002|1", "OR01500011|1"}},
        {"ZORB", {"|3", "OR0150001N|5", "OR0150002N|1", "OR01500011N|1"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.site);
        const QString form = receipt::cashierFormOf(QStringLiteral("ORNumber"), QString::fromLatin1(c.site));
        QStringList groups;
        for (db::Recordset rs = db().query(QStringLiteral("SELECT COALESCE(%1, '') AS Receipt, COUNT(*) AS Cnt "
                                                          "FROM Medicare.tbMedPayment GROUP BY COALESCE(%1, '')")
                                               .arg(form));
             !rs.eof(); rs.moveNext())
            groups << rs.text(QStringLiteral("Receipt")) + u'|' + rs.text(QStringLiteral("Cnt"));
        groups.sort();
        QStringList expected = c.groups;
        expected.sort();
        EXPECT_EQ(groups, expected);
    }
}

// The payments and the doctors' payments under a receipt are reached
// through the index of the trimmed number (the server is told not to scan,
// since a table this small would be read whole).
TEST_P(ReceiptReading, ReachesTheRowsUnderAReceiptThroughTheIndexOfTheTrimmedNumber)
{
    const struct {
        const char *table, *column, *index;
    } cases[] = {
        {"Medicare.tbMedPayment", "y.ORNumber", "ix_tbMedPayment_Receipt"},
        {"Medicare.tbMedDoctors", "y.OrNumber", "ix_tbMedDoctors_Receipt"},
    };
    for (const auto &c : cases) {
        db::Params params;
        const QString condition = receipt::condition(QString::fromLatin1(c.column), QStringLiteral("OR0150001"),
                                                     QStringLiteral("ZORB"), params);
        const test::IndexPlan plan = test::indexPlan(
            db(), QStringLiteral("SELECT y.IDNum, y.DatePaid FROM %1 y WHERE ").arg(QLatin1String(c.table)) + condition, params);
        EXPECT_TRUE(plan.searches(QString::fromLatin1(c.index))) << c.table << "\n" << qPrintable(plan.text());
    }
}

// A template reads a receipt by the rule at the site the hospital stored:
// its condition binds every form of the receipt given at its place, the
// values after it keep theirs, and its rows show and group by the cashier's
// form.
TEST_P(ReceiptReading, ATemplateReadsAReceiptByTheRuleOfTheStoredSite)
{
    const QString tmpl = QStringLiteral(
        "parameter \"RECEIPT\" text\n"
        "data main\n"
        "  query \"\"\"\n"
        "    SELECT {receipt y.ORNumber} AS Receipt, y.IdNum, y.Amount FROM Medicare.tbMedPayment y\n"
        "    WHERE y.IdNum <> '?' AND {receipt y.ORNumber = ?} AND y.Amount > ?\n"
        "    ORDER BY COALESCE({receipt y.ORNumber}, ''), y.IdNum\n"
        "  \"\"\"\n"
        "  bind {?RECEIPT}, 150\n"
        "  field Receipt text\n"
        "  field IdNum text\n"
        "  field Amount money\n"
        "end\n"
        "group R key={Receipt} order=as-read\n"
        "band group-header R height=12\n"
        "  field at=0,0 size=100,12 value={Receipt}\n"
        "end\n"
        "band detail height=12\n"
        "  field at=0,0 size=100,12 value={IdNum}\n"
        "end\n");
    const struct {
        const char *site, *typed, *shown;
    } cases[] = {
        {"DEMO", "0150001", "OR0150001\nC02\nC03\nC04"},
        {"ZORB", "OR0150001", "OR0150001N\nC02\nC03\nC04\nC05"},
        {"", "OR0150001 ", "OR0150001\nC02\nC03\nC04"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.site);
        atSite(QString::fromLatin1(c.site));
        auto r = report::Report::fromText(tmpl, QStringLiteral("Receipt.rpt"));
        ASSERT_TRUE(r->setParameter(QStringLiteral("RECEIPT"), QString::fromLatin1(c.typed)));
        r->logOn(db(), QStringLiteral("Medicare"));
        EXPECT_EQ(r->render().plainText(), QString::fromLatin1(c.shown));
    }
}

// A receipt is written {receipt <column>} or {receipt <column> = ?}; the
// condition's '?' is one of the values the template binds.
TEST(ReceiptInATemplate, IsWrittenInOneOfItsTwoFormsAndBoundOnce)
{
    const auto opened = [](const QString &query, const QString &bind) {
        try {
            report::Report::fromText(QStringLiteral("data main\n  query %1\n%2  field Receipt text\nend\n")
                                         .arg(query, bind.isEmpty() ? QString() : QStringLiteral("  bind %1\n").arg(bind)),
                                     QStringLiteral("R.rpt"));
            return QStringLiteral("opened");
        } catch (const report::ReportError &e) {
            return e.description();
        }
    };
    EXPECT_EQ(opened(QStringLiteral("SELECT {receipt ORNumber} AS Receipt FROM Medicare.tbMedPayment"), {}),
              QStringLiteral("opened"));
    EXPECT_EQ(opened(QStringLiteral("SELECT ORNumber AS Receipt FROM Medicare.tbMedPayment WHERE {receipt y.ORNumber = ?}"),
                     QStringLiteral("\"OR1\"")),
              QStringLiteral("opened"));
    EXPECT_EQ(opened(QStringLiteral("SELECT ORNumber AS Receipt FROM Medicare.tbMedPayment WHERE {receipt ORNumber = ?}"), {}),
              QStringLiteral("R.rpt, line 1: the query has 1 '?' but 0 bound values"));
    for (const char *wrong : {"{receipt ORNumber = 'OR1'}", "{receipt ORNumber IN (?)}", "{receipt TRIM(ORNumber)}",
                              "{receipt a b}"}) {
        const QString inside = QString::fromLatin1(wrong).mid(1).chopped(1);
        EXPECT_EQ(opened(QStringLiteral("SELECT ORNumber AS Receipt FROM Medicare.tbMedPayment WHERE ") +
                             QString::fromLatin1(wrong),
                         {}),
                  QStringLiteral("R.rpt, line 2: write {receipt <column>} or {receipt <column> = ?}, not {%1}").arg(inside))
            << wrong;
    }
}

CLAIMSDESK_ON_BOTH_ENGINES(ReceiptReading);

} // namespace
