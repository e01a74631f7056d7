// The shipped templates of the report viewers on claims of the demo
// hospital: each opened by its report number as a clerk's window opens it,
// rendered to PDF and read back, shows the claim's values. On both engines.
#include "common/BillingLookups.h"
#include "common/Globals.h"
#include "common/PatientLookups.h"
#include "demo/DemoHospital.h"
#include "platform/fmt/Format.h"
#include "platform/report/Export.h"
#include "platform/report/Report.h"
#include "platform/report/TemplateLocator.h"
#include "printing/MainViewer.h"
#include "printing/ViewerInputs.h"
#include "printing/ViewerRules.h"
#include "tests/support/ExportReading.h"
#include "tests/printing/CatalogueCases.h"
#include "tests/printing/PrintedReport.h"
#include "tests/support/ProgramTest.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

using namespace cd;
using namespace cd::printing;
using num::Currency;

namespace {

using test::shows;

// Prints report pages from claims picked out of a generated demo hospital and looks for the
// claims' own values in the text that comes back. The fixture prepares one All Case Rates claim; a
// test reads what it expects straight from the tables, lists its pages with their inputs and
// texts, and hands them to a shared check that prints one page after another. Where a page must
// leave something out, the page is printed again or its text kept, and searched for what must be
// absent. Every test shares this user id, because work rows and letters are stored per user.
const QString User = QStringLiteral("E0001");

// A page as a window prints it, with the texts it must show.
struct Printed {
    // Names the page in the failure trace, so a missing text can be tied to its entry in a long
    // table.
    const char *what;
    // Input names paired with their values. WhatReport selects the report, and in many entries
    // ReportType or MedicType selects a page within it; an input left out of the list is not set
    // by the entry.
    std::vector<std::pair<const char *, QVariant>> inputs;
    // Every text here must be found on the page. The list is one-sided: it says nothing of what
    // else the page may hold, so absences need their own check.
    QStringList shown;
};

// Holds the one claim that most pages are printed for, with the last names of its patient and of a
// doctor on it. Tests needing another kind of claim, such as a maternity package or a direct
// filing, query for it themselves.
class ClaimTemplatesTest : public test::ProgramTest {
protected:
    // Order matters here: the demo data must be open before the claim can be chosen, and the claim
    // chosen before its charges are prepared. A failed ASSERT ends the set-up, and GoogleTest then
    // skips the test body.
    void SetUp() override
    {
        ProgramTest::SetUp();
        ASSERT_TRUE(dir_.isValid());
        demo::DemoOptions options;
        // The claims under test are found by condition and not by a fixed number, so changing the
        // seed or the number of admissions may change which claim is printed, or leave a query
        // with none, which several ASSERTs below then report.
        options.seed = 7;
        options.admissions = 300;
        test::openDemoForReports(db(), options, User);
        Globals &g = globals();
        // The statements and letters print this name as it is written, while the credit memo of
        // the third viewer is expected to show it in capitals, CLARA DIZON.
        g.gUser->EmployeeName = QStringLiteral("Clara Dizon");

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
        // MIN over no rows yields NULL, which reads back as an empty string. Stopping here keeps a
        // demo hospital without such a claim from showing up later as many pages with missing
        // values.
        ASSERT_FALSE(acr_.isEmpty());
        // Both procedures take the claim and the user, so the rows they prepare belong with this
        // user id. A page printed below has to be given the same User to find them.
        db().call(QStringLiteral("Medic_AutoComputeCharges"), {acr_, User});
        db().call(QStringLiteral("Medic_ChargesPatient"), {acr_, User});
        // The last name comes from the patient's master record, reached through the claim's
        // hospital number, and not from the page's PatientName input. Many entries pass that input
        // too, but others leave it out and still expect the name.
        patient_ = db().scalar(QStringLiteral("SELECT m.LastName FROM Medicare.tbMedPatient p "
                                              "JOIN Patient_Data.tbMaster m ON m.hospnum = p.HospNum WHERE p.IDNum = ?"),
                               {acr_})
                       .toString();
        // Takes the first row returned for the claim's doctors, with no order asked for. The tests
        // look for this doctor and for a fee read in the same unordered way, so a claim with
        // several doctors is checked for one of them.
        doctor_ = db().scalar(QStringLiteral("SELECT t.LastName FROM Medicare.tbMedDoctors d "
                                             "JOIN Build_File.tbcoDoctor t ON t.DoctorID = d.DocCode WHERE d.IDNum = ?"),
                              {acr_})
                      .toString();
    }

    // Prints one page and returns its text. Each call names the same PDF in the temporary
    // directory, so a test that needs a page again keeps the returned string or prints anew. The
    // window argument is for a report whose values come from an open dialog; only the petty cash
    // voucher passes one.
    QString printed(const std::vector<std::pair<const char *, QVariant>> &inputs,
                    nav::Viewer viewer = nav::Viewer::frmView, const ReportDialogValues *window = nullptr)
    {
        return test::printedReport(db(), viewer, inputs, dir_.filePath(QStringLiteral("printed.pdf")), window);
    }

    // Uses EXPECT, so a missing text does not stop the loop and one run reports every gap in the
    // table. The viewer applies to the whole list, because the same WhatReport number means
    // different reports in different viewers.
    void checkPrinted(const std::vector<Printed> &pages, nav::Viewer viewer = nav::Viewer::frmView)
    {
        for (const Printed &p : pages) {
            SCOPED_TRACE(p.what);
            const QString page = printed(p.inputs, viewer);
            for (const QString &text : p.shown)
                EXPECT_TRUE(shows(page, text));
        }
    }

