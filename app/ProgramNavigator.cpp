/*
 * Takes requests to show a window, as a name or as a call with typed arguments, and hands them to
 * the module that has the window. Where a method finds no match for a name, it passes the call on
 * to the Navigator base class; a request that arrives at open() ends in a frmPlaceholder. Windows
 * kept by ui::instance get their inputs written into their fields first and are then shown
 * modally, so results are read after the showing returns. The two hooks, statusSink_ and
 * acrFormat_, are set from outside and used at each call that needs them.
 */
#include "app/ProgramNavigator.h"

#include "admin/ui/AdminWindows.h"
#include "coding/ui/BuildICD.h"
#include "coding/ui/DoctorListPatient.h"
#include "coding/ui/MedicalRecordsViewers.h"
#include "common/ui/AvailmentHistory.h"
#include "common/ui/BenefitList.h"
#include "common/ui/ListWindows.h"
#include "common/ui/PasswordDialogs.h"
#include "computation/ui/CompensableWindows.h"
#include "computation/ui/MedComputation.h"
#include "computation/ui/MedComputationOP.h"
#include "computation/ui/MedComputationACR.h"
#include "computation/ui/MedComputationNew.h"
#include "computation/ui/MedComputationOPACR.h"
#include "computation/ui/MedComputationOPNew.h"
#include "computation/ui/SlashingWindows.h"
#include "entry/ui/EntryACR.h"
#include "entry/ui/Form1Entry.h"
#include "entry/ui/Maternity.h"
#include "followup/ui/FollowUpNavigation.h"
#include "followup/ui/PaymentBatchEntry.h"
#include "followup/ui/PaymentList.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Ui.h"
#include "printing/ui/CatalogueViewer.h"
#include "printing/ui/Form2Printing.h"
#include "reports/ui/ReportDialogs.h"
#include "reports/ui/ReportList.h"
#include "reports/ui/StatisticsWindows.h"
#include "transmittal/ui/TransmittalWindows.h"

#include <QHeaderView>
#include <algorithm>
#include <iterator>
#include <utility>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace cd::nav {

// Keeps its own copy of the request in request_, so request() still answers after the caller's
// object is gone. That matters for the modeless showing in open(), which returns while the window
// is still up.
frmPlaceholder::frmPlaceholder(const WindowRequest &request) : request_(request)
{
    setObjectName(QStringLiteral("frmPlaceholder"));
    setWindowTitle(request.window);
    auto *layout = new QVBoxLayout(this);
    auto *lblWindow = ui::make<QLabel>(this, QStringLiteral("lblWindow"),
                                       QStringLiteral("%1 is not available yet.").arg(request.window));
    layout->addWidget(lblWindow);
    // One row for each input and two columns: three inputs make a 3 by 2 grid, and a request
    // without inputs leaves just the headings. The cast is there because the table counts its rows
    // in int.
    auto *grdInputs =
        ui::make<QTableWidget>(this, QStringLiteral("grdInputs"), static_cast<int>(request.inputs.size()), 2);
    grdInputs->setHorizontalHeaderLabels({QStringLiteral("Input"), QStringLiteral("Value")});
    grdInputs->verticalHeader()->hide();
    grdInputs->horizontalHeader()->setStretchLastSection(true);
    // Read-only, because nothing reads the grid back: a value typed here would have no effect.
    grdInputs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int r = 0; r < request.inputs.size(); ++r) {
        // The table takes ownership of the items it is given, so they are not deleted here.
        grdInputs->setItem(r, 0, new QTableWidgetItem(request.inputs[r].name));
        grdInputs->setItem(r, 1, new QTableWidgetItem(request.inputs[r].value.toString()));
    }
    layout->addWidget(grdInputs);
    auto *cmdClose = ui::make<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    connect(cmdClose, &QPushButton::clicked, this, [this] { unload(); });
    layout->addWidget(cmdClose);
    resize(420, 260);
}

// The object is built at the first call and lives until the program ends. Start-up stores its
// address as the default navigator, and the hooks set on it must still be there at later openings,
// so callers need this same object and not a copy.
ProgramNavigator &programNavigator()
{
    static ProgramNavigator program;
    return program;
}

