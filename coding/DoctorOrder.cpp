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

int updateDoctorTypes(db::Database &db, const QString &idNum, const std::vector<DoctorOrderRow> &rows,
                      RecordMark &mark)
{
    int sent = 0;
    ClaimUnit t(db, idNum);
    mark.ensureUnchanged(db);
    for (const DoctorOrderRow &row : rows) {
        const QString category = doctorCategory(row.order);
        if (category.isEmpty())
            continue;
        db.call(QStringLiteral("Medicare..Medic_UpdateDoctorType"),
                {idNum, row.docCode.trimmed(), category, row.order.trimmed()});
        ++sent;
    }
    mark.commit(db, t);
    return sent;
}

} // namespace cd::coding