    // Holds the printed PDF. GoogleTest makes a new fixture for each test, so the directory and
    // its contents go when the test ends.
    QTemporaryDir dir_;
    QString acr_;
    QString patient_;
    QString doctor_;
};

// Covers the claim's numbered parts in the first viewer. Expected amounts are read from the saved
// computation and formatted as the page should show them, so the comparison is of text with text.
TEST_P(ClaimTemplatesTest, ClaimPagesShowTheClaimsValues)
{
    // Each statement must have a single placeholder, which receives the claim, and return a single
    // value. Going through Currency and the mask makes 1500 read as 1,500.00, the form in which it
    // is searched for.
    const auto money = [&](const char *statement) {
        return fmt::formatAmount(Currency::fromVariant(db().scalar(QString::fromLatin1(statement), {acr_})),
                                 QStringLiteral("###,###,##0.00"));
    };
    const QString drugBenefit = money("SELECT MedDrug FROM Medicare.tbMedActual WHERE IDNum = ?");
    const QString firstRate = money("SELECT FirstICDRVSAmount FROM Medicare.tbMedActual WHERE IDNum = ?");
    const QString fee = money("SELECT actualPF FROM Medicare.tbMedDoctors WHERE IDNum = ?");
    // Keeps the first two words only, so that "Acute renal failure" would be looked for as "Acute
    // renal". The check thus rests on the start of the diagnosis and not on its full length.
    const QString finalDiagnosis =
        db().scalar(QStringLiteral("SELECT FinalDiagnosis FROM Patient_Data.tbPatientHistory WHERE IDNum = ?"), {acr_})
            .toString()
            .section(u' ', 0, 1);
    const QVariant id = acr_;
    const QVariant user = User;
    const QVariant name = patient_;
    // The tentative page prints the work rows its computation window writes
    // for the user just before: here the claim's computation as saved.
    db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpActual (IDNum, UserID, RoomMedicare, DrugsMedicare, "
                                "OthersMedicare, ORMedicare) SELECT IDNum, ?, MedRoomBoard, MedDrug, MedOthers, MedOR "
                                "FROM Medicare.tbMedActual WHERE IDNum = ?"),
                 {User, acr_});
    // The fees have a work table of their own, filled beside the charges. Every doctor row of the
    // claim is copied with OrderNum 1, under the same user that the page is given as UserID.
    db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpActualDoctor (IDNum, UserID, OrderNum, DocCode, DocType, "
                                "actualPF, MedicarePF) SELECT IDNum, ?, 1, DocCode, DocType, actualPF, MedicarePF "
                                "FROM Medicare.tbMedDoctors WHERE IDNum = ?"),
                 {User, acr_});
    // Totals given as inputs must reach the page: 12,345.60 is passed already formatted, while
    // Part V receives "150" and has to show 150.00. WhatReport 37 appears three times, with
    // MedicType choosing between the filled Part V, the blank one, and Parts IV and V together.
    // The entry for WhatReport 77 is given no claim, so only its heading is looked for.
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
    checkPrinted(pages);
}

// Parts II and III read the claim's header: printed from the computation
// window for a claim computed whose claim form was never saved, the page
// would come out blank, so the clerk is told what to do; the same for
// Claim Form 3 with no claim chosen.
TEST_P(ClaimTemplatesTest, PagesOfAClaimWithoutItsClaimFormSayWhatIsMissing)
{
    // Picks a claim that has a computation but no claim form row, admitted on or after the date
    // the forms took effect. The NOT EXISTS is what makes it the failing case; a claim with its
    // header would simply print.
    const QString unsaved = db().scalar(QStringLiteral("SELECT MIN(a.IDNum) FROM Medicare.tbMedActual a "
                                                       "JOIN Patient_Data.tbPatient p ON p.IDNum = a.IDNum "
                                                       "WHERE p.AdmDate >= ? AND NOT EXISTS (SELECT 1 FROM "
                                                       "Medicare.tbMedPatient c WHERE c.IDNum = a.IDNum)"),
                                        {globals().settings.FormsImplementationDate})
                                  .toString();
    ASSERT_FALSE(unsaved.isEmpty()) << "the demo hospital has claims computed and awaiting their entry";
    // Shared tail of the message. Each case puts its own document name in front, so the same
    // missing form is reported as Part 3 and 4 or as Claim Form 3, and the claim number is filled
    // in once here.
    const QString notSaved = QStringLiteral("cannot be printed: the claim form of claim %1 has not been saved yet. "
                                            "Save the claim's Claim Form 2 in its entry window first, then print again.")
                                 .arg(unsaved);
    const QString noClaim = QStringLiteral("Claim Form 3 cannot be printed: it is given no claim.");
    // Reports 2 and 61 must both be called Part 3 and 4, although their pages are captioned
    // otherwise. The last case passes an empty claim number and expects the other message, since
    // there is no claim whose form could be saved.
    const struct {
        const char *what;
        std::vector<std::pair<const char *, QVariant>> inputs;
        QString told;
    } cases[] = {
        // Named as the clerk pressed it, not by the page's caption.
        {"Part 3 and 4 of the computation", {{"WhatReport", 2}, {"IdNum", unsaved}, {"UserID", User}},
         QStringLiteral("Part 3 and 4 ") + notSaved},
        {"the same, distributed", {{"WhatReport", 61}, {"IdNum", unsaved}, {"UserID", User}},
         QStringLiteral("Part 3 and 4 ") + notSaved},
        {"Claim Form 3, non-maternity", {{"WhatReport", 64}, {"ReportType", 4}, {"IdNum", unsaved}},
         QStringLiteral("Claim Form 3 ") + notSaved},
        {"Claim Form 3, Part I, no claim", {{"WhatReport", 64}, {"ReportType", 6}, {"IdNum", QString()}}, noClaim},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // This is a reference to the viewer's shared input state, not a copy. Clearing it first
        // keeps the previous case's values, such as its ReportType, from carrying over into a case
        // that does not set them.
        ViewerInputState &in = frmViewInputs();
        in.clear();
        for (const auto &[name, value] : c.inputs)
            in.set(QString::fromLatin1(name), value);
        // Declared outside the try block so that its report can still be examined after the
        // exception has been caught.
        ViewerLoad load(in, db());
        try {
            // Loads through the viewer's own catalogue instead of the printing helper, because the
            // exception and the state it leaves behind are what is being tested. Returning
            // normally is a failure, which the next line records.
            loadReport(viewerRules(nav::Viewer::frmView).catalogue(), load);
            ADD_FAILURE() << "printed a blank page";
        } catch (const NothingToPrint &e) {
            // Only the beginning is compared, so the message may go on after the expected sentence
            // without breaking the test.
            EXPECT_TRUE(e.description().startsWith(c.told)) << e.description().toStdString();
        }
        // The refusal must come before any template is opened. Checking the exception alone would
        // let through a loader that opened the page first and complained afterwards.
        EXPECT_FALSE(load.report) << "no template opened";
    }
    // The claim with its form saved prints its page.
    EXPECT_TRUE(shows(printed({{"WhatReport", 2}, {"IdNum", acr_}, {"UserID", User}, {"PatientName", patient_}}),
                      patient_));
}

