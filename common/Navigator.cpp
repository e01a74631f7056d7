#include "common/Navigator.h"

#include "common/ReviewTarget.h"
#include "common/UserSetting.h"
#include "platform/prompt/Installed.h"
#include "platform/prompt/Prompt.h"

#include <QHash>
#include <QStringList>
#include <stdexcept>

namespace cd::nav {

QVariant WindowRequest::input(const QString &name) const
{
    for (const Input &i : inputs)
        if (i.name == name)
            return i.value;
    return {};
}

bool WindowRequest::has(const QString &name) const
{
    for (const Input &i : inputs)
        if (i.name == name)
            return true;
    return false;
}

QString WindowRequest::describe() const
{
    QStringList parts;
    for (const Input &i : inputs)
        parts << i.name + u'=' + i.value.toString();
    QString text = window + u'(' + parts.join(QStringLiteral(", ")) + u')';
    if (!modal)
        text += QStringLiteral(" (modeless)");
    return text;
}

ViewerInputs &ViewerInputs::set(const QString &name, const QVariant &value)
{
    inputs_.append({name, value});
    return *this;
}

QString viewerName(Viewer viewer)
{
    switch (viewer) {
    case Viewer::frmView: return QStringLiteral("frmView");
    case Viewer::frmView2: return QStringLiteral("frmView2");
    case Viewer::frmView3: return QStringLiteral("frmView3");
    }
    return {};
}

namespace {

// The windows that only a guarded menu item of the main window opens, by
// the item.
const QHash<QString, QString> &guardedWindows()
{
    static const QHash<QString, QString> windows = {
        {QStringLiteral("frmSlashingInfo"), QStringLiteral("mnuSlashing")},
        {QStringLiteral("frmCancellation"), QStringLiteral("mnuF1Cancellation")},
        {QStringLiteral("frmPHICReceived"), QStringLiteral("mnuPHICReceived")},
        {QStringLiteral("frmDeferredClaims"), QStringLiteral("mnuRTHClaims")},
        {QStringLiteral("frmPurging"), QStringLiteral("mnuPurging")},
        {QStringLiteral("frmPaymentBatchEntry"), QStringLiteral("mnuBatchPayment")},
        {QStringLiteral("frmPaymentList"), QStringLiteral("mnuPaymentEntry")},
        {QStringLiteral("frmContinuousPrint"), QStringLiteral("mnuBatchPrinting")},
        {QStringLiteral("frmFiledClaimsPrint"), QStringLiteral("mnuReprintP34")},
        {QStringLiteral("frmMemberAccount"), QStringLiteral("mnuPreviousMemberAvailment")},
        {QStringLiteral("frmReason"), QStringLiteral("mnuReason")},
        {QStringLiteral("frmTransmittalReport"), QStringLiteral("mnuTransmittalReport")},
        {QStringLiteral("frmTransmittalTBDots"), QStringLiteral("mnuTBDotsTransmittalReport")},
        {QStringLiteral("frmMandatory"), QStringLiteral("mnuMMHR")},
        {QStringLiteral("frmBuildFiles"), QStringLiteral("mnuBuildFilesClassification")},
        {QStringLiteral("frmBuildFilesNew"), QStringLiteral("mnuBuildFilesClassification")},
        {QStringLiteral("frmBuildFileLogs"), QStringLiteral("mnuBuildFileLogs")},
        {QStringLiteral("frmBuildICD"), QStringLiteral("mnuBuildCaseRates")},
        {QStringLiteral("frmVwCompenseMed"), QStringLiteral("mnuCompenseMed")},
        {QStringLiteral("frmHospInfo"), QStringLiteral("mnuHospitalInfo")},
        {QStringLiteral("frmSignatory"), QStringLiteral("mnuSignatories")},
        {QStringLiteral("frmReportList"), QStringLiteral("mnuReportAndLogBooks")},
    };
    return windows;
}

WindowRequest request(const QString &window, QList<Input> inputs = {}, bool modal = true)
{
    return WindowRequest{window, std::move(inputs), modal};
}

} // namespace

QString guardingItem(const QString &window)
{
    return guardedWindows().value(window);
}

bool Navigator::mayOpen(const QString &window)
{
    const QString item = guardingItem(window);
    if (item.isEmpty() || modTemp::HasItemRight(menus::MenuWindow::Main, item))
        return true;
    ui::msgBox(QStringLiteral("Access Denied!"), ui::Buttons::OK | ui::Icon::Exclamation, QStringLiteral("Message"));
    return false;
}

WindowResult Navigator::openIfAllowed(const WindowRequest &request)
{
    if (!mayOpen(request.window))
        return {};
    return open(request);
}

bool Navigator::showComputation(const QString &window, const QString &idNum)
{
    return openIfAllowed(request(window, {{QStringLiteral("IdNum"), idNum}})).savedEntry;
}

void Navigator::showEntry(const QString &window, const QString &idNum)
{
    openIfAllowed(request(window, {{QStringLiteral("IdNum"), idNum}}));
}

void Navigator::showForm1Entry()
{
    openIfAllowed(request(QStringLiteral("frmForm1Entry"), {}, false));
}

void Navigator::showForm1EntryModal()
{
    openIfAllowed(request(QStringLiteral("frmForm1Entry")));
}

void Navigator::showMaternity(const QString &idNum)
{
    openIfAllowed(request(QStringLiteral("frmMaternity"), {{QStringLiteral("IdNum"), idNum}}));
}

void Navigator::showDeleteMember(bool deleteType)
{
    openIfAllowed(request(QStringLiteral("frmDeleteMember"), {{QStringLiteral("DeleteType"), deleteType}}));
}

void Navigator::showWindow(const QString &window)
{
    openIfAllowed(request(window));
}

void Navigator::showClaimWindow(const QString &window, const QString &idNum)
{
    openIfAllowed(request(window, {{QStringLiteral("IdNum"), idNum}}));
}

bool Navigator::showReview(const QString &window, const QList<Input> &inputs, ReviewTarget *caller)
{
    QList<Input> all = inputs;
    all.append({ReviewTarget::inputName(), ReviewTarget::input(caller)});
    return openIfAllowed(request(window, all)).viewingOnly;
}

void Navigator::showOverMedication(const QString &window, const QList<Input> &inputs)
{
    openIfAllowed(request(window, inputs));
}

void Navigator::showManualComputation(const ManualAllocation &in)
{
    QList<Input> inputs{{QStringLiteral("PackageID"), in.PackageID}};
    if (in.PackageIDSecondary)
        inputs.append({QStringLiteral("PackageIDSecondary"), *in.PackageIDSecondary});
    inputs.append({{QStringLiteral("PackageAmount"), in.PackageAmount},
                   {QStringLiteral("Package"), in.Package},
                   {QStringLiteral("PatientType"), in.PatientType},
                   {QStringLiteral("IdNum"), in.IdNum}});
    openIfAllowed(request(QStringLiteral("frmManualComputation"), inputs));
}

void Navigator::showViewTransmittal(const QString &viewType)
{
    openIfAllowed(request(QStringLiteral("frmViewTransmittal"), {{QStringLiteral("ViewType"), viewType}}));
}

void Navigator::showNearlyElapsedClaims()
{
    openIfAllowed(request(QStringLiteral("frmNearlyElapsedClaims")));
}

void Navigator::showORList(int descriptionType, int reportType)
{
    openIfAllowed(request(QStringLiteral("frmORList"), {{QStringLiteral("DescriptionType"), descriptionType},
                                                        {QStringLiteral("ReportType"), reportType}}));
}

void Navigator::showStatusOfClaims(const QString &startDate, const QString &endDate)
{
    openIfAllowed(request(QStringLiteral("frmStatusofClaims"), {{QStringLiteral("StartDate"), startDate},
                                                                {QStringLiteral("EndDate"), endDate}}));
}

void Navigator::showMedPaymentByPatient(const PaymentStatusInputs &inputs)
{
    QList<Input> given{{QStringLiteral("ReportType"), inputs.reportType}, {QStringLiteral("FromReport"), inputs.fromReport}};
    if (inputs.fromReport)
        given << Input{QStringLiteral("PatientType"), inputs.patientType} << Input{QStringLiteral("MedType"), inputs.medType}
              << Input{QStringLiteral("StartDate"), inputs.startDate} << Input{QStringLiteral("EndDate"), inputs.endDate}
              << Input{QStringLiteral("ViewAll"), inputs.viewAll};
    openIfAllowed(request(QStringLiteral("frmMedPaymentByPatient"), given));
}

void Navigator::showOREntry(int reportType)
{
    openIfAllowed(request(QStringLiteral("frmOREntry"), {{QStringLiteral("ReportType"), reportType}}));
}

void Navigator::showRTHList()
{
    openIfAllowed(request(QStringLiteral("frmRTHList")));
}

void Navigator::showPatientAccount(const QString &hospNum, bool hospNumGiven)
{
    QList<Input> inputs;
    if (hospNumGiven)
        inputs.append({QStringLiteral("HospNum"), hospNum});
    openIfAllowed(request(QStringLiteral("frmPatientAccount"), inputs));
}

void Navigator::showMemberAccount()
{
    openIfAllowed(request(QStringLiteral("frmMemberAccount")));
}

void Navigator::showBenefitList(const QString &hospNum, const QString &idNum, const QString &memberNum)
{
    openIfAllowed(request(QStringLiteral("frmBenefitList"), {{QStringLiteral("HospNum"), hospNum},
                                                             {QStringLiteral("IdNum"), idNum},
                                                             {QStringLiteral("MemberNum"), memberNum}}));
}

void Navigator::showReportList()
{
    openIfAllowed(request(QStringLiteral("frmReportList")));
}

void Navigator::showViewer(Viewer viewer, const ViewerInputs &inputs, bool modal)
{
    openIfAllowed(request(viewerName(viewer), inputs.inputs(), modal));
}

void Navigator::showReportOthers(const QString &idNum, int strtype, int reportType)
{
    openIfAllowed(request(QStringLiteral("frmReportOthers"), {{QStringLiteral("IdNum"), idNum},
                                                    {QStringLiteral("strtype"), strtype},
                                                    {QStringLiteral("ReportType"), reportType}}));
}

void Navigator::showReportDialog(const QString &window, const QList<Input> &settings)
{
    openIfAllowed(request(window, settings));
}

void Navigator::showReportFinancial(int reportType, double width, bool frame1Enabled)
{
    QList<Input> inputs{{QStringLiteral("ReportType"), reportType}, {QStringLiteral("Width"), width}};
    if (!frame1Enabled)
        inputs.append({QStringLiteral("Frame1.Enabled"), false});
    openIfAllowed(request(QStringLiteral("frmReportFinancial"), inputs));
}

void Navigator::showClaimForm3(const QString &idNum, const QString &patientName, const QString &dcrDate)
{
    openIfAllowed(request(QStringLiteral("frmClaimForm3"), {{QStringLiteral("IdNum"), idNum},
                                                  {QStringLiteral("PatientName"), patientName},
                                                  {QStringLiteral("DCRDate"), dcrDate}}));
}

void Navigator::showLoadSignatory(const QString &patientName, const QString &idNum, const QString &userId,
                                  int reportType)
{
    openIfAllowed(request(QStringLiteral("frmLoadSignatory"), {{QStringLiteral("TempPatientName"), patientName},
                                                     {QStringLiteral("TempIDNum"), idNum},
                                                     {QStringLiteral("UserID"), userId},
                                                     {QStringLiteral("ReportType"), reportType}}));
}

void Navigator::showDoctorListPatient(const QString &idNumber, const QDate &datePaid, const QString &orNumber)
{
    openIfAllowed(request(QStringLiteral("frmDoctorListPatient"), {{QStringLiteral("IDNumber"), idNumber},
                                                                   {QStringLiteral("DatePaid"), datePaid},
                                                                   {QStringLiteral("ORNumber"), orNumber}}));
}

void Navigator::printClaimForm2(const QString &idNum, int formType, bool hideDoctor)
{
    openIfAllowed(request(QStringLiteral("PrintClaimForm2"), {{QStringLiteral("IDNum"), idNum},
                                                    {QStringLiteral("FormType"), formType},
                                                    {QStringLiteral("HideDoctor"), hideDoctor}}));
}

void Navigator::printClaimForm2(const QString &idNum, int formType, bool hideDoctor, const Form2Values &values)
{
    QList<Input> inputs{{QStringLiteral("IDNum"), idNum},
                        {QStringLiteral("FormType"), formType},
                        {QStringLiteral("HideDoctor"), hideDoctor},
                        {QStringLiteral("PrePrinted"), values.prePrinted}};
    if (values.maternityPackage)
        inputs.append({QStringLiteral("MaternityPackage"), *values.maternityPackage});
    inputs.append({QStringLiteral("TransDates"), values.transDates});
    inputs.append({QStringLiteral("PayTo"), values.payTo});
    inputs.append({QStringLiteral("PayService"), values.payService});
    openIfAllowed(request(QStringLiteral("PrintClaimForm2"), inputs));
}

void Navigator::printBlankForm2(int formType)
{
    openIfAllowed(request(QStringLiteral("PrintBlankForm2"), {{QStringLiteral("FormType"), formType}}));
}

bool Navigator::askPassword()
{
    return openIfAllowed(request(QStringLiteral("frmPassword"))).okCharge;
}

void Navigator::showUserSetting()
{
    openIfAllowed(request(QStringLiteral("frmUserSetting")));
}

void Navigator::showCF4Entry(const Cf4Entry &entry)
{
    openIfAllowed(request(QStringLiteral("clsCF4"), {{QStringLiteral("IdNum"), entry.IdNum},
                                           {QStringLiteral("StationID"), entry.StationID},
                                           {QStringLiteral("Title"), entry.Title},
                                           {QStringLiteral("employeecode"), entry.employeecode}},
                 false));
}

void Navigator::showExamResults(const QString &idNum, const QString &hospNum)
{
    openIfAllowed(request(QStringLiteral("clsPatientResults"), {{QStringLiteral("IDNum"), idNum},
                                                      {QStringLiteral("HospNum"), hospNum}},
                 false));
}

void Navigator::writePatientXml(const QString &idNum)
{
    openIfAllowed(request(QStringLiteral("InitializeXML"), {{QStringLiteral("IdNum"), idNum}}));
}

void Navigator::showClaimXml(int medicType, const QString &transDate)
{
    openIfAllowed(request(QStringLiteral("frmXML"), {{QStringLiteral("MedicType"), medicType},
                                                     {QStringLiteral("TransDate"), transDate}}));
}

namespace {
Installed<Navigator> &navigators()
{
    static Installed<Navigator> navigators("No navigator is installed to open a window.");
    return navigators;
}
} // namespace

Navigator &navigator()
{
    return navigators().current();
}

Navigator *installNavigator(Navigator *navigator)
{
    return navigators().install(navigator);
}

void setDefaultNavigator(Navigator *navigator)
{
    navigators().setDefault(navigator);
}

} // namespace cd::nav
