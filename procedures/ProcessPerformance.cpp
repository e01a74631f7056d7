// The claims desk's process performance over a year, month by month, for
// the main viewer's process performance report.
#include "platform/db/DbError.h"
#include "platform/db/Procedures.h"
#include "procedures/ReportPeriods.h"

#include <QLocale>

using namespace cd;
using namespace cd::report_periods;

// (year, as whole-number text): a row per month of the year, January first,
// of the claims discharged in that month: how many; how many the desk
// transmitted, how many of those within the 60 days the insurer allows
// after the discharge, and their days from the discharge to the transmittal
// in all (calendar days); how many the insurer paid, and their days from the
// transmittal to the first payment in all (a claim paid but never
// transmitted counts as paid, not in those days); how many it denied and
// how many it returned to the hospital. A year that is not a whole number
// from 1900 to 9999 is refused.
CLAIMSDESK_READING_PROCEDURE(MedicRep_ProcessPerformance)
{
    bool whole = false;
    const int year = call.text(0).trimmed().toInt(&whole);
    if (!whole || year < 1900 || year > 9999)
        throw db::DbError(QStringLiteral("MedicRep_ProcessPerformance: \"%1\" is not a year.").arg(call.text(0)));
    const Span span = days(QDate(year, 1, 1), QDate(year, 12, 31));
    const db::Recordset rs = call.db.query(
        QStringLiteral("SELECT p.dcrdate, p.TransDate, COALESCE(p.isDenied, 0) AS Denied, COALESCE(p.isTagRTH, 0) AS Returned, "
                       "(SELECT MIN(y.DatePaid) FROM Medicare.tbMedPayment y WHERE y.IdNum = p.IDNum) AS FirstPaid, "
                       "(SELECT COUNT(*) FROM Medicare.tbMedPayment y WHERE y.IdNum = p.IDNum) AS Payments "
                       "FROM Medicare.tbMedPatient p WHERE p.dcrdate >= ? AND p.dcrdate < ?"),
        {span.from, span.before});
    struct Month {
        int discharged = 0, transmitted = 0, onTime = 0, paid = 0, denied = 0, returned = 0;
        qint64 transmitDays = 0, paymentDays = 0;
        int paidAfterTransmittal = 0;
    };
    Month months[12];
    db::Recordset r = rs;
    for (int i = 0; i < rs.recordCount(); ++i) {
        r.move(i);
        const QDate discharged = r.dateTime(QStringLiteral("dcrdate")).date();
        Month &m = months[discharged.month() - 1];
        ++m.discharged;
        const QDate transmitted = r.dateTime(QStringLiteral("TransDate")).date();
        if (transmitted.isValid()) {
            ++m.transmitted;
            const qint64 days = discharged.daysTo(transmitted);
            m.transmitDays += days;
            if (days <= 60)
                ++m.onTime;
        }
        if (r.integer(QStringLiteral("Payments")) > 0) {
            ++m.paid;
            const QDate paid = r.dateTime(QStringLiteral("FirstPaid")).date();
            if (transmitted.isValid() && paid.isValid()) {
                ++m.paidAfterTransmittal;
                m.paymentDays += transmitted.daysTo(paid);
            }
        }
        m.denied += r.flag(QStringLiteral("Denied")) ? 1 : 0;
        m.returned += r.flag(QStringLiteral("Returned")) ? 1 : 0;
    }
    db::Recordset::Builder out({QStringLiteral("MonthNumber"), QStringLiteral("MonthName"), QStringLiteral("Discharged"),
                                QStringLiteral("Transmitted"), QStringLiteral("OnTime"), QStringLiteral("TransmitDays"),
                                QStringLiteral("Paid"), QStringLiteral("PaidAfterTransmittal"), QStringLiteral("PaymentDays"),
                                QStringLiteral("Denied"), QStringLiteral("Returned")});
    const QLocale english(QLocale::English);
    for (int i = 0; i < 12; ++i) {
        const Month &m = months[i];
        out.row({qint64(i + 1), english.standaloneMonthName(i + 1), qint64(m.discharged), qint64(m.transmitted),
                 qint64(m.onTime), m.transmitDays, qint64(m.paid), qint64(m.paidAfterTransmittal), m.paymentDays,
                 qint64(m.denied), qint64(m.returned)});
    }
    return out.finish();
}
