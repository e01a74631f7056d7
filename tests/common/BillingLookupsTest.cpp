/*
 * Fills billing, patient and hospital tables, calls the lookups on them, and checks the values
 * found and the defaults for missing rows and NULL columns. Most lookups return their result, but
 * LoadORAmount and LoadCF4RequireStartDate leave theirs in globals(), so the tests look there
 * after each call. The receipt lookup also depends on the site code in the globals, which must be
 * set before the call. The fixture adds a single helper for storing receipts, and the macro at the
 * end supplies the engines.
 */
#include "common/BillingLookups.h"
#include "common/Globals.h"
#include "common/Sites.h"
#include "platform/fmt/DateText.h"
#include "tests/common/SharedFixtures.h"
#include "tests/support/ProgramTest.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::mdlMembers;
using cd::test::at;

class BillingLookups : public test::ProgramTest {
protected:
    // The check amount is stored as 0 when not given, never as NULL. The test of NULL columns
    // therefore inserts its receipt by hand.
    void receipt(const char *ref, const char *payer, const char *revenue, double amount, double check = 0)
    {
        db().execute(QStringLiteral("INSERT INTO Billing.tbCashORMaster (RefNum, IDNum, RevenueID, Amount, CheckAmount) "
                                    "VALUES (?, ?, ?, ?, ?)"),
                     {ref, payer, revenue, amount, check});
    }
};

TEST_P(BillingLookups, ReceiptAmountsByItsSite)
{
    globals().settings.AccountNum = QStringLiteral("HOSP-ACC");
    receipt("OR100", "PHIC", "CP", 15000.5);
    receipt("OR101", "HOSP-ACC", "CP", 800);
    receipt("OR102", "CASH", "CP", 300);
    receipt("OR103", "CASH", "MU", 450);
    receipt("OR104", "P12", "CP", 620);
    // The two amounts differ on purpose, so 1234.56 in the result can only come from the check
    // column.
    receipt("OR105N", "PHIC", "CP", 100, 1234.56);
    // This receipt exists only in the lump sum table, so finding it shows which table a site
    // reads.
    db().execute(QStringLiteral("INSERT INTO Billing.tbCashLumpSum (RefNum, Amount) VALUES ('OR106', 7777)"));

    struct Case { const char *site; const char *typed; bool found; const char *amount; };
    // The site decides which receipts count: number 100 is found with no site code, but not at
    // VEQ, TOZAVE or ZUNTA, although its row is there throughout. The amount is the exact text
    // expected in the globals, with two decimals when found and a bare "0" when not.
    const Case cases[] = {
        {"", "100", true, "15000.50"},       // "OR" put in front
        {"", " OR100 ", true, "15000.50"},
        {"", "101", true, "800.00"},         // the hospital's own account
        {"", "102", false, "0"},             // a cash receipt is not the insurer's
        {site::VEQ, "103", true, "450.00"},
        {site::VEQ, "100", false, "0"},
        {site::TOZAVE, "104", true, "620.00"},
        {site::TOZAVE, "100", false, "0"},
        {site::ZORB, "105", true, "1234.56"}, // "N" put at the end; the check amount
        {site::ZORB, "OR105", true, "1234.56"},
        {site::ZORB, "OR105N", true, "1234.56"},
        {site::YUF, "106", true, "7777.00"},
        {site::ZUNTA, "106", true, "7777.00"},
        {site::ZUNTA, "100", false, "0"},
        {"", "100' OR '1'='1", false, "0"},
    };
    for (const auto &c : cases) {
        globals().gSiteCode = QString::fromLatin1(c.site);
        // A leftover value is planted before every call, so a failed lookup has to overwrite it
        // and cannot pass on the amount of an earlier receipt.
        globals().gORAmount = QStringLiteral("stale");
        EXPECT_EQ(LoadORAmount(db(), QString::fromLatin1(c.typed)), c.found) << c.site << " " << c.typed;
        EXPECT_EQ(globals().gORAmount, QLatin1String(c.amount)) << c.site << " " << c.typed;
    }
}

TEST_P(BillingLookups, BillLinesAndAccountPlansByTheBillingRule)
{
    // Key 2D has its line in the same table as key 1, and 3B in the out-patient one. This rule
    // differs from that of GetBilledCFAmount, which reads the out-patient bill for a key ending in
    // D.
    db().execute(QStringLiteral("INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID) VALUES ('1', 'DE'), ('2D', 'DE')"));
    db().execute(QStringLiteral("INSERT INTO Billing.tbBillOPDailyOut (IDNum, RevenueID) VALUES ('3B', 'DE'), ('1', 'XX')"));
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, AccountNum, hospPlan) VALUES "
                                "('1', 'C-1', 'C'), ('4', 'C-2', 'X'), ('5', NULL, 'I'), ('2D', 'C-3', 'I')"));
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbOutPatient (IDNum, AccountNum, hospPlan) VALUES ('3B', 'C-4', 'I')"));
    const struct { const char *key; bool de; bool plan; } cases[] = {
        {"1", true, true}, {"2D", true, true}, {"3B", true, true}, {"4", false, false}, {"5", false, false}, {"6", false, false}};
    for (const auto &c : cases) {
        EXPECT_EQ(HasDERevenue(db(), QString::fromLatin1(c.key)), c.de) << c.key;
        EXPECT_EQ(HasAccountPlan(db(), QString::fromLatin1(c.key)), c.plan) << c.key;
    }
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbCompany (AccountNum, Company) VALUES ('C-1', 'ACME')"));
    EXPECT_TRUE(CheckCompanyAccount(db(), " C-1 "));
    // C-2 appears on a patient but has no company row, and only the company table decides.
    EXPECT_FALSE(CheckCompanyAccount(db(), "C-2"));
}

