// The figures of the reports a supervisor reads at the month's end, on a
// small hospital of a few claims: a report opened by its viewer's number
// with the inputs its dialog gives, or a template with its period, laid
// out and read back. On both engines.
#include "common/Globals.h"
#include "platform/report/Measure.h"
#include "platform/report/Report.h"
#include "tests/printing/PrintedReport.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/ReportBands.h"

#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <optional>
#include <gtest/gtest.h>
#include <tuple>
#include <utility>
#include <vector>

using namespace cd;
using report::BandKind;

namespace {

class ReportFigures : public test::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        if (IsSkipped())
            return;
        printAsClerk();
        const std::pair<int, const char *> types[] = {{1, "SSS"}, {4, "Indigent"}};
        for (const auto &[code, name] : types)
            db().execute(QStringLiteral("INSERT INTO Medicare.tbmedtype (code, Name) VALUES (?, ?)"),
                         {code, QString::fromLatin1(name)});
    }

    void claim(const QString &idNum, const QString &lastName, const QString &memberType, double deduction)
    {
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, LastName, FirstName, MiddleName, MemberType) "
                                    "VALUES (?, ?, 'JUAN', 'M', ?)"),
                     {idNum, lastName, memberType});
        // The deduction in two of the claim form's charge rows.
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedClaim (IDNum, MedRoomBoard, MedDrug, isForm2Charges) "
                                    "VALUES (?, ?, ?, 1)"),
                     {idNum, deduction - 1000, 1000});
    }

    void payment(const QString &idNum, const QString &receipt, int order, double amount, double tax)
    {
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPayment (IdNum, ORNumber, PaymentOrder, DatePaid, Amount, Tax) "
                                    "VALUES (?, ?, ?, ?, ?, ?)"),
                     {idNum, receipt, order, QDateTime(QDate(2026, 11, 20), QTime(0, 0)), amount, tax});
    }

    // Two claims of November with their rows in every table the naming
    // reports read: an admission of a voluntary member (5), catastrophic,
    // transmitted, paid and operated on; an emergency-room visit of a
    // lifetime member (6), intensive, unpaid.
    void namedTypesHospital()
    {
        db().execute(QStringLiteral("INSERT INTO Medicare.tbmedtype (code, Name) VALUES (5, 'Voluntary'), (6, 'Lifetime')"));
        const auto day = [](int d, int hour = 0) { return QDateTime(QDate(2026, 11, d), QTime(hour, 0)); };
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, LastName, FirstName, MemberType, CaseType, "
                                    "AdmDate, dcrdate, TransDate, TransmittalNum) VALUES (?, 'H1', 'ABAD', 'ANA', '5', 'C', ?, ?, ?, '2091')"),
                     {QStringLiteral("126001"), day(3, 8), day(6, 10), day(10)});
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, LastName, FirstName, MemberType, CaseType, "
                                    "AdmDate, dcrdate) VALUES (?, 'H2', 'BAUTISTA', 'BEN', '6', 'I', ?, ?)"),
                     {QStringLiteral("126002B"), day(12, 9), day(12, 15)});
        db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES ('126001', 'H1', ?, ?)"),
                     {day(3, 8), day(6, 10)});
        db().execute(QStringLiteral("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate, ERNum) "
                                    "VALUES ('126002B', 'H2', ?, ?, 'ER-1')"),
                     {day(12, 9), day(12, 15)});
        for (const char *id : {"126001", "126002B"}) {
            db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard) VALUES (?, 1000)"), {QString::fromLatin1(id)});
            db().execute(QStringLiteral("INSERT INTO Medicare.tbMedClaim (IDNum, MedRoomBoard, isForm2Charges) VALUES (?, 1000, 1)"),
                         {QString::fromLatin1(id)});
        }
        payment(QStringLiteral("126001"), QStringLiteral("OR0151025"), 1, 980, 20);
        // The member's form of the admission.
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedMember (MemberNumber, LastName, FirstName, MemberType) "
                                    "VALUES ('01-0001', 'ABAD', 'ANA', '5')"));
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedForm1 (IDNum, MemberNumber) VALUES ('126001', '01-0001')"));
        db().execute(QStringLiteral("INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, Amount) VALUES ('126001', 'LB', 350)"));
        db().execute(QStringLiteral("INSERT INTO Station.tbORMasterFile (IdNum, OperationDate, SectionID) VALUES ('126001', ?, 'OR1')"),
                     {day(4)});
        // The clerk's prepared rows of the logbooks and the daily deductions.
        for (const char *revenue : {"LB", "XR", "OR"}) {
            db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DeptLogBook (UserID, RevenueID, EntryNumber, IDNum, PatientName, "
                                        "AdmDate, DcrDate, MemberType, Amount) VALUES ('E0001', ?, 1, '126001', 'ABAD, ANA', ?, ?, '5', 350), "
                                        "('E0001', ?, 2, '126002B', 'BAUTISTA, BEN', ?, ?, '6', 120)"),
                         {QString::fromLatin1(revenue), day(3, 8), day(6, 10), QString::fromLatin1(revenue), day(12, 9), day(12, 15)});
        }
        db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DailyMedicare (UserID, IDNum, PatientType, PatientName, DcrDate, MemberType, "
                                    "RoomBoard, Total) VALUES ('E0001', '126001', 'I', 'ABAD, ANA', ?, '5', 1000, 1000), "
                                    "('E0001', '126002B', 'O', 'BAUTISTA, BEN', ?, '6', 1000, 1000)"),
                     {day(6, 10), day(12, 15)});
    }

    report::Document rendered(nav::Viewer viewer, const std::vector<std::pair<const char *, QVariant>> &inputs)
    {
        return renderedReport(db(), viewer, inputs).value_or(report::Document());
    }
};

