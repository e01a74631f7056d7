#pragma once
// The split of one insurer amount over the charge rows of a computation
// grid, in proportion to the hospital's actual charges of each row (column
// 1). Both the case-rate hospital share and a manual allocation are split
// this way, by every computation window on its own rows.
//
// Each row's ratio (its actual charge over the rows' total) is rounded to a
// number of decimals, a tie to the even neighbour, starting at 2; its part is
// the amount times the ratio, to the cent (a tie away from zero), written
// into the Medicare column (2) and copied into the Actual column (4). A pass
// whose parts do not add up to the amount is run again one decimal finer,
// up to 22 decimals; a few cents may then stay apart, which the grid's
// package-total adjustment settles. The amount split is the share, or the
// rows' actual total when the share is larger.
#include "computation/CellGrid.h"
#include "platform/num/Currency.h"

#include <stdexcept>
#include <vector>

namespace cd::computation {

enum class SplitKind {
    // A part above its row's actual charge makes the ratios of the rows that
    // follow one decimal finer.
    CaseRate,
    // A part above its row's actual charge is computed again one decimal
    // finer until it fits; only the row's last part counts in the sum.
    Manual,
};

struct SplitOutcome {
    num::Currency amount;   // the amount split
    num::Currency partsSum; // the parts of the last pass
    int passes = 0;
    int precision = 2;      // the decimals of the ratios at the end
};

// An actual charge that is no number: the split cannot begin.
class SplitError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The actual charges (column 1) of the rows, each read whole as a number.
// SplitError names the first that is not one.
std::vector<double> actualCharges(const CellGrid &grid, const std::vector<int> &rows);

// Splits `share` over the rows. With an actual total of 0 nothing is
// divided and the grid stays as it is (no pass), unless the split passes
// over its failing steps: then one pass divides nothing (no part is
// written) and copies each row's Medicare text into its Actual column.
SplitOutcome proportionalSplit(CellGrid &grid, const std::vector<int> &rows, num::Currency share, SplitKind kind,
                               bool skipFailedSteps = false);

} // namespace cd::computation
