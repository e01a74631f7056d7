/*
 * Decides whether a save writes back the stored date-time or the one shown; keptDay passes its
 * bare date to keptMoment as midnight.
 */
#include "common/StoredMoments.h"

namespace cd {

QDateTime keptMoment(const QDateTime &stored, const QDateTime &shown, ShownTo precision)
{
    if (!stored.isValid() || !shown.isValid() || stored.date() != shown.date())
        return shown;
    if (precision == ShownTo::Day)
        return stored;
    const QTime s = stored.time(), w = shown.time();
    // Stored 10:15:30.250 and shown 10:15:30 keeps the .250; shown 10:15:31 replaces it.
    return s.hour() == w.hour() && s.minute() == w.minute() && s.second() == w.second() ? stored : shown;
}

QDateTime keptDay(const QDateTime &stored, const QDate &shown)
{
    return keptMoment(stored, shown.isValid() ? QDateTime(shown, QTime(0, 0)) : QDateTime(), ShownTo::Day);
}

} // namespace cd
