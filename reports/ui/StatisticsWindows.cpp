/*
 * Builds a window of count grids for one report period, fills them from the database, saves them
 * and opens the printed front or back part. A row of rules picked by the window's kind sets the
 * caption, the sections and whether there is a search button, so the window classes differ only in
 * the kind they pass. The constructor makes the controls, and formLoad must then shape the grids
 * before any load. Loading and saving reach the grids through one small cell adapter. Each load
 * notes the state of the stored report, and the next save hands that note back.
 */
#include "reports/ui/StatisticsWindows.h"

#include "common/Globals.h"
#include "common/Navigator.h"
#include "common/ui/ApprovalDialog.h"
#include "common/ui/FailureReport.h"
#include "platform/db/DbError.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DateControls.h"
#include "platform/ui/Events.h"
#include "platform/ui/GridEntry.h"
#include "platform/ui/Ui.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace cd {

// The window's grids as the statistics core's cells.
class StatisticsEditor::GridCells : public stats::Cells {
public:
    explicit GridCells(const StatisticsEditor &window) : window_(window) {}
    QString text(int section, int row, int col) const override { return window_.grid(section)->textMatrix(row, col); }
    void setText(int section, int row, int col, const QString &text) override
    {
        // Writes go through although the window is held as const, because the grid is reached
        // through a pointer.
        window_.grid(section)->setTextMatrix(row, col, text);
    }

private:
    // A reference, not a copy: an adapter is made on the stack for one operation and must not
    // outlive its window.
    const StatisticsEditor &window_;
};

namespace {

// The narrowest a grid is laid out at: its section's rule gives every column
// at least the width of its caption.
int narrowestWidth(const ui::GridEntry &g, const stats::Section &s)
{
    const QHeaderView *header = g.horizontalHeader();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    // The pixels each column's caption needs, with the header margin on both sides; a grid without
    // a fixed row, or an empty caption, asks for 0.
    std::vector<int> captions;
    int inside = 0;
    for (int c = 0; c < g.cols(); ++c) {
        const QString caption = g.fixedRows() > 0 ? g.textMatrix(0, c) : QString();
        captions.push_back(caption.isEmpty() ? 0 : header->fontMetrics().horizontalAdvance(caption) + 2 * margin);
        inside += captions.back();
    }
    // Tries a grid width against the section's own sharing rule, which works in twips, so each
    // share is turned back into pixels before it is compared.
    const auto fits = [&](int pixels) {
        const std::vector<int> widths = s.colWidths(ui::pixelsToTwips(pixels, &g));
        for (size_t c = 0; c < widths.size() && c < captions.size(); ++c)
            if (ui::twipsToPixels(widths[c], &g) < captions[c])
                return false;
        return true;
    };
    // The sum of the captions is only the starting point, since the rule may share the width
    // differently. With captions of 40 and 100 and equal shares, 140 gives 70 each and fails, and
    // the search stops at 200. The cap ends the loop when the rule never gives some column enough.
    while (!fits(inside) && inside < 4 * ui::kSmallestScreen.width())
        ++inside;
    return inside + 2 * g.frameWidth();
}

} // namespace

