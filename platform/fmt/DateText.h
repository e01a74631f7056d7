#pragma once
// Dates as text. The program never uses the machine's locale for dates: a
// date shown "without a pattern" takes one fixed general form, month/day/year
// with a 12-hour time, as the billing office's workstations show it.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace cd::fmt {

// "1/5/2024 2:07:09 PM"; a midnight time shows the date alone ("1/5/2024").
QString generalDate(const QDateTime &value);
QString generalDate(const QDate &value);

// The stored form of a date-time in the database: "2024-01-05 14:07:09"
// (milliseconds only when there are some: "2024-01-05 23:59:59.990").
QString storageDateTime(const QDateTime &value);

// Reads the stored form back ("2024-01-05 14:07:09[.fff]", "2024-01-05",
// also with a 'T' separator); nullopt when the text is not one.
std::optional<QDateTime> parseStorageDateTime(const QString &text);

} // namespace cd::fmt
