// Masked boxes read "  /  /    " when empty and the typed digits in their
// places; date pickers show "MM/dd/yyyy" and give the general date form.
#include "platform/ui/Controls.h"
#include "platform/ui/DateControls.h"
#include "platform/ui/Events.h"
#include "tests/support/ClerkDates.h"
#include "tests/support/ScriptedUi.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>

#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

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

// The date boxes' typing, key by key into the box: a whole date typed is
// that date wherever the cursor stood (over the whole text, at each place of
// it); part by part from the cursor, a digit takes the place of the one
// under it. A date refused, when the clerk leaves the box or presses Enter,
// leaves the box as it was before the typing, and that is what a save reads
// meanwhile too: never a date the clerk did not type.
TEST(UiDatePicker, ATypedDateIsTakenWholeOrRefusedLeavingTheBoxAsItWas)
{
    QDialog dialog;
    auto *form = new QFormLayout(&dialog);
    auto *admitted = ui::make<ui::DatePicker>(&dialog, "dtpAdm");
    auto *birth = ui::make<ui::DatePicker>(&dialog, "dtpBirth");
    birth->setNoDateAllowed(true);
    form->addRow(QStringLiteral("Date Admi&tted"), admitted);
    form->addRow(QStringLiteral("Birth date"), birth);
    auto *period = new QGroupBox(QStringLiteral("Period"), &dialog);
    auto *dates = new QHBoxLayout(period);
    auto *from = ui::make<ui::DatePicker>(period, "dtpFrom");
    dates->addWidget(new QLabel(QStringLiteral("From"), period));
    dates->addWidget(from);
    form->addRow(period);
    auto *other = ui::make<QLineEdit>(&dialog, "txtOther");
    form->addRow(QStringLiteral("Other"), other);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));

    const QDate held(2026, 12, 15);
    const std::vector<int> everywhere = {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}; // -1: the whole text selected
    const QString notADate = QStringLiteral("Date Admitted: \"%1\" is not a date. Type the date as mm/dd/yyyy.");
    enum Box { Admitted, From, Birth };
    struct Case {
        Box box;
        const char *typed;
        std::vector<int> carets;
        QDate taken; // invalid: the box as it was
        QString said;
    } cases[] = {
        // Whole dates.
        {Admitted, "01012026", everywhere, QDate(2026, 1, 1), {}},
        {Admitted, "1/1/2026", everywhere, QDate(2026, 1, 1), {}},
        {Admitted, "02282027", everywhere, QDate(2027, 2, 28), {}},
        {From, "01012026", everywhere, QDate(2026, 1, 1), {}},
        // A refused day, a refused month, a date before the earliest.
        {Admitted, "02302026", everywhere, {}, notADate.arg("02/30/2026")},
        {Admitted, "2/30/2026", everywhere, {}, notADate.arg("02/30/2026")},
        {Admitted, "13012026", everywhere, {}, notADate.arg("13/01/2026")},
        {Admitted, "01011600", {-1, 1, 7}, {}, QStringLiteral("Date Admitted cannot be before 01/01/1601.")},
        {From, "01011600", {-1, 1}, {}, QStringLiteral("The start of the period cannot be before 01/01/1601.")},
        // Refused after a date on the way ("02/15/2026" after its month).
        {Admitted, "0230", {-1}, {}, notADate.arg("02/30/2026")},
        // Part by part from the middle.
        {Admitted, "20", {3}, QDate(2026, 12, 20), {}},
        {Admitted, "1", {1}, QDate(2026, 11, 15), {}},
        {Admitted, "6", {4}, QDate(2026, 12, 16), {}},
        {Admitted, "2025", {6}, QDate(2025, 12, 15), {}},
        {Admitted, "32", {3}, {}, notADate.arg("12/32/2026")},
        {Admitted, "3", {0}, {}, notADate.arg("32/15/2026")},
        // A box that may hold no date, empty: a refused date leaves it empty.
        {Birth, "03151961", {-1, 0}, QDate(1961, 3, 15), {}},
        {Birth, "02301961", {-1, 0}, {},
         QStringLiteral("Birth date: \"02/30/1961\" is not a date. Type the date as mm/dd/yyyy.")},
    };
    for (const Case &c : cases) {
        ui::DatePicker *box = c.box == Admitted ? admitted : c.box == From ? from : birth;
        QLineEdit *edit = box->findChild<QLineEdit *>();
        ASSERT_NE(edit, nullptr);
        // What a save reads: a box showing no date reads as none.
        const auto saved = [box] { return box->hasDate() ? box->date() : QDate(); };
        const QDate before = c.box == Birth ? QDate() : held;
        const QDate expected = c.taken.isValid() ? c.taken : before;
        for (const int caret : c.carets)
            for (const bool enter : {true, false}) {
                SCOPED_TRACE(QStringLiteral("%1 at %2, %3").arg(QLatin1String(c.typed)).arg(caret).arg(enter ? "Enter" : "leaving")
                                 .toStdString());
                if (before.isValid())
                    box->setValue(before);
                else
                    box->clearDate();
                box->setFocus();
                ASSERT_TRUE(box->hasFocus());
                if (caret < 0) {
                    edit->selectAll();
                } else {
                    edit->deselect();
                    edit->setCursorPosition(caret);
                }
                test::ScriptedUi ui;
                QTest::keyClicks(box, QLatin1String(c.typed));
                EXPECT_EQ(saved(), expected) << "while the box is being typed in";
                if (!c.said.isEmpty())
                    ui.expectMessage(c.said);
                if (enter)
                    QTest::keyClick(box, Qt::Key_Return);
                else
                    other->setFocus(Qt::MouseFocusReason);
                ui.verify();
                EXPECT_EQ(ui.messages(), c.said.isEmpty() ? QStringList() : QStringList{c.said});
                EXPECT_EQ(saved(), expected);
                EXPECT_EQ(edit->text().trimmed(), expected.toString(QStringLiteral("MM/dd/yyyy")));
                EXPECT_EQ(other->hasFocus(), !enter && c.said.isEmpty()) << "a refused box keeps the focus";
            }
    }
}

