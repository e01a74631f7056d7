// The grid-entry control as the entry and computation windows drive it:
// layout by the members they set, the clerk's typing, Enter moving on, the
// events in their order and the cursor a handler sets.
#include "platform/ui/Controls.h"
#include "platform/ui/Events.h"
#include "platform/ui/GridEntry.h"

#include <QLineEdit>
#include <QtTest/QSignalSpy>
#include <QVBoxLayout>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace cd;
using ui::GridEntry;

namespace {

// A doctors-like grid: code, name (locked), three amounts, services, a
// hidden date column; one fixed column of captions.
class GridEntryTest : public ::testing::Test {
protected:
    // GoogleTest runs this before every test on a new fixture object, so each test starts with its
    // own window, a freshly laid out grid and an empty log.
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&window);
        grid = ui::make<GridEntry>(&window, "geDoctors");
        other = ui::make<QLineEdit>(&window, "txtDays");
        layout->addWidget(grid);
        layout->addWidget(other);
        window.resize(900, 500);

        // Both counts include the fixed ones: rows 1 to 4 and columns 1 to 7 are left for data,
        // and row 0 holds the captions.
        grid->setCols(8);
        grid->setRows(5);
        grid->setFixedCols(1);
        grid->setFixedRows(1);
        // Bars separate the columns, and the sign in front of a caption sets its alignment.
        // ">Actual " makes column 3 right aligned, and the space before a bar stays part of the
        // caption.
        grid->setFormatString("<Category |<Code |<Doctor's Name |>Actual |>Medicare |>Patient |<Services Performed |<Date Performed");
        // Widths are in twips. The 0 hides column 7, which also makes it not editable, so Enter
        // passes over it.
        const int widths[] = {1500, 900, 2400, 1000, 1000, 1000, 1500, 0};
        for (int c = 0; c < 8; ++c)
            grid->setColWidth(c, widths[c]);
        const char *roles[] = {"Physician 1", "Surgeon 1", "Anesthesiologist 1", "Physician 2"};
        for (int r = 1; r <= 4; ++r)
            grid->setTextMatrix(r, 0, roles[r - 1]);
        grid->setColLocked(2, true);
        grid->setColInputType(1, GridEntry::Text);
        grid->setColMaxLength(1, 5);
        for (int c = 3; c <= 5; ++c) {
            grid->setColInputType(c, GridEntry::Number);
            grid->setColMaxLength(c, 8);
        }
        // The lookup style makes a double click on a code cell ask for a lookup; in the amount
        // columns it opens the editor.
        grid->setColStyle(1, GridEntry::Lookup);

        // Typed characters raise keyPress too, so only Enter is logged. The entry records the cell
        // and the text side by side, which shows whether the cell already holds the entry when the
        // handler runs.
        QObject::connect(grid, &GridEntry::keyPress, [this](int &key) {
            if (key == ui::keys::Enter)
                log << QStringLiteral("keyPress(13) %1,%2 cell=%3 text=%4")
                           .arg(grid->row()).arg(grid->col())
                           .arg(grid->textMatrix(grid->row(), grid->col()), grid->text());
        });
        // Row and column are read while the event is being handled, so the logged position proves
        // where the cursor stood at the check, not where it ended up.
        QObject::connect(grid, &GridEntry::validateCell, [this] {
            log << QStringLiteral("validateCell %1,%2 text=%3").arg(grid->row()).arg(grid->col()).arg(grid->text());
        });
        QObject::connect(grid, &GridEntry::cellChanged, [this] { log << QStringLiteral("cellChanged"); });
        QObject::connect(grid, &GridEntry::cellClick,
                         [this] { log << QStringLiteral("cellClick %1,%2").arg(grid->row()).arg(grid->col()); });
        QObject::connect(grid, &GridEntry::lookupRequest,
                         [this] { log << QStringLiteral("lookupRequest %1,%2 text=%3").arg(grid->row()).arg(grid->col()).arg(grid->text()); });

