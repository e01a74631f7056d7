// The build-file classification windows and the change log: the marks a
// click leaves, what it writes and logs on each tab, the older window at
// the site that uses its compensable flag, Auto Search, and the log by
// employee and by day.
#include "admin/BuildFileClassification.h"
#include "admin/BuildFileLog.h"
#include "admin/ui/BuildFileLogsWindow.h"
#include "admin/ui/AdminUi.h"
#include "admin/ui/BuildFilesWindow.h"
#include "common/Sites.h"
#include "tests/admin/AdminFixture.h"
#include "tests/support/HeldClaim.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>

using namespace cd;
using buildfiles::Variant;

namespace {

// Cells go in grid order, as the cases below use them: 0 code, 1 description, 2 M, 3 NM, 4 to 7
// the type, 8 to 11 the category or, in the older window, 11 the NC flag.
QStringList row(std::initializer_list<const char *> cells)
{
    QStringList r;
    for (const char *c : cells)
        r << QString::fromLatin1(c);
    return r;
}

} // namespace

// Checks the rules as plain functions, with no window or database, so these tests run once and not
// once per engine.
TEST(BuildFileRules, TabsListsAndCodes)
{
    const auto &tabs = buildfiles::tabs();
    // An ASSERT, because the lines below index up to tabs[12] and a shorter table would be read
    // past its end.
    ASSERT_EQ(tabs.size(), 13u);
    EXPECT_EQ(tabs[0].caption, "&A. CT-Scan");
    EXPECT_EQ(tabs[11].caption, "&M.Operating Room");
    // The operating room and supplies tabs have captions of their own but draw on the lists Others
    // and Drugs, so one item can be reached from two tabs and must be written to the same list
    // from both.
    EXPECT_EQ(tabs[11].list, "Others");
    EXPECT_EQ(tabs[11].nonMedicare, "MedicUpdate_OthersNonMed");
    EXPECT_EQ(tabs[12].list, "Drugs");
    EXPECT_EQ(tabs[12].nonMedicare, "MedicUpdate_DrugsSuppliesNonMed");
    // Compared letter for letter, capitals included, so tidying the spelling on one side alone
    // fails here.
    EXPECT_EQ(tabs[4].nonMedicare, "MedicUpdate_NuclearNOnMed");

    struct Case { const char *code; bool medicare; const char *remark; };
    // A digit is worded as a Type and A to C as a Category. D is the exception: it gives the Type
    // wording with nothing after "under ", and the trailing space counts in the comparison.
    const Case cases[] = {
        {"1", true, "Medicare Type was changed under Room and Board"},
        {"2", false, "Non-Medicare Type was changed under Drugs"},
        {"3", false, "Non-Medicare Type was changed under Others"},
        {"4", true, "Medicare Type was changed under OR"},
        {"A", true, "Medicare Category was changed under Xray/Lab"},
        {"B", true, "Medicare Category was changed under Supplies"},
        {"C", false, "Non-Medicare Category was changed under Miscellaneous"},
        {"D", true, "Medicare Type was changed under "},
    };
    for (const Case &c : cases)
        EXPECT_EQ(buildfiles::logRemarks(QString::fromLatin1(c.code), c.medicare), QString::fromLatin1(c.remark));

    // The "<" belongs to the column format and not to the heading: the window test below reads the
    // same cell as plain "D".
    EXPECT_EQ(buildfiles::header(Variant::Current).split(u'|').last(), "<D");
    EXPECT_EQ(buildfiles::header(Variant::Older).split(u'|').last(), "<NC");
    // w0 = 14000 / 14 = 1000; the narrow columns 600.
    EXPECT_EQ(buildfiles::columnWidths(Variant::Current, 14000, false),
              (std::vector<int>{1200, 5750, 600, 600, 600, 600, 600, 600, 600, 600, 600, 600}));
    // The twelfth column stays in the list at width 0 instead of being dropped, so column numbers
    // mean the same in both windows. The third argument gives it the 600 of its neighbours.
    EXPECT_EQ(buildfiles::columnWidths(Variant::Older, 14000, false),
              (std::vector<int>{1200, 6200, 600, 600, 600, 600, 600, 600, 600, 600, 600, 0}));
    EXPECT_EQ(buildfiles::columnWidths(Variant::Older, 14000, true)[11], 600);
    EXPECT_TRUE(buildfiles::compensableSite(site::WQT));
    // The site code is compared with its case, so a lower-case code does not switch the flag on.
    EXPECT_FALSE(buildfiles::compensableSite("wqt"));
}

