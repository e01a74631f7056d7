// The statement of a claim's charges: the user's work rows are there while
// the viewer is open and go after it, also when the viewer fails; a failure
// to clear them reaches the caller with its text. On both engines.
#include "common/ChargesStatement.h"
#include "platform/db/DbError.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/RecordingNavigator.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace cd;

namespace {

// Each test starts from two revenue codes and claim 1001 with two daily bill lines, so a filled
// work table holds exactly two rows. The navigator nav_ plays the viewer: its whileOpen callback
// runs inside showChargesStatement, where a test can count the rows, throw, or make the table
// unreachable. Counting again after the call shows whether the clearing took place.
class ChargesStatement : public test::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        db().execute(QStringLiteral("INSERT INTO Build_File.tbcoRevenueCode (RevenueID, ItemName, PHICCategory) "
                                    "VALUES ('RB', 'ROOM', '1'), ('PH', 'PHARMACY', '2')"));
        db().execute(QStringLiteral("INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, ItemID, Quantity, Amount) "
                                    "VALUES ('1001', 'RB', 'R1', 2, 1500), ('1001', 'PH', 'M1', 10, 250.5)"));
    }
    int workRows()
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.Medic_ChargesStatement")).toInt();
    }
    test::RecordingNavigator nav_;
};

} // namespace

TEST_P(ChargesStatement, TheRowsLiveWhileTheViewerIsOpen)
{
    // COUNT(*) cannot give -1, so a viewer that was never opened shows up differently from one
    // opened on an empty table.
    int whileOpen = -1;
    nav_.whileOpen = [&](const nav::WindowRequest &) { whileOpen = workRows(); };
    QStringList said;
    statement::showChargesStatement(db(), QStringLiteral("1001"), QStringLiteral("E1"),
                                    [&said](const QString &text) { said << text; });
    EXPECT_EQ(nav_.take(), QStringList{"frmView(WhatReport=1, IdNum=1001, UserID=E1)"});
    EXPECT_EQ(whileOpen, 2);
    EXPECT_EQ(workRows(), 0);
    // The last text is empty, so a caller that displays the latest text ends with none.
    EXPECT_EQ(said, (QStringList{"Gathering Data...", "Generating Report", ""}));

    // A viewer that fails: its failure is the one thrown, the rows still go.
    nav_.whileOpen = [](const nav::WindowRequest &) { throw std::runtime_error("the viewer failed"); };
    try {
        // No progress callback is passed here, so an empty one has to be accepted as well.
        statement::showChargesStatement(db(), QStringLiteral("1001"), QStringLiteral("E1"), {});
        ADD_FAILURE() << "the viewer's failure was swallowed";
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), "the viewer failed");
    }
    EXPECT_EQ(workRows(), 0);
}

TEST_P(ChargesStatement, AClearingThatFailsIsTold)
{
    nav_.whileOpen = [this](const nav::WindowRequest &) {
        // By now the rows have been filled in, so the rename can only hit the clearing that
        // follows the viewer.
        db().execute(QStringLiteral("ALTER TABLE Medicare.Medic_ChargesStatement RENAME TO Medic_ChargesStatement_Gone"));
    };
    try {
        statement::showChargesStatement(db(), QStringLiteral("1001"), QStringLiteral("E1"), {});
        ADD_FAILURE() << "the clearing's failure was swallowed";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("medic_chargesstatement"), Qt::CaseInsensitive))
            << e.message().toStdString();
    }
    // The old name has to be back before workRows() can count; renaming keeps the rows, so both
    // are still there.
    db().execute(QStringLiteral("ALTER TABLE Medicare.Medic_ChargesStatement_Gone RENAME TO Medic_ChargesStatement"));
    EXPECT_EQ(workRows(), 2) << "left for the next fill to empty";
}

CLAIMSDESK_ON_BOTH_ENGINES(ChargesStatement);
