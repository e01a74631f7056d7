// An amount spread over weights in centavos: the shares add up to the
// amount, the last row with a weight taking what is left, no share below 0
// or above its weight.
#include "platform/num/Spread.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace cd::num;

namespace {

Currency pesos(double value) { return Currency::fromDouble(value); }

// Builds a column of the table below from plain peso figures, keeping their order, since a share
// is compared with the weight at the same position.
std::vector<Currency> amounts(std::initializer_list<double> values)
{
    std::vector<Currency> out;
    for (double v : values)
        out.push_back(pesos(v));
    return out;
}

} // namespace

TEST(NumSpread, Examples)
{
    // Each row but the last with a weight gets its rounded part. For 200.00 over three that is
    // 66.67 twice, leaving 66.66. For 2.99 the first three rows round to 0.99, leaving 0.02; the
    // last row holds only 0.01, so the row before it rises to 1.00.
    const struct {
        const char *what;
        double amount;
        std::vector<Currency> weights, shares;
    } cases[] = {
        {"1,000.00 over three", 1000, amounts({1000, 1000, 1000}), amounts({333.33, 333.33, 333.34})},
        {"200.00 over three", 200, amounts({100, 100, 100}), amounts({66.67, 66.67, 66.66})},
        {"even", 8000, amounts({5000, 3000, 1500, 500}), amounts({4000, 2400, 1200, 400})},
        {"the whole amount: each row its weight", 1000, amounts({125, 375, 500, 0}), amounts({125, 375, 500, 0})},
        {"a half centavo of the amount rounds away from zero", 1.005, amounts({1, 1, 1}), amounts({0.34, 0.34, 0.33})},
        {"the last row with a weight takes what is left", 100, amounts({0, 300, 600, 0}),
         amounts({0, 33.33, 66.67, 0})},
        {"what the last row cannot hold goes back, the nearest row first", 2.99, amounts({1, 1, 1, 0.01}),
         amounts({0.99, 0.99, 1.00, 0.01})},
        {"what the last row lacks is taken back, the nearest row first", 0.02, amounts({0.05, 0.05, 0.05, 0.01}),
         amounts({0.01, 0.01, 0, 0})},
        {"no weight: nothing spread", 500, amounts({0, 0}), amounts({0, 0})},
        {"no rows", 500, {}, {}},
        {"a negative amount, in proportion", -100, amounts({1, 2}), amounts({-33.33, -66.67})},
    };
    for (const auto &c : cases)
        EXPECT_EQ(spreadByWeight(pesos(c.amount), c.weights), c.shares) << c.what;
}

// Many charges and amounts up to their total: the shares always add up,
// each within its weight and within a few centavos of its exact part.
TEST(NumSpread, AddsUpWithinEachWeight)
{
    // A fixed seed repeats the same draws on each run with the same library, so the n printed by a
    // failure leads back to its case.
    std::mt19937 random(20240320);
    std::uniform_int_distribution<int> rows(1, 6), small(0, 300), zero(0, 3);
    std::uniform_int_distribution<std::int64_t> large(0, 100'000'000'000);
    for (int n = 0; n < 5000; ++n) {
        std::vector<Currency> weights;
        std::int64_t totalCentavos = 0;
        const bool big = n % 2 == 0;
        for (int i = rows(random); i > 0; --i) {
            // About one row in four weighs nothing, so zero weights turn up at the start, in the
            // middle and at the end.
            const std::int64_t centavos = zero(random) == 0 ? 0 : big ? large(random) : small(random);
            // A raw unit is a hundredth of a centavo, hence the factor of 100.
            weights.push_back(Currency::fromRaw(centavos * 100));
            totalCentavos += centavos;
        }
        // With no weight at all the amount is still 1.00, to show that nothing of it is spread.
        const std::int64_t amountCentavos =
            totalCentavos == 0 ? 100 : std::uniform_int_distribution<std::int64_t>(0, totalCentavos)(random);
        const Currency amount = Currency::fromRaw(amountCentavos * 100);
        const std::vector<Currency> shares = spreadByWeight(amount, weights);
        ASSERT_EQ(shares.size(), weights.size());
        Currency sum;
        for (size_t i = 0; i < shares.size(); ++i) {
            ASSERT_GE(shares[i], Currency()) << n;
            ASSERT_LE(shares[i], weights[i]) << n;
            ASSERT_EQ(shares[i].raw() % 100, 0) << "whole centavos";
            // The exact part in centavos: 100 centavos with a weight of 1.00 (raw 10000) out of
            // 300 give 100 * 10000 / 30000 = 33.33. The large products would overflow 64-bit
            // integers. When all weights are zero, the divisor 1 avoids 0 / 0.
            const long double exact = static_cast<long double>(amountCentavos) * static_cast<long double>(weights[i].raw()) /
                                      (totalCentavos == 0 ? 1 : totalCentavos * 100.0L);
            // The margin is one centavo per row, because the last row takes up the rounding of all
            // the others.
            ASSERT_LE(std::abs(shares[i].raw() / 100.0L - exact), weights.size()) << n << " row " << i;
            sum += shares[i];
        }
        ASSERT_EQ(sum, totalCentavos == 0 ? Currency() : amount) << n;
    }
}