// Medicare Items: the user's review rows of the claim by category, the
// allowed amounts and the insurer's share distributed to each item.
TEST_P(ClaimTemplatesTest, MedicareItemsShowTheReviewedItems)
{
    // ITEM-A is allowed in full, and ITEM-B has nothing allowed and isCompensable 1, the value
    // that the page prints as not compensable. ITEM-C belongs to another user's review of the same
    // claim, so it appears only if the report forgets to filter by user.
    db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpCompensable (IDNum, UserID, Code, RevenueID, Quantity, amount, "
                                "QtyAllowed, AmountAllowed, isCompensable) VALUES "
                                "(?, ?, 'ITEM-A', 'PH', 2, 1500, 2, 1500, 0), (?, ?, 'ITEM-B', 'PH', 1, 250.5, 0, 0, 1), "
                                "(?, 'OTHER', 'ITEM-C', 'PH', 1, 99, 1, 99, 0)"),
                 {acr_, User, acr_, User, acr_});
    // Supplies the insurer's share for ITEM-A alone, matched by claim, code and revenue. It
    // accounts for the third figure of the drugs total.
    db().execute(QStringLiteral("INSERT INTO Medicare.Medic_Compensable (IDNum, Code, RevenueID, Position, isCompensable, "
                                "isDistribute, PHICAmount) VALUES (?, 'ITEM-A', 'PH', '2', 0, 1, 1200)"),
                 {acr_});
    // The total line proves the sums: charges 1,500 + 250.50 = 1,750.50, allowed 1,500 + 0 =
    // 1,500.00, and the insurer's share 1,200.00 from ITEM-A only. Had the other user's 99 been
    // taken in, the first two figures would be 1,849.50 and 1,599.00.
    const QString page = printed({{"WhatReport", 66}, {"IdNum", acr_}, {"UserID", User}, {"PatientName", patient_}},
                                 nav::Viewer::frmView);
    for (const char *text : {"Medicare Items", "ITEM-A", "ITEM-B", "Not compensable", "Drugs and Medicines",
                             "Total of Drugs and Medicines 1,750.50 1,500.00 1,200.00"})
        EXPECT_TRUE(shows(page, QString::fromLatin1(text)));
    EXPECT_TRUE(shows(page, acr_));
    EXPECT_FALSE(page.contains(QStringLiteral("ITEM-C"))) << "another user's review";
}

// Pharmacy charges: the pharmacy's lines of the claim as its reviews left
// them, each line once whoever reviewed it, with what was tagged.
TEST_P(ClaimTemplatesTest, PharmacyChargesShowThePharmacysLines)
{
    // DRUG-A is stored twice, once by each reviewer, with the same reference and amounts. LAB-C
    // differs by its revenue code, LB, and is the row that a report without the pharmacy filter
    // would add.
    db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpCompensable (IDNum, UserID, Code, Description, RevenueID, "
                                "RefNum, LocationID, Quantity, amount, QtyAllowed, AmountAllowed, isCompensable) VALUES "
                                "(?, 'P1', 'DRUG-A', 'Amoxicillin 500', 'PH', 'S1', '20', 3, 450.5, 3, 400, 0), "
                                "(?, 'E1', 'DRUG-A', 'Amoxicillin 500', 'PH', 'S1', '20', 3, 450.5, 3, 400, 0), "
                                "(?, 'P1', 'DRUG-B', 'Cefalexin', 'PH', 'S2', '20', 1, 150, 0, 0, 1), "
                                "(?, 'E1', 'LAB-C', 'CBC', 'LB', 'S3', '30', 1, 300, 1, 300, 0)"),
                 {acr_, acr_, acr_, acr_});
    // No UserID is passed, since the report covers the claim whoever reviewed it. With DRUG-A
    // counted once the charges are 450.50 + 150 = 600.50 and the allowed amount 400.00; counted
    // twice they would be 1,051.00 and 800.00. The 150.00 not compensable is DRUG-B.
    const QString page = printed({{"WhatReport", 60}, {"IdNum", acr_}}, nav::Viewer::frmView);
    for (const char *text : {"PHARMACY CHARGES", "DRUG-A", "Amoxicillin 500", "DRUG-B", "Not compensable",
                             "Total charges 600.50 400.00", "Not compensable 150.00"})
        EXPECT_TRUE(shows(page, QString::fromLatin1(text)));
    EXPECT_TRUE(shows(page, globals().gCompanyName));
    EXPECT_FALSE(page.contains(QStringLiteral("LAB-C"))) << "not the pharmacy's";
}

