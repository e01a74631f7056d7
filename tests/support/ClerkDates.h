#pragma once
// What a clerk does to a date picker of a shown, active window: types into
// it, steps its year, moves in its calendar; and the days before the first
// day a claim can hold entered each of those ways into a picker of a date a
// claim holds, each refused in words naming the box.
#include "platform/fmt/Format.h"
#include "platform/fmt/TypedDate.h"
#include "platform/ui/DateControls.h"
#include "tests/support/ScriptedUi.h"

#include <QApplication>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>

#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string_view>

namespace cd::test {

inline QLineEdit *pickerText(ui::DatePicker *picker)
{
    return picker->findChild<QLineEdit *>();
}

// The pages of the tabs that hold the widget shown, as the clerk turns to
// it.
inline void turnTo(QWidget *w)
{
    for (QWidget *page = w; page && page->parentWidget(); page = page->parentWidget())
        if (auto *tabs = qobject_cast<QTabWidget *>(page->parentWidget()->parentWidget());
            tabs && tabs->indexOf(page) >= 0)
            tabs->setCurrentWidget(page);
}

// The keys typed over the whole date, the focus in the picker.
inline void typeOverDate(ui::DatePicker *picker, const QString &keys)
{
    picker->setFocus();
    pickerText(picker)->selectAll();
    QTest::keyClicks(picker, keys);
}

// A step of the year (Qt::Key_Up or Qt::Key_Down), the cursor in it (a step
// of the day stays in its month).
inline void stepYear(ui::DatePicker *picker, Qt::Key key)
{
    picker->setFocus();
    pickerText(picker)->deselect();
    pickerText(picker)->setCursorPosition(8);
    QTest::keyClick(picker, key);
}

// The calendar opened by its arrow: the popup, or none.
inline QWidget *openCalendar(ui::DatePicker *picker)
{
    QStyleOptionComboBox arrow;
    arrow.initFrom(picker);
    arrow.editable = true;
    QTest::mouseClick(
        picker, Qt::LeftButton, {},
        picker->style()->subControlRect(QStyle::CC_ComboBox, &arrow, QStyle::SC_ComboBoxArrow, picker).center());
    QWidget *popup = QApplication::activePopupWidget();
    return popup && popup->parentWidget() == picker ? popup : nullptr;
}

// The calendar opened and the keys typed where it has the focus.
inline void keysInCalendar(ui::DatePicker *picker, std::initializer_list<Qt::Key> keys)
{
    QWidget *popup = openCalendar(picker);
    if (!popup) {
        ADD_FAILURE() << "no calendar";
        return;
    }
    for (const Qt::Key key : keys)
        if (QWidget *target = QApplication::focusWidget(); target && popup->isAncestorOf(target))
            QTest::keyClick(target, key);
}

// The picker's refusal of a day before the first a claim can hold.
inline QString beforeFirstClaimDay(const QString &box)
{
    return fmt::dateBefore(box, fmt::formatDate(fmt::firstClaimDay(), QStringLiteral("mm/dd/yyyy")));
}

// Days before the first a claim can hold, entered by the clerk into the
// picker as it holds its date (as loaded, or set): 12/31/1994 typed, a year
// 0024 typed, a step of the year and a day of the calendar beyond the first
// claim day. A step and the calendar go from the date held where it is
// before the first claim day (away from it, so that the picker's own dates
// do not stop them), else from the first claim day, set by the program and
// the held date set back after. Each is refused in words naming the box
// (`box`), the picker holding its date and the calendar closed.
inline void expectDaysBeforeClaimsRefused(ScriptedUi &ui, ui::DatePicker *picker, const QString &box)
{
    const QDateTime held = picker->dateTime();
    const bool early = held.date() < fmt::firstClaimDay();
    const QString refusal = beforeFirstClaimDay(box);
    // A picker of a date and a time takes the keys section by section, as
    // the toolkit does: the year typed over its own.
    const bool withTime = picker->displayFormat().contains(u'h');
    const auto typed = [&](const char *date, const char *year) {
        if (withTime) {
            picker->setFocus();
            picker->setSelectedSection(QDateTimeEdit::YearSection);
            QTest::keyClicks(picker, QString::fromLatin1(year));
        } else {
            typeOverDate(picker, QString::fromLatin1(date));
        }
        QTest::keyClick(picker, Qt::Key_Return);
    };
    const struct {
        const char *what;
        bool fromTheFirstDay; // a step or the calendar, from the first claim day
        std::function<void()> act;
    } entries[] = {
        {"typed 12/31/1994", false, [&] { typed("12311994", "1994"); }},
        {"typed 01/05/0024", false, [&] { typed("01050024", "0024"); }},
        {"a year stepped", !early, [&] { stepYear(picker, early ? Qt::Key_Up : Qt::Key_Down); }},
        {"a day moved to in the calendar", !early,
         [&] { keysInCalendar(picker, {early ? Qt::Key_Right : Qt::Key_Left}); }},
    };
    for (const auto &entry : entries) {
        SCOPED_TRACE(entry.what);
        // A year the toolkit's own typing cannot show (a date and time
        // picker's) is held aside by it and never taken.
        if (withTime && std::string_view(entry.what) == "typed 01/05/0024")
            continue;
        if (entry.fromTheFirstDay)
            picker->setValue(fmt::firstClaimDay());
        const QDateTime before = picker->dateTime();
        ui.expectMessage(refusal).withStyle(ui::Buttons::OK | ui::Icon::Exclamation);
        entry.act();
        ui.verify();
        EXPECT_EQ(picker->dateTime(), before);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the calendar closed";
        while (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        if (entry.fromTheFirstDay)
            picker->setDateTime(held);
    }
    EXPECT_EQ(picker->dateTime(), held);
}

} // namespace cd::test
