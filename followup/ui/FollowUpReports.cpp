/*
 * Builds the follow-up report windows and turns what the clerk chooses in them into viewer calls.
 * Constructors lay out the controls and connect the buttons; formLoad then fills them from the
 * inputs the caller set beforehand. Database work runs inside followup::reportingFailure, so a
 * failure is reported there and does not leave the handler. Printing gathers a report number and
 * its parameters in nav::ViewerInputs and goes through showReport. The payment list has the
 * longest path: a search runs a procedure, the user's rows are read back, and the ticks kept in a
 * hidden grid column decide which claims print.
 */
#include "followup/ui/FollowUpReports.h"

#include "common/BillingLookups.h"
#include "common/Globals.h"
#include "common/Navigator.h"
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
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace cd {

namespace {

// The leading stretch pushes the buttons to the right edge. The row has no parent when it is
// returned; the caller's addLayout takes ownership of it.
QHBoxLayout *buttonRow(std::initializer_list<QPushButton *> buttons)
{
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton *b : buttons)
        row->addWidget(b);
    return row;
}

// The wait cursor lasts as long as the local object, so it covers the whole showViewer call and
// ends on an exception too.
void showReport(nav::Viewer viewer, const nav::ViewerInputs &inputs)
{
    ui::WaitCursor wait;
    nav::navigator().showViewer(viewer, inputs, true);
}

} // namespace

// ---------------------------------------------------------------------------
// Status of claims
// ---------------------------------------------------------------------------

frmStatusofClaims::frmStatusofClaims()
{
    setObjectName(QStringLiteral("frmStatusofClaims"));
    setWindowTitle(QStringLiteral("Claim Status"));
    auto *layout = new QVBoxLayout(this);
    auto *banner = ui::make<QLabel>(this, QStringLiteral("lblBanner"), QStringLiteral("List Of Claim Status"));
    QFont font = banner->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 4);
    banner->setFont(font);
    layout->addWidget(banner);
    grdClaimStatus = ui::make<ui::ListGrid>(this, QStringLiteral("grdClaimStatus"));
    grdClaimStatus->setFixedCols(0);
    layout->addWidget(grdClaimStatus, 1);
    cmdPrint = ui::make<QPushButton>(this, QStringLiteral("cmdPrint"), QStringLiteral("Print"));
    cmdExit = ui::make<QPushButton>(this, QStringLiteral("cmdExit"), QStringLiteral("Exit"));
    layout->addLayout(buttonRow({cmdPrint, cmdExit}));
    ui::onClick(cmdPrint, [this] { cmdPrint_Click(); });
    ui::onClick(cmdExit, [this] { unload(); });
    resize(ui::twipsToPixels(12000), ui::twipsToPixels(6000));
}

void frmStatusofClaims::formLoad()
{
    const QString header =
        QStringLiteral("<Adm. Number |^Transmital Date |^Processed Date |^PHIC Received Date |^Reason Denied");
    // One width for each of the five headings. emptyList also takes the column count from this
    // list, so the two must stay the same length.
    const std::vector<int> widths = {1500, 2000, 2000, 2000, 4000};
    followup::emptyList(*grdClaimStatus, header, widths);
    // The grid stays disabled until rows are bound, so an empty period and a failed read both
    // leave a blank list that cannot be used.
    grdClaimStatus->setEnabled(false);
    followup::reportingFailure([&] {
        const db::Recordset rs = followup::claimStatus(followup::sharedDb(), StartDate, EndDate);
        if (rs.isEmpty())
            return;
        // Binding can bring more columns than the five headings. With seven, for example, columns
        // 5 and 6 get width 0 in the loop below, while formatList afterwards gives widths to
        // columns 0 to 4 only.
        grdClaimStatus->bind(rs);
        grdClaimStatus->setEnabled(true);
        // The first five columns show; what the list holds beyond them does not.
        for (int c = 5; c < grdClaimStatus->cols(); ++c)
            grdClaimStatus->setColWidth(c, 0);
        followup::formatList(*grdClaimStatus, header, widths);
    });
}

void frmStatusofClaims::cmdPrint_Click()
{
    nav::ViewerInputs inputs;
    // The same period texts that formLoad queried with, so the report and the list cover the same
    // dates. Nothing here depends on the list having rows.
    inputs.set(QStringLiteral("WhatReport"), 41)
        .set(QStringLiteral("StartDate"), StartDate)
        .set(QStringLiteral("EndDate"), EndDate);
    showReport(nav::Viewer::frmView, inputs);
}

