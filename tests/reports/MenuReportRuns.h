/*
 * Turns the report menu's dispatch rows into a flat list of Opened records that tests can load and
 * print one by one. menuReports picks the rows that apply at a site and, by each row's target,
 * builds the viewer inputs itself, takes a template, or hands the row to a function from
 * dialogRuns or to windowRuns. Those two go through the choices and pass each result to a Runs
 * object, which appends the records to the vector menuReports gave it. The code builds records and
 * neither loads a report nor executes a work-row call. globals().gUser must be set beforehand,
 * because the employee code is read from it while the runs are built.
 */
#pragma once
// The reports the reports window's items open, as a clerk's choices run
// them: each item's row at a site (on both sides of the forms
// implementation date), and for a dialog every run its choices can give
// (View All or a type, each patient type, each list position, each
// option), with the viewer and inputs a clerk's Generate hands it, the
// window left open behind it, and the work rows the run prepares and
// clears. The other windows an item opens print as each hands its report
// to its viewer.
#include "common/Globals.h"
#include "printing/Form2Templates.h"
#include "printing/ReportDialogValues.h"
#include "printing/ViewerInputs.h"
#include "reports/GeneralReports.h"
#include "reports/PaymentStatusDialogs.h"
#include "reports/ReportDialogRules.h"
#include "reports/ReportDispatch.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace cd::test {

namespace dispatch = cd::reports::dispatch;


// What a clerk chooses in the dialogs: the period, the forms' date the
// items' rows turn on, and the company, patient, doctor, receipt and claim
// a dialog or window is opened for.
struct MenuChoices {
    QDate from{2024, 3, 1}, to{2024, 3, 31};
    // This date only decides which rows menuReports picks: each item is resolved on it and on the
    // day before, here 15 and 14 March 2010. It is independent of the report period above.
    QDate formsDate{2010, 3, 15};
    QString companyName = QStringLiteral("ACME CORPORATION");
    QString companyAccount = QStringLiteral("ACC-000001");
    QString hospNum = QStringLiteral("H1");
    QString doctorCode = QStringLiteral("D1");
    QString receipt = QStringLiteral("N-1");
    QString idNum = QStringLiteral("1001");
};

// The window a report dialog leaves open behind the viewer.
struct Behind : printing::ReportDialogValues {
    // A dialog fills only what its report reads back from the window: the operating room dialog
    // sets date and section, the patient type dialog sets type. The rest stay null strings.
    QString date, section, type;
    QString ReportDate() const override { return date; }
    QString SectionID() const override { return section; }
    QString PatientType() const override { return type; }
};

// One report a run opens: the viewer and its inputs (and the dialog behind
// it), or a template printed without a viewer.
struct Opened {
    // Built in two steps: the dialog or window function gives a short label such as "a year", then
    // menuReports wraps it with the item and the window name.
    QString what;
    // Means nothing when blankForm is set, so look at blankForm before using the viewer.
    nav::Viewer viewer = nav::Viewer::frmView;
    nav::ViewerInputs inputs;
    // Null unless the report reads values from its dialog. The record shares ownership, so the
    // values outlive the function that filled them and the record can be copied.
    std::shared_ptr<Behind> behind;
    QString blankForm; // a template opened directly (the blank claim forms)
    // Only carried here. Whoever loads the report has to execute prepare before it and cleanup
    // after it, or the report finds no work rows or leaves them behind for the next run.
    std::vector<reports::ProcedureCall> prepare, cleanup; // the user's work rows the run fills and empties
};

