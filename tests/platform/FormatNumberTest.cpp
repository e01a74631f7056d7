/*
 * Checks the conversion between numbers and the text a user sees, in both directions. Tables of
 * cases feed doubles, four-decimal Currency amounts and strings to the formatting and reading
 * functions, and loops compare each result with its expected value. Masked output rounds ties away
 * from zero on the decimal digits, while reading an amount rounds a tie at the fifth decimal to
 * even. Later tests chain the two directions, so text made by a mask has to read back as the
 * rounded value it shows.
 */
#include "platform/db/Recordset.h"
#include "platform/fmt/Format.h"
#include "platform/num/Rounding.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace cd;
using fmt::formatNumber;
using fmt::leadingNumber;
using fmt::readAmount;
using fmt::readNumber;
using num::Currency;

namespace {

// The value is a double, so 2.675 is really held a little below its decimal text. The expected
// 2.68 is reached by rounding the decimal digits, not the binary value, which would give 2.67.
struct MaskCase {
    double value;
    const char *mask;
    const char *expected;
};

// A "0" forces a digit and a "#" shows one only when it is needed: 5.5 through "00.00" is 05.50,
// and 0 through "#####" is empty. A comma in the mask turns on grouping for the whole number, also
// beyond the mask's own length, so 1234567890.5 through "###,###,##0.00" has three commas.
const MaskCase kMaskCases[] = {
    // Grid amounts: no grouping, two decimals, at least one whole digit.
    {1500, "########0.00", "1500.00"},
    {0, "########0.00", "0.00"},
    {-1500.5, "########0.00", "-1500.50"},
    {2.675, "########0.00", "2.68"}, // a tie of the decimals, away from zero
    {-2.675, "########0.00", "-2.68"},
    {0.125, "########0.00", "0.13"},
    {0.005, "########0.00", "0.01"},
    {-0.004, "########0.00", "0.00"}, // rounds to zero: no sign
    {1234567890123.45, "########0.00", "1234567890123.45"}, // "#" never limits the digits
    {1.125, "#########0.00", "1.13"},
    {99.999, "######0.00", "100.00"},
    {0.1 + 0.2, "0.00", "0.30"},
    {2.675, "0.00", "2.68"},
    {0.5, "##0.00", "0.50"},
    {5.5, "00.00", "05.50"},
    // Totals: thousands separators.
    {1234.5, "###,###,##0.00", "1,234.50"},
    {0, "###,###,##0.00", "0.00"},
    {-1234567.891, "###,###,##0.00", "-1,234,567.89"},
    {999.995, "###,###,##0.00", "1,000.00"},
    {1234567890.5, "###,###,##0.00", "1,234,567,890.50"},
    {15000, "###,##0.00", "15,000.00"},
    {1234.5, "#,###,###,##0.00", "1,234.50"},
    {1234.5, "##,###,##0.00", "1,234.50"},
    {123.4, "####,##0.00", "123.40"},
    // No whole digit before the point when the whole part is 0.
    {0, "###,###.00", ".00"},
    {0.5, "###,###.00", ".50"},
    {1234.5, "###,###.00", "1,234.50"},
    {0, "#######.00", ".00"},
    {250, "#######.00", "250.00"},
    // Two whole digits always.
    {0, "###,###,#00.00", "00.00"},
    {5, "###,###,#00.00", "05.00"},
    {1234, "###,###,#00.00", "1,234.00"},
    {0, "#######00.00", "00.00"},
    {1500, "#######00.00", "1500.00"},
    // One decimal.
    {1234.56, "#######0.0", "1234.6"},
    {0.25, "#######0.0", "0.3"},
    {0.05, "#######0.0", "0.1"},
    // Whole numbers; "#" alone shows nothing for 0.
    {37.6, "#########", "38"},
    {37.5, "#########", "38"},
    {0, "#########", ""},
    {0.4, "#########", ""},
    {1234567, "#########", "1234567"},
    {0, "#####", ""},
    {3, "#####", "3"},
    {0, "#", ""},
    {7, "#", "7"},
    {2.5, "########0", "3"},
    {0, "########0", "0"},
    {1234567, "###,###,##0", "1,234,567"},
    {0, "###,###,##0", "0"},
    {1234.5, "#,##0", "1,235"},
    {-1234.5, "#,##0", "-1,235"},
    {999, "#,##0", "999"},
    {0.5, "0", "1"},
    {-0.5, "0", "-1"},
    {1.15 * 100, "0", "115"},
    {5, "00", "05"},
    // Optional decimals drop their trailing zeros.
    {1.5, "0.0#", "1.5"},
    {1.25, "0.0#", "1.25"},
    // Literal text around the number.
    {1500, "\"P \"#,##0.00", "P 1,500.00"},
    {-1500, "#,##0.00\\ \\p\\h\\p", "-1,500.00 php"},
    // No mask: the plain number.
    {1500, "", "1500"},
    {1234.5, "", "1234.5"},
};

} // namespace