// Runs single clicks through buildfiles::click, which gets a row's cells and a column and returns
// the new marks, the code to write and log, and whether the row counts as Medicare after the
// click.
TEST(BuildFileRules, MarksAndCodeOfAClick)
{
    // acts tells whether the click leads to a write at all, and is separate from code: a click can
    // act with an empty code, as M does on a row without a type.
    struct Case {
        Variant variant;
        QStringList before;
        int column;
        bool acts;
        QStringList after;
        const char *code;
        bool medicare;
        const char *what;
    };
    // Non-Medicare (column 3), third type (column 6), category B (column 9). A click on column 2
    // moves the X from 3 to 2, clears 9 and takes code "3" from the mark in 6; a click on column 4
    // moves the type there and gives "1".
    const QStringList typed = row({"DR1", "PARACETAMOL", "", "X", "", "", "X", "", "", "X", "", ""});
    const Case cases[] = {
        {Variant::Current, typed, 0, false, typed, "", false, "Code does nothing"},
        {Variant::Current, typed, 1, false, typed, "", false, "Description does nothing"},
        {Variant::Current, row({"C", "D", "", "", "", "", "", "", "X", "", "", ""}), 2, true,
         row({"C", "D", "X", "", "", "", "", "", "", "", "", ""}), "", true, "M without a type: no code, categories cleared"},
        {Variant::Current, typed, 3, true, row({"DR1", "PARACETAMOL", "", "X", "", "", "X", "", "", "", "", ""}), "3",
         false, "NM of an OT row gives 3"},
        {Variant::Current, typed, 2, true, row({"DR1", "PARACETAMOL", "X", "", "", "", "X", "", "", "", "", ""}), "3",
         true, "M of an OT row"},
        {Variant::Current, typed, 4, true, row({"DR1", "PARACETAMOL", "", "X", "X", "", "", "", "", "X", "", ""}), "1",
         false, "a type replaces the type"},
        {Variant::Current, typed, 9, true, typed, "B", false, "a second click on a marked cell writes again"},
        {Variant::Current, typed, 11, true, row({"DR1", "PARACETAMOL", "", "X", "", "", "X", "", "", "", "", "X"}), "D",
         false, "category D"},
        {Variant::Older, typed, 2, true, row({"DR1", "PARACETAMOL", "X", "", "", "", "X", "", "", "X", "", ""}), "3", true,
         "M or NM leaves the categories in the older window"},
        {Variant::Older, typed, 8, true, row({"DR1", "PARACETAMOL", "", "X", "", "", "X", "", "X", "", "", ""}), "A",
         false, "categories A to C only"},
        {Variant::Older, typed, 11, true, typed, "", false, "NC elsewhere changes no mark"},
    };
    for (const Case &c : cases) {
        // The flag argument is left out here, which is why the older window's click on column 11
        // acts but marks nothing.
        const buildfiles::Click click = buildfiles::click(c.variant, c.before, c.column);
        EXPECT_EQ(click.acts, c.acts) << c.what;
        EXPECT_EQ(click.marks, c.after) << c.what;
        EXPECT_EQ(click.code, QString::fromLatin1(c.code)) << c.what;
        EXPECT_EQ(click.medicare, c.medicare) << c.what;
    }
    // The compensable flag: "Y" and "N" by turns, only for a Non-Medicare row.
    const QStringList nm = row({"OT2", "RENTAL", "", "X", "", "", "X", "", "", "", "", ""});
    // The fourth argument says that the flag applies to this row. The empty cell becomes "Y", and
    // feeding those marks back in gives "N".
    const auto once = buildfiles::click(Variant::Older, nm, 11, true);
    EXPECT_EQ(once.marks[11], "Y");
    // The flag has no code of its own although the row carries a type; the window test relies on
    // this when it expects no log row.
    EXPECT_EQ(once.code, "");
    EXPECT_EQ(buildfiles::click(Variant::Older, once.marks, 11, true).marks[11], "N");
    const QStringList m = row({"OT2", "RENTAL", "X", "", "", "", "X", "", "", "", "", ""});
    EXPECT_EQ(buildfiles::click(Variant::Older, m, 11, true).marks[11], "");
}

