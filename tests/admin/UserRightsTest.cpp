// The user rights editor: its rules without a screen, then the window with
// its employee list, group tabs, Select All, and the save.
#include "admin/UserRights.h"
#include "admin/ui/UserSettingWindow.h"
#include "common/MenuItems.h"
#include "common/UserSetting.h"
#include "tests/admin/AdminFixture.h"
#include "tests/support/FakeMenuWindows.h"
#include "tests/support/StoredRows.h"

#include <QCheckBox>
#include <QMap>
#include <QLabel>
#include <QTabWidget>

using namespace cd;

// The rules take plain text and return plain values, so these tests need neither a database nor a
// window.
TEST(UserRightsRules, DepartmentsHighlightsAndStatuses)
{
    // Blanks around the department are ignored, but the rest is compared as text, not as a number:
    // "08" is refused although it would equal 8, and "0" is refused although it would equal "00".
    for (const char *d : {"8", "00", " 8 "})
        EXPECT_TRUE(rights::departmentAllowed(QString::fromLatin1(d))) << d;
    for (const char *d : {"0", "46", "", "08"})
        EXPECT_FALSE(rights::departmentAllowed(QString::fromLatin1(d))) << d;

    // CRUZADO begins with CRUZ too, so the order of the list decides: "CRUZ" fits indexes 1 and 2
    // and gives 1, while "CRUZA" fits only 2. An empty search gives -1 like a miss, although every
    // name begins with empty text.
    const QStringList names{"BAUTISTA, ANA", "CRUZ, JOSE", "CRUZADO, LIZA"};
    EXPECT_EQ(rights::firstNameMatch(names, "CRUZ"), 1) << "the first from the top";
    EXPECT_EQ(rights::firstNameMatch(names, "CRUZA"), 2);
    EXPECT_EQ(rights::firstNameMatch(names, "cruz"), -1) << "letter case counts";
    EXPECT_EQ(rights::firstNameMatch(names, "X"), -1);
    EXPECT_EQ(rights::firstNameMatch(names, ""), -1);

    struct Case { const char *status; bool granted; const char *toggled; };
    // Only the exact text "1" counts as granted; there is no trimming and no reading of words such
    // as "True". Toggling turns "1" into "0" and all the other texts here into "1", so one click
    // on an odd status grants the right.
    const Case cases[] = {{"1", true, "0"}, {"0", false, "1"}, {"", false, "1"}, {"True", false, "1"}, {" 1", false, "1"}};
    for (const Case &c : cases) {
        EXPECT_EQ(rights::isGranted(QString::fromLatin1(c.status)), c.granted) << c.status;
        EXPECT_EQ(rights::toggled(QString::fromLatin1(c.status)), QString::fromLatin1(c.toggled)) << c.status;
    }
}

TEST(UserRightsRules, SavePlanWritesTheRowsChangedInTabOrder)
{
    // Each row holds the menu identifier, the status now and the status first shown. Both are
    // compared as granted or not: "124" goes from "1" to "x", which is a right taken away and
    // written as 0, while "126" goes from "x" to "0", not granted both times, and is left out.
    const std::vector<std::vector<rights::GridRow>> groups{
        {{"1", "1", "0"}, {"20", "0", "0"}, {"21", "1", "1"}},
        {},
        {{"", "", ""}}, // an empty group's blank row
        {{"124", "x", "1"}, {" 125 ", "1", "0"}, {"126", "0", "x"}},
        {},
        {{"211", "1", "0"}},
    };
    // The order is that of the groups and, inside a group, of its rows. The blanks around " 125 "
    // are gone, and the row without an identifier yields nothing.
    const std::vector<rights::RightRow> expected{{"1", 1}, {"124", 0}, {"125", 1}, {"211", 1}};
    EXPECT_EQ(rights::savePlan(groups), expected);
    // Nothing changed, nothing written.
    EXPECT_TRUE(rights::savePlan({{{"1", "1", "1"}, {"20", "0", "0"}}}).empty());
}

