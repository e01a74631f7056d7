#include "platform/components/Encryption.h"

#include <QSettings>

namespace cd::modEncryption {

namespace {

ScrambleSettings &store()
{
    static ScrambleSettings s;
    return s;
}

QString hex2(int value)
{
    // Right-aligned in two characters: a value below 16 is a blank and one digit.
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char(' ')).toUpper();
}

// Leading hexadecimal digits, blanks ignored; the first other character ends
// the number; no digit at all reads as 0. Never fails.
int readHex(const QString &text)
{
    int value = 0;
    for (const QChar c : text) {
        if (c == u' ')
            continue;
        const int digit = QStringLiteral("0123456789ABCDEF").indexOf(c.toUpper());
        if (digit < 0)
            break;
        value = value * 16 + digit;
    }
    return value;
}

// Codes 0x80 to 0x9F of the workstations' single-byte code page (windows-1252),
// which is Latin-1 elsewhere. The five bytes it leaves undefined stand for
// the control characters of the same number, as on those workstations.
constexpr char16_t kCodePageHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The key positions run 1, 2, ..., L, 1, 2, ... from the key's start at every call.
class KeyWalk {
public:
    explicit KeyWalk(const QString &key) : key_(key) {}
    int next()
    {
        p_ = p_ < key_.size() ? p_ + 1 : 1;
        return codePageCode(key_.at(p_ - 1));
    }

private:
    const QString &key_;
    qsizetype p_ = 0;
};

QString scramble(const QString &key, const QString &text, int seed)
{
    KeyWalk walk(key);
    int prev = seed;
    QString out = hex2(seed);
    for (const QChar c : text) {
        const int s = (codePageCode(c) + prev) % 255;
        const int v = s ^ walk.next();
        out += hex2(v);
        prev = v; // the next character chains on this one's scrambled value
    }
    return out;
}

QString restore(const QString &key, const QString &text)
{
    KeyWalk walk(key);
    int prev = readHex(text.left(2));
    QString out;
    for (qsizetype j = 2; j < text.size(); j += 2) {
        const int v = readHex(text.mid(j, 2).trimmed());
        const int t = v ^ walk.next();
        const int code = t <= prev ? t + 255 - prev : t - prev;
        out += codePageChar(code);
        prev = v;
    }
    return out;
}

} // namespace

int codePageCode(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return int(u);
    for (int i = 0; i < 32; ++i)
        if (kCodePageHigh[i] == u)
            return 0x80 + i;
    return int('?');
}

QChar codePageChar(int code)
{
    if (code >= 0x80 && code <= 0x9F)
        return QChar(kCodePageHigh[code - 0x80]);
    return QChar(char16_t(code & 0xFF));
}

ScrambleSettings ScrambleSettings::load(QSettings &settings)
{
    ScrambleSettings s;
    settings.beginGroup(QStringLiteral("Accounts"));
    const QString key = settings.value(QStringLiteral("ScrambleKey")).toString();
    if (!key.isEmpty())
        s.key = key;
    bool ok = false;
    const int seed = settings.value(QStringLiteral("ScrambleSeed")).toInt(&ok);
    if (ok && seed >= 16 && seed <= 255)
        s.seed = seed;
    settings.endGroup();
    return s;
}

const ScrambleSettings &scrambleSettings()
{
    return store();
}

void setScrambleSettings(const ScrambleSettings &settings)
{
    store() = settings;
}

QString EncryptDecrypt(const QString &mode, const QString &key, const QString &text)
{
    return EncryptDecrypt(mode, key, text, store().seed);
}

QString EncryptDecrypt(const QString &mode, const QString &key, const QString &text, int seed)
{
    if (key.isEmpty())
        return {};
    if (mode == u"E")
        return scramble(key, text, seed);
    if (mode == u"D")
        return restore(key, text);
    return {};
}

QString scrambleAccessCode(const QString &accessCode)
{
    return EncryptDecrypt(QStringLiteral("E"), store().key, accessCode, store().seed);
}

} // namespace cd::modEncryption