        window.show();
        window.activateWindow();
        // Key and focus tests need the window to be active. A failed ASSERT here leaves SetUp, and
        // GoogleTest then skips the test body.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        grid->setFocus();
    }

    // Moves the cursor from code in two steps, first to the new row in the old column. Neither
    // step adds to the log, so a test can call this between its expectations.
    void go(int row, int col)
    {
        grid->setRow(row);
        grid->setCol(col);
    }

    // The model's rows start below the caption row while its columns are not shifted: grid cell
    // (2,3) is model index (1,3). The point is in viewport coordinates, so the clicks go to the
    // viewport, not to the grid.
    QPoint cellCenter(int row, int col) const
    {
        return grid->visualRect(grid->model()->index(row - 1, col)).center();
    }

    QWidget window;
    GridEntry *grid = nullptr;
    QLineEdit *other = nullptr;
    // Shared by the handlers in the order they run. A test that checks several steps clears it in
    // between, otherwise the earlier events would still be in the comparison.
    QStringList log;
};

TEST_F(GridEntryTest, LayoutMembersShapeTheGrid)
{
    EXPECT_EQ(grid->rows(), 5);
    EXPECT_EQ(grid->cols(), 8);
    EXPECT_EQ(grid->textMatrix(0, 2), "Doctor's Name ");
    EXPECT_EQ(grid->colAlignment(3), ui::Alignment::Right);
    EXPECT_EQ(grid->colWidth(2), 2400);
    EXPECT_EQ(grid->textMatrix(3, 0), "Anesthesiologist 1");
    EXPECT_TRUE(grid->colLocked(2));
    EXPECT_FALSE(grid->isCellEditable(1, 0)) << "fixed column";
    EXPECT_FALSE(grid->isCellEditable(1, 2)) << "locked column";
    EXPECT_FALSE(grid->isCellEditable(1, 7)) << "hidden column";
    EXPECT_TRUE(grid->isCellEditable(1, 3));
    grid->setRowLocked(4, true);
    EXPECT_FALSE(grid->isCellEditable(4, 3));
    EXPECT_GT(grid->widthTwips(), 0);

    // Growing adds empty rows, shrinking drops the rows beyond.
    grid->setTextMatrix(4, 1, "D004");
    grid->setRows(8);
    EXPECT_EQ(grid->textMatrix(7, 1), "");
    grid->setRows(4);
    // With 4 rows the valid indexes are 0 to 3, so row 4 throws. Growing back to 5 rows gives an
    // empty cell, not the old "D004".
    EXPECT_THROW(grid->textMatrix(4, 1), ui::GridError);
    grid->setRows(5);
    EXPECT_EQ(grid->textMatrix(4, 1), "");

    grid->clear();
    EXPECT_EQ(grid->textMatrix(0, 2), "");
    EXPECT_EQ(grid->textMatrix(1, 0), "");
}

TEST_F(GridEntryTest, EnterWritesTheEntryRaisesTheEventsInOrderAndMovesOn)
{
    go(1, 3);
    QTest::keyClicks(grid, "2500");
    EXPECT_TRUE(grid->isEditing());
    EXPECT_EQ(grid->text(), "2500");
    EXPECT_EQ(grid->textMatrix(1, 3), "") << "the cell takes the entry on Enter";
    QTest::keyClick(grid, Qt::Key_Return);
    // Enter writes the cell before keyPress is raised, hence cell=2500 in the first entry. The
    // check follows with the cursor still on 1,3, and the move to column 4 comes after it.
    EXPECT_EQ(log, (QStringList{"keyPress(13) 1,3 cell=2500 text=2500", "validateCell 1,3 text=2500", "cellChanged"}));
    EXPECT_EQ(grid->textMatrix(1, 3), "2500");
    EXPECT_EQ(grid->row(), 1);
    EXPECT_EQ(grid->col(), 4);

    // The last editable cell of a row moves to the next row's first, past
    // the locked name and the hidden date.
    log.clear();
    go(1, 6);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->row(), 2);
    EXPECT_EQ(grid->col(), 1);
    EXPECT_EQ(log, QStringList{"keyPress(13) 1,6 cell= text="}) << "an unedited cell raises no check";
    go(1, 1);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->col(), 3);

    // At the last field the cursor stays.
    go(4, 6);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->row(), 4);
    EXPECT_EQ(grid->col(), 6);
}

