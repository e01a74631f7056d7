// The payment-status and receivable reports on the demo hospital: each
// opened by its report number with the inputs its dialog gives (after the
// dialog's preparation where it has one), rendered to PDF and read back,
// shows its title and a claim or receipt the period holds. On both engines.
#include "common/ActivityLog.h"
#include "common/Globals.h"
#include "common/PatientLookups.h"
#include "demo/DemoHospital.h"
#include "platform/report/TemplateLocator.h"
#include "printing/ViewerInputs.h"
#include "reports/GeneralReports.h"
#include "tests/printing/PrintedReport.h"
#include "tests/support/ProgramTest.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace cd;

namespace {

using test::shows;

// Prepares report rows, prints each report to PDF and checks the text read back for its title and,
// where one is picked, a claim or receipt number. SetUp draws the demo data and fixes a one-year
// period, which the helpers hand out as dialog text or as query bounds. Each test first runs the
// stored procedures a report reads from, then prints through a viewer and reads the page. Rows are
// prepared for user E0001, so a procedure must run before the page that shows its rows.
class ReportMenuTemplates : public test::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // A skip raised in the base SetUp returns only from that function, so it is checked again
        // here before the database is used.
        if (IsSkipped())
            return;
        // An invalid temporary directory would make every later print fail for a reason unrelated
        // to the reports, so setup stops here.
        ASSERT_TRUE(dir_.isValid());
        // A fixed day: the demo drawn on another day may have no claim of a
        // kind in the year the reports print.
        test::openReportsDemo(db(), QDate(2026, 12, 13));
        // The last full year of discharges.
        const QDate last = db().scalar(QStringLiteral("SELECT MAX(dcrdate) FROM Medicare.tbMedPatient")).toDateTime().date();
        // The latest discharge may fall in a year still under way, so the year before it is taken
        // whole. A latest discharge in 2026 gives January 1 to December 31, 2025.
        start_ = QDate(last.year() - 1, 1, 1);
        end_ = QDate(last.year() - 1, 12, 31);
    }

    // Takes the inputs by value, so adding the dates leaves the caller's table unchanged. The list
    // must hold at least one entry, since the dates go in after the first.
    QString printed(nav::Viewer viewer, std::vector<std::pair<const char *, QVariant>> inputs)
    {
        inputs.insert(inputs.begin() + 1, {"StartDate", from()});
        // StartDate already stands at index 1, so EndDate goes to index 2: WhatReport, StartDate,
        // EndDate, then the caller's remaining inputs in their order.
        inputs.insert(inputs.begin() + 2, {"EndDate", to()});
        return test::printedReport(db(), viewer, inputs, dir_.filePath(QStringLiteral("printed.pdf")));
    }
    // The procedures and the viewers get the dates as text in this month-first form, such as
    // 01/01/2025; the direct queries use period() instead.
    QString from() const { return start_.toString(QStringLiteral("MM/dd/yyyy")); }
    QString to() const { return end_.toString(QStringLiteral("MM/dd/yyyy")); }
    // Gives one value as text. The callers ask for a MIN, which picks the same row on each run and
    // is NULL when no row matches, so they check for an empty result before searching a page for
    // it.
    QString first(const QString &sql, db::Params params = {})
    {
        return db::Recordset::toText(db().scalar(sql, params));
    }
    // Bounds for queries written as "at or after the first, before the second".
    db::Params period() const
    {
        // The upper bound is midnight after the last day, so a discharge at 3 PM on December 31
        // still counts. For 2025 the bounds are January 1, 2025 and January 1, 2026, both at
        // 00:00.
        return {QDateTime(start_, QTime(0, 0)), QDateTime(end_.addDays(1), QTime(0, 0))};
    }
    // For the procedures taking four arguments: start, end, type and user. The payment lists take
    // a fifth argument and are called directly in their test.
    void prepare(const char *procedure, const QString &type)
    {
        db().call(QString::fromLatin1(procedure), {from(), to(), type, QStringLiteral("E0001")});
    }

    // Removed with its contents when the fixture is destroyed. The pages of a test share one file
    // name in it, so each must be read back before the next is printed.
    QTemporaryDir dir_;
    QDate start_;
    QDate end_;
};