// A date typed that the picker refuses is refused in the clerk's words,
// naming the field as the window shows it: a date outside the picker's
// dates by its limit, a text that is no date by the pattern to type.
TEST(UiDatePicker, ARefusedDateIsSaidInTheClerksWordsNamingTheField)
{
    const QDate today = QDate::currentDate();
    const QString todayText = today.toString(QStringLiteral("MM/dd/yyyy"));
    const QString tomorrow = today.addDays(1).toString(QStringLiteral("MM/dd/yyyy"));
    enum class Place { Form, FromTo, Grid, Frame, Bare, ByHand };
    struct Case {
        Place place;
        bool end;       // FromTo, ByHand: the second picker of the pair
        QDate earliest; // invalid: the picker's own
        QDate latest;
        QString pattern;
        QString typed;
        QString said;   // empty: taken without a word
    } cases[] = {
        {Place::Form, false, {}, today, "MM/dd/yyyy", tomorrow,
         "Admission date cannot be after today, " + todayText + "."},
        {Place::FromTo, true, {}, today, "MM/dd/yyyy", tomorrow,
         "The end of the period cannot be after today, " + todayText + "."},
        {Place::FromTo, false, QDate(2024, 1, 1), today, "MM/dd/yyyy", "12/31/2023",
         "The start of the period cannot be before 01/01/2024."},
        {Place::FromTo, true, {}, today, "MM/dd/yyyy", "13/45/2026",
         "The end of the period: \"13/45/2026\" is not a date. Type the date as mm/dd/yyyy."},
        {Place::Grid, false, {}, QDate(2026, 6, 30), "MM/dd/yyyy", "07/01/2026",
         "Date Received cannot be after 06/30/2026."},
        {Place::Grid, false, {}, {}, "MM/dd/yyyy", "02/30/2026",
         "Date Received: \"02/30/2026\" is not a date. Type the date as mm/dd/yyyy."},
        {Place::Frame, false, {}, today, "MM/dd/yyyy", tomorrow,
         "Transmittal Date cannot be after today, " + todayText + "."},
        {Place::Bare, false, {}, {}, "MM/dd/yyyy", "02/30/2026",
         "The date: \"02/30/2026\" is not a date. Type the date as mm/dd/yyyy."},
        {Place::ByHand, true, {}, today, "MM/dd/yyyy", tomorrow,
         "The end of the period cannot be after today, " + todayText + "."},
        {Place::Form, false, {}, today, "MM/yyyy", today.addMonths(1).toString(QStringLiteral("MM/yyyy")),
         "Admission date cannot be after this month, " + today.toString(QStringLiteral("MM/yyyy")) + "."},
        // The month of the latest date typed whole is that date, whatever
        // day the picker held.
        {Place::Form, false, {}, QDate(2026, 6, 10), "MM/yyyy", "06/2026", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.said.toStdString() + " / " + c.typed.toStdString());
        QDialog dialog;
        ui::DatePicker *pickers[2] = {ui::make<ui::DatePicker>(&dialog, "dpStart"),
                                      ui::make<ui::DatePicker>(&dialog, "dpEnd")};
        switch (c.place) {
        case Place::Form: {
            auto *form = new QFormLayout(&dialog);
            form->addRow(QStringLiteral("&Admission date:"), pickers[0]);
            form->addRow(QStringLiteral("Discharge"), pickers[1]);
            break;
        }
        case Place::FromTo: {
            auto *outer = new QVBoxLayout(&dialog);
            auto *period = new QGroupBox(QStringLiteral("Period"), &dialog);
            outer->addWidget(period);
            auto *dates = new QHBoxLayout(period);
            for (ui::DatePicker *p : pickers)
                p->setParent(period);
            dates->addWidget(new QLabel(QStringLiteral("From"), period));
            dates->addWidget(pickers[0]);
            dates->addWidget(new QLabel(QStringLiteral("To"), period));
            dates->addWidget(pickers[1]);
            break;
        }
        case Place::Grid: {
            auto *grid = new QGridLayout(&dialog);
            grid->addWidget(new QLabel(QStringLiteral("Date Received :"), &dialog), 0, 0);
            grid->addWidget(pickers[0], 0, 1);
            grid->addWidget(pickers[1], 1, 1);
            break;
        }
        case Place::Frame: {
            auto *outer = new QVBoxLayout(&dialog);
            auto *frame = new QGroupBox(QStringLiteral("&3. Transmittal Date"), &dialog);
            outer->addWidget(frame);
            auto *inside = new QVBoxLayout(frame);
            pickers[0]->setParent(frame);
            inside->addWidget(pickers[0]);
            break;
        }
        case Place::Bare: break;
        case Place::ByHand: {
            auto *from = new QLabel(QStringLiteral("From"), &dialog);
            auto *to = new QLabel(QStringLiteral("to"), &dialog);
            from->setGeometry(10, 12, 40, 17);
            pickers[0]->setGeometry(60, 10, 100, 21);
            to->setGeometry(170, 12, 20, 17);
            pickers[1]->setGeometry(200, 10, 100, 21);
            break;
        }
        }
        ui::DatePicker *picker = pickers[c.end ? 1 : 0];
        picker->setDisplayFormat(c.pattern);
        if (c.earliest.isValid())
            picker->setMinimumDate(c.earliest);
        if (c.latest.isValid())
            picker->setMaximumDate(c.latest);
        // The day kept from before is after the latest date's own.
        const QDate before = c.latest.isValid() ? c.latest.addMonths(-1).addDays(1 - c.latest.day()).addDays(27)
                                                : QDate(2026, 1, 28);
        picker->setValue(before);
        test::ScriptedUi ui;
        if (!c.said.isEmpty())
            ui.expectMessage(c.said);
        picker->findChild<QLineEdit *>()->selectAll();
        QTest::keyClicks(picker, c.typed);
        QTest::keyClick(picker, Qt::Key_Return);
        ui.verify();
        if (c.said.isEmpty()) {
            EXPECT_EQ(ui.messages(), QStringList());
            EXPECT_EQ(picker->date(), c.latest);
        } else {
            EXPECT_EQ(ui.messages(), QStringList{c.said});
            EXPECT_TRUE(picker->date() >= picker->minimumDate() && picker->date() <= picker->maximumDate());
        }
    }
}

