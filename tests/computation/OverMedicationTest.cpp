// The allowed quantities and amounts of a claim's items under review, both
// windows: the pro-rata amount and the quantity's edge cases, the moves of
// Enter, the rows each button writes, the approval, the categories, the
// older window's department filter and HMO flag; and the compensable
// medicines searched by item ID and description.
#include "common/RecordMark.h"
#include "computation/CompensableMedicines.h"
#include "computation/OverMedication.h"
#include "tests/computation/ComputationFixtures.h"

#include <gtest/gtest.h>

#include <functional>

#include <qnamespace.h>

using namespace cd;
using namespace cd::test;
using computation::OverMedication;
using computation::OverMedicationWindow;
namespace overmed = computation::overmed;

namespace {

// Drives the review window's object through its handlers and its public grid, then reads the work
// table back to see what was stored. SetUp puts five work rows on claim 1001, window() opens a
// loaded review of them as user E009, type() edits one cell, and a button handler writes the grid;
// allowed() or rowTexts() then shows the table. Windows opened in one test share its database, so
// a later one meets what an earlier one saved. Messages are checked through ui_, approvals through
// the window's approve callback.
class OverMedicationTest : public ComputationTest {
protected:
    void SetUp() override
    {
        ComputationTest::SetUp();
        // The figures are chosen for the tests: 3 for 100 and 3 for 10 do not divide evenly, which
        // brings in rounding. Location 20 holds three rows and location 30 two, the counts the
        // department test expects. E007's M1 has the same item and location as E009's, so a write
        // that ignored the user would show.
        work("E009", "DR", "M1", "20", 4, 100);
        work("E009", "DR", "M2", "20", 3, 100);
        work("E009", "DR", "M3", "30", 3, 10);
        work("E009", "LB", "L1", "30", 1, 50);
        work("E007", "DR", "M1", "20", 4, 100);
    }
    // Only the charged quantity and amount are given. RefNum, the allowed values and isHMO are
    // left out and start as null, which is why allowed() gives "//" for a row nobody has saved.
    void work(const char *user, const char *revenue, const char *code, const char *location, double qty, double amount)
    {
        db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpCompensable (IDNum, UserID, RevenueID, Code, "
                                    "LocationID, Quantity, amount) VALUES ('1001', ?, ?, ?, ?, ?, ?)"),
                     {QString::fromLatin1(user), QString::fromLatin1(revenue), QString::fromLatin1(code),
                      QString::fromLatin1(location), qty, amount});
    }
    // Each call gives a separate window with its own grid, already loaded. By default it is the
    // newer window with no department; the user is E009 in both kinds.
    std::unique_ptr<OverMedication> window(OverMedicationWindow which = OverMedicationWindow::OverMedicationNew,
                                           const char *department = "")
    {
        auto w = std::make_unique<OverMedication>(db(), which);
        w->IdNum = QStringLiteral("1001");
        w->UserID = QStringLiteral("E009");
        w->Department = QString::fromLatin1(department);
        // The claim, user and department have to be set before this call, since the load picks its
        // rows by them.
        w->Form_Load();
        return w;
    }
    // Finds the first grid row of an item, starting at 1 because row 0 is the header, or -1 if the
    // item is not listed. An item listed more than once needs a search by location and slip as
    // well, as rowAt does further down.
    static int row(const OverMedication &w, const char *code)
    {
        for (int r = 1; r < w.grdMedication.rows(); ++r)
            if (w.grdMedication.text(r, overmed::kCode) == QLatin1String(code))
                return r;
        return -1;
    }
    // Opens the editor on the cell, then presses Enter with the text. Enter also moves the current
    // cell, so a test that types twice has to name its cell each time, as this does.
    static void type(OverMedication &w, int r, int col, const QString &text)
    {
        w.enterCell(r, col);
        w.editorEnter(text);
    }
    // Gives quantity, amount and HMO flag as one text, with a null as nothing: "3/75/" is 3
    // allowed for 75 with no flag stored. The location is not part of the search, so it suits only
    // items the user has once on the claim.
    QString allowed(const char *user, const char *code)
    {
        const db::Recordset rs = db().query(
            QStringLiteral("SELECT QtyAllowed, AmountAllowed, isHMO FROM Medicare.Medic_DumpCompensable "
                           "WHERE IDNum = '1001' AND UserID = ? AND Code = ?"),
            {QString::fromLatin1(user), QString::fromLatin1(code)});
        return QStringLiteral("%1/%2/%3")
            .arg(rs.text(QStringLiteral("QtyAllowed")), rs.text(QStringLiteral("AmountAllowed")),
                 rs.text(QStringLiteral("isHMO")));
    }
};

} // namespace

