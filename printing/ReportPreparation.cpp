/*
 * Reads the database and builds work rows ahead of a template, and supplies parameter lists that
 * draw on the results. The steps share load.prepared: readers insert under fixed names, and the
 * conditions and value functions look them up later, when the parameter walk meets a field. Order
 * therefore matters: the admission date must be read before a condition compares it, and the extra
 * claim texts before the values that print them. What is absent ends as an empty text, a false
 * answer or an exception that stops the load, depending on the step.
 */
#include "printing/ReportPreparation.h"

#include "common/AmountLookups.h"
#include "common/ChargeWorkRows.h"
#include "common/ClaimLookups.h"
#include "common/ConfinementDates.h"
#include "common/Globals.h"
#include "common/Lookup.h"
#include "common/Sites.h"
#include "platform/db/Database.h"
#include "platform/fmt/Format.h"
#include "platform/report/ReportError.h"
#include "printing/CatalogueBuilder.h"
#include "printing/ViewerInputs.h"

namespace cd::printing::prep {

using namespace build;

namespace {

// Column names are stored upper-cased, so this lower-case key cannot collide with a column of the
// row.
const QString RowFound = QStringLiteral("#row");

QString timeText(const QVariant &value)
{
    const QDateTime at = db::Recordset::normalise(value).toDateTime();
    return fmt::formatDate(at, QStringLiteral("MM/dd/yyyy hh:mm am/pm"));
}

} // namespace

void readPart34Extras(ViewerLoad &load)
{
    db::Recordset rs =
        load.db.call(QStringLiteral("Medicare..MedicRep_AddInfo_Part34"), {load.text(QStringLiteral("IdNum")).trimmed()});
    if (rs.isEmpty()) {
        // Writing all four names here too replaces whatever the load held under them before.
        for (const QString &name : {Confinement, AccountNumber, Admitted, Discharged})
            load.prepared.insert(name, QString());
        return;
    }
    load.prepared.insert(Confinement, rs.text(QStringLiteral("Confinement")));
    load.prepared.insert(AccountNumber, rs.text(QStringLiteral("AccountNumber")));
    load.prepared.insert(Admitted, timeText(rs.value(QStringLiteral("AdmDate"))));
    load.prepared.insert(Discharged, timeText(rs.value(QStringLiteral("DCRDate"))));
}

// The returned function keeps the condition, not the site list, whose array lives just until the
// caller's statement ends. The site is tested at each load.
std::function<void(ViewerLoad &)> part34ExtrasAt(std::initializer_list<const char *> sites)
{
    return [at = when::site(sites)](ViewerLoad &l) {
        if (at(l)) {
            readPart34Extras(l);
            return;
        }
        for (const QString &name : {Confinement, AccountNumber, Admitted, Discharged})
            l.prepared.insert(name, QString());
    };
}

// Two values come from the inputs and four from load.prepared, so an entry using this list must
// run readPart34Extras or part34ExtrasAt first.
Params part34SiteValues()
{
    return {p("HOSPNUMBER", in("HospNum")),          p("ROOMID", in("RoomID")),
            p("ACCOUNTNUM", from::prepared(AccountNumber)), p("ADMDATE", from::prepared(Admitted)),
            p("DCRDATE", from::prepared(Discharged)), p("CONFINEMENT", from::prepared(Confinement))};
}

// Stores the text unparsed: a claim without an admission date fails later, when admittedOnOrAfter
// compares it. The key goes as given, not trimmed as in readPart34Extras.
void readAdmissionDate(ViewerLoad &load)
{
    load.prepared.insert(AdmDate, mdlMembers::GetAdmissionDate(load.db, load.text(QStringLiteral("IdNum"))));
}

bool admittedOnOrAfter(ViewerLoad &load, const QDateTime &implementation)
{
    const QString text = load.preparedText(AdmDate);
    const auto admitted = fmt::readDate(text);
    if (!admitted)
        throw report::ReportError(QStringLiteral("The admission date \"%1\" of claim %2 is not a date.")
                                      .arg(text, load.text(QStringLiteral("IdNum"))));
    // Whole days are compared: an admission at 08:00 on the implementation day counts even if the
    // setting holds 12:00 of that day.
    return admitted->date() >= implementation.date();
}

bool readFirstRow(ViewerLoad &load, const QString &procedure, const db::Params &args)
{
    db::Recordset rs = load.db.call(procedure, args);
    // Nothing is inserted without a row, so hasRow stays false unless an earlier call in the same
    // load found one.
    if (rs.isEmpty())
        return false;
    // Upper-casing here matches the keys of column and columnValue, which makes their lookup blind
    // to case. Of two columns with the same name the later one stays.
    for (int i = 0; i < rs.fieldCount(); ++i)
        load.prepared.insert(rs.fieldName(i).toUpper(), rs.value(i));
    load.prepared.insert(RowFound, true);
    return true;
}

bool hasRow(ViewerLoad &load)
{
    return load.prepared.value(RowFound).toBool();
}

ValueFn column(const QString &name, bool nullFails)
{
    // The upper-cased key does the lookup, while the name as written goes into the error. A column
    // the row lacks is null here as well, so nullFails reports a misspelt name like a NULL.
    return [key = name.toUpper(), name, nullFails](ViewerLoad &l) -> QVariant {
        const QVariant v = l.prepared.value(key);
        if (v.isNull() && nullFails)
            throw report::ReportError(QStringLiteral("The column %1 of the claim's row is empty.").arg(name));
        return db::Recordset::toText(v);
    };
}

ValueFn columnValue(const QString &name)
{
    return [key = name.toUpper()](ViewerLoad &l) { return l.prepared.value(key); };
}

void readFormsDateAndPackage(ViewerLoad &load)
{
    readAdmissionDate(load);
    const bool after = admittedOnOrAfter(load, globals().settings.FormsImplementationDate);
    load.prepared.insert(QStringLiteral("#afterForms"), after);
    // The package lookup runs for this one site and from the forms date on; otherwise "#package"
    // is not set and withPackage answers false.
    if (after && globals().gSiteCode == QLatin1String(site::TXAV))
        load.prepared.insert(QStringLiteral("#package"),
                             mdlMembers::HasPackage(load.db, load.text(QStringLiteral("IdNum"))));
}

bool afterForms(ViewerLoad &load)
{
    return load.prepared.value(QStringLiteral("#afterForms")).toBool();
}

bool withPackage(ViewerLoad &load)
{
    return load.prepared.value(QStringLiteral("#package")).toBool();
}

// The claim record is read when the walk asks for the value, not when the list is built, because a
// catalogue may be built once and serve many loads. No record gives an empty text.
ValueFn signatoryName()
{
    return [](ViewerLoad &) -> QVariant { return globals().gClaim ? globals().gClaim->Signatory.SignatoryName : QString(); };
}

ValueFn signatoryCapacity()
{
    return [](ViewerLoad &) -> QVariant {
        return globals().gClaim ? globals().gClaim->Signatory.OfficialCapacity : QString();
    };
}

Params claimPartCommon()
{
    return {p("@STRIDNUM", in("IdNum")), p("@STRUSERID", in("UserID")), p("PATIENTNAME", in("PatientName")),
            p("IDNUM", in("IdNum")), p("TOTALDEDUCTION", in("TotalDeduction")), p("TOTALPF", in("TotalPF"))};
}

namespace {

// The date test comes first, for every field visited: a claim without an
// admission date fails here.
bool admittedFromFormsDate(ViewerLoad &l)
{
    return admittedOnOrAfter(l, globals().settings.FormsImplementationDate);
}

} // namespace

Params claimPartSignatory()
{
    // This local hides the function of the same name: it compares the stored date text again and
    // needs readAdmissionDate, while the function reads the "#afterForms" mark.
    const CondFn afterForms = admittedFromFormsDate;
    // Read inside a lambda so that each load sees the current setting; a plain bool would freeze
    // it in a catalogue kept for the whole run.
    const CondFn signatoryOn = [](ViewerLoad &) { return globals().settings.IsAllowPart23Signatory; };
    return {p("SIGNATORY", signatoryName(), when::all({afterForms, signatoryOn})),
            p("CAPACITY", signatoryCapacity(), when::all({afterForms, signatoryOn}))};
}

Params claimPartParams(bool oldForm)
{
    // The four names of these pages need no prepared value, so no reading step has to come before
    // this branch.
    if (!oldForm)
        return {p("@IDNUM", in("IdNum")), p("@PHYSICIANPOSITION", in("DocCount")),
                p("@SURGEONPOSITION", in("SurCount")), p("@ANESTHESIOLOGISTPOSITION", in("Anecount"))};

    const auto sitePart = [](Params params, std::initializer_list<const char *> sites) {
        return onlyWhen(when::site(sites), std::move(params));
    };
    const CondFn afterForms = admittedFromFormsDate;
    const CondFn atWqt = when::site({site::WQT});
    // The lookup waits in a lambda for the walk, so a template without the field costs no query.
    const ValueFn cashMeds = [](ViewerLoad &l) -> QVariant {
        return mdlMembers::IsCashMeds(l.db, l.text(QStringLiteral("IdNum")));
    };
    const ValueFn outside = [](ViewerLoad &l) -> QVariant {
        return modTemp::GetActualOutside(l.db, l.text(QStringLiteral("IdNum")));
    };
    const Params sixValues = part34SiteValues();
    // HOSPNUMBER, ROOMID, ACCOUNTNUM and CONFINEMENT occur in several parts, but under different
    // site constants, which keeps one value per field. The old form needs readAdmissionDate first,
    // and the extra texts at the sites that print them.
    return claimPartCommon() + sitePart(sixValues, {site::QJ}) + sitePart(sixValues, {site::QUMBA, site::KSV}) +
           sitePart({p("USERNAME", from::employeeName())}, {site::KLUV}) +
           sitePart({p("CONFINEMENT", from::prepared(Confinement))}, {site::ZORB}) +
           sitePart({p("HOSPNUMBER", in("HospNum")), p("ROOMID", in("RoomID")),
                     p("ACCOUNTNUM", from::prepared(AccountNumber)), p("CONFINEMENT", from::prepared(Confinement)),
                     p("BENEFITDRUG", from::number(QStringLiteral("BenefitDrug"))),
                     p("BENEFITOTHERS", from::number(QStringLiteral("BenefitOthers")))},
                    {site::NEFT}) +
           claimPartSignatory() +
           Params{p("ISCASHMEDS", cashMeds, when::all({afterForms, atWqt})),
                  p("TOTALCASHMEDS", outside, when::all({afterForms, atWqt}))};
}

void buildChargesByCategory(ViewerLoad &load)
{
    const QString claim = load.text(QStringLiteral("IdNum"));
    // The cd:: prefix is needed: inside this namespace the plain name finds this function and
    // hides the one that builds the rows.
    if (!claim.trimmed().isEmpty())
        cd::buildChargesByCategory(load.db, claim, load.text(QStringLiteral("UserID")));
}

// Returning normally means the print may go on. A blank key is refused before the query, and the
// two messages differ because the clerk mends them differently: by choosing a claim or by saving
// its form.
void requireSavedClaimForm(ViewerLoad &load, const QString &what)
{
    const QString key = load.text(QStringLiteral("IdNum"));
    if (key.trimmed().isEmpty())
        throw NothingToPrint(QStringLiteral("%1 cannot be printed: it is given no claim. Choose the claim on the "
                                            "In-Patient, Out-Patient, Discharge or Computed tab (the Posted tab gives "
                                            "this form none), then print again.")
                                 .arg(what));
    // The page reads the claim header by the key as given.
    if (!lookup::exists(load.db, QStringLiteral("SELECT 1 FROM Medicare.tbMedPatient WHERE IDNum = ?"), {key}))
        throw NothingToPrint(QStringLiteral("%1 cannot be printed: the claim form of claim %2 has not been saved yet. "
                                            "Save the claim's Claim Form 2 in its entry window first, then print again.")
                                 .arg(what, key.trimmed()));
}

} // namespace cd::printing::prep
