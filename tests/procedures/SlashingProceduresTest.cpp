// The compensable-item review's procedures on a small claim
// (tests/support/ReviewClaim.h), on both
// engines: the claim's items and each reviewer's work rows, their searches,
// the inserts (one row per line and reviewer, a repeated insert keeps the
// tag), the claim's compensable items and charge dump rebuilt, the review
// done again, the late charges, the pharmacy's case type and the reviewed
// total of a category.
#include "computation/ComputationSaveParts.h"
#include "platform/fmt/Format.h"
#include "tests/support/ReviewClaim.h"
#include "tests/support/RowTexts.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::test;

namespace {

class SlashingProcedures : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        reviewClaim(db());
    }
    static QDateTime at(int day) { return reviewDay(day); }

    db::Recordset call(const char *name, const db::Params &args) { return db().call(QString::fromLatin1(name), args); }
    // The review done again as the computation window's Recompute runs it,
    // measured by what it noted as the clerk was asked.
    void reviewDoneAgain(const db::Params &args)
    {
        db::Database &d = db();
        RecordMark asked = computation::reviewDoneAgainMark(d, args.front().toString());
        db::Transaction unit(d);
        asked.ensureUnchanged(d);
        call("Medicare..Medic_ReSlashing", args);
        unit.commit();
    }
    QStringList rows(const char *sql, const db::Params &params = {}) { return rowTexts(db(), QString::fromLatin1(sql), params); }
    // Columns of a list: code, flag, location, reference (and who keeps it).
    static QStringList listed(const db::Recordset &rs, bool keptBy = false)
    {
        QStringList out;
        for (int r = 0; r < rs.recordCount(); ++r) {
            QStringList cells;
            for (int c : {1, 7, 10, 11})
                cells << db::Recordset::toText(rs.valueAt(r, c));
            if (keptBy)
                cells << db::Recordset::toText(rs.valueAt(r, 13));
            out << cells.join(u'|');
        }
        return out;
    }
    // An item line as the review's activation sends it.
    void insert(const char *procedure, const char *user, const char *code, const char *ref, const char *revenue = "PH",
                const char *location = "20", const char *position = "2")
    {
        call(procedure, {QString::fromLatin1(code), QStringLiteral("Item"), 3.0, 450.5, QString::fromLatin1(revenue),
                         QString::fromLatin1(position), QStringLiteral("1001"), QString::fromLatin1(user), QStringLiteral("M"),
                         QString::fromLatin1(location), QStringLiteral("O"), QStringLiteral("1"), QString::fromLatin1(ref)});
    }
    void tag(const char *user, const char *ref)
    {
        db().execute(QStringLiteral("UPDATE Medicare.Medic_DumpCompensable SET isCompensable = 1 WHERE UserID = ? AND RefNum = ?"),
                     {QString::fromLatin1(user), QString::fromLatin1(ref)});
    }
};

} // namespace

// The claim's hospital charge lines in the grid's columns, each reviewer's
// flags apart; the department lists share them.
TEST_P(SlashingProcedures, TheClaimsItemsByReviewer)
{
    db::Recordset items = call("Medicare..Medic_GetCompensable", {QStringLiteral("1001"), QStringLiteral("E1")});
    ASSERT_EQ(items.fieldCount(), 13);
    EXPECT_EQ(listed(items), (QStringList{"PRIV|0|10|S4", "AMOX|0|20|S1", "AMOX|0|20|S2", "CBC|0|30|S3", "CBC|0|30|S6"}))
        << "by category, the doctor's fee left out, one item on two slips";
    items.moveFirst();
    items.move(1);
    EXPECT_EQ(items.text(QStringLiteral("Description")), QStringLiteral("O'Neil's amoxicillin"));
    EXPECT_EQ(items.text(QStringLiteral("Position")), QStringLiteral("2"));
    EXPECT_EQ(items.number(QStringLiteral("Amount")), 450.5);

    insert("Medic_InsertCompensable", "E1", "AMOX", "S1");
    tag("E1", "S1");
    EXPECT_EQ(listed(call("Medic_GetCompensable", {QStringLiteral("1001"), QStringLiteral("E1")})).value(1),
              QStringLiteral("AMOX|1|20|S1"));
    EXPECT_EQ(listed(call("Medic_GetCompensable", {QStringLiteral("1001"), QStringLiteral("E2")})).value(1),
              QStringLiteral("AMOX|0|20|S1"))
        << "another clerk's tag is not his";

    const db::Recordset shared = call("Medic_GetCompensableNew", {QStringLiteral("1001")});
    ASSERT_EQ(shared.fieldCount(), 14);
    EXPECT_EQ(listed(shared, true).mid(1, 2), (QStringList{"AMOX|1|20|S1|E1", "AMOX|0|20|S2|"}))
        << "the pharmacy's line is kept under its reviewer";
    EXPECT_EQ(listed(call("Medic_GetNewCompensable", {QStringLiteral("1001"), QStringLiteral("2")}), true).value(1),
              QStringLiteral("AMOX|0|20|S1|E1"))
        << "the pharmacy's list built anew leaves its own tags out";
    EXPECT_EQ(listed(call("Medic_GetNewCompensable", {QStringLiteral("1001"), QStringLiteral("1")}), true).value(1),
              QStringLiteral("AMOX|1|20|S1|E1"))
        << "the billing's keeps the pharmacy's";
    EXPECT_TRUE(call("Medic_GetCompensable", {QStringLiteral("9999"), QStringLiteral("E1")}).isEmpty());
}