// A claim paid under one receipt in two instalments is one line with all
// that the receipt paid on it, and the totals count its deduction once.
TEST_P(ReportFigures, PaymentSummaryByReceiptHasOneLinePerClaim)
{
    claim(QStringLiteral("119328"), QStringLiteral("DELA CRUZ"), QStringLiteral("4"), 15600);
    payment(QStringLiteral("119328"), QStringLiteral("OR0151025"), 1, 7644, 156);
    payment(QStringLiteral("119328"), QStringLiteral("OR0151025"), 2, 7644, 156);
    // Paid under another receipt as well: no part of this one.
    payment(QStringLiteral("119328"), QStringLiteral("OR0151099"), 3, 500, 0);
    claim(QStringLiteral("119400"), QStringLiteral("REYES"), QStringLiteral("4"), 5000);
    payment(QStringLiteral("119400"), QStringLiteral("OR0151025"), 1, 3000, 60);
    claim(QStringLiteral("119500"), QStringLiteral("SANTOS"), QStringLiteral("1"), 2000);
    payment(QStringLiteral("119500"), QStringLiteral("OR0151025"), 1, 1960, 40);

    const report::Document doc = rendered(nav::Viewer::frmView2, {{"WhatReport", 15}, {"ORNumber", QStringLiteral("OR0151025")}});
    EXPECT_EQ(test::bandTexts(doc, BandKind::Detail),
              (QStringList{"119328 | DELA CRUZ, JUAN M | 15,600.00 | 15,600.00 | 312.00 | 0.00",
                           "119400 | REYES, JUAN M | 5,000.00 | 3,060.00 | 60.00 | 1,940.00",
                           "119500 | SANTOS, JUAN M | 2,000.00 | 2,000.00 | 40.00 | 0.00"}));
    EXPECT_EQ(test::bandTexts(doc, BandKind::GroupFooter),
              (QStringList{"Total of Indigent | 20,600.00 | 18,660.00 | 372.00 | 1,940.00",
                           "Total of SSS | 2,000.00 | 2,000.00 | 40.00 | 0.00"}));
    EXPECT_EQ(test::bandTexts(doc, BandKind::ReportFooter),
              QStringList{"Number of claims: 3 | 22,600.00 | 20,660.00 | 412.00 | 1,940.00"});
}

// A report opened by its template with the period and parameters given,
// the names of codes it must print and the codes it must not.
struct Named {
    const char *name;
    std::vector<std::pair<const char *, QVariant>> parameters; // beside the period and the user
    QStringList names;
    QStringList codes; // patterns no text of the report matches
    std::function<void(report::Report &)> more = {};
    const char *database = "Medicare"; // the report's log-on
};

// The codes as a report would print them bare, each a pattern of a whole text.
const QStringList typeCodes = {"^[56]$"}, caseCodes = {"^[CIOD]$"};

