/*
 * Turns dates into the general display form and the database's stored form, and reads the stored
 * form back. Display text is assembled in a fixed stack buffer and becomes a QString once, at the
 * end. Reading goes through one template for UTF-16 text and raw UTF-8 bytes, which rejects on
 * shape before it converts anything. An invalid date gives an empty text, and unreadable text
 * gives nullopt.
 */
#include "platform/fmt/DateText.h"

#include <QtGlobal>

namespace cd::fmt {

namespace {
// Writes digits into a small buffer: the general form is written for every
// date of a long list.
class Digits {
public:
    // Digits are produced from the last to the first and then put out reversed. Padding does not
    // count the sign: -5 with width 2 gives "-05". The width must not exceed the 12 places of the
    // local buffer.
    void number(int v, int width = 1)
    {
        char16_t rev[12];
        int n = 0;
        // Negated as unsigned, because the lowest int has no positive counterpart.
        unsigned u = v < 0 ? 0u - static_cast<unsigned>(v) : static_cast<unsigned>(v);
        do {
            rev[n++] = static_cast<char16_t>(u'0' + u % 10);
            u /= 10;
        } while (u);
        while (n < width)
            rev[n++] = u'0';
        if (v < 0)
            put(u'-');
        while (n)
            put(rev[--n]);
    }
    void put(char16_t c) { buf_[size_++] = c; }
    void date(const QDate &d)
    {
        number(d.month());
        put(u'/');
        number(d.day());
        put(u'/');
        number(d.year());
    }
    void clock(const QTime &t)
    {
        // Hours 0 and 12 both show as 12; 14 shows as 2, with PM from the test below.
        number(t.hour() % 12 == 0 ? 12 : t.hour() % 12);
        put(u':');
        number(t.minute(), 2);
        put(u':');
        number(t.second(), 2);
        put(u' ');
        put(t.hour() < 12 ? u'A' : u'P');
        put(u'M');
    }
    void appendTo(QString &out) const { out.append(reinterpret_cast<const QChar *>(buf_), size_); }
    QString text() const { return QString(reinterpret_cast<const QChar *>(buf_), size_); }

private:
    char16_t buf_[48];
    int size_ = 0;
};
} // namespace

void appendNumber(QString &out, int v, int width)
{
    Digits d;
    d.number(v, width);
    d.appendTo(out);
}

QString generalDate(const QDateTime &value)
{
    if (!value.isValid())
        return {};
    const QDate d = value.date();
    const QTime t = value.time();
    Digits out;
    if (d == zeroDate()) {
        out.clock(t);
        return out.text();
    }
    out.date(d);
    // Milliseconds are not looked at: 00:00:00.500 still shows the date alone.
    if (t.hour() != 0 || t.minute() != 0 || t.second() != 0) {
        out.put(u' ');
        out.clock(t);
    }
    return out.text();
}

QString generalDate(const QDate &value)
{
    if (!value.isValid())
        return {};
    Digits out;
    if (value == zeroDate())
        out.clock(QTime(0, 0));
    else
        out.date(value);
    return out.text();
}

QString ageInYears(const QDate &birth, const QDate &onDay)
{
    if (!birth.isValid() || !onDay.isValid() || birth > onDay)
        return {};
    int years = onDay.year() - birth.year();
    // The birthday is not reached yet: born 15 June 2000, on 14 June 2024 the difference of 24
    // becomes 23. Someone born on 29 February turns a year older on 1 March in common years.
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
// The stored form read from UTF-16 text or straight from the database's
// UTF-8 bytes, without building a text first.
template <typename Char>
std::optional<QDateTime> parseStored(const Char *s, qsizetype size)
{
    const auto digitsAt = [&](qsizetype from, qsizetype count) {
        for (qsizetype i = from; i < from + count; ++i)
            if (i >= size || s[i] < Char('0') || s[i] > Char('9'))
                return false;
        return true;
    };
    // Checks nothing itself; digitsAt must have accepted the same places before.
    const auto num = [&](qsizetype from, qsizetype count) {
        int v = 0;
        for (qsizetype i = from; i < from + count; ++i)
            v = v * 10 + static_cast<int>(s[i] - Char('0'));
        return v;
    };
    // Cheap shape test first: most text read from the database is not a date.
    if (size < 10 || size > 26 || s[4] != Char('-') || s[7] != Char('-') || !digitsAt(0, 4) || !digitsAt(5, 2)
        || !digitsAt(8, 2))
        return std::nullopt;
    const QDate d(num(0, 4), num(5, 2), num(8, 2));
    if (!d.isValid())
        return std::nullopt;
    if (size == 10)
        return QDateTime(d, QTime(0, 0));
    // A time without seconds, such as "2024-01-05 14:07", is refused here.
    if (size < 19 || (s[10] != Char(' ') && s[10] != Char('T')) || s[13] != Char(':') || s[16] != Char(':')
        || !digitsAt(11, 2) || !digitsAt(14, 2) || !digitsAt(17, 2))
        return std::nullopt;
    int ms = 0;
    if (size > 19) {
        // A point needs at least one digit after it. Digits past the third are checked but then
        // dropped, so ".9999" gives 999 ms.
        if (s[19] != Char('.') || size == 20 || !digitsAt(20, size - 20))
            return std::nullopt;
        // The first three decimals are the milliseconds ("5" is 500).
        for (qsizetype i = 20; i < 23; ++i)
            ms = ms * 10 + (i < size ? static_cast<int>(s[i] - Char('0')) : 0);
    }
    const QTime t(num(11, 2), num(14, 2), num(17, 2), ms);
    if (!t.isValid())
        return std::nullopt;
    return QDateTime(d, t);
}
} // namespace

std::optional<QDateTime> parseStorageDateTime(const QString &s)
{
    return parseStored(s.utf16(), s.size());
}

std::optional<QDateTime> parseStorageDateTime(const char *utf8, qsizetype size)
{
    // Bytes serve as characters because the stored form is pure ASCII; a byte of a longer UTF-8
    // sequence fails the tests.
    return parseStored(utf8, size);
}

void settleTimeZone()
{
    // A TZ already set is kept. Changing the environment is not safe while other threads read it,
    // hence the call before any are started.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
}

} // namespace cd::fmt