// One work row per claim, reviewer, item, revenue code and slip: a repeated
// insert keeps the row and its tag; the department review's new row takes
// the tag another reviewer gave the line.
TEST_P(SlashingProcedures, InsertsKeepOneRowAndItsTag)
{
    insert("Medic_InsertCompensable", "E1", "AMOX", "S1");
    insert("Medic_InsertCompensable", "E1", "AMOX", "S2");
    tag("E1", "S1");
    insert("Medic_InsertCompensable", "E1", "AMOX", "S1");
    insert("Medic_InsertCompensable", "E2", "AMOX", "S1");
    EXPECT_EQ(rows("SELECT UserID, RefNum, isCompensable, Quantity, amount, Position, LocationID, CaseCode, MemberType, "
                   "Classification FROM Medicare.Medic_DumpCompensable ORDER BY UserID, RefNum"),
              (QStringList{"E1|S1|1|3|450.5|2|20|O|1|M", "E1|S2|0|3|450.5|2|20|O|1|M", "E2|S1|0|3|450.5|2|20|O|1|M"}));

    insert("Medic_InsertCompensableNew", "E3", "AMOX", "S1");
    EXPECT_EQ(rows("SELECT isCompensable FROM Medicare.Medic_DumpCompensable WHERE UserID = 'E3'"), QStringList{"1"})
        << "a department review's tags are shared";

    // Quotes are data: a code, a reference and a description with quotes.
    call("Medic_InsertCompensable", {QStringLiteral("A'1"), QStringLiteral("x' OR '1'='1"), 1, 10, QStringLiteral("PH"),
                                     QStringLiteral("2"), QStringLiteral("1001"), QStringLiteral("E1"), QString(),
                                     QStringLiteral("20"), QStringLiteral("O"), QStringLiteral("1"), QStringLiteral("R'1")});
    EXPECT_EQ(rows("SELECT Description, RefNum FROM Medicare.Medic_DumpCompensable WHERE Code = ?", {QStringLiteral("A'1")}),
              QStringList{"x' OR '1'='1|R'1"});
    call("Medic_InsertCompensable", {QString(), QStringLiteral("blank row"), 0, 0, QString(), QString(), QStringLiteral("1001"),
                                     QStringLiteral("E1"), QString(), QString(), QString(), QString(), QString()});
    EXPECT_EQ(rows("SELECT COUNT(*) FROM Medicare.Medic_DumpCompensable WHERE Description = 'blank row'"), QStringList{"0"})
        << "a row without a code is no item";
}