// A reduced quantity takes its part of the charge; any other quantity
// brings the charged one back and keeps the amount.
TEST_P(OverMedicationTest, ProRataAmounts)
{
    // One typing into the quantity cell, with the quantity and the amount the row must then show.
    struct Case {
        const char *code;
        const char *typed;
        const char *qty, *amount;
    };
    // The amount is charge times typed quantity over charged quantity, to two decimals: M1 is 100
    // x 3 / 4 = 75.00, M2 is 100 x 1 / 3 = 33.33, M3 is 10 x 2 / 3 = 6.67. Zero, a negative, more
    // than was charged and plain text all bring back M1's 4; 3.50 loses its trailing zero and
    // gives 87.50.
    const Case cases[] = {
        {"M1", "3", "3", "75.00"},  {"M2", "1", "1", "33.33"},   {"M3", "2", "2", "6.67"},
        {"M1", "0", "4", "100.00"}, {"M1", "-1", "4", "100.00"}, {"M1", "5", "4", "100.00"},
        {"M1", "4", "4", "100.00"}, {"M1", "abc", "4", "100.00"}, {"M1", "3.50", "3.5", "87.50"},
    };
    for (const Case &c : cases) {
        // A fresh window for each case, and none is saved, so each typing starts from the charged
        // figures and not from the case before.
        auto w = window();
        const int r = row(*w, c.code);
        type(*w, r, overmed::kMedQty, QString::fromLatin1(c.typed));
        EXPECT_EQ(w->grdMedication.text(r, overmed::kMedQty), QString::fromLatin1(c.qty)) << c.code << c.typed;
        EXPECT_EQ(w->grdMedication.text(r, overmed::kMedAmount), QString::fromLatin1(c.amount)) << c.code << c.typed;
        EXPECT_EQ(w->grdMedication.col, overmed::kMedAmount) << "on to the amount";
    }
    auto w = window();
    const int m1 = row(*w, "M1");
    type(*w, m1, overmed::kMedQty, QStringLiteral("3"));
    // While the quantity is reduced the amount cannot be set by hand: 90 goes back to the 75.00
    // that 3 of 4 gives.
    type(*w, m1, overmed::kMedAmount, QStringLiteral("90"));
    EXPECT_EQ(w->grdMedication.text(m1, overmed::kMedAmount), QStringLiteral("75.00")) << "follows the quantity";
    // Going back to the full quantity does not bring back the charge of 100; the amount stays at
    // 75.00 until another is typed.
    type(*w, m1, overmed::kMedQty, QStringLiteral("4"));
    EXPECT_EQ(w->grdMedication.text(m1, overmed::kMedAmount), QStringLiteral("75.00")) << "kept at the full quantity";
    // At the full quantity a typed amount stands, even 150 against a charge of 100.
    type(*w, m1, overmed::kMedAmount, QStringLiteral("150"));
    EXPECT_EQ(w->grdMedication.text(m1, overmed::kMedAmount), QStringLiteral("150.00")) << "no bound";
}

