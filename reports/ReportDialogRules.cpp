/*
 * Turns the choices made in a report dialog into a Generated value that describes a run without
 * performing it: the procedures to call first, the viewer, its named inputs in order, and any
 * cleanup. A choice that cannot be printed comes back as a refusal with the message to show, and
 * several builders answer an unknown report type with a default Generated. The builders keep no
 * state between calls, and the patient lookup one of them needs is handed in as a function, so
 * database access stays in the small list and lookup functions. A fixed table of dialog rules
 * supplies the captions and control names by dialog name.
 */
#include "reports/ReportDialogRules.h"

#include "common/Sites.h"
#include "platform/fmt/Format.h"
#include "platform/num/Rounding.h"

#include <QLocale>
#include <stdexcept>

namespace cd::reports {

namespace {

using nav::Viewer;

// The input that carries the report number. A number means something only together with its
// viewer: 11 goes to frmView, frmView2 and frmView3 from different builders, with different inputs
// each time.
const QString kWhat = QStringLiteral("WhatReport");

// Common start of the builders: only the viewer is chosen, and everything else, the hourglass
// included, keeps the default of Generated. Assigning a second viewer() result over an existing
// one therefore also drops the inputs and flags set so far.
Generated viewer(Viewer which)
{
    Generated r;
    r.run.viewer = which;
    return r;
}

// Keys as the windows receive them (the original's codes).
constexpr int kBackspace = 8;
constexpr int kEnter = 13;

} // namespace

// ---------------------------------------------------------------- shared

QString memberTypeCode(int listIndex)
{
    // The list counts from 0 and the codes from 1, so index 0 gives "1" and index 2 gives "3". An
    // index of -1 would give "0", which the builders below send to mean every membership type, so
    // pass a real selection.
    return QString::number(listIndex + 1);
}

QString firstDayOfMonth(const QDate &day)
{
    // The day is replaced by 1 and the result goes through periodText, so it has the same form as
    // the other period inputs.
    return periodText(QDate(day.year(), day.month(), 1));
}

QString lastDayOfMonth(const QDate &day)
{
    // Goes to the first of the month, one month on, then one day back, which needs no table of
    // month lengths. 15 February 2024 becomes 1 February, then 1 March, then 29 February; December
    // rolls over into January of the next year and back.
    return periodText(QDate(day.year(), day.month(), 1).addMonths(1).addDays(-1));
}

QString monthAndYear(const QDate &day)
{
    // The C locale keeps the month name in English whatever the machine's language is set to, for
    // example "March 2024".
    return QLocale::c().standaloneMonthName(day.month(), QLocale::LongFormat) + u' ' + QString::number(day.year());
}

QString startingNumber(const QString &typed)
{
    // Blank text and any spelling of zero become "1", so "000" also counts from 1. Anything else
    // is returned exactly as typed, with its spaces and even when it is no number. The ok test is
    // needed because a failed conversion also yields 0: without it "abc" would turn into "1".
    const QString t = typed.trimmed();
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    return (t.isEmpty() || (ok && n == 0)) ? QStringLiteral("1") : typed;
}

bool numberBoxTakes(int keyCode)
{
    // Digit keys are compared by character code, '0' to '9'. Backspace and Enter must pass as
    // well, or the box could not be corrected or left with Enter.
    return (keyCode >= '0' && keyCode <= '9') || keyCode == kBackspace || keyCode == kEnter;
}

QString DialogRules::caption(const QString &reportType) const
{
    // Two cases end at the design caption: a dialog whose table row has no caption function, and a
    // function that returns an empty string for the type. The test on captionOf comes first
    // because calling an empty std::function throws.
    const QString c = captionOf ? captionOf(reportType) : QString();
    return c.isEmpty() ? designCaption : c;
}

// ---------------------------------------------------------------- the table

namespace {

// Reads a report type that arrives as text, so " 2 " gives 2. Text that is no number gives -1,
// which matches no case in the caption functions and sends them to their default; returning the 0
// of a failed conversion would hide the difference from a typed "0".
int typeOf(const QString &t)
{
    bool ok = false;
    const int n = t.trimmed().toInt(&ok);
    return ok ? n : -1;
}

QString dailyCaption(const QString &t)
{
    // Each report by its own name: the menu's for the deductions and the
    // summary of payment, else the title the viewer is given.
    switch (typeOf(t)) {
    case 1: return QStringLiteral("Medicare Deductions/Claims");
    case 2: return QStringLiteral("Medicare Deductions/Claims Summary");
    case 3: return QStringLiteral("Medicare Deductions/Claims - In-Patient");
    case 4: return QStringLiteral("Medicare Deductions/Claims - Out-Patient");
    case 5: return QStringLiteral("Medicare Deductions/Claims Summary - In-Patient");
    case 6: return QStringLiteral("Medicare Deductions/Claims Summary - Out-Patient");
    case 7: return QStringLiteral("Summary of Payment");
    case 8: return QStringLiteral("Claims Payment Performance");
    case 9: return QStringLiteral("UNPAID REPORT BY DISCHARGED DATE");
    case 10: return QStringLiteral("UNDERPAID REPORT BY DISCHARGED DATE");
    case 11: return QStringLiteral("UNALLOCATED PAYMENT REPORT");
    case 12: return QStringLiteral("REPORT ON UNCLAIMED REFUNDS");
    case 13: return QStringLiteral("UNPRINTED CLAIM FORM 2");
    case 14: return QStringLiteral("UNPAID CLAIMS REPORT(New Format)");
    case 15: return QStringLiteral("AGING BY YEAR");
    // An empty caption is the signal for DialogRules::caption to show the design caption, here
    // "Medicare Logbook".
    default: return {};
    }
}

QString companyCaption(const QString &t)
{
    switch (typeOf(t)) {
    case 1: return QStringLiteral("ReportCompany");
    case 2: return QStringLiteral("PHIC Underpayment");
    default: return {};
    }
}

// Unlike its neighbours this one has no empty result, so the design caption of its dialog is not
// used. Type 3, the operating room logbook in departmentLogBook, is served by the default along
// with unreadable types.
QString departmentCaption(const QString &t)
{
    switch (typeOf(t)) {
    case 1: return QStringLiteral("Laboratory Logbook");
    case 2: return QStringLiteral("X-Ray Logbook");
    default: return QStringLiteral("Operating Logbook");
    }
}

QString admissionsCaption(const QString &t)
{
    switch (typeOf(t)) {
    case 1: return QStringLiteral("ADMISSION LOGBOOK");
    case 2: return QStringLiteral("EMERGENCY ROOM LOGBOOK");
    default: return {};
    }
}

QString siteCaption(const QString &t)
{
    // The table's caption function receives only the report type, so the in-patient wording is
    // fixed here: type 2 gives "Lab LogBook In Patient". The out-patient wording needs a direct
    // call of siteLogBookCaption with false.
    return siteLogBookCaption(typeOf(t), true);
}

QString dateCaption(const QString &t)
{
    // This dialog's types are letters, as in singleDate, and the comparison is exact: "a" or "A "
    // does not match. The other letters fall back to "Report Date Entry".
    return t == QLatin1String("A") ? QStringLiteral("Filed Medicare Claims") : QString();
}

QString doctorCaption(const QString &t)
{
    switch (typeOf(t)) {
    case 1: return QStringLiteral("Doctors Report");
    case 2: return QStringLiteral("Doctors with Paid and Unpaid Claims");
    default: return {};
    }
}

// Type 2 is also the one that yearlyAging runs over a period instead of a year; all other types
// share the aging caption.
QString allYearCaption(const QString &t)
{
    return typeOf(t) == 2 ? QStringLiteral("DOH Report") : QStringLiteral("Aging Report ( All )");
}

// Types 3 to 5 of monthRange have no name of their own here and share "Monthly Report", which is
// also the design caption.
QString monthCaption(const QString &t)
{
    switch (typeOf(t)) {
    case 1: return QStringLiteral("Details of Monthly Transmittal");
    case 2: return QStringLiteral("Summary of Monthly Transmittal by Month of Discharged");
    default: return QStringLiteral("Monthly Report");
    }
}

QString operationsCaption(const QString &t)
{
    return typeOf(t) == 1 ? QStringLiteral("Operations") : QString();
}

// Groups of control names that many dialogs share, joined with + in the table below. The joined
// order differs by dialog, with the panel first in some and last in others, so keep the order of a
// row when regrouping. A change to a group reaches every row that uses it.
const QStringList kPanel = {QStringLiteral("frmDescription"), QStringLiteral("txtDescription")};
const QStringList kPeriod = {QStringLiteral("Period"), QStringLiteral("dpStart"), QStringLiteral("dpEnd")};
const QStringList kButtons = {QStringLiteral("cmdGenerate"), QStringLiteral("cmdClose")};
const QStringList kTypes = {QStringLiteral("Frame1"), QStringLiteral("cmbType")};
const QStringList kPatientTypes = {QStringLiteral("chkViewAll"), QStringLiteral("Frame2"), QStringLiteral("cmbPatientType")};

} // namespace

const std::vector<DialogRules> &allDialogRules()
{
    // Built on the first call and kept until the program ends, so references into it stay valid.
    // It reads the name groups above, which are set up during static initialization; do not call
    // this from the initializer of a global in another source file, where those lists may not
    // exist yet. A row with nullptr as its last value has a single caption for all its report
    // types.
    static const std::vector<DialogRules> rules = {
        {QStringLiteral("frmReportOthersNew"), QStringLiteral("Medicare Logbook"), 3165, 1905, kTypes + kPeriod + kButtons + kPanel,
         dailyCaption},
        {QStringLiteral("frmReportCompany"), QStringLiteral("Report Company"), 5130, 3945,
         kPeriod + QStringList{QStringLiteral("cmdLoad"), QStringLiteral("Frame2"), QStringLiteral("cboCompany"),
                               QStringLiteral("chkAll"), QStringLiteral("chkPersonal"), QStringLiteral("txtHospNum"),
                               QStringLiteral("cboPrepared"), QStringLiteral("cboChecked"), QStringLiteral("chkRefunded")} +
             kButtons + kPanel,
         companyCaption},
        {QStringLiteral("frmReportLog"), QStringLiteral("Medicare Logbook"), 5385, 3390,
         kPanel + kPeriod + QStringList{QStringLiteral("Frame1"), QStringLiteral("txtNumber")} + kButtons, departmentCaption},
        {QStringLiteral("frmReportLogNew"), QStringLiteral("Medicare Logbook"), 5295, 3270,
         kPanel + kPeriod + QStringList{QStringLiteral("Frame1"), QStringLiteral("txtNumber")} + kButtons, admissionsCaption},
        {QStringLiteral("frmReportLogOthers"), QStringLiteral("Medicare Logbook"), 6120, 4095,
         kPanel + kPeriod + QStringList{QStringLiteral("txtNumber"), QStringLiteral("txtPrevious")} + kButtons, nullptr},
        {QStringLiteral("frmReportLogKSV"), QStringLiteral("Medicare Logbook"), 0, 0,
         QStringList{QStringLiteral("Frame2"), QStringLiteral("Animation1")} + kPeriod + kButtons +
             QStringList{QStringLiteral("Frame3"), QStringLiteral("txtStartCase"), QStringLiteral("txtStartPage"),
                         QStringLiteral("fraPatientType"), QStringLiteral("optPatientType(0)"),
                         QStringLiteral("optPatientType(1)")},
         siteCaption},
        {QStringLiteral("frmReportDate"), QStringLiteral("Report Date Entry"), 3000, 1740,
         kPanel + QStringList{QStringLiteral("Label1"), QStringLiteral("dtpReportDate"), QStringLiteral("cmdOptions(0)"),
                              QStringLiteral("cmdOptions(1)")},
         dateCaption},
        {QStringLiteral("frmReportRangeWithDoc"), QStringLiteral("Medicare "), 4080, 2790,
         kPanel + kPeriod +
             QStringList{QStringLiteral("Frame1"), QStringLiteral("chkPerDoctor"), QStringLiteral("txtDoctorID"),
                         QStringLiteral("cmdDoctor"), QStringLiteral("txtDoctor"), QStringLiteral("frmMemberType"),
                         QStringLiteral("chkViewAll"), QStringLiteral("cmbType"), QStringLiteral("frmPatientType"),
                         QStringLiteral("optPatient(0)"), QStringLiteral("optPatient(1)"), QStringLiteral("optPatient(2)")} +
             kButtons,
         doctorCaption},
        {QStringLiteral("frmReportByYear"), QStringLiteral("Aging Report ( by Member Type )"), 4860, 3105,
         kTypes + QStringList{QStringLiteral("Frame2"), QStringLiteral("dpYear")} + kButtons + kPanel, nullptr},
        {QStringLiteral("frmReportAllYear"), QStringLiteral("Aging Report ( All )"), 4605, 2370,
         QStringList{QStringLiteral("Frame2"), QStringLiteral("dpYear")} + kPeriod + kButtons + kPanel, allYearCaption},
        {QStringLiteral("frmReportByMonth"), QStringLiteral("Monthly Report"), 2970, 1755,
         QStringList{QStringLiteral("Label1"), QStringLiteral("dtpReportMonth"), QStringLiteral("cmdOptions(0)"),
                     QStringLiteral("cmdOptions(1)")} +
             kPanel,
         monthCaption},
        {QStringLiteral("frmReportOR"), QStringLiteral("Operations"), 4095, 2790,
         QStringList{QStringLiteral("Frame1"), QStringLiteral("cmbOption"), QStringLiteral("Period"), QStringLiteral("dtDate"),
                     QStringLiteral("Frame2"), QStringLiteral("Animation1")} +
             kButtons + kPanel,
         operationsCaption},
        {QStringLiteral("frmReportNew"), QStringLiteral("Report"), 6855, 4665, kPanel + kTypes + kPatientTypes + kPeriod + kButtons,
         nullptr},
        {QStringLiteral("frmReportByYearNew"), QStringLiteral("Form1"), 6075, 4380,
         kPanel + kTypes + kPatientTypes + QStringList{QStringLiteral("Period"), QStringLiteral("dpStart")} + kButtons, nullptr},
        {QStringLiteral("frmReportPatientType"), QStringLiteral("Medicare Reports"), 5280, 3030,
         kPeriod + QStringList{QStringLiteral("fraType"), QStringLiteral("Combo1")} + kButtons + kPanel, nullptr},
        {QStringLiteral("frmReportMonthMember"), QStringLiteral("Monthly Receivable"), 4755, 3315,
         QStringList{QStringLiteral("Animation1"), QStringLiteral("cmbType")} + kPeriod + kButtons + kPanel, nullptr},
        {QStringLiteral("frmReportFinancial"), QStringLiteral("DATE RANGE"), 0, 0,
         kPeriod + kButtons +
             QStringList{QStringLiteral("optAll"), QStringLiteral("optPaid"), QStringLiteral("optUnPaid"),
                         QStringLiteral("optRefund"), QStringLiteral("Frame1"), QStringLiteral("optCompany"),
                         QStringLiteral("optPersonal"), QStringLiteral("cboCompany"), QStringLiteral("OptNew"),
                         QStringLiteral("OptOld")},
         nullptr},
    };
    return rules;
}

const DialogRules &dialogRules(const QString &name)
{
    // The name must match exactly, including case. An unknown name throws instead of returning an
    // empty row, so a misspelt dialog shows up at once; the reference returned points into the
    // lasting table.
    for (const DialogRules &r : allDialogRules())
        if (r.name == name)
            return r;
    throw std::invalid_argument("no report dialog named " + name.toStdString());
}

// ---------------------------------------------------------------- daily deductions

Generated dailyDeductions(int reportType, const QDate &start, const QDate &end, const QString &memberTypeCode,
                          const QString &employeeCode)
{
    // Both dates are turned into text once, so the preparation and the viewer receive the same
    // period.
    const QString from = periodText(start), to = periodText(end);
    // Types 1 to 6 print from work rows: a procedure fills them for this employee, the viewer
    // reads them, and the cleanup removes them by the same employee code. The bounds also keep the
    // index into the procedure list valid.
    if (reportType >= 1 && reportType <= 6) {
        static const char *const fill[] = {"MedicRep_DailyMedicareNew", "MedicRep_DailyMedicareNew",
                                           "MedicRep_IPDailyMedicareNew", "MedicRep_OPDailyMedicareNew",
                                           "MedicRep_IPDailyMedicareNew", "MedicRep_OPDailyMedicareNew"};
        Generated r = viewer(Viewer::frmView);
        // The list is indexed by type minus one: type 5 takes entry 4, the IP procedure, the same
        // one as type 3. Types that share a procedure are told apart by the ReportType input
        // alone. The arguments are positional, with the employee code before the membership type.
        r.run.prepare.push_back({QString::fromLatin1(fill[reportType - 1]), {from, to, employeeCode, memberTypeCode}});
        r.run.inputs.set(kWhat, 29).set(QStringLiteral("UserID"), employeeCode).set(QStringLiteral("StartDate"), from)
            .set(QStringLiteral("EndDate"), to).set(QStringLiteral("ReportType"), reportType);
        // The cleanup names only the employee, so it applies to all of that user's rows from this
        // preparation and not just to one period.
        r.run.cleanup.push_back({QStringLiteral("MedicRep_DeleteDailyMedicare"), {employeeCode}});
        return r;
    }
    // Adds the two dates at the point where it is called. Inputs keep the order in which they are
    // set, so the place of each period(r) call below decides where the dates stand among the
    // others.
    const auto period = [&](Generated &r) {
        r.run.inputs.set(QStringLiteral("StartDate"), from).set(QStringLiteral("EndDate"), to);
    };
    Generated r;
    switch (reportType) {
    case 7:
        // The payment summary reads a membership type this dialog does not
        // ask for: it prints every type, not what an earlier report left.
        r = viewer(Viewer::frmView);
        r.run.inputs.set(kWhat, 13);
        period(r);
        // "0" and "ALL" belong together: the first is the code for every membership type, the
        // second the text shown for it. Changing one without the other would print a heading that
        // does not fit the rows.
        r.run.inputs.set(QStringLiteral("ReportType"), 7).set(QStringLiteral("MedicType"), QStringLiteral("0"))
            .set(QStringLiteral("Agency"), QStringLiteral("ALL"));
        return r;
    case 8:
        r = viewer(Viewer::frmView2);
        r.run.inputs.set(kWhat, 10);
        period(r);
        r.run.inputs.set(QStringLiteral("Title"), QStringLiteral("Claims Payment Performance"));
        return r;
    case 9:
    case 10:
    case 11: {
        static const char *const titles[] = {"UNPAID REPORT BY DISCHARGED DATE", "UNDERPAID REPORT BY DISCHARGED DATE",
                                             "UNALLOCATED PAYMENT REPORT"};
        r = viewer(Viewer::frmView2);
        // Three dialog types share one report and are renumbered from 1: type 9 sends ReportType
        // 1, type 10 sends 2 and type 11 sends 3. The title list is indexed from 0, hence minus 9
        // below and minus 8 here.
        r.run.inputs.set(kWhat, 11).set(QStringLiteral("ReportType"), reportType - 8);
        period(r);
        r.run.inputs.set(QStringLiteral("Title"), QString::fromLatin1(titles[reportType - 9]));
        return r;
    }
    case 12:
        r = viewer(Viewer::frmView2);
        r.run.inputs.set(kWhat, 18);
        period(r);
        // Here the membership type chosen in the dialog is passed on, unlike type 7, which sends
        // "0" whatever was chosen.
        r.run.inputs.set(QStringLiteral("Title"), QStringLiteral("REPORT ON UNCLAIMED REFUNDS"))
            .set(QStringLiteral("MedicType"), memberTypeCode);
        return r;
    case 13:
        r = viewer(Viewer::frmView2);
        r.run.inputs.set(kWhat, 27);
        period(r);
        r.run.inputs.set(QStringLiteral("Title"), QStringLiteral("UNPRINTED CLAIM FORM 2"));
        return r;
    case 14:
        r = viewer(Viewer::frmView3);
        r.run.inputs.set(kWhat, 11);
        period(r);
        r.run.inputs.set(QStringLiteral("Title"), QStringLiteral("UNPAID CLAIMS REPORT(New Format)"));
        return r;
    case 15:
        r = viewer(Viewer::frmView3);
        r.run.inputs.set(kWhat, 17).set(QStringLiteral("ReportType"), 1);
        period(r);
        // This viewer input is called MemberType, while the other reports use MedicType for the
        // same code. The names are not interchangeable.
        r.run.inputs.set(QStringLiteral("MemberType"), memberTypeCode).set(QStringLiteral("Title"), QStringLiteral("AGING BY YEAR"));
        return r;
    default:
        // An unknown type gives a default Generated: no preparation, no inputs and no refusal
        // message.
        return {};
    }
}

// ---------------------------------------------------------------- logbooks

Generated departmentLogBook(LogBookDialog dialog, int reportType, const QDate &start, const QDate &end,
                            const QString &startNumber, const QString &employeeCode)
{
    const QString from = periodText(start), to = periodText(end);
    Generated r = viewer(Viewer::frmView);
    // Only the Departments dialog prepares work rows here. For the other dialog the list stays
    // empty, and it differs further only in the report number, 34 instead of 7.
    if (dialog == LogBookDialog::Departments) {
        const QStringList period{from, to, employeeCode};
        if (reportType == 1) {
            // The order matters: the user's old rows are deleted before the new ones are written.
            // The other way round the fresh logbook would be wiped, and without the delete call
            // rows of an earlier run could remain among the new ones.
            r.run.prepare = {{QStringLiteral("MedicRep_DeleteLabLogBook"), {employeeCode}},
                             {QStringLiteral("MedicRep_LabLogBook"), period}};
        } else if (reportType == 2) {
            r.run.prepare = {{QStringLiteral("MedicRep_DeleteXrayLogBook"), {employeeCode}},
                             {QStringLiteral("MedicRep_XrayLogBook"), period}};
        } else if (reportType == 3) {
            // The operating room logbook has a fill call but no separate delete call. A type other
            // than 1 to 3 prepares nothing and still gets its viewer inputs.
            r.run.prepare = {{QStringLiteral("MedicRep_OrLogBook"), period}};
        }
    }
    // The month heading comes from the end of the period, with a space put before it: 28 January
    // to 3 February 2024 gives " February 2024". The starting number goes through startingNumber,
    // so a blank box counts from 1.
    r.run.inputs.set(kWhat, dialog == LogBookDialog::Departments ? 7 : 34)
        .set(QStringLiteral("ReportType"), reportType)
        .set(QStringLiteral("StartCount"), startingNumber(startNumber))
        .set(QStringLiteral("Month"), u' ' + monthAndYear(end))
        .set(QStringLiteral("StartDate"), from)
        .set(QStringLiteral("EndDate"), to);
    return r;
}

Generated philHealthLogBook(int reportType, const QDate &start, const QDate &end, const QString &startNumber,
                            const QString &previousMonth, const QString &signatory)
{
    Generated r = viewer(Viewer::frmView);
    // Type 1 ignores the previous month's count altogether, so whatever its box holds cannot cause
    // a refusal. Every other type takes the branch that reads it.
    if (reportType == 1) {
        r.run.inputs.set(kWhat, 25);
    } else {
        // The count is rounded to a whole number first and checked afterwards, against the range
        // of a 16-bit integer: 32767 is accepted and 32768 is refused. The check must stay ahead
        // of the cast to int, because converting a double that does not fit is undefined in C++.
        const double rounded = num::roundHalfEven(fmt::leadingNumber(previousMonth), 0);
        if (rounded > 32767 || rounded < -32768) {
            Generated refused;
            // A refusal holds the message, its title, a flag and the name of the control that
            // should get the focus. It is put in a fresh Generated, so nothing prepared for the
            // viewer travels with it.
            refused.refusal = Refusal{QStringLiteral("The previous month's count %1 is too large for the logbook.")
                                          .arg(previousMonth.trimmed()),
                                      QStringLiteral("Message"), true, QStringLiteral("txtPrevious")};
            return refused;
        }
        r.run.inputs.set(kWhat, 26).set(QStringLiteral("PreviousMonth"), static_cast<int>(rounded));
    }
    // ReportType is 1 for both logbooks; the report number, 25 or 26, is what separates them,
    // together with the extra PreviousMonth input of the second.
    r.run.inputs.set(QStringLiteral("ReportType"), 1)
        .set(QStringLiteral("StartDate"), periodText(start))
        .set(QStringLiteral("EndDate"), periodText(end))
        .set(QStringLiteral("StartCount"), startingNumber(startNumber))
        .set(QStringLiteral("Signatory"), signatory.toUpper());
    return r;
}

QString remainingPreviousMonth(db::Database &db, const QDate &day)
{
    // The day is sent as mm/dd/yyyy text. No row and a null count both give "0", so the caller
    // receives a number as text in either case; the format keeps at least one digit and adds no
    // thousands separators.
    const db::Recordset rs = db.call(QStringLiteral("Medic_GetRemainingPreviousMonth"),
                                     {fmt::formatDate(day, QStringLiteral("mm/dd/yyyy"))});
    if (rs.isEmpty() || rs.value(QStringLiteral("No. PrevMonth")).isNull())
        return QStringLiteral("0");
    return fmt::formatNumber(rs.number(QStringLiteral("No. PrevMonth")), QStringLiteral("#####0"));
}

// The inPatient flag affects type 2 only. Type 3 and unknown types have no caption, and through
// siteCaption an empty result leads to the design caption.
QString siteLogBookCaption(int reportType, bool inPatient)
{
    if (reportType == 1)
        return QStringLiteral("Medicare LogBook");
    if (reportType == 2)
        return inPatient ? QStringLiteral("Lab LogBook In Patient") : QStringLiteral("Lab LogBook Out Patient");
    if (reportType == 4)
        return QStringLiteral("Daily Discharges");
    return {};
}

Generated siteLogBook(int reportType, const QDate &start, const QDate &end, const QString &caseNumber,
                      const QString &pageNumber, bool inPatient)
{
    // A starting number passes as typed when it is a number, else "0".
    const auto number = [](const QString &t) { return fmt::readNumber(t) ? t : QStringLiteral("0"); };
    const QString from = periodText(start), to = periodText(end);
    // Types 1 and 4 use the same report number, 34, and differ in ReportType, 3 against 4.
    // departmentLogBook sends 34 too, with its own report type, so these ReportType values share
    // one numbering and must not be changed on their own.
    Generated r = viewer(Viewer::frmView);
    switch (reportType) {
    case 1:
        r.run.inputs.set(kWhat, 34).set(QStringLiteral("StartDate"), from).set(QStringLiteral("EndDate"), to)
            .set(QStringLiteral("StartCount"), number(caseNumber)).set(QStringLiteral("PageCount"), number(pageNumber))
            .set(QStringLiteral("ReportType"), 3);
        return r;
    case 2:
        // Whether in-patients or out-patients are listed travels in ReportType here, 1 or 2; the
        // dialog's own type 2 is not passed on.
        r.run.inputs.set(kWhat, 69).set(QStringLiteral("StartDate"), from).set(QStringLiteral("EndDate"), to)
            .set(QStringLiteral("RevenueID"), QStringLiteral("LB")).set(QStringLiteral("StartCount"), number(caseNumber))
            .set(QStringLiteral("PageCount"), number(pageNumber)).set(QStringLiteral("ReportType"), inPatient ? 1 : 2);
        return r;
    case 4:
        // The discharge list has to be prepared for the same period the viewer is given, so both
        // use the same two texts. The procedure receives no employee code.
        r.run.prepare.push_back({QStringLiteral("sp_Adm_DischargeList"), {from, to}});
        r.run.inputs.set(kWhat, 34).set(QStringLiteral("StartDate"), from).set(QStringLiteral("EndDate"), to)
            .set(QStringLiteral("StartCount"), number(caseNumber)).set(QStringLiteral("PageCount"), number(pageNumber))
            .set(QStringLiteral("ReportType"), 4);
        return r;
    default:
        return {};
    }
}

// ---------------------------------------------------------------- one date

Generated singleDate(const QString &letter, const QDate &day, const QString &siteCode)
{
    const QString d = periodText(day);
    Generated r = viewer(Viewer::frmView);
    // A and B are one report with two variants, told apart by strtype, which is sent as text and
    // not as a number.
    if (letter == QLatin1String("A") || letter == QLatin1String("B")) {
        r.run.inputs.set(QStringLiteral("StartDate"), d).set(QStringLiteral("strtype"), letter == QLatin1String("A") ? QStringLiteral("1") : QStringLiteral("2"))
            .set(kWhat, 42);
    } else if (letter == QLatin1String("C") && siteCode == site::HOVEK) {
        // At this site letter C runs the discharge list that siteLogBook type 4 uses, with the one
        // day as both ends of the period. This branch must come before the plain test for C below,
        // which would otherwise catch it.
        r.run.prepare.push_back({QStringLiteral("sp_Adm_DischargeList"), {d, d}});
        r.run.inputs.set(kWhat, 34).set(QStringLiteral("StartDate"), d).set(QStringLiteral("EndDate"), d)
            .set(QStringLiteral("ReportType"), 4);
    } else if (letter == QLatin1String("C")) {
        // At every other site the daily discharges procedure takes the day once, and the viewer
        // gets a start date without an end date.
        r.run.prepare.push_back({QStringLiteral("sp_Med_Adm_DailyDischarges"), {d}});
        r.run.inputs.set(QStringLiteral("StartDate"), d).set(kWhat, 43);
    } else if (letter == QLatin1String("D") || letter == QLatin1String("E")) {
        r.run.inputs.set(QStringLiteral("ReportType"), letter == QLatin1String("D") ? 1 : 2).set(kWhat, 67)
            .set(QStringLiteral("StartDate"), d).set(QStringLiteral("EndDate"), d);
    } else if (letter == QLatin1String("F") || letter == QLatin1String("G")) {
        // F and G need another viewer, so the value is replaced as a whole. This has to happen
        // before any input is set, since the assignment discards them.
        r = viewer(Viewer::frmView3);
        r.run.inputs.set(kWhat, letter == QLatin1String("F") ? 12 : 22).set(QStringLiteral("StartDate"), d);
    } else {
        // An unknown letter returns a default Generated, not the frmView one begun above.
        return {};
    }
    return r;
}

// ---------------------------------------------------------------- doctors

QString noDoctorMessage()
{
    return QStringLiteral("Pls select a doctor.");
}

Generated doctorReport(int reportType, bool isReceivable, const DoctorChoices &c)
{
    const QString from = periodText(c.start), to = periodText(c.end);
    // Type 1 stands for two different reports, and isReceivable decides which. Only the plain one
    // insists on a doctor; the receivable one passes a blank code on in CompanyID.
    if (reportType == 1 && !isReceivable) {
        // The report of one doctor: without one there is nothing to print.
        if (c.doctorCode.trimmed().isEmpty()) {
            Generated refused;
            refused.refusal = Refusal{noDoctorMessage(), QStringLiteral("Message"), true, QStringLiteral("txtDoctorID")};
            return refused;
        }
        Generated r = viewer(Viewer::frmView);
        r.run.inputs.set(kWhat, 31).set(QStringLiteral("CompanyID"), c.doctorCode).set(QStringLiteral("StartDate"), from)
            .set(QStringLiteral("EndDate"), to);
        return r;
    }
    if (reportType == 1) {
        // Options 0 and 1 give "I" and "O", option 2 gives an empty code. The bounds test guards
        // the array, so having no option selected, -1, counts the same as option 2.
        static const char *const codes[] = {"I", "O", ""};
        const QString patientType =
            c.patientOption >= 0 && c.patientOption <= 2 ? QString::fromLatin1(codes[c.patientOption]) : QString();
        Generated r = viewer(Viewer::frmView);
        r.hourglass = false;
        // Some input names do not describe what they carry: PatientName holds the patient type
        // code and CompanyID the doctor's code. Agency and MedicType again change together, "ALL"
        // with "0" or the description with its code.
        r.run.inputs.set(kWhat, 5).set(QStringLiteral("ReportType"), 11).set(QStringLiteral("PatientName"), patientType)
            .set(QStringLiteral("StartDate"), from).set(QStringLiteral("Category"), QStringLiteral("2"))
            .set(QStringLiteral("EndDate"), to)
            .set(QStringLiteral("Agency"), c.allMemberTypes ? QStringLiteral("ALL") : c.memberTypeDescription)
            .set(QStringLiteral("MedicType"), c.allMemberTypes ? QStringLiteral("0") : memberTypeCode(c.memberTypeIndex))
            .set(QStringLiteral("CompanyID"), c.doctorCode);
        return r;
    }
    if (reportType == 2) {
        // This report numbers the same three options differently: option 0 becomes 2, option 1
        // becomes 3, and anything else becomes 1. Do not reuse the letter codes of the receivable
        // report here.
        const int option = c.patientOption == 0 ? 2 : c.patientOption == 1 ? 3 : 1;
        Generated r = viewer(Viewer::frmView3);
        r.run.inputs.set(kWhat, 28).set(QStringLiteral("ReportOption"), option).set(QStringLiteral("DoctorID"), c.doctorCode)
            .set(QStringLiteral("StartDate"), from).set(QStringLiteral("EndDate"), to);
        return r;
    }
    return {};
}

// ---------------------------------------------------------------- aging

Generated yearlyAging(AgingDialog dialog, int reportType, const QDate &year, const QString &memberTypeCode,
                      const QDate &start, const QDate &end)
{
    Generated r = viewer(Viewer::frmView);
    // The two dialogs use different report numbers and read different arguments. By member type,
    // the period is ignored; in the other dialog the membership type is ignored, and type 2 uses
    // the period while the rest use only the year of the picked date.
    if (dialog == AgingDialog::ByMemberType) {
        r.run.inputs.set(kWhat, 11).set(QStringLiteral("ReportType"), reportType).set(QStringLiteral("YearNumber"), year.year())
            .set(QStringLiteral("MedicType"), memberTypeCode);
    } else if (reportType == 2) {
        r.run.inputs.set(kWhat, 20).set(QStringLiteral("StartDate"), periodText(start)).set(QStringLiteral("EndDate"), periodText(end));
    } else {
        r.run.inputs.set(kWhat, 10).set(QStringLiteral("ReportType"), reportType).set(QStringLiteral("YearNumber"), year.year());
    }
    return r;
}

// ---------------------------------------------------------------- months

Generated monthRange(int reportType, const QDate &picked, const QString &patientType)
{
    // Both ends of the month are worked out up front, but only types 3 to 5 use them. For 15
    // February 2024 those receive 1 and 29 February, while types 1 and 2 send the picked day
    // itself.
    const QString first = firstDayOfMonth(picked), last = lastDayOfMonth(picked);
    Generated r = viewer(Viewer::frmView);
    r.hourglass = false;
    switch (reportType) {
    case 1:
    case 2:
        r.run.inputs.set(QStringLiteral("StartDate"), periodText(picked)).set(QStringLiteral("ReportType"), reportType).set(kWhat, 50);
        return r;
    case 3:
        r.run.inputs.set(QStringLiteral("StartDate"), first).set(QStringLiteral("EndDate"), last).set(kWhat, 52);
        return r;
    case 4:
        // The viewer is changed in place. Assigning a new viewer() result here would bring back
        // the default hourglass setting that was switched off above.
        r.run.viewer = Viewer::frmView2;
        r.run.inputs.set(QStringLiteral("StartDate"), first).set(QStringLiteral("EndDate"), last).set(kWhat, 14);
        return r;
    case 5:
        r.run.viewer = Viewer::frmView2;
        r.run.inputs.set(QStringLiteral("StartDate"), first).set(QStringLiteral("EndDate"), last)
            .set(QStringLiteral("PatientType"), patientType).set(kWhat, 33);
        return r;
    default:
        return {};
    }
}

// ---------------------------------------------------------------- unpaid claims

QString unpaidPatientTypeCode(UnpaidDialog dialog, int patientTypeIndex, bool viewAll)
{
    // The period's View All has codes of every membership type for both
    // kinds, admissions and visits (4 to 6). Direct filings have none: "3"
    // with the membership type "0" lists those of every type, as the year
    // dialog sends it; "4" would list every kind of claim.
    if (dialog == UnpaidDialog::Period && viewAll && patientTypeIndex != 3)
        return patientTypeIndex == 1 ? QStringLiteral("5") : patientTypeIndex == 2 ? QStringLiteral("6") : QStringLiteral("4");
    // Without the period's View All the list position is itself the code, 0 to 3. The year dialog
    // ends here even with View All and leaves it to the membership type "0" to widen the list. In
    // the branch above, positions 0, 1 and 2 become "4", "5" and "6".
    return QString::number(patientTypeIndex);
}

Generated unpaidClaims(UnpaidDialog dialog, const QDate &start, const QDate &end, int memberTypeIndex,
                       const QString &memberTypeDescription, int patientTypeIndex, bool viewAll)
{
    // The year dialog takes only the year of the start date and ignores the end date: a start of
    // 10 May 2024 gives 01/01/2024 to 12/31/2024. The period dialog sends both dates as chosen.
    const QString year = QString::number(start.year());
    Generated r = viewer(Viewer::frmView);
    // The Title input carries the patient type code and not a heading. With View All the
    // membership type index is not read, so it may be left unselected.
    r.run.inputs.set(kWhat, 53)
        .set(QStringLiteral("Title"), unpaidPatientTypeCode(dialog, patientTypeIndex, viewAll))
        .set(QStringLiteral("StartDate"), dialog == UnpaidDialog::Period ? periodText(start) : QStringLiteral("01/01/") + year)
        .set(QStringLiteral("EndDate"), dialog == UnpaidDialog::Period ? periodText(end) : QStringLiteral("12/31/") + year)
        .set(QStringLiteral("Agency"), viewAll ? QStringLiteral("ALL") : memberTypeDescription)
        .set(QStringLiteral("MedicType"), viewAll ? QStringLiteral("0") : memberTypeCode(memberTypeIndex));
    return r;
}

// ---------------------------------------------------------------- operating room

Generated operatingRoom(int reportType)
{
    if (reportType != 1)
        return {};
    Generated r = viewer(Viewer::frmView);
    r.run.inputs.set(kWhat, 65);
    return r;
}

QString operatingRoomDate(const QDate &picked)
{
    return fmt::formatDate(picked, QStringLiteral("mm/dd/yyyy"));
}

std::vector<SectionEntry> operatingRoomSections(db::Database &db)
{
    // The revenue code is bound as a parameter, so the statement text stays constant.
    const db::Recordset rs =
        db.query(QStringLiteral("SELECT SectionID, SectionName FROM Build_File.tbCoSection WHERE RevenueID = ?"),
                 {QStringLiteral("OR")});
    std::vector<SectionEntry> out;
    // Moving to a row changes the recordset, and rs is const, so the loop walks a copy and takes
    // the row count from rs.
    db::Recordset r = rs;
    for (int i = 0; i < rs.recordCount(); ++i) {
        r.move(i);
        const QVariant id = r.value(QStringLiteral("SectionID"));
        const QVariant name = r.value(QStringLiteral("SectionName"));
        // A row with a null code or name still adds an entry, a blank one, so the entries keep the
        // same positions as the rows. For a complete row the shown text joins the code as stored
        // with the name, while the value kept beside it is the trimmed code.
        if (id.isNull() || name.isNull())
            out.push_back({QString(), QString()});
        else
            out.push_back({id.toString() + QStringLiteral(" - ") + name.toString(), id.toString().trimmed()});
    }
    return out;
}

// ---------------------------------------------------------------- patient type, register

QStringList patientTypes()
{
    return {QStringLiteral("Inpatient"), QStringLiteral("Outpatient"), QStringLiteral("Dialysis"), QStringLiteral("All")};
}

Generated patientTypeReport(int reportType, const QDate &start, const QDate &end)
{
    // Report numbers by type, read with type minus one: type 1 gives 1 and type 4 gives 78. The
    // range check below has to stay ahead of the lookup. Number 1 belongs to frmView3 and the
    // others to frmView, so the viewer and the number are chosen by the same type.
    static const int numbers[] = {1, 75, 76, 78, 79};
    if (reportType < 1 || reportType > 5)
        return {};
    Generated r = viewer(reportType == 1 ? Viewer::frmView3 : Viewer::frmView);
    r.hourglass = false;
    r.run.inputs.set(QStringLiteral("StartDate"), periodText(start)).set(QStringLiteral("EndDate"), periodText(end))
        .set(kWhat, numbers[reportType - 1]);
    return r;
}

Generated claimsRegister(const QDate &start, const QDate &end, int memberTypeIndex, const QString &memberTypeDescription)
{
    Generated r = viewer(Viewer::frmView2);
    // This report works in whole months: the day is dropped and 15 March 2024 is sent as
    // "03/2024". There is no View All choice, so a membership type must be selected.
    r.run.inputs.set(kWhat, 16).set(QStringLiteral("StartDate"), fmt::formatDate(start, QStringLiteral("mm/yyyy")))
        .set(QStringLiteral("EndDate"), fmt::formatDate(end, QStringLiteral("mm/yyyy")))
        .set(QStringLiteral("MedicType"), memberTypeCode(memberTypeIndex)).set(QStringLiteral("Agency"), memberTypeDescription);
    return r;
}

// ---------------------------------------------------------------- companies

QString companyName(const QString &entry)
{
    // A company entry is one text with the name in its first 100 characters and the account in its
    // last 10. Trimming removes the padding. The two parts stay apart only when the entry is at
    // least 110 characters long; in a shorter one the account would also show up in the name.
    return entry.left(100).trimmed();
}

QString companyAccount(const QString &entry)
{
    return entry.right(10).trimmed();
}

QString noCompanyMessage()
{
    return QStringLiteral("Pls select a company.");
}

Generated companyReport(int reportType, const CompanyChoices &c, const std::function<QString(QString)> &patientName)
{
    const QString from = periodText(c.start), to = periodText(c.end);
    const QString preparer = c.preparedBy.trimmed(), checker = c.checkedBy.trimmed();
    // A company list with nothing picked names no company: a report of it
    // would be empty, or every company's under a blank heading.
    if ((reportType == 1 || reportType == 2) && !c.personal && !(reportType == 2 && c.all) &&
        companyAccount(c.companyEntry).isEmpty()) {
        // Reached when a company is needed and the entry's last ten characters are blank. A
        // personal report skips the test, and "All" lifts it for type 2 only: type 1 still needs a
        // company with "All" ticked.
        Generated refused;
        refused.refusal = Refusal{noCompanyMessage(), QStringLiteral("Message"), true, QStringLiteral("cboCompany")};
        return refused;
    }
    Generated r = viewer(Viewer::frmView);
    r.hourglass = false;
    if (reportType == 1) {
        QString company = companyName(c.companyEntry), id = companyAccount(c.companyEntry);
        if (c.personal) {
            // The lookup is called only here, for a personal report of type 1, and must then be a
            // callable function. The name it returns takes the place of the company name on the
            // report, and an empty name means that no such patient was found.
            company = patientName(c.hospitalNumber.trimmed());
            if (company.isEmpty()) {
                Generated refused;
                refused.refusal = Refusal{QStringLiteral("Patient not found! Pls enter valid hospital number."), {}, false,
                                          QStringLiteral("txtHospNum")};
                return refused;
            }
            id = c.hospitalNumber;
        }
        // Two choices select the report separately: refunded sets ReportType to 2 instead of 1,
        // and personal sets the report number to 18 instead of 17.
        r.run.inputs.set(QStringLiteral("Company"), company).set(QStringLiteral("CompanyID"), id)
            .set(QStringLiteral("PrepareBy"), preparer).set(QStringLiteral("CheckedBy"), checker)
            .set(QStringLiteral("StartDate"), from).set(QStringLiteral("EndDate"), to)
            .set(QStringLiteral("ReportType"), c.refunded ? 2 : 1).set(kWhat, c.personal ? 18 : 17);
        return r;
    }
    if (reportType == 2) {
        if (c.personal) {
            // Blanks name no patient: they would list every company.
            if (c.hospitalNumber.trimmed().isEmpty()) {
                // With "All" ticked the number's box is hidden: the focus
                // stays where it is.
                Generated refused;
                refused.refusal = Refusal{QStringLiteral("Pls type hospital number."), QStringLiteral("Message"), true,
                                          c.all ? QString() : QStringLiteral("txtHospNum")};
                return refused;
            }
            // The patient's claims, whatever account they are on: the
            // number is no company's account.
            r.run.inputs.set(QStringLiteral("Company"), QString()).set(QStringLiteral("CompanyID"), QString())
                .set(QStringLiteral("HospNum"), c.hospitalNumber.trimmed());
        } else {
            // With "All" both name and account go out blank, which stands for every company.
            // Without it the refusal at the top has already ruled out a blank account, so a
            // missing choice cannot widen the list. Both branches set the same three inputs, blank
            // where they do not apply.
            r.run.inputs.set(QStringLiteral("Company"), c.all ? QString() : companyName(c.companyEntry))
                .set(QStringLiteral("CompanyID"), c.all ? QString() : companyAccount(c.companyEntry))
                .set(QStringLiteral("HospNum"), QString());
        }
        r.run.inputs.set(QStringLiteral("PrepareBy"), preparer).set(QStringLiteral("CheckedBy"), checker)
            .set(QStringLiteral("StartDate"), from).set(QStringLiteral("EndDate"), to).set(kWhat, 22);
        return r;
    }
    return {};
}

QString patientNameOf(db::Database &db, const QString &hospitalNumber)
{
    // The name comes back as "Last, First Middle". No matching row, or a null in any of the three
    // columns, gives an empty string, which companyReport treats as a patient not found when this
    // serves as its lookup. The hospital number is bound as given, so trim it before calling.
    const db::Recordset rs = db.query(
        QStringLiteral("SELECT LastName, FirstName, MiddleName FROM Patient_Data.tbMaster WHERE hospnum = ?"),
        {hospitalNumber});
    if (rs.isEmpty() || rs.value(QStringLiteral("LastName")).isNull() || rs.value(QStringLiteral("FirstName")).isNull() ||
        rs.value(QStringLiteral("MiddleName")).isNull())
        return {};
    return rs.text(QStringLiteral("LastName")) + QStringLiteral(", ") + rs.text(QStringLiteral("FirstName")) + u' ' +
           rs.text(QStringLiteral("MiddleName"));
}

namespace {

// Collects one column as text in row order, keeping duplicates; no rows give an empty list. It
// steps through a copy because moving changes the recordset it is done on.
QStringList column(const db::Recordset &rs, const QString &name)
{
    QStringList out;
    db::Recordset r = rs;
    for (int i = 0; i < rs.recordCount(); ++i) {
        r.move(i);
        out << r.text(name);
    }
    return out;
}

} // namespace

QStringList companyEntries(db::Database &db, int reportType, const QString &from, const QString &to)
{
    // The period matters only for the underpayment list, which every type other than 1 receives;
    // for type 1 both dates are ignored.
    if (reportType == 1)
        return column(db.call(QStringLiteral("Medic_GetMedicareCompany"), {}), QStringLiteral("Company"));
    return column(db.call(QStringLiteral("Medic_GetMedicareCompanyWithPHICUnderPaid"), {from, to}),
                  QStringLiteral("Company"));
}

QStringList medicareUsers(db::Database &db)
{
    return column(db.call(QStringLiteral("Medic_GetMedicareUser"), {}), QStringLiteral("UserName"));
}

// ---------------------------------------------------------------- unclaimed refunds

Generated financialReport(int reportType, const FinancialChoices &c)
{
    // Only types 11 to 13 exist here. The check protects the sum below, which would otherwise turn
    // any type into some report number.
    if (reportType < 11 || reportType > 13)
        return {};
    Generated r = viewer(Viewer::frmView);
    // The report number is derived from the type: 11 gives 92, 12 gives 93 and 13 gives 94.
    r.run.inputs.set(kWhat, 81 + reportType).set(QStringLiteral("StartDate"), periodText(c.start))
        .set(QStringLiteral("EndDate"), periodText(c.end))
        .set(QStringLiteral("FinancialReportFormat"), c.oldFormat ? QStringLiteral("OLD") : QStringLiteral("NEW"));
    // A zero character means that no choice was made, and then the input is left out altogether
    // instead of being sent empty.
    if (c.financeReport)
        r.run.inputs.set(QStringLiteral("FinanceReport"), QString(QChar::fromLatin1(c.financeReport)));
    // Only type 13 is narrowed to one account. The account is the last 15 characters of the entry
    // here, not the 10 that companyAccount takes, so the two kinds of company entry must not be
    // mixed. Without a company the fixed word PERSONAL is sent in its place.
    if (reportType == 13)
        r.run.inputs.set(QStringLiteral("CompanyID"), c.company ? c.companyEntry.right(15).trimmed() : QStringLiteral("PERSONAL"));
    return r;
}

QStringList financialCompanies(db::Database &db)
{
    return column(db.call(QStringLiteral("Medic_GetCompany"), {}), QStringLiteral("Company"));
}

} // namespace cd::reports
