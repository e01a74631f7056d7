// The mandatory monthly hospital report's printed pages on the demo
// hospital's last month: each page opened by the main report viewer's load
// with the inputs the statistics windows give it, laid out, written to PDF
// and read back. On both engines.
#include "common/Globals.h"
#include "common/PatientLookups.h"
#include "demo/DemoHospital.h"
#include "platform/report/Export.h"
#include "platform/report/Report.h"
#include "printing/MainViewer.h"
#include "printing/ViewerInputs.h"
#include "reports/HospitalStatistics.h"
#include "tests/support/ExportReading.h"
#include "tests/support/ProgramTest.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

using namespace cd;

namespace {

// Gives each test a generated demo hospital and the program-wide state the report templates read.
// A test builds its inputs with the rules' own functions, passes them to printed() and searches
// the text that comes back.
class StatisticsTemplates : public test::ProgramTest {
protected:
    void SetUp() override
    {
        // The base class is set up first, before db() is used.
        ProgramTest::SetUp();
        demo::DemoOptions options;
        options.admissions = 400;
        demo::generate(db(), options);
        // Takes the whole month before the demo's own "today", not the clock's. A today of March
        // 15, 2024 gives February 1 to February 29, 2024.
        const QDate first(options.today.year(), options.today.month(), 1);
        month = {first.addMonths(-1), first.addDays(-1)};

        // The program as it runs: the user, the settings, the hospital as the
        // claim record component reads it, the signatory chosen.
        Globals &g = globals();
        // The user must exist before the employee code is stored in it. The front page test later
        // looks up the encoder's name by this code.
        g.gUser = std::make_unique<CurrentUser>();
        g.gUser->employeecode = db().scalar(QStringLiteral("SELECT MIN(EmployeeId) FROM Password.tbpasswordmain")).toString();
        mdlMembers::LoadHospitalSettings(db());
        modTemp::LoadHospitalInfo(db());
        g.gClaim = std::make_unique<ClaimRecord>();
        // A fatal failure here keeps the test body from running, so the tests can use gClaim
        // without checking it.
        ASSERT_TRUE(g.gClaim->InitConnection([this]() -> db::Database & { return db(); }));
        g.gClaim->Signatory.SignatoryName =
            db().scalar(QStringLiteral("SELECT SignatoryName FROM Medicare.tbMedSignatory WHERE isActive = 1")).toString();
        // The viewer's inputs are a shared object, so whatever an earlier test left in them is
        // dropped.
        printing::frmViewInputs().clear();
    }

    // The page the viewer opens for the inputs, as PDF text.
    QString printed(const nav::ViewerInputs &inputs, const char *file)
    {
        // The order matters: the inputs are applied to the shared object first, then the load is
        // built on it, and loading supplies the report that is rendered.
        printing::frmViewInputs().apply(inputs);
        printing::ViewerLoad load(printing::frmViewInputs(), db());
        printing::loadMainReport(load);
        const QString path = dir.filePath(QLatin1String(file));
        report::exportDocument(load.report->render(), report::ExportFormat::Pdf, path);
        // Runs of spaces and line breaks become single spaces, so a phrase wrapped over two lines
        // on the page can still be found.
        return test::pdfText(path).simplified();
    }

