/*
 * Shows the reviews of compensable items and the pharmacy's entry to them, leaving the decisions
 * to a core object behind each window. SlashingWindow builds one set of controls for its three
 * variants and hides those a variant does without. Its load makes a new Review, replays the stored
 * inputs into it and runs Form_Load. After that act carries the user's actions: it hands the grid
 * row to the core, runs the core's handler and has refresh copy the core's state back to the
 * controls. showReview and showPharmacyEntry set the inputs before the modal showing, because the
 * load reads them.
 */
#include "computation/ui/SlashingWindows.h"

#include "common/Globals.h"
#include "common/ui/ApprovalDialog.h"
#include "common/ui/FailureReport.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Events.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/Ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace cd {

namespace {

using computation::Mark;
using computation::ReviewWindow;

// imgCheck, a check mark; imgCross, a red circle with a white X.
const QIcon &picture(Mark mark)
{
    // The icons are local statics, drawn at the first call and then shared. A QPixmap needs a
    // running QGuiApplication, so making them at namespace level would be too early.
    static const QIcon none;
    static const QIcon check = [] {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0, 150, 0), 2.5));
        p.drawLine(3, 8, 7, 12);
        p.drawLine(7, 12, 13, 3);
        return QIcon(pixmap);
    }();
    static const QIcon cross = [] {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(204, 0, 0));
        p.drawEllipse(1, 1, 14, 14);
        p.setPen(QPen(Qt::white, 2));
        p.drawLine(5, 5, 11, 11);
        p.drawLine(11, 5, 5, 11);
        return QIcon(pixmap);
    }();
    // A mark that is neither Check nor Cross gets the empty icon, which lets showGrid clear a
    // picture that a cell had before.
    return mark == Mark::Check ? check : mark == Mark::Cross ? cross : none;
}

} // namespace