// The tests run from top to bottom and the first match wins, so their order matters where a
// module's isWindow would also accept a name tested by itself. For example, "frmPaymentBatchEntry"
// is compared before followup::isWindow is asked, but after the admin and transmittal modules have
// had their chance to take it. Each match returns at once, so one call shows one window.
void ProgramNavigator::showWindow(const QString &window)
{
    if (window == QLatin1String("frmBuildICD")) {
        ui::showModal(ui::instance<frmBuildICD>());
        return;
    }
    if (admin::isWindow(window)) {
        admin::showWindow(window);
        return;
    }
    if (window == QLatin1String("frmMandatory")) {
        ui::showModal(ui::instance<frmMandatory>());
        return;
    }
    if (transmittal::isWindow(window)) {
        transmittal::showWindow(window);
        return;
    }
    if (window == QLatin1String("frmContinuousPrint") || window == QLatin1String("frmFiledClaimsPrint")) {
        printing::showBatchWindow(window);
        return;
    }
    if (window == QLatin1String("frmPaymentBatchEntry")) {
        ui::showModal(ui::instance<frmPaymentBatchEntry>());
        return;
    }
    if (followup::isWindow(window)) {
        followup::showWindow(window);
        return;
    }
    if (window == QLatin1String("frmVwCompenseMed")) {
        computation::showCompensableMedicines();
        return;
    }
    // Reached when no test above took the name.
    Navigator::showWindow(window);
}

// The lookup gives both the answer and the value: when it holds something, that is the entry
// window to open for idNum; when it is empty, the base class gets the same arguments.
void ProgramNavigator::showEntry(const QString &window, const QString &idNum)
{
    if (const auto which = entry::entryWindowNamed(window)) {
        openEntry(*which, idNum);
        return;
    }
    Navigator::showEntry(window, idNum);
}

void ProgramNavigator::showRTHList()
{
    ui::showModal(ui::instance<frmRTHList>());
}

void ProgramNavigator::showPatientAccount(const QString &hospNum, bool hospNumGiven)
{
    // Without the flag hospNum is ignored, whatever it holds, and no number is set here. The
    // number is set on the class and not on an instance, so this can come before the window is
    // fetched.
    if (hospNumGiven)
        frmPatientAccount::setHospNum(hospNum);
    ui::showModal(ui::instance<frmPatientAccount>());
}

void ProgramNavigator::showMemberAccount()
{
    ui::showModal(ui::instance<frmMemberAccount>());
}

void ProgramNavigator::showReportList()
{
    ui::showModal(ui::instance<ReportList>());
}

bool ProgramNavigator::askPassword()
{
    auto &dialog = ui::instance<PasswordDialog>();
    ui::showModal(dialog);
    // Read after the modal showing has returned, when the clerk has finished with the dialog. The
    // reference is still good then, because the instance is not destroyed by closing.
    return dialog.OKCharge;
}

void ProgramNavigator::showDeleteMember(bool deleteType) { admin::showDeleteMember(deleteType); }
void ProgramNavigator::showUserSetting() { admin::showUserSetting(); }
void ProgramNavigator::showLoadSignatory(const QString &patientName, const QString &idNum, const QString &userId,
                                         int reportType)
{
    admin::showLoadSignatory(patientName, idNum, userId, reportType);
}

void ProgramNavigator::showDoctorListPatient(const QString &idNumber, const QDate &datePaid, const QString &orNumber)
{
    auto &doctors = ui::instance<frmDoctorListPatient>();
    // All three fields are written at each call and before the showing, so nothing from an earlier
    // patient or receipt is left in the shared instance.
    doctors.IDNumber = idNumber;
    doctors.DatePaid = datePaid;
    doctors.ORNumber = orNumber;
    ui::showModal(doctors);
}

void ProgramNavigator::showViewer(Viewer viewer, const ViewerInputs &inputs, bool modal)
{
    printing::showViewer(viewer, inputs, modal);
}

