#pragma once
// A field's value as the report prints it, with the field's format: a number
// mask ("###,###,##0.00") for numbers and amounts, a date pattern
// ("mm/dd/yyyy") for dates, the program's own number and date helpers
// (fmt::formatNumber, formatAmount, formatDate) doing the work.
#include <QString>
#include <QVariant>

namespace cd::report {

// The mask of an amount shown without a format of its own.
inline constexpr auto DefaultAmountMask = "###,###,##0.00";

// An amount column's mask: "###,###,##0.00", "##0.00", ...
bool isAmountMask(const QString &format);

// NULL prints as nothing, and so does a date box's blank mask stored as
// text ("  /  /    "); other text as it stands; a truth value as True or False;
// a number, amount or date without a format as the program printed it
// without one (fmt::numberText, fmt::generalDate; amounts with the amount mask).
QString formatValue(const QVariant &value, const QString &format);

} // namespace cd::report