// Builds the controls for every variant, so the members are never null afterwards, and only then
// hides what the variant does without. The core does not exist yet: nothing here may read core_.
SlashingWindow::SlashingWindow(ReviewWindow which) : which_(which)
{
    const computation::ReviewRules &rules = computation::reviewRules(which);
    // True for NewSlashing only. It picks the captions, the set of hidden controls and the height.
    const bool third = which == ReviewWindow::NewSlashing;
    setObjectName(QString::fromLatin1(rules.name));
    setWindowTitle(QString::fromLatin1(rules.caption));
    auto *layout = new QVBoxLayout(this);

    auto *top = new QHBoxLayout;
    fraActivate = ui::make<QGroupBox>(this, QStringLiteral("fraActivate"));
    auto *overlay = new QHBoxLayout(fraActivate);
    overlay->addWidget(ui::make<QLabel>(fraActivate, QStringLiteral("lblActivate"), QStringLiteral("Click Activate to proceed")));
    top->addWidget(fraActivate);
    cmdActivate = ui::make<QPushButton>(this, QStringLiteral("cmdActivate"), QStringLiteral("ACTIVATE"));
    top->addWidget(cmdActivate);
    top->addWidget(ui::make<QLabel>(this, QStringLiteral("lblSearch"), QStringLiteral("SEARCH")));
    cmbSearch = ui::make<QComboBox>(this, QStringLiteral("cmbSearch"));
    // The position in this list is what cmbSearch_Click receives, so the order is part of the
    // agreement with the core.
    ui::addItems(cmbSearch, {QStringLiteral("PHARMACY"), QStringLiteral("OTHERS"), QStringLiteral("OR"), QStringLiteral("ALL")});
    top->addWidget(cmbSearch);
    // Qt takes a single & in a button's text as the mark of a shortcut key, so && is needed to
    // show one ampersand.
    static const char *const options[] = {"All", "Room And Board", "Drugs", "Xray, Lab. && Others", "OR"};
    // The index serves three times: for the caption, for the object's name and as the argument of
    // optSearch_Click. refresh also uses the core's optSearch as an index into this array, so
    // captions and core must keep the same order.
    for (int i = 0; i < 5; ++i) {
        OptSearch[static_cast<size_t>(i)] =
            ui::make<QRadioButton>(this, ui::arrayName(QStringLiteral("OptSearch"), i), QString::fromLatin1(options[i]));
        top->addWidget(OptSearch[static_cast<size_t>(i)]);
    }
    layout->addLayout(top);

    fraCompensable = ui::make<QGroupBox>(this, QStringLiteral("fraCompensable"),
                                         third ? QStringLiteral("List of Slashed Items") : QString());
    auto *list = new QVBoxLayout(fraCompensable);
    grdCompensable = ui::make<ui::ListGrid>(fraCompensable, QStringLiteral("grdCompensable"));
    grdCompensable->setFixedCols(0);
    list->addWidget(grdCompensable);
    layout->addWidget(fraCompensable, 3);

    fraLateCharges = ui::make<QGroupBox>(this, QStringLiteral("fraLateCharges"),
                                         QStringLiteral("List of Late Charges After Slashing"));
    auto *late = new QVBoxLayout(fraLateCharges);
    grdLateCharges = ui::make<ui::ListGrid>(fraLateCharges, QStringLiteral("grdLateCharges"));
    grdLateCharges->setFixedCols(0);
    late->addWidget(grdLateCharges);
    layout->addWidget(fraLateCharges, 1);

    auto *totals = new QHBoxLayout;
    totals->addWidget(ui::make<QLabel>(this, QStringLiteral("lblHint"),
                                       third ? QStringLiteral("Double Click the selected Items to tag Non-Compensable  Item")
                                             : QStringLiteral("Double Click the selected items to tag as Non-Compensable  Item")));
    totals->addStretch(1);
    totals->addWidget(ui::make<QLabel>(this, QStringLiteral("lblNonCompensable"), QStringLiteral("TOTAL OF NONCOMPENSABLE")));
    lblTOTAL = ui::make<QLabel>(this, QStringLiteral("lblTOTAL"), QStringLiteral("0.00"));
    totals->addWidget(lblTOTAL);
    totals->addWidget(ui::make<QLabel>(this, QStringLiteral("lblCompensable"), QStringLiteral("TOTAL OF COMPENSABLE")));
    lblTotal1 = ui::make<QLabel>(this, QStringLiteral("lblTotal1"), QStringLiteral("0.00"));
    totals->addWidget(lblTotal1);
    layout->addLayout(totals);

    auto *legend = new QHBoxLayout;
    if (third)
        legend->addWidget(ui::make<QLabel>(this, QStringLiteral("lblLegend"), QStringLiteral("Legend:")));
    // The legend takes its pictures from the same function as the grid's mark column, so the two
    // cannot drift apart.
    auto *imgCheck = ui::make<QLabel>(this, QStringLiteral("imgCheck"));
    imgCheck->setPixmap(picture(Mark::Check).pixmap(16, 16));
    legend->addWidget(imgCheck);
    legend->addWidget(ui::make<QLabel>(this, QStringLiteral("lblCheck"), QStringLiteral("Compensable")));
    auto *imgCross = ui::make<QLabel>(this, QStringLiteral("imgCross"));
    imgCross->setPixmap(picture(Mark::Cross).pixmap(16, 16));
    legend->addWidget(imgCross);
    legend->addWidget(ui::make<QLabel>(this, QStringLiteral("lblCross"), QStringLiteral("Non Compensable")));
    legend->addStretch(1);
    pb1 = ui::make<QProgressBar>(this, QStringLiteral("pb1"));
    legend->addWidget(pb1);
    layout->addLayout(legend);

    picButton = ui::make<QWidget>(this, QStringLiteral("picButton"));
    auto *buttons = new QHBoxLayout(picButton);
    buttons->addStretch(1);
    cmdDx = ui::make<QPushButton>(picButton, QStringLiteral("cmdDx"),
                                  third ? QStringLiteral("Patient Diagnosis") : QStringLiteral("IC&D"));
    if (!third)
        cmdDx->setToolTip(QStringLiteral("Click here to view Final Diagnosis"));
    cmdUpdate = ui::make<QPushButton>(picButton, QStringLiteral("cmdUpdate"), QStringLiteral("Update Charges"));
    cmdPrint = ui::make<QPushButton>(picButton, QStringLiteral("cmdPrint"), QStringLiteral("Print Charges"));
    cmdRecompute = ui::make<QPushButton>(picButton, QStringLiteral("cmdRecompute"), QStringLiteral("Recompute"));
    cmdSave = ui::make<QPushButton>(picButton, QStringLiteral("cmdSave"), QStringLiteral("Save"));
    cmdExit = ui::make<QPushButton>(picButton, QStringLiteral("cmdExit"), third ? QStringLiteral("Exit") : QStringLiteral("Close"));
    for (QPushButton *b : {cmdDx, cmdUpdate, cmdPrint, cmdRecompute, cmdSave, cmdExit})
        buttons->addWidget(b);
    layout->addWidget(picButton);

    sbSlashing = ui::make<QStatusBar>(this, QStringLiteral("sbSlashing"));
    sbSlashing->setSizeGripEnabled(false);
    // Panel 0 stretches and carries the waiting message; panels 1 and 2 carry the initials and the
    // mode that refresh sets. The object names count from 1, the array from 0.
    for (int i = 0; i < 3; ++i) {
        sbPanel[static_cast<size_t>(i)] = ui::make<QLabel>(sbSlashing, ui::arrayName(QStringLiteral("sbSlashing"), i + 1));
        sbSlashing->addWidget(sbPanel[static_cast<size_t>(i)], i == 0 ? 1 : 0);
    }
    layout->addWidget(sbSlashing);

    // The controls this window has, by the names the core gives them.
    named_ = {{QStringLiteral("cmdActivate"), cmdActivate}, {QStringLiteral("fraCompensable"), fraCompensable},
              {QStringLiteral("cmdDx"), cmdDx},             {QStringLiteral("cmdUpdate"), cmdUpdate},
              {QStringLiteral("cmdExit"), cmdExit},         {QStringLiteral("pb1"), pb1}};
    // A control left out of named_ is not touched by refresh, so the hiding done in these branches
    // lasts. A control that is in named_ follows the core's answer from the first refresh on.
    if (third) {
        named_.insert({{QStringLiteral("fraLateCharges"), fraLateCharges}, {QStringLiteral("picButton"), picButton},
                       {QStringLiteral("cmdSave"), cmdSave}, {QStringLiteral("cmdRecompute"), cmdRecompute}});
        // The list's type is spelled out because the pointers are of different classes, and a bare
        // braced list would give the loop no common type.
        for (QWidget *w : std::initializer_list<QWidget *>{fraActivate, cmbSearch, cmdPrint})
            w->hide();
        // This label has no member, so it is found by the object name given above. Changing that
        // name without changing this line would make the lookup return null.
        findChild<QLabel *>(QStringLiteral("lblSearch"))->hide();
        // The option is checked before its handler is connected below, so this first choice sends
        // nothing to the core.
        OptSearch[0]->setChecked(true);
    } else {
        named_.insert({{QStringLiteral("fraActivate"), fraActivate}, {QStringLiteral("cmbSearch"), cmbSearch},
                       {QStringLiteral("cmdPrint"), cmdPrint}});
        for (QWidget *w : std::initializer_list<QWidget *>{fraLateCharges, cmdSave, cmdRecompute})
            w->hide();
        for (QRadioButton *o : OptSearch)
            o->hide();
    }
    // cmdDx is in named_ as well, so this state holds only until the first refresh asks the core.
    if (which != ReviewWindow::Slashing)
        cmdDx->setVisible(third);

    // The handlers reach core_ through this at the time of the click, not at the time of
    // connecting, so they work on the Review made by the latest load.
    ui::onClick(cmdActivate, [this] { act([this] { core_->cmdActivate_Click(); }); });
    ui::onClick(cmbSearch, [this] { act([this] { core_->cmbSearch_Click(cmbSearch->currentIndex()); }); });
    for (int i = 0; i < 5; ++i)
        ui::onClick(OptSearch[static_cast<size_t>(i)], [this, i] { act([this, i] { core_->optSearch_Click(i); }); });
    connect(grdCompensable, &ui::ListGrid::cellDblClick, this, [this] { act([this] { core_->grdCompensable_DblClick(); }); });
    // Only the space bar, code 32, goes to the core; other keys skip act and cause no refresh. The
    // key itself is left unchanged.
    ui::onKeyPress(grdCompensable, [this](int &key) {
        if (key == 32)
            act([this] { core_->grdCompensable_KeyPress(32); });
    });
    ui::onClick(cmdUpdate, [this] { act([this] { core_->cmdUpdate_Click(); }); });
    ui::onClick(cmdDx, [this] { act([this] { core_->cmdDx_Click(); }); });
    ui::onClick(cmdPrint, [this] { act([this] { core_->cmdPrint_Click(); }); });
    ui::onClick(cmdSave, [this] { act([this] { core_->cmdSave_Click(); }); });
    ui::onClick(cmdRecompute, [this] { act([this] { core_->cmdRecompute_Click(); }); });
    // Exit does not call the core here. cmdExit_Click belongs to queryUnload, where its answer can
    // still keep the window open.
    ui::onClick(cmdExit, [this] { unload(); });
    // Sizes are given in twips, 1/1440 of an inch. The variant with the late charges list gets
    // 8500 in height, the others 7000.
    resize(ui::twipsToPixels(11000), ui::twipsToPixels(third ? 8500 : 7000));
}

