// The report menu's dialogs printing on the demo hospital's last month:
// each dialog's Generate prepares its rows, its viewer opens the template at
// the catalogue's path with the inputs the dialog hands it, and the page is laid
// out, written to PDF and read back. On both engines.
#include "common/Globals.h"
#include "common/PatientLookups.h"
#include "demo/DemoHospital.h"
#include "platform/report/Export.h"
#include "platform/report/Report.h"
#include "printing/ReportDialogValues.h"
#include "printing/ViewerRules.h"
#include "reports/MonthlySummary.h"
#include "reports/ReportDialogRules.h"
#include "tests/support/ExportReading.h"
#include "tests/support/ProgramTest.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

using namespace cd;
using namespace cd::reports;

namespace {

// Answers for the dialog that a viewer's report looks back at. printed() passes its address into
// the load, so a test sets only the fields its report needs and leaves the rest as empty strings.
// The fields can change between two prints, because the getters return whatever they hold at that
// moment.
struct Behind : printing::ReportDialogValues {
    QString date, section, type;
    QString ReportDate() const override { return date; }
    QString SectionID() const override { return section; }
    QString PatientType() const override { return type; }
};

class ReportDialogTemplates : public test::ProgramTest {
protected:
    // The order matters: the demo rows must exist before the user is picked from them and before
    // the hospital settings are loaded from the same database.
    void SetUp() override
    {
        ProgramTest::SetUp();
        demo::DemoOptions options;
        options.admissions = 400;
        demo::generate(db(), options);
        // The period is the whole calendar month before the demo's today. With a today of 15 March
        // 2024, first is 1 March, start is 1 February and end is 29 February, so month lengths and
        // the turn of the year need no special case.
        const QDate first(options.today.year(), options.today.month(), 1);
        start = first.addMonths(-1);
        end = first.addDays(-1);
        Globals &g = globals();
        g.gUser = std::make_unique<CurrentUser>();
        // The user has to be one the demo data knows, so the smallest employee number is taken.
        // user() hands the same code to the dialogs whose rows are prepared per user.
        g.gUser->employeecode = db().scalar(QStringLiteral("SELECT MIN(EmployeeId) FROM Password.tbpasswordmain")).toString();
        mdlMembers::LoadHospitalSettings(db());
        modTemp::LoadHospitalInfo(db());
        // The inputs belong to the viewers and not to this fixture, so values set by an earlier
        // test could otherwise reach a page printed here.
        for (nav::Viewer v : {nav::Viewer::frmView, nav::Viewer::frmView2, nav::Viewer::frmView3})
            printing::viewerRules(v).inputs().clear();
    }

    // The run's rows prepared, its report laid out and read back from PDF;
    // then its clean-up.
    QString printed(const Generated &generated, const printing::ReportDialogValues *behind = nullptr)
    {
        const ReportRun &run = generated.run;
        EXPECT_TRUE(generated.opensViewer());
        // EXPECT_TRUE only records the failure and goes on, and ASSERT_TRUE cannot be used in a
        // function that returns a value. Without this return the empty run.viewer would be
        // dereferenced below.
        if (!generated.opensViewer())
            return {};
        // These calls fill the tables that the template reads, so they must be finished before
        // loadReport().
        for (const ProcedureCall &c : run.prepare)
            db().call(c.name, db::Params(c.args.begin(), c.args.end()));
        const printing::ViewerRules &rules = printing::viewerRules(*run.viewer);
        // The dialog's settings go into the viewer's own inputs first, because the load on the
        // next line is built from those inputs.
        rules.inputs().apply(viewerInputs(run));
        printing::ViewerLoad load(rules.inputs(), db());
        // This stays null for reports that take everything from their inputs. Only tests that pass
        // a Behind give the load a dialog to ask.
        load.dialog = behind;
        printing::loadReport(rules.catalogue(), load);
        // Counting up before use gives page1.pdf, page2.pdf and so on, so a test that prints many
        // reports never reads back an earlier page.
        const QString path = dir.filePath(QStringLiteral("page%1.pdf").arg(++pages));
        report::exportDocument(load.report->render(), report::ExportFormat::Pdf, path);
        // Clean-up waits until the document has been exported, since the prepared rows may go only
        // after the page has been made from them.
        for (const ProcedureCall &c : run.cleanup)
            db().call(c.name, db::Params(c.args.begin(), c.args.end()));
        // simplified() turns line breaks and runs of spaces into single spaces, so a title that
        // wraps on the page is still found as one piece of text.
        return test::pdfText(path).simplified();
    }
    QString user() const { return globals().gUser->employeecode; }

