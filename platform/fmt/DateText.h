#pragma once
// Dates as text. The program never uses the machine's locale for dates: a
// date shown "without a pattern" takes one fixed general form, month/day/year
// with a 12-hour time, as the billing office's workstations show it.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace cd::fmt {

// "1/5/2024 2:07:09 PM"; a midnight time shows the date alone ("1/5/2024"),
// and a time on the zero date the time alone ("2:07:09 PM"; the zero date
// itself is "12:00:00 AM"). fmt::readDate reads all of these back.
QString generalDate(const QDateTime &value);
QString generalDate(const QDate &value);

// The program's date of no date, day 0 of its calendar: 30 December 1899.
// A time of day without a date is a time on this day.
inline QDate zeroDate() { return QDate(1899, 12, 30); }
// A stored date that stands for none: no value, the zero date, or 01/01/1900
// and earlier, which the saves write for a date not given.
inline bool standsForNoDate(const QDate &value) { return !value.isValid() || value <= QDate(1900, 1, 1); }

// Whole years of age on the day; "" for a birth date that is unknown or
// after the day.
QString ageInYears(const QDate &birth, const QDate &onDay);

// Appends the digits of v, with zeros in front up to `width`, without an
// allocation of its own (dates in long lists are written so).
void appendNumber(QString &out, int v, int width = 1);

// The stored form of a date-time in the database: "2024-01-05 14:07:09"
// (milliseconds only when there are some: "2024-01-05 23:59:59.990").
QString storageDateTime(const QDateTime &value);

// Reads the stored form back ("2024-01-05 14:07:09[.fff]", "2024-01-05",
// also with a 'T' separator); nullopt when the text is not one.
std::optional<QDateTime> parseStorageDateTime(const QString &text);
std::optional<QDateTime> parseStorageDateTime(const char *utf8, qsizetype size);

// Makes the process read its time zone once. Without TZ the C library looks
// at /etc/localtime again for every local date-time it converts, and a long
// list converts tens of thousands. Call it at the start of main().
void settleTimeZone();

} // namespace cd::fmt
