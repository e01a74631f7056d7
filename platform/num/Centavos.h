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

} // namespace cd::num
