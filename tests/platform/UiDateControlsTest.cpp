// Masked boxes read "  /  /    " when empty and the typed digits in their
// places; date pickers show "MM/dd/yyyy" and give the general date form.
#include "platform/ui/Controls.h"
#include "platform/ui/DateControls.h"
#include "tests/support/ScriptedUi.h"

#include <QDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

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

TEST(UiDatePicker, ATypedDateIsTheDateTaken)
{
    ui::DatePicker picker;
    QLineEdit *edit = picker.findChild<QLineEdit *>();
    ASSERT_NE(edit, nullptr);
    picker.setValue(QDate(2026, 12, 13));
    // Typed whole over the selected text, as a clerk types a month's first day.
    edit->selectAll();
    QTest::keyClicks(&picker, "11/01/2026");
    EXPECT_EQ(picker.value().date(), QDate(2026, 11, 1));
    EXPECT_EQ(picker.text(), "11/01/2026");
    // Part by part: the month at the start, the year past two "/".
    edit->setCursorPosition(0);
    QTest::keyClicks(&picker, "03");
    EXPECT_EQ(picker.value().date(), QDate(2026, 3, 1));
    edit->setCursorPosition(0);
    QTest::keyClicks(&picker, "//2025");
    EXPECT_EQ(picker.value().date(), QDate(2025, 3, 1));
    // A part typed short is that number.
    edit->setCursorPosition(0);
    QTest::keyClicks(&picker, "1/5/");
    EXPECT_EQ(picker.value().date(), QDate(2025, 1, 5));
    // No date on the way: the date typed after it is taken.
    edit->selectAll();
    QTest::keyClicks(&picker, "13/45/2026");
    EXPECT_NE(picker.value().date().month(), 13);
    edit->selectAll();
    QTest::keyClicks(&picker, "02/28/2026");
    EXPECT_EQ(picker.value().date(), QDate(2026, 2, 28));
}

// A picker of another pattern takes a date typed in that pattern: a month
// shown without its leading zero ("M/yyyy") takes one or two digits, a
// month's and a year's picker keep the day they held.
TEST(UiDatePicker, APickerTakesTheDateTypedInItsOwnPattern)
{
    struct Case {
        const char *pattern;
        const char *typed;
        QDate taken;
    };
    const Case cases[] = {
        {"M/yyyy", "2/2024", QDate(2024, 2, 13)},   {"M/yyyy", "02/2024", QDate(2024, 2, 13)},
        {"M/yyyy", "11/2025", QDate(2025, 11, 13)}, {"MM/yyyy", "04/2009", QDate(2009, 4, 13)},
        {"yyyy", "2012", QDate(2012, 12, 13)},      {"MM/dd/yyyy", "1/5/2026", QDate(2026, 1, 5)},
        {"M/d/yyyy", "3/9/2026", QDate(2026, 3, 9)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " " + c.typed);
        ui::DatePicker picker;
        picker.setDisplayFormat(QString::fromLatin1(c.pattern));
        picker.setValue(QDate(2026, 12, 13));
        picker.findChild<QLineEdit *>()->selectAll();
        QTest::keyClicks(&picker, c.typed);
        EXPECT_EQ(picker.value().date(), c.taken);
    }

    // Part by part in "M/yyyy": a month typed short is that month, then the
    // year after it.
    ui::DatePicker month;
    month.setDisplayFormat(QStringLiteral("M/yyyy"));
    month.setValue(QDate(2026, 11, 1));
    QLineEdit *edit = month.findChild<QLineEdit *>();
    edit->setCursorPosition(0);
    QTest::keyClicks(&month, "1/");
    EXPECT_EQ(month.value().date(), QDate(2026, 1, 1));
    QTest::keyClicks(&month, "2025");
    EXPECT_EQ(month.value().date(), QDate(2025, 1, 1));
    EXPECT_EQ(month.text(), "1/2025");
    edit->setCursorPosition(0);
    QTest::keyClicks(&month, "12");
    EXPECT_EQ(month.value().date(), QDate(2025, 12, 1));
}

