// The server procedures behind the shared lookups, on small fixtures.
#include "common/ClaimRows.h"
#include "common/SaveTurns.h"
#include "platform/fmt/Format.h"
#include "procedures/ClaimTables.h"
#include "procedures/SharedServicesSupport.h"
#include "tests/support/ClaimRows.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace cd;

namespace {

// The hour defaults to 8, so two fixture dates lie a whole number of days apart and the nights can
// be read straight off the calendar dates.
QDateTime on(int y, int m, int d, int h = 8)
{
    return QDateTime(QDate(y, m, d), QTime(h, 0));
}

} // namespace

TEST(ConfinementDays, NightsInsideTheWindow)
{
    // Today is passed in as a fixed date, so the stay without a discharge date gives the same
    // count on whatever day the test runs.
    const QDate from(2024, 1, 1), to(2024, 12, 31), today(2024, 6, 30);
    struct Case { QDate adm; QDate dcr; bool visit; int days; const char *what; };
    // A night belongs to the day it begins on. From 28 December 2023 to 3 January 2024 the nights
    // of 1 and 2 January fall in the window, so 2. From 30 December 2024 to 5 January 2025 the
    // nights of the 30th and the 31st do, again 2. The stay within one day has no night at all,
    // yet must count 1.
    const Case cases[] = {
        {{2024, 3, 1}, {2024, 3, 4}, false, 3, "three nights"},
        {{2024, 3, 1}, {2024, 3, 1}, false, 1, "a stay within one day counts one"},
        {{2023, 12, 28}, {2024, 1, 3}, false, 2, "only the nights of the year"},
        {{2024, 12, 30}, {2025, 1, 5}, false, 2, "up to the end of the year"},
        {{2024, 6, 20}, {}, false, 10, "still confined: up to today"},
        {{2024, 2, 2}, {2024, 2, 2}, true, 1, "a visit is one day"},
        {{2023, 2, 2}, {2023, 2, 2}, true, 0, "a visit of another year"},
        {{2023, 5, 1}, {2023, 5, 9}, false, 0, "a stay of another year"},
        {{}, {2024, 5, 9}, false, 0, "no admission date"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(shared::confinementDays(c.adm, c.dcr, c.visit, from, to, today), c.days) << c.what;
}

TEST(ConfinementDays, YearWindowOfTheStartDate)
{
    // An empty start gives the whole calendar year of today. A given start is read month first,
    // without needing leading zeros, and the window still closes on 31 December of that year: it
    // is not twelve months long.
    const QDate today(2026, 4, 9);
    auto w = shared::yearWindow(QString(), today);
    EXPECT_EQ(w.from, QDate(2026, 1, 1));
    EXPECT_EQ(w.to, QDate(2026, 12, 31));
    w = shared::yearWindow(QStringLiteral("9/26/2012"), today);
    EXPECT_EQ(w.from, QDate(2012, 9, 26));
    EXPECT_EQ(w.to, QDate(2012, 12, 31));
}

TEST(SharedNames, PersonNameAndLiteralSearchText)
{
    // The parts are trimmed, and the comma appears only when there is a last name with something
    // after it, so a lone part stands by itself.
    EXPECT_EQ(shared::personName(" DELA CRUZ ", "JUAN", "SANTOS"), QStringLiteral("DELA CRUZ, JUAN SANTOS"));
    EXPECT_EQ(shared::personName("REYES", "", ""), QStringLiteral("REYES"));
    EXPECT_EQ(shared::personName("", "ANA", ""), QStringLiteral("ANA"));
    // The exclamation mark is the escape character: it goes before %, _ and itself, and one bare %
    // is added at the end as the real wildcard. The apostrophe is left as it is.
    EXPECT_EQ(shared::startsWithPattern("O'B%_!"), QStringLiteral("O'B!%!_!!%"));
}

TEST(SharedNames, AgeInWholeYears)
{
    // A year counts from the birthday itself, so the 14th gives 33 and the 15th gives 34. Someone
    // born on 29 February turns one on 1 March of a common year, not on 28 February. A missing
    // birth date, or one after the given day, gives an empty text and not a zero or a negative
    // age.
    const struct { QDate birth; QDate on; const char *age; } cases[] = {
        {{1990, 3, 15}, {2024, 3, 14}, "33"},
        {{1990, 3, 15}, {2024, 3, 15}, "34"},
        {{2024, 2, 29}, {2025, 2, 28}, "0"},
        {{2024, 2, 29}, {2025, 3, 1}, "1"},
        {{2025, 3, 15}, {2024, 3, 15}, ""}, // not born yet
        {{}, {2024, 3, 15}, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fmt::ageInYears(c.birth, c.on), QLatin1String(c.age)) << c.birth.toString().toStdString();
}

// The helpers write the few columns the procedures under test need. A stay is a row of tbPatient
// or tbOutPatient, and a claim is a tbMedPatient row with the same IDNum, so either can be set up
// without the other. Keys such as 1 and H1 come back in test after test, and the expected totals
// count just the rows of the test at hand.
class SharedServices : public test::EngineTest {
protected:
    // The day comes from the database server's clock, not from the machine running the test, so
    // fixtures set relative to today agree with the server's own date.
    QDate today() { return db().serverNow().date(); }
    QDateTime daysAgo(int n) { return QDateTime(today().addDays(-n), QTime(9, 0)); }

    // Left out, the discharge date is stored as null, which stands for a patient still confined.
    void admission(const QString &idNum, const QString &hospNum, const QVariant &adm, const QVariant &dcr = {})
    {
        db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES (?, ?, ?, ?)"),
                     {idNum, hospNum, adm, dcr});
    }
    // The same value goes in as admission and discharge, so a visit begins and ends at one moment.
    void visit(const QString &idNum, const QString &hospNum, const QVariant &adm)
    {
        db().execute(QStringLiteral("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES (?, ?, ?, ?)"),
                     {idNum, hospNum, adm, adm});
    }
    // The member number lives in a second table, tbMedForm1, and gets a row there only when one is
    // given. Lookups by member find nothing for a claim made without it.
    void claim(const QString &idNum, const QString &hospNum, const QString &memberType = QStringLiteral("1"),
               const QString &member = {})
    {
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberType) VALUES (?, ?, ?)"),
                     {idNum, hospNum, memberType});
        if (!member.isEmpty())
            db().execute(QStringLiteral("INSERT INTO Medicare.tbMedForm1 (IDNum, MemberNumber) VALUES (?, ?)"),
                         {idNum, member});
    }
    void person(const QString &hospNum, const QString &last, const QString &first)
    {
        db().execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (hospnum, LastName, FirstName) VALUES (?, ?, ?)"),
                     {hospNum, last, first});
    }
    // No row at all comes back as -1, so a test expecting 0 also proves that the procedure
    // answered with a row.
    qint64 count(const char *procedure, const QString &key, const QString &start)
    {
        const auto rs = db().call(QString::fromLatin1(procedure), {key, start});
        return rs.isEmpty() ? -1 : rs.integer(QStringLiteral("CountPeriod"));
    }
    // Values are compared as text, so numbers and dates are checked in the form Recordset::toText
    // gives them, whichever engine returned them.
    QStringList column(const db::Recordset &rs, int col)
    {
        QStringList out;
        for (const auto &row : rs.rows())
            out << db::Recordset::toText(row.value(col));
        return out;
    }
};

