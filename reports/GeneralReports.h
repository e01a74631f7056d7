#pragma once
// The general report dialog (frmReportOthers) without widgets: its table of
// report types, 1 to 51, as plain functions: the caption, the type list's
// state, and what Generate opens with which inputs, the two daily reports'
// preparation and clean-up, and the pointer each type shows.
#include "reports/ReportFrame.h"

#include <QString>
#include <optional>

namespace cd::reports::general {

// The window caption by report type (43 names the dialog's patient type,
// 1 to 5); none, for a type that no menu item opens, keeps "Medicare
// Logbook".
std::optional<QString> caption(int reportType, int patientType = 0);
// Whether the type list ("All", "Inpatient", "Outpatient") is offered.
bool offersTypeList(int reportType);
QStringList typeList();

// What Generate reads: the period as sent, the type list's position (-1
// for none), the user's employee code, and the dialog's PatientType and
// IdNum inputs.
struct Choice {
    QString start;
    QString end;
    int listPosition = -1;
    QString employeeCode;
    QString patientType;
    QString idNum;
};

enum class Pointer { Hourglass, Default, Unchanged };

struct Run {
    ReportRun report;
    bool statusOfClaims = false; // the claim status window, with the period
    Pointer pointer = Pointer::Hourglass;
    bool closesAfter = false;    // the dialog unloads when the target closes
};

// The run of a report type; none for a type that opens nothing (33, and
// any value outside 1 to 51).
std::optional<Run> run(int reportType, const Choice &choice);

} // namespace cd::reports::general
