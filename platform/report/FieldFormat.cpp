/*
 * Turns a stored value into the text a report prints, choosing by the value's own type, and tells
 * amount masks from other formats. The functions share no state.
 */
#include "platform/report/FieldFormat.h"

#include "platform/fmt/DateText.h"
#include "platform/fmt/Format.h"
#include "platform/report/Value.h"

namespace cd::report {

namespace {

// A date box left empty stores its mask: "  /  /    " (or the short
// "  /  /  "), which holds no date.
bool isBlankDate(const QString &text)
{
    int slashes = 0;
    for (const QChar c : text) {
        if (c == u'/')
            ++slashes;
        else if (c != u' ')
            return false;
    }
    return slashes == 2;
}

} // namespace

QString formatValue(const QVariant &value, const QString &format)
{
    switch (valueType(value)) {
    case ValueType::Null:
        return {};
    case ValueType::Text:
        return isBlankDate(value.toString()) ? QString() : value.toString();
    case ValueType::Boolean:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case ValueType::Integer:
        // Without a format the integer is written digit for digit; with one it passes through a
        // double, which holds every integer exactly only up to 2^53.
        if (format.isEmpty())
            return QString::number(value.toLongLong());
        return fmt::formatNumber(static_cast<double>(value.toLongLong()), format);
    case ValueType::Number:
        return format.isEmpty() ? fmt::numberText(value.toDouble()) : fmt::formatNumber(value.toDouble(), format);
    case ValueType::Money:
        return fmt::formatAmount(value.value<num::Currency>(),
                                 format.isEmpty() ? QString::fromLatin1(DefaultAmountMask) : format);
    case ValueType::Date: {
        const QDateTime d = value.typeId() == QMetaType::QDate ? QDateTime(value.toDate(), QTime(0, 0)) : value.toDateTime();
        return format.isEmpty() ? fmt::generalDate(d) : fmt::formatDate(d, format);
    }
    }
    return {};
}

bool isAmountMask(const QString &format)
{
    if (!format.endsWith(QLatin1String("0.00")))
        return false;
    // Looks at what stands before the closing "0.00": in "##0.00" i takes 0 and 1, both '#'. A
    // bare "0.00" passes with nothing to look at, and "00.00" fails on its first zero.
    for (qsizetype i = 0; i + 4 < format.size(); ++i)
        if (format[i] != u'#' && format[i] != u',')
            return false;
    return true;
}

} // namespace cd::report