namespace {

// The computation windows built on the case-rate window, by name.
template <class W>
CaseRateWindow &caseRateWindow()
{
    // Returned as the base type, so that each instantiation has the same signature and fits the
    // function pointer in the table below.
    return ui::instance<W>();
}
// Holds functions, not windows: a window is fetched when its row is chosen, and the table itself
// builds none. A further window based on CaseRateWindow needs a row here, or its name goes to the
// base class.
const std::pair<const char *, CaseRateWindow &(*)()> kCaseRateWindows[] = {
    {"frmMedComputationACR", &caseRateWindow<frmMedComputationACR>},
    {"frmMedComputationOPACR", &caseRateWindow<frmMedComputationOPACR>},
    {"frmMedComputationNew", &caseRateWindow<frmMedComputationNew>},
    {"frmMedComputationOPNew", &caseRateWindow<frmMedComputationOPNew>},
    {"frmMedComputation", &caseRateWindow<frmMedComputation>},
    {"frmMedComputationOP", &caseRateWindow<frmMedComputationOP>},
};

} // namespace

bool ProgramNavigator::showComputation(const QString &window, const QString &idNum)
{
    // Whole names are compared, case included, so a short name is not caught by a longer one that
    // starts the same: "frmMedComputation" passes the four rows above it and matches the fifth.
    const auto *entry = std::find_if(std::begin(kCaseRateWindows), std::end(kCaseRateWindows),
                                     [&window](const auto &e) { return window == QLatin1String(e.first); });
    // The end position is no row, so this has to return before entry->second is used.
    if (entry == std::end(kCaseRateWindows))
        return Navigator::showComputation(window, idNum);
    // Calls the row's function and takes the address of the window it returns a reference to.
    CaseRateWindow *computation = &entry->second();
    computation->IdNum = idNum;
    // The sink is asked for at each opening and not remembered. An unset hook is tested first,
    // since calling an empty std::function throws; the window then gets nullptr.
    computation->setStatusSink(statusSink_ ? statusSink_() : nullptr);
    ui::showModal(*computation);
    // Tells the caller whether the window saved an entry, which is known once the modal showing is
    // over.
    return computation->SavedEntry();
}

void ProgramNavigator::showBenefitList(const QString &hospNum, const QString &idNum, const QString &memberNum)
{
    auto &list = ui::instance<frmBenefitList>();
    list.HospNum = hospNum;
    list.IdNum = idNum;
    list.MemberNum = memberNum;
    ui::showModal(list);
}

// Same scheme as showWindow, for windows that work on one claim: exact names first, then the
// follow-up module's own test, then the base class. Windows from ui::instance get idNum before
// they are shown.
void ProgramNavigator::showClaimWindow(const QString &window, const QString &idNum)
{
    if (window == QLatin1String("frmListOtherHospital")) {
        auto &list = ui::instance<frmListOtherHospital>();
        list.setIdNum(idNum);
        ui::showModal(list);
    } else if (window == QLatin1String("frmDiagnosis")) {
        auto &diagnosis = ui::instance<frmDiagnosis>();
        diagnosis.IdNum = idNum;
        ui::showModal(diagnosis);
    } else if (window == QLatin1String("frmPaymentList")) {
        auto &list = ui::instance<frmPaymentList>();
        list.IdNum = idNum;
        ui::showModal(list);
    } else if (window == QLatin1String("frmSlashingInfo")) {
        computation::showPharmacyEntry(idNum);
    } else if (window == QLatin1String("frmPHICAmountNew") || window == QLatin1String("frmPHICAmount")) {
        // One function serves both names, so the name goes along to tell it which window is meant.
        computation::showDistribution(window, idNum);
    } else if (followup::isClaimWindow(window)) {
        followup::showClaimWindow(window, idNum);
    } else {
        Navigator::showClaimWindow(window, idNum);
    }
}

void ProgramNavigator::writePatientXml(const QString &idNum) { transmittal::writePatientXml(idNum); }

void ProgramNavigator::showClaimXml(int medicType, const QString &transDate)
{
    transmittal::showClaimXml(medicType, transDate);
}

// Differs from showForm1EntryModal just in the flag: false here, true there.
void ProgramNavigator::showForm1Entry()
{
    openForm1Entry(false);
}

void ProgramNavigator::showForm1EntryModal()
{
    openForm1Entry(true);
}

