// The main report viewer's catalogue without a screen: for each report
// number and selector, the caption, the template, the hospital header, every
// value given to the parameters (with its kind), the subreports, the log-on
// database and the group tree. The templates are fixtures that declare every
// parameter any number names, in lower case between blanks (the walk
// compares trimmed, upper-cased names), and one that none names.
#include "common/Globals.h"
#include "common/Sites.h"
#include "platform/db/DbError.h"
#include "platform/fmt/Format.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "printing/MainViewer.h"
#include "printing/ViewerInputs.h"
#include "tests/printing/CatalogueCases.h"

#include <gtest/gtest.h>
#include <QRegularExpression>
#include <map>
#include <set>

using namespace cd;
using namespace cd::printing;

namespace {

using namespace test;

// Runs the report catalogue of the viewer frmView case by case and compares what each load holds
// with written-out expectations. The tests for a range of numbers build one common set of inputs,
// vary it by report number, report type and site, and hand the cases to check. Where the state
// after a load matters, a test calls run itself and looks at the load, failure_ or the database.
// Settings, claim record, printed summary and inputs are shared through globals() and
// frmViewInputs(), so the order of statements within a test counts. Claim 9999 stands for a claim
// without a row.
class MainCatalogueTest : public test::CatalogueTest {
protected:
    MainCatalogueTest() : CatalogueTest(nav::Viewer::frmView) {}

