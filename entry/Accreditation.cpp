/*
 * Turns the gathered facts into one verdict and touches neither window nor database. The checks
 * run in a fixed order and the first that applies decides: missing period, unusable period,
 * admission outside it, already expired, about to expire, valid. Later checks rely on earlier
 * ones, since the dates are dereferenced only after both were found readable.
 */
#include "entry/Accreditation.h"

#include "platform/fmt/DateText.h"
#include "platform/fmt/Format.h"

namespace cd::entry {

namespace {

const QString kReminders = QStringLiteral("REMINDERS!!");

// A validity text as a date: month first, without a time of day.
std::optional<QDate> validityDate(const QString &text)
{
    // A text with a time of day other than midnight is treated as unreadable, which leads to the
    // refusal for an invalid period.
    const auto read = fmt::readDate(text.trimmed());
    if (!read || read->time() != QTime(0, 0))
        return std::nullopt;
    return read->date();
}

// The common outcome of a refusal: saving is disabled and the doctor is taken out of the boxes. A
// null title leaves the program's own.
AccreditationVerdict refused(const QString &message, ui::MsgStyle style, std::optional<QString> title)
{
    return {message, style, std::move(title), false, true};
}

} // namespace

AccreditationVerdict accreditationVerdict(const AccreditationFacts &f)
{
    const QString name = f.doctorName.trimmed();
    const QString &v = f.validFrom;
    const QString &e = f.expiry;
    // One missing end is enough. Without a doctor code the user is only told to fill the field,
    // and the save button stays as it was; with a code, the doctor is refused.
    if (e.isEmpty() || v.isEmpty()) {
        if (f.doctorCode.isEmpty())
            return {QStringLiteral("Attending Doctor is a required field."), ui::Buttons::OK, std::nullopt,
                    std::nullopt, false};
        return refused(QStringLiteral("Dr. ") + name +
                           QStringLiteral(" is a Non-Philhealth Accredited. No Philhealth Validity Period found."),
                       ui::Icon::Exclamation, kReminders);
    }
    const auto from = validityDate(v);
    const auto to = validityDate(e);
    // Stands for a period never set; either end carrying it makes the whole period invalid.
    const QDate never(1900, 1, 1);
    // A period that reads as no date (the blank mask among them) is as
    // unusable as the 1/1/1900 that marks one never set.
    if (!from || !to || *from == never || *to == never || v == u"1/1/1900" || e == u"1/1/1900")
        return refused(QStringLiteral("Invalid Validity Period!  ") + v + QStringLiteral(" to ") + e +
                           QStringLiteral(". Please Verify the Doctor's validation period in Build File."),
                       ui::Icon::Information, std::nullopt);
    // The period holds whole days: both ends are inside it, whatever the
    // time of the admission.
    const QDate admitted = f.admission.isValid() ? f.admission.date() : fmt::zeroDate();
    // Days are compared, so an admission late on the expiry date is still covered. An admission
    // that wasn't found is compared as the zero date.
    if (*from > admitted || *to < admitted)
        return refused(QStringLiteral("Patient's confinement is out of the  Philhealth Accreditation Validity Period "
                                      "of Dr. ") +
                           name + QStringLiteral(": ") + v + QStringLiteral(" to ") + e,
                       ui::Icon::Exclamation, kReminders);
    // The admission was covered, but the period may have ended since. Expiring today gives 0 days
    // left, which is not refused.
    const qint64 daysLeft = f.today.daysTo(*to);
    if (daysLeft < 0)
        return refused(QStringLiteral("PhilHealth Accreditation License for Dr. ") + name +
                           QStringLiteral(" was already expired : ") + e,
                       ui::Icon::Exclamation, kReminders);
    // An empty or unreadable setting becomes 0, which turns the reminder off because daysLeft is
    // not negative here. With 30, a licence with 29 days left prompts and one with 30 does not.
    const double window = fmt::readNumber(f.daysToPrompt.trimmed()).value_or(0.0);
    if (static_cast<double>(daysLeft) < window)
        return {QStringLiteral("PhilHealth Accreditation License for Dr. ") + name +
                    QStringLiteral(" will be expired on : ") + e,
                ui::Icon::Exclamation, kReminders, true, false};
    // An empty message shows nothing; saving is enabled explicitly, which undoes an earlier
    // refusal.
    return {QString(), {}, std::nullopt, true, false};
}

} // namespace cd::entry