// Drives the windows as a clerk would and then compares three things: the marks in the grid, the
// item's row as stored, and the change log. The tests are parameterised by database engine, and
// each starts from the items put in by SetUp().
class BuildFileWindows : public test::AdminTest {
protected:
    // The base class goes first: it opens the database these inserts need and logs in clerk 0801,
    // whose number the expected log rows carry.
    void SetUp() override
    {
        AdminTest::SetUp();
        // The gaps matter: DR1 has a type but no classification, LB has neither, and OT3 is
        // Non-Medicare without a type. SU1 is marked as a supply, so both the drugs tab (1) and
        // the supplies tab (12) can reach it.
        db().execute("INSERT INTO Build_File.tbcoChargeItem (ListName, ItemID, Description, Classification, MedType, "
                     "Category, isSupply) VALUES "
                     "('CTScan', 'CT1', 'CT SCAN HEAD', 'M', '3', 'A', 0), "
                     "('Drugs', 'DR1', 'PARACETAMOL 500 MG', NULL, '3', NULL, 0), "
                     "('Drugs', 'SU1', 'SURGICAL GLOVES', 'M', '3', 'B', 1), "
                     "('Others', 'OT1', 'OPERATING ROOM FEE', 'M', '4', NULL, 0), "
                     "('Others', 'OT2', 'PULSE OXIMETER RENTAL', 'N', '3', 'C', 0), "
                     "('Others', 'OT3', 'MEDICAL CERTIFICATE', 'N', NULL, NULL, 0), "
                     "('RevenueCenters', 'LB', 'LABORATORY', NULL, NULL, NULL, 0)");
        // OT3 is left out on purpose of the section tests: its log row must then have an empty
        // section. OT2 has two different section columns, so the expected "MS" shows that
        // SectionID is the one logged.
        db().execute("INSERT INTO Build_File.tbcoOtherRevenue (OtherRevenueID, OtherSectionID, SectionID, NM_Compensable) "
                     "VALUES ('OT1', NULL, 'OR', NULL), ('OT2', 'EQ', 'MS', NULL)");
    }
    // Hides the base class's rowOf, which takes the column as well, for the whole fixture. The
    // search starts at row 1 because row 0 holds the headings.
    int rowOf(ui::ListGrid &grid, const QString &code)
    {
        for (int r = 1; r < grid.rows(); ++r)
            if (grid.textMatrix(r, 0) == code)
                return r;
        return -1;
    }
    // CellClick gets just the tab and takes the cell from the grid's current row and column, so
    // both are set first. The item must already be loaded on that tab, or rowOf gives -1.
    void clickCell(BuildFilesWindow &w, int tab, const QString &code, int column)
    {
        ui::ListGrid &grid = *w.flexMSHList[size_t(tab)];
        grid.setRow(rowOf(grid, code));
        grid.setCol(column);
        w.CellClick(tab);
    }
    // A column without a value leaves its part empty: "M//" is a Medicare item with neither type
    // nor category.
    QString stored(const char *list, const char *id)
    {
        const auto rs = db().query("SELECT Classification, MedType, Category FROM Build_File.tbcoChargeItem "
                                   "WHERE ListName = ? AND ItemID = ?",
                                   {list, id});
        return rs.text("Classification") + u'/' + rs.text("MedType") + u'/' + rs.text("Category");
    }
    // The log rows as "item|section|list|user|remark", in no order.
    QStringList logs()
    {
        QStringList out;
        // Without an ORDER BY the engines may return the rows in different orders, so the tests
        // use contains() and the number of rows, not positions.
        const db::Recordset rs =
            db().query("SELECT ItemID, SectionCode, ListCode, UserID, Remarks FROM Medicare.tbMedBuildFileLogs");
        for (const db::Row &r : rs.rows())
            out << QStringList{r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString(), r[4].toString()}.join(u'|');
        return out;
    }
    // Changes the tab through the tab widget so that the window reacts as it does for a clerk:
    // with Auto Search ticked, this is what loads the list. clickCell depends on that.
    BuildFilesWindow &showTab(BuildFilesWindow &w, int tab)
    {
        w.sstabBF->setCurrentIndex(tab);
        return w;
    }
};