// The grids made here are still unshaped and empty; columns, rows and texts come in formLoad.
StatisticsEditor::StatisticsEditor(stats::Window window) : rules_(stats::rules(window))
{
    setObjectName(rules_.name);
    setWindowTitle(rules_.caption);
    // A layout larger than a small screen scrolls.
    auto *layout = new QVBoxLayout(ui::scrollPage(this));

    // The period, and the buttons that save and print it.
    auto *top = new QHBoxLayout;
    auto *fraPeriod = ui::make<QGroupBox>(this, QStringLiteral("fraPeriod"), QStringLiteral("&Report Period"));
    auto *periodLayout = new QHBoxLayout(fraPeriod);
    auto *lblStart = ui::make<QLabel>(fraPeriod, QStringLiteral("lblStart"), QStringLiteral("Start"));
    periodLayout->addWidget(lblStart);
    dpStart = ui::make<ui::DatePicker>(fraPeriod, QStringLiteral("dpStart"));
    lblStart->setBuddy(dpStart); // names the picker in its messages
    periodLayout->addWidget(dpStart);
    auto *lblEnd = ui::make<QLabel>(fraPeriod, QStringLiteral("lblEnd"), QStringLiteral("End"));
    periodLayout->addWidget(lblEnd);
    dpEndDate = ui::make<ui::DatePicker>(fraPeriod, QStringLiteral("dpEndDate"));
    lblEnd->setBuddy(dpEndDate);
    periodLayout->addWidget(dpEndDate);
    if (rules_.hasSearch) {
        cmdSearch = ui::make<QPushButton>(fraPeriod, QStringLiteral("cmdSearch"), QStringLiteral("Search"));
        periodLayout->addWidget(cmdSearch);
    }
    top->addWidget(fraPeriod);
    lblStatus = makeWaitLine(this);
    top->addWidget(lblStatus, 1);
    chkNewFormat = ui::make<QCheckBox>(this, QStringLiteral("chkNewFormat"), QStringLiteral("New Mandatory"));
    chkNewFormat->setStyleSheet(QStringLiteral("color: red"));
    top->addWidget(chkNewFormat);
    cmdFront = ui::make<QPushButton>(this, QStringLiteral("cmdFront"), QStringLiteral("Generate &Front Part"));
    cmdBack = ui::make<QPushButton>(this, QStringLiteral("cmdBack"), QStringLiteral("Generate &Back Part"));
    top->addWidget(cmdFront);
    top->addWidget(cmdBack);
    layout->addLayout(top);

    // The sections in two columns, about half the rows in each.
    int totalRows = 0;
    for (const stats::Section &s : rules_.sections)
        totalRows += s.rows;
    auto *columns = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    auto *right = new QVBoxLayout;
    int leftRows = 0;
    bool toLeft = true;
    for (const stats::Section &s : rules_.sections) {
        // Once a section goes right, all later ones follow, so the sections keep their order down
        // the left column and then the right. With 4, 10 and 2 rows (16 in all), the first stays
        // left as 8 <= 16 and the second goes right as 28 > 16. The third would still fit on the
        // left (12 <= 16) but goes right too.
        toLeft = toLeft && 2 * (leftRows + s.rows) <= totalRows;
        if (toLeft)
            leftRows += s.rows;
        auto *frame = ui::make<QGroupBox>(this, QStringLiteral("fra") + s.grid.mid(2), s.frame);
        auto *frameLayout = new QVBoxLayout(frame);
        auto *g = ui::make<ui::GridEntry>(frame, s.grid);
        frameLayout->addWidget(g);
        // Kept in the order of rules_.sections, as the same section index is used for both.
        grids_.push_back(g);
        (toLeft ? left : right)->addWidget(frame);
    }
    left->addStretch(1);
    right->addStretch(1);
    // The two columns share the page's width alike.
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    layout->addLayout(columns, 1);

    for (ui::DatePicker *picker : {dpStart, dpEndDate}) {
        ui::enterMovesOn(picker);
        // A start after the end keeps the focus in the picker being left.
        ui::onValidate(picker, [this](bool &cancel) { dpPeriod_Validate(cancel); });
    }
    if (cmdSearch)
        ui::onClick(cmdSearch, [this] { cmdSearch_Click(); });
    ui::onClick(cmdFront, [this] { cmdFront_Click(); });
    ui::onClick(cmdBack, [this] { cmdBack_Click(); });
    if (!rules_.hasSearch) {
        // Every change of a date loads the period's stored rows again.
        ui::onChange(dpStart, [this] {
            // formLoad sets both pickers while ready_ is false; without this test each of those
            // changes would start a load before the grids are set up.
            if (ready_)
                LoadMandatoryData();
        });
        ui::onChange(dpEndDate, [this] {
            if (ready_)
                LoadMandatoryData();
        });
    }
}

