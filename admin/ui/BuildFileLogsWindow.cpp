/*
 * Shows the logs of built files, one tab for each kind, searched by employee number or by date.
 * The constructor builds every tab alike and stores its controls in parallel vectors, so a tab's
 * number finds all its controls and is also what the load is asked for. formLoad puts the tabs
 * back to empty lists with both filters disabled. From there a tick box goes through activate,
 * which opens one filter and closes the other, and a search button or Enter goes through Search,
 * which fills that tab's grid.
 */
#include "admin/ui/BuildFileLogsWindow.h"

#include "admin/BuildFileLog.h"
#include "admin/ui/AdminUi.h"
#include "common/Globals.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Events.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cd {

frmBuildFileLogs::frmBuildFileLogs()
{
    setObjectName(QStringLiteral("frmBuildFileLogs"));
    setWindowTitle(QStringLiteral("Build File Logs"));
    auto *layout = new QVBoxLayout(this);
    sstabBF = ui::make<QTabWidget>(this, QStringLiteral("sstabBF"));
    layout->addWidget(sstabBF);
    const auto &tabs = buildlog::tabs();
    const QIcon searchIcon = style()->standardIcon(QStyle::SP_FileDialogContentsView);
    // The vectors are filled only here, one element per turn, which keeps index i the same tab in
    // each of them. A control added to a tab needs its own push_back in this loop.
    for (int i = 0; i < int(tabs.size()); ++i) {
        auto *page = new QWidget;
        auto *pageLayout = new QVBoxLayout(page);
        auto *filters = new QHBoxLayout;

        // The boxes stand on the frames' title lines, outside them, so they
        // stay usable while their frame is disabled.
        auto *employeeSide = new QVBoxLayout;
        auto *emp = ui::make<QCheckBox>(page, ui::arrayName(QStringLiteral("chkEmp"), i), QStringLiteral("Activate"));
        auto *byEmployee = ui::make<QGroupBox>(page, ui::arrayName(QStringLiteral("fraSearch"), i),
                                               QStringLiteral("      Search by Employee No."));
        auto *employeeLayout = new QHBoxLayout(byEmployee);
        auto *box = ui::make<QLineEdit>(byEmployee, ui::arrayName(QStringLiteral("txtSearch"), i));
        auto *search = ui::make<QPushButton>(byEmployee, ui::arrayName(QStringLiteral("cmdSearch"), i));
        search->setIcon(searchIcon);
        employeeLayout->addWidget(box, 1);
        employeeLayout->addWidget(search);
        employeeSide->addWidget(emp);
        employeeSide->addWidget(byEmployee);

        auto *dateSide = new QVBoxLayout;
        auto *date = ui::make<QCheckBox>(page, ui::arrayName(QStringLiteral("chkDate"), i), QStringLiteral("Activate"));
        auto *byDate = ui::make<QGroupBox>(page, ui::arrayName(QStringLiteral("fraDate"), i),
                                           QStringLiteral("      Search by Date"));
        auto *dateLayout = new QHBoxLayout(byDate);
        auto *picker = ui::make<ui::DatePicker>(byDate, ui::arrayName(QStringLiteral("dtpDate"), i));
        picker->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        auto *dateButton = ui::make<QPushButton>(byDate, ui::arrayName(QStringLiteral("cmdDate"), i));
        dateButton->setIcon(searchIcon);
        dateLayout->addWidget(picker, 1);
        dateLayout->addWidget(dateButton);
        dateSide->addWidget(date);
        dateSide->addWidget(byDate);

        filters->addLayout(employeeSide);
        filters->addLayout(dateSide);
        pageLayout->addLayout(filters);
        auto *grid = admin::framedGrid(page, pageLayout, ui::arrayName(QStringLiteral("fraList"), i),
                                       QStringLiteral("List of Logs"), ui::arrayName(QStringLiteral("flexMSHList"), i), 0);
        sstabBF->addTab(page, tabs[size_t(i)].caption);

        chkEmp.push_back(emp);
        fraSearch.push_back(byEmployee);
        txtSearch.push_back(box);
        cmdSearch.push_back(search);
        chkDate.push_back(date);
        fraDate.push_back(byDate);
        dtpDate.push_back(picker);
        cmdDate.push_back(dateButton);
        flexMSHList.push_back(grid);

        // The handlers copy i, since the loop variable is gone by the time a click arrives.
        ui::onClick(emp, [this, i] { activate(i, true); });
        ui::onClick(date, [this, i] { activate(i, false); });
        ui::onClick(search, [this, i] { Search(i); });
        ui::onClick(dateButton, [this, i] { Search(i); });
        ui::onKeyPress(box, [this, i](int &key) {
            if (key == ui::keys::Enter) {
                // The key is passed by reference, so setting it to 0 consumes Enter after it has
                // started the search.
                key = 0;
                Search(i);
            } else {
                key = fmt::capital(key);
            }
        });
        // The key handler sees typed keys alone; this holds the box's text to the same capitals
        // rule.
        ui::textKeepsKeyRule(box, fmt::capital);
    }
    resize(ui::twipsToPixels(11000), ui::twipsToPixels(6500));
}