TEST(FormatNumber, MasksRoundTheirLastDecimalHalfAwayFromZero)
{
    // EXPECT rather than ASSERT lets the loop go on, so one run names each mask that fails.
    for (const auto &c : kMaskCases)
        EXPECT_EQ(formatNumber(c.value, QString::fromLatin1(c.mask)), QString::fromLatin1(c.expected))
            << c.value << " with " << c.mask;
}

TEST(FormatNumber, AmountsFormatFromTheirExactDigits)
{
    // The raw count is in ten-thousandths: 12345000 is 1234.5000. The two limits carry 19 digits,
    // more than a double can hold, so the amount has to be formatted from its integer. The lowest
    // value also has no positive counterpart in 64 bits, which rules out simply negating it to get
    // its digits.
    const struct {
        std::int64_t raw;
        const char *mask;
        const char *expected;
    } cases[] = {
        {12345000, "###,###,##0.00", "1,234.50"},
        {50, "0.00", "0.01"}, // 0.005: a tie, away from zero
        {-50, "0.00", "-0.01"},
        {49, "0.00", "0.00"},
        {std::numeric_limits<std::int64_t>::max(), "#,##0.0000", "922,337,203,685,477.5807"},
        {std::numeric_limits<std::int64_t>::min(), "0.00", "-922337203685477.58"},
        {150005000, "", "15000.5"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fmt::formatAmount(Currency::fromRaw(c.raw), QString::fromLatin1(c.mask)),
                  QString::fromLatin1(c.expected))
            << c.raw << " with " << c.mask;
}

TEST(FormatNumber, PlainNumberText)
{
    // The plain text keeps at most 15 significant digits and then drops trailing zeros. Exponents
    // start at 1E+15 and below 0.0001, with at least two exponent digits. So 123456789012345 stays
    // plain, while the 16 digits of 1234567890123456 become 1.23456789012346E+15. Negative zero
    // loses its sign.
    const struct {
        double value;
        const char *expected;
    } cases[] = {
        {1500, "1500"},
        {1234.5, "1234.5"},
        {1234.50, "1234.5"},
        {0, "0"},
        {-0.0, "0"},
        {-2.25, "-2.25"},
        {4.0 / 3.0, "1.33333333333333"}, // four doctors over three
        {2.0 / 3.0, "0.666666666666667"},
        {0.1 + 0.2, "0.3"},
        {1000 / 1.12, "892.857142857143"},
        {1000 - 1000 / 1.12, "107.142857142857"},
        {123456789012345, "123456789012345"},
        {1e15, "1E+15"},
        {1234567890123456, "1.23456789012346E+15"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {-1.5e-7, "-1.5E-07"},
        {1e100, "1E+100"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fmt::numberText(c.value), QString::fromLatin1(c.expected)) << c.value;

    // The Currency overload works from the raw ten-thousandths: 150005000 is 15000.5000 and loses
    // its trailing zeros, and a raw -1 is the smallest step below zero.
    EXPECT_EQ(fmt::numberText(Currency::fromRaw(150005000)), "15000.5");
    EXPECT_EQ(fmt::numberText(Currency::fromRaw(15000000)), "1500");
    EXPECT_EQ(fmt::numberText(Currency::fromRaw(-1)), "-0.0001");
    EXPECT_EQ(fmt::numberText(Currency()), "0");
}

TEST(FormatNumber, RecordsetPrintsNumbersTheSameWay)
{
    // These values also stand in the table of plain number texts, so comparing the two functions
    // with each other is enough to pin the text. 1e15 and 0.00001 lie where exponents begin.
    for (double v : {4.0 / 3.0, 1500.0, 1e15, 0.00001, 1234.5})
        EXPECT_EQ(db::Recordset::toText(QVariant(v)), fmt::numberText(v)) << v;
}

TEST(FormatNumber, CellTextThroughAMask)
{
    // An empty cell stays empty instead of turning into 0.00, and text that is no number passes
    // through unchanged. Text that does read as a number, with blanks around it or thousands
    // separators, is formatted afresh.
    EXPECT_EQ(fmt::formatText("", "########0.00"), "");
    EXPECT_EQ(fmt::formatText("1500", "########0.00"), "1500.00");
    EXPECT_EQ(fmt::formatText(" 12.345 ", "######0.00"), "12.35");
    EXPECT_EQ(fmt::formatText("1,500.5", "########0.00"), "1500.50");
    EXPECT_EQ(fmt::formatText("n/a", "########0.00"), "n/a");
    EXPECT_EQ(fmt::formatText("1500", ""), "1500");
    // An empty cell read through a mask and then as a number is 0.
    EXPECT_EQ(leadingNumber(fmt::formatText("", "######0.00")), 0.0);
}

TEST(FormatRead, StrictNumbers)
{
    // The whole text has to be a number. Blanks at the ends are allowed, blanks inside are not,
    // and commas count only between proper groups of three. An empty optional tells refused text
    // apart from a real 0, and also stands for a value too large for a double.
    const struct {
        const char *text;
        std::optional<double> expected;
    } cases[] = {
        {"1,500.00", 1500},
        {"1500", 1500},
        {"1,234,567.89", 1234567.89},
        {"-1,500.5", -1500.5},
        {"+3", 3},
        {" 42 ", 42},
        {".5", 0.5},
        {"5.", 5},
        {"1e3", 1000},
        {"1E+15", 1e15},
        {"2.5E-3", 0.0025},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
        {"1,50", std::nullopt},      // not a thousands group
        {"1234,567", std::nullopt},  // nor this
        {",500", std::nullopt},
        {"1.2.3", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"1 500", std::nullopt},
        {"1e999", std::nullopt},
    };
    // Comparing optionals checks first whether both hold a value, then the doubles exactly, with
    // no tolerance.
    for (const auto &c : cases)
        EXPECT_EQ(readNumber(QString::fromLatin1(c.text)), c.expected) << '"' << c.text << '"';
}

TEST(FormatRead, AmountsReadExactly)
{
    // Digits past the fourth decimal are rounded half to even. 1500.12345 is 15001234.5
    // ten-thousandths and goes down to 15001234, 1500.12355 goes up to 15001236, and 1500.123451
    // is past the tie and goes up to 15001235. One ten-thousandth above the largest amount is
    // refused, not wrapped or clamped.
    const struct {
        const char *text;
        std::optional<std::int64_t> raw;
    } cases[] = {
        {"1,500.00", 15000000},
        {"0.1", 1000},
        {"1500.12345", 15001234}, // a tie at the fifth decimal, to the even 4
        {"1500.12355", 15001236},
        {"1500.123451", 15001235},
        {" -25.5 ", -255000},
        {"1E3", 10000000},
        {"922,337,203,685,477.5807", std::numeric_limits<std::int64_t>::max()},
        {"922337203685477.5808", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"1,50", std::nullopt},
        {"12abc", std::nullopt},
    };
    for (const auto &c : cases) {
        const auto a = readAmount(QString::fromLatin1(c.text));
        // Stops the test when one side has a value and the other has none, so the expected raw
        // count below is read only when it exists.
        ASSERT_EQ(a.has_value(), c.raw.has_value()) << '"' << c.text << '"';
        if (a) {
            EXPECT_EQ(a->raw(), *c.raw) << '"' << c.text << '"';
        }
    }
}

TEST(FormatRead, LeadingNumber)
{
    // Reads as far as the text makes a number and ignores the rest, giving 0 when nothing does. A
    // comma is passed over only within proper groups, so "1,50" stops at 1 and "1234,567" at 1234.
    // "D" works as an exponent mark like "E", and a mark without digits after it is dropped.
    const struct {
        const char *text;
        double expected;
    } cases[] = {
        {"", 0},
        {"abc", 0},
        {" 4 ", 4}, // a caption with a trailing blank
        {"12 days", 12},
        {"1 500", 1500}, // blanks anywhere are skipped
        {"\t7\n", 7},
        {"3x", 3},
        {"1500.00", 1500},
        {"1,500.00", 1500}, // a formatted amount reads whole
        {"1,234,567.89", 1234567.89},
        {"1,50", 1},
        {"1234,567", 1234},
        {"-12.5abc", -12.5},
        {"- 3", -3},
        {".5", 0.5},
        {"+.5", 0.5},
        {"1.2.3", 1.2},
        {"2E2", 200},
        {"2D2", 200},
        {"2E", 2},
        {"2E+", 2},
        {"-", 0},
        {".", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(leadingNumber(QString::fromLatin1(c.text)), c.expected) << '"' << c.text << '"';
    // A number too large for a double throws here, where readNumber returns no value for the same
    // text.
    EXPECT_THROW(leadingNumber("1e999"), num::OverflowError);
}

TEST(FormatRead, FormattedAmountsReadBackAsTheyShow)
{
    // 999999999.995 carries through every digit to 1,000,000,000.00, and 0 through "###,###.00"
    // shows as ".00", which the readers must still take as 0.
    for (double v : {0.0, 1500.0, 1234.5, -1234567.891, 2.675, 999999999.995, 0.125}) {
        for (const char *mask : {"###,###,##0.00", "########0.00", "#,##0.00", "###,###.00"}) {
            const QString shown = formatNumber(v, QString::fromLatin1(mask));
            // The text is compared with the rounded value, not with v: 2.675 shows as 2.68 and has
            // to read back as exactly 2.68.
            EXPECT_EQ(readNumber(shown), num::roundHalfAwayFromZero(v, 2)) << v << " " << mask;
            EXPECT_EQ(leadingNumber(shown), num::roundHalfAwayFromZero(v, 2)) << v << " " << mask;
            EXPECT_EQ(readAmount(shown), Currency::fromDouble(num::roundHalfAwayFromZero(v, 2))) << v << " " << mask;
        }
    }
}

TEST(FormatWorkedExamples, FeeCapsAndTax)
{
    // Anesthesiologist base: 30% of a relative-value amount of 4,800.00.
    EXPECT_EQ(formatNumber(0.3 * 4800, "##########0.00"), "1440.00");
    // The share of 1,440.00 taken from 5,000.00 leaves 3,560.00.
    EXPECT_EQ(formatNumber(5000 - 0.3 * 4800, "###,###,##0.00"), "3,560.00");
    // A surgeon pool of 16,000.00 drawn by four capped surgeons.
    EXPECT_EQ(formatNumber(16000.0 - 4 * 4800.0, "########0.00"), "-3200.00");
    // Withholding tax: 2% of 1,234.56, rounded half to even, shown "#######0.00".
    EXPECT_EQ(formatNumber(num::roundHalfEven(0.02 * 1234.56, 2), "#######0.00"), "24.69");
    // 2% of 1,500.00 is 30.00, which leaves 1,470.00.
    EXPECT_EQ(formatNumber(1500 - num::roundHalfEven(0.02 * 1500, 2), "#######0.00"), "1470.00");
    // The hospital's PCF kept to two decimals through "#########0.00".
    EXPECT_EQ(readNumber(formatNumber(1.125, "#########0.00")), 1.13);
    // Relative value units: shown whole half away from zero, counted whole half to even.
    EXPECT_EQ(formatNumber(7.5, "#########"), "8");
    // 7.5 gives 8 under either rule. 6.5 is the value that tells them apart: it counts as 6 and
    // shows as 7.
    EXPECT_EQ(num::toInt16(leadingNumber("7.5 ")), 8);
    EXPECT_EQ(num::toInt16(leadingNumber("6.5 ")), 6);
    EXPECT_EQ(formatNumber(6.5, "#########"), "7");
    // A VAT-registered doctor's payment of 1000: every digit kept.
    EXPECT_EQ(fmt::numberText(1000 / 1.12), "892.857142857143");
}
