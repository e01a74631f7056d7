/*
 * Maps a report type number to its window caption and to a description of what Generate has to
 * open. The caption and the run are looked up separately, but both rely on the same test for the
 * types that offer a type list, so the two stay in step. A run starts from a constant table of
 * viewers and report numbers, then gains the inputs peculiar to its type, and takes the period
 * last. Nothing is opened or executed here: stored procedures, pointer and closing behaviour are
 * returned as data for the caller to act on.
 */
#include "reports/GeneralReports.h"

#include <QHash>

namespace cd::reports::general {

namespace {

using nav::Viewer;

// A report type's target: the viewer and its report number.
struct Target {
    Viewer viewer;
    int number;
};

// Built on the first call and shared afterwards. Types 12 and 33 have no entry: run answers 12
// before it looks here, and 33 comes back as none. Several types share one report number, such as
// 13, 15, 16 and 17 on 49, and are told apart by the inputs run adds, so a new entry may need a
// case there too.
const QHash<int, Target> &targets()
{
    static const QHash<int, Target> t = {
        {1, {Viewer::frmView2, 31}},  {2, {Viewer::frmView2, 31}},  {3, {Viewer::frmView, 9}},
        {4, {Viewer::frmView, 12}},   {5, {Viewer::frmView, 13}},   {6, {Viewer::frmView, 16}},
        {7, {Viewer::frmView, 19}},   {8, {Viewer::frmView, 28}},   {9, {Viewer::frmView, 32}},
        {10, {Viewer::frmView, 33}},  {11, {Viewer::frmView, 36}},  {13, {Viewer::frmView, 49}},
        {14, {Viewer::frmView, 47}},  {15, {Viewer::frmView, 49}},  {16, {Viewer::frmView, 49}},
        {17, {Viewer::frmView, 49}},  {18, {Viewer::frmView, 50}},  {19, {Viewer::frmView, 59}},
        {20, {Viewer::frmView, 63}},  {21, {Viewer::frmView, 68}},  {22, {Viewer::frmView, 68}},
        {23, {Viewer::frmView, 68}},  {24, {Viewer::frmView, 70}},  {25, {Viewer::frmView, 70}},
        {26, {Viewer::frmView, 71}},  {27, {Viewer::frmView2, 12}}, {28, {Viewer::frmView2, 5}},
        {29, {Viewer::frmView2, 19}}, {30, {Viewer::frmView2, 20}}, {31, {Viewer::frmView2, 21}},
        {32, {Viewer::frmView3, 1}},  {34, {Viewer::frmView3, 2}},  {35, {Viewer::frmView3, 3}},
        {36, {Viewer::frmView3, 4}},  {37, {Viewer::frmView3, 5}},  {38, {Viewer::frmView3, 6}},
        {39, {Viewer::frmView3, 7}},  {40, {Viewer::frmView3, 8}},  {41, {Viewer::frmView3, 10}},
        {42, {Viewer::frmView2, 32}}, {43, {Viewer::frmView3, 20}}, {44, {Viewer::frmView3, 21}},
        {45, {Viewer::frmView3, 23}}, {46, {Viewer::frmView3, 24}}, {47, {Viewer::frmView3, 25}},
        {48, {Viewer::frmView3, 26}}, {49, {Viewer::frmView3, 27}}, {50, {Viewer::frmView3, 29}},
        {51, {Viewer::frmView3, 30}},
    };
    return t;
}

} // namespace

// Types 2, 31 and 35 have a target in the table but no caption, so they return none just as 33
// does. A missing caption therefore does not mean that run opens nothing.
std::optional<QString> caption(int reportType, int patientType)
{
    // Each report by the name the reports window gives it, with its menu's
    // name before a name that says little alone ("Summary", "Inpatient").
    switch (reportType) {
    case 1: return QStringLiteral("Medicare Deductions/Claims");
    case 3: return QStringLiteral("Medicare Aging Report");
    case 4: return QStringLiteral("Daily Medicare Deductions");
    case 5: return QStringLiteral("Payment Summary");
    case 6: case 7: return QStringLiteral("Patients With Medicare Claims");
    case 8: return QStringLiteral("Doctors Patient With Philhealth");
    case 9: return QStringLiteral("PHIC Licensing Report");
    case 10: return QStringLiteral("Summary of Payment");
    case 11: return QStringLiteral("Quality Objective Report");
    case 12: return QStringLiteral("Claim Status");
    case 13: return QStringLiteral("Unacted/Untransmitted Claims - Inpatient");
    case 14: return QStringLiteral("Untagged PHIC Claims");
    case 15: return QStringLiteral("Unprinted Claims - Inpatient");
    case 16: return QStringLiteral("Unprinted Claims - Outpatient");
    case 17: return QStringLiteral("Unacted/Untransmitted Claims - Outpatient");
    case 18: return QStringLiteral("Monthly Transmittal List");
    case 19: return QStringLiteral("PHIC Lapsing Scheduler - Summary");
    case 20: return QStringLiteral("PHIC Lapsing Scheduler - Detailed");
    case 21: return QStringLiteral("Payment Summary Report");
    case 22: return QStringLiteral("Payment Summary For Doctors");
    case 23: return QStringLiteral("Payment Summary (SSS/OWWA/GSIS)");
    case 24: return QStringLiteral("List of Untransmitted Claims - Sorted by Last Day of Submission (Out Patient and In-Patient)");
    case 25: return QStringLiteral("List of Untransmitted Claims - Sorted by Doctor");
    case 26: return QStringLiteral("Classification of Medicare Claims");
    case 27: return QStringLiteral("Monthly PHIC Report");
    case 28: return QStringLiteral("Unreceived Claims");
    case 29: return QStringLiteral("Hemodialysis Ledger");
    case 30: return QStringLiteral("Doctors Receivable - Package");
    case 32: return QStringLiteral("List of Untransmitted Claims - Sorted by Last Day of Submission (Direct Filer)");
    case 34: return QStringLiteral("Credit Memo Report");
    case 36: return QStringLiteral("PhilHealth Adjustment");
    case 37: return QStringLiteral("Summary of Patients with Operations");
    case 38: return QStringLiteral("Summary of PHIC Patients Based on Membership Category - Details and Summary");
    case 39: return QStringLiteral("Summary of PHIC Patients Based on Membership Category - Details Only");
    case 40: return QStringLiteral("Summary of PHIC Patients Based on Membership Category - Summary");
    case 41: return QStringLiteral("Payments Per APV");
    case 42: return QStringLiteral("Doctors Receivable - Machine Fee");
    case 43: {
        static const char *const types[] = {"Case Rate", "Direct Filer", "Z-Benefit", "ER", "Hemo"};
        const QString availments = QStringLiteral("Availments Per Type");
        // Guards the index below: 1 names "Case Rate" and 5 names "Hemo", while 0, the default
        // argument, gives the bare "Availments Per Type".
        if (patientType < 1 || patientType > 5)
            return availments;
        return availments + QStringLiteral(" - ") + QLatin1String(types[patientType - 1]);
    }
    case 44: return QStringLiteral("Departmental Receivable");
    default: break;
    }
    // Asked through the same function that decides on the list, so a change of its range moves the
    // caption with it.
    if (offersTypeList(reportType))
        return QStringLiteral("Special Reports");
    return std::nullopt;
}

bool offersTypeList(int reportType)
{
    // The range also decides in run whether ReportOption is sent, so widening it affects caption,
    // list and inputs together.
    return reportType >= 45 && reportType <= 51;
}

QStringList typeList()
{
    // The order is part of the contract with run, which sends the position plus one: "All" goes
    // out as 1, "Inpatient" as 2 and "Outpatient" as 3. Reordering the texts would change what the
    // reports receive.
    return {QStringLiteral("All"), QStringLiteral("Inpatient"), QStringLiteral("Outpatient")};
}

std::optional<Run> run(int reportType, const Choice &c)
{
    Run run;
    // Type 12 opens the claim status window instead of a viewer. It must return before the lookup,
    // where it has no entry and would end as none; its report member stays as constructed.
    if (reportType == 12) {
        run.statusOfClaims = true;
        run.pointer = Pointer::Default;
        run.closesAfter = true;
        return run;
    }
    const auto target = targets().constFind(reportType);
    if (target == targets().constEnd())
        return std::nullopt;
    // These three leave the pointer as it is; the other types found in the table keep the
    // hourglass that Run starts with.
    if (reportType == 24 || reportType == 25 || reportType == 32)
        run.pointer = Pointer::Unchanged;

    ReportRun &r = run.report;
    r.viewer = target->viewer;
    nav::ViewerInputs &in = r.inputs;
    in.set(QStringLiteral("WhatReport"), target->number);
    const int listValue = c.listPosition + 1; // 0 for no choice
    switch (reportType) {
    case 1:
    case 4:
        // The user's daily rows, prepared for the period and cleared after.
        r.prepare = {ProcedureCall{reportType == 1 ? QStringLiteral("MedicRep_DailyMedicare")
                                                   : QStringLiteral("MedicRep_DailyMedicareActual"),
                                   {c.start, c.end, c.employeeCode}}};
        // Both daily types share this clean-up, which is given the employee code alone and not the
        // period.
        r.cleanup = {ProcedureCall{QStringLiteral("MedicRep_DeleteDailyMedicare"), {c.employeeCode}}};
        in.set(QStringLiteral("UserID"), c.employeeCode);
        break;
    // Opens the same viewer and report number as type 1, but without preparation or clean-up.
    case 2: in.set(QStringLiteral("UserID"), c.employeeCode); break;
    case 13:
    case 17:
    case 15:
    case 16: {
        // One report serves four types through two independent inputs: ReportType separates
        // untransmitted (1) from unprinted (2), and Title separates inpatient ("1") from
        // outpatient ("2"). Type 16, for instance, sends 2, "UNPRINTED CLAIMS" and "2".
        const bool untransmitted = reportType == 13 || reportType == 17;
        in.set(QStringLiteral("ReportType"), untransmitted ? 1 : 2)
            .set(QStringLiteral("CaptionName"),
                 untransmitted ? QStringLiteral("UNTRANSMITTED CLAIMS") : QStringLiteral("UNPRINTED CLAIMS"))
            .set(QStringLiteral("Title"), reportType == 13 || reportType == 15 ? QStringLiteral("1") : QStringLiteral("2"));
        break;
    }
    case 14: in.set(QStringLiteral("Title"), QStringLiteral("UNTAGGED CLAIMS")); break;
    case 18: in.set(QStringLiteral("ReportType"), 3); break;
    case 21:
    case 22:
    case 23:
        // Month carries the end of the period, the same text that EndDate receives below.
        in.set(QStringLiteral("ReportType"), reportType == 21 ? 1 : 3).set(QStringLiteral("Month"), c.end);
        break;
    case 24:
    case 25: in.set(QStringLiteral("ReportType"), reportType == 24 ? 1 : 2); break;
    case 28: in.set(QStringLiteral("Title"), QStringLiteral("UNRECEIVED CLAIMS")); break;
    case 29:
        in.set(QStringLiteral("IdNum"), c.idNum)
            .set(QStringLiteral("strtype"), QStringLiteral("1"))
            .set(QStringLiteral("Title"), QStringLiteral("HEMODIALYSIS REPORTS"));
        break;
    case 38:
    case 39:
    case 40: in.set(QStringLiteral("ReportType"), listValue); break;
    case 43: in.set(QStringLiteral("PatientType"), c.patientType); break;
    default:
        // A type without a case of its own and outside the list range, such as 3, gets just
        // WhatReport and the period.
        if (offersTypeList(reportType))
            in.set(QStringLiteral("ReportOption"), listValue);
        break;
    }
    // Set after the switch so that each type opening a viewer gets the period, passed on as the
    // text it came in.
    in.set(QStringLiteral("StartDate"), c.start).set(QStringLiteral("EndDate"), c.end);
    return run;
}

} // namespace cd::reports::general