// An allowed amount typed is read as every typed amount is: refused in
// words, the cell as it was and the editor keeping the typing, so that
// nothing of it is written; one the list holds that no reading takes
// refuses the save in words. (-50 on M1 was shown and stored as
// AmountAllowed -50, which the computation's compensable total sums.)
TEST_P(OverMedicationTest, AnAllowedAmountIsReadAsEveryTypedAmount)
{
    const QString notAnAmount = QStringLiteral("\"%1\" is not an amount; type digits with at most one decimal point, "
                                               "such as 1500.50.");
    // Each typing fails by a different rule: sign, decimals, comma, second point, size. A comma is
    // not taken as a decimal point or dropped, so "1,50" is neither 1.50 nor 150. The last is one
    // centavo above the largest amount accepted.
    const std::pair<const char *, QString> refused[] = {
        {"-50", QStringLiteral("Med. Amount of item M1: -50 is below zero; the amount here cannot be negative.")},
        {"12.505", QStringLiteral("Med. Amount of item M1: 12.505 has more than two decimals; an amount is kept to "
                                  "the centavo.")},
        {"1,50", QStringLiteral("Med. Amount of item M1: ") + notAnAmount.arg(QStringLiteral("1,50"))},
        {"12.3.4", QStringLiteral("Med. Amount of item M1: ") + notAnAmount.arg(QStringLiteral("12.3.4"))},
        {"10000000000000", QStringLiteral("Med. Amount of item M1: 10000000000000 is too large; an amount here is "
                                          "at most 9,999,999,999,999.99.")},
    };
    for (const OverMedicationWindow which : {OverMedicationWindow::OverMedicationNew, OverMedicationWindow::OverMedication}) {
        auto w = window(which);
        // The older window lists E007's M1 as well, so this is whichever M1 comes first. The
        // refusal names the item and not the user, so the same words hold for both.
        const int m1 = row(*w, "M1");
        const QString shown = w->grdMedication.text(m1, overmed::kMedAmount);
        for (const auto &[typed, refusal] : refused) {
            SCOPED_TRACE(typed);
            // The cell is entered anew for each typing, because a refusal leaves the editor open
            // with the refused text in it.
            w->enterCell(m1, overmed::kMedAmount);
            // The expected message is set up before Enter, as the refusal is shown while
            // editorEnter runs.
            ui_.expectMessage(refusal).withTitle(QStringLiteral("MESSAGE"));
            w->editorEnter(QString::fromLatin1(typed));
            ui_.verify();
            EXPECT_EQ(w->grdMedication.text(m1, overmed::kMedAmount), shown) << "the cell as it was";
            EXPECT_EQ(w->txtEntry, QString::fromLatin1(typed)) << "the typing kept";
            EXPECT_TRUE(w->editorVisible);
            EXPECT_EQ(w->grdMedication.row, m1);
            EXPECT_EQ(w->grdMedication.col, overmed::kMedAmount);
        }
    }
    // A cell holding what no reading takes, as an older version stored it.
    auto w = window();
    const int m1 = row(*w, "M1");
    // Set straight into the grid, past the editor and its check, so that only the reading done at
    // the save can refuse it.
    w->grdMedication.setText(m1, overmed::kMedAmount, QStringLiteral("-50"));
    ui_.expectMessage(QStringLiteral("Med. Amount of item M1: -50 is below zero; the amount here cannot be negative. "
                                     "Nothing was saved."))
        .withTitle(QStringLiteral("MESSAGE"));
    w->cmdUpdate_Click();
    ui_.verify();
    EXPECT_FALSE(w->closeRequested);
    EXPECT_EQ(allowed("E009", "M1"), QStringLiteral("//")) << "nothing written";
    // The same window can still be saved once the cell is put right: the refused save left it open
    // and usable.
    type(*w, m1, overmed::kMedAmount, QStringLiteral("50"));
    EXPECT_EQ(w->grdMedication.text(m1, overmed::kMedAmount), QStringLiteral("50.00"));
    w->cmdUpdate_Click();
    EXPECT_TRUE(w->closeRequested);
    // The full quantity of 4 is stored with the amount, though only the amount was typed. The
    // newer window leaves the HMO flag null.
    EXPECT_EQ(allowed("E009", "M1"), QStringLiteral("4/50/"));
}