TEST_P(BuildFileWindows, OpensOnTheFirstTabWithAutoSearch)
{
    auto &w = ui::loaded<frmBuildFilesNew>();
    EXPECT_EQ(w.windowTitle(), "Medicare Build File Maintenance");
    EXPECT_EQ(w.sstabBF->count(), 13);
    EXPECT_TRUE(w.chkAutoLoad->isChecked());
    EXPECT_FALSE(w.cmdSearch[0]->isEnabled());
    ui::ListGrid &ct = *w.flexMSHList[0];
    // The heading row and CT1. An ASSERT, since the cells of row 1 are read next.
    ASSERT_EQ(ct.rows(), 2);
    EXPECT_EQ(ct.cols(), 12);
    EXPECT_EQ(ct.textMatrix(0, 11), "D");
    // CT1 is stored as M with category A, which puts its marks in columns 2 and 8.
    EXPECT_EQ(ct.textMatrix(1, 2), "X");
    EXPECT_EQ(ct.textMatrix(1, 8), "X");

    // Auto Search: every keystroke searches, another tab loads at once.
    showTab(w, 1);
    // Headings, DR1 and SU1: the drugs tab lists the supplies too.
    EXPECT_EQ(w.flexMSHList[1]->rows(), 3);
    w.txtSearch[1]->setText("SUR");
    EXPECT_EQ(w.flexMSHList[1]->rows(), 2);
    EXPECT_EQ(w.flexMSHList[1]->textMatrix(1, 0), "SU1");
    w.txtSearch[1]->setText("NOTHING");
    EXPECT_FALSE(w.flexMSHList[1]->isEnabled()) << "no hits: the grid is out of reach";
    EXPECT_EQ(w.flexMSHList[1]->textMatrix(1, 0), "SU1") << "its former rows stay";
    // Taken as wildcards, "%" or "_" would match the items and enable the grid again; that it
    // stays disabled shows they were searched for as plain characters.
    for (const QString &text : test::kAwkwardTexts) {
        w.txtSearch[1]->setText(text);
        EXPECT_FALSE(w.flexMSHList[1]->isEnabled()) << text.toStdString();
    }

    // Without it, a tab loads on its button or Enter.
    w.chkAutoLoad->setChecked(false);
    EXPECT_TRUE(w.cmdSearch[1]->isEnabled());
    showTab(w, 11);
    EXPECT_TRUE(w.cmdSearch[11]->isEnabled());
    // An unloaded grid still has a blank row 1, so the test reads its cell instead of counting
    // rows.
    EXPECT_EQ(w.flexMSHList[11]->textMatrix(1, 0), "") << "nothing loaded yet";
    typeInto(w.txtSearch[11], "o");
    EXPECT_EQ(w.txtSearch[11]->text(), "O") << "typed in upper case";
    pressKey(w.txtSearch[11], Qt::Key_Return, "\r");
    EXPECT_EQ(w.flexMSHList[11]->textMatrix(1, 0), "OT1") << "the operating room: other revenue of section OR";
    // The text is left selected after the search, so the next typing replaces it.
    EXPECT_EQ(w.txtSearch[11]->selectedText(), "O");
}

