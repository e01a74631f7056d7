#include "platform/components/DoctorRows.h"

#include "platform/fmt/Format.h"

#include <algorithm>
#include <cmath>

namespace cd::doctors {

QString codeOf(const QString &column)
{
    return QStringLiteral("TRIM(%1)").arg(column);
}

QString namingCondition()
{
    return QStringLiteral("%1 = ? AND COALESCE(doccount, '') = ? AND COALESCE(DocType, '') = ?").arg(codeOf());
}

db::Params namingParams(const DoctorRow &row)
{
    // None is bound as an empty text, never as NULL, which names no row.
    const auto text = [](const QString &value) { return value.isEmpty() ? QStringLiteral("") : value; };
    return {text(row.code.trimmed()), text(row.count), text(row.role)};
}

QString rowCondition()
{
    return QStringLiteral("IDNum = ? AND ") + namingCondition();
}

db::Params rowParams(const QString &idNum, const DoctorRow &row)
{
    db::Params params{idNum};
    const db::Params naming = namingParams(row);
    params.insert(params.end(), naming.begin(), naming.end());
    return params;
}

qint64 rowsNamed(db::Database &db, const QString &idNum, const DoctorRow &row)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedDoctors WHERE ") + rowCondition(),
                     rowParams(idNum, row))
        .toLongLong();
}

std::vector<StoredRow> storedRows(db::Database &db, const QString &idNum)
{
    db::Recordset rs = db.query(
        QStringLiteral("SELECT %1 AS DocCode, COALESCE(doccount, '') AS doccount, COALESCE(DocType, '') AS DocType, "
                       "actualPF FROM Medicare.tbMedDoctors WHERE IDNum = ? AND DocCode IS NOT NULL ORDER BY 1, 2, 3")
            .arg(codeOf()),
        {idNum});
    std::vector<StoredRow> rows;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        rows.push_back({{rs.text(QStringLiteral("DocCode")), rs.text(QStringLiteral("doccount")),
                         rs.text(QStringLiteral("DocType"))},
                        rs.number(QStringLiteral("actualPF"))});
    return rows;
}

QString describe(const DoctorRow &row)
{
    const QString number =
        row.count.isEmpty() ? QStringLiteral("row without a number") : QStringLiteral("row ") + row.count;
    const QString role = row.role.isEmpty() ? QStringLiteral("without a role") : QStringLiteral("as ") + row.role;
    return number + u' ' + role;
}

QString describe(const StoredRow &stored)
{
    return QStringLiteral("%1 (%2)").arg(describe(stored.row), fmt::formatNumber(stored.fee, QStringLiteral("#,##0.00")));
}

QString nextRowNumber(const QStringList &storedNumbers)
{
    double greatest = 0;
    for (const QString &stored : storedNumbers)
        if (const auto n = fmt::readNumber(stored.trimmed()); n && std::isfinite(*n))
            greatest = std::max(greatest, std::floor(*n));
    return fmt::numberText(greatest + 1);
}

} // namespace cd::doctors
