/*
 * Builds a tabbed window in which a clerk searches lists of chargeable items and changes an item's
 * classification by clicking a cell. The constructor makes the same controls for each entry of
 * buildfiles::tabs(), so one tab number indexes the control vectors and listed_ alike. LoadList
 * reads a tab's items into its grid and keeps the recordset. CellClick turns a click into new
 * marks, writes them measured against the marks the window last knew, and puts the row back if the
 * write is refused. The variant handed over by the two subclasses decides header, widths and click
 * rules.
 */
#include "admin/ui/BuildFilesWindow.h"

#include "admin/ui/AdminUi.h"
#include "common/Globals.h"
#include "common/ui/FailureReport.h"
#include "common/ui/GridColor.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Events.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cd {

using buildfiles::Variant;

BuildFilesWindow::BuildFilesWindow(Variant variant) : variant_(variant)
{
    setWindowTitle(QStringLiteral("Medicare Build File Maintenance"));
    auto *layout = new QVBoxLayout(this);
    sstabBF = ui::make<QTabWidget>(this, QStringLiteral("sstabBF"));
    layout->addWidget(sstabBF, 1);
    const auto &tabs = buildfiles::tabs();
    for (int i = 0; i < int(tabs.size()); ++i) {
        auto *page = new QWidget;
        auto *pageLayout = new QVBoxLayout(page);
        auto *search = ui::make<QGroupBox>(page, ui::arrayName(QStringLiteral("fraSearch"), i),
                                           QStringLiteral("&1. Type in the item to search then click button."));
        auto *searchLayout = new QHBoxLayout(search);
        auto *box = ui::make<QLineEdit>(search, ui::arrayName(QStringLiteral("txtSearch"), i));
        auto *button = ui::make<QPushButton>(search, ui::arrayName(QStringLiteral("cmdSearch"), i));
        button->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
        searchLayout->addWidget(box, 1);
        searchLayout->addWidget(button);
        pageLayout->addWidget(search);
        QGroupBox *list = nullptr;
        auto *grid = admin::framedGrid(page, pageLayout, ui::arrayName(QStringLiteral("fraList"), i),
                                       QStringLiteral("&2. Click the appropriate medicare type for the item."),
                                       ui::arrayName(QStringLiteral("flexMSHList"), i), 0, &list);
        sstabBF->addTab(page, tabs[size_t(i)].caption);
        fraSearch.push_back(search);
        txtSearch.push_back(box);
        cmdSearch.push_back(button);
        fraList.push_back(list);
        flexMSHList.push_back(grid);

        // Setting the key to 0 swallows Enter once the search has run; any other key is replaced
        // by what fmt::capital makes of it.
        ui::onKeyPress(box, [this, i, box](int &key) {
            if (key == ui::keys::Enter) {
                key = 0;
                LoadList(i);
                box->setSelection(0, int(box->text().size()));
            } else {
                key = fmt::capital(key);
            }
        });
        ui::textKeepsKeyRule(box, fmt::capital);
        ui::onChange(box, [this, i] {
            if (chkAutoLoad->isChecked())
                LoadList(i);
        });
        ui::onClick(button, [this, i, box] {
            LoadList(i);
            box->setSelection(0, int(box->text().size()));
        });
        connect(grid, &ui::ListGrid::cellClick, this, [this, i] { CellClick(i); });
        connect(grid, &ui::ListGrid::enterCell, this, [grid] { modTemp::SetGridColor(*grid); });
    }
    // LoadList, knownMarks and CellClick index this by tab without a check, so it must have one
    // entry for each tab before the first load.
    listed_.resize(tabs.size());
    chkAutoLoad = ui::make<QCheckBox>(this, QStringLiteral("chkAutoLoad"), QStringLiteral("Auto Search"));
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(chkAutoLoad);
    lblStatus = makeWaitLine(this);
    bottom->addWidget(lblStatus, 1);
    layout->addLayout(bottom);
    // Only the button of the tab in front is switched here; tabChanged sets the button of another
    // tab when that one comes forward.
    ui::onClick(chkAutoLoad, [this] { cmdSearch[size_t(sstabBF->currentIndex())]->setEnabled(!chkAutoLoad->isChecked()); });
    connect(sstabBF, &QTabWidget::currentChanged, this, [this](int tab) { tabChanged(tab); });
    resize(ui::twipsToPixels(12000), ui::twipsToPixels(7500));
}

frmBuildFilesNew::frmBuildFilesNew() : BuildFilesWindow(Variant::Current)
{
    setObjectName(QStringLiteral("frmBuildFilesNew"));
}

frmBuildFiles::frmBuildFiles() : BuildFilesWindow(Variant::Older)
{
    setObjectName(QStringLiteral("frmBuildFiles"));
}

void BuildFilesWindow::formLoad()
{
    {
        // The change of index is kept from tabChanged, so the first tab is loaded once, by the
        // call below, whatever Auto Search says at that moment.
        ui::Silently quiet{sstabBF};
        sstabBF->setCurrentIndex(0);
    }
    LoadList(0);
    chkAutoLoad->setChecked(true);
}

void BuildFilesWindow::tabChanged(int tab)
{
    // QTabWidget reports -1 when it has no current tab, and that would index the vectors out of
    // range.
    if (tab < 0)
        return;
    if (chkAutoLoad->isChecked()) {
        cmdSearch[size_t(tab)]->setEnabled(false);
        LoadList(tab);
    } else {
        cmdSearch[size_t(tab)]->setEnabled(true);
    }
}

bool BuildFilesWindow::compensableShown(int tab) const
{
    return variant_ == Variant::Older && tab == buildfiles::kOthersTab &&
           buildfiles::compensableSite(globals().gSiteCode);
}

