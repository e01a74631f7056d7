#pragma once
// The report parameter dialogs of the report menu, without their widgets:
// for each dialog its table of rules (captions by report type, heights,
// controls) and what its Generate does with the choices on screen: the
// run (the statements that prepare the report's rows, the viewer with its
// inputs in the order they are set, the statements that clear the rows
// again) or a refusal. Twin dialogs are one function with their
// differences as rows. The windows (reports/ui) read their controls into
// the choices and hand the run to the frame.
#include "common/Navigator.h"
#include "platform/db/Database.h"
#include "reports/ReportFrame.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace cd::reports {

// What a dialog's Generate does: the run (ReportFrame.h), whether it shows
// the hourglass, or a refusal for the clerk instead of a report.
struct Refusal {
    QString message;
    QString title;            // empty: the program's
    bool information = false; // the information icon; else none
    QString focus;            // the control that takes the focus; empty: it stays
};

struct Generated {
    ReportRun run;
    bool hourglass = true;
    std::optional<Refusal> refusal;
    bool opensViewer() const { return run.viewer.has_value(); }
};

// ---------------------------------------------------------------- shared

// The membership type's code the dialogs send: its 1-based position in the
// list as text ("0" for no entry picked, position -1).
QString memberTypeCode(int listIndex);
// The first and last day of a date's month, "mm/dd/yyyy".
QString firstDayOfMonth(const QDate &day);
QString lastDayOfMonth(const QDate &day);
// The month's full English name and the year: "March 2024".
QString monthAndYear(const QDate &day);
// The text of a starting number as the department logbooks pass it: "1"
// when it reads as zero (empty or zeros only), else as typed.
QString startingNumber(const QString &typed);
// Keys a starting-number box takes: the digits, Backspace and Enter.
bool numberBoxTakes(int keyCode);

// What a dialog is: its name, design caption, heights with and without the
// report-description panel (twips; 0 where the dialog has no panel), its
// controls by name, and the caption of each report type.
struct DialogRules {
    QString name;
    QString designCaption;
    int heightWithPanel = 0;
    int heightWithoutPanel = 0;
    QStringList controls;
    // The caption a report type gives the window; empty keeps the design one.
    QString (*captionOf)(const QString &reportType) = nullptr;
    QString caption(const QString &reportType) const;
};

// The rules of a dialog by its name (frmReportOthersNew, frmReportCompany,
// frmReportLog, frmReportLogNew, frmReportLogOthers, frmReportLogKSV,
// frmReportDate, frmReportRangeWithDoc, frmReportByYear, frmReportAllYear,
// frmReportByMonth, frmReportOR, frmReportNew, frmReportByYearNew,
// frmReportPatientType, frmReportMonthMember, frmReportFinancial); throws
// std::invalid_argument for another name.
const DialogRules &dialogRules(const QString &name);
const std::vector<DialogRules> &allDialogRules();

// ---------------------------------------------------------------- the dialogs

// Daily deductions and claims reports (frmReportOthersNew), report types 1
// to 15: the period, the membership type's code and the user.
Generated dailyDeductions(int reportType, const QDate &start, const QDate &end, const QString &memberTypeCode,
                          const QString &employeeCode);

// The department logbooks: frmReportLog (laboratory, X-ray, operating room,
// with the user's rows filled first) and its twin frmReportLogNew
// (admission and emergency room).
enum class LogBookDialog { Departments, Admissions };
Generated departmentLogBook(LogBookDialog dialog, int reportType, const QDate &start, const QDate &end,
                            const QString &startingNumber, const QString &employeeCode);

// The PhilHealth logbook (frmReportLogOthers): 1 detailed, 2 summary with
// the previous month's remaining count as typed. A count that is no whole
// number reads as the number it begins with (0 when none); one beyond the
// 16-bit range refuses the summary.
Generated philHealthLogBook(int reportType, const QDate &start, const QDate &end, const QString &startingNumber,
                            const QString &previousMonth, const QString &signatory);
// The remaining count as the box shows it: whole, "0" for no row or Null.
QString remainingPreviousMonth(db::Database &db, const QDate &day);

// The site logbook dialog (frmReportLogKSV): 1 admission logbook, 2
// laboratory logbook (in-patients when `inPatient`), 4 daily discharges.
Generated siteLogBook(int reportType, const QDate &start, const QDate &end, const QString &caseNumber,
                      const QString &pageNumber, bool inPatient);
QString siteLogBookCaption(int reportType, bool inPatient);

