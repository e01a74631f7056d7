#include "platform/num/Rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace cd::num;

namespace {

struct RoundCase {
    double value;
    int decimals;
    double halfEven;
    double halfAway;
};

// Ties are decided on the decimal the value stands for: 2.675, 0.285 and
// 1.005 are all just below the tie in binary, and still ties here.
const RoundCase kRoundCases[] = {
    {0.125, 2, 0.12, 0.13},
    {0.375, 2, 0.38, 0.38},
    {2.675, 2, 2.68, 2.68},
    {2.665, 2, 2.66, 2.67},
    {0.285, 2, 0.28, 0.29},
    {1.005, 2, 1.00, 1.01},
    {2.5, 0, 2.0, 3.0},
    {3.5, 0, 4.0, 4.0},
    {-2.5, 0, -2.0, -3.0},
    {-0.125, 2, -0.12, -0.13},
    {0.1251, 2, 0.13, 0.13},   // beyond the tie: both round up
    {0.1249, 2, 0.12, 0.12},
    {1234.5678, 2, 1234.57, 1234.57},
    {24.6912, 2, 24.69, 24.69}, // 2% tax on 1234.56
    {999.995, 2, 1000.0, 1000.0},
    {0.0, 2, 0.0, 0.0},
    {7.0, 2, 7.0, 7.0},
    {1.0 / 3.0, 2, 0.33, 0.33},
    {2.0 / 3.0, 4, 0.6667, 0.6667},
    {0.333335, 5, 0.33334, 0.33334},   // the 3 before the tie is odd
    {0.333345, 5, 0.33334, 0.33335},   // the 4 is even
};

} // namespace

TEST(NumRounding, TiesGoToEvenOrAwayFromZero)
{
    for (const auto &c : kRoundCases) {
        EXPECT_EQ(roundHalfEven(c.value, c.decimals), c.halfEven) << c.value << " to " << c.decimals;
        EXPECT_EQ(roundHalfAwayFromZero(c.value, c.decimals), c.halfAway) << c.value << " to " << c.decimals;
    }
}

TEST(NumRounding, BinaryNoiseOfAComputationIsNotADigit)
{
    // 1.15 * 100 is 114.99999999999999 in binary: the decimal is 115.
    EXPECT_EQ(roundHalfEven(1.15 * 100, 0), 115.0);
    EXPECT_EQ(roundHalfAwayFromZero(0.1 + 0.2, 1), 0.3);
    // 0.145 computed as 0.1 + 0.045 is a tie of the decimals, not above it.
    EXPECT_EQ(roundHalfEven(0.1 + 0.045, 2), 0.14);
}

TEST(NumRounding, PlacesBeyondTheDigitsGiveTheDecimalItself)
{
    // The case-rate split rounds its ratios to up to 22 decimals.
    const double third = 1.0 / 3.0;
    EXPECT_EQ(roundHalfEven(third, 22), 0.333333333333333);
    EXPECT_EQ(roundHalfEven(third, 15), 0.333333333333333);
    EXPECT_EQ(roundHalfEven(third, 5), 0.33333);
    EXPECT_EQ(roundHalfEven(0.1 + 0.2, 22), 0.3);
    EXPECT_EQ(roundHalfEven(1234.5, 2), 1234.5);
}

TEST(NumRounding, OddInputs)
{
    EXPECT_THROW(roundHalfEven(1.5, -1), std::invalid_argument);
    EXPECT_TRUE(std::isnan(roundHalfEven(std::nan(""), 2)));
    EXPECT_EQ(roundHalfEven(1e300, 2), 1e300);
    EXPECT_EQ(roundHalfEven(-0.004, 2), 0.0);
}

TEST(NumRounding, WholeNumbersTieToEven)
{
    const struct {
        double value;
        qint64 expected;
    } cases[] = {
        {0.5, 0},   {1.5, 2},   {2.5, 2},     {3.5, 4},   {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
        {2.4, 2},   {2.6, 3},   {-2.6, -3},   {7.5, 8},   {6.5, 6},  {37.6, 38}, {0.0, 0},
        {2.4999999999999996, 2}, // the decimal 2.5: a tie, to the even 2
        {3.4999999999999996, 4}, // the decimal 3.5
        {1e15 + 0.5, 1000000000000000},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(toInteger(c.value), c.expected) << c.value;
        if (std::fabs(c.value) < 32767) {
            EXPECT_EQ(toInt16(c.value), c.expected) << c.value;
        }
    }
}

TEST(NumRounding, WholeNumberOverflow)
{
    EXPECT_EQ(toInt16(32767.4), 32767);
    EXPECT_THROW(toInt16(32767.5), OverflowError); // rounds to 32768
    EXPECT_EQ(toInt16(-32768.5), -32768);           // the even neighbour fits
    EXPECT_THROW(toInt16(-32769), OverflowError);
    EXPECT_EQ(toInt32(2147483647.0), 2147483647);
    EXPECT_THROW(toInt32(2147483647.5), OverflowError);
    EXPECT_THROW(toInteger(1e19), OverflowError);
    EXPECT_THROW(toInteger(std::numeric_limits<double>::infinity()), OverflowError);
    EXPECT_THROW(toInteger(std::nan("")), OverflowError);
}

TEST(NumRounding, PageCountOfTheDoctorsList)
{
    // Pages = the number of doctors with a fee divided by 3, plus 1, to the
    // nearest whole number; none gives 0.
    const int expected[] = {0, 1, 2, 2, 2, 3, 3, 3, 4, 4};
    for (int n = 0; n < 10; ++n) {
        const double d = n / 3.0;
        EXPECT_EQ(d > 0 ? toInteger(d + 1) : 0, expected[n]) << n << " doctors";
    }
}
