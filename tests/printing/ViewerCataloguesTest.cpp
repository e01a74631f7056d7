// The second and third report viewers' catalogues without a screen: for
// each report number and selector (variant, member type, agency, patient
// type, strtype, site) the caption, the template, the hospital heading and
// every value given with its kind, the subreport, and the look-ups the
// viewers make themselves. Fixture templates declare every name the
// catalogue gives (see CatalogueCases.h).
#include "common/Sites.h"
#include "tests/printing/CatalogueCases.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::printing;

namespace {

using namespace test;

// The dates are given as text, and the expected strings below spell out the same text. A change
// here has to be made in Period and StrPeriod too.
const QVariant Start = QStringLiteral("03/01/2024");
const QVariant End = QStringLiteral("03/31/2024");

// The viewer named in the constructor decides whose catalogue and inputs the cases run on, so a
// case for another viewer's number belongs in that viewer's own class.
class SecondCatalogueTest : public CatalogueTest {
protected:
    SecondCatalogueTest() : CatalogueTest(nav::Viewer::frmView2) {}

    // One set of inputs serves most numbers, so it holds more than a single report takes. The
    // expected values list only what the report must be given: number 5 expects the two dates,
    // although an agency and a receipt number are set as well.
    const Inputs base = {{"StartDate", Start}, {"EndDate", End}, {"MedicType", "2"},   {"Agency", "GSIS"},
                         {"Title", "THE TITLE"}, {"UserID", "U7"}, {"IdNum", "1001"}, {"ORNumber", "OR-5"}};
    // The case's own values in `more` have to win over the base: number(6, 0, {{"MedicType",
    // "0"}}) expects @STRMEDTYPE=0, although the base holds 2.
    Inputs number(int what, int type = 0, const Inputs &more = {}) const { return numbered(base, what, type, more); }
};

class ThirdCatalogueTest : public CatalogueTest {
protected:
    ThirdCatalogueTest() : CatalogueTest(nav::Viewer::frmView3) {}