// Runs the claim forms, the signature form and the smaller claim pages through the first viewer.
// Everything expected is gathered first, and the lookups that could leave a check empty are
// asserted before any page is printed.
TEST_P(ClaimTemplatesTest, ClaimFormsShowTheClaimsValues)
{
    // The member is found through the member number on Claim Form 1, not through the patient,
    // because the two need not be the same person.
    const QString member = db().scalar(QStringLiteral("SELECT m.LastName FROM Medicare.tbMedForm1 f "
                                                      "JOIN Medicare.tbMedMember m ON m.MemberNumber = f.MemberNumber "
                                                      "WHERE f.IDNum = ?"),
                                       {acr_})
                               .toString();
    const QString memberNumber =
        db().scalar(QStringLiteral("SELECT MemberNumber FROM Medicare.tbMedForm1 WHERE IDNum = ?"), {acr_}).toString();
    const QString admitted = fmt::formatDate(
        db().query(QStringLiteral("SELECT AdmDate FROM Medicare.tbMedPatient WHERE IDNum = ?"), {acr_})
            .dateTime(QStringLiteral("AdmDate")),
        QStringLiteral("mm/dd/yyyy"));
    const QString firstCaseRate =
        db().scalar(QStringLiteral("SELECT FirstICDRVS FROM Medicare.tbMedPatient WHERE IDNum = ?"), {acr_}).toString();
    // Any pharmacy item billed to the claim would do for the drugs page; taking the lowest code
    // gives the same one on both engines as long as they order the codes alike.
    const QString drugItem = db().scalar(QStringLiteral("SELECT MIN(ItemID) FROM Billing.tbBillDailyBill "
                                                        "WHERE IDNum = ? AND RevenueID = 'PH'"),
                                         {acr_})
                                 .toString();
    // A claim of several out-patient visits, for its dates of service.
    const QString visits = db().scalar(QStringLiteral("SELECT MIN(IDNum) FROM Medicare.tbMedicOutDischarges")).toString();
    // The recordset stands on its first row when opened, so the date and doctor used below belong
    // to the same visit. The ordering fixes which visit that is.
    const db::Recordset first = db().query(QStringLiteral("SELECT o.DateDischarges, t.LastName FROM Medicare.tbMedicOutDischarges o "
                                                          "JOIN Build_File.tbcoDoctor t ON t.DoctorID = o.DocID "
                                                          "WHERE o.IDNum = ? ORDER BY o.DocID, o.GroupNum, o.OrderNum"),
                                           {visits});
    ASSERT_FALSE(first.isEmpty());
    const QString visitDate = fmt::formatDate(first.dateTime(QStringLiteral("DateDischarges")), QStringLiteral("mm/dd/yyyy"));
    // The signature form is given the signatory's ID and must print the name, so both are read
    // from the same row.
    const db::Recordset active = db().query(QStringLiteral("SELECT SignatoryID, SignatoryName FROM Medicare.tbMedSignatory "
                                                           "WHERE isActive = 1"));
    ASSERT_FALSE(active.isEmpty());
    const QString signatoryId = active.text(QStringLiteral("SignatoryID"));
    const QString signatory = active.text(QStringLiteral("SignatoryName"));
    // The claim's clinical record, which Part I of Claim Form 3 prints.
    const db::Recordset record = db().query(QStringLiteral("SELECT BriefHistory, CourseWard, PertinentFindings, BP, "
                                                           "HEENT, NeuroExam FROM Medicare.tbMedClaimForm3 WHERE IDNum = ?"),
                                            {acr_});
    ASSERT_FALSE(record.isEmpty());
    // Starts with the heading, the patient and the admission date, and the loop adds the clinical
    // texts. Three report entries below share the finished list, so they must all print the same
    // clinical record.
    QStringList clinicalRecord = {"PART I - PATIENT'S CLINICAL RECORD", patient_, admitted};
    // Each column has to hold text. An empty one would add an expectation that proves nothing, so
    // it stops the test and is named in the message. Trimming keeps stray spaces at the ends of
    // the stored value out of the comparison.
    for (const char *column : {"BriefHistory", "CourseWard", "PertinentFindings", "BP", "HEENT", "NeuroExam"}) {
        const QString value = record.text(QLatin1String(column)).trimmed();
        ASSERT_FALSE(value.isEmpty()) << column;
        clinicalRecord << value;
    }
    const QVariant id = acr_;
    const QVariant user = User;
    // Under WhatReport 64, ReportType 4 and 6 print the clinical record, and 2 and 3 the maternity
    // part. WhatReport 90 goes through the four pages of Claim Form 4. The dates of service are
    // asked for over 2000 to 2030, a range wide enough to hold the demo visits, and the page must
    // repeat that period.
    const std::vector<Printed> forms = {
        {"Claim Form 1", {{"WhatReport", 91}, {"ReportType", 2}, {"IdNum", id}, {"UserID", user}},
         {"CLAIM FORM 1", "PART I - MEMBER INFORMATION", member, memberNumber, patient_, admitted}},
        {"Claim Form 1, template", {{"WhatReport", 91}, {"ReportType", 1}, {"IdNum", id}, {"UserID", user}},
         {"CLAIM FORM 1", "PART II - EMPLOYER'S CERTIFICATION"}},
        {"Claim Form 3", {{"WhatReport", 38}, {"IdNum", id}}, clinicalRecord},
        {"Claim Form 3, non-maternity", {{"WhatReport", 64}, {"ReportType", 4}, {"IdNum", id}}, clinicalRecord},
        {"Claim Form 3, Rev 2013, Part I", {{"WhatReport", 64}, {"ReportType", 6}, {"IdNum", id}, {"UserID", QString()},
                                            {"PatientName", patient_}},
         clinicalRecord},
        {"Claim Form 3, maternity", {{"WhatReport", 64}, {"ReportType", 3}, {"IdNum", id}},
         {"PART II - MATERNITY CARE PACKAGE", patient_, acr_}},
        {"Claim Form 3, back", {{"WhatReport", 64}, {"ReportType", 2}, {"IdNum", id}}, {"PART II - MATERNITY CARE PACKAGE"}},
        {"Claim Form 4, page 1", {{"WhatReport", 90}, {"ReportType", 1}, {"IdNum", id}, {"UserID", user}},
         {"CLAIM FORM 4", "III. REASON FOR ADMISSION", patient_, firstCaseRate, admitted}},
        {"Claim Form 4, page 2", {{"WhatReport", 90}, {"ReportType", 2}, {"IdNum", id}, {"UserID", user}},
         {"VI. PHYSICAL EXAMINATION ON ADMISSION", patient_}},
        {"Claim Form 4, course in the ward", {{"WhatReport", 90}, {"ReportType", 3}, {"IdNum", id}, {"UserID", user}},
         {"VII. COURSE IN THE WARD", patient_, admitted}},
        {"Claim Form 4, drugs and medicines", {{"WhatReport", 90}, {"ReportType", 4}, {"IdNum", id}, {"UserID", user}},
         {"VIII. DRUGS AND MEDICINES", drugItem, "Total drugs and medicines"}},
        {"Claim Signature Form", {{"WhatReport", 86}, {"ReportType", 2}, {"IdNum", id}, {"UserID", user},
                                  {"DocCount1", 1}, {"DocCount2", 1}, {"DocCount3", 1}, {"SignatoryID", signatoryId}},
         {"CLAIM SIGNATURE FORM", memberNumber, patient_, doctor_, signatory}},
        {"Claim Signature Form, blank", {{"WhatReport", 86}, {"ReportType", 1}, {"IdNum", id}, {"UserID", user}},
         {"CLAIM SIGNATURE FORM", "PART III - PROFESSIONAL SERVICES"}},
        {"Final diagnosis", {{"WhatReport", 45}, {"IdNum", id}}, {"FINAL DIAGNOSIS", patient_, firstCaseRate}},
        {"Professional services", {{"WhatReport", 46}, {"IdNum", id}, {"CompanyID", QString()}},
         {"PROFESSIONAL SERVICES", doctor_}},
        {"Services performed", {{"WhatReport", 56}, {"IdNum", id}}, {"PROFESSIONAL SERVICES", doctor_}},
        {"Dates of service", {{"WhatReport", 48}, {"IdNum", visits}, {"StartDate", QStringLiteral("01/01/2000")},
                              {"EndDate", QStringLiteral("12/31/2030")}},
         {"DATES OF SERVICE", visits, first.text(QStringLiteral("LastName")), visitDate,
          "For the period 01/01/2000 to 12/31/2030"}},
    };
    checkPrinted(forms);
}

