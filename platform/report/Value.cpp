/*
 * Classifies, converts, compares and combines values held in QVariant for the report code. The
 * conversions, comparisons and arithmetic work through valueType, which reduces the variant's many
 * storage types to a few kinds, and then branch on that kind. In the optional results,
 * std::nullopt means the operation isn't defined for the input, while a contained null variant is
 * a real result. A null operand usually takes the default of the other operand's kind before the
 * work is done, so the kinds are read again after that step. No state is kept between calls.
 */
#include "platform/report/Value.h"

#include "platform/fmt/DateText.h"
#include "platform/fmt/Format.h"

#include <cmath>
#include <limits>

namespace cd::report {

// The Null test must come first, because a variant can be null and still carry a type id, as the
// null date from makeDate does. QDate and QDateTime both count as Date, so code that reads a Date
// goes through asDateTime.
ValueType valueType(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return ValueType::Null;
    switch (v.typeId()) {
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QChar:
        return ValueType::Text;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return ValueType::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return ValueType::Number;
    case QMetaType::Bool:
        return ValueType::Boolean;
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return ValueType::Date;
    default:
        break;
    }
    // Currency is not a built-in metatype: its id is assigned at run time and can't be a case
    // label, hence the test after the switch.
    if (v.typeId() == qMetaTypeId<num::Currency>())
        return ValueType::Money;
    // Types not listed above count as Text and are read through toString().
    return ValueType::Text;
}

QString valueTypeName(ValueType t)
{
    switch (t) {
    case ValueType::Null: return QStringLiteral("null");
    case ValueType::Text: return QStringLiteral("text");
    case ValueType::Integer: return QStringLiteral("integer");
    case ValueType::Number: return QStringLiteral("number");
    case ValueType::Money: return QStringLiteral("money");
    case ValueType::Boolean: return QStringLiteral("boolean");
    case ValueType::Date: return QStringLiteral("date");
    }
    return {};
}

bool isNumeric(ValueType t)
{
    return t == ValueType::Integer || t == ValueType::Number || t == ValueType::Money;
}

QVariant makeMoney(num::Currency c)
{
    return QVariant::fromValue(c);
}

QVariant makeDate(const QDateTime &d)
{
    // An invalid date becomes a null variant typed QDateTime, which valueType reports as Null
    // rather than Date.
    return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDateTime>());
}

namespace {

// A bare QDate is taken as midnight, so it compares equal to a QDateTime at 00:00 of the same day.
QDateTime asDateTime(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    return v.toDateTime();
}

// Half to even, as the original's integer conversion rounds.
std::optional<qint64> roundToInteger(double d)
{
    // The limit lies just under the qint64 maximum of about 9.22e18, so the cast below can't
    // overflow. NaN and infinities are refused here too.
    if (!std::isfinite(d) || std::fabs(d) > 9.0e18)
        return std::nullopt;
    const double r = std::nearbyint(d); // default rounding mode: to nearest, ties to even
    return static_cast<qint64>(r);
}

} // namespace

QString toText(const QVariant &v)
{
    switch (valueType(v)) {
    case ValueType::Null: return {};
    case ValueType::Text: return v.toString();
    case ValueType::Integer: return QString::number(v.toLongLong());
    case ValueType::Number: return fmt::numberText(v.toDouble());
    case ValueType::Money: return fmt::numberText(v.value<num::Currency>());
    case ValueType::Boolean: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case ValueType::Date: return fmt::generalDate(asDateTime(v));
    }
    return {};
}

// Null and Date have no truth value and give nullopt, as does text that readFlag doesn't
// recognise.
std::optional<bool> toBoolean(const QVariant &v)
{
    switch (valueType(v)) {
    case ValueType::Boolean: return v.toBool();
    case ValueType::Integer: return v.toLongLong() != 0;
    case ValueType::Number: return v.toDouble() != 0.0;
    case ValueType::Money: return v.value<num::Currency>().raw() != 0;
    case ValueType::Text:
        return fmt::readFlag(v.toString());
    default:
        return std::nullopt;
    }
}

