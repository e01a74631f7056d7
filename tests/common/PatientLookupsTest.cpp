/*
 * Exercises the small lookups that turn a patient's, claim's or user's rows into a value for
 * display. The tests insert what they need through db(), call a lookup and compare its result.
 * Some lookups also leave their result in globals(), so those tests check both the answer and
 * whether an older answer has been overwritten. The first two tests pin down what a missing row
 * and a NULL column give; the later ones use filled rows, where the figures can be worked out by
 * hand.
 */
#include "common/Globals.h"
#include "common/PatientLookups.h"
#include "tests/common/SharedFixtures.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/ProgramTest.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::modTemp;
using cd::test::at;

// Adds nothing to ProgramTest, which supplies db(). The type exists because TEST_P and the
// instantiation at the end need a suite name of their own.
class PatientLookups : public test::ProgramTest {};

TEST_P(PatientLookups, DefaultsWithoutRows)
{
    // A null QString equals an empty one in Qt, so the comparisons with QString() accept either. A
    // caller may rely on the text being empty but not on its being null.
    EXPECT_EQ(GetUserName(db(), "E9"), QString());
    EXPECT_EQ(GetDoctorPF(db(), "1", "D", "P", 1), num::Currency());
    EXPECT_EQ(GetPatientConfinementCount(db(), "H9", ""), 0);
    EXPECT_EQ(GetMemberConfinementCount(db(), "PIN-9", ""), 0);
    EXPECT_EQ(GetMembershipName(db(), 7), QString());
    EXPECT_FALSE(IsFiled(db(), "1"));
    EXPECT_EQ(GetTransmittalDate(db(), "1"), QString());
    // A claim without a row gives an empty text here, while a row whose date is NULL gives "Not
    // Yet" in the next test. The two cases must stay apart.
    EXPECT_EQ(GetPHICReceivedDate(db(), "1"), QString());
    EXPECT_FALSE(DumpCompensableExists(db(), "1"));
    EXPECT_FALSE(ActualExists(db(), "1"));
    EXPECT_EQ(GetBirthDate(db(), "H9"), QString());
    EXPECT_FALSE(HasHemoNum(db(), "1B"));
    EXPECT_EQ(GetERTag(db(), "1"), QString());
    EXPECT_FALSE(IsHMOAccount(db(), "1"));
    EXPECT_EQ(GetMedicareCategory(db(), "1"), QString());
    // These three counts come back as text, so nothing to count is "0" and not an empty string.
    // The confinement counts above are numbers.
    EXPECT_EQ(GetPhysicianCount(db(), "1"), QStringLiteral("0"));
    EXPECT_EQ(GetDiagnosisCount(db(), "1"), QStringLiteral("0"));
    EXPECT_EQ(GetDoctorPages(db(), "1"), QStringLiteral("0"));
}

TEST_P(PatientLookups, DefaultsWithNullColumns)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum) VALUES ('N')"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbmedtype (code, Name) VALUES (5, NULL)"));
    // This doctor has neither a role nor a fee. The one row therefore serves the fee, the
    // physician count and the page checks below.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode) VALUES ('N', 'D1')"));
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (hospnum) VALUES ('HN')"));
    db().execute(QStringLiteral("INSERT INTO Password.tbpasswordmain (EmployeeId) VALUES ('EN')"));
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbOutPatient (IDNum) VALUES ('NB')"));
    EXPECT_FALSE(IsFiled(db(), "N"));
    EXPECT_EQ(GetTransmittalDate(db(), "N"), QString());
    EXPECT_EQ(GetPHICReceivedDate(db(), "N"), QStringLiteral("Not Yet"));
    EXPECT_EQ(GetMembershipName(db(), 5), QString());
    EXPECT_EQ(GetMedicareCategory(db(), "N"), QString());
    // Mode 1 and mode 2 read different fee columns, so each is asked once to show that a NULL in
    // either becomes a zero amount.
    EXPECT_EQ(GetDoctorPF(db(), "N", "D1", "", 1), num::Currency());
    EXPECT_EQ(GetDoctorPF(db(), "N", "D1", "", 2), num::Currency());
    EXPECT_EQ(GetBirthDate(db(), "HN"), QString());
    EXPECT_EQ(GetUserName(db(), "EN"), QString());
    EXPECT_FALSE(HasHemoNum(db(), "NB"));
    EXPECT_EQ(GetERTag(db(), "NB"), QString());
    EXPECT_EQ(GetPhysicianCount(db(), "N"), QStringLiteral("0")) << "a doctor without a role is no physician";
    EXPECT_EQ(GetDoctorPages(db(), "N"), QStringLiteral("0")) << "a doctor without a fee has no page";
    // The old value is planted so that the empty result proves the load overwrote it, rather than
    // that nothing had been there.
    globals().gClaimRVS = QStringLiteral("old");
    LoadRVSIllnessCode(db(), "N");
    EXPECT_EQ(globals().gClaimRVS, QString());
    EXPECT_EQ(globals().gClaimIllnessCode, QString());
}