TEST_P(ReportMenuTemplates, PaymentStatusReportsShowTheUsersPreparedRows)
{
    // The agency and type default to SSS, so only the rows for all types name their own.
    struct Printed {
        const char *procedure;
        int reportType;
        nav::Viewer viewer;
        int number;
        const char *title;
        const char *agency = "SSS";
        const char *medicType = "SSS";
    };
    // The report number alone does not settle the title: number 54 is opened with type 2 for the
    // receivable status and with type 5 for the underpaid list.
    const Printed reports[] = {
        {"MedicRep_GetUnderPaid", 1, nav::Viewer::frmView, 5, "UNDERPAID CLAIMS - SSS"},
        {"MedicRep_GetFullyPaid", 3, nav::Viewer::frmView, 5, "FULLY PAID CLAIMS - SSS"},
        {"MedicRep_GetUnPaid", 4, nav::Viewer::frmView2, 6, "UNPAID CLAIMS - SSS"},
        {"MedicRep_GetUnPaidAll", 4, nav::Viewer::frmView2, 6, "UNPAID CLAIMS - ALL", "ALL", "0"},
        {"MedicRep_GetUnderPaid", 2, nav::Viewer::frmView, 54, "RECEIVABLE STATUS - SSS"},
        // The payment lists name what they list and the membership type.
        {"MedicRep_GetPaymentUnderPaid", 5, nav::Viewer::frmView, 54, "UNDERPAID CLAIMS - SSS"},
        {"MedicRep_GetPaymentFullyPaid", 7, nav::Viewer::frmView, 54, "FULLY PAID CLAIMS - SSS"},
        {"MedicRep_GetPaymentOverPaidAll", 6, nav::Viewer::frmView, 54, "OVERPAID CLAIMS - ALL", "ALL", "ALL"},
        {"MedicRep_GetPaymentUnderPaidByIndividual", 8, nav::Viewer::frmView, 54,
         "UNDERPAID CLAIMS - INDIVIDUAL ACCOUNTS - SSS"},
    };
    for (const Printed &r : reports) {
        SCOPED_TRACE(r.procedure);
        // The match is case-sensitive and needs the whole word: MedicRep_GetPaymentUnderPaid takes
        // the five-argument call, while MedicRep_GetUnderPaid, which holds only "Paid", goes
        // through prepare().
        if (QByteArray(r.procedure).contains("Payment"))
            db().call(QString::fromLatin1(r.procedure), {from(), to(), QStringLiteral("1"), QStringLiteral("E0001"), QStringLiteral("1")});
        else
            prepare(r.procedure, QStringLiteral("1"));
        // Another clerk's rows never print.
        db().execute(QStringLiteral("INSERT INTO Medicare.Medic_Underpaid (IDnum, PatientName, UserID) "
                                    "VALUES ('OTHER-CLERK', 'NOT THIS USER', 'E0002')"));
        // Filtered by user because the other clerk's row is already in the table; the claim looked
        // for must come from the rows just prepared.
        const QString claim = first(QStringLiteral("SELECT MIN(IDnum) FROM Medicare.Medic_Underpaid WHERE UserID = 'E0001'"));
        ASSERT_FALSE(claim.isEmpty()) << "the demo hospital has such claims in the period";
        const QString page = printed(r.viewer, {{"WhatReport", r.number}, {"ReportType", r.reportType},
                                                {"Agency", QString::fromLatin1(r.agency)},
                                                {"MedicType", QString::fromLatin1(r.medicType)},
                                                {"Title", QStringLiteral("0")}});
        EXPECT_TRUE(shows(page, QString::fromLatin1(r.title)));
        EXPECT_TRUE(shows(page, claim));
        EXPECT_FALSE(page.contains(QStringLiteral("OTHER-CLERK")));
        // Clears both users' rows before the next report. Otherwise rows left by one procedure
        // could supply the claim for a later one that prepared nothing.
        db().execute(QStringLiteral("DELETE FROM Medicare.Medic_Underpaid"));
    }
}