// The reports that name the claims' membership types (the first part) and
// case types (the rest), over the hospital of namedTypesHospital().
std::vector<Named> namingReports()
{
    const QStringList both = {"Voluntary", "Lifetime"}, admission = {"Voluntary"}, visit = {"Lifetime"};
    const std::pair<const char *, QVariant> receipt = {"@ORNUMBER", "OR0151025"};
    return {
        {"rptMonthlyStatistic.rpt", {}, both + QStringList{"Total of 2 membership types"}, typeCodes},
        {"DeductionAndPaymentSummary.rpt", {}, both + QStringList{"Total of 2 membership types"}, typeCodes},
        {"MedicareYearlyClassification.rpt", {}, both + QStringList{"Total of 2 membership types"}, typeCodes},
        {"LabLogBook.rpt", {}, both, typeCodes},
        {"XrayLogBook.rpt", {}, both, typeCodes},
        {"ORLogBook.rpt", {}, both, typeCodes},
        {"MedicDailyReportsLogbook_Laboratory.rpt", {{"@REVENUEID", "LB"}, {"@OPTION", 1}}, admission, typeCodes},
        {"Summary_LogBook.rpt", {}, both, typeCodes},
        {"PHICLogbook_Admission.rpt", {}, admission, typeCodes},
        {"PHICLogbook_EmergencyRoom.rpt", {}, visit, typeCodes},
        {"DailyAdmissionLogbook.rpt", {}, admission, typeCodes},
        {"site-reports/PxAdmissionRegistry.rpt", {}, admission, typeCodes},
        {"site-reports/PxAdmissionRegistryOut.rpt", {}, visit, typeCodes},
        {"ServicePatients.rpt", {{"@PAYMENTDATE", "11/20/2026"}}, admission, typeCodes},
        {"NoCF2.rpt", {}, both, typeCodes},
        {"HOVEK/DailyMedicare.rpt", {}, both, typeCodes},
        {"DailyMedicareCensus.rpt", {{"@STARTDATE", "11/05/2026"}}, admission, typeCodes},
        {"DailyMedicareCensusOP.rpt", {{"@STARTDATE", "11/12/2026"}}, visit, typeCodes},
        {"MonthlyReportOperation.rpt", {{"@DATE", "11/04/2026"}, {"@SECTIONID", "OR1"}}, admission, typeCodes},
        {"MonthlyTransmittalRepDetails.rpt", {{"@STARTDATE", "11/10/2026"}}, admission, typeCodes},
        {"UnpaidCharges.rpt", {{"@STRMEDTYPE", "0"}, {"@STRTYPE", "0"}}, visit, typeCodes},
        {"UnderNEW.rpt", {}, visit, typeCodes},
        {"HOVEK/DischargeList.rpt", {}, admission, typeCodes},
        {"HOVEK/DailyDischargeList.rpt", {{"REPORTDATE", "11/06/2026"}}, admission, typeCodes},
        {"PaymentORSummary.rpt", {receipt}, admission, typeCodes},
        {"HOVEK/PaymentRegisterAll.rpt", {receipt}, admission, typeCodes},
        {"SummaryOfPhilhealthPayment.rpt",
         {{"@STARTDATE", "11/20/2026"}, {"@ENDDATE", "11/20/2026"}, {"@STRORNUMBER", "OR0151025"}, {"@MEMBERTYPE", "5"}},
         {"ABAD, ANA"}, typeCodes},
        {"Membership.rpt", {}, both, typeCodes,
         [](report::Report &r) {
             report::Report &summary = r.openSubreport(QStringLiteral("MemberSummary"));
             summary.setParameter(QStringLiteral("@STARTDATE"), QStringLiteral("11/01/2026"));
             summary.setParameter(QStringLiteral("@ENDDATE"), QStringLiteral("11/30/2026"));
         }},
        {"MembershipDetails.rpt", {}, both, typeCodes},
        {"MembershipSumm.rpt", {}, both, typeCodes},
        {"ReportPHICPatientsWithClaims.rpt", {}, both, typeCodes},
        {"ReportPHICPatientsWithClaims_Formated.rpt", {}, both, typeCodes},
        {"ClaimForm1ACR.rpt", {{"@IDNUM", "126001"}}, admission, typeCodes},
        {"AgingReportByYear.rpt", {{"@STRMEMBERTYPE", "6"}}, {"membership type Lifetime"}, {"membership type 6$"}},
        {"AgingReportByYearORIG.rpt", {{"@STRMEMBERTYPE", "6"}, {"@INTYEAR", 2026}}, {"membership type Lifetime"},
         {"membership type 6$"}},
        {"AgingReportByTransYear.rpt", {{"@STRMEMBERTYPE", "0"}, {"@INTYEAR", 2026}}, {"every membership type"},
         {"membership type 0$"}},
        {"MedicareClaimsClassification.rpt", {}, {"Catastrophic Case", "Total of Intensive Case: 1 claim"},
         caseCodes + QStringList{"^Case type C$"}},
        {"PHICLicensingReport.rpt", {}, {"Catastrophic Case", "Intensive Case"}, caseCodes,
         [](report::Report &r) {
             report::Report &services = r.openSubreport(QStringLiteral("LicensingServices"));
             services.setParameter(QStringLiteral("@STARTDATE"), QStringLiteral("11/01/2026"));
             services.setParameter(QStringLiteral("@ENDDATE"), QStringLiteral("11/30/2026"));
         }},
        {"SOA_Summarized_Columns_PHIC_New.rpt", {{"CASETYPE", "C"}, {"@IDNUM", "126001"}}, {"Case type: Catastrophic Case"},
         {"Case type: C$"}, {}, "BILLING"},
        {"SOA_Summarized_Columns_PHIC_New_SPLIT.rpt", {{"CASETYPE", "I"}, {"@IDNUM", "126001"}},
         {"Case type: Intensive Case"}, {"Case type: I$"}, {}, "BILLING"},
    };
}

// Lays a report out with the period, the user and the numbering it asks
// for and the parameters of its row; a failure is the test's, with no texts.
std::optional<report::Document> renderNamed(db::Database &db, const Named &r)
{
    // The period, the user and the numbering every report is given where it asks for them.
    const std::vector<std::pair<const char *, QVariant>> common = {
        {"@STARTDATE", "11/01/2026"}, {"STARTDATE", "11/01/2026"}, {"@STRSTARTDATE", "11/01/2026"},
        {"@ENDDATE", "11/30/2026"},   {"ENDDATE", "11/30/2026"},   {"@STRENDDATE", "11/30/2026"},
        {"USERID", "E0001"},          {"@USERID", "E0001"},        {"STARTCOUNT", 1},
        {"CASESTART", 1},             {"PAGESTART", 1}};
    try {
        auto report = report::Report::open(QStringLiteral("\\Reports\\") + QString::fromLatin1(r.name));
        for (const auto &[name, value] : common)
            report->setParameter(QString::fromLatin1(name), value);
        for (const auto &[name, value] : r.parameters) {
            if (!report->setParameter(QString::fromLatin1(name), value)) {
                ADD_FAILURE() << "no parameter " << name;
                return std::nullopt;
            }
        }
        if (r.more)
            r.more(*report);
        report->logOn(db, QString::fromLatin1(r.database));
        return report->render();
    } catch (const std::exception &e) {
        ADD_FAILURE() << e.what();
        return std::nullopt;
    }
}

// The groups the viewer's group tree lists.
QStringList groupTree(const report::Document &doc)
{
    QStringList out;
    for (const report::GroupEntry &g : doc.groups)
        out << g.text;
    return out;
}

// Every report that prints a claim's membership type or case type prints
// the name its code table gives the code, never the bare code; a summary
// by type says what its total line counts.
TEST_P(ReportFigures, ReportsNameMembershipAndCaseTypes)
{
    namedTypesHospital();
    for (const Named &r : namingReports()) {
        SCOPED_TRACE(r.name);
        const auto doc = renderNamed(db(), r);
        if (!doc)
            continue;
        const QStringList texts = test::itemTexts(*doc);
        const QString page = texts.join(QStringLiteral(" | "));
        for (const QString &name : r.names)
            EXPECT_TRUE(page.contains(name)) << name.toStdString() << " is not on the page: " << page.toStdString();
        for (const QString &code : r.codes)
            EXPECT_TRUE(texts.filter(QRegularExpression(code)).isEmpty())
                << code.toStdString() << " is printed: " << page.toStdString();
    }
}