StatisticsEditor::~StatisticsEditor() = default;

// Read from the pickers at every call, dates only, so a caller that needs one fixed period across
// several steps keeps its own copy.
stats::Period StatisticsEditor::period() const { return {dpStart->value().date(), dpEndDate->value().date()}; }

void StatisticsEditor::setUpGrid(int section)
{
    const stats::Section &s = rules_.sections.at(static_cast<size_t>(section));
    ui::GridEntry *g = grid(section);
    g->setCols(s.cols);
    g->setFixedCols(s.fixedCols);
    g->setFormatString(s.formatString);
    // The columns share out the width the grid is laid out at, by the
    // section's rule: a window narrower than the design's keeps every column
    // inside its grid, which has no scroll bar of its own.
    g->setColumnLayout([s](int gridTwips) { return s.colWidths(gridTwips); });
    g->setColLocked(0, true);
    if (s.lockDescription)
        g->setColLocked(s.descCol, true);
    // Only the two count columns get the count input type; their alignment is changed only where
    // the section asks for it.
    for (int c : {s.nhipCol, s.nonNhipCol}) {
        if (s.leftAlignCounts)
            g->setColAlignment(c, ui::Alignment::Left);
        g->setColInputType(c, ui::GridEntry::Count);
    }
    g->setRows(s.rows);
    g->setScrollBars(0);
    // Every row shows: the grid is as tall as its rows. It asks for its
    // design's width and takes what the window has, never less than its
    // captions need: below that the page scrolls sideways to it.
    int height = 2 * g->frameWidth() + g->horizontalHeader()->sizeHint().height();
    // Row 0 is the header, already counted by its size hint, hence rows - 1. With 11 rows of 20
    // pixels, a header of 24 and a frame of 1, the height is 2 + 24 + 200 = 226.
    height += (s.rows - 1) * g->verticalHeader()->defaultSectionSize();
    g->setFixedHeight(height);
    g->setPreferredWidth(ui::twipsToPixels(s.width, g));
    // Must come after the columns and the format string are set, because it measures the column
    // count and the row 0 captions as they stand now.
    g->setMinimumWidth(narrowestWidth(*g, s));
}

void StatisticsEditor::formLoad()
{
    // Holds back the date handlers until the grids are shaped and their fixed texts written; the
    // single load at the end then fills them for today.
    ready_ = false;
    const QDateTime now = QDateTime::currentDateTime();
    dpStart->setValue(now);
    dpEndDate->setValue(now);
    for (int s = 0; s < static_cast<int>(rules_.sections.size()); ++s)
        setUpGrid(s);
    GridCells cells(*this);
    stats::writeFixedTexts(rules_, cells);
    chkNewFormat->setChecked(true);
    ready_ = true;
    LoadMandatoryData();
}

// Shared by every way of loading; the kind alone tells the statistics core which figures to bring.
// The inner block ends the wait cursor before a problem found by the load is shown.
void StatisticsEditor::loadPeriod(stats::Load kind)
{
    QString problem;
    {
        ui::WaitCursor wait;
        try {
            GridCells cells(*this);
            // Noted before the rows are read: a save from elsewhere that lands between the two
            // steps then differs from the note instead of being taken as already seen.
            shown_ = stats::noteReport(globals().db(), period());
            problem = stats::load(globals().db(), rules_, kind, period(), cells).message(rules_);
        } catch (const db::DbError &e) {
            ui::msgBox(e.message(), ui::Buttons::OK | ui::Icon::Critical);
            return;
        }
    }
    if (!problem.isEmpty())
        ui::msgBox(problem, ui::Buttons::OK | ui::Icon::Exclamation);
}

void StatisticsEditor::LoadMandatoryData()
{
    // The kind of window decides what a plain load means: the Mandatory window asks for a new
    // report, the other for its stored rows.
    loadPeriod(rules_.window == stats::Window::Mandatory ? stats::Load::NewReport : stats::Load::Stored);
}

