// The shipped templates of the main report viewer on a claim of the demo
// hospital: each opened by its report number as a clerk's window opens it,
// rendered to PDF and read back, shows the claim's values. On both engines.
#include "common/Globals.h"
#include "demo/DemoHospital.h"
#include "platform/fmt/Format.h"
#include "platform/report/Export.h"
#include "platform/report/Report.h"
#include "platform/report/TemplateLocator.h"
#include "printing/MainViewer.h"
#include "printing/ViewerInputs.h"
#include "tests/support/ExportReading.h"
#include "tests/support/ProgramTest.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <QFile>
#include <QFileInfo>

using namespace cd;
using namespace cd::printing;
using num::Currency;

namespace {

const QString User = QStringLiteral("E0001");

class ClaimTemplatesTest : public test::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        ASSERT_TRUE(dir_.isValid());
        report::TemplateLocator::setRoot({});
        demo::DemoOptions options;
        options.seed = 7;
        options.admissions = 300;
        demo::generate(db(), options);
        Globals &g = globals();
        g.gUser = std::make_unique<CurrentUser>();
        g.gUser->employeecode = User;
        g.gUser->EmployeeName = QStringLiteral("Clara Dizon");
        mdlMembers::LoadHospitalSettings(db());
        modTemp::LoadHospitalInfo(db());
        frmViewInputs().clear();

        // An All Case Rates claim with two case rates, a doctor and its
        // Claim Form 1; its charges prepared for the user, as the windows
        // do before they print.
        acr_ = db().scalar(QStringLiteral("SELECT MIN(p.IDNum) FROM Medicare.tbMedPatient p "
                                          "JOIN Medicare.tbMedActual a ON a.IDNum = p.IDNum "
                                          "WHERE p.AdmDate >= ? AND a.SecondICDRVSAmount > 0 "
                                          "AND EXISTS (SELECT 1 FROM Medicare.tbMedDoctors d WHERE d.IDNum = p.IDNum) "
                                          "AND EXISTS (SELECT 1 FROM Medicare.tbMedForm1 f WHERE f.IDNum = p.IDNum)"),
                           {g.settings.ACRFormsImplementationDate})
                   .toString();
        ASSERT_FALSE(acr_.isEmpty());
        db().call(QStringLiteral("Medic_AutoComputeCharges"), {acr_, User});
        db().call(QStringLiteral("Medic_ChargesPatient"), {acr_, User});
        patient_ = db().scalar(QStringLiteral("SELECT m.LastName FROM Medicare.tbMedPatient p "
                                              "JOIN Patient_Data.tbMaster m ON m.hospnum = p.HospNum WHERE p.IDNum = ?"),
                               {acr_})
                       .toString();
        doctor_ = db().scalar(QStringLiteral("SELECT t.LastName FROM Medicare.tbMedDoctors d "
                                             "JOIN Build_File.tbcoDoctor t ON t.DoctorID = d.DocCode WHERE d.IDNum = ?"),
                              {acr_})
                      .toString();
    }

    // Opens a report number with the inputs as a caller sets them, renders
    // it to PDF and answers the PDF's text; a failure of the load fails the test.
    QString printed(const std::vector<std::pair<const char *, QVariant>> &inputs)
    {
        ViewerInputState &in = frmViewInputs();
        in.clear();
        for (const auto &[name, value] : inputs)
            in.set(QString::fromLatin1(name), value);
        ViewerLoad load(in, db());
        try {
            loadMainReport(load);
        } catch (...) {
            ADD_FAILURE() << failureDescription(std::current_exception()).toStdString();
            return {};
        }
        const QString path = dir_.filePath(QStringLiteral("printed.pdf"));
        report::exportDocument(load.report->render(), report::ExportFormat::Pdf, path);
        if (qEnvironmentVariableIsSet("DUMPPDF")) { QFile::remove(qEnvironmentVariable("DUMPPDF") + u'/' + QFileInfo(load.templateName).fileName() + ".pdf"); QFile::copy(path, qEnvironmentVariable("DUMPPDF") + u'/' + QFileInfo(load.templateName.split(u'\\').last()).fileName() + ".pdf"); }
        return test::pdfText(path);
    }

    QTemporaryDir dir_;
    QString acr_;
    QString patient_;
    QString doctor_;
};

// A text shows in the printed page, its blanks as laid out by pdftotext
// counted as one.
::testing::AssertionResult shows(const QString &page, const QString &text)
{
    QString flat = page;
    flat.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    if (flat.contains(text, Qt::CaseInsensitive))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << text.toStdString() << "\" is not on the page:\n"
                                         << page.toStdString();
}

