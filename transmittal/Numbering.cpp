/*
 * Chooses a site's numbering scheme and draws from the counter row in one locked read and update.
 * drawNumber gets the column from counterColumn, the next value from advanced, and shapes the
 * result by schemeOf. Both drawing functions refuse to run outside a transaction, because the turn
 * they take must last until the caller commits the number with its claims.
 */
#include "transmittal/Numbering.h"

#include "common/SaveTurns.h"
#include "common/Sites.h"
#include "platform/fmt/Format.h"

#include <cmath>
#include <stdexcept>

namespace cd::transmittal {

Scheme schemeOf(const QString &site)
{
    if (site == QLatin1String(site::QJ) || site == QLatin1String(site::TXAV))
        return Scheme::Typed;
    if (site == QLatin1String(site::ZUNTA))
        return Scheme::YearSequence;
    if (site == QLatin1String(site::KLUV_Revised))
        return Scheme::FourCounters;
    return Scheme::Common;
}

// Empty means there is nothing to draw from, and drawNumber turns that into an error. With four
// counters the name is put together from two parts: refiled with option 2 gives
// RefiledNumCaseRate.
QString counterColumn(const Choices &c)
{
    switch (schemeOf(c.site)) {
    case Scheme::Typed: return {};
    case Scheme::YearSequence: return QStringLiteral("Sequence");
    case Scheme::Common: return c.refiled ? QStringLiteral("RefiledNum") : QStringLiteral("TransNum");
    case Scheme::FourCounters: break;
    }
    const QString kind = c.transTypeOption == 1 ? QStringLiteral("FFS")
                         : c.transTypeOption == 2 ? QStringLiteral("CaseRate")
                                                  : QString();
    if (kind.isEmpty())
        return {};
    return (c.refiled ? QStringLiteral("RefiledNum") : QStringLiteral("TransNum")) + kind;
}

QString advanced(const QString &counter)
{
    const auto value = fmt::readNumber(counter.trimmed());
    // The finite test also protects the cast below, which is undefined for an infinite value.
    if (!value || !std::isfinite(*value))
        throw NumberingError(QStringLiteral("The transmittal counter holds \"%1\", which is no number.").arg(counter));
    // The fraction is cut before adding, so "16.9" gives 17, not 18.
    return QString::number(static_cast<qint64>(std::trunc(*value)) + 1);
}

QString drawNumber(db::Database &db, const Choices &c)
{
    if (!db.inTransaction())
        throw std::logic_error("a transmittal number is drawn inside the generation's transaction");
    const Scheme scheme = schemeOf(c.site);
    const QString counter = counterColumn(c);
    if (counter.isEmpty())
        throw NumberingError(scheme == Scheme::FourCounters
                                 ? QStringLiteral("Choose Fee For Service or Case Rate for the transmittal number.")
                                 : QStringLiteral("This site types its transmittal numbers."));
    // The year is read along with the sequence under the same lock, so the later comparison uses a
    // value no other draw can change meanwhile.
    const QString read = scheme == Scheme::YearSequence ? QStringLiteral("Sequence, YearNow") : counter;
    // Held, the row is waited for as a claim's turn is: the windows paint
    // and say so meanwhile, and the wait is bounded.
    const db::Recordset rs = db.lockRows(QStringLiteral("SELECT %1 FROM Medicare.tbMedIndexNumber").arg(read));
    if (rs.isEmpty())
        throw NumberingError(QStringLiteral("The transmittal counter (Medicare.tbMedIndexNumber) has no row."));
    const QString stored = rs.text(counter);
    const QString next = advanced(stored);
    db.execute(QStringLiteral("UPDATE Medicare.tbMedIndexNumber SET %1 = ?").arg(counter), {next});
    // These counters hold the number to give out next: a stored "00123" is returned as it stands,
    // zeros included, and the row moves on to 124. The year scheme instead gives out the advanced
    // value, so a stored 15 in 2024 becomes 2024-16.
    if (scheme != Scheme::YearSequence)
        return stored.trimmed();

    // The year of the number is the server's now, not the one the
    // workstation read at start-up.
    const int year = db.serverNow().date().year();
    // YearNow is written only when missing or different; the sequence is not reset with it.
    if (rs.isNull(QStringLiteral("YearNow")) || rs.integer(QStringLiteral("YearNow")) != year)
        db.execute(QStringLiteral("UPDATE Medicare.tbMedIndexNumber SET YearNow = ?"), {year});
    return QStringLiteral("%1-%2").arg(year).arg(next);
}

QString LoadIndexNumber(db::Database &db, const QString &idNum)
{
    return db::Recordset::toText(
        db.scalar(QStringLiteral("SELECT IndexNumber FROM Medicare.tbMedPatient WHERE IDNum = ?"), {idNum.trimmed()}));
}

// The counter's turn must come before the procedure call. Taken after it, two generations could
// both have counted the day before either one waited. An answer without a row gives an empty text.
QString NextIndexNumber(db::Database &db, const QDate &transDate)
{
    if (!db.inTransaction())
        throw std::logic_error("an index number is drawn inside the generation's transaction");
    // Counted in the counter's turn: a generation at another workstation
    // counting the same day waits for this one and counts its number too.
    takeCounterTurn(db, QStringLiteral("Id"));
    const db::Recordset rs = db.call(QStringLiteral("Medicare..Medic_GetIndexNumber"), {transDate});
    return rs.isEmpty() ? QString() : rs.text(QStringLiteral("IndexNumber"));
}

} // namespace cd::transmittal