// The pages of the All Case Rates Parts III and IV: the most doctors with a
// fee of one role, each tag read by the one rule (a numbered tag and a
// reader's count with their role's letter, a reader as a physician).
TEST_P(PatientLookups, PhysicianCountIsTheLargestRoleOfDoctorsWithAFee)
{
    // In A5 the tags P, RT and ECG all count as physicians, which makes 3 against one surgeon, so
    // the answer is 3. In A6 the second surgeon has a fee of 0 and drops out, which leaves 1. In
    // A3 the roles have 1, 2, 2 and 1 doctors, and the largest is 2, not the sum of 6.
    const struct {
        const char *claim;
        std::vector<std::pair<const char *, int>> doctors; // tag, fee
        const char *count;
    } cases[] = {
        {"A1", {{"P", 1000}}, "1"},
        {"A2", {{"A", 800}, {"P", 1000}, {"P2", 500}, {"P3", 400}}, "3"},
        {"A3", {{"P", 1000}, {"S", 900}, {"S2", 700}, {"A", 600}, {"A2", 500}, {"C", 300}}, "2"},
        {"A4", {{"C", 300}, {"C2", 300}, {"C3", 200}, {"P", 1000}}, "3"},
        {"A5", {{"P", 1000}, {"RT", 300}, {"ECG", 200}, {"S", 900}}, "3"},
        {"A6", {{"S", 900}, {"S2", 0}, {"P", 0}}, "1"},
        {"A7", {{"P", 0}}, "0"},
    };
    for (const auto &c : cases) {
        // Restarts for each claim, so the doctors of one claim are D1, D2 and so on, with no code
        // used twice within it. The claims stay apart by their IDNum.
        int row = 0;
        for (const auto &[tag, fee] : c.doctors)
            db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, actualPF) VALUES "
                                        "(?, ?, ?, ?)"),
                         {QString::fromLatin1(c.claim), QStringLiteral("D%1").arg(++row), QString::fromLatin1(tag), fee});
        EXPECT_EQ(GetPhysicianCount(db(), QString::fromLatin1(c.claim)), QString::fromLatin1(c.count)) << c.claim;
    }
}

