// The main report viewer's lists, logbooks, registers and summaries of a
// period. Their templates read their own rows; a few numbers prepare the
// user's logbook rows first.
#include "printing/MainCatalogueParts.h"

#include "common/BillingLookups.h"
#include "common/Globals.h"
#include "common/PatientLookups.h"
#include "common/Sites.h"
#include "platform/db/Database.h"
#include "printing/CatalogueBuilder.h"
#include "printing/ViewerInputs.h"

#include <tuple>

namespace cd::printing::catalogue {

using namespace build;

namespace {

// Makes a condition that is true for the given type and everything below it. Used with 0, it
// catches zero and negative report types, which the exact tests for types 1 to 13 leave over.
CondFn typeAtMost(int most)
{
    return [most](ViewerLoad &l) { return l.integer(QStringLiteral("ReportType")) <= most; };
}

// A variant whose caption follows the inputs, as the title its report
// prints does.
Variant withTitle(Variant v, ValueFn caption)
{
    // The callers give one() a null caption and have it replaced here by a function, which is
    // evaluated against the inputs when the report loads. Without this step such a variant would
    // have no title.
    v.caption = std::move(caption);
    return v;
}

// The payment lists of report 54 (types 5 to 13): the kind of claims, whose
// accounts, and the membership type, as the list's title names them.
ValueFn paymentStatusTitle()
{
    // Valid for types 5 to 13 only, the range its one caller tests first. A smaller type would
    // give a negative index into the table of kinds.
    return [](ViewerLoad &l) -> QVariant {
        const int type = l.integer(QStringLiteral("ReportType"));
        static const char *const kinds[] = {"Underpaid Claims", "Overpaid Claims", "Fully Paid Claims"};
        // The three kinds repeat every three types, so the remainder picks the kind: type 9 gives
        // (9 - 5) % 3 = 1, "Overpaid Claims", and type 13 gives 8 % 3 = 2, "Fully Paid Claims".
        QString title = QString::fromLatin1(kinds[(type - 5) % 3]);
        if (type >= 8)
            title += type <= 10 ? QStringLiteral(" - Individual Accounts") : QStringLiteral(" - Company Accounts");
        // A membership of blanks counts as none and adds nothing. Type 9 with "Private" reads
        // "Overpaid Claims - Individual Accounts - Private"; type 6 with an empty membership is
        // just "Overpaid Claims".
        const QString membership = l.text(QStringLiteral("MedicType")).trimmed();
        return membership.isEmpty() ? title : title + QStringLiteral(" - ") + membership;
    };
}

// The user's logbook rows of the period, prepared on the server.
void prepareLogBook(ViewerLoad &l)
{
    // The dates go over as text, exactly as the inputs hold them, and the rows are made for the
    // current employee's code. The logbook templates receive that same code as @USERID, so a
    // caller must run this before the report reads its rows.
    l.db.call(QStringLiteral("MedicRep_LogBook"),
              {l.text(QStringLiteral("StartDate")), l.text(QStringLiteral("EndDate")), from::employeeCode()(l)});
}

// ---------------------------------------------------------------- 5 to 15

Entry paymentReports()
{
    // The parameter lists are built up from one another: doctors contains byMemberType, which
    // contains the period. A change to a smaller list reaches each report that uses it.
    const Params six = period() + Params{p("AGENCY", in("Agency")), p("@MEDTYPE", in("MedicType")),
                                         p("HOSPITALNAME", from::companyName()),
                                         p("HOSPITALADDRESS", from::companyAddress())};
    const Params byMemberType = period() + Params{p("@MEMBERTYPE", in("MedicType"))};
    // The inputs are reused under other meanings: the patient type arrives in PatientName and the
    // doctor in CompanyID. Reading inputs that merely look better named would send the wrong
    // values.
    const Params doctors = byMemberType + Params{p("@PATIENTTYPE", in("PatientName")), p("@DOCTORID", in("CompanyID"))};
    // Shared by types 1 to 4 and by the types up to 0, which open the same Under.rpt. REPORTTYPE
    // is the value in this list that tells the template which status was asked for.
    const Params under = {
        p("STARTDATE", in("StartDate")),
        p("ENDDATE", in("EndDate")),
        p("PREPAREDBY", from::employeeNameTrimmed()),
        p("AGENCY", in("Agency")),
        p("STRUSERID", from::employeeCode()),
        p("REPORTTYPE", from::decimalText(QStringLiteral("ReportType"))),
    };
    // Type 11 has two templates. This one also needs Category "1" and has to come before the
    // general one, which tests the type alone and would otherwise take both cases.
    Variant perDoctor = one(when::all({when::type({11}), when::textIs(QStringLiteral("Category"), QStringLiteral("1"))}),
                            "Doctors Receivable", rpt("DoctorsReceivable_PerDoctor.rpt"), true, doctors);
    perDoctor.hideGroupTree = true;
    Variant allDoctors = one(when::type({11}), "Doctors Receivable", rpt("DoctorsReceivable.rpt"), true, doctors);
    allDoctors.hideGroupTree = true;
    static const char *const statusCaptions[] = {"Underpaid Report", "Overpaid Report", "Fullypaid Report",
                                                 "UnPaid Report"};
    // Type 9 depends on order as well. With MedicType "0" the first of its two variants fails and
    // the ALL template opens; an empty MedicType is not "0" and so gets ReceivableTotal.rpt with
    // the agency in its title.
    Entry e{.number = 5,
            .variants = {
                one(when::type({5}), "Aging Report", rpt("AgingReportByRange.rpt"), true,
                    period() + Params{p("@STRMEMBERTYPE", in("MedicType"))}),
                one(when::type({6}), "Denied Claims", rpt("PaymentDenied.rpt"), true, six),
                one(when::type({7}), "Refunded Claims", rpt("PaymentRefund.rpt"), true,
                    period() + Params{p("AGENCY", in("Agency")), p("@MEDTYPE", in("MedicType"))}),
                withTitle(one(when::type({8}), nullptr, rpt("PaymentDeniedAll.rpt"), true, six),
                          titled("Denied Claims", "Agency")),
                withTitle(
                    one(when::all({when::type({9}), [](ViewerLoad &l) { return l.text(QStringLiteral("MedicType")) != QLatin1String("0"); }}),
                        nullptr, rpt("ReceivableTotal.rpt"), false, byMemberType + Params{p("TITLE", in("Agency"))}),
                    titled("Total Medicare Receivable", "Agency")),
                one(when::type({9}), "Total Medicare Receivable - ALL", rpt("HOVEK\\ReceivableTotalALL.rpt"), false,
                    byMemberType + Params{p("TITLE", in("Agency"))}),
                one(when::type({10}), "General Ledger", rpt("General_Ledger.rpt"), false, byMemberType),
                perDoctor,
                allDoctors,
                withTitle(one(when::type({12}), nullptr, rpt("PaymentSummary.rpt"), false,
                              byMemberType + Params{p("MEMBERTITLE", in("Agency"))}),
                          titled("Payment Summary", "Agency")),
                one(when::type({13}), "Monthly Summary Report Philhealth", rpt("MedicareReportMonthlySummary.rpt"), true,
                    byMemberType),
            }};
    // These four follow the listed types, but as each tests a different type their place does not
    // matter. The order of statusCaptions does: here type 1 is underpaid, while number 54 calls
    // its type 1 unpaid, so the two tables cannot be merged.
    for (int type = 1; type <= 4; ++type)
        e.variants.push_back(one(when::type({type}), statusCaptions[type - 1], rpt("Under.rpt"), true, under));
    e.variants.push_back(withTitle(one(typeAtMost(0), nullptr, rpt("Under.rpt"), true, under), titled("Unpaid Claims", "Agency")));
    return e;
}

// Opens the same two templates as logBook(), but passes them the month where number 25 passes
// dates and a starting count. Any report type other than 1 gets the second part.
Entry logBookInTwoParts(int number)
{
    return {.number = number,
            .variants = {one(when::type({1}), "LogBook (First Part)", rpt("LogBook.rpt"), true,
                             {p("@USERID", from::employeeCode()), p("MONTH", in("Month"))}),
                         one({}, "LogBook (Second Part)", rpt("LogBook2.rpt"), true,
                             {p("@USERID", from::employeeCode()), p("MONTH", in("Month"))})}};
}

Entry departmentLogBooks()
{
    // The parameter names belong to the templates and have to be spelled as they are there, spaces
    // and ampersand included. The list is common to the three logbooks; the operating room one
    // answers any type but 1 and 2.
    const Params params = {p("USERID", from::employeeCode()), p("STARTCOUNT", from::leading(QStringLiteral("StartCount"))),
                           p("ENTER MONTH & YEAR", in("Month")), p("STARTDATE", in("StartDate")),
                           p("ENDDATE", in("EndDate"))};
    return {.number = 7,
            .variants = {one(when::type({1}), "Laboratory Logbook", rpt("LabLogBook.rpt"), true, params),
                         one(when::type({2}), "X-Ray Logbook", rpt("XrayLogBook.rpt"), true, params),
                         one({}, "Operating Room Logbook", rpt("ORLogBook.rpt"), true, params)}};
}

Entry agingByYear()
{
    const Params year = {p("@INTYEAR", from::integer(QStringLiteral("YearNumber")))};
    const char *byDischarge = "Aging of Unpaid Claims";
    const char *byTransmittal = "Aging of Unpaid Claims by Transmittal";
    // Type 2 has no template and there is no unconditional variant, so it matches nothing. Types
    // 1, 3 and 4 carry the plain caption and 5 to 7 the one by transmittal, and all six take only
    // the year.
    const std::tuple<int, const char *, const char *> files[] = {
        {1, byDischarge, "AgingReportAllByYear.rpt"},
        {3, byDischarge, "AgingReportAllByYearGrouped.rpt"},
        {4, byDischarge, "AgingReportAllByYearGroupedSummary.rpt"},
        {5, byTransmittal, "AgingReportAllByTransYear.rpt"},
        {6, byTransmittal, "AgingRepAllByTransYearGrouped.rpt"},
        {7, byTransmittal, "AgingRepAllByTransYearGroupedSummary.rpt"}};
    Entry e{.number = 10};
    for (const auto &[type, caption, file] : files)
        e.variants.push_back(one(when::type({type}), caption, rpt(file), true, year));
    return e;
}

// The hospital's values as the claim record component holds them.
ValueFn hospital(QString ClaimRecord::HospitalObject::*member)
{
    // Takes a pointer to the member, so one function serves each hospital field. The claim record
    // is looked up when the report loads and not when the catalogue is built, and without a record
    // the value is an empty text.
    return [member](ViewerLoad &) -> QVariant {
        return globals().gClaim ? globals().gClaim->Hospital.*member : QString();
    };
}

Entry mandatoryFront()
{
    // True for categories "1" to "4" and false when there is no claim record, since the text is
    // then empty. The CATEGORY value uses the record without a test of its own and relies on this
    // condition being checked first.
    const CondFn levelled = [](ViewerLoad &) {
        const QString c = globals().gClaim ? globals().gClaim->Hospital.Category : QString();
        return c == QLatin1String("1") || c == QLatin1String("2") || c == QLatin1String("3") || c == QLatin1String("4");
    };
    // The values come from several places: the inputs, the claim record, the global region and two
    // lookups in the database. The lookups run inside the functions, so they cost nothing until
    // this report is opened.
    const Params params = {
        p("@STARTDATE", from::date(QStringLiteral("StartDate"))),
        p("ENCODER", [](ViewerLoad &l) -> QVariant { return modTemp::GetUserName(l.db, from::employeeCode()(l).toString()); }),
        p("SIGNATORY",
          [](ViewerLoad &) -> QVariant {
              return globals().gClaim ? globals().gClaim->Signatory.SignatoryName.toUpper() : QString();
          }),
        p("MONTH", in("Month")),
        p("ACCREDITATIONNO", hospital(&ClaimRecord::HospitalObject::AccreditationNo)),
        p("HOSPITALNAME", hospital(&ClaimRecord::HospitalObject::HospitalName)),
        p("STREET", hospital(&ClaimRecord::HospitalObject::Street)),
        p("MUNICIPALITY", hospital(&ClaimRecord::HospitalObject::Municipality)),
        p("PROVINCE", hospital(&ClaimRecord::HospitalObject::Province)),
        p("ZIPCODE", hospital(&ClaimRecord::HospitalObject::ZipCode)),
        p("REGION", [](ViewerLoad &) -> QVariant { return globals().region; }),
        p("CATEGORY", [](ViewerLoad &) -> QVariant { return QStringLiteral("Level ") + globals().gClaim->Hospital.Category; },
          levelled),
        p("DOHAUTHORIZEDBEDS", [](ViewerLoad &l) -> QVariant { return mdlMembers::GetAuthorizedBeds(l.db); }),
        p("PHICACCREDITEDBEDS", hospital(&ClaimRecord::HospitalObject::Beds)),
    };
    const char *caption = "Mandatory Monthly Hospital Report (Front Portion)";
    // The choice is made by ReportOption, not by ReportType as in most of the other entries. Both
    // templates take the same parameters and caption, so only option 1 needs a test.
    return {.number = 14,
            .variants = {one([](ViewerLoad &l) { return l.integer(QStringLiteral("ReportOption")) == 1; }, caption,
                             rpt("MandatoryReportNewFrontNew.rpt"), true, params),
                         one({}, caption, rpt("MandatoryReportNewFront.rpt"), true, params)}};
}

Entry mandatoryBack()
{
    // The period is passed to the main report and again to each of the seven subreports, as a
    // subreport has a parameter list of its own.
    Variant v = one({}, "Mandatory Monthly Hospital Report (Back Portion)", rpt("MandatoryReportBackNEW.rpt"), true,
                    period() + Params{p("ADMINISTRATOR", in("Title"))});
    // Each name is the key by which a subreport is found, so odd spellings such as "Confinemet"
    // and "Ceasarian" must be left as they are unless the template changes too.
    for (const char *name : {"Top10CausesofConfinemet.rpt", "Top10Procedures.rpt", "SurgicalSterilization.rpt",
                             "ObstetricalProcedure.rpt", "CeasarianSection.rpt", "MortalityCensus.rpt",
                             "Top5Referrals.rpt"})
        v.subreports.push_back({s(name), period()});
    v.hideGroupTree = true;
    return {.number = 15, .variants = {v}};
}

// ---------------------------------------------------------------- 16 to 24

Entry refundable(int number, const char *caption, const char *file, const char *refunded, const char *account)
{
    // The account parameter's name is an argument because the templates differ: number 17 calls it
    // @ACCOUNTNUM and number 18 @HOSPNUM. Both are filled from the CompanyID input. Type 1 opens
    // the list of refundable accounts, any other type the refunded one.
    const Params params = period() + Params{p(account, in("CompanyID")), p("COMPANY", in("Company")),
                                            p("PREPAREDBY", in("PrepareBy")), p("CHECKEDBY", in("CheckedBy"))};
    return {.number = number,
            .variants = {one(when::type({1}), caption, rpt(file), true, params), one({}, caption, rpt(refunded), true, params)}};
}

Entry officialReceipts()
{
    // The membership type is trimmed before it is sent, which the other lists in these entries do
    // not do with MedicType.
    const Params common = {p("@MEMBERTYPE", from::trimmed(QStringLiteral("MedicType"))), p("TITLE", in("Agency")),
                           p("HOSPITALNAME", from::companyName()), p("HOSPITALADDRESS", from::companyAddress())};
    const Params orNumber = {p("@ORNUMBER", in("ORNumber"))};
    const CondFn byApv = [](ViewerLoad &l) { return l.inputs.flag(QStringLiteral("PaymentByAPV")); };
    // For type 2 the variant by APV number stands before the plain one, because the plain test on
    // the type would also match it. It sends @APVNUMBER in place of @ORNUMBER. Type 4 writes its
    // list out instead of using the common one, since it leaves out @MEMBERTYPE.
    return {.number = 24,
            .variants = {
                one(when::type({1}), "Medicare Refundable", rpt("RefundablePerOR.rpt"), false, common + orNumber),
                one(when::all({when::type({2}), byApv}), "Payment Register", rpt("HOVEK\\PaymentRegisterByAPV.rpt"), true,
                    common + Params{p("@APVNUMBER", in("APVNumber"))}),
                one(when::type({2}), "Payment Register", rpt("HOVEK\\PaymentRegister.rpt"), true, common + orNumber),
                one(when::type({3}), "Schedule of Underpayment Per OR", rpt("ScheduleOfUnderPaymentPerOR.rpt"), true,
                    orNumber + common),
                one(when::type({4}), "Payment Register", rpt("HOVEK\\PaymentRegisterAll.rpt"), false,
                    Params{p("TITLE", in("Agency"))} + orNumber +
                        Params{p("HOSPITALNAME", from::companyName()), p("HOSPITALADDRESS", from::companyAddress())}),
            }};
}

// ---------------------------------------------------------------- 25 to 36

Entry logBook()
{
    // This list and the next must name the same three sites, so that each site gets the dates
    // once. At KSV they go out as STARTDATE and ENDDATE, at QUMBA as @STARTDATE and @ENDDATE.
    const CondFn namesWithout = when::site({site::JOX, site::KSV, site::ZORB});
    const CondFn namesWith = when::notSite({site::JOX, site::KSV, site::ZORB});
    const Params params = {p("@USERID", from::employeeCode()),
                           p("STARTCOUNT", from::leading(QStringLiteral("StartCount"))),
                           p("STARTDATE", in("StartDate"), namesWithout),
                           p("ENDDATE", in("EndDate"), namesWithout),
                           p("@STARTDATE", in("StartDate"), namesWith),
                           p("@ENDDATE", in("EndDate"), namesWith)};
    Variant first = one(when::type({1}), "LogBook (First Part)", rpt("LogBook.rpt"), false, params);
    // The sites that need rows prepared are not those that use the plain date names: QUMBA
    // prepares rows but takes the @ names, and ZORB is the reverse. The step belongs to the first
    // part only; the second part carries none.
    first.prepare = [](ViewerLoad &l) {
        if (when::site({site::JOX, site::KSV, site::QUMBA})(l))
            prepareLogBook(l);
    };
    return {.number = 25, .variants = {first, one({}, "LogBook (Second Part)", rpt("LogBook2.rpt"), false, params)}};
}

Entry summaryLogBook()
{
    // One condition governs both the extra parameters and the preparation of the rows, so the user
    // code is sent exactly where rows were made for that user.
    const CondFn jox = when::site({site::JOX});
    // CURRENTDISCH is a constant zero held as a 16-bit integer, not as a plain int. Keep the type
    // when changing the value, because the variant passes on the type as well as the number.
    Variant v = one({}, "Summary LogBook", rpt("Summary_LogBook.rpt"), false,
                    Params{p("STARTCOUNT", from::leading(QStringLiteral("StartCount")))} + period() +
                        Params{p("PREVIOUSMONTH", from::integer(QStringLiteral("PreviousMonth"))),
                               p("@USERID", from::employeeCode(), jox), p("SIGNATORY", in("Signatory"), jox),
                               p("CURRENTDISCH", from::fixed(QVariant::fromValue<qint16>(0)), jox)});
    // The condition is captured by copy because the step runs after this function has returned.
    v.prepare = [jox](ViewerLoad &l) {
        if (jox(l))
            prepareLogBook(l);
    };
    return {.number = 26, .variants = {v}};
}

Entry dailyDeductions()
{
    const Params params = {p("USERID", in("UserID")), p("STARTDATE", in("StartDate")), p("ENDDATE", in("EndDate"))};
    const char *caption = "Medicare Deductions-Claims Report";
    // Six types share two templates: 1, 3 and 4 open the daily list, 2, 5 and 6 its summary. Other
    // types match neither. The user comes from the UserID input here and not from the current
    // employee.
    return {.number = 29,
            .variants = {one(when::type({1, 3, 4}), caption, rpt("HOVEK\\DailyMedicare.rpt"), false, params),
                         one(when::type({2, 5, 6}), caption, rpt("Summary_DailyMedicare.rpt"), false, params)}};
}

Entry licensing()
{
    // The subreport is added to the finished variant and gets the period separately, without the
    // PREPAREDBY value of the main report.
    Variant v = one({}, "PHIC Licensing Report", rpt("PHICLicensingReport.rpt"), true,
                    period() + Params{p("PREPAREDBY", from::employeeName())});
    v.subreports.push_back({s("LicensingServices"), period()});
    return {.number = 32, .variants = {v}};
}

Entry phicLogBooks()
{
    const Params params = period();
    // Only the daily admission logbook can start at a chosen page and case number, so only it gets
    // this longer list. The other three take the period alone.
    const Params admissions = period() + Params{p("PAGESTART", from::leading(QStringLiteral("PageCount"), 1)),
                                                p("CASESTART", from::leading(QStringLiteral("StartCount"), 1))};
    Variant admission = one(when::type({1}), "Admission Logbook", rpt("PHICLogbook_Admission.rpt"), true, params);
    Variant emergency = one(when::type({2}), "Emergency Room Logbook", rpt("PHICLogbook_EmergencyRoom.rpt"), true, params);
    Variant daily = one(when::type({3}), "Admission Logbook", rpt("DailyAdmissionLogbook.rpt"), true, admissions);
    Variant discharges = one(when::type({4}), "Discharge Logbook", rpt("HOVEK\\DischargeList.rpt"), true, params);
    // Every logbook reads the hospital's own tables where they are.
    admission.logOn = emergency.logOn = daily.logOn = discharges.logOn = QStringLiteral("MEDICARE");
    // The types are tested one by one with no variant for the rest. Types 1 and 3 share the
    // caption "Admission Logbook" but open different templates, so the caption does not tell which
    // of them is on the screen.
    return {.number = 34, .variants = {admission, emergency, daily, discharges}};
}

// The figures of the monthly summary of activities as its window last
// printed them.
Entry monthlySummary()
{
    // Turns a member of the global summary into a value function, in the manner of hospital().
    // Nothing is calculated or read from the database here: the report shows whatever the summary
    // holds when it loads.
    const auto summary = [](QString clsSummary::*member) -> ValueFn {
        return [member](ViewerLoad &) -> QVariant { return globals().gSummary.*member; };
    };
    return single(35, "Summary of Activities for the Month", rpt("SummaryOfActivitiesForTheMonth.rpt"), true,
                  {p("MONTH", summary(&clsSummary::Month)), p("PREVMONTH", summary(&clsSummary::PrevMonth)),
                   p("ADMITTED", summary(&clsSummary::Admitted)), p("NHIP", summary(&clsSummary::NHIP)),
                   p("DISCHARGED", summary(&clsSummary::Discharged)), p("REMAINING", summary(&clsSummary::Remaining)),
                   p("DIRECTOR", summary(&clsSummary::Director)),
                   p("TOTALDISCHARGES", summary(&clsSummary::TotalDischarges))});
}

// ---------------------------------------------------------------- 38 to 53

Entry monthlyTransmittals()
{
    const char *caption = "MONTHLY TRANSMITTAL REPORT";
    // The end date is sent for type 3 only. That type has no test among the variants and is served
    // by the unconditional last one, so the condition has to sit on the parameter. Types 1 and 2
    // send the start date alone.
    const Params start = {p("@STARTDATE", in("StartDate")), p("@ENDDATE", in("EndDate"), when::type({3}))};
    return {.number = 50,
            .variants = {one(when::type({1}), caption, rpt("MonthlyTransmittalRepDetails.rpt"), true, start),
                         one(when::type({2}), caption, rpt("MonthlyTransmittalRepSummary.rpt"), true, start),
                         one({}, caption, rpt("MonthlyTransmittalListSummary.rpt"), true, start)}};
}

// ---------------------------------------------------------------- 54 to 79

Entry receivableStatus()
{
    // The report type with one leading sign position: " 5", "-1".
    const ValueFn signedType = [](ViewerLoad &l) -> QVariant {
        // The sign is written separately and the digits come from the absolute value, so a
        // negative number does not get two signs. Zero counts as positive and becomes " 0".
        const int t = l.integer(QStringLiteral("ReportType"));
        return (t < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + QString::number(std::abs(t));
    };
    // The rows are the user's, prepared by the payment status dialog.
    const Params params = {p("STARTDATE", in("StartDate")), p("ENDDATE", in("EndDate")), p("REPORTTYPE", signedType),
                           p("PATIENTTYPE", in("Title")), p("MEDICTYPE", in("MedicType")),
                           p("STRUSERID", from::employeeCode())};
    // The order follows this entry's own numbering: type 3 is fully paid and type 4 overpaid. In
    // number 5 type 2 is overpaid and type 4 unpaid, so a type cannot be carried from one entry to
    // the other.
    static const char *const captions[] = {"UNPAID ACCOUNTS", "UNDERPAID ACCOUNTS", "FULLYPAID ACCOUNTS",
                                           "OVERPAID ACCOUNTS"};
    Entry e{.number = 54};
    for (int type = 1; type <= 4; ++type)
        e.variants.push_back(one(when::type({type}), captions[type - 1], rpt("rptReceivableStatus.rpt"), true, params));
    // Types 5 to 13 share one template and one caption function. The list here must stay within
    // the range paymentStatusTitle() can handle, so a type added to it needs a look at the
    // arithmetic there.
    e.variants.push_back(withTitle(
        one(when::type({5, 6, 7, 8, 9, 10, 11, 12, 13}), nullptr, rpt("rptPaymentStatus.rpt"), true, params),
        paymentStatusTitle()));
    // Takes the types that remain, zero, negative or above 13. It opens the template of types 1 to
    // 4, with a title made from the membership type.
    e.variants.push_back(withTitle(one({}, nullptr, rpt("rptReceivableStatus.rpt"), true, params),
                                   titled("Receivable Status", "MedicType")));
    return e;
}

// Builds four variants for the patient types and one for anything else. The choice comes from the
// dialog's values, not from the report type input.
Entry byPatientType(int number, const char *caption, const char *base)
{
    Entry e{.number = number};
    // The left name is compared with the dialog's value, the right one completes the file name.
    // They differ for dialysis: with the base "NotYetTransmitted" the type "Dialysis" opens
    // KSV\NotYetTransmittedHemo.rpt.
    const std::pair<const char *, const char *> types[] = {
        {"Inpatient", "Inpatient"}, {"Outpatient", "Outpatient"}, {"Dialysis", "Hemo"}, {"All", "All"}};
    // The capture turns the name into a string of its own, so the condition does not depend on the
    // loop's variables when it is evaluated later. The comparison is exact, including upper and
    // lower case.
    for (const auto &[type, suffix] : types)
        e.variants.push_back(one([type = s(type)](ViewerLoad &l) { return l.dialogValues().PatientType() == type; },
                                 caption, rpt("KSV\\") + s(base) + s(suffix) + QStringLiteral(".rpt"), false, period()));
    // For a patient type outside the four, only the caption is set and no template is named.
    e.variants.push_back(Variant{.caption = text(caption)});
    return e;
}

} // namespace

// Fills the catalogue with the reports of a period. Entries with one template and no special step
// are written as a single() call; the others come from the functions above or are put together
// here.
void addListEntries(Catalogue &c)
{
    c.add(paymentReports());
    c.add(logBookInTwoParts(6));
    c.add(departmentLogBooks());
    c.add(single(9, "PHILHEALTH Aging Report", rpt("AgingReportAllByRange.rpt"), true, period()));
    c.add(agingByYear());
    // Both variants take the same two values and differ only in the template: type 1 opens
    // AgingReportByYearORIG.rpt, any other type AgingReportByTransYear.rpt.
    c.add({.number = 11,
           .variants = {one(when::type({1}), "Aging of Unpaid Claims by Membership Type", rpt("AgingReportByYearORIG.rpt"), true,
                            {p("@STRMEMBERTYPE", in("MedicType")), p("@INTYEAR", from::integer(QStringLiteral("YearNumber")))}),
                        one({}, "Aging of Unpaid Claims by Membership Type", rpt("AgingReportByTransYear.rpt"), true,
                            {p("@STRMEMBERTYPE", in("MedicType")), p("@INTYEAR", from::integer(QStringLiteral("YearNumber")))})}});
    c.add(single(12, "Daily Medicare Deductions", rpt("DailyMedicareActual.rpt"), true,
                 {p("USERID", in("UserID")), p("STARTDATE", in("StartDate")), p("ENDDATE", in("EndDate"))}));
    // Opens the same template as type 12 of number 5 with the same values, but with the header on
    // and a fixed caption. A change to PaymentSummary.rpt touches both.
    c.add(single(13, "Payment Summary", rpt("PaymentSummary.rpt"), true,
                 period() + Params{p("@MEMBERTYPE", in("MedicType")), p("MEMBERTITLE", in("Agency"))}));
    c.add(mandatoryFront());
    c.add(mandatoryBack());

    c.add(single(16, "Patient with Medicare Claims (Daily Discharges)", rpt("ReportPHICPatientsWithClaims.rpt"), true,
                 period()));
    c.add(refundable(17, "Refundable Per Company", "ReportRefundablePerCompany.rpt",
                     "ReportRefundablePerCompanyRefunded.rpt", "@ACCOUNTNUM"));
    c.add(refundable(18, "Refundable Personal", "ReportRefundablePersonal.rpt", "ReportRefundablePersonalRefunded.rpt",
                     "@HOSPNUM"));
    c.add(single(19, "Patient with Medicare Claims (Daily Discharges)", rpt("ReportPHICPatientsWithClaims_Formated.rpt"),
                 true, period()));
    c.add(single(20, "DOH REPORT", rpt("MedicareYearlyClassification.rpt"), true,
                 period() + Params{p("PREPAREDBY", from::employeeName())}));
    // The account and the hospital number are sent side by side, the account from CompanyID. USER
    // and COLLECTIONOFFICER take the PrepareBy and CheckedBy inputs, not the current employee.
    c.add(single(22, "PHIC UNDERPAYMENT", rpt("UnpaidPHICUnderPayment.rpt"), true,
                 Params{p("@ACCOUNTNUM", in("CompanyID")), p("@HOSPNUM", in("HospNum"))} + period() +
                     Params{p("ADDRESS", from::companyAddress()), p("COMPANYNAME", in("Company")), p("USER", in("PrepareBy")),
                            p("COLLECTIONOFFICER", in("CheckedBy"))}));
    c.add(officialReceipts());

    c.add(logBook());
    c.add(summaryLogBook());
    c.add(single(27, "MEDICARE PAYMENT REPORT", rpt("MedicarePaymentReportDetails.rpt"), true,
                 {p("@ORNUMBER", in("ORNumber")), p("@ORDATE", in("ReportDate"))}));
    c.add(single(28, "Doctors Patient With Philhealth", rpt("DoctorsPatientWithPhilhealth.rpt"), true, period()));
    c.add(dailyDeductions());
    c.add(single(30, "LIST OF HOSPITAL CONSULTANTS", rpt("ListOfHospiltalConsultants.rpt"), true, {}));
    c.add(single(31, "Doctors Patient With Philhealth", rpt("DoctorsPatientWithPhilhealthPerDoctor.rpt"), true,
                 period() + Params{p("@DOCTORID", in("CompanyID"))}));
    c.add(licensing());
    c.add(single(33, "PHIC Payment Summary", rpt("HOVEK\\ReportPHICPaymentSummary.rpt"), true, period()));
    c.add(phicLogBooks());
    c.add(monthlySummary());
    c.add(single(36, "PHILHEALTH QUALITY OBJECTIVE REPORT", rpt("rptQualityObjective.rpt"), true, period()));

    c.add(single(41, "STATUS OF CLAIMS", rpt("rptClaimStatus.rpt"), true, period()));
    // Takes only the start date, although most lists here take a whole period. Nothing in this
    // entry sets strtype, unlike numbers 39 and 40, so it must already be in the inputs.
    c.add(single(42, "FILED MEDICARE CLAIMS", rpt("Form1Rep.rpt"), true,
                 {p("@STARTDATE", in("StartDate")), p("@TYPE", in("strtype"))}));
    {
        // Written as a variable because the log-on database has to be set afterwards. The report
        // covers one day, and its REPORTDATE is filled from the StartDate input.
        Variant v = one({}, "DAILY DISCHARGES", rpt("HOVEK\\DailyDischargeList.rpt"), true, {p("REPORTDATE", in("StartDate"))});
        v.logOn = QStringLiteral("MEDICARE");
        c.add({.number = 43, .variants = {v}});
    }
    // Built by hand because the caption is itself an input: the Title given for the load becomes
    // the title of the report.
    c.add({.number = 47,
           .variants = {Variant{.caption = in("Title"),
                                .templateName = rpt("UntaggedClaims.rpt"),
                                .header = true,
                                .params = period()}}});
    // The type 1 test chooses the template only. The value sent as @TYPE comes from the Title
    // input, so the two can change independently.
    c.add({.number = 49,
           .variants = {one(when::type({1}), "UNPRINTED CLAIMS", rpt("UntransmittedClaims.rpt"), true,
                            period() + Params{p("@TYPE", in("Title"))}),
                        one({}, "UNPRINTED CLAIMS", rpt("UnPrintedClaims.rpt"), true,
                            period() + Params{p("@TYPE", in("Title"))})}});
    c.add(monthlyTransmittals());
    c.add(single(51, "TRANSMITTAL QUALITY OBJECTIVE REPORT", rpt("rptTransmittalQO.rpt"), true, {}));
    c.add(single(52, "MONTHLY STATISTIC REPORT", rpt("rptMonthlyStatistic.rpt"), true, period()));
    c.add(single(53, "POSSIBLE MEDICARE BENIFIT", rpt("UnpaidCharges.rpt"), true,
                 {p("@STRSTARTDATE", in("StartDate")), p("@STRENDDATE", in("EndDate")), p("@STRMEDTYPE", in("MedicType")),
                  p("@STRTYPE", in("Title"))}));

    c.add(receivableStatus());
    c.add(single(59, "PHIC LAPSING SCHEDULER", rpt("PHICLapsingScheduler.rpt"), true, period()));
    c.add(single(62, "Nearly Elapsed Claims", rpt("NearlyElapsedClaims.rpt"), true, {}));
    c.add(single(63, "PHIC LAPSING SCHEDULER DETAILED", rpt("PHICLapsingDetailed.rpt"), true, period()));
    // The date and the section are read from the dialog's values and not from the inputs, so both
    // need a function in place of in().
    c.add(single(65, "Monthly Reports Operation", rpt("MonthlyReportOperation.rpt"), false,
                 {p("@DATE", [](ViewerLoad &l) -> QVariant { return l.dialogValues().ReportDate(); }),
                  p("@SECTIONID", [](ViewerLoad &l) -> QVariant { return l.dialogValues().SectionID(); })}));
    {
        // Inside this block the name "in" is this variant and hides the helper that reads an
        // input. A parameter that needs the helper must be built outside the block, or the
        // variable renamed.
        Variant in = one(when::type({1}), "Daily Medicare Census (In-Patient)", rpt("DailyMedicareCensus.rpt"), false, period());
        Variant out = one({}, "Daily Medicare Census (Out-Patient)", rpt("DailyMedicareCensusOP.rpt"), false, period());
        in.hideGroupTree = out.hideGroupTree = true;
        c.add({.number = 67, .variants = {in, out}});
    }
    {
        const Params params = Params{p("HOSPITALNAME", from::companyName()), p("HOSPITALADDRESS", from::companyAddress())} +
                              period();
        // The three types share the hospital's name, its address and the period. Types 2 and 3
        // also share a caption and differ in the template alone; there is no variant for other
        // types.
        c.add({.number = 68,
               .variants = {one(when::type({1}), "Summary Report", rpt("PaymentSummaryReport.rpt"), false, params),
                            one(when::type({2}), "Payment Summary for Doctors", rpt("PaymentSummaryReportForDoctors.rpt"),
                                false, params),
                            one(when::type({3}), "Payment Summary for Doctors",
                                rpt("HOVEK\\PaymentSummaryReportForDoctorsAll.rpt"), false, params)}});
    }
    // The report type is sent as @OPTION and converted to a double, so the parameter receives a
    // floating-point value and not an integer.
    c.add(single(69, "Logbook", rpt("MedicDailyReportsLogbook_Laboratory.rpt"), false,
                 period() + Params{p("@REVENUEID", in("RevenueID")),
                                   p("PAGESTART", from::leading(QStringLiteral("PageCount"), 1)),
                                   p("CASESTART", from::leading(QStringLiteral("StartCount"), 1)),
                                   p("@OPTION", [](ViewerLoad &l) -> QVariant {
                                       return double(l.integer(QStringLiteral("ReportType")));
                                   })}));
    c.add({.number = 70,
           .variants = {one(when::type({1}), "List of Untransmitted Claims", rpt("NotYetTransmitted.rpt"), false, period()),
                        one({}, "List of Untransmitted Claims", rpt("NotYetTransmitted_byDoctor.rpt"), false, period())}});
    c.add(single(71, "Monthly Classification of Medicare Claims", rpt("MedicareClaimsClassification.rpt"), false,
                 {p("@STRSTARTDATE", in("StartDate")), p("@STRENDDATE", in("EndDate"))}));
    // The @DATE parameter holds no date: it is filled with the YearNumber input written out as
    // text.
    c.add(single(74, "PPR(Proccess Performance Report)", rpt("ProcessPerformance.rpt"), false,
                 {p("@DATE", from::decimalText(QStringLiteral("YearNumber")))}));
    c.add(byPatientType(75, "List of Untransmitted Claims", "NotYetTransmitted"));
    c.add(byPatientType(76, "List of Untransmitted Claims", "NotYetTransmitted_byDoctor"));
    // The base name ends in an underscore because the patient type is joined straight on to it,
    // giving PaymentSummaryPF_Inpatient.rpt. The bases of numbers 75 and 76 have none, so their
    // files read NotYetTransmittedInpatient.rpt and the like.
    c.add(byPatientType(78, "Payment Summary - Doctors Fee", "PaymentSummaryPF_"));
    c.add(byPatientType(79, "Payment Summary Detailed- Doctors Fee", "PaymentSummaryPFDetailed_"));

    // The unclaimed refunds by date of payment, by discharge date and by
    // account: the kind of claims (A, P, U, R) and the format (OLD, NEW).
    const Params refunds = period() + Params{p("FINANCEREPORT", in("FinanceReport")),
                                             p("FINANCIALREPORTFORMAT", in("FinancialReportFormat"))};
    const char *unclaimed = "Financial Report on Unclaimed Refunds";
    // The three reports share the caption and the list of refunds, so on the screen only their
    // contents tell them apart. Number 94 adds the account, taken from CompanyID as elsewhere in
    // these entries.
    c.add(single(92, unclaimed, rpt("UnclaimedRefundsByPaymentDate.rpt"), true, refunds));
    c.add(single(93, unclaimed, rpt("UnclaimedRefundsByDischargeDate.rpt"), true, refunds));
    c.add(single(94, unclaimed, rpt("UnclaimedRefundsByAccount.rpt"), true,
                 refunds + Params{p("@ACCOUNTNUM", in("CompanyID"))}));
}

} // namespace cd::printing::catalogue
