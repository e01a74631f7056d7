/*
 * Four Qt windows over computation cores: distributing an insurer's amount, allocating it by hand,
 * marking over-medication, and searching a medicine list. A constructor builds and wires the
 * controls; formLoad then makes a new core, copies the caller's inputs into it and runs its
 * Form_Load. In the first three windows most events go through act, which runs the core action,
 * reports a failure, redraws from the core's fields in refresh, and closes the window if
 * closeRequested is set. The core therefore holds the state and the controls mirror it. The
 * functions at the end set a window's inputs before showing it modally, because formLoad reads
 * them.
 */
#include "computation/ui/CompensableWindows.h"

#include "common/ui/ApprovalDialog.h"
#include "common/Globals.h"
#include "common/ui/FailureReport.h"
#include "computation/CaseRateComputation.h"
#include "platform/fmt/KeyRules.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Events.h"
#include "platform/ui/GridFormat.h"
#include "platform/ui/ListCellEditor.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/Ui.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <array>
#include <tuple>

namespace cd {

namespace {

// The core's key code of an arrow key of the original's codes; 0 for another key.
int arrowKey(int keyCode)
{
    // The two key codings differ, so the cores can rely on Qt's codes whatever the event layer
    // delivers. Zero is not the code of a Qt arrow key, which lets callers test the result as a
    // yes or no and leave other keys to the editor.
    switch (keyCode) {
    case ui::keys::Up:
        return Qt::Key_Up;
    case ui::keys::Down:
        return Qt::Key_Down;
    case ui::keys::Left:
        return Qt::Key_Left;
    case ui::keys::Right:
        return Qt::Key_Right;
    default:
        return 0;
    }
}

// Runs a core action as the window's handler: a failure is told, the
// window shows the core again after.
void run(const std::function<void()> &action)
{
    // A throw ends the action midway, but it stops here, so actOn still goes on to refresh and to
    // the close test. The window then shows whatever state the core had reached. Exceptions not
    // derived from std::exception pass through.
    try {
        action();
    } catch (const std::exception &e) {
        computation::CaseRateComputation::reportError(e);
    }
}

// Takes two grid columns, the caption in col and the value in col + 1, so callers must step col by
// two. Only the value label is returned; the caption keeps its text and is owned by the layout's
// window.
QLabel *bannerRow(QWidget *parent, QGridLayout *grid, int row, int col, const QString &caption, const QString &name)
{
    grid->addWidget(ui::make<QLabel>(parent, name + QStringLiteral("Caption"), caption), row, col);
    auto *value = ui::make<QLabel>(parent, name);
    grid->addWidget(value, row, col + 1);
    return value;
}

// Three formLoad methods hand this to their core as its approve callback, so the core asks through
// a plain function returning bool and the dialog stays on this side.
bool approvedBySupervisor(const QString &remarks) { return askSupervisorApproval(remarks); }

// The patient banner's four value labels, laid out with their captions.
std::array<QLabel *, 4> addBanner(QWidget *window, QVBoxLayout *layout)
{
    auto *banner = new QGridLayout;
    layout->addLayout(banner);
    // The order here is a contract: showBanner writes by index, and two constructors unpack the
    // array into lblName, lblIDNum, lblAdmDate and lblDcrDate in this same order. Swapping two
    // entries would still compile and put the texts under the wrong captions.
    return {bannerRow(window, banner, 0, 0, QStringLiteral("Patient Name:"), QStringLiteral("lblName")),
            bannerRow(window, banner, 0, 2, QStringLiteral("Admission #   :"), QStringLiteral("lblIDNum")),
            bannerRow(window, banner, 1, 0, QStringLiteral("Adm. Date   :"), QStringLiteral("lblAdmDate")),
            bannerRow(window, banner, 1, 2, QStringLiteral("Dcr. Date     :"), QStringLiteral("lblDcrDate"))};
}

// A template because the cores share no type here: any core with these four text members fits. The
// distribution and over-medication windows both use it.
template <class Core> void showBanner(const std::array<QLabel *, 4> &labels, const Core &c)
{
    labels[0]->setText(c.lblName);
    labels[1]->setText(c.lblIDNum);
    labels[2]->setText(c.lblAdmDate);
    labels[3]->setText(c.lblDcrDate);
}

// A list whose cell editor hands the cell entered, Enter with its text and
// the arrows to the core (through the window's act).
template <class Core>
void wireCellEditor(QObject *window, ui::ListGrid *grid, ui::ListCellEditor *editor,
                    const std::function<void(const std::function<void(Core &)> &)> &act)
{
    // The lambdas capture grid and act by value because the connections outlive this call. Row and
    // column are read when the action runs, not when it is wired. Connecting cellClick as well as
    // enterCell lets a click on the cell that is already current reach the core too.
    const auto entered = [grid, act] { act([grid](Core &c) { c.enterCell(grid->row(), grid->col()); }); };
    QObject::connect(grid, &ui::ListGrid::enterCell, window, entered);
    QObject::connect(grid, &ui::ListGrid::cellClick, window, entered);
    // The cells it edits are amounts (and counts): the keys of an amount,
    // typed or pasted.
    ui::onKeyPress(editor, [editor, act](int &ascii) {
        // Any key but Enter is replaced by what amountKey returns for the text and cursor
        // position, and never reaches the core. The core sees the typing only when Enter hands it
        // over.
        if (ascii != ui::keys::Enter) {
            ascii = fmt::amountKey(editor->text(), editor->cursorPosition(), ascii);
            return;
        }
        // Zeroing the key consumes Enter here. The text is copied before act because the refresh
        // that follows may hide the editor or give it another text.
        ascii = 0;
        const QString typed = editor->text();
        act([typed](Core &c) { c.editorEnter(typed); });
    });
    // Pasted text raises no key press for each character, so the same rule has to be attached to
    // the text as well.
    ui::textKeepsKeyRule(editor, fmt::amountKey);
    ui::onKeyDown(editor, [act](int &key, Qt::KeyboardModifiers) {
        const int arrow = arrowKey(key);
        // Left and Right are taken as well as Up and Down, so in these grids the arrows go to the
        // core instead of moving the caret. Other keys return before key is cleared and keep their
        // normal effect.
        if (!arrow)
            return;
        key = 0;
        act([arrow](Core &c) { c.editorArrow(arrow); });
    });
}

// The cell editor as the core has it: open over the current cell with the
// core's text of it (the cell's, or the typing a refusal kept), or hidden.
void showEditor(ui::ListCellEditor *editor, bool visible, const QString &text)
{
    if (!visible) {
        editor->hide();
        return;
    }
    // The text is compared after opening and set only if it differs, so a refresh that changes
    // nothing leaves the caret and selection alone. If the editor holds 150 and the core says
    // 150.00, the text is replaced and selected, and the next key typed overwrites it.
    editor->open();
    if (editor->text() != text) {
        editor->setText(text);
        editor->selectAll();
    }
}

// Runs a core action as a window's handler, shows the core again and
// closes the window when the core asks.
// A write that waits for another workstation's save of the claim says so
// in the window's status line meanwhile.
template <class Core>
void actOn(ui::Dialog &window, const std::unique_ptr<Core> &core, const std::function<void()> &action,
           const std::function<void()> &refresh, QLabel *status)
{
    // Controls are wired in the constructors but the core is made in formLoad, so an event can
    // arrive before there is one. Returning here is what lets the lambdas given to act dereference
    // core_ without a test of their own.
    if (!core)
        return;
    {
        // The inner braces matter: the wait line ends with the action, before refresh redraws the
        // window and before it may close.
        const WaitLine waiting(status);
        run(action);
    }
    refresh();
    // Closing comes last, after the redraw, so nothing in this function touches the core once
    // unload has run.
    if (core->closeRequested)
        window.unload();
}

} // namespace

// Copies a core's cell table onto a grid. Grid row r always shows core row r, also when rows are
// hidden, so a row number read back from the grid can be given to the core unchanged. Leaving
// hidden out must mean that no row is hidden, as an index past its end counts as shown.
void showCells(ui::ListGrid &grid, const computation::CellGrid &cells, const std::vector<bool> &hidden)
{
    // Drawing stays off until the last line, so the half-filled grid is not painted. An early
    // return added in between would leave it off.
    grid.setRedraw(false);
    // Keeps the header and at least one row below it. A table with just its header has 1 row, so
    // the grid gets 2, and the fill loop writes empty text into row 1.
    grid.setRows(std::max(cells.rows(), 2));
    grid.setCols(cells.cols());
    // The format string goes first so that explicit widths and the cell texts written below have
    // the last word. An empty one leaves the grid's format as it is.
    if (!cells.formatString.isEmpty())
        grid.setFormatString(cells.formatString);
    // A column beyond the end of colWidths, or with a negative width there, keeps the width it
    // has. Zero is a real width and is applied.
    for (int c = 0; c < cells.cols(); ++c)
        if (c < static_cast<int>(cells.colWidths.size()) && cells.colWidths[static_cast<size_t>(c)] >= 0)
            grid.setColWidth(c, cells.colWidths[static_cast<size_t>(c)]);
    for (int r = 0; r < grid.rows(); ++r)
        for (int c = 0; c < cells.cols(); ++c)
            grid.setTextMatrix(r, c, r < cells.rows() ? cells.text(r, c) : QString());
    // Starts at 1 so the header cannot be hidden. Each other row is set either way, which brings
    // back rows hidden by an earlier call: with 5 rows and 3 flags, rows 3 and 4 are shown.
    for (int r = 1; r < grid.rows(); ++r)
        grid.setGridRowHidden(r, r < static_cast<int>(hidden.size()) && hidden[static_cast<size_t>(r)]);
    // The cursor moves only to a data row that exists. A core row of 0 or one past the end leaves
    // the grid's own position.
    if (cells.row >= 1 && cells.row < grid.rows())
        grid.setRow(cells.row);
    if (cells.col >= 0 && cells.col < grid.cols())
        grid.setCol(cells.col);
    grid.setRedraw(true);
}

// ---------------------------------------------------------------------------
// Distribution of the insurer's amount
// ---------------------------------------------------------------------------

PhicAmountWindow::PhicAmountWindow(computation::DistributionWindow which) : which_(which)
{
    const computation::DistributionRules &rules = computation::distributionRules(which);
    setObjectName(rules.window);
    setWindowTitle(rules.caption);
    auto *layout = new QVBoxLayout(this);
    banner_ = addBanner(this, layout);
    // tuple_cat turns the array into a tuple that tie can assign from. The named pointers and
    // banner_ then refer to the same four labels.
    std::tie(lblName, lblIDNum, lblAdmDate, lblDcrDate) = std::tuple_cat(banner_);

    auto *search = new QHBoxLayout;
    search->addWidget(ui::make<QLabel>(this, QStringLiteral("lblSearch"), QStringLiteral("Search by:")));
    // Both selectors are built in either case and one is hidden, so refresh can set both without
    // asking which is in use. Both send a plain index to selectCategory, so the order of the items
    // is what gives a choice its meaning.
    const bool options = rules.openingBySite;
    for (int i = 0; i < rules.categories.size(); ++i) {
        auto *option = ui::make<QRadioButton>(this, ui::arrayName(QStringLiteral("OptSearch"), i), rules.categories[i]);
        option->setVisible(options);
        search->addWidget(option);
        OptSearch.push_back(option);
        ui::onClick(option, [this, i] { act([this, i] { core_->selectCategory(i); }); });
    }
    cmbSearch = ui::make<QComboBox>(this, QStringLiteral("cmbSearch"));
    cmbSearch->addItems(options ? QStringList{QStringLiteral("All"), QStringLiteral("Drugs"), QStringLiteral("Others"),
                                              QStringLiteral("OR")}
                                : rules.categories);
    cmbSearch->setVisible(!options);
    search->addWidget(cmbSearch);
    search->addStretch(1);
    layout->addLayout(search);
    ui::onClick(cmbSearch, [this] { act([this] { core_->selectCategory(cmbSearch->currentIndex()); }); });

    grdPHICAmount = ui::make<ui::ListGrid>(this, QStringLiteral("grdPHICAmount"));
    grdPHICAmount->setFixedRows(1);
    grdPHICAmount->setFixedCols(0);
    layout->addWidget(grdPHICAmount, 1);
    txtEntry = new ui::ListCellEditor(grdPHICAmount, ui::ListCellEditor::Commit::OnEnter);
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    txtEntry->hide();

    auto *figures = new QGridLayout;
    lblPhic = ui::make<QLabel>(this, QStringLiteral("lblPhic"), QStringLiteral("PHIC AMOUNT:"));
    lblPHICAmount = ui::make<QLabel>(this, QStringLiteral("lblPHICAmount"));
    lblCompensable = ui::make<QLabel>(this, QStringLiteral("lblCompensable"), QStringLiteral("Total Compensable :"));
    lblTotalCompensable = ui::make<QLabel>(this, QStringLiteral("lblTotalCompensable"));
    lblAmount = ui::make<QLabel>(this, QStringLiteral("lblAmount"), QStringLiteral("AMOUNT LEFT:"));
    lblAmountLeft = ui::make<QLabel>(this, QStringLiteral("lblAmountLeft"));
    figures->addWidget(lblPhic, 0, 0);
    figures->addWidget(lblPHICAmount, 0, 1);
    figures->addWidget(lblCompensable, 0, 2);
    figures->addWidget(lblTotalCompensable, 0, 3);
    figures->addWidget(lblAmount, 0, 4);
    figures->addWidget(lblAmountLeft, 0, 5);
    layout->addLayout(figures);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdDistribute = ui::make<QPushButton>(this, QStringLiteral("cmdDistribute"), QStringLiteral("&Distribute"));
    cmdSave = ui::make<QPushButton>(this, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    // The first ampersand marks the shortcut letter; the doubled one is shown as a single
    // character, so the button reads Part 3 & 4.
    cmdPart34 = ui::make<QPushButton>(this, QStringLiteral("cmdPart34"), QStringLiteral("&Part 3 && 4"));
    cmdCancel = ui::make<QPushButton>(this, QStringLiteral("cmdCancel"), QStringLiteral("E&xit"));
    for (QPushButton *b : {cmdDistribute, cmdSave, cmdPart34, cmdCancel})
        buttons->addWidget(b);
    lblStatus = makeWaitLine(this);
    layout->addWidget(lblStatus);
    layout->addLayout(buttons);
    // Sizes are given in twips, 1440 to the inch: 11000 by 7000 is about 7.6 by 4.9 inches before
    // conversion to pixels.
    resize(ui::twipsToPixels(11000), ui::twipsToPixels(7000));

    ui::onClick(cmdDistribute, [this] { act([this] { core_->cmdDistribute_Click(); }); });
    ui::onClick(cmdSave, [this] { act([this] { core_->cmdSave_Click(); }); });
    ui::onClick(cmdPart34, [this] { act([this] { core_->cmdPart34_Click(); }); });
    ui::onClick(cmdCancel, [this] { act([this] { core_->cmdCancel_Click(); }); });
    // Adapts the window's act, which takes an action without arguments, to one that receives the
    // core. The core type is spelled out because it cannot be deduced from a lambda. f is captured
    // by value, and *core_ is evaluated inside act, after its null test.
    wireCellEditor<computation::PhicDistribution>(
        this, grdPHICAmount, txtEntry,
        [this](const std::function<void(computation::PhicDistribution &)> &f) { act([this, f] { f(*core_); }); });
}

PhicAmountWindow::~PhicAmountWindow() = default;

void PhicAmountWindow::formLoad()
{
    // A new core for each load drops the state of an earlier one. The inputs and the approve
    // callback must be in place before Form_Load, which runs through act so that a failure is
    // reported and a close request made while loading is honoured.
    core_ = std::make_unique<computation::PhicDistribution>(globals().db(), which_);
    core_->IdNum = IdNum;
    core_->approve = approvedBySupervisor;
    act([this] { core_->Form_Load(); });
}

void PhicAmountWindow::act(const std::function<void()> &action)
{
    actOn(*this, core_, action, [this] { refresh(); }, lblStatus);
}

void PhicAmountWindow::refresh()
{
    const computation::PhicDistribution &c = *core_;
    showBanner(banner_, c);
    {
        // Signals are blocked while the selectors are set, so that showing the core's category is
        // not taken for a new choice, which would call selectCategory and refresh again from
        // inside this refresh.
        const QSignalBlocker block(cmbSearch);
        for (size_t i = 0; i < OptSearch.size(); ++i) {
            const QSignalBlocker b(OptSearch[i]);
            OptSearch[i]->setChecked(static_cast<int>(i) == c.category);
        }
        if (!OptSearch.empty())
            OptSearch[0]->setEnabled(c.allSelectable);
        cmbSearch->setCurrentIndex(c.category);
    }
    showCells(*grdPHICAmount, c.grdPHICAmount);
    cmdDistribute->setEnabled(c.cmdDistribute);
    cmdSave->setEnabled(c.cmdSave);
    cmdPart34->setEnabled(c.cmdPart34);
    const bool balance = c.rules().balanceCheck;
    for (QLabel *l : {lblPhic, lblPHICAmount, lblCompensable, lblTotalCompensable})
        l->setVisible(c.figuresVisible);
    // The amount left needs two conditions: the figures are shown at all, and this window's rules
    // have the balance check. The other four labels depend on the first alone.
    lblAmount->setVisible(c.figuresVisible && balance);
    lblAmountLeft->setVisible(c.figuresVisible && balance);
    lblPHICAmount->setText(c.lblPHICAmount);
    lblTotalCompensable->setText(c.lblTotalCompensable);
    lblAmountLeft->setText(c.lblAmountLeft);
    // Must come after showCells, which moves the grid to the core's current cell. Opened earlier,
    // the editor would lie over the cell just left.
    showEditor(txtEntry, c.editorVisible, c.txtEntry);
}

// ---------------------------------------------------------------------------
// Manual allocation
// ---------------------------------------------------------------------------

frmManualComputation::frmManualComputation()
{
    setObjectName(QStringLiteral("frmManualComputation"));
    setWindowTitle(QStringLiteral("Manual Computation"));
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    lblPackageName = ui::make<QLabel>(this, QStringLiteral("lblPackageName"));
    lblPackageAmount = ui::make<QLabel>(this, QStringLiteral("lblPackageAmount"));
    lblAlert = ui::make<QLabel>(this, QStringLiteral("lblAlert"), QStringLiteral("Successfully updated item!"));
    lblAlert->hide();
    top->addWidget(lblPackageName);
    top->addWidget(lblPackageAmount);
    top->addStretch(1);
    top->addWidget(lblAlert);
    layout->addLayout(top);

    auto *lists = new QHBoxLayout;
    grdRevenueCenters = ui::make<ui::ListGrid>(this, QStringLiteral("grdRevenueCenters"));
    grdRevenueCenters->setFixedRows(1);
    grdRevenueCenters->setFixedCols(0);
    grdManualAllocation = ui::make<ui::ListGrid>(this, QStringLiteral("grdManualAllocation"));
    grdManualAllocation->setFixedRows(1);
    grdManualAllocation->setFixedCols(0);
    lists->addWidget(grdRevenueCenters, 1);
    lists->addWidget(grdManualAllocation, 3);
    layout->addLayout(lists, 1);
    // Unlike the other two editors this one commits on each change, and the change handler below
    // passes the text to the core as it is typed instead of waiting for Enter.
    txtPHICAmount = new ui::ListCellEditor(grdManualAllocation, ui::ListCellEditor::Commit::EachChange);
    txtPHICAmount->setObjectName(QStringLiteral("txtPHICAmount"));
    txtPHICAmount->hide();

    auto *figures = new QHBoxLayout;
    figures->addWidget(ui::make<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("Allocatable Amount:")));
    lblAllocatableAmount = ui::make<QLabel>(this, QStringLiteral("lblAllocatableAmount"), QStringLiteral("0"));
    figures->addWidget(lblAllocatableAmount);
    lblSenior = ui::make<QLabel>(this, QStringLiteral("lblSenior"), QStringLiteral("w/ Senior Citizen Discount"));
    figures->addWidget(lblSenior);
    figures->addStretch(1);
    figures->addWidget(ui::make<QLabel>(this, QStringLiteral("Label2"), QStringLiteral("Total:")));
    lblTotalAmount = ui::make<QLabel>(this, QStringLiteral("lblTotalAmount"));
    figures->addWidget(lblTotalAmount);
    layout->addLayout(figures);
    auto *legend = new QHBoxLayout;
    legend->addWidget(ui::make<QLabel>(this, QStringLiteral("Label3"), QStringLiteral("LEGEND:")));
    legend->addWidget(ui::make<QLabel>(this, QStringLiteral("Label4"), QStringLiteral("W/ SENIOR CITIZEN DISCOUNT")));
    legend->addWidget(ui::make<QLabel>(this, QStringLiteral("Label5"), QStringLiteral("W/O SENIOR CITIZEN DISCOUNT")));
    legend->addStretch(1);
    layout->addLayout(legend);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdAutoAllocate = ui::make<QPushButton>(this, QStringLiteral("cmdAutoAllocate"), QStringLiteral("&Auto Allocate"));
    cmdSave = ui::make<QPushButton>(this, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdRecompute = ui::make<QPushButton>(this, QStringLiteral("cmdRecompute"), QStringLiteral("&Recompute"));
    cmdExit = ui::make<QPushButton>(this, QStringLiteral("cmdExit"), QStringLiteral("Exit"));
    for (QPushButton *b : {cmdAutoAllocate, cmdSave, cmdRecompute, cmdExit})
        buttons->addWidget(b);
    lblStatus = makeWaitLine(this);
    layout->addWidget(lblStatus);
    layout->addLayout(buttons);
    resize(ui::twipsToPixels(12000), ui::twipsToPixels(7000));

    tmrSave = new QTimer(this);
    tmrSave->setObjectName(QStringLiteral("tmrSave"));
    tmrSave->setInterval(100);
    connect(tmrSave, &QTimer::timeout, this, [this] { tmrSave_Timer(); });

    connect(grdRevenueCenters, &ui::ListGrid::cellClick, this,
            [this] { act([this] { core_->grdRevenueCenters_Click(grdRevenueCenters->row()); }); });
    // Row and column are read before act so that they are those of the event, whatever the core
    // does first. LeaveCell gets no position and has to work from what the core holds, so it runs
    // before Click passes the new cell.
    const auto itemClicked = [this] {
        const int row = grdManualAllocation->row(), col = grdManualAllocation->col();
        act([this, row, col] {
            core_->grdManualAllocation_LeaveCell();
            core_->grdManualAllocation_Click(row, col);
        });
    };
    connect(grdManualAllocation, &ui::ListGrid::cellClick, this, itemClicked);
    connect(grdManualAllocation, &ui::ListGrid::enterCell, this, itemClicked);
    connect(grdManualAllocation, &ui::ListGrid::cellDblClick, this,
            [this] { act([this] { core_->grdManualAllocation_DblClick(); }); });
    // Goes straight to the core without act, so typing does not redraw the grids or reopen the
    // editor; what the core changes is shown at the next refresh. Text changes while the editor is
    // hidden are not typing and are skipped. The cast passes the editor as a plain QLineEdit.
    ui::onChange(static_cast<QLineEdit *>(txtPHICAmount), [this] {
        if (core_ && !txtPHICAmount->isHidden())
            core_->txtPHICAmount_Change(txtPHICAmount->text());
    });
    // Enter is handled before the character test, so acceptsCharacter is not asked about it.
    // Another character the core refuses becomes 0 and is dropped.
    ui::onKeyPress(txtPHICAmount, [this](int &ascii) {
        if (ascii == ui::keys::Enter) {
            ascii = 0;
            act([this] { core_->txtPHICAmount_Enter(); });
            return;
        }
        if (core_ && !core_->acceptsCharacter(QString(QChar(ascii)), txtPHICAmount->text()))
            ascii = 0;
    });
    // The same test for text that arrives without key presses, such as a paste: 0 rejects the
    // character, the key itself keeps it. The position is ignored, and before the core exists
    // everything is accepted.
    ui::textKeepsKeyRule(txtPHICAmount, [this](const QString &text, int, int key) {
        return core_ && !core_->acceptsCharacter(QString(QChar(key)), text) ? 0 : key;
    });
    ui::onKeyDown(txtPHICAmount, [this](int &key, Qt::KeyboardModifiers) {
        const int arrow = arrowKey(key);
        // Only Up and Down leave the cell here. Left and Right stay with the editor and move the
        // caret, unlike in the grids wired by wireCellEditor.
        if (arrow != Qt::Key_Up && arrow != Qt::Key_Down)
            return;
        key = 0;
        act([this, arrow] { core_->txtPHICAmount_Arrow(arrow); });
    });
    ui::onClick(cmdAutoAllocate, [this] { act([this] { core_->cmdAutoAllocate_Click(); }); });
    ui::onClick(cmdSave, [this] { act([this] { core_->cmdSave_Click(); }); });
    ui::onClick(cmdRecompute, [this] { act([this] { core_->cmdRecompute_Click(); }); });
    ui::onClick(cmdExit, [this] { act([this] { core_->cmdExit_Click(); }); });
}

frmManualComputation::~frmManualComputation() = default;

void frmManualComputation::formLoad()
{
    // The inputs are copied field by field into a new core, so a field added to the inputs struct
    // has no effect until it is copied here, ahead of Form_Load.
    core_ = std::make_unique<computation::ManualComputation>(globals().db());
    core_->IdNum = inputs.IdNum;
    core_->PackageID = inputs.PackageID;
    core_->PackageIDSecondary = inputs.PackageIDSecondary;
    core_->Package = inputs.Package;
    core_->PackageAmount = inputs.PackageAmount;
    core_->PatientType = inputs.PatientType;
    core_->approve = approvedBySupervisor;
    act([this] { core_->Form_Load(); });
}

void frmManualComputation::act(const std::function<void()> &action)
{
    actOn(*this, core_, action, [this] { refresh(); }, lblStatus);
}

void frmManualComputation::refresh()
{
    const computation::ManualComputation &c = *core_;
    showCells(*grdRevenueCenters, c.grdRevenueCenters);
    showCells(*grdManualAllocation, c.grdManualAllocation);
    const QIcon senior = style()->standardIcon(QStyle::SP_DialogApplyButton);
    // Each data row gets either the mark or an empty icon, so a mark left from a row's earlier
    // content is erased. Rows beyond the end of seniorMarks count as unmarked.
    for (int r = 1; r < c.grdManualAllocation.rows(); ++r)
        grdManualAllocation->setCellPicture(
            r, computation::manual::kMarker,
            r < static_cast<int>(c.seniorMarks.size()) && c.seniorMarks[static_cast<size_t>(r)] ? senior : QIcon());
    lblPackageName->setText(c.lblPackageName);
    lblPackageAmount->setText(c.lblPackageAmount);
    lblAllocatableAmount->setText(c.lblAllocatableAmount);
    lblTotalAmount->setText(c.lblTotalAmount);
    lblSenior->setVisible(c.lblSeniorVisible);
    lblAlert->setText(c.lblAlert);
    // A changed count, not a changed text, signals a new notice, so the same wording can start the
    // timer again. Refreshes without a new notice leave a running timer alone.
    if (c.notices != noticesShown_) {
        noticesShown_ = c.notices;
        tmrSave->setInterval(100);
        tmrSave->start();
    }
    // The signals are blocked because the editor no longer counts as hidden once opened, so a text
    // set while opening would reach the core as if typed. The text is not taken from the core
    // here, as showEditor does.
    if (c.editorVisible) {
        const QSignalBlocker block(txtPHICAmount);
        txtPHICAmount->open();
    } else {
        txtPHICAmount->hide();
    }
}

void frmManualComputation::tmrSave_Timer()
{
    // The notice shows a tenth of a second after the save, for three seconds.
    if (lblAlert->isVisible()) {
        // This is the second tick, about 3100 ms after the save. The interval goes back to 100 for
        // the next notice, and stopping keeps the label from blinking on and off.
        tmrSave->setInterval(100);
        lblAlert->hide();
        tmrSave->stop();
    } else {
        // First tick, 100 ms after the start: the timer keeps running with the longer interval,
        // and its next tick hides the label.
        tmrSave->setInterval(3000);
        lblAlert->show();
    }
}

// ---------------------------------------------------------------------------
// Over-medication
// ---------------------------------------------------------------------------

OverMedicationWindow::OverMedicationWindow(computation::OverMedicationWindow which) : which_(which)
{
    const computation::OverMedicationRules &rules = computation::overMedicationRules(which);
    setObjectName(rules.window);
    setWindowTitle(rules.caption);
    auto *layout = new QVBoxLayout(this);
    banner_ = addBanner(this, layout);
    std::tie(lblName, lblIDNum, lblAdmDate, lblDcrDate) = std::tuple_cat(banner_);
    // Rules without categories give a window without a search row. optSearch then stays empty and
    // the loop in refresh does nothing.
    if (!rules.categories.isEmpty()) {
        auto *search = new QHBoxLayout;
        search->addWidget(ui::make<QLabel>(this, QStringLiteral("lblSearch"), QStringLiteral("Search by:")));
        for (int i = 0; i < rules.categories.size(); ++i) {
            auto *option =
                ui::make<QRadioButton>(this, ui::arrayName(QStringLiteral("optSearch"), i), rules.categories[i]);
            search->addWidget(option);
            optSearch.push_back(option);
            ui::onClick(option, [this, i] { act([this, i] { core_->selectCategory(i); }); });
        }
        search->addStretch(1);
        layout->addLayout(search);
    }
    grdMedication = ui::make<ui::ListGrid>(this, QStringLiteral("grdMedication"));
    grdMedication->setFixedRows(1);
    grdMedication->setFixedCols(1);
    layout->addWidget(grdMedication, 1);
    txtEntry = new ui::ListCellEditor(grdMedication, ui::ListCellEditor::Commit::OnEnter);
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    txtEntry->hide();

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // cmdSave is created only without hmoFlag, so code that uses it elsewhere must allow for its
    // absence. Mind the captions: cmdSave reads Update, while cmdUpdate reads Update/Exit beside
    // it, or Update when it stands alone.
    if (!rules.hmoFlag) {
        cmdSave = ui::make<QPushButton>(this, QStringLiteral("cmdSave"), QStringLiteral("&Update"));
        buttons->addWidget(cmdSave);
        ui::onClick(cmdSave, [this] { act([this] { core_->cmdSave_Click(); }); });
    }
    cmdUpdate = ui::make<QPushButton>(this, QStringLiteral("cmdUpdate"),
                                      rules.hmoFlag ? QStringLiteral("Update") : QStringLiteral("Update/&Exit"));
    cmdCancel = ui::make<QPushButton>(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));
    buttons->addWidget(cmdUpdate);
    buttons->addWidget(cmdCancel);
    lblStatus = makeWaitLine(this);
    layout->addWidget(lblStatus);
    layout->addLayout(buttons);
    resize(ui::twipsToPixels(11500), ui::twipsToPixels(7000));

    ui::onClick(cmdUpdate, [this] { act([this] { core_->cmdUpdate_Click(); }); });
    ui::onClick(cmdCancel, [this] { act([this] { core_->cmdCancel_Click(); }); });
    wireCellEditor<computation::OverMedication>(
        this, grdMedication, txtEntry,
        [this](const std::function<void(computation::OverMedication &)> &f) { act([this, f] { f(*core_); }); });
    // Double-click and Space do the same thing. toggleHM is given no row, so it depends on the
    // core having been told the current cell through the enterCell wiring above.
    connect(grdMedication, &ui::ListGrid::cellDblClick, this, [this] { act([this] { core_->toggleHM(); }); });
    ui::onKeyPress(grdMedication, [this](int &ascii) {
        if (ascii == ui::keys::Space)
            act([this] { core_->toggleHM(); });
    });
}

OverMedicationWindow::~OverMedicationWindow() = default;

void OverMedicationWindow::formLoad()
{
    core_ = std::make_unique<computation::OverMedication>(globals().db(), which_);
    core_->IdNum = IdNum;
    core_->UserID = UserID;
    core_->Department = Department;
    core_->approve = approvedBySupervisor;
    act([this] { core_->Form_Load(); });
}

void OverMedicationWindow::act(const std::function<void()> &action)
{
    actOn(*this, core_, action, [this] { refresh(); }, lblStatus);
}

void OverMedicationWindow::refresh()
{
    const computation::OverMedication &c = *core_;
    showBanner(banner_, c);
    for (size_t i = 0; i < optSearch.size(); ++i) {
        const QSignalBlocker b(optSearch[i]);
        optSearch[i]->setChecked(static_cast<int>(i) == c.category);
    }
    // Rows are filtered by hiding, not by removal, so the row numbers sent back by enterCell still
    // match the core's table.
    showCells(*grdMedication, c.grdMedication, c.hiddenRows);
    showEditor(txtEntry, c.editorVisible, c.txtEntry);
}

// ---------------------------------------------------------------------------
// Compensable medicines
// ---------------------------------------------------------------------------

frmVwCompenseMed::frmVwCompenseMed()
{
    setObjectName(QStringLiteral("frmVwCompenseMed"));
    setWindowTitle(QStringLiteral("View Compensable Medicine"));
    QFont tahoma(QStringLiteral("Tahoma"));
    setFont(tahoma);
    auto *layout = new QVBoxLayout(this);
    auto *strip = new QHBoxLayout;
    auto *Label1 = ui::make<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("Search:"));
    txtSearch = ui::make<QLineEdit>(this, QStringLiteral("txtSearch"));
    cmdSearch = ui::make<QPushButton>(this, QStringLiteral("cmdSearch"), QStringLiteral("Search"));
    QFont bold = tahoma;
    bold.setBold(true);
    for (QWidget *w : std::initializer_list<QWidget *>{Label1, cmdSearch})
        w->setFont(bold);
    strip->addWidget(Label1);
    strip->addWidget(txtSearch, 1);
    strip->addWidget(cmdSearch);
    layout->addLayout(strip);
    grdCompenseMed = ui::make<ui::ListGrid>(this, QStringLiteral("grdCompenseMed"));
    grdCompenseMed->setFixedRows(1);
    grdCompenseMed->setFixedCols(0);
    layout->addWidget(grdCompenseMed, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    cmdExit = ui::make<QPushButton>(this, QStringLiteral("cmdExit"), QStringLiteral("Exit"));
    cmdExit->setFont(bold);
    bottom->addWidget(cmdExit);
    layout->addLayout(bottom);
    resize(ui::twipsToPixels(9000), ui::twipsToPixels(7000));

    // The core's typed form replaces the key only if it is exactly one character. Qt's
    // upper-casing, for instance, turns ß into SS; a result of two characters like that cannot
    // stand for one key, so the original is kept.
    ui::keysFollow(txtSearch, [](int ascii) {
        const QString upper = computation::CompensableMedicines::typed(QString(QChar(ascii)));
        return upper.size() == 1 ? upper.front().unicode() : ascii;
    });
    // These handlers call the core directly instead of through an act, so they need their own null
    // test and must call refresh themselves.
    ui::onChange(txtSearch, [this] {
        if (!core_)
            return;
        core_->setSearch(txtSearch->text());
        refresh();
    });
    ui::onClick(cmdSearch, [this] {
        if (!core_)
            return;
        core_->cmdSearch_Click();
        refresh();
    });
    ui::onClick(cmdExit, [this] { unload(); });
}

frmVwCompenseMed::~frmVwCompenseMed() = default;

void frmVwCompenseMed::formLoad()
{
    core_ = std::make_unique<computation::CompensableMedicines>(globals().db());
    // The cells are copied to the grid once, here, even after a reported failure; an empty table
    // then shows as a header and one blank row.
    run([this] { core_->Form_Load(); });
    showCells(*grdCompenseMed, core_->grdCompenseMed);
}

void frmVwCompenseMed::refresh()
{
    // A search moves only the current row and the first visible one; the cells stay as loaded. If
    // the core ever changed its cells during a search, showCells would be needed here as well.
    grdCompenseMed->setRedraw(false);
    grdCompenseMed->setRow(core_->grdCompenseMed.row);
    grdCompenseMed->setTopRow(core_->topRow);
    grdCompenseMed->setRedraw(true);
}

namespace computation {

void showDistribution(const QString &window, const QString &idNum)
{
    // Any name other than frmPHICAmount opens the new variant. The cast gives both branches of the
    // conditional the same pointer type.
    PhicAmountWindow *w = window == QLatin1String("frmPHICAmount") ? static_cast<PhicAmountWindow *>(&ui::instance<frmPHICAmount>())
                                                                    : &ui::instance<frmPHICAmountNew>();
    w->IdNum = idNum;
    ui::showModal(*w);
}

void showManualComputation(const nav::ManualAllocation &inputs)
{
    auto &w = ui::instance<frmManualComputation>();
    // The whole struct is replaced, so no input of an earlier opening remains.
    w.inputs = inputs;
    ui::showModal(w);
}

void showOverMedication(const QString &window, const QList<nav::Input> &inputs)
{
    // The cd:: prefix is needed: inside this namespace the bare name OverMedicationWindow means
    // the type that selects the rules, not the window class.
    cd::OverMedicationWindow *w = window == QLatin1String("frmOverMedication")
                                  ? static_cast<cd::OverMedicationWindow *>(&ui::instance<frmOverMedication>())
                                  : &ui::instance<frmOverMedicationNew>();
    // Inputs are matched by exact name and converted to text; names other than these three are
    // ignored.
    for (const nav::Input &in : inputs) {
        if (in.name == u"IdNum")
            w->IdNum = in.value.toString();
        else if (in.name == u"UserID")
            w->UserID = in.value.toString();
        else if (in.name == u"Department")
            w->Department = in.value.toString();
    }
    ui::showModal(*w);
}

void showCompensableMedicines() { ui::showModal(ui::instance<frmVwCompenseMed>()); }

} // namespace computation

} // namespace cd