// A picker that may hold no date shows an empty box for none, tells it
// from a date, and takes a date typed into it from its first digit.
TEST(UiDatePicker, OneThatMayHoldNoDateShowsNoneAndTakesADateTyped)
{
    ui::DatePicker picker;
    QLineEdit *edit = picker.findChild<QLineEdit *>();
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(picker.hasDate()) << "a plain picker always holds a date";
    picker.setNoDateAllowed(true);
    picker.setValue(QDate(1961, 5, 20));
    EXPECT_TRUE(picker.hasDate());
    EXPECT_EQ(picker.text(), "05/20/1961");
    picker.clearDate();
    EXPECT_FALSE(picker.hasDate());
    EXPECT_EQ(edit->text().trimmed(), QString());
    // Typed whole, wherever the cursor stands in the empty box.
    for (int cursor : {0, 1}) {
        picker.clearDate();
        edit->setCursorPosition(cursor);
        QTest::keyClicks(&picker, "03151961");
        EXPECT_TRUE(picker.hasDate()) << cursor;
        EXPECT_EQ(picker.value().date(), QDate(1961, 3, 15)) << cursor;
    }
    picker.clearDate();
    edit->selectAll();
    QTest::keyClicks(&picker, "12/01/1999");
    EXPECT_EQ(picker.value().date(), QDate(1999, 12, 1));
    // Dates that stand for none elsewhere are dates here.
    picker.setValue(QDate(1900, 1, 1));
    EXPECT_TRUE(picker.hasDate());
    EXPECT_EQ(picker.text(), "01/01/1900");
}

TEST(UiDatePicker, LeavingItWithNoDateIsRefusedNamingTheField)
{
    QDialog dialog;
    auto *layout = new QFormLayout(&dialog);
    auto *picker = ui::make<ui::DatePicker>(&dialog, "dtpAdm");
    auto *other = ui::make<QLineEdit>(&dialog, "txtOther");
    layout->addRow(QStringLiteral("&Admission date:"), picker);
    layout->addRow(QStringLiteral("Other"), other);
    picker->setValue(QDate(2026, 11, 1));
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    picker->setFocus();
    ASSERT_TRUE(picker->hasFocus());
    picker->findChild<QLineEdit *>()->selectAll();
    QTest::keyClicks(picker, "13/45/2026");

    test::ScriptedUi ui;
    ui.expectMessage(QStringLiteral("Admission date: \"13/45/2026\" is not a date"));
    other->setFocus(Qt::MouseFocusReason);
    ui.verify();
    EXPECT_TRUE(picker->hasFocus()) << "the clerk stays to put it right";
    EXPECT_EQ(picker->value().date(), QDate(2026, 11, 1));

    // A date typed leaves without a word.
    picker->findChild<QLineEdit *>()->selectAll();
    QTest::keyClicks(picker, "02/28/2026");
    other->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(picker->value().date(), QDate(2026, 2, 28));
    EXPECT_EQ(ui.messages().size(), 1);

    // Enter with a text that is no date is refused as well, and does not
    // press the dialog's button; with a date it does.
    auto *ok = ui::make<QPushButton>(&dialog, "cmdOK", "OK");
    layout->addRow(ok);
    ok->setDefault(true);
    ok->show();
    int pressed = 0;
    QObject::connect(ok, &QPushButton::clicked, [&] { ++pressed; });
    picker->setFocus();
    picker->findChild<QLineEdit *>()->selectAll();
    QTest::keyClicks(picker, "02/30/2026");
    ui.expectMessage(QStringLiteral("Admission date: \"02/30/2026\" is not a date"));
    QTest::keyClick(picker, Qt::Key_Return);
    ui.verify();
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(picker->value().date(), QDate(2026, 2, 28));
    picker->findChild<QLineEdit *>()->selectAll();
    QTest::keyClicks(picker, "03/01/2026");
    QTest::keyClick(picker, Qt::Key_Return);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(picker->value().date(), QDate(2026, 3, 1));
}

} // namespace
