/*
 * Opens the administration windows modally, either by name through a fixed table or through a
 * function of its own where a window needs values first. Each window is the one that ui::instance
 * gives for its type, so values are set on it before it is shown.
 */
#include "admin/ui/AdminWindows.h"

#include "admin/ui/AdminUi.h"
#include "admin/ui/BuildFileLogsWindow.h"
#include "admin/ui/BuildFilesWindow.h"
#include "admin/ui/ClaimSignatureFormWindow.h"
#include "admin/ui/DeleteMemberWindow.h"
#include "admin/ui/DoctorAccreditationWindow.h"
#include "admin/ui/HospitalInfoWindow.h"
#include "admin/ui/PurgingWindow.h"
#include "admin/ui/SignatoryWindows.h"
#include "admin/ui/UserSettingWindow.h"
#include "platform/ui/Ui.h"

#include <functional>
#include <map>

namespace cd::admin {

namespace {

template <class W>
void show()
{
    // The window is obtained inside the step, so a failure while it is built is reported like one
    // while it is open.
    guarded([] { ui::showModal(ui::instance<W>()); });
}

const std::map<QString, std::function<void()>> &windows()
{
    // Built at the first call and kept. isWindow and showWindow both read this table, so a new
    // entry serves both.
    static const std::map<QString, std::function<void()>> byName{
        {QStringLiteral("frmHospInfo"), show<frmHospInfo>},
        {QStringLiteral("frmBuildFilesNew"), show<frmBuildFilesNew>},
        {QStringLiteral("frmBuildFiles"), show<frmBuildFiles>},
        {QStringLiteral("frmBuildFileLogs"), show<frmBuildFileLogs>},
        {QStringLiteral("frmBuildFilePHICDoc"), show<frmBuildFilePHICDoc>},
        {QStringLiteral("frmSignatory"), show<frmSignatory>},
        {QStringLiteral("frmPurging"), show<frmPurging>},
        {QStringLiteral("frmUserSetting"), show<frmUserSetting>},
    };
    return byName;
}

} // namespace

bool isWindow(const QString &name)
{
    return windows().count(name) > 0;
}

bool showWindow(const QString &name)
{
    const auto it = windows().find(name);
    if (it == windows().end())
        return false;
    it->second();
    // True says that the name was known, not that the window opened: show reports a failure itself
    // and returns nothing.
    return true;
}

void showDeleteMember(bool deleteType)
{
    // Static, so it can be set before the window exists and is already in place if this call
    // builds it.
    frmDeleteMember::DeleteType = deleteType;
    show<frmDeleteMember>();
}

void showUserSetting()
{
    show<frmUserSetting>();
}

void showLoadSignatory(const QString &patientName, const QString &idNum, const QString &userId, int reportType)
{
    auto &window = ui::instance<frmLoadSignatory>();
    window.TempPatientName = patientName;
    window.TempIDNum = idNum;
    window.UserID = userId;
    window.ReportType = reportType;
    guarded([&window] { ui::showModal(window); });
}

} // namespace cd::admin
