/*
 * Spreads an amount over rows in whole centavos: rows before the last weighted one get their
 * rounded proportion, and that last one gets the remainder, which makes the sum exact. Where
 * neither amount nor weights are negative, a second pass moves out what rounding piled up in the
 * last share. splitShare caps the share at the charges' total and leaves the rest to
 * spreadByWeight.
 */
#include "platform/num/Spread.h"

#include <algorithm>
#include <cstdint>

namespace cd::num {

namespace {

// Products of centavos and weights exceed 64 bits long before an amount
// does.
__extension__ typedef __int128 Wide;

constexpr std::int64_t kRawPerCentavo = Currency::Scale / 100;

// n / d to the nearest whole number, a half away from zero; d > 0.
std::int64_t divideRounded(Wide n, Wide d)
{
    // Adding half the divisor to the magnitude before dividing does the rounding: 150 over 100 is
    // (300 + 100) / 200 = 2, and -150 gives -2.
    const Wide q = (2 * (n < 0 ? -n : n) + d) / (2 * d);
    return static_cast<std::int64_t>(n < 0 ? -q : q);
}

} // namespace

std::vector<Currency> spreadByWeight(Currency amount, const std::vector<Currency> &weights)
{
    const size_t n = weights.size();
    std::vector<Currency> out(n);
    Wide total = 0;
    for (const Currency &w : weights)
        total += w.raw();
    const auto last = std::find_if(weights.rbegin(), weights.rend(), [](const Currency &w) { return w.raw() != 0; });
    if (total == 0 || last == weights.rend())
        return out;
    const size_t lastRow = n - 1 - static_cast<size_t>(last - weights.rbegin());
    const bool negativeTotal = total < 0;
    const Wide divisor = negativeTotal ? -total : total;

    const std::int64_t centavos = divideRounded(amount.raw(), kRawPerCentavo);
    std::vector<std::int64_t> parts(n, 0);
    std::int64_t given = 0;
    for (size_t i = 0; i < lastRow; ++i) {
        const Wide product = static_cast<Wide>(centavos) * weights[i].raw();
        // The sign moves from the total to the product, since divideRounded needs a divisor above
        // zero.
        parts[i] = divideRounded(negativeTotal ? -product : product, divisor);
        given += parts[i];
    }
    parts[lastRow] = centavos - given;

    const bool plain = centavos >= 0 && std::all_of(weights.begin(), weights.end(), [](const Currency &w) {
        return w.raw() >= 0;
    });
    if (plain) {
        // The most centavos a row holds: its weight.
        const auto room = [&](size_t i) { return weights[i].raw() / kRawPerCentavo; };
        std::int64_t &tail = parts[lastRow];
        // Four weights of 0.01 and an amount of 0.02 give 1, 1, 1 and -1 centavos; the third row
        // gives one back, leaving 1, 1, 0, 0.
        if (tail < 0) {
            std::int64_t owed = -tail;
            tail = 0;
            for (size_t i = lastRow; i-- > 0 && owed > 0;) {
                const std::int64_t take = std::min(parts[i], owed);
                parts[i] -= take;
                owed -= take;
            }
            tail -= owed;
        } else if (tail > room(lastRow)) {
            // Five weights of 0.02 and an amount of 0.07 give 1, 1, 1, 1 and 3 centavos; the one
            // too many goes to the fourth row.
            std::int64_t over = tail - room(lastRow);
            tail = room(lastRow);
            for (size_t i = lastRow; i-- > 0 && over > 0;) {
                const std::int64_t put = std::clamp(room(i) - parts[i], std::int64_t{0}, over);
                parts[i] += put;
                over -= put;
            }
            // What no row has room for, as when the amount exceeds the weights, stays here so that
            // the sum holds.
            tail += over;
        }
    }
    for (size_t i = 0; i < n; ++i)
        out[i] = Currency::fromRaw(parts[i] * kRawPerCentavo);
    return out;
}

std::vector<Currency> splitShare(Currency share, const std::vector<Currency> &charges)
{
    Currency total;
    for (const Currency &c : charges)
        total += c;
    return spreadByWeight(share <= total ? share : total, charges);
}

} // namespace cd::num