// The order matters: the core is made, gets its inputs and its approval callback, runs Form_Load,
// and only then is shown. refresh reads through core_, so it cannot come earlier.
void SlashingWindow::formLoad()
{
    // Assigning a new Review destroys the one of an earlier load, so a reference taken from core()
    // does not outlive the next load.
    core_ = std::make_unique<computation::Review>(globals().db(), which_);
    // Inputs are kept in a list and not in the core because callers set them before the core
    // exists. They are replayed in the order they were set.
    for (const nav::Input &in : inputs_)
        core_->setInput(in.name, in.value);
    // The callback is in place before Form_Load, so the core can ask for a supervisor from its
    // first step on.
    core_->approve = [](const QString &operation) { return askSupervisorApproval(operation); };
    core_->Form_Load();
    refresh();
}

// Setting cancel keeps the window open, which happens when cmdExit_Click answers false. Before a
// load, or once the core is closed, cancel is left as it came.
void SlashingWindow::queryUnload(bool &cancel)
{
    // Every way of closing runs the closing step once.
    if (core_ && !core_->closed())
        cancel = !core_->cmdExit_Click();
}

// The three steps depend on each other: the handler works on the row copied here, and refresh
// shows what the handler changed. Calling a core handler without act would leave it with an old
// row and the controls with old values.
void SlashingWindow::act(const std::function<void()> &handler)
{
    // Without a load there is no core, and both the handler and refresh would go through a null
    // pointer.
    if (!core_)
        return;
    // Row 0 is the header, so a grid without a current item row is passed on as row 1, never as
    // the header.
    core_->grdCompensable.row = std::max(grdCompensable->row(), 1);
    {
        // The status bar's first panel says when a write of the review waits
        // for another workstation's save of the claim.
        const WaitLine waiting(sbPanel[0]);
        handler();
    }
    // By now the inner block has ended and waiting is destroyed, so the message's lifetime covers
    // the handler but not the repainting.
    refresh();
}