    void SetUp() override
    {
        CatalogueTest::SetUp();
        // Set after the base's set-up. Number 14 prints it as REGION=IV-A, and no test sets it
        // again, so a change here shows up in that number's expected values.
        globals().region = QStringLiteral("IV-A");
    }
};

// Both ends of the period are text, month first, not QDate values. That is why the expected lists
// show them without a kind, as in @STARTDATE=03/01/2024; number 14 alone turns the start into a
// date and is expected to give "03/01/2024 (date)".
const QVariant Start = QStringLiteral("03/01/2024");
const QVariant End = QStringLiteral("03/31/2024");

// ---------------------------------------------------------------- 1 to 3

TEST_P(MainCatalogueTest, StatementClaimPartsAndTransmittalLetter)
{
    // Inputs of number 2 for claim 1001; the cases swap in claim 1002, 1003 or 9999 to reach the
    // other branches. The two benefits are numbers, not text, and only the NEFT case expects them,
    // as 250.5 (number) and 0 (number). The totals are text and keep their thousands separator:
    // 1,000.00 goes through unchanged.
    const Inputs part = {{"WhatReport", 2}, {"IdNum", "1001"}, {"UserID", "U7"}, {"PatientName", "CRUZ, JUAN"},
                         {"TotalDeduction", "1,000.00"}, {"TotalPF", "500.00"}, {"HospNum", "H1"}, {"RoomID", "W1-02"},
                         {"BenefitDrug", 250.5}, {"BenefitOthers", 0}};
    // The shared lists end in "; " so that a site's own values can be appended. A list used with
    // nothing after it keeps that last separator, so expected must go on accepting a trailing one.
    const char *common = "@STRIDNUM=1001; @STRUSERID=U7; PATIENTNAME=CRUZ, JUAN; IDNUM=1001; TOTALDEDUCTION=1,000.00; "
                         "TOTALPF=500.00; ";
    // Must be on before check, which runs the loads. Claims 1001 and 1002 then get SIGNATORY and
    // CAPACITY; claim 1003, admitted before the forms date, gets neither even with the setting on.
    globals().settings.IsAllowPart23Signatory = true;
    const std::string commonSig = std::string(common) + "SIGNATORY=Rosa Manalo; CAPACITY=Chief of Hospital; ";
    // Two of the six values, HOSPNUMBER and ROOMID, repeat the inputs. The other four are read for
    // the claim: account number, admission, discharge, and the confinement, which joins the days
    // of the two dates without their times, so 03/01/2024 08:05 am and 03/04/2024 02:30 pm become
    // 03/01/2024 - 03/04/2024.
    const std::string sixKsv = "HOSPNUMBER=H1; ROOMID=W1-02; ACCOUNTNUM=ACC-7; ADMDATE=03/01/2024 08:05 am; "
                               "DCRDATE=03/04/2024 02:30 pm; CONFINEMENT=03/01/2024 - 03/04/2024; ";
    // Without the read the four parameters are still given, as empty text. Dropping them from the
    // list would say that they are not given at all, which is a different result.
    const std::string sixEmpty = "HOSPNUMBER=H1; ROOMID=W1-02; ACCOUNTNUM=; ADMDATE=; DCRDATE=; CONFINEMENT=; ";
    // In a case, nullptr as the caption means that the load sets none, and nullptr as the template
    // means that no report is opened. For TXAV the claim's package decides first: claim 1001 has
    // one, so report type 1 opens the new-born form and type 2 the usual one, while claim 1002 has
    // none and gets the _OLD form although its report type is 1.
    check({
        {"1: statement of accounts", "DEMO", {{"WhatReport", 1}, {"IdNum", "1001"}, {"UserID", "U7"}},
         "Statement of Accounts", "\\Reports\\Charges.rpt",
         "IDNUM=1001; USERID=U7; @STRIDNUM=1001; @STRUSERID=U7; "
         "ChargesSummary.rpt:@STRIDNUM=1001; ChargesSummary.rpt:@STRUSERID=U7"},
        {"2: from the forms date, any site", "DEMO", part, "Form 2 and 3", "\\Reports\\Part2And3.rpt", commonSig.c_str()},
        {"2: before the forms date", "DEMO", with(part, {{"IdNum", "1003"}}), "Form 3 and 4", "\\Reports\\Part3And4.rpt",
         "@STRIDNUM=1003; @STRUSERID=U7; PATIENTNAME=CRUZ, JUAN; IDNUM=1003; TOTALDEDUCTION=1,000.00; TOTALPF=500.00"},
        {"2: QJ after the forms date reads the four values", "QJ", part, "Form 3 and 4", "\\Reports\\Part3And4.rpt",
         (commonSig + sixKsv).c_str()},
        {"2: QUMBA makes no four-value read", "QUMBA", part, "Form 2 and 3", "\\Reports\\Part2And3.rpt",
         (commonSig + sixEmpty).c_str()},
        {"2: NEFT passes the benefits as numbers", "NEFT", part, "Form 2 and 3", "\\Reports\\Part2And3.rpt",
         (commonSig + "HOSPNUMBER=H1; ROOMID=W1-02; ACCOUNTNUM=; CONFINEMENT=; BENEFITDRUG=250.5 (number); "
                      "BENEFITOTHERS=0 (number)")
             .c_str()},
        {"2: KLUV names the user", "KLUV", part, "Form 2 and 3", "\\Reports\\Part2And3.rpt",
         (commonSig + "USERNAME= Clara Dizon ").c_str()},
        {"2: ZORB prints the confinement", "ZORB", part, "Form 2 and 3", "\\Reports\\Part2And3.rpt",
         (commonSig + "CONFINEMENT=03/01/2024 - 03/04/2024").c_str()},
        {"2: WQT from the forms date adds the cash medicines", "WQT", part, "Form 2 and 3", "\\Reports\\Part2And3.rpt",
         (commonSig + "ISCASHMEDS=True (Boolean); TOTALCASHMEDS=1234.50").c_str()},
        {"2: TXAV with a package, report type 1", "TXAV", with(part, {{"ReportType", 1}}), "Form 2 and 3",
         "\\Reports\\Part3And4NewBorn.rpt", commonSig.c_str()},
        {"2: TXAV with a package", "TXAV", with(part, {{"ReportType", 2}}), "Form 2 and 3", "\\Reports\\Part2And3.rpt",
         commonSig.c_str()},
        {"2: TXAV without a package", "TXAV", with(part, {{"IdNum", "1002"}, {"ReportType", 1}}), "Form 2 and 3",
         "\\Reports\\Part2And3_OLD.rpt",
         "@STRIDNUM=1002; @STRUSERID=U7; PATIENTNAME=CRUZ, JUAN; IDNUM=1002; TOTALDEDUCTION=1,000.00; TOTALPF=500.00; "
         "SIGNATORY=Rosa Manalo; CAPACITY=Chief of Hospital"},
        {"2: a claim without an admission fails", "DEMO", with(part, {{"IdNum", "9999"}}), nullptr, nullptr, ""},
    });
    globals().settings.IsAllowPart23Signatory = false;
    // The case runs at WQT, the site that adds the cash medicines from the forms date on. For
    // claim 1003 neither ISCASHMEDS nor TOTALCASHMEDS is expected, so that addition depends on the
    // claim's date as well as on the site.
    check({{"2: no signatory without the setting", "WQT", with(part, {{"IdNum", "1003"}}), "Form 3 and 4",
            "\\Reports\\Part3And4.rpt",
            "@STRIDNUM=1003; @STRUSERID=U7; PATIENTNAME=CRUZ, JUAN; IDNUM=1003; TOTALDEDUCTION=1,000.00; TOTALPF=500.00"}});

    // isPBEF is left out on purpose, since its absence is what selects the PBEF family; cases that
    // want the base letter add isPBEF 3. TrackingNumber is the text "True" while Refiled and
    // isHemo are real Booleans, so YUF is expected to give TRACKINGNUMBER=True without a kind and
    // REFILED=True (Boolean) with one.
    const Inputs letter = {{"WhatReport", 3}, {"Address1", "Calamba"}, {"Address2", "Laguna"}, {"MedicType", "SSS"},
                           {"PatientType", "1"}, {"CaseTypeName", "Out-Patient"}, {"isHemo", true}, {"TrackingNumber", "True"},
                           {"Title", "TITLE"}, {"Signatory", "ROSA"}, {"UserID", "U7"}, {"OffCap", "Chief"},
                           {"DateSigned", "03/05/2024"}, {"CaptionName", "OUTPATIENT"}, {"StartCount", "12"},
                           {"TransmittalNum", "T-9"}, {"Refiled", true}};
    // Several inputs reach the letter under another name: OffCap becomes OFFICIALCAPACITY,
    // CaptionName becomes OPTCAPTION and StartCount becomes PATIENTCOUNT. The user is given twice,
    // as USERID and as @STRUSERID.
    const std::string everySite = "ADDRESS1=Calamba; ADDRESS2=Laguna; TITLE=TITLE; SIGNATORY=ROSA; USERID=U7; "
                                  "@STRUSERID=U7; OFFICIALCAPACITY=Chief; DATESIGNED=03/05/2024; OPTCAPTION=OUTPATIENT; "
                                  "PATIENTCOUNT=12; ";
    // Starts with the separator, unlike everySite, because it follows the values that differ by
    // site. The blanks around the user's name belong to the value as it is given.
    const std::string named = "; USERNAME= Clara Dizon ; TRANSMITTALNUM=T-9";
    // With the setting on, the input Refiled reaches the template as REFILED. It has to be set
    // before check runs the loads, and is turned off further down to show the opposite.
    globals().settings.isAllowTransmittalRefiled = true;
    // The site code is a folder of the template's path, so DEMO reads
    // \REPORTS\DEMO\Transmittal5PBEF.rpt. A code such as "../x" must not be put into a path and
    // ends without a template. The caption is set before the date signed and the site code are
    // checked, so both failing cases still expect "TRANSMITTAL REPORT". ZORB replaces MEDICTYPE
    // with the case type's name and gives ISVOLUNTARY=False although no input names it.
    check({
        {"3: isPBEF never set takes the PBEF family", "DEMO", letter, "TRANSMITTAL REPORT",
         "\\REPORTS\\DEMO\\Transmittal5PBEF.rpt", (everySite + "MEDICTYPE=SSS; REFILED=True (Boolean)" + named).c_str()},
        {"3: KSV refiled, isPBEF 3", "KSV", with(letter, {{"isPBEF", 3}}), "TRANSMITTAL REPORT",
         "\\REPORTS\\KSV\\Transmittal3Refiled.rpt",
         (everySite + "MEDICTYPE=SSS; PATIENTTYPE=1; REFILED=True (Boolean)" + named).c_str()},
        {"3: KSV refiled, PBEF family", "KSV", letter, "TRANSMITTAL REPORT", "\\REPORTS\\KSV\\Transmittal3Refiled5PBEF.rpt",
         (everySite + "MEDICTYPE=SSS; PATIENTTYPE=1; REFILED=True (Boolean)" + named).c_str()},
        {"3: direct takes the base letter", "JOX", with(letter, {{"Direct", true}, {"isPBEF", 3}}), "TRANSMITTAL REPORT",
         "\\REPORTS\\JOX\\Transmittal3.rpt", (everySite + "MEDICTYPE=SSS; REFILED=True (Boolean)" + named).c_str()},
        {"3: ZORB names the case type and the flags", "ZORB", letter, "TRANSMITTAL REPORT",
         "\\REPORTS\\ZORB\\Transmittal5PBEF.rpt",
         (everySite + "CASETYPENAME=FEE FOR SERVICE OUT-PATIENT; ISHEMO=True (Boolean); ISVOLUNTARY=False (Boolean); "
                      "REFILED=True (Boolean)" + named)
             .c_str()},
        {"3: YUF adds the tracking number", "YUF", letter, "TRANSMITTAL REPORT", "\\REPORTS\\YUF\\Transmittal5PBEF.rpt",
         (everySite + "MEDICTYPE=SSS; TRACKINGNUMBER=True; PATIENTTYPE=1; REFILED=True (Boolean)" + named).c_str()},
        {"3: every site names the user and the transmittal", "KLUV", letter, "TRANSMITTAL REPORT",
         "\\REPORTS\\KLUV\\Transmittal5PBEF.rpt",
         (everySite + "MEDICTYPE=SSS; REFILED=True (Boolean)" + named).c_str()},
        {"3: a date signed that is no date fails", "DEMO", with(letter, {{"DateSigned", "soon"}}), "TRANSMITTAL REPORT",
         nullptr, ""},
        {"3: a site code that is no folder name finds no letter", "../x", letter, "TRANSMITTAL REPORT", nullptr, ""},
    });
    globals().settings.isAllowTransmittalRefiled = false;
    // The input Refiled is still true here. Only the setting has changed, and at DEMO it takes
    // away the REFILED parameter but leaves the template as it was.
    check({{"3: no REFILED without the setting", "DEMO", letter, "TRANSMITTAL REPORT",
            "\\REPORTS\\DEMO\\Transmittal5PBEF.rpt", (everySite + "MEDICTYPE=SSS" + named).c_str()}});
}

// A report dialog behind the viewer.
struct Dialog : ReportDialogValues {
    // Can be changed between two loads, so one dialog serves the numbers that choose their
    // template by patient type. The date and section below are constant and are what number 65
    // reads.
    QString type = QStringLiteral("All");
    QString ReportDate() const override { return QStringLiteral("03/15/2024"); }
    QString SectionID() const override { return QStringLiteral("OR"); }
    QString PatientType() const override { return type; }
};

// ---------------------------------------------------------------- 5 to 15

TEST_P(MainCatalogueTest, PaymentReportsLogbooksAgingAndMandatoryReport)
{
    // Inputs shared by the numbers 5 to 15, some of them used under another meaning: in report 5,
    // 11 PatientName "1" comes out as @PATIENTTYPE=1 and CompanyID as @DOCTORID=D9. Category "2"
    // gives the report of every doctor there, and "1" the one per doctor.
    const Inputs period = {{"StartDate", Start}, {"EndDate", End}, {"MedicType", "2"}, {"Agency", "GSIS"},
                           {"Category", "2"}, {"CompanyID", "D9"}, {"PatientName", "1"}};
    // Builds the inputs of one case from the common ones, the report number, the report type and
    // the case's own values. A value in more takes the place of the common one of the same name,
    // as MedicType "0" does for "2" in report 5, 9.
    const auto number = [&](int what, int type, const Inputs &more = {}) { return numbered(period, what, type, more); };
    // Ends in the separator because each case adds its own REPORTTYPE. STRUSERID is E0001, the
    // signed-in user, as these inputs name no UserID.
    const char *under = "STARTDATE=03/01/2024; ENDDATE=03/31/2024; PREPAREDBY=Clara Dizon; AGENCY=GSIS; STRUSERID=E0001; ";
    const char *six = "@STARTDATE=03/01/2024; @ENDDATE=03/31/2024; AGENCY=GSIS; @MEDTYPE=2; "
                      "HOSPITALNAME=Bayanihan General Hospital; HOSPITALADDRESS=Calauan, Laguna";
    const char *byType = "@STARTDATE=03/01/2024; @ENDDATE=03/31/2024; @MEMBERTYPE=2";
    // A named string, so doctors.c_str() stays valid for the rest of the test. The strings joined
    // inside a case are temporaries, which live until the check statement ends; such a case has to
    // be written inside the call.
    const std::string doctors = std::string(byType) + "; @PATIENTTYPE=1; @DOCTORID=D9";
    // Report 5, 9 compares the member type exactly: "0" means all types and changes caption and
    // template, while " 0" with a blank counts as a member type and is passed on with its blank.
    // Number 7 reads the leading digits of StartCount, so "12A" gives 12, and a missing count
    // gives 0. A name before the colon, as in Top5Referrals.rpt:@STARTDATE, is the subreport that
    // receives the value. The last fields of a case go by position: to give the final flag, the
    // flag and the database before it must be written too.
    check({
        {"5, 1", "DEMO", number(5, 1), "Underpaid Report", "\\Reports\\Under.rpt", (std::string(under) + "REPORTTYPE=1").c_str()},
        {"5, 4", "DEMO", number(5, 4), "UnPaid Report", "\\Reports\\Under.rpt", (std::string(under) + "REPORTTYPE=4").c_str()},
        {"5, 0: the unpaid claims by their title", "DEMO", number(5, 0), "Unpaid Claims - GSIS", "\\Reports\\Under.rpt", (std::string(under) + "REPORTTYPE=0").c_str()},
        {"5, -1", "DEMO", number(5, -1), "Unpaid Claims - GSIS", "\\Reports\\Under.rpt", (std::string(under) + "REPORTTYPE=-1").c_str()},
        {"5, 5", "DEMO", number(5, 5), "Aging Report", "\\Reports\\AgingReportByRange.rpt",
         "@STARTDATE=03/01/2024; @ENDDATE=03/31/2024; @STRMEMBERTYPE=2"},
        {"5, 6", "DEMO", number(5, 6), "Denied Claims", "\\Reports\\PaymentDenied.rpt", six},
        {"5, 7", "DEMO", number(5, 7), "Refunded Claims", "\\Reports\\PaymentRefund.rpt",
         "@STARTDATE=03/01/2024; @ENDDATE=03/31/2024; AGENCY=GSIS; @MEDTYPE=2"},
        {"5, 8", "DEMO", number(5, 8), "Denied Claims - GSIS", "\\Reports\\PaymentDeniedAll.rpt", six},
        {"5, 9 with a member type", "DEMO", number(5, 9, {{"MedicType", " 0"}}), "Total Medicare Receivable - GSIS", "\\Reports\\ReceivableTotal.rpt",
         "@STARTDATE=03/01/2024; @ENDDATE=03/31/2024; @MEMBERTYPE= 0; TITLE=GSIS", false},
        {"5, 9 for all member types", "DEMO", number(5, 9, {{"MedicType", "0"}}), "Total Medicare Receivable - ALL",
         "\\Reports\\HOVEK\\ReceivableTotalALL.rpt", "@STARTDATE=03/01/2024; @ENDDATE=03/31/2024; @MEMBERTYPE=0; TITLE=GSIS",
         false},
        {"5, 10", "DEMO", number(5, 10), "General Ledger", "\\Reports\\General_Ledger.rpt", byType, false},
        {"5, 11 of every doctor", "DEMO", number(5, 11), "Doctors Receivable", "\\Reports\\DoctorsReceivable.rpt", doctors.c_str(), true,
         "Medicare", false},
        {"5, 11 per doctor", "DEMO", number(5, 11, {{"Category", "1"}}), "Doctors Receivable", "\\Reports\\DoctorsReceivable_PerDoctor.rpt",
         doctors.c_str(), true, "Medicare", false},
        {"5, 12", "DEMO", number(5, 12), "Payment Summary - GSIS", "\\Reports\\PaymentSummary.rpt",
         (std::string(byType) + "; MEMBERTITLE=GSIS").c_str(), false},
        {"5, 13", "DEMO", number(5, 13), "Monthly Summary Report Philhealth", "\\Reports\\MedicareReportMonthlySummary.rpt",
         byType},
        {"5, 14 opens nothing", "DEMO", number(5, 14), nullptr, nullptr, ""},
        {"6, 1", "DEMO", number(6, 1, {{"Month", "March 2024"}}), "LogBook (First Part)", "\\Reports\\LogBook.rpt",
         "@USERID=E0001; MONTH=March 2024"},
        {"6, 2", "DEMO", number(6, 2, {{"Month", "March 2024"}}), "LogBook (Second Part)", "\\Reports\\LogBook2.rpt",
         "@USERID=E0001; MONTH=March 2024"},
        {"7, 1", "DEMO", number(7, 1, {{"StartCount", "12A"}, {"Month", "March"}}), "Laboratory Logbook",
         "\\Reports\\LabLogBook.rpt",
         "USERID=E0001; STARTCOUNT=12 (number); ENTER MONTH & YEAR=March; STARTDATE=03/01/2024; ENDDATE=03/31/2024"},
        {"7, 2", "DEMO", number(7, 2), "X-Ray Logbook", "\\Reports\\XrayLogBook.rpt",
         "USERID=E0001; STARTCOUNT=0 (number); ENTER MONTH & YEAR=; STARTDATE=03/01/2024; ENDDATE=03/31/2024"},
        {"7, 0", "DEMO", number(7, 0), "Operating Room Logbook", "\\Reports\\ORLogBook.rpt",
         "USERID=E0001; STARTCOUNT=0 (number); ENTER MONTH & YEAR=; STARTDATE=03/01/2024; ENDDATE=03/31/2024"},
        {"9", "DEMO", number(9, 0), "PHILHEALTH Aging Report", "\\Reports\\AgingReportAllByRange.rpt",
         "@STARTDATE=03/01/2024; @ENDDATE=03/31/2024"},
        {"10, 1", "DEMO", number(10, 1, {{"YearNumber", 2024}}), "Aging of Unpaid Claims", "\\Reports\\AgingReportAllByYear.rpt",
         "@INTYEAR=2024 (integer)"},
        {"10, 7", "DEMO", number(10, 7, {{"YearNumber", 2024}}), "Aging of Unpaid Claims by Transmittal", "\\Reports\\AgingRepAllByTransYearGroupedSummary.rpt",
         "@INTYEAR=2024 (integer)"},
        {"10, 2 opens nothing", "DEMO", number(10, 2), nullptr, nullptr, ""},
        {"11, 1", "DEMO", number(11, 1, {{"YearNumber", 2023}}), "Aging of Unpaid Claims by Membership Type", "\\Reports\\AgingReportByYearORIG.rpt",
         "@STRMEMBERTYPE=2; @INTYEAR=2023 (integer)"},
        {"11, 2", "DEMO", number(11, 2, {{"YearNumber", 2023}}), "Aging of Unpaid Claims by Membership Type", "\\Reports\\AgingReportByTransYear.rpt",
         "@STRMEMBERTYPE=2; @INTYEAR=2023 (integer)"},
        {"12 gives the caller's user", "DEMO", number(12, 0, {{"UserID", "U7"}}), "Daily Medicare Deductions",
         "\\Reports\\DailyMedicareActual.rpt", "USERID=U7; STARTDATE=03/01/2024; ENDDATE=03/31/2024"},
        {"13", "DEMO", number(13, 0), "Payment Summary", "\\Reports\\PaymentSummary.rpt",
         (std::string(byType) + "; MEMBERTITLE=GSIS").c_str()},
        {"15", "DEMO", number(15, 0, {{"Title", "Dr. Ramos - Director"}}), "Mandatory Monthly Hospital Report (Back Portion)",
         "\\Reports\\MandatoryReportBackNEW.rpt",
         "@STARTDATE=03/01/2024; @ENDDATE=03/31/2024; ADMINISTRATOR=Dr. Ramos - Director; "
         "Top10CausesofConfinemet.rpt:@STARTDATE=03/01/2024; Top10CausesofConfinemet.rpt:@ENDDATE=03/31/2024; "
         "Top10Procedures.rpt:@STARTDATE=03/01/2024; Top10Procedures.rpt:@ENDDATE=03/31/2024; "
         "SurgicalSterilization.rpt:@STARTDATE=03/01/2024; SurgicalSterilization.rpt:@ENDDATE=03/31/2024; "
         "ObstetricalProcedure.rpt:@STARTDATE=03/01/2024; ObstetricalProcedure.rpt:@ENDDATE=03/31/2024; "
         "CeasarianSection.rpt:@STARTDATE=03/01/2024; CeasarianSection.rpt:@ENDDATE=03/31/2024; "
         "MortalityCensus.rpt:@STARTDATE=03/01/2024; MortalityCensus.rpt:@ENDDATE=03/31/2024; "
         "Top5Referrals.rpt:@STARTDATE=03/01/2024; Top5Referrals.rpt:@ENDDATE=03/31/2024",
         true, "Medicare", false},
    });

    // Number 8: the four values at site KSV only, empty for a claim without a row.
    const Inputs old = {{"WhatReport", 8}, {"IdNum", "1001"}, {"UserID", "U7"}, {"PatientName", "CRUZ"}, {"HospNum", "H1"},
                        {"RoomID", "W1-02"}, {"TotalDeduction", "900.00"}, {"TotalPF", "100.00"}};
    // No totals here, unlike number 2, which passes TOTALDEDUCTION and TOTALPF at every site.
    // Number 8 adds them at KSV together with the claim's values.
    const char *everySite = "@STRIDNUM=1001; @STRUSERID=U7; PATIENTNAME=CRUZ; IDNUM=1001";
    // For claim 9999 nothing fails: the form opens and every parameter is given, empty where
    // neither the inputs nor the database have a value. Number 2 ends differently for the same
    // claim, without a caption or a template.
    check({
        {"8 at KSV", "KSV", old, "Form 3 and 4 (Old Format)", "\\Reports\\Part3And4_Old.rpt",
         (std::string(everySite) + "; HOSPNUMBER=H1; ROOMID=W1-02; ACCOUNTNUM=ACC-7; CONFINEMENT=03/01/2024 - 03/04/2024; "
                                   "ADMDATE=03/01/2024 08:05 am; DCRDATE=03/04/2024 02:30 pm; TOTALDEDUCTION=900.00; TOTALPF=100.00")
             .c_str()},
        {"8 at another site", "DEMO", old, "Form 3 and 4 (Old Format)", "\\Reports\\Part3And4_Old.rpt", everySite},
        {"8 at KSV without a row", "KSV", {{"WhatReport", 8}, {"IdNum", "9999"}}, "Form 3 and 4 (Old Format)",
         "\\Reports\\Part3And4_Old.rpt",
         "@STRIDNUM=9999; @STRUSERID=; PATIENTNAME=; IDNUM=9999; HOSPNUMBER=; ROOMID=; ACCOUNTNUM=; CONFINEMENT=; "
         "ADMDATE=; DCRDATE=; TOTALDEDUCTION=; TOTALPF="},
    });

    // Number 14 reads the hospital as the claim record component holds it.
    auto &h = globals().gClaim->Hospital;
    // h refers to the record inside gClaim, so a later change such as the new Category reaches the
    // next load with no further step. These fields are texts, Beds and Category included.
    h.AccreditationNo = QStringLiteral("H04012345");
    h.HospitalName = QStringLiteral("Bayanihan General Hospital");
    h.Street = QStringLiteral("National Highway");
    h.Municipality = QStringLiteral("Calauan");
    h.Province = QStringLiteral("Laguna");
    h.ZipCode = QStringLiteral("4012");
    h.Beds = QStringLiteral("50");
    h.Category = QStringLiteral("4");
    // Holds the values common to all of number 14's complete loads; the category is added by the
    // case that has one. Beds "50" fills PHICACCREDITEDBEDS, while DOHAUTHORIZEDBEDS is given
    // empty. MONTH is the input's text and is not worked out from the start date.
    const std::string front = "@STARTDATE=03/01/2024 (date); ENCODER=CLARA M. DIZON; SIGNATORY=ROSA MANALO; MONTH=March 2024; "
                              "ACCREDITATIONNO=H04012345; HOSPITALNAME=Bayanihan General Hospital; STREET=National Highway; "
                              "MUNICIPALITY=Calauan; PROVINCE=Laguna; ZIPCODE=4012; REGION=IV-A; DOHAUTHORIZEDBEDS=; "
                              "PHICACCREDITEDBEDS=50";
    const char *caption = "Mandatory Monthly Hospital Report (Front Portion)";
    // Category "4" is printed as "Level 4". Report option 1 opens the template whose name ends in
    // NewFrontNew, and option 2, used below, the one ending in NewFront.
    check({{"14, new front, category 4", "DEMO", number(14, 0, {{"ReportOption", 1}, {"Month", "March 2024"}}), caption,
            "\\Reports\\MandatoryReportNewFrontNew.rpt", (front + "; CATEGORY=Level 4").c_str()}});
    // With "5" the CATEGORY parameter is not given at all, which is why the expected list below is
    // front alone and not front with an empty CATEGORY.
    h.Category = QStringLiteral("5");
    // The last case fails because number 14 needs its start as a real date and "March" cannot be
    // read as one. The caption was already set by then, so it is still expected.
    check({{"14, category 5 gives none", "DEMO", number(14, 0, {{"ReportOption", 2}, {"Month", "March 2024"}}), caption,
            "\\Reports\\MandatoryReportNewFront.rpt", front.c_str()},
           {"14, a start that is no date fails", "DEMO", number(14, 0, {{"StartDate", "March"}}), caption, nullptr, ""}});
}

// ---------------------------------------------------------------- 16 to 24

TEST_P(MainCatalogueTest, RefundsLedgerLetterAndReceipts)
{
    // CompanyID holds whatever the report is about: number 17 gives C-1 as @ACCOUNTNUM and number
    // 18 as @HOSPNUM. The blanks around MedicType " 2 " show that number 24 trims it, since
    // @MEMBERTYPE=2 is expected; report 5, 9 and number 37 do not trim theirs.
    const Inputs base = {{"StartDate", Start}, {"EndDate", End}, {"CompanyID", "C-1"}, {"Company", "ACME"},
                         {"PrepareBy", "Ana"}, {"CheckedBy", "Ben"}, {"IdNum", "1001"}, {"MedicType", " 2 "},
                         {"Agency", "TITLE"}, {"ORNumber", "OR-5"}, {"APVNumber", "APV-3"}};
    const auto number = [&](int what, int type, const Inputs &more = {}) { return numbered(base, what, type, more); };
    const char *period = "@STARTDATE=03/01/2024; @ENDDATE=03/31/2024";
    const char *refund = "; COMPANY=ACME; PREPAREDBY=Ana; CHECKEDBY=Ben";
    // The patient row supplies the account, name, room and stay of claim 1001. Here admission and
    // discharge are split in two, ADMDATE=03/01/2024 and ADMTIME=08:05 AM, where number 2 gives
    // one text with a small "am". The claim and its account also go to the subreports HospitalBill
    // and MedicalFee, which therefore appear with their own prefix.
    const std::string ledger =
        "@IDNUM=1001; @ACCOUNTNUM=ACC-7; IDNUM=1001; ACCOUNTNUM=ACC-7; HOSPADD=Calauan, Laguna; PXNAME=CRUZ, JUAN DELA; "
        "ADDRESS=; COMPANY=; HOSPNUM=H1; ADMDATE=03/01/2024; DCRDATE=03/04/2024; ROOM=W1-02; RATE=; ADMTIME=08:05 AM; "
        "DCRTIME=02:30 PM; USERNAME= Clara Dizon ; FOOTER=Footer of 1001; BILLNGDATE=*; BILLINGTIME=*; "
        "HospitalBill:@IDNUM=1001; HospitalBill:@ACCOUNTNUM=ACC-7; MedicalFee:@IDNUM=1001; MedicalFee:@ACCOUNTNUM=ACC-7";
    // Shared by the report types 1 to 3 of number 24. Type 4 gives no @MEMBERTYPE and so has its
    // list written out in its own case.
    const char *receipt = "@MEMBERTYPE=2; TITLE=TITLE; HOSPITALNAME=Bayanihan General Hospital; HOSPITALADDRESS=Calauan, Laguna";
    // The three ledgers of number 21 differ only in their template; report type 0 opens the
    // Medicare one. Without a patient row, number 21 ends before it sets a caption. In report 24,
    // 2 the input PaymentByAPV changes two things together: the template, and the last parameter,
    // which becomes @APVNUMBER instead of @ORNUMBER. Number 22 always expects @HOSPNUM, given as
    // empty text.
    check({
        {"16", "DEMO", number(16, 0), "Patient with Medicare Claims (Daily Discharges)",
         "\\Reports\\ReportPHICPatientsWithClaims.rpt", period},
        {"17, 1", "DEMO", number(17, 1), "Refundable Per Company", "\\Reports\\ReportRefundablePerCompany.rpt",
         (std::string(period) + "; @ACCOUNTNUM=C-1" + refund).c_str()},
        {"17, 0", "DEMO", number(17, 0), "Refundable Per Company", "\\Reports\\ReportRefundablePerCompanyRefunded.rpt",
         (std::string(period) + "; @ACCOUNTNUM=C-1" + refund).c_str()},
        {"18, 0", "DEMO", number(18, 0), "Refundable Personal", "\\Reports\\ReportRefundablePersonalRefunded.rpt",
         (std::string(period) + "; @HOSPNUM=C-1" + refund).c_str()},
        {"19", "DEMO", number(19, 0), "Patient with Medicare Claims (Daily Discharges)",
         "\\Reports\\ReportPHICPatientsWithClaims_Formated.rpt", period},
        {"20", "DEMO", number(20, 0), "DOH REPORT", "\\Reports\\MedicareYearlyClassification.rpt",
         (std::string(period) + "; PREPAREDBY= Clara Dizon ").c_str()},
        {"21, 1", "DEMO", number(21, 1), "Statement of Account Patients Ledger", "\\Reports\\SOACompleteSummarized.rpt",
         ledger.c_str(), true, "BILLING"},
        {"21, 2", "DEMO", number(21, 2), "Statement of Account Patients Ledger", "\\Reports\\SOA_CompleteDepartmental.rpt",
         ledger.c_str(), true, "BILLING"},
        {"21, 0", "DEMO", number(21, 0), "Statement of Account Patients Ledger", "\\Reports\\SOACompleteMedicare.rpt",
         ledger.c_str(), true, "BILLING"},
        {"21 without a patient row", "DEMO", number(21, 1, {{"IdNum", "9999"}}), nullptr, nullptr, ""},
        {"22", "DEMO", number(22, 0), "PHIC UNDERPAYMENT", "\\Reports\\UnpaidPHICUnderPayment.rpt",
         "@ACCOUNTNUM=C-1; @HOSPNUM=; @STARTDATE=03/01/2024; @ENDDATE=03/31/2024; ADDRESS=Calauan, Laguna; COMPANYNAME=ACME; USER=Ana; "
         "COLLECTIONOFFICER=Ben"},
        {"23", "DEMO", number(23, 0), "Report Document", "\\Reports\\ReportReasonUnderpayment.rpt", "ADMNUMBER=1001", false},
        {"24, 1", "DEMO", number(24, 1), "Medicare Refundable", "\\Reports\\RefundablePerOR.rpt",
         (std::string(receipt) + "; @ORNUMBER=OR-5").c_str(), false},
        {"24, 2 by voucher", "DEMO", number(24, 2, {{"PaymentByAPV", true}}), "Payment Register",
         "\\Reports\\HOVEK\\PaymentRegisterByAPV.rpt", (std::string(receipt) + "; @APVNUMBER=APV-3").c_str()},
        {"24, 2", "DEMO", number(24, 2), "Payment Register", "\\Reports\\HOVEK\\PaymentRegister.rpt",
         (std::string(receipt) + "; @ORNUMBER=OR-5").c_str()},
        {"24, 3", "DEMO", number(24, 3), "Schedule of Underpayment Per OR", "\\Reports\\ScheduleOfUnderPaymentPerOR.rpt",
         (std::string(receipt) + "; @ORNUMBER=OR-5").c_str()},
        {"24, 4", "DEMO", number(24, 4), "Payment Register", "\\Reports\\HOVEK\\PaymentRegisterAll.rpt",
         "TITLE=TITLE; @ORNUMBER=OR-5; HOSPITALNAME=Bayanihan General Hospital; HOSPITALADDRESS=Calauan, Laguna", false},
        {"24, 0 opens nothing", "DEMO", number(24, 0), nullptr, nullptr, ""},
    });
}

// ---------------------------------------------------------------- 25 to 37

TEST_P(MainCatalogueTest, LogbooksSummariesAndPartFive)
{
    // PageCount is empty and StartCount is "12" for the sake of report 34, 3, which gives each
    // count less one: an empty count is taken as 0 and gives PAGESTART=-1, and 12 gives
    // CASESTART=11. Numbers 25 and 26 pass the 12 as it is.
    const Inputs base = {{"StartDate", Start}, {"EndDate", End}, {"StartCount", "12"}, {"PageCount", ""},
                         {"PreviousMonth", 7}, {"Signatory", "ROSA"}, {"UserID", "U7"}, {"CompanyID", "D9"},
                         {"ORNumber", "OR-5"}, {"ReportDate", "03/02/2024"}};
    const auto number = [&](int what, int type, const Inputs &more = {}) { return numbered(base, what, type, more); };
    // Counts the logbook rows of E0001, the signed-in user, and not of U7 from the inputs. Being a
    // lambda, it asks the database anew at each call, so it can be used before and after a load.
    const auto logbookRows = [&] {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.Medic_LogBook WHERE UserID = 'E0001'")).toInt();
    };
    const char *period = "@STARTDATE=03/01/2024; @ENDDATE=03/31/2024";
    // ZORB has to come before QUMBA: the count that follows expects no rows, and the QUMBA load
    // fills the table for the same user. The two cases also differ in the names of the period's
    // parameters, without and with the @.
    check({{"25, 1 at ZORB: no statement, names without @", "ZORB", number(25, 1), "LogBook (First Part)",
            "\\Reports\\LogBook.rpt", "@USERID=E0001; STARTCOUNT=12 (number); STARTDATE=03/01/2024; ENDDATE=03/31/2024",
            false}});
    EXPECT_EQ(logbookRows(), 0);
    check({{"25, 1 at QUMBA: the statement, names with @", "QUMBA", number(25, 1), "LogBook (First Part)",
            "\\Reports\\LogBook.rpt", "@USERID=E0001; STARTCOUNT=12 (number); @STARTDATE=03/01/2024; @ENDDATE=03/31/2024",
            false}});
    EXPECT_EQ(logbookRows(), 2) << "claims 1001 and 1002 were discharged in March";
    // Number 26 gives three more values at JOX than elsewhere: @USERID, SIGNATORY and
    // CURRENTDISCH. Number 29 prints the user named in the inputs, U7, where number 25 gives the
    // signed-in E0001. The empty list of number 30 is an expectation too: the template opens and
    // no parameter is given a value. An unknown type of number 29 or 34 sets neither caption nor
    // template.
    check({
        {"25, 2 at JOX", "JOX", number(25, 2), "LogBook (Second Part)", "\\Reports\\LogBook2.rpt",
         "@USERID=E0001; STARTCOUNT=12 (number); STARTDATE=03/01/2024; ENDDATE=03/31/2024", false},
        {"26 at JOX", "JOX", number(26, 0), "Summary LogBook", "\\Reports\\Summary_LogBook.rpt",
         "STARTCOUNT=12 (number); @STARTDATE=03/01/2024; @ENDDATE=03/31/2024; PREVIOUSMONTH=7 (integer); @USERID=E0001; "
         "SIGNATORY=ROSA; CURRENTDISCH=0 (integer)",
         false},
        {"26 elsewhere", "DEMO", number(26, 0), "Summary LogBook", "\\Reports\\Summary_LogBook.rpt",
         "STARTCOUNT=12 (number); @STARTDATE=03/01/2024; @ENDDATE=03/31/2024; PREVIOUSMONTH=7 (integer)", false},
        {"27", "DEMO", number(27, 0), "MEDICARE PAYMENT REPORT", "\\Reports\\MedicarePaymentReportDetails.rpt",
         "@ORNUMBER=OR-5; @ORDATE=03/02/2024"},
        {"28", "DEMO", number(28, 0), "Doctors Patient With Philhealth", "\\Reports\\DoctorsPatientWithPhilhealth.rpt", period},
        {"29, 4", "DEMO", number(29, 4), "Medicare Deductions-Claims Report", "\\Reports\\HOVEK\\DailyMedicare.rpt",
         "USERID=U7; STARTDATE=03/01/2024; ENDDATE=03/31/2024", false},
        {"29, 5", "DEMO", number(29, 5), "Medicare Deductions-Claims Report", "\\Reports\\Summary_DailyMedicare.rpt",
         "USERID=U7; STARTDATE=03/01/2024; ENDDATE=03/31/2024", false},
        {"29, 7 opens nothing", "DEMO", number(29, 7), nullptr, nullptr, ""},
        {"30", "DEMO", number(30, 0), "LIST OF HOSPITAL CONSULTANTS", "\\Reports\\ListOfHospiltalConsultants.rpt", ""},
        {"31", "DEMO", number(31, 0), "Doctors Patient With Philhealth",
         "\\Reports\\DoctorsPatientWithPhilhealthPerDoctor.rpt", (std::string(period) + "; @DOCTORID=D9").c_str()},
        {"32", "DEMO", number(32, 0), "PHIC Licensing Report", "\\Reports\\PHICLicensingReport.rpt",
         (std::string(period) + "; PREPAREDBY= Clara Dizon ; LicensingServices:@STARTDATE=03/01/2024; "
                                "LicensingServices:@ENDDATE=03/31/2024")
             .c_str()},
        {"33", "DEMO", number(33, 0), "PHIC Payment Summary", "\\Reports\\HOVEK\\ReportPHICPaymentSummary.rpt", period},
        {"34, 1", "DEMO", number(34, 1), "Admission Logbook", "\\Reports\\PHICLogbook_Admission.rpt", period, true, "MEDICARE"},
        {"34, 2", "DEMO", number(34, 2), "Emergency Room Logbook", "\\Reports\\PHICLogbook_EmergencyRoom.rpt", period, true,
         "MEDICARE"},
        {"34, 3", "DEMO", number(34, 3), "Admission Logbook", "\\Reports\\DailyAdmissionLogbook.rpt",
         (std::string(period) + "; PAGESTART=-1 (number); CASESTART=11 (number)").c_str(), true, "MEDICARE"},
        {"34, 4", "DEMO", number(34, 4), "Discharge Logbook", "\\Reports\\HOVEK\\DischargeList.rpt", period, true, "MEDICARE"},
        {"34, 5 opens nothing", "DEMO", number(34, 5), nullptr, nullptr, ""},
        {"36", "DEMO", number(36, 0), "PHILHEALTH QUALITY OBJECTIVE REPORT", "\\Reports\\rptQualityObjective.rpt", period},
    });

    // Number 35 reads the monthly summary last printed.
    const Case summary{"35", "DEMO", number(35, 0), "Summary of Activities for the Month",
                       "\\Reports\\SummaryOfActivitiesForTheMonth.rpt", ""};
    // Has to run while gSummary is still untouched. The eight parameters are expected all the
    // same, each as empty text, so the report opens before any summary was printed.
    check({{"35 before a summary was printed", "DEMO", number(35, 0), "Summary of Activities for the Month",
            "\\Reports\\SummaryOfActivitiesForTheMonth.rpt",
            "MONTH=; PREVMONTH=; ADMITTED=; NHIP=; DISCHARGED=; REMAINING=; DIRECTOR=; TOTALDISCHARGES="}});
    // A reference, so the assignments below change the shared summary that the next load reads.
    // The counts are texts as well, and so number 35 gives ADMITTED=40 without a kind.
    clsSummary &printedSummary = globals().gSummary;
    printedSummary.Month = QStringLiteral("March 2024");
    printedSummary.PrevMonth = QStringLiteral("12");
    printedSummary.Admitted = QStringLiteral("40");
    printedSummary.NHIP = QStringLiteral("30");
    printedSummary.Discharged = QStringLiteral("35");
    printedSummary.Remaining = QStringLiteral("17");
    printedSummary.Director = QStringLiteral("Dr. Ramos");
    printedSummary.TotalDischarges = QStringLiteral("52");
    // run only loads; it does not compare the empty value list written in the case. The comparison
    // with the new values follows on the next line through given and expected.
    const auto load = run(summary, true);
    EXPECT_EQ(given(*load), expected("MONTH=March 2024; PREVMONTH=12; ADMITTED=40; NHIP=30; DISCHARGED=35; REMAINING=17; "
                                    "DIRECTOR=Dr. Ramos; TOTALDISCHARGES=52"));

    // Part V: the amounts come formatted and are read whole.
    const Inputs part5 = {{"WhatReport", 37}, {"Title", "Y"}, {"IdNum", "1001"}, {"TotalPF", "2,500.75"},
                          {"TotalDeduction", ""}, {"OffCap", "Chief"}, {"Signatory", "ROSA"}};
    // Returns a copy of part5 with the member type added, so the calls do not affect each other.
    // part5 itself has no MedicType; the type is what selects the template.
    auto medic = [&](const char *type) {
        Inputs in = part5;
        in.push_back({"MedicType", type});
        return in;
    };
    // The two amounts are texts in the inputs and numbers here: "2,500.75" loses its separator and
    // becomes 2500.75, and the empty deduction becomes 0. TotalDeduction is the one that fills
    // TOTALCASHMEDS.
    const char *values = "OPTIONTYPE=Y; @IDNUM=1001; TOTALPF=2500.75 (number); TOTALCASHMEDS=0 (number); CAPACITY=Chief; "
                         "SIGNATORY=ROSA";
    // The caption is set before the member type is looked at, so the last two cases keep "Part V"
    // and yet open no template. The type is compared as it stands: " 1" is not "1".
    check({
        {"37, 1", "DEMO", medic("1"), "Part V", "\\Reports\\Part5.rpt", values},
        {"37, 2", "DEMO", medic("2"), "Part V", "\\Reports\\Part5new.rpt", values},
        {"37, 3", "DEMO", medic("3"), "Part V", "\\Reports\\Part5_Blank.rpt", values},
        {"37, 4", "DEMO", medic("4"), "Part V", "\\Reports\\Part5newPreprinted.rpt", values},
        {"37, 5", "DEMO", medic("5"), "Part V", "\\Reports\\Part4And5.rpt", values},
        {"37 with a blank before 1 opens nothing", "DEMO", medic(" 1"), "Part V", nullptr, ""},
        {"37 with no member type opens nothing", "DEMO", medic(""), "Part V", nullptr, ""},
    });
    Inputs plain = medic("1");
    // part5 already holds an empty TotalDeduction, and this adds a second entry of that name. The
    // later entry counts, as the expected 1234.5 shows; the trailing zero goes because the value
    // is a number.
    plain.push_back({"TotalDeduction", "1234.50"});
    check({{"37, amounts without separators", "DEMO", plain, "Part V", "\\Reports\\Part5.rpt",
            "OPTIONTYPE=Y; @IDNUM=1001; TOTALPF=2500.75 (number); TOTALCASHMEDS=1234.5 (number); CAPACITY=Chief; "
            "SIGNATORY=ROSA"}});
    // Again a later entry that replaces an earlier one. An amount must be readable as a whole, so
    // "12A" makes the load fail here, whereas a StartCount of "12A" in number 7 is cut to 12.
    plain.push_back({"TotalPF", "12A"});
    check({{"37, a fee that is no amount fails", "DEMO", plain, "Part V", nullptr, ""}});
}

// ---------------------------------------------------------------- 38 to 53

TEST_P(MainCatalogueTest, LedgersClaimPagesAndTransmittalReports)
{
    // The values are chosen so that a mix-up shows. CompanyID is D9 and DoctorID D8, because
    // number 46 takes its doctor from the first and number 48 from the second. strtype starts as
    // "7", so that a load which writes its own code into it can be told from one which leaves it.
    const Inputs base = {{"StartDate", Start}, {"EndDate", End}, {"IdNum", "1001"}, {"UserID", "U7"},
                         {"PatientName", "CRUZ"}, {"TotalDeduction", "900.00"}, {"TotalPF", "100.00"}, {"HospNum", "H1"},
                         {"RoomID", "W1-02"}, {"CompanyID", "D9"}, {"DoctorID", "D8"}, {"Title", "UNTAGGED CLAIMS"},
                         {"MedicType", "1"}, {"strtype", "7"}};
    const auto number = [&](int what, int type, const Inputs &more = {}) { return numbered(base, what, type, more); };
    const char *period = "@STARTDATE=03/01/2024; @ENDDATE=03/31/2024";
    // Report 39, 2 must stay the last case of this call. The line after it reads the inputs this
    // load left behind, and another case would put its own in their place.
    check({
        {"38", "DEMO", number(38, 0), "FORM 3", "\\Reports\\NewClaimForm3.rpt", "@IDNUM=1001"},
        {"39, 2 writes its code", "DEMO", number(39, 2), "RADIOTHERAPY PATIENT LEDGER", "\\Reports\\MedicHemoReport.rpt",
         "@IDNUM=1001; @TYPE=2"},
    });
    // The load wrote "2" over the "7" of the inputs, so the code is changed in the shared inputs
    // and not just in the value given as @TYPE.
    EXPECT_EQ(frmViewInputs().text(QStringLiteral("strtype")), QStringLiteral("2")) << "kept after the load";
    // Report 39, 0 is the opposite of the type 2 above: it sets no caption, passes on the strtype
    // "7" from the inputs and adds the period. Number 47 shows that an empty title gives an empty
    // caption, written "", which is not the same as no caption, written nullptr. Number 50 gives
    // the end date only for type 3, though types 3 and 0 share a template. Number 44 reads the
    // claim's account and stay at QJ only.
    check({
        {"39, 0 keeps the caption and strtype", "DEMO", number(39, 0), nullptr, "\\Reports\\MedicHemoReport.rpt",
         "@IDNUM=1001; @TYPE=7; @STARTDATE=03/01/2024; @ENDDATE=03/31/2024"},
        {"40, 3", "DEMO", number(40, 3), "CHEMOTHERAPY PATIENT LEDGER", "\\Reports\\MedicHemoPatientReport.rpt", "@TYPE=3"},
        {"40, 1", "DEMO", number(40, 1), "HEMODIALYSIS PATIENT LEDGER", "\\Reports\\MedicHemoPatientReport.rpt", "@TYPE=1"},
        {"41", "DEMO", number(41, 0), "STATUS OF CLAIMS", "\\Reports\\rptClaimStatus.rpt", period},
        {"42 has no end date", "DEMO", number(42, 0, {{"strtype", "F"}}), "FILED MEDICARE CLAIMS", "\\Reports\\Form1Rep.rpt",
         "@STARTDATE=03/01/2024; @TYPE=F"},
        {"43", "DEMO", number(43, 0), "DAILY DISCHARGES", "\\Reports\\HOVEK\\DailyDischargeList.rpt", "REPORTDATE=03/01/2024",
         true, "MEDICARE"},
        {"44 at QJ", "QJ", number(44, 0), "Form 3 and 4", "\\Reports\\PartialPart3And4.rpt",
         "@STRIDNUM=1001; @STRUSERID=U7; PATIENTNAME=CRUZ; IDNUM=1001; TOTALDEDUCTION=900.00; TOTALPF=100.00; HOSPNUMBER=H1; "
         "ROOMID=W1-02; ACCOUNTNUM=ACC-7; CONFINEMENT=03/01/2024 - 03/04/2024; ADMDATE=03/01/2024 08:05 am; "
         "DCRDATE=03/04/2024 02:30 pm"},
        {"44 elsewhere", "WQT", number(44, 0), "Form 3 and 4", "\\Reports\\PartialPart3And4.rpt",
         "@STRIDNUM=1001; @STRUSERID=U7; PATIENTNAME=CRUZ; IDNUM=1001; TOTALDEDUCTION=900.00; TOTALPF=100.00"},
        {"45", "DEMO", number(45, 0), "Final Diagnosis", "\\Reports\\NewClaimDiagnosis.rpt", "@IDNUM=1001"},
        {"46", "DEMO", number(46, 0), "Final Diagnosis", "\\Reports\\NewClaimServices.rpt", "@IDNUM=1001; @DOCTORID=D9"},
        {"47 takes its caption from the title", "DEMO", number(47, 0), "UNTAGGED CLAIMS", "\\Reports\\UntaggedClaims.rpt",
         period},
        {"47 with an empty title", "DEMO", number(47, 0, {{"Title", ""}}), "", "\\Reports\\UntaggedClaims.rpt", period},
        {"48", "DEMO", number(48, 0), "Final Diagnosis", "\\Reports\\NewClaimDischarges.rpt",
         "@IDNUM=1001; STARTDATE=03/01/2024; ENDDATE=03/31/2024; @DOCID=D8"},
        {"49, 1", "DEMO", number(49, 1), "UNPRINTED CLAIMS", "\\Reports\\UntransmittedClaims.rpt",
         (std::string(period) + "; @TYPE=UNTAGGED CLAIMS").c_str()},
        {"49, 0", "DEMO", number(49, 0), "UNPRINTED CLAIMS", "\\Reports\\UnPrintedClaims.rpt",
         (std::string(period) + "; @TYPE=UNTAGGED CLAIMS").c_str()},
        {"50, 3 with both dates", "DEMO", number(50, 3), "MONTHLY TRANSMITTAL REPORT",
         "\\Reports\\MonthlyTransmittalListSummary.rpt", period},
        {"50, 0 with its start only", "DEMO", number(50, 0), "MONTHLY TRANSMITTAL REPORT",
         "\\Reports\\MonthlyTransmittalListSummary.rpt", "@STARTDATE=03/01/2024"},
        {"50, 1", "DEMO", number(50, 1), "MONTHLY TRANSMITTAL REPORT", "\\Reports\\MonthlyTransmittalRepDetails.rpt",
         "@STARTDATE=03/01/2024"},
        {"51 gives nothing", "DEMO", number(51, 0), "TRANSMITTAL QUALITY OBJECTIVE REPORT", "\\Reports\\rptTransmittalQO.rpt", ""},
        {"52", "DEMO", number(52, 0), "MONTHLY STATISTIC REPORT", "\\Reports\\rptMonthlyStatistic.rpt", period},
        {"53", "DEMO", number(53, 0), "POSSIBLE MEDICARE BENIFIT", "\\Reports\\UnpaidCharges.rpt",
         "@STRSTARTDATE=03/01/2024; @STRENDDATE=03/31/2024; @STRMEDTYPE=1; @STRTYPE=UNTAGGED CLAIMS"},
    });
}

// ---------------------------------------------------------------- 54 to 72

TEST_P(MainCatalogueTest, StatusReportsClaimFormThreeAndDailyReports)
{
    // PageCount "1" and StartCount "12A" are meant for number 69, which reads the leading digits
    // and gives each count less one: 1 becomes PAGESTART=0 and 12 becomes CASESTART=11. Its second
    // case empties both and expects -1 twice.
    const Inputs base = {{"StartDate", Start}, {"EndDate", End}, {"IdNum", "1001"}, {"UserID", "U7"},
                         {"PatientName", "CRUZ"}, {"TotalDeduction", "900.00"}, {"TotalPF", "100.00"},
                         {"Title", "In-Patient"}, {"MedicType", "1"}, {"RevenueID", "LB"}, {"PageCount", "1"},
                         {"StartCount", "12A"}};
    const auto number = [&](int what, int type, const Inputs &more = {}) { return numbered(base, what, type, more); };
    const char *period = "@STARTDATE=03/01/2024; @ENDDATE=03/31/2024";
    // Builds the list of number 54 for one report type, which is passed as text since its blanks
    // matter. The result is a std::string of its own, so it does not depend on the QString it was
    // made from.
    const auto status = [](const char *type) {
        return QStringLiteral("STARTDATE=03/01/2024; ENDDATE=03/31/2024; REPORTTYPE=%1; PATIENTTYPE=In-Patient; MEDICTYPE=1; "
                              "STRUSERID=E0001")
            .arg(QLatin1String(type))
            .toStdString();
    };
    // REPORTTYPE carries a leading blank where the number has no minus sign: 1 is given as " 1"
    // and 14 as " 14", but -1 as "-1". The blank is part of the expected value.
    const std::string status1 = status(" 1"), status5 = status(" 5"), status14 = status(" 14"), statusMinus = status("-1");
    std::string status9All = status(" 9");
    // The 11 is the length of "MEDICTYPE=1", so that whole entry is replaced and the rest of the
    // list stays. If the text above were reworded and the search found nothing, replace would
    // throw std::out_of_range.
    status9All.replace(status9All.find("MEDICTYPE=1"), 11, "MEDICTYPE=ALL");
    const char *parts = "@STRIDNUM=1001; @STRUSERID=U7; PATIENTNAME=CRUZ; IDNUM=1001; TOTALDEDUCTION=900.00; TOTALPF=100.00";
    // For number 61 the signatory depends on the site: TXAV gives both values for claims 1001 and
    // 1002, and DEMO gives neither for the same claim 1001.
    const std::string partsSigned = std::string(parts) + "; SIGNATORY=Rosa Manalo; CAPACITY=Chief of Hospital";
    // The caption of number 54 follows the type and mostly ends in the member type, as in
    // "Underpaid Claims - 1"; type 1 has a fixed one. Types 14 and -1 share caption and template
    // and differ in REPORTTYPE alone. Number 61 needs the admission date to choose its form, so
    // claim 9999 ends without a caption. Number 65 without a dialog still opens and gives empty
    // values. In number 69 the report type itself is passed on, as @OPTION.
    check({
        {"54, 1", "DEMO", number(54, 1), "UNPAID ACCOUNTS", "\\Reports\\rptReceivableStatus.rpt", status1.c_str()},
        {"54, 5", "DEMO", number(54, 5), "Underpaid Claims - 1", "\\Reports\\rptPaymentStatus.rpt", status5.c_str()},
        {"54, 9", "DEMO", number(54, 9, {{"MedicType", "ALL"}}), "Overpaid Claims - Individual Accounts - ALL",
         "\\Reports\\rptPaymentStatus.rpt", status9All.c_str()},
        {"54, 13", "DEMO", number(54, 13), "Fully Paid Claims - Company Accounts - 1", "\\Reports\\rptPaymentStatus.rpt",
         status(" 13").c_str()},
        {"54, 14", "DEMO", number(54, 14), "Receivable Status - 1", "\\Reports\\rptReceivableStatus.rpt", status14.c_str()},
        {"54, -1", "DEMO", number(54, -1), "Receivable Status - 1", "\\Reports\\rptReceivableStatus.rpt", statusMinus.c_str()},
        {"55", "DEMO", number(55, 0), "Medicare Payment By Individual", "\\Reports\\rptPaymentByIndividual.rpt", "@IDNUM=1001"},
        {"56", "DEMO", number(56, 0), "Doctors Services Performed", "\\Reports\\NewClaimServicePerformed.rpt", "@IDNUM=1001"},
        {"59", "DEMO", number(59, 0), "PHIC LAPSING SCHEDULER", "\\Reports\\PHICLapsingScheduler.rpt", period},
        {"60", "DEMO", number(60, 0), "PHARMACY CHARGES", "\\Reports\\CompensableDrugsbyPatient.rpt", "@IDNUM=1001"},
        {"61 before the forms date", "TXAV", number(61, 0, {{"IdNum", "1003"}}), "Form 3 and 4", "\\Reports\\Part3And4New.rpt",
         "@STRIDNUM=1003; @STRUSERID=U7; PATIENTNAME=CRUZ; IDNUM=1003; TOTALDEDUCTION=900.00; TOTALPF=100.00"},
        {"61 at TXAV with a package", "TXAV", number(61, 0), "Form 2 and 3", "\\Reports\\Part2And3.rpt", partsSigned.c_str()},
        {"61 at TXAV without one", "TXAV", number(61, 0, {{"IdNum", "1002"}}), "Form 2 and 3", "\\Reports\\Part2And3_OLD.rpt",
         "@STRIDNUM=1002; @STRUSERID=U7; PATIENTNAME=CRUZ; IDNUM=1002; TOTALDEDUCTION=900.00; TOTALPF=100.00; "
         "SIGNATORY=Rosa Manalo; CAPACITY=Chief of Hospital"},
        {"61 elsewhere", "DEMO", number(61, 0), "Form 2 and 3", "\\Reports\\Part2And3.rpt", parts},
        {"61 without an admission date", "DEMO", number(61, 0, {{"IdNum", "9999"}}), nullptr, nullptr, ""},
        {"62 gives nothing", "DEMO", number(62, 0), "Nearly Elapsed Claims", "\\Reports\\NearlyElapsedClaims.rpt", ""},
        {"63", "DEMO", number(63, 0), "PHIC LAPSING SCHEDULER DETAILED", "\\Reports\\PHICLapsingDetailed.rpt", period},
        {"64, 1", "DEMO", number(64, 1), "Claim Form 3", "\\Reports\\NewClaimForm3_Front.rpt", "@IDNUM=1001", false},
        {"64, 3", "DEMO", number(64, 3), "Claim Form 3", "\\Reports\\NewClaimForm3MCP.rpt", "@IDNUM=1001", false},
        {"64, 4", "DEMO", number(64, 4), "Claim Form 3", "\\Reports\\NewClaimForm3NonMCP.rpt", "@IDNUM=1001", false},
        {"64, 6", "DEMO", number(64, 6), "Claim Form 3", "\\Reports\\NewClaimForm3PCR_2013.rpt", "@IDNUM=1001", false},
        {"64, 7", "DEMO", number(64, 7), "Claim Form 3", "\\Reports\\NewClaimForm3MCP_2013.rpt", "@IDNUM=1001", false},
        {"64, 5", "DEMO", number(64, 5), "Claim Form 3", "\\Reports\\NewClaimForm3_Back.rpt", "@IDNUM=1001", false},
        {"65 without its dialog", "DEMO", number(65, 0), "Monthly Reports Operation", "\\Reports\\MonthlyReportOperation.rpt",
         "@DATE=; @SECTIONID=", false},
        {"66 gives the caller's user", "DEMO", number(66, 0), "Medicare Items", "\\Reports\\MedicareItemsDetailed.rpt",
         "@IDNUM=1001; @USERID=U7; PATIENTNAME=CRUZ; IDNUM=1001", false},
        {"67, 1", "DEMO", number(67, 1), "Daily Medicare Census (In-Patient)", "\\Reports\\DailyMedicareCensus.rpt", period,
         false, "Medicare", false},
        {"67, 2", "DEMO", number(67, 2), "Daily Medicare Census (Out-Patient)", "\\Reports\\DailyMedicareCensusOP.rpt", period,
         false, "Medicare", false},
        {"68, 2", "DEMO", number(68, 2), "Payment Summary for Doctors", "\\Reports\\PaymentSummaryReportForDoctors.rpt",
         "HOSPITALNAME=Bayanihan General Hospital; HOSPITALADDRESS=Calauan, Laguna; @STARTDATE=03/01/2024; @ENDDATE=03/31/2024",
         false},
        {"68, 3", "DEMO", number(68, 3), "Payment Summary for Doctors",
         "\\Reports\\HOVEK\\PaymentSummaryReportForDoctorsAll.rpt",
         "HOSPITALNAME=Bayanihan General Hospital; HOSPITALADDRESS=Calauan, Laguna; @STARTDATE=03/01/2024; @ENDDATE=03/31/2024",
         false},
        {"68, 4 opens nothing", "DEMO", number(68, 4), nullptr, nullptr, ""},
        {"69", "DEMO", number(69, 3), "Logbook", "\\Reports\\MedicDailyReportsLogbook_Laboratory.rpt",
         "@STARTDATE=03/01/2024; @ENDDATE=03/31/2024; @REVENUEID=LB; PAGESTART=0 (number); CASESTART=11 (number); "
         "@OPTION=3 (number)",
         false},
        {"69 with empty counts", "DEMO", number(69, 1, {{"PageCount", ""}, {"StartCount", ""}}), "Logbook",
         "\\Reports\\MedicDailyReportsLogbook_Laboratory.rpt",
         "@STARTDATE=03/01/2024; @ENDDATE=03/31/2024; @REVENUEID=LB; PAGESTART=-1 (number); CASESTART=-1 (number); "
         "@OPTION=1 (number)",
         false},
        {"70, 0", "DEMO", number(70, 0), "List of Untransmitted Claims", "\\Reports\\NotYetTransmitted_byDoctor.rpt", period,
         false},
        {"71", "DEMO", number(71, 0), "Monthly Classification of Medicare Claims", "\\Reports\\MedicareClaimsClassification.rpt",
         "@STRSTARTDATE=03/01/2024; @STRENDDATE=03/31/2024", false},
        {"72", "DEMO", number(72, 0), "Form 3 and 4 New Born", "\\Reports\\Part3And4NewBorn.rpt",
         "@STRIDNUM=1001; @STRUSERID=U7; PATIENTNAME=CRUZ; IDNUM=1001; TOTALDEDUCTION=900.00; TOTALPF=100.00"},
    });
    // The statement of number 57 runs, then its patient row.
    check({{"57", "DEMO", number(57, 0), "Summarized Statement Of Accounts", "\\Reports\\SOA_Summarized_Columns_PHIC.rpt",
            "@IDNUM=1001; @ACCOUNTNUM=ACC-7; ACCOUNTNUM=ACC-7; AGE=63; HOSPADD=Calauan, Laguna; PXNAME=CRUZ, JUAN DELA; "
            "ADDRESS=; COMPANY=; HOSPNUM=H1; ADMDATE=03/01/2024; DCRDATE=03/04/2024; ROOM=W1-02; RATE=; ADMTIME=08:05 AM; "
            "DCRTIME=02:30 PM; REMARKS=; FORWARDEDBALANCE=0 (integer); @COMPLETE=Y; @USERID=E0001; DOCTOR=D9; "
            "GUARANTEE=(null); HOSPITALTIN=; HOSPITALTELNO=; CASETYPE=; USER= Clara Dizon ; ReportFooter:@IDNUM=1001",
            true, "BILLING"},
           {"57 without a patient row", "DEMO", number(57, 0, {{"IdNum", "9999"}}), nullptr, nullptr, ""}});
    // The rows are stored under E0001, the signed-in user, though the inputs name U7. More than
    // zero is enough here: it proves that the statement ran for claim 1001, without fixing how
    // many lines it makes.
    EXPECT_GT(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Billing.tbBillSOASummary WHERE IDNum = '1001' "
                                         "AND UserID = 'E0001'"))
                  .toInt(),
              0);
    // Number 65 reads the operating-room dialog behind it.
    Dialog dialog;
    // The dialog goes in as the last argument of run. The nullptr and empty fields of this case
    // are not compared; only the values on the next line are, and they replace the empty @DATE and
    // @SECTIONID expected without a dialog.
    const auto load = run({"65", "DEMO", {{"WhatReport", 65}}, nullptr, nullptr, ""}, true, &dialog);
    EXPECT_EQ(given(*load), expected("@DATE=03/15/2024; @SECTIONID=OR"));
}