// The membership types' table has no unique code and a site has held a
// code twice; claims keep their code with blanks around it. Every report
// still names each claim's type, lists each claim once and keeps its
// totals: the pages are the same as with one row per code.
TEST_P(ReportFigures, ARepeatedOrPaddedMembershipCodeChangesNoReport)
{
    namedTypesHospital();
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET MemberType = ' 5' WHERE IDNum = '126001'"));
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET MemberType = '6 ' WHERE IDNum = '126002B'"));
    db().execute(QStringLiteral("UPDATE Medicare.tbMedMember SET MemberType = '5 '"));
    std::vector<Named> reports;
    for (const Named &r : namingReports())
        if (r.codes.first() != caseCodes.first())
            reports.push_back(r);
    std::vector<QStringList> once;
    for (const Named &r : reports) {
        SCOPED_TRACE(r.name);
        const auto doc = renderNamed(db(), r);
        once.push_back(doc ? test::itemTexts(*doc) : QStringList());
        const QString page = once.back().join(QStringLiteral(" | "));
        for (const QString &name : r.names)
            EXPECT_TRUE(page.contains(name)) << name.toStdString() << " is not on the page: " << page.toStdString();
    }
    db().execute(QStringLiteral("INSERT INTO Medicare.tbmedtype (code, Name) VALUES (5, 'Voluntary'), (6, 'Lifetime'), "
                                "(4, 'Indigent'), (5, 'Voluntary')"));
    for (size_t i = 0; i < reports.size(); ++i) {
        SCOPED_TRACE(reports[i].name);
        const auto doc = renderNamed(db(), reports[i]);
        if (doc) {
            EXPECT_EQ(test::itemTexts(*doc), once[i]);
        }
    }
    // The names the lists and procedures read: one per code.
    EXPECT_EQ(db().query(QStringLiteral("SELECT Code, Name FROM Medicare.vwMemberTypeName ORDER BY Code")).rows().size(), 4u);
}

// The reports by doctor print each doctor by the name the doctors' file
// gives ("LAST, FIRST MIDDLE"), in the group header, the group's total line
// and the viewer's group tree alike, ordered by name. Two doctors of one
// name stay apart, each named with its code; a doctor with no name on file,
// or not on file at all, prints as the code.
TEST_P(ReportFigures, DoctorsPrintByName)
{
    db().execute(QStringLiteral("INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName, MiddleName, PhilHealthNum) "
                                "VALUES ('1001', 'SANTOS', 'JOSE', 'MARIA', '1760-2001316-2'), ('1003', 'CRUZ', 'ANA', '', NULL), "
                                "('1004', ' CRUZ', 'ANA ', NULL, NULL), ('1005', NULL, '', NULL, NULL)"));
    const auto day = [](int d) { return QDateTime(QDate(2026, 11, d), QTime(10, 0)); };
    for (const char *id : {"126101", "126102"})
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, LastName, FirstName, MiddleName, dcrdate) "
                                    "VALUES (?, 'ABAD', 'ANA', 'M', ?)"),
                     {QString::fromLatin1(id), day(6)});
    const std::pair<const char *, const char *> fees[] = {
        {"126101", "1001"}, {"126101", "1003"}, {"126102", "1004"}, {"126102", "1005"}, {"126102", "1009"}};
    for (const auto &[id, doctor] : fees)
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, actualPF, MedicarePF, "
                                    "Payment, WTax, Net, OrNumber, DatePaid) VALUES (?, ?, 'A', 1500, 1000, 900, 100, 900, "
                                    "'OR0151025', ?)"),
                     {QString::fromLatin1(id), QString::fromLatin1(doctor), day(20)});

    const QStringList doctors = {"1005", "1009", "CRUZ, ANA (1003)", "CRUZ, ANA (1004)", "SANTOS, JOSE MARIA"};
    const std::vector<Named> byDoctor = {
        {"accounting/DoctorsWPaid_Unpaid.rpt", {{"@TYPE", 1}}, {}, {}},
        {"DoctorsPatientWithPhilhealth.rpt", {}, {}, {}},
        {"NotYetTransmitted_byDoctor.rpt", {}, {}, {}},
        {"HOVEK/PaymentSummaryReportForDoctorsAll.rpt", {}, {}, {}},
        {"KSV/PaymentSummaryPF_All.rpt", {}, {}, {}},
        {"KSV/PaymentSummaryPFDetailed_All.rpt", {}, {}, {}},
    };
    for (const Named &r : byDoctor) {
        SCOPED_TRACE(r.name);
        const auto doc = renderNamed(db(), r);
        if (!doc)
            continue;
        EXPECT_EQ(test::bandTexts(*doc, BandKind::GroupHeader), doctors);
        EXPECT_EQ(groupTree(*doc), doctors);
        const QString totals = test::bandTexts(*doc, BandKind::GroupFooter).join(QStringLiteral(" / "));
        EXPECT_FALSE(totals.contains(QStringLiteral("Doctor "))) << totals.toStdString();
    }
    EXPECT_TRUE(test::bandTexts(*renderNamed(db(), {"DoctorsPatientWithPhilhealth.rpt", {}, {}, {}}), BandKind::GroupFooter)
                    .contains(QStringLiteral("Total of SANTOS, JOSE MARIA | 1,500.00 | 1,000.00")));

    // The reports of one doctor name the doctor in their heading.
    const std::vector<std::pair<Named, const char *>> ofOne = {
        {{"DoctorsPatientWithPhilhealthPerDoctor.rpt", {{"@DOCTORID", "1001"}}, {}, {}}, "Doctor: SANTOS, JOSE MARIA"},
        {{"site-reports/VoucherPerDoctor.rpt", {{"@DOCTORID", "1004"}, {"@TYPE", 1}}, {}, {}}, "Doctor: CRUZ, ANA (1004)"},
        {{"site-reports/VoucherPerDoctor.rpt", {{"@DOCTORID", ""}, {"@TYPE", 1}}, {}, {}}, "Every doctor"},
        {{"DoctorsPatientWithPhilhealthPerDoctor.rpt", {{"@DOCTORID", "1009"}}, {}, {}}, "Doctor: 1009"},
    };
    for (const auto &[r, heading] : ofOne) {
        SCOPED_TRACE(r.name);
        if (const auto doc = renderNamed(db(), r)) {
            const QString page = test::itemTexts(*doc).join(QStringLiteral(" | "));
            EXPECT_TRUE(page.contains(QString::fromLatin1(heading) + QStringLiteral("   For the period"))) << page.toStdString();
        }
    }

    // The hospital's consultants, by name, with their codes.
    const auto consultants = renderNamed(db(), {"ListOfHospiltalConsultants.rpt", {}, {}, {}});
    ASSERT_TRUE(consultants);
    EXPECT_EQ(test::bandTexts(*consultants, BandKind::Detail),
              (QStringList{"1005 | 1005", "1003 | CRUZ, ANA (1003)", "1004 | CRUZ, ANA (1004)",
                           "1001 | SANTOS, JOSE MARIA | 1760-2001316-2"}));
}

