#include "platform/num/Currency.h"

#include "platform/num/NumError.h"

#include <cmath>
#include <limits>

namespace cd::num {

namespace {
__extension__ typedef __int128 Int128; // the exact product of two amounts
}

Currency Currency::fromDouble(double value)
{
    if (!std::isfinite(value))
        throw OverflowError();
    // Most amounts read as doubles are the nearest double to an amount of
    // four decimals. Below 1E11 such an amount has at most fifteen digits,
    // and the double lies closer to it than to any other number of fifteen
    // digits, so the reading by digits below gives that amount: it is taken
    // at once (a list reads tens of thousands of them).
    if (std::fabs(value) < 1e11) {
        const auto candidate = static_cast<std::int64_t>(std::llround(value * Scale));
        if (static_cast<double>(candidate) / Scale == value)
            return fromRaw(candidate);
    }
    const auto raw = Decimal::fromDouble(value).rounded(4, Rounding::HalfEven).toScaled(4);
    if (!raw)
        throw OverflowError();
    return fromRaw(*raw);
}

Currency Currency::operator*(Currency o) const
{
    const Int128 product = static_cast<Int128>(raw_) * o.raw_;
    Int128 q = product / Scale;
    const Int128 r = product % Scale; // same sign as the product
    const Int128 twice = (r < 0 ? -r : r) * 2;
    if (twice > Scale || (twice == Scale && (q % 2 != 0)))
        q += product < 0 ? -1 : 1;
    if (q > INT64_MAX || q < INT64_MIN)
        throw OverflowError();
    return fromRaw(static_cast<std::int64_t>(q));
}

Currency Currency::operator*(std::int64_t factor) const
{
    std::int64_t raw = 0;
    if (__builtin_mul_overflow(raw_, factor, &raw))
        throw OverflowError();
    return fromRaw(raw);
}

std::optional<Currency> Currency::fromDecimalText(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    qsizetype i = 0;
    bool negative = false;
    if (t[0] == u'-' || t[0] == u'+') {
        negative = t[0] == u'-';
        ++i;
    }
    // The amount is gathered in ten-thousandths as it is read; every step is
    // checked, so a long text is too large, never a wrapped number.
    std::int64_t raw = 0;
    bool overflow = false;
    auto add = [&](int digit, std::int64_t worth) {
        std::int64_t scaled = 0;
        overflow = overflow || __builtin_mul_overflow(std::int64_t(digit), worth, &scaled)
                   || __builtin_add_overflow(raw, scaled, &raw);
    };
    int digits = 0;
    for (; i < t.size() && t[i].isDigit(); ++i, ++digits) {
        overflow = overflow || __builtin_mul_overflow(raw, std::int64_t(10), &raw);
        add(t[i].digitValue(), Scale);
    }
    int fracDigits = 0;
    bool roundUp = false;
    if (i < t.size() && t[i] == u'.') {
        ++i;
        for (; i < t.size() && t[i].isDigit(); ++i, ++digits) {
            if (fracDigits < 4) {
                static constexpr std::int64_t worth[] = {1000, 100, 10, 1}; // in ten-thousandths
                add(t[i].digitValue(), worth[fracDigits]);
                ++fracDigits;
            } else if (fracDigits == 4) {
                roundUp = t[i].digitValue() >= 5; // half away from zero beyond the fourth decimal
                ++fracDigits;
            }
        }
    }
    if (i != t.size() || digits == 0)
        return std::nullopt;
    if (roundUp)
        overflow = overflow || __builtin_add_overflow(raw, std::int64_t(1), &raw);
    if (overflow)
        throw OverflowError(QStringLiteral("Overflow: %1 is too large for an amount").arg(t));
    return fromRaw(negative ? -raw : raw);
}

Currency Currency::fromVariant(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short: {
        const qint64 whole = value.toLongLong();
        if (whole > std::numeric_limits<std::int64_t>::max() / Scale || whole < std::numeric_limits<std::int64_t>::min() / Scale)
            throw OverflowError(QStringLiteral("Overflow: %1 is too large for an amount").arg(whole));
        return fromWhole(whole);
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(value.toDouble());
    default:
        break;
    }
    if (value.typeId() == qMetaTypeId<Currency>())
        return value.value<Currency>();
    const QString text = value.toString();
    if (auto c = fromDecimalText(text))
        return *c;
    throw FormatError(QStringLiteral("'%1' is not an amount").arg(text));
}

QString Currency::toDecimalText() const
{
    const bool negative = raw_ < 0;
    const std::uint64_t a = negative ? static_cast<std::uint64_t>(-(raw_ + 1)) + 1u : static_cast<std::uint64_t>(raw_);
    return QStringLiteral("%1%2.%3")
        .arg(negative ? QStringLiteral("-") : QString())
        .arg(a / Scale)
        .arg(a % Scale, 4, 10, QLatin1Char('0'));
}

std::strong_ordering compareToCentavo(Currency a, Currency b)
{
    // Half a centavo, in ten-thousandths: a difference short of it rounds to
    // 0.00. The difference of two amounts of the range may pass 64 bits.
    __extension__ typedef __int128 Wide;
    constexpr Wide halfCentavo = Currency::Scale / 200;
    const Wide difference = static_cast<Wide>(a.raw()) - b.raw();
    if (difference >= halfCentavo)
        return std::strong_ordering::greater;
    if (difference <= -halfCentavo)
        return std::strong_ordering::less;
    return std::strong_ordering::equal;
}

} // namespace cd::num