void StatisticsEditor::LoadMandatoryData_Exists() { loadPeriod(stats::Load::SavedReport); }

// Returns true only when the rows were saved; each failure caught here ends in one message and
// false, which stops the printing.
bool StatisticsEditor::SaveStatisticsReport()
{
    // Closes a cell still being edited, so that its text is in the grid before the rows are
    // collected.
    for (ui::GridEntry *g : grids_)
        g->endEdit();
    const stats::Period p = period();
    QString problem;
    try {
        // Both wait signs live inside the try, so they are gone before a handler runs and before
        // the message box opens.
        ui::WaitCursor wait;
        const WaitLine waiting(lblStatus);
        GridCells cells(*this);
        // All rows are collected before the database is touched; if this throws, saveReport is not
        // reached.
        const std::vector<stats::StoredRow> rows = stats::savePlan(rules_, cells);
        stats::saveReport(globals().db(), shown_, p, rows);
        return true;
    } catch (const stats::CountError &e) {
        problem = e.message();
    } catch (const RecordChanged &e) {
        problem = e.text();
    } catch (const db::DbError &e) {
        // Another workstation's save, in the clerk's words.
        problem = claimBeingSavedElsewhere(e).value_or(e.message());
    }
    ui::msgBox(QStringLiteral("The report of %1 - %2 was not saved and nothing was printed.\n\n%3")
                   .arg(p.startText(), p.endText(), problem),
               ui::Buttons::OK | ui::Icon::Critical);
    return false;
}

// Without a saved report it loads at once. With one it asks first: Yes loads afresh, any other
// answer brings back the saved figures. If the check itself fails, the grids stay as they are.
void StatisticsEditor::cmdSearch_Click()
{
    bool saved = false;
    try {
        saved = stats::hasSavedReport(globals().db(), period());
    } catch (const db::DbError &e) {
        ui::msgBox(e.message(), ui::Buttons::OK | ui::Icon::Critical);
        return;
    }
    if (!saved) {
        LoadMandatoryData();
        return;
    }
    if (ui::msgBox(stats::generateAgainQuestion(period()), ui::Buttons::YesNo,
                   QString::fromLatin1(stats::GenerateAgainTitle)) == ui::Answer::Yes)
        LoadMandatoryData();
    else
        LoadMandatoryData_Exists();
}

// Approval comes first, then the save, then the viewer, and a refusal or failure at either step
// ends it. Both buttons save all the sections, whichever part is printed.
void StatisticsEditor::print(bool front)
{
    if (!askSupervisorApproval(front ? rules_.frontRemarks : rules_.backRemarks))
        return;
    if (!SaveStatisticsReport())
        return;
    const HospitalSettings &settings = globals().settings;
    // The new-format check box matters only to the front part; the back part takes the
    // administrator's name and title from the settings instead.
    const nav::ViewerInputs inputs = front ? stats::frontPageInputs(rules_, period(), chkNewFormat->isChecked())
                                           : stats::backPageInputs(period(), settings.Administrator, settings.AdminTitle);
    ui::WaitCursor wait;
    nav::navigator().showViewer(nav::Viewer::frmView, inputs, true);
}

void StatisticsEditor::cmdFront_Click() { print(true); }
void StatisticsEditor::cmdBack_Click() { print(false); }

// Serves both pickers and judges the two dates together; cancel is left untouched when they are in
// order. With both on the 10th, a start moved to the 15th holds the focus, so a later period is
// entered from its end date.
void StatisticsEditor::dpPeriod_Validate(bool &cancel)
{
    if (stats::inOrder(period()))
        return;
    ui::msgBox(QString::fromLatin1(stats::PeriodMessage), ui::Buttons::OK | ui::Icon::Exclamation,
               QString::fromLatin1(stats::PeriodTitle));
    cancel = true;
}

frmMandatory::frmMandatory() : StatisticsEditor(stats::Window::Mandatory) {}

frmStatistics::frmStatistics() : StatisticsEditor(stats::Window::Statistics) {}

} // namespace cd
