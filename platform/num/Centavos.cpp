/*
 * Reads a typed amount exactly, by splitting its digits as text and never going through a double.
 * The checks run in a fixed order, from form and size to sign, decimals and the box's own limit,
 * and the first that fails words the refusal. An accepted amount comes back with an empty refusal.
 */
#include "platform/num/Centavos.h"

#include "platform/fmt/Format.h"

#include <QRegularExpression>

namespace cd::num {

namespace {

QString shown(Currency amount) { return fmt::formatAmount(amount, QStringLiteral("###,###,##0.00")); }

} // namespace

TypedAmount readTypedAmount(const QString &typed, const AmountBox &box)
{
    const QString text = typed.trimmed();
    const QString caption = box.caption.trimmed();
    auto refused = [&](const QString &why) { return TypedAmount{std::nullopt, caption + QStringLiteral(": ") + why}; };
    if (text.isEmpty()) {
        if (box.emptyIsZero)
            return {Currency(), {}};
        return refused(QStringLiteral("please type an amount."));
    }
    // Whole digits grouped by three or not at all, a point, decimals.
    static const QRegularExpression amount(QStringLiteral("^(-?)((?:\\d{1,3}(?:,\\d{3})+)|\\d*)(?:\\.(\\d*))?$"));
    const QRegularExpressionMatch m = amount.match(text);
    const QString whole = m.hasMatch() ? m.captured(2).remove(u',') : QString();
    const QString decimals = m.hasMatch() ? m.captured(3) : QString();
    // The pattern lets both parts be empty, so "-" and "." match it and are refused here, while
    // ".5" and "5." pass.
    if (!m.hasMatch() || (whole.isEmpty() && decimals.isEmpty()))
        return refused(QStringLiteral("\"%1\" is not an amount; type digits with at most one decimal point, "
                                      "such as 1500.50.")
                           .arg(text));
    const bool below = !m.captured(1).isEmpty();
    static const QRegularExpression leadingZeros(QStringLiteral("^0+"));
    const QString digits = QString(whole).remove(leadingZeros);
    // Leading zeros do not count towards the size. The limit must come before toLongLong, which
    // gives 0 for a number too long for it.
    if (digits.size() > 13)
        return refused(QStringLiteral("%1 is too large; an amount here is at most %2.").arg(text, shown(kLargestTypedAmount)));
    static const QRegularExpression significant(QStringLiteral("[1-9]"));
    // Zeros past the second decimal are harmless: "1.500" passes, "1.505" does not.
    const bool beyond = decimals.mid(2).contains(significant);
    // A single decimal is padded to tens of centavos: "1234.5" gives 123400 + 50 = 123450.
    const qint64 cents = digits.toLongLong() * 100 + decimals.left(2).leftJustified(2, u'0').toLongLong();
    const Currency value = Currency::fromRaw((below ? -cents : cents) * (Currency::Scale / 100));
    // "-0.00" passes as zero, but "-0.001" is refused as negative even though its cents are 0.
    if (below && !box.negative && (cents != 0 || beyond))
        return refused(QStringLiteral("%1 is below zero; the amount here cannot be negative.").arg(text));
    if (beyond)
        return refused(QStringLiteral("%1 has more than two decimals; an amount is kept to the centavo.").arg(text));
    if (box.atMost && value > *box.atMost)
        return refused(QStringLiteral("%1 is more than %2, %3.").arg(text, box.atMostIs, shown(*box.atMost)));
    return {value, {}};
}

QString nothingSaved(const QString &refusal) { return refusal + QStringLiteral(" Nothing was saved."); }

} // namespace cd::num