// Compares the statements with the bill and the saved computation. The pharmacy total is summed
// from the daily bill lines, so a statement that drops or repeats a line shows a different figure.
TEST_P(ClaimTemplatesTest, StatementsOfAccountShowTheBillAndTheBenefit)
{
    const auto amount = [](const QVariant &v) {
        return fmt::formatAmount(Currency::fromVariant(v), QStringLiteral("###,###,##0.00"));
    };
    // SUM adds up all pharmacy lines of the claim, whereas the statements show one figure for the
    // department. With no such line it would be NULL and not zero.
    const QString drugs = amount(db().scalar(QStringLiteral("SELECT SUM(Amount) FROM Billing.tbBillDailyBill "
                                                            "WHERE IDNum = ? AND RevenueID = 'PH'"),
                                             {acr_}));
    const QString fee = amount(db().scalar(QStringLiteral("SELECT actualPF FROM Medicare.tbMedDoctors WHERE IDNum = ?"), {acr_}));
    // Holds the drug benefit, MedDrug, and not the first case rate amount that goes by the same
    // name in the test of the claim pages. The summarized statement must show it beside the drug
    // charges.
    const QString firstRate = amount(
        db().scalar(QStringLiteral("SELECT MedDrug FROM Medicare.tbMedActual WHERE IDNum = ?"), {acr_}));
    // Stored on the claim itself. The summarized ledger and the ordinary summarized statement are
    // the two entries that look for it.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET SOAFooter = ? WHERE IDNum = ?"),
                 {QStringLiteral("Please settle the balance at the cashier."), acr_});
    // Another claim's HMO share, as a statement of it recorded: a statement
    // that writes beyond its claim picks it.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedSOAHMO (IDNum, Position, DocCode, Amount) "
                                "SELECT MIN(IDNum), '1', '', 300 FROM Medicare.tbMedPatient WHERE IDNum <> ?"),
                 {acr_});
    globals().gUser->EmployeeName = QStringLiteral("Clara Dizon");
    const QVariant id = acr_;
    // ReportType changes the layout of the same bill: under 21 it moves from a summary to charges
    // by department, and under 58 type 4 sets the first and second case rates apart. The
    // out-patient statement has its own number, 57, but is printed here for the same claim.
    const std::vector<Printed> statements = {
        {"Statement of accounts", {{"WhatReport", 1}, {"IdNum", id}, {"UserID", User}},
         {"STATEMENT OF ACCOUNTS", patient_, "PHARMACY", drugs, "SUMMARY OF CHARGES"}},
        {"Patients ledger, summarized", {{"WhatReport", 21}, {"ReportType", 1}, {"IdNum", id}},
         {"STATEMENT OF ACCOUNT", patient_, "PHARMACY", drugs, "PROFESSIONAL FEES", fee,
          "Please settle the balance at the cashier.", "Clara Dizon"}},
        {"Patients ledger, by department", {{"WhatReport", 21}, {"ReportType", 2}, {"IdNum", id}},
         {"HOSPITAL CHARGES BY DEPARTMENT", "PHARMACY", "PROFESSIONAL FEES"}},
        {"Summarized statement", {{"WhatReport", 58}, {"ReportType", 1}, {"IdNum", id}},
         {"SUMMARIZED STATEMENT OF ACCOUNT", patient_, "Drugs and Medicines", drugs, firstRate, "Professional Fee",
          "Please settle the balance at the cashier."}},
        {"Summarized statement, case rates apart", {{"WhatReport", 58}, {"ReportType", 4}, {"IdNum", id}},
         {"1st Case Rate", "2nd Case Rate", "Drugs and Medicines", drugs}},
        {"Out-patient summarized statement", {{"WhatReport", 57}, {"IdNum", id}},
         {"SUMMARIZED STATEMENT OF ACCOUNT", "Drugs and Medicines", drugs}},
    };
    checkPrinted(statements);
}

