/*
 * Lists receipts or vouchers by number, shows the claims of the current one beside the list, and
 * opens the report for it. The radio buttons, the type box, the search text and the period are
 * gathered by choice(), and nearly every change to them ends in LoadORList, which fills the left
 * grid and then the right one. LoadORList and loadDetails let a failure out, so the handlers call
 * them inside reportingFailure. Values set by code are set under ui::Silently, so that one action
 * of the clerk does not start several queries. The hospital's site code decides which of the
 * choices are visible.
 */
#include "followup/ui/ORList.h"

#include "common/ActivityLog.h"
#include "common/BillingLookups.h"
#include "common/Globals.h"
#include "common/Navigator.h"
#include "common/Sites.h"
#include "followup/FollowUpLists.h"
#include "followup/ui/FollowUpUi.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DateControls.h"
#include "platform/ui/Events.h"
#include "platform/ui/GridFormat.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/Ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace cd {

namespace {

using followup::receipts::Mode;

// Stands for "no date chosen" in the period. It is also the pickers' minimum, so no earlier day
// can be entered and the reset value is itself within range.
const QDate kNoDate(1990, 1, 1);
const QString kListHeader = QStringLiteral("<OR. # |<APV |<Date");
// Used once a search finds nothing. It has two captions where the header of the first showing has
// three, so each goes with its own number of widths in emptyList.
const QString kEmptyListHeader = QStringLiteral("<OR. # |<Date");
const QString kDetailsHeader = QStringLiteral("<Adm. # |<Patient Name |<Amount |<Confinement |<Index #");
// The grids' design widths (twips): the columns are parts of them.
constexpr int kListWidth = 3315;
constexpr int kDetailsWidth = 6795;

// One width for each caption of kDetailsHeader: 1359, 4077, 1359, 2718 and 2718 twips. The first
// three fill the design width of 6795 exactly; confinement and index number lie beyond it.
std::vector<int> detailsWidths()
{
    return {kDetailsWidth / 5, kDetailsWidth * 3 / 5, kDetailsWidth / 5, kDetailsWidth * 2 / 5, kDetailsWidth * 2 / 5};
}

// The whole code must match, in the same letter case.
bool isSite(const char *code)
{
    return globals().gSiteCode == QLatin1String(code);
}

} // namespace

