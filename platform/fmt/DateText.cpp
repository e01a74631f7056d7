#include "platform/fmt/DateText.h"

#include <QtGlobal>

namespace cd::fmt {

namespace {
QString clockText(const QTime &t)
{
    const int h = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    return QStringLiteral("%1:%2:%3 %4")
        .arg(h)
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.second(), 2, 10, QLatin1Char('0'))
        .arg(t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}
} // namespace

QString generalDate(const QDateTime &value)
{
    if (!value.isValid())
        return {};
    const QTime t = value.time();
    if (value.date() == zeroDate())
        return clockText(t);
    if (t.hour() == 0 && t.minute() == 0 && t.second() == 0)
        return generalDate(value.date());
    return generalDate(value.date()) + u' ' + clockText(t);
}

QString generalDate(const QDate &value)
{
    if (!value.isValid())
        return {};
    if (value == zeroDate())
        return clockText(QTime(0, 0));
    return QStringLiteral("%1/%2/%3").arg(value.month()).arg(value.day()).arg(value.year());
}

QString ageInYears(const QDate &birth, const QDate &onDay)
{
    if (!birth.isValid() || !onDay.isValid() || birth > onDay)
        return {};
    int years = onDay.year() - birth.year();
    if (onDay.month() < birth.month() || (onDay.month() == birth.month() && onDay.day() < birth.day()))
        --years;
    return QString::number(years);
}

QString storageDateTime(const QDateTime &value)
{
    if (!value.isValid())
        return {};
    const int ms = value.time().msec();
    return value.toString(ms ? QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz") : QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

namespace {
bool digitsAt(const QString &s, int from, int count)
{
    for (int i = from; i < from + count; ++i)
        if (i >= s.size() || !s[i].isDigit())
            return false;
    return true;
}
int num(const QString &s, int from, int count)
{
    int v = 0;
    for (int i = from; i < from + count; ++i)
        v = v * 10 + s[i].digitValue();
    return v;
}
} // namespace

std::optional<QDateTime> parseStorageDateTime(const QString &s)
{
    // Cheap shape test first: most text read from the database is not a date.
    if (s.size() < 10 || s.size() > 26 || s[4] != u'-' || s[7] != u'-' || !digitsAt(s, 0, 4)
        || !digitsAt(s, 5, 2) || !digitsAt(s, 8, 2))
        return std::nullopt;
    const QDate d(num(s, 0, 4), num(s, 5, 2), num(s, 8, 2));
    if (!d.isValid())
        return std::nullopt;
    if (s.size() == 10)
        return QDateTime(d, QTime(0, 0));
    if (s.size() < 19 || (s[10] != u' ' && s[10] != u'T') || s[13] != u':' || s[16] != u':'
        || !digitsAt(s, 11, 2) || !digitsAt(s, 14, 2) || !digitsAt(s, 17, 2))
        return std::nullopt;
    int ms = 0;
    if (s.size() > 19) {
        if (s[19] != u'.' || s.size() == 20 || !digitsAt(s, 20, s.size() - 20))
            return std::nullopt;
        const QString frac = (s.mid(20) + QStringLiteral("00")).left(3);
        ms = frac.toInt();
    }
    const QTime t(num(s, 11, 2), num(s, 14, 2), num(s, 17, 2), ms);
    if (!t.isValid())
        return std::nullopt;
    return QDateTime(d, t);
}

void settleTimeZone()
{
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
}

} // namespace cd::fmt
