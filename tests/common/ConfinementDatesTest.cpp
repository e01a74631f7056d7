/*
 * Checks how the dates of a confinement are read, judged and written as text. The key's last
 * character picks the table, and an empty text stands for no date. The formats differ:
 * GetAdmissionDate pads to 03/01/2024, while discharge dates come as 3/4/2024 2:30:00 PM. Some
 * calls also keep their result in globals(), and those are run for one claim and then for another
 * to show that nothing is carried over.
 */
#include "common/ConfinementDates.h"
#include "common/Globals.h"
#include "platform/fmt/DateText.h"
#include "platform/fmt/Format.h"
#include "tests/common/SharedFixtures.h"
#include "tests/support/ProgramTest.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::mdlMembers;
using cd::test::at;

class ConfinementDates : public test::ProgramTest {};

TEST_P(ConfinementDates, AdmissionDateReadsTheTableOfTheKeysKind)
{
    // The same key number in three tables, each with its own date, so the
    // date tells which table was read.
    test::admission(db(), "123", "H1", "2024-03-15 10:00");
    test::admission(db(), "123X", "H1", "2024-03-16 10:00");
    test::admission(db(), "123b", "H1", "2024-03-17 10:00");
    test::visit(db(), "123B", "H1", "2024-04-01 08:30");
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, AdmDate) VALUES (?, ?)"),
                 {"123D", at("2024-05-02 00:00")});
    // A stay without an admission date has to give the same empty text as a key without a row.
    test::admission(db(), "777", "H2", nullptr);

    // The last key contains quotes and must be taken as plain text: it matches no row, so its date
    // is empty.
    const struct { const char *key; const char *date; } cases[] = {
        {"123", "03/15/2024"}, {"123X", "03/16/2024"}, {"123b", "03/17/2024"}, {"123B", "04/01/2024"},
        {"123D", "05/02/2024"}, {"", ""}, {"999", ""}, {"777", ""}, {"123' OR '1'='1", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GetAdmissionDate(db(), QString::fromLatin1(c.key)), QLatin1String(c.date)) << c.key;
}

TEST_P(ConfinementDates, ValidDischargeOfAnAdmissionAndOfAVisit)
{
    // An admission needs a discharge later than its start, to the minute: 10:00 fails against
    // 10:00 and 10:01 passes. A visit compares days only, so 08:00 passes against a 10:00 start on
    // the same day, while 23:59 on the day before fails.
    const struct { const char *key; bool visit; const char *adm; const char *dcr; bool valid; } cases[] = {
        {"1", false, "2024-03-15 10:00", "2024-03-15 10:00", false}, // same instant
        {"2", false, "2024-03-15 10:00", "2024-03-15 10:01", true},
        {"3", false, "2024-03-15 10:00", nullptr, false},             // still confined
        {"4B", true, "2024-03-15 10:00", "2024-03-15 08:00", true},   // visit: the day counts
        {"5B", true, "2024-03-15 10:00", "2024-03-14 23:59", false},
        {"6B", true, "2024-03-15 10:00", nullptr, false},
    };
    for (const auto &c : cases) {
        if (c.visit)
            test::visit(db(), c.key, "H", c.adm, c.dcr);
        else
            test::admission(db(), c.key, "H", c.adm, c.dcr);
        const QString got = GetValidDischargeDate(db(), QString::fromLatin1(c.key));
        if (c.valid)
            EXPECT_EQ(got, fmt::generalDate(at(c.dcr).toDateTime())) << c.key;
        else
            EXPECT_EQ(got, QString()) << c.key;
    }
    EXPECT_EQ(GetValidDischargeDate(db(), "404"), QString()) << "no row";
    // Without an admission date no discharge is valid, however good the discharge itself is.
    EXPECT_FALSE(IsValidDischargeDate(QDateTime(), at("2024-03-15 10:00").toDateTime(), "1"));
}

TEST_P(ConfinementDates, DischargeDateIsKeptForTheClaimItWasReadFor)
{
    test::admission(db(), "100", "H", "2024-03-01 09:00", "2024-03-04 14:30");
    EXPECT_EQ(GetDischargeDate(db(), "100"), QStringLiteral("3/4/2024 2:30:00 PM"));
    EXPECT_EQ(globals().gDischargeDate, QStringLiteral("3/4/2024 2:30:00 PM"));
    // A direct filing is looked for among the visits and has none.
    EXPECT_EQ(GetDischargeDate(db(), "123D"), QString());
    // The empty result is stored as well, so the discharge of claim 100 does not remain for 123D.
    EXPECT_EQ(globals().gDischargeDate, QString());
}