// The reports that read the doctors' fee rows read each row as every window
// names it: a doctor's code with the blanks an older record or an import
// stored around it is his code (his name, his group, his claims), and a
// doctor's rows of one claim run in their numbers' order ("2" before
// "10"). Each prints the same, to the letter, whether the codes hold blanks
// and whatever numbers the rows hold, so long as they run alike.
TEST_P(ReportFigures, DoctorsFeeRowsPrintAsTheyAreNamed)
{
    db().execute(QStringLiteral("INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName, MiddleName) "
                                "VALUES ('1001', 'SANTOS', 'JOSE', 'MARIA'), ('1003', 'CRUZ', 'ANA', '')"));
    const auto day = [](int d) { return QDateTime(QDate(2026, 11, d), QTime(10, 0)); };
    for (const char *id : {"126101", "126102"}) {
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, LastName, FirstName, MiddleName, dcrdate, "
                                    "MemberType) VALUES (?, 'ABAD', 'ANA', 'M', ?, '1')"),
                     {QString::fromLatin1(id), day(6)});
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, PackageID) VALUES (?, '11')"),
                     {QString::fromLatin1(id)});
    }
    // SANTOS is claim 126101's physician (number 2) and surgeon (number
    // 10), each role's fee paid apart, and 126102's physician, unpaid; CRUZ
    // its anesthesiologist.
    const struct {
        const char *id, *code, *count, *role;
        double actual, share, paid;
    } fees[] = {
        {"126101", "1001", "2", "P", 1500, 1000, 900}, {"126101", "1001", "10", "S", 800, 500, 450},
        {"126101", "1003", "3", "A", 600, 400, 0},     {"126102", "1001", "1", "P", 1200, 700, 0},
    };
    for (const auto &f : fees) {
        const bool paid = f.paid != 0;
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, doccount, DocType, actualPF, "
                                    "MedicarePF, Payment, WTax, Net, OrNumber, DatePaid) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                    "?, ?)"),
                     {QString::fromLatin1(f.id), QString::fromLatin1(f.code), QString::fromLatin1(f.count),
                      QString::fromLatin1(f.role), f.actual, f.share, paid ? QVariant(f.paid) : QVariant(),
                      paid ? QVariant(f.paid / 10) : QVariant(), paid ? QVariant(f.paid * 9 / 10) : QVariant(),
                      paid ? QVariant(QStringLiteral("OR0151025")) : QVariant(), paid ? QVariant(day(20)) : QVariant()});
    }
    db().execute(QStringLiteral("INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, ItemID, Quantity, Amount) VALUES "
                                "('126101', 'MD', '1001', 1, 2300), ('126101', 'MD', '1003', 1, 600)"));

    const auto claimOf = [](const char *id) {
        return [id](report::Report &r) {
            for (const char *part : {"HospitalBill", "MedicalFee"})
                r.openSubreport(QLatin1String(part)).setParameter(QStringLiteral("@IDNUM"), QLatin1String(id));
        };
    };
    const std::vector<std::pair<Named, const char *>> reports = {
        {{"accounting/DoctorsWPaid_Unpaid.rpt", {{"@TYPE", 1}}, {}, {}}, "SANTOS, JOSE MARIA"},
        {{"DoctorsPatientWithPhilhealth.rpt", {}, {}, {}}, "SANTOS, JOSE MARIA"},
        {{"DoctorsPatientWithPhilhealthPerDoctor.rpt", {{"@DOCTORID", "1001"}}, {}, {}}, "126102"},
        {{"NotYetTransmitted_byDoctor.rpt", {}, {}, {}}, "SANTOS, JOSE MARIA"},
        {{"KSV/NotYetTransmitted_byDoctorAll.rpt", {}, {}, {}}, "SANTOS, JOSE MARIA"},
        {{"KSV/NotYetTransmitted_byDoctorInpatient.rpt", {}, {}, {}}, "SANTOS, JOSE MARIA"},
        {{"HOVEK/PaymentSummaryReportForDoctorsAll.rpt", {}, {}, {}}, "SANTOS, JOSE MARIA"},
        {{"KSV/PaymentSummaryPF_All.rpt", {}, {}, {}}, "SANTOS, JOSE MARIA"},
        {{"KSV/PaymentSummaryPF_Inpatient.rpt", {}, {}, {}}, "SANTOS, JOSE MARIA"},
        {{"KSV/PaymentSummaryPFDetailed_All.rpt", {}, {}, {}}, "SANTOS, JOSE MARIA"},
        {{"KSV/PaymentSummaryPFDetailed_Inpatient.rpt", {}, {}, {}}, "SANTOS, JOSE MARIA"},
        {{"PaymentSummaryReportForDoctors.rpt", {}, {}, {}}, "SANTOS, JOSE MARIA"},
        {{"PFCollectionPackage.rpt", {}, {}, {}}, "SANTOS, JOSE MARIA"},
        {{"DoctorsReceivable.rpt", {{"@PATIENTTYPE", ""}, {"@DOCTORID", "1001"}}, {}, {}}, "SANTOS, JOSE MARIA"},
        {{"DoctorsReceivable_PerDoctor.rpt", {{"@PATIENTTYPE", ""}, {"@DOCTORID", ""}}, {}, {}}, "SANTOS, JOSE MARIA"},
        {{"site-reports/VoucherPerDoctor.rpt", {{"@DOCTORID", "1001"}, {"@TYPE", 1}}, {}, {}}, "126102"},
        {{"SOACompleteSummarized.rpt", {}, {}, {}, claimOf("126101")}, "Dr. JOSE SANTOS"},
        {{"SOA_CompleteDepartmental.rpt", {}, {}, {}, claimOf("126101")}, "Dr. JOSE SANTOS"},
    };
    const auto printed = [&](const Named &r) {
        const auto doc = renderNamed(db(), r);
        return doc ? test::itemTexts(*doc) : QStringList();
    };
    std::vector<QStringList> stored;
    for (const auto &[r, shown] : reports) {
        SCOPED_TRACE(r.name);
        stored.push_back(printed(r));
        EXPECT_TRUE(stored.back().join(u'|').contains(QLatin1String(shown))) << stored.back().join(u'|').toStdString();
    }
    const struct {
        const char *what;
        std::vector<QString> changes;
    } variants[] = {
        // One after the other: the codes' blanks beside the numbers changed.
        {"the surgeon's row numbered 4 instead of 10",
         {QStringLiteral("UPDATE Medicare.tbMedDoctors SET doccount = '4' WHERE doccount = '10'")}},
        {"codes stored with blanks around them",
         {QStringLiteral("UPDATE Medicare.tbMedDoctors SET DocCode = '1001 ' WHERE DocCode = '1001'"),
          QStringLiteral("UPDATE Medicare.tbMedDoctors SET DocCode = ' 1003' WHERE DocCode = '1003'"),
          QStringLiteral("UPDATE Billing.tbBillDailyBill SET ItemID = '1001 ' WHERE ItemID = '1001'")}},
    };
    for (const auto &v : variants) {
        SCOPED_TRACE(v.what);
        for (const QString &change : v.changes)
            db().execute(change);
        for (size_t i = 0; i < reports.size(); ++i) {
            SCOPED_TRACE(reports[i].first.name);
            EXPECT_EQ(printed(reports[i].first), stored[i]);
        }
    }
}