// The single-date reports (frmReportDate), by letter "A" to "G".
Generated singleDate(const QString &letter, const QDate &day, const QString &siteCode);

// The doctors' reports (frmReportRangeWithDoc).
struct DoctorChoices {
    QDate start, end;
    QString doctorCode;
    // 0 In-Patient, 1 Out-Patient, 2 Both (-1 none).
    int patientOption = 2;
    bool allMemberTypes = false;
    int memberTypeIndex = 0;
    QString memberTypeDescription;
};
// The per-doctor report without a doctor refuses with noDoctorMessage().
QString noDoctorMessage();
Generated doctorReport(int reportType, bool isReceivable, const DoctorChoices &c);

// The yearly aging dialogs: frmReportByYear (by membership type) and its
// twin frmReportAllYear (all patients; report type 2 the DOH report over a
// period).
enum class AgingDialog { ByMemberType, AllPatients };
Generated yearlyAging(AgingDialog dialog, int reportType, const QDate &year, const QString &memberTypeCode,
                      const QDate &start, const QDate &end);

// The month-range dialog (frmReportByMonth): the picked month keeps the day
// the picker holds.
Generated monthRange(int reportType, const QDate &picked, const QString &patientType);

// The unpaid claims dialogs: frmReportNew (a period) and its twin
// frmReportByYearNew (a year). View All sends the membership type "0",
// every type.
enum class UnpaidDialog { Period, Year };
QString unpaidPatientTypeCode(UnpaidDialog dialog, int patientTypeIndex, bool viewAll);
Generated unpaidClaims(UnpaidDialog dialog, const QDate &start, const QDate &end, int memberTypeIndex,
                       const QString &memberTypeDescription, int patientTypeIndex, bool viewAll);

// The operating room report (frmReportOR): report type 1 opens report 65,
// which reads the dialog's date and section.
Generated operatingRoom(int reportType);
// The dialog's date ("MM/dd/yyyy") and the section of an entry.
QString operatingRoomDate(const QDate &picked);
// The section list's statement's rows as entries "code - name" (empty for
// a Null in either column), each with its whole code.
struct SectionEntry {
    QString text;
    QString sectionId;
};
std::vector<SectionEntry> operatingRoomSections(db::Database &db);

// The patient-type dialog (frmReportPatientType): the viewer reads the type.
Generated patientTypeReport(int reportType, const QDate &start, const QDate &end);
QStringList patientTypes();

// The monthly claims register (frmReportMonthMember).
Generated claimsRegister(const QDate &start, const QDate &end, int memberTypeIndex,
                         const QString &memberTypeDescription);

// The refundable-per-company and underpayment dialog (frmReportCompany).
struct CompanyChoices {
    QDate start, end;
    QString companyEntry; // the list's text, name in 100 and account in the last 10
    bool all = false;
    bool personal = false;
    QString hospitalNumber; // as typed
    QString preparedBy, checkedBy;
    bool refunded = false;
};
// The name and the account number of a company entry.
QString companyName(const QString &entry);
QString companyAccount(const QString &entry);
// `patientName` looks a hospital number's patient up (empty: no patient).
// Without "All" or "Personal" a company must be picked: else Generate
// refuses with noCompanyMessage(). "All" sends empty text as the company
// and its account, which the underpayment report reads as every company;
// "Personal" sends the hospital number alone (HospNum), the patient's
// claims on any account.
QString noCompanyMessage();
Generated companyReport(int reportType, const CompanyChoices &c, const std::function<QString(QString)> &patientName);
// The patient master's name of a hospital number ("LAST, FIRST MIDDLE"),
// empty when there is none.
QString patientNameOf(db::Database &db, const QString &hospitalNumber);
// The entries of the company list: every company for report type 1, the
// companies with underpayments in the period (empty dates: any) for 2.
QStringList companyEntries(db::Database &db, int reportType, const QString &from, const QString &to);
QStringList medicareUsers(db::Database &db);

// The unclaimed-refunds dialog (frmReportFinancial), report types 11 to 13:
// the main viewer's reports 92, 93 and 94.
struct FinancialChoices {
    QDate start, end;
    // 'A', 'P', 'U' or 'R'; 0 none selected.
    char financeReport = 'A';
    bool oldFormat = true;
    bool company = true;
    QString companyEntry; // the list's text, the account in its last 15
};
Generated financialReport(int reportType, const FinancialChoices &c);
QStringList financialCompanies(db::Database &db);

} // namespace cd::reports
