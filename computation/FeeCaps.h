#pragma once
// The professional-fee caps of a computation's doctors grid: the insurer's
// share of a surgeon's fee is at most the peso amount of the procedure's
// relative value units, an anesthesiologist's at most 30% of it, and the
// surgeons together draw on 16,000.00, the anesthesiologists on 5,000.00.
// Only the "Medicare" cells (column 3) of the surgeon and anesthesiologist
// rows are written; the save stores whatever the grid holds then.
//
// Each run starts with full pools and visits the doctor rows in order; a
// row without a role code or a doctor's name is passed over. A row with a
// fee ("Actual" above 0) whose "Medicare" cell is within its pool takes
// its actual fee when that is below the limit (the pool drawn by the fee),
// else the limit (the pool drawn by the limit, written or not). A row
// without a fee gets what is left of its pool when the limit is above it,
// never less than 0.00, else the limit; it draws nothing. Cells are read as
// the numbers they begin with, written with two decimals.
#include "computation/CellGrid.h"

#include <QString>

namespace cd::computation {

inline constexpr double kSurgeonPool = 16000;
inline constexpr double kAnesthesiologistPool = 5000;
inline constexpr double kAnesthesiologistShare = 0.3;

// What differs between the windows' caps.
struct FeeCapRules {
    // Surgeon and anesthesiologist rows: every code beginning with "S" or
    // "A" (S, S2 .. S5), or exactly "S" and "A".
    bool rolesByPrefix = true;
    // At site WQT every row is passed over, or only the rows with a fee.
    bool wqtSkipsEveryRow = true;
    // The limit goes only into an empty or non-positive "Medicare" cell and
    // not at sites KSV and GRIPAX; otherwise a fee-bearing row takes it
    // whatever its cell holds at every site but GRIPAX, and a row without a
    // fee always.
    bool limitOnlyIntoEmpty = true;
    // An anesthesiologist with a fee draws the full units amount (or his
    // fee below it) from the surgeons' balance, while his cell is within
    // the anesthesiologists' 5,000.00 (else 30% of it from his own pool).
    bool anesthesiologistFromSurgeonBalance = false;
};

// The caps over the doctor rows of `grid` for the peso amount of the units
// (`unitsAmount`), at the site `site`.
void computeRUVPFCaps(CellGrid &grid, const FeeCapRules &rules, double unitsAmount, const QString &site);

// The "Medicare" cells of the rows the caps work on at the site emptied, so
// that the next run works their shares out afresh (the relative value they
// came from is gone).
void clearCappedShares(CellGrid &grid, const FeeCapRules &rules, const QString &site);

} // namespace cd::computation