// ---------------------------------------------------------------- 58, 73 to 91

TEST_P(MainCatalogueTest, SummarizedStatementsAllCaseRatesPagesAndForms)
{
    // DocCount, SurCount and Anecount are texts and become the three positions of the acr list.
    // DocCount1 to DocCount3 are integers, which is why @DOCPOSITION1 to @DOCPOSITION3 are
    // expected with the kind (integer).
    const Inputs base = {{"IdNum", "1001"}, {"UserID", "U7"}, {"StartDate", Start}, {"EndDate", End}, {"YearNumber", 2023},
                         {"DocCount", "1"}, {"SurCount", "2"}, {"Anecount", "1"}, {"SignatoryID", "S1"},
                         {"DocCount1", 1}, {"DocCount2", 2}, {"DocCount3", 1}};
    const auto number = [&](int what, int type, const Inputs &more = {}) { return numbered(base, what, type, more); };
    // One list for all six templates of number 58. DOCTOR is a name here and not the ID D9, so the
    // doctor's row inserted below must be in the database before check runs.
    const char *summary =
        "@IDNUM=1001; @ACCOUNTNUM=ACC-7; ACCOUNTNUM=ACC-7; AGE=63; HOSPADD=Calauan, Laguna; PXNAME=CRUZ, JUAN DELA; "
        "ADDRESS=; COMPANY=; HOSPNUM=H1; ADMDATE=03/01/2024; DCRDATE=03/04/2024; ROOM=W1-02; RATE=; ADMTIME=08:05 AM; "
        "DCRTIME=02:30 PM; REMARKS=; FORWARDEDBALANCE=0 (integer); @COMPLETE=Y; @USERID=E0001; DOCTOR=CRUZ, JUAN DELA; "
        "GUARANTEE=(null); HOSPITALTIN=; HOSPITALTELNO=; CASETYPE=; USER= Clara Dizon ; ReportFooter:@IDNUM=1001";
    // The attending physician's name is read from the doctors' file.
    db().execute(QStringLiteral("INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName, MiddleName) "
                                "VALUES ('D9', 'CRUZ', 'JUAN', 'DELA')"));
    const char *caption = "Summarized Statement Of Accounts";
    const char *acr = "@IDNUM=1001; @PHYSICIANPOSITION=1; @SURGEONPOSITION=2; @ANESTHESIOLOGISTPOSITION=1";
    // @IDNUM stands in this list twice, once at the start of acr and once at the end. Both are
    // meant: the value is given two times, and removing one would change what is compared.
    const std::string csf = std::string("@SIGNATORYID=S1; @DOCPOSITION1=1 (integer); @DOCPOSITION2=2 (integer); "
                                        "@DOCPOSITION3=1 (integer); @USERID=U7; ") + acr + "; @IDNUM=1001";
    const std::string forms = std::string("@USERID=U7; ") + acr + "; @IDNUM=1001";
    // Claims 1001 and 1002 lie on the two sides of number 73's limit. The first was admitted on
    // 03/01/2024 and gets the All Case Rates form, so that day itself counts; the second came in
    // on 02/29/2024 and gets the older form with the older form's values. Number 58 reads the
    // patient row before it sets its caption, so claim 9999 has none, while type 7 has the caption
    // but no template.
    check({
        {"58, 1", "DEMO", number(58, 1), caption, "\\Reports\\SOA_Summarized_Columns_PHIC_New.rpt", summary, true, "BILLING"},
        {"58, 2", "DEMO", number(58, 2), caption, "\\Reports\\SOA_Summarized_Columns_PHIC.rpt", summary, true, "BILLING"},
        {"58, 3", "DEMO", number(58, 3), caption, "\\Reports\\SOA_Summarized_Columns_PHIC_New_preprinted.rpt", summary, true,
         "BILLING"},
        {"58, 4", "DEMO", number(58, 4), caption, "\\Reports\\SOA_Summarized_Columns_PHIC_New_SPLIT.rpt", summary, true,
         "BILLING"},
        {"58, 5", "DEMO", number(58, 5), caption, "\\Reports\\SOA_Summarized_Columns_PHIC_SPLIT.rpt", summary, true, "BILLING"},
        {"58, 6", "DEMO", number(58, 6), caption,
         "\\Reports\\SOA_Summarized_Columns_PHIC_New_Split_VAT_NewFormat_PNF.rpt", summary, true, "BILLING"},
        {"58, 7 sets its caption and opens nothing", "DEMO", number(58, 7), caption, nullptr, ""},
        {"58 without a patient row", "DEMO", number(58, 1, {{"IdNum", "9999"}}), nullptr, nullptr, ""},
        {"73 admitted on the All Case Rates date", "KSV", number(73, 0), "Form 3 and 4", "\\Reports\\Part3And4ACR.rpt", acr},
        // A claim before the All Case Rates forms gets the page number 2 opens for it.
        {"73 a day earlier", "KSV", number(73, 0, {{"IdNum", "1002"}}), "Form 2 and 3", "\\Reports\\Part2And3.rpt",
         "@STRIDNUM=1002; @STRUSERID=U7; ACCOUNTNUM=ACC-7; ADMDATE=02/29/2024 09:00 pm; "
         "CONFINEMENT=02/29/2024 - 03/02/2024; DCRDATE=03/02/2024 09:00 am; HOSPNUMBER=; IDNUM=1002; PATIENTNAME=; "
         "ROOMID=; TOTALDEDUCTION=; TOTALPF="},
        {"74", "DEMO", number(74, 0), "PPR(Proccess Performance Report)", "\\Reports\\ProcessPerformance.rpt", "@DATE=2023",
         false},
        {"74 with no year", "DEMO", number(74, 0, {{"YearNumber", 0}}), "PPR(Proccess Performance Report)",
         "\\Reports\\ProcessPerformance.rpt", "@DATE=0", false},
        {"77", "DEMO", number(77, 0), "Form 3 and 4", "\\Reports\\Part3And4ACR_Blank.rpt", "", false},
        {"86, 1", "DEMO", number(86, 1), "Claim Signature Form - Blank", "\\Reports\\CSFComplete_Blank.rpt", csf.c_str()},
        {"86, 3", "DEMO", number(86, 3), "Claim Signature Form - Pre-printed Part 1,2,3 and 5",
         "\\Reports\\CSF_Prt1235Pre-printed.rpt", csf.c_str()},
        {"86, 5", "DEMO", number(86, 5), "Claim Signature Form - Pre-printed Complete", "\\Reports\\CSF_CompletePre-printed.rpt",
         csf.c_str()},
        {"90, 1", "DEMO", number(90, 1), "Claim Form 4 - Page 1", "\\Reports\\ClaimForm4Page1.rpt", forms.c_str()},
        {"90, 4", "DEMO", number(90, 4), "Course In The Ward", "\\Reports\\DrugsandMeds_CF4.rpt", forms.c_str()},
        {"90, 5 opens nothing", "DEMO", number(90, 5), nullptr, nullptr, ""},
        {"91, 1", "DEMO", number(91, 1), "Claim Form 1 - Template", "\\Reports\\ClaimForm1ACR_Template.rpt", forms.c_str()},
        {"91, 2", "DEMO", number(91, 2), "Claim Form 1 - Complete", "\\Reports\\ClaimForm1ACR.rpt", forms.c_str()},
        {"91, 3 opens nothing", "DEMO", number(91, 3), nullptr, nullptr, ""},
    });
    // Number 86 prepared the doctor rows with the caller's user, also when
    // its report type opens nothing.
    db().execute(QStringLiteral("DELETE FROM Medicare.Medic_DumpDoctors"));
    // The table was emptied just before, because the earlier cases of number 86 wrote to it. A row
    // found afterwards can only come from this load, which sets no caption and opens no template.
    check({{"86, 6 opens nothing", "DEMO", number(86, 6), nullptr, nullptr, ""}});
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.Medic_DumpDoctors WHERE IDNum = '1001' "
                                         "AND UserID = 'U7'"))
                  .toInt(),
              1);

    // The period reports by the patient type of the dialog behind them.
    Dialog dialog;
    // Loads one number with the dialog set to the given patient type and returns the caption with
    // the template's name. A load that fails returns its caption with an empty name, so one
    // comparison covers both outcomes. The return type is spelled out because the braces in the
    // return statements could not supply it.
    const auto byType = [&](int what, const QString &type) -> std::pair<QString, QString> {
        dialog.type = type;
        // failure_ keeps its text from one load to the next. Without clearing it, a load that
        // succeeds after a failed one would be taken for a failure and return no template.
        failure_.clear();
        const auto load = run({"", "DEMO", number(what, 0), nullptr, nullptr, ""}, true, &dialog);
        if (!failure_.isEmpty())
            return {load->caption.value_or(QString()), QString()};
        // Compared only for a load that opened its template. The expected period is the same for
        // all four numbers: the dialog's patient type chooses the template and is not given as a
        // parameter.
        EXPECT_EQ(given(*load), expected("@STARTDATE=03/01/2024; @ENDDATE=03/31/2024"));
        return {load->caption.value_or(QString()), load->templateName};
    };
    using Pair = std::pair<QString, QString>;
    EXPECT_EQ(byType(75, QStringLiteral("All")),
              Pair("List of Untransmitted Claims", "\\Reports\\KSV\\NotYetTransmittedAll.rpt"));
    EXPECT_EQ(byType(76, QStringLiteral("Dialysis")),
              Pair("List of Untransmitted Claims", "\\Reports\\KSV\\NotYetTransmitted_byDoctorHemo.rpt"));
    EXPECT_EQ(byType(78, QStringLiteral("Inpatient")),
              Pair("Payment Summary - Doctors Fee", "\\Reports\\KSV\\PaymentSummaryPF_Inpatient.rpt"));
    EXPECT_EQ(byType(79, QStringLiteral("Outpatient")),
              Pair("Payment Summary Detailed- Doctors Fee", "\\Reports\\KSV\\PaymentSummaryPFDetailed_Outpatient.rpt"));
    // The type is compared with its capital letter: "Inpatient" finds a template for number 78,
    // but "inpatient" finds none here, and an empty type none either. The caption is set in both
    // cases.
    EXPECT_EQ(byType(75, QStringLiteral("inpatient")), Pair("List of Untransmitted Claims", QString()));
    EXPECT_EQ(byType(75, QString()), Pair("List of Untransmitted Claims", QString()));
}