TEST(UserRightsRules, GroupsOfTheTabs)
{
    const auto &g = rights::menuGroups();
    ASSERT_EQ(g.size(), 6u);
    QStringList captions, codes;
    for (const auto &group : g) {
        captions << group.caption;
        // The main menu has no group letter and is level 1; the five other tabs carry a letter and
        // level 2.
        codes << group.group + u'/' + group.level;
    }
    EXPECT_EQ(captions, (QStringList{"Menu", "File", "Reports", "Options", "Logbooks", "Special Buttons"}));
    EXPECT_EQ(codes, (QStringList{"/1", "A/2", "B/2", "C/2", "D/2", "E/2"}));
    // The last width is 0 because that column holds the status text, which the window keeps in the
    // grid but does not show. Only the description column differs between these two tabs.
    EXPECT_EQ(rights::groupColumnWidths(g[0]), (std::vector<int>{400, 1000, 4000, 0}));
    EXPECT_EQ(rights::groupColumnWidths(g[2]), (std::vector<int>{400, 1000, 5000, 0}));
}

// Every test starts with five employees, four of them in departments 8 and 00. The helpers set a
// grid's current cell and then call the window's handler, so the order of those two steps matters
// in each of them.
class UserRights : public test::AdminTest {
protected:
    void SetUp() override
    {
        AdminTest::SetUp();
        employee("0801", "SANTOS", "MARIA", "8");
        employee("0802", "CRUZ", "JOSE", "00");
        employee("0803", "CRUZADO", "LIZA", "8");
        // The one employee outside the two departments. He shares the last name CRUZ with 0802, so
        // a list that let him in would have a sixth grid row and a second CRUZ.
        employee("4601", "CRUZ", "PEDRO", "46");
        // The apostrophe is there for the search, which must find this name from the text "O'B".
        employee("0804", "O'BRIEN", "ANNE", "8");
        // The approving supervisor's rights (he is not listed): a save that
        // strays beyond the employee chosen picks them, and the write watch
        // names it.
        neighbour_.add(db(), "Medicare.tbMedUserSetting", "EmployeeID = 'SUP8'",
                       "INSERT INTO Medicare.tbMedUserSetting (EmployeeID, MenuID, Status) VALUES ('SUP8', '20', 1), "
                       "('SUP8', '123', 0), ('SUP8', '211', 1)");
        neighbourClaim();
    }
    // An employee needs a row in both tables, and the department stands in each. A test that adds
    // a second row to either one gets an employee of two departments.
    void employee(const char *id, const char *last, const char *first, const char *department)
    {
        db().execute("INSERT INTO Password.tbPasswordMaster (EmployeeID, DepartmentID) VALUES (?, ?)", {id, department});
        db().execute("INSERT INTO Password.tbpasswordmain (EmployeeId, LastName, FirstName, departmentid, Password) "
                     "VALUES (?, ?, ?, ?, 'scrambled')",
                     {id, last, first, department});
    }
    frmUserSetting &open()
    {
        return ui::loaded<frmUserSetting>();
    }
    // Row 0 is the header, so the search starts at 1; column 1 holds the employee identifier. The
    // result is -1 for an employee who is not listed.
    int rowOf(frmUserSetting &w, const QString &code)
    {
        for (int r = 1; r < w.grdUsers->rows(); ++r)
            if (w.grdUsers->textMatrix(r, 1) == code)
                return r;
        return -1;
    }
    // The row is set first because chooseEmployee takes no argument and works on the current row.
    // The code must be a listed one: a -1 from rowOf would go straight to setRow.
    void choose(frmUserSetting &w, const QString &code)
    {
        w.grdUsers->setRow(rowOf(w, code));
        w.chooseEmployee();
    }
    // The same search in a group's grid, where column 1 holds the menu identifier; -1 means that
    // the tab has no such right.
    int gridRow(ui::ListGrid &grid, const QString &menu)
    {
        for (int r = 1; r < grid.rows(); ++r)
            if (grid.textMatrix(r, 1) == menu)
                return r;
        return -1;
    }
    // Column 0 is the check column. The handler receives only the group's number and takes the
    // cell from the grid, so the group must be the index of this same grid in groupGrids.
    void clickCheck(ui::ListGrid &grid, int group, frmUserSetting &w, int row)
    {
        grid.setRow(row);
        grid.setCol(0);
        w.groupCellClick(group);
    }
    // A right without a row gives "none", which differs from a stored "0": without a row the
    // rights loader decides, and for some rights it decides in the employee's favour.
    QString stored(const QString &employee, const QString &menu)
    {
        const auto rs = db().query("SELECT Status FROM Medicare.tbMedUserSetting WHERE EmployeeID = ? AND MenuID = ?",
                                   {employee, menu});
        return rs.isEmpty() ? QStringLiteral("none") : rs.text("Status");
    }
};