// Collects the runs of one row. It keeps references to the vector and the choices, so both must
// outlive it; menuReports makes a new one for each row it runs.
class Runs {
public:
    Runs(std::vector<Opened> &out, const MenuChoices &choices) : out_(out), choices_(choices) {}
    const MenuChoices &choices() const { return choices_; }
    void add(const QString &what, const reports::ReportRun &run, std::shared_ptr<Behind> behind = {})
    {
        // A run without a viewer leaves no record and no error here. If it was the row's only run,
        // menuReports sees an empty list and reports the fault.
        if (!run.viewer)
            return;
        // The braces follow the field order of Opened, the empty pair being blankForm, so a field
        // added or moved there must be matched here and in the other places that build one.
        out_.push_back({what, *run.viewer, reports::viewerInputs(run), std::move(behind), {}, run.prepare, run.cleanup});
    }
    void add(const QString &what, const reports::Generated &g, std::shared_ptr<Behind> behind = {})
    {
        // A refusal is dropped, since the dialog would show a message and open nothing. An
        // accepted run still goes through the overload above and its viewer check.
        if (!g.refusal)
            add(what, g.run, std::move(behind));
    }
    void add(const QString &what, nav::Viewer viewer, const nav::ViewerInputs &inputs)
    {
        // For prints whose inputs are known outright: no dialog behind them and no work rows to
        // fill or clear.
        out_.push_back({what, viewer, inputs, {}, {}, {}, {}});
    }

private:
    std::vector<Opened> &out_;
    const MenuChoices &choices_;
};

inline QString employee()
{
    // Dereferences gUser without a check, so a user must be signed in before any run is built.
    return globals().gUser->employeecode;
}

inline reports::PaymentChoice paymentChoice(const MenuChoices &m, bool viewAll)
{
    reports::PaymentChoice c;
    c.start = reports::periodText(m.from);
    c.end = reports::periodText(m.to);
    // The type stays chosen even with viewAll, as in the dialog, where View All greys the list but
    // keeps its selection. The run has to go by the flag and not by this value.
    c.type = {QStringLiteral("2"), QStringLiteral("GSIS")};
    c.viewAll = viewAll;
    c.employeeCode = employee();
    return c;
}

// Every report a dialog can open with the settings the item gives it, over
// the choices that change what it opens.
using DialogRuns = std::function<void(const dispatch::Row &, const QString &site, Runs &)>;

inline QVariant reportType(const dispatch::Row &row)
{
    // Left as a QVariant because the report functions differ: most take the number through toInt,
    // while byPatientType::run and singleDate take text.
    return dispatch::setting(row, QStringLiteral("ReportType"));
}