TEST_P(OverMedicationTest, EnterMovesAndRowsWrittenPerButton)
{
    auto w = window();
    // Four rows of E009 and the header; E007's M1 is not among them.
    EXPECT_EQ(w->grdMedication.rows(), 5) << "the user's rows";
    // With false the answer is only the rows whose values differ from the loaded ones.
    EXPECT_TRUE(w->rowsToWrite(false).empty()) << "nothing changed since the load";
    const int last = w->grdMedication.rows() - 1;
    // Enter in the amount goes on to the quantity of the next row. The last row has no next one,
    // so the cell goes back to the quantity of the same row. This is L1, whose 40 is stored by the
    // save below.
    type(*w, last, overmed::kMedAmount, QStringLiteral("40"));
    EXPECT_EQ(w->grdMedication.row, last);
    EXPECT_EQ(w->grdMedication.col, overmed::kMedQty) << "the last row keeps its row";
    // An arrow into a locked column: Enter writes nothing and moves on.
    w->enterCell(1, overmed::kMedAmount);
    // The arrow can reach a cell that typing cannot change. Column 9 is read before and after to
    // show that the 7 is dropped, while Enter still goes on to the next row.
    w->editorArrow(Qt::Key_Right);
    EXPECT_FALSE(w->grdMedication.isColLocked(overmed::kMedAmount));
    const QString before = w->grdMedication.text(1, 9);
    w->editorEnter(QStringLiteral("7"));
    EXPECT_EQ(w->grdMedication.text(1, 9), before);
    EXPECT_EQ(w->grdMedication.row, 2);
    EXPECT_EQ(w->grdMedication.col, overmed::kMedQty);

    const int m1 = row(*w, "M1");
    type(*w, m1, overmed::kMedQty, QStringLiteral("3"));
    // Two rows have changed since the load, M1 by its quantity and L1 by its amount, and Save
    // writes just these and leaves the window open.
    w->cmdSave_Click();
    EXPECT_FALSE(w->closeRequested);
    EXPECT_EQ(allowed("E009", "M1"), QStringLiteral("3/75/"));
    EXPECT_EQ(allowed("E009", "L1"), QStringLiteral("1/40/"));
    EXPECT_EQ(allowed("E009", "M2"), QStringLiteral("//")) << "unchanged rows are not written";
    EXPECT_EQ(allowed("E007", "M1"), QStringLiteral("//")) << "another user's rows";
    // The same window writes a second time here. Its own save just before must not count as a
    // change made elsewhere, or this would be refused.
    w->cmdUpdate_Click();
    EXPECT_TRUE(w->closeRequested);
    EXPECT_EQ(allowed("E009", "M2"), QStringLiteral("3/100/")) << "Update/Exit writes every row";

    // A refused approval writes nothing and keeps the window.
    globals().isAllowUserVerification = true;
    auto refused = window();
    refused->approve = [](const QString &remarks) {
        EXPECT_EQ(remarks, QStringLiteral("Updated Over Medication"));
        return false;
    };
    type(*refused, row(*refused, "M3"), overmed::kMedQty, QStringLiteral("1"));
    refused->cmdUpdate_Click();
    EXPECT_FALSE(refused->closeRequested);
    EXPECT_EQ(allowed("E009", "M3"), QStringLiteral("3/10/")) << "as the last save left it";
}

