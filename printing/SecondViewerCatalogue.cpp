// The second report viewer's catalogue, numbers 1 to 34: blank and filled
// claim forms, the follow-up lists of unreceived, unpaid, underpaid and
// returned claims, the payment, package and tax breakdowns, the petty-cash
// voucher, the return-to-hospital and denial letters, the registers,
// ledgers and the TB-DOTS transmittal letter. Every template reads its own
// rows; the windows that open a list prepare its work rows first. The
// viewer itself looks up only the admission date of number 26, and builds
// the claim's charges that number 26 reads.
#include "common/Globals.h"
#include "common/Sites.h"
#include "platform/fmt/Format.h"
#include "platform/report/ReportError.h"
#include "printing/CatalogueBuilder.h"
#include "printing/ReportPreparation.h"
#include "printing/ViewerRules.h"

namespace cd::printing {

using namespace build;

namespace {

const QString StrType = QStringLiteral("strtype");

Variant withCaption(ValueFn caption, QString file, Params params, CondFn which = {})
{
    return Variant{.when = std::move(which),
                   .caption = std::move(caption),
                   .templateName = std::move(file),
                   .header = true,
                   .params = std::move(params)};
}

// The unpaid list of numbers 6, 7 and 9: the period under two pairs of
// names, the preparer, the agency under the number's own name, the user
// whose rows the server prepared, and the report type where it is listed.
Params unpaidList(const char *agency, bool withReportType)
{
    Params list = {p("STARTDATE", in("StartDate")),
                   p("ENDDATE", in("EndDate")),
                   p("PREPAREDBY", from::employeeNameTrimmed()),
                   p(agency, in("Agency")),
                   p("STRUSERID", from::employeeCode()),
                   p("@STRSTARTDATE", in("StartDate")),
                   p("@STRENDDATE", in("EndDate")),
                   p("@STRMEDTYPE", in("MedicType"))};
    if (withReportType)
        list.push_back(p("REPORTTYPE", from::decimalText(QStringLiteral("ReportType"))));
    return list;
}

Params strPeriod()
{
    return {p("@STRSTARTDATE", in("StartDate")), p("@STRENDDATE", in("EndDate"))};
}

Params packageList()
{
    return Params{p("@STRMEMBERTYPE", in("MedicType"))} + strPeriod();
}

// ---------------------------------------------------------------- claim forms

// Parts III and IV of one claim: the claim's signatory from the forms date
// on, the user's name at site KLUV; the charges from the user's work rows,
// built first.
Entry partsThreeAndFour()
{
    Variant page = withCaption(text("Form 3 and 4"), rpt("Part3And4.rpt"),
                               prep::claimPartCommon() +
                                   onlyWhen(when::site({site::KLUV}), {p("USERNAME", from::employeeName())}) +
                                   prep::claimPartSignatory());
    page.prepare = [](ViewerLoad &l) { prep::buildChargesByCategory(l); };
    return {.number = 26, .prepare = prep::readAdmissionDate, .variants = {page}};
}

// ---------------------------------------------------------------- follow-up

Entry unpaid()
{
    return {.number = 6,
            .variants = {withCaption(titled("Unpaid Claims", "Agency"), QStringLiteral("\\Reports\\HOVEK\\UnpaidReportAll.rpt"),
                                     unpaidList("@AGENCY", true), when::textIs(QStringLiteral("MedicType"), QStringLiteral("0"))),
                         withCaption(titled("Unpaid Claims", "Agency"), rpt("UnpaidReport.rpt"), unpaidList("@AGENCY", true))}};
}

Entry underpaid()
{
    const Params params = Params{p("AGENCY", in("Agency"))} + strPeriod() + Params{p("@STRMEDTYPE", in("MedicType"))};
    return {.number = 8,
            .variants = {one(when::textIs(QStringLiteral("Agency"), QStringLiteral("ALL")), "Payment Collection Received - ALL",
                             QStringLiteral("\\Reports\\HOVEK\\UnderPaidReportAll.rpt"), true, params),
                         withCaption(titled("Payment Collection Received", "Agency"),
                                     QStringLiteral("\\Reports\\HOVEK\\UnderPaidReport.rpt"), params)}};
}

Entry byDischargeDate()
{
    const ValueFn title = in("Title");
    return {.number = 11,
            .variants = {withCaption(title, rpt("UnPaidByDcrDate.rpt"), period(), when::type({1})),
                         withCaption(title, rpt("UnderPaidByDcrDate.rpt"), period(), when::type({2})),
                         withCaption(title, rpt("UnAllocatedPayment.rpt"), period())}};
}

Entry aging()
{
    const Params params = Params{p("@STRMEMBERTYPE", in("MedicType"))} + period();
    return {.number = 21,
            .variants = {one(when::type({1}), "Aging by Year", rpt("AgingReportByYear.rpt"), true, params),
                         one({}, "Aging of Unpaid Claims by Membership Type", rpt("AgingReportByTransYear.rpt"), true, params)}};
}

Entry letter()
{
    const Params params = {p("@STRIDNO", in("IdNum")), p("USER", from::employeeName())};
    return {.number = 29,
            .variants = {one(when::type({1}), "Letter", rpt("RTHLetter.rpt"), true, params),
                         one({}, "Letter", rpt("DeniedLetter.rpt"), true, params)}};
}

// ---------------------------------------------------------------- money

// The voucher the petty-cash window has just saved, read from it as each
// field is met.
Params voucherList()
{
    const auto of = [](QString (ReportDialogValues::*value)() const) -> ValueFn {
        return [value](ViewerLoad &l) -> QVariant { return (l.dialogValues().*value)(); };
    };
    return {p("PATIENT", of(&ReportDialogValues::Patient)),
            p("PAYFOR", of(&ReportDialogValues::PayFor)),
            p("DATENOW", of(&ReportDialogValues::DateNow)),
            p("AMOUNT", [](ViewerLoad &l) -> QVariant { return l.dialogValues().Amount(); }),
            p("ENTRY", of(&ReportDialogValues::Entry)),
            p("OR_DATE", of(&ReportDialogValues::ORandDate)),
            p("DATEPRINT", of(&ReportDialogValues::DatePrint))};
}

// ---------------------------------------------------------------- registers and ledgers

// The ledger of hemodialysis, radiotherapy or chemotherapy sessions: strtype
// is read as a number first; 2 and 3 keep theirs, any other number becomes
// 1, and the text that is no number fails.
Entry serviceLedger()
{
    static const char *const captions[] = {"HEMODIALYSIS PATIENT LEDGER", "RADIOTHERAPY PATIENT LEDGER",
                                           "CHEMOTHERAPY PATIENT LEDGER"};
    return {.number = 19,
            .prepare =
                [](ViewerLoad &l) {
                    const QString given = l.text(StrType);
                    const auto n = fmt::readNumber(given.trimmed());
                    if (!n)
                        throw report::ReportError(QStringLiteral("The ledger type \"%1\" is not a number.").arg(given));
                    const int type = (*n == 2 || *n == 3) ? static_cast<int>(*n) : 1;
                    l.inputs.set(StrType, QString::number(type));
                },
            .variants = {withCaption(
                [](ViewerLoad &l) -> QVariant { return QString::fromLatin1(captions[l.text(StrType).toInt() - 1]); },
                rpt("MedicHemoReport.rpt"),
                Params{p("@IDNUM", in("IdNum")), p("@TYPE", in("strtype"))} + period())}};
}

Entry admissionRegistry()
{
    const Params params = period() + Params{p("@PATIENTTYPE", in("PatientType"))};
    const auto registry = [&](CondFn which, const char *file) {
        return Variant{.when = std::move(which),
                       .caption = text("PATIENT ADMISSION REGISTRY"),
                       .templateName = QStringLiteral("\\") + s(file),
                       .siteFolder = true,
                       .params = params};
    };
    return {.number = 33,
            .variants = {registry(when::textIs(QStringLiteral("PatientType"), QStringLiteral("O")),
                                  "PxAdmissionRegistryOut.rpt"),
                         registry({}, "PxAdmissionRegistry.rpt")}};
}

Catalogue entries()
{
    const ValueFn title = in("Title");
    const char *summary = "MONTHLY SUMMARY REPORT OF PHIC DEDUCTION AND PAYMENT";
    const Params byUser = {p("USERID", in("UserID")), p("STARTDATE", in("StartDate")), p("ENDDATE", in("EndDate"))};
    Catalogue c;
    // Claim forms.
    c.add(single(1, "New Claim Form 1", rpt("ClaimForm1.rpt"), true, {}));
    c.add(single(2, "Blank New Claim Form 2", rpt("BlankNewClaimForm2.rpt"), true, {}));
    c.add(single(3, "New Claim Part V", rpt("ClaimNewPart5.rpt"), true, {}));
    c.add(single(4, "Maternity Care Package", rpt("ClaimMaternity.rpt"), false, {p("@IDNUM", in("IdNum"))}));
    c.add(partsThreeAndFour());
    // Follow-up and receivables.
    c.add({.number = 5, .variants = {withCaption(title, rpt("UnreceivedClaims.rpt"), period())}});
    c.add(unpaid());
    c.add({.number = 7, .variants = {withCaption(titled("Unpaid Claims", "Agency"), rpt("UnpaidReport.rpt"), unpaidList("AGENCY", true))}});
    c.add(underpaid());
    c.add(single(9, "Claims in Progress", rpt("ClaimsInProgress.rpt"), true, unpaidList("AGENCY", false)));
    c.add(byDischargeDate());
    c.add(aging());
    c.add(single(27, "No Printed CF2", rpt("NoCF2.rpt"), true, strPeriod()));
    c.add(single(28, "Claims Without Payments", rpt("ClaimsWithoutPayments.rpt"), true, {}));
    c.add(letter());
    c.add({.number = 34,
           .variants = {withCaption(inputOr("Title", "Returned to Hospital Claims"), rpt("ReturnedToHospital.rpt"), period())}});
    // Payments, packages and vouchers.
    c.add({.number = 10,
           .variants = {withCaption(title, rpt("PaymentAging.rpt"),
                                    strPeriod() + Params{p("PREPAREDBY", from::employeeNameTrimmed())})}});
    c.add(single(14, summary, rpt("DeductionAndPaymentSummary.rpt"), true, period()));
    c.add(single(15, summary, rpt("PaymentORSummary.rpt"), true, {p("@ORNUMBER", in("ORNumber"))}));
    c.add(single(20, "Professional Fee Collection Report", rpt("PFCollectionPackage.rpt"), true, period()));
    c.add(single(22, "Package Overpayment", rpt("BreakDownOverPayment.rpt"), true, packageList()));
    c.add(single(23, "Package Payment", rpt("BreakDownPackage.rpt"), true, packageList()));
    c.add(single(24, "Receivable Difference on Package", rpt("BreakDownDifferenceOnPackage.rpt"), true, packageList()));
    c.add(single(25, "Breakdown of Withholding Tax", rpt("BreakDownWithHoldingTax.rpt"), true,
                 packageList() + Params{p("@AGENCY", in("Agency"))}));
    c.add(single(30, "Petty Cash Voucher", rpt("PettyCash.rpt"), false, voucherList()));
    c.add(single(32, "Machine Fee Report", rpt("PaymentSummaryReportForDoctorsHemo.rpt"), true, byUser));
    // Registers, ledgers, lists and the TB-DOTS letter.
    c.add(single(12, "Monthly PHIC Report", rpt("MonthlyPHICReport.rpt"), true, period()));
    c.add(single(13, "TRANSMITTAL REPORT", rpt("TransmittalTBDots.rpt"), true,
                 {p("TITLE", in("Title")), p("SIGNATORY", in("Signatory")), p("OFFICIALCAPACITY", in("OffCap")),
                  p("@STRUSERID", in("UserID"))}));
    // The hospital's name goes to HOSPITALADDRESS, as the template has
    // always received it.
    c.add(single(16, "Claims Register Summary", rpt("ClaimsRegisterSummary.rpt"), true,
                 {p("@STARTMONTH", in("StartDate")), p("@ENDMONTH", in("EndDate")), p("@MEMBERTYPE", in("MedicType")),
                  p("TITLE", in("Agency")), p("HOSPITALADDRESS", from::companyName())}));
    c.add(single(17, "Patient List With Tracking Number", rpt("CEWSPatientList.rpt"), true,
                 period() + Params{p("@MEMBERTYPE", in("MedicType")), p("AGENCY", in("Agency"))}));
    c.add({.number = 18,
           .variants = {withCaption(title, rpt("RUR.rpt"), strPeriod() + Params{p("@MEMBERTYPE", in("MedicType"))})}});
    c.add(serviceLedger());
    c.add(single(31, "Medicare Deductions/Claims Report", rpt("DailyMedicare.rpt"), true, byUser));
    c.add(admissionRegistry());
    return c;
}

} // namespace

const Catalogue &secondCatalogue()
{
    static const Catalogue catalogue = entries();
    return catalogue;
}

} // namespace cd::printing