struct Printed {
    const char *what;
    std::vector<std::pair<const char *, QVariant>> inputs;
    QStringList shown;
};

TEST_P(ClaimTemplatesTest, ClaimPagesShowTheClaimsValues)
{
    const auto money = [&](const char *statement) {
        return fmt::formatAmount(Currency::fromVariant(db().scalar(QString::fromLatin1(statement), {acr_})),
                                 QStringLiteral("###,###,##0.00"));
    };
    const QString drugBenefit = money("SELECT MedDrug FROM Medicare.tbMedActual WHERE IDNum = ?");
    const QString firstRate = money("SELECT FirstICDRVSAmount FROM Medicare.tbMedActual WHERE IDNum = ?");
    const QString fee = money("SELECT actualPF FROM Medicare.tbMedDoctors WHERE IDNum = ?");
    const QString finalDiagnosis =
        db().scalar(QStringLiteral("SELECT FinalDiagnosis FROM Patient_Data.tbPatientHistory WHERE IDNum = ?"), {acr_})
            .toString()
            .section(u' ', 0, 1);
    const QVariant id = acr_;
    const QVariant user = User;
    const QVariant name = patient_;
    const std::vector<Printed> pages = {
        {"Parts III and IV, partial", {{"WhatReport", 44}, {"IdNum", id}, {"UserID", user}, {"PatientName", name},
                                      {"TotalDeduction", QStringLiteral("12,345.60")}, {"TotalPF", QStringLiteral("3,600.00")}},
         {"PART III - HOSPITAL / AMBULATORY SERVICES", patient_, acr_, drugBenefit, doctor_, fee,
          "Total PhilHealth deduction: 12,345.60"}},
        {"Parts II and III", {{"WhatReport", 2}, {"IdNum", id}, {"UserID", user}, {"PatientName", name}},
         {"PART II - CONFINEMENT INFORMATION", "PART III", patient_, finalDiagnosis, drugBenefit}},
        {"Parts III and IV, old format", {{"WhatReport", 8}, {"IdNum", id}, {"UserID", user}, {"PatientName", name}},
         {"PART IV - PROFESSIONAL SERVICES", doctor_, fee}},
        {"Parts by admission date", {{"WhatReport", 61}, {"IdNum", id}, {"UserID", user}, {"PatientName", name}},
         {"PART II - CONFINEMENT INFORMATION", drugBenefit}},
        {"Parts III and IV, newborn", {{"WhatReport", 72}, {"IdNum", id}, {"PatientName", name}}, {acr_, patient_}},
        {"All Case Rates Parts III and IV", {{"WhatReport", 73}, {"IdNum", id}, {"DocCount", QStringLiteral("1")},
                                             {"SurCount", QStringLiteral("1")}, {"Anecount", QStringLiteral("1")}},
         {"CLAIM FORM 2 - ALL CASE RATES", patient_, firstRate, doctor_, fee}},
        {"All Case Rates Parts III and IV, blank", {{"WhatReport", 77}}, {"PART III - CASE RATES AND HOSPITAL CHARGES"}},
        {"Part V", {{"WhatReport", 37}, {"MedicType", QStringLiteral("1")}, {"IdNum", id},
                    {"TotalPF", QStringLiteral("3,600.50")}, {"TotalDeduction", QStringLiteral("150")},
                    {"Signatory", QStringLiteral("ROSA MANALO")}, {"OffCap", QStringLiteral("Chief of Hospital")}},
         {"PART V - CERTIFICATION", patient_, "3,600.50", "150.00", "ROSA MANALO", "Chief of Hospital"}},
        {"Part V, blank", {{"WhatReport", 37}, {"MedicType", QStringLiteral("3")}, {"IdNum", id}},
         {"PART V - CERTIFICATION", acr_}},
        {"Parts IV and V", {{"WhatReport", 37}, {"MedicType", QStringLiteral("5")}, {"IdNum", id},
                            {"TotalPF", QStringLiteral("3,600.50")}, {"Signatory", QStringLiteral("ROSA MANALO")}},
         {"PART IV - PROFESSIONAL SERVICES", "PART V - CERTIFICATION", doctor_, "3,600.50", "ROSA MANALO"}},
    };
    for (const Printed &p : pages) {
        SCOPED_TRACE(p.what);
        const QString page = printed(p.inputs);
        for (const QString &text : p.shown)
            EXPECT_TRUE(shows(page, text));
    }
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(ClaimTemplatesTest);