// One item listed at two locations and on two slips: each grid row is
// written to its own work row, by either button, and what was typed on one
// row is stored on that row alone. A key stored with a blank is written as
// it was read; rows the list cannot tell apart refuse the save in words,
// writing nothing.
TEST_P(OverMedicationTest, EachRowIsWrittenToItsOwnLocationAndSlip)
{
    // M1 now stands three times for E009: at location 20 without a slip, at 20 on slip S2 and at
    // 30. Item and location together no longer name one row.
    work("E009", "DR", "M1", "30", 4, 100);
    db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpCompensable (IDNum, UserID, RevenueID, Code, LocationID, "
                                "RefNum, Quantity, amount) VALUES ('1001', 'E009', 'DR', 'M1', '20', 'S2', 2, 50), "
                                "('1001', 'E009', 'DR', 'M4 ', '30', NULL, 2, 30)"));
    // COALESCE shows a null slip as empty text, so the rows sort alike whether or not they have
    // one. The fields are user, item, location, slip, allowed quantity and allowed amount:
    // "E009|M1|20||1|25" is 1 allowed for 25 without a slip.
    const QString stored = QStringLiteral(
        "SELECT UserID, Code, LocationID, COALESCE(RefNum, ''), QtyAllowed, AmountAllowed FROM "
        "Medicare.Medic_DumpCompensable WHERE Code IN ('M1', 'M4 ') ORDER BY UserID, Code, LocationID, COALESCE(RefNum, '')");
    // Finds a row by all three parts of its key. A lambda that returns a value cannot use a fatal
    // assertion, so a row not found is recorded as a failure and row 1 is returned to let the test
    // go on.
    const auto rowAt = [](const OverMedication &w, const char *code, const char *location, const char *ref) {
        for (int r = 1; r < w.grdMedication.rows(); ++r)
            if (w.grdMedication.text(r, overmed::kCode) == QLatin1String(code) &&
                w.grdMedication.text(r, overmed::kLocation) == QLatin1String(location) &&
                w.grdMedication.text(r, overmed::kRefNum) == QLatin1String(ref))
                return r;
        ADD_FAILURE() << code << " at " << location << " on " << ref << " is not listed";
        return 1;
    };
    auto w = window();
    type(*w, rowAt(*w, "M1", "20", ""), overmed::kMedQty, QStringLiteral("1"));
    EXPECT_EQ(w->grdMedication.text(rowAt(*w, "M1", "20", ""), overmed::kMedAmount), QStringLiteral("25.00"));
    w->cmdSave_Click();
    EXPECT_EQ(rowTexts(db(), stored), (QStringList{"E007|M1|20|||", "E009|M1|20||1|25", "E009|M1|20|S2||",
                                                   "E009|M1|30|||", "E009|M4 |30|||"}))
        << "the row typed on alone";
    // The item is looked up with its trailing blank, since the grid holds the code as stored.
    // Allowing 1 of 2 for a charge of 30 gives the 15 expected below.
    type(*w, rowAt(*w, "M4 ", "30", ""), overmed::kMedQty, QStringLiteral("1"));
    w->cmdUpdate_Click();
    EXPECT_TRUE(w->closeRequested);
    EXPECT_EQ(rowTexts(db(), stored), (QStringList{"E007|M1|20|||", "E009|M1|20||1|25", "E009|M1|20|S2|2|50",
                                                   "E009|M1|30||4|100", "E009|M4 |30||1|15"}))
        << "every row its own figures";

    // A work row stored twice: neither listed row can name its own.
    db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpCompensable (IDNum, UserID, RevenueID, Code, LocationID, "
                                "Quantity, amount) VALUES ('1001', 'E009', 'DR', 'M1', '30', 4, 100)"));
    const QStringList before = rowTexts(db(), stored);
    // False tries Save and true tries Update, as both must refuse. Each round opens a new window
    // on the doubled row.
    for (const bool exit : {false, true}) {
        auto twice = window();
        type(*twice, rowAt(*twice, "M1", "30", ""), overmed::kMedQty, QStringLiteral("2"));
        try {
            exit ? twice->cmdUpdate_Click() : twice->cmdSave_Click();
            // Reached only if the handler did not throw; without it, a save that went through
            // could pass unnoticed.
            ADD_FAILURE() << "not refused";
        } catch (const db::DbError &refused) {
            EXPECT_EQ(refused.message(), QStringLiteral("Item M1 at location 30 is in your review of this claim 2 times, "
                                                        "which this list cannot tell apart: nothing was saved."));
        }
        EXPECT_FALSE(twice->closeRequested);
        EXPECT_EQ(rowTexts(db(), stored), before) << "nothing written";
    }
}

