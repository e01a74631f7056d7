/*
 * Checks the exact arithmetic of amounts held as a 64-bit count of ten-thousandths, so that
 * 1500.25 is 15002500. Tables of inputs and expected counts drive the readings from doubles,
 * decimal text, variants and typed text, then products, sums and comparison to the centavo. The
 * rounding rule depends on the way in: doubles and products send a tie to the even neighbour,
 * while decimal text sends it away from zero. Results that do not fit must throw, and text that is
 * no amount must be refused. The tests share no state and can run in any order.
 */
#include "platform/num/Currency.h"
#include "platform/num/Centavos.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <iomanip>
#include <vector>
#include <limits>

using cd::num::Currency;
using cd::num::OverflowError;

// The tie is judged on the decimal reading of the double, since binary cannot hold 0.00015 or
// 2.675 exactly. Thus 123456789.12345 lies halfway between ...1234 and ...1235 and goes to the
// even 1234567891234.
TEST(NumCurrency, FromDoubleRoundsTheFifthDecimalHalfToEven)
{
    const struct {
        double value;
        std::int64_t raw;
    } cases[] = {
        {1500.0, 15000000},
        {2.675, 26750},
        {0.00005, 0},  // tie, to the even 0
        {0.00015, 2},  // tie, to the even 2
        {0.00025, 2},
        {0.00026, 3},
        {-0.00015, -2},
        {123456789.12345, 1234567891234},
        {0.1 + 0.2, 3000}, // the decimal 0.3, not 0.30000000000000004
        {1000 / 1.12, 8928571},
        {-1234.5, -12345000},
        {0.0, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Currency::fromDouble(c.value).raw(), c.raw) << c.value;
}

// Amounts of four decimals are read without going through their digits;
// the result must be the digits' reading for every double, near an amount
// or not, at every size up to the range.
TEST(NumCurrency, FromDoubleAgreesWithTheReadingOfItsFifteenDigits)
{
    // The slow reading that serves as the reference: the double as a decimal, rounded to four
    // places and scaled to a whole count. The dereference needs a result that fits 64 bits, which
    // the limit in the loop below ensures.
    const auto byDigits = [](double v) {
        return *cd::num::Decimal::fromDouble(v).rounded(4, cd::num::Rounding::HalfEven).toScaled(4);
    };
    // Hand-picked edges: both zeros, ties, computed fractions, and 1e11 with one ten-thousandth on
    // either side of it.
    std::vector<double> values{0.0, -0.0, 1e-20, 0.00005, 0.00015, 0.1 + 0.2, 2.675, 1.0 / 3, 99999999999.9999,
                               1e11 - 0.0001, 1e11, 1e11 + 0.0001, 123456789012.3456, 8.5e14, -4503599627.3705};
    // The seed must not be zero, because xorshift would then yield zero for ever.
    std::uint64_t seed = 88172645463325252u; // xorshift: the same values every run
    // The seed is captured by reference, so each call moves the sequence on. Adding or reordering
    // calls changes all the values after them.
    const auto next = [&seed] {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        return seed;
    };
    for (int i = 0; i < 20000; ++i) {
        const double scale = std::pow(10.0, static_cast<double>(next() % 16)); // up to 1E15 ten-thousandths
        // The quotient lies in [0, 1), so raw is a whole count of ten-thousandths below scale: a
        // quotient of 0.5 with a scale of 1000 gives 500, the amount 0.05.
        const double raw = std::floor(static_cast<double>(next() % 1000000007) / 1000000007.0 * scale);
        // A whole number below 1E15 is exact in a double, so this single division gives the double
        // nearest to the four-decimal amount. Building the amount in several steps could land
        // beside it.
        const double amount = (next() % 2 ? -raw : raw) / 10000;
        values.push_back(amount);                                      // an amount's nearest double
        // The step is always upward, so for a negative amount it goes towards zero.
        values.push_back(std::nextafter(amount, 1e300));               // one step off it
        values.push_back(amount * 1.12);                               // a computed figure
        // Taken from the unsigned raw, so these ties are positive: a raw of 1 gives 0.00015.
        values.push_back((raw + 0.5) / 10000);                         // a tie of the fifth decimal
    }
    for (double v : values) {
        // 9e14 is 9e18 ten-thousandths, just under the 64-bit maximum of about 9.22e18. The
        // range's edge has its own test below.
        if (std::fabs(v) >= 9e14)
            continue;
        // An ASSERT, so that a broken rule stops at its first value instead of reporting
        // thousands. Seventeen digits identify the double exactly, which the default precision
        // would not.
        ASSERT_EQ(Currency::fromDouble(v).raw(), byDigits(v)) << std::setprecision(17) << v;
    }
}

TEST(NumCurrency, FromDoubleBeyondTheRangeOverflows)
{
    // 9e14 still fits as 9e18 ten-thousandths, whereas 1e15 would need 1e19. Infinity and NaN have
    // no count at all and must throw the same error.
    EXPECT_EQ(Currency::fromDouble(9e14).raw(), 9000000000000000000);
    EXPECT_THROW(Currency::fromDouble(1e15), OverflowError);
    EXPECT_THROW(Currency::fromDouble(-1e15), OverflowError);
    EXPECT_THROW(Currency::fromDouble(std::numeric_limits<double>::infinity()), OverflowError);
    EXPECT_THROW(Currency::fromDouble(std::nan("")), OverflowError);
}

// Two counts of ten-thousandths multiply to eight decimals, so the product is divided by 10000 and
// rounded once: 3 × 5000 = 15000, or 1.5, goes to the even 2, and 1 × 5000, or 0.5, goes to 0.
TEST(NumCurrency, ProductOfAmountsIsRoundedToFourDecimalsHalfToEven)
{
    const struct {
        std::int64_t a, b, product;
    } cases[] = {
        {15000, 25000, 37500},              // 1.5 × 2.5 = 3.75
        {1, 5000, 0},                       // 0.0001 × 0.5 = 0.00005: tie, to 0
        {3, 5000, 2},                       // 0.00015: tie, to 0.0002
        {-3, 5000, -2},
        {1, 1, 0},                          // 0.00000001
        {12345678, 20000, 24691356},        // 1234.5678 × 2
        {12345678, 123, 151852},            // 1234.5678 × 0.0123 = 15.18518394
        {-15000000, 300, -450000},          // -1500 × 0.03
    };
    for (const auto &c : cases) {
        EXPECT_EQ((Currency::fromRaw(c.a) * Currency::fromRaw(c.b)).raw(), c.product) << c.a << " × " << c.b;
        EXPECT_EQ((Currency::fromRaw(c.b) * Currency::fromRaw(c.a)).raw(), c.product) << c.b << " × " << c.a;
    }
}

TEST(NumCurrency, WholeMultiplesAreExact)
{
    // A plain integer factor multiplies the count itself, so nothing is rounded. The next line has
    // the integer on the left, which needs an operator of its own.
    EXPECT_EQ((Currency::fromRaw(12345678) * 3).raw(), 37037034);
    EXPECT_EQ((2 * Currency::fromDouble(4800)).raw(), 96000000);
    EXPECT_EQ((Currency::fromDouble(-0.0001) * 7).raw(), -7);
}

TEST(NumCurrency, ProductBeyondTheRangeOverflows)
{
    const Currency trillion = Currency::fromWhole(1000000000000);
    EXPECT_THROW(trillion * Currency::fromWhole(1000000), OverflowError);
    EXPECT_THROW(trillion * std::int64_t(1000000), OverflowError);
    // Only the result decides the overflow: the counts 1e16 and 1e6 multiply to 1e22, beyond 64
    // bits, yet after division by 10000 the 1e18 fits. An intermediate product held in 64 bits
    // would fail here.
    EXPECT_EQ((trillion * Currency::fromWhole(100)).raw(), Currency::fromWhole(100000000000000).raw());
}

TEST(NumCurrency, SumsOfTwoDecimalPartsAreExact)
{
    // Ten parts of 0.10 as doubles miss 1.00; as amounts they add up.
    Currency sum;
    double dsum = 0;
    for (int i = 0; i < 10; ++i) {
        // Each 0.1 is rounded to the count 1000 before it is added, so the double's error never
        // accumulates and ten of them make exactly 10000.
        sum += Currency::fromDouble(0.1);
        dsum += 0.1;
    }
    // Proves that the plain sum really misses, without which the next check would show no
    // difference between the two ways.
    EXPECT_NE(dsum, 1.0);
    EXPECT_EQ(sum, Currency::fromWhole(1));
}

// The database's text form of an amount: read exactly, a text that is no
// amount is refused and one beyond the range overflows, never wraps or
// reads as zero.
TEST(NumCurrency, DecimalTextReadsExactlyOrIsRefused)
{
    // The same tie differs by source: the text 0.00005 reads as 1, the double 0.00005 as 0. The
    // form is judged over the whole text before its size, so a long run of digits ending in x is
    // refused and does not overflow.
    const struct {
        const char *text;
        std::optional<std::int64_t> raw; // nullopt: no amount
    } cases[] = {
        {"1500.25", 15002500},
        {" -0.0001 ", -1},
        {"+12", 120000},
        {"0.00005", 1}, // a fifth decimal half away from zero
        {"-0.00005", -1},
        {".5", 5000},
        {"922337203685477.5807", std::numeric_limits<std::int64_t>::max()},
        {"-922337203685477.5807", -std::numeric_limits<std::int64_t>::max()},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
        {"1,500.00", std::nullopt}, // a mask's text: fmt::readAmount
        {"-", std::nullopt},
        {"99999999999999999999999999x", std::nullopt},
    };
    for (const auto &c : cases) {
        const auto read = Currency::fromDecimalText(QString::fromLatin1(c.text));
        // An ASSERT, since the comparison below dereferences both sides.
        ASSERT_EQ(read.has_value(), c.raw.has_value()) << c.text;
        if (read) {
            EXPECT_EQ(read->raw(), *c.raw) << c.text;
        }
    }
    // The first text is one ten-thousandth past the maximum. The second overflows only through
    // rounding, its fifth decimal carrying .5807 up to .5808.
    for (const char *tooLarge : {"922337203685477.5808", "922337203685477.58075", "1000000000000000",
                                 "99999999999999999999999999", "-99999999999999999999.5"})
        EXPECT_THROW(Currency::fromDecimalText(QString::fromLatin1(tooLarge)), OverflowError) << tooLarge;

    EXPECT_EQ(Currency::fromVariant(QStringLiteral("1500.25")).raw(), 15002500);
    // An empty variant reads as zero, but a variant holding a null string is text that is no
    // amount and throws. Where fromDecimalText returns nullopt, fromVariant throws FormatError.
    EXPECT_EQ(Currency::fromVariant(QVariant()).raw(), 0);
    EXPECT_THROW(Currency::fromVariant(QStringLiteral("abc")), cd::num::FormatError);
    EXPECT_THROW(Currency::fromVariant(QString()), cd::num::FormatError);
    EXPECT_THROW(Currency::fromVariant(QStringLiteral("99999999999999999999")), OverflowError);
}

// Amounts decided to the centavo: their difference rounded to two decimals,
// a half away from zero as the masks show it and both engines round it.
TEST(NumCurrency, AmountsCompareToTheCentavo)
{
    const auto amount = [](const char *text) { return *Currency::fromDecimalText(QString::fromLatin1(text)); };
    // The difference is rounded, not each side, so equality does not carry over: 0 equals 0.004
    // and 0.004 equals 0.008, but 0 and 0.008 are a centavo apart. Such a comparison cannot serve
    // as a sort order.
    const struct {
        const char *a, *b;
        int order; // the sign of a against b
    } cases[] = {
        {"5600.00", "5600.00", 0},
        {"5600.0049", "5600.00", 0},  // short of half a centavo
        {"5599.9951", "5600.00", 0},
        {"5600.005", "5600.00", 1},   // half a centavo: a whole one
        {"5599.995", "5600.00", -1},
        {"5600.01", "5600.00", 1},
        {"5599.99", "5600.00", -1},
        {"0.004", "0", 0},
        {"-0.004", "0", 0},
        {"0.01", "0", 1},
        {"922337203685477.5807", "-922337203685477.5807", 1}, // beyond 64 bits apart
        {"-922337203685477.5807", "922337203685477.5807", -1},
    };
    for (const auto &c : cases) {
        const std::strong_ordering got = cd::num::compareToCentavo(amount(c.a), amount(c.b));
        // A strong_ordering compares only with a literal zero and does not convert to int, hence
        // the mapping to -1, 0 or 1.
        EXPECT_EQ(got < 0 ? -1 : got > 0 ? 1 : 0, c.order) << c.a << " against " << c.b;
    }
}

// The one reading of an amount a clerk typed: the amount as shown, or the
// words that refuse it naming the box, whatever the box and the typing.
TEST(NumCurrency, ATypedAmountIsReadAsShownOrRefusedNamingTheBox)
{
    using cd::num::AmountBox;
    // The trailing space is deliberate input: the refusals expected below begin with "Drugs:", so
    // the name is trimmed.
    const AmountBox plain{QStringLiteral("Drugs ")};
    // The first flag admits amounts below zero; the second, true unless given, lets a blank box
    // read as zero. The limit that may follow is itself still accepted: 600 passes and 600.01 does
    // not.
    const AmountBox credit{QStringLiteral("Credit"), true};
    const AmountBox filled{QStringLiteral("PCF"), false, false};
    const AmountBox share{QStringLiteral("PHIC of item D1"), false, true, Currency::fromWhole(600),
                          QStringLiteral("the item's charge")};
    // Decimals are judged on the typed text, not on a rounded amount: 1500.00004 is refused
    // although four decimals would hide its excess, while 4000.010 passes because its third
    // decimal is zero. Leading zeros do not count towards the size.
    const struct {
        // A reference, so the boxes above must outlive the table.
        const AmountBox &box;
        const char *typed;
        std::optional<std::int64_t> cents; // else the refusal
        const char *refusal;
    } cases[] = {
        {plain, "1500.5", 150050, ""},
        {plain, " 1,500.50 ", 150050, ""},
        {plain, "1,234,567.00", 123456700, ""},
        {plain, ".5", 50, ""},
        {plain, "7.", 700, ""},
        {plain, "4000.010", 400001, ""},
        {plain, "", 0, ""},
        {plain, "   ", 0, ""},
        {plain, "-0", 0, ""},
        {plain, "9999999999999.99", 999999999999999, ""},
        {plain, "0009999999999999", 999999999999900, ""},
        {plain, "-5", std::nullopt, "Drugs: -5 is below zero; the amount here cannot be negative."},
        {plain, "1,50", std::nullopt,
         "Drugs: \"1,50\" is not an amount; type digits with at most one decimal point, such as 1500.50."},
        {plain, "1000,000", std::nullopt,
         "Drugs: \"1000,000\" is not an amount; type digits with at most one decimal point, such as 1500.50."},
        {plain, "1000.005", std::nullopt,
         "Drugs: 1000.005 has more than two decimals; an amount is kept to the centavo."},
        {plain, "1500.00004", std::nullopt,
         "Drugs: 1500.00004 has more than two decimals; an amount is kept to the centavo."},
        {plain, "12.3.4", std::nullopt,
         "Drugs: \"12.3.4\" is not an amount; type digits with at most one decimal point, such as 1500.50."},
        {plain, "abc", std::nullopt,
         "Drugs: \"abc\" is not an amount; type digits with at most one decimal point, such as 1500.50."},
        {plain, "12abc", std::nullopt,
         "Drugs: \"12abc\" is not an amount; type digits with at most one decimal point, such as 1500.50."},
        {plain, "1e3", std::nullopt,
         "Drugs: \"1e3\" is not an amount; type digits with at most one decimal point, such as 1500.50."},
        {plain, "+5", std::nullopt,
         "Drugs: \"+5\" is not an amount; type digits with at most one decimal point, such as 1500.50."},
        {plain, "1 500", std::nullopt,
         "Drugs: \"1 500\" is not an amount; type digits with at most one decimal point, such as 1500.50."},
        {plain, ".", std::nullopt,
         "Drugs: \".\" is not an amount; type digits with at most one decimal point, such as 1500.50."},
        {plain, "-", std::nullopt,
         "Drugs: \"-\" is not an amount; type digits with at most one decimal point, such as 1500.50."},
        {plain, "10000000000000", std::nullopt,
         "Drugs: 10000000000000 is too large; an amount here is at most 9,999,999,999,999.99."},
        {plain, "99999999999999999999999", std::nullopt,
         "Drugs: 99999999999999999999999 is too large; an amount here is at most 9,999,999,999,999.99."},
        {credit, "-5", -500, ""},
        {credit, "-1,500.25", -150025, ""},
        {credit, "-0.005", std::nullopt, "Credit: -0.005 has more than two decimals; an amount is kept to the centavo."},
        {filled, "", std::nullopt, "PCF: please type an amount."},
        {filled, "40.13", 4013, ""},
        {share, "600", 60000, ""},
        {share, "600.01", std::nullopt, "PHIC of item D1: 600.01 is more than the item's charge, 600.00."},
        {share, "1,100", std::nullopt, "PHIC of item D1: 1,100 is more than the item's charge, 600.00."},
        {share, "-100", std::nullopt, "PHIC of item D1: -100 is below zero; the amount here cannot be negative."},
    };
    for (const auto &c : cases) {
        const cd::num::TypedAmount read = cd::num::readTypedAmount(QString::fromLatin1(c.typed), c.box);
        if (c.cents) {
            EXPECT_TRUE(read) << c.typed << ": " << read.refusal.toStdString();
            // The check before this one does not stop the test, so a missing amount falls back to
            // -1.00, which no row expects, and shows as a mismatch. Centavos times 100 give
            // ten-thousandths: 150050 becomes 15005000.
            EXPECT_EQ(read.amount.value_or(Currency::fromWhole(-1)).raw(), *c.cents * 100) << c.typed;
            EXPECT_EQ(read.refusal, QString()) << c.typed;
        } else {
            EXPECT_FALSE(read) << c.typed;
            EXPECT_EQ(read.refusal, QString::fromLatin1(c.refusal)) << c.typed;
        }
    }
    EXPECT_EQ(cd::num::nothingSaved(QStringLiteral("Drugs: 1000.005 has more than two decimals.")),
              QStringLiteral("Drugs: 1000.005 has more than two decimals. Nothing was saved."));
}
