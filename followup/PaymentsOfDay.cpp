/*
 * Picks out the payments dated on one day, notes them, and gives them all one receipt. The same
 * part, built from the day, serves the note taken before the clerk is asked and the comparison
 * made inside the save. That comparison has to run before the move, since the move itself rewrites
 * the receipts it compares.
 */
#include "followup/PaymentsOfDay.h"

#include <QDateTime>

namespace cd::followup {

namespace {

QString dayText(const QDate &day)
{
    return day.toString(QStringLiteral("MM/dd/yyyy"));
}

} // namespace

// The range is half open: a payment at 23:59 on 03/05 belongs to 03/05 and one at 00:00 on 03/06
// does not, whatever time of day is stored.
RecordPart paymentsOfDayPart(const QDate &day)
{
    // The rows the move writes, picked as it picks them.
    return {QStringLiteral("Medicare.tbMedPayment"),
            {QStringLiteral("IdNum"), QStringLiteral("PaymentOrder"), QStringLiteral("ORNumber")},
            QStringLiteral("DatePaid >= ? AND DatePaid < ?"),
            {QDateTime(day, QTime(0, 0)), QDateTime(day.addDays(1), QTime(0, 0))}};
}

RecordMark notePaymentsOfDay(db::Database &db, const QDate &day)
{
    RecordMark mark = RecordMark::ofRecord();
    mark.note(db, paymentsOfDayPart(day));
    return mark;
}

void ensurePaymentsOfDayAsAsked(db::Database &db, const RecordMark &asked, const QDate &day, const QString &receipt)
{
    try {
        asked.ensureUnchanged(db);
    } catch (const RecordChanged &) {
        // Thrown again as the same type, so a caller's handling of RecordChanged still applies;
        // just the words change.
        throw RecordChanged(QStringLiteral("Payments of %1 were changed or added in another window or at another "
                                           "workstation after you were asked to move them to OR # %2; nothing was "
                                           "saved. Save again to be asked about them as they are now.")
                                .arg(dayText(day), receipt.trimmed()));
    }
}

void movePaymentsOfDay(db::Database &db, const QDate &day, const QString &receipt)
{
    db.call(QStringLiteral("Medic_UpdateAllPaymentsWithOR"), {dayText(day), receipt.trimmed()});
}

} // namespace cd::followup
