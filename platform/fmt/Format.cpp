/*
 * Formats numbers and dates by mask or pattern, and reads typed text back into numbers, amounts,
 * flags and dates. Numbers go through Decimal in both directions, so rounding and digit layout
 * work on decimal digits rather than on binary fractions. A number mask is parsed on each use,
 * while a date pattern is compiled into parts and cached per thread. Reading is strict, the whole
 * trimmed text having to match, except in leadingNumber, which takes what it can from the front.
 * Without a mask or pattern, the plain number text or the general date is used.
 */
#include "platform/fmt/Format.h"

#include <QHash>

#include "platform/num/Decimal.h"
#include "platform/num/NumError.h"

#include <QRegularExpression>
#include <cmath>
#include <string>

namespace cd::fmt {

using num::Decimal;
using num::Rounding;

namespace {

// ---------------------------------------------------------------- masks

struct NumberMask {
    QString prefix;
    QString suffix;
    int wholeMin = 0; // whole digits always shown (from the first "0" on)
    bool grouping = false;
    bool point = false;
    int fracMin = 0; // decimals always shown (up to the last "0")
    int fracMax = 0; // decimals of the mask: the place the value rounds to
};

// Walks the mask once through prefix, whole digits, decimals and suffix, never going back.
// "#,##0.00" gives wholeMin 1 (four places, the first "0" being the fourth), grouping on, and two
// decimals both always shown. Once the suffix has begun, "0" and "#" are ordinary text.
NumberMask parseMask(const QString &mask)
{
    NumberMask m;
    enum { Prefix, Whole, Fraction, Suffix } phase = Prefix;
    int wholeCount = 0;
    int firstZero = -1;
    const auto literal = [&](QChar c) { (phase == Prefix ? m.prefix : m.suffix) += c; };
    for (int i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        // A backslash takes the next character literally, even "0" or "#". Like a quote, it ends
        // the number part, so the literal goes to the suffix; before the number it stays in the
        // prefix.
        if (c == u'\\') {
            if (phase == Whole || phase == Fraction)
                phase = Suffix;
            if (++i < mask.size())
                literal(mask[i]);
            continue;
        }
        if (c == u'"') {
            if (phase == Whole || phase == Fraction)
                phase = Suffix;
            for (++i; i < mask.size() && mask[i] != u'"'; ++i)
                literal(mask[i]);
            continue;
        }
        const bool placeholder = c == u'0' || c == u'#';
        if (phase == Prefix && (placeholder || c == u'.'))
            phase = Whole;
        if (phase == Whole) {
            if (placeholder) {
                // Only the first "0" counts: each place after it is shown as well, even one
                // written as "#".
                if (c == u'0' && firstZero < 0)
                    firstZero = wholeCount;
                ++wholeCount;
                continue;
            }
            if (c == u',') {
                m.grouping = true;
                continue;
            }
            if (c == u'.') {
                m.point = true;
                phase = Fraction;
                continue;
            }
            phase = Suffix;
        } else if (phase == Fraction) {
            if (placeholder) {
                ++m.fracMax;
                // Moves on with each "0", so "0.0##" keeps one decimal and allows three.
                if (c == u'0')
                    m.fracMin = m.fracMax;
                continue;
            }
            // A comma among the decimals is dropped without ending the number.
            if (c == u',')
                continue;
            phase = Suffix;
        }
        literal(c);
    }
    m.wholeMin = firstZero < 0 ? 0 : wholeCount - firstZero;
    return m;
}

// Lays a value out by its mask: 1234.5 under "#,##0.00" gives "1,234.50". The whole digits are
// never cut, however few places the mask has.
QString render(const Decimal &value, const QString &mask)
{
    const NumberMask m = parseMask(mask);
    // Rounding comes before the digits are split, so a carry reaches the whole part and its
    // grouping: 999.999 under "#,##0.00" gives "1,000.00".
    const Decimal r = value.rounded(m.fracMax, Rounding::HalfAwayFromZero);
    std::string whole = r.wholeDigits();
    if (static_cast<int>(whole.size()) < m.wholeMin)
        whole.insert(0, static_cast<std::size_t>(m.wholeMin) - whole.size(), '0');
    // Inserting from the right keeps the positions still to come valid: 1234567 gets a comma at 4,
    // then at 1.
    if (m.grouping)
        for (int k = static_cast<int>(whole.size()) - 3; k > 0; k -= 3)
            whole.insert(static_cast<std::size_t>(k), 1, ',');
    std::string frac = r.fractionDigits(m.fracMax);
    // Optional zeros go, required ones stay: 2.5 under "0.0##" starts as "500" and ends as "5".
    while (static_cast<int>(frac.size()) > m.fracMin && frac.back() == '0')
        frac.pop_back();
    QString out;
    // Tested on the rounded value, so that -0.004 under "0.00" does not show a minus. The sign
    // stands before the prefix: "-$5.00" rather than "$-5.00".
    if (r.isNegative() && !r.isZero())
        out += u'-';
    out += m.prefix;
    out += QString::fromLatin1(whole.data(), static_cast<qsizetype>(whole.size()));
    // The point stays even when all decimals were dropped: 5 under "0.##" gives "5.".
    if (m.point) {
        out += u'.';
        out += QString::fromLatin1(frac.data(), static_cast<qsizetype>(frac.size()));
    }
    out += m.suffix;
    return out;
}

// The shortest form of a number without a mask: no grouping and no trailing zeros. Very large or
// very small values take an exponent of at least two digits, so 0.00001 becomes "1E-05".
QString plainText(const Decimal &d)
{
    if (d.isZero())
        return QStringLiteral("0");
    const std::string &digits = d.significantDigits();
    const int e = d.leadingExponent();
    std::string out = d.isNegative() ? "-" : "";
    if (e >= Decimal::DoubleDigits || e < -4) {
        out += digits[0];
        if (digits.size() > 1)
            out += '.' + digits.substr(1);
        const int a = std::abs(e);
        out += e < 0 ? "E-" : "E+";
        if (a < 10)
            out += '0';
        out += std::to_string(a);
    } else {
        const std::string whole = d.wholeDigits();
        out += whole.empty() ? "0" : whole;
        // The digits left after the units place. 12.5 has digits "125" and exponent 1, giving 3 -
        // 1 - 1 = 1 decimal; 0.05 has "5" and -2, giving 2; 1200 has "12" and 3, which is below
        // zero and gives none.
        const int decimals = std::max(0, static_cast<int>(digits.size()) - 1 - e);
        if (decimals > 0)
            out += '.' + d.fractionDigits(decimals);
    }
    return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

// ---------------------------------------------------------------- reading numbers

struct Scanned {
    int end = 0;      // index after the number
    bool ok = false;  // at least one digit
    std::string plain; // the number without separators, for Decimal::parse
};

// The range check lets callers look several characters ahead without testing the length. Only
// ASCII digits pass, since callers narrow them to char.
bool isDigit(const QString &s, int i)
{
    return i >= 0 && i < s.size() && s[i] >= u'0' && s[i] <= u'9';
}

// Sign, digits with thousands separators between groups of three, a point,
// digits, an exponent; starting at `from`. Stops before the first character
// that cannot continue the number.
Scanned scanNumber(const QString &s, int from)
{
    Scanned r;
    int i = from;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) {
        if (s[i] == u'-')
            r.plain += '-';
        ++i;
    }
    int digits = 0;
    int run = 0;
    for (; isDigit(s, i); ++i, ++digits, ++run)
        r.plain += static_cast<char>(s[i].unicode());
    // Separators count only after a first group of one to three digits, each followed by exactly
    // three more. "1,234" reads as 1234, while "12,34" and "1,2345" stop at the comma.
    if (run >= 1 && run <= 3) {
        while (i < s.size() && s[i] == u',' && isDigit(s, i + 1) && isDigit(s, i + 2) && isDigit(s, i + 3)
               && !isDigit(s, i + 4)) {
            for (int k = 1; k <= 3; ++k)
                r.plain += static_cast<char>(s[i + k].unicode());
            digits += 3;
            i += 4;
        }
    }
    if (i < s.size() && s[i] == u'.') {
        r.plain += '.';
        for (++i; isDigit(s, i); ++i, ++digits)
            r.plain += static_cast<char>(s[i].unicode());
    }
    // A lone sign or point is no number, yet ".5" and "5." are, since digits on either side count.
    if (digits == 0)
        return Scanned{from, false, {}};
    if (i < s.size() && QStringLiteral("eEdD").contains(s[i])) {
        int j = i + 1;
        std::string exp = "e";
        if (j < s.size() && (s[j] == u'-' || s[j] == u'+'))
            exp += static_cast<char>(s[j++].unicode());
        // The exponent is taken only when a digit follows; otherwise the number ends before the
        // letter and "12days" reads as 12. "D" is accepted like "E" and passed on as "e".
        if (isDigit(s, j)) {
            for (; isDigit(s, j); ++j)
                exp += static_cast<char>(s[j].unicode());
            r.plain += exp;
            i = j;
        }
    }
    r.end = i;
    r.ok = true;
    return r;
}

std::optional<Decimal> readDecimal(const QString &text)
{
    const QString t = text.trimmed();
    const Scanned s = scanNumber(t, 0);
    // Text left over after the number makes the whole unreadable, so "12 kg" gives nothing.
    if (!s.ok || s.end != t.size())
        return std::nullopt;
    return Decimal::parse(s.plain);
}

// ---------------------------------------------------------------- dates

const char *const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};
// Starts with Monday, to match QDate::dayOfWeek, which counts Monday as 1.
const char *const kDays[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

// The 12-hour marker at position i of a pattern, if one starts there.
struct Marker {
    int length = 0;
    QLatin1String am, pm;
};

// The case of the first letter decides that of the output for "AM/PM" and "A/P"; "AMPM" always
// writes capitals. The position must lie inside the pattern.
Marker markerAt(const QString &p, int i)
{
    const auto at = [&](const char *text) {
        const qsizetype n = static_cast<qsizetype>(qstrlen(text));
        return i + n <= p.size() && QStringView(p).mid(i, n).compare(QLatin1String(text), Qt::CaseInsensitive) == 0;
    };
    const QChar first = p[i];
    if (first != u'a' && first != u'A')
        return {};
    if (at("AM/PM")) {
        const bool lower = first.isLower();
        return {5, lower ? QLatin1String("am") : QLatin1String("AM"), lower ? QLatin1String("pm") : QLatin1String("PM")};
    }
    if (at("AMPM"))
        return {4, QLatin1String("AM"), QLatin1String("PM")};
    if (at("A/P")) {
        const bool lower = first.isLower();
        return {3, lower ? QLatin1String("a") : QLatin1String("A"), lower ? QLatin1String("p") : QLatin1String("P")};
    }
    return {};
}

// A pattern read once into its parts: a list formats thousands of dates
// with the same pattern.
struct DatePart {
    enum Kind { Literal, Day, DayName, General, Month, MonthName, Minute, Year, DayOfYear, Hour, Second, AmPm };
    Kind kind = Literal;
    int width = 1;      // digits, or 3 for a short name and 4 for a full one, or 2/4 for the year
    QString text;       // a literal
    QLatin1String am, pm;
};

struct CompiledPattern {
    std::vector<DatePart> parts;
    bool twelveHour = false;
};

// Works in two passes. The first only finds out whether a 12-hour marker occurs anywhere, since it
// changes how hours are written even when they stand before it. The second splits the pattern into
// parts.
CompiledPattern compilePattern(const QString &p)
{
    CompiledPattern c;
    for (int i = 0; i < p.size(); ++i) {
        // Escaped and quoted text is skipped just as in the second pass, so an "AM/PM" in quotes
        // does not switch the clock to 12 hours.
        if (p[i] == u'\\') {
            ++i;
        } else if (p[i] == u'"') {
            for (++i; i < p.size() && p[i] != u'"'; ++i) {
            }
        } else if (markerAt(p, i).length) {
            c.twelveHour = true;
        }
    }
    // Neighbouring literals join into one part, which keeps the list short.
    auto literal = [&c](QStringView text) {
        if (c.parts.empty() || c.parts.back().kind != DatePart::Literal)
            c.parts.push_back({DatePart::Literal, 1, {}, {}, {}});
        c.parts.back().text += text;
    };
    bool afterHour = false; // an "m" right after an hour is minutes
    for (int i = 0; i < p.size();) {
        const QChar ch = p[i];
        if (ch == u'\\') {
            if (i + 1 < p.size())
                literal(QStringView(p).mid(i + 1, 1));
            i += 2;
            continue;
        }
        if (ch == u'"') {
            const int from = ++i;
            while (i < p.size() && p[i] != u'"')
                ++i;
            literal(QStringView(p).mid(from, i - from));
            ++i;
            continue;
        }
        // Tested before the runs of letters, or the "m" in "AM/PM" would be taken for a month or
        // minutes.
        if (const Marker mk = markerAt(p, i); mk.length) {
            c.parts.push_back({DatePart::AmPm, 1, {}, mk.am, mk.pm});
            i += mk.length;
            continue;
        }
        const QChar lc = ch.toLower();
        int run = 1;
        while (i + run < p.size() && p[i + run].toLower() == lc)
            ++run;
        int used = run;
        bool hour = false;
        DatePart part;
        switch (lc.unicode()) {
        case 'd':
            // Exactly five are the general date. Six are read as "dddd" and then "dd", because a
            // part takes at most four and the rest is scanned anew.
            if (run == 5) {
                part.kind = DatePart::General;
            } else {
                used = std::min(run, 4);
                part.kind = used <= 2 ? DatePart::Day : DatePart::DayName;
                part.width = used;
            }
            break;
        case 'm':
            // "mm/dd/yyyy hh:mm" therefore gives a month first and minutes last. Three or more
            // letters are a month name even after an hour.
            if (afterHour && run <= 2) {
                part.kind = DatePart::Minute;
                part.width = run;
            } else {
                used = std::min(run, 4);
                part.kind = used <= 2 ? DatePart::Month : DatePart::MonthName;
                part.width = used;
            }
            break;
        case 'n':
            used = std::min(run, 2);
            part.kind = DatePart::Minute;
            part.width = used;
            break;
        case 'y':
            // Three letters split into a two-digit year and then a single "y", the day of the
            // year.
            if (run >= 4) {
                used = 4;
                part.kind = DatePart::Year;
                part.width = 4;
            } else if (run >= 2) {
                used = 2;
                part.kind = DatePart::Year;
                part.width = 2;
            } else {
                part.kind = DatePart::DayOfYear;
            }
            break;
        case 'h':
            used = std::min(run, 2);
            part.kind = DatePart::Hour;
            part.width = used;
            hour = true;
            break;
        case 's':
            used = std::min(run, 2);
            part.kind = DatePart::Second;
            part.width = used;
            break;
        default:
            literal(QStringView(p).mid(i, run));
            i += run;
            continue; // literals keep an hour's hold on a following "m" ("hh:mm")
        }
        c.parts.push_back(std::move(part));
        // Each part other than a literal or a marker sets this anew, so in "hh:nn mm" the last
        // part is the month.
        afterHour = hour;
        i += used;
    }
    return c;
}

// The reference points into the cache, and the next call on the same thread may move or clear the
// entries: use it up before asking for another pattern. Being per thread, the cache needs no lock.
const CompiledPattern &compiled(const QString &p)
{
    // The program uses a handful of patterns; the cache is kept small anyway.
    thread_local QHash<QString, CompiledPattern> cache;
    auto it = cache.constFind(p);
    if (it != cache.constEnd())
        return *it;
    if (cache.size() >= 64)
        cache.clear();
    return *cache.insert(p, compilePattern(p));
}

// Needs a valid date: the name tables are indexed by its month and weekday less one. The callers
// return early for an invalid one.
QString applyPattern(const QDate &d, const QTime &t, const QString &p)
{
    const CompiledPattern &c = compiled(p);
    QString out;
    out.reserve(p.size() + 8);
    for (const DatePart &part : c.parts) {
        switch (part.kind) {
        case DatePart::Literal:
            out += part.text;
            break;
        case DatePart::Day:
            appendNumber(out, d.day(), part.width);
            break;
        case DatePart::DayName:
            // A length of -1 takes the whole name; width 3 takes "Mon".
            out += QLatin1String(kDays[d.dayOfWeek() - 1]).left(part.width == 3 ? 3 : -1);
            break;
        case DatePart::General:
            appendNumber(out, d.month());
            out += u'/';
            appendNumber(out, d.day());
            out += u'/';
            appendNumber(out, d.year());
            break;
        case DatePart::Month:
            appendNumber(out, d.month(), part.width);
            break;
        case DatePart::MonthName:
            out += QLatin1String(kMonths[d.month() - 1]).left(part.width == 3 ? 3 : -1);
            break;
        case DatePart::Minute:
            appendNumber(out, t.minute(), part.width);
            break;
        case DatePart::Year:
            // The padding restores the zero that the remainder loses: 2005 gives 5, written "05".
            appendNumber(out, part.width == 4 ? d.year() : d.year() % 100, part.width);
            break;
        case DatePart::DayOfYear:
            appendNumber(out, d.dayOfYear());
            break;
        case DatePart::Hour: {
            int h = t.hour();
            if (c.twelveHour) {
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            appendNumber(out, h, part.width);
            break;
        }
        case DatePart::Second:
            appendNumber(out, t.second(), part.width);
            break;
        case DatePart::AmPm:
            out += t.hour() < 12 ? part.am : part.pm;
            break;
        }
    }
    return out;
}

// Takes the full English name or its first three letters in any case. Anything between, such as
// "Sept", gives 0, which readDate refuses.
int monthByName(const QString &name)
{
    for (int m = 0; m < 12; ++m) {
        const QString full = QString::fromLatin1(kMonths[m]);
        if (name.compare(full, Qt::CaseInsensitive) == 0 || name.compare(full.left(3), Qt::CaseInsensitive) == 0)
            return m + 1;
    }
    return 0;
}

// "h:mm[:ss[.ff]] [AM|PM|A|P]"; an invalid QTime when the text is not a time.
QTime readTime(const QString &hour, const QString &minute, const QString &second, const QString &fraction,
               const QString &marker)
{
    int h = hour.toInt();
    if (!marker.isEmpty()) {
        // With a marker the hour must be 1 to 12, so "14:07 PM" is refused rather than read as
        // 14:07.
        if (h < 1 || h > 12)
            return {};
        const bool pm = marker.startsWith(u'p', Qt::CaseInsensitive);
        // The remainder puts 12 AM at 0 and 12 PM at 12; 2 PM becomes 14.
        h = (h % 12) + (pm ? 12 : 0);
    }
    // Pads to three places before converting: "5" is 500 ms and "99" is 990 ms.
    const int ms = fraction.isEmpty() ? 0 : (fraction + QStringLiteral("00")).left(3).toInt();
    return QTime(h, minute.toInt(), second.isEmpty() ? 0 : second.toInt(), ms);
}

} // namespace

// ---------------------------------------------------------------- numbers to text

QString formatNumber(double value, const QString &mask)
{
    // Infinity and NaN give an empty text here, with or without a mask, while numberText writes
    // them out.
    if (!std::isfinite(value))
        return {};
    if (mask.isEmpty())
        return numberText(value);
    return render(Decimal::fromDouble(value), mask);
}

QString formatAmount(num::Currency value, const QString &mask)
{
    if (mask.isEmpty())
        return numberText(value);
    return render(value.toDecimal(), mask);
}

QString formatText(const QString &text, const QString &mask)
{
    if (text.isEmpty() || mask.isEmpty())
        return text;
    const auto d = readDecimal(text);
    // Text that is not a number comes back unchanged, so a mask can be applied to a column of
    // mixed content.
    return d ? render(*d, mask) : text;
}

QString numberText(double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    return plainText(Decimal::fromDouble(value));
}

QString numberText(num::Currency value)
{
    return plainText(value.toDecimal());
}

// ---------------------------------------------------------------- dates to text

QString formatDate(const QDateTime &value, const QString &pattern)
{
    if (!value.isValid())
        return {};
    if (pattern.isEmpty())
        return generalDate(value);
    return applyPattern(value.date(), value.time(), pattern);
}

QString formatDate(const QDate &value, const QString &pattern)
{
    if (!value.isValid())
        return {};
    if (pattern.isEmpty())
        return generalDate(value);
    return applyPattern(value, QTime(0, 0), pattern);
}

QString rangeEnd(const QDate &lastDay)
{
    if (!lastDay.isValid())
        return {};
    // Reads back through readDate as the same moment that rangeEndTime gives, 990 ms into the last
    // second.
    return formatDate(lastDay, QStringLiteral("mm/dd/yyyy")) + QStringLiteral(" 23:59:59.99");
}

QDateTime rangeEndTime(const QDate &lastDay)
{
    if (!lastDay.isValid())
        return {};
    return QDateTime(lastDay, QTime(23, 59, 59, 990));
}

// ---------------------------------------------------------------- text to numbers

std::optional<double> readNumber(const QString &text)
{
    const auto d = readDecimal(text);
    if (!d)
        return std::nullopt;
    const double v = d->toDouble();
    // Digits may be well formed and still exceed what a double holds; such text counts as
    // unreadable.
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<num::Currency> readAmount(const QString &text)
{
    const auto d = readDecimal(text);
    if (!d)
        return std::nullopt;
    // Ties go to the even fourth decimal: "1.00005" becomes 1.0000 and "1.00015" becomes 1.0002.
    // This differs from the masks, which round ties away from zero.
    const auto raw = d->rounded(4, Rounding::HalfEven).toScaled(4);
    if (!raw)
        return std::nullopt;
    return num::Currency::fromRaw(*raw);
}

// Reads the number at the front and ignores what follows; text that starts with none gives 0.
double leadingNumber(const QString &text)
{
    QString s;
    s.reserve(text.size());
    // Blanks are removed everywhere, not only in front, so "12 34 Main" reads as 1234.
    for (const QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'\n')
            s += c;
    const Scanned n = scanNumber(s, 0);
    if (!n.ok)
        return 0.0;
    const double v = Decimal::parse(n.plain)->toDouble();
    // Unlike readNumber, a value too large for a double throws, since 0 already stands for "no
    // number".
    if (!std::isfinite(v))
        throw num::OverflowError();
    return v;
}

std::optional<bool> readFlag(const QString &text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    // Any number other than zero is true, "-1" included, and "0.0" is false. Words such as "yes",
    // and empty text, give nullopt.
    if (const auto n = readNumber(t))
        return *n != 0.0;
    return std::nullopt;
}

// ---------------------------------------------------------------- text to dates

std::optional<QDateTime> readDate(const QString &text)
{
    const QString s = text.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    // Goes first as the cheapest test, needing no regular expression. Text it refuses may still
    // match below: "2024-01-05 14:07" has no seconds and is read by the year-first pattern.
    if (auto stored = parseStorageDateTime(s))
        return stored;

    // Holds five groups: hour, minute, second, fraction and marker. Adding or removing one shifts
    // the indexes passed to readTime below.
    static const QString time = QStringLiteral(
        R"((\d{1,2}):(\d{2})(?::(\d{2})(?:\.(\d{1,3}))?)?\s*(AM|PM|A|P)?)");
    // The back reference demands the same separator twice, so "1/5-2024" does not match. Being
    // static, the patterns are compiled once.
    static const QRegularExpression monthFirst(
        QStringLiteral(R"(^(\d{1,2})([/-])(\d{1,2})\2(\d{4}|\d{2})(?:\s+%1)?$)").arg(time),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression yearFirst(
        QStringLiteral(R"(^(\d{4})([/-])(\d{1,2})\2(\d{1,2})(?:\s+%1)?$)").arg(time),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression named(
        QStringLiteral(R"(^([A-Za-z]+)\.?\s+(\d{1,2}),?\s+(\d{4})(?:\s+%1)?$)").arg(time),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression timeOnly(QStringLiteral("^%1$").arg(time),
                                             QRegularExpression::CaseInsensitiveOption);

    // t is the group where the time begins, which depends on how many groups the date takes before
    // it.
    int year = 0, month = 0, day = 0, t = 0;
    QRegularExpressionMatch m;
    if ((m = monthFirst.match(s)).hasMatch()) {
        month = m.captured(1).toInt();
        day = m.captured(3).toInt();
        year = m.captured(4).toInt();
        // Two-digit years fall in 1930 to 2029: "29" is 2029 and "30" is 1930.
        if (m.captured(4).size() == 2)
            year += year < 30 ? 2000 : 1900;
        t = 5;
    } else if ((m = yearFirst.match(s)).hasMatch()) {
        year = m.captured(1).toInt();
        month = m.captured(3).toInt();
        day = m.captured(4).toInt();
        t = 5;
    } else if ((m = named.match(s)).hasMatch()) {
        month = monthByName(m.captured(1));
        day = m.captured(2).toInt();
        year = m.captured(3).toInt();
        t = 4;
    } else if ((m = timeOnly.match(s)).hasMatch()) {
        // A time alone is placed on the zero date, so generalDate shows it again as a time only.
        const QDate z = zeroDate();
        year = z.year();
        month = z.month();
        day = z.day();
        t = 1;
    } else {
        return std::nullopt;
    }
    const QDate date(year, month, day);
    // The patterns check only digit counts; impossible days such as 2/30 and unknown month names
    // are caught here.
    if (month == 0 || !date.isValid())
        return std::nullopt;
    QTime clock(0, 0);
    // Without a time the group is not captured and the clock stays at midnight. A time that is
    // present but impossible, such as 25:00, refuses the whole text instead of dropping the time.
    if (m.hasCaptured(t)) {
        clock = readTime(m.captured(t), m.captured(t + 1), m.captured(t + 2), m.captured(t + 3), m.captured(t + 4));
        if (!clock.isValid())
            return std::nullopt;
    }
    return QDateTime(date, clock);
}

} // namespace cd::fmt
