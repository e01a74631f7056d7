/*
 * Turns typed text into a day, a refusal or neither, the last meaning an empty box. typedDay sorts
 * out these cases, and requiredDay builds on it by refusing the empty one. The message functions
 * only word the refusals.
 */
#include "platform/fmt/TypedDate.h"

#include "platform/fmt/Format.h"

namespace cd::fmt {

namespace {

const QString kPattern = QStringLiteral("mm/dd/yyyy");

bool blank(const QString &text)
{
    for (const QChar c : text)
        if (c != u' ' && c != u'/' && c != u'-')
            return false;
    return true;
}

} // namespace

TypedDay typedDay(const QString &text, const QString &box, const QString &pattern)
{
    if (blank(text))
        return {};
    const std::optional<QDateTime> day = readDate(text.trimmed());
    if (!day)
        return {std::nullopt, notADate(box, text.trimmed(), pattern)};
    // The day is returned along with the refusal, so a caller has to test refused() and not just
    // whether a day is present. 01/01/1995 itself passes.
    if (day->date() < firstClaimDay())
        return {day, dateBefore(box, formatDate(firstClaimDay(), kPattern))};
    return {day, QString()};
}

TypedDay requiredDay(const QString &text, const QString &box)
{
    TypedDay day = typedDay(text, box);
    if (!day.refused() && !day.day)
        day.refusal = QStringLiteral("%1 holds no date. Type the date as %2.").arg(box, kPattern);
    return day;
}

QString notADate(const QString &box, const QString &typed, const QString &pattern)
{
    // One arg call fills all three places at once, so a "%1" inside the typed text is not
    // replaced.
    return QStringLiteral("%1: \"%2\" is not a date. Type the date as %3.").arg(box, typed, pattern.toLower());
}

QString dateBefore(const QString &box, const QString &limit)
{
    return QStringLiteral("%1 cannot be before %2.").arg(box, limit);
}

QString dateAfter(const QString &box, const QString &limit)
{
    return QStringLiteral("%1 cannot be after %2.").arg(box, limit);
}

} // namespace cd::fmt
