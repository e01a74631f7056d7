// The report menu's procedures on a small fixture, on both engines: the
// receivable reports' payment status of a period's claims by the payments
// made up to its end or up to today, by type or for all, in each user's own
// rows; the daily Medicare deductions of a period, each user's apart.
#include "platform/db/Database.h"
#include "platform/fmt/Format.h"
#include "tests/followup/PaymentFixtures.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::test;

namespace {

QString money(const db::Recordset &rs, const char *column)
{
    return fmt::formatAmount(rs.money(QString::fromLatin1(column)), QStringLiteral("0.00"));
}

class ReportProcedures : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped())
            return;
        // Claims discharged on March 5; claimed 1000 each (600 for 1004).
        const struct {
            const char *id, *type, *claimed;
        } claims[] = {{"1001", "1", "1000"}, {"1002", "1", "1000"}, {"1003", "1", "1000"},
                      {"1004", "1", "600"},  {"1005", "1", "1000"}, {"1006", "2", "1000"}};
        for (const auto &c : claims) {
            const QString id = QString::fromLatin1(c.id);
            claim(db(), id, QStringLiteral("P") + id);
            db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET MemberType = ? WHERE IDNum = ?"),
                         {QString::fromLatin1(c.type), id});
            chargesTable(db(), id, c.claimed, "0", "0", "0");
        }
        payment(db(), "1002", "OR1", 1, "600", "0", march(20));  // under
        payment(db(), "1003", "OR1", 2, "900", "100", march(20)); // fully paid, tax counts
        payment(db(), "1004", "OR1", 3, "700", "0", march(31));   // over, on the period's last day
        payment(db(), "1005", "OR2", 1, "1000", "0", QDate(2024, 4, 10)); // after the period
        payment(db(), "1006", "OR1", 4, "400", "0", march(20));   // under, another type
        // Discharged in April: another period.
        claim(db(), "1007", "P1007");
        db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET MemberType = '1', dcrdate = ? WHERE IDNum = '1007'"),
                     {QDateTime(QDate(2024, 4, 2), QTime(9, 0))});
    }

    QStringList rowsOf(const char *user)
    {
        QStringList out;
        db::Recordset rs = db().query(QStringLiteral("SELECT IDnum, HospitalClaim, Payments, Balance FROM "
                                                     "Medicare.Medic_Underpaid WHERE UserID = ? ORDER BY IDnum"),
                                      {QString::fromLatin1(user)});
        for (; !rs.eof(); rs.moveNext())
            out << rs.text(QStringLiteral("IDnum")) + u'|' + money(rs, "Payments");
        return out;
    }
    QStringList prepared(const char *procedure, const char *type = "1", const char *user = "E001")
    {
        db().call(QString::fromLatin1(procedure), {QStringLiteral("03/01/2024"), QStringLiteral("03/31/2024"),
                                                   QString::fromLatin1(type), QString::fromLatin1(user)});
        return rowsOf(user);
    }
};

