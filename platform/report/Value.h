#pragma once
// The values a report works with, held in QVariant: text (QString), whole
// numbers (qint64), other numbers (double), amounts (num::Currency), truth
// values (bool), dates (QDateTime) and NULL (a null QVariant). These are the
// rules for converting, comparing and combining them, shared by parameters,
// formulas and fields.
#include "platform/num/Currency.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

namespace cd::report {

enum class ValueType { Null, Text, Integer, Number, Money, Boolean, Date };

ValueType valueType(const QVariant &v);
QString valueTypeName(ValueType t);
bool isNumeric(ValueType t);

QVariant makeMoney(num::Currency c);
QVariant makeDate(const QDateTime &d);

// Conversions in the sense of the original's CStr, CBool, CInt, CDbl, CDate:
// nullopt when the value does not convert. NULL converts to nothing but text
// ("").
QString toText(const QVariant &v);
std::optional<bool> toBoolean(const QVariant &v);
std::optional<qint64> toInteger(const QVariant &v);   // rounds half to even
std::optional<double> toNumber(const QVariant &v);
std::optional<num::Currency> toMoney(const QVariant &v);
std::optional<QDateTime> toDate(const QVariant &v);   // text month first ("01/31/2024")

// Converts to the given type; nullopt when it does not convert.
std::optional<QVariant> convert(const QVariant &v, ValueType to);

// The value of a type that stands for "nothing": "", 0, False, no date.
QVariant defaultValue(ValueType t);

// Ordering of two values; NULL takes the other value's default. Numbers
// compare as numbers whatever their kind; text compares exactly.
int compareValues(const QVariant &a, const QVariant &b);
// Ordering for sorting group keys: text without regard to case first.
int compareForSort(const QVariant &a, const QVariant &b);

// Arithmetic; nullopt when the kinds do not combine. A date plus or minus a
// number moves by days; a date minus a date is the number of days.
std::optional<QVariant> addValues(const QVariant &a, const QVariant &b);
std::optional<QVariant> subtractValues(const QVariant &a, const QVariant &b);
std::optional<QVariant> multiplyValues(const QVariant &a, const QVariant &b);
std::optional<QVariant> divideValues(const QVariant &a, const QVariant &b);

} // namespace cd::report