// Copies the core's two grids cell by cell into the widgets. The copying goes one way: nothing is
// read back here, and the row the user chose reaches the core through act.
void SlashingWindow::showGrid()
{
    const computation::Review &core = *core_;
    const computation::CellGrid &cells = core.grdCompensable;
    // Drawing is held back until the whole grid is filled, so the many cell changes below do not
    // each repaint it.
    grdCompensable->setRedraw(false);
    // A review without items shows the header and one blank row.
    grdCompensable->setRows(std::max(cells.rows(), 2));
    grdCompensable->setCols(cells.cols());
    grdCompensable->setFixedRows(1);
    // The core may give fewer widths than columns. The columns beyond its list get width 0.
    for (int c = 0; c < cells.cols(); ++c)
        grdCompensable->setColWidth(c, cells.colWidths.size() > static_cast<size_t>(c) ? cells.colWidths[static_cast<size_t>(c)] : 0);
    const QColor green(0xC0, 0xFF, 0xC0);
    for (int r = 0; r < cells.rows(); ++r) {
        // In item rows the mark column's text is blanked because a picture takes its place; the
        // header row keeps its text.
        for (int c = 0; c < cells.cols(); ++c)
            grdCompensable->setTextMatrix(r, c, c == computation::kMarkCol && r > 0 ? QString() : cells.text(r, c));
        if (r == 0)
            continue;
        // marks and rowHidden are indexed by the grid row, header included, so row 1 reads element
        // 1 and both must hold at least cells.rows() elements.
        grdCompensable->setCellPicture(r, computation::kMarkCol, picture(core.marks[static_cast<size_t>(r)]));
        if (core.rules().departments) {
            // Untagged rows are painted white explicitly, since a row that was tagged at the last
            // refresh would otherwise stay green. Column 0 keeps its own background.
            const QColor back = core.rowTagged(r) ? green : QColor(Qt::white);
            for (int c = 1; c < cells.cols(); ++c)
                grdCompensable->setCellBackColor(r, c, back);
        }
        grdCompensable->setGridRowHidden(r, core.rowHidden[static_cast<size_t>(r)]);
    }
    // The row is restored only if the core's grid really has it. With a header alone rows() is 1,
    // while act has set row to 1, so the test fails and the blank row is not selected.
    if (cells.row >= 1 && cells.row < cells.rows())
        grdCompensable->setRow(cells.row);
    grdCompensable->setRedraw(true);

    const computation::CellGrid &lateCells = core.grdLateCharges;
    grdLateCharges->setRows(std::max(lateCells.rows(), 2));
    // The widget has 13 columns whatever the core's grid holds. The first seven take the widths
    // below, the other six get 0.
    grdLateCharges->setCols(13);
    grdLateCharges->setFixedRows(1);
    // The header comes from this format string, which is why the copying below starts at row 1.
    // The widths are set after it and so have the last word.
    grdLateCharges->setFormatString(lateCells.formatString);
    static const int widths[] = {250, 800, 4750, 1200, 900, 1000, 1000};
    for (int c = 0; c < 13; ++c)
        grdLateCharges->setColWidth(c, c < 7 ? widths[c] : 0);
    for (int r = 1; r < lateCells.rows(); ++r)
        for (int c = 0; c < lateCells.cols(); ++c)
            grdLateCharges->setTextMatrix(r, c, lateCells.text(r, c));
}