TEST_P(UserRights, CatalogueInStepWithTheMenuTable)
{
    // The sort order matters because the two lists are compared entry by entry; the same entries
    // in another order would fail.
    const auto rs = db().query("SELECT MenuID, MenuGroup, MenuLevel, Description FROM Medicare.tbMedMenuCatalogue "
                               "ORDER BY SortOrder");
    std::vector<rights::CatalogueEntry> stored;
    for (const db::Row &row : rs.rows())
        stored.push_back({row[0].toString(), row[1].toString(), int(row[2].toLongLong()), row[3].toString()});
    EXPECT_EQ(stored, rights::menuCatalogue());
    // Every identifier the rights loader applies is granted here, and the
    // group of each follows its menu.
    for (const auto &entry : menus::loaderEntries(menus::Loader::Rights)) {
        // A loader entry that reaches no menu item has nothing to grant, so the catalogue need not
        // contain it.
        if (!entry.reachesItem())
            continue;
        const auto it = std::find_if(stored.begin(), stored.end(),
                                     [&entry](const rights::CatalogueEntry &e) { return e.menuId == entry.id; });
        EXPECT_NE(it, stored.end()) << entry.id.toStdString();
    }
    // An identifier not found gives "missing" rather than empty text, since empty text is the real
    // group of the main menu and would let the check of "1" pass.
    const auto group = [&stored](const char *id) {
        for (const auto &e : stored)
            if (e.menuId == QLatin1String(id))
                return e.group;
        return QStringLiteral("missing");
    };
    EXPECT_EQ(group("1"), "");
    EXPECT_EQ(group("167"), "A");
    EXPECT_EQ(group("22"), "B");
    EXPECT_EQ(group("127"), "C");
    EXPECT_EQ(group("137"), "D");
    EXPECT_EQ(group("40"), "B") << "the reports window's Reports menu";
}

