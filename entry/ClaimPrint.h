#pragma once
// Printing Claim Form 2 from the entry window: the form type and the values
// the print options give the printer, the save that comes before the print
// and the writes after it, each in the caller's transaction.
#include "common/Navigator.h"
#include "entry/ClaimSave.h"

namespace cd::entry {

// The form type of the options: layout "#1" 3 printed, 4 pre-printed (5 and
// 6 for the maternity package); "#2" 10 printed, 9 pre-printed; "#3" 12
// printed, 11 pre-printed.
int form2Type(const PrintOptions &options);

// What the printer is handed: the form type, the hide-doctor flag and the
// values (the pre-printed and maternity choices, pay to and pay or service,
// no transaction dates), with the tracking-number choice for the settings
// store ("1" checked, "0" not).
struct Form2Print {
    int formType = 3;
    bool hideDoctor = true;
    nav::Form2Values values;
    QString printTrackingNumber;
};
Form2Print form2Print(const PrintOptions &options);

// The print's save by the window's plan, in its order: the claim record
// and the claim's data, the claim's codes, the claim's user, the footer
// remarks, the case rates' packages and the days. The New schedule's codes
// are the cash medicines, illness code and RVS, its package the one. Runs
// in the caller's transaction. Answers the membership type the claim form
// holds after it (the clerk's, or the stored one kept), by its name in the
// window's list.
QString SaveForPrint(const SaveContext &context, EntryForm &form);

// At WQT the print asks whether the claim leaves the Unprinted List, unless
// it is marked printed already.
bool asksUnprintedList(db::Database &db, const QString &siteCode, const QString &idNum);
inline const QString kUnprintedListQuestion = QStringLiteral("Do you want to delete this patient to the Unprinted List");

// The rows the writes after the printer returns write, as the print's save
// left them: taken inside that save, before it commits. With the All Case
// Rates plan those of writeMemberUpdates and writePatientAudit
// (memberUpdateParts), from the values shown when Print was pressed; with
// the others none (the printed mark is the clerk's answer, written as
// given).
RecordMark afterPrintMark(const SaveContext &context, const EntryForm &shown);

// What the writes after a print did.
struct AfterPrint {
    // The member's sex and numbers, the hearing screening and the admitting
    // diagnosis with their audit rows: not written where another window or
    // workstation changed one of their rows since the print's save.
    bool memberUpdates = true;
    // These writes changed rows the window noted (SaveContext::mark), and
    // nothing else did since the print's save: the window's mark, read
    // again in their unit, holds what it knows. Else the mark stays as the
    // print's save left it.
    bool markMovesOn = false;
};

// The writes once the printer returned, from the values shown when Print was
// pressed, in the claim's turn (common/SaveTurns.h): the claim marked
// printed when the clerk said so, then (All Case Rates) the member's sex
// and numbers, the hearing screening, the log and audit rows; the log names
// the membership type the print's save left (SaveForPrint's answer, none
// for a claim without one). Each is measured against the rows it writes as
// the print's save left them (`written`, afterPrintMark): a save of those
// since leaves the member's updates unwritten, the rest written; a save of
// other rows of the window's (SaveContext::mark) stops nothing here, and is
// answered. Runs in the caller's transaction.
AfterPrint WriteAfterPrint(const SaveContext &context, const RecordMark &written, const EntryForm &shown,
                           const QString &memberType, bool markPrinted);

// The words for the clerk where the writes after a print wrote less than
// the print asked for: the print's save stands, and the text says which of
// them were not written and why. `failure`: the writes after the print
// failed as a whole (none was written), else another window or workstation
// changed the member's rows they write.
QString afterPrintNotWritten(const EntryRules &rules, bool markPrinted, const std::exception *failure);

} // namespace cd::entry