TEST_P(SharedServices, YearlyDaysOfAPatientPhilHealthAndOwwaApart)
{
    admission("1", "H1", on(2023, 12, 28), on(2024, 1, 2)); // 1 night in 2024
    admission("2", "H1", on(2024, 1, 5), on(2024, 1, 10));  // 5
    admission("3", "H1", on(2024, 3, 1), on(2024, 3, 21));  // 20
    admission("4", "H1", on(2024, 5, 1), on(2024, 5, 11));  // 10, OWWA
    // This stay lies inside the window and would add 29 days. It is missing from the total because
    // no tbMedPatient row is made for it below.
    admission("5", "H1", on(2024, 7, 1), on(2024, 7, 30));  // no claim: not counted
    visit("6B", "H1", on(2024, 2, 2));                       // a dialysis session: 1
    admission("7", "H2", on(2024, 3, 1), on(2024, 3, 30));  // another patient
    for (const char *k : {"1", "2", "3", "6B"})
        claim(k, "H1");
    // The member type 3 is what moves this stay out of the first count and into the OWWA one.
    claim("4", "H1", "3");
    claim("7", "H2");

    // 1 + 5 + 20 + 1 = 27: three stays and the session. The 10 days of stay 4 appear in the next
    // count alone.
    EXPECT_EQ(count("Medicare..Medic_PatientCountConfinementNotice", "H1", "01/01/2024"), 27);
    EXPECT_EQ(count("Medicare..Medic_PatientCountConfinementNoticeOWWA", "H1", "01/01/2024"), 10);
    // The start is 5 March, month first. The stays before it are over by then, and the one of 1 to
    // 21 March keeps its nights from the 5th on, which makes 16. The blanks around the patient
    // number must not matter.
    EXPECT_EQ(count("Medicare..Medic_PatientCountConfinementNotice", " H1 ", "03/05/2024"), 16 + 0)
        << "from the start date on";
    // An unknown patient still gets a row, holding 0. The quoted text on the next line is likewise
    // taken as one patient number that matches nobody.
    EXPECT_EQ(count("Medicare..Medic_PatientCountConfinementNotice", "H9", "01/01/2024"), 0);
    EXPECT_EQ(count("Medicare..Medic_PatientCountConfinementNotice", "H1' OR '1'='1", "01/01/2024"), 0);
}

TEST_P(SharedServices, EmptyStartCountsThisYear)
{
    const QDate t = today();
    const QDate jan1(t.year(), 1, 1);
    // Built from the server's current year, because the empty start is resolved against it. The
    // first stay gives 3 nights from 1 January; the second ended five days before that date and
    // must add nothing.
    admission("1", "H1", QDateTime(jan1, QTime(8, 0)), QDateTime(jan1.addDays(3), QTime(8, 0)));
    admission("2", "H1", QDateTime(jan1.addDays(-10), QTime(8, 0)), QDateTime(jan1.addDays(-5), QTime(8, 0)));
    claim("1", "H1");
    claim("2", "H1");
    EXPECT_EQ(count("Medicare..Medic_PatientCountConfinementNotice", "H1", ""), 3);
}