frmORList::frmORList()
{
    setObjectName(QStringLiteral("frmORList"));
    setWindowTitle(QStringLiteral("O.R. Information"));
    auto *outer = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *left = new QVBoxLayout;

    Frame2 = ui::make<QGroupBox>(this, QStringLiteral("Frame2"), QStringLiteral("&Medicare Type"));
    auto *typeLayout = new QVBoxLayout(Frame2);
    chkAll = ui::make<QCheckBox>(Frame2, QStringLiteral("chkAll"), QStringLiteral("All"));
    chkAll->hide();
    cmbType = ui::make<QComboBox>(Frame2, QStringLiteral("cmbType"));
    typeLayout->addWidget(chkAll);
    typeLayout->addWidget(cmbType);
    left->addWidget(Frame2);

    Frame3 = ui::make<QGroupBox>(this, QStringLiteral("Frame3"), QStringLiteral("&Search"));
    auto *searchLayout = new QVBoxLayout(Frame3);
    auto *options = new QHBoxLayout;
    OptByOR = ui::make<QRadioButton>(Frame3, QStringLiteral("OptByOR"), QStringLiteral("OR"));
    optByAPV = ui::make<QRadioButton>(Frame3, QStringLiteral("optByAPV"), QStringLiteral("APV"));
    OptByDate = ui::make<QRadioButton>(Frame3, QStringLiteral("OptByDate"), QStringLiteral("Date"));
    chkDate = ui::make<QCheckBox>(Frame3, QStringLiteral("chkDate"), QStringLiteral("Date"));
    // Hidden buttons still count: mode() asks what is checked, not what is visible. formLoad shows
    // these two again for the sites that use them.
    OptByOR->hide();
    OptByDate->hide();
    for (QWidget *w : std::initializer_list<QWidget *>{OptByOR, optByAPV, OptByDate, chkDate})
        options->addWidget(w);
    searchLayout->addLayout(options);
    txtSearch = ui::make<QLineEdit>(Frame3, QStringLiteral("txtSearch"));
    searchLayout->addWidget(txtSearch);
    auto *dates = new QHBoxLayout;
    lblFrom = ui::make<QLabel>(Frame3, QStringLiteral("lblFrom"), QStringLiteral("From"));
    dpStart = ui::make<ui::DatePicker>(Frame3, QStringLiteral("dpStart"));
    lblTo = ui::make<QLabel>(Frame3, QStringLiteral("lblTo"), QStringLiteral("To"));
    dpEnd = ui::make<ui::DatePicker>(Frame3, QStringLiteral("dpEnd"));
    for (QWidget *w : std::initializer_list<QWidget *>{lblFrom, dpStart, lblTo, dpEnd}) {
        dates->addWidget(w);
        w->hide();
    }
    for (ui::DatePicker *picker : {dpStart, dpEnd}) {
        picker->setMinimumDate(kNoDate);
        picker->setValue(kNoDate);
    }
    searchLayout->addLayout(dates);
    left->addWidget(Frame3);
    // Checked before the handlers are connected below, so the window starts in receipts mode
    // without running a query while it is still being built.
    OptByOR->setChecked(true);

    Frame1 = ui::make<QGroupBox>(this, QStringLiteral("Frame1"), QStringLiteral("&O.R. List"));
    auto *listLayout = new QVBoxLayout(Frame1);
    flexMSHORList = ui::make<ui::ListGrid>(Frame1, QStringLiteral("flexMSHORList"));
    flexMSHORList->setFixedCols(0);
    listLayout->addWidget(flexMSHORList);
    left->addWidget(Frame1, 1);
    cmdGenerate = ui::make<QPushButton>(this, QStringLiteral("cmdGenerate"), QStringLiteral("&Generate Report"));
    cmdClose = ui::make<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    left->addWidget(cmdGenerate);
    left->addWidget(cmdClose);
    cmdGenerate->setDefault(true);
    top->addLayout(left);

    fraOrDetails = ui::make<QGroupBox>(this, QStringLiteral("fraOrDetails"), QStringLiteral("O.R. List"));
    auto *detailsLayout = new QVBoxLayout(fraOrDetails);
    flexMSHORDetails = ui::make<ui::ListGrid>(fraOrDetails, QStringLiteral("flexMSHORDetails"));
    flexMSHORDetails->setFixedCols(0);
    detailsLayout->addWidget(flexMSHORDetails);
    top->addWidget(fraOrDetails, 2);
    outer->addLayout(top, 1);

    frmDescription = ui::make<QGroupBox>(this, QStringLiteral("frmDescription"), QStringLiteral("Report Name"));
    auto *descriptionLayout = new QVBoxLayout(frmDescription);
    txtDescription = ui::make<QTextEdit>(frmDescription, QStringLiteral("txtDescription"));
    txtDescription->setReadOnly(true);
    descriptionLayout->addWidget(txtDescription);
    outer->addWidget(frmDescription);

    ui::onClick(cmbType, [this] { cmbType_Click(); });
    ui::onClick(chkAll, [this] { chkAll_Click(); });
    ui::onClick(chkDate, [this] { chkDate_Click(); });
    ui::onClick(OptByOR, [this] { OptByOR_Click(); });
    ui::onClick(optByAPV, [this] { optByAPV_Click(); });
    ui::onClick(OptByDate, [this] { OptByDate_Click(); });
    ui::onChange(txtSearch, [this] { followup::reportingFailure([this] { LoadORList(); }); });
    ui::keysFollow(txtSearch, fmt::capital);
    ui::onGotFocus(txtSearch, [this] { txtSearch->selectAll(); });
    // Either end of the period reloads the list while "Date" filters it.
    for (ui::DatePicker *picker : {dpStart, dpEnd})
        ui::onChange(picker, [this] { followup::reportingFailure([this] { LoadORList(); }); });
    connect(flexMSHORList, &ui::ListGrid::enterCell, this, [this] { flexMSHORList_EnterCell(); });
    // Returning to the list reads the current row's claims again. Date mode is left out, as in
    // flexMSHORList_EnterCell.
    ui::onGotFocus(flexMSHORList, [this] {
        const QString number = currentNumber();
        if (mode() != Mode::Date)
            followup::reportingFailure([&] { loadDetails(mode() == Mode::Vouchers, number); });
    });
    ui::onClick(cmdGenerate, [this] { cmdGenerate_Click(); });
    ui::onClick(cmdClose, [this] { unload(); });
    resize(ui::twipsToPixels(10920), ui::twipsToPixels(6375));
}