TEST_P(OverMedicationTest, Categories)
{
    auto w = window();
    // The category narrows the grid to its items: L1, the one laboratory row, under the header.
    w->selectCategory(3);
    EXPECT_EQ(w->grdMedication.rows(), 2);
    EXPECT_EQ(w->grdMedication.text(1, overmed::kCode), QStringLiteral("L1"));
    w->selectCategory(1);
    EXPECT_EQ(w->grdMedication.rows(), 1) << "no room and board items: an empty list";
    // The rows written are those in the grid now. With the grid empty Update stores nothing, not
    // even for the L1 row listed a moment ago.
    w->cmdUpdate_Click();
    EXPECT_EQ(allowed("E009", "L1"), QStringLiteral("//")) << "nothing of the list shown before";
}

// A write over allowed values another workstation stored since the list
// was read is refused in the clerk's words and writes nothing, in both
// windows: the older one by every reviewer's rows, the newer by the
// clerk's own.
TEST_P(OverMedicationTest, AllowedValuesStoredElsewhereRefuseTheWrite)
{
    // What is run is the window kind, the change made elsewhere after it opens, and the button
    // pressed. The first two cases change the clerk's own M1; the third changes only E007's flag,
    // which matters to the older window because it lists every user's rows.
    const struct {
        const char *what;
        OverMedicationWindow window;
        const char *elsewhere;
        std::function<void(OverMedication &)> write;
    } cases[] = {
        {"Save", OverMedicationWindow::OverMedicationNew,
         "UPDATE Medicare.Medic_DumpCompensable SET QtyAllowed = 2, AmountAllowed = 50 WHERE UserID = 'E009' AND Code = 'M1'",
         [](OverMedication &w) { w.cmdSave_Click(); }},
        {"Update", OverMedicationWindow::OverMedicationNew,
         "UPDATE Medicare.Medic_DumpCompensable SET QtyAllowed = 2, AmountAllowed = 50 WHERE UserID = 'E009' AND Code = 'M1'",
         [](OverMedication &w) { w.cmdUpdate_Click(); }},
        {"the older window's Update, another reviewer's row", OverMedicationWindow::OverMedication,
         "UPDATE Medicare.Medic_DumpCompensable SET isHMO = 1 WHERE UserID = 'E007' AND Code = 'M1'",
         [](OverMedication &w) { w.cmdUpdate_Click(); }},
    };
    // A second connection stands for the other workstation, so the change does not pass through
    // the window's own.
    std::unique_ptr<db::Database> other = fresh().openAnother();
    const QString all = QStringLiteral("SELECT UserID, Code, QtyAllowed, AmountAllowed, isHMO FROM "
                                       "Medicare.Medic_DumpCompensable ORDER BY UserID, Code");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the case before stored from the other connection, so that each window loads
        // null allowed values.
        db().execute(QStringLiteral("UPDATE Medicare.Medic_DumpCompensable SET QtyAllowed = NULL, AmountAllowed = NULL, "
                                    "isHMO = NULL"));
        auto w = window(c.window);
        // The row typed on is M3, while the change elsewhere is to M1. The refusal therefore
        // covers the list as read, not just the rows about to be written.
        type(*w, row(*w, "M3"), overmed::kMedQty, QStringLiteral("1"));
        other->execute(QString::fromLatin1(c.elsewhere));
        // Taken after the other workstation's change, so an equal result means that this change
        // was kept and that the clerk's M3 was not stored.
        const QStringList stored = rowTexts(db(), all);
        try {
            c.write(*w);
            ADD_FAILURE() << "not refused";
        } catch (const RecordChanged &refused) {
            EXPECT_EQ(refused.text(), QStringLiteral("This claim was changed in another window or at another "
                                                     "workstation after you opened it. Reopen the claim to see the "
                                                     "changes; nothing was saved."));
        }
        EXPECT_EQ(rowTexts(db(), all), stored) << "nothing written";
        EXPECT_FALSE(w->closeRequested);
    }
}