TEST_F(GridEntryTest, TheSameValueTypedAgainIsCheckedButNotChanged)
{
    grid->setTextMatrix(2, 3, "100");
    go(2, 3);
    QTest::keyClicks(grid, "100");
    QTest::keyClick(grid, Qt::Key_Return);
    // The entry is compared with what the cell held before: "100" over "100" is no change, so
    // cellChanged is missing while the check still runs.
    EXPECT_EQ(log, (QStringList{"keyPress(13) 2,3 cell=100 text=100", "validateCell 2,3 text=100"}));
}

TEST_F(GridEntryTest, WhereAHandlerPutsTheCursorItStays)
{
    // The cell check keeps the cursor on a code it did not find.
    QObject::connect(grid, &GridEntry::validateCell, [this] {
        if (grid->col() == 1 && grid->text() == "XX") {
            grid->setText("");
            // The cursor is already in column 1, yet setting it counts as the handler's choice.
            // Without this call Enter would go on to column 3, past the locked name.
            grid->setCol(1);
        }
    });
    go(1, 1);
    QTest::keyClicks(grid, "XX");
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->col(), 1);
    EXPECT_EQ(grid->textMatrix(1, 1), "");

    // A key handler that drops Enter: nothing more happens.
    QObject::connect(grid, &GridEntry::keyPress, [](int &key) {
        if (key == ui::keys::Enter)
            key = 0;
    });
    log.clear();
    go(2, 3);
    QTest::keyClicks(grid, "7");
    QTest::keyClick(grid, Qt::Key_Return);
    // The entry was written before keyPress, so dropping the key does not undo it. It stops what
    // would come after: the check, the change event and the move.
    EXPECT_EQ(grid->textMatrix(2, 3), "7");
    EXPECT_EQ(grid->col(), 3);
    EXPECT_EQ(log, QStringList{"keyPress(13) 2,3 cell=7 text=7"});
}

TEST_F(GridEntryTest, TypedCharactersPassTheKeyHandlerAndTheColumnRules)
{
    // The key is passed by reference: 0 drops the character, and another value is typed in its
    // place.
    QObject::connect(grid, &GridEntry::keyPress, [](int &key) {
        if (key == '*')
            key = 0;
        else if (key >= 'a' && key <= 'z')
            key = key - 'a' + 'A';
    });
    go(1, 1);
    // The d becomes D, the star is dropped, and 0, 1, 2 and 3 fill the five places, so 4 to 7 are
    // refused.
    QTest::keyClicks(grid, "d0*1234567"); // five characters at most
    EXPECT_EQ(grid->text(), "D0123");
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->textMatrix(1, 1), "D0123");

    go(1, 3); // an amount column takes digits, a point and a leading minus
    // The a, the second point and the x are refused, which leaves "-123.50", seven characters and
    // within the column's eight.
    QTest::keyClicks(grid, "-12a3.5.0x");
    EXPECT_EQ(grid->text(), "-123.50");
    QTest::keyClick(grid, Qt::Key_Escape); // Esc drops the entry
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(grid->textMatrix(1, 3), "");

    // The first character replaces the cell's text; F2 keeps it.
    grid->setTextMatrix(2, 4, "900.00");
    go(2, 4);
    QTest::keyClicks(grid, "5");
    EXPECT_EQ(grid->text(), "5");
    QTest::keyClick(grid, Qt::Key_Escape);
    // Esc has brought back "900.00", and F2 opens the editor on that text with typing going to its
    // end, so a 5 gives "900.005".
    QTest::keyClick(grid, Qt::Key_F2);
    QTest::keyClicks(grid, "5");
    EXPECT_EQ(grid->text(), "900.005");
}

