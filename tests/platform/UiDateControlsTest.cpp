// Masked boxes read "  /  /    " when empty and the typed digits in their
// places; date pickers show "MM/dd/yyyy" and give the general date form.
#include "platform/ui/DateControls.h"

#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace cd;

namespace {

TEST(UiMasked, OriginalMasksBecomeQtMasksWithABlankPrompt)
{
    struct Case {
        QString original, qt;
    } cases[] = {
        {"##/##/####", "00/00/0000; "},
        {"##/##/####-##/##/####", "00/00/0000-00/00/0000; "},
        {"##/##/##", "00/00/00; "},
        {">?\?-999", ">aa-000; "},
        {"A&C\\#", "nxx\\#; "},
        {"(09) H", "(\\00) \\H; "}, // "0" and "H" stand as they are, "9" is a digit
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ui::qtInputMask(c.original), c.qt) << c.original.toStdString();
}

TEST(UiMasked, EmptyBoxReadsBlanksAndTypedDigitsFillTheirPlaces)
{
    ui::MaskedEdit box("##/##/####");
    EXPECT_EQ(box.text(), "  /  /    ");
    EXPECT_EQ(box.emptyText(), "  /  /    ");
    box.setText("01/05/2024");
    EXPECT_EQ(box.text(), "01/05/2024");
    box.setText("  /  /    ");
    EXPECT_EQ(box.text(), "  /  /    ");

    box.setCursorPosition(0);
    QTest::keyClicks(&box, "0105");
    EXPECT_EQ(box.text(), "01/05/    ");
    QTest::keyClicks(&box, "x2024"); // letters do not go in
    EXPECT_EQ(box.text(), "01/05/2024");

    ui::MaskedEdit period("##/##/####-##/##/####");
    EXPECT_EQ(period.text(), "  /  /    -  /  /    ");

    ui::MaskedEdit plain; // without a mask: a text box
    plain.setText("A-123");
    EXPECT_EQ(plain.text(), "A-123");
    EXPECT_EQ(plain.emptyText(), "");
}

TEST(UiDatePicker, ShowsMonthDayYearAndReadsInTheGeneralForm)
{
    ui::DatePicker picker;
    picker.setValue(QDate(2024, 1, 5));
    EXPECT_EQ(picker.text(), "01/05/2024");
    EXPECT_EQ(picker.valueText(), "1/5/2024");
    picker.setValue(QDateTime(QDate(2024, 3, 7), QTime(14, 5, 0)));
    EXPECT_EQ(picker.valueText(), "3/7/2024 2:05:00 PM");
    // The dates that stand for none are within reach.
    picker.setValue(QDate(1899, 12, 30));
    EXPECT_EQ(picker.value().date(), QDate(1899, 12, 30));
    picker.setValue(QDate(1900, 1, 1));
    EXPECT_EQ(picker.text(), "01/01/1900");
}

} // namespace