// Follows a chain of clicks across five tabs. Later steps build on earlier ones: LB must be
// Medicare before its type is clicked, and the count of log rows runs over the whole test.
TEST_P(BuildFileWindows, EachClickWrittenAndLoggedOnItsTab)
{
    auto &w = ui::loaded<frmBuildFilesNew>();
    // A click on M without a type: Medicare, no code, no log row.
    showTab(w, 10);
    clickCell(w, 10, "LB", 2);
    EXPECT_EQ(stored("RevenueCenters", "LB"), "M//");
    EXPECT_TRUE(logs().isEmpty());
    // A type on the revenue centres: the log carries the item's own code.
    clickCell(w, 10, "LB", 6);
    EXPECT_EQ(stored("RevenueCenters", "LB"), "M/3/");
    EXPECT_TRUE(logs().contains("LB|LB|RC|0801|Medicare Type was changed under Others"));

    // NM on a row of type OT: the list's Non-Medicare write with "3".
    showTab(w, 1);
    clickCell(w, 1, "DR1", 3);
    EXPECT_EQ(stored("Drugs", "DR1"), "N/3/");
    EXPECT_TRUE(logs().contains("DR1|INV|INV|0801|Non-Medicare Type was changed under Others"));
    clickCell(w, 1, "DR1", 3);
    // One row for LB's type and two for DR1; LB's click on M had no code and left none.
    EXPECT_EQ(logs().size(), 3) << "a second click writes and logs again";

    // A category on a Medicare row.
    clickCell(w, 1, "SU1", 9);
    EXPECT_TRUE(logs().contains("SU1|INV|INV|0801|Medicare Category was changed under Supplies"));

    // The others tab logs the item's section; one without a row none.
    showTab(w, 9);
    // OT2 already has category C, so this too is a click on a marked cell; the marks do not change
    // but a log row is still written.
    clickCell(w, 9, "OT2", 10);
    EXPECT_TRUE(logs().contains("OT2|MS|OT|0801|Non-Medicare Category was changed under Miscellaneous"));
    clickCell(w, 9, "OT3", 6);
    EXPECT_TRUE(logs().contains("OT3||OT|0801|Non-Medicare Type was changed under Others"));

    // The operating room and the supplies write through other lists.
    showTab(w, 11);
    // OT1 is an item of the list Others, yet here it is logged under list code OR, where tab 9
    // logs OT. The remark comes from its stored type: 4 gives "OR".
    clickCell(w, 11, "OT1", 3);
    EXPECT_EQ(stored("Others", "OT1"), "N/4/");
    EXPECT_TRUE(logs().contains("OT1|OR|OR|0801|Non-Medicare Type was changed under OR"));
    showTab(w, 12);
    clickCell(w, 12, "SU1", 3);
    // Category B stays in the table: a click on NM writes the classification and the type. The
    // screen check below finds the category cleared, so in this window grid and table differ after
    // such a click.
    EXPECT_EQ(stored("Drugs", "SU1"), "N/3/B");
    EXPECT_TRUE(logs().contains("SU1|INV|INV|0801|Non-Medicare Type was changed under Others"));

    // The marks on screen follow the click.
    ui::ListGrid &supplies = *w.flexMSHList[12];
    EXPECT_EQ(supplies.textMatrix(1, 3), "X");
    EXPECT_EQ(supplies.textMatrix(1, 9), "") << "categories cleared on screen";
}

TEST_P(BuildFileWindows, AFailedWriteWritesNothingAndSaysSo)
{
    auto &w = ui::loaded<frmBuildFilesNew>();
    showTab(w, 9);
    // The trigger sits on the log table, not on the items, so the update of the item would succeed
    // by itself; finding the old values afterwards proves that it was undone with the failed log
    // row.
    refuseInserts("Medicare", "tbMedBuildFileLogs", "ItemID", "OT2");
    // Scripted before the click, because the message is answered while the click is still running.
    ui_.expectMessage("ERROR : ").withTitle("Message");
    clickCell(w, 9, "OT2", 4);
    EXPECT_EQ(stored("Others", "OT2"), "N/3/C") << "the classification and its log row go together";
    EXPECT_EQ(w.flexMSHList[9]->textMatrix(rowOf(*w.flexMSHList[9], "OT2"), 4), "") << "the row shows the item as stored";
    EXPECT_EQ(w.flexMSHList[9]->textMatrix(rowOf(*w.flexMSHList[9], "OT2"), 6), "X");
}

