#pragma once
// The split of one insurer amount over the charge rows of a computation
// grid, in proportion to the hospital's actual charges of each row (column
// 1). Both the case-rate hospital share and a manual allocation are split
// this way, by every computation window on its own rows.
//
// The amount split is the share, or the rows' actual total when the share
// is larger (num::splitShare, the rule the demo hospital's computations
// follow too). It is spread in centavos (num::spreadByWeight): each row's part
// is the amount times its charge over the total, to the centavo, and the
// last row with a charge takes what is left, so that the parts add up to
// the amount; no part is above its row's charge. Each part is written into
// the Medicare column (2); the Actual column (4), the compensable charges,
// keeps its figures.
#include "computation/CellGrid.h"
#include "platform/num/Currency.h"

#include <stdexcept>
#include <vector>

namespace cd::computation {

// An actual charge that is no number: the split cannot begin.
class SplitError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The actual charges (column 1) of the rows, each read whole as a number.
// SplitError names the first that is not one.
std::vector<double> actualCharges(const CellGrid &grid, const std::vector<int> &rows);

// Splits `share` over the rows and returns the amount split. With an actual
// total of 0 nothing is divided and the grid stays as it is.
num::Currency proportionalSplit(CellGrid &grid, const std::vector<int> &rows, num::Currency share);

} // namespace cd::computation
