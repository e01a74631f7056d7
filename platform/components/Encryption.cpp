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

int codeOf(QChar c)
{
    const char16_t u = c.unicode();
    return u <= 255 ? int(u) : int('?');
}

// The key positions run 1, 2, ..., L, 1, 2, ... from the key's start at every call.
class KeyWalk {
public:
    explicit KeyWalk(const QString &key) : key_(key) {}
    int next()
    {
        p_ = p_ < key_.size() ? p_ + 1 : 1;
        return codeOf(key_.at(p_ - 1));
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
        const int s = (codeOf(c) + prev) % 255;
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
        out += QChar(char16_t(code));
        prev = v;
    }
    return out;
}

} // namespace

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