void ProgramNavigator::showMaternity(const QString &idNum)
{
    openMaternity(idNum);
}
void ProgramNavigator::showViewTransmittal(const QString &viewType) { followup::showViewTransmittal(viewType); }
void ProgramNavigator::showNearlyElapsedClaims() { followup::showNearlyElapsedClaims(); }
void ProgramNavigator::showORList(int descriptionType, int reportType)
{
    followup::showORList(descriptionType, reportType);
}
void ProgramNavigator::showStatusOfClaims(const QString &startDate, const QString &endDate)
{
    followup::showStatusOfClaims(startDate, endDate);
}
void ProgramNavigator::showMedPaymentByPatient(const PaymentStatusInputs &inputs)
{
    followup::showMedPaymentByPatient(inputs);
}
void ProgramNavigator::showOREntry(int reportType) { followup::showOREntry(reportType); }
void ProgramNavigator::showManualComputation(const ManualAllocation &inputs)
{
    computation::showManualComputation(inputs);
}
void ProgramNavigator::showOverMedication(const QString &window, const QList<Input> &inputs)
{
    // Just these two names are passed to the computation module; with another name the base class
    // receives the inputs unchanged.
    if (window == QLatin1String("frmOverMedicationNew") || window == QLatin1String("frmOverMedication"))
        computation::showOverMedication(window, inputs);
    else
        Navigator::showOverMedication(window, inputs);
}

void ProgramNavigator::showReportDialog(const QString &window, const QList<Input> &settings)
{
    // The call itself reports whether it took the name, so the list of built dialogs is kept in
    // the reports module alone. On false the same name and settings go to the base class.
    if (!reports::showReportDialog(window, settings))
        Navigator::showReportDialog(window, settings);
}
// The width is left unnamed because it is not used. The frame setting is sent only to turn the
// frame off: report type 3 with false gives ReportType = 3 and Frame1.Enabled = false, while with
// true the list holds ReportType alone.
void ProgramNavigator::showReportFinancial(int reportType, double, bool frame1Enabled)
{
    QList<Input> settings{{QStringLiteral("ReportType"), reportType}};
    if (!frame1Enabled)
        settings.append({QStringLiteral("Frame1.Enabled"), false});
    showReportDialog(QStringLiteral("frmReportFinancial"), settings);
}

void ProgramNavigator::showReportOthers(const QString &idNum, int strtype, int reportType)
{
    // Goes through this class's showReportDialog and not straight to the reports module, so that
    // it keeps the fallback to the base class.
    showReportDialog(QStringLiteral("frmReportOthers"), {{QStringLiteral("IdNum"), idNum},
                                                         {QStringLiteral("strtype"), strtype},
                                                         {QStringLiteral("ReportType"), reportType}});
}

bool ProgramNavigator::showReview(const QString &window, const QList<Input> &inputs, ReviewTarget *caller)
{
    return computation::showReview(window, inputs, caller);
}

void ProgramNavigator::printClaimForm2(const QString &idNum, int formType, bool hideDoctor)
{
    // The nullptr says that no form values were supplied; the overload below passes the address of
    // the caller's values in that place. Both hand on acrFormat_, which may be unset.
    printing::printClaimForm2(idNum, formType, hideDoctor, nullptr, acrFormat_);
}

void ProgramNavigator::printClaimForm2(const QString &idNum, int formType, bool hideDoctor, const Form2Values &values)
{
    printing::printClaimForm2(idNum, formType, hideDoctor, &values, acrFormat_);
}

void ProgramNavigator::printBlankForm2(int formType) { printing::printBlankForm2(formType); }

void ProgramNavigator::showClaimForm3(const QString &idNum, const QString &patientName, const QString &dcrDate)
{
    printing::showClaimForm3(idNum, patientName, dcrDate);
}

// The two showings need different lifetimes. A modal one blocks until it is closed, so the dialog
// can live on the stack; a modeless one returns at once, so it must be on the heap to outlast this
// call.
WindowResult ProgramNavigator::open(const WindowRequest &request)
{
    if (request.modal) {
        frmPlaceholder dialog(request);
        ui::showModal(dialog);
    } else {
        auto *dialog = new frmPlaceholder(request);
        // The dialog has no parent and its pointer is not kept, so without this each modeless
        // placeholder would stay in memory after closing.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setModal(false);
        dialog->show();
    }
    // A placeholder collects nothing from the clerk, so the result is the default one.
    return {};
}

} // namespace cd::nav
