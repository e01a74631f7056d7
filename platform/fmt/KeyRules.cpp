/*
 * Replays a text through a key rule one character at a time, building the result as typing would.
 * A rule answers with a key code, and 0 or less adds nothing. Rules that ignore the surrounding
 * text are wrapped by keyRule to fit the same signature.
 */
#include "platform/fmt/KeyRules.h"

#include <QChar>

namespace cd::fmt {

namespace {
constexpr int Backspace = 8;
constexpr int Enter = 13;
} // namespace

KeyRule keyRule(std::function<int(int keyAscii)> rule)
{
    return [rule = std::move(rule)](const QString &, int, int keyAscii) { return rule(keyAscii); };
}

QString typedThrough(const KeyRule &rule, const QString &inserted, const QString &before, const QString &after,
                     bool keepLineBreaks)
{
    QString out;
    for (const QChar c : inserted) {
        const bool lineBreak = c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
        if (lineBreak && keepLineBreaks) {
            out += c;
            continue;
        }
        const int typed = c.isPrint() ? c.unicode() : ' ';
        // The rule sees what has been accepted so far, so amountKey turns "1.2.3" in an empty box
        // into "1.23".
        const int key = rule(before + out + after, static_cast<int>(before.size() + out.size()), typed);
        // Backspace takes back only characters of this insertion, never of the text before it.
        if (key == Backspace)
            out.chop(1);
        else if (key > 0)
            out += QChar(key);
    }
    return out;
}

int capital(int keyAscii)
{
    if (keyAscii <= 0)
        return keyAscii;
    const QChar c(keyAscii);
    return c.isLower() ? c.toUpper().unicode() : keyAscii;
}

int capitalQuoteAsBlank(int keyAscii)
{
    return keyAscii == '\'' ? ' ' : capital(keyAscii);
}

int amountKey(const QString &text, int, int keyAscii)
{
    if ((keyAscii >= '0' && keyAscii <= '9') || keyAscii == Backspace || keyAscii == Enter)
        return keyAscii;
    return keyAscii == '.' && !text.contains(u'.') ? keyAscii : 0;
}

} // namespace cd::fmt