TEST_P(UserRights, EmployeesOfTheTwoDepartmentsAndTheSearchHighlights)
{
    auto &w = open();
    EXPECT_FALSE(w.sstUserSetting->isTabEnabled(1));
    // The fifth row is the header.
    ASSERT_EQ(w.grdUsers->rows(), 5) << "four employees of departments 8 and 00";
    EXPECT_EQ(w.grdUsers->textMatrix(1, 2), "CRUZ, JOSE");
    EXPECT_EQ(w.grdUsers->textMatrix(2, 2), "CRUZADO, LIZA");
    EXPECT_EQ(w.grdUsers->textMatrix(1, 0), "1");
    EXPECT_EQ(w.grdUsers->textMatrix(4, 0), "4");
    EXPECT_EQ(rowOf(w, "4601"), -1);
    EXPECT_EQ(w.grdUsers->colWidth(3), 0) << "the department is kept, not shown";

    const QColor highlight(247, 216, 157);
    // The match itself is sensitive to letter case, so it is the box turning "cruz" into "CRUZ"
    // that lets lower-case typing find a name.
    typeInto(w.txtSearch, "cruz");
    EXPECT_EQ(w.txtSearch->text(), "CRUZ") << "typed in upper case";
    EXPECT_EQ(w.grdUsers->cellBackColor(1, 2), highlight);
    EXPECT_NE(w.grdUsers->cellBackColor(2, 2), highlight) << "the first match only";
    // The letter is added to what the box holds, which makes "CRUZA". The first match moves from
    // row 1 to row 2, and row 1 keeps its colour.
    typeInto(w.txtSearch, "A");
    EXPECT_EQ(w.grdUsers->cellBackColor(2, 1), highlight);
    EXPECT_EQ(w.grdUsers->cellBackColor(1, 1), highlight) << "earlier highlights stay";
    // A text that matches nobody and then an empty box must leave no row coloured, unlike the
    // longer text above, which only added a highlight.
    w.txtSearch->setText("ZZZ");
    w.txtSearch->clear();
    for (int r = 1; r < w.grdUsers->rows(); ++r)
        EXPECT_NE(w.grdUsers->cellBackColor(r, 2), highlight);

    // The query searches again only when the window opens again, with the
    // text as a value.
    for (const QString &text : test::kAwkwardTexts)
        EXPECT_NO_THROW(rights::loadEmployees(shared(), text)) << text.toStdString();
    EXPECT_EQ(rights::loadEmployees(shared(), "O'B").recordCount(), 1);
    // Quotes and wildcards are ordinary characters of the search. Joined into the statement, the
    // first text would make its condition true for everybody, and "%" as a pattern would match
    // every name; both find nobody.
    EXPECT_EQ(rights::loadEmployees(shared(), "' OR '1'='1").recordCount(), 0);
    EXPECT_EQ(rights::loadEmployees(shared(), "%").recordCount(), 0);
}

// An employee of two departments, or with an account in each, is listed
// once: both lines would edit the same rights.
TEST_P(UserRights, AnEmployeeOfTwoDepartmentsIsListedOnce)
{
    // The two ways to a double line: 0801 gets a second account, in a department that is not
    // allowed, and 0803 a second department that is allowed.
    db().execute("INSERT INTO Password.tbpasswordmain (EmployeeId, LastName, FirstName, departmentid, Password) "
                 "VALUES ('0801', 'SANTOS', 'MARIA', '46', 'scrambled')");
    db().execute("INSERT INTO Password.tbPasswordMaster (EmployeeID, DepartmentID) VALUES ('0803', '00')");
    auto &w = open();
    QStringList listed;
    for (int r = 1; r < w.grdUsers->rows(); ++r)
        listed << w.grdUsers->textMatrix(r, 1) + u'|' + w.grdUsers->textMatrix(r, 2);
    // The list is sorted by name, not by identifier, which is why 0801 comes last.
    EXPECT_EQ(listed, (QStringList{"0802|CRUZ, JOSE", "0803|CRUZADO, LIZA", "0804|O'BRIEN, ANNE", "0801|SANTOS, MARIA"}));
    grant("0801", "20");
    choose(w, "0801");
    EXPECT_EQ(w.lblName->text(), "SANTOS, MARIA");
}