// The three buttons share one parent, so Qt keeps at most one of them checked. Vouchers is the
// answer whenever neither "OR" nor "Date" is checked.
Mode frmORList::mode() const
{
    if (OptByOR->isChecked())
        return Mode::Receipts;
    return OptByDate->isChecked() ? Mode::Date : Mode::Vouchers;
}

void frmORList::setHeightTwips(int twips)
{
    resize(width(), ui::twipsToPixels(twips));
}

// The order matters: the grids get their headers and the boxes their values first, and the list is
// read last, because choice() takes the type and the period from those controls.
void frmORList::formLoad()
{
    // The report's help, when the hospital shows it.
    const bool help = globals().isAllowShowReportDescription;
    // The window is 7395 twips high with the help box and 6375 without it, so the box takes 1020
    // twips and the grids keep their room.
    frmDescription->setVisible(help);
    if (help) {
        setHeightTwips(7395);
        // The report's name over its description, each whole; none on file
        // shows no help.
        const auto described = modTemp::ReportDescriptionOf(followup::sharedDb(), QString::number(DescriptionType));
        if (described)
            frmDescription->setTitle(described->name);
        txtDescription->setPlainText(described ? described->description : QString());
    } else {
        setHeightTwips(6375);
    }
    followup::emptyList(*flexMSHORList, kListHeader, {kListWidth / 2, kListWidth / 2, kListWidth / 2});

    // These two sites also choose between receipts and dates. The next one gets the "All" box and
    // the period instead of the date button; anywhere else the buttons stay as the constructor
    // left them.
    if (isSite(site::YIR) || isSite(site::KSV)) {
        OptByDate->show();
        OptByOR->show();
    } else if (isSite(site::HOVEK)) {
        for (QWidget *w : std::initializer_list<QWidget *>{OptByOR, optByAPV, chkAll, lblFrom, lblTo, dpStart, dpEnd})
            w->show();
        // A change of either picker reloads the list, and the type box is still empty here. The
        // pickers are shown but disabled until chkDate_Click enables them.
        ui::Silently quiet{dpStart, dpEnd};
        dpStart->setEnabled(false);
        dpEnd->setEnabled(false);
        dpStart->setValue(kNoDate);
        dpEnd->setValue(kNoDate);
    }
    followup::emptyList(*flexMSHORDetails, kDetailsHeader, detailsWidths());

    {
        ui::Silently quiet{cmbType};
        ui::addItems(cmbType, followup::membershipTypes());
        cmbType->setCurrentIndex(0);
    }
    // Another report type keeps the title given in the constructor.
    if (ReportType == 1 || ReportType == 2)
        setWindowTitle(followup::receipts::caption(ReportType));
    const QDate today = followup::today();
    {
        ui::Silently quiet{dpStart, dpEnd};
        // With the minimum set in the constructor, the period can only lie between 1 January 1990
        // and the server's today.
        dpStart->setMaximumDate(today);
        dpEnd->setMaximumDate(today);
    }
    // The first showing lists the first type's receipts with the claims of
    // the first receipt.
    followup::reportingFailure([this] { LoadORList(); });
}

// The code comes from the position in the box, not from its text, so the items must stay in the
// order in which membershipTypes() gives them.
QString frmORList::typeCode() const
{
    return followup::typePosition(cmbType->currentIndex());
}

// The values are filled in by position, so their order must follow the fields of ListChoice.
// Everything is passed on whatever the mode, including the type while "All" is ticked and the
// dates while "Date" is not.
followup::receipts::ListChoice frmORList::choice() const
{
    return {mode(), chkAll->isChecked(), chkDate->isChecked(), typeCode(), txtSearch->text().trimmed(), dpStart->date(),
            dpEnd->date()};
}

