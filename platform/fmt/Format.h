#pragma once
// Numbers and dates as text, one set of rules for the whole system: the
// computations (case-rate splits, fee caps, amounts on the forms) come out
// right to the centavo only when every window rounds, prints and reads back
// alike.
//
// Numbers to text
//   formatNumber / formatAmount   a mask of "0", "#", "," and "." with
//       literal text around it ("#########0.00", "###,###,##0.00", "0.00",
//       "#,##0", "###,###.00", "#########", ...):
//       - the last decimal of the mask rounds half away from zero, decided
//         on the decimal the value stands for (2.675 -> "2.68");
//       - "0" is a digit always shown, "#" one shown only when significant
//         (a whole part of 0 under "#" shows no digit: ".00", and a mask of
//         "#" only shows nothing at all for 0); the number of "#" never
//         limits the digits;
//       - a "," anywhere in the whole part groups the digits by three;
//       - a minus sign leads a negative value; a value that rounds to zero
//         under the mask shows without a sign ("0.00", never "-0.00");
//       - an empty mask gives numberText.
//   numberText   a number as the program printed it without a mask: up to
//       fifteen significant digits, no separators, no trailing zeros, an
//       exponent from 1E+15 up and below 1E-4 ("1500", "1234.5",
//       "1.33333333333333", "1E+15"); amounts print their four decimals at
//       most ("15000.5").
//   formatText   a cell's text put through a mask: empty text stays empty,
//       text that reads as a number is formatted, other text is left as it is.
//
// Text to numbers
//   readNumber / readAmount   the whole text must be a number (blanks around
//       it allowed): sign, digits with thousands separators between groups of
//       three, a decimal point, an exponent. "1,500.00" reads 1500; "", "abc",
//       "12abc" and "1,50" do not read.
//   leadingNumber   the number a text begins with, 0 when it begins with none;
//       never fails. Blanks, tabs and line feeds anywhere are ignored, and the
//       first character that cannot continue the number ends it (" 4 " -> 4,
//       "12 days" -> 12, "3x" -> 3). A comma ends it only when it does not
//       separate thousands, so an amount written with a grouping mask reads
//       back whole: "1,500.00" -> 1500, never 1.
//   readFlag   the one reading of a flag written as text, wherever the
//       program meets one (procedure arguments, settings, record sets,
//       report formulas): "True" and "False" in any letter case (a Boolean's
//       own text), or a number ("1", "0", and "-1", the original's True): 0
//       is false, any other number true. Anything else ("yes", "Y", "on",
//       "") is no flag: nullopt, which the caller reports as an error.
//
// Dates
//   formatDate   a pattern of the program's letters, case-insensitive:
//       d dd ddd dddd (day, two-digit day, "Fri", "Friday"), ddddd (the
//       general date form), m mm mmm mmmm (month, two-digit month, "Jan",
//       "January"), yy yyyy, y (day of the year), h hh (hour; on the 12-hour
//       clock when the pattern has AM/PM, am/pm, A/P, a/p or AMPM, else 0-23),
//       n nn (minutes; m and mm right after an hour are minutes too),
//       s ss; "/" and ":" print as they stand, as do blanks and other
//       characters; \x and "text" are literal. English names, never the
//       machine's locale.
//   rangeEnd   the end of a date range as the program wrote it,
//       "mm/dd/yyyy 23:59:59.99"; rangeEndTime is that instant as a value, for
//       binding.
//   readDate   month first, never the machine's locale: "1/5/2024",
//       "01/05/2024", "1/5/24" (two-digit years 00-29 are 2000-2029, 30-99
//       1930-1999), "1/5/2024 2:07:09 PM", "01/05/2024 14:07:09",
//       "01/05/2024 23:59:59.99", "2024/01/05", "2024-01-05 14:07:09",
//       "January 5, 2024", a time alone on the zero date ("2:07:09 PM").
//       A day or month out of range does not read (no swapping of day and
//       month).
#include "platform/fmt/DateText.h"
#include "platform/num/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace cd::fmt {

QString formatNumber(double value, const QString &mask);
QString formatAmount(cd::num::Currency value, const QString &mask);
QString formatText(const QString &text, const QString &mask);
QString numberText(double value);
QString numberText(cd::num::Currency value);

QString formatDate(const QDateTime &value, const QString &pattern); // "" for an invalid value
QString formatDate(const QDate &value, const QString &pattern);
QString rangeEnd(const QDate &lastDay);
QDateTime rangeEndTime(const QDate &lastDay);

std::optional<double> readNumber(const QString &text);
std::optional<cd::num::Currency> readAmount(const QString &text); // four decimals, a tie beyond them to even
double leadingNumber(const QString &text);                       // OverflowError beyond a double's range
std::optional<QDateTime> readDate(const QString &text);
std::optional<bool> readFlag(const QString &text);

} // namespace cd::fmt
