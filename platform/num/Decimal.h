#pragma once
// An exact decimal number, the common ground of rounding, masks and the
// money type. Amounts are decimals to the users: a double is taken as the
// decimal it stands for, its first fifteen significant digits (the digits the
// program prints for it), so that 2.675 read from a cell or the database is
// 2.675 and not the binary value just below it. Rounding then works on those
// digits exactly.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cd::num {

enum class Rounding {
    HalfEven,         // a tie goes to the even neighbour: the program's Round and whole-number conversions
    HalfAwayFromZero, // a tie goes away from zero: the display masks
};

class Decimal {
public:
    // Significant digits kept of a double.
    static constexpr int DoubleDigits = 15;

    Decimal() = default;
    // The decimal a finite double stands for, to fifteen significant digits.
    static Decimal fromDouble(double value);
    // units × 10^exponent, exactly.
    static Decimal fromScaled(std::int64_t units, int exponent);
    // Plain ASCII text "[-|+]digits[.digits][e[+|-]digits]" with at least one
    // digit, nothing else (no blanks, no separators); nullopt otherwise.
    static std::optional<Decimal> parse(std::string_view text);

    bool isZero() const { return digits_.empty(); }
    bool isNegative() const { return negative_; }

    // True when the number has a non-zero digit after the given decimal place.
    bool hasDigitsBeyond(int decimals) const;
    // The number rounded to the given decimal place (a negative place rounds
    // to tens, hundreds, ...).
    Decimal rounded(int decimals, Rounding rule) const;

    // Digits of the whole part, without sign or leading zeros; empty for 0.
    std::string wholeDigits() const;
    // The first `count` digits after the point, padded with zeros (digits
    // beyond them are cut, not rounded: round first).
    std::string fractionDigits(int count) const;
    // Power of ten of the first significant digit (0 for 1 to 9.99...); 0 for zero.
    int leadingExponent() const;
    // All significant digits, without leading or trailing zeros.
    const std::string &significantDigits() const { return digits_; }

    // The nearest double.
    double toDouble() const;
    // value × 10^decimals as a whole count, when that is whole and fits.
    std::optional<std::int64_t> toScaled(int decimals) const;

    Decimal operator-() const;
    friend bool operator==(const Decimal &, const Decimal &) = default;

private:
    void normalise();

    bool negative_ = false;
    std::string digits_; // no leading or trailing zeros; empty for zero
    int exponent_ = 0;   // value = digits_ × 10^exponent_
};

} // namespace cd::num