TEST_P(SharedServices, MemberAndDependentsShareTheirDays)
{
    admission("1", "H1", on(2024, 1, 5), on(2024, 1, 25));  // member, 20
    admission("2", "H2", on(2024, 2, 1), on(2024, 2, 26));  // dependent, 25
    admission("3", "H3", on(2024, 2, 1), on(2024, 2, 26));  // another member's
    claim("1", "H1", "1", "PIN-1");
    claim("2", "H2", "1", "PIN-1");
    claim("3", "H3", "1", "PIN-2");
    // 5 to 25 January is 20 nights and 1 to 26 February is 25, so 45. The two patients have
    // different hospital numbers and are tied by the member number alone. Stay 3 has the same
    // dates as stay 2 but another member, and stays out.
    const qint64 days = count("Medicare..Medic_MemberCountConfinementNotice", "PIN-1", "01/01/2024");
    EXPECT_EQ(days, 45);
    EXPECT_GE(days, 45) << "together they reach the yearly limit";
    EXPECT_EQ(count("Medicare..Medic_MemberCountConfinementNotice", "PIN-2", "01/01/2024"), 25);
}

TEST_P(SharedServices, AvailmentHistoriesOfAMemberAndOfAPatient)
{
    person("H1", "CRUZ", "ANA");
    person("H2", "CRUZ", "BEN");
    admission("1", "H1", on(2024, 1, 5), on(2024, 1, 25));
    admission("2", "H2", on(2024, 2, 1), on(2024, 2, 3));
    claim("1", "H1", "1", "PIN-1");
    claim("2", "H2", "1", "PIN-1");
    // Just claim 1 gets amounts. Claim 2 has no row here and must still be listed in the history.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug) VALUES ('1', 1500.5, 200)"));

    // With a start date the result has 11 columns, without one it has 9. Callers read by position,
    // so both the count and the order of the columns are part of what is checked.
    const auto member = db().call("Medicare..Medic_GetMemberAccount", {"PIN-1", "1/1/2024"});
    ASSERT_EQ(member.recordCount(), 2);
    EXPECT_EQ(member.fieldCount(), 11);
    EXPECT_EQ(column(member, 0), (QStringList{"1", "2"}));
    EXPECT_EQ(column(member, 2), (QStringList{"CRUZ, ANA", "CRUZ, BEN"}));
    EXPECT_EQ(column(member, 3), (QStringList{"01/05/2024", "02/01/2024"})) << "admission date fourth";
    EXPECT_EQ(column(member, 5), (QStringList{"20", "2"}));
    EXPECT_DOUBLE_EQ(member.rows()[0][6].toDouble(), 1500.5);

    const auto all = db().call("Medicare..Medic_GetMemberAccount", {"PIN-1"});
    EXPECT_EQ(all.fieldCount(), 9) << "the one-argument form";
    EXPECT_EQ(all.recordCount(), 2);

    // The layout is as wide as the member's history, but the fourth column holds the discharge
    // date here and the admission date there. Code that reads both by index must not mix them up.
    const auto patient = db().call("Medicare..Medic_GetPatientAccount", {"H1", "1/1/2024"});
    ASSERT_EQ(patient.recordCount(), 1);
    EXPECT_EQ(patient.fieldCount(), 11);
    EXPECT_EQ(column(patient, 3), QStringList{"01/25/2024"}) << "discharge date fourth";

    // The second argument picks the field searched: for patients, 1 is the beginning of the last
    // name in any case and 2 is the admission number.
    const auto byName = db().call("Medicare..Medic_SearchPatientAccount", {"cru", "1"});
    EXPECT_EQ(column(byName, 1), (QStringList{"H1", "H2"}));
    const auto byAdmission = db().call("Medicare..Medic_SearchPatientAccount", {"2", "2"});
    EXPECT_EQ(column(byAdmission, 1), QStringList{"H2"});
    // The member has two claims but is listed once, and is found although this test has not yet
    // put a row into tbMedMember.
    const auto byMember = db().call("Medicare..Medic_SearchMemberAccount", {"PIN-1", "3"});
    EXPECT_EQ(column(byMember, 1), QStringList{"PIN-1"});
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedMember (MemberNumber, LastName, FirstName) VALUES "
                                "('PIN-1', 'O''HARA', 'ANA'), ('PIN-3', 'OHARA', 'LEO')"));
    // The apostrophe is compared like a letter, so O'HARA is found and OHARA is not.
    const auto memberByName = db().call("Medicare..Medic_SearchMemberAccount", {"o'h", "1"});
    EXPECT_EQ(column(memberByName, 0), QStringList{"O'HARA, ANA"});
    // Mode 2 takes an admission number here too, and answers with the member behind that claim.
    EXPECT_EQ(column(db().call("Medicare..Medic_SearchMemberAccount", {"2", "2"}), 1), QStringList{"PIN-1"});
}