TEST_P(UserRights, ChoosingAnEmployeeShowsTheSixGroups)
{
    // One right granted, one refused and one on another tab, so that the statuses 1 and 0 are both
    // seen coming from stored rows.
    grant("0802", "20");
    grant("0802", "123", false);
    grant("0802", "167");
    auto &w = open();
    // Row 1 is 0802, since "CRUZ, JOSE" sorts first.
    w.grdUsers->setRow(1);
    w.chooseEmployee();
    EXPECT_TRUE(w.sstUserSetting->isTabEnabled(1));
    EXPECT_EQ(w.sstUserSetting->currentIndex(), 1);
    EXPECT_EQ(w.lblName->text(), "CRUZ, JOSE");
    ui::ListGrid &menus = *w.groupGrids[0];
    EXPECT_EQ(menus.textMatrix(gridRow(menus, "20"), 3), "1");
    EXPECT_EQ(menus.textMatrix(gridRow(menus, "123"), 3), "0");
    // Column 0 carries only the picture of the tick; the status itself is the text in hidden
    // column 3, which the other checks read.
    EXPECT_FALSE(menus.cellPicture(gridRow(menus, "20"), 0).isNull());
    EXPECT_EQ(menus.colWidth(3), 0);
    EXPECT_EQ(menus.textMatrix(0, 2), "Menu Description");
    ui::ListGrid &file = *w.groupGrids[1];
    EXPECT_EQ(file.textMatrix(gridRow(file, "167"), 3), "1");
    EXPECT_EQ(file.textMatrix(gridRow(file, "2"), 2), "Direct Filing");

    // Back on the list, the rights are out of reach until an employee is chosen.
    w.sstUserSetting->setCurrentIndex(0);
    EXPECT_FALSE(w.sstUserSetting->isTabEnabled(1));
    choose(w, "0803");
    // The same grids are filled again. 0803 has no rows, so both menus turn round against 0802: 20
    // goes from 1 to 0 and 123 from 0 to 1. Statuses left over from the first employee would fail
    // here.
    EXPECT_EQ(menus.textMatrix(gridRow(menus, "20"), 3), "0") << "the second employee's rights";
    // A right without a row shows as the rights loader applies it: one the
    // loader takes away until a row grants it (Reports, Purging, Recompute)
    // unticked, any other (Options) ticked.
    EXPECT_EQ(menus.textMatrix(gridRow(menus, "123"), 3), "1");
    EXPECT_EQ(file.textMatrix(gridRow(file, "167"), 3), "0");
    ui::ListGrid &buttons = *w.groupGrids[5];
    EXPECT_EQ(buttons.textMatrix(gridRow(buttons, "211"), 3), "0");
}

TEST_P(UserRights, OnlyTheTwoDepartmentsReceiveRights)
{
    auto &w = open();
    // An employee whose department changed since the list was read.
    db().execute("UPDATE Password.tbPasswordMaster SET DepartmentID = '46' WHERE EmployeeID = '0803'");
    // The open list was read before the update and does not follow it, so its hidden department
    // column is changed as well.
    w.grdUsers->setTextMatrix(rowOf(w, "0803"), 3, "46");
    ui_.expectMessage(rights::kInvalidDepartment).withProgramTitle().withStyle(ui::Buttons::OK);
    choose(w, "0803");
    EXPECT_FALSE(w.sstUserSetting->isTabEnabled(1));
    EXPECT_EQ(w.sstUserSetting->currentIndex(), 0);
}

