#pragma once
// Fixed-point amount with four decimals, the way the hospital's money
// columns keep it: whole amounts and centavos never drift through doubles.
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
    // Rounds to the fourth decimal, half to even (as a conversion to the money type does).
    static Currency fromDouble(double value);
    // Exact decimal text such as "1500.25" or "-0.0001"; nullopt when it is not one.
    static std::optional<Currency> fromDecimalText(const QString &text);
    // A database value: number, decimal text or null (null gives zero).
    static Currency fromVariant(const QVariant &value);

    constexpr std::int64_t raw() const { return raw_; }
    double toDouble() const { return static_cast<double>(raw_) / Scale; }
    // Plain decimal text with four decimals ("1500.2500"), for binding exactly.
    QString toDecimalText() const;

    constexpr Currency operator+(Currency o) const { return fromRaw(raw_ + o.raw_); }
    constexpr Currency operator-(Currency o) const { return fromRaw(raw_ - o.raw_); }
    constexpr Currency operator-() const { return fromRaw(-raw_); }
    Currency &operator+=(Currency o) { raw_ += o.raw_; return *this; }
    Currency &operator-=(Currency o) { raw_ -= o.raw_; return *this; }
    constexpr auto operator<=>(const Currency &) const = default;

private:
    std::int64_t raw_ = 0;
};

} // namespace cd::num

Q_DECLARE_METATYPE(cd::num::Currency)