inline const std::map<QString, DialogRuns> &dialogRuns()
{
    using namespace reports;
    // Built once, on the first call, and returned by reference, so the find and end calls in
    // menuReports work on the same map. The functions capture nothing and get all they need from
    // the row, the site and the Runs object. A dialog window that has no entry here is reported as
    // a fault by menuReports.
    static const std::map<QString, DialogRuns> table = {
        {QStringLiteral("frmReportOthers"),
         [](const dispatch::Row &row, const QString &, Runs &runs) {
             const MenuChoices &m = runs.choices();
             // Starts at -1, a list with nothing picked, and goes on through "All" at 0 to the two
             // single choices at 1 and 2.
             for (int position = -1; position <= 2; ++position) {
                 general::Choice c{periodText(m.from), periodText(m.to), position, employee(),
                                   dispatch::setting(row, QStringLiteral("PatientType")).toString(), {}};
                 const auto run = general::run(reportType(row).toInt(), c);
                 // A position the report does not accept gives no run and is passed over. It
                 // becomes a fault only if no position gives one.
                 if (!run)
                     continue;
                 // Here the run leads to another window and not to a viewer, so the print of that
                 // window is recorded and run->report is left alone. The record does not depend on
                 // the position.
                 if (run->statusOfClaims) {
                     // The claim status window, whose Print opens the list.
                     runs.add(QStringLiteral("the claim status window's Print"), nav::Viewer::frmView,
                              nav::ViewerInputs()
                                  .set(QStringLiteral("WhatReport"), 41)
                                  .set(QStringLiteral("StartDate"), c.start)
                                  .set(QStringLiteral("EndDate"), c.end));
                     continue;
                 }
                 runs.add(QStringLiteral("type list at %1").arg(position), run->report);
             }
         }},
        {QStringLiteral("frmReportOthersNew"),
         [](const dispatch::Row &row, const QString &, Runs &runs) {
             const MenuChoices &m = runs.choices();
             for (const char *type : {"0", "3"})
                 runs.add(QStringLiteral("membership type ") + QLatin1String(type),
                          dailyDeductions(reportType(row).toInt(), m.from, m.to, QString::fromLatin1(type), employee()));
         }},
        {QStringLiteral("frmReport"),
         [](const dispatch::Row &row, const QString &, Runs &runs) {
             // Comes from the menu row, not from a choice of the clerk, so it is read once and
             // holds for both runs below.
             const bool updated = dispatch::setting(row, QStringLiteral("isUpdated")).toBool();
             for (const bool all : {false, true})
                 runs.add(all ? QStringLiteral("View All") : QStringLiteral("one type"),
                          receivable::run(reportType(row).toInt(), updated, paymentChoice(runs.choices(), all)));
         }},
        {QStringLiteral("frmReportWPatienttype"),
         [](const dispatch::Row &row, const QString &, Runs &runs) {
             // Eight runs: patient types 0 to 3, each with "ALL" and with GSIS. The text "ALL"
             // also turns viewAll on, so the flag and the description passed to the report agree.
             for (int patient = 0; patient <= 3; ++patient)
                 for (const char *type : {"ALL", "GSIS"})
                     runs.add(QStringLiteral("patient type %1, %2").arg(patient).arg(QLatin1String(type)),
                              byPatientType::run(reportType(row).toString(), paymentChoice(runs.choices(), QLatin1String(type) == "ALL"),
                                                 patient, QString::fromLatin1(type)));
         }},
        {QStringLiteral("frmReportMonthMember"),
         [](const dispatch::Row &, const QString &, Runs &runs) {
             const MenuChoices &m = runs.choices();
             runs.add(QStringLiteral("the months"), claimsRegister(m.from, m.to, 1, QStringLiteral("GSIS")));
         }},
        {QStringLiteral("frmReportByYear"),
         [](const dispatch::Row &row, const QString &, Runs &runs) {
             const MenuChoices &m = runs.choices();
             // The first date is the one the year is picked with; the period follows separately as
             // the last two arguments.
             runs.add(QStringLiteral("a year"),
                      yearlyAging(AgingDialog::ByMemberType, reportType(row).toInt(), m.from, QStringLiteral("2"), m.from, m.to));
         }},
        {QStringLiteral("frmReportAllYear"),
         [](const dispatch::Row &row, const QString &, Runs &runs) {
             const MenuChoices &m = runs.choices();
             runs.add(QStringLiteral("a year"),
                      yearlyAging(AgingDialog::AllPatients, reportType(row).toInt(), m.from, QStringLiteral("0"), m.from, m.to));
         }},
        {QStringLiteral("frmReportCompany"),
         [](const dispatch::Row &row, const QString &, Runs &runs) {
             const MenuChoices &m = runs.choices();
             // The entry has the form of a line in the company list: the name padded to 100
             // characters, then the account number. "ACME CORPORATION" has 16 characters, so 84
             // blanks follow and the account starts at index 100. leftJustified does not cut a
             // longer name, which would push the account further right.
             const QString company = m.companyName.leftJustified(100) + m.companyAccount;
             // Six runs at most, three picks with and without refunded; those companyReport
             // refuses are dropped by Runs::add.
             for (const bool refunded : {false, true})
                 for (const int pick : {0, 1, 2}) { // a company, "All", "Personal"
                     CompanyChoices c;
                     c.start = m.from;
                     c.end = m.to;
                     // Entry and hospital number are filled for all three picks, so only the flags
                     // all and personal tell the runs apart.
                     c.companyEntry = company;
                     c.all = pick == 1;
                     c.personal = pick == 2;
                     c.hospitalNumber = m.hospNum;
                     c.refunded = refunded;
                     // The lookup handed to companyReport answers with one fixed name, whatever it
                     // is asked.
                     runs.add(QStringLiteral("pick %1%2").arg(pick).arg(refunded ? QStringLiteral(", refunded") : QString()),
                              companyReport(reportType(row).toInt(), c, [](const QString &) { return QStringLiteral("CRUZ, ANA"); }));
                 }
         }},
        {QStringLiteral("frmReportByMonth"),
         [](const dispatch::Row &row, const QString &, Runs &runs) {
             const MenuChoices &m = runs.choices();
             runs.add(QStringLiteral("a month"),
                      monthRange(reportType(row).toInt(), m.from, dispatch::setting(row, QStringLiteral("PatientType")).toString()));
         }},
        {QStringLiteral("frmReportNew"),
         [](const dispatch::Row &, const QString &, Runs &runs) {
             const MenuChoices &m = runs.choices();
             // Eight runs. The list position 1 and the type GSIS stay the same under View All, so
             // the last argument alone makes the difference.
             for (int patient = 0; patient <= 3; ++patient)
                 for (const bool all : {false, true})
                     runs.add(QStringLiteral("patient type %1%2").arg(patient).arg(all ? QStringLiteral(", View All") : QString()),
                              unpaidClaims(UnpaidDialog::Period, m.from, m.to, 1, QStringLiteral("GSIS"), patient, all));
         }},
        {QStringLiteral("frmReportByYearNew"),
         [](const dispatch::Row &, const QString &, Runs &runs) {
             const MenuChoices &m = runs.choices();
             for (int patient = 0; patient <= 3; ++patient)
                 for (const bool all : {false, true})
                     runs.add(QStringLiteral("patient type %1%2").arg(patient).arg(all ? QStringLiteral(", View All") : QString()),
                              unpaidClaims(UnpaidDialog::Year, m.from, m.to, 1, QStringLiteral("GSIS"), patient, all));
         }},
        {QStringLiteral("frmReportRangeWithDoc"),
         [](const dispatch::Row &row, const QString &, Runs &runs) {
             const MenuChoices &m = runs.choices();
             const bool receivable = dispatch::setting(row, QStringLiteral("IsReceivable")).toBool();
             // This dialog has three patient options, 0 to 2, where the unpaid claims dialogs have
             // four, which gives six runs with the two member type settings.
             for (int patient = 0; patient <= 2; ++patient)
                 for (const bool all : {false, true}) {
                     DoctorChoices c;
                     c.start = m.from;
                     c.end = m.to;
                     c.doctorCode = m.doctorCode;
                     c.patientOption = patient;
                     c.allMemberTypes = all;
                     // Index and description name the same list entry and are set together, also
                     // when allMemberTypes is on.
                     c.memberTypeIndex = 1;
                     c.memberTypeDescription = QStringLiteral("GSIS");
                     runs.add(QStringLiteral("patient option %1%2").arg(patient).arg(all ? QStringLiteral(", ALL") : QString()),
                              doctorReport(reportType(row).toInt(), receivable, c));
                 }
         }},
        {QStringLiteral("frmReportPatientType"),
         [](const dispatch::Row &row, const QString &, Runs &runs) {
             const MenuChoices &m = runs.choices();
             for (const QString &type : patientTypes()) {
                 // The patient type is not an argument of patientTypeReport; the report gets it
                 // from the window behind. Each run needs an object of its own, since a shared one
                 // would leave every record with the last type of the loop.
                 auto behind = std::make_shared<Behind>();
                 behind->type = type;
                 runs.add(type, patientTypeReport(reportType(row).toInt(), m.from, m.to), behind);
             }
         }},
        {QStringLiteral("frmReportLog"),
         [](const dispatch::Row &row, const QString &, Runs &runs) {
             const MenuChoices &m = runs.choices();
             runs.add(QStringLiteral("a period"),
                      departmentLogBook(LogBookDialog::Departments, reportType(row).toInt(), m.from, m.to, QStringLiteral("1"), employee()));
         }},
        {QStringLiteral("frmReportLogNew"),
         [](const dispatch::Row &row, const QString &, Runs &runs) {
             const MenuChoices &m = runs.choices();
             runs.add(QStringLiteral("a period"),
                      departmentLogBook(LogBookDialog::Admissions, reportType(row).toInt(), m.from, m.to, QStringLiteral("1"), employee()));
         }},
        {QStringLiteral("frmReportLogOthers"),
         [](const dispatch::Row &row, const QString &, Runs &runs) {
             const MenuChoices &m = runs.choices();
             runs.add(QStringLiteral("a period"), philHealthLogBook(reportType(row).toInt(), m.from, m.to, QStringLiteral("1"),
                                                                    QStringLiteral("7"), QStringLiteral("Rosa")));
         }},
        {QStringLiteral("frmReportLogKSV"),
         [](const dispatch::Row &row, const QString &, Runs &runs) {
             const MenuChoices &m = runs.choices();
             for (const bool in : {true, false})
                 runs.add(in ? QStringLiteral("in-patients") : QStringLiteral("out-patients"),
                          siteLogBook(reportType(row).toInt(), m.from, m.to, QStringLiteral("1"), QStringLiteral("1"), in));
         }},
        {QStringLiteral("frmReportDate"),
         [](const dispatch::Row &row, const QString &site, Runs &runs) {
             const MenuChoices &m = runs.choices();
             // The only dialog here whose run depends on the site, which is why the functions of
             // the table are given it.
             runs.add(QStringLiteral("a day"), singleDate(reportType(row).toString(), m.from, site));
         }},
        {QStringLiteral("frmReportOR"),
         [](const dispatch::Row &row, const QString &, Runs &runs) {
             const MenuChoices &m = runs.choices();
             // operatingRoom takes only the report type, so the date and the section reach the
             // report through this object.
             auto behind = std::make_shared<Behind>();
             behind->date = operatingRoomDate(m.from);
             behind->section = QStringLiteral("OR1");
             runs.add(QStringLiteral("a section"), operatingRoom(reportType(row).toInt()), behind);
         }},
        {QStringLiteral("frmMonthlySummary"),
         [](const dispatch::Row &, const QString &, Runs &runs) {
             // Needs nothing from the row or from the choices, so there is a single run with one
             // fixed input.
             runs.add(QStringLiteral("Print"), nav::Viewer::frmView, nav::ViewerInputs().set(QStringLiteral("WhatReport"), 35));
         }},
    };
    return table;
}