// The preparation of number 58 is one unit: when the statement's
// preparation fails, the discounts and HMO shares recorded before it in the
// same load are not left behind.
TEST_P(MainCatalogueTest, SummarizedStatementPreparesAllOrNothing)
{
    // This line and the two inserts after it give the preparation something to record for claim
    // 1001, a reduction of 100 and a pharmacy charge of 900. With an empty bill the discount table
    // might stay unchanged even if nothing were undone.
    db().execute(QStringLiteral("INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, ItemID, Quantity, Amount) "
                                "VALUES ('1001', 'CF', 'SC-20', 1, -100)"));
    db().execute(QStringLiteral("INSERT INTO Build_File.tbcoRevenueCode (RevenueID, ItemName, PHICCategory) "
                                "VALUES ('PH', 'PHARMACY', '2')"));
    db().execute(QStringLiteral("INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, ItemID, Quantity, Amount) "
                                "VALUES ('1001', 'PH', 'P1', 1, 900)"));
    // The discount of an earlier statement, which has to survive. Its 55 matches none of the
    // amounts billed above, so a row written by the failing load could not pass for it.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedSOADiscount (IDNum, Position, Amount) VALUES ('1001', '2', 55)"));
    // The statement's table is away for the load (and back for the next test).
    db().execute(QStringLiteral("ALTER TABLE Billing.tbBillSOASummary RENAME TO tbBillSOASummaryAway"));
    // Renames the table back in its destructor. ASSERT_EQ below leaves the function at once when
    // it fails, and a plain statement at the end would then be skipped and the table would stay
    // away for later tests. It is created after the renaming, so there is something to undo.
    struct Back {
        db::Database &db;
        ~Back() { db.execute(QStringLiteral("ALTER TABLE Billing.tbBillSOASummaryAway RENAME TO tbBillSOASummary")); }
    } back{db()};
    const Case c{"58, 1 with a failing preparation", "DEMO", {{"WhatReport", 58}, {"ReportType", 1}, {"IdNum", "1001"}},
                 nullptr, nullptr, ""};
    failure_.clear();
    run(c);
    // Makes sure that the load did fail. If it had gone through, the check of the discount table
    // would say nothing about undoing a half-finished preparation.
    EXPECT_FALSE(failure_.isEmpty());
    const db::Recordset kept = db().query(QStringLiteral("SELECT Position, Amount FROM Medicare.tbMedSOADiscount "
                                                         "WHERE IDNum = '1001'"));
    // An ASSERT and not an EXPECT, since the next line reads an amount from the row and needs one
    // to be there.
    ASSERT_EQ(kept.recordCount(), 1);
    EXPECT_EQ(kept.money(QStringLiteral("Amount")), num::Currency::fromWhole(55)) << "the earlier discount stays as it was";
}