TEST_P(ReportMenuTemplates, ClaimsAndPaymentsOfThePeriod)
{
    const QString denied = first(QStringLiteral("SELECT MIN(IDNum) FROM Medicare.tbMedPatient WHERE isDenied = 1 "
                                                "AND dcrdate >= ? AND dcrdate < ?"), period());
    // The type is read from the denied claim itself, so the page limited to one type is asked for
    // the type that claim has.
    const QString deniedType = first(QStringLiteral("SELECT MemberType FROM Medicare.tbMedPatient WHERE IDNum = ?"), {denied});
    // Type 1 matches the MedicType most pages below pass, so one claim serves both those pages and
    // the ones for all types.
    const QString discharged = first(QStringLiteral("SELECT MIN(IDNum) FROM Medicare.tbMedPatient WHERE MemberType = '1' "
                                                    "AND dcrdate >= ? AND dcrdate < ?"), period());
    // The period applies to the payment date here, not the discharge date; the join is needed only
    // to keep to members of type 1.
    const QString receipt = first(QStringLiteral("SELECT MIN(y.ORNumber) FROM Medicare.tbMedPayment y JOIN Medicare.tbMedPatient p "
                                                 "ON p.IDNum = y.IdNum WHERE p.MemberType = '1' AND y.DatePaid >= ? AND y.DatePaid < ?"),
                                  period());
    ASSERT_FALSE(denied.isEmpty() || discharged.isEmpty() || receipt.isEmpty()) << "the demo hospital's year holds them";
    // Fills E0001's rows for the daily deductions page, the last in the table, which is opened
    // with that UserID.
    db().call(QStringLiteral("MedicRep_DailyMedicareActual"), {from(), to(), QStringLiteral("E0001")});

    struct Printed {
        const char *what;
        nav::Viewer viewer;
        std::vector<std::pair<const char *, QVariant>> inputs;
        QStringList shown;
    };
    // Pages for which no claim was picked are checked by title, some also by a count label such as
    // "Number of claims:", so they ask for no particular claim.
    const std::vector<Printed> pages = {
        {"denied", nav::Viewer::frmView,
         {{"WhatReport", 5}, {"ReportType", 6}, {"Agency", QStringLiteral("THE TYPE")}, {"MedicType", deniedType}},
         {"DENIED CLAIMS - THE TYPE", denied}},
        {"all denied", nav::Viewer::frmView,
         {{"WhatReport", 5}, {"ReportType", 8}, {"Agency", QStringLiteral("ALL")}, {"MedicType", QStringLiteral("0")}},
         {"DENIED CLAIMS - ALL", denied}},
        {"refunded", nav::Viewer::frmView,
         {{"WhatReport", 5}, {"ReportType", 7}, {"Agency", QStringLiteral("ALL")}, {"MedicType", QStringLiteral("0")}},
         {"REFUNDED CLAIMS - ALL", "Number of claims:"}},
        {"receivable", nav::Viewer::frmView,
         {{"WhatReport", 5}, {"ReportType", 9}, {"Agency", QStringLiteral("SSS")}, {"MedicType", QStringLiteral("1")}},
         {"TOTAL MEDICARE RECEIVABLE - SSS", discharged}},
        {"receivable of all", nav::Viewer::frmView,
         {{"WhatReport", 5}, {"ReportType", 9}, {"Agency", QStringLiteral("ALL")}, {"MedicType", QStringLiteral("0")}},
         {"TOTAL MEDICARE RECEIVABLE - ALL", discharged}},
        {"ledger", nav::Viewer::frmView,
         {{"WhatReport", 5}, {"ReportType", 10}, {"Agency", QStringLiteral("SSS")}, {"MedicType", QStringLiteral("1")}},
         {"GENERAL LEDGER", discharged}},
        {"monthly summary", nav::Viewer::frmView,
         {{"WhatReport", 5}, {"ReportType", 13}, {"Agency", QStringLiteral("SSS")}, {"MedicType", QStringLiteral("1")}},
         {"MONTHLY SUMMARY REPORT - PHILHEALTH", discharged}},
        {"payment summary", nav::Viewer::frmView,
         {{"WhatReport", 13}, {"Agency", QStringLiteral("SSS")}, {"MedicType", QStringLiteral("1")}},
         {"PAYMENT SUMMARY - SSS", receipt, "Number of payments:"}},
        {"collection", nav::Viewer::frmView2,
         {{"WhatReport", 8}, {"ReportType", 14}, {"Agency", QStringLiteral("SSS")}, {"MedicType", QStringLiteral("1")}},
         {"PAYMENT COLLECTION RECEIVED - SSS", receipt}},
        {"collection of all", nav::Viewer::frmView2,
         {{"WhatReport", 8}, {"ReportType", 14}, {"Agency", QStringLiteral("ALL")}, {"MedicType", QStringLiteral("1")}},
         {"PAYMENT COLLECTION RECEIVED - ALL", receipt}},
        {"tracking numbers", nav::Viewer::frmView2,
         {{"WhatReport", 17}, {"Agency", QStringLiteral("SSS")}, {"MedicType", QStringLiteral("1")}},
         {"PATIENT LIST WITH TRACKING NUMBER - SSS", discharged}},
        {"package payment", nav::Viewer::frmView2,
         {{"WhatReport", 23}, {"ReportType", 18}, {"Agency", QStringLiteral("ALL")}, {"MedicType", QStringLiteral("0")}},
         {"PACKAGE PAYMENT", "Number of claims:"}},
        {"package overpayment", nav::Viewer::frmView2,
         {{"WhatReport", 22}, {"ReportType", 17}, {"MedicType", QStringLiteral("0")}}, {"PACKAGE OVERPAYMENT"}},
        {"package difference", nav::Viewer::frmView2,
         {{"WhatReport", 24}, {"ReportType", 19}, {"MedicType", QStringLiteral("0")}}, {"RECEIVABLE DIFFERENCE ON PACKAGE"}},
        {"withholding tax", nav::Viewer::frmView2,
         {{"WhatReport", 25}, {"ReportType", 20}, {"Agency", QStringLiteral("SSS")}, {"MedicType", QStringLiteral("1")}},
         {"BREAKDOWN OF WITHHOLDING TAX - SSS", "Number of payments:"}},
        {"returned", nav::Viewer::frmView2,
         {{"WhatReport", 34}, {"ReportType", 22}, {"Title", QStringLiteral("RETURNED TO HOSPITAL CLAIMS")}},
         {"RETURNED TO HOSPITAL CLAIMS", "Number of claims:"}},
        {"hemodialysis patients", nav::Viewer::frmView, {{"WhatReport", 40}, {"ReportType", 1}},
         {"LIST OF HEMODIALYSIS PATIENTS", "Number of visits:"}},
        {"chemotherapy patients", nav::Viewer::frmView, {{"WhatReport", 40}, {"ReportType", 3}},
         {"LIST OF CHEMOTHERAPY PATIENTS"}},
        {"claims without payments", nav::Viewer::frmView2, {{"WhatReport", 28}}, {"CLAIMS WITHOUT PAYMENTS"}},
        {"consultants", nav::Viewer::frmView, {{"WhatReport", 30}}, {"LIST OF HOSPITAL CONSULTANTS"}},
        {"daily deductions", nav::Viewer::frmView,
         {{"WhatReport", 12}, {"UserID", QStringLiteral("E0001")}}, {"DAILY MEDICARE DEDUCTIONS", discharged}},
    };
    for (const Printed &p : pages) {
        SCOPED_TRACE(p.what);
        const QString page = printed(p.viewer, p.inputs);
        for (const QString &text : p.shown)
            EXPECT_TRUE(shows(page, text));
    }
}