// What the other windows an item opens print, as each window hands it to
// its viewer: the receipt and voucher list, the receipt's summary, the
// payment list, the quality objective's generation.
inline void windowRuns(const dispatch::Row &row, Runs &runs)
{
    // A window that matches none of these names adds nothing, which menuReports then reports as a
    // fault.
    if (row.window == QLatin1String("frmORList")) {
        const int type = reportType(row).toInt();
        for (const bool voucher : {false, true})
            for (const bool all : {false, true}) {
                nav::ViewerInputs in;
                // With All the report type is 2 whatever the row says, and the agency and type
                // below change with it. A single receipt keeps the row's type and sends ORNumber
                // N-1, Agency GSIS, MedicType 2 and PaymentByAPV false.
                in.set(QStringLiteral("WhatReport"), 24).set(QStringLiteral("ReportType"), all ? 2 : type);
                // The same number goes under one of two names, and the other name is left unset.
                // PaymentByAPV below must agree with the name used.
                in.set(voucher ? QStringLiteral("APVNumber") : QStringLiteral("ORNumber"), runs.choices().receipt);
                in.set(QStringLiteral("Agency"), all ? QStringLiteral("ALL - ") : QStringLiteral("GSIS"))
                    .set(QStringLiteral("MedicType"), all ? QStringLiteral("0") : QStringLiteral("2"))
                    .set(QStringLiteral("PaymentByAPV"), voucher);
                runs.add(QStringLiteral("%1%2").arg(voucher ? QStringLiteral("a voucher") : QStringLiteral("a receipt"),
                                                    all ? QStringLiteral(", All") : QString()),
                         nav::Viewer::frmView, in);
            }
    } else if (row.window == QLatin1String("frmOREntry")) {
        runs.add(QStringLiteral("OK"), nav::Viewer::frmView2,
                 nav::ViewerInputs().set(QStringLiteral("WhatReport"), 15).set(QStringLiteral("ORNumber"), runs.choices().receipt));
    } else if (row.window == QLatin1String("frmMedPaymentByPatient")) {
        runs.add(QStringLiteral("Print"), nav::Viewer::frmView,
                 nav::ViewerInputs().set(QStringLiteral("IdNum"), runs.choices().idNum).set(QStringLiteral("WhatReport"), 55));
    } else if (row.window == QLatin1String("frmGenerateQO")) {
        runs.add(QStringLiteral("Print"), nav::Viewer::frmView, nav::ViewerInputs().set(QStringLiteral("WhatReport"), 51));
    }
}