std::optional<qint64> toInteger(const QVariant &v)
{
    switch (valueType(v)) {
    case ValueType::Integer: return v.toLongLong();
    case ValueType::Boolean: return v.toBool() ? -1 : 0; // the original's True is -1
    // Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    case ValueType::Number: return roundToInteger(v.toDouble());
    case ValueType::Money: return roundToInteger(v.value<num::Currency>().toDouble());
    case ValueType::Text:
        if (const auto n = fmt::readNumber(v.toString()))
            return roundToInteger(*n);
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

std::optional<double> toNumber(const QVariant &v)
{
    switch (valueType(v)) {
    case ValueType::Integer: return static_cast<double>(v.toLongLong());
    case ValueType::Number: return v.toDouble();
    case ValueType::Money: return v.value<num::Currency>().toDouble();
    // True is -1 here as well, so toNumber and toInteger agree on booleans.
    case ValueType::Boolean: return v.toBool() ? -1.0 : 0.0;
    case ValueType::Text: return fmt::readNumber(v.toString());
    default: return std::nullopt;
    }
}

// Booleans are not accepted as money, although toInteger and toNumber do accept them. Null gives
// nullopt, not zero.
std::optional<num::Currency> toMoney(const QVariant &v)
{
    switch (valueType(v)) {
    case ValueType::Money: return v.value<num::Currency>();
    case ValueType::Integer: return num::Currency::fromWhole(v.toLongLong());
    case ValueType::Number:
        // Non-finite and very large doubles are refused before fromDouble sees them.
        if (!std::isfinite(v.toDouble()) || std::fabs(v.toDouble()) > 9.0e14)
            return std::nullopt;
        return num::Currency::fromDouble(v.toDouble());
    case ValueType::Text: return fmt::readAmount(v.toString());
    default: return std::nullopt;
    }
}

// Numbers don't convert to dates, even though addValues treats a number as a count of days.
std::optional<QDateTime> toDate(const QVariant &v)
{
    switch (valueType(v)) {
    case ValueType::Date: {
        const QDateTime d = asDateTime(v);
        return d.isValid() ? std::optional<QDateTime>(d) : std::nullopt;
    }
    case ValueType::Text: {
        // The storage format is tried only when readDate can't read the text.
        if (auto d = fmt::readDate(v.toString()))
            return d;
        return fmt::parseStorageDateTime(v.toString().trimmed());
    }
    default:
        return std::nullopt;
    }
}

// Conversion to Null drops the value and succeeds, and conversion to Text gives empty text for
// null. The other targets return nullopt for a null source instead of a default.
std::optional<QVariant> convert(const QVariant &v, ValueType to)
{
    switch (to) {
    case ValueType::Null: return QVariant();
    case ValueType::Text: return QVariant(toText(v));
    case ValueType::Boolean:
        if (auto b = toBoolean(v))
            return QVariant(*b);
        return std::nullopt;
    case ValueType::Integer:
        if (auto i = toInteger(v))
            return QVariant(*i);
        return std::nullopt;
    case ValueType::Number:
        if (auto d = toNumber(v))
            return QVariant(*d);
        return std::nullopt;
    case ValueType::Money:
        if (auto m = toMoney(v))
            return makeMoney(*m);
        return std::nullopt;
    case ValueType::Date:
        if (auto d = toDate(v))
            return QVariant(*d);
        return std::nullopt;
    }
    return std::nullopt;
}

QVariant defaultValue(ValueType t)
{
    switch (t) {
    case ValueType::Null: return {};
    case ValueType::Text: return QString();
    case ValueType::Integer: return qint64(0);
    case ValueType::Number: return 0.0;
    case ValueType::Money: return makeMoney({});
    case ValueType::Boolean: return false;
    // The Date default is itself a null variant, so a null operand paired with a date is still
    // Null after substitution. The callers below depend on this: such a pair is compared as text,
    // and can't be added or subtracted.
    case ValueType::Date: return makeDate({});
    }
    return {};
}

namespace {

template <typename T> int cmp(const T &a, const T &b) { return a < b ? -1 : (b < a ? 1 : 0); }

// Returns -1, 0 or 1. With forSort, nulls come before other values and text is ordered without
// case first; otherwise null equals the other kind's default. Null against 0 thus gives 0 from
// compareValues but -1 from compareForSort.
int compareImpl(const QVariant &a0, const QVariant &b0, bool forSort)
{
    ValueType ta = valueType(a0);
    ValueType tb = valueType(b0);
    if (ta == ValueType::Null && tb == ValueType::Null)
        return 0;
    if (forSort && (ta == ValueType::Null || tb == ValueType::Null))
        return ta == ValueType::Null ? -1 : 1; // nulls sort first
    const QVariant a = ta == ValueType::Null ? defaultValue(tb) : a0;
    const QVariant b = tb == ValueType::Null ? defaultValue(ta) : b0;
    ta = valueType(a);
    tb = valueType(b);
    if (isNumeric(ta) && isNumeric(tb)) {
        // Two money values or two integers compare exactly. Mixed numeric kinds go through double,
        // where large integers can lose their low digits. toNumber has a result for each numeric
        // kind, so it can be dereferenced unchecked.
        if (ta == ValueType::Money && tb == ValueType::Money)
            return cmp(a.value<num::Currency>().raw(), b.value<num::Currency>().raw());
        if (ta == ValueType::Integer && tb == ValueType::Integer)
            return cmp(a.toLongLong(), b.toLongLong());
        return cmp(*toNumber(a), *toNumber(b));
    }
    if (ta == ValueType::Date && tb == ValueType::Date) {
        const QDateTime da = asDateTime(a), db = asDateTime(b);
        // An invalid date comes before a valid one, and two invalid dates are equal.
        if (!da.isValid() || !db.isValid())
            return cmp(da.isValid(), db.isValid());
        return cmp(da, db);
    }
    if (ta == ValueType::Boolean && tb == ValueType::Boolean)
        return cmp(a.toBool(), b.toBool());
    // Pairs of unlike kinds end up here and compare as text: integer 10 against text "9" gives -1,
    // because "1" precedes "9".
    const QString sa = toText(a), sb = toText(b);
    if (forSort) {
        const int ci = sa.compare(sb, Qt::CaseInsensitive);
        if (ci != 0)
            return ci < 0 ? -1 : 1;
    }
    // When sorting, this breaks ties between texts that differ only in case. In compareValues it
    // is the whole test, so "a" comes after "B" there but before it in a sort.
    const int c = sa.compare(sb);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

QVariant numberResult(double d) { return QVariant(d); }

} // namespace

int compareValues(const QVariant &a, const QVariant &b) { return compareImpl(a, b, false); }
int compareForSort(const QVariant &a, const QVariant &b) { return compareImpl(a, b, true); }

// Two texts are joined, but text with a number gives nullopt. Two nulls give null.
std::optional<QVariant> addValues(const QVariant &a0, const QVariant &b0)
{
    ValueType ta = valueType(a0), tb = valueType(b0);
    if (ta == ValueType::Null && tb == ValueType::Null)
        return QVariant();
    const QVariant a = ta == ValueType::Null ? defaultValue(tb) : a0;
    const QVariant b = tb == ValueType::Null ? defaultValue(ta) : b0;
    ta = valueType(a);
    tb = valueType(b);
    if (ta == ValueType::Text && tb == ValueType::Text)
        return QVariant(a.toString() + b.toString());
    // The number counts days, rounded to whole seconds: 1.5 adds 129600 seconds. This has to
    // precede the numeric check, which would refuse a date.
    if (ta == ValueType::Date && isNumeric(tb) && asDateTime(a).isValid())
        return makeDate(asDateTime(a).addSecs(qint64(std::llround(*toNumber(b) * 86400.0))));
    if (tb == ValueType::Date && isNumeric(ta) && asDateTime(b).isValid())
        return makeDate(asDateTime(b).addSecs(qint64(std::llround(*toNumber(a) * 86400.0))));
    if (!isNumeric(ta) || !isNumeric(tb))
        return std::nullopt;
    if (ta == ValueType::Integer && tb == ValueType::Integer)
        return QVariant(a.toLongLong() + b.toLongLong());
    // Money with an integer stays money; a Number on either side makes the result a Number.
    if (ta != ValueType::Number && tb != ValueType::Number)
        return makeMoney(*toMoney(a) + *toMoney(b));
    return numberResult(*toNumber(a) + *toNumber(b));
}

std::optional<QVariant> subtractValues(const QVariant &a0, const QVariant &b0)
{
    ValueType ta = valueType(a0), tb = valueType(b0);
    if (ta == ValueType::Null && tb == ValueType::Null)
        return QVariant();
    const QVariant a = ta == ValueType::Null ? defaultValue(tb) : a0;
    const QVariant b = tb == ValueType::Null ? defaultValue(ta) : b0;
    ta = valueType(a);
    tb = valueType(b);
    if (ta == ValueType::Date && tb == ValueType::Date) {
        const QDateTime da = asDateTime(a), db = asDateTime(b);
        if (!da.isValid() || !db.isValid())
            return std::nullopt;
        // Counts calendar days and ignores the time of day: 01:00 on the 2nd minus 23:00 on the
        // 1st is 1.
        return QVariant(qint64(db.date().daysTo(da.date())));
    }
    if (ta == ValueType::Date && isNumeric(tb) && asDateTime(a).isValid())
        return makeDate(asDateTime(a).addSecs(-qint64(std::llround(*toNumber(b) * 86400.0))));
    if (!isNumeric(ta) || !isNumeric(tb))
        return std::nullopt;
    if (ta == ValueType::Integer && tb == ValueType::Integer)
        return QVariant(a.toLongLong() - b.toLongLong());
    if (ta != ValueType::Number && tb != ValueType::Number)
        return makeMoney(*toMoney(a) - *toMoney(b));
    return numberResult(*toNumber(a) - *toNumber(b));
}

std::optional<QVariant> multiplyValues(const QVariant &a0, const QVariant &b0)
{
    ValueType ta = valueType(a0), tb = valueType(b0);
    // Two nulls become integers and give 0, unlike addValues, which returns null.
    const QVariant a = ta == ValueType::Null ? defaultValue(tb == ValueType::Null ? ValueType::Integer : tb) : a0;
    const QVariant b = tb == ValueType::Null ? defaultValue(valueType(a)) : b0;
    ta = valueType(a);
    tb = valueType(b);
    if (!isNumeric(ta) || !isNumeric(tb))
        return std::nullopt;
    if (ta == ValueType::Integer && tb == ValueType::Integer)
        return QVariant(a.toLongLong() * b.toLongLong());
    // Scaling the raw amount by an integer keeps the result exact and in money. Money times money
    // is not covered here and comes out as a Number, so null times money gives 0.0 as a Number.
    if (ta == ValueType::Money && tb == ValueType::Integer)
        return makeMoney(num::Currency::fromRaw(a.value<num::Currency>().raw() * b.toLongLong()));
    if (tb == ValueType::Money && ta == ValueType::Integer)
        return makeMoney(num::Currency::fromRaw(b.value<num::Currency>().raw() * a.toLongLong()));
    return numberResult(*toNumber(a) * *toNumber(b));
}

// The result is a Number even for two integers: 7 / 2 gives 3.5. Null counts as 0.0, so null / 4
// is 0.0, while a null or zero divisor gives nullopt.
std::optional<QVariant> divideValues(const QVariant &a0, const QVariant &b0)
{
    ValueType ta = valueType(a0), tb = valueType(b0);
    const QVariant a = ta == ValueType::Null ? QVariant(0.0) : a0;
    const QVariant b = tb == ValueType::Null ? QVariant(0.0) : b0;
    if (!isNumeric(valueType(a)) || !isNumeric(valueType(b)))
        return std::nullopt;
    const double d = *toNumber(b);
    if (d == 0.0)
        return std::nullopt;
    return numberResult(*toNumber(a) / d);
}

} // namespace cd::report