// Covers the transmittal letters, the underpayment letter and the hemodialysis ledger. The tables
// these pages read are filled here first, and the absence of the other user's row is checked at
// the end.
TEST_P(ClaimTemplatesTest, LettersAndLedgerShowTheirValues)
{
    // Two claims on the user's letter (as a transmittal records them), one
    // on another user's; the claims' tracking numbers and PBEF answers.
    const QString second = db().scalar(QStringLiteral("SELECT MIN(IDNum) FROM Medicare.tbMedPatient WHERE IDNum <> ?"),
                                       {acr_})
                               .toString();
    // One prepared statement serves all three rows. The user id is the first parameter, since it
    // decides whose letter a claim is on.
    db::Statement letter = db().prepare(QStringLiteral("INSERT INTO Medicare.tbMedTransmittalReport "
                                                       "(UserID, IDNum, PatientName, MemberName, isRefiled, isTentative) "
                                                       "VALUES (?, ?, ?, ?, 0, 0)"));
    letter.execute({User, acr_, QStringLiteral("CASTILLO, VIRGILIO"), QStringLiteral("CASTILLO, VIRGILIO")});
    letter.execute({User, second, QStringLiteral("REYES, ANA"), QStringLiteral("REYES, JOSE")});
    // Lies in the same table under a different user. It must stay off the printed letter, and
    // would raise the count of claims from 2 to 3 if the user were ignored.
    letter.execute({QStringLiteral("E0002"), QStringLiteral("100002"), QStringLiteral("OTHER, CLERK"), QString()});
    // The two claims get opposite PBEF answers, 1 here and 0 for the second. The letter with PBEF
    // is still expected to list REYES, ANA, whose answer is 0, so the answer does not remove a
    // claim from it.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET TrackingNumber = ?, isPBEF = ? WHERE IDNum = ?"),
                 {QStringLiteral("TN-0001"), QStringLiteral("1"), acr_});
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET TrackingNumber = ?, isPBEF = ? WHERE IDNum = ?"),
                 {QStringLiteral("TN-0002"), QStringLiteral("0"), second});
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedLetterOfUnderpaid (Idnum, Document) VALUES (?, ?)"),
                 {acr_, QStringLiteral("The insurer paid less than the benefit due for your confinement.")});
    globals().gSiteCode = QStringLiteral("DEMO");
    // The visit must be marked as hemodialysis and also have a claim, because of the join. The
    // general claim of the fixture is not chosen for this and cannot stand in for it.
    const QString hemo = db().scalar(QStringLiteral("SELECT MIN(v.IDNum) FROM Patient_Data.tbOutPatient v "
                                                    "JOIN Medicare.tbMedPatient c ON c.IDNum = v.IDNum "
                                                    "WHERE v.ishemodialysis = 1"))
                             .toString();
    ASSERT_FALSE(hemo.isEmpty());
    const QVariant id = acr_;
    // The signing date 03/05/2024 is read month first and must be written out as March 5, 2024.
    // StartCount and MedicType together give "2 claim(s) of SSS members", while "Number of claims:
    // 2" should agree with the two rows on the user's letter.
    const std::vector<Printed> letters = {
        {"Transmittal letter", {{"WhatReport", 3}, {"isPBEF", 3}, {"UserID", User}, {"StartCount", QStringLiteral("2")},
                                {"MedicType", QStringLiteral("SSS")}, {"DateSigned", QStringLiteral("03/05/2024")},
                                {"Signatory", QStringLiteral("ROSA MANALO")}, {"Address1", QStringLiteral("Calamba City")}},
         {"TRANSMITTAL REPORT", "March 5, 2024", "Calamba City", "2 claim(s) of SSS members", "CASTILLO, VIRGILIO",
          "REYES, ANA", "TN-0002", "ROSA MANALO", "Number of claims: 2"}},
        {"Transmittal letter with PBEF", {{"WhatReport", 3}, {"isPBEF", 1}, {"UserID", User},
                                          {"DateSigned", QStringLiteral("03/05/2024")}},
         {"TRANSMITTAL REPORT", "PBEF", "REYES, ANA"}},
        {"Reason letter", {{"WhatReport", 23}, {"IdNum", id}},
         {"Underpayment of your PhilHealth claim", "The insurer paid less than the benefit due", acr_}},
        {"Hemodialysis ledger", {{"WhatReport", 39}, {"ReportType", 1}, {"IdNum", hemo},
                                 {"StartDate", QStringLiteral("01/01/2000")}, {"EndDate", QStringLiteral("12/31/2030")}},
         {"HEMODIALYSIS PATIENT LEDGER", hemo, "Sessions:"}},
    };
    checkPrinted(letters);
    // The letter lists only the claims of the user's own letter.
    EXPECT_FALSE(shows(printed(letters[0].inputs), QStringLiteral("OTHER, CLERK")));
}

// ---------------------------------------------------------------- second and third viewers

TEST_P(ClaimTemplatesTest, SecondViewerFormsShowTheirValues)
{
    // SecondViewer pages are expected to carry the hospital's name, so an empty one is ruled out
    // before it is used as a search text.
    const QString hospital = globals().gCompanyName;
    ASSERT_FALSE(hospital.isEmpty());
    // Needs a package 2 claim that has a computation, a claim form and a maternity record, because
    // the page draws on the delivery details as well as the claim.
    const QString maternity =
        db().scalar(QStringLiteral("SELECT MIN(a.IDNum) FROM Medicare.tbMedActual a "
                                   "JOIN Medicare.tbMedPatient c ON c.IDNum = a.IDNum "
                                   "JOIN Medicare.tbMedMaternity k ON k.IDNum = a.IDNum WHERE a.PackageID = '2'"))
            .toString();
    ASSERT_FALSE(maternity.isEmpty()) << "the demo hospital has a normal delivery package claim with its record";
    const QString mother = db().scalar(QStringLiteral("SELECT m.LastName FROM Medicare.tbMedPatient c "
                                                      "JOIN Patient_Data.tbMaster m ON m.hospnum = c.HospNum WHERE c.IDNum = ?"),
                                       {maternity})
                               .toString();
    const QString member =
        db().scalar(QStringLiteral("SELECT MemberNumber FROM Medicare.tbMedPatient WHERE IDNum = ?"), {maternity}).toString();
    // Set before any page is printed, so the forms below are rendered with it off whatever value
    // the demo settings hold.
    globals().settings.IsAllowPart23Signatory = false;
    // These numbers belong to the second viewer. WhatReport 1 is a blank Claim Form 1 here but the
    // statement of accounts in the first viewer, and 2 is a blank Claim Form 2 instead of Parts II
    // and III.
    const std::vector<Printed> forms = {
        {"Blank Claim Form 1", {{"WhatReport", 1}}, {hospital, "CLAIM FORM 1", "PART IV - MEMBER'S CERTIFICATION"}},
        {"Blank Claim Form 2", {{"WhatReport", 2}},
         {"CLAIM FORM 2", hospital, "PART III - DIAGNOSES AND PROCEDURES", "PART V - CERTIFICATION OF CONSUMPTION"}},
        {"Blank Part V", {{"WhatReport", 3}}, {hospital, "PART V - CERTIFICATION"}},
        {"Maternity Care Package", {{"WhatReport", 4}, {"IdNum", maternity}},
         {hospital, "MATERNITY CARE PACKAGE", "PRENATAL CONSULTATION", "DELIVERY OUTCOME", "NSD", mother, member,
          maternity}},
        {"Parts III and IV", {{"WhatReport", 26}, {"IdNum", acr_}, {"UserID", User}, {"PatientName", patient_},
                              {"TotalDeduction", QStringLiteral("1,000.00")}, {"TotalPF", QStringLiteral("500.00")}},
         {patient_, doctor_}},
    };
    // Without the explicit viewer the helper falls back to the first one, where the same numbers
    // open other reports.
    checkPrinted(forms, nav::Viewer::frmView2);
}

