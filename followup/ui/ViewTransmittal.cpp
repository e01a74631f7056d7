// Transmitted and untransmitted claims, and the insurer's receipt by batch
// (frmViewTransmittal).
#include "common/Globals.h"
#include "followup/ClaimFollowUp.h"
#include "followup/FollowUpLists.h"
#include "followup/ui/FollowUpUi.h"
#include "followup/ui/FollowUpWindows.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DateControls.h"
#include "platform/ui/Events.h"
#include "platform/ui/GridFormat.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/Ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <tuple>

namespace cd {

namespace {

using followup::TransmittedView;

// The six captions pair by position with the widths below. The patient's name is column 1, the
// column the name search of these two lists is given.
const QString kSentHeader =
    QStringLiteral("<Adm. # |<Patient Name |< Member Name |< Member Number |<Date Transmitted |< Member Type");
const std::vector<int> kSentWidths = {800, 2500, 2500, 1500, 1500, 1500};
// The blank first caption is for the mark's picture, so each claim column sits one further right
// than in kSentHeader: the patient's name is column 2 here.
const QString kReceivedHeader = QStringLiteral(
    " |<Adm. # |<Patient Name |< Member Name |< Member Number |<Date Transmitted |< Member Type |< PHIC Received");
// Ten widths against eight captions: columns 8 and 9 have no heading and a width of 0, as they
// hold the received flag and the mark for the code to read. Grid_Init sizes the grid from this
// list, so it and the column constants must change together.
const std::vector<int> kReceivedWidths = {300, 800, 2500, 2500, 1500, 1500, 1500, 1500, 0, 0};
// The tagging list: the claim in column 1, the received flag in 8, the mark in 9.
constexpr int kClaimCol = 1;
constexpr int kReceivedCol = 8;
constexpr int kMarkCol = 9;
const QColor kMarkedColour(247, 216, 157);

// A tab's search row: the search box, the type list, the period and the
// search button.
struct SearchRow {
    QLineEdit *search;
    QComboBox *type;
    ui::DatePicker *from;
    // Null on a tab without a period, so it is not to be followed there.
    ui::DatePicker *to;
    QPushButton *button;
};

// Names the controls by the tab's number: tab 1 has no suffix (txtSearch), tab 2 gives txtSearch2.
// `index` must be 1 to 3, as it also picks the date pickers' names.
SearchRow searchRow(QWidget *tab, QVBoxLayout *layout, int index, bool period)
{
    const QString n = index == 1 ? QString() : QString::number(index);
    auto *row = new QHBoxLayout;
    SearchRow r{};
    row->addWidget(ui::make<QLabel>(tab, QStringLiteral("lblSearch") + n, QStringLiteral("Search")));
    r.search = ui::make<QLineEdit>(tab, QStringLiteral("txtSearch") + n);
    row->addWidget(r.search, 1);
    r.type = ui::make<QComboBox>(tab, QStringLiteral("cmbMedType") + n);
    row->addWidget(r.type);
    // These names do not follow the tab's number: tab 2 has dtpDate2 and dtpDate4. Tab 3 has no
    // name for an end picker, so it is asked for without a period.
    const std::pair<QString, QString> pickers[] = {
        {QStringLiteral("dtpDate1"), QStringLiteral("dtpDate5")},
        {QStringLiteral("dtpDate2"), QStringLiteral("dtpDate4")},
        {QStringLiteral("dtpDate3"), QString()}};
    r.from = ui::make<ui::DatePicker>(tab, pickers[index - 1].first);
    row->addWidget(r.from);
    if (period) {
        row->addWidget(ui::make<QLabel>(tab, QStringLiteral("lblTo") + n, QStringLiteral("to")));
        r.to = ui::make<ui::DatePicker>(tab, pickers[index - 1].second);
        row->addWidget(r.to);
    }
    r.button = ui::make<QPushButton>(tab, QStringLiteral("cmdSearch") + n,
                                     period ? QStringLiteral("Search") : QStringLiteral("..."));
    row->addWidget(r.button);
    layout->addLayout(row);
    return r;
}

// Shows one read in a grid. An empty read clears the earlier rows and disables the grid, so a read
// with rows has to enable it again.
void bindList(ui::ListGrid &grid, const db::Recordset &rs, const QString &header, const std::vector<int> &widths)
{
    if (rs.isEmpty()) {
        followup::emptyList(grid, header, widths);
        grid.setEnabled(false);
        return;
    }
    grid.setEnabled(true);
    grid.bind(rs);
    followup::formatList(grid, header, widths);
}

} // namespace

// Builds the tabs, copies their controls into the window's members, and connects the search, mark
// and save handlers last, as these reach the controls through the members. formLoad shows the tabs
// by position, so the order in which they are added here counts.
frmViewTransmittal::frmViewTransmittal()
{
    setObjectName(QStringLiteral("frmViewTransmittal"));
    setWindowTitle(QStringLiteral("Un/Transmitted Claims"));
    auto *layout = new QVBoxLayout(this);
    tabTransmittal = ui::make<QTabWidget>(this, QStringLiteral("tabTransmittal"));
    layout->addWidget(tabTransmittal);
    lblStatus = makeWaitLine(this);
    layout->addWidget(lblStatus);

    const auto tab = [this](const char *caption) {
        // Made without a parent: addTab gives the page to the tab widget, which owns it from then
        // on.
        auto *page = new QWidget;
        tabTransmittal->addTab(page, QString::fromLatin1(caption));
        return page;
    };
    // Adds its row at the foot of the layout as it stands at the call, so the received tab calls
    // it only after its row of marks.
    const auto exitButton = [this](QWidget *page, QVBoxLayout *pageLayout, int i) {
        auto *row = new QHBoxLayout;
        row->addStretch(1);
        cmdExit[i] = ui::make<QPushButton>(page, ui::arrayName(QStringLiteral("cmdExit"), i), QStringLiteral("Exit"));
        row->addWidget(cmdExit[i]);
        pageLayout->addLayout(row);
        ui::onClick(cmdExit[i], [this] { unload(); });
    };

    // Each tab: its search row, its list, and (below) its exit.
    struct ListTab {
        QWidget *page;
        QVBoxLayout *layout;
        SearchRow search;
        ui::ListGrid *grid;
    };
    const auto listTab = [&](const char *caption, int index, bool period, const QString &gridName) {
        QWidget *page = tab(caption);
        auto *pageLayout = new QVBoxLayout(page);
        const SearchRow row = searchRow(page, pageLayout, index, period);
        auto *grid = ui::make<ui::ListGrid>(page, gridName);
        grid->setFixedCols(0);
        pageLayout->addWidget(grid, 1);
        return ListTab{page, pageLayout, row, grid};
    };
    const ListTab sent = listTab("Transmitted Claims", 1, true, QStringLiteral("grdTransmit"));
    exitButton(sent.page, sent.layout, 0);
    // The two tuples pair by position. Both pickers have the same type, so swapping start and end
    // would compile and turn the period round.
    std::tie(txtSearch, cmbMedType, dtpDate1, dtpDate5, cmdSearch, grdTransmit) =
        std::tuple(sent.search.search, sent.search.type, sent.search.from, sent.search.to, sent.search.button, sent.grid);
    const ListTab unsent = listTab("Untransmitted Claims", 2, true, QStringLiteral("grdUntransmit"));
    exitButton(unsent.page, unsent.layout, 1);
    std::tie(txtSearch2, cmbMedType2, dtpDate2, dtpDate4, cmdSearch2, grdUntransmit) =
        std::tuple(unsent.search.search, unsent.search.type, unsent.search.from, unsent.search.to, unsent.search.button,
                   unsent.grid);
    const ListTab tagging = listTab("PHIC Received", 3, false, QStringLiteral("grdPHICReceived"));
    std::tie(txtSearch3, cmbMedType3, dtpDate3, cmdSearch3, grdPHICReceived) =
        std::tuple(tagging.search.search, tagging.search.type, tagging.search.from, tagging.search.button, tagging.grid);
    QWidget *received = tagging.page;
    QVBoxLayout *receivedLayout = tagging.layout;
    auto *marks = new QHBoxLayout;
    chkSelectAll = ui::make<QCheckBox>(received, QStringLiteral("chkSelectAll"), QStringLiteral("Select All"));
    chkShow = ui::make<QCheckBox>(received, QStringLiteral("chkShow"), QStringLiteral("Show Already Received"));
    marks->addWidget(chkSelectAll);
    marks->addWidget(chkShow);
    marks->addStretch(1);
    marks->addWidget(ui::make<QLabel>(received, QStringLiteral("lblReceived"), QStringLiteral("Date Received")));
    dtpReceived = ui::make<ui::DatePicker>(received, QStringLiteral("dtpReceived"));
    dtpReceived->setDisplayFormat(QStringLiteral("MM/dd/yyyy hh:mm AP"));
    dtpReceived->limitToClaimDays();
    marks->addWidget(dtpReceived);
    cmdSave = ui::make<QPushButton>(received, QStringLiteral("cmdSave"), QStringLiteral("Save"));
    marks->addWidget(cmdSave);
    receivedLayout->addLayout(marks);
    exitButton(received, receivedLayout, 2);

    ui::onClick(cmdSearch, [this] { cmdSearch_Click(); });
    ui::onClick(cmdSearch2, [this] { cmdSearch2_Click(); });
    ui::onClick(cmdSearch3, [this] { cmdSearch3_Click(); });
    connect(grdPHICReceived, &ui::ListGrid::cellClick, this, [this] { grdPHICReceived_Click(); });
    ui::onClick(chkSelectAll, [this] { chkSelectAll_Click(); });
    ui::onClick(chkShow, [this] { chkShow_Click(); });
    ui::onClick(cmdSave, [this] { cmdSave_Click(); });
    // The sent and unsent lists' search boxes type capitals.
    for (QLineEdit *box : {txtSearch, txtSearch2})
        ui::keysFollow(box, fmt::capital);
    ui::onChange(txtSearch, [this] { findName(*grdTransmit, 1, txtSearch->text()); });
    ui::onChange(txtSearch2, [this] { findName(*grdUntransmit, 1, txtSearch2->text()); });
    ui::onChange(txtSearch3, [this] { findName(*grdPHICReceived, 2, txtSearch3->text()); });
    resize(ui::twipsToPixels(12000), ui::twipsToPixels(6500));
}

// ViewType must be set before this runs: exactly "View" offers the transmitted and untransmitted
// tabs, any other value the received tab alone.
void frmViewTransmittal::formLoad()
{
    const bool view = ViewType == QLatin1String("View");
    tabTransmittal->setTabVisible(0, view);
    tabTransmittal->setTabEnabled(0, view);
    tabTransmittal->setTabVisible(1, view);
    tabTransmittal->setTabEnabled(1, view);
    tabTransmittal->setTabVisible(2, !view);
    tabTransmittal->setTabEnabled(2, !view);
    tabTransmittal->setCurrentIndex(view ? 0 : 2);

    const QStringList types = followup::membershipTypes();
    const QDateTime now = globals().gServerDate();
    for (QComboBox *combo : {cmbMedType, cmbMedType2, cmbMedType3}) {
        ui::Silently quiet{combo};
        ui::addItems(combo, types);
    }
    for (ui::DatePicker *picker : {dtpDate1, dtpDate5, dtpDate2, dtpDate4, dtpDate3, dtpReceived})
        picker->setValue(now);
    // Done before the reads and outside reportingFailure, so that the lists have their headings
    // even if the first read fails.
    followup::emptyList(*grdTransmit, kSentHeader, kSentWidths);
    followup::emptyList(*grdUntransmit, kSentHeader, kSentWidths);
    followup::emptyList(*grdPHICReceived, kReceivedHeader, kReceivedWidths);

    followup::reportingFailure([&] {
        db::Database &db = followup::sharedDb();
        if (view) {
            txtSearch->setFocus();
            cmbMedType->setCurrentIndex(0);
            cmbMedType2->setCurrentIndex(0);
            // The opening lists ask for today without a type, although the combo stands on its
            // first entry; the type counts once the clerk searches.
            bindList(*grdTransmit, followup::claimsTransmitted(db, TransmittedView::Sent, now.date(), now.date(), QString()),
                     kSentHeader, kSentWidths);
            bindList(*grdUntransmit,
                     followup::claimsTransmitted(db, TransmittedView::Unsent, now.date(), now.date(), QString()),
                     kSentHeader, kSentWidths);
        } else {
            txtSearch3->setFocus();
            // The opening list is the first type's, as a search of it.
            cmbMedType3->setCurrentIndex(0);
            listTagging();
        }
    });
}

// The claims are read before bindList is entered, so a read that fails leaves the list as it was.
void frmViewTransmittal::cmdSearch_Click()
{
    followup::reportingFailure([this] {
        bindList(*grdTransmit,
                 followup::claimsTransmitted(followup::sharedDb(), TransmittedView::SentSearch, dtpDate1->date(),
                                             dtpDate5->date(), followup::typePosition(cmbMedType->currentIndex())),
                 kSentHeader, kSentWidths);
    });
}

void frmViewTransmittal::cmdSearch2_Click()
{
    followup::reportingFailure([this] {
        bindList(*grdUntransmit,
                 followup::claimsTransmitted(followup::sharedDb(), TransmittedView::UnsentSearch, dtpDate2->date(),
                                             dtpDate4->date(), followup::typePosition(cmbMedType2->currentIndex())),
                 kSentHeader, kSentWidths);
    });
}

// Fills the received tab for the single day of dtpDate3 and the chosen type, and leaves in marks_
// the notes that cmdSave_Click hands to saveReceivedBatch. It catches no failure itself; its
// callers run it inside reportingFailure.
void frmViewTransmittal::listTagging()
{
    db::Database &db = followup::sharedDb();
    const auto read = [&] {
        return followup::claimsTransmitted(db, TransmittedView::Received, dtpDate3->date(), dtpDate3->date(),
                                           followup::typePosition(cmbMedType3->currentIndex()));
    };
    // Each claim's receipt is noted before the list that shows it is read:
    // the day's claims are found, noted, and the list shown read after.
    marks_.clear();
    // The keys are trimmed claim numbers, and a claim's first note is kept. If the first read
    // finds A and B and the second A, B and C, then A and B keep the notes taken between the reads
    // and C is added.
    const auto noteListed = [&](const db::Recordset &rs) {
        for (int r = 0; r < rs.recordCount(); ++r) {
            const QString claim = db::Recordset::toText(rs.valueAt(r, rs.fieldIndex(QStringLiteral("AdmNum")))).trimmed();
            if (!claim.isEmpty() && !marks_.contains(claim))
                marks_.emplace(claim, followup::noteReceived(db, claim));
        }
    };
    noteListed(read());
    const db::Recordset rs = read();
    noteListed(rs);
    // A day without claims empties the list, so that nothing of another day
    // is marked and saved under this one.
    bindList(*grdPHICReceived, rs, kReceivedHeader, kReceivedWidths);
    Grid_Init();
}

void frmViewTransmittal::cmdSearch3_Click()
{
    followup::reportingFailure([this] { listTagging(); });
}

// One of the two is enough: a row with a claim number or a patient's name passes. This keeps marks
// off rows that hold no claim.
bool frmViewTransmittal::CompleteRow(int row) const
{
    return !(grdPHICReceived->textMatrix(row, 1).isEmpty() && grdPHICReceived->textMatrix(row, 2).isEmpty());
}

bool frmViewTransmittal::marked(int row) const
{
    return grdPHICReceived->textMatrix(row, kMarkCol) == u"1";
}

// The one place where a mark changes. The text in column 9 is what marked() and Save go by; the
// picture and the colour only show it, so the three are set together.
void frmViewTransmittal::setMark(int row, bool on)
{
    grdPHICReceived->setTextMatrix(row, kMarkCol, on ? QStringLiteral("1") : QStringLiteral("0"));
    grdPHICReceived->setCellPicture(row, 0, on ? followup::pictures::accept() : followup::pictures::empty());
    grdPHICReceived->setRowBackColor(row, on ? kMarkedColour : QColor());
}

void frmViewTransmittal::Grid_Init()
{
    ui::RedrawPaused paused(*grdPHICReceived);
    // Gives the grid columns 0 to 9, so that the mark column exists before setMark writes to it.
    grdPHICReceived->setCols(static_cast<int>(kReceivedWidths.size()));
    followup::formatList(*grdPHICReceived, kReceivedHeader, kReceivedWidths);
    const int last = grdPHICReceived->rows() - 1;
    for (int r = 1; r <= last; ++r) {
        if (!CompleteRow(r))
            continue;
        setMark(r, false);
    }
    showReceived();
    // When the last claim is a received one, the grid gets one row more: with three claims `last`
    // is 3, the grid has 4 rows with its heading, and setRows(5) adds one.
    if (last >= 1 && grdPHICReceived->textMatrix(last, kReceivedCol) == u"1")
        grdPHICReceived->setRows(last + 2);
}

// Works on the rows flagged "1" and leaves the others untouched. It does not pause the redraw
// itself; both callers do.
void frmViewTransmittal::showReceived()
{
    const bool show = chkShow->isChecked();
    for (int r = 1; r < grdPHICReceived->rows(); ++r) {
        if (grdPHICReceived->textMatrix(r, kReceivedCol) != u"1")
            continue;
        // A claim hidden again loses its mark: Save writes only into claims
        // the clerk sees marked.
        if (!show && marked(r))
            setMark(r, false);
        grdPHICReceived->setGridRowHidden(r, !show);
    }
}

void frmViewTransmittal::grdPHICReceived_Click()
{
    // Row 0 is the heading; it and rows without a claim take no mark.
    const int r = grdPHICReceived->row();
    if (r < 1 || !CompleteRow(r))
        return;
    setMark(r, !marked(r));
}

void frmViewTransmittal::chkSelectAll_Click()
{
    const bool all = chkSelectAll->isChecked();
    ui::RedrawPaused paused(*grdPHICReceived);
    // Only the rows the clerk sees: a claim received already stays as it
    // is while it is hidden.
    for (int r = 1; r < grdPHICReceived->rows(); ++r)
        if (CompleteRow(r) && !grdPHICReceived->gridRowHidden(r))
            setMark(r, all);
}

void frmViewTransmittal::chkShow_Click()
{
    ui::RedrawPaused paused(*grdPHICReceived);
    showReceived();
}

// Gathers the marked claims, then saves and reads the list again in one guarded step. If the save
// throws, listTagging is not reached, and both the marks on the grid and the notes in marks_ stay
// as they were.
void frmViewTransmittal::cmdSave_Click()
{
    // The numbers are trimmed below as the keys of marks_ are, so that the two can be matched.
    QStringList claims;
    for (int r = 1; r < grdPHICReceived->rows(); ++r)
        if (marked(r) && CompleteRow(r))
            claims << grdPHICReceived->textMatrix(r, kClaimCol).trimmed();
    followup::reportingFailure(lblStatus, [&] {
        followup::saveReceivedBatch(followup::sharedDb(), marks_, claims, dtpReceived->value());
        listTagging();
    });
}

// Moves to the first row below the heading whose text in `col` starts with what was typed, and
// scrolls it to the top. A result below 1 means no match, and the current row stays.
void frmViewTransmittal::findName(ui::ListGrid &grid, int col, const QString &typed)
{
    ui::RedrawPaused paused(grid);
    const int found = followup::firstStartingWith(1, grid.rows() - 1, typed,
                                                  [&grid, col](int r) { return grid.textMatrix(r, col); });
    if (found < 1)
        return;
    grid.setRow(found);
    grid.setTopRow(found);
}

} // namespace cd