void BuildFilesWindow::LoadList(int tab)
{
    ui::ListGrid &grid = *flexMSHList[size_t(tab)];
    admin::guarded([&] {
        ui::WaitCursor hourglass;
        ui::RedrawPaused paused(grid);
        const db::Recordset rs = buildfiles::load(globals().db(), tab, txtSearch[size_t(tab)]->text());
        if (rs.isEmpty()) {
            grid.setEnabled(false); // its former rows stay, out of reach
        } else {
            grid.setEnabled(true);
            grid.bind(rs);
            // Replacing the whole entry also forgets the marks written by earlier clicks, since
            // the rows just read carry what is stored. An empty result skips this, so the entry
            // goes on matching the former rows still in the grid.
            listed_[size_t(tab)] = {rs, {}};
            // Row 0 is the header, so grid row r shows record r - 1: row 1 takes its last column
            // from field 12 of record 0. This has to follow bind, which fills the rows.
            if (variant_ == Variant::Older)
                for (int r = 1; r < grid.rows(); ++r)
                    grid.setTextMatrix(r, buildfiles::kColumns - 1, rs.rows()[size_t(r - 1)].value(12).toString());
        }
        // The width function captures copies, so it can run again after LoadList has returned.
        // Whether the compensable column counts is settled at load time.
        admin::layOutShared(grid, buildfiles::kColumns, buildfiles::header(variant_),
                            [variant = variant_, compensable = compensableShown(tab)](int width) {
                                return buildfiles::columnWidths(variant, width, compensable);
                            });
        if (!rs.isEmpty()) {
            if (rs.recordCount() > 1)
                grid.setRow(1);
            grid.setCol(1);
        }
    });
}

// Marks written by the window's own clicks come first, because the loaded row is out of date after
// such a click. An empty list is returned when the code is found nowhere.
QStringList BuildFilesWindow::knownMarks(int tab, int row, const QString &code) const
{
    const Listed &listed = listed_[size_t(tab)];
    if (const auto written = listed.written.find(code); written != listed.written.end())
        return *written;
    // The grid's rows are the list's, in its order.
    const db::Recordset &rows = listed.rows;
    // Grid row 3 is tried as record 2, and the scan below runs only if the code there differs.
    // Only the upper bound is checked, so the row passed in must be at least 1.
    if (row - 1 < rows.recordCount() && db::Recordset::toText(rows.valueAt(row - 1, 0)) == code)
        return buildfiles::listedMarks(rows, row - 1);
    for (int r = 0; r < rows.recordCount(); ++r)
        if (db::Recordset::toText(rows.valueAt(r, 0)) == code)
            return buildfiles::listedMarks(rows, r);
    return {};
}

void BuildFilesWindow::CellClick(int tab)
{
    ui::ListGrid &grid = *flexMSHList[size_t(tab)];
    const int row = grid.row();
    // A disabled grid may still show rows of an earlier search, which must not be written; row 0
    // is the header.
    if (!grid.isEnabled() || row < 1)
        return;
    const QString code = grid.textMatrix(row, 0);
    reportingFailure(lblStatus, [&] {
        db::Database &db = globals().db();
        // The order matters: the equipment lookup in the database runs only where the compensable
        // flag is shown.
        const bool flagged = compensableShown(tab) && buildfiles::isEquipmentSection(db, code);
        const buildfiles::Click click =
            buildfiles::click(variant_, admin::rowTexts(grid, row).mid(0, buildfiles::kColumns), grid.col(), flagged);
        if (!click.acts)
            return;
        for (int c = 0; c < buildfiles::kColumns; ++c)
            grid.setTextMatrix(row, c, click.marks[c]);
        // Stays unset unless the item is flagged and the click is not a medicare one. Then
        // anything but Y counts as N, so a blank last column is passed on as N.
        std::optional<QChar> compensable;
        if (flagged && !click.medicare)
            compensable = click.marks[buildfiles::kColumns - 1] == u"Y" ? QChar(u'Y') : QChar(u'N');
        const auto &user = globals().gUser;
        const QStringList known = knownMarks(tab, row, code);
        QHash<QString, QStringList> &written = listed_[size_t(tab)].written;
        try {
            // The write runs first, as an argument of insert, so a throw leaves the remembered
            // marks as they were. On success the marks it returns are what the next click on this
            // code is measured against.
            written.insert(code, buildfiles::write(db, tab, code, known, click, user ? user->employeecode : QString(),
                                                   compensable));
        } catch (const std::exception &refusal) {
            // Nothing was written, whatever refused the click (another save's
            // change, a wait for one that ran out, a failure): the row shows
            // the item as stored, not the marks clicked. Where another save
            // changed it, the next click is measured against what it shows.
            QStringList stored = known;
            if (dynamic_cast<const RecordChanged *>(&refusal)) {
                try {
                    stored = buildfiles::storedMarks(db, tab, code, known, flagged);
                    written.insert(code, stored);
                } catch (const std::exception &) {
                    // The refusal is what the clerk reads; the row as the list knew it.
                }
            }
            // The marks are aligned to the right edge: a list of 3 would fill the last three
            // columns and leave those before them alone.
            const QStringList cells = stored.isEmpty() ? QStringList() : buildfiles::shownMarks(variant_, stored);
            for (int c = 0; c < cells.size(); ++c)
                grid.setTextMatrix(row, buildfiles::kColumns - int(cells.size()) + c, cells[c]);
            // Thrown on so that reportingFailure still gets the refusal after the row has been put
            // back.
            throw;
        }
    });
    modTemp::SetGridColor(grid);
}

} // namespace cd