// Every report of the items at the site (globals().gSiteCode set to it), in
// the items' order; an item this catalogue cannot run, or that opens
// nothing, is named in `faults`.
inline std::vector<Opened> menuReports(const QString &site, const MenuChoices &m, QStringList &faults)
{
    QStringList items;
    // An item can have several rows, by site or date, so its name is taken once, at its first
    // appearance. This keeps the order of the items.
    for (const dispatch::Row &row : dispatch::rows())
        if (!items.contains(row.item))
            items << row.item;
    std::vector<Opened> all;
    for (const QString &item : items) {
        // The forms date itself comes first, because the day before is compared with it below.
        for (const QDate &day : {m.formsDate, m.formsDate.addDays(-1)}) {
            const dispatch::Row *row = dispatch::rowFor(item, site, day, m.formsDate);
            // An item with no row for this site and day is skipped without a fault. The day before
            // counts only if it leads to another row: an item with one row for both dates gives
            // the same pointer twice and is run once. This relies on rowFor returning pointers
            // into one lasting table, not to copies.
            if (!row || (day != m.formsDate && row == dispatch::rowFor(item, site, m.formsDate, m.formsDate)))
                continue;
            // New for every row, so that the check for an empty list below speaks of this row
            // alone.
            std::vector<Opened> reports;
            Runs runs(reports, m);
            switch (row->target) {
            case dispatch::Target::Viewer: {
                nav::ViewerInputs in;
                // The row's settings are themselves the viewer's inputs, passed on under their own
                // names and in their order.
                for (const nav::Input &s : row->settings)
                    in.set(s.name, s.value);
                runs.add(QStringLiteral("the item"), dispatch::viewerOf(*row), in);
                break;
            }
            case dispatch::Target::BlankForm2:
                // No viewer takes part, so only the label and the template are filled.
                reports.push_back({QStringLiteral("the blank form"), {}, {}, {},
                                   printing::blankFormTemplate(dispatch::setting(*row, QStringLiteral("FormType")).toInt()),
                                   {}, {}});
                break;
            case dispatch::Target::Dialog: {
                const auto it = dialogRuns().find(row->window);
                if (it == dialogRuns().end()) {
                    faults << QStringLiteral("%1: %2 opens %3, whose reports this catalogue does not know")
                                  .arg(site, item, row->window);
                    // Goes on to the next day, past the check below, so that an unknown dialog
                    // gives one fault and not a second one for opening nothing.
                    continue;
                }
                it->second(*row, site, runs);
                break;
            }
            // Takes all remaining targets; windowRuns then goes by the window name.
            default: windowRuns(*row, runs); break;
            }
            if (reports.empty())
                faults << QStringLiteral("%1: %2 (%3) opens no report").arg(site, item, row->window);
            for (Opened &o : reports) {
                // All three values are given to one arg call, so a percent sign inside an item or
                // a label is not taken for a place marker. A result reads like "item
                // (frmReportByYear, a year)".
                o.what = QStringLiteral("%1 (%2, %3)").arg(item, row->window, o.what);
                all.push_back(std::move(o));
            }
        }
    }
    return all;
}

} // namespace cd::test