// The earliest date a clerk may enter bounds what he does, never what the
// program sets: a date typed (whole, part by part, a year of two digits
// typed as four), stepped to or picked from the calendar before it is
// refused in words naming the field, the picker holding the date it held and
// the window hearing nothing; a date the program set before it (01/01/1900,
// which stands for none) stands, and is left as it is by a clerk who types it
// again or steps away from it only to be refused.
TEST(UiDatePicker, ADateTheClerkEntersBeforeTheEarliestIsRefusedAndOneSetByTheProgramStands)
{
    QDialog dialog;
    auto *form = new QFormLayout(&dialog);
    auto *picker = ui::make<ui::DatePicker>(&dialog, "dtpAdm");
    auto *other = ui::make<QLineEdit>(&dialog, "txtOther");
    form->addRow(QStringLiteral("Date Admi&tted"), picker);
    form->addRow(QStringLiteral("Other"), other);
    picker->setEarliestEntered(QDate(1995, 1, 1));
    QList<QDate> heard;
    ui::onChange(picker, [&] { heard << picker->date(); });
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QLineEdit *edit = picker->findChild<QLineEdit *>();
    ASSERT_NE(edit, nullptr);

    const QString refused = QStringLiteral("Date Admitted cannot be before 01/01/1995.");
    static const char kTypedAgain[] = "typed again, the date that stands for none: no date entered";
    const QDate none(1900, 1, 1);
    const auto openCalendar = [picker] { return test::openCalendar(picker); };
    const auto inCalendar = [picker](std::initializer_list<Qt::Key> keys) { test::keysInCalendar(picker, keys); };
    // A step of the year, the cursor in it (a step of the day stays in its
    // month).
    const auto step = [picker](Qt::Key key) { test::stepYear(picker, key); };
    // A day of the calendar clicked: the first cell that shows it.
    const auto clickInCalendar = [&](int day) {
        QWidget *popup = openCalendar();
        auto *days = popup ? popup->findChild<QTableView *>() : nullptr;
        if (!days) {
            ADD_FAILURE() << "no calendar";
            return;
        }
        const QAbstractItemModel *model = days->model();
        for (int r = 1; r < model->rowCount(); ++r)
            for (int col = 0; col < model->columnCount(); ++col)
                if (model->index(r, col).data().toInt() == day) {
                    QTest::mouseClick(days->viewport(), Qt::LeftButton, {},
                                      days->visualRect(model->index(r, col)).center());
                    return;
                }
        ADD_FAILURE() << "no such day";
    };
    enum End { Enter, Leaving, None };
    struct Case {
        const char *what;
        QDate held;
        std::function<void()> act;
        End end;
        QDate taken; // invalid: the date held
    } cases[] = {
        {"typed whole, the last day before", QDate(2024, 6, 3),
         [&] {
             edit->selectAll();
             QTest::keyClicks(picker, "12/31/1994");
         },
         Enter, {}},
        {"typed whole, a year of two digits", QDate(2024, 6, 3),
         [&] {
             edit->selectAll();
             QTest::keyClicks(picker, "01050024");
         },
         Leaving, {}},
        {"typed, the year alone", QDate(2024, 6, 3),
         [&] {
             edit->setCursorPosition(6);
             QTest::keyClicks(picker, "1994");
         },
         Leaving, {}},
        {"typed, the month over a date that stands for none", none,
         [&] {
             edit->setCursorPosition(0);
             QTest::keyClicks(picker, "03");
         },
         Enter, {}},
        {"stepped back from the earliest", QDate(1995, 1, 1), [&] { step(Qt::Key_Down); }, None,
         {}},
        {"stepped on from a date that stands for none", none, [&] { step(Qt::Key_Up); }, None, {}},
        {"picked in the calendar, a day back", QDate(1995, 1, 1), [&] { inCalendar({Qt::Key_Left}); }, None, {}},
        {"picked in the calendar, a week back and chosen", QDate(1995, 1, 3),
         [&] { inCalendar({Qt::Key_Up, Qt::Key_Return}); }, None, {}},
        {"clicked in the calendar, the last day of the month before", QDate(1995, 1, 1),
         [&] { clickInCalendar(31); }, None, {}},
        {"pasted", QDate(2024, 6, 3),
         [&] {
             QGuiApplication::clipboard()->setText(QStringLiteral("12/31/1994"));
             edit->selectAll();
             QTest::keyClick(picker, Qt::Key_V, Qt::ControlModifier);
         },
         None, {}},
        // Taken: what the clerk may enter, and the date held typed again.
        {"typed whole, the earliest", QDate(2024, 6, 3),
         [&] {
             edit->selectAll();
             QTest::keyClicks(picker, "01011995");
         },
         Leaving, QDate(1995, 1, 1)},
        {"typed whole over a date that stands for none", none,
         [&] {
             edit->selectAll();
             QTest::keyClicks(picker, "03152024");
         },
         Leaving, QDate(2024, 3, 15)},
        {kTypedAgain, none,
         [&] {
             edit->selectAll();
             QTest::keyClicks(picker, "01011900");
         },
         Leaving, {}},
        {"stepped on to the earliest", QDate(1994, 1, 1), [&] { step(Qt::Key_Up); }, None,
         QDate(1995, 1, 1)},
        {"picked in the calendar, a day on", QDate(1995, 1, 1), [&] { inCalendar({Qt::Key_Right, Qt::Key_Return}); },
         None, QDate(1995, 1, 2)},
        {"clicked in the calendar, a day on", QDate(1995, 1, 1), [&] { clickInCalendar(20); }, None,
         QDate(1995, 1, 20)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        test::ScriptedUi ui;
        // Set by the program: it stands as set.
        picker->setValue(c.held);
        EXPECT_EQ(picker->date(), c.held);
        heard.clear();
        picker->setFocus();
        ASSERT_TRUE(picker->hasFocus());
        edit->deselect();
        const bool refusal = !c.taken.isValid() && std::strcmp(c.what, kTypedAgain) != 0;
        if (refusal)
            ui.expectMessage(refused);
        c.act();
        if (c.end == Enter)
            QTest::keyClick(picker, Qt::Key_Return);
        else if (c.end == Leaving)
            other->setFocus(Qt::TabFocusReason);
        ui.verify();
        EXPECT_EQ(ui.messages(), refusal ? QStringList{refused} : QStringList());
        EXPECT_EQ(picker->date(), c.taken.isValid() ? c.taken : c.held);
        EXPECT_EQ(heard, c.taken.isValid() ? QList<QDate>{c.taken} : QList<QDate>()) << "the window hears";
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the calendar closed";
        while (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    }

    // Without an earliest date the picker's own dates are what the clerk
    // may enter.
    picker->setEarliestEntered({});
    picker->setValue(QDate(2024, 6, 3));
    picker->setFocus();
    edit->selectAll();
    QTest::keyClicks(picker, "12311994");
    EXPECT_EQ(picker->date(), QDate(1994, 12, 31));
}

// A window hears of a date the clerk types once, when the typing ends: at
// once when the keys make a whole date, else on Enter, on leaving the box or
// on a shortcut key, and before the window's own check of the box; never the
// dates the box shows on the way, and nothing for a date refused or for no
// change. A step of the arrow keys is a whole change, heard of at once.
TEST(UiDatePicker, AWindowHearsOfADateTypedOnceWhenTheTypingEnds)
{
    QDialog dialog;
    auto *form = new QFormLayout(&dialog);
    auto *picker = ui::make<ui::DatePicker>(&dialog, "dtpAdm");
    auto *other = ui::make<QLineEdit>(&dialog, "txtOther");
    form->addRow(QStringLiteral("Date Admitted"), picker);
    form->addRow(QStringLiteral("Other"), other);
    QList<QDate> heard;
    ui::onChange(picker, [&] { heard << picker->date(); });
    qsizetype heardWhenChecked = -1, heardWhenSaved = -1;
    ui::onValidate(picker, [&](bool &) { heardWhenChecked = heard.size(); });
    auto *save = new QShortcut(QKeySequence(QStringLiteral("Alt+S")), &dialog);
    QObject::connect(save, &QShortcut::activated, [&] { heardWhenSaved = heard.size(); });
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));

    const QDate held(2026, 12, 15);
    enum End { Enter, Leaving, Shortcut };
    const QString notADate = QStringLiteral("Date Admitted: \"%1\" is not a date. Type the date as mm/dd/yyyy.");
    struct Case {
        const char *what;
        int caret; // -1: the whole text selected
        const char *typed;
        Qt::Key key; // a key pressed after the typing (Qt::Key_unknown: none)
        End end;
        QList<QDate> whileTyping; // what the window heard before the typing ended
        QList<QDate> heard;       // and after
        QString said;
    } cases[] = {
        {"typed whole", 3, "03152026", Qt::Key_unknown, Leaving, {QDate(2026, 3, 15)}, {QDate(2026, 3, 15)}, {}},
        {"typed whole", 0, "03152026", Qt::Key_unknown, Enter, {QDate(2026, 3, 15)}, {QDate(2026, 3, 15)}, {}},
        {"typed whole", 10, "03152026", Qt::Key_unknown, Shortcut, {QDate(2026, 3, 15)}, {QDate(2026, 3, 15)}, {}},
        {"typed whole", -1, "3/1/2027", Qt::Key_unknown, Leaving, {QDate(2027, 3, 1)}, {QDate(2027, 3, 1)}, {}},
        {"typed whole, the date held", 3, "12152026", Qt::Key_unknown, Leaving, {}, {}, {}},
        {"typed then Enter", 3, "20", Qt::Key_unknown, Enter, {}, {QDate(2026, 12, 20)}, {}},
        {"typed then leaving", 3, "20", Qt::Key_unknown, Leaving, {}, {QDate(2026, 12, 20)}, {}},
        {"typed then a shortcut", 6, "2025", Qt::Key_unknown, Shortcut, {}, {QDate(2025, 12, 15)}, {}},
        {"typed part by part", 0, "0320", Qt::Key_unknown, Leaving, {}, {QDate(2026, 3, 20)}, {}},
        {"half typed then leaving", -1, "0230", Qt::Key_unknown, Leaving, {}, {}, notADate.arg("02/30/2026")},
        {"half typed then Enter", 3, "3", Qt::Key_unknown, Enter, {}, {}, notADate.arg("12/35/2026")},
        {"nothing typed, Enter", 3, "", Qt::Key_unknown, Enter, {}, {}, {}},
        {"a step", 3, "", Qt::Key_Up, Leaving, {QDate(2026, 12, 16)}, {QDate(2026, 12, 16)}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1: \"%2\" at %3").arg(QLatin1String(c.what), QLatin1String(c.typed)).arg(c.caret).toStdString());
        picker->setValue(held);
        picker->setFocus();
        ASSERT_TRUE(picker->hasFocus());
        QLineEdit *edit = picker->findChild<QLineEdit *>();
        if (c.caret < 0) {
            edit->selectAll();
        } else {
            edit->deselect();
            edit->setCursorPosition(c.caret);
        }
        heard.clear();
        heardWhenChecked = heardWhenSaved = -1;
        test::ScriptedUi ui;
        QTest::keyClicks(picker, QLatin1String(c.typed));
        if (c.key != Qt::Key_unknown)
            QTest::keyClick(picker, c.key);
        EXPECT_EQ(heard, c.whileTyping) << "while typing";
        if (!c.said.isEmpty())
            ui.expectMessage(c.said);
        switch (c.end) {
        case Enter: QTest::keyClick(picker, Qt::Key_Return); break;
        case Leaving: other->setFocus(Qt::TabFocusReason); break;
        case Shortcut: QTest::keyClick(picker, Qt::Key_S, Qt::AltModifier); break;
        }
        ui.verify();
        EXPECT_EQ(heard, c.heard);
        if (c.end == Leaving && c.said.isEmpty()) {
            EXPECT_EQ(heardWhenChecked, c.heard.size()) << "the window's check comes after the change";
        }
        if (c.end == Shortcut) {
            EXPECT_EQ(heardWhenSaved, c.heard.size()) << "the shortcut acts on the date typed";
        }
        EXPECT_EQ(picker->date(), c.heard.isEmpty() ? held : c.heard.last());
    }

    // Dates set from code are heard of once per change, typed or not before.
    heard.clear();
    picker->setValue(QDate(2026, 1, 2));
    picker->setValue(QDate(2026, 1, 2));
    picker->setValue(QDate(2026, 1, 3));
    EXPECT_EQ(heard, (QList<QDate>{QDate(2026, 1, 2), QDate(2026, 1, 3)}));
}

} // namespace
