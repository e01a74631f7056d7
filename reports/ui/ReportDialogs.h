#pragma once
// The report parameter dialogs of this folder, found by their window names,
// as the reports window's dispatch names them.
#include "common/Navigator.h"

#include <QString>

namespace cd::reports {

class ReportDialog;

// The single instance of the dialog of that name (created on first use), or
// nullptr for a name that has no dialog here.
ReportDialog *reportDialog(const QString &window);

// Sets the settings on the dialog in their order (a window or control
// property loads it first) and shows it modally; false, with nothing done,
// for a name that has no dialog here.
bool showReportDialog(const QString &window, const QList<nav::Input> &settings);

} // namespace cd::reports