TEST_F(GridEntryTest, LockedCellsTakeNoTypingButCodeAndClicksReachThem)
{
    go(1, 2);
    QTest::keyClicks(grid, "abc");
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(grid->textMatrix(1, 2), "");
    grid->setTextMatrix(1, 2, "REYES, JOSE");
    EXPECT_EQ(grid->textMatrix(1, 2), "REYES, JOSE");

    // A row lock works on top of the column settings: column 3 takes typing in the other rows but
    // not in row 3.
    grid->setRowLocked(3, true);
    go(3, 3);
    QTest::keyClicks(grid, "5");
    EXPECT_FALSE(grid->isEditing());

    log.clear();
    // A locked cell can still become the current one, so the click moves the cursor to 2,2 and
    // raises cellClick.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCenter(2, 2));
    EXPECT_EQ(log, QStringList{"cellClick 2,2"});
    // Fixed cells never take the cursor.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCenter(4, 0));
    EXPECT_EQ(grid->row(), 2);
    EXPECT_EQ(grid->col(), 2);
}

TEST_F(GridEntryTest, LeavingAnEditedCellChecksItWhileItIsStillCurrent)
{
    go(1, 3);
    QTest::keyClicks(grid, "150");
    // The click has to finish the open entry first. The check is logged at 1,3, and only then does
    // the cursor reach 3,4 and cellClick follow.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCenter(3, 4));
    EXPECT_EQ(log, (QStringList{"validateCell 1,3 text=150", "cellChanged", "cellClick 3,4"}));
    EXPECT_EQ(grid->textMatrix(1, 3), "150");

    // An arrow leaves the cell too; then the focus going to another field.
    log.clear();
    QTest::keyClicks(grid, "75");
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(log, (QStringList{"validateCell 3,4 text=75", "cellChanged"}));
    EXPECT_EQ(grid->row(), 4);
    log.clear();
    QTest::keyClicks(grid, "10");
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(log, (QStringList{"validateCell 4,4 text=10", "cellChanged"}));
    EXPECT_EQ(grid->textMatrix(4, 4), "10");

    // Tab during an entry writes it, checks it and leaves the grid.
    grid->setFocus();
    log.clear();
    QTest::keyClicks(grid, "20");
    // While a cell is being edited the focus is in its editor, so Tab is sent to the widget that
    // has the focus, as a real key would be.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(log, (QStringList{"validateCell 4,4 text=20", "cellChanged"}));
    EXPECT_TRUE(other->hasFocus());
}

TEST_F(GridEntryTest, KeysTheGridHasNoUseForReachTheWindowOnce)
{
    std::vector<int> gridCodes;
    QObject::connect(grid, &GridEntry::keyDown, [&](int &code, Qt::KeyboardModifiers) { gridCodes.push_back(code); });
    std::vector<int> windowCodes;
    ui::onKeyDown(&window, [&](int &code, Qt::KeyboardModifiers) { windowCodes.push_back(code); });
    go(1, 3);
    QTest::keyClick(grid, Qt::Key_F5); // not editing
    QTest::keyClicks(grid, "1");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6); // from the cell editor
    EXPECT_TRUE(grid->isEditing());
    // The grid sees all three keys once each, F6 even though it was pressed in the editor. The
    // window gets just F5 and F6, because the grid used the 1 as typing.
    EXPECT_EQ(gridCodes, (std::vector<int>{ui::keys::F1 + 4, '1', ui::keys::F1 + 5}));
    EXPECT_EQ(windowCodes, (std::vector<int>{ui::keys::F1 + 4, ui::keys::F1 + 5}));
}

