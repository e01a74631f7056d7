#pragma once
// A stored date-time that a save writes back. The pickers show a date to
// the day, or a date and time to the second; a value rebuilt from what they
// show loses what they do not (a time of day behind a date alone, the
// milliseconds). So a save keeps the stored value whole while the pickers
// show it as stored, and writes the value shown once the clerk changed it.
#include <QDateTime>

namespace cd {

enum class ShownTo { Day, Second };

// The stored value while `shown` equals it to the precision shown, else
// `shown` (also when either is none).
QDateTime keptMoment(const QDateTime &stored, const QDateTime &shown, ShownTo precision);
// A day shown alone (a date picker's, a grid's date): the stored value
// while it is the stored day, else the day shown at its start; none for
// none.
QDateTime keptDay(const QDateTime &stored, const QDate &shown);

} // namespace cd