// A click refused, whatever refused it, leaves its row showing the item as
// stored in both windows, not the marks clicked: a wait for the item held
// at another workstation that ran out, and a write that failed.
TEST_P(BuildFileWindows, ARefusedClickLeavesTheRowShowingTheItemAsStored)
{
    // Set before any window opens, so that the older window has its flag column for the last case.
    globals().gSiteCode = QLatin1String(site::WQT);
    // Stays in force for the held cases as well; there the wait for the lock fails first, which
    // the different message and title confirm.
    refuseInserts("Medicare", "tbMedBuildFileLogs", "ItemID", "OT2");
    // open is a function because each case needs a window of its own, opened after the previous
    // one was unloaded.
    struct Case {
        const char *what;
        std::function<BuildFilesWindow &()> open;
        bool held;
        int column;
    };
    // The return type has to be written out: without it the lambda would return the window by
    // value, not a reference to it as its base class.
    const auto current = []() -> BuildFilesWindow & { return ui::loaded<frmBuildFilesNew>(); };
    const auto older = []() -> BuildFilesWindow & { return ui::loaded<frmBuildFiles>(); };
    // The failed-write cases use clicks that carry a code, since the refusal lies in the log row.
    // The flag has no code and logs nothing, so it is tested through the lock alone.
    const Case cases[] = {
        {"the current window, held elsewhere", current, true, 4},
        {"the current window, a failed write", current, false, 2},
        {"the older window, held elsewhere", older, true, 8},
        {"the older window, a failed write", older, false, 4},
        {"the older window's compensable flag, held elsewhere", older, true, 11},
    };
    const QString held = engine() == db::Engine::SQLite
                             ? test::heldClaimRefusal(engine())
                             : QStringLiteral("This record is being saved at another workstation. Try again in a "
                                              "moment; nothing was saved.");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        BuildFilesWindow &w = c.open();
        // The tab is loaded before the other workstation takes its locks, so the click is the
        // first thing that has to wait.
        showTab(w, 9);
        ui::ListGrid &grid = *w.flexMSHList[9];
        // Looks the row up afresh at each call, so the comparison after the click holds even if
        // the grid was loaded again in between.
        const auto shown = [&grid, this] { return admin::rowTexts(grid, rowOf(grid, "OT2")); };
        const QStringList before = shown();
        if (c.held) {
            // Shortened so that the refusal comes quickly. This is the windows' shared connection,
            // which later cases go on using, so the normal wait is put back below.
            globals().db().setLockWait(test::kShortLockWait);
            // A second connection holds both rows a click may write: a type or category goes to
            // the charge item, the flag to the other-revenue row.
            test::HeldElsewhere other(fresh(), [](db::Database &at) {
                at.lockRows(QStringLiteral("SELECT ItemID FROM Build_File.tbcoChargeItem WHERE ItemID = 'OT2'"));
                at.lockRows(QStringLiteral("SELECT OtherRevenueID FROM Build_File.tbcoOtherRevenue "
                                           "WHERE OtherRevenueID = 'OT2'"));
            });
            ui_.expectMessage(held).withTitle("MESSAGE");
            clickCell(w, 9, "OT2", c.column);
            // Verified inside the loop, so a message that did not appear is reported under this
            // case's trace and not at the end of the test.
            ui_.verify();
            other.release();
            globals().db().setLockWait(db::Database::kLockWait);
        } else {
            ui_.expectMessage("ERROR : ").withTitle("Message");
            clickCell(w, 9, "OT2", c.column);
            ui_.verify();
        }
        EXPECT_EQ(shown(), before);
        EXPECT_EQ(stored("Others", "OT2"), "N/3/C");
        EXPECT_EQ(db().scalar("SELECT COALESCE(NM_Compensable, '') FROM Build_File.tbcoOtherRevenue "
                              "WHERE OtherRevenueID = 'OT2'").toString(), "");
        // Without this the next case could meet the same window again with its state left over.
        ui::unloadAll();
    }
}