TEST_P(SharedServices, BenefitListsBeforeTheClaimAndOfOtherDependents)
{
    // The lists are called without a start date, so the stays are placed in the server's current
    // year.
    const int y = today().year();
    admission("1", "H1", on(y, 1, 5), on(y, 1, 17));  // 12
    admission("2", "H1", on(y, 2, 1), on(y, 2, 21));  // 20
    admission("3", "H1", on(y, 3, 1), on(y, 3, 16));  // 15: the claim shown
    admission("4", "H1", on(y, 3, 20), on(y, 3, 22)); // later: left out
    admission("5", "H2", on(y, 1, 2), on(y, 1, 9));   // a dependent, 7
    for (const char *k : {"1", "2", "3", "4"})
        claim(k, "H1", "1", "PIN-1");
    claim("5", "H2", "1", "PIN-1");

    // Claim 3 is the one being shown: the list holds the stays before it, and neither the claim
    // itself nor the later claim 4.
    const auto mine = db().call("Medicare..Medic_GetBenefitsList", {"H1", "3", "False"});
    EXPECT_EQ(mine.fieldCount(), 8);
    EXPECT_EQ(column(mine, 1), (QStringList{"1", "2"}));
    EXPECT_EQ(column(mine, 7), (QStringList{"12", "20"}));
    // Without the third argument the first column is gone, so the admission number moves from
    // column 1 to column 0.
    const auto twoArgs = db().call("Medicare..Medic_GetBenefitsList", {"H1", "3"});
    EXPECT_EQ(twoArgs.fieldCount(), 7);
    EXPECT_EQ(column(twoArgs, 0), (QStringList{"1", "2"}));

    // The member's claims minus those of patient H1 leave the dependent's stay, 2 to 9 January, 7
    // days.
    const auto others = db().call("Medicare..Medic_GetOtherBenefitsList", {"PIN-1", "H1", 0});
    EXPECT_EQ(column(others, 1), QStringList{"5"});
    EXPECT_EQ(column(others, 7), QStringList{"7"});
}

TEST_P(SharedServices, ReturnedClaimsWithinTheirRefilingPeriod)
{
    person("H1", "SANTOS", "ANA");
    const struct { const char *key; int returnedDaysAgo; bool refiled; } claims[] = {
        {"10", 10, false}, {"11", 55, false}, {"12", 61, false}, {"13", 5, true}};
    // The discharge is 80 days back for all four, so the differences come from the return date:
    // the 60 days are counted from the return, not from the discharge.
    for (const auto &c : claims) {
        admission(c.key, "H1", daysAgo(90), daysAgo(80));
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, isTagRTH, RTHDate, RefiledDate) "
                                    "VALUES (?, 'H1', 1, ?, ?)"),
                     {c.key, daysAgo(c.returnedDaysAgo), c.refiled ? QVariant(daysAgo(1)) : QVariant()});
    }
    claim("14", "H1"); // never returned
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug) VALUES ('10', 1000, 500)"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, MedicarePF) VALUES ('10', 'D1', 300)"));

    const auto rs = db().call("Medicare..Medic_CheckRTHClaims");
    EXPECT_EQ(rs.fieldCount(), 6);
    // 60 - 55 leaves 5 days for claim 11 and 60 - 10 leaves 50 for claim 10. Claim 12 is one day
    // past its period, and claim 13 has a refiling date.
    EXPECT_EQ(column(rs, 0), (QStringList{"11", "10"})) << "closest deadline first; lapsed and refiled left out";
    EXPECT_EQ(column(rs, 5), (QStringList{"5", "50"}));
    EXPECT_EQ(column(rs, 1), (QStringList{"SANTOS, ANA", "SANTOS, ANA"}));
    // Claim 10 is the second row because the shorter deadline comes first. Its amount is 1000 +
    // 500 from tbMedActual plus 300 from tbMedDoctors.
    EXPECT_DOUBLE_EQ(rs.rows()[1][4].toDouble(), 1800.0) << "hospital and doctors' shares";
}

TEST_P(SharedServices, NearlyElapsedClaimsAndTheMembershipFilter)
{
    // Days left are 60 less the days since discharge: 2 for claim 23, 10 for claim 20, 15 for
    // claim 25. Claim 21 has 20 left and is not near enough to be listed, claim 22 is past the
    // limit, and claim 24 has been transmitted.
    const struct { const char *key; int dischargedDaysAgo; const char *type; bool transmitted; } claims[] = {
        {"20", 50, "1", false}, {"21", 40, "1", false}, {"22", 61, "1", false},
        {"23", 58, "2", false}, {"24", 55, "1", true},  {"25", 45, "1", false}};
    for (const auto &c : claims) {
        admission(c.key, "H1", daysAgo(c.dischargedDaysAgo + 3), daysAgo(c.dischargedDaysAgo));
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberType, TransDate) "
                                    "VALUES (?, 'H1', ?, ?)"),
                     {c.key, c.type, c.transmitted ? QVariant(daysAgo(1)) : QVariant()});
    }
    // No person is set up for H1 in this test, so a claim must be listed even when the patient has
    // no name on file.
    const auto all = db().call("Medicare..Medic_CheckNearlyElapsedClaims");
    EXPECT_EQ(column(all, 0), (QStringList{"23", "20", "25"}));
    EXPECT_EQ(column(all, 5), (QStringList{"2", "10", "15"}));
    // The argument filters by member type, and an empty one means no filter, the same as leaving
    // it out.
    EXPECT_EQ(column(db().call("Medicare..Medic_CheckNearlyElapsedClaims", {"2"}), 0), QStringList{"23"});
    EXPECT_EQ(column(db().call("Medicare..Medic_CheckNearlyElapsedClaims", {""}), 0).size(), 3);
}