// ---------------------------------------------------------------------------
// Quality objective
// ---------------------------------------------------------------------------

frmGenerateQO::frmGenerateQO()
{
    setObjectName(QStringLiteral("frmGenerateQO"));
    setWindowTitle(QStringLiteral("Generate Quality Objective"));
    auto *layout = new QVBoxLayout(this);
    auto *months = new QGridLayout;
    auto *lblStart = ui::make<QLabel>(this, QStringLiteral("lblStart"), QStringLiteral("Start Month"));
    months->addWidget(lblStart, 0, 0);
    dtpStartDate = ui::make<ui::DatePicker>(this, QStringLiteral("dtpStartDate"));
    months->addWidget(dtpStartDate, 0, 1);
    auto *lblEnd = ui::make<QLabel>(this, QStringLiteral("lblEnd"), QStringLiteral("End Month"));
    months->addWidget(lblEnd, 1, 0);
    dtpEndDate = ui::make<ui::DatePicker>(this, QStringLiteral("dtpEndDate"));
    months->addWidget(dtpEndDate, 1, 1);
    // Only the month and year show, but each picker still holds a full date, and that date is what
    // cmdGenerate_Click hands to qualityMonths.
    for (ui::DatePicker *picker : {dtpStartDate, dtpEndDate})
        picker->setDisplayFormat(QStringLiteral("M/yyyy"));
    lblStart->setBuddy(dtpStartDate); // names the picker in its messages
    lblEnd->setBuddy(dtpEndDate);
    layout->addLayout(months);
    cmdGenerate = ui::make<QPushButton>(this, QStringLiteral("cmdGenerate"), QStringLiteral("GENERATE"));
    cmdPrint = ui::make<QPushButton>(this, QStringLiteral("cmdPrint"), QStringLiteral("PRINT"));
    cmdclose = ui::make<QPushButton>(this, QStringLiteral("cmdclose"), QStringLiteral("EXIT"));
    layout->addLayout(buttonRow({cmdGenerate, cmdPrint, cmdclose}));
    cmdGenerate->setDefault(true);
    pb1 = ui::make<QProgressBar>(this, QStringLiteral("pb1"));
    // The range is only a scale: the bar goes from 0 straight to the maximum when generation
    // succeeds, with no steps between.
    pb1->setRange(0, 10000);
    pb1->hide();
    layout->addWidget(pb1);
    ui::onClick(cmdGenerate, [this] { cmdGenerate_Click(); });
    ui::onClick(cmdPrint, [this] { cmdPrint_Click(); });
    ui::onClick(cmdclose, [this] { unload(); });
}

void frmGenerateQO::formLoad()
{
    const QDateTime now = globals().gServerDate();
    // Both pickers start on the server's date, so an untouched window asks for the current month
    // alone.
    dtpStartDate->setValue(now);
    dtpEndDate->setValue(now);
    pb1->setValue(0);
    // Notes the state of the table at opening, which generateQuality later receives along with the
    // months. If the read fails, the assignment is not reached and quality_ keeps its former
    // value.
    followup::reportingFailure([this] { quality_ = followup::noteQuality(followup::sharedDb()); });
}

void frmGenerateQO::cmdGenerate_Click()
{
    // The span is worked out before anything is written, so a reversed one ends with the message
    // and leaves the table alone.
    const std::vector<QDate> months = followup::qualityMonths(dtpStartDate->date(), dtpEndDate->date());
    if (months.empty()) {
        ui::msgBox(QStringLiteral("The End Month comes before the Start Month: nothing was generated."),
                   ui::Buttons::OK | ui::Icon::Exclamation, QStringLiteral("Message"));
        return;
    }
    pb1->show();
    pb1->setValue(0);
    ui::WaitCursor wait;
    // reportingFailure gives true only when the work ran to its end, so a failed run never fills
    // the bar. The bar is hidden again in both cases.
    if (followup::reportingFailure([&] { followup::generateQuality(followup::sharedDb(), quality_, months); }))
        pb1->setValue(pb1->maximum());
    pb1->hide();
}

void frmGenerateQO::cmdPrint_Click()
{
    nav::ViewerInputs inputs;
    // No months are passed: the report is not limited by what the pickers show at the moment of
    // printing.
    inputs.set(QStringLiteral("WhatReport"), 51);
    showReport(nav::Viewer::frmView, inputs);
}