TEST_P(PatientLookups, ClaimStateAndCounts)
{
    // Claim 1 has every column filled and claim 2 has them NULL, so each lookup below can be asked
    // for both outcomes.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, isFiled, TransDate, PHICReceived, MemberType) VALUES "
                                "('1', 1, ?, ?, '3'), ('2', NULL, NULL, NULL, NULL)"),
                 {at("2024-02-01 10:00"), at("2024-03-05 00:00")});
    db().execute(QStringLiteral("INSERT INTO Medicare.tbmedtype (code, Name) VALUES (3, 'OWWA')"));
    // D1 stands on the claim twice, as P and as C, while D2, D3 and D4 have one row each. The fee
    // cases below depend on that difference, and D4's zero fee keeps him out of the counts.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, actualPF, MedicarePF) VALUES "
                                "('1', 'D1', 'P', 1000, 400), ('1', 'D2', 'P', 500, 200), ('1', 'D3', 'S', 3000, 1200), "
                                "('1', 'D4', 'A', 0, 0), ('1', 'D1', 'C', 700, 100)"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDiagnosis (IDNum, DiagID) VALUES ('1', 1), ('1', 2)"));
    EXPECT_TRUE(IsFiled(db(), "1"));
    EXPECT_FALSE(IsFiled(db(), "2"));
    EXPECT_EQ(GetTransmittalDate(db(), "1"), QStringLiteral("02/01/2024"));
    EXPECT_EQ(GetTransmittalDate(db(), "2"), QString());
    EXPECT_EQ(GetPHICReceivedDate(db(), "1"), QStringLiteral("03/05/2024"));
    EXPECT_EQ(GetPHICReceivedDate(db(), "2"), QStringLiteral("Not Yet"));
    EXPECT_EQ(GetMembershipName(db(), 3), QStringLiteral("OWWA"));
    // Blanks around the claim number do not matter. The claim's MemberType '3' leads to the type
    // with code 3, whose name is the result.
    EXPECT_EQ(GetMedicareCategory(db(), " 1 "), QStringLiteral("OWWA"));
    // With a fee there are two P rows, one S row and one C row, and D4's zero does not count, so
    // the largest role has 2.
    EXPECT_EQ(GetPhysicianCount(db(), "1"), QStringLiteral("2"));
    EXPECT_EQ(GetDiagnosisCount(db(), "1"), QStringLiteral("2"));
    // Four rows have a fee, with D1 among them twice, and 4 / 3 gives this text. Counting D1 once
    // would give 1, so the rows are what counts. The fraction is kept, not rounded up to whole
    // pages.
    EXPECT_EQ(GetDoctorPages(db(), "1"), QStringLiteral("1.33333333333333")) << "four doctors with a fee";
    // A doctor's fee is the one of his row that a place of the role shows:
    // D1 is physician (1,000/400) and cardiologist (700/100) here.
    const struct {
        const char *code, *role;
        int mode;
        double fee;
        const char *why;
    } fees[] = {
        {"D1", "P", 1, 1000, "the physician's row, not both added"},
        {"D1", "C", 2, 100, "the cardiologist's share"},
        {"D1", "C", 3, 100, "any mode but 1 is the share"},
        {" D1 ", "C2", 1, 700, "his one cardiologist's row for a second cardiologist's place"},
        {"D1", "S", 1, 0, "no surgeon's row, and two rows: neither is a surgeon's fee"},
        {"D2", "S", 1, 500, "his one row on the claim"},
        {"D4", "A", 1, 0, "a row without a fee"},
    };
    // Mode 1 yields actualPF and another mode yields MedicarePF. D1 asked as "C" in mode 2
    // therefore gives 100, and asked as "C2" in mode 1 gives 700. D2 has a single row, so its 500
    // is returned even for the role S.
    for (const auto &f : fees)
        EXPECT_EQ(GetDoctorPF(db(), "1", QLatin1String(f.code), QLatin1String(f.role), f.mode),
                  num::Currency::fromDouble(f.fee))
            << f.code << " " << f.role << ": " << f.why;
    db().execute(QStringLiteral("INSERT INTO Billing.tbBillHMOChargesDetailed (IDNum, RevenueID, ItemID, HMO) VALUES "
                                "('1', 'RB', 'R', 1000)"));
    EXPECT_TRUE(IsHMOAccount(db(), " 1 ")) << "an HMO carries part of the bill";
    EXPECT_FALSE(IsHMOAccount(db(), "2"));
}

TEST_P(PatientLookups, IsFiledReportsItsOwnErrors)
{
    test::ScriptedUi ui;
    // The expectation has to be in place before IsFiled runs, since the message appears during
    // that call.
    ui.expectMessage("ERROR : ").withTitle("Message");
    db::Transaction t(db());
    // Taking the table away makes the query itself fail. IsFiled must then show the message and
    // answer false instead of letting the error out. The drop is made inside a transaction which
    // this test does not commit.
    db().execute(QStringLiteral("DROP TABLE Medicare.tbMedPatient"));
    EXPECT_FALSE(IsFiled(db(), "1"));
    ui.verify();
}