TEST_P(UserRights, ClicksAndSelectAllPerTabThenTheRowsChangedSaved)
{
    auto &w = open();
    choose(w, "0802");
    // What the window showed when the employee was chosen: the rights the
    // employee holds without a row of their own.
    const ItemRights before = ItemRights::read(shared(), "0802");
    ui::ListGrid &menus = *w.groupGrids[0];
    const int reports = gridRow(menus, "20");
    // 0802 has no rows and right 20 is not held without one, so this click takes it from 0 to 1.
    clickCheck(menus, 0, w, reports);
    EXPECT_EQ(menus.textMatrix(reports, 3), "1");
    menus.setRow(reports);
    menus.setCol(2);
    w.groupCellClick(0);
    EXPECT_EQ(menus.textMatrix(reports, 3), "1") << "only the check column toggles";

    // Select All acts on the tab shown and is remembered per tab.
    w.tabMenu->setCurrentIndex(5);
    w.chkSelect->setChecked(true);
    ui::ListGrid &buttons = *w.groupGrids[5];
    EXPECT_EQ(buttons.textMatrix(gridRow(buttons, "211"), 3), "1");
    w.tabMenu->setCurrentIndex(4);
    // One check box serves all six tabs, so changing the tab also changes the box. That change
    // must not act like a click, or going to Logbooks and back would rewrite the rows of a tab.
    EXPECT_FALSE(w.chkSelect->isChecked()) << "Logbooks keeps its own state";
    ui::ListGrid &logbooks = *w.groupGrids[4];
    EXPECT_EQ(logbooks.textMatrix(1, 3), "0") << "showing the state changes no row";
    w.tabMenu->setCurrentIndex(5);
    EXPECT_TRUE(w.chkSelect->isChecked());
    w.tabMenu->setCurrentIndex(0);
    // The box is ticked first because clearing a box that is already clear signals no change, and
    // the rows would stay as they were.
    w.chkSelect->setChecked(true);
    w.chkSelect->setChecked(false);
    EXPECT_EQ(menus.textMatrix(reports, 3), "0") << "clearing takes every row of the tab";

    // Right 123 was shown held, was cleared with the whole tab and is now ticked again, so it ends
    // where it began and must not be saved.
    clickCheck(menus, 0, w, gridRow(menus, "123"));
    // The rows whose tick differs from what the window showed, as shown.
    QMap<QString, QString> changed;
    // The expected rows are worked out from the grids here, apart from the window's own plan, and
    // before the save because a successful save closes the window. The blank row of an empty group
    // has no identifier and is passed over.
    for (ui::ListGrid *grid : w.groupGrids)
        for (int r = 1; r < grid->rows(); ++r)
            if (!grid->textMatrix(r, 1).isEmpty() &&
                rights::heldStatus(before, grid->textMatrix(r, 1)) != grid->textMatrix(r, 3))
                changed.insert(grid->textMatrix(r, 1), grid->textMatrix(r, 3));
    w.cmdSave_Click();
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(stored("0802", "123"), "none") << "shown held, cleared and ticked again: left as it was";
    EXPECT_EQ(stored("0802", "20"), "none") << "ticked and cleared again";
    EXPECT_EQ(stored("0802", "211"), "1");
    QMap<QString, QString> written;
    const db::Recordset rs =
        db().query("SELECT MenuID, Status FROM Medicare.tbMedUserSetting WHERE EmployeeID = '0802'");
    for (const db::Row &row : rs.rows())
        written.insert(db::Recordset::toText(row[0]), db::Recordset::toText(row[1]));
    // 0802 had no rows at the start, so whatever is stored now came from this save. Comparing the
    // whole maps finds a row too many as well as one missing.
    EXPECT_EQ(written, changed) << "the rows changed, and only those";
    // Two empty maps would also be equal, so this makes sure that the comparison had something to
    // compare.
    ASSERT_FALSE(changed.isEmpty());
}