// The number is in column 0 for receipts and vouchers alike. A list of only its header, or the
// blank row left by emptyList, gives "", which callers take as nothing chosen.
QString frmORList::currentNumber() const
{
    if (flexMSHORList->rows() < 2 || flexMSHORList->row() < 1)
        return {};
    return flexMSHORList->textMatrix(flexMSHORList->row(), 0).trimmed();
}

// The query comes first, so a failure leaves both grids as they were. After it the two grids
// change together: either both are emptied, or the first row becomes current and its claims are
// loaded.
void frmORList::LoadORList()
{
    db::Database &db = followup::sharedDb();
    const db::Recordset rs = followup::receipts::run(db, followup::receipts::listCall(choice()));
    if (rs.isEmpty()) {
        // Nothing found: an empty list, and nothing of a receipt that is no
        // longer listed.
        followup::emptyList(*flexMSHORList, kEmptyListHeader, {kListWidth / 2, kListWidth / 2});
        // There is no number to report on; the button comes back with the next search that finds
        // something.
        cmdGenerate->setEnabled(false);
        emptyDetails();
    } else {
        flexMSHORList->bind(rs);
        // currentNumber reads the current row, so the first row must be made current before the
        // details are loaded.
        flexMSHORList->setRow(1);
        flexMSHORList->setCol(0);
        // Date mode counts as vouchers here, so the first number's details are still shown,
        // although moving through the list loads nothing in that mode.
        loadDetails(mode() != Mode::Receipts, currentNumber());
        cmdGenerate->setEnabled(true);
    }
    ui::setGridColor(*flexMSHORList);
}

void frmORList::emptyDetails()
{
    followup::emptyList(*flexMSHORDetails, kDetailsHeader, detailsWidths());
    ui::setGridColor(*flexMSHORDetails);
}

// Shows the claims of one receipt or voucher. The flag allows only those two modes, so date mode
// never reaches detailsCall. An empty number clears the grid without a query, and a number without
// claims clears it as well, so the claims of the previous number do not stay on screen.
void frmORList::loadDetails(bool vouchers, const QString &number)
{
    if (number.isEmpty()) {
        emptyDetails();
        return;
    }
    const db::Recordset rs = followup::receipts::run(
        followup::sharedDb(), followup::receipts::detailsCall(vouchers ? Mode::Vouchers : Mode::Receipts,
                                                              chkAll->isChecked(), number, typeCode()));
    if (rs.isEmpty()) {
        emptyDetails();
        return;
    }
    flexMSHORDetails->bind(rs);
    flexMSHORDetails->setRow(1);
    ui::setGridColor(*flexMSHORDetails);
}

void frmORList::LoadORDetails(const QString &number)
{
    loadDetails(false, number);
}

void frmORList::LoadAPVDetails(const QString &number)
{
    loadDetails(true, number);
}

void frmORList::cmbType_Click()
{
    followup::reportingFailure([this] { LoadORList(); });
}

void frmORList::chkAll_Click()
{
    // Disabling the box does not clear it: its type is still there, and applies again, once "All"
    // is unticked.
    cmbType->setEnabled(!chkAll->isChecked());
    followup::reportingFailure([this] { LoadORList(); });
}

// The labels are shown in either state. Unticking does not hide pickers already on screen, it only
// disables them; listMode decides their visibility at the next change of mode.
void frmORList::chkDate_Click()
{
    const bool on = chkDate->isChecked();
    lblFrom->show();
    lblTo->show();
    // The period filters the list while "Date" is ticked: the clerk sees it
    // and can change it, also in OR mode where the pickers start hidden.
    if (on) {
        dpStart->show();
        dpEnd->show();
    }
    dpStart->setEnabled(on);
    dpEnd->setEnabled(on);
    if (!on) {
        // Both ends go back to "no date" silently; otherwise each reset would reload the list
        // before the one reload below.
        ui::Silently quiet{dpStart, dpEnd};
        dpStart->setValue(kNoDate);
        dpEnd->setValue(kNoDate);
    }
    followup::reportingFailure([this] { LoadORList(); });
}