TEST_P(SharedServices, LateSubmissionMarkAndTheSixtyDayRule)
{
    admission("30", "H", daysAgo(75), daysAgo(70)); // not transmitted, 70 days: late
    admission("31", "H", daysAgo(35), daysAgo(30)); // 30 days: in time
    admission("32", "H", daysAgo(95), daysAgo(90)); // transmitted 50 days after discharge: in time
    admission("33", "H", daysAgo(95), daysAgo(90)); // marked by hand: not late
    // For a transmitted claim the days run from discharge to transmission, 90 - 40 = 50, and not
    // to today, which would make it late.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, TransDate) VALUES ('32', ?)"), {daysAgo(40)});
    // Admission 33 has no claim row when the mark is set, and the key comes with blanks around it.
    // The mark must still be found later under the trimmed key, and it wins over the 90 days that
    // would make the claim late.
    db().call("Medicare..Medic_UpdateLateSubmission", {" 33 ", "0"});

    // The word none stands for an empty result, so an unknown admission is told apart from one
    // that is in time.
    const auto late = [this](const char *key) {
        const auto rs = db().call("Medicare..Medic_LateSubmissionInfo", {key});
        return rs.isEmpty() ? QStringLiteral("none") : rs.text(QStringLiteral("LateSubmission"));
    };
    EXPECT_EQ(late("30"), QStringLiteral("1"));
    EXPECT_EQ(late("31"), QStringLiteral("0"));
    EXPECT_EQ(late("32"), QStringLiteral("0"));
    EXPECT_EQ(late("33"), QStringLiteral("0"));
    EXPECT_EQ(late("99"), QStringLiteral("none"));

    // The hand mark works in the other direction as well: 30 days is in time, yet the claim now
    // reads as late.
    db().call("Medicare..Medic_UpdateLateSubmission", {"31", "1"});
    EXPECT_EQ(late("31"), QStringLiteral("1"));

    EXPECT_FALSE(db().call("Medicare..Medic_ComputationInBilling", {"32"}).isEmpty()) << "transmitted";
    // Claim 31 is neither transmitted nor paid at this point, and its late mark does not count.
    // The payment added next is what makes the procedure return a row.
    EXPECT_TRUE(db().call("Medicare..Medic_ComputationInBilling", {"31"}).isEmpty());
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPayment (IdNum, ORNumber, Amount) VALUES ('31', 'OR1', 100)"));
    EXPECT_FALSE(db().call("Medicare..Medic_ComputationInBilling", {"31"}).isEmpty()) << "paid";
}

