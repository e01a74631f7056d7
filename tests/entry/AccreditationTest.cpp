// The attending doctor's accreditation on Claim Form 1, decided against a set
// today: no period, a period never set or unreadable, an admission outside
// it (its time of day against the expiry's midnight), expired, expiring
// within the reminder window, valid.
#include "entry/Accreditation.h"

#include <gtest/gtest.h>

using namespace cd;
using entry::AccreditationFacts;
using entry::AccreditationVerdict;

namespace {

// The trailing space is deliberate: the messages expected below have "REYES, JOSE" followed
// directly by a colon or a single space, so they match only if the verdict trims the name.
const QString kName = QStringLiteral("REYES, JOSE ");

// Builds one doctor's facts, varying only what a case is about. Today is fixed at 6/15/2023, so
// results don't depend on the clock; changing that default or the window of 30 moves the boundary
// cases in the table.
AccreditationFacts facts(const char *from, const char *to, const QDateTime &admitted, const char *window = "30",
                         const QDate &today = QDate(2023, 6, 15))
{
    AccreditationFacts f;
    f.doctorCode = QStringLiteral("D7");
    f.doctorName = kName;
    f.admission = admitted;
    // The period and the reminder window stay as text, which lets a case pass an empty value, a
    // blank mask or words that are no date or number.
    f.validFrom = QString::fromLatin1(from);
    f.expiry = QString::fromLatin1(to);
    f.today = today;
    f.daysToPrompt = QString::fromLatin1(window);
    return f;
}

// The hour defaults to 08:00, so an admission normally falls after midnight of its day; cases
// about the time of day pass their own hour.
QDateTime at(int y, int m, int d, int h = 8) { return QDateTime(QDate(y, m, d), QTime(h, 0)); }

enum Outcome { Valid, Reminder, Refused, Required };

// Reduces a verdict to one outcome. Required is the fallthrough: it also covers a disabled save
// that leaves the doctor in place, so the test of the missing doctor checks both fields itself.
Outcome outcomeOf(const AccreditationVerdict &v)
{
    // Compared with an engaged true, because testing the optional alone would also accept an
    // engaged false.
    if (v.saveEnabled == std::optional<bool>(true))
        return v.message.isEmpty() ? Valid : Reminder;
    if (v.saveEnabled == std::optional<bool>(false) && v.clearDoctor)
        return Refused;
    return Required;
}

TEST(Accreditation, TheDecisionTable)
{
    const QString outside = QStringLiteral("Patient's confinement is out of the  Philhealth Accreditation Validity Period "
                                           "of Dr. REYES, JOSE: 1/1/2023 to 12/31/2023");
    // The reminder cases count days from 6/15/2023 with a window of 30: an expiry on 7/15 is 30
    // days off and stays Valid, while 7/14 is 29 days off and gives the Reminder. An empty or
    // non-numeric window acts as 0, so even an expiry today brings no reminder.
    const struct {
        const char *what;
        AccreditationFacts facts;
        Outcome outcome;
        // Null leaves the text unchecked, while an empty string demands that the verdict carry no
        // message.
        const char *message;
    } cases[] = {
        {"inside, far from its end", facts("1/1/2023", "12/31/2023", at(2023, 1, 1)), Valid, ""},
        {"admitted on the first day", facts("1/1/2023", "12/31/2023", at(2023, 1, 1, 0)), Valid, ""},
        {"admitted on the expiry day at 08:00", facts("1/1/2023", "12/31/2023", at(2023, 12, 31)), Valid, ""},
        {"admitted on the expiry day at 23:00", facts("1/1/2023", "12/31/2023", at(2023, 12, 31, 23)), Valid, ""},
        {"admitted the day after", facts("1/1/2023", "12/31/2023", at(2024, 1, 1)), Refused, nullptr},
        {"admitted before the period", facts("1/1/2023", "12/31/2023", at(2022, 12, 31)), Refused, nullptr},
        {"admission not found: before every period", facts("1/1/2023", "12/31/2023", QDateTime()), Refused, nullptr},
        {"expiry in exactly W days", facts("1/1/2023", "7/15/2023", at(2023, 2, 1)), Valid, ""},
        {"expiry in W - 1 days", facts("1/1/2023", "7/14/2023", at(2023, 2, 1)), Reminder,
         "PhilHealth Accreditation License for Dr. REYES, JOSE will be expired on : 7/14/2023"},
        {"expiry today", facts("1/1/2023", "6/15/2023", at(2023, 2, 1)), Reminder, nullptr},
        {"expiry today, no reminder window", facts("1/1/2023", "6/15/2023", at(2023, 2, 1), ""), Valid, ""},
        {"expired yesterday though the admission is inside", facts("1/1/2023", "6/14/2023", at(2023, 2, 1)), Refused,
         "PhilHealth Accreditation License for Dr. REYES, JOSE was already expired : 6/14/2023"},
        {"a window that is no number counts 0", facts("1/1/2023", "6/20/2023", at(2023, 2, 1), "soon"), Valid, ""},
        {"no expiry", facts("1/1/2023", "", at(2023, 2, 1)), Refused,
         "Dr. REYES, JOSE is a Non-Philhealth Accredited. No Philhealth Validity Period found."},
        {"no valid-from", facts("", "12/31/2023", at(2023, 2, 1)), Refused, nullptr},
        {"never set at the start", facts("1/1/1900", "12/31/2023", at(2023, 2, 1)), Refused,
         "Invalid Validity Period!  1/1/1900 to 12/31/2023. Please Verify the Doctor's validation period in Build File."},
        {"never set at the end", facts("1/1/2023", "1/1/1900", at(2023, 2, 1)), Refused, nullptr},
        {"the blank mask", facts("  /  /    ", "12/31/2023", at(2023, 2, 1)), Refused,
         "Invalid Validity Period!    /  /     to 12/31/2023. Please Verify the Doctor's validation period in Build "
         "File."},
        {"text that is no date", facts("JAN 2023", "12/31/2023", at(2023, 2, 1)), Refused, nullptr},
    };
    for (const auto &c : cases) {
        const AccreditationVerdict v = entry::accreditationVerdict(c.facts);
        EXPECT_EQ(outcomeOf(v), c.outcome) << c.what;
        if (c.message) {
            EXPECT_EQ(v.message, QString::fromLatin1(c.message)) << c.what;
        }
    }
    // The table leaves this refusal's text null, so it is compared here, including the double
    // space before "Philhealth".
    EXPECT_EQ(entry::accreditationVerdict(facts("1/1/2023", "12/31/2023", at(2024, 1, 1))).message, outside);

    // The boxes' styles and titles.
    const AccreditationVerdict refused = entry::accreditationVerdict(facts("1/1/2023", "12/31/2023", at(2024, 1, 1)));
    EXPECT_EQ(refused.style, ui::MsgStyle(ui::Icon::Exclamation));
    EXPECT_EQ(refused.title, std::optional<QString>(QStringLiteral("REMINDERS!!")));
    const AccreditationVerdict invalid = entry::accreditationVerdict(facts("1/1/1900", "12/31/2023", at(2023, 2, 1)));
    EXPECT_EQ(invalid.style, ui::MsgStyle(ui::Icon::Information));
    // The title must be unset, not merely empty. An invalid period is refused like an admission
    // outside it, but its box differs in icon and title.
    EXPECT_FALSE(invalid.title);

    // No doctor at all: the required-field message, nothing else changes.
    AccreditationFacts none = facts("", "", at(2023, 2, 1));
    // The helper always fills in a doctor, so both fields are emptied here. The dates are empty
    // too, which for a named doctor gives the "Non-Philhealth Accredited" refusal; the missing
    // doctor must therefore be decided before the period.
    none.doctorCode.clear();
    none.doctorName.clear();
    const AccreditationVerdict required = entry::accreditationVerdict(none);
    EXPECT_EQ(outcomeOf(required), Required);
    // Passes only when the optional holds no value, meaning the verdict leaves the save button's
    // state alone; an engaged false would fail here.
    EXPECT_FALSE(required.saveEnabled);
    EXPECT_FALSE(required.clearDoctor);
    EXPECT_EQ(required.message, QStringLiteral("Attending Doctor is a required field."));
    EXPECT_EQ(required.style, ui::MsgStyle(ui::Buttons::OK));
}

} // namespace