// The common part of switching to receipts or vouchers. It also undoes what OptByDate_Click did:
// the search box is shown again, and the list and "All" are enabled again.
void frmORList::listMode(bool periodShown, const QString &listCaption)
{
    // A period that filters stays on screen.
    for (QWidget *w : std::initializer_list<QWidget *>{lblFrom, lblTo, dpStart, dpEnd})
        w->setVisible(periodShown || chkDate->isChecked());
    {
        // The search box reloads the list on every change, so clearing it aloud would run the
        // query here and again at the end.
        ui::Silently quiet{txtSearch};
        txtSearch->clear();
    }
    txtSearch->show();
    flexMSHORList->setEnabled(true);
    chkAll->setEnabled(true);
    frmDescription->hide();
    resize(ui::twipsToPixels(10920), ui::twipsToPixels(6330));
    Frame1->setTitle(listCaption);
    followup::reportingFailure([this] { LoadORList(); });
}

void frmORList::OptByOR_Click()
{
    // Receipts show the period by themselves at this one site; elsewhere it appears only while
    // "Date" is ticked. Vouchers always show it.
    listMode(isSite(site::HOVEK), QStringLiteral("OR List"));
}

void frmORList::optByAPV_Click()
{
    listMode(true, QStringLiteral("APV List"));
}

// Lists by period alone: the typed search is hidden, and the list and "All" are disabled. A tick
// in "All" is kept and still goes into choice().
void frmORList::OptByDate_Click()
{
    for (QWidget *w : std::initializer_list<QWidget *>{lblFrom, lblTo, dpStart, dpEnd})
        w->show();
    txtSearch->hide();
    flexMSHORList->setEnabled(false);
    chkAll->setEnabled(false);
    {
        // choice() reads the search text even while its box is hidden, so text left there would go
        // on into the query.
        ui::Silently quiet{txtSearch};
        txtSearch->clear();
    }
    followup::reportingFailure([this] { LoadORList(); });
}

// Keeps the right-hand side in step with the row entered. In date mode neither branch applies, so
// the title and the claims stay as they were.
void frmORList::flexMSHORList_EnterCell()
{
    const QString number = currentNumber();
    if (mode() == Mode::Receipts) {
        fraOrDetails->setTitle(QStringLiteral("O.R. # ") + number + QStringLiteral(" Details"));
        followup::reportingFailure([&] { LoadORDetails(number); });
    } else if (mode() == Mode::Vouchers) {
        fraOrDetails->setTitle(QStringLiteral("APV # ") + number + QStringLiteral(" Details"));
        followup::reportingFailure([&] { LoadAPVDetails(number); });
    }
    ui::setGridColor(*flexMSHORList);
}

// Collects the window's state for the current number and lets generateRequest pick the viewer and
// its inputs. Everything runs inside one reportingFailure, so a failure on the way opens no
// viewer.
void frmORList::cmdGenerate_Click()
{
    ui::setGridColor(*flexMSHORList);
    const QString number = currentNumber();
    if (number.isEmpty())
        return;
    followup::reportingFailure([&] {
        followup::receipts::GenerateChoice c;
        c.site = globals().gSiteCode;
        c.mode = mode();
        c.allTypes = chkAll->isChecked();
        c.reportType = ReportType;
        c.typeCode = typeCode();
        c.agency = cmbType->currentText();
        c.number = number;
        // The meaning of this column depends on the list shown; a list of a single column gives an
        // empty text instead of a read past its last column.
        c.secondColumn = flexMSHORList->cols() > 1 ? flexMSHORList->textMatrix(flexMSHORList->row(), 1) : QString();
        if (c.site == QLatin1String(site::ZORB)) {
            // The amount is passed through the global, so this call must come before gORAmount is
            // read on the next line. Other sites leave orAmount at its default.
            mdlMembers::LoadORAmount(followup::sharedDb(), number);
            c.orAmount = globals().gORAmount.toDouble();
        }
        // No request means that there is no report for this choice, and nothing opens.
        if (const auto request = followup::receipts::generateRequest(c))
            nav::navigator().showViewer(request->viewer, request->inputs, true);
    });
    ui::setGridColor(*flexMSHORList);
}

} // namespace cd