// Number 58 copies the claim's HMO share afresh from the billing's HMO
// lines, in the claim's turn: what an earlier statement recorded for the
// claim is replaced, another claim's share (1002's, of the fixture) is left
// as it was.
TEST_P(MainCatalogueTest, SummarizedStatementRecordsItsOwnClaimsHmoShareAlone)
{
    db().execute(QStringLiteral("INSERT INTO Build_File.tbcoRevenueCode (RevenueID, ItemName, PHICCategory) "
                                "VALUES ('PH', 'PHARMACY', '2')"));
    // The charge of 900 is the billed item, and the HMO line inserted next covers 200 of it, for
    // the same revenue code and item. The test expects the 200 to be recorded, not the 900 and not
    // the difference of 700.
    db().execute(QStringLiteral("INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, ItemID, Quantity, Amount) "
                                "VALUES ('1001', 'PH', 'P1', 1, 900)"));
    db().execute(QStringLiteral("INSERT INTO Billing.tbBillHMOChargesDetailed (IDNum, RevenueID, ItemID, HMO) "
                                "VALUES ('1001', 'PH', 'P1', 200)"));
    // The share of an earlier statement, placed at position 2, where the new 200 arrives as well.
    // If the load added to it, the result would be 2=1199.00, and if it only inserted, there would
    // be a second entry; the expected single 2=200.00 rules out both.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedSOAHMO (IDNum, Position, DocCode, Amount) "
                                "VALUES ('1001', '2', '', 999)"));
    failure_.clear();
    run({"58, 1 with an HMO share", "DEMO", {{"WhatReport", 58}, {"ReportType", 1}, {"IdNum", "1001"}}, nullptr,
         nullptr, ""});
    // Checked before the shares, so that a failed load is reported as such and not just as an old
    // amount still in place.
    EXPECT_EQ(failure_, QString());
    // Lists a claim's shares as position=amount, for instance 2=200.00. The query orders them by
    // position, so the lists compare the same way on every run. The number of entries counts too,
    // because whole lists are compared.
    const auto shares = [&](const char *idNum) {
        QStringList out;
        const db::Recordset rs = db().query(QStringLiteral("SELECT Position, Amount FROM Medicare.tbMedSOAHMO "
                                                           "WHERE IDNum = ? ORDER BY Position"),
                                            {QString::fromLatin1(idNum)});
        for (const auto &row : rs.rows()) {
            // Wraps the single row in a record set with the same columns, so that its fields can
            // be read by name, with the money reader for the amount.
            const db::Recordset one(rs.columns(), {row});
            out << one.text(QStringLiteral("Position")) + u'=' +
                       fmt::formatAmount(one.money(QStringLiteral("Amount")), QStringLiteral("0.00"));
        }
        return out;
    };
    EXPECT_EQ(shares("1001"), QStringList{QStringLiteral("2=200.00")}) << "copied afresh from the billing";
    EXPECT_EQ(shares("1002"), QStringList{QStringLiteral("1=300.00")}) << "another claim's share kept";
}