// Brings the controls in line with the core after the load and after each act. It needs core_ to
// exist.
void SlashingWindow::refresh()
{
    const computation::Review &core = *core_;
    // The keys are the core's names for the controls, so a key misspelt in named_ would ask the
    // core about a control it does not know.
    for (auto it = named_.cbegin(); it != named_.cend(); ++it) {
        it.value()->setEnabled(core.enabled(it.key()));
        it.value()->setVisible(core.visible(it.key()));
    }
    showGrid();
    lblTOTAL->setText(core.lblTOTAL);
    lblTotal1->setText(core.lblTotal1);
    sbPanel[1]->setText(core.statusInitials);
    sbPanel[2]->setText(core.statusMode);
    // A QProgressBar with the range 0 to 0 shows a busy animation, so an unset pbMax of 0 becomes
    // 1.
    pb1->setRange(0, std::max(core.pbMax, 1));
    // QProgressBar ignores a value outside its range, so the value is capped: pbMax 0 and pbValue
    // 5 give the range 0 to 1 and the value 1.
    pb1->setValue(std::min(core.pbValue, std::max(core.pbMax, 1)));
    if (core.rules().window == ReviewWindow::NewSlashing) {
        // quiet is held while the option is checked, so that the core's own choice does not come
        // back to it as a user's click.
        ui::Silently quiet{OptSearch[static_cast<size_t>(core.optSearch)]};
        OptSearch[static_cast<size_t>(core.optSearch)]->setChecked(true);
    }
}

