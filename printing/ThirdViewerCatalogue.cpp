// The third report viewer's catalogue, numbers 1 to 30: the period reports
// of direct filers, credit memos, deductions, operations and membership,
// the waivers of direct filers, patient accounts and receipts, the blank
// hemodialysis Claim Form 2, and the accounting reports that each site keeps
// in its own folder. The viewer's own look-ups are the MSSD of the cover
// letter (13) and the category of the credit memo (18).
#include "common/BillingLookups.h"
#include "common/PatientLookups.h"
#include "printing/CatalogueBuilder.h"
#include "printing/ViewerRules.h"

namespace cd::printing {

using namespace build;

namespace {

// Wraps an input name into a function that reads it as a whole number once it is handed a load, so
// nothing is read while the catalogue is being built.
ValueFn integer(const char *input)
{
    return from::integer(s(input));
}

// "@TYPE" with the report type, as a 16-bit whole number.
Params typedPeriod()
{
    // The type comes from ReportType here; byOption in entries() fills the same "@TYPE" from
    // ReportOption, so the two lists are not interchangeable.
    return period() + Params{p("@TYPE", integer("ReportType"))};
}

// The waivers of a direct filer, by report type: confinement, chemotherapy,
// CAPD (with its session) and out-patient (with its examinations). A type
// outside 1 to 4 opens nothing.
Entry waivers()
{
    // These seven parameters go to each of the four waivers; what only one template needs is
    // passed as `more` below.
    const Params common = {p("DATEHEADING", from::today(QStringLiteral("mm/dd/yyyy"))),
                           p("@STRIDNUM", in("IdNum")),
                           p("@WAIVERTYPE", in("WaiverType")),
                           p("@ISSINGLEOR", from::flag(QStringLiteral("isSingleOR"))),
                           p("AMOUNTVARIOUSOR", from::number(QStringLiteral("AmountVariousOR"))),
                           p("REFNUM", in("RefNum")),
                           p("TRANSDATE", in("TransDate"))};
    // Ties one report type to one template and appends the extra parameters after the common ones.
    // Type 3, for example, opens WaiverCAPD.rpt with the seven common parameters followed by
    // SESSION.
    const auto waiver = [&](int type, const char *caption, const char *file, Params more) {
        return one(when::type({type}), caption, rpt(file), true, common + more);
    };
    return {.number = 14,
            .variants = {waiver(1, "CONFINEMENT WAIVER", "WaiverConfinement.rpt", {}),
                         waiver(2, "CHEMOTHERAPY WAIVER", "WaiverCHEMO.rpt", {}),
                         waiver(3, "CAPD WAIVER", "WaiverCAPD.rpt", {p("SESSION", in("Session"))}),
                         waiver(4, "OPD WAIVER", "WaiverOPD.rpt", {p("EXAMNAMEVARIOUS", in("ExamNameVarious"))})}};
}

// The main report and its MemberSummary subreport each get their own parameter list. Both come
// from typedPeriod(), so that the summary covers the same dates and type as the report around it;
// change them together.
Entry membership()
{
    return {.number = 6,
            .variants = {{.caption = text("Summary of PHIC Patients by Membership Category"),
                          .templateName = rpt("Membership.rpt"),
                          .params = typedPeriod(),
                          .subreports = {{s("MemberSummary"), typedPeriod()}}}}};
}

// Spelled out as a variant instead of going through single(), because it sets nameOnly beside the
// header.
Entry unpaidNewFormat()
{
    return {.number = 11,
            .variants = {{.caption = text("UNPAID CLAIMS (NEW FORMAT)"),
                          .templateName = rpt("UnderNEW.rpt"),
                          .header = true,
                          .nameOnly = true,
                          .params = period()}}};
}

// MSSD is looked up through the load's own database each time the value is asked for. The
// catalogue is built once and holds no connection, so the query cannot be made here.
Entry coverLetter()
{
    return single(13, "COVER LETTER OF SERVICE PATIENTS", rpt("CoverLetterServicePatient.rpt"), true,
                  {p("DATEHEADING", from::today(QStringLiteral("MM/dd/yyyy"))),
                   p("MSSD", [](ViewerLoad &l) -> QVariant { return mdlMembers::GetMSSD(l.db); })});
}

// The claim number is trimmed both for "@IDNUM" and for the category look-up, so that the memo and
// its category refer to the same claim even when the input carries blanks.
Entry creditMemo()
{
    const auto claim = [](ViewerLoad &l) { return l.text(QStringLiteral("IdNum")).trimmed(); };
    // The value functions are kept in the catalogue after this function returns, so `claim` is
    // captured by copy; a reference to it would dangle.
    return single(18, "Credit Memo", rpt("CMFormNew.rpt"), false,
                  {p("@IDNUM", from::trimmed(QStringLiteral("IdNum"))),
                   p("USERNAME", [](ViewerLoad &l) -> QVariant { return from::employeeName()(l).toString().toUpper(); }),
                   p("CATEGORY", [claim](ViewerLoad &l) -> QVariant { return modTemp::GetMedicareCategory(l.db, claim(l)); })});
}

// Type 1 takes the by-year template. The second variant has an empty condition and serves the
// other types, so it belongs after the conditioned one. Both receive the same parameters, the
// member type ahead of the period.
Entry aging()
{
    const Params params = Params{p("@STRMEMBERTYPE", in("MemberType"))} + period();
    return {.number = 17,
            .variants = {one(when::type({1}), "Aging Report", rpt("AgingReportByYear.rpt"), true, params),
                         one({}, "Aging Report", rpt("AgingReportByTransYear.rpt"), true, params)}};
}

// A report of the site's own folder, with the hospital's heading.
Entry siteReport(int number, const char *caption, const char *file, Params params)
{
    // The template name is one backslash and the file name, such as \AllocationReport.rpt, and
    // siteFolder marks it as belonging to the site's folder; the other entries name their
    // templates through rpt().
    return {.number = number,
            .variants = {{.caption = text(caption),
                          .templateName = QStringLiteral("\\") + s(file),
                          .siteFolder = true,
                          .header = true,
                          .params = std::move(params)}}};
}

// Entries are added by kind of report, not in numeric order. Each number from 1 to 30 is added
// exactly once, so a new report needs a number of its own.
Catalogue entries()
{
    const char *operations = "Summary of Patients with Operations";
    const char *perVoucher = "Detailed Payment Per APV";
    // The voucher templates name their dates "@STRSTARTDATE" and "@STRENDDATE", so the two
    // parameters are written out here instead of taken from period().
    const Params byVoucher = {p("@STRSTARTDATE", in("StartDate")), p("@STRENDDATE", in("EndDate"))};
    const Params byOption = period() + Params{p("@TYPE", integer("ReportOption"))};
    Catalogue c;
    // Period reports.
    c.add(single(1, "List of Untransmitted Claims", rpt("NotYetTransmittedDirectFiler.rpt"), false, period()));
    c.add(single(2, "Summary of Credit Memo", rpt("CMReport.rpt"), false, period()));
    c.add(single(3, "Report Deductions and Paymment List", rpt("ReportDeductionsAndPayment.rpt"), false, period()));
    c.add(single(4, "Report of PhilHealth Adjustment", rpt("ReportOnAdjustment.rpt"), false, period()));
    c.add(single(5, operations, rpt("OR_Report.rpt"), false, period()));
    c.add(membership());
    c.add(single(7, "Summary of PHIC Patients by Membership Category - Details", rpt("MembershipDetails.rpt"), false,
                 typedPeriod()));
    c.add(single(8, "Summary of PHIC Patients by Membership Category - Summary", rpt("MembershipSumm.rpt"), false,
                 typedPeriod()));
    c.add(single(9, perVoucher, rpt("PaymentsPerAPVPosted.rpt"), true, byVoucher));
    // Numbers 9 and 10 open the same template with the same caption and parameters; a change to
    // one has to be made to the other to keep them alike.
    c.add(single(10, perVoucher, rpt("PaymentsPerAPVPosted.rpt"), true, byVoucher));
    c.add(unpaidNewFormat());
    c.add(aging());
    // "@TYPE" is the PatientType input here, which the third viewer declares as text, so it goes
    // through in() and not integer().
    c.add(single(20, "Availments per Patient Type", rpt("ListOfPatientsPerAvailment.rpt"), true,
                 period() + Params{p("@TYPE", in("PatientType"))}));
    // One claim, one patient, one receipt, one day or a blank form.
    c.add(single(12, "SERVICE PATIENTS", rpt("ServicePatients.rpt"), true, {p("@PAYMENTDATE", in("StartDate"))}));
    c.add(coverLetter());
    c.add(waivers());
    c.add(single(15, "PATIENT ACCOUNT", rpt("PatientAccount.rpt"), true,
                 {p("@STARTDATE", in("StartDate")), p("@HOSPNUM", in("HospNum"))}));
    // The receipts of one date: the start date ends the range too.
    c.add(single(16, "SUMMARY OF PHILHEALTH PAYMENT", rpt("SummaryOfPhilhealthPayment.rpt"), true,
                 {p("@STARTDATE", in("StartDate")), p("@ENDDATE", in("StartDate")), p("@STRORNUMBER", in("ORNumber")),
                  p("@MEMBERTYPE", in("MemberType")), p("TOTALORAMOUNT", from::number(QStringLiteral("TotalORAmount")))}));
    c.add(creditMemo());
    c.add(single(19, "Blank New Claim Form 2 Hemo", rpt("BlankNewClaimForm2ForHemo.rpt"), true, {}));
    // Only the start date is passed, so the log covers that day whatever the end date holds.
    c.add(single(22, "PhilHealth Transaction Logs", rpt("rptTransactionLogs.rpt"), true, {p("@DATE", in("StartDate"))}));
    // The site's accounting reports.
    c.add(siteReport(21, "Departmental Income Report", "MonthlyDepartmentalReceivable.rpt", period()));
    c.add(siteReport(23, "PhilHealth Daily Discharges", "DischargeList_NewFormat.rpt", byOption));
    c.add(siteReport(24, "PhilHealth Transmittal Report- Accounting", "TransmittalReport_Accounting.rpt", byOption));
    c.add(siteReport(25, "Allocation Report", "AllocationReport.rpt", byOption));
    c.add(siteReport(26, "Total Philhealth Receivable", "TotalPHICReceivable.rpt", byOption));
    c.add(siteReport(27, "List of Patients with Balance / Refund", "PatientsWBalance_Refund.rpt", byOption));
    // Takes what byOption holds, with the doctor placed between the period and "@TYPE", hence the
    // list written out in full.
    c.add(siteReport(28, "Voucher per Doctor", "VoucherPerDoctor.rpt", period() + Params{p("@DOCTORID", in("DoctorID")),
                                                                                        p("@TYPE", integer("ReportOption"))}));
    c.add(siteReport(29, "List of Transmitted Claims Report", "ListOfTransmittedClaims.rpt", byOption));
    c.add(siteReport(30, "List of Doctors with Paid and Unpaid", "DoctorsWPaid_Unpaid.rpt", byOption));
    return c;
}

} // namespace

// The catalogue is built on the first call and the same object is returned from then on. Its value
// functions therefore serve many loads, and must take whatever varies from the load they are
// given, never from a captured one.
const Catalogue &thirdCatalogue()
{
    static const Catalogue catalogue = entries();
    return catalogue;
}

} // namespace cd::printing