TEST_P(ConfinementDates, AdmissionTimePrefersTheAdmission)
{
    // Key 55 is in both tables, with different times, and the admission's 09:05 must win. Key 56B
    // has only a visit, whose time is then used.
    test::admission(db(), "55", "H", "2024-03-01 09:05");
    test::visit(db(), "55", "H", "2024-03-01 17:45");
    test::visit(db(), "56B", "H", "2024-03-01 17:45");
    EXPECT_EQ(GetAdmissionTime(db(), "55"), QStringLiteral("09:05:00"));
    EXPECT_EQ(GetAdmissionTime(db(), "56B"), QStringLiteral("17:45:00"));
    EXPECT_EQ(GetAdmissionTime(db(), "57"), QString());
}

TEST_P(ConfinementDates, LoadAdmissionDateNeverKeepsAnotherClaimsDate)
{
    test::admission(db(), "100", "H", "2024-03-01 09:00");
    // The first load leaves a real date behind, which the second has to replace.
    LoadAdmissionDate(db(), "100");
    EXPECT_EQ(globals().gAdmissionDate, QDate(2024, 3, 1));
    LoadAdmissionDate(db(), "404");
    EXPECT_EQ(globals().gAdmissionDate, fmt::zeroDate()) << "no row: the zero date, not the previous claim's";
}

TEST_P(ConfinementDates, OutPatientDischargePeriod)
{
    const auto add = [this](const char *key, const char *day) {
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedicOutDischarges (IDNum, DateDischarges) VALUES (?, ?)"),
                     {key, at(day)});
    };
    // The dates go in out of order, February before January, so the first discharge has to be
    // found by comparing dates and not by taking the first row stored.
    add("10B", "2024-02-10 00:00");
    add("10B", "2024-01-05 00:00");
    add("10B", "2024-03-01 00:00");
    add("11B", nullptr);
    add("11B", nullptr);

    EXPECT_FALSE(IsOutDischargeClaim(db(), "12B"));
    EXPECT_EQ(GetFirstOutDischargeDate(db(), "12B"), QString());
    EXPECT_EQ(GetLastOutDischargeDate(db(), "12B"), QString());

    EXPECT_TRUE(IsOutDischargeClaim(db(), "10B"));
    EXPECT_EQ(GetFirstOutDischargeDate(db(), "10B"), QStringLiteral("1/5/2024"));
    EXPECT_EQ(GetLastOutDischargeDate(db(), "10B"), QStringLiteral("3/1/2024"));

    // Discharges without a date: the first counts as now, the last is none.
    const auto first = fmt::readDate(GetFirstOutDischargeDate(db(), "11B"));
    // This has to stop the test when there is no date, because the next line dereferences it.
    ASSERT_TRUE(first.has_value());
    // The comparison uses the server's clock, not this machine's. Five seconds allow for the time
    // between the two readings and for fractions lost in the text.
    EXPECT_LE(std::abs(first->secsTo(db().serverNow())), 5);
    EXPECT_EQ(GetLastOutDischargeDate(db(), "11B"), QString());
}

TEST_P(ConfinementDates, HemodialysisVisit)
{
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbOutPatient (IDNum, HemoNum, ishemodialysis) VALUES (?, ?, ?)"),
                 {"1B", "HD-1", 1});
    // Both visits have a HemoNum, so 2B shows that the flag decides and not the number.
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbOutPatient (IDNum, HemoNum, ishemodialysis) VALUES (?, ?, ?)"),
                 {"2B", "HD-2", 0});
    EXPECT_TRUE(IsHemodialysisPatient(db(), "1B"));
    EXPECT_FALSE(IsHemodialysisPatient(db(), "2B"));
    EXPECT_FALSE(IsHemodialysisPatient(db(), "3B"));
}

TEST_P(ConfinementDates, SharedConnectionOverloads)
{
    test::admission(db(), "100", "H", "2024-03-01 09:00");
    // The overload called next takes no connection, so the login has to come first to provide one.
    test::logIn(fresh());
    EXPECT_EQ(GetAdmissionDate("100"), QStringLiteral("03/01/2024"));
    // Clears what the login left in the globals, so that it does not reach a later test.
    resetGlobals();
}

CLAIMSDESK_ON_BOTH_ENGINES(ConfinementDates);
