// The statistics windows' rules without a database: their sections, the
// cell rules, the save plan and the viewer's inputs.
#include "reports/HospitalStatistics.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::stats;

namespace {

// Flattens the viewer's inputs into "name=value" strings in the order they were added, so one list
// comparison checks names, values and order together. The values go through QVariant::toString, so
// the date formats seen in the expectations below are part of what is checked.
QStringList describe(const nav::ViewerInputs &inputs)
{
    QStringList out;
    for (const nav::Input &i : inputs.inputs())
        out << i.name + u'=' + i.value.toString();
    return out;
}

TEST(StatisticsSections, BothWindowsSectionsAsTheyAreLaidOut)
{
    // One expected section. The row count includes the heading row and any spare row, while
    // savedRows counts only the rows that reach the save plan. An empty code with 0 saved rows
    // describes a section that is shown but not saved.
    struct Case {
        Window window;
        const char *grid, *frame, *header;
        int cols, rows, numbered;
        const char *code;
        int savedRows;
        std::vector<int> widths;
    };
    // The order of the entries matters: within each window it is later compared with the order of
    // the window's own sections. Confinement's 12 rows are the heading, 10 numbered rows and a
    // spare one.
    const Case cases[] = {
        {Window::Mandatory, "geConfinement", "&1. Common Causes of Confinement", " |DIAGNOSIS |NHIP |NONNHIP", 4, 12, 10,
         "A", 10, {500, 5000, 950, 950}},
        {Window::Mandatory, "geSurgical", "&2. Surgical Output - Top 10 Procedures",
         " |SURGICAL PROCEDURES |NHIP |NONNHIP", 4, 11, 10, "B", 10, {500, 4668, 1167, 1167}},
        {Window::Mandatory, "geSterilization", "&3. Total Surgical Sterilization",
         " |SURGICAL STERILIZATION PROCEDURE |NHIP |NONNHIP", 4, 3, 2, "H", 2, {500, 4668, 1167, 1167}},
        {Window::Mandatory, "geObstetrical", "5. Obstetrical Procedures", " |OBSTETRICAL PROCEDURES |NHIP |NONNHIP", 4,
         3, 2, "I", 2, {500, 4668, 1167, 1167}},
        {Window::Mandatory, "geCeasarian", "5.1. Indications ( For Ceasarian Section)",
         " |INDICATIONS (FOR CEASARIAN SECTION) |NHIP |NONNHIP", 4, 6, 5, "E", 5, {500, 4668, 1167, 1167}},
        {Window::Mandatory, "geMortality", "&6. Monthly Mortality Census (All Cases)", " |DIAGNOSIS |NHIP |NONNHIP", 4,
         7, 5, "F", 5, {500, 4668, 1167, 1167}},
        {Window::Mandatory, "geReferrals", "&7. Referrals", " |MOST COMMON REASONS FOR REFERRAL |NHIP |NONNHIP", 4, 6, 5,
         "G", 5, {500, 4668, 1167, 1167}},
        {Window::Mandatory, "geNewborn", "&8. NewBorn", " |New Born |NHIP |NONNHIP", 4, 2, 1, "", 0,
         {500, 4668, 1167, 1167}},
        {Window::Statistics, "geDelivery", "&1. Total Number of Deliveries", " |NHIP |NONNHIP", 3, 2, 0, "A", 1,
         {5000, 1250, 1250}},
        {Window::Statistics, "geCeasarian", "&2. Total Number of Ceasarian Cases", " |CEASARIAN CASE |NHIP |NONNHIP", 4,
         6, 5, "B", 5, {500, 4668, 1167, 1167}},
        {Window::Statistics, "geAdverseDrug", "&3. Adverse Drug Reaction ( Top 5 Drugs )",
         " |NAME OF DRUG |NHIP |NONNHIP", 4, 6, 5, "C", 5, {500, 4668, 1167, 1167}},
        {Window::Statistics, "geReferrals", "&4. Referrals", " |MOST COMMON REASONS FOR REFERRAL |NHIP |NONNHIP", 4, 6,
         5, "D", 5, {500, 4668, 1167, 1167}},
    };
    // Collects the expected grid names per window while the table is walked, for the order check
    // after the loop.
    std::map<Window, QStringList> order;
    for (const Case &c : cases) {
        const WindowRules &w = rules(c.window);
        order[c.window] << QString::fromLatin1(c.grid);
        const Section *s = nullptr;
        // The search stays inside one window's sections because geCeasarian and geReferrals exist
        // in both windows, with different codes.
        for (const Section &candidate : w.sections)
            if (candidate.grid == QLatin1String(c.grid))
                s = &candidate;
        // A fatal check, since the lines after it dereference the pointer.
        ASSERT_NE(s, nullptr) << c.grid;
        EXPECT_EQ(s->frame, QLatin1String(c.frame)) << c.grid;
        EXPECT_EQ(s->formatString, QLatin1String(c.header)) << c.grid;
        EXPECT_EQ(s->cols, c.cols) << c.grid;
        EXPECT_EQ(s->rows, c.rows) << c.grid;
        EXPECT_EQ(s->numbered, c.numbered) << c.grid;
        // A null QChar turned into a QString would be a one-character string and not an empty one,
        // so a section without a code is mapped to an empty string before the comparison.
        EXPECT_EQ(s->code.isNull() ? QString() : QString(s->code), QLatin1String(c.code)) << c.grid;
        EXPECT_EQ(s->savedRows, c.savedRows) << c.grid;
        EXPECT_EQ(s->colWidths(s->width), c.widths) << c.grid << ": at the design's width";
    }
    // Laid out at another width, each rule's columns keep their proportions
    // and fill the grid.
    const auto section = [](Window window, const char *grid) {
        // Returns a copy of the named section. A name that isn't found gives a default Section,
        // because a fatal assertion can't be used in a lambda that returns a value.
        for (const Section &s : rules(window).sections)
            if (s.grid == QLatin1String(grid))
                return s;
        return Section{};
    };
    // The number column stays at 500 and only the rest is shared out. At 3950 that leaves 3450 for
    // 5000:950:950, which is half of the design's 6900, so 2500, 475 and 475.
    EXPECT_EQ(section(Window::Mandatory, "geConfinement").colWidths(3950), (std::vector<int>{500, 2500, 475, 475}));
    // Here 3000 remains after the number column and is split 4:1:1, giving 2000, 500 and 500.
    EXPECT_EQ(section(Window::Mandatory, "geSurgical").colWidths(3500), (std::vector<int>{500, 2000, 500, 500}));
    // The delivery grid has no number column, so its first column scales too: 3000 split 4:1:1.
    EXPECT_EQ(section(Window::Statistics, "geDelivery").colWidths(3000), (std::vector<int>{2000, 500, 500}));
    for (const auto &[window, grids] : order) {
        QStringList actual;
        for (const Section &s : rules(window).sections)
            actual << s.grid;
        // Comparing whole lists also catches a section that is missing from the table above or
        // added to the window.
        EXPECT_EQ(actual, grids) << "the order the window sets up and saves its sections";
    }
    // 10 + 10 + 2 + 2 + 5 + 5 + 5; the newborn section adds nothing.
    EXPECT_EQ(rules(Window::Mandatory).savedRowCount(), 39);
    // 1 + 5 + 5 + 5.
    EXPECT_EQ(rules(Window::Statistics).savedRowCount(), 16);
}

TEST(StatisticsSections, WindowDifferences)
{
    // The captions are compared exactly, including the trailing space in the older window's.
    const WindowRules &m = rules(Window::Mandatory);
    const WindowRules &s = rules(Window::Statistics);
    EXPECT_EQ(m.name, QStringLiteral("frmMandatory"));
    EXPECT_EQ(m.caption, QStringLiteral("MANDATORY REPORT"));
    EXPECT_EQ(s.name, QStringLiteral("frmStatistics"));
    EXPECT_EQ(s.caption, QStringLiteral("Mandatory Report "));
    EXPECT_TRUE(m.hasSearch);
    EXPECT_FALSE(s.hasSearch);
    EXPECT_TRUE(m.hasNewborn);
    EXPECT_FALSE(s.hasNewborn);
    EXPECT_EQ(m.frontRemarks, QStringLiteral("Mandatory Report - Generate Front Part"));
    EXPECT_EQ(m.backRemarks, QStringLiteral("Mandatory Report - Generate Back Part"));
    EXPECT_EQ(s.frontRemarks, QStringLiteral("Statistics Report - Generate Front Part"));
    EXPECT_EQ(s.backRemarks, QStringLiteral("Statistics Report - Generate Back Part"));
    // "A" and "B" are different sections in the two windows.
    EXPECT_EQ(m.section(u'A')->grid, QStringLiteral("geConfinement"));
    EXPECT_EQ(s.section(u'A')->grid, QStringLiteral("geDelivery"));
    EXPECT_EQ(m.section(u'B')->grid, QStringLiteral("geSurgical"));
    EXPECT_EQ(s.section(u'B')->grid, QStringLiteral("geCeasarian"));
    // A code the window doesn't use gives a null pointer, even when the other window has a section
    // under it.
    EXPECT_EQ(m.section(u'C'), nullptr);
    EXPECT_EQ(s.section(u'H'), nullptr);
}

TEST(StatisticsSections, FixedTextsAndRowNumbers)
{
    // Cells are addressed by section index, row and column. Row 0 is the heading, so row 1 is the
    // first data row.
    Sheet m(rules(Window::Mandatory));
    writeFixedTexts(rules(Window::Mandatory), m);
    using namespace mandatory;
    EXPECT_EQ(m.text(Confinement, 1, 0), QStringLiteral("1"));
    EXPECT_EQ(m.text(Confinement, 10, 0), QStringLiteral("10"));
    EXPECT_EQ(m.text(Confinement, 11, 0), QString()) << "the spare row has no number";
    EXPECT_EQ(m.text(Mortality, 5, 0), QStringLiteral("5"));
    EXPECT_EQ(m.text(Mortality, 6, 0), QString());
    EXPECT_EQ(m.text(Sterilization, 1, 1), QStringLiteral("BILATERAL TUBAL LIGATION"));
    EXPECT_EQ(m.text(Sterilization, 2, 1), QStringLiteral("VASECTOMY"));
    EXPECT_EQ(m.text(Obstetrical, 1, 1), QStringLiteral("TOTAL NUMBER OF DELIVERIES"));
    EXPECT_EQ(m.text(Obstetrical, 2, 1), QStringLiteral("TOTAL NUMBER OF CEASARIAN CASES"));
    // The newborn row gets its number and label like the others, although it has no code and is
    // not saved.
    EXPECT_EQ(m.text(Newborn, 1, 0), QStringLiteral("1"));
    EXPECT_EQ(m.text(Newborn, 1, 1), QStringLiteral("Total # of Newborn"));

    Sheet s(rules(Window::Statistics));
    writeFixedTexts(rules(Window::Statistics), s);
    // Without a number column the delivery label sits in column 0, and column 1 is already the
    // NHIP count, which starts empty.
    EXPECT_EQ(s.text(0, 1, 0), QStringLiteral("TOTAL NUMBER OF DELIVERIES"));
    EXPECT_EQ(s.text(0, 1, 1), QString());
    for (int section = 1; section <= 3; ++section)
        EXPECT_EQ(s.text(section, 5, 0), QStringLiteral("5"));
}

TEST(StatisticsCells, CountsAndDescriptionsAsTheyShow)
{
    // Stored counts show 0 as an empty cell; computed ones show it.
    const struct { QVariant value; const char *stored, *computed; } counts[] = {
        {QVariant(qint64(0)), "", "0"}, {QVariant(0.0), "", "0"},     {QVariant(qint64(4)), "4", "4"},
        {QVariant(12.0), "12", "12"},   {QVariant(), "", ""},         {QVariant(QStringLiteral("0")), "", "0"},
    };
    // Each value goes through both functions. The cases cover integer, floating-point and text
    // values, and a null, which shows as an empty cell either way.
    for (const auto &c : counts) {
        EXPECT_EQ(storedCount(c.value), QLatin1String(c.stored)) << c.value.toString().toStdString();
        EXPECT_EQ(computedCount(c.value), QLatin1String(c.computed)) << c.value.toString().toStdString();
    }
    // A backquote stood for an apostrophe: the new report shows it back.
    EXPECT_EQ(shownDescription(QStringLiteral("MOTHER`S REQUEST"), true), QStringLiteral("MOTHER'S REQUEST"));
    EXPECT_EQ(shownDescription(QStringLiteral("MOTHER`S REQUEST"), false), QStringLiteral("MOTHER`S REQUEST"));
    EXPECT_EQ(shownDescription(QVariant(), true), QString());
    // Storing goes the other way: every apostrophe becomes a backquote. Text read back matches
    // what was typed only when shown with the flag set to true.
    EXPECT_EQ(storedDescription(QStringLiteral("O'BRIEN'S SIGN")), QStringLiteral("O`BRIEN`S SIGN"));
}

TEST(StatisticsSave, MandatoryPlanRowsCodesNumbersAndCounts)
{
    const WindowRules &w = rules(Window::Mandatory);
    Sheet sheet(w);
    writeFixedTexts(w, sheet);
    using namespace mandatory;
    // The cells set here each try one rule of the plan: the apostrophe is replaced, "12 cases"
    // counts as 12 and "abc" as 0.
    sheet.setText(Confinement, 1, 1, QStringLiteral("MOTHER'S PNEUMONIA"));
    sheet.setText(Confinement, 1, 2, QStringLiteral("12 cases"));
    sheet.setText(Confinement, 1, 3, QStringLiteral("abc"));
    // Row 11 lies past the section's 10 saved rows, so this text must not turn up in the plan.
    sheet.setText(Confinement, 11, 1, QStringLiteral("SPARE ROW"));
    // An edited label is saved as edited; the fixed texts are only starting values.
    sheet.setText(Sterilization, 2, 1, QStringLiteral("VASECTOMY (NSV)"));
    // The leading space must not turn the count into 0.
    sheet.setText(Sterilization, 2, 3, QStringLiteral(" 7"));
    // The comma is taken as digit grouping, so this is 1500 and not 1.
    sheet.setText(Referrals, 5, 2, QStringLiteral("1,500"));
    // The newborn section has no code, so its count leaves the plan at 39 rows.
    sheet.setText(Newborn, 1, 2, QStringLiteral("9"));

    const std::vector<StoredRow> plan = savePlan(w, sheet);
    ASSERT_EQ(plan.size(), 39u);
    QString codes;
    for (const StoredRow &r : plan)
        codes += r.code;
    EXPECT_EQ(codes, QStringLiteral("AAAAAAAAAABBBBBBBBBBHHIIEEEEEFFFFFGGGGG"));
    EXPECT_EQ(plan[0], (StoredRow{u'A', QStringLiteral("MOTHER`S PNEUMONIA"), 12, 0, 1}));
    EXPECT_EQ(plan[9], (StoredRow{u'A', QString(), 0, 0, 10})) << "empty rows are saved too";
    // Row numbers start again at 1 in each section; index 10 is the first B row after ten A rows.
    EXPECT_EQ(plan[10].row, 1);
    EXPECT_EQ(plan[20], (StoredRow{u'H', QStringLiteral("BILATERAL TUBAL LIGATION"), 0, 0, 1}));
    EXPECT_EQ(plan[21], (StoredRow{u'H', QStringLiteral("VASECTOMY (NSV)"), 0, 7, 2}));
    EXPECT_EQ(plan[23], (StoredRow{u'I', QStringLiteral("TOTAL NUMBER OF CEASARIAN CASES"), 0, 0, 2}));
    // The last G row: the sections before it fill indexes 0 to 33, and G takes 34 to 38.
    EXPECT_EQ(plan[38], (StoredRow{u'G', QString(), 1500, 0, 5}));

    // This is above 2,147,483,647, the largest 32-bit integer, so the plan must throw and not wrap
    // or cut the number.
    sheet.setText(Mortality, 3, 3, QStringLiteral("99999999999"));
    try {
        savePlan(w, sheet);
        // Reached only when savePlan returns without throwing.
        ADD_FAILURE() << "a count beyond the column is refused";
    } catch (const CountError &e) {
        // The message names the section by its frame text without the "&" shortcut mark, writes
        // the heading NONNHIP as NON-NHIP and quotes the cell's text.
        EXPECT_EQ(e.message(), QStringLiteral("The NON-NHIP count in row 3 of \"6. Monthly Mortality Census (All Cases)\" "
                                              "is too large to be saved: 99999999999"));
    }
}

TEST(StatisticsSave, OlderWindowPlanSavesTheDeliveryLabelAsRowOne)
{
    const WindowRules &w = rules(Window::Statistics);
    Sheet sheet(w);
    writeFixedTexts(w, sheet);
    // The delivery counts are in columns 1 and 2, one to the left of the other sections', and the
    // plan has to allow for that.
    sheet.setText(0, 1, 1, QStringLiteral("31"));
    sheet.setText(0, 1, 2, QStringLiteral("4"));
    sheet.setText(2, 3, 1, QStringLiteral("CO-AMOXICLAV"));
    sheet.setText(2, 3, 3, QStringLiteral("2"));
    const std::vector<StoredRow> plan = savePlan(w, sheet);
    ASSERT_EQ(plan.size(), 16u);
    QString codes;
    for (const StoredRow &r : plan)
        codes += r.code;
    EXPECT_EQ(codes, QStringLiteral("ABBBBBCCCCCDDDDD"));
    // The description comes from column 0 here, where the other sections hold their row number.
    EXPECT_EQ(plan[0], (StoredRow{u'A', QStringLiteral("TOTAL NUMBER OF DELIVERIES"), 31, 4, 1}));
    // Index 8 is one A row, five B rows and then the third C row.
    EXPECT_EQ(plan[8], (StoredRow{u'C', QStringLiteral("CO-AMOXICLAV"), 0, 2, 3}));
    EXPECT_EQ(plan[15].row, 5);
}

TEST(StatisticsPeriod, CheckAndTexts)
{
    // Both ends belong to the period, so equal dates are in order and only a start after the end
    // is refused.
    EXPECT_TRUE(inOrder({QDate(2023, 3, 1), QDate(2023, 3, 31)}));
    EXPECT_TRUE(inOrder({QDate(2023, 3, 1), QDate(2023, 3, 1)})) << "a one-day period";
    EXPECT_FALSE(inOrder({QDate(2023, 3, 2), QDate(2023, 3, 1)}));
    EXPECT_EQ(generateAgainQuestion({QDate(2023, 3, 1), QDate(2023, 3, 31)}),
              QStringLiteral("A previous record for Top 10 Procedures has already been generated for 03/01/2023 - "
                             "03/31/2023. Do you want to generate a new record?"));
}

TEST(StatisticsPrint, ViewerInputsOfBothPagesAndWindows)
{
    const Period march{QDate(2023, 3, 1), QDate(2023, 3, 31)};
    // The flag picks the form: true gives ReportOption 1, false gives 2. With the newer form the
    // start date alone is written year first.
    EXPECT_EQ(describe(frontPageInputs(rules(Window::Mandatory), march, true)),
              (QStringList{"WhatReport=14", "StartDate=2023/03/01", "EndDate=03/31/2023", "Month=03/31/2023",
                           "ReportOption=1"}));
    // Only the last input is compared here, which relies on ReportOption being added last.
    EXPECT_EQ(describe(frontPageInputs(rules(Window::Mandatory), march, false)).back(), QStringLiteral("ReportOption=2"));
    EXPECT_EQ(describe(frontPageInputs(rules(Window::Statistics), march, false)),
              (QStringList{"WhatReport=14", "StartDate=03/01/2023", "EndDate=03/31/2023", "Month=03/31/2023",
                           "ReportOption=2"}));
    // The back page is report 15 and has no Month or ReportOption; the signatory's name and title
    // are joined with " - " into one input.
    EXPECT_EQ(describe(backPageInputs(march, QStringLiteral("MARIA L. SANTOS, MD"), QStringLiteral("Medical Director"))),
              (QStringList{"WhatReport=15", "StartDate=03/01/2023", "EndDate=03/31/2023",
                           "Title=MARIA L. SANTOS, MD - Medical Director"}));
}

} // namespace