// A Save with nothing changed writes nothing, whatever rows the employee
// has: none (every right as the loader applies it without a row), some, or
// a row for every right of the catalogue; the items the employee may use
// stay the same.
TEST_P(UserRights, APlainSaveKeepsWhatIsStoredAndTheItemsTheLoginUses)
{
    grant("0803", "20");
    grant("0803", "123", false);
    grant("0803", "167");
    grant("0803", "211");
    const db::Recordset catalogue = db().query("SELECT MenuID FROM Medicare.tbMedMenuCatalogue ORDER BY SortOrder");
    // Every third right, at positions 0, 3, 6 and so on, is stored as refused and the others as
    // granted, so 0804 has a row for each right and both statuses occur.
    for (int r = 0; r < catalogue.recordCount(); ++r)
        grant("0804", db::Recordset::toText(catalogue.valueAt(r, 0)), r % 3 != 0);
    // The items of both windows the login may use, as the loader applies its rights.
    const auto usable = [this](const QString &employee) {
        const ItemRights held = ItemRights::read(shared(), employee);
        QStringList items;
        // The window's name goes in front of each item, so that items of the same name in the two
        // windows stay apart. Separators are lines in a menu and are left out.
        for (const menus::MenuWindow window : {menus::MenuWindow::Main, menus::MenuWindow::Reports})
            for (const menus::MenuItem &item : menus::menuItems(window))
                if (!item.separator && held.holds(window, item.name))
                    items << menus::windowName(window) + u'.' + item.name;
        return items;
    };
    for (const char *employee : {"0802", "0803", "0804"}) {
        SCOPED_TRACE(employee);
        const QStringList itemsBefore = usable(QLatin1String(employee));
        // Taken before the window opens, so that a write made by opening it or by choosing the
        // employee would show as well, not only one made by the save.
        const test::StoredRows before = test::storedRows(shared());
        auto &w = open();
        choose(w, QLatin1String(employee));
        w.cmdSave_Click();
        EXPECT_FALSE(w.isLoaded());
        EXPECT_EQ(test::storedChanges(before, test::storedRows(shared())), QStringList());
        EXPECT_EQ(usable(QLatin1String(employee)), itemsBefore);
        // What the window shows is what the login holds.
        auto &again = open();
        choose(again, QLatin1String(employee));
        const ItemRights held = ItemRights::read(shared(), QLatin1String(employee));
        for (ui::ListGrid *grid : again.groupGrids) {
            for (int r = 1; r < grid->rows(); ++r) {
                if (!grid->textMatrix(r, 1).isEmpty()) {
                    // Covers rights with and without a row: a tick must agree with what the loader
                    // lets the employee use, or a later save would start from a wrong picture.
                    EXPECT_EQ(grid->textMatrix(r, 3) == u"1", held.holdsRight(grid->textMatrix(r, 1)))
                        << grid->textMatrix(r, 1).toStdString();
                }
            }
        }
        again.unload();
    }
    // Without this, an item list that came out empty for everyone would pass the comparisons
    // above.
    EXPECT_GT(usable(QStringLiteral("0802")).size(), 3) << "a login without rows uses what no row takes away";
}

TEST_P(UserRights, OwnRightsMayBeLoweredNeverRaised)
{
    grant("0801", "20");
    grant("0801", "123");
    auto &w = open();
    choose(w, "0801"); // the logged-in user
    ui::ListGrid &menus = *w.groupGrids[0];
    // The logged-in user does not hold 116, so this tick raises one of their own rights, and the
    // save as a whole must be refused.
    clickCheck(menus, 0, w, gridRow(menus, "116"));
    ui_.expectMessage("not grant yourself").withTitle("Message");
    w.cmdSave_Click();
    EXPECT_TRUE(w.isLoaded()) << "the window stays open";
    EXPECT_EQ(stored("0801", "116"), "none") << "nothing written";
    // The two rows are the ones granted at the start of the test.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Medicare.tbMedUserSetting"), 2);

    // A second click takes 116 back to what was shown, so it leaves the plan. What remains is 123
    // going from 1 to 0, which may be saved from the same window that was refused before.
    clickCheck(menus, 0, w, gridRow(menus, "116"));
    clickCheck(menus, 0, w, gridRow(menus, "123"));
    w.cmdSave_Click();
    EXPECT_EQ(stored("0801", "123"), "0");
    EXPECT_EQ(stored("0801", "20"), "1");

    // Another supervisor may grant them.
    EXPECT_FALSE(rights::saveRefusal(shared(), "0802", "0801", {{"116", 1}}));
}

TEST_P(UserRights, AFailingSaveSaysSoWritesNothingAndStaysOpen)
{
    grant("0802", "20");
    auto &w = open();
    choose(w, "0802");
    w.tabMenu->setCurrentIndex(1);
    // Ticking the whole File tab puts other rows ahead of the one that fails, since the plan
    // follows the order of the tabs. Only then does a count of 1, the row granted at the start,
    // show that rows already written were undone.
    w.chkSelect->setChecked(true);
    w.tabMenu->setCurrentIndex(5);
    w.chkSelect->setChecked(true);
    refuseInserts("Medicare", "tbMedUserSetting", "MenuID", "211"); // the last group's row
    ui_.expectMessage("The rights were not saved").withTitle("Message");
    w.cmdSave_Click();
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(count("SELECT COUNT(*) FROM Medicare.tbMedUserSetting"), 1) << "the rows before it undone";
    EXPECT_EQ(stored("0802", "20"), "1");
}