// A reviewer's work rows, and each line once for a department review; the
// search groups and the categories.
TEST_P(SlashingProcedures, LoadsAndSearches)
{
    insert("Medic_InsertCompensable", "E1", "AMOX", "S1");
    insert("Medic_InsertCompensable", "E1", "CBC", "S3", "LB", "30", "3");
    insert("Medic_InsertCompensable", "E1", "OR-FEE", "S7", "OR", "40", "4");
    insert("Medic_InsertCompensable", "E2", "AMOX", "S1");
    insert("Medic_InsertCompensable", "E2", "AMOX", "S2");
    tag("E2", "S2");
    const auto load = [this](const db::Params &args) { return listed(call("Medic_GetLoadCompensable", args)); };
    EXPECT_EQ(load({QStringLiteral("1001"), QStringLiteral("E1")}), (QStringList{"AMOX|0|20|S1", "CBC|0|30|S3", "OR-FEE|0|40|S7"}));
    EXPECT_EQ(load({QStringLiteral("1001"), QStringLiteral("E2")}), (QStringList{"AMOX|0|20|S1", "AMOX|1|20|S2"}));
    EXPECT_EQ(listed(call("Medic_GetLoadCompensable", {QStringLiteral("1001")}), true),
              (QStringList{"AMOX|0|20|S1|E1", "AMOX|1|20|S2|E2", "CBC|0|30|S3|", "OR-FEE|0|40|S7|"}))
        << "every reviewer's lines, each once";

    const auto search = [this](const char *procedure, const char *group) {
        return listed(call(procedure, {QStringLiteral("1001"), QStringLiteral("E1"), QString::fromLatin1(group)}));
    };
    EXPECT_EQ(search("Medic_GetSearchCompensable", "2"), QStringList{"AMOX|0|20|S1"}) << "PHARMACY";
    EXPECT_EQ(search("Medic_GetSearchCompensable", "3"), QStringList{"CBC|0|30|S3"}) << "OTHERS";
    EXPECT_EQ(search("Medic_GetSearchCompensable", "4"), QStringList{"OR-FEE|0|40|S7"}) << "OR";
    EXPECT_EQ(search("Medic_GetSearchCompensable", "5").size(), 3) << "ALL";
    EXPECT_EQ(search("Medic_SearchCompensable", "0").size(), 3) << "All";
    EXPECT_EQ(search("Medic_SearchCompensable", "3"), QStringList{"CBC|0|30|S3"});
    EXPECT_EQ(search("Medic_SearchCompensable", "1"), QStringList{});
}

// The claim's compensable items from one reviewer's rows or from the
// department review's lines (a line one reviewer tagged is not
// compensable, whatever the other's row says): one row per item and flag,
// undistributed.
TEST_P(SlashingProcedures, CompensableItemsRebuilt)
{
    insert("Medic_InsertCompensable", "E1", "AMOX", "S1");
    insert("Medic_InsertCompensable", "E1", "AMOX", "S2");
    insert("Medic_InsertCompensable", "E1", "CBC", "S3", "LB", "30", "3");
    insert("Medic_InsertCompensable", "E2", "CBC", "S3", "LB", "30", "3");
    tag("E1", "S2");
    tag("E2", "S3");
    const char *const result = "SELECT Code, Position, isCompensable, isDistribute, PHICAmount FROM Medicare.Medic_Compensable "
                               "ORDER BY Code, isCompensable";
    call("Medic_AutoComputeCompensable", {QStringLiteral("1001"), QStringLiteral("E1")});
    EXPECT_EQ(rows(result), (QStringList{"AMOX|2|0|0|0", "AMOX|2|1|0|0", "CBC|3|0|0|0"}));
    db().execute(QStringLiteral("DELETE FROM Medicare.Medic_Compensable"));
    call("Medic_AutoComputeCompensableNew", {QStringLiteral("1001")});
    EXPECT_EQ(rows(result), (QStringList{"AMOX|2|0|0|0", "AMOX|2|1|0|0", "CBC|3|1|0|0"}));
}

