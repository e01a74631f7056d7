#pragma once
// How the program opens the administration windows (app/ProgramNavigator
// calls these for the navigator's requests).
#include <QString>

namespace cd::admin {

// The administration windows opened by name: frmHospInfo,
// frmBuildFilesNew, frmBuildFiles, frmBuildFileLogs, frmBuildFilePHICDoc,
// frmSignatory, frmPurging, frmUserSetting.
bool isWindow(const QString &name);
// Shows one of them modally; false for any other name.
bool showWindow(const QString &name);
void showDeleteMember(bool deleteType);
void showUserSetting();
void showLoadSignatory(const QString &patientName, const QString &idNum, const QString &userId, int reportType);

} // namespace cd::admin
