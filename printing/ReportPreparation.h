#pragma once
// What report numbers prepare on the server or read before their templates
// open: the claim form parts' extra texts, a procedure's first row, the
// claim's admission date against an implementation date, and the claim form
// part parameters. Every value is bound.
#include "platform/db/Database.h"
#include "printing/ReportCatalogue.h"

#include <QDateTime>

namespace cd::printing::prep {

// The names under which a load keeps the claim form parts' texts.
inline const QString AdmDate = QStringLiteral("strAdmDate");
inline const QString Confinement = QStringLiteral("strTempConfinement");
inline const QString Admitted = QStringLiteral("strTempAdm");
inline const QString Discharged = QStringLiteral("strTempDcr");
inline const QString AccountNumber = QStringLiteral("strTempCompany");

// The extra texts of a claim's Parts 3 and 4 (Medicare..MedicRep_AddInfo_Part34
// with the trimmed key): confinement, account number, admission and
// discharge as "MM/dd/yyyy hh:mm am/pm". Empty texts when the claim has no
// row; a NULL column is an empty text.
void readPart34Extras(ViewerLoad &load);
// The same at the given sites only; elsewhere the four texts are empty and
// no statement runs.
std::function<void(ViewerLoad &)> part34ExtrasAt(std::initializer_list<const char *> sites);
// The six values of the sites that print them on the parts: hospital
// number, room, account number, admission, discharge and confinement.
Params part34SiteValues();
// The claim's admission date text (mdlMembers::GetAdmissionDate).
void readAdmissionDate(ViewerLoad &load);
// The admission date text taken as a date, on or after the date of a
// setting; a text that is no date (a claim without an admission) fails.
bool admittedOnOrAfter(ViewerLoad &load, const QDateTime &implementation);

// Runs a procedure and keeps the columns of its first row by their names
// (with "#row" true); nothing when it returns no row.
bool readFirstRow(ViewerLoad &load, const QString &procedure, const db::Params &args);
bool hasRow(ViewerLoad &load);
// A column of that row as text: a NULL is an empty text, or, with
// nullFails, a failure naming the column.
ValueFn column(const QString &name, bool nullFails);
// A column's value as the database returns it (NULL stays NULL).
ValueFn columnValue(const QString &name);

// The user's charges of the claim by category, the work rows a Parts 3
// and 4 page reads by the claim and the user, built again from the claim's
// bill as it is now, in the claim's turn (cd::buildChargesByCategory,
// common/ChargeWorkRows.h), for the claim and the user the page is given
// (the inputs IdNum and UserID), before it reads them: a page never prints
// the rows another print left, or none. Without a claim nothing is built.
void buildChargesByCategory(ViewerLoad &load);

// Refuses the print of a claim page (what names it, "Claim Form 3") that
// would come out blank: no claim key was given, or the claim has no claim
// form saved (no claim header row under that key). NothingToPrint tells the
// clerk what to do.
void requireSavedClaimForm(ViewerLoad &load, const QString &what);

// The claim's admission date against the forms date ("#afterForms") and,
// from that date at the site that asks, whether the claim has a package
// ("#package"); a claim without an admission date fails.
void readFormsDateAndPackage(ViewerLoad &load);
bool afterForms(ViewerLoad &load);
bool withPackage(ViewerLoad &load);
// The signatory the claim record component holds.
ValueFn signatoryName();
ValueFn signatoryCapacity();
// The six parameters every claim form part page gets: claim key, user,
// patient, claim key again, total deduction and professional fees.
Params claimPartCommon();
// The claim's own signatory and capacity on a part page, when the claim was
// admitted from the forms date on and the setting asks for it. The date is
// tested for every field the template has, so a claim without an admission
// date (readAdmissionDate first) fails.
Params claimPartSignatory();

// The claim form part parameters of the viewer (its setReportParameter):
// the old-form pages with the per-site values (oldForm true), or the All
// Case Rates pages' claim key and doctor positions.
Params claimPartParams(bool oldForm);

} // namespace cd::printing::prep