// The review done again for the clerk who asked: a work row of his for
// every line the bill holds now, tagged where any reviewer had tagged it,
// the other reviewers' rows gone, the compensable items rebuilt from his;
// another claim's review stays. Without a clerk, the saved computation's.
TEST_P(SlashingProcedures, TheReviewDoneAgain)
{
    insert("Medic_InsertCompensable", "E1", "AMOX", "S1");
    insert("Medic_InsertCompensable", "E1", "AMOX", "S2");
    insert("Medic_InsertCompensable", "E2", "CBC", "S3", "LB", "30", "3");
    tag("E2", "S3");
    db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpCompensable (IDNum, UserID, Code, RevenueID, RefNum, "
                                "Position, amount) VALUES ('1001', 'E1', 'GONE', 'PH', 'S9', '2', 10), "
                                "('1002', 'E1', 'AMOX', 'PH', 'T1', '2', 99)"));
    db().execute(QStringLiteral("INSERT INTO Medicare.Medic_Compensable (IDNum, Code, RevenueID, Position, isCompensable) "
                                "VALUES ('1001', 'GONE', 'PH', '2', 0)"));
    reviewDoneAgain({QStringLiteral("1001 "), QStringLiteral("E3")});
    EXPECT_EQ(rows("SELECT UserID, Code, RefNum, isCompensable, Quantity, amount, Position, LocationID, CaseCode, "
                   "MemberType FROM Medicare.Medic_DumpCompensable WHERE IDNum = '1001' ORDER BY Position, RefNum"),
              (QStringList{"E3|PRIV|S4|0|2|2000|1|10|O|1", "E3|AMOX|S1|0|3|450.5|2|20|O|1",
                           "E3|AMOX|S2|0|1|150|2|20|O|1", "E3|CBC|S3|1|1|300|3|30|O|1", "E3|CBC|S6|0|1|320|3|30|O|1"}))
        << "the bill's lines as they stand, the doctor's fee left out";
    EXPECT_EQ(rows("SELECT Code, Position, isCompensable FROM Medicare.Medic_Compensable WHERE IDNum = '1001' "
                   "ORDER BY Position, Code, isCompensable"),
              (QStringList{"PRIV|1|0", "AMOX|2|0", "CBC|3|0", "CBC|3|1"}));
    EXPECT_EQ(rows("SELECT UserID FROM Medicare.Medic_DumpCompensable WHERE IDNum = '1002'"), QStringList{"E1"});

    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, UserID) VALUES ('1002', 'E7')"));
    reviewDoneAgain({QStringLiteral("1002")});
    EXPECT_EQ(rows("SELECT UserID, Code, RefNum FROM Medicare.Medic_DumpCompensable WHERE IDNum = '1002'"),
              QStringList{"E7|AMOX|T1"});
}

// The charge dump: the insurer may pay a compensable line its allowed
// amount (the charged one until a limit is set), a tagged line nothing;
// the claim's totals ride on every row; the insert stores all 22 values.
TEST_P(SlashingProcedures, TheChargeDump)
{
    insert("Medic_InsertCompensableNew", "E1", "AMOX", "S1");
    insert("Medic_InsertCompensableNew", "E1", "AMOX", "S2");
    insert("Medic_InsertCompensableNew", "E1", "CBC", "S3", "LB", "30", "3");
    insert("Medic_InsertCompensableNew", "E2", "CBC", "S3", "LB", "30", "3");
    db().execute(QStringLiteral("UPDATE Medicare.Medic_DumpCompensable SET AmountAllowed = 400 WHERE RefNum = 'S1'"));
    tag("E1", "S2");
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, MedDrug, MedOthers) VALUES ('1001', 800, 100)"));
    db::Recordset dump = call("Medicare..Medic_GetDumpChargesNew", {QStringLiteral("1001")});
    ASSERT_EQ(dump.recordCount(), 3) << "each line once, whoever reviewed it";
    EXPECT_EQ(dump.columns().mid(0, 4),
              (QStringList{"Description", "TotalAmount", "PHIC AMount", "PHIC Amount2"}));
    QStringList got;
    for (dump.moveFirst(); !dump.eof(); dump.moveNext())
        got << QStringList{dump.text(QStringLiteral("code")), fmt::numberText(dump.number(QStringLiteral("PHIC Amount2"))),
                           fmt::numberText(dump.number(QStringLiteral("MedDrug"))),
                           fmt::numberText(dump.number(QStringLiteral("PatDrug"))),
                           fmt::numberText(dump.number(QStringLiteral("TotalActualDed"))),
                           fmt::numberText(dump.number(QStringLiteral("ClaimMedDrug"))), dump.text(QStringLiteral("Category")),
                           QString::number(dump.integer(QStringLiteral("counter")))}
                   .join(u'|');
    EXPECT_EQ(got, (QStringList{"AMOX|400|400|501|450.5|800|Drugs and Medicines|1",
                                "AMOX|0|400|501|450.5|800|Drugs and Medicines|2",
                                "CBC|450.5|400|501|450.5|800|Xray/Lab/Others|3"}));

    db::Params values{QStringLiteral("AMOX"), QStringLiteral("O'Neil's"), 3, 450.5, QStringLiteral("PH"), QStringLiteral("2"),
                      QStringLiteral("1001"), QStringLiteral("E1")};
    for (int i = 0; i < 9; ++i)
        values.push_back(i + 1);
    values.insert(values.end(), {QStringLiteral("Drugs and Medicines"), 7, 450.5, 0, 400});
    call("Medicare..Medic_InsertDumpCharges", values);
    EXPECT_EQ(rows("SELECT Code, Description, Quantity, Amount, Position, UserID, ActualDrug, ClaimMedOthers, Category, counter, "
                   "TotalAmount, PHICAmount, PHICAmount2 FROM Medicare.Medic_DumpCharges"),
              QStringList{"AMOX|O'Neil's|3|450.5|2|E1|1|9|Drugs and Medicines|7|450.5|0|400"});
}

