#include "platform/num/Decimal.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace cd::num {

// Leading zeros go without touching the exponent, while each trailing zero cut raises it by one:
// "00150" with exponent -2 becomes "15" with -1, still 1.50.
void Decimal::normalise()
{
    std::size_t lead = 0;
    while (lead < digits_.size() && digits_[lead] == '0')
        ++lead;
    digits_.erase(0, lead);
    while (!digits_.empty() && digits_.back() == '0') {
        digits_.pop_back();
        ++exponent_;
    }
    // Zero loses its sign and exponent, so that the defaulted comparison finds all zeros equal.
    if (digits_.empty()) {
        negative_ = false;
        exponent_ = 0;
    }
}

Decimal Decimal::fromDouble(double value)
{
    if (!std::isfinite(value))
        throw std::domain_error("not a finite number");
    // "d.dddddddddddddde±x": fifteen significant digits, correctly rounded.
    char buf[40];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, DoubleDigits - 1);
    Decimal d;
    const char *p = buf;
    if (*p == '-') {
        d.negative_ = true;
        ++p;
    }
    for (; p < res.ptr && *p != 'e'; ++p)
        if (*p != '.')
            d.digits_.push_back(*p);
    int exp10 = 0;
    if (p < res.ptr) {
        ++p;
        // from_chars accepts no leading plus sign, so it is stepped over.
        if (*p == '+')
            ++p;
        std::from_chars(p, res.ptr, exp10);
    }
    // The digits are stored without their point, which the exponent makes up for: 2.675 gives
    // 267500000000000 with exponent -14, and normalise() turns that into 2675 with -3.
    d.exponent_ = exp10 - (DoubleDigits - 1);
    d.normalise();
    return d;
}

Decimal Decimal::fromScaled(std::int64_t units, int exponent)
{
    Decimal d;
    d.negative_ = units < 0;
    // Adding one before negating keeps the smallest 64-bit value, whose magnitude does not fit the
    // signed type, from overflowing.
    const std::uint64_t mag = units < 0 ? static_cast<std::uint64_t>(-(units + 1)) + 1u : static_cast<std::uint64_t>(units);
    d.digits_ = std::to_string(mag);
    d.exponent_ = exponent;
    d.normalise();
    return d;
}

std::optional<Decimal> Decimal::parse(std::string_view s)
{
    Decimal d;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
        d.negative_ = s[i] == '-';
        ++i;
    }
    int digits = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, ++digits)
        d.digits_.push_back(s[i]);
    if (i < s.size() && s[i] == '.') {
        ++i;
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, ++digits) {
            d.digits_.push_back(s[i]);
            --d.exponent_;
        }
    }
    if (digits == 0)
        return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool negExp = false;
        if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
            negExp = s[i] == '-';
            ++i;
        }
        if (i == s.size())
            return std::nullopt;
        long exp = 0;
        // The exponent stops growing once it reaches 100000 but its digits are still consumed, so
        // a long one neither overflows nor makes the text malformed.
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
            if (exp < 100000)
                exp = exp * 10 + (s[i] - '0');
        d.exponent_ += static_cast<int>(negExp ? -exp : exp);
    }
    if (i != s.size())
        return std::nullopt;
    d.normalise();
    return d;
}

bool Decimal::hasDigitsBeyond(int decimals) const
{
    return !digits_.empty() && exponent_ < -decimals;
}

