#pragma once
// The pieces of a claim's load that each column's plan uses alike: the
// saved claim whole, the options of the saved codes, the charges' total
// row, and the saved doctors in their rows.
#include "entry/ClaimLoad.h"
#include "entry/ClaimTransfer.h"
#include "entry/EntryForm.h"
#include "platform/components/ClaimRecord.h"

namespace cd {
struct PatientStay;
}

namespace cd::entry {

// The saved claim that the claim record holds, into the form, by the
// column's rules: its dates and days, patient, codes and member, diagnoses,
// charges with their totals, doctors, and the parts the column shows beside
// them (cash medicines, RVS and illness code).
void showSavedClaim(const LoadContext &context, EntryForm &form);
// Sex "F" female, any other male; relationship "" Self, "S", "C", "P" (any
// other chooses none); case "O", "I", "C", "D" (any other leaves it).
void selectSex(const QString &code, ClaimFields &c);
void selectRelationship(const QString &code, ClaimFields &c);
void selectCase(const QString &code, ClaimFields &c);
// The condition option (optCondition) of a saved code: "D" Discharged, "E"
// Expired, any other neither, so that a save keeps the code.
int savedConditionOption(const QString &code);
// A saved claim's codes (membership type, sex, relationship with its
// effect on the member's boxes, condition, case, PTB), the age, and its
// member when on file, else the member's boxes emptied.
void showSavedCodesAndMember(ClaimRecord &claim, EntryForm &form, const EntryRules &rules);
// The patient's names, address and sex from the admission or visit.
void showStayPatient(const PatientStay &p, ClaimFields &c);
// The TOTAL row (6) of the charges, column by column.
void sumCharges(Grid &g);
// Rows a to d of the charges, columns actual charges, hospital claim and
// patient claim, from four categories, each amount with the mask; row e
// and the totals as they are.
void showCategoryCharges(const ClaimRecord::CategoryCharges &four, Grid &g, const QString &mask);
// The same rows from the computation's amounts as the claim record holds
// them, as a saved claim without charges of its own shows them.
void showComputedCharges(const ClaimRecord::AmountsObject &amounts, Grid &g);
// Rows a to e from the claim form's own charges table.
void showFormCharges(const ClaimRecord::SummaryObject &summary, Grid &g);
// A role's saved doctors into their rows: the code always, the rest only
// for a doctor with a code; fees above 0 as plain numbers. Doctors beyond
// the role's rows stay in the record, unshown.
void showSavedDoctors(const ClaimRecord::DoctorCollection &doctors, DoctorFamily::Kind kind, Grid &g,
                      const EntryRules &rules);

} // namespace cd::entry
