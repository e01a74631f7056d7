/*
 * Pins down how dates become text through patterns, how typed text becomes a date again, and which
 * typed days are accepted. Each table-driven test runs its rows through one loop, naming the row
 * that failed, and expectations go on after a failure so one bad row does not hide the next.
 * Several tests feed the text of one function into another, so printing and reading have to change
 * together. The zero date, 12/30/1899, stands for a value with a time but no day, and is kept
 * apart from a null date.
 */
#include "platform/fmt/Format.h"
#include "platform/fmt/TypedDate.h"

#include <gtest/gtest.h>

using namespace cd;
using fmt::formatDate;
using fmt::generalDate;
using fmt::readDate;

namespace {

// Month, day, minute and second are single digits, so padding shows, and the hour is past noon, so
// the two clocks differ (14 against 02).
const QDateTime kFridayAfternoon(QDate(2024, 1, 5), QTime(14, 7, 9));

// The time defaults to midnight, so at(2024, 1, 5) equals what a text without a time must read as.
QDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}

} // namespace

// "mm" depends on its place: in "yyyy.MM.dd.hh.mm.ss" the first is month 01 and the one after the
// hour is minute 07. Quoted text and a letter after a backslash are copied as they stand.
TEST(FormatDate, Patterns)
{
    const struct {
        const char *pattern;
        const char *expected;
    } cases[] = {
        {"mm/dd/yyyy", "01/05/2024"},
        {"MM/dd/yyyy", "01/05/2024"},
        {"MM/DD/YYYY", "01/05/2024"},
        {"yyyy/mm/dd", "2024/01/05"},
        {"yyyy/MM/dd", "2024/01/05"},
        {"mm/dd/yyyy hh:mm:ss", "01/05/2024 14:07:09"}, // no AM/PM: the 24-hour clock
        {"MM/DD/YYYY HH:MM:SS", "01/05/2024 14:07:09"}, // "MM" after the hour is minutes
        {"hh:mm:ss", "14:07:09"},
        {"hh:mm AMPM", "02:07 PM"},
        {"Hh:Nn AM/PM", "02:07 PM"},
        {"MM/dd/yyyy hh:mm am/pm", "01/05/2024 02:07 pm"},
        {"h:nn A/P", "2:07 P"},
        {"yyyy.MM.dd.hh.mm.ss", "2024.01.05.14.07.09"},
        {"MMddyyyy", "01052024"},
        {"mm/yyyy", "01/2024"},
        {"mm/dd", "01/05"},
        {"m/d/yy", "1/5/24"},
        {"yyyy", "2024"},
        {"mmmm dd, yyyy", "January 05, 2024"},
        {"mmm d, yyyy", "Jan 5, 2024"},
        {"dddd", "Friday"},
        {"ddd, mmm d", "Fri, Jan 5"},
        {"ddddd", "1/5/2024"},
        {"y", "5"}, // day of the year
        {"\"Printed \"mm/dd/yyyy", "Printed 01/05/2024"},
        {"\\m\\m mm", "mm 01"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatDate(kFridayAfternoon, QString::fromLatin1(c.pattern)), QString::fromLatin1(c.expected))
            << c.pattern;
}

// With a marker, hour 0 and hour 12 both print as 12, so only AM or PM tells 00:05 from 12:05;
// without one the hour stays 00.
TEST(FormatDate, TwelveHourClockAtMidnightAndNoon)
{
    EXPECT_EQ(formatDate(at(2024, 3, 1, 0, 5), "hh:mm AM/PM"), "12:05 AM");
    EXPECT_EQ(formatDate(at(2024, 3, 1, 12, 0), "hh:mm AM/PM"), "12:00 PM");
    EXPECT_EQ(formatDate(at(2024, 3, 1, 23, 59), "h:mm AMPM"), "11:59 PM");
    EXPECT_EQ(formatDate(at(2024, 3, 1, 0, 5), "hh:mm"), "00:05");
}

TEST(FormatDate, DatesAndTheZeroDate)
{
    EXPECT_EQ(formatDate(QDate(2024, 12, 31), "mm/dd/yyyy"), "12/31/2024");
    EXPECT_EQ(formatDate(fmt::zeroDate(), "mm/dd/yyyy"), "12/30/1899"); // no date yet
    // A null value prints as nothing, unlike the zero date above, which is a valid day and prints
    // in full.
    EXPECT_EQ(formatDate(QDateTime(), "mm/dd/yyyy"), "");
    EXPECT_EQ(formatDate(QDate(), "mm/dd/yyyy"), "");
    // An empty pattern falls back to the general form, not to an empty text.
    EXPECT_EQ(formatDate(kFridayAfternoon, ""), "1/5/2024 2:07:09 PM");
    // Texts "yyyy/mm/dd" order as the dates do.
    EXPECT_LT(formatDate(QDate(2009, 4, 4), "yyyy/mm/dd"), formatDate(QDate(2009, 4, 5), "yyyy/mm/dd"));
    // The year must come first for this: by month and day alone, 04/05 would sort after 01/01.
    EXPECT_LT(formatDate(QDate(2009, 4, 5), "yyyy/mm/dd"), formatDate(QDate(2010, 1, 1), "yyyy/mm/dd"));
}

TEST(FormatDate, RangeEnd)
{
    EXPECT_EQ(fmt::rangeEnd(QDate(2026, 12, 11)), "12/11/2026 23:59:59.99");
    // The ".99" is hundredths of a second, hence 990 milliseconds; the text must read back to this
    // very value.
    EXPECT_EQ(fmt::rangeEndTime(QDate(2026, 12, 11)), at(2026, 12, 11, 23, 59, 59, 990));
    EXPECT_EQ(readDate(fmt::rangeEnd(QDate(2026, 12, 11))), fmt::rangeEndTime(QDate(2026, 12, 11)));
    EXPECT_EQ(fmt::rangeEnd(QDate()), "");
}

// The general form leaves out what is zero: no time at midnight, no day on the zero date. When
// both are zero the time is still printed, so the text is never empty here.
TEST(FormatDate, GeneralFormBothWays)
{
    const struct {
        QDateTime value;
        const char *text;
    } cases[] = {
        {kFridayAfternoon, "1/5/2024 2:07:09 PM"},
        {at(2024, 1, 5), "1/5/2024"},
        {at(2024, 12, 31, 0, 0, 1), "12/31/2024 12:00:01 AM"},
        {at(2024, 6, 15, 12, 30), "6/15/2024 12:30:00 PM"},
        {at(2024, 6, 15, 23, 59, 59), "6/15/2024 11:59:59 PM"},
        {QDateTime(fmt::zeroDate(), QTime(14, 7, 9)), "2:07:09 PM"}, // a time alone
        {QDateTime(fmt::zeroDate(), QTime(0, 0)), "12:00:00 AM"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(generalDate(c.value), QString::fromLatin1(c.text));
        // A time alone must read back onto the zero date, or the round trip would lose equality.
        EXPECT_EQ(readDate(QString::fromLatin1(c.text)), c.value) << c.text;
    }
    EXPECT_EQ(generalDate(QDate(2024, 1, 5)), "1/5/2024");
}

// Two-digit years split between 29 and 30: 29 reads as 2029, 30 as 1930. A four-digit first number
// puts the year first. With AM or PM the hour must be 1 to 12, so "13:00 PM" and "0:30 AM" are
// refused, while 14:07:09 without a marker is taken on the 24-hour clock.
TEST(FormatDate, ReadingDates)
{
    const struct {
        const char *text;
        // No value means the text is refused as a whole; a good day with a bad time, as in
        // "1/5/2024 25:00", yields nothing.
        std::optional<QDateTime> expected;
    } cases[] = {
        {"01/05/2024", at(2024, 1, 5)},
        {" 1/5/2024 ", at(2024, 1, 5)},
        {"1-5-2024", at(2024, 1, 5)},
        {"1/5/24", at(2024, 1, 5)},
        {"1/5/29", at(2029, 1, 5)},
        {"1/5/30", at(1930, 1, 5)},
        {"01/05/2024 14:07:09", at(2024, 1, 5, 14, 7, 9)},
        {"1/5/2024 2:07 pm", at(2024, 1, 5, 14, 7)},
        {"1/5/2024 12:00:00 AM", at(2024, 1, 5)},
        {"1/5/2024 12:30 PM", at(2024, 1, 5, 12, 30)},
        {"2024/01/05", at(2024, 1, 5)},
        {"2024-1-5", at(2024, 1, 5)},
        {"2024-01-05", at(2024, 1, 5)},
        {"2024-01-05 14:07:09", at(2024, 1, 5, 14, 7, 9)},
        {"2024-01-05T14:07:09.250", at(2024, 1, 5, 14, 7, 9, 250)},
        {"January 5, 2024", at(2024, 1, 5)},
        {"jan 05 2024", at(2024, 1, 5)},
        {"2/29/2024", at(2024, 2, 29)},
        {"", std::nullopt},
        {"  /  /    ", std::nullopt}, // an empty date box
        {"13/5/2024", std::nullopt},  // month first: no thirteenth month
        {"2/30/2024", std::nullopt},
        {"2/29/2023", std::nullopt},
        {"1/5", std::nullopt},
        {"1/5/2024 25:00", std::nullopt},
        {"1/5/2024 13:00 PM", std::nullopt},
        {"1/5/2024 0:30 AM", std::nullopt},
        {"1/5/2024 10:60", std::nullopt},
        {"Smarch 5, 2024", std::nullopt},
        {"abc", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(readDate(QString::fromLatin1(c.text)), c.expected) << '"' << c.text << '"';
}

TEST(FormatDate, FormattedAndReadBackKeepsWholeSeconds)
{
    // The server's clock goes through "mm/dd/yyyy hh:mm:ss" and back.
    const QDateTime server = at(2024, 3, 1, 14, 7, 9, 456);
    // The pattern has no fraction, so the 456 milliseconds are dropped, and a stamp read back this
    // way can be earlier than its source.
    EXPECT_EQ(readDate(formatDate(server, "mm/dd/yyyy hh:mm:ss")), at(2024, 3, 1, 14, 7, 9));
    // An admission read back through "mm/dd/yyyy" loses its time of day.
    EXPECT_EQ(readDate(formatDate(server, "mm/dd/yyyy")), at(2024, 3, 1));
    EXPECT_EQ(readDate(formatDate(server, "mmmm d, yyyy")), at(2024, 3, 1));
}

// The one rule of a date a clerk types into a box a window stores: read as
// readDate reads it, a day before 01/01/1995 (which no claim holds) and a
// text that is no date refused in words naming the box; blanks are no date,
// or refused where a date must be given.
TEST(FormatDate, ATypedDayIsOneAClaimCanHoldOrRefusedNamingTheBox)
{
    const QString box = QStringLiteral("Date of payment");
    const QString before = QStringLiteral("Date of payment cannot be before 01/01/1995.");
    const struct {
        const char *text;
        // The day is still returned when it is refused as too early: "12/31/1994" gives both a day
        // and a refusal. Callers therefore cannot take a day's presence as acceptance.
        std::optional<QDateTime> day;
        // Empty for an accepted day and also for blanks. "01/05/0024" is refused because four
        // digits are taken literally as year 24, and "2:07 PM" because it lands on the zero date.
        // A text that is no date is quoted without its trailing blanks.
        QString refusal;
    } cases[] = {
        {"01/01/1995", at(1995, 1, 1), {}},
        {" 6/15/2024 ", at(2024, 6, 15), {}},
        {"1/5/24", at(2024, 1, 5), {}},
        {"01/05/0024", at(24, 1, 5), before},
        {"12/31/1994", at(1994, 12, 31), before},
        {"01/05/94", at(1994, 1, 5), before},
        {"2:07 PM", at(1899, 12, 30, 14, 7), before},
        {"13/45/2024", std::nullopt, QStringLiteral("Date of payment: \"13/45/2024\" is not a date. Type the date as mm/dd/yyyy.")},
        {"06/15/    ", std::nullopt, QStringLiteral("Date of payment: \"06/15/\" is not a date. Type the date as mm/dd/yyyy.")},
        {"  /  /    ", std::nullopt, {}},
        {"", std::nullopt, {}},
    };
    for (const auto &c : cases) {
        const fmt::TypedDay read = fmt::typedDay(QString::fromLatin1(c.text), box);
        EXPECT_EQ(read.day, c.day) << '"' << c.text << '"';
        EXPECT_EQ(read.refusal, c.refusal) << '"' << c.text << '"';
        const fmt::TypedDay required = fmt::requiredDay(QString::fromLatin1(c.text), box);
        // The required form differs only where there is neither a day nor a refusal, that is, for
        // blanks. For "  /  /    " it asks for a date; for "01/05/94" it repeats the same refusal,
        // and for "1/5/24" it stays empty.
        EXPECT_EQ(required.refusal, c.day || !c.refusal.isEmpty()
                                        ? c.refusal
                                        : QStringLiteral("Date of payment holds no date. Type the date as mm/dd/yyyy."))
            << '"' << c.text << '"';
    }
}
