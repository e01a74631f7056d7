#include "computation/NewRates.h"

#include "platform/db/DbError.h"
#include "platform/fmt/Format.h"

#include <stdexcept>

namespace cd::computation {

namespace {

// The applied date as a value to bind; none for an empty text, which no
// row's date equals.
std::optional<QDateTime> appliedOn(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    const std::optional<QDateTime> date = fmt::readDate(t);
    if (!date)
        throw db::DbError(QStringLiteral("The date '%1' is not a date").arg(text));
    return QDateTime(date->date(), QTime(0, 0));
}

} // namespace

double clsNewRates::ORRates(int index) const
{
    if (index < 0 || index >= static_cast<int>(orRates_.size()))
        throw std::out_of_range("Subscript out of range");
    return orRates_[static_cast<size_t>(index)];
}

bool clsNewRates::LoadNewRates(db::Database &db, const QString &caseType, const QString &memberType,
                               const QString &appliedDate)
{
    // A member type the schedule has no ceilings for takes the employed
    // members' ("1"); the caller's own value is left as it is.
    QString type = memberType;
    const db::Recordset exists = db.query(
        QStringLiteral("SELECT 1 AS Found FROM Medicare.tbMedNewRates WHERE Type = ? AND Category = ?") + db.sql().limit(1),
        {type, caseType});
    if (exists.isEmpty())
        type = QStringLiteral("1");

    const std::optional<QDateTime> applied = appliedOn(appliedDate);
    bool found = false;
    if (applied) {
        const db::Recordset rs = db.query(
            QStringLiteral("SELECT COALESCE(RoomAndBoard, 0) AS RoomAndBoard, COALESCE(Drugs, 0) AS Drugs, "
                           "COALESCE(Others, 0) AS Others FROM Medicare.tbMedNewRates "
                           "WHERE Type = ? AND Category = ? AND AppliedDate = ?") +
                db.sql().limit(1),
            {type, caseType, *applied});
        if (!rs.isEmpty()) {
            roomAndBoard_ = rs.number(QStringLiteral("RoomAndBoard"));
            drugs_ = rs.number(QStringLiteral("Drugs"));
            others_ = rs.number(QStringLiteral("Others"));
            found = true;
        }
    }

    // This load's count, never one left by another claim.
    orCount_ = static_cast<qint16>(
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedNewORRates WHERE Type = ?"), {type}).toLongLong());

    // The bands' fees are the schedule's own (type "1") whatever the member
    // type; a band without a row at the applied date pays 0.
    for (size_t i = 0; i < kBands.size(); ++i) {
        double fee = 0;
        if (applied) {
            const db::Recordset rs = db.query(
                QStringLiteral("SELECT COALESCE(RUVRate, 0) AS RUVRate FROM Medicare.tbMedNewORRates "
                               "WHERE FromRUV = ? AND ToRUV = ? AND Type = ? AND AppliedDate = ?") +
                    db.sql().limit(1),
                {kBands[i].from, kBands[i].to, QString::fromLatin1(kFeeType), *applied});
            if (!rs.isEmpty())
                fee = rs.number(QStringLiteral("RUVRate"));
        }
        orRates_[i + 1] = fee;
    }
    return found;
}

clsNewRates &gNewRates()
{
    static clsNewRates rates;
    return rates;
}

} // namespace cd::computation
