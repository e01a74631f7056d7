#include "platform/components/DoctorRows.h"

#include "platform/fmt/Format.h"

#include <algorithm>
#include <cmath>

namespace cd::doctors {

QString codeOf(const QString &column)
{
    return QStringLiteral("TRIM(%1)").arg(column);
}

QString rowCondition()
{
    return QStringLiteral("IDNum = ? AND %1 = ? AND doccount = ? AND COALESCE(DocType, '') = ?").arg(codeOf());
}

db::Params rowParams(const QString &idNum, const DoctorRow &row)
{
    return {idNum, row.code.trimmed(), row.count, row.role};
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