// The older window: every user's rows by location, hidden by department,
// the HMO flag, the rows whose values changed.
TEST_P(OverMedicationTest, OlderWindowDepartmentsAndHMOFlag)
{
    struct Case {
        const char *department;
        int shown;
    };
    // Of the five rows, three are at location 20 and two at 30, which are the counts shown for
    // PHARMA and BILLING. An empty department hides none.
    for (const Case &c : {Case{"PHARMA", 3}, Case{"BILLING", 2}, Case{"", 5}}) {
        auto w = window(OverMedicationWindow::OverMedication, c.department);
        int shown = 0;
        // Hidden rows stay in the grid and are only marked in hiddenRows, which is indexed by grid
        // row. The row count alone would give the same number for each department.
        for (int r = 1; r < w->grdMedication.rows(); ++r)
            shown += w->hiddenRows[static_cast<size_t>(r)] ? 0 : 1;
        EXPECT_EQ(shown, c.shown) << c.department;
    }
    auto w = window(OverMedicationWindow::OverMedication, "");
    EXPECT_EQ(w->rules().caption, QStringLiteral("Updates Over Medication"));
    const int l1 = row(*w, "L1");
    // toggleHM works on the current cell, so row and column are set by hand first.
    w->grdMedication.row = l1;
    w->grdMedication.col = overmed::kHM;
    EXPECT_EQ(w->grdMedication.text(l1, overmed::kHM), QStringLiteral("N"));
    w->toggleHM();
    EXPECT_EQ(w->grdMedication.text(l1, overmed::kHM), QStringLiteral("Y"));
    const int m3 = row(*w, "M3");
    type(*w, m3, overmed::kMedAmount, QStringLiteral("8"));
    // The rows come in grid order, M3 before L1, although L1 was changed first.
    EXPECT_EQ(w->rowsToWrite(false), (std::vector<int>{m3, l1})) << "amount and flag changes count";
    w->cmdUpdate_Click();
    EXPECT_TRUE(w->closeRequested);
    // The flag alone was changed, yet the row's charged 1 and 50 are stored with it as the allowed
    // values.
    EXPECT_EQ(allowed("E009", "L1"), QStringLiteral("1/50/1"));
    // A flag shown as N is stored as 0, not left null as the newer window leaves it.
    EXPECT_EQ(allowed("E009", "M3"), QStringLiteral("3/8/0"));
    // Update in this window writes only the changed rows, where the newer window's Update writes
    // them all.
    EXPECT_EQ(allowed("E009", "M2"), QStringLiteral("//"));
    // A new window reads the stored flag, so one toggle takes L1 from Y back to N.
    auto again = window(OverMedicationWindow::OverMedication, "");
    again->grdMedication.row = row(*again, "L1");
    again->grdMedication.col = overmed::kHM;
    again->toggleHM();
    EXPECT_EQ(again->grdMedication.text(again->grdMedication.row, overmed::kHM), QStringLiteral("N"));
    // Hidden rows take no editor, and Enter does not move onto one.
    auto pharma = window(OverMedicationWindow::OverMedication, "PHARMA");
    int hidden = 1;
    // The search has no bound of its own. It ends because PHARMA hides the two rows at location
    // 30.
    while (!pharma->hiddenRows[static_cast<size_t>(hidden)])
        ++hidden;
    pharma->enterCell(hidden, overmed::kMedQty);
    EXPECT_FALSE(pharma->editorVisible);
}

