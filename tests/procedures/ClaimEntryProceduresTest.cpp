// The entry window's procedures on both engines: the quality objective's
// steps, each kept with when and by whom, and a step it does not know; the
// member list by number or name and type; an ICD code's description; the
// claim's filed flag.
#include "common/RecordMark.h"
#include "common/SaveTurns.h"
#include "platform/db/DbError.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace cd;

namespace {

// Runs the claim entry procedures through `db().call` and checks them by what they return or by
// reading the tables straight afterwards. Writes to a claim that are meant to succeed go through
// that claim's turn, by `ClaimUnit` or `RecordMark`, while lookups and calls expected to fail go
// straight to the database. Each test inserts the rows it needs first, and the counts over whole
// tables hold only if those tables start out empty.
class ClaimEntryProcedures : public test::EngineTest {};

TEST_P(ClaimEntryProcedures, EachStepOfTheQualityObjectiveKeepsWhenAndByWhom)
{
    const QString call = QStringLiteral("Medicare..sp_Medic_UpdateQualityObjective");
    // Each step as a save writes it: in the claim's turn.
    const auto step = [&](const db::Params &args) {
        // The turn is fixed to claim 1001, so a step for another claim would need a turn of its
        // own. The commit comes after the call, so a call that throws leaves the lambda with
        // nothing committed here.
        ClaimUnit turn(db(), QStringLiteral("1001"));
        db().call(call, args);
        turn.commit();
    };
    // The key has a trailing blank here and none in the later steps; the single row found below
    // shows that both spellings reach the same record.
    step({QStringLiteral("1001 "), QStringLiteral("LIZA M. RAMOS"), QStringLiteral("1"), QStringLiteral("1905-0123-4567"),
          QStringLiteral("E001")});
    // No member number is passed in this step, and the number stored by step 1 has to survive it.
    step({QStringLiteral("1001"), QStringLiteral("JUAN CRUZ"), QStringLiteral("2"), QString(), QStringLiteral("E002")});
    step({QStringLiteral("1001"), QStringLiteral("LIZA M. RAMOS"), QStringLiteral("3"), QStringLiteral("1905-0123-4567"),
          QStringLiteral("E001")});
    const db::Recordset rs = db().query(QStringLiteral(
        "SELECT IDNum, MemberNumber, Step1UserName, Step2UserName, Step2UserID, Step3UserID, Step1Date, Step2Date, "
        "Step3Date FROM Medicare.tbQualityObjective"));
    ASSERT_EQ(rs.rows().size(), 1u);
    EXPECT_EQ(rs.text(QStringLiteral("IDNum")), QStringLiteral("1001"));
    EXPECT_EQ(rs.text(QStringLiteral("MemberNumber")), QStringLiteral("1905-0123-4567")); // kept when none is given
    EXPECT_EQ(rs.text(QStringLiteral("Step1UserName")), QStringLiteral("LIZA M. RAMOS"));
    EXPECT_EQ(rs.text(QStringLiteral("Step2UserName")), QStringLiteral("JUAN CRUZ"));
    EXPECT_EQ(rs.text(QStringLiteral("Step2UserID")), QStringLiteral("E002"));
    EXPECT_EQ(rs.text(QStringLiteral("Step3UserID")), QStringLiteral("E001"));
    // The calls pass no dates, so the test has no expected value to compare and can only ask that
    // each step left a valid one.
    for (const char *date : {"Step1Date", "Step2Date", "Step3Date"})
        EXPECT_TRUE(rs.dateTime(QLatin1String(date)).isValid()) << date;

    // A step it does not know, or no claim, writes nothing.
    for (const auto &[key, step] : {std::pair{"1002", "4"}, {"1002", "Date = NULL, Step1"}, {" ", "3"}})
        EXPECT_THROW(db().call(call, {QString::fromLatin1(key), QStringLiteral("X"), QString::fromLatin1(step),
                                      QString(), QStringLiteral("E001")}),
                     db::DbError)
            << step;
    // The blank key was paired with step 3, which is a known step, so it is the key that gets
    // refused there. The one row left is claim 1001's.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbQualityObjective")).toInt(), 1);
}

TEST_P(ClaimEntryProcedures, TheMemberListBySearchTextAndType)
{
    // The last two numbers differ only where one has "_" and the other "1". In a LIKE pattern a
    // bare "_" matches any character, so a search for "0200_" would list both unless it is
    // escaped.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedMember (MemberNumber, LastName, FirstName, MiddleName, "
                                "MemberType) VALUES ('190501234567', 'DELA CRUZ', 'JUAN', 'REYES', '1'), "
                                "('190509999999', 'Dela Paz', 'ANA', NULL, '2'), ('0200_1', 'SANTOS', 'LEA', '', '1'), "
                                "('020011', 'SANTOS', 'MARIO', '', '1')"));
    const auto list = [this](const char *search, const char *type) {
        QStringList numbers;
        db::Recordset rs = db().call(QStringLiteral("Medicare..Medic_ListMembers"),
                                     {QString::fromLatin1(search), QString::fromLatin1(type)});
        // Numbers are joined in the order the rows arrive, so the expected strings check the order
        // as well. It agrees with last name, then first name, and not with the member number, by
        // which 0200_1 would come before 1905.
        for (; !rs.eof(); rs.moveNext())
            numbers << rs.text(QStringLiteral("MemberNumber"));
        return numbers.join(u',');
    };
    const struct {
        const char *search, *type, *numbers;
    } cases[] = {
        {"", "", "190501234567,190509999999,0200_1,020011"},
        {"dela", "", "190501234567,190509999999"}, // last names in any letter case
        {"dela", "2", "190509999999"},
        {"", "1", "190501234567,0200_1,020011"},
        {"1905012", "", "190501234567"},
        {"0200_", "", "0200_1"}, // "_" is itself, not any character
        {"X", "", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(list(c.search, c.type), QString::fromLatin1(c.numbers)) << c.search << " / " << c.type;
    // The search text runs past the first word of the last name, which leaves out DELA CRUZ. This
    // member's middle name is NULL, and the name must still come out whole, with no trailing
    // blank.
    const db::Recordset rs =
        db().call(QStringLiteral("Medic_ListMembers"), {QStringLiteral("DELA P"), QString()});
    ASSERT_EQ(rs.rows().size(), 1u);
    EXPECT_EQ(rs.text(QStringLiteral("Member")), QStringLiteral("Dela Paz, ANA"));
}

TEST_P(ClaimEntryProcedures, AnIcdCodesDescriptionAndTheFiledFlag)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMed_MedicalCaseRates (ICDCode, Description, PackageID) VALUES "
                                "('A90', 'Dengue fever', '12')"));
    // "(none)" stands for an empty result, which keeps a code that was not found apart from one
    // whose description is blank.
    const auto description = [this](const char *code) {
        const db::Recordset rs = db().call(QStringLiteral("Medicare..Medic_GetICDDescription"), {QString::fromLatin1(code)});
        return rs.isEmpty() ? QStringLiteral("(none)") : rs.text(QStringLiteral("Description"));
    };
    EXPECT_EQ(description(" a90 "), QStringLiteral("Dengue fever"));
    EXPECT_EQ(description("A91"), QStringLiteral("(none)"));

    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum) VALUES ('1001')"));
    const auto filed = [this](const char *key) {
        return db().scalar(QStringLiteral("SELECT isFiled FROM Medicare.tbMedPatient WHERE IDNum = ?"),
                           {QString::fromLatin1(key)});
    };
    // As the filed box writes it (entry/SpecialTab.cpp): the mark read in
    // the claim's turn, then the flag.
    const auto file = [this](const QString &key, int on) {
        // The mark and its condition use the trimmed key, but the procedure receives the key as
        // given, so "1001 " also tests how the procedure reads it.
        RecordMark stored = RecordMark::ofClaim(key.trimmed());
        stored.note(db(), {QStringLiteral("Medicare.tbMedPatient"), {QStringLiteral("isFiled")},
                           QStringLiteral("IDNum = ?"), {key.trimmed()}});
        stored.save(db(), [&] { db().call(QStringLiteral("Medicare..Medic_UpdatePatientFiledStatus"), {key, on}); });
    };
    file(QStringLiteral("1001 "), 1);
    EXPECT_EQ(filed("1001").toInt(), 1);
    file(QStringLiteral("1001"), 0);
    EXPECT_EQ(filed("1001").toInt(), 0);
    // A claim without a saved header gets none from the flag.
    file(QStringLiteral("1002"), 1);
    // Claim 1002 matched no row when its mark was noted, and the call neither threw nor inserted
    // one.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPatient")).toInt(), 1);
}

// The TEST_P bodies above run only for the parameters of an instantiation; without this line none
// of them would be executed.
CLAIMSDESK_ON_BOTH_ENGINES(ClaimEntryProcedures);

} // namespace