TEST_P(ClaimTemplatesTest, SecondViewerLettersAndVoucherShowTheirValues)
{
    // The TB-DOTS claims on the user's letter, one the user sent on the
    // latest date but not on this letter, and one on another user's letter.
    const auto stamp = [&](const QString &id, const QString &user, const QDate &day, bool onLetter) {
        // Marks a claim as TB-DOTS with its sender and sending date, whether or not it is on a
        // letter. Keeping that apart from the letter row is what lets the test build a claim that
        // was sent but is not listed.
        db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET isTBDotsPatient = 1, transuserid = ?, TransDate = ? "
                                    "WHERE IDNum = ?"),
                     {user, QDateTime(day, QTime(0, 0)), id});
        if (onLetter)
            db().execute(QStringLiteral("INSERT INTO Medicare.tbMedTransmittalReport (UserID, IDNum, TransDate) "
                                        "VALUES (?, ?, ?)"),
                         {user, id, QDateTime(day, QTime(0, 0))});
    };
    // Takes the four lowest claim numbers other than the fixture's claim. The row limit comes from
    // the database layer, since the two engines may write it differently. The first three are
    // given roles below.
    const QStringList claims = [&] {
        QStringList out;
        db::Recordset rs = db().query(QStringLiteral("SELECT IDNum FROM Medicare.tbMedPatient WHERE IDNum <> ? "
                                                     "ORDER BY IDNum") + db().sql().limit(4),
                                      {acr_});
        for (; !rs.eof(); rs.moveNext())
            out << rs.text(QStringLiteral("IDNum"));
        return out;
    }();
    // The claims are picked by index further down, so a shorter list has to stop the test here.
    ASSERT_EQ(claims.size(), 4);
    // Clears the mark on every claim before the four are stamped. Done afterwards it would wipe
    // them out; left out, TB-DOTS claims of the demo data could mix with the ones built here.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET isTBDotsPatient = 0"));
    stamp(acr_, User, QDate(2024, 3, 5), true);
    // On the letter but with an earlier date than the fixture's claim. Choosing by the user's
    // latest date would lose this claim and take claims[1] in its place, still two in number,
    // which is why the claim numbers are checked along with the count.
    stamp(claims[0], User, QDate(2024, 2, 1), true);
    stamp(claims[1], User, QDate(2024, 3, 5), false);
    stamp(claims[2], QStringLiteral("E0002"), QDate(2024, 3, 5), true);

    // The condition is joined into the statement as text, so it must be a complete SQL condition
    // written in the test. No match gives an empty string, which the ASSERTs below catch.
    const auto first = [&](const char *where) {
        return db().scalar(QStringLiteral("SELECT MIN(IDNum) FROM Medicare.tbMedPatient WHERE ") + QLatin1String(where))
            .toString();
    };
    const QString denied = first("ReasonDenied IS NOT NULL AND ReasonDenied <> ''");
    const QString returned = first("isTagRTH = 1 AND RTHRemarks IS NOT NULL");
    ASSERT_FALSE(denied.isEmpty());
    ASSERT_FALSE(returned.isEmpty());
    // A column name cannot be bound as a parameter, so it is put into the text with arg, while the
    // claim number is still bound.
    const auto column = [&](const char *name, const QString &id) {
        return db().scalar(QStringLiteral("SELECT %1 FROM Medicare.tbMedPatient WHERE IDNum = ?").arg(QLatin1String(name)), {id})
            .toString();
    };
    // The first three words of the stored reason are enough to show that the letter quotes this
    // claim's own reason, and the remarks for the returned claim are cut in the same way.
    const QString reason = column("ReasonDenied", denied).section(u' ', 0, 2);
    const QString remarks = column("RTHRemarks", returned).section(u' ', 0, 2);

    // Plays the part of the open petty cash window. The voucher's inputs hold nothing but the
    // report number, so the payee, amounts and dates it must show can come only from here.
    const test::PettyCashWindow voucher;

    const std::vector<Printed> letters = {
        {"TB-DOTS transmittal letter", {{"WhatReport", 13}, {"Title", QStringLiteral("Transmittal Letter")},
                                        {"UserID", User}, {"Signatory", QStringLiteral("ROSA MANALO")},
                                        {"OffCap", QStringLiteral("Chief of Hospital")}},
         {"TRANSMITTAL REPORT", "Transmittal Letter", "TB-DOTS PACKAGE", acr_, claims[0], "Number of claims: 2",
          "ROSA MANALO", "Chief of Hospital"}},
        {"Denial letter", {{"WhatReport", 29}, {"ReportType", 2}, {"IdNum", denied}},
         {"denied", reason, denied, "Clara Dizon"}},
        {"Return-to-hospital letter", {{"WhatReport", 29}, {"ReportType", 1}, {"IdNum", returned}},
         {"returned to the hospital", remarks, returned, "Clara Dizon"}},
    };
    checkPrinted(letters, nav::Viewer::frmView2);
    // Printed a second time because the shared check looks only for texts that must be present and
    // does not return the page.
    const QString tbDots = printed(letters[0].inputs, nav::Viewer::frmView2);
    EXPECT_FALSE(shows(tbDots, claims[1])) << "not on the letter";
    EXPECT_FALSE(shows(tbDots, claims[2])) << "another user's letter";

    const QString page = printed({{"WhatReport", 30}}, nav::Viewer::frmView2, &voucher);
    for (const char *text : {"PETTY CASH VOUCHER", "CRUZ, JUAN", "Refund of excess payment", "1,500.50", "Cash in bank",
                             "OR 5521 03/01/2024", "03/06/2024"})
        EXPECT_TRUE(shows(page, QString::fromLatin1(text)));
}

