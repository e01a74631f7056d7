#pragma once
// The computation grid of a case-rate window: its layout and its recompute.
//
// Columns: 0 category, 1 "Actual HB" (the hospital's actual charges), 2
// "Medicare" (the insurer's share), 3 "Patient", 4 "Actual" (the
// compensable charges of the review the clerk sees, which cap the shares:
// never a share), 5 "Refund" (in-patient); the charge rows from row 1,
// then the TOTAL row (WindowRules).
#include "computation/CellGrid.h"
#include "computation/WindowRules.h"
#include "platform/num/Currency.h"

#include <QString>

namespace cd::computation {

inline constexpr int kActualCol = 1;
inline constexpr int kMedicareCol = 2;
inline constexpr int kPatientCol = 3;
inline constexpr int kActualFiguresCol = 4;
inline constexpr int kRefundCol = 5;
// The Actual column's amounts, its TOTAL's too, as the review's figures come.
inline constexpr char kActualFiguresMask[] = "###,##0.00";
// The input kind of the amount columns (digits, a point, a leading minus).
inline constexpr int kAmountInput = 2;

// The grid as a window sets it up: the header string, the row captions,
// the widths from the grid's width (twips), the read-only columns (Actual HB,
// Actual) and total row, numbers only in columns 1 to 4, at most 12
// characters in columns 2 to 5.
void setUpComputeGrid(CellGrid &grid, const WindowRules &rules, int gridWidthTwips);

// What a window proposes as a charge row's insurer share is never above the
// row's charge (Actual HB) nor below 0, so that its own save accepts it and
// the patient's share is never negative.
double withinCharge(const CellGrid &grid, int row, double share);
// A Medicare cell that a window filled brought down to its row's charge when
// it is above it; a cell within its charge keeps its text.
void keepWithinCharge(CellGrid &grid, int row);

// A charge row's insurer share set by a cap (within its charge): its
// Medicare cell, its Patient cell (Actual HB less the share) and the TOTAL
// row with them, so that the row still adds up to its charge.
void setInsurerShare(CellGrid &grid, const WindowRules &rules, int row, double share);

// An amount moved onto the charge rows in the top-up's order: the window's
// top-up row first, then the others in their order, a positive amount no
// further than each row's charge, a negative one no lower than 0; the
// Patient cell of each row it moves follows. Answers what no row could take.
num::Currency placeInTopUpOrder(CellGrid &grid, const WindowRules &rules, num::Currency amount);

// The TOTAL row's Medicare, Patient and Actual cells: the sums of the
// charge rows as they stand.
void sumTotals(CellGrid &grid, const WindowRules &rules);
// The TOTAL row's Actual cell alone, in the column's format.
void sumActualFigures(CellGrid &grid, const WindowRules &rules);

// What the recompute reads besides the grid.
struct RecomputeInputs {
    QString firstPackageAmount;  // txtTotalPackageAmount(0)
    QString secondPackageAmount; // txtTotalPackageAmount(1)
    bool hospClaimYes = false;   // optPTB(1)
    // Settings isAllowPatientAutomaticCompute, isAllowDirectAutomaticCompute.
    bool patientAutomaticCompute = false;
    bool directAutomaticCompute = false;
    // Module switch "8": no package-total adjustment.
    bool skipAdjustment = false;
};

// RecomputeGrid: the TOTAL row of Medicare, Patient and Actual (each cell
// rounded to the cent before it is added), the Patient column (Actual HB
// less Medicare) when the settings ask for it (by the Hosp Claim choice, or
// isAllowPatientAutomaticCompute alone, as the window's rules say), and,
// when the hospital charged more than the case rates' total, the Medicare
// total brought onto that total: the difference goes to the window's top-up
// row first, then to the other rows in their order, a lower total taking
// shares off without making any negative (no case rate: every share 0.00),
// a higher one topping shares up no further than their charges; the
// Patient cell of each row it moves follows.
void recomputeGrid(CellGrid &grid, const WindowRules &rules, const RecomputeInputs &in);

} // namespace cd::computation
