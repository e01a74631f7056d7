#pragma once
// One amount spread over rows in proportion to their weights (the charges
// the rows hold), in centavos, so that the shares add up to the amount
// exactly: the package or insurer share over the charge categories of a
// claim.
#include "platform/num/Currency.h"

#include <vector>

namespace cd::num {

// `amount`, to the centavo (a half away from zero), spread over `weights`:
// each row with a weight takes the amount times its weight over the
// weights' total, to the centavo (a half away from zero), and the last row
// with a weight takes what is left. A row without weight takes 0.00; all
// weights 0 (or none) spread nothing. With an amount and weights of 0 or
// more, no share is below 0 or above its own weight while the amount is
// within their total: where rounding would put the last share outside that,
// the centavos move to or from the rows before it, the nearest first.
std::vector<Currency> spreadByWeight(Currency amount, const std::vector<Currency> &weights);

// An insurer's share of a claim split over its charge categories, as the
// computation windows and the claim form split a case rate's hospital share:
// the share, or the charges' total where that is less, spread over the
// charges (spreadByWeight). Charges adding up to 0 take nothing.
std::vector<Currency> splitShare(Currency share, const std::vector<Currency> &charges);

} // namespace cd::num