// ---------------------------------------------------------------- the frame

TEST_P(MainCatalogueTest, NumbersWithoutAnEntryEndOnTheFailureMessage)
{
    // 4, 80 to 85 and 87 to 89 are gaps between numbers that do open a report; 0, -1 and 95 lie
    // outside the numbers used in the other tests. A number that gets a report of its own must be
    // taken off this list.
    for (int number : {4, 80, 81, 82, 83, 84, 85, 87, 88, 89, 0, 95, -1}) {
        SCOPED_TRACE(number);
        failure_.clear();
        const auto load = run({"", "DEMO", {{"WhatReport", number}}, nullptr, nullptr, ""});
        // The message is compared as a whole, number included, so -1 has to appear with its sign.
        // No caption may be set either, which the next line checks.
        EXPECT_EQ(failure_, QStringLiteral("There is no report for report number %1.").arg(number));
        EXPECT_FALSE(load->caption.has_value());
    }
    // openFailureText puts the viewer's fixed sentence in front of the message with no blank
    // between them, "assistance.There". The spelling is part of the expected text and must match
    // to the letter.
    EXPECT_EQ(openFailureText(viewerRules(nav::Viewer::frmView), QStringLiteral("There is no report for report number 4.")),
              QStringLiteral("Unable to open the report! Please contact EDP personell for assistance.There is no report "
                             "for report number 4."));
}