TEST_P(UserRights, AGroupWithoutRowsShowsAnEmptyGridAndSavesNothingOfAnother)
{
    auto &w = open();
    choose(w, "0802");
    // With at least two logbooks at first, the two rows expected later, header and blank, cannot
    // be the old content left standing.
    ASSERT_GT(w.groupGrids[4]->rows(), 2);
    // The clerk ticks a logbook of the first employee, then chooses another.
    clickCheck(*w.groupGrids[4], 4, w, 1);
    // The logbooks leave the catalogue before the next employee is chosen
    // (and come back afterwards: the rows are the schema's).
    const QString columns = QStringLiteral("MenuID, MenuGroup, MenuLevel, Description, SortOrder");
    const db::Recordset logbooks =
        db().query(QStringLiteral("SELECT %1 FROM Medicare.tbMedMenuCatalogue WHERE MenuGroup = 'D'").arg(columns));
    // The destructor puts the rows back however the test ends, also when an ASSERT leaves it
    // early. It keeps references, so it must be declared after the rows and the column list:
    // locals are destroyed in reverse order, and both are still alive when it runs.
    struct Restore {
        db::Database &db;
        const db::Recordset &rows;
        const QString &columns;
        ~Restore()
        {
            // The five values follow the order of the names in the column list, which served the
            // SELECT too.
            for (const db::Row &r : rows.rows())
                db.execute(QStringLiteral("INSERT INTO Medicare.tbMedMenuCatalogue (%1) VALUES (?, ?, ?, ?, ?)").arg(columns),
                           {r[0], r[1], r[2], r[3], r[4]});
        }
    } restore{db(), logbooks, columns};
    db().execute("DELETE FROM Medicare.tbMedMenuCatalogue WHERE MenuGroup = 'D'");
    choose(w, "0803");
    ui::ListGrid &grid = *w.groupGrids[4];
    EXPECT_EQ(grid.rows(), 2) << "the header and one blank row";
    EXPECT_TRUE(grid.textMatrix(1, 1).isEmpty());
    EXPECT_FALSE(grid.isEnabled());
    // The one change for 0803, from 0 to 1. If the logbook ticked for 0802 were still in the grid
    // or in the plan, the count below would be 2 instead of 1.
    clickCheck(*w.groupGrids[0], 0, w, gridRow(*w.groupGrids[0], "20"));
    w.cmdSave_Click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM Medicare.tbMedUserSetting WHERE EmployeeID = '0803'"), 1)
        << "the row the clerk changed, no logbook row of the first employee";
    EXPECT_EQ(stored("0803", "20"), "1");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Medicare.tbMedUserSetting WHERE EmployeeID = '0802'"), 0);
}

TEST_P(UserRights, TheLoggedInUsersRightsApplyAgainAfterASave)
{
    test::FakeWindows windows;
    // The save applies the user's rights to the windows registered here, so this must come before
    // it.
    userSetting().setWindows(&windows);
    grant("0801", "127");
    auto &w = open();
    choose(w, "0801");
    ui::ListGrid &options = *w.groupGrids[3];
    clickCheck(options, 3, w, gridRow(options, "127")); // the user takes away their own Hospital Information
    w.cmdSave_Click();
    // The fake windows are local to this test, so the pointer to them is taken back before they
    // go. The object itself is still there for the check below.
    userSetting().setWindows(nullptr);
    EXPECT_FALSE(windows.main.isEnabled("mnuHospitalInfo"));
    EXPECT_EQ(stored("0801", "127"), "0");
}

// Runs each TEST_P of the fixture once on each engine; the plain rule tests at the top run once.
CLAIMSDESK_ON_BOTH_ENGINES(UserRights);