TEST_P(ReportMenuTemplates, GeneralDialogsReportsOpenWithTheDialogsInputs)
{
    // The site code is program-wide state and not part of the Choice, so it is set before any
    // report is run.
    globals().gSiteCode = QStringLiteral("DEMO");
    // Each report type a shown item opens, with the title its page shows.
    const std::pair<int, const char *> reports[] = {
        {4, "DAILY MEDICARE DEDUCTIONS"},
        {5, "PAYMENT SUMMARY"},
        {6, "PATIENTS WITH MEDICARE CLAIMS (DAILY DISCHARGES)"},
        {7, "PATIENTS WITH MEDICARE CLAIMS"},
        {8, "DOCTORS PATIENT WITH PHILHEALTH"},
        {9, "PHIC LICENSING REPORT"},
        {10, "PHIC PAYMENT SUMMARY"},
        {11, "PHILHEALTH QUALITY OBJECTIVE REPORT"},
        {13, "UNTRANSMITTED CLAIMS (IN-PATIENT)"},
        {14, "UNTAGGED CLAIMS"},
        {15, "UNPRINTED CLAIMS (IN-PATIENT)"},
        {16, "UNPRINTED CLAIMS (OUT-PATIENT)"},
        {17, "UNTRANSMITTED CLAIMS (OUT-PATIENT)"},
        {18, "MONTHLY TRANSMITTAL LIST"},
        {19, "PHIC LAPSING SCHEDULER"},
        {20, "PHIC LAPSING SCHEDULER DETAILED"},
        {21, "PAYMENT SUMMARY REPORT"},
        {22, "PAYMENT SUMMARY FOR DOCTORS"},
        {24, "LIST OF UNTRANSMITTED CLAIMS"},
        {25, "LIST OF UNTRANSMITTED CLAIMS BY DOCTOR"},
        {26, "MONTHLY CLASSIFICATION OF MEDICARE CLAIMS"},
        {27, "MONTHLY PHIC REPORT"},
        {28, "UNRECEIVED CLAIMS"},
        {32, "LIST OF UNTRANSMITTED CLAIMS (DIRECT FILER)"},
        {34, "SUMMARY OF CREDIT MEMO"},
        {36, "REPORT OF PHILHEALTH ADJUSTMENT"},
        {37, "SUMMARY OF PATIENTS WITH OPERATIONS"},
        {38, "SUMMARY OF PHIC PATIENTS BY MEMBERSHIP CATEGORY"},
        {39, "BY MEMBERSHIP CATEGORY - DETAILS"},
        {40, "SUMMARY OF PHIC PATIENTS BY MEMBERSHIP CATEGORY"},
        {44, "DEPARTMENTAL INCOME REPORT"},
        {45, "PHILHEALTH DAILY DISCHARGES"},
        {46, "PHILHEALTH TRANSMITTAL REPORT - ACCOUNTING"},
        {47, "ALLOCATION REPORT"},
        {48, "TOTAL PHILHEALTH RECEIVABLE"},
        {49, "LIST OF PATIENTS WITH BALANCE / REFUND"},
        {50, "LIST OF TRANSMITTED CLAIMS"},
        {51, "LIST OF DOCTORS WITH PAID AND UNPAID CLAIMS"},
    };
    // Types 38 and 40 share one title, so this check cannot tell those two pages apart.
    for (const auto &[type, title] : reports) {
        SCOPED_TRACE(type);
        const reports::general::Choice choice{from(), to(), 0, QStringLiteral("E0001"), QStringLiteral("1"), QString()};
        const auto run = reports::general::run(type, choice);
        // Both are dereferenced below, so a type without a report or a viewer ends the test here,
        // with the type in the trace.
        ASSERT_TRUE(run && run->report.viewer);
        // The report names its own preparation, called in the order given and before printing; the
        // list may be empty.
        for (const reports::ProcedureCall &c : run->report.prepare)
            db().call(c.name, db::Params(c.args.begin(), c.args.end()));
        // The inputs hold bare pointers to their names, so this vector owns the bytes and must
        // outlive the print call.
        std::vector<QByteArray> names;
        std::vector<std::pair<const char *, QVariant>> inputs;
        // Reserving the full count keeps the vector from reallocating while pointers into its
        // elements are being collected.
        names.reserve(run->report.inputs.inputs().size());
        for (const nav::Input &i : run->report.inputs.inputs()) {
            names.push_back(i.name.toLatin1());
            inputs.emplace_back(names.back().constData(), i.value);
        }
        // Printed directly rather than through printed(), which would add its own StartDate and
        // EndDate: the page gets exactly the inputs the report supplied.
        const QString page = test::printedReport(db(), *run->report.viewer, inputs, dir_.filePath(QStringLiteral("printed.pdf")));
        EXPECT_TRUE(shows(page, QString::fromLatin1(title)));
    }
}

// A TEST_P body runs only for the parameters its suite is instantiated with; this line supplies
// the engines.
CLAIMSDESK_ON_BOTH_ENGINES(ReportMenuTemplates);

} // namespace
