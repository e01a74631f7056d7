#include "common/Navigator.h"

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

WindowRequest request(const QString &window, QList<Input> inputs = {}, bool modal = true)
{
    return WindowRequest{window, std::move(inputs), modal};
}

} // namespace

bool Navigator::showComputation(const QString &window, const QString &idNum)
{
    return open(request(window, {{QStringLiteral("IdNum"), idNum}})).savedEntry;
}

void Navigator::showEntry(const QString &window, const QString &idNum)
{
    open(request(window, {{QStringLiteral("IdNum"), idNum}}));
}

void Navigator::showForm1Entry()
{
    open(request(QStringLiteral("frmForm1Entry"), {}, false));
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

void Navigator::showViewTransmittal(const QString &viewType)
{
    open(request(QStringLiteral("frmViewTransmittal"), {{QStringLiteral("ViewType"), viewType}}));
}

void Navigator::showNearlyElapsedClaims()
{
    open(request(QStringLiteral("frmNearlyElapsedClaims")));
}

void Navigator::showRTHList()
{
    open(request(QStringLiteral("frmRTHList")));
}

void Navigator::showPatientAccount(const QString &hospNum, bool hospNumGiven)
{
    QList<Input> inputs;
    if (hospNumGiven)
        inputs.append({QStringLiteral("HospNum"), hospNum});
    open(request(QStringLiteral("frmPatientAccount"), inputs));
}

void Navigator::showMemberAccount()
{
    open(request(QStringLiteral("frmMemberAccount")));
}

void Navigator::showReportList()
{
    open(request(QStringLiteral("frmReportList")));
}

void Navigator::showViewer(Viewer viewer, const ViewerInputs &inputs, bool modal)
{
    open(request(viewerName(viewer), inputs.inputs(), modal));
}

void Navigator::showReportOthers(const QString &idNum, int strtype, int reportType)
{
    open(request(QStringLiteral("frmReportOthers"), {{QStringLiteral("IdNum"), idNum},
                                                    {QStringLiteral("strtype"), strtype},
                                                    {QStringLiteral("ReportType"), reportType}}));
}

void Navigator::showReportFinancial(int reportType, double width, bool frame1Enabled)
{
    QList<Input> inputs{{QStringLiteral("ReportType"), reportType}, {QStringLiteral("Width"), width}};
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

void Navigator::showLoadSignatory(const QString &patientName, const QString &idNum, const QString &userId,
                                  int reportType)
{
    open(request(QStringLiteral("frmLoadSignatory"), {{QStringLiteral("TempPatientName"), patientName},
                                                     {QStringLiteral("TempIDNum"), idNum},
                                                     {QStringLiteral("UserID"), userId},
                                                     {QStringLiteral("ReportType"), reportType}}));
}

void Navigator::printClaimForm2(const QString &idNum, int formType, bool hideDoctor)
{
    open(request(QStringLiteral("PrintClaimForm2"), {{QStringLiteral("IDNum"), idNum},
                                                    {QStringLiteral("FormType"), formType},
                                                    {QStringLiteral("HideDoctor"), hideDoctor}}));
}

void Navigator::printBlankForm2(int formType)
{
    open(request(QStringLiteral("PrintBlankForm2"), {{QStringLiteral("FormType"), formType}}));
}

bool Navigator::askPassword()
{
    return open(request(QStringLiteral("frmPassword"))).okCharge;
}

void Navigator::showUserSetting()
{
    open(request(QStringLiteral("frmUserSetting")));
}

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

void Navigator::writePatientXml()
{
    open(request(QStringLiteral("InitializeXML")));
}

namespace {
Navigator *installed = nullptr;
Navigator *fallback = nullptr;
} // namespace

Navigator &navigator()
{
    if (installed)
        return *installed;
    if (fallback)
        return *fallback;
    throw std::logic_error("No navigator is installed to open a window.");
}

Navigator *installNavigator(Navigator *navigator)
{
    Navigator *previous = installed;
    installed = navigator;
    return previous;
}

void setDefaultNavigator(Navigator *navigator)
{
    fallback = navigator;
}

} // namespace cd::nav
