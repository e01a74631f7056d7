#include "coding/DoctorOrder.h"

#include "common/SaveTurns.h"
#include <array>

namespace cd::coding {

QString doctorCategory(const QString &order)
{
    static const std::array<const char *, 12> codes = {"P",  "S",  "A",  "P2", "S2", "A2",
                                                       "P3", "S3", "A3", "P4", "S4", "A4"};
    for (size_t i = 0; i < codes.size(); ++i)
        if (order == QString::number(i + 1))
            return QString::fromLatin1(codes[i]);
    return {};
}

RecordMark doctorOrderMark(db::Database &db, const QString &idNum)
{
    RecordMark mark = RecordMark::ofClaim(idNum);
    mark.note(db, {QStringLiteral("Medicare.tbMedDoctors"),
                   {QStringLiteral("DocCode"), QStringLiteral("DocType"), QStringLiteral("DocOrder")},
                   QStringLiteral("IDNum = ?"),
                   {idNum.trimmed()}});
    return mark;
}

DoctorTypesUpdated updateDoctorTypes(db::Database &db, const QString &idNum, const std::vector<DoctorOrderRow> &rows,
                                     RecordMark &mark)
{
    DoctorTypesUpdated updated;
    ClaimUnit t(db, idNum);
    mark.ensureUnchanged(db);
    for (const DoctorOrderRow &row : rows) {
        const QString category = doctorCategory(row.order);
        if (category.isEmpty())
            continue;
        // Each order lands on the one row the clerk typed it on.
        const qint64 found = db.scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedDoctors WHERE ") +
                                           doctors::rowCondition(),
                                       doctors::rowParams(idNum, row.row))
                                 .toLongLong();
        if (found != 1) {
            const QString doctor = row.row.code.trimmed();
            updated.refused =
                found == 0 ? QStringLiteral("The row of %1 listed here is no longer on this claim; nothing was saved.")
                                 .arg(doctor)
                           : QStringLiteral("%1's row %2 cannot be told from another row of his on this claim; "
                                            "nothing was saved.")
                                 .arg(doctor, row.row.count);
            updated.sent = 0;
            return updated;
        }
        db.call(QStringLiteral("Medicare..Medic_UpdateDoctorType"),
                {idNum, row.row.code.trimmed(), category, row.order.trimmed(), row.row.count, row.row.role});
        ++updated.sent;
    }
    mark.commit(db, t);
    return updated;
}

} // namespace cd::coding
