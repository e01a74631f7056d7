/*
 * Lets one employee's menu rights be loaded, changed in the grids and saved. chooseEmployee takes
 * a row of the employee list, opens the second tab and calls LoadMenus, which sets mark_, loaded_
 * and the group grids together for employee_. From then on the grids are the working copy: clicks
 * and Select All change only cells, and nothing reaches the database until cmdSave_Click. That
 * method compares the cells with loaded_, hands the result and mark_ to the rights functions, and
 * closes the window only when the save went through.
 */
#include "admin/ui/UserSettingWindow.h"

#include "admin/ui/AdminUi.h"
#include "common/Globals.h"
#include "common/UserSetting.h"
#include "common/ui/FailureReport.h"
#include "platform/db/DbError.h"
#include "platform/prompt/Prompt.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Events.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cd {

namespace {

// In a group grid this column keeps the status as text, and the picture in column 0 is drawn from
// it; Save reads the text. In grdUsers column 3 is something else, the department that
// chooseEmployee checks.
constexpr int kStatusColumn = 3;
const QColor kHighlight(247, 216, 157);

// Draws the tick box in memory. The pen is one pixel wide, so a rectangle of 12 by 12 starting at
// 0 covers pixels 0 to 12 and its border lies exactly on the edge of the 13 by 13 picture.
QPixmap checkPicture(bool ticked)
{
    QPixmap picture(13, 13);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setPen(Qt::black);
    p.drawRect(0, 0, 12, 12);
    if (ticked) {
        p.setPen(QPen(Qt::black, 2));
        p.drawLine(3, 6, 5, 9);
        p.drawLine(5, 9, 10, 3);
    }
    return picture;
}

} // namespace