frmReasonsQualityObj::frmReasonsQualityObj()
{
    setObjectName(QStringLiteral("frmReasonsQualityObj"));
    setWindowTitle(QStringLiteral("Reason for Quality Objective"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ui::make<QLabel>(this, QStringLiteral("lblClerical"), QStringLiteral("Clerical Errors")));
    txtClericalErrors = ui::make<QTextEdit>(this, QStringLiteral("txtClericalErrors"));
    // Formatting in pasted text is dropped, which suits cmdOK_Click, as it reads the box as plain
    // text.
    txtClericalErrors->setAcceptRichText(false);
    layout->addWidget(txtClericalErrors);
    layout->addWidget(ui::make<QLabel>(this, QStringLiteral("lblAdditional"), QStringLiteral("Additional Documents")));
    txtAdditionalDoc = ui::make<QTextEdit>(this, QStringLiteral("txtAdditionalDoc"));
    txtAdditionalDoc->setAcceptRichText(false);
    layout->addWidget(txtAdditionalDoc);
    cmdOK = ui::make<QPushButton>(this, QStringLiteral("cmdOK"), QStringLiteral("OK"));
    layout->addLayout(buttonRow({cmdOK}));
    ui::onClick(cmdOK, [this] { cmdOK_Click(); });
}

// Copies both boxes into members before the window unloads, so that callers read the reasons from
// the accessors and not from the controls. Closing without OK leaves the members as they were:
// empty at first, or holding the texts of the last OK.
void frmReasonsQualityObj::cmdOK_Click()
{
    clericalError_ = txtClericalErrors->toPlainText();
    additionalDocuments_ = txtAdditionalDoc->toPlainText();
    unload();
}

// ---------------------------------------------------------------------------
// Payment status lists
// ---------------------------------------------------------------------------

namespace {

const QString kPaymentHeader =
    QStringLiteral("|<Adm. # |<Patient Name |> P.M.B. |>Amount Paid |>Excess/Credit Bal |<Admitted |<Discharged");
// Ten widths against eight headings: columns 8 and 9 have width 0 and stay out of sight. Column 0
// is the narrow one for the tick picture, and column 1 holds the admission number that the ticking
// and printing code relies on.
const std::vector<int> kPaymentWidths = {250, 1200, 4000, 1500, 1500, 1500, 1500, 1500, 0, 0};
// Hidden column that holds "1" for a ticked claim. It is the last index of kPaymentWidths, so a
// change to that list can move it.
constexpr int kTickCol = 9;

} // namespace

frmMedPaymentByPatient::frmMedPaymentByPatient()
{
    setObjectName(QStringLiteral("frmMedPaymentByPatient"));
    auto *layout = new QVBoxLayout(this);
    auto *filters = new QGridLayout;
    filters->addWidget(ui::make<QLabel>(this, QStringLiteral("lblPeriod"), QStringLiteral("Period")), 0, 0);
    filters->addWidget(ui::make<QLabel>(this, QStringLiteral("lblFrom"), QStringLiteral("From")), 0, 1);
    dpStart = ui::make<ui::DatePicker>(this, QStringLiteral("dpStart"));
    filters->addWidget(dpStart, 0, 2);
    dpEnd = ui::make<ui::DatePicker>(this, QStringLiteral("dpEnd"));
    filters->addWidget(dpEnd, 0, 3);
    chkViewAll = ui::make<QCheckBox>(this, QStringLiteral("chkViewAll"), QStringLiteral("View All Member Type"));
    filters->addWidget(chkViewAll, 1, 0, 1, 2);
    cmbType = ui::make<QComboBox>(this, QStringLiteral("cmbType"));
    // Left empty here because the membership types come from the database; formLoad adds them.
    filters->addWidget(cmbType, 1, 2);
    cmbPatientType = ui::make<QComboBox>(this, QStringLiteral("cmbPatientType"));
    // The order carries meaning, because the search sends the position plus one: BOTH is 1,
    // INPATIENT 2, OUTPATIENT 3 and DOS PATIENT 4.
    ui::addItems(cmbPatientType, {QStringLiteral("BOTH"), QStringLiteral("INPATIENT"), QStringLiteral("OUTPATIENT"),
                                  QStringLiteral("DOS PATIENT")});
    filters->addWidget(cmbPatientType, 1, 3);
    cmdSearch = ui::make<QPushButton>(this, QStringLiteral("cmdSearch"), QStringLiteral("Search"));
    cmdSearch->setDefault(true);
    filters->addWidget(cmdSearch, 1, 4);
    layout->addLayout(filters);
    grdMedPayment = ui::make<ui::ListGrid>(this, QStringLiteral("grdMedPayment"));
    grdMedPayment->setFixedCols(0);
    layout->addWidget(grdMedPayment, 1);
    cmdPrint = ui::make<QPushButton>(this, QStringLiteral("cmdPrint"), QStringLiteral("&Print"));
    cmdClose = ui::make<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    layout->addLayout(buttonRow({cmdPrint, cmdClose}));
    ui::onClick(cmdSearch, [this] { cmdSearch_Click(); });
    // The handler takes no cell from the signal and asks the grid for its current row, so a click
    // in any column of a claim toggles its tick.
    connect(grdMedPayment, &ui::ListGrid::cellClick, this, [this] { grdMedPayment_Click(); });
    ui::onClick(cmdPrint, [this] { cmdPrint_Click(); });
    ui::onClick(cmdClose, [this] { unload(); });
    resize(ui::twipsToPixels(14000), ui::twipsToPixels(7000));
}

// Sets neutral choices and an empty list first, then follows one of two paths. Opened from the
// payment report, it takes over that report's choices and lists the rows already prepared, without
// running the procedure again. Opened by itself, it shows today's date and waits for Search.
void frmMedPaymentByPatient::formLoad()
{
    {
        ui::Silently quiet{cmbType, cmbPatientType, chkViewAll};
        ui::addItems(cmbType, followup::membershipTypes());
        cmbType->setCurrentIndex(0);
        cmbPatientType->setCurrentIndex(0);
    }
    followup::emptyList(*grdMedPayment, kPaymentHeader, kPaymentWidths);
    if (FromReport) {
        ui::Silently quiet{cmbType, cmbPatientType, chkViewAll};
        // Positions arrive as text counted from 0. "2" selects the third entry, and a later Search
        // sends it as 3. Text that is not a number converts to 0, the first entry.
        cmbType->setCurrentIndex(MedType.trimmed().toInt());
        cmbPatientType->setCurrentIndex(PatientType.trimmed().toInt());
        // The report's own dates become the upper limits, so a new search from this window can
        // move the period back but not past them. The limits are set before the values so that a
        // limit left from an earlier opening does not stand in the way.
        dpStart->setMaximumDate(StartDate);
        dpEnd->setMaximumDate(EndDate);
        dpStart->setValue(StartDate);
        dpEnd->setValue(EndDate);
        chkViewAll->setChecked(ViewAll);
        followup::reportingFailure([this] { LoadPatientList(); });
    } else {
        const QDate today = followup::today();
        dpStart->setMaximumDate(today);
        dpEnd->setMaximumDate(today);
        dpStart->setValue(today);
        dpEnd->setValue(today);
        ui::Silently quiet{chkViewAll};
        chkViewAll->setChecked(false);
    }
    // A kind without a caption leaves the window title as it is.
    if (const auto caption = followup::paymentStatusCaption(ReportType))
        setWindowTitle(*caption);
    Grid_Init();
}

void frmMedPaymentByPatient::cmdSearch_Click()
{
    followup::reportingFailure([this] {
        // Combo positions count from 0 and the call counts from 1, hence the added ones. A kind
        // that yields no call skips the run but still lists the user's rows. If the run throws,
        // LoadPatientList is not reached and the grid keeps its earlier rows.
        const auto call = followup::paymentStatusCall({ReportType, chkViewAll->isChecked(), dpStart->date(), dpEnd->date(),
                                                       cmbType->currentIndex() + 1, cmbPatientType->currentIndex() + 1,
                                                       followup::userCode()});
        if (call)
            followup::receipts::run(followup::sharedDb(), *call);
        LoadPatientList();
    });
}

void frmMedPaymentByPatient::LoadPatientList()
{
    // The rows are picked by user code, the same code the search passes to its procedure, so the
    // two have to agree for a run to show up here.
    const db::Recordset rs = followup::paymentStatusRows(followup::sharedDb(), followup::userCode());
    if (rs.isEmpty()) {
        // A run that found nothing leaves nothing of an earlier run to tick.
        followup::emptyList(*grdMedPayment, kPaymentHeader, kPaymentWidths);
        grdMedPayment->setEnabled(false);
    } else {
        grdMedPayment->setEnabled(true);
        grdMedPayment->bind(rs);
    }
    Grid_Init();
}

// Has to follow each bind or emptying: it restores the ten columns, so that the tick column exists
// whatever the rows brought, then applies headings, widths and boxes. Row 0 is the heading, and a
// row without an admission number, such as the blank one from emptyList, gets no box.
void frmMedPaymentByPatient::Grid_Init()
{
    ui::RedrawPaused paused(*grdMedPayment);
    grdMedPayment->setCols(static_cast<int>(kPaymentWidths.size()));
    followup::formatList(*grdMedPayment, kPaymentHeader, kPaymentWidths);
    for (int r = 1; r < grdMedPayment->rows(); ++r)
        if (!grdMedPayment->textMatrix(r, 1).isEmpty())
            grdMedPayment->setCellPicture(r, 0, followup::pictures::empty());
}

bool frmMedPaymentByPatient::ticked(int row) const
{
    // Only an exact "1" counts, so an empty cell reads as not ticked and a row needs no starting
    // value.
    return grdMedPayment->textMatrix(row, kTickCol) == u"1";
}

void frmMedPaymentByPatient::grdMedPayment_Click()
{
    const int r = grdMedPayment->row();
    // Only a claim can be ticked.
    if (r < 1 || grdMedPayment->textMatrix(r, 1).trimmed().isEmpty())
        return;
    // The hidden cell is the real state and the picture only mirrors it, so both change together.
    // A first click turns an empty cell into "1" with the check mark; the next turns it into "0"
    // with the empty box.
    const bool tick = !ticked(r);
    grdMedPayment->setTextMatrix(r, kTickCol, tick ? QStringLiteral("1") : QStringLiteral("0"));
    grdMedPayment->setCellPicture(r, 0, tick ? followup::pictures::accept() : followup::pictures::empty());
}

void frmMedPaymentByPatient::cmdPrint_Click()
{
    // Opens one viewer call per ticked claim, from the top row down. The ticks are not cleared, so
    // pressing Print again repeats the same claims.
    for (int r = 1; r < grdMedPayment->rows(); ++r) {
        if (!ticked(r))
            continue;
        nav::ViewerInputs inputs;
        inputs.set(QStringLiteral("IdNum"), grdMedPayment->textMatrix(r, 1).trimmed()).set(QStringLiteral("WhatReport"), 55);
        showReport(nav::Viewer::frmView, inputs);
    }
}

// ---------------------------------------------------------------------------
// One receipt's payment summary
// ---------------------------------------------------------------------------

frmOREntry::frmOREntry()
{
    setObjectName(QStringLiteral("frmOREntry"));
    setWindowTitle(QStringLiteral("OR Number"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ui::make<QLabel>(this, QStringLiteral("lblOR"), QStringLiteral("Enter OR Number")));
    txtORNumber = ui::make<QLineEdit>(this, QStringLiteral("txtORNumber"));
    layout->addWidget(txtORNumber);
    cmdOptions[0] = ui::make<QPushButton>(this, ui::arrayName(QStringLiteral("cmdOptions"), 0), QStringLiteral("&OK"));
    cmdOptions[1] = ui::make<QPushButton>(this, ui::arrayName(QStringLiteral("cmdOptions"), 1), QStringLiteral("&Cancel"));
    layout->addLayout(buttonRow({cmdOptions[0], cmdOptions[1]}));
    // Enter presses OK as the default button, but only while it is enabled, so an empty box cannot
    // be submitted that way.
    cmdOptions[0]->setDefault(true);
    // OK while the box holds a receipt number.
    ui::onChange(txtORNumber, [this] { cmdOptions[0]->setEnabled(!txtORNumber->text().trimmed().isEmpty()); });
    ui::onClick(cmdOptions[0], [this] { cmdOK_Click(); });
    ui::onClick(cmdOptions[1], [this] { unload(); });
}

void frmOREntry::formLoad()
{
    // The change handler acts only once the text changes, so OK has to be switched off here for
    // the opening state.
    cmdOptions[0]->setEnabled(false);
}

void frmOREntry::cmdOK_Click()
{
    // The receipt as the cashier keeps it, the form the payment windows write.
    const QString number = mdlMembers::receiptNumber(txtORNumber->text());
    // Only kind 1 has a report, and ReportType starts at 0, so the caller must set it. The number
    // is tested again after receiptNumber because the button checks only the raw text. In either
    // case the window stays open without a message.
    if (ReportType != 1 || number.isEmpty())
        return;
    nav::ViewerInputs inputs;
    inputs.set(QStringLiteral("WhatReport"), 15).set(QStringLiteral("ORNumber"), number);
    showReport(nav::Viewer::frmView2, inputs);
    unload();
}

} // namespace cd
