#pragma once
// The direct-filing window's plan over the shared claim core: its load (the
// saved claim, else the admission or visit of the key, else a blank claim),
// its Save and the saves before its two prints, each drawing the claim's
// key when it has none yet, the TB-DOTS flag, the Claim Form 2 print's
// form types and values, and the waiver's data and the viewer's inputs.
#include "common/Navigator.h"
#include "entry/ClaimLoad.h"
#include "entry/ClaimSave.h"

#include <vector>

namespace cd::entry {

// Loads the claim of the window's key (LoadInfo of the direct-filing
// column): true when it was saved before. A key that is no saved claim,
// admission or visit gives a blank claim; the claim record then holds no
// other claim's data.
bool LoadDirectFiling(const LoadContext &context, EntryForm &form);
// The window opened with "NEW": " NEW" in both number boxes, today and now
// in the pickers, and an empty claim record.
void blankDirectFiling(ClaimRecord &claim, const QDateTime &now, EntryForm &form);

// The TB-DOTS flag of the claim's header: loaded (true when the claim has a
// header; the tab is then off) or stored. A TB-DOTS option chosen keeps
// the pair consistent and switches the tab off.
bool loadTBDotsFlag(db::Database &db, const QString &idNum, DirectFilingFields &direct);
void storeTBDotsFlag(db::Database &db, const QString &idNum, const DirectFilingFields &direct);
void tbDotsChosen(DirectFilingFields &direct, bool yes);

// The three saves of the window. Save: the claim, the TB-DOTS flag, the
// days (setting on; an empty box stores, and then shows, the days between
// the dates the save stored) and the transmittal category
// (KSV). The Claim Form 2 print's: the same with the user's stamp. The
// waiver's: the claim, the stamp and the flag. A claim without a key
// ("NEW") draws one, which the form's number box then holds (a hospital
// number " NEW" is stored empty). Returns the claim's key. Runs in the
// caller's transaction. A filing without the patient's last name is refused
// (EntryError) before anything is written.
enum class DirectSave { Save, PrintForm2, PrintWaiver };
QString SaveDirectFiling(const SaveContext &context, EntryForm &form, DirectSave what);

// The transaction dates as the prints write them: "" for none, one date
// "mm/dd/yyyy", else "mm/dd, mm/dd & mm/dd/yyyy".
QString transactionDatesText(const std::vector<WaiverTab::TransDate> &dates);
// The ticked dates removed, the others in their order.
void deleteTickedDates(WaiverTab &waiver);

// The Claim Form 2 print: form type 3 (plain), 4 (pre-printed), 7 and 8
// (their TB-DOTS forms) and the values handed to the printer.
struct DirectForm2 {
    int formType = 3;
    nav::Form2Values values;
};
DirectForm2 directForm2(const EntryForm &form);

// The waiver's kinds by option: "CO", "CH", "CA", "OPD" and report types 1
// to 4. A kind chosen shows its fields and loads its receipt's data
// (fields without data keep their text).
QString waiverKind(int optWaiver);
void waiverChosen(db::Database &db, const QString &idNum, WaiverTab &waiver);
void LoadWaiverData(db::Database &db, const QString &idNum, WaiverTab &waiver);
// The third viewer's inputs for report 14; an amount left empty, or one
// the one reading of a typed amount refuses, stops the waiver with an
// EntryError before anything is saved.
inline const QString kWaiverAmountEmpty =
    QStringLiteral("The waiver's amount is empty. Type the amount and print the waiver again; nothing was saved.");
nav::ViewerInputs waiverInputs(const EntryForm &form, const QString &idNum);

} // namespace cd::entry