TEST_P(OverMedicationTest, CompensableMedicinesSearched)
{
    // Two of the six must not be listed: ALCOHOL by its classification N and ASEPTIC GLOVES as a
    // supply. The gloves also begin with AS, so the search for "AS" would show them if they got
    // in.
    db().execute(QStringLiteral(
        "INSERT INTO Build_File.tbcoChargeItem (ListName, ItemID, Description, Classification, MedType, isSupply, "
        "GenericName) VALUES ('Drugs', '1001', 'AMOXICILLIN 500MG', 'M', '2', 0, 'AMOXICILLIN'), "
        "('Drugs', '1200', 'ASPIRIN 80MG', 'M', '2', 0, 'ACETYLSALICYLIC ACID'), "
        "('Drugs', '1234', 'CEFALEXIN', 'M', '2', 0, 'CEFALEXIN'), "
        "('Drugs', '2000', 'biogesic', 'M', '2', 0, 'PARACETAMOL'), "
        "('Drugs', '3000', 'ALCOHOL', 'N', '2', 0, ''), ('Drugs', '4000', 'ASEPTIC GLOVES', 'M', '2', 1, '')"));
    computation::CompensableMedicines v(db());
    v.Form_Load();
    EXPECT_EQ(v.grdCompenseMed.rows(), 5) << "Medicare medicines only, no supplies";
    EXPECT_EQ(v.grdCompenseMed.text(1, 0), QStringLiteral(" 1"));
    // Reads the item ID of whichever row is current at the time of the call, so it follows each
    // search.
    const auto current = [&v] { return v.grdCompenseMed.text(v.grdCompenseMed.row, 1); };
    v.setSearch(QStringLiteral("1"));
    EXPECT_EQ(current(), QStringLiteral("1001"));
    v.setSearch(QStringLiteral("12"));
    // 1200 and 1234 both match, and either is accepted. The row found is also scrolled to the top
    // of the list.
    EXPECT_TRUE(current().startsWith(QLatin1String("12")));
    EXPECT_EQ(v.topRow, v.grdCompenseMed.row);
    v.setSearch(QStringLiteral("AS"));
    EXPECT_EQ(current(), QStringLiteral("1200"));
    // typed() turns the letters into capitals as the box does, and the search minds case: "BIO"
    // does not find "biogesic", so the row from the search before stays current.
    v.setSearch(computation::CompensableMedicines::typed(QStringLiteral("bio")));
    EXPECT_EQ(current(), QStringLiteral("1200")) << "typed in capitals: no match, nothing moves";
    v.setSearch(QStringLiteral("9.5"));
    EXPECT_EQ(current(), QStringLiteral("1200")) << "a number searches the item IDs";
    // An empty search goes back to the first row, unlike one without a match, which leaves the row
    // alone.
    v.setSearch(QString());
    EXPECT_EQ(v.grdCompenseMed.row, 1);
    EXPECT_EQ(v.topRow, 1);

    db().execute(QStringLiteral("DELETE FROM Build_File.tbcoChargeItem"));
    // The same object is loaded again, so the rows of the first load must be gone. The one empty
    // row still carries its number.
    v.Form_Load();
    EXPECT_EQ(v.grdCompenseMed.rows(), 2) << "the header over one empty row";
    EXPECT_EQ(v.grdCompenseMed.text(1, 0), QStringLiteral(" 1"));
}

// The tests above are TEST_P, which GoogleTest runs only for a suite that has been instantiated
// with parameters, so the fixture has to be named here.
CLAIMSDESK_ON_BOTH_ENGINES(OverMedicationTest);