TEST_P(ReportProcedures, PaymentStatusOfThePeriodsClaimsUpToItsEndOrToday)
{
    struct Case {
        const char *procedure;
        QStringList rows;
    };
    const Case cases[] = {
        // 1005 was paid after the period: unpaid at its end.
        {"MedicRep_GetUnPaid", {"1001|0.00", "1005|0.00"}},
        {"MedicRep_GetUnderPaid", {"1002|600.00"}},
        {"MedicRep_GetFullyPaid", {"1003|1000.00"}},
        {"MedicRep_GetOverPaid", {"1004|700.00"}},
        // Every type, whatever type is passed.
        {"MedicRep_GetUnderPaidAll", {"1002|600.00", "1006|400.00"}},
        {"MedicRep_GetUnPaidAll", {"1001|0.00", "1005|0.00"}},
        // Updated: the payments up to today.
        {"MedicRep_GetUnPaidUpdated", {"1001|0.00"}},
        {"MedicRep_GetFullyPaidUpdated", {"1003|1000.00", "1005|1000.00"}},
        {"MedicRep_GetUnderPaidUpdated", {"1002|600.00"}},
        {"MedicRep_GetOverPaidUpdated", {"1004|700.00"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(prepared(c.procedure), c.rows) << c.procedure;
    EXPECT_EQ(prepared("MedicRep_GetUnderPaid", "2"), QStringList{"1006|400.00"});
}

TEST_P(ReportProcedures, EachUsersRowsStayApart)
{
    prepared("MedicRep_GetUnPaid", "1", "E001");
    prepared("MedicRep_GetUnderPaidAll", "1", "E002");
    EXPECT_EQ(rowsOf("E001"), (QStringList{"1001|0.00", "1005|0.00"}));
    EXPECT_EQ(rowsOf("E002"), (QStringList{"1002|600.00", "1006|400.00"}));
    // A run replaces the user's rows only.
    prepared("MedicRep_GetOverPaid", "1", "E001");
    EXPECT_EQ(rowsOf("E001"), QStringList{"1004|700.00"});
    db().call(QStringLiteral("MedicRep_DeleteUnderPaid"), {QStringLiteral("E001")});
    EXPECT_TRUE(rowsOf("E001").isEmpty());
    EXPECT_EQ(rowsOf("E002").size(), 2);
}

TEST_P(ReportProcedures, DailyDeductionsOfThePeriodInTheUsersRows)
{
    computation(db(), "1001", "300", "200", "100", "0");
    auto run = [&](const char *user, const char *start, const char *end) {
        db().call(QStringLiteral("MedicRep_DailyMedicareActual"),
                  {QString::fromLatin1(start), QString::fromLatin1(end), QString::fromLatin1(user)});
    };
    auto rows = [&](const char *user) {
        QStringList out;
        db::Recordset rs = db().query(QStringLiteral("SELECT IDNum, ActualRoomBoard, MedRoomBoard, MedDrug FROM "
                                                     "Medicare.Medic_DailyMedicareActual WHERE UserID = ? ORDER BY IDNum"),
                                      {QString::fromLatin1(user)});
        for (; !rs.eof(); rs.moveNext())
            out << rs.text(QStringLiteral("IDNum")) + u'|' + money(rs, "ActualRoomBoard") +
                       u'|' + money(rs, "MedRoomBoard") + u'|' +
                       money(rs, "MedDrug");
        return out;
    };
    run("E001", "03/05/2024", "03/05/2024");
    run("E002", "04/01/2024", "04/30/2024");
    const QStringList march5 = rows("E001");
    ASSERT_EQ(march5.size(), 6);
    EXPECT_EQ(march5.first(), QStringLiteral("1001|1000.00|300.00|200.00"));
    EXPECT_EQ(march5.at(1), QStringLiteral("1002|1000.00|0.00|0.00")); // not computed: nothing deducted
    EXPECT_EQ(rows("E002"), QStringList{"1007|0.00|0.00|0.00"});
    // Again: the user's rows are replaced, not added to.
    run("E001", "03/05/2024", "03/05/2024");
    EXPECT_EQ(rows("E001").size(), 6);
    db().call(QStringLiteral("MedicRep_DeleteDailyMedicare"), {QStringLiteral("E001")});
    EXPECT_TRUE(rows("E001").isEmpty());
    EXPECT_EQ(rows("E002").size(), 1);
}

// The general dialog's daily report takes no membership type: the user's
// rows hold the computed claims of the period of every type.
TEST_P(ReportProcedures, DailyMedicareOfThePeriodTakesEveryMembershipType)
{
    computation(db(), "1001", "300", "200", "100", "0");
    computation(db(), "1006", "50", "0", "0", "0");
    computation(db(), "1007", "70", "0", "0", "0");
    db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DailyMedicare (UserID, IDNum) VALUES ('E001', 'OLD')"));
    db().call(QStringLiteral("MedicRep_DailyMedicare"),
              {QStringLiteral("03/01/2024"), QStringLiteral("03/31/2024"), QStringLiteral("E001")});
    QStringList rows;
    db::Recordset rs = db().query(QStringLiteral("SELECT IDNum, MemberType, Total FROM Medicare.Medic_DailyMedicare "
                                                 "WHERE UserID = 'E001' ORDER BY IDNum"));
    for (; !rs.eof(); rs.moveNext())
        rows << rs.text(QStringLiteral("IDNum")) + u'|' + rs.text(QStringLiteral("MemberType")) + u'|' + money(rs, "Total");
    EXPECT_EQ(rows, (QStringList{"1001|1|600.00", "1006|2|50.00"}));
}

CLAIMSDESK_ON_BOTH_ENGINES(ReportProcedures);

} // namespace