TEST_F(GridEntryTest, LookupRequestComesFromTheLookupColumnWithTheEntryInProgress)
{
    go(2, 1);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cellCenter(2, 1));
    EXPECT_EQ(log, QStringList{"lookupRequest 2,1 text="});
    EXPECT_FALSE(grid->isEditing());

    log.clear();
    QTest::keyClicks(grid, "D1");
    // Alt+Down asks for a lookup in the middle of an entry. The handler reads the unfinished "D1"
    // through text(), and the editor stays open.
    QTest::keyClick(grid, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(log, QStringList{"lookupRequest 2,1 text=D1"});
    EXPECT_TRUE(grid->isEditing());

    // Elsewhere a double click edits the cell.
    log.clear();
    grid->setTextMatrix(2, 3, "40");
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCenter(2, 3));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cellCenter(2, 3));
    EXPECT_TRUE(grid->isEditing());
    EXPECT_EQ(grid->text(), "40");
}

TEST_F(GridEntryTest, CodeRaisesNoEvents)
{
    QSignalSpy changed(grid, &GridEntry::cellChanged);
    QSignalSpy checked(grid, &GridEntry::validateCell);
    go(1, 3);
    grid->setTextMatrix(1, 3, "100");
    // With no entry open, setText writes straight to the current cell, here 1,3.
    grid->setText("200");
    EXPECT_EQ(grid->textMatrix(1, 3), "200");
    // Six rows make row 5 valid, which sumColumn needs for its total below.
    grid->setRows(6);
    grid->setCol(4);
    grid->sumColumn(3, 5, 3);
    EXPECT_EQ(changed.count() + checked.count(), 0);

    // An entry in progress that code writes over shows the code's text, and
    // moving the cursor from code keeps the entry without events.
    go(2, 3);
    QTest::keyClicks(grid, "55");
    grid->setTextMatrix(2, 3, "66");
    EXPECT_EQ(grid->text(), "66");
    grid->setRow(3);
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(grid->textMatrix(2, 3), "66");
    EXPECT_EQ(changed.count() + checked.count(), 0);
}

TEST_F(GridEntryTest, SumColumnTotalsTheNumbersTheCellsStartWith)
{
    grid->setRows(7);
    const char *amounts[] = {"1500.50", "", "abc", "200", "-0.25"};
    for (int r = 1; r <= 5; ++r)
        grid->setTextMatrix(r, 3, amounts[r - 1]);
    // The second argument is the row that takes the total of the rows above it. The empty cell and
    // "abc" count as 0: 1500.50 + 200 - 0.25 = 1700.25.
    grid->sumColumn(3, 6, 3);
    EXPECT_EQ(grid->textMatrix(6, 3), "1700.25");
    grid->setTextMatrix(1, 4, "1,250.00"); // reads as 1: the number stops at the comma
    grid->setTextMatrix(2, 4, "0.1");
    grid->setTextMatrix(3, 4, "0.2");
    grid->sumColumn(4, 6, 4);
    // 1 + 0.1 + 0.2, written with two decimals.
    EXPECT_EQ(grid->textMatrix(6, 4), "1.30");
    // Seven rows end at index 6, so a total row of 7 is out of range.
    EXPECT_THROW(grid->sumColumn(3, 7, 3), ui::GridError);
}

TEST_F(GridEntryTest, DeleteRowMovesTheRowsBelowUpWithTheirLocks)
{
    for (int r = 1; r <= 4; ++r)
        grid->setTextMatrix(r, 1, QStringLiteral("D%1").arg(r));
    grid->setRowLocked(4, true);
    // D3 and D4 move up to rows 2 and 3, and the lock set on row 4 goes along with D4 to row 3.
    grid->deleteRow(2);
    EXPECT_EQ(grid->rows(), 4);
    EXPECT_EQ(grid->textMatrix(2, 1), "D3");
    EXPECT_EQ(grid->textMatrix(3, 1), "D4");
    EXPECT_TRUE(grid->rowLocked(3));
    // Four rows become three, then two, leaving D4 in row 1. The third call finds no other data
    // row, so it empties that one and the count stays at 2.
    grid->deleteRow(1);
    grid->deleteRow(1);
    grid->deleteRow(1); // the last row beyond the fixed one is emptied, not removed
    EXPECT_EQ(grid->rows(), 2);
    EXPECT_EQ(grid->textMatrix(1, 1), "");
}