// Late charges: the claim's lines posted after the reviewer's rows were
// made and not among them; none before a review was made.
TEST_P(SlashingProcedures, LateCharges)
{
    insert("Medic_InsertCompensable", "E1", "AMOX", "S1");
    insert("Medic_InsertCompensable", "E1", "CBC", "S3", "LB", "30", "3");
    const auto late = [this](const QVariant &date) {
        QStringList out;
        const db::Recordset rs = call("Medicare..Medic_GetLateCompensable", {QStringLiteral("1001"), QStringLiteral("E1"), date});
        for (int r = 0; r < rs.recordCount(); ++r)
            out << db::Recordset::toText(rs.valueAt(r, 1)) + u'|' + db::Recordset::toText(rs.valueAt(r, 3));
        return out;
    };
    EXPECT_EQ(late(at(2)), QStringList{"CBC|320"}) << "after the 2nd: the lab line of the 6th, not the doctor's fee";
    EXPECT_EQ(late(QDateTime(QDate(2024, 3, 1), QTime(9, 0))), (QStringList{"PRIV|2000", "AMOX|150", "CBC|320"}))
        << "lines already reviewed are not late";
    EXPECT_EQ(late(QStringLiteral("3/2/2024 10:00:00 AM")), QStringList{"CBC|320"}) << "the general date form";
    EXPECT_EQ(late(QVariant()), QStringList{}) << "no review yet";
    EXPECT_EQ(late(QStringLiteral("")), QStringList{});
}

TEST_P(SlashingProcedures, PharmacyCaseType)
{
    EXPECT_TRUE(call("Medic_GetPatientCaseType", {QStringLiteral("1001")}).isEmpty());
    // As the pharmacy's entry stores it, measured by what it read.
    const auto store = [this](const QString &idNum, const char *code) {
        db::Database &d = db();
        RecordMark read = computation::pharmacyEntryMark(d, idNum, idNum);
        db::Transaction unit(d);
        read.ensureUnchanged(d);
        call("Medicare..Medic_InsertUpdatePatientCase", {idNum, QString::fromLatin1(code)});
        unit.commit();
    };
    store(QStringLiteral("1001"), "C");
    store(QStringLiteral(" 1001 "), "I");
    EXPECT_EQ(rows("SELECT IDNum, CaseType FROM Medicare.tbMedPatientCase"), QStringList{"1001|I"}) << "one row per claim";
    EXPECT_EQ(call("Medic_GetPatientCaseType", {QStringLiteral("1001")}).text(QStringLiteral("CaseType")), QStringLiteral("I"));
}

// What the computation takes of a category once the user reviewed it: the
// lines left compensable at their allowed amount.
TEST_P(SlashingProcedures, TheReviewedTotalOfACategory)
{
    insert("Medic_InsertCompensable", "E1", "AMOX", "S1");
    insert("Medic_InsertCompensable", "E1", "AMOX", "S2");
    insert("Medic_InsertCompensable", "E1", "AMOX", "S8");
    db().execute(QStringLiteral("UPDATE Medicare.Medic_DumpCompensable SET AmountAllowed = 100 WHERE RefNum = 'S1'"));
    tag("E1", "S2");
    const auto total = [this](const char *user) {
        return call("Medicare..Medic_GetTempActualMedAmounts", {QStringLiteral("2"), QStringLiteral("1001"), QString::fromLatin1(user)})
            .number(QStringLiteral("Total"));
    };
    EXPECT_DOUBLE_EQ(total("E1"), 550.5) << "100 allowed, 450.50 charged, the tagged line nothing";
    EXPECT_DOUBLE_EQ(total("E9"), 600.5) << "no review: the bill lines";
}

CLAIMSDESK_ON_BOTH_ENGINES(SlashingProcedures);