    // Both ends are inclusive, and they go to the stored procedures and the page inputs alike.
    stats::Period month;
    // Removed together with the fixture, so the file names need to differ only within one test.
    QTemporaryDir dir;
};

TEST_P(StatisticsTemplates, FrontPagesShowTheHospitalAndTheMonthsCensus)
{
    // The expected figures come from the census procedure, with NHIP and non-NHIP patients added
    // together, and are not fixed numbers.
    db::Recordset census = db().call(QStringLiteral("MedicRep_MandatoryCensus"), {month.start, month.end});
    const qint64 admissions = census.integer(QStringLiteral("NHIPAdmissions")) +
                              census.integer(QStringLiteral("NONNHIPAdmissions"));
    const qint64 patientDays = census.integer(QStringLiteral("NHIPPatientDays")) +
                               census.integer(QStringLiteral("NONNHIPPatientDays"));
    // Guards against a month without patients, which would make the figures below meaningless.
    ASSERT_GT(admissions, 0);
    const int beds = db().scalar(QStringLiteral("SELECT AuthorizedBeds FROM Medicare.tbMedHospital")).toInt();
    // Patient days as a percentage of the bed days in the month. daysTo leaves out one end, hence
    // the + 1. With 30 beds, 31 days and 465 patient days it is 100 * 465 / 930, printed as
    // "50.00".
    const QString occupancy =
        QString::number(100.0 * double(patientDays) / (double(beds) * double(month.start.daysTo(month.end) + 1)), 'f', 2);
    const ClaimRecord::HospitalObject &h = globals().gClaim->Hospital;
    // The page is expected to print the signatory in capitals.
    const QString signatory = globals().gClaim->Signatory.SignatoryName.toUpper();
    // A search for an empty string succeeds in any text, so these values must be filled for the
    // checks below to mean something.
    ASSERT_FALSE(h.AccreditationNo.isEmpty());
    ASSERT_FALSE(signatory.isEmpty());
    const QString encoder = modTemp::GetUserName(db(), globals().gUser->employeecode);
    ASSERT_FALSE(encoder.isEmpty());

    const stats::WindowRules &w = stats::rules(stats::Window::Mandatory);
    const QString newer = printed(stats::frontPageInputs(w, month, true), "front-new.pdf");
    for (const QString &part : QStringList{QStringLiteral("MANDATORY MONTHLY HOSPITAL REPORT"),
          QStringLiteral("For the period ") + month.start.toString(QStringLiteral("MMMM d, yyyy")) +
              QStringLiteral(" to ") + month.end.toString(QStringLiteral("MMMM d, yyyy")),
          h.HospitalName, h.AccreditationNo, h.Municipality, QStringLiteral("Level ") + h.Category, signatory,
          encoder, QStringLiteral("1. Total number of admissions"),
          QStringLiteral("5. Bed occupancy rate (%)"), occupancy})
        EXPECT_TRUE(newer.contains(part)) << part.toStdString() << "\n" << newer.toStdString();
    EXPECT_TRUE(newer.contains(QString::number(admissions))) << newer.toStdString();

    // The older form; the older window gives the start as "mm/dd/yyyy".
    const QString older = printed(stats::frontPageInputs(stats::rules(stats::Window::Statistics), month, false),
                                  "front-old.pdf");
    // The older form names only the month, taken here from the period's end, where the newer one
    // prints both dates.
    EXPECT_TRUE(older.contains(QStringLiteral("For the month of ") + month.end.toString(QStringLiteral("MMMM yyyy"))))
        << older.toStdString();
    EXPECT_TRUE(older.contains(occupancy)) << older.toStdString();
    EXPECT_TRUE(older.contains(h.HospitalName));
}

TEST_P(StatisticsTemplates, BackPageShowsTheSavedSectionsInTheirOrder)
{
    const QString text = printed(stats::backPageInputs(month, QStringLiteral("MARIA L. SANTOS, MD"),
                                                       QStringLiteral("Medical Director")),
                                 "back.pdf");
    // The same 39 rows the mandatory window's save plan produces; the demo data must already hold
    // them for the month.
    ASSERT_EQ(db().call(QStringLiteral("Medic_GetMandatoryReportData"), {month.start, month.end}).recordCount(), 39);
    // The end of the titles found so far. Each search starts here, so a title that is missing or
    // printed too early gives -1 and fails. The maximum then keeps the old position for the next
    // search.
    qsizetype at = 0;
    for (const char *title : {"1. Common Causes of Confinement", "2. Surgical Output - Top 10 Procedures",
                              "3. Total Surgical Sterilization", "5. Obstetrical Procedures",
                              "5.1. Indications (For Ceasarian Section)", "6. Monthly Mortality Census (All Cases)",
                              "7. Referrals"}) {
        const qsizetype found = text.indexOf(QLatin1String(title), at);
        EXPECT_GE(found, at) << title << "\n" << text.toStdString();
        at = std::max(at, found);
    }
    // Each section's rows in their order.
    db::Recordset causes = db().query(QStringLiteral("SELECT Description FROM Medicare.tbMedStatisticsReport "
                                                     "WHERE TransType = 'A' AND Description <> '' ORDER BY RowNum"));
    // Two causes are needed for the comparison of their order.
    ASSERT_GE(causes.recordCount(), 2);
    const QString first = causes.text(QStringLiteral("Description"));
    causes.moveNext();
    EXPECT_LT(text.indexOf(first), text.indexOf(causes.text(QStringLiteral("Description"))));
    EXPECT_LT(text.indexOf(QStringLiteral("TOTAL NUMBER OF DELIVERIES")),
              text.indexOf(QStringLiteral("TOTAL NUMBER OF CEASARIAN CASES")));
    // The back page prints descriptions as they are stored, with the backquote in place of the
    // apostrophe.
    EXPECT_TRUE(text.contains(QStringLiteral("PATIENT`S REQUEST")));
    EXPECT_TRUE(text.contains(QStringLiteral("MARIA L. SANTOS, MD - Medical Director")));
}

} // namespace

// TEST_P bodies run only once they are instantiated, which this line does for the fixture.
CLAIMSDESK_ON_BOTH_ENGINES(StatisticsTemplates);