// Headings and totals say what they show: the month by name, a total
// line with its figure and what it counts, and the viewer's group tree
// listing the groups by what their headers print.
TEST_P(ReportFigures, HeadingsFootersAndGroupTreeSayWhatTheyShow)
{
    namedTypesHospital();
    // October's claims: one of SSS (1) paid in November, one of the
    // indigent (4) unpaid.
    const QDateTime october(QDate(2026, 10, 15), QTime(10, 0));
    for (const auto &[id, type] : {std::pair{"125900", "1"}, std::pair{"125901", "4"}}) {
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, LastName, FirstName, MemberType, CaseType, "
                                    "AdmDate, dcrdate) VALUES (?, 'CRUZ', 'CARLO', ?, 'O', ?, ?)"),
                     {QString::fromLatin1(id), QString::fromLatin1(type), october, october});
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedClaim (IDNum, MedRoomBoard, isForm2Charges) VALUES (?, 800, 1)"),
                     {QString::fromLatin1(id)});
    }
    payment(QStringLiteral("125900"), QStringLiteral("OR0151030"), 1, 490, 10);

    const auto rows = [&](const Named &r, BandKind kind) {
        const auto doc = renderNamed(db(), r);
        return doc ? test::bandTexts(*doc, kind) : QStringList{QStringLiteral("(no report)")};
    };
    const auto tree = [&](const Named &r) {
        const auto doc = renderNamed(db(), r);
        return doc ? groupTree(*doc) : QStringList();
    };

    // The month by name.
    const std::pair<Named, const char *> months[] = {
        {{"MonthlyTransmittalRepDetails.rpt", {{"@STARTDATE", "11/14/2026"}}, {}, {}}, "Month of November 2026"},
        {{"MonthlyTransmittalRepSummary.rpt", {{"@STARTDATE", "11/14/2026"}}, {}, {}}, "Month of November 2026"},
        {{"MonthlyReportOperation.rpt", {{"@DATE", "11/14/2026"}, {"@SECTIONID", "OR1"}}, {}, {}},
         "Room OR1, month of November 2026"},
    };
    for (const auto &[r, heading] : months) {
        SCOPED_TRACE(r.name);
        EXPECT_TRUE(rows(r, BandKind::PageHeader).join(QStringLiteral(" | ")).contains(QString::fromLatin1(heading)))
            << rows(r, BandKind::PageHeader).join(QStringLiteral(" | ")).toStdString();
    }

    // What the insurer paid in the month, by the paid claim's membership
    // type, beside the month's discharges; the total adds the rows.
    EXPECT_EQ(rows({"DeductionAndPaymentSummary.rpt", {}, {}, {}}, BandKind::Detail),
              (QStringList{"SSS | 0 | 0.00 | 500.00", "Voluntary | 1 | 1,000.00 | 1,000.00", "Lifetime | 1 | 1,000.00 | 0.00"}));
    EXPECT_EQ(rows({"DeductionAndPaymentSummary.rpt", {}, {}, {}}, BandKind::ReportFooter),
              QStringList{"Total of 3 membership types | 2 | 2,000.00 | 1,500.00"});
    EXPECT_EQ(rows({"MedicareYearlyClassification.rpt", {}, {}, {}}, BandKind::Detail),
              (QStringList{"SSS | 0 | 0.00 | 500.00", "Voluntary | 1 | 1,000.00 | 1,000.00", "Lifetime | 1 | 1,000.00 | 0.00"}));
    EXPECT_EQ(rows({"MedicareYearlyClassification.rpt", {}, {}, {}}, BandKind::ReportFooter),
              QStringList{"Total of 3 membership types | Prepared by:  | 2 | 2,000.00 | 1,500.00"});

    // The group tree lists what the group headers print.
    const Named aging = {"AgingReportAllByYearGroupedSummary.rpt", {{"@INTYEAR", 2026}}, {}, {}};
    EXPECT_EQ(tree(aging), (QStringList{"Indigent", "Lifetime"}));
    EXPECT_EQ(rows(aging, BandKind::GroupHeader), (QStringList{"Indigent", "Lifetime"}));
    const Named byTransmittal = {"AgingRepAllByTransYearGrouped.rpt", {{"@INTYEAR", 2026}}, {}, {}};
    EXPECT_EQ(tree(byTransmittal), rows(byTransmittal, BandKind::GroupHeader));
    const Named classes = {"MedicareClaimsClassification.rpt", {}, {}, {}};
    EXPECT_EQ(tree(classes), (QStringList{"Catastrophic Case", "Intensive Case"}));
    EXPECT_EQ(rows(classes, BandKind::GroupHeader), (QStringList{"Catastrophic Case", "Intensive Case"}));

    // A total line says what it counts, with its figure.
    EXPECT_EQ(rows({"ClaimsRegisterSummary.rpt", {{"@STARTMONTH", "10/2026"}, {"@ENDMONTH", "11/2026"}, {"@MEMBERTYPE", "0"}}, {}, {}},
                   BandKind::ReportFooter),
              QStringList{"Total of 2 months | 4 | 3,600.00 | 1,500.00"});
    EXPECT_EQ(rows({"MembershipDetails.rpt", {}, {}, {}}, BandKind::GroupFooter),
              (QStringList{"Total of Membership Lifetime: 1 claim", "Total of Membership Voluntary: 1 claim"}));

    // The summary by membership category prints one line per category,
    // not its patients; the details and summary print both.
    const Named summary = {"MembershipSumm.rpt", {}, {}, {}};
    EXPECT_EQ(rows(summary, BandKind::Detail), (QStringList{"Lifetime | 1", "Voluntary | 1"}));
    EXPECT_EQ(rows(summary, BandKind::ReportFooter), QStringList{"Total of 2 membership categories | 2"});
    EXPECT_EQ(rows({"MembershipDetails.rpt", {}, {}, {}}, BandKind::Detail).size(), 2);
}

