#pragma once
// The professional-fee caps of a computation's doctors grid: the insurer's
// share of a surgeon's fee is at most the peso amount of the procedure's
// relative value units, an anesthesiologist's at most 30% of it, and the
// surgeons together draw on 16,000.00, the anesthesiologists on 5,000.00.
// Only the "Medicare" cells (column 3) of the surgeon and anesthesiologist
// rows are written; the save stores whatever the grid holds then.
//
// Each run starts with full allowances and visits the doctor rows in
// order; a row without a role code or a doctor's name is passed over. A row
// with a fee ("Actual" above 0) whose "Medicare" cell is within what is left
// is given its fee when that is below the limit (the fee's own text), else
// the limit where the window's rules let the limit in; a row without a fee
// is given what is left when the limit is above it, else the limit where
// the rules let it in. No row is given more than is left. Each row then draws on its allowance what its
// cell holds, a share given or one the cell kept (a share the clerk set
// above what is left stays as set and spends the rest); an allowance never
// goes below 0.00. Cells are read as the numbers they begin with, written
// with two decimals.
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