TEST_P(SharedServices, ChargesByCategory)
{
    // RB stands under two locations, so a plain join on the revenue code would double its amounts.
    // MD has no category, and its charges must stay out of the four categories.
    db().execute(QStringLiteral("INSERT INTO Build_File.tbcoRevenueCode (RevenueID, LocationID, PHICCategory) VALUES "
                                "('RB', 'W1', '1'), ('RB', 'W2', '1'), ('PH', 'P1', '2'), ('LB', 'L1', '3'), "
                                "('OR', 'O1', '4'), ('MD', 'D1', NULL)"));
    db().execute(QStringLiteral("INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, ItemID, Amount) VALUES "
                                "('1', 'RB', 'R', 3000), ('1', 'PH', 'A', 1200), ('1', 'PH', 'B', 300), "
                                "('1', 'PH', 'SC', -150), ('1', 'MD', 'D1', 5000), ('2', 'PH', 'A', 999)"));
    // The key 3B has its charges in the out-patient table, which the same procedure has to read.
    db().execute(QStringLiteral("INSERT INTO Billing.tbBillOPDailyOut (IDNum, RevenueID, ItemID, Amount) VALUES "
                                "('3B', 'LB', 'X', 800)"));
    db().execute(QStringLiteral("INSERT INTO Billing.tbBillHMOChargesDetailed (IDNum, RevenueID, ItemID, HMO) VALUES "
                                "('1', 'RB', 'R', 1000), ('1', 'MD', 'D1', 2500)"));

    // The argument order differs between the procedures: the HMO and discount ones take the
    // admission and then the category, while the actual amounts take the category first, then the
    // admission and the user.
    const auto total = [this](const char *procedure, const db::Params &args, const char *column) {
        return db().call(QString::fromLatin1(procedure), args).number(QString::fromLatin1(column));
    };
    EXPECT_DOUBLE_EQ(total("Medic_GetHMOAmount", {"1", "1"}, "HMO"), 1000.0) << "one line, though RB has two locations";
    EXPECT_DOUBLE_EQ(total("Medic_GetHMOAmount", {"1", "2"}, "HMO"), 0.0);
    // The line stored as -150 comes back as a discount of 150, without its sign.
    EXPECT_DOUBLE_EQ(total("Medic_GetDiscountAmount", {"1", "2"}, "Discount"), 150.0);
    // 1200 + 300 - 150 = 1350. The 999 belongs to another admission.
    EXPECT_DOUBLE_EQ(total("Medic_GetTempActualMedAmounts", {"2", "1", "E1"}, "Total"), 1350.0) << "bill lines, net";
    EXPECT_DOUBLE_EQ(total("Medic_GetTempActualMedAmounts", {"1", "1", "E1"}, "Total"), 3000.0);
    EXPECT_DOUBLE_EQ(total("Medic_GetTempActualMedAmounts", {"3", "3B", "E1"}, "Total"), 800.0) << "out-patient lines";
    EXPECT_DOUBLE_EQ(total("Medic_GetTempActualMedAmounts", {"4", "1", "E1"}, "Total"), 0.0);

    // The user's work rows, once there are any, are what the review left.
    db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpCompensable (IDNum, UserID, RevenueID, amount) VALUES "
                                "('1', 'E1', 'PH', 700), ('1', 'E2', 'PH', 50)"));
    // E1's own 700 replaces the 1350 of the bill, and E2's 50 is not added. E3 has no work rows,
    // so the next call falls back to the bill.
    EXPECT_DOUBLE_EQ(total("Medic_GetTempActualMedAmounts", {"2", "1", "E1"}, "Total"), 700.0);
    EXPECT_DOUBLE_EQ(total("Medic_GetTempActualMedAmounts", {"2", "1", "E3"}, "Total"), 1350.0);

    // Without a user, the claim's department review: every reviewer's rows,
    // a line once, not compensable when any reviewer tagged it. The
    // laboratory line is both reviewers', the drugs the pharmacist's but
    // one the clerk tagged.
    db().execute(QStringLiteral("DELETE FROM Medicare.Medic_DumpCompensable"));
    db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpCompensable (IDNum, UserID, Code, RevenueID, RefNum, "
                                "amount, isCompensable) VALUES ('1', 'E1', 'CBC', 'LB', 'S3', 300, 0), "
                                "('1', 'P1', 'AMOX', 'PH', 'S1', 450.5, 0), ('1', 'P1', 'CBC', 'LB', 'S3', 300, 0), "
                                "('1', 'P1', 'B', 'PH', 'S2', 80, 0), ('1', 'E1', 'B', 'PH', 'S2', 80, 1)"));
    // E1 keeps the laboratory line of 300, while the 80 tagged with isCompensable 1 drops out.
    // Over both reviewers the 450.5 comes in, the 300 counts once, and the 80 stays out although
    // P1 left it untagged. Category 1 is 0 and not the 3000 billed: once there are work rows, a
    // category without any does not fall back to the bill.
    const double clerk[] = {0, 0, 300, 0}, claim[] = {0, 450.5, 300, 0};
    for (int category = 1; category <= 4; ++category) {
        const QString type = QString::number(category);
        EXPECT_DOUBLE_EQ(total("Medic_GetTempActualMedAmounts", {type, "1", "E1"}, "Total"), clerk[category - 1])
            << "the clerk's rows, category " << category;
        EXPECT_DOUBLE_EQ(total("Medic_GetTempActualMedAmounts", {type, "1", ""}, "Total"), claim[category - 1])
            << "the claim's review, category " << category;
    }

    // Category 5 is asked of a different procedure, and its amount comes from tbMedActual: 250 +
    // 100 = 350, whoever the user is.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, DrugsOutside, LabOutside) VALUES ('1', 250, 100)"));
    EXPECT_DOUBLE_EQ(total("Medic_GetTempActualAmounts", {"5", "1", "E9"}, "Total"), 350.0) << "outside purchases";
}

TEST_P(SharedServices, SearchTextIsMatchedAsItStands)
{
    person("H1", "O'BRIEN", "ANA");
    person("H2", "OBRA", "BEN");
    person("H3", "50%OFF", "CY");
    admission("100", "H1", on(2024, 1, 1), on(2024, 1, 3));
    admission("101", "H2", on(2024, 1, 1), on(2024, 1, 3));
    admission("102", "H3", on(2024, 1, 1), on(2024, 1, 3));
    // The claims carry the hospital number H, which belongs to no person here, so the names have
    // to be reached through the admission rows.
    for (const char *k : {"100", "101", "102"})
        claim(k, "H");
    // Column 2 is the admission number. The mode picks what is searched and how: 8 and 2 go by
    // name, 5 by the beginning of the admission number, 6 among out-patients.
    const auto names = [this](const QString &search, const char *mode) {
        return column(db().call("Medicare..Medic_GetPatientList", {search, mode}), 2);
    };
    EXPECT_EQ(names("O'B", "8"), QStringList{"100"});
    EXPECT_EQ(names("o'brien", "2"), QStringList{"100"}) << "any case";
    EXPECT_EQ(names("50%", "8"), QStringList{"102"}) << "% is a character, not a wildcard";
    // Taken as a wildcard, the underscore would match the second character of both O'BRIEN and
    // OBRA.
    EXPECT_EQ(names("O_", "8"), QStringList{}) << "_ is a character too";
    EXPECT_EQ(names("' OR '1'='1", "2"), QStringList{});
    EXPECT_EQ(names("10", "5").size(), 3);
    EXPECT_EQ(names("101", "6"), QStringList{}) << "out-patients only";

    // The discharge is at 8:00 on 3 January. Compared with midnight of the end date it would fall
    // outside the range.
    const auto discharged = db().call("Medicare..Medic_ListPatients_ByDischarges", {"O'BR", "01/01/2024", "01/03/2024", 1});
    EXPECT_EQ(column(discharged, 0), QStringList{"100"}) << "the end day counts whole";
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPayment (IdNum, ORNumber, Amount) VALUES ('101', 'OR1', 100)"));
    // With 0 as the last argument, admission 101 is left out for its payment. The empty search
    // text sets no limit on the name.
    const auto unpaid = db().call("Medicare..Medic_ListPatients_ByDischarges", {"", "01/01/2024", "01/31/2024", 0});
    EXPECT_EQ(column(unpaid, 0), (QStringList{"102", "100"}));
}