// ---------------------------------------------------------------------------

frmSlashingInfo::frmSlashingInfo()
{
    setObjectName(QStringLiteral("frmSlashingInfo"));
    setWindowTitle(QStringLiteral("Pharmacy's Slashing "));
    auto *layout = new QVBoxLayout(this);
    auto *patient = ui::make<QGroupBox>(this, QStringLiteral("fraPatient"), QStringLiteral("&Patient Information"));
    auto *grid = new QGridLayout(patient);
    // Caption i beside value: Name (0), Account # (4), Adm. Date (1), Adm. # (3), Disch. Date (2).
    const std::pair<const char *, int> rows[] = {{"Name", 0}, {"Account #", 4}, {"Adm. Date", 1}, {"Adm. #", 3}, {"Disch. Date", 2}};
    // The first of each pair is the caption and the second the index of the value, so the order on
    // screen is independent of the core's numbering.
    for (int i = 0; i < 5; ++i) {
        grid->addWidget(ui::make<QLabel>(patient, ui::arrayName(QStringLiteral("Label1"), i), QString::fromLatin1(rows[i].first)),
                        i, 0);
        auto *value = ui::make<QLabel>(patient, ui::arrayName(QStringLiteral("lblPatInfo"), rows[i].second));
        value->setFrameShape(QFrame::Panel);
        value->setFrameShadow(QFrame::Sunken);
        value->setMinimumWidth(ui::twipsToPixels(3500));
        // Stored by the core's index, not by the row: "Account #" stands in row 1 but its label is
        // lblPatInfo[4]. This lets formLoad copy the five texts with one plain index.
        lblPatInfo[static_cast<size_t>(rows[i].second)] = value;
        grid->addWidget(value, i, 1);
    }
    layout->addWidget(patient);
    auto *type = ui::make<QGroupBox>(this, ui::arrayName(QStringLiteral("fraCompute"), 0), QStringLiteral("Ty&pe"));
    auto *typeLayout = new QHBoxLayout(type);
    cmbType = ui::make<QComboBox>(type, QStringLiteral("cmbType"));
    typeLayout->addWidget(cmbType);
    layout->addWidget(type);
    auto *cases = ui::make<QGroupBox>(this, ui::arrayName(QStringLiteral("fraCompute"), 1), QStringLiteral("Case Type"));
    auto *caseLayout = new QHBoxLayout(cases);
    static const char *const names[] = {"optOrdinary", "optIntensive", "optCatastrophic", "optD"};
    static const char *const captions[] = {"A", "B", "C", "D"};
    // The position plus one is the CaseTypeOption value, in both directions, so the names and
    // captions must keep this order. Sharing one parent makes the four buttons exclude each other.
    for (size_t i = 0; i < 4; ++i) {
        optCase[i] = ui::make<QRadioButton>(cases, QLatin1String(names[i]), QLatin1String(captions[i]));
        caseLayout->addWidget(optCase[i]);
    }
    layout->addWidget(cases);
    ChkRecompute = ui::make<QCheckBox>(this, QStringLiteral("ChkRecompute"), QStringLiteral("&Refresh Slashed Item"));
    layout->addWidget(ChkRecompute);
    lblStatus = makeWaitLine(this);
    layout->addWidget(lblStatus);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdSlashing = ui::make<QPushButton>(this, QStringLiteral("cmdSlashing"), QStringLiteral("SLASHING"));
    cmdSlashing->setToolTip(QStringLiteral("Slashing of Items"));
    cmdExit = ui::make<QPushButton>(this, QStringLiteral("cmdExit"), QStringLiteral("EXIT"));
    cmdExit->setToolTip(QStringLiteral("Exit"));
    buttons->addWidget(cmdSlashing);
    buttons->addWidget(cmdExit);
    layout->addLayout(buttons);
    ui::onClick(cmdSlashing, [this] { cmdSlashing_Click(); });
    ui::onClick(cmdExit, [this] { unload(); });
}