// The untransmitted claims by doctor: each doctor's total line counts the
// doctor's claims and adds the doctor's PhilHealth share of their fees, and
// the report's last line the same for every claim listed. A doctor in two
// roles on one claim is listed on a line per role and the claim counted
// once; a claim of two doctors counts once in the report's last line.
TEST_P(ReportFigures, UntransmittedClaimsByDoctorCountAndAddEachDoctorsClaims)
{
    db().execute(QStringLiteral("INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName, MiddleName) "
                                "VALUES ('1001', 'ANDRADA', 'CHRISTIAN', 'DIMACULANGAN'), ('1003', 'CRUZ', 'ANA', '')"));
    const auto day = [](int d) { return QDateTime(QDate(2026, 11, d), QTime(10, 0)); };
    // 126303 is transmitted: not listed.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, LastName, FirstName, MiddleName, dcrdate, TransDate) "
                                "VALUES ('126301', 'ABAD', 'ANA', 'M', ?, NULL), ('126302', 'ABAD', 'ANA', 'M', ?, NULL), "
                                "('126303', 'ABAD', 'ANA', 'M', ?, ?)"),
                 {day(3), day(5), day(7), day(20)});
    const std::tuple<const char *, const char *, const char *, double> fees[] = {
        {"126301", "1001", "P", 1000},   {"126302", "1001", "P", 2500.5}, {"126302", "1001", "P2", 400},
        {"126302", "1003", "A", 750},    {"126303", "1001", "P", 9000}};
    for (const auto &[id, doctor, role, share] : fees)
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, MedicarePF) "
                                    "VALUES (?, ?, ?, ?)"),
                     {QString::fromLatin1(id), QString::fromLatin1(doctor), QString::fromLatin1(role), share});
    const auto doc = renderNamed(db(), {"NotYetTransmitted_byDoctor.rpt", {}, {}, {}});
    ASSERT_TRUE(doc);
    QStringList details = test::bandTexts(*doc, BandKind::Detail);
    // The two roles' lines of one claim come in no order of their own.
    std::sort(details.begin(), details.end());
    EXPECT_EQ(details, (QStringList{"126301 | ABAD, ANA M | 11/03/2026 | 01/02/2027 | 1,000.00",
                                    "126302 | ABAD, ANA M | 11/05/2026 | 01/04/2027 | 2,500.50",
                                    "126302 | ABAD, ANA M | 11/05/2026 | 01/04/2027 | 400.00",
                                    "126302 | ABAD, ANA M | 11/05/2026 | 01/04/2027 | 750.00"}));
    EXPECT_EQ(test::bandTexts(*doc, BandKind::GroupFooter),
              (QStringList{"Total of ANDRADA, CHRISTIAN DIMACULANGAN: 2 claims | 3,900.50", "Total of CRUZ, ANA: 1 claim | 750.00"}));
    EXPECT_EQ(test::bandTexts(*doc, BandKind::ReportFooter), QStringList{"Number of claims: 2 | 4,650.50"});
}

