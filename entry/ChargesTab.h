#pragma once
// The rules of the charges tab: the patient's part and the totals of the
// charges grid after a change, the confinement days' key filter and the
// number check of the purchases outside the hospital.
#include "entry/EntryRules.h"
#include "entry/Grid.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace cd {
class ClaimRecord;
namespace db {
class Database;
}
} // namespace cd

namespace cd::entry {

// Rows and columns of the charges grid geCharges.
namespace charges {
inline constexpr int Actual = 1, Hospital = 2, Patient = 3;
inline constexpr int Outside = 5, Total = 6;
} // namespace charges

// The captions of rows a to e.
const QStringList &chargeRowCaptions();

// The settings that decide whether the patient's part is worked out.
struct RecomputeSettings {
    bool isAllowDirectAutomaticCompute = false;
    bool isAllowCashMeds = false;
    bool isAllowEntryAutomaticCompute = false;
};
// With PTB "Yes" the direct-filing setting decides; otherwise, where cash
// medicines are kept, only a claim without "Cash Meds." is worked out under
// the entry setting; elsewhere the entry setting decides. A column whose
// patient claim is typed never works it out.
bool recomputesPatientClaim(bool ptbYes, bool cashMedsChecked, const RecomputeSettings &settings,
                            const EntryRules &rules);
// At site WQT a claim with "Cash Meds." leaves the purchases outside the
// hospital (row e) out of the totals, where the column says so.
bool outsideLeftOutOfTotals(const QString &siteCode, bool cashMedsChecked, const EntryRules &rules);

// A charges cell as the tab reads it: its number rounded to two decimals as
// the mask "######0.00" rounds; a cell that is not a number is 0.
double chargeCell(const QString &text);

// After a change of the grid: the patient's part of rows a to d (actual less
// hospital claim, negative when so) when recomputed, then the totals of the
// three columns (rounded to two decimals at each addition), all written
// "######0.00". Row e's patient part is never worked out.
void chargesChanged(Grid &geCharges, bool recomputePatient, bool leaveOutOutside);

// The days box takes digits, Backspace and Delete, and one decimal point;
// Enter passes (it moves on); every other key is dropped (0).
int daysKey(const QString &txtDays, int keyAscii);

// The purchases outside the hospital (the drugs' total, the examinations')
// are amounts, read by the one reading of a typed amount: the words that
// refuse one, naming its box; none where it reads (an empty box is none).
enum class OutsidePurchase { Drugs, Examinations };
std::optional<QString> outsideRefusal(OutsidePurchase purchase, const QString &text);
inline const QString kNumbersOnly = QStringLiteral("Please enter numbers only.");

// The charges tab's operations that no event of the window runs; they are
// kept for the package's spread, the computation's share and the claim's
// actual charges.
//
// A package's share (its amount less its professional fee) spread over the
// hospital claim of rows a to d in the measure of their actual charges, or
// each row's actual charge where they add up to less than the share; spread
// in centavos (num::spreadByWeight), so that the rows add up to the share,
// the last row with a charge taking what is left; nothing is written while
// the actual charges add up to 0. The package's professional fee goes to
// txtPF. An actual charge that is no amount stops it with its message.
void SpreadPackageOverCharges(db::Database &db, const QString &packageId, Grid &geCharges, QString &txtPF);
// The saved computation's share of the four categories into the hospital
// claim of rows a to d; no computation leaves the grid as it is.
void LoadComputedHospitalClaim(db::Database &db, const QString &idNum, Grid &geCharges);
// The claim's actual charges: its saved charges table's five categories,
// else the four that the claim record holds.
double GetTotalActualCharges(ClaimRecord &claim, const QString &idNum);
// The claim has a transmittal date.
bool HasTransactionDate(db::Database &db, const QString &idNum);

} // namespace cd::entry
