#pragma once
// How one window opens another of another part of the system: one call per
// window, taking the inputs that window is given. The caller decides which
// window and with what; the navigator shows it. It sits below every layer of
// windows, so any of them can open any other, the report viewers and the
// claim form printing included.
//
// Each call builds a WindowRequest (the window's name and its inputs in the
// order they are set) and hands it to open(). The program's navigator
// (app/ProgramNavigator) opens the windows that are built and, for the
// others, a placeholder that names the window and lists its inputs; a part
// of the system that builds its window puts it behind its call there. Tests
// install a navigator that records the requests. Windows reach the navigator
// in use only through Navigation (nav::navigator()), which checks the login's
// right to the window first.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

namespace cd::nav {

struct Input {
    QString name;
    QVariant value;
    friend bool operator==(const Input &, const Input &) = default;
};

struct WindowRequest {
    QString window;
    QList<Input> inputs;
    bool modal = true;

    // The value of an input, or an invalid QVariant when it was not given.
    QVariant input(const QString &name) const;
    bool has(const QString &name) const;
    // "frmView(WhatReport=58, ReportType=1, IdNum=1001)"; "(modeless)" after a
    // window shown without blocking.
    QString describe() const;
};

// What a window hands back when it closes.
struct WindowResult {
    bool savedEntry = false;  // computation windows: the user saved
    bool okCharge = false;    // password dialog: a valid user ID and password
    bool viewingOnly = false; // compensable-item reviews: shown for viewing only
};

// The report viewers' inputs, in the order a launcher sets them.
class ViewerInputs {
public:
    ViewerInputs &set(const QString &name, const QVariant &value);
    const QList<Input> &inputs() const { return inputs_; }

private:
    QList<Input> inputs_;
};

enum class Viewer { frmView, frmView2, frmView3 };

class ReviewTarget;

// What the manual allocation of a case-rate hospital share receives.
struct ManualAllocation {
    QString PackageID;                         // the first case rate's package code
    std::optional<QString> PackageIDSecondary; // the second's, when there is one
    double PackageAmount = 0;                  // the amount that may be allocated
    QString Package;                           // the case rates' names
    QString PatientType;                       // "INPATIENT" or "OUTPATIENT"
    QString IdNum;
};
QString viewerName(Viewer viewer);

// The values the Claim Form 4 entry receives.
struct Cf4Entry {
    QString IdNum;
    QString StationID;
    QString Title;
    QString employeecode;
};

// An entry window that Claim Form 2 printing closes, through its "&Close",
// after the form has been shown when the settings ask for it
// (isPart34onEntry, for an admission on or after the All Case Rates date).
class PrintingWindow {
public:
    virtual void cmdCancel_Click() = 0;

protected:
    ~PrintingWindow() = default;
};

// What an entry window hands Claim Form 2 printing besides the claim, the
// form type and the hide-doctor flag. The window's tracking-number choice
// travels in the settings store ("QUELBY", "MEDICARE",
// "printTrackingNumberForm2").
struct Form2Values {
    bool prePrinted = false;              // the pre-printed templates
    std::optional<bool> maternityPackage; // the maternity variant; none: as the printer last had it
    QString transDates;                   // the transaction dates printed; "" none
    QString payTo;                        // "Pay to the Doctor" or "Pay to the Chief"
    QString payService;                   // "Pay" or "Service"
    PrintingWindow *window = nullptr;     // the window that printed
};

// What the payment status lists are opened with: the list's kind ("1" to
// "9"), and when the payment report opens them with everything chosen
// (fromReport), the period, the membership and patient types' positions
// (from 0, as text) and "View All Member Type".
struct PaymentStatusInputs {
    QString reportType;
    bool fromReport = false;
    QDate startDate;
    QDate endDate;
    QString medType;
    QString patientType;
    bool viewAll = false;
};

class Navigator {
public:
    virtual ~Navigator() = default;