// The deductions and claims by patient type name the type, in the group
// header and the viewer's group tree alike: a direct filing's rows, which
// hold no patient type, under "Direct Filer".
TEST_P(ReportFigures, DeductionsAndClaimsNameThePatientType)
{
    const QDateTime day(QDate(2026, 11, 6), QTime(10, 0));
    const std::pair<const char *, QVariant> rows[] = {
        {"126001", QStringLiteral("I")}, {"126002B", QStringLiteral("O")}, {"900052D", QVariant()}};
    for (const auto &[id, type] : rows)
        db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DailyMedicare (UserID, IDNum, PatientType, PatientName, DcrDate, "
                                    "MemberType, RoomBoard, Total) VALUES ('E0001', ?, ?, 'ABAD, ANA', ?, '1', 1000, 1000)"),
                     {QString::fromLatin1(id), type, day});
    const QStringList names = {"Direct Filer", "In-Patient", "Out-Patient"};
    for (const char *name : {"HOVEK/DailyMedicare.rpt", "Summary_DailyMedicare.rpt"}) {
        SCOPED_TRACE(name);
        const auto doc = renderNamed(db(), {name, {}, {}, {}});
        if (!doc)
            continue;
        EXPECT_EQ(test::bandTexts(*doc, BandKind::GroupHeader), names);
        EXPECT_EQ(groupTree(*doc), names);
    }
}

// A date box left empty is stored as its mask, "  /  /    ": the list of
// consultants prints nothing there, as for no date.
TEST_P(ReportFigures, ABlankDateBoxPrintsBlank)
{
    db().execute(QStringLiteral("INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName, PhilHealthNum, PHICValidFrom, "
                                "PHICExpireDate) VALUES ('1049', 'REYES', 'LINA', '1760-2001316-2', '  /  /    ', '12/31/2099'), "
                                "('1050', 'SY', 'JOY', NULL, '01/01/2024', '  /  /  ')"));
    const auto doc = renderNamed(db(), {"ListOfHospiltalConsultants.rpt", {}, {}, {}});
    ASSERT_TRUE(doc);
    EXPECT_EQ(test::bandTexts(*doc, BandKind::Detail),
              (QStringList{"1049 | REYES, LINA | 1760-2001316-2 | 12/31/2099", "1050 | SY, JOY | 01/01/2024"}));
}

// The insurer's remarks on a returned claim print whole, wrapped within
// their column, and the next claim's line starts below them.
TEST_P(ReportFigures, ReturnedClaimsRemarksWrapWithinTheirBox)
{
    const QString remarks = QStringLiteral("Incomplete attachments: the operative record and the anaesthesia record are "
                                           "missing; the member's signature on Claim Form 1 does not match the ID on file.");
    const std::pair<const char *, QString> returned[] = {{"126201", remarks}, {"126202", QStringLiteral("No MDR.")}};
    int day = 9;
    for (const auto &[id, text] : returned)
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, LastName, FirstName, isTagRTH, RTHDate, RTHRemarks) "
                                    "VALUES (?, 'ABAD', 'ANA', 1, ?, ?)"),
                     {QString::fromLatin1(id), QDateTime(QDate(2026, 11, day++), QTime(9, 0)), text});
    const auto doc = renderNamed(db(), {"ReturnedToHospital.rpt", {}, {}, {}});
    ASSERT_TRUE(doc);
    const report::Item *long_ = nullptr, *next = nullptr;
    for (const report::Page &page : doc->pages)
        for (const report::Item &item : page.items) {
            if (item.text == remarks)
                long_ = &item;
            if (item.text == QStringLiteral("126202"))
                next = &item;
        }
    ASSERT_TRUE(long_ && next);
    const double needed = report::textHeight(remarks, long_->font, report::textArea(long_->rect).width(), long_->align);
    EXPECT_GT(needed, 11.0) << "the remarks take more than one line";
    EXPECT_GE(long_->rect.height() + 0.01, needed);
    EXPECT_DOUBLE_EQ(long_->rect.width(), 190.0) << "within the column";
    EXPECT_GE(next->rect.top() + 0.01, long_->rect.bottom());
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(ReportFigures);
