#pragma once
// Amounts as the clerk types them: money is typed and shown to the centavo.
#include "platform/num/Currency.h"

namespace cd::num {

// An amount of at most two decimals (whole centavos): what a box of money
// takes from the clerk.
constexpr bool hasAtMostTwoDecimals(Currency amount)
{
    return amount.raw() % (Currency::Scale / 100) == 0;
}

// An amount with a part smaller than a centavo: a digit other than 0 after
// the second decimal, of the decimal the double stands for (4000.005 and
// 0.001 are, 4000.010 and 0.1 + 0.2 are not). The windows show and work
// out amounts to the centavo, so one typed beyond it is refused in words
// rather than stored with digits no window showed.
bool beyondCentavo(double amount);

} // namespace cd::num