    QDate start, end;
    QTemporaryDir dir;
    int pages = 0;
};

// The text argument is evaluated once, because it is often a whole print with database calls. The
// local is called printedText since callers pass a variable named text, which a local of that name
// would hide from its own initialiser. The do-while makes the macro one statement, so it can be
// the body of a loop without braces.
#define EXPECT_PRINTS(text, part)                                                                          \
    do {                                                                                                   \
        const QString printedText = (text);                                                                \
        EXPECT_TRUE(printedText.contains(QString::fromUtf8(part))) << (part) << "\n" << printedText.toStdString(); \
    } while (false)

TEST_P(ReportDialogTemplates, DailyDeductionsAndLogbooksPrintTheUsersRows)
{
    // The upper bound is the day after end and is excluded, so a discharge at 14:30 on the last
    // day still counts. The join keeps only patients that also have a row in tbMedActual.
    const QString one = db().scalar(QStringLiteral("SELECT MIN(p.IDNum) FROM Medicare.tbMedPatient p JOIN Medicare.tbMedActual a "
                                                   "ON a.IDNum = p.IDNum WHERE p.dcrdate >= ? AND p.dcrdate < ?"),
                                    {start, end.addDays(1)})
                            .toString();
    // An empty needle is contained in every string, so without this check the search for the
    // patient below would pass on any page.
    ASSERT_FALSE(one.isEmpty());
    for (int type : {1, 2}) {
        const QString text = printed(dailyDeductions(type, start, end, QStringLiteral("0"), user()));
        EXPECT_PRINTS(text, "MEDICARE DEDUCTIONS / CLAIMS");
        if (type == 1) {
            EXPECT_TRUE(text.contains(one)) << text.toStdString();
        }
    }
    // Both prints above prepared rows and ran their clean-up. The count covers the whole table and
    // not just this user's rows, so anything left behind by either type shows here.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.Medic_DailyMedicare")).toInt(), 0);

    for (int type : {1, 2, 3}) {
        const QString text = printed(departmentLogBook(LogBookDialog::Departments, type, start, end, QStringLiteral("5"), user()));
        EXPECT_PRINTS(text, "LOGBOOK");
        EXPECT_TRUE(text.contains(monthAndYear(end))) << text.toStdString();
    }
    EXPECT_PRINTS(printed(departmentLogBook(LogBookDialog::Admissions, 1, start, end, QStringLiteral("1"), user())),
                  "ADMISSION LOGBOOK");
    EXPECT_PRINTS(printed(departmentLogBook(LogBookDialog::Admissions, 2, start, end, QStringLiteral("1"), user())),
                  "EMERGENCY ROOM LOGBOOK");
    // The "7" is handed in as text and must come out in the sentence on the page, which proves
    // that the input travels from the dialog to the template.
    EXPECT_PRINTS(printed(philHealthLogBook(2, start, end, QStringLiteral("1"), QStringLiteral("7"), QStringLiteral("Rosa"))),
                  "Remaining from the previous month: 7");
    EXPECT_PRINTS(printed(siteLogBook(1, start, end, QStringLiteral("3"), QStringLiteral("2"), true)), "ADMISSION LOGBOOK");
    EXPECT_PRINTS(printed(siteLogBook(2, start, end, QStringLiteral("3"), QStringLiteral("2"), false)), "LABORATORY LOGBOOK");
    EXPECT_PRINTS(printed(siteLogBook(4, start, end, QString(), QString(), true)), "DISCHARGE LOGBOOK");
}

TEST_P(ReportDialogTemplates, SingleDateYearlyAndMonthlyReports)
{
    const QString site = globals().gSiteCode;
    // The letters are the report types that the menu's frmReportDate items carry: D, for example,
    // is what mnuDailyMedCensusIP sets.
    const std::pair<const char *, const char *> letters[] = {
        {"A", "FILED MEDICARE CLAIMS"}, {"C", "DAILY DISCHARGES"}, {"D", "DAILY MEDICARE CENSUS (IN-PATIENT)"},
        {"E", "DAILY MEDICARE CENSUS (OUT-PATIENT)"}, {"F", "SERVICE PATIENTS"}, {"G", "PHILHEALTH TRANSACTION LOGS"}};
    for (const auto &[letter, title] : letters)
        EXPECT_PRINTS(printed(singleDate(QString::fromLatin1(letter), end, site)), title);

    // Type 2 is left out of this loop because it prints under a different title, which is checked
    // next.
    for (int type : {1, 3, 4, 5, 6, 7})
        EXPECT_PRINTS(printed(yearlyAging(AgingDialog::AllPatients, type, end, QString(), start, end)), "AGING OF UNPAID CLAIMS");
    EXPECT_PRINTS(printed(yearlyAging(AgingDialog::AllPatients, 2, end, QString(), start, end)),
                  "PHILHEALTH CLAIMS BY MEMBERSHIP TYPE");
    for (int type : {1, 2})
        EXPECT_PRINTS(printed(yearlyAging(AgingDialog::ByMemberType, type, end, QStringLiteral("1"), start, end)),
                      "AGING OF UNPAID CLAIMS BY MEMBERSHIP TYPE");
    EXPECT_PRINTS(printed(dailyDeductions(15, start, end, QStringLiteral("1"), user())), "AGING BY YEAR");

    const std::pair<int, const char *> months[] = {{1, "DETAILS OF MONTHLY TRANSMITTAL"},
                                                   {2, "SUMMARY OF MONTHLY TRANSMITTAL"},
                                                   {3, "MONTHLY STATISTIC REPORT"},
                                                   {4, "MONTHLY SUMMARY REPORT OF PHIC DEDUCTION AND PAYMENT"}};
    for (const auto &[type, title] : months)
        EXPECT_PRINTS(printed(monthRange(type, end, {})), title);
    // Type 5 is the one month report here that gets a patient type. The four above pass an empty
    // one.
    for (const char *type : {"I", "O"})
        EXPECT_PRINTS(printed(monthRange(5, end, QString::fromLatin1(type))), "PATIENT ADMISSION REGISTRY");
}

TEST_P(ReportDialogTemplates, PaymentsCompaniesDoctorsAndRefunds)
{
    EXPECT_PRINTS(printed(dailyDeductions(7, start, end, QStringLiteral("1"), user())), "PAYMENT SUMMARY");
    EXPECT_PRINTS(printed(dailyDeductions(13, start, end, QStringLiteral("1"), user())), "NO PRINTED CF2");
    EXPECT_PRINTS(printed(dailyDeductions(14, start, end, QStringLiteral("1"), user())), "UNPAID CLAIMS");
    // View 0 prints the period dialog with a last argument of false, and view 1 the year dialog
    // with true, so the dialog and its flag change together.
    for (int view : {0, 1})
        EXPECT_PRINTS(printed(unpaidClaims(view ? UnpaidDialog::Year : UnpaidDialog::Period, start, end, 0,
                                           QStringLiteral("SSS"), 1, view == 1)),
                      "POSSIBLE MEDICARE BENEFIT");

    const QStringList companies = companyEntries(db(), 1, {}, {});
    ASSERT_FALSE(companies.isEmpty());
    CompanyChoices c;
    c.start = start.addYears(-5);
    c.end = end;
    c.companyEntry = companies.front();
    c.preparedBy = QStringLiteral("Luz");
    c.checkedBy = QStringLiteral("Jose");
    // companyReport() is given the patient lookup as a function. Reports that are not personal get
    // this one, which finds no name.
    const auto noPatient = [](const QString &) { return QString(); };
    const QString company = printed(companyReport(1, c, noPatient));
    EXPECT_PRINTS(company, "REFUNDABLE PER COMPANY");
    EXPECT_TRUE(company.contains(companyName(c.companyEntry))) << company.toStdString();
    // The same choices object is changed step by step, so refunded stays true for the personal and
    // the underpayment reports below.
    c.refunded = true;
    EXPECT_PRINTS(printed(companyReport(1, c, noPatient)), "REFUNDABLE PER COMPANY (REFUNDED)");
    c.personal = true;
    c.hospitalNumber = db().scalar(QStringLiteral("SELECT MIN(hospnum) FROM Patient_Data.tbMaster")).toString();
    EXPECT_PRINTS(printed(companyReport(1, c, [&](const QString &n) { return patientNameOf(db(), n); })),
                  "REFUNDABLE PERSONAL");
    c.personal = false;
    c.all = true;
    // Every company's underpaid claims: those of a company that has some.
    const QString underpaid = printed(companyReport(2, c, noPatient));
    EXPECT_PRINTS(underpaid, "PHIC UNDERPAYMENT");
    // The companies are asked for over the same dates as the report, so the first one found must
    // be on the page that covers all companies.
    const QStringList owing = companyEntries(db(), 2, periodText(c.start), periodText(c.end));
    ASSERT_FALSE(owing.isEmpty());
    // The temporary byte array behind this pointer survives because the macro pastes the
    // expression where it is used. Keeping the pointer in a variable inside the macro would leave
    // it dangling.
    EXPECT_PRINTS(underpaid, companyAccount(owing.front()).toUtf8().constData());

    DoctorChoices d;
    d.start = start.addYears(-1);
    d.end = end;
    d.doctorCode = db().scalar(QStringLiteral("SELECT MIN(DocCode) FROM Medicare.tbMedDoctors")).toString();
    EXPECT_PRINTS(printed(doctorReport(1, false, d)), "DOCTOR'S PATIENTS WITH PHILHEALTH");
    EXPECT_PRINTS(printed(doctorReport(2, false, d)), "DOCTORS WITH PAID AND UNPAID CLAIMS");

    Behind behind;
    for (const QString &type : patientTypes()) {
        behind.type = type;
        EXPECT_PRINTS(printed(patientTypeReport(4, start, end), &behind), "PAYMENT SUMMARY - DOCTORS FEE");
        EXPECT_PRINTS(printed(patientTypeReport(5, start, end), &behind), "PAYMENT SUMMARY DETAILED - DOCTORS FEE");
    }
    EXPECT_PRINTS(printed(claimsRegister(start, end, 0, QStringLiteral("SSS"))), "CLAIMS REGISTER SUMMARY");

    FinancialChoices f;
    f.start = start.addYears(-5);
    f.end = end;
    const QStringList accounts = financialCompanies(db());
    ASSERT_FALSE(accounts.isEmpty());
    f.companyEntry = accounts.front();
    for (int type : {11, 12, 13})
        EXPECT_PRINTS(printed(financialReport(type, f)), "FINANCIAL REPORT ON UNCLAIMED REFUNDS");
    // The old format lists the claims; the new one totals them by account.
    const db::Recordset owed = db().call(QStringLiteral("MedicRep_UnclaimedRefunds"),
                                         {periodText(f.start), periodText(f.end), QStringLiteral("A"), QStringLiteral("P"),
                                          QString()});
    ASSERT_FALSE(owed.isEmpty());
    const QString claim = owed.text(QStringLiteral("IDNum"));
    EXPECT_TRUE(printed(financialReport(11, f)).contains(claim));
    f.oldFormat = false;
    const QString totals = printed(financialReport(11, f));
    EXPECT_PRINTS(totals, "Claims: ");
    EXPECT_FALSE(totals.contains(claim)) << totals.toStdString();
}

TEST_P(ReportDialogTemplates, OperatingRoomAndMonthlySummary)
{
    const std::vector<SectionEntry> sections = operatingRoomSections(db());
    ASSERT_FALSE(sections.empty());
    Behind behind;
    // operatingRoom() takes only the report type, so the date and the section can reach the
    // template only through the dialog behind it.
    behind.date = operatingRoomDate(end);
    behind.section = sections.front().sectionId;
    const QString operations = printed(operatingRoom(1), &behind);
    EXPECT_PRINTS(operations, "MONTHLY REPORT OF OPERATIONS");
    EXPECT_TRUE(operations.contains(QStringLiteral("Room ") + behind.section)) << operations.toStdString();

    MonthlySummary summary(end);
    summary.txtDirector = QStringLiteral("Dr. Ana Reyes");
    ASSERT_TRUE(summary.generate(db()).ok());
    // The summary is not started from a dialog's Generate, so its run is built by hand. generate()
    // has already made the figures, print() fills in the inputs, and with no prepare or clean-up
    // calls added printed() goes straight to the viewer.
    Generated run;
    run.run.viewer = nav::Viewer::frmView;
    ASSERT_TRUE(summary.print(run.run.inputs).ok());
    const QString text = printed(run);
    EXPECT_PRINTS(text, "SUMMARY OF ACTIVITIES FOR THE MONTH");
    EXPECT_TRUE(text.contains(summary.monthText())) << text.toStdString();
    EXPECT_PRINTS(text, "Dr. Ana Reyes");
}

} // namespace

// The TEST_P bodies above run only through this instantiation, once for each engine.
CLAIMSDESK_ON_BOTH_ENGINES(ReportDialogTemplates);