Decimal Decimal::rounded(int decimals, Rounding rule) const
{
    if (!hasDigitsBeyond(decimals))
        return *this;
    const long len = static_cast<long>(digits_.size());
    const long drop = static_cast<long>(-exponent_) - decimals; // digits to remove, > 0
    // With more places to drop than digits, the first one removed is a zero and nothing rounds up:
    // 0.004 to one decimal has one digit and drops two.
    std::string kept = drop < len ? digits_.substr(0, static_cast<std::size_t>(len - drop)) : std::string();
    // The first removed digit decides; the digits after it only break a tie
    // (they are not all zero whenever there are any, as trailing zeros are stripped).
    const int first = drop <= len ? digits_[static_cast<std::size_t>(len - drop)] - '0' : 0;
    const bool moreAfterFirst = drop <= len ? drop > 1 : true;
    bool up = false;
    if (rule == Rounding::HalfAwayFromZero) {
        up = first >= 5;
    } else {
        const int lastKept = kept.empty() ? 0 : kept.back() - '0';
        up = first > 5 || (first == 5 && (moreAfterFirst || lastKept % 2 == 1));
    }
    // The carry runs left over the nines; when it passes the first digit, or no digit was kept, a
    // new 1 goes in front: 9.99 to one decimal keeps 99, which becomes 100 with exponent -1, that
    // is 10.
    if (up) {
        int k = static_cast<int>(kept.size()) - 1;
        for (; k >= 0 && kept[static_cast<std::size_t>(k)] == '9'; --k)
            kept[static_cast<std::size_t>(k)] = '0';
        if (k < 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[static_cast<std::size_t>(k)];
    }
    Decimal r;
    r.negative_ = negative_;
    r.digits_ = kept;
    r.exponent_ = -decimals;
    r.normalise();
    return r;
}

std::string Decimal::wholeDigits() const
{
    if (digits_.empty())
        return {};
    if (exponent_ >= 0)
        return digits_ + std::string(static_cast<std::size_t>(exponent_), '0');
    const long whole = static_cast<long>(digits_.size()) + exponent_;
    return whole > 0 ? digits_.substr(0, static_cast<std::size_t>(whole)) : std::string();
}

std::string Decimal::fractionDigits(int count) const
{
    std::string frac;
    if (!digits_.empty() && exponent_ < 0) {
        const long len = static_cast<long>(digits_.size());
        const long places = -exponent_;
        // Zeros between the point and the first significant digit are not stored and are put back
        // here: 0.05 is 5 with exponent -2 and gives "05".
        frac = places <= len ? digits_.substr(static_cast<std::size_t>(len - places))
                             : std::string(static_cast<std::size_t>(places - len), '0') + digits_;
    }
    frac.resize(static_cast<std::size_t>(std::max(count, 0)), '0');
    return frac;
}

int Decimal::leadingExponent() const
{
    return digits_.empty() ? 0 : exponent_ + static_cast<int>(digits_.size()) - 1;
}

double Decimal::toDouble() const
{
    if (digits_.empty())
        return 0.0;
    const std::string text = (negative_ ? "-" : "") + digits_ + "e" + std::to_string(exponent_);
    double v = 0.0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars reports too large and too small alike; the leading exponent tells them apart,
    // giving infinity or zero with the sign kept.
    if (res.ec == std::errc::result_out_of_range)
        return leadingExponent() > 0 ? (negative_ ? -HUGE_VAL : HUGE_VAL) : (negative_ ? -0.0 : 0.0);
    return v;
}

std::optional<std::int64_t> Decimal::toScaled(int decimals) const
{
    if (digits_.empty())
        return 0;
    const long shift = static_cast<long>(exponent_) + decimals;
    if (shift < 0)
        return std::nullopt; // not whole at that scale
    // Digits plus shift is the length of the result; the largest 64-bit number has nineteen
    // digits, and the test also bounds the loop of multiplications below.
    if (static_cast<long>(digits_.size()) + shift > 19)
        return std::nullopt;
    std::uint64_t mag = 0;
    for (char c : digits_)
        mag = mag * 10 + static_cast<std::uint64_t>(c - '0'); // at most 19 digits: no wrap
    for (long k = 0; k < shift; ++k)
        if (__builtin_mul_overflow(mag, 10u, &mag))
            return std::nullopt;
    // The negative range reaches one further than the positive; that one magnitude cannot be cast
    // and then negated, so it is returned as INT64_MIN directly.
    const std::uint64_t limit = negative_ ? static_cast<std::uint64_t>(INT64_MAX) + 1u : static_cast<std::uint64_t>(INT64_MAX);
    if (mag > limit)
        return std::nullopt;
    if (negative_)
        return mag == limit ? INT64_MIN : -static_cast<std::int64_t>(mag);
    return static_cast<std::int64_t>(mag);
}

Decimal Decimal::operator-() const
{
    Decimal d = *this;
    if (!d.digits_.empty())
        d.negative_ = !d.negative_;
    return d;
}

} // namespace cd::num