TEST_P(SharedServices, PackageSearchExactPrefixAndQuotes)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPackage (PackageID, Package) VALUES "
                                "('1', 'NONE'), ('12', 'Pneumonia'), ('13', 'Dengue'), ('130', 'Child''s Package')"));
    const auto codes = [this](const QString &typed) {
        return column(db().call("Patient_Data..sp_Adm_SearchPackage", {typed}), 1);
    };
    // An exact code ends the search: 130 also begins with 13 but is not listed, and the single 1
    // below does not bring in 12, 13 and 130.
    EXPECT_EQ(codes("13"), QStringList{"13"}) << "an exact code";
    EXPECT_EQ(codes("1"), QStringList{"1"});
    // When no code fits, the text is tried as the beginning of the package name, in any case.
    EXPECT_EQ(codes("pne"), QStringList{"12"});
    EXPECT_EQ(codes("Child's"), QStringList{"130"});
    EXPECT_EQ(codes("").size(), 4);
    EXPECT_EQ(codes("' OR '1'='1"), QStringList{});

    // A code stored with a blank around it is that code exactly, and begins
    // with what it begins with.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPackage (PackageID, Package) VALUES "
                                "('14 ', 'Padded'), ('140', 'Fourteenth'), (' 15', 'Led'), (' 160', 'Led too')"));
    // The stored code equals 14 once trimmed, so it counts as exact and keeps 140 out. It is
    // returned with its blank, just as stored.
    EXPECT_EQ(codes("14"), QStringList{"14 "});
    EXPECT_EQ(codes("15"), QStringList{" 15"});
    // No code is exactly 16, so the search goes by beginning, and the leading blank of the stored
    // code must not hide it.
    EXPECT_EQ(codes("16"), QStringList{" 160"});
    EXPECT_EQ(codes("").size(), 8);
}

// The purge as the purging window runs it: the claim's rows noted as the
// clerk is asked, then the procedure in the claim's turn, measured by them.
db::Recordset purgeAsAsked(db::Database &db, const char *key)
{
    // The order matters: the rows are noted before the claim's unit is opened and compared inside
    // it, ahead of the purge, so a change made between the two is noticed before anything is
    // deleted.
    const ClaimRowsMark asked = ClaimRowsMark::note(db, {QString::fromLatin1(key)});
    ClaimUnit unit(db, QString::fromLatin1(key));
    asked.ensureUnchanged(db);
    db::Recordset out = db.call("Medicare.dbo.Medic_PurgeMarkedPermanently", {key, "E5"});
    // The commit comes last, so the comparison and the deletions belong to one unit.
    unit.commit();
    return out;
}

TEST_P(SharedServices, PurgeOnlyAClaimMarkedForIt)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, ForPurging) VALUES ('40', '1'), ('41', '0')"));
    for (const char *k : {"40", "41"}) {
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum) VALUES (?)"), {k});
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode) VALUES (?, 'D')"), {k});
    }
    purgeAsAsked(db(), "40");
    // Asking for an unmarked claim goes the same way and is no error: it simply removes nothing.
    purgeAsAsked(db(), "41");
    // The table name is put into the text because a placeholder can stand for a value but not for
    // a table.
    const auto rows = [this](const char *table, const char *key) {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.%1 WHERE IDNum = ?").arg(QLatin1String(table)),
                           {key}).toLongLong();
    };
    // Counts cannot be negative, so a sum of 0 proves that each of the three tables is empty for
    // the claim. The sum of 3 below is the untouched claim with its one row in each.
    EXPECT_EQ(rows("tbMedPatient", "40") + rows("tbMedActual", "40") + rows("tbMedDoctors", "40"), 0);
    EXPECT_EQ(rows("tbMedPatient", "41") + rows("tbMedActual", "41") + rows("tbMedDoctors", "41"), 3);
    const auto log = db().query(QStringLiteral("SELECT userid, remarks FROM Medicare.tbMedLogs WHERE IDNum = '40'"));
    ASSERT_EQ(log.recordCount(), 1);
    EXPECT_EQ(log.text(QStringLiteral("userid")), QStringLiteral("E5"));
}