TEST_P(MainCatalogueTest, TablesLogOnToTheLoadsDatabase)
{
    // Loads a report without run, so that the template can hold a table at a location of the
    // test's choosing. Exceptions are not caught here: loadMainReport's ReportError reaches the
    // caller, which the case of a location without a "." relies on.
    const auto loadWith = [&](const QString &table, int number, int reportType = 0) {
        globals().gSiteCode = QStringLiteral("DEMO");
        // The inputs are one shared object, so values from the previous load would still be there.
        // Clearing comes first, and then only the five values needed here are set.
        frmViewInputs().clear();
        frmViewInputs().set(QStringLiteral("WhatReport"), number);
        frmViewInputs().set(QStringLiteral("IdNum"), QStringLiteral("1001"));
        frmViewInputs().set(QStringLiteral("ReportType"), reportType);
        frmViewInputs().set(QStringLiteral("StartDate"), QStringLiteral("03/01/2024"));
        frmViewInputs().set(QStringLiteral("EndDate"), QStringLiteral("03/31/2024"));
        auto load = std::make_unique<ViewerLoad>(frmViewInputs(), db());
        // The name asked for is ignored, so every number gets this same small template, with one
        // table of its own and one in a subreport. The subreport is called ChargesSummary.rpt
        // because number 1 looks for it by that name. The location is captured by copy, as the
        // function is stored in the load and outlives this call's argument.
        load->openTemplate = [table](const QString &) {
            return report::Report::fromText(QStringLiteral("table T = %1\n"
                                                           "subreport \"ChargesSummary.rpt\"\n"
                                                           "  table S = Medicare.dbo.tbMedActual\n"
                                                           "  band detail height=10\n  end\nend\n"
                                                           "band detail height=10\nend\n")
                                                .arg(table),
                                            QStringLiteral("Fixture.rpt"));
        };
        loadMainReport(*load);
        return load;
    };
    // Number 1 logs on to "Medicare", the database both tables already name, so neither location
    // changes. The subreport's table is looked at as well as the report's own.
    auto medicare = loadWith(QStringLiteral("Medicare.dbo.tbMedPatient"), 1);
    EXPECT_EQ(medicare->report->tables().front().location(), QStringLiteral("Medicare.dbo.tbMedPatient"));
    EXPECT_EQ(medicare->subreports.front()->tables().front().location(), QStringLiteral("Medicare.dbo.tbMedActual"));
    // Number 43 logs on to "MEDICARE": every table, the subreport's too, moves there.
    auto upper = loadWith(QStringLiteral("Medicare.dbo.tbMedPatient"), 43);
    // Only the part before the first dot is replaced; dbo.tbMedPatient stays. The comparison is
    // case-sensitive, and the capitals are the sole sign that the table was moved.
    EXPECT_EQ(upper->report->tables().front().location(), QStringLiteral("MEDICARE.dbo.tbMedPatient"));
    // A location without a "." names no database: the load fails.
    EXPECT_THROW(loadWith(QStringLiteral("tbMedPatient"), 1), report::ReportError);
    // Every logbook of number 34 reads the tables where they are.
    for (int type : {1, 2, 3, 4}) {
        auto logbook = loadWith(QStringLiteral("Patient_Data.dbo.tbPatient"), 34, type);
        // Starts from another database on purpose: Patient_Data.dbo.tbPatient becomes
        // MEDICARE.dbo.tbPatient for each of the four report types. The type is printed with a
        // mismatch to tell which of them it was.
        EXPECT_EQ(logbook->report->tables().front().location(), QStringLiteral("MEDICARE.dbo.tbPatient")) << type;
    }
    // A log-on to a database the hospital does not have fails with its name.
    auto load = loadWith(QStringLiteral("Medicare.dbo.tbMedPatient"), 1);
    // The load has already succeeded with its own database. Changing the name now and calling
    // logOnTables a second time tests the log-on alone, apart from the choice of the report.
    load->logOnDatabase = QStringLiteral("REPORTS");
    try {
        logOnTables(*load);
        // Reached only when logOnTables returns normally, so that a log-on which raises nothing
        // fails the test instead of passing unnoticed.
        ADD_FAILURE() << "logged on to REPORTS";
    } catch (const report::ReportError &e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("REPORTS"))) << e.what();
    }
}

TEST_P(MainCatalogueTest, TemplateWithoutItsSubreportFails)
{
    globals().gSiteCode = QStringLiteral("DEMO");
    const Case c{"1", "DEMO", {{"WhatReport", 1}, {"IdNum", "1001"}}, "Statement of Accounts", nullptr, ""};
    failure_.clear();
    // The false asks for a template without the subreports. Number 1 has to give values to
    // ChargesSummary.rpt, so the load must stop and name it in the failure.
    const auto load = run(c, false);
    EXPECT_TRUE(failure_.contains(QStringLiteral("ChargesSummary.rpt"))) << failure_.toStdString();
    // The caption is set before the template is opened, so it remains after the failure. It is
    // compared here because run leaves the caption written in the case unchecked.
    EXPECT_EQ(load->caption.value_or(QString()), QStringLiteral("Statement of Accounts"));
}

} // namespace

// Tests written with TEST_P run only once they are instantiated with parameters, which this macro
// does for the whole class. The class can be named from outside the unnamed namespace because both
// are in the same source file.
CLAIMSDESK_ON_BOTH_ENGINES(MainCatalogueTest);