TEST_F(GridEntryTest, CurrentCellGeometryIsInTwips)
{
    go(2, 3);
    // The column as shown, its width set (1000) and its share of the room left.
    EXPECT_NEAR(grid->cellWidth(), ui::pixelsToTwips(grid->columnWidth(3), grid), 15); // whole pixels
    // The set width is a lower bound, because the column may also get a share of the spare room.
    // The 15 twips allow for one pixel at 96 dpi.
    EXPECT_GE(grid->cellWidth(), 1000 - 15);
    // Columns 0 and 1 alone take 1500 + 900 = 2400 twips, and column 2 lies to the left as well.
    EXPECT_GT(grid->cellLeft(), grid->colWidth(0) + grid->colWidth(1));
    EXPECT_GT(grid->cellTop(), 0);
    EXPECT_GT(grid->cellHeight(), 0);
}

} // namespace

// The events the computation windows add: the edit finished, the clerk's
// moves, any mouse button on a cell, and the focus leaving the grid.
TEST_F(GridEntryTest, EditFinishedMovesMouseAndLeavingTheGrid)
{
    // These handlers join the fixture's, so one log shows how the added events fall between the
    // ones already recorded.
    QObject::connect(grid, &GridEntry::editFinished, [this](const QString &entry) { log << "editFinished " + entry; });
    QObject::connect(grid, &GridEntry::rowColChange,
                     [this] { log << QStringLiteral("rowColChange %1,%2").arg(grid->row()).arg(grid->col()); });
    QObject::connect(grid, &GridEntry::mouseDown, [this](Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
        log << QStringLiteral("mouseDown %1 %2,%3").arg(int(button)).arg(grid->row()).arg(grid->col());
        EXPECT_GT(x, 0);
        EXPECT_GT(y, 0);
    });
    QObject::connect(grid, &GridEntry::lostFocus, [this] { log << QStringLiteral("lostFocus"); });
    QObject::connect(grid, &GridEntry::validate, [this] { log << QStringLiteral("validate"); });

    go(1, 3);
    QTest::keyClicks(grid, "12");
    QTest::keyClick(grid, Qt::Key_Return);
    // The full order for Enter on an edited cell: editFinished comes even before keyPress, and
    // rowColChange comes last, when row() and col() already give the new cell.
    EXPECT_EQ(log, (QStringList{"editFinished 12", "keyPress(13) 1,3 cell=12 text=12", "validateCell 1,3 text=12",
                                "cellChanged", "rowColChange 1,4"}));
    log.clear();
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(log, QStringList{"rowColChange 2,4"});
    log.clear();
    go(1, 1);
    EXPECT_TRUE(log.isEmpty()) << "a move from code raises nothing";
    // A right click also moves the cursor, and does so before mouseDown, so that handler can read
    // the clicked cell from row() and col(). No cellClick is logged for this button.
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, cellCenter(3, 5));
    EXPECT_EQ(log, (QStringList{"rowColChange 3,5", QStringLiteral("mouseDown %1 3,5").arg(int(Qt::RightButton))}));

    log.clear();
    other->setFocus();
    // Lets events still waiting in the queue run before the log is compared. No entry is open, so
    // leaving the grid raises no validateCell.
    QCoreApplication::processEvents();
    EXPECT_EQ(log, (QStringList{"lostFocus", "validate"}));
}
