// The main report viewer's reports of one claim: statements of account,
// claim forms and their part pages, letters and ledgers.
#include "printing/MainCatalogueParts.h"

#include "common/SaveTurns.h"
#include "common/Globals.h"
#include "common/Sites.h"
#include "platform/db/Database.h"
#include "platform/fmt/Format.h"
#include "platform/report/ReportError.h"
#include "printing/CatalogueBuilder.h"
#include "printing/ReportPreparation.h"
#include "printing/SoaFooter.h"
#include "printing/ViewerInputs.h"

namespace cd::printing::catalogue {

using namespace build;
using prep::column;
using prep::columnValue;

namespace {

// The input that carries the claim's key. key() reads it through this constant, while the
// parameter lists spell the same name out as in("IdNum"), so a renamed input has to change in both
// places.
const QString IdNum = QStringLiteral("IdNum");

// Gives the claim's key as text, the form in which the prepare steps pass it to the stored
// procedures and to the footer lookup. It is read from the inputs on each call, so it follows what
// the viewer holds at that moment.
QString key(ViewerLoad &l)
{
    return l.text(IdNum);
}

// A variant that sets a caption and opens nothing: the load then fails.
Variant captionOnly(CondFn when, const char *caption)
{
    // Both callers pass an empty condition and add the result as their last variant, so it stands
    // for the values no earlier variant took. Placed before a real variant, it would take that
    // variant's loads as well.
    return Variant{.when = std::move(when), .caption = text(caption)};
}

// A claim's Parts 3 and 4 page reads its charges from the user's work rows,
// built before it reads them. Parts II and III read the claim from its
// header too: without a saved claim form the page would come out blank, so
// the clerk is told to save it, naming what was pressed (every caller
// prints these pages as its "Part 3 and 4"), and nothing is built.
std::function<void(ViewerLoad &)> partsPage(const char *file)
{
    // The file name alone decides. Part2And3.rpt and Part2And3_OLD.rpt begin with the prefix and
    // get the saved-form check; Part3And4NewBorn.rpt does not, even where its caption reads "Form
    // 2 and 3". A renamed page must keep the prefix to keep the check.
    if (!QLatin1String(file).startsWith(QLatin1String("Part2And3")))
        return [](ViewerLoad &l) { prep::buildChargesByCategory(l); };
    return [](ViewerLoad &l) {
        // The check has to stand before the build; in the other order the charges would be built
        // for a claim that is then turned away.
        prep::requireSavedClaimForm(l, QStringLiteral("Part 3 and 4"));
        prep::buildChargesByCategory(l);
    };
}

// ---------------------------------------------------------------- 1 to 3

Entry statementOfAccounts()
{
    // The claim and the user go out under two names each, once plain and once with the @ prefix,
    // and the subreport is given its own pair because its parameters are listed apart from the
    // main report's.
    return {.number = 1,
            .variants = {{.caption = text("Statement of Accounts"),
                          .templateName = rpt("Charges.rpt"),
                          .header = true,
                          .params = {p("IDNUM", in("IdNum")), p("USERID", in("UserID")), p("@STRIDNUM", in("IdNum")),
                                     p("@STRUSERID", in("UserID"))},
                          .subreports = {{s("ChargesSummary.rpt"),
                                          {p("@STRIDNUM", in("IdNum")), p("@STRUSERID", in("UserID"))}}}}}};
}

// Chooses the page by the forms date, then the site, then the package. The entry's prepare step
// reads the date and the package, and the conditions of the variants test them afterwards, so the
// variants mean nothing without that step. acrParts() borrows these variants and has to repeat it.
Entry claimFormParts()
{
    const CondFn withPackage = prep::withPackage;
    // The prepared test is for claims on or after the change of forms, so it is turned round here
    // to pick out the earlier ones.
    const CondFn before = [](ViewerLoad &l) { return !prep::afterForms(l); };
    // Builds one page from its condition, caption and file. The file name is used twice, for the
    // template and for the prepare step partsPage() chooses, so the two cannot drift apart.
    const auto page = [](CondFn when, const char *caption, const char *file) {
        return Variant{.when = std::move(when),
                       .caption = text(caption),
                       .prepare = partsPage(file),
                       .templateName = rpt(file),
                       .header = true,
                       .params = prep::claimPartParams(true)};
    };
    const CondFn txav = when::site({site::TXAV});
    // The variants run from narrow to broad and the order is the rule. After the forms date, TXAV
    // with a package and report type 1 gets the new-born page, type 2 with a package gets
    // Part2And3.rpt, and a claim without a package gets the _OLD page. QJ gets Part3And4.rpt, and
    // the last variant, with no condition, serves the remaining sites.
    return {.number = 2,
            .prepare =
                [](ViewerLoad &l) {
                    // part34ExtrasAt() returns a function, which is called at once here because a
                    // second step follows it. Entries that need nothing more, such as number 8,
                    // hand the returned function over as their prepare step.
                    prep::part34ExtrasAt({site::ZORB, site::KSV, site::QJ})(l);
                    prep::readFormsDateAndPackage(l);
                },
            .variants = {
                page(before, "Form 3 and 4", "Part3And4.rpt"),
                page(when::all({txav, withPackage, when::type({1})}), "Form 2 and 3", "Part3And4NewBorn.rpt"),
                page(when::all({txav, withPackage}), "Form 2 and 3", "Part2And3.rpt"),
                page(txav, "Form 2 and 3", "Part2And3_OLD.rpt"),
                page(when::site({site::QJ}), "Form 3 and 4", "Part3And4.rpt"),
                page({}, "Form 2 and 3", "Part2And3.rpt"),
            }};
}

// One parameter list serves four templates. What differs between sites is settled by the condition
// on a single parameter, and what differs between letters by the variant that names the file.
Entry transmittalLetter()
{
    const CondFn notZorb = when::notSite({site::ZORB});
    const CondFn zorb = when::site({site::ZORB});
    // Joins the kind of payment and the case type in capitals: PatientType "1" with CaseTypeName
    // "Dialysis" gives "FEE FOR SERVICE DIALYSIS". Any other PatientType, an empty one included,
    // counts as "CASE RATE". The value is sent at ZORB alone.
    const ValueFn caseTypeName = [](ViewerLoad &l) -> QVariant {
        const QString kind = l.text(QStringLiteral("PatientType")) == QLatin1String("1") ? QStringLiteral("FEE FOR SERVICE")
                                                                                         : QStringLiteral("CASE RATE");
        return kind + u' ' + l.text(QStringLiteral("CaseTypeName")).toUpper();
    };
    // A third argument makes a parameter conditional. MEDICTYPE and CASETYPENAME use opposite
    // conditions, so a letter carries exactly one of them: the case type at ZORB, the membership
    // type elsewhere. REFILED depends on a setting and not on the site, and that setting is looked
    // up when the report loads.
    const Params params = {
        p("ADDRESS1", in("Address1")),
        p("ADDRESS2", in("Address2")),
        p("MEDICTYPE", in("MedicType"), notZorb),
        p("CASETYPENAME", caseTypeName, zorb),
        p("ISHEMO", from::flag(QStringLiteral("isHemo")), zorb),
        p("ISVOLUNTARY", from::flag(QStringLiteral("isVoluntary")), zorb),
        p("TRACKINGNUMBER", in("TrackingNumber"), when::site({site::YUF})),
        p("PATIENTTYPE", in("PatientType"), when::site({site::KSV, site::YIR, site::YUF})),
        p("TITLE", in("Title")),
        p("SIGNATORY", in("Signatory")),
        p("USERID", in("UserID")),
        p("@STRUSERID", in("UserID")),
        p("OFFICIALCAPACITY", in("OffCap")),
        p("DATESIGNED", in("DateSigned")),
        p("OPTCAPTION", in("CaptionName")),
        p("PATIENTCOUNT", in("StartCount")),
        p("REFILED", from::flag(QStringLiteral("Refiled")),
          [](ViewerLoad &) { return globals().settings.isAllowTransmittalRefiled; }),
        // Every site's letter names who prepared it and its number.
        p("USERNAME", from::employeeName()),
        p("TRANSMITTALNUM", in("TransmittalNum")),
    };
    const CondFn pbef3 = [](ViewerLoad &l) { return l.integer(QStringLiteral("isPBEF")) == 3; };
    // Three things must hold together: the letter is not marked Direct, the site is JOX or KSV,
    // and the Refiled flag is set. At other sites the flag has no effect on the choice of
    // template.
    const CondFn refiled = [](ViewerLoad &l) {
        return !l.inputs.flag(QStringLiteral("Direct")) && when::site({site::JOX, site::KSV})(l) &&
               l.inputs.flag(QStringLiteral("Refiled"));
    };
    // The only pages in these entries that set siteFolder and build the template name without
    // rpt(). DateSigned serves twice, as the print date here and as the DATESIGNED parameter. The
    // captures by reference are sound because the helper is used up before the function returns.
    const auto letterOf = [&](CondFn which, const char *file) {
        return Variant{.when = std::move(which),
                       .caption = text("TRANSMITTAL REPORT"),
                       .templateName = QStringLiteral("\\") + s(file),
                       .siteFolder = true,
                       .header = true,
                       .printDate = [](ViewerLoad &l) { return from::date(QStringLiteral("DateSigned"))(l).toDate(); },
                       .params = params};
    };
    // Two yes-or-no questions give four files, and the pair that answers both comes first. At KSV
    // with Refiled set, Direct off and isPBEF 5, the first two variants fail on isPBEF and the
    // third opens Transmittal3Refiled5PBEF.rpt; with isPBEF 3 the first one would have matched.
    return {.number = 3,
            .variants = {letterOf(when::all({pbef3, refiled}), "Transmittal3Refiled.rpt"),
                         letterOf(pbef3, "Transmittal3.rpt"),
                         letterOf(refiled, "Transmittal3Refiled5PBEF.rpt"),
                         letterOf({}, "Transmittal5PBEF.rpt")}};
}

// ---------------------------------------------------------------- Parts 3 and 4 of older forms

Entry oldFormat()
{
    // KSV is named here for the extra parameters and again in the entry's prepare step for the
    // extras. Keep the two in step, so that the site values are sent exactly where the extras are
    // prepared.
    const CondFn ksv = when::site({site::KSV});
    return {.number = 8,
            .prepare = prep::part34ExtrasAt({site::KSV}),
            .variants = {{.caption = text("Form 3 and 4 (Old Format)"),
                          .prepare = partsPage("Part3And4_Old.rpt"),
                          .templateName = rpt("Part3And4_Old.rpt"),
                          .header = true,
                          .params = Params{p("@STRIDNUM", in("IdNum")), p("@STRUSERID", in("UserID")),
                                           p("PATIENTNAME", in("PatientName")), p("IDNUM", in("IdNum"))} +
                                    onlyWhen(ksv, prep::part34SiteValues() +
                                                      Params{p("TOTALDEDUCTION", in("TotalDeduction")),
                                                             p("TOTALPF", in("TotalPF"))})}}};
}

Entry partialParts()
{
    // These two sites must match the ones given to part34ExtrasAt() below, for the same reason as
    // in oldFormat(): onlyWhen() puts this condition on the whole list of site values.
    const CondFn qjKsv = when::site({site::QJ, site::KSV});
    return {.number = 44,
            .prepare = prep::part34ExtrasAt({site::QJ, site::KSV}),
            .variants = {{.caption = text("Form 3 and 4"),
                          .templateName = rpt("PartialPart3And4.rpt"),
                          .header = true,
                          .params = prep::claimPartCommon() + onlyWhen(qjKsv, prep::part34SiteValues())}}};
}

Entry partsByDate()
{
    // The signatory and the capacity go out only for TXAV claims on or after the forms date. The
    // list is shared by the three pages, so the condition sits on the two parameters and not on a
    // variant.
    const CondFn atTxavAfter = when::all({prep::afterForms, when::site({site::TXAV})});
    const Params params = prep::claimPartCommon() + Params{p("SIGNATORY", prep::signatoryName(), atTxavAfter),
                                                           p("CAPACITY", prep::signatoryCapacity(), atTxavAfter)};
    const auto page = [&](CondFn which, const char *caption, const char *file) {
        return Variant{.when = std::move(which),
                       .caption = text(caption),
                       .prepare = partsPage(file),
                       .templateName = rpt(file),
                       .header = true,
                       .params = params};
    };
    // The first variant takes the claims before the forms date, so the second need not test the
    // date again. TXAV without a package gets the _OLD page; TXAV with one, and other sites either
    // way, fall to the last. Unlike number 2, there is no new-born page and no case for QJ.
    return {.number = 61,
            .prepare = prep::readFormsDateAndPackage,
            .variants = {page([](ViewerLoad &l) { return !prep::afterForms(l); }, "Form 3 and 4", "Part3And4New.rpt"),
                         page(when::all({when::site({site::TXAV}), [](ViewerLoad &l) { return !prep::withPackage(l); }}),
                              "Form 2 and 3", "Part2And3_OLD.rpt"),
                         page({}, "Form 2 and 3", "Part2And3.rpt")}};
}

// ---------------------------------------------------------------- statements of account

Entry patientsLedger()
{
    // Apart from the claim key, the employee name and the footer, these values come from the
    // patient row that the prepare step reads, which is why the entry stops early when there is no
    // row. The true passed to column() is the strict reading, which fails on an empty column.
    const Params header = {
        p("@IDNUM", in("IdNum")),
        p("@ACCOUNTNUM", column(s("AccountNum"), true)),
        p("IDNUM", in("IdNum")),
        p("ACCOUNTNUM", column(s("AccountNum"), true)),
        p("HOSPADD", column(s("HospAdd"), true)),
        p("PXNAME", column(s("PatientName"), true)),
        p("ADDRESS", column(s("Address"), true)),
        p("COMPANY", column(s("Company"), true)),
        p("HOSPNUM", column(s("HospNum"), true)),
        p("ADMDATE", column(s("AdmDate"), true)),
        p("DCRDATE", column(s("DCRDate"), true)),
        p("ROOM", column(s("Room"), true)),
        p("RATE", column(s("RoomRate"), true)),
        p("ADMTIME", column(s("AdmTIME"), true)),
        p("DCRTIME", column(s("DcrTIME"), true)),
        p("USERNAME", from::employeeName()),
        p("FOOTER", from::prepared(QStringLiteral("#footer"))),
        p("BILLNGDATE", column(s("BillingDate"), true)),
        p("BILLINGTIME", column(s("BillingTime"), true)),
    };
    // Both subreports take the same pair. The account number is a column of the patient row, so
    // they too depend on that row having been read.
    const Params sub = {p("@IDNUM", in("IdNum")), p("@ACCOUNTNUM", column(s("AccountNum"), true))};
    const auto ledger = [&](CondFn which, const char *file) {
        return Variant{.when = std::move(which),
                       .caption = text("Statement of Account Patients Ledger"),
                       .templateName = rpt(file),
                       .header = true,
                       .params = header,
                       .subreports = {{s("HospitalBill"), sub}, {s("MedicalFee"), sub}}};
    };
    // The variant without a template stands first: with no patient row it ends the choice before a
    // ledger is reached whose parameters would need that row. Behind the unconditional last ledger
    // it would never be tried.
    return {.number = 21,
            .prepare =
                [](ViewerLoad &l) {
                    // Set once for the whole entry in the prepare step, where number 58 names the
                    // same database on each of its variants through logOn.
                    l.logOnDatabase = QStringLiteral("BILLING");
                    // The foot-notes first, edited in their own dialog.
                    const QString footer = l.askFooter ? l.askFooter(key(l))
                                                       : loadSoaFooter(l.db, key(l)).value_or(QString());
                    // Kept under the name that from::prepared() looks up for the FOOTER parameter,
                    // so the two spellings have to agree. If no dialog is attached, the stored
                    // footer is used, and where none can be loaded the text is empty.
                    l.prepared.insert(QStringLiteral("#footer"), footer);
                    prep::readFirstRow(l, QStringLiteral("Medicare..Medic_GetPatientInfoForSOA"), {key(l)});
                },
            .variants = {Variant{.when = [](ViewerLoad &l) { return !prep::hasRow(l); }},
                         ledger(when::type({1}), "SOACompleteSummarized.rpt"),
                         ledger(when::type({2}), "SOA_CompleteDepartmental.rpt"),
                         ledger({}, "SOACompleteMedicare.rpt")}};
}

// The summarized statement's parameters from the patient row. Number 57
// reads an out-patient's row with its own column names and fails on an empty
// column; number 58 prints an empty column as an empty text.
Params summarizedParams(bool outPatient)
{
    const bool strict = outPatient;
    // The strictness is fixed once for every column read through this helper. For an out-patient
    // the room comes from Room and the doctor from doctorID1, and the rate and case type are plain
    // empty texts; otherwise they come from RoomID, Doctor, RoomRate and CaseType.
    const auto col = [strict](const char *name) { return column(s(name), strict); };
    return {
        p("@IDNUM", in("IdNum")),
        p("@ACCOUNTNUM", col("AccountNum")),
        p("ACCOUNTNUM", col("AccountNum")),
        p("AGE", col("Age")),
        p("HOSPADD", from::companyAddress()),
        p("PXNAME", col("PatientName")),
        p("ADDRESS", col("Address")),
        p("COMPANY", col("Company")),
        p("HOSPNUM", col("HospNum")),
        p("ADMDATE", col("AdmDate")),
        p("DCRDATE", col("DCRDate")),
        p("ROOM", col(outPatient ? "Room" : "RoomID")),
        p("RATE", outPatient ? text("") : col("RoomRate")),
        p("ADMTIME", col("AdmTIME")),
        p("DCRTIME", col("DcrTIME")),
        p("REMARKS", col("Remarks")),
        p("FORWARDEDBALANCE", from::fixed(QVariant::fromValue<qint16>(0))),
        p("@COMPLETE", text("Y")),
        p("@USERID", from::employeeCode()),
        p("DOCTOR", col(outPatient ? "doctorID1" : "Doctor")),
        p("GUARANTEE", columnValue(s("creditlimit"))),
        p("HOSPITALTIN", text("")),
        p("HOSPITALTELNO", text("")),
        p("CASETYPE", outPatient ? text("") : col("CaseType")),
        p("USER", from::employeeName()),
    };
}

// Builds the user's statement rows, then reads the patient row for the parameters. With no row the
// bare first variant is chosen, as in the patient's ledger.
Entry outPatientSummary()
{
    return {.number = 57,
            .prepare =
                [](ViewerLoad &l) {
                    l.logOnDatabase = QStringLiteral("BILLING");
                    // The same employee code goes out again as @USERID in summarizedParams(), so
                    // the rows are prepared and asked for under one user. An input named UserID
                    // exists in other entries and is not the source here.
                    const QString user = from::employeeCode()(l).toString();
                    l.db.call(QStringLiteral("BILLING..sp_VORI_LoadSOA"), {key(l), QString(), QStringLiteral("N"), user});
                    prep::readFirstRow(l, QStringLiteral("Patient_Data..sp_adm_loadoutpatient_phic"), {key(l)});
                },
            .variants = {Variant{.when = [](ViewerLoad &l) { return !prep::hasRow(l); }},
                         {.caption = text("Summarized Statement Of Accounts"),
                          .templateName = rpt("SOA_Summarized_Columns_PHIC.rpt"),
                          .header = true,
                          .params = summarizedParams(true),
                          .subreports = {{s("ReportFooter"), {p("@IDNUM", in("IdNum"))}}}}}};
}

// The statement-of-account preparation of each variant of number 58.
QString summaryPreparation(int reportType)
{
    // Types 1 to 3 share one procedure, 4 and 5 share the split one, and 6 has its own. The
    // grouping has to follow the files table in summarizedStatement(), where the same types pick
    // the template: type 5 runs the split procedure and opens
    // SOA_Summarized_Columns_PHIC_SPLIT.rpt.
    switch (reportType) {
    case 1:
    case 2:
    case 3: return QStringLiteral("BILLING..sp_VORI_LoadSOA");
    case 4:
    case 5: return QStringLiteral("BILLING..sp_VORI_LoadSOA_PHIC_SPLIT");
    case 6: return QStringLiteral("BILLING..sp_VORI_LoadSOA_PHIC_SPLIT_NewFormat_PNF");
    default: return {};
    }
}

// The report type is used twice, first to choose the procedure that prepares the rows and then to
// choose the template that prints them. A new type therefore needs a case in summaryPreparation(),
// a file in the table and a higher loop limit.
Entry summarizedStatement()
{
    Entry e{.number = 58,
            .prepare =
                [](ViewerLoad &l) {
                    const QString id = key(l);
                    const QString procedure = summaryPreparation(l.integer(QStringLiteral("ReportType")));
                    // The discounts, the HMO shares and the statement's rows
                    // are prepared together or not at all.
                    ClaimUnit unit(l.db, id);
                    // Discounts and HMO shares are saved ahead of the statement procedure, in the
                    // same unit. A call that fails by throwing leaves the block before commit() is
                    // reached.
                    l.db.call(QStringLiteral("Medicare..Medic_SaveDiscount"), {id});
                    l.db.call(QStringLiteral("Medicare..Medic_SaveHMO"), {id});
                    // An empty name means the report type has no statement procedure. That load
                    // goes on to the last variant, which sets the caption and names no template.
                    if (!procedure.isEmpty())
                        l.db.call(procedure, {id, QString(), QStringLiteral("Y"), from::employeeCode()(l)});
                    // The patient row is read after the commit, so the unit covers only the writes
                    // and is not held open by the read.
                    unit.commit();
                    prep::readFirstRow(l, QStringLiteral("Patient_Data..sp_adm_loadoutpatient_phic"), {id});
                },
            .variants = {Variant{.when = [](ViewerLoad &l) { return !prep::hasRow(l); }}}};
    // Indexed by report type less one, so the order of the names is part of the choice and a name
    // inserted in the middle shifts every later type.
    static const char *const files[] = {
        "SOA_Summarized_Columns_PHIC_New.rpt",
        "SOA_Summarized_Columns_PHIC.rpt",
        "SOA_Summarized_Columns_PHIC_New_preprinted.rpt",
        "SOA_Summarized_Columns_PHIC_New_SPLIT.rpt",
        "SOA_Summarized_Columns_PHIC_SPLIT.rpt",
        "SOA_Summarized_Columns_PHIC_New_Split_VAT_NewFormat_PNF.rpt",
    };
    for (int type = 1; type <= 6; ++type)
        e.variants.push_back({.when = when::type({type}),
                              .caption = text("Summarized Statement Of Accounts"),
                              .templateName = rpt(files[type - 1]),
                              .header = true,
                              .params = summarizedParams(false),
                              .subreports = {{s("ReportFooter"), {p("@IDNUM", in("IdNum"))}}},
                              // Its rows are the statement-of-account rows the
                              // billing database was given above.
                              .logOn = QStringLiteral("BILLING")});
    e.variants.push_back(captionOnly({}, "Summarized Statement Of Accounts"));
    return e;
}

// ---------------------------------------------------------------- Part V

Entry partFive()
{
    // MedicType, not ReportType, selects the page here, and it is compared as text: "3" matches
    // the third pass of the loop and opens Part5_Blank.rpt. A value outside "1" to "5" reaches the
    // caption-only variant.
    Entry e{.number = 37};
    static const char *const files[] = {"Part5.rpt", "Part5new.rpt", "Part5_Blank.rpt", "Part5newPreprinted.rpt",
                                        "Part4And5.rpt"};
    const Params params = {
        p("OPTIONTYPE", in("Title")),
        p("@IDNUM", in("IdNum")),
        // Amounts come formatted ("2,500.75") and are read whole.
        p("TOTALPF", from::amount(QStringLiteral("TotalPF"))),
        p("TOTALCASHMEDS", from::amount(QStringLiteral("TotalDeduction"))),
        p("CAPACITY", in("OffCap")),
        p("SIGNATORY", in("Signatory")),
    };
    for (int k = 1; k <= 5; ++k)
        e.variants.push_back({.when = when::textIs(QStringLiteral("MedicType"), QString::number(k)),
                              .caption = text("Part V"),
                              .templateName = rpt(files[k - 1]),
                              .header = true,
                              .params = params});
    e.variants.push_back(captionOnly({}, "Part V"));
    return e;
}

// ---------------------------------------------------------------- the All Case Rates pages

// A claim of an earlier schedule (a New-schedule visit's Parts 3 and 4)
// gets the page that number 2 opens for it.
Entry acrParts()
{
    // The first variant tests a result the prepare step has stored, and the rest are the variants
    // of number 2. Only variants are taken over, not that entry's prepare step, so its two calls
    // are made again here.
    Entry e{.number = 73,
            .prepare =
                [](ViewerLoad &l) {
                    prep::part34ExtrasAt({site::ZORB, site::KSV, site::QJ})(l);
                    // The admission date must be read before the next step compares it with the
                    // configured start date of these forms. The answer is stored because the
                    // variant's condition is evaluated later.
                    prep::readAdmissionDate(l);
                    l.prepared.insert(QStringLiteral("#afterACR"),
                                      prep::admittedOnOrAfter(l, globals().settings.ACRFormsImplementationDate));
                    prep::readFormsDateAndPackage(l);
                },
            .variants = {{.when = [](ViewerLoad &l) { return l.prepared.value(QStringLiteral("#afterACR")).toBool(); },
                          .caption = text("Form 3 and 4"),
                          .templateName = rpt("Part3And4ACR.rpt"),
                          .header = true,
                          .params = prep::claimPartParams(false)}}};
    // The loop refers to a member of a temporary entry, and that binding keeps the whole temporary
    // alive until the loop ends. Moving the variants out is harmless, since nothing else holds
    // them. They follow the dated page, so they are reached only when it does not apply.
    for (Variant &v : claimFormParts().variants)
        e.variants.push_back(std::move(v));
    return e;
}

Entry signatureForm()
{
    Entry e{.number = 86,
            .prepare =
                [](ViewerLoad &l) {
                    // Runs for all five pages before the variant is chosen. The user is the UserID
                    // input, the same value the page receives as @USERID.
                    l.db.call(QStringLiteral("Medicare..Medic_InsertDocDumpTable"),
                              {key(l), l.text(QStringLiteral("UserID"))});
                }};
    static const char *const captions[] = {"Claim Signature Form - Blank", "Claim Signature Form - Complete",
                                           "Claim Signature Form - Pre-printed Part 1,2,3 and 5",
                                           "Claim Signature Form - Pre-printed ICD/RVS",
                                           "Claim Signature Form - Pre-printed Complete"};
    static const char *const files[] = {"CSFComplete_Blank.rpt", "CSFComplete.rpt", "CSF_Prt1235Pre-printed.rpt",
                                        "CSF_ICDRVSPre-printed.rpt", "CSF_CompletePre-printed.rpt"};
    // The claim form parameters are appended to the signature form's own, and the list is built
    // once and copied into each variant.
    const Params params = Params{p("@IDNUM", in("IdNum")),
                                 p("@SIGNATORYID", in("SignatoryID")),
                                 p("@DOCPOSITION1", from::integer(QStringLiteral("DocCount1"))),
                                 p("@DOCPOSITION2", from::integer(QStringLiteral("DocCount2"))),
                                 p("@DOCPOSITION3", from::integer(QStringLiteral("DocCount3"))),
                                 p("@USERID", in("UserID"))} +
                          prep::claimPartParams(false);
    // Type 3 takes the third caption and the third file, CSF_Prt1235Pre-printed.rpt, so the two
    // tables must stay the same length and order. There is no unconditional variant: another type
    // matches nothing.
    for (int type = 1; type <= 5; ++type)
        e.variants.push_back({.when = when::type({type}),
                              .caption = text(captions[type - 1]),
                              .templateName = rpt(files[type - 1]),
                              .header = true,
                              .params = params});
    return e;
}

// Claim Forms 4 and 1: a page per report type, the claim and its user.
Entry formPages(int number, std::vector<std::pair<const char *, const char *>> pages)
{
    Entry e{.number = number};
    const Params params = Params{p("@IDNUM", in("IdNum")), p("@USERID", in("UserID"))} + prep::claimPartParams(false);
    // The position in the list is the report type: the first pair answers type 1, the second type
    // 2. Adding a page in the middle would renumber the ones behind it; a new page belongs at the
    // end.
    for (size_t i = 0; i < pages.size(); ++i)
        e.variants.push_back({.when = when::type({static_cast<int>(i) + 1}),
                              .caption = text(pages[i].first),
                              .templateName = rpt(pages[i].second),
                              .header = true,
                              .params = params});
    return e;
}

// The hemodialysis, radiotherapy and chemotherapy ledger and patient list:
// the report type names the service and writes its code into strtype.
// `period` goes to the hemodialysis ledger and to the ledger without a type.
// The radiotherapy and chemotherapy ledgers of a claim are asked for with
// no period: they list every session of its patient, never a period an
// earlier report left in the viewer.
Entry serviceLedger(int number, const char *file, Params params, Params period = {})
{
    Entry e{.number = number};
    static const char *const captions[] = {"HEMODIALYSIS PATIENT LEDGER", "RADIOTHERAPY PATIENT LEDGER",
                                           "CHEMOTHERAPY PATIENT LEDGER"};
    // The loop variable is captured by value because the prepare step runs long after the loop has
    // ended. It writes strtype into the inputs, from which the @TYPE parameter is then read, so it
    // must run before the parameters are worked out.
    for (int type = 1; type <= 3; ++type)
        e.variants.push_back({.when = when::type({type}),
                              .caption = text(captions[type - 1]),
                              .prepare = [type](ViewerLoad &l) {
                                  l.inputs.set(QStringLiteral("strtype"), QString::number(type));
                              },
                              .templateName = rpt(file),
                              .header = true,
                              .params = type == 1 ? params + period : params});
    // Serves a load whose type is not 1 to 3. It sets no caption and leaves strtype as it finds
    // it. Number 40 passes no period, so there the added list is empty.
    e.variants.push_back({.templateName = rpt(file), .header = true, .params = params + period});
    return e;
}

// A page of one claim: caption, template, header, the claim key.
Entry claimPage(int number, const char *caption, const char *file, Params params, bool header = true)
{
    // The single variant has no condition and so always applies. The header is on unless the
    // caller passes false; a caller that needs more, such as number 72, changes the entry before
    // adding it.
    return {.number = number,
            .variants = {{.caption = text(caption), .templateName = rpt(file), .header = header, .params = params}}};
}

} // namespace

// Puts the entries into the catalogue, each under the number its builder gives it. Small pages are
// written out here, while those with conditions or preparation have a function above.
void addClaimEntries(Catalogue &c)
{
    const Params claim = {p("@IDNUM", in("IdNum"))};
    c.add(statementOfAccounts());
    c.add(claimFormParts());
    c.add(transmittalLetter());
    c.add(oldFormat());
    c.add(patientsLedger());
    c.add(claimPage(23, "Report Document", "ReportReasonUnderpayment.rpt", {p("ADMNUMBER", in("IdNum"))}, false));
    c.add(partFive());
    c.add(claimPage(38, "FORM 3", "NewClaimForm3.rpt", claim));
    c.add(serviceLedger(39, "MedicHemoReport.rpt", {p("@IDNUM", in("IdNum")), p("@TYPE", in("strtype"))},
                        {p("@STARTDATE", in("StartDate")), p("@ENDDATE", in("EndDate"))}));
    c.add(serviceLedger(40, "MedicHemoPatientReport.rpt", {p("@TYPE", in("strtype"))}));
    c.add(partialParts());
    c.add(claimPage(45, "Final Diagnosis", "NewClaimDiagnosis.rpt", claim));
    // The doctor comes from the input CompanyID here, while number 48 reads DoctorID for its own
    // doctor parameter. The two are not interchangeable.
    c.add(claimPage(46, "Final Diagnosis", "NewClaimServices.rpt", {p("@IDNUM", in("IdNum")), p("@DOCTORID", in("CompanyID"))}));
    c.add(claimPage(48, "Final Diagnosis", "NewClaimDischarges.rpt",
                    {p("@IDNUM", in("IdNum")), p("STARTDATE", in("StartDate")), p("ENDDATE", in("EndDate")),
                     p("@DOCID", in("DoctorID"))}));
    c.add(claimPage(55, "Medicare Payment By Individual", "rptPaymentByIndividual.rpt", claim));
    c.add(claimPage(56, "Doctors Services Performed", "NewClaimServicePerformed.rpt", claim));
    c.add(outPatientSummary());
    c.add(summarizedStatement());
    c.add(claimPage(60, "PHARMACY CHARGES", "CompensableDrugsbyPatient.rpt", claim));
    c.add(partsByDate());
    {
        Entry e{.number = 64};
        // The types are spelled out because they have gaps: 1, 3, 4, 6 and 7 have a page of their
        // own. Type 2, type 5 and any other value fall to the back page added after the loop.
        const std::pair<int, const char *> forms[] = {{1, "NewClaimForm3_Front.rpt"},
                                                      {3, "NewClaimForm3MCP.rpt"},
                                                      {4, "NewClaimForm3NonMCP.rpt"},
                                                      {6, "NewClaimForm3PCR_2013.rpt"},
                                                      {7, "NewClaimForm3MCP_2013.rpt"}};
        // Every side of Claim Form 3 prints the claim from its header.
        const auto saved = [](ViewerLoad &l) { prep::requireSavedClaimForm(l, QStringLiteral("Claim Form 3")); };
        for (const auto &[type, file] : forms)
            e.variants.push_back({.when = when::type({type}),
                                  .caption = text("Claim Form 3"),
                                  .prepare = saved,
                                  .templateName = rpt(file),
                                  .params = claim});
        e.variants.push_back({.caption = text("Claim Form 3"),
                              .prepare = saved,
                              .templateName = rpt("NewClaimForm3_Back.rpt"),
                              .params = claim});
        c.add(std::move(e));
    }
    c.add(claimPage(66, "Medicare Items", "MedicareItemsDetailed.rpt",
                    {p("@IDNUM", in("IdNum")), p("@USERID", in("UserID")), p("PATIENTNAME", in("PatientName")),
                     p("IDNUM", in("IdNum"))},
                    false));
    // The page reads its doctors, benefit and charges by the claim and the
    // user, as every Parts 3 and 4 page of a claim does.
    {
        Entry newBorn = claimPage(72, "Form 3 and 4 New Born", "Part3And4NewBorn.rpt", prep::claimPartCommon());
        // claimPage() takes no prepare step, so it is set on the one variant afterwards. The file
        // name lacks the Part2And3 prefix, so this step builds the charges without asking for a
        // saved claim form.
        newBorn.variants.front().prepare = partsPage("Part3And4NewBorn.rpt");
        c.add(std::move(newBorn));
    }
    c.add(acrParts());
    // The blank form takes no parameters and no header, so it needs no claim at all.
    c.add(claimPage(77, "Form 3 and 4", "Part3And4ACR_Blank.rpt", {}, false));
    c.add(signatureForm());
    c.add(formPages(90, {{"Claim Form 4 - Page 1", "ClaimForm4Page1.rpt"},
                         {"Claim Form 4 - Page 2", "ClaimForm4Page2.rpt"},
                         {"Course In The Ward", "CourseInTheWard_CF4.rpt"},
                         {"Course In The Ward", "DrugsandMeds_CF4.rpt"}}));
    c.add(formPages(91, {{"Claim Form 1 - Template", "ClaimForm1ACR_Template.rpt"},
                         {"Claim Form 1 - Complete", "ClaimForm1ACR.rpt"}}));
}

} // namespace cd::printing::catalogue