TEST_P(BillingLookups, DefaultsWithNullColumns)
{
    globals().settings.AccountNum.clear();
    // These rows exist but leave out the columns the lookups read, which is a different case from
    // finding no row.
    db().execute(QStringLiteral("INSERT INTO Billing.tbCashORMaster (RefNum, IDNum, RevenueID) VALUES ('OR7', 'PHIC', 'CP')"));
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatientHistory (IDNum) VALUES ('10')"));
    db().execute(QStringLiteral("INSERT INTO Password.tbPasswordMaster (EmployeeID) VALUES ('E1')"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedHospital (MSSD) VALUES (NULL)"));
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (hospnum) VALUES ('H1')"));
    test::admission(db(), "10", "H1", "2024-01-01 08:00");
    globals().gORAmount = QStringLiteral("stale");
    // The receipt is there, yet without an amount it counts as not found and the stale text gives
    // way to "0".
    EXPECT_FALSE(LoadORAmount(db(), "7")) << "a receipt without an amount";
    EXPECT_EQ(globals().gORAmount, QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(GetHMOAmount(db(), "10", "1"), 0.0);
    EXPECT_DOUBLE_EQ(GetDiscountAmount(db(), "10", "1"), 0.0);
    EXPECT_EQ(GetAdmittingDiagnosis(db(), "10"), QString());
    EXPECT_EQ(GetUserInitial(db(), "E1"), QString());
    EXPECT_EQ(GetMSSD(db()), QString());
    // The name is put together with a comma, so blank parts must give an empty text and not a lone
    // separator.
    EXPECT_EQ(GetPatientFullName(db(), "10"), QString()) << "a patient without names";
    EXPECT_FALSE(HasConfinementInOtherHospital(db(), "10"));
}

TEST_P(BillingLookups, PatientAndHospitalValues)
{
    test::patient(db(), "H1", "DELA CRUZ", "JUAN", "P");
    test::admission(db(), "10", "H1", "2024-01-01 08:00");
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis) VALUES ('10', 'FEVER')"));
    // The time of day is dropped and the month comes first: 2024-01-02 13:30 reads "01/02/2024".
    // Patient 11 has a notice without a date and gives an empty text.
    db().execute(QStringLiteral("INSERT INTO Station.tbNurseDischargeNotice (IDNum, OperationDate) VALUES ('10', ?), ('11', NULL)"),
                 {at("2024-01-02 13:30")});
    db().execute(QStringLiteral("INSERT INTO Password.tbPasswordMaster (EmployeeID, Initial) VALUES ('E1', 'JDC')"));

    EXPECT_EQ(GetPatientFullName(db(), "10"), QStringLiteral("DELA CRUZ, JUAN P"));
    EXPECT_EQ(GetPatientFullName(db(), "99"), QString());
    EXPECT_EQ(GetAdmittingDiagnosis(db(), " 10 "), QStringLiteral("FEVER"));
    EXPECT_EQ(GetOperationDate(db(), "10"), QStringLiteral("01/02/2024"));
    EXPECT_EQ(GetOperationDate(db(), "11"), QString());
    EXPECT_EQ(GetUserInitial(db(), " E1 "), QStringLiteral("JDC"));
    // The form gives claim 10 its member number. Confinements elsewhere are stored under that
    // number and not under the claim, so the form alone is not enough and the answer turns true
    // only once the hospital row is added.
    test::form1(db(), "10", "PIN-1");
    EXPECT_FALSE(HasConfinementInOtherHospital(db(), "10"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbPHICOtherHospital (MemberNumber, OrderNum, HospitalName) "
                                "VALUES ('PIN-1', 1, 'ST. LUKE')"));
    EXPECT_TRUE(HasConfinementInOtherHospital(db(), "10")) << "the member's confinements elsewhere";
    EXPECT_FALSE(HasConfinementInOtherHospital(db(), "11"));

    // Checked before the hospital row is inserted, because the two cases differ: no row gives an
    // empty text, while a row with NULL beds gives the default "300".
    EXPECT_EQ(GetAuthorizedBeds(db()), QString()) << "no hospital row";
    EXPECT_EQ(GetMSSD(db()), QString());
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedHospital (AuthorizedBeds, MSSD) VALUES (NULL, 'MSSD-9')"));
    EXPECT_EQ(GetAuthorizedBeds(db()), QStringLiteral("300"));
    EXPECT_EQ(GetMSSD(db()), QStringLiteral("MSSD-9"));

    // The three loads build on each other. Without a setup row the date becomes the zero date, a
    // readable value then sets it, and the last load must keep that date when the text cannot be
    // read.
    LoadCF4RequireStartDate(db());
    EXPECT_EQ(globals().gCF4RequireStartDate, fmt::zeroDate());
    db().execute(QStringLiteral("INSERT INTO Station.tbNurseSetup (Field, Value, Status) VALUES ('CF4RequireStart', '03/01/2018', 1)"));
    LoadCF4RequireStartDate(db());
    EXPECT_EQ(globals().gCF4RequireStartDate, QDate(2018, 3, 1));
    db().execute(QStringLiteral("UPDATE Station.tbNurseSetup SET Value = 'someday'"));
    LoadCF4RequireStartDate(db());
    EXPECT_EQ(globals().gCF4RequireStartDate, QDate(2018, 3, 1)) << "a value that is not a date leaves it";
}

CLAIMSDESK_ON_BOTH_ENGINES(BillingLookups);