TEST_P(PatientLookups, BirthDateAgeAndVisitTags)
{
    test::patient(db(), "H1", "CRUZ", "ANA", {}, "1990-03-15 00:00");
    EXPECT_EQ(GetBirthDate(db(), "H1"), QStringLiteral("03/15/1990"));
    // The lookup also leaves the date in gBirthDate. Asking for H2, who has no row, must empty it,
    // or the first patient's date would be taken for the second's.
    EXPECT_EQ(globals().gBirthDate, QStringLiteral("03/15/1990"));
    EXPECT_EQ(GetBirthDate(db(), "H2"), QString());
    EXPECT_EQ(globals().gBirthDate, QString());

    // Ages are reckoned from the server's date, so it is frozen to keep the results the same on
    // any day. On 15 March 2024 someone born on 15 March 1990 is 34, and someone born a day later
    // is still 33.
    globals().freezeServerDate(QDateTime(QDate(2024, 3, 15), QTime(9, 0)));
    EXPECT_EQ(GetAge(db(), "03/15/1990"), QStringLiteral("34"));
    EXPECT_EQ(GetAge(db(), "03/16/1990"), QStringLiteral("33")) << "the birthday not yet reached";
    EXPECT_EQ(GetAge(db(), ""), QString());
    // Text that is not a date gives no age, and the quotes in it must not reach the database as
    // part of a statement.
    EXPECT_EQ(GetAge(db(), "1990-03-15' OR '1'='1"), QString());

    // Each of the first two visits has one number and an empty text for the other, and the third
    // has NULL for both. An empty text must count as no number, just like NULL.
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbOutPatient (IDNum, HemoNum, ERNum) VALUES "
                                "('1B', 'HD-1', ''), ('2B', '', 'ER-7'), ('3B', NULL, NULL)"));
    EXPECT_TRUE(HasHemoNum(db(), "1B"));
    EXPECT_FALSE(HasHemoNum(db(), "2B"));
    EXPECT_EQ(GetERTag(db(), "2B"), QStringLiteral("W/ ER"));
    EXPECT_EQ(GetERTag(db(), "1B"), QString());
    EXPECT_EQ(GetERTag(db(), "3B"), QString());
}

TEST_P(PatientLookups, ClaimCodesNeverCarryOverToAnotherClaim)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, RVS, IllnessCode) VALUES ('1', '47562', 'J18.9')"));
    LoadRVSIllnessCode(db(), " 1 ");
    EXPECT_EQ(globals().gClaimRVS, QStringLiteral("47562"));
    EXPECT_EQ(globals().gClaimIllnessCode, QStringLiteral("J18.9"));
    // Claim 2 has no row. The load must still clear both globals, or claim 1's codes would show on
    // claim 2.
    LoadRVSIllnessCode(db(), "2");
    EXPECT_EQ(globals().gClaimRVS, QString());
    EXPECT_EQ(globals().gClaimIllnessCode, QString());
}

TEST_P(PatientLookups, ConfinementCountsPhilHealthOrOwwa)
{
    test::admission(db(), "1", "H1", "2024-01-05 08:00", "2024-01-30 08:00");
    test::admission(db(), "2", "H1", "2024-02-05 08:00", "2024-03-16 08:00");
    test::claimHeader(db(), "1", "H1", "1");
    test::claimHeader(db(), "2", "H1", "3");
    // The first stay runs from 5 to 30 January, 25 days. The second runs from 5 February to 16
    // March 2024, 40 days because of the leap day. Leaving the last argument out is the same as
    // false, and each result covers one of the two claims, not the 65 days of both.
    EXPECT_EQ(GetPatientConfinementCount(db(), "H1", "01/01/2024"), 25);
    EXPECT_EQ(GetPatientConfinementCount(db(), "H1", "01/01/2024", false), 25);
    EXPECT_EQ(GetPatientConfinementCount(db(), "H1", "01/01/2024", true), 40);
}

// A TEST_P body runs only through an instantiation of its suite, so this line must stay for the
// tests above to run.
CLAIMSDESK_ON_BOTH_ENGINES(PatientLookups);