void frmBuildFileLogs::formLoad()
{
    const QDate today = globals().gServerDate().date();
    for (size_t i = 0; i < chkEmp.size(); ++i) {
        // Both frames start disabled, so the user has to tick a box before a filter can be filled
        // in.
        fraSearch[i]->setEnabled(false);
        fraDate[i]->setEnabled(false);
        // Takes the server's date, so that a wrong clock at the workstation does not matter, and
        // the local date only when the server's is not valid.
        dtpDate[i]->setValue(today.isValid() ? today : QDate::currentDate());
        // An empty recordset clears rows left from an earlier showing; the layout follows the
        // bind, as in Search.
        flexMSHList[i]->bind(db::Recordset());
        admin::layOut(*flexMSHList[i], 5, buildlog::kHeader, buildlog::columnWidths());
    }
}

// Runs after the click has changed the box, so isChecked tells the new state. Ticking the employee
// box enables its frame, disables the date frame and clears the date box; unticking it disables
// its own frame alone, which leaves neither filter open.
void frmBuildFileLogs::activate(int tab, bool byEmployee)
{
    // The two filters exclude each other; a box cleared disables its frame.
    const size_t i = size_t(tab);
    QCheckBox *box = byEmployee ? chkEmp[i] : chkDate[i];
    QGroupBox *frame = byEmployee ? fraSearch[i] : fraDate[i];
    if (!box->isChecked()) {
        frame->setEnabled(false);
        return;
    }
    // Has to come before setFocus, because a control in a disabled frame cannot take the focus.
    frame->setEnabled(true);
    if (byEmployee)
        txtSearch[i]->setFocus();
    (byEmployee ? fraDate[i] : fraSearch[i])->setEnabled(false);
    (byEmployee ? chkDate[i] : chkEmp[i])->setChecked(false);
}

// Both search buttons of a tab and Enter in its text box end here, so the choice of filter rests
// on the tick boxes and not on the button pressed.
void frmBuildFileLogs::Search(int tab)
{
    const size_t i = size_t(tab);
    ui::ListGrid &grid = *flexMSHList[i];
    admin::guarded([&] {
        ui::WaitCursor hourglass;
        // Only the employee box's state is passed on, together with both values; the date box is
        // not consulted, so buildlog::search has to choose from that one flag.
        const buildlog::Search search =
            buildlog::search(chkEmp[i]->isChecked(), txtSearch[i]->text(), dtpDate[i]->value().date());
        const db::Recordset rs = buildlog::load(globals().db(), tab, search);
        // An empty result leaves the grid's enabled state as it was; it does not disable the grid.
        if (!rs.isEmpty())
            grid.setEnabled(true);
        grid.bind(rs);
        // Repeated after each bind, so that the header and widths are set on the grid as the new
        // rows leave it. If the load throws, neither line is reached and the earlier list stays.
        admin::layOut(grid, 5, buildlog::kHeader, buildlog::columnWidths());
    });
}

} // namespace cd