TEST_P(ClaimTemplatesTest, ThirdViewerWaiversMemoAndLettersShowTheirValues)
{
    const QString hospital = globals().gCompanyName;
    // Direct filings are recognised by a claim number ending in D, and the waivers are printed for
    // one of these instead of the fixture's claim.
    const QString direct =
        db().scalar(QStringLiteral("SELECT MIN(IDNum) FROM Medicare.tbMedPatient WHERE IDNum LIKE '%D'")).toString();
    ASSERT_FALSE(direct.isEmpty()) << "the demo hospital has direct filings";
    const QString member =
        db().scalar(QStringLiteral("SELECT MemberNumber FROM Medicare.tbMedPatient WHERE IDNum = ?"), {direct}).toString();
    // Passes every input whatever the type, including both the single receipt's reference and the
    // total of various receipts. The page has to choose: type picks the heading, and single
    // decides between "Official Receipt No. R-77 dated 03/05/2024" and "various official receipts
    // totalling 1,250.50".
    const auto waiver = [&](int type, bool single) {
        return std::vector<std::pair<const char *, QVariant>>{
            {"WhatReport", 14},       {"ReportType", type},
            {"IdNum", direct},        {"WaiverType", QStringLiteral("CO")},
            {"TransDate", QStringLiteral("03/05/2024")}, {"RefNum", QStringLiteral("R-77")},
            {"isSingleOR", single},   {"AmountVariousOR", 1250.5},
            {"Session", QStringLiteral("3 of 12")}, {"ExamNameVarious", QStringLiteral("CBC, Urinalysis")}};
    };
    const QString today = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));

    // The credit memo's benefit: the hospital's share and the doctors'.
    const Currency share = Currency::fromVariant(db().scalar(
        QStringLiteral("SELECT COALESCE(MedRoomBoard, 0) + COALESCE(MedDrug, 0) + COALESCE(MedOthers, 0) + COALESCE(MedOR, 0) "
                       "FROM Medicare.tbMedActual WHERE IDNum = ?"),
        {acr_}));
    // Here COALESCE goes round the SUM, which is NULL when the claim has no doctor rows, so that
    // such a claim counts as zero fees.
    const Currency fees = Currency::fromVariant(
        db().scalar(QStringLiteral("SELECT COALESCE(SUM(MedicarePF), 0) FROM Medicare.tbMedDoctors WHERE IDNum = ?"), {acr_}));
    // Added as Currency before formatting, so the expected total is one figure for hospital and
    // doctors together, as the memo's TOTAL CREDIT line shows it.
    const QString total = fmt::formatAmount(share + fees, QStringLiteral("###,###,##0.00"));
    const QString category = modTemp::GetMedicareCategory(db(), acr_);
    ASSERT_FALSE(category.isEmpty());
    const QString mssd = mdlMembers::GetMSSD(db());
    ASSERT_FALSE(mssd.isEmpty());

    // The credit memo is given the claim number with a space in front and must still find the
    // patient, so the report has to cope with that padding. Its signature is expected in capitals
    // although the user's name is stored as Clara Dizon. WhatReport 13 is the cover letter in this
    // viewer, not the TB-DOTS letter of the second.
    const std::vector<Printed> pages = {
        {"Confinement waiver", waiver(1, true),
         {hospital, "CONFINEMENT WAIVER", today, direct, member, "Official Receipt No. R-77 dated 03/05/2024"}},
        {"Chemotherapy waiver, various receipts", waiver(2, false),
         {"CHEMOTHERAPY WAIVER", "various official receipts totalling 1,250.50", "R-77"}},
        {"CAPD waiver", waiver(3, true), {"CAPD WAIVER", "session 3 of 12"}},
        {"Out-patient waiver", waiver(4, true), {"OPD WAIVER", "CBC, Urinalysis"}},
        {"Credit memo", {{"WhatReport", 18}, {"IdNum", QStringLiteral(" ") + acr_}},
         {"CREDIT MEMO", hospital, patient_, category, "TOTAL CREDIT", total, "CLARA DIZON"}},
        {"Blank hemodialysis Claim Form 2", {{"WhatReport", 19}},
         {hospital, "CLAIM FORM 2", "PART III - HEMODIALYSIS SESSIONS"}},
        {"Cover letter", {{"WhatReport", 13}}, {hospital, today, mssd, "service patients"}},
    };
    checkPrinted(pages, nav::Viewer::frmView3);
    // The CAPD waiver is given the amount 1250.5 along with the single receipt flag. The wording
    // for various receipts must stay off the page even though its amount was supplied.
    EXPECT_FALSE(shows(printed(waiver(3, true), nav::Viewer::frmView3), QStringLiteral("various official receipts")));
}

} // namespace

// The tests are written with TEST_P, so they have no run of their own until they are instantiated.
// This line does that for each database engine, and a new TEST_P on the fixture is covered by it
// without further registration.
CLAIMSDESK_ON_BOTH_ENGINES(ClaimTemplatesTest);
