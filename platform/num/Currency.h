#pragma once
// Fixed-point amount with four decimals, the way the hospital's money
// columns keep it: whole amounts and centavos never drift through doubles.
//
// Arithmetic:
//   amount + amount, amount - amount     exact
//   amount * whole number                exact
//   amount * amount                      the exact product rounded to four
//                                        decimals, a tie to the even neighbour,
//                                        as every conversion into the type
//   amount with a double                 not an amount: amount * double and
//                                        amount / anything are computed in
//                                        doubles. Write a.toDouble() * d and
//                                        bring the result back through a mask
//                                        (fmt::formatNumber) or fromDouble, as
//                                        the rule at hand says. A double added
//                                        to an amount is made an amount first:
//                                        a + Currency::fromDouble(d).
// A result beyond the range (about ±922 trillion) throws num::OverflowError.
#include "platform/num/Decimal.h"
#include "platform/num/NumError.h"

#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>
#include <optional>

namespace cd::num {

class Currency {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(std::int64_t tenThousandths) { Currency c; c.raw_ = tenThousandths; return c; }
    static constexpr Currency fromWhole(std::int64_t units) { return fromRaw(units * Scale); }
    // Rounds to the fourth decimal, half to even (as a conversion to the money
    // type does), deciding on the decimal the double stands for (Decimal.h):
    // 0.00005 is a tie and gives 0.0000, 0.00015 gives 0.0002. OverflowError
    // beyond the range or for a value that is not a finite number.
    static Currency fromDouble(double value);
    // Exact decimal text such as "1500.25" or "-0.0001", the database's text
    // form; a fifth decimal rounds half away from zero, as the money columns
    // store it. nullopt when it is not one; OverflowError when it is one
    // beyond the range. Text a user typed or a formatted amount ("1,500.00")
    // is read with fmt::readAmount.
    static std::optional<Currency> fromDecimalText(const QString &text);
    // A database value: number, decimal text or null (null gives zero).
    // Text that is no amount throws FormatError, one beyond the range
    // OverflowError.
    static Currency fromVariant(const QVariant &value);

    constexpr std::int64_t raw() const { return raw_; }
    double toDouble() const { return static_cast<double>(raw_) / Scale; }
    // Plain decimal text with four decimals ("1500.2500"), for binding exactly.
    QString toDecimalText() const;
    Decimal toDecimal() const { return Decimal::fromScaled(raw_, -4); }

    constexpr Currency operator+(Currency o) const { return fromRaw(raw_ + o.raw_); }
    constexpr Currency operator-(Currency o) const { return fromRaw(raw_ - o.raw_); }
    constexpr Currency operator-() const { return fromRaw(-raw_); }
    Currency &operator+=(Currency o) { raw_ += o.raw_; return *this; }
    Currency &operator-=(Currency o) { raw_ -= o.raw_; return *this; }
    constexpr auto operator<=>(const Currency &) const = default;

    Currency operator*(Currency o) const;
    Currency operator*(std::int64_t factor) const;
    friend Currency operator*(std::int64_t factor, Currency c) { return c * factor; }

private:
    std::int64_t raw_ = 0;
};

// Amounts decided to the centavo: a against b by their difference rounded to
// two decimals, a half away from zero, as an amount is shown and as the
// statements decide it (db::centavos). A claim paid to the centavo is
// neither under- nor overpaid, whatever fraction of a centavo its sums carry:
// compareToCentavo(paid, claim) < 0 is underpaid. Exact comparisons stay
// where a rule keeps an amount within another (a share within its charge).
std::strong_ordering compareToCentavo(Currency a, Currency b);

} // namespace cd::num

Q_DECLARE_METATYPE(cd::num::Currency)
