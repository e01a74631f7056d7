/*
 * Reads and saves a claim's petty cash voucher, and supplies the membership name and refund amount
 * that go with it. The window calls noteVoucher before savedVoucher, so that a voucher saved
 * between the two calls counts as a change. saveVoucher then takes that same mark and replaces the
 * voucher through it.
 */
#include "followup/PettyCash.h"

#include "common/AdditionalClass.h"
#include "followup/ClaimFollowUp.h"
#include "followup/PaymentRules.h"
#include "platform/fmt/Format.h"

namespace cd::followup::pettycash {

QString membershipName(const QString &code)
{
    static const std::pair<const char *, const char *> names[] = {
        {"1", "SSS"}, {"2", "GSIS"}, {"3", "OWWA"}, {"4", "INDIGENT"}};
    for (const auto &[c, name] : names)
        if (code == QLatin1String(c))
            return QString::fromLatin1(name);
    return {};
}

// Two cases come to zero by different ways: a claim row whose TotalRefunded is null goes through
// COALESCE, and a claim without a row gives an empty recordset.
num::Currency refundable(db::Database &db, const QString &idNum)
{
    const db::Recordset rs = db.query(
        QStringLiteral("SELECT COALESCE(TotalRefunded, 0) AS TotalRefunded FROM Medicare.tbMedPatient WHERE IDNum = ?"),
        {idNum.trimmed()});
    return rs.isEmpty() ? num::Currency() : rs.money(QStringLiteral("TotalRefunded"));
}

QString refundText(num::Currency amount)
{
    return fmt::formatAmount(amount, QStringLiteral("#######00.00"));
}

std::optional<Voucher> savedVoucher(db::Database &db, const QString &idNum)
{
    const db::Recordset rs = db.call(QStringLiteral("medicare.dbo.Medic_GetPettycash"), {idNum.trimmed()});
    if (rs.isEmpty())
        return std::nullopt;
    return Voucher{rs.dateTime(QStringLiteral("DatePaid")).date(), rs.text(QStringLiteral("ORNumber")),
                   rs.text(QStringLiteral("paymentfor")), rs.text(QStringLiteral("Entry"))};
}

RecordMark noteVoucher(db::Database &db, const QString &idNum)
{
    const QString key = idNum.trimmed();
    RecordMark mark = RecordMark::ofClaim(key);
    mark.note(db, AdditionalClass::PettycashPart(key));
    return mark;
}

void saveVoucher(db::Database &db, RecordMark &mark, const QString &idNum, const Voucher &v)
{
    saveClaimRecord(db, mark, idNum.trimmed(), [&] {
        // A day the voucher holds already keeps its stored time of day.
        const db::Recordset stored = db.call(QStringLiteral("medicare.dbo.Medic_GetPettycash"), {idNum.trimmed()});
        // The voucher passed in carries a date without a time, so the time can come only from the
        // stored row. It is read here, inside the save, and not taken from what the window loaded
        // earlier. A claim with no voucher yet passes an invalid QDateTime as the stored day.
        const QDateTime paid =
            savedDay(stored.isEmpty() ? QDateTime() : stored.dateTime(QStringLiteral("DatePaid")), v.datePaid);
        modTemp::gAdditional().InsertPettycash(db, idNum, v.orNumber, dayText(paid), v.paymentFor, v.entry);
        return true;
    });
}

} // namespace cd::followup::pettycash
