/*
 * Rounds doubles by way of Decimal: roundAt comes back to a double for the two public roundings,
 * while whole() goes on to an integer for the three conversions. A value that is not finite passes
 * through the first unchanged and throws in the second.
 */
#include "platform/num/Rounding.h"

#include "platform/num/Decimal.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace cd::num {

namespace {

double roundAt(double value, int decimals, Rounding rule)
{
    if (decimals < 0)
        throw std::invalid_argument("a negative number of decimals");
    if (!std::isfinite(value))
        return value;
    // The result is the double nearest to the rounded decimal, also when no
    // digit was removed: 1.15 * 100 (114.99999999999999) to 0 places is 115.
    return Decimal::fromDouble(value).rounded(decimals, rule).toDouble();
}

template <typename T>
T whole(double value)
{
    if (!std::isfinite(value))
        throw OverflowError();
    const auto n = Decimal::fromDouble(value).rounded(0, Rounding::HalfEven).toScaled(0);
    // The range is tested after rounding and before the cast: as a qint16, 32766.5 gives 32766,
    // but 32767.5 goes to 32768 and throws.
    if (!n || *n < std::numeric_limits<T>::min() || *n > std::numeric_limits<T>::max())
        throw OverflowError();
    return static_cast<T>(*n);
}

} // namespace

double roundHalfEven(double value, int decimals)
{
    return roundAt(value, decimals, Rounding::HalfEven);
}

double roundHalfAwayFromZero(double value, int decimals)
{
    return roundAt(value, decimals, Rounding::HalfAwayFromZero);
}

qint64 toInteger(double value)
{
    return whole<qint64>(value);
}

qint32 toInt32(double value)
{
    return whole<qint32>(value);
}

qint16 toInt16(double value)
{
    return whole<qint16>(value);
}

} // namespace cd::num
