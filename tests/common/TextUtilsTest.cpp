/*
 * Checks three text helpers against tables of inputs and expected results, without a database.
 * Splitting a suffix and replacing text both change the caller's string in place, so those tests
 * look at the string after the call; the age helper takes two dates as month/day/year text and
 * answers with text.
 */
#include "common/PatientLookups.h"
#include "common/TextUtils.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace cd;

// The name is cut where the suffix starts and whatever follows is dropped: "REYES JR. MD" leaves
// "REYES", and ". MD" is lost. Nothing needs to end the suffix, so "LUIS SRI" yields "SR". Case
// matters, as "jr" is not found.
TEST(TextUtils, SplitNameSuffix)
{
    const struct { const char *name; const char *suffix; const char *rest; } cases[] = {
        {"  DELA CRUZ JR  ", "JR", "DELA CRUZ"},
        {"SANTOS III", "III", "SANTOS"},
        {"SANTOS II", "II", "SANTOS"},
        {"SANTOS jr", "", "SANTOS jr"},
        {"REYES JR. MD", "JR", "REYES"},
        {"LUIS SRI", "SR", "LUIS"},
        {"CRUZ III JR", "JR", "CRUZ III"}, // " JR" is looked for first
        {"SR MARIA", "", "SR MARIA"},      // a suffix follows a blank
        {"", "", ""},
    };
    for (const auto &c : cases) {
        QString name = QString::fromLatin1(c.name);
        EXPECT_EQ(modUtils::SplitNameSuffix(name), QLatin1String(c.suffix)) << c.name;
        EXPECT_EQ(name, QLatin1String(c.rest)) << c.name;
    }
}

// Removal repeats until no match is left: "aabb" loses its inner "ab", which joins a new "ab" that
// goes too. A replacement that holds the searched text, case ignored, is put in without repeating,
// hence "a--b" and "Ab".
TEST(TextUtils, ReplaceTextEndsEvenWhenTheReplacementHoldsTheText)
{
    const struct { const char *text; const char *find; const char *repl; const char *result; } cases[] = {
        {"12-3456-7", "-", "", "1234567"},
        {"a--b", "-", "", "ab"},
        {"aabb", "ab", "", ""},         // joined occurrences go too
        {"XxYx", "X", "", "Y"},         // without regard to case
        {"05/12/2024", "/", "", "05122024"},
        {"a-b", "-", "--", "a--b"},     // would never end if repeated
        {"ab", "a", "A", "Ab"},
        {"abc", "", "z", "abc"},        // nothing to find
    };
    for (const auto &c : cases) {
        QString text = QString::fromLatin1(c.text);
        modUtils::ReplaceText(text, QString::fromLatin1(c.find), QString::fromLatin1(c.repl));
        EXPECT_EQ(text, QLatin1String(c.result)) << c.text << " / " << c.find;
    }
}

// Counts full months since the last birthday. From 03/15/2020 to 05/10/2023 the years end at
// 03/15/2023; 04/15 is passed and 05/15 is not, so "1M".
TEST(AgeMonths, MonthsBeyondWholeYears)
{
    const struct { const char *birth; const char *asOf; const char *months; } cases[] = {
        {"03/15/2020", "05/10/2023", "1M"},
        {"06/10/2022", "03/20/2023", "9M"},
        {"01/31/2023", "03/30/2023", "1M"},
        {"12/25/2022", "01/10/2023", "0M"},
        {"01/31/2024", "03/29/2024", "1M"},  // through 02/29/2024
        {"03/15/2020", "03/15/2023", "0M"},
        {"03/15/2020", "03/14/2023", "11M"},
        {"", "03/14/2023", ""},              // an unknown birth date has no age
        {"  /  /    ", "03/14/2023", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(modTemp::GetAgeMonths(QString::fromLatin1(c.birth), QString::fromLatin1(c.asOf)),
                  QLatin1String(c.months))
            << c.birth << " on " << c.asOf;
    // Text that is filled in but is no date throws, for either argument, unlike the blank birth
    // dates above, which give an empty answer.
    EXPECT_THROW(modTemp::GetAgeMonths("13/45/2020", "01/01/2023"), std::invalid_argument);
    EXPECT_THROW(modTemp::GetAgeMonths("01/01/2020", "soon"), std::invalid_argument);
}
