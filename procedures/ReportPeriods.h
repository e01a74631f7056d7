#pragma once
// The periods the report menu's procedures select by: the first moment of
// the first day and of the day after the last, so that a period covers its
// last day whole whatever the time of a discharge; a month whole.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <vector>

namespace cd::report_periods {

struct Span {
    QDateTime from;
    QDateTime before;
};

inline Span days(const QDate &first, const QDate &last)
{
    return {QDateTime(first, QTime(0, 0)), QDateTime(last.addDays(1), QTime(0, 0))};
}

inline Span monthOf(const QDate &day)
{
    const QDate first(day.year(), day.month(), 1);
    return days(first, first.addMonths(1).addDays(-1));
}

// A membership type argument: "0", empty or none for every type.
inline bool everyType(const QString &code)
{
    return code.isEmpty() || code == QLatin1String("0");
}

// Narrows a statement over the claims `p` to one membership type, where one
// is given: its condition joined to the WHERE the statement ends with.
inline void narrowToType(QString &sql, std::vector<QVariant> &params, const QString &memberType)
{
    if (everyType(memberType))
        return;
    sql += QStringLiteral(" AND p.MemberType = ?");
    params.push_back(memberType);
}

// The aging bands of the reports: within 30 days, 31 to 60, 61 to 90, 91 to
// 180 and over 180, numbered 0 to 4.
inline int agingBand(qint64 days)
{
    if (days <= 30)
        return 0;
    if (days <= 60)
        return 1;
    if (days <= 90)
        return 2;
    return days <= 180 ? 3 : 4;
}

} // namespace cd::report_periods