TEST_P(BuildFileWindows, TheOlderWindowsCompensableFlagAtItsSite)
{
    globals().gSiteCode = QLatin1String(site::WQT);
    auto &w = ui::loaded<frmBuildFiles>();
    showTab(w, 9);
    ui::ListGrid &others = *w.flexMSHList[9];
    EXPECT_EQ(others.textMatrix(0, 11), "NC");
    EXPECT_GT(others.colWidth(11), 0);
    // A flag that was not set is NULL and reads as an empty string, so "" below means that nothing
    // was written.
    const auto flag = [this](const char *id) {
        return db().scalar("SELECT NM_Compensable FROM Build_File.tbcoOtherRevenue WHERE OtherRevenueID = ?", {id}).toString();
    };
    clickCell(w, 9, "OT2", 11);
    EXPECT_EQ(others.textMatrix(rowOf(others, "OT2"), 11), "Y");
    EXPECT_EQ(flag("OT2"), "Y");
    EXPECT_EQ(logs().size(), 0) << "no code, no log row";
    clickCell(w, 9, "OT2", 11);
    EXPECT_EQ(flag("OT2"), "N");
    // A third click turns "N" back into "Y", so that the type click that follows has a "Y" in the
    // cell to write.
    clickCell(w, 9, "OT2", 11);
    clickCell(w, 9, "OT2", 5); // a type: the flag written from the cell, then the log row
    EXPECT_EQ(flag("OT2"), "Y");
    // The type click's row; the three flag clicks before it logged nothing.
    EXPECT_EQ(logs().size(), 1);
    // Column 5 is the second type. The category stays, on screen too in this window.
    EXPECT_EQ(stored("Others", "OT2"), "N/2/C");

    // Another section, or a Medicare row: no mark, no flag.
    clickCell(w, 9, "OT3", 11);
    // OT3 is Non-Medicare, so its classification would allow the flag; having no other-revenue
    // row, it has no section that does.
    EXPECT_EQ(others.textMatrix(rowOf(others, "OT3"), 11), "");
    clickCell(w, 9, "OT1", 11);
    EXPECT_EQ(flag("OT1"), "");
    EXPECT_EQ(stored("Others", "OT1"), "M/4/") << "the tab's write with no code is still made";

    // On the operating room tab no flag is written.
    showTab(w, 11);
    EXPECT_EQ(w.flexMSHList[11]->colWidth(11), 0);
    // The click makes OT1 Non-Medicare, so being a Medicare row is no longer what keeps the flag
    // empty.
    clickCell(w, 11, "OT1", 3);
    EXPECT_EQ(flag("OT1"), "");
}

TEST_P(BuildFileWindows, TheOlderWindowElsewhereHidesTheFlag)
{
    globals().gSiteCode = QStringLiteral("DEMO");
    auto &w = ui::loaded<frmBuildFiles>();
    showTab(w, 9);
    EXPECT_EQ(w.flexMSHList[9]->colWidth(11), 0);
    // clickCell sets the column directly, so it reaches the cell even at width 0; this shows that
    // the rule holds and not just the hiding.
    clickCell(w, 9, "OT2", 11);
    EXPECT_EQ(w.flexMSHList[9]->textMatrix(rowOf(*w.flexMSHList[9], "OT2"), 11), "");
    EXPECT_EQ(db().scalar("SELECT NM_Compensable FROM Build_File.tbcoOtherRevenue WHERE OtherRevenueID = 'OT2'").toString(),
              "");
    clickCell(w, 9, "OT2", 2);
    // Column 10 is OT2's stored category C. The same click in the current window would clear it on
    // screen.
    EXPECT_EQ(w.flexMSHList[9]->textMatrix(rowOf(*w.flexMSHList[9], "OT2"), 10), "X") << "categories stay on M";
}