    // The member type goes by "MemberType" here, not "MedicType" as in the second viewer.
    // ReportOption is an integer and not text, which is why it is expected back as "@TYPE=3
    // (integer)".
    const Inputs base = {{"StartDate", Start}, {"EndDate", End}, {"MemberType", "2"}, {"IdNum", "1001"},
                         {"HospNum", "H1"},    {"ORNumber", "OR-5"}, {"ReportOption", 3}};
    Inputs number(int what, int type = 0, const Inputs &more = {}) const { return numbered(base, what, type, more); }
};

// The same two dates under the two pairs of names that templates declare. Which pair a report
// takes is part of what its case checks, so the two strings are not interchangeable.
const char *const Period = "@STARTDATE=03/01/2024; @ENDDATE=03/31/2024";
const char *const StrPeriod = "@STRSTARTDATE=03/01/2024; @STRENDDATE=03/31/2024";

// Builds an expected value list from its parts. The parts must not be null, since the loop reads
// their first character and appends them.
std::string join(std::initializer_list<const char *> parts)
{
    std::string out;
    for (const char *p : parts) {
        // An empty part adds no separator, so "A=1", "" and "B=2" give "A=1; B=2" without a
        // doubled "; " in between.
        if (!out.empty() && *p)
            out += "; ";
        out += p;
    }
    return out;
}

// ================================================================ second viewer

TEST_P(SecondCatalogueTest, ClaimForms)
{
    // Number 26 is given its inputs in full instead of the base. The totals are text and must
    // arrive with their thousands comma. HospNum and RoomID are set too, but do not appear among
    // the expected values.
    const Inputs parts = {{"WhatReport", 26},           {"UserID", "U7"},    {"IdNum", "1001"},
                          {"PatientName", "CRUZ, JUAN"}, {"TotalDeduction", "1,000.00"}, {"TotalPF", "500.00"},
                          {"HospNum", "H1"},            {"RoomID", "W1-02"}};
    // The claim is expected twice, as @STRIDNUM and as IDNUM, because the report is given both
    // names.
    const char *common = "@STRIDNUM=1001; @STRUSERID=U7; PATIENTNAME=CRUZ, JUAN; IDNUM=1001; TOTALDEDUCTION=1,000.00; "
                         "TOTALPF=500.00";
    // Kept in a variable because the cases hold only character pointers into it.
    const std::string signedBy = join({common, "SIGNATORY=Rosa Manalo; CAPACITY=Chief of Hospital"});
    // The signatory needs both this setting and an admission on or after the forms date. With the
    // date at 1 March 2024, claim 1001 gets SIGNATORY and CAPACITY and claim 1002 gets neither.
    globals().settings.IsAllowPart23Signatory = true;
    // Claim 1001 is admitted on the forms date, 1002 the day before.
    globals().settings.FormsImplementationDate = QDateTime(QDate(2024, 3, 1), QTime(0, 0));
    // A case reads: label, site code, inputs, caption, template, values, and whether the hospital
    // heading is set, which is true unless given. A null template means that the load fails; claim
    // 9999 still expects its caption, so the caption is set before the admission is looked up.
    check({
        {"1", "DEMO", number(1), "New Claim Form 1", "\\Reports\\ClaimForm1.rpt", ""},
        {"2", "DEMO", number(2), "Blank New Claim Form 2", "\\Reports\\BlankNewClaimForm2.rpt", ""},
        {"3", "DEMO", number(3), "New Claim Part V", "\\Reports\\ClaimNewPart5.rpt", ""},
        {"4 has no heading", "DEMO", number(4), "Maternity Care Package", "\\Reports\\ClaimMaternity.rpt", "@IDNUM=1001",
         false},
        {"26 on the forms date signs", "DEMO", parts, "Form 3 and 4", "\\Reports\\Part3And4.rpt", signedBy.c_str()},
        {"26 the day before does not", "DEMO", with(parts, {{"IdNum", "1002"}}), "Form 3 and 4", "\\Reports\\Part3And4.rpt",
         "@STRIDNUM=1002; @STRUSERID=U7; PATIENTNAME=CRUZ, JUAN; IDNUM=1002; TOTALDEDUCTION=1,000.00; TOTALPF=500.00"},
        {"26 at KLUV names the user as given", "KLUV", parts, "Form 3 and 4", "\\Reports\\Part3And4.rpt",
         join({signedBy.c_str(), "USERNAME= Clara Dizon "}).c_str()},
        {"26 for a claim without an admission fails", "DEMO", with(parts, {{"IdNum", "9999"}}), "Form 3 and 4", nullptr, ""},
    });
    // Only the setting changes from the check above. Claim 1001 loses its signatory, while claim
    // 9999 still fails, which shows that the admission is looked up before the setting can rule
    // the signatory out.
    globals().settings.IsAllowPart23Signatory = false;
    check({
        {"26 without the setting", "DEMO", parts, "Form 3 and 4", "\\Reports\\Part3And4.rpt", common},
        {"26: the date is read even so", "DEMO", with(parts, {{"IdNum", "9999"}}), "Form 3 and 4", nullptr, ""},
    });
}

// The selectors are compared as exact text. For number 6 only "0" opens the template for every
// member type, while "00" and " 0" open the ordinary one. For number 8 only "ALL" in capitals
// means all agencies.
TEST_P(SecondCatalogueTest, FollowUpAndReceivables)
{
    // The unpaid list: the agency under the number's own name, the member
    // type and the report type where the number lists it.
    const auto unpaid = [](const char *agency, const char *agencyValue, const char *medType, const char *reportType) {
        // The period is expected under both pairs of names. STRUSERID is E0001 and not the U7 of
        // the UserID input, so it does not come from the caller.
        std::string s = std::string("STARTDATE=03/01/2024; ENDDATE=03/31/2024; PREPAREDBY=Clara Dizon; ") + agency + "=" +
                        agencyValue + "; STRUSERID=E0001; " + StrPeriod + "; @STRMEDTYPE=" + medType;
        // A null report type leaves REPORTTYPE out of the list altogether. Number 9 is run with
        // type 3 and must not be given it.
        if (reportType)
            s += std::string("; REPORTTYPE=") + reportType;
        return s;
    };
    // The strings built inside the braces last until the end of the statement, so join() can copy
    // from their pointers before they go.
    const auto underpaid = [](const char *agency, const char *medType) {
        return join({(std::string("AGENCY=") + agency).c_str(), StrPeriod, (std::string("@STRMEDTYPE=") + medType).c_str()});
    };
    // The blanks around the name are part of the expected value.
    const char *letter = "@STRIDNO=1001; USER= Clara Dizon ";
    // In this viewer @STRMEMBERTYPE is filled from the MedicType input.
    const std::string aging = join({"@STRMEMBERTYPE=2", Period});
    // Report types that a number does not name fall to its last template: 11 with type 0 or 4
    // opens UnAllocatedPayment, 21 with 0 the report by transmittal year, and 29 with 0 the denied
    // letter. Number 34 falls back on its own caption only when the title is empty.
    check({
        {"5 takes the title", "DEMO", number(5), "THE TITLE", "\\Reports\\UnreceivedClaims.rpt", Period},
        {"6 for every member type", "DEMO", number(6, 0, {{"MedicType", "0"}}), "Unpaid Claims - GSIS",
         "\\Reports\\HOVEK\\UnpaidReportAll.rpt", unpaid("@AGENCY", "GSIS", "0", "0").c_str()},
        {"6 with 00", "DEMO", number(6, 12, {{"MedicType", "00"}}), "Unpaid Claims - GSIS", "\\Reports\\UnpaidReport.rpt",
         unpaid("@AGENCY", "GSIS", "00", "12").c_str()},
        {"6 with a blank before the 0", "DEMO", number(6, 1, {{"MedicType", " 0"}}), "Unpaid Claims - GSIS",
         "\\Reports\\UnpaidReport.rpt", unpaid("@AGENCY", "GSIS", " 0", "1").c_str()},
        {"7", "DEMO", number(7, 1), "Unpaid Claims - GSIS", "\\Reports\\UnpaidReport.rpt", unpaid("AGENCY", "GSIS", "2", "1").c_str()},
        {"8 for all agencies", "DEMO", number(8, 0, {{"Agency", "ALL"}}), "Payment Collection Received - ALL",
         "\\Reports\\HOVEK\\UnderPaidReportAll.rpt", underpaid("ALL", "2").c_str()},
        {"8 for \"all\" is one agency", "DEMO", number(8, 0, {{"Agency", "all"}}), "Payment Collection Received - all",
         "\\Reports\\HOVEK\\UnderPaidReport.rpt", underpaid("all", "2").c_str()},
        {"8", "DEMO", number(8), "Payment Collection Received - GSIS", "\\Reports\\HOVEK\\UnderPaidReport.rpt", underpaid("GSIS", "2").c_str()},
        {"9 whatever the agency", "DEMO", number(9, 3, {{"Agency", "ALL"}}), "Claims in Progress", "\\Reports\\ClaimsInProgress.rpt",
         unpaid("AGENCY", "ALL", "2", nullptr).c_str()},
        {"11, 1", "DEMO", number(11, 1), "THE TITLE", "\\Reports\\UnPaidByDcrDate.rpt", Period},
        {"11, 2", "DEMO", number(11, 2), "THE TITLE", "\\Reports\\UnderPaidByDcrDate.rpt", Period},
        {"11, 0", "DEMO", number(11, 0), "THE TITLE", "\\Reports\\UnAllocatedPayment.rpt", Period},
        {"11, 4", "DEMO", number(11, 4), "THE TITLE", "\\Reports\\UnAllocatedPayment.rpt", Period},
        {"21, 1", "DEMO", number(21, 1), "Aging by Year", "\\Reports\\AgingReportByYear.rpt", aging.c_str()},
        {"21, 0", "DEMO", number(21, 0), "Aging of Unpaid Claims by Membership Type", "\\Reports\\AgingReportByTransYear.rpt", aging.c_str()},
        {"27", "DEMO", number(27), "No Printed CF2", "\\Reports\\NoCF2.rpt", StrPeriod},
        {"28 gives nothing", "DEMO", number(28), "Claims Without Payments", "\\Reports\\ClaimsWithoutPayments.rpt", ""},
        {"29, 1", "DEMO", number(29, 1), "Letter", "\\Reports\\RTHLetter.rpt", letter},
        {"29, 2", "DEMO", number(29, 2), "Letter", "\\Reports\\DeniedLetter.rpt", letter},
        {"29, 0", "DEMO", number(29, 0), "Letter", "\\Reports\\DeniedLetter.rpt", letter},
        {"34", "DEMO", number(34), "THE TITLE", "\\Reports\\ReturnedToHospital.rpt", Period},
        {"34 without a title is captioned by its own", "DEMO", number(34, 0, {{"Title", ""}}), "Returned to Hospital Claims",
         "\\Reports\\ReturnedToHospital.rpt", Period},
    });
}

TEST_P(SecondCatalogueTest, PaymentsPackagesAndTheVoucher)
{
    const char *summary = "MONTHLY SUMMARY REPORT OF PHIC DEDUCTION AND PAYMENT";
    const std::string package = join({"@STRMEMBERTYPE=2", StrPeriod});
    // USERID is the caller's U7, unlike PREPAREDBY in number 10, which carries a name that is not
    // among the inputs.
    const char *byUser = "USERID=U7; STARTDATE=03/01/2024; ENDDATE=03/31/2024";
    // Number 30 without its window must still open, with empty texts and the amount as the number
    // 0 instead of a failure.
    check({
        {"10", "DEMO", number(10), "THE TITLE", "\\Reports\\PaymentAging.rpt", join({StrPeriod, "PREPAREDBY=Clara Dizon"}).c_str()},
        {"14", "DEMO", number(14), summary, "\\Reports\\DeductionAndPaymentSummary.rpt", Period},
        {"15 has 14's caption", "DEMO", number(15), summary, "\\Reports\\PaymentORSummary.rpt", "@ORNUMBER=OR-5"},
        {"20", "DEMO", number(20), "Professional Fee Collection Report", "\\Reports\\PFCollectionPackage.rpt", Period},
        {"22", "DEMO", number(22), "Package Overpayment", "\\Reports\\BreakDownOverPayment.rpt", package.c_str()},
        {"23", "DEMO", number(23), "Package Payment", "\\Reports\\BreakDownPackage.rpt", package.c_str()},
        {"24", "DEMO", number(24), "Receivable Difference on Package", "\\Reports\\BreakDownDifferenceOnPackage.rpt",
         package.c_str()},
        {"25 adds the agency", "DEMO", number(25), "Breakdown of Withholding Tax", "\\Reports\\BreakDownWithHoldingTax.rpt",
         join({package.c_str(), "@AGENCY=GSIS"}).c_str()},
        {"30 without its window prints empty", "DEMO", number(30), "Petty Cash Voucher", "\\Reports\\PettyCash.rpt",
         "PATIENT=; PAYFOR=; DATENOW=; AMOUNT=0 (number); ENTRY=; OR_DATE=; DATEPRINT=", false},
        {"32 keeps an earlier caller's user", "DEMO", number(32), "Machine Fee Report",
         "\\Reports\\PaymentSummaryReportForDoctorsHemo.rpt", byUser},
    });

    // Number 30 reads the petty-cash window behind it.
    const PettyCashWindow window;
    // The empty caption, template and values are placeholders, not expectations; the lines below
    // compare the result themselves.
    const auto load = run({"30", "DEMO", number(30), "", "", ""}, true, &window);
    // Stops the test on a failed load, because the next lines read the loaded report.
    ASSERT_TRUE(failure_.isEmpty()) << failure_.toStdString();
    // The amount stays a number, while the dates come as text just as the window shows them.
    EXPECT_EQ(given(*load), expected("PATIENT=CRUZ, JUAN; PAYFOR=Refund of excess payment; DATENOW=03/05/2024; "
                                    "AMOUNT=1500.5 (number); ENTRY=Cash in bank; OR_DATE=OR 5521 03/01/2024; "
                                    "DATEPRINT=03/06/2024"));
    // Having the window behind it does not bring the hospital heading back.
    EXPECT_TRUE(load->report->heading(1).isEmpty());
}

TEST_P(SecondCatalogueTest, RegistersLedgersAndTheTbDotsLetter)
{
    const char *byUser = "USERID=U7; STARTDATE=03/01/2024; ENDDATE=03/31/2024";
    // E0007 is neither the base's U7 nor E0001, so @STRUSERID can only have come from this input.
    // The empty OffCap must still be given, as an empty OFFICIALCAPACITY. The title goes into the
    // report as a value, while the caption stays fixed.
    const Inputs letter = {{"WhatReport", 13}, {"Title", "Transmittal Letter"}, {"UserID", "E0007"},
                           {"Signatory", "ROSA MANALO"}, {"OffCap", ""}};
    // Only a capital "O" selects the out-patient template. A small "o" opens the other one and is
    // still passed on unchanged as @PATIENTTYPE.
    const Inputs registry = number(33, 0, {{"PatientType", "O"}});
    const char *registryValues = "@STARTDATE=03/01/2024; @ENDDATE=03/31/2024; @PATIENTTYPE=O";
    // Number 33 takes its template from a folder named after the site code, so KSV and VEQ open
    // different files. A code such as "../KSV" would lead out of that folder and must fail, after
    // the caption is set. In number 16 TITLE is the agency, not the Title input.
    check({
        {"12", "DEMO", number(12), "Monthly PHIC Report", "\\Reports\\MonthlyPHICReport.rpt", Period},
        {"13 takes the caller's user", "DEMO", letter, "TRANSMITTAL REPORT", "\\Reports\\TransmittalTBDots.rpt",
         "TITLE=Transmittal Letter; SIGNATORY=ROSA MANALO; OFFICIALCAPACITY=; @STRUSERID=E0007"},
        {"16 gives the name as the address", "DEMO", number(16, 0, {{"StartDate", "03/2024"}, {"EndDate", "04/2024"}}),
         "Claims Register Summary", "\\Reports\\ClaimsRegisterSummary.rpt",
         "@STARTMONTH=03/2024; @ENDMONTH=04/2024; @MEMBERTYPE=2; TITLE=GSIS; HOSPITALADDRESS=Bayanihan General Hospital"},
        {"17", "DEMO", number(17), "Patient List With Tracking Number", "\\Reports\\CEWSPatientList.rpt",
         join({Period, "@MEMBERTYPE=2; AGENCY=GSIS"}).c_str()},
        {"18", "DEMO", number(18), "THE TITLE", "\\Reports\\RUR.rpt", join({StrPeriod, "@MEMBERTYPE=2"}).c_str()},
        {"31", "DEMO", number(31), "Medicare Deductions/Claims Report", "\\Reports\\DailyMedicare.rpt", byUser},
        {"33 out-patients of the site", "KSV", registry, "PATIENT ADMISSION REGISTRY",
         "\\REPORTS\\KSV\\PxAdmissionRegistryOut.rpt", registryValues, false},
        {"33 \"o\" is not \"O\"", "KSV", number(33, 0, {{"PatientType", "o"}}), "PATIENT ADMISSION REGISTRY",
         "\\REPORTS\\KSV\\PxAdmissionRegistry.rpt", "@STARTDATE=03/01/2024; @ENDDATE=03/31/2024; @PATIENTTYPE=o", false},
        {"33 in-patients", "VEQ", number(33, 0, {{"PatientType", "I"}}), "PATIENT ADMISSION REGISTRY",
         "\\REPORTS\\VEQ\\PxAdmissionRegistry.rpt", "@STARTDATE=03/01/2024; @ENDDATE=03/31/2024; @PATIENTTYPE=I", false},
        {"33 at a site code that is no folder name", "../KSV", registry, "PATIENT ADMISSION REGISTRY", nullptr, ""},
    });
}

// The ledger reads strtype as a number and writes back the type it printed.
TEST_P(SecondCatalogueTest, TheLedgerRewritesStrtype)
{
    // A row that fails has neither caption nor type; the two are null together.
    struct Ledger {
        const char *strtype;
        const char *caption; // nullptr: the load fails
        const char *type;
    };
    // The text is read as a number first, so "2.0" is 2 and " 3 " is 3. A number other than 1, 2
    // or 3 counts as 1, as 0, 7 and 2.5 show. Text that is no number, the empty one included,
    // fails.
    const Ledger ledgers[] = {
        {"1", "HEMODIALYSIS PATIENT LEDGER", "1"},  {"2", "RADIOTHERAPY PATIENT LEDGER", "2"},
        {"3", "CHEMOTHERAPY PATIENT LEDGER", "3"},  {"7", "HEMODIALYSIS PATIENT LEDGER", "1"},
        {"2.0", "RADIOTHERAPY PATIENT LEDGER", "2"}, {" 3 ", "CHEMOTHERAPY PATIENT LEDGER", "3"},
        {"0", "HEMODIALYSIS PATIENT LEDGER", "1"},  {"2.5", "HEMODIALYSIS PATIENT LEDGER", "1"},
        {"", nullptr, nullptr},                     {"two", nullptr, nullptr},
    };
    // One check for each row, because the written-back strtype has to be read from the viewer's
    // inputs before the next run sets them anew.
    for (const Ledger &l : ledgers) {
        // A null type is replaced with "" since a null pointer must not be appended to a string.
        const std::string values = std::string("@IDNUM=1001; @TYPE=") + (l.type ? l.type : "") + "; " + Period;
        check({{l.strtype, "DEMO", number(19, 0, {{"strtype", l.strtype}}), l.caption,
                l.caption ? "\\Reports\\MedicHemoReport.rpt" : nullptr, values.c_str()}});
        // After a good load the input holds the type printed, so "7" has become "1" and "2.0" has
        // become "2". After a failed load it keeps what the caller gave.
        EXPECT_EQ(rules_.inputs().text(QStringLiteral("strtype")), QString::fromLatin1(l.type ? l.type : l.strtype))
            << "strtype " << l.strtype;
    }
}

TEST_P(SecondCatalogueTest, NumbersOutsideTheCatalogue)
{
    for (int what : {0, 35, -1}) {
        // Cleared before each run so that the message compared below belongs to this number and
        // not to the one before.
        failure_.clear();
        const auto load = run({"", "DEMO", {{"WhatReport", what}}, nullptr, nullptr, ""});
        EXPECT_EQ(failure_, QStringLiteral("There is no report for report number %1.").arg(what));
        // An unknown number fails before a caption is chosen, unlike the failures above that come
        // after it.
        EXPECT_FALSE(load->caption.has_value());
    }
    // Numbers 1 to 34 each have a case in the tests above. A report added to the catalogue needs a
    // case of its own and a new count here.
    EXPECT_EQ(secondCatalogue().numbers().size(), 34u);
}

// ================================================================ third viewer

TEST_P(ThirdCatalogueTest, TheWaivers)
{
    // The flag is a Boolean and the amount a number, and both must keep their kind on the way to
    // the report. Session and ExamNameVarious are set for every type, so the cases also show that
    // only types 3 and 4 pass them on.
    const Inputs waiver = {{"WhatReport", 14},         {"IdNum", "2001D"},       {"WaiverType", "CH"},
                           {"TransDate", "03/05/2024"}, {"RefNum", "R-77"},      {"isSingleOR", true},
                           {"AmountVariousOR", 1250.5}, {"Session", "3 of 12"}, {"ExamNameVarious", "CBC, Urinalysis"}};
    // The heading carries the day of the run, so the expected text is made here and not written
    // out. In Qt's pattern "MM" is the month; "mm" would be minutes.
    const std::string common = "DATEHEADING=" + QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")).toStdString() +
                               "; @STRIDNUM=2001D; @WAIVERTYPE=CH; @ISSINGLEOR=True (Boolean); "
                               "AMOUNTVARIOUSOR=1250.5 (number); REFNUM=R-77; TRANSDATE=03/05/2024";
    // Works on a copy, so the types do not affect one another.
    const auto type = [&](int t) { return with(waiver, {{"ReportType", t}}); };
    // Types 0 and 5 expect neither caption nor template: there is no default waiver, unlike the
    // second viewer's numbers that fall back on a last template.
    check({
        {"1", "DEMO", type(1), "CONFINEMENT WAIVER", "\\Reports\\WaiverConfinement.rpt", common.c_str()},
        {"2", "DEMO", type(2), "CHEMOTHERAPY WAIVER", "\\Reports\\WaiverCHEMO.rpt", common.c_str()},
        {"3 adds the session", "DEMO", type(3), "CAPD WAIVER", "\\Reports\\WaiverCAPD.rpt",
         (common + "; SESSION=3 of 12").c_str()},
        {"4 adds the examinations", "DEMO", type(4), "OPD WAIVER", "\\Reports\\WaiverOPD.rpt",
         (common + "; EXAMNAMEVARIOUS=CBC, Urinalysis").c_str()},
        {"0 opens nothing", "DEMO", type(0), nullptr, nullptr, ""},
        {"5 opens nothing", "DEMO", type(5), nullptr, nullptr, ""},
    });
}

TEST_P(ThirdCatalogueTest, ReceiptsAccountsAndSingleDates)
{
    // The credit memo's category is the name of the claim's member type, so both rows are needed:
    // claim 1001 gets type 1, and type 1 is named SSS. Claim 1002 expects an empty category.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbmedtype (code, Name) VALUES (1, 'SSS')"));
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET MemberType = '1' WHERE IDNum = '1001'"));
    const std::string today = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")).toStdString();
    // Ends at "CATEGORY=" so that the case can append the name. The user's name is expected in
    // capitals here.
    const std::string memo = "@IDNUM=1001; USERNAME= CLARA DIZON ; CATEGORY=";
    // Number 16 turns the text "2,500.75" into the number 2500.75, and both ends of its range are
    // the start date, so the base's 03/31/2024 must not appear.
    check({
        {"12", "DEMO", number(12), "SERVICE PATIENTS", "\\Reports\\ServicePatients.rpt", "@PAYMENTDATE=03/01/2024"},
        {"13 without the hospital's MSSD", "DEMO", number(13), "COVER LETTER OF SERVICE PATIENTS",
         "\\Reports\\CoverLetterServicePatient.rpt", ("DATEHEADING=" + today + "; MSSD=").c_str()},
        {"15", "DEMO", number(15), "PATIENT ACCOUNT", "\\Reports\\PatientAccount.rpt",
         "@STARTDATE=03/01/2024; @HOSPNUM=H1"},
        {"16 ends the range on its start", "DEMO", number(16, 0, {{"TotalORAmount", "2,500.75"}}),
         "SUMMARY OF PHILHEALTH PAYMENT", "\\Reports\\SummaryOfPhilhealthPayment.rpt",
         "@STARTDATE=03/01/2024; @ENDDATE=03/01/2024; @STRORNUMBER=OR-5; @MEMBERTYPE=2; TOTALORAMOUNT=2500.75 (number)"},
        {"18 trims the claim", "DEMO", number(18, 0, {{"IdNum", " 1001 "}}), "Credit Memo", "\\Reports\\CMFormNew.rpt",
         (memo + "SSS").c_str(), false},
        {"18 of a claim without a category", "DEMO", number(18, 0, {{"IdNum", "1002"}}), "Credit Memo",
         "\\Reports\\CMFormNew.rpt", "@IDNUM=1002; USERNAME= CLARA DIZON ; CATEGORY=", false},
        {"19 gives nothing", "DEMO", number(19), "Blank New Claim Form 2 Hemo", "\\Reports\\BlankNewClaimForm2ForHemo.rpt",
         ""},
        {"22", "DEMO", number(22), "PhilHealth Transaction Logs", "\\Reports\\rptTransactionLogs.rpt", "@DATE=03/01/2024"},
    });
    // Inserted only after the check above, which needs the hospital's MSSD to be absent for number
    // 13 to print it empty.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedHospital (MSSD) VALUES ('Dr. Lorna Reyes')"));
    check({{"13 with the MSSD", "DEMO", number(13), "COVER LETTER OF SERVICE PATIENTS",
            "\\Reports\\CoverLetterServicePatient.rpt", ("DATEHEADING=" + today + "; MSSD=Dr. Lorna Reyes").c_str()}});
}

TEST_P(ThirdCatalogueTest, DateRanges)
{
    const char *operations = "Summary of Patients with Operations";
    // For numbers 6 to 8 @TYPE is the report type as an integer. Number 20 gives the same name as
    // text, from PatientType.
    const std::string typed = join({Period, "@TYPE=2 (integer)"});
    // The prefix marks values given to the subreport, which needs the period and type for itself
    // besides those of the main report.
    const std::string membership =
        typed + "; MemberSummary:@STARTDATE=03/01/2024; MemberSummary:@ENDDATE=03/31/2024; MemberSummary:@TYPE=2 (integer)";
    const std::string aging = join({"@STRMEMBERTYPE=2", Period});
    check({
        {"1", "DEMO", number(1), "List of Untransmitted Claims", "\\Reports\\NotYetTransmittedDirectFiler.rpt", Period, false},
        {"2", "DEMO", number(2), "Summary of Credit Memo", "\\Reports\\CMReport.rpt", Period, false},
        {"3", "DEMO", number(3), "Report Deductions and Paymment List", "\\Reports\\ReportDeductionsAndPayment.rpt", Period,
         false},
        {"4", "DEMO", number(4), "Report of PhilHealth Adjustment", "\\Reports\\ReportOnAdjustment.rpt", Period, false},
        {"5", "DEMO", number(5), operations, "\\Reports\\OR_Report.rpt", Period, false},
        // The membership reports by their own titles, not report 5's.
        {"6 fills its subreport too", "DEMO", number(6, 2), "Summary of PHIC Patients by Membership Category",
         "\\Reports\\Membership.rpt", membership.c_str(), false},
        {"7", "DEMO", number(7, 2), "Summary of PHIC Patients by Membership Category - Details",
         "\\Reports\\MembershipDetails.rpt", typed.c_str(), false},
        {"8", "DEMO", number(8, 2), "Summary of PHIC Patients by Membership Category - Summary",
         "\\Reports\\MembershipSumm.rpt", typed.c_str(), false},
        {"9", "DEMO", number(9), "Detailed Payment Per APV", "\\Reports\\PaymentsPerAPVPosted.rpt", StrPeriod},
        {"10 is 9", "DEMO", number(10), "Detailed Payment Per APV", "\\Reports\\PaymentsPerAPVPosted.rpt", StrPeriod},
        {"17, 1", "DEMO", number(17, 1), "Aging Report", "\\Reports\\AgingReportByYear.rpt", aging.c_str()},
        {"17, 2", "DEMO", number(17, 2), "Aging Report", "\\Reports\\AgingReportByTransYear.rpt", aging.c_str()},
        {"20 by patient type as text", "DEMO", number(20, 0, {{"PatientType", "2"}}), "Availments per Patient Type",
         "\\Reports\\ListOfPatientsPerAvailment.rpt", join({Period, "@TYPE=2"}).c_str()},
    });

    // Number 11 is headed by the hospital's name alone.
    const auto load = run({"11", "DEMO", number(11), "", "", ""});
    // The report is read below, so a failed load has to end the test here.
    ASSERT_TRUE(failure_.isEmpty()) << failure_.toStdString();
    EXPECT_EQ(load->caption.value_or(QString()), QStringLiteral("UNPAID CLAIMS (NEW FORMAT)"));
    EXPECT_EQ(load->templateName, QStringLiteral("\\Reports\\UnderNEW.rpt"));
    EXPECT_EQ(load->report->heading(1), QStringLiteral("Bayanihan General Hospital"));
    // The second heading line must stay empty. A case can say only whether there is a heading,
    // which is why number 11 is checked by hand.
    EXPECT_EQ(load->report->heading(2), QString());
    EXPECT_EQ(given(*load), expected(Period));
}

TEST_P(ThirdCatalogueTest, SiteAccountingReports)
{
    // Here @TYPE comes from the ReportOption input, 3 in the base, and not from the report type.
    const std::string option = join({Period, "@TYPE=3 (integer)"});
    const char *transmittal = "PhilHealth Transmittal Report- Accounting";
    // The site code names the template's folder, so an empty code or one holding a path must fail,
    // with the caption already set. The doctor of number 28 keeps its leading blank, whereas
    // number 18 trims its claim.
    check({
        {"21", "KSV", number(21), "Departmental Income Report", "\\REPORTS\\KSV\\MonthlyDepartmentalReceivable.rpt", Period},
        {"23", "KSV", number(23), "PhilHealth Daily Discharges", "\\REPORTS\\KSV\\DischargeList_NewFormat.rpt",
         option.c_str()},
        {"24", "KSV", number(24), transmittal, "\\REPORTS\\KSV\\TransmittalReport_Accounting.rpt", option.c_str()},
        {"25 by its own title", "KSV", number(25), "Allocation Report", "\\REPORTS\\KSV\\AllocationReport.rpt",
         option.c_str()},
        {"26", "KSV", number(26), "Total Philhealth Receivable", "\\REPORTS\\KSV\\TotalPHICReceivable.rpt", option.c_str()},
        {"27", "QJ", number(27), "List of Patients with Balance / Refund", "\\REPORTS\\QJ\\PatientsWBalance_Refund.rpt",
         option.c_str()},
        {"28 with the doctor", "QJ", number(28, 0, {{"DoctorID", " D-12"}}), "Voucher per Doctor",
         "\\REPORTS\\QJ\\VoucherPerDoctor.rpt", join({Period, "@DOCTORID= D-12; @TYPE=3 (integer)"}).c_str()},
        {"29", "QJ", number(29), "List of Transmitted Claims Report", "\\REPORTS\\QJ\\ListOfTransmittedClaims.rpt",
         option.c_str()},
        {"30", "QJ", number(30), "List of Doctors with Paid and Unpaid", "\\REPORTS\\QJ\\DoctorsWPaid_Unpaid.rpt",
         option.c_str()},
        {"26 at an empty site code", "", number(26), "Total Philhealth Receivable", nullptr, ""},
        {"26 at a site code that is a path", "..\\KSV", number(26), "Total Philhealth Receivable", nullptr, ""},
    });

    // The report option never set: a template with "@TYPE" fails, one
    // without it opens.
    const Inputs unset = {{"WhatReport", 26}, {"StartDate", Start}, {"EndDate", End}};
    check({{"26 with no option set", "KSV", unset, "Total Philhealth Receivable", nullptr, ""}});
    // The message has to name the input that was never set, so that the caller can be found.
    EXPECT_TRUE(failure_.contains(QStringLiteral("ReportOption"))) << failure_.toStdString();
    // The inputs belong to the viewer and outlast a load, so what the case above set is cleared
    // first.
    rules_.inputs().clear();
    // Only the number is set. The dates are missing as well, and the load is still expected to
    // succeed.
    rules_.inputs().set(QStringLiteral("WhatReport"), 26);
    ViewerLoad load(rules_.inputs(), db());
    // Hands over a small template whatever name is asked for. It declares @STARTDATE but not
    // @TYPE, so the missing option is never needed.
    load.openTemplate = [](const QString &) {
        return report::Report::fromText(QStringLiteral("parameter \"@STARTDATE\" text\n"
                                                       "table T = Medicare.dbo.tbMedPatient\n"
                                                       "band detail height=10\nend\n"),
                                        QStringLiteral("Fixture.rpt"));
    };
    // Number 26 finds its template by site, and an empty code fails, so the site is set by hand
    // for this direct load.
    globals().gSiteCode = QStringLiteral("KSV");
    // loadReport() reports a failure by throwing, so passing means that the report opened.
    EXPECT_NO_THROW(loadReport(thirdCatalogue(), load));
}

TEST_P(ThirdCatalogueTest, NumbersOutsideTheCatalogue)
{
    for (int what : {0, 31}) {
        failure_.clear();
        const auto load = run({"", "DEMO", {{"WhatReport", what}}, nullptr, nullptr, ""});
        EXPECT_EQ(failure_, QStringLiteral("There is no report for report number %1.").arg(what));
    }
    // Numbers 1 to 30 each have a case above, and 0 and 31 are the first numbers outside on either
    // side.
    EXPECT_EQ(thirdCatalogue().numbers().size(), 30u);
}

} // namespace

// A TEST_P body runs only for a suite that has been instantiated, so a new catalogue class needs a
// line of its own here.
CLAIMSDESK_ON_BOTH_ENGINES(SecondCatalogueTest);
CLAIMSDESK_ON_BOTH_ENGINES(ThirdCatalogueTest);