    // Computation windows (frmMedComputation ... frmMedComputationOPACR):
    // shown modally with IdNum; answers the window's SavedEntry.
    virtual bool showComputation(const QString &window, const QString &idNum);
    // Claim entry windows (frmEntryACR, frmEntry, frmOldEntry, frmDirect),
    // modal, with IdNum ("NEW" starts a new direct filing).
    virtual void showEntry(const QString &window, const QString &idNum);
    // Claim Form 1 entry, shown without blocking; it loads gForm1IdNum when
    // gForm1Key is set.
    virtual void showForm1Entry();
    // Claim Form 1 entry shown modally over a claim entry window, on the
    // claim the two variables still hold; a window open already comes
    // forward, modal, with its claim and edits.
    virtual void showForm1EntryModal();
    virtual void showMaternity(const QString &idNum);
    virtual void showDeleteMember(bool deleteType);
    // Windows that take no input, shown modally (frmPaymentBatchEntry,
    // frmCancellation, frmPurging, frmTransmittalReport, ...).
    virtual void showWindow(const QString &window);
    // Windows that take the claim key only, shown modally (frmSlashingInfo,
    // frmPHICReceived, frmDeferredClaims, frmPaymentList, frmReason).
    virtual void showClaimWindow(const QString &window, const QString &idNum);
    virtual void showViewTransmittal(const QString &viewType);
    virtual void showNearlyElapsedClaims();
    // The reports window's follow-up windows: the receipts and vouchers
    // (frmORList) with the report's description and the report wanted, the
    // status of a period's claims ("mm/dd/yyyy" texts), the payment status
    // lists, and the prompt of one receipt's payment summary.
    virtual void showORList(int descriptionType, int reportType);
    virtual void showStatusOfClaims(const QString &startDate, const QString &endDate);
    virtual void showMedPaymentByPatient(const PaymentStatusInputs &inputs);
    virtual void showOREntry(int reportType);
    virtual void showRTHList();
    // A patient's confinement history; without a hospital number the window
    // asks for the patient.
    virtual void showPatientAccount(const QString &hospNum, bool hospNumGiven);
    virtual void showMemberAccount();
    // The patient's previous confinements beside a claim being computed
    // (frmBenefitList): hospital number, admission number, member number.
    virtual void showBenefitList(const QString &hospNum, const QString &idNum, const QString &memberNum);
    virtual void showReportList();
    // A report viewer with its inputs; a modeless viewer is a viewer of its
    // own, so that a later modal report does not take it over.
    virtual void showViewer(Viewer viewer, const ViewerInputs &inputs, bool modal);
    virtual void showReportOthers(const QString &idNum, int strtype, int reportType);
    // A report parameter dialog of the reports window (frmReport,
    // frmReportNew, ...), modal, with its menu item's settings in their
    // order: inputs by name, and properties of the window or a control as
    // "Me.Caption", "chkViewAll.Enabled" (which load the dialog first).
    virtual void showReportDialog(const QString &window, const QList<Input> &settings);
    virtual void showReportFinancial(int reportType, double width, bool frame1Enabled);
    virtual void showClaimForm3(const QString &idNum, const QString &patientName, const QString &dcrDate);
    virtual void showLoadSignatory(const QString &patientName, const QString &idNum, const QString &userId,
                                   int reportType);
    // The doctors' payments of a claim under an official receipt and its
    // date (frmDoctorListPatient), modal.
    virtual void showDoctorListPatient(const QString &idNumber, const QDate &datePaid, const QString &orNumber);
    // Claim Form 2 and the blank claim form pages (the claim form printer).
    virtual void printClaimForm2(const QString &idNum, int formType, bool hideDoctor);
    // Claim Form 2 from an entry window, with the values the window sets for
    // the printer. A navigator that overrides one printClaimForm2 overrides
    // both.
    virtual void printClaimForm2(const QString &idNum, int formType, bool hideDoctor, const Form2Values &values);
    virtual void printBlankForm2(int formType);
    // The user ID and password dialog of department "46": OKCharge.
    virtual bool askPassword();
    virtual void showUserSetting();
    virtual void showCF4Entry(const Cf4Entry &entry);
    // The patient's exam results: the claim and hospital numbers only; the
    // login and its credentials stay with the program.
    virtual void showExamResults(const QString &idNum, const QString &hospNum);
    // A compensable-item review of a claim (frmSlashing, frmSlashingNew,
    // frmNewSlashing), modal, with its inputs in the order the caller sets
    // them; it writes its totals into `caller` when it closes. Answers the
    // review's ViewingOnly.
    virtual bool showReview(const QString &window, const QList<Input> &inputs, ReviewTarget *caller);
    // The medicine limits of a review's work rows, modal, with its inputs in
    // the order the review sets them: frmOverMedicationNew (UserID, IdNum)
    // or frmOverMedication (Department, IdNum).
    virtual void showOverMedication(const QString &window, const QList<Input> &inputs);
    // The manual allocation (frmManualComputation), modal; it keeps its
    // allocation in the claim's review work rows.
    virtual void showManualComputation(const ManualAllocation &inputs);
    // The single-patient claim XML file of a claim.
    virtual void writePatientXml(const QString &idNum);
    // The claim XML file of a transmittal (frmXML): the member type as the
    // 0-based position in the type list, and the transmittal date as text.
    virtual void showClaimXml(int medicType, const QString &transDate);

protected:
    // Every call above ends here.
    virtual WindowResult open(const WindowRequest &request) = 0;
};

// What a window calls to open another: the installed navigator's calls, each
// once the login's right to the window it asks for is checked
// (rights::mayOpen), so that no road into a window that writes goes around
// the right of the menu command that opens it. A refusal is told ("Access
// Denied!"), opens nothing and answers as a window closed unchanged.
class Navigation {
public:
    bool showComputation(const QString &window, const QString &idNum);
    void showEntry(const QString &window, const QString &idNum);
    void showForm1Entry();
    void showForm1EntryModal();
    void showMaternity(const QString &idNum);
    void showDeleteMember(bool deleteType);
    void showWindow(const QString &window);
    void showClaimWindow(const QString &window, const QString &idNum);
    void showViewTransmittal(const QString &viewType);
    void showNearlyElapsedClaims();
    void showORList(int descriptionType, int reportType);
    void showStatusOfClaims(const QString &startDate, const QString &endDate);
    void showMedPaymentByPatient(const PaymentStatusInputs &inputs);
    void showOREntry(int reportType);
    void showRTHList();
    void showPatientAccount(const QString &hospNum, bool hospNumGiven);
    void showMemberAccount();
    void showBenefitList(const QString &hospNum, const QString &idNum, const QString &memberNum);
    void showReportList();
    void showViewer(Viewer viewer, const ViewerInputs &inputs, bool modal);
    void showReportOthers(const QString &idNum, int strtype, int reportType);
    void showReportDialog(const QString &window, const QList<Input> &settings);
    void showReportFinancial(int reportType, double width, bool frame1Enabled);
    void showClaimForm3(const QString &idNum, const QString &patientName, const QString &dcrDate);
    void showLoadSignatory(const QString &patientName, const QString &idNum, const QString &userId, int reportType);
    void showDoctorListPatient(const QString &idNumber, const QDate &datePaid, const QString &orNumber);
    void printClaimForm2(const QString &idNum, int formType, bool hideDoctor);
    void printClaimForm2(const QString &idNum, int formType, bool hideDoctor, const Form2Values &values);
    void printBlankForm2(int formType);
    bool askPassword();
    void showUserSetting();
    void showCF4Entry(const Cf4Entry &entry);
    void showExamResults(const QString &idNum, const QString &hospNum);
    // A review refused answers "viewing only": nothing comes back to the caller.
    bool showReview(const QString &window, const QList<Input> &inputs, ReviewTarget *caller);
    void showOverMedication(const QString &window, const QList<Input> &inputs);
    void showManualComputation(const ManualAllocation &inputs);
    void writePatientXml(const QString &idNum);
    void showClaimXml(int medicType, const QString &transDate);
};

// The calls every window makes, through the navigator in use.
Navigation &navigator();
// Installs a navigator (not owned) and returns the one it replaces; nullptr
// goes back to the default.
Navigator *installNavigator(Navigator *navigator);
// The navigator used when none is installed (not owned): the program's, set
// once at start-up.
void setDefaultNavigator(Navigator *navigator);

} // namespace cd::nav