TEST_P(BuildFileWindows, TheLogByEmployeeOrByDay)
{
    db().execute("INSERT INTO Password.tbpasswordmain (EmployeeId, LastName, FirstName) VALUES ('0801', 'SANTOS', 'MARIA')");
    // The day comes from the database's clock, and the log rows and the pickers below are all set
    // from this one value.
    const QDate today = db().serverNow().date();
    // Each row tests one limit: SU1 has another employee and the last second of its day, and OT1
    // has the same employee and day as DR1 but list code OR.
    db().execute("INSERT INTO Medicare.tbMedBuildFileLogs (ItemID, SectionCode, ListCode, UserID, Remarks, TransDate) VALUES "
                 "('DR1', 'INV', 'INV', '0801', 'Medicare Type was changed under Drugs', ?), "
                 "('SU1', 'INV', 'INV', '0802', 'Medicare Category was changed under Supplies', ?), "
                 "('OT1', 'OR', 'OR', '0801', 'Medicare Type was changed under OR', ?)",
                 {QDateTime(today, QTime(9, 0)), QDateTime(today.addDays(-3), QTime(23, 59, 59)),
                  QDateTime(today, QTime(10, 0))});
    // The pair is the text to search for and the kind of search, "1" by employee and "2" by day.
    // The number is trimmed, the day is written month first, and the argument that was not chosen
    // has no effect.
    EXPECT_EQ(buildlog::search(true, "  0801 ", today), (buildlog::Search{"0801", "1"}));
    EXPECT_EQ(buildlog::search(false, "0801", QDate(2024, 3, 5)), (buildlog::Search{"03/05/2024", "2"}));

    auto &w = ui::loaded<frmBuildFileLogs>();
    EXPECT_EQ(w.sstabBF->count(), 11);
    EXPECT_FALSE(w.fraSearch[1]->isEnabled());
    EXPECT_FALSE(w.fraDate[1]->isEnabled());
    w.sstabBF->setCurrentIndex(1);
    w.chkDate[1]->setChecked(true);
    EXPECT_TRUE(w.fraDate[1]->isEnabled());
    w.chkEmp[1]->setChecked(true);
    EXPECT_TRUE(w.fraSearch[1]->isEnabled());
    EXPECT_FALSE(w.fraDate[1]->isEnabled());
    EXPECT_FALSE(w.chkDate[1]->isChecked()) << "the two filters exclude each other";

    typeInto(w.txtSearch[1], "0801");
    pressKey(w.txtSearch[1], Qt::Key_Return, "\r");
    ui::ListGrid &drugs = *w.flexMSHList[1];
    // The headings and DR1: SU1 drops out because employee 0802 made that change.
    ASSERT_EQ(drugs.rows(), 2) << "the operating room's change is on no tab";
    EXPECT_EQ(drugs.textMatrix(1, 0), "DR1");
    EXPECT_EQ(drugs.textMatrix(1, 3), "SANTOS, MARIA");
    EXPECT_EQ(drugs.textMatrix(0, 2), "Change Date ");

    // Ticking the day filter unticks the employee one and enables its controls; Qt's click() does
    // nothing on a disabled button.
    w.chkDate[1]->setChecked(true);
    w.dtpDate[1]->setValue(today.addDays(-3));
    w.cmdDate[1]->click();
    ASSERT_EQ(drugs.rows(), 2);
    EXPECT_EQ(drugs.textMatrix(1, 0), "SU1") << "the whole day, to its last second";
    w.dtpDate[1]->setValue(today.addDays(-1));
    w.cmdDate[1]->click();
    // An empty result leaves the headings and one blank row, unlike the classification window,
    // which keeps its former rows and disables the grid.
    EXPECT_EQ(drugs.rows(), 2);
    EXPECT_EQ(drugs.textMatrix(1, 0), "") << "no rows empty the grid";

    w.chkEmp[1]->setChecked(true);
    for (const QString &text : test::kAwkwardTexts) {
        w.txtSearch[1]->setText(text);
        // Called directly in place of Enter. Were "%" taken as a wildcard, DR1 would appear again
        // in the emptied grid.
        w.Search(1);
        EXPECT_EQ(drugs.textMatrix(1, 0), "") << text.toStdString();
    }
}

// GoogleTest runs a TEST_P only once it is instantiated; this line does so for the whole fixture,
// on SQLite and on PostgreSQL.
CLAIMSDESK_ON_BOTH_ENGINES(BuildFileWindows);