frmUserSetting::frmUserSetting()
{
    setObjectName(QStringLiteral("frmUserSetting"));
    setWindowTitle(QStringLiteral("User Rights"));
    auto *layout = new QVBoxLayout(this);
    sstUserSetting = ui::make<QTabWidget>(this, QStringLiteral("sstUserSetting"));
    layout->addWidget(sstUserSetting);

    auto *users = new QWidget;
    auto *usersLayout = new QVBoxLayout(users);
    txtSearch = ui::make<QLineEdit>(users, QStringLiteral("txtSearch"));
    usersLayout->addWidget(txtSearch);
    grdUsers = ui::make<ui::ListGrid>(users, QStringLiteral("grdUsers"));
    grdUsers->setFixedRows(1);
    grdUsers->setFixedCols(1);
    usersLayout->addWidget(grdUsers, 1);
    sstUserSetting->addTab(users, QStringLiteral("Users"));

    auto *rights = new QWidget;
    auto *rightsLayout = new QVBoxLayout(rights);
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(ui::make<QLabel>(rights, QStringLiteral("Label1"), QStringLiteral("Employee Name:")));
    lblName = ui::make<QLabel>(rights, QStringLiteral("lblName"));
    nameRow->addWidget(lblName, 1);
    rightsLayout->addLayout(nameRow);
    tabMenu = ui::make<QTabWidget>(rights, QStringLiteral("tabMenu"));
    const auto &groups = rights::menuGroups();
    // One index ties together the group, its grid, its tab and its selectAll_ entry, so tabs must
    // be added in the order of menuGroups. The table must have exactly six groups: a seventh would
    // write past groupGrids, and with fewer, LoadGridImage and cmdSave_Click would follow a null
    // pointer.
    for (size_t g = 0; g < groups.size(); ++g) {
        auto *grid = ui::make<ui::ListGrid>(tabMenu, groups[g].grid);
        grid->setFixedRows(1);
        grid->setFixedCols(0);
        grid->setEnabled(false);
        groupGrids[g] = grid;
        tabMenu->addTab(grid, groups[g].caption);
        // The index is captured by value, because the loop variable is gone by the time a click
        // arrives.
        connect(grid, &ui::ListGrid::cellClick, this, [this, g] { groupCellClick(int(g)); });
    }
    rightsLayout->addWidget(tabMenu, 1);
    auto *buttons = new QHBoxLayout;
    chkSelect = ui::make<QCheckBox>(rights, QStringLiteral("chkSelect"), QStringLiteral("Select All"));
    buttons->addWidget(chkSelect);
    lblStatus = makeWaitLine(rights);
    buttons->addWidget(lblStatus, 1);
    cmdSave = ui::make<QPushButton>(rights, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdClose = ui::make<QPushButton>(rights, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    rightsLayout->addLayout(buttons);
    sstUserSetting->addTab(rights, QStringLiteral("User Setting"));

    // The two hidden labels serve only as holders of the pictures that markRow copies into the
    // cells.
    imgCheck = ui::make<QLabel>(this, QStringLiteral("imgCheck"));
    imgCheck->setPixmap(checkPicture(true));
    imgCheck->hide();
    imgUncheck = ui::make<QLabel>(this, QStringLiteral("imgUncheck"));
    imgUncheck->setPixmap(checkPicture(false));
    imgUncheck->hide();

    ui::keysFollow(txtSearch, fmt::capital);
    ui::onChange(txtSearch, [this] { txtSearch_Change(); });
    ui::onKeyDown(txtSearch, [this](int &key, Qt::KeyboardModifiers) {
        if (key != ui::keys::Down)
            return;
        grdUsers->setFocus();
        // txtSearch_Change asks for the match as the top row, so Down takes up the list from
        // there.
        grdUsers->setRow(grdUsers->topRow());
        grdUsers->selectRow(grdUsers->topRow());
    });
    connect(grdUsers, &ui::ListGrid::cellDblClick, this, [this] { chooseEmployee(); });
    ui::onKeyPress(grdUsers, [this](int &key) {
        if (key == ui::keys::Enter) {
            key = 0;
            chooseEmployee();
        }
    });
    connect(sstUserSetting, &QTabWidget::currentChanged, this, [this](int index) {
        // Back on the list, the rights can be reached again only by choosing an employee.
        if (index == 0)
            sstUserSetting->setTabEnabled(1, false);
    });
    // Connected after the pages are added, since a QTabWidget signals a change of tab when it gets
    // its first page, and this handler needs chkSelect, which is created later than the pages.
    connect(tabMenu, &QTabWidget::currentChanged, this, [this](int index) {
        // Shows the tab's own Select All state; no row changes.
        ui::Silently quiet{chkSelect};
        // Qt gives -1 when there is no current tab; the test comes first so that it is not used as
        // a subscript.
        chkSelect->setChecked(index >= 0 && selectAll_[size_t(index)]);
    });
    ui::onClick(chkSelect, [this] { chkSelect_Click(); });
    ui::onClick(cmdSave, [this] { cmdSave_Click(); });
    ui::onClick(cmdClose, [this] { unload(); });
    resize(ui::twipsToPixels(8000), ui::twipsToPixels(7000));
}

void frmUserSetting::formLoad()
{
    sstUserSetting->setTabEnabled(1, false);
    // Laid out before the query, so the list has its columns even when loading the employees
    // throws.
    Grid_Init();
    admin::guarded([this] { LoadEmployees(); });
    selectAll_.fill(false);
}

void frmUserSetting::Grid_Init()
{
    // Four columns under three captions: the first caption is empty, for the row number, and the
    // fourth column has width 0 because it only carries the department for chooseEmployee.
    admin::layOut(*grdUsers, 4, QStringLiteral("|Code |Employee Name"), {500, 1500, 5000, 0});
}

void frmUserSetting::LoadEmployees()
{
    const db::Recordset rs = rights::loadEmployees(globals().db(), txtSearch->text());
    if (!rs.isEmpty())
        grdUsers->setEnabled(true);
    grdUsers->bind(rs);
    Grid_Init();
    if (!rs.isEmpty())
        for (int r = 1; r < grdUsers->rows(); ++r)
            grdUsers->setTextMatrix(r, 0, QString::number(r));
}

// Marks and scrolls to the first matching name without filtering the list. Emptying the box takes
// the colour off all data rows; a text that matches nothing leaves the grid as it stands.
void frmUserSetting::txtSearch_Change()
{
    const QString typed = txtSearch->text();
    if (typed.isEmpty()) {
        for (int r = 1; r < grdUsers->rows(); ++r)
            for (int c = 1; c < grdUsers->cols(); ++c)
                grdUsers->setCellBackColor(r, c, QColor());
        return;
    }
    QStringList names;
    for (int r = 1; r < grdUsers->rows(); ++r)
        names << grdUsers->textMatrix(r, 2);
    const int match = rights::firstNameMatch(names, typed);
    if (match < 0)
        return;
    // The names were gathered from row 1 on, below the header, so match 0 is row 1 and match 4 is
    // row 5.
    const int row = match + 1;
    for (int c = 1; c < grdUsers->cols(); ++c)
        grdUsers->setCellBackColor(row, c, kHighlight);
    grdUsers->setTopRow(row);
}

void frmUserSetting::chooseEmployee()
{
    const int row = grdUsers->row();
    // The row is tested first, so no cell is read when the header or nothing is current. A wrong
    // department and a blank code get the same message as a missing row, and employee_ and the
    // second tab stay untouched.
    if (row < 1 || !rights::departmentAllowed(grdUsers->textMatrix(row, 3)) ||
        grdUsers->textMatrix(row, 1).trimmed().isEmpty()) {
        ui::msgBox(rights::kInvalidDepartment, ui::Buttons::OK);
        return;
    }
    sstUserSetting->setTabEnabled(1, true);
    sstUserSetting->setCurrentIndex(1);
    lblName->setText(grdUsers->textMatrix(row, 2).trimmed());
    // Kept as listed, not trimmed like the label; LoadMenus trims it where the menu query needs
    // that.
    employee_ = grdUsers->textMatrix(row, 1);
    admin::guarded([this] { LoadMenus(); });
}

void frmUserSetting::LoadMenus()
{
    const auto &groups = rights::menuGroups();
    mark_ = RecordMark::ofRecord(QStringLiteral("this user's setting"));
    // Noted before the rights are read. If another save falls between the two, the mark is older
    // than the grids and this window's Save is refused; in the reverse order the grids would be
    // the older ones and the Save would pass over the other's change.
    mark_.note(globals().db(), rights::rightsPart(employee_));
    // Each right shows as the employee holds it, a right without a row of
    // its own included: what a Save writes back unchanged.
    const ItemRights held = ItemRights::read(globals().db(), employee_);
    // Emptied first, so that no status of the employee chosen before serves as the starting value
    // for this one.
    loaded_.clear();
    for (size_t g = 0; g < groups.size(); ++g) {
        ui::ListGrid &grid = *groupGrids[g];
        const db::Recordset rs = globals().db().call(QStringLiteral("Medicare..Medic_GetUserMenu"),
                                                     {employee_.trimmed(), groups[g].group, groups[g].level});
        // A group without rows shows an empty grid: nothing of an earlier
        // employee stays to be saved for this one.
        grid.setEnabled(!rs.isEmpty());
        grid.bind(rs);
        admin::layOut(grid, 4, groups[g].header, rights::groupColumnWidths(groups[g]));
        for (int r = 1; r < grid.rows(); ++r) {
            const QString id = grid.textMatrix(r, 1);
            if (id.isEmpty())
                continue;
            // Replaces what the menu query put in the status column. The same value goes into
            // loaded_, so a row nobody touches compares equal at Save.
            const QString status = rights::heldStatus(held, id);
            grid.setTextMatrix(r, kStatusColumn, status);
            loaded_.insert(id.trimmed(), status);
        }
    }
    // Comes last because the pictures are drawn from the status column filled above.
    LoadGridImage();
}

// Text and picture change together here. Code that sets a status after loading should go through
// this method, or the tick would show something other than what Save reads.
void frmUserSetting::markRow(ui::ListGrid &grid, int row, const QString &status)
{
    grid.setTextMatrix(row, kStatusColumn, status);
    grid.setCellPicture(row, 0, QIcon(rights::isGranted(status) ? imgCheck->pixmap() : imgUncheck->pixmap()));
}

void frmUserSetting::LoadGridImage()
{
    for (ui::ListGrid *grid : groupGrids) {
        ui::RedrawPaused paused(*grid);
        for (int r = 1; r < grid->rows(); ++r)
            if (!grid->textMatrix(r, 1).isEmpty())
                markRow(*grid, r, grid->textMatrix(r, kStatusColumn));
    }
}

// The signal only says that a cell was clicked; which one is read from the grid's current row and
// column. Only column 0 toggles, and rows without an identifier have no right to change.
void frmUserSetting::groupCellClick(int group)
{
    ui::ListGrid &grid = *groupGrids[size_t(group)];
    const int row = grid.row();
    if (grid.col() != 0 || row < 1 || grid.textMatrix(row, 1).isEmpty())
        return;
    markRow(grid, row, rights::toggled(grid.textMatrix(row, kStatusColumn)));
}

void frmUserSetting::chkSelect_Click()
{
    const int tab = tabMenu->currentIndex();
    if (tab < 0)
        return;
    const bool all = chkSelect->isChecked();
    ui::ListGrid &grid = *groupGrids[size_t(tab)];
    // Reaches only the tab in view. The other groups keep their statuses, and selectAll_ remembers
    // the box for each tab so that switching back shows it again.
    for (int r = 1; r < grid.rows(); ++r)
        if (!grid.textMatrix(r, 1).isEmpty())
            markRow(grid, r, all ? QStringLiteral("1") : QStringLiteral("0"));
    selectAll_[size_t(tab)] = all;
}

void frmUserSetting::cmdSave_Click()
{
    std::vector<std::vector<rights::GridRow>> groups;
    // All six grids are gathered, not only the one in view, so changes made on several tabs are
    // saved together. Each row carries its present status and the loaded one: a right loaded as
    // "1" and cleared by Select All goes in as "0" against "1", an untouched one as "1" against
    // "1".
    for (ui::ListGrid *grid : groupGrids) {
        std::vector<rights::GridRow> rows;
        for (int r = 1; r < grid->rows(); ++r)
            rows.push_back({grid->textMatrix(r, 1), grid->textMatrix(r, kStatusColumn),
                            loaded_.value(grid->textMatrix(r, 1).trimmed())});
        groups.push_back(std::move(rows));
    }
    const std::vector<rights::RightRow> plan = rights::savePlan(groups);
    Globals &g = globals();
    const QString me = g.gUser ? g.gUser->employeecode : QString();
    // Set only after saveRights returns. A refusal, an error or a lock timeout leaves it false,
    // and the window stays open with the clerk's ticks still in the grids.
    bool saved = false;
    reportingFailure(lblStatus, [&] {
        if (const auto refusal = rights::saveRefusal(g.db(), me, employee_, plan)) {
            ui::msgBox(*refusal, ui::Buttons::OK | ui::Icon::Exclamation, QStringLiteral("Message"));
            return;
        }
        // The lock timeout is caught first and passed on to reportingFailure; otherwise the
        // broader handler below it could take it and show the general message.
        try {
            rights::saveRights(g.db(), mark_, employee_, plan);
        } catch (const db::LockTimeout &) {
            // Another workstation's save held the rights: told as every
            // window tells it.
            throw;
        } catch (const db::DbError &e) {
            ui::msgBox(QStringLiteral("The rights were not saved: ") + e.message(),
                       ui::Buttons::OK | ui::Icon::Critical, QStringLiteral("Message"));
            return;
        }
        saved = true;
    });
    if (!saved)
        return;
    // The logged-in user's rights, which a change of one's own shows at once.
    if (userSetting().windows())
        admin::guarded([] { userSetting().Load_UserSetting(); });
    unload();
}

} // namespace cd