// Every table of the claims desk keyed by the claim is purged with it: the
// claim's data, its statements' and reports' work rows. The activity log
// alone keeps the claim's key, with the purge's own row.
TEST_P(SharedServices, PurgeLeavesNoRowKeyedByTheClaim)
{
    QStringList purged;
    for (const QString &table : procedures::claimTables())
        purged << table.toLower();
    // The tables are read from the engine's own catalogue, not from a list kept here. A new table
    // with an IDNum column therefore fails this test until procedures::claimTables() names it.
    const db::Recordset keyed = engine() == db::Engine::SQLite
                                    ? db().query(QStringLiteral(
                                          "SELECT m.name AS name FROM Medicare.sqlite_master m WHERE m.type = 'table' "
                                          "AND EXISTS (SELECT 1 FROM pragma_table_info(m.name, 'Medicare') c "
                                          "WHERE lower(c.name) = 'idnum')"))
                                    : db().query(QStringLiteral(
                                          "SELECT c.table_name AS name FROM information_schema.columns c "
                                          "JOIN information_schema.tables t ON t.table_schema = c.table_schema "
                                          "AND t.table_name = c.table_name WHERE t.table_type = 'BASE TABLE' "
                                          "AND c.table_schema = 'medicare' AND lower(c.column_name) = 'idnum'"));
    // Guards the loop below, which would pass without checking anything if the catalogue query
    // found no tables.
    ASSERT_GT(keyed.recordCount(), 40);
    for (const db::Row &row : keyed.rows()) {
        const QString table = QStringLiteral("medicare.") + row[0].toString().toLower();
        if (table != u"medicare.tbmedlogs") {
            EXPECT_TRUE(purged.contains(table)) << table.toStdString() << " keeps a purged claim's rows";
        }
    }

    // A row of claim 40 (marked) and of claim 41 (not) in each of them.
    for (const QString &table : procedures::claimTables())
        for (const char *key : {"40", "41"})
            test::claimRow(db(), table, QString::fromLatin1(key));
    // The mark is set after the rows are in, so the two claims differ in ForPurging whatever the
    // row helper put there.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET ForPurging = CASE WHEN IDNum = '40' THEN '1' ELSE '0' END"));
    // The result reports the outcome as well: 1 for the marked claim, 0 for the one left alone.
    EXPECT_EQ(purgeAsAsked(db(), "40").integer("Purged"), 1);
    EXPECT_EQ(purgeAsAsked(db(), "41").integer("Purged"), 0);
    for (const QString &table : procedures::claimTables()) {
        const auto rows = [&](const char *key) {
            return db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IDNum = ?").arg(table), {key}).toLongLong();
        };
        EXPECT_EQ(rows("40"), 0) << table.toStdString();
        // Claim 41 has a row in the same tables, which shows that the deletions go by the key and
        // do not clear a whole table.
        EXPECT_EQ(rows("41"), 1) << table.toStdString();
    }
    // The single row is the one the purge wrote. The log must therefore stay out of claimTables(),
    // or the loop above and this line could not both hold.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedLogs WHERE IDNum = '40'")).toLongLong(), 1);
}

TEST_P(SharedServices, AgeFunctionOnTheDayGivenOrToday)
{
    // A null age is turned into the word NULL, so it cannot be mistaken for an empty text.
    const auto age = [this](const db::Params &args) {
        const auto rs = db().call("Patient_data.dbo.Fn_GetAge", args);
        return rs.isNull(QStringLiteral("Age")) ? QStringLiteral("NULL") : rs.text(QStringLiteral("Age"));
    };
    EXPECT_EQ(age({"03/15/1990", "03/14/2024"}), QStringLiteral("33"));
    EXPECT_EQ(age({QDateTime(QDate(1990, 3, 15), QTime(0, 0)), "03/15/2024"}), QStringLiteral("34")) << "a date value";
    // A birth date that cannot be read gives a row with a null age, not an error.
    EXPECT_EQ(age({"someday", "03/15/2024"}), QStringLiteral("NULL"));
    const QDate t = today();
    // The birth date is today's date seven years back, so the seventh year is just complete, and a
    // function using an earlier day would answer 6.
    EXPECT_EQ(age({fmt::formatDate(t.addYears(-7), QStringLiteral("mm/dd/yyyy"))}), QStringLiteral("7"))
        << "today when no day is given";
}

TEST_P(SharedServices, FullNameAndUserName)
{
    person("H1", "DELA CRUZ", "JUAN");
    // No claim is made for either key: the name must come from the in-patient or out-patient row
    // and the person, without a tbMedPatient row.
    admission("50", "H1", on(2024, 1, 1));
    visit("51B", "H1", on(2024, 1, 1));
    EXPECT_EQ(db().call("funcGetFullName", {"50"}).text(QStringLiteral("PatientName")), QStringLiteral("DELA CRUZ, JUAN"));
    EXPECT_EQ(db().call("funcGetFullName", {"51B"}).text(QStringLiteral("PatientName")), QStringLiteral("DELA CRUZ, JUAN"));
    // An unknown admission gives no row at all, not a row with an empty name. The user lookup
    // below behaves the same way.
    EXPECT_TRUE(db().call("funcGetFullName", {"52"}).isEmpty());

    db().execute(QStringLiteral("INSERT INTO Password.tbpasswordmain (EmployeeId, LastName) VALUES ('E1', 'REYES')"));
    EXPECT_EQ(db().call("Medic_GetUserName", {"E1"}).text(QStringLiteral("UserName")), QStringLiteral("REYES"));
    EXPECT_TRUE(db().call("Medic_GetUserName", {"E2"}).isEmpty());
}

// The TEST_P cases run only through this instantiation, once per engine. The plain TEST cases at
// the top use no database and do not depend on it.
CLAIMSDESK_ON_BOTH_ENGINES(SharedServices);
