// The procedures that sort claims by what the insurer paid against the
// hospital's claim decide to the centavo, on both engines: the payment
// status lists, a receipt's payments, the unclaimed refunds, the companies
// with underpaid claims, the old underpaid claims and the purge's kinds. A
// claim paid to the centavo is fully paid whatever its floating sums come
// to; one a centavo off is under- or overpaid; one a fraction of a centavo
// off is fully paid.
#include "tests/support/PaidToTheCentavo.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <algorithm>

using namespace cd;
using namespace cd::test;

namespace {

class PaidToTheCentavoProcedures : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped())
            return;
        putCentavoClaims(db());
    }

    // The keys of the table's claims that a text of the rows' column names.
    static QStringList named(db::Recordset rs, const QString &column)
    {
        QStringList texts;
        for (; !rs.eof(); rs.moveNext())
            texts << rs.text(column);
        return centavoClaimsWhere([&texts](const CentavoClaim &c) {
            return std::any_of(texts.begin(), texts.end(),
                               [&c](const QString &t) { return t.contains(QString::fromLatin1(c.idNum)); });
        });
    }
    static QStringList in(PaidState state)
    {
        return centavoClaimsWhere([state](const CentavoClaim &c) { return c.state == state; });
    }
};

TEST_P(PaidToTheCentavoProcedures, ClaimsSortedByWhatWasPaidAgainstTheClaim)
{
    const QString from = QStringLiteral("03/01/2024"), to = QStringLiteral("03/31/2024");
    const struct {
        const char *procedure;
        PaidState state;
    } lists[] = {{"MedicRep_GetPaymentUnderPaidAll", PaidState::Under},
                 {"MedicRep_GetPaymentOverPaidAll", PaidState::Over},
                 {"MedicRep_GetPaymentFullyPaidAll", PaidState::Full}};
    for (const auto &l : lists) {
        db().call(QString::fromLatin1(l.procedure), {from, to, QStringLiteral("1"), QStringLiteral("E001")});
        EXPECT_EQ(named(db().query(QStringLiteral("SELECT IDnum FROM Medicare.Medic_Underpaid WHERE UserID = 'E001'")),
                        QStringLiteral("IDnum")),
                  in(l.state))
            << l.procedure;
    }

    // A receipt's payments, each with its claim's status.
    db::Recordset payments = db().call(QStringLiteral("Medic_LoadListORPayment"), {QStringLiteral("OR1")});
    for (; !payments.eof(); payments.moveNext()) {
        const QString id = payments.text(QStringLiteral("AdmNum"));
        const auto c = std::find_if(centavoClaims().begin(), centavoClaims().end(),
                                    [&id](const CentavoClaim &c) { return id == QLatin1String(c.idNum); });
        ASSERT_NE(c, centavoClaims().end()) << id.toStdString();
        EXPECT_EQ(payments.text(QStringLiteral("Status")), c->state == PaidState::Under ? QStringLiteral("Under Paid")
                                                           : c->state == PaidState::Full ? QStringLiteral("Fully Paid")
                                                                                         : QStringLiteral("Over Paid"))
            << c->what;
    }

    EXPECT_EQ(named(db().call(QStringLiteral("MedicRep_UnclaimedRefunds"),
                              {from, to, QStringLiteral("A"), QStringLiteral("D"), QString()}),
                    QStringLiteral("IDNum")),
              in(PaidState::Over));
    EXPECT_EQ(named(db().call(QStringLiteral("Medic_GetMedicareCompanyWithPHICUnderPaid"), {from, to}),
                    QStringLiteral("Company")),
              in(PaidState::Under));

    // Sent before last year, the old underpaid claims whose payments are split.
    const int year = db().serverNow().date().year();
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET TransDate = ?"),
                 {QDateTime(QDate(year - 2, 12, 31), QTime(15, 0))});
    EXPECT_EQ(named(db().call(QStringLiteral("MedicRep_GetListofDeniedClaims"), {QStringLiteral("2")}),
                    QStringLiteral("AdmNum")),
              in(PaidState::Under));
}

TEST_P(PaidToTheCentavoProcedures, ThePurgesKindsOfPaidClaims)
{
    const auto kind = [this](int type) {
        return named(db().call(QStringLiteral("Medic_PatientLoadForPurging"),
                               {QStringLiteral("03/01/2024"), QStringLiteral("03/31/2024"), QString::number(type), QString()}),
                     QStringLiteral("IDNum"));
    };
    EXPECT_EQ(kind(1), in(PaidState::Full)) << "fully paid";
    EXPECT_EQ(kind(2), in(PaidState::Over)) << "refundable";
    // Underpaid: paid at all, to the centavo.
    EXPECT_EQ(kind(3), centavoClaimsWhere([](const CentavoClaim &c) { return c.state == PaidState::Under && c.paidAtAll; }))
        << "underpaid";
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(PaidToTheCentavoProcedures);
