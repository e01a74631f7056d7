/*
 * Opens windows in two steps, a rights check followed by a request. Callers use the Navigation
 * object from navigator(). Its methods pass a window name to rights::mayOpen and, if that allows
 * it, forward the same arguments to the navigator in use. The base Navigator methods pack those
 * arguments into a WindowRequest and hand it to the virtual open(), reading an answer from the
 * WindowResult where one is needed. The navigator in use sits in one shared holder, which
 * installNavigator and setDefaultNavigator change, so one of them must run before the first
 * permitted call. Window names are repeated in both layers and have to be changed together.
 */
#include "common/Navigator.h"

#include "common/ReviewTarget.h"
#include "common/WindowRights.h"
#include "platform/prompt/Installed.h"
#include "platform/prompt/Prompt.h"

#include <QHash>
#include <QStringList>
#include <stdexcept>

namespace cd::nav {

// The first input with the name wins, and the match is case-sensitive. printClaimForm2 sends
// "IDNum", so input("IdNum") on that request finds nothing although a claim number is there.
QVariant WindowRequest::input(const QString &name) const
{
    for (const Input &i : inputs)
        if (i.name == name)
            return i.value;
    // An input may itself hold an invalid QVariant, so this result alone does not prove that the
    // input is missing; has() does.
    return {};
}

// Looks at names only, so an input given as empty text, 0 or false still counts as given. Several
// calls below leave an input out on purpose, and this is how open() can tell that from an empty
// value.
bool WindowRequest::has(const QString &name) const
{
    for (const Input &i : inputs)
        if (i.name == name)
            return true;
    return false;
}

// Lists the inputs in the order they were set, duplicates included. showDeleteMember(true) gives
// "frmDeleteMember(DeleteType=true)", and a window without inputs keeps its empty brackets, as in
// "frmRTHList()".
QString WindowRequest::describe() const
{
    QStringList parts;
    // toString() gives empty text for a value that has no text form, so such an input shows as its
    // name and "=" with nothing after it.
    for (const Input &i : inputs)
        parts << i.name + u'=' + i.value.toString();
    QString text = window + u'(' + parts.join(QStringLiteral(", ")) + u')';
    if (!modal)
        text += QStringLiteral(" (modeless)");
    return text;
}

// Appends without looking for an earlier input of the same name. After set("ReportType",
// 1).set("ReportType", 2) both are in the list, and a search from the front, as in
// WindowRequest::input, yields 1. Returning the object itself lets a launcher chain its calls.
ViewerInputs &ViewerInputs::set(const QString &name, const QVariant &value)
{
    inputs_.append({name, value});
    return *this;
}

QString viewerName(Viewer viewer)
{
    // There is no default case, so a compiler that checks enum switches can point out a viewer
    // added without a name. The empty return below is reached only by a value outside the three
    // enumerators.
    switch (viewer) {
    case Viewer::frmView: return QStringLiteral("frmView");
    case Viewer::frmView2: return QStringLiteral("frmView2");
    case Viewer::frmView3: return QStringLiteral("frmView3");
    }
    return {};
}

namespace {

// Requests are modal unless the caller says otherwise. A modeless request without inputs therefore
// has to pass an empty list to reach the third argument, as showForm1Entry does.
WindowRequest request(const QString &window, QList<Input> inputs = {}, bool modal = true)
{
    return WindowRequest{window, std::move(inputs), modal};
}

} // namespace

// Only savedEntry is taken from the result. A WindowResult that open() leaves untouched has it
// false, so a navigator that merely records requests answers "not saved".
bool Navigator::showComputation(const QString &window, const QString &idNum)
{
    return open(request(window, {{QStringLiteral("IdNum"), idNum}})).savedEntry;
}

void Navigator::showEntry(const QString &window, const QString &idNum)
{
    open(request(window, {{QStringLiteral("IdNum"), idNum}}));
}

// The request names no claim. It differs from the one of showForm1EntryModal only in the modal
// flag, so an open() that treats the two cases differently has to look at that flag.
void Navigator::showForm1Entry()
{
    open(request(QStringLiteral("frmForm1Entry"), {}, false));
}

void Navigator::showForm1EntryModal()
{
    open(request(QStringLiteral("frmForm1Entry")));
}

void Navigator::showMaternity(const QString &idNum)
{
    open(request(QStringLiteral("frmMaternity"), {{QStringLiteral("IdNum"), idNum}}));
}

void Navigator::showDeleteMember(bool deleteType)
{
    open(request(QStringLiteral("frmDeleteMember"), {{QStringLiteral("DeleteType"), deleteType}}));
}

void Navigator::showWindow(const QString &window)
{
    open(request(window));
}

void Navigator::showClaimWindow(const QString &window, const QString &idNum)
{
    open(request(window, {{QStringLiteral("IdNum"), idNum}}));
}

bool Navigator::showReview(const QString &window, const QList<Input> &inputs, ReviewTarget *caller)
{
    // The caller's list is const, so a copy takes the extra input. The review target goes last,
    // which leaves the caller's inputs in their own order, and under the name
    // ReviewTarget::inputName(), by which the receiving side can find it.
    QList<Input> all = inputs;
    all.append({ReviewTarget::inputName(), ReviewTarget::input(caller)});
    return open(request(window, all)).viewingOnly;
}

void Navigator::showOverMedication(const QString &window, const QList<Input> &inputs)
{
    open(request(window, inputs));
}

void Navigator::showManualComputation(const ManualAllocation &in)
{
    // The secondary package is sent only when there is one, and directly after the first. One case
    // rate makes five inputs and two make six, so has("PackageIDSecondary") separates the cases
    // without relying on an empty code.
    QList<Input> inputs{{QStringLiteral("PackageID"), in.PackageID}};
    if (in.PackageIDSecondary)
        inputs.append({QStringLiteral("PackageIDSecondary"), *in.PackageIDSecondary});
    inputs.append({{QStringLiteral("PackageAmount"), in.PackageAmount},
                   {QStringLiteral("Package"), in.Package},
                   {QStringLiteral("PatientType"), in.PatientType},
                   {QStringLiteral("IdNum"), in.IdNum}});
    open(request(QStringLiteral("frmManualComputation"), inputs));
}

void Navigator::showViewTransmittal(const QString &viewType)
{
    open(request(QStringLiteral("frmViewTransmittal"), {{QStringLiteral("ViewType"), viewType}}));
}

void Navigator::showNearlyElapsedClaims()
{
    open(request(QStringLiteral("frmNearlyElapsedClaims")));
}

void Navigator::showORList(int descriptionType, int reportType)
{
    open(request(QStringLiteral("frmORList"), {{QStringLiteral("DescriptionType"), descriptionType},
                                               {QStringLiteral("ReportType"), reportType}}));
}

// The period travels as the texts given, neither parsed nor checked here. showMedPaymentByPatient
// uses the same names, StartDate and EndDate, for QDate values, so code that handles both requests
// must not assume one type.
void Navigator::showStatusOfClaims(const QString &startDate, const QString &endDate)
{
    open(request(QStringLiteral("frmStatusofClaims"), {{QStringLiteral("StartDate"), startDate},
                                                       {QStringLiteral("EndDate"), endDate}}));
}

void Navigator::showMedPaymentByPatient(const PaymentStatusInputs &inputs)
{
    // Two inputs are always sent, and five more only when the payment report is the opener. With
    // fromReport false, whatever the structure holds as dates, types or viewAll is dropped, so
    // has("StartDate") is false rather than true with an invalid date.
    QList<Input> given{{QStringLiteral("ReportType"), inputs.reportType}, {QStringLiteral("FromReport"), inputs.fromReport}};
    if (inputs.fromReport)
        given << Input{QStringLiteral("PatientType"), inputs.patientType} << Input{QStringLiteral("MedType"), inputs.medType}
              << Input{QStringLiteral("StartDate"), inputs.startDate} << Input{QStringLiteral("EndDate"), inputs.endDate}
              << Input{QStringLiteral("ViewAll"), inputs.viewAll};
    open(request(QStringLiteral("frmMedPaymentByPatient"), given));
}

void Navigator::showOREntry(int reportType)
{
    open(request(QStringLiteral("frmOREntry"), {{QStringLiteral("ReportType"), reportType}}));
}

void Navigator::showRTHList()
{
    open(request(QStringLiteral("frmRTHList")));
}

void Navigator::showPatientAccount(const QString &hospNum, bool hospNumGiven)
{
    // The flag decides, not the text. With hospNumGiven false the number is ignored and no input
    // is sent; with it true even an empty number is sent as HospNum.
    QList<Input> inputs;
    if (hospNumGiven)
        inputs.append({QStringLiteral("HospNum"), hospNum});
    open(request(QStringLiteral("frmPatientAccount"), inputs));
}

void Navigator::showMemberAccount()
{
    open(request(QStringLiteral("frmMemberAccount")));
}

void Navigator::showBenefitList(const QString &hospNum, const QString &idNum, const QString &memberNum)
{
    open(request(QStringLiteral("frmBenefitList"), {{QStringLiteral("HospNum"), hospNum},
                                                    {QStringLiteral("IdNum"), idNum},
                                                    {QStringLiteral("MemberNum"), memberNum}}));
}

void Navigator::showReportList()
{
    open(request(QStringLiteral("frmReportList")));
}

void Navigator::showViewer(Viewer viewer, const ViewerInputs &inputs, bool modal)
{
    // The request carries the bare viewer name, with WhatReport among the inputs. The longer name
    // built by viewerWindow serves the rights check only.
    open(request(viewerName(viewer), inputs.inputs(), modal));
}

void Navigator::showReportOthers(const QString &idNum, int strtype, int reportType)
{
    open(request(QStringLiteral("frmReportOthers"), {{QStringLiteral("IdNum"), idNum},
                                                     {QStringLiteral("strtype"), strtype},
                                                     {QStringLiteral("ReportType"), reportType}}));
}

void Navigator::showReportDialog(const QString &window, const QList<Input> &settings)
{
    open(request(window, settings));
}

void Navigator::showReportFinancial(int reportType, double width, bool frame1Enabled)
{
    QList<Input> inputs{{QStringLiteral("ReportType"), reportType}, {QStringLiteral("Width"), width}};
    // The frame's state is sent only when it is to be disabled. With frame1Enabled true the input
    // is absent, so a reader of the request must take absence as "leave the frame as it is", not
    // as false.
    if (!frame1Enabled)
        inputs.append({QStringLiteral("Frame1.Enabled"), false});
    open(request(QStringLiteral("frmReportFinancial"), inputs));
}

void Navigator::showClaimForm3(const QString &idNum, const QString &patientName, const QString &dcrDate)
{
    open(request(QStringLiteral("frmClaimForm3"), {{QStringLiteral("IdNum"), idNum},
                                                   {QStringLiteral("PatientName"), patientName},
                                                   {QStringLiteral("DCRDate"), dcrDate}}));
}

// The claim number and patient name go out as TempIDNum and TempPatientName, so looking for
// "IdNum" or "PatientName" in this request finds nothing.
void Navigator::showLoadSignatory(const QString &patientName, const QString &idNum, const QString &userId,
                                  int reportType)
{
    open(request(QStringLiteral("frmLoadSignatory"), {{QStringLiteral("TempPatientName"), patientName},
                                                      {QStringLiteral("TempIDNum"), idNum},
                                                      {QStringLiteral("UserID"), userId},
                                                      {QStringLiteral("ReportType"), reportType}}));
}

// DatePaid stays a QDate inside the QVariant. describe() therefore shows it in ISO form, such as
// 2024-03-05, and an invalid date as empty text.
void Navigator::showDoctorListPatient(const QString &idNumber, const QDate &datePaid, const QString &orNumber)
{
    open(request(QStringLiteral("frmDoctorListPatient"), {{QStringLiteral("IDNumber"), idNumber},
                                                          {QStringLiteral("DatePaid"), datePaid},
                                                          {QStringLiteral("ORNumber"), orNumber}}));
}

// Sends three inputs and none of the Form2Values ones. The receiver can tell this request from the
// other overload's by has("PrePrinted"), since that overload always sends it.
void Navigator::printClaimForm2(const QString &idNum, int formType, bool hideDoctor)
{
    open(request(QStringLiteral("PrintClaimForm2"), {{QStringLiteral("IDNum"), idNum},
                                                     {QStringLiteral("FormType"), formType},
                                                     {QStringLiteral("HideDoctor"), hideDoctor}}));
}

void Navigator::printClaimForm2(const QString &idNum, int formType, bool hideDoctor, const Form2Values &values)
{
    QList<Input> inputs{{QStringLiteral("IDNum"), idNum},
                        {QStringLiteral("FormType"), formType},
                        {QStringLiteral("HideDoctor"), hideDoctor},
                        {QStringLiteral("PrePrinted"), values.prePrinted}};
    // An unset maternityPackage is left out instead of being sent as false, because the two mean
    // different things: false picks a variant, while absence keeps the one the printer last had.
    if (values.maternityPackage)
        inputs.append({QStringLiteral("MaternityPackage"), *values.maternityPackage});
    inputs.append({QStringLiteral("TransDates"), values.transDates});
    inputs.append({QStringLiteral("PayTo"), values.payTo});
    inputs.append({QStringLiteral("PayService"), values.payService});
    // values.window is not among the inputs, so open() learns nothing of it. A navigator that
    // needs the printing window has to override this overload and read it from the structure.
    open(request(QStringLiteral("PrintClaimForm2"), inputs));
}

void Navigator::printBlankForm2(int formType)
{
    open(request(QStringLiteral("PrintBlankForm2"), {{QStringLiteral("FormType"), formType}}));
}

bool Navigator::askPassword()
{
    // okCharge is false unless open() sets it, so a dialog that hands back an untouched result
    // counts as no valid password.
    return open(request(QStringLiteral("frmPassword"))).okCharge;
}

void Navigator::showUserSetting()
{
    open(request(QStringLiteral("frmUserSetting")));
}

// Modeless, so the call may return while the entry window is still open. The request holds its own
// copies of the four values and does not depend on the caller's structure afterwards.
void Navigator::showCF4Entry(const Cf4Entry &entry)
{
    open(request(QStringLiteral("clsCF4"), {{QStringLiteral("IdNum"), entry.IdNum},
                                            {QStringLiteral("StationID"), entry.StationID},
                                            {QStringLiteral("Title"), entry.Title},
                                            {QStringLiteral("employeecode"), entry.employeecode}},
                 false));
}

void Navigator::showExamResults(const QString &idNum, const QString &hospNum)
{
    open(request(QStringLiteral("clsPatientResults"), {{QStringLiteral("IDNum"), idNum},
                                                       {QStringLiteral("HospNum"), hospNum}},
                 false));
}

void Navigator::writePatientXml(const QString &idNum)
{
    open(request(QStringLiteral("InitializeXML"), {{QStringLiteral("IdNum"), idNum}}));
}

void Navigator::showClaimXml(int medicType, const QString &transDate)
{
    open(request(QStringLiteral("frmXML"), {{QStringLiteral("MedicType"), medicType},
                                            {QStringLiteral("TransDate"), transDate}}));
}

namespace {

Installed<Navigator> &navigators()
{
    // A function-local static is built on first use. Installing a navigator therefore works even
    // from the start-up code of another source file, whatever the order of static initialisation.
    static Installed<Navigator> navigators("No navigator is installed to open a window.");
    return navigators;
}

// The navigator in use: the one installed last, or the default; throws
// std::logic_error when there is neither.
Navigator &installed()
{
    // Looked up again on each call instead of being kept, so a navigator installed between two
    // calls takes effect on the next one.
    return navigators().current();
}

// The window a viewer's showing stands for when it writes, by its inputs
// ("frmView/WhatReport=58"), or the viewer's own name.
QString viewerWindow(Viewer viewer, const ViewerInputs &inputs)
{
    // The first WhatReport counts, the same rule as in WindowRequest::input, so the right checked
    // and the report found in the request agree even if the input was set twice.
    for (const Input &i : inputs.inputs())
        if (i.name == QLatin1String("WhatReport"))
            return viewerName(viewer) + QStringLiteral("/WhatReport=") + i.value.toString();
    return viewerName(viewer);
}

} // namespace

// Navigation holds no data of its own, so one shared object is enough. A reference to it stays
// usable when the navigator behind it is replaced.
Navigation &navigator()
{
    static Navigation navigation;
    return navigation;
}

bool Navigation::showComputation(const QString &window, const QString &idNum)
{
    // The order matters: && stops at a refusal, so installed() is not reached, nothing opens and
    // the answer is false, the same as a window closed without saving.
    return rights::mayOpen(window) && installed().showComputation(window, idNum);
}

void Navigation::showEntry(const QString &window, const QString &idNum)
{
    if (rights::mayOpen(window))
        installed().showEntry(window, idNum);
}

void Navigation::showForm1Entry()
{
    if (rights::mayOpen(QStringLiteral("frmForm1Entry")))
        installed().showForm1Entry();
}

void Navigation::showForm1EntryModal()
{
    // Asks for the same right as the modeless call, so the two ways into Claim Form 1 entry cannot
    // be allowed separately.
    if (rights::mayOpen(QStringLiteral("frmForm1Entry")))
        installed().showForm1EntryModal();
}

void Navigation::showMaternity(const QString &idNum)
{
    if (rights::mayOpen(QStringLiteral("frmMaternity")))
        installed().showMaternity(idNum);
}

void Navigation::showDeleteMember(bool deleteType)
{
    if (rights::mayOpen(QStringLiteral("frmDeleteMember")))
        installed().showDeleteMember(deleteType);
}

void Navigation::showWindow(const QString &window)
{
    if (rights::mayOpen(window))
        installed().showWindow(window);
}

void Navigation::showClaimWindow(const QString &window, const QString &idNum)
{
    if (rights::mayOpen(window))
        installed().showClaimWindow(window, idNum);
}

void Navigation::showViewTransmittal(const QString &viewType)
{
    // The view type is part of the name checked, so one type can be refused while another is
    // allowed. For a type "A" the check sees "frmViewTransmittal/ViewType=A", while the request
    // still names plain frmViewTransmittal.
    if (rights::mayOpen(QStringLiteral("frmViewTransmittal/ViewType=") + viewType))
        installed().showViewTransmittal(viewType);
}

void Navigation::showNearlyElapsedClaims()
{
    if (rights::mayOpen(QStringLiteral("frmNearlyElapsedClaims")))
        installed().showNearlyElapsedClaims();
}

void Navigation::showORList(int descriptionType, int reportType)
{
    if (rights::mayOpen(QStringLiteral("frmORList")))
        installed().showORList(descriptionType, reportType);
}

void Navigation::showStatusOfClaims(const QString &startDate, const QString &endDate)
{
    if (rights::mayOpen(QStringLiteral("frmStatusofClaims")))
        installed().showStatusOfClaims(startDate, endDate);
}

void Navigation::showMedPaymentByPatient(const PaymentStatusInputs &inputs)
{
    if (rights::mayOpen(QStringLiteral("frmMedPaymentByPatient")))
        installed().showMedPaymentByPatient(inputs);
}

void Navigation::showOREntry(int reportType)
{
    if (rights::mayOpen(QStringLiteral("frmOREntry")))
        installed().showOREntry(reportType);
}

void Navigation::showRTHList()
{
    if (rights::mayOpen(QStringLiteral("frmRTHList")))
        installed().showRTHList();
}

void Navigation::showPatientAccount(const QString &hospNum, bool hospNumGiven)
{
    if (rights::mayOpen(QStringLiteral("frmPatientAccount")))
        installed().showPatientAccount(hospNum, hospNumGiven);
}

void Navigation::showMemberAccount()
{
    if (rights::mayOpen(QStringLiteral("frmMemberAccount")))
        installed().showMemberAccount();
}

void Navigation::showBenefitList(const QString &hospNum, const QString &idNum, const QString &memberNum)
{
    if (rights::mayOpen(QStringLiteral("frmBenefitList")))
        installed().showBenefitList(hospNum, idNum, memberNum);
}

void Navigation::showReportList()
{
    if (rights::mayOpen(QStringLiteral("frmReportList")))
        installed().showReportList();
}

void Navigation::showViewer(Viewer viewer, const ViewerInputs &inputs, bool modal)
{
    // With inputs, a viewer is checked per report: WhatReport=58 in frmView2 asks for
    // "frmView2/WhatReport=58". Without a WhatReport input the right of the viewer itself is
    // asked.
    if (rights::mayOpen(viewerWindow(viewer, inputs)))
        installed().showViewer(viewer, inputs, modal);
}

void Navigation::showReportOthers(const QString &idNum, int strtype, int reportType)
{
    if (rights::mayOpen(QStringLiteral("frmReportOthers")))
        installed().showReportOthers(idNum, strtype, reportType);
}

void Navigation::showReportDialog(const QString &window, const QList<Input> &settings)
{
    // The window name comes from the caller and serves both the check and the request. The
    // settings play no part in the check, so two menu items that open the same dialog with
    // different settings share one right.
    if (rights::mayOpen(window))
        installed().showReportDialog(window, settings);
}

void Navigation::showReportFinancial(int reportType, double width, bool frame1Enabled)
{
    if (rights::mayOpen(QStringLiteral("frmReportFinancial")))
        installed().showReportFinancial(reportType, width, frame1Enabled);
}

void Navigation::showClaimForm3(const QString &idNum, const QString &patientName, const QString &dcrDate)
{
    if (rights::mayOpen(QStringLiteral("frmClaimForm3")))
        installed().showClaimForm3(idNum, patientName, dcrDate);
}

void Navigation::showLoadSignatory(const QString &patientName, const QString &idNum, const QString &userId,
                                   int reportType)
{
    if (rights::mayOpen(QStringLiteral("frmLoadSignatory")))
        installed().showLoadSignatory(patientName, idNum, userId, reportType);
}

void Navigation::showDoctorListPatient(const QString &idNumber, const QDate &datePaid, const QString &orNumber)
{
    if (rights::mayOpen(QStringLiteral("frmDoctorListPatient")))
        installed().showDoctorListPatient(idNumber, datePaid, orNumber);
}

void Navigation::printClaimForm2(const QString &idNum, int formType, bool hideDoctor)
{
    if (rights::mayOpen(QStringLiteral("PrintClaimForm2")))
        installed().printClaimForm2(idNum, formType, hideDoctor);
}

void Navigation::printClaimForm2(const QString &idNum, int formType, bool hideDoctor, const Form2Values &values)
{
    // Both overloads check the same name, so passing extra values does not change which right is
    // needed.
    if (rights::mayOpen(QStringLiteral("PrintClaimForm2")))
        installed().printClaimForm2(idNum, formType, hideDoctor, values);
}

void Navigation::printBlankForm2(int formType)
{
    if (rights::mayOpen(QStringLiteral("PrintBlankForm2")))
        installed().printBlankForm2(formType);
}

bool Navigation::askPassword()
{
    // A refusal gives false, which the caller cannot tell from a cancelled or failed password.
    return rights::mayOpen(QStringLiteral("frmPassword")) && installed().askPassword();
}

void Navigation::showUserSetting()
{
    if (rights::mayOpen(QStringLiteral("frmUserSetting")))
        installed().showUserSetting();
}

void Navigation::showCF4Entry(const Cf4Entry &entry)
{
    if (rights::mayOpen(QStringLiteral("clsCF4")))
        installed().showCF4Entry(entry);
}

void Navigation::showExamResults(const QString &idNum, const QString &hospNum)
{
    if (rights::mayOpen(QStringLiteral("clsPatientResults")))
        installed().showExamResults(idNum, hospNum);
}

bool Navigation::showReview(const QString &window, const QList<Input> &inputs, ReviewTarget *caller)
{
    // Turned round compared with the other calls that answer: a refusal must give true. Refused
    // gives true without reaching the navigator; allowed gives the review's own answer. Written
    // with && like showComputation, a refusal would read as a review that delivered totals, though
    // nothing was written into caller.
    return !rights::mayOpen(window) || installed().showReview(window, inputs, caller);
}

void Navigation::showOverMedication(const QString &window, const QList<Input> &inputs)
{
    if (rights::mayOpen(window))
        installed().showOverMedication(window, inputs);
}

void Navigation::showManualComputation(const ManualAllocation &inputs)
{
    if (rights::mayOpen(QStringLiteral("frmManualComputation")))
        installed().showManualComputation(inputs);
}

void Navigation::writePatientXml(const QString &idNum)
{
    if (rights::mayOpen(QStringLiteral("InitializeXML")))
        installed().writePatientXml(idNum);
}

void Navigation::showClaimXml(int medicType, const QString &transDate)
{
    if (rights::mayOpen(QStringLiteral("frmXML")))
        installed().showClaimXml(medicType, transDate);
}

// The navigator must stay alive for as long as it is installed, since later calls are forwarded to
// it. A temporary replacement keeps the returned pointer and passes it back here when done.
Navigator *installNavigator(Navigator *navigator)
{
    return navigators().install(navigator);
}

// Does not displace an installed navigator: while one is installed, the new default waits until
// installNavigator(nullptr) is called.
void setDefaultNavigator(Navigator *navigator)
{
    navigators().setDefault(navigator);
}

} // namespace cd::nav