// Makes a new PharmacyEntry for each load and fills the controls from it. IdNum must be set on the
// window before the showing.
void frmSlashingInfo::formLoad()
{
    core_ = std::make_unique<computation::PharmacyEntry>(globals().db());
    // Form_Load loads by this number, so it is handed over first.
    core_->IdNum = IdNum;
    reportingFailure([this] { core_->Form_Load(); });
    for (size_t i = 0; i < 5; ++i)
        lblPatInfo[i]->setText(core_->lblPatInfo[i]);
    ui::Silently quiet{cmbType};
    ui::addItems(cmbType, core_->types);
    cmbType->setCurrentIndex(core_->typePosition);
    // caseType counts from 1 and the array from 0: the value 2 checks optCase[1], captioned "B". A
    // value outside 1 to 4 would index past the array.
    optCase[static_cast<size_t>(static_cast<int>(core_->caseType) - 1)]->setChecked(true);
}

// Reads the controls back into the core and then runs it, so the core sees the choices as they
// stand at the click and not as they were loaded.
void frmSlashingInfo::cmdSlashing_Click()
{
    // Without a selection this is -1, the value QComboBox gives for none.
    core_->typePosition = cmbType->currentIndex();
    // If no button is checked, the core keeps the case type it had.
    for (size_t i = 0; i < 4; ++i)
        if (optCase[i]->isChecked())
            core_->caseType = static_cast<computation::CaseTypeOption>(static_cast<int>(i) + 1);
    core_->ChkRecompute = ChkRecompute->isChecked();
    // waiting lives until the method returns, so lblStatus stays in its charge for the whole of
    // the core's work.
    const WaitLine waiting(lblStatus);
    core_->cmdSlashing_Click();
}

// ---------------------------------------------------------------------------

namespace computation {

// The inputs go into the window before the showing and the answer is read after it, because
// ViewingOnly belongs to the core that the load makes.
bool showReview(const QString &window, const QList<nav::Input> &inputs, nav::ReviewTarget *caller)
{
    const auto open = [&](SlashingWindow &w) {
        for (const nav::Input &in : inputs)
            w.setInput(in.name, in.value);
        // The caller travels as one more input under a name of its own, set after the others, so
        // the window needs no separate member for it.
        w.setInput(nav::ReviewTarget::inputName(), nav::ReviewTarget::input(caller));
        ui::showModal(w);
        return w.ViewingOnly();
    };
    // Slashing only breaks out of the switch: it shares the return below, which also gives the
    // function an answer on every path.
    switch (reviewWindowNamed(window)) {
    case ReviewWindow::SlashingNew:
        return open(ui::instance<frmSlashingNew>());
    case ReviewWindow::NewSlashing:
        return open(ui::instance<frmNewSlashing>());
    case ReviewWindow::Slashing:
        break;
    }
    return open(ui::instance<frmSlashing>());
}

// Uses the shared instance, so IdNum is written at each call to replace the number of an earlier
// showing.
void showPharmacyEntry(const QString &idNum)
{
    auto &w = ui::instance<frmSlashingInfo>();
    w.IdNum = idNum;
    ui::showModal(w);
}

} // namespace computation

} // namespace cd
