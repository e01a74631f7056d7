// The handler rule: a value set from code runs the control's handler as the
// user's change does, once per change; the guard silences it; key handlers
// see the original's codes and may change or drop a key; Enter moves on;
// Escape acts once per press, never on the repeats of a held key; the
// wheel steps a date box, number box or drop-down list only with the focus;
// a text box shows a text set from code from its start.
#include "platform/ui/Controls.h"
#include "platform/ui/DateControls.h"
#include "platform/ui/Events.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QKeyEvent>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextCursor>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest/QSpontaneKeyEvent>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace cd;

namespace {

void showActive(QWidget &w)
{
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

TEST(UiEvents, TextBoxChangeRunsForCodeAndUserOncePerChange)
{
    QWidget w;
    auto *box = ui::make<QLineEdit>(&w, "txtSearch");
    int changes = 0;
    ui::onChange(box, [&] { ++changes; });
    box->setText("SANTOS");
    EXPECT_EQ(changes, 1);
    box->setText("SANTOS"); // no change, no handler
    EXPECT_EQ(changes, 1);
    QTest::keyClicks(box, "X");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(box->text(), "SANTOSX");
    box->clear();
    EXPECT_EQ(changes, 3);
}

TEST(UiEvents, CheckBoxClickRunsOnEveryChangeOfValue)
{
    QWidget w;
    auto *box = ui::make<QCheckBox>(&w, "chkFiled", "Already Filed");
    int clicks = 0;
    ui::onClick(box, [&] { ++clicks; });
    box->setChecked(true);
    EXPECT_EQ(clicks, 1);
    box->setChecked(true);
    EXPECT_EQ(clicks, 1);
    QTest::mouseClick(box, Qt::LeftButton); // the clerk clears it
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(box->isChecked());
    QTest::keyClick(box, Qt::Key_Space); // and ticks it again
    EXPECT_EQ(clicks, 3);
    EXPECT_TRUE(box->isChecked());
}

TEST(UiEvents, OptionButtonClickRunsOnlyForTheButtonTurnedOn)
{
    QWidget w;
    auto *male = ui::make<QRadioButton>(&w, ui::arrayName("optSex", 0), "Male");
    auto *female = ui::make<QRadioButton>(&w, ui::arrayName("optSex", 1), "Female");
    QStringList clicks;
    ui::onClick(male, [&] { clicks << "male"; });
    ui::onClick(female, [&] { clicks << "female"; });

    male->setChecked(true);
    EXPECT_EQ(clicks, QStringList{"male"});
    male->setChecked(true); // already on: nothing
    EXPECT_EQ(clicks, QStringList{"male"});
    QTest::mouseClick(female, Qt::LeftButton); // turns male off, which runs nothing
    EXPECT_EQ(clicks, (QStringList{"male", "female"}));
    EXPECT_FALSE(male->isChecked());
    QTest::mouseClick(female, Qt::LeftButton); // clicking the one that is on changes nothing
    EXPECT_EQ(clicks.size(), 2);
    EXPECT_EQ(female->objectName(), "optSex(1)");
}

TEST(UiEvents, ComboClickRunsWhenTheChosenItemChanges)
{
    QWidget w;
    auto *combo = ui::make<QComboBox>(&w, "cmbType");
    int clicks = 0;
    ui::onClick(combo, [&] { ++clicks; });
    ui::addItems(combo, {"ALL", "EMPLOYED", "INDIGENT"}); // filling chooses nothing
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(clicks, 0);
    combo->setCurrentIndex(2);
    EXPECT_EQ(clicks, 1);
    combo->setCurrentIndex(2);
    EXPECT_EQ(clicks, 1);
    ui::addItems(combo, {"SELF EMPLOYED"}); // the chosen item stays
    EXPECT_EQ(combo->currentIndex(), 2);
    QTest::keyClick(combo, Qt::Key_Up); // the user picks the item above
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(clicks, 2);
    combo->clear(); // no item chosen: no click
    EXPECT_EQ(clicks, 2);
}

TEST(UiEvents, LabelPickerAndButtonRunTheirHandlersFromCode)
{
    QWidget w;
    auto *label = ui::make<ui::Label>(&w, "lblRUV");
    auto *picker = ui::make<ui::DatePicker>(&w, "dtpStartDate");
    auto *button = ui::make<QPushButton>(&w, "cmdSearch", "Search");
    int labels = 0, picks = 0, buttons = 0;
    ui::onChange(label, [&] { ++labels; });
    ui::onChange(picker, [&] { ++picks; });
    ui::onClick(button, [&] { ++buttons; });

    label->setText(" 12.5");
    label->setText(" 12.5");
    EXPECT_EQ(labels, 1);
    picker->setValue(QDate(2024, 1, 5));
    picker->setValue(QDate(2024, 1, 5));
    EXPECT_EQ(picks, 1);
    button->click();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(buttons, 2);
}

// A box that saves on its own puts itself back when the save is refused,
// inside the click's handler, silently or from code; the clerk's next click
// is heard all the same, by mouse or by key, and the box shows what the
// handler left.
TEST(UiEvents, ABoxPutBackByItsHandlerHearsTheNextClick)
{
    const struct {
        const char *name;
        bool silently;
        bool byKey;
    } cases[] = {{"put back silently, clicked", true, false},
                 {"put back silently, Space", true, true},
                 {"put back from code, clicked", false, false},
                 {"put back from code, Space", false, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget w;
        auto *box = ui::make<QCheckBox>(&w, "chkDenied", "&Denied");
        bool refuse = true;
        QList<bool> heard;
        ui::onClick(box, [&] {
            heard << box->isChecked();
            if (!refuse || !box->isChecked())
                return;
            if (c.silently) {
                ui::Silently quiet{box};
                box->setChecked(false);
            } else {
                box->setChecked(false);
            }
        });
        const auto click = [&] {
            if (c.byKey)
                QTest::keyClick(box, Qt::Key_Space);
            else
                QTest::mouseClick(box, Qt::LeftButton);
        };
        click(); // refused
        EXPECT_FALSE(box->isChecked());
        EXPECT_EQ(heard, c.silently ? QList<bool>{true} : (QList<bool>{true, false}));
        heard.clear();
        click(); // refused again
        EXPECT_FALSE(box->isChecked());
        EXPECT_EQ(heard.value(0, false), true) << "the click after a refusal is heard";
        heard.clear();
        refuse = false;
        click(); // taken
        EXPECT_TRUE(box->isChecked());
        EXPECT_EQ(heard, QList<bool>{true});
        click();
        EXPECT_FALSE(box->isChecked());
        EXPECT_EQ(heard, (QList<bool>{true, false}));
    }
}

// A three-state box is heard at each of its states, the grey one too, and
// after a put back as well.
TEST(UiEvents, AThreeStateBoxIsHeardAtEveryState)
{
    QWidget w;
    auto *box = ui::make<QCheckBox>(&w, "chkVitalSigns", "a. Vital signs are normal");
    box->setTristate(true);
    QList<Qt::CheckState> heard;
    bool refuse = false;
    ui::onClick(box, [&] {
        heard << box->checkState();
        if (refuse) {
            ui::Silently quiet{box};
            box->setCheckState(Qt::Unchecked);
        }
    });
    box->setCheckState(Qt::PartiallyChecked);
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(heard, (QList<Qt::CheckState>{Qt::PartiallyChecked, Qt::Checked, Qt::Unchecked}));
    heard.clear();
    refuse = true;
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(box->checkState(), Qt::Unchecked);
    refuse = false;
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(heard, (QList<Qt::CheckState>{Qt::PartiallyChecked, Qt::PartiallyChecked}));
    EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);
}

TEST(UiEvents, SilentlyKeepsTheNamedControlsQuietForItsScope)
{
    QWidget w;
    auto *combo = ui::make<QComboBox>(&w, "cmbType");
    auto *box = ui::make<QCheckBox>(&w, "chkRecent");
    ui::addItems(combo, {"ALL", "EMPLOYED"});
    int clicks = 0;
    ui::onClick(combo, [&] { ++clicks; });
    ui::onClick(box, [&] { ++clicks; });
    {
        ui::Silently quiet{combo, box};
        combo->setCurrentIndex(1);
        box->setChecked(true);
    }
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(combo->currentIndex(), 1);
    combo->setCurrentIndex(0);
    box->setChecked(false);
    EXPECT_EQ(clicks, 2);
}

TEST(UiEvents, KeyPressHandlerChangesOrDropsTypedCharacters)
{
    QWidget w;
    auto *box = ui::make<QLineEdit>(&w, "txtSearch");
    std::vector<int> seen;
    // A search box: letters to upper case, an apostrophe to a blank, digits dropped.
    ui::onKeyPress(box, [&](int &key) {
        seen.push_back(key);
        if (key == '\'')
            key = ' ';
        else if (key >= '0' && key <= '9')
            key = 0;
        else
            key = QChar(key).toUpper().unicode();
    });
    QTest::keyClicks(box, "o'neil 7");
    EXPECT_EQ(box->text(), "O NEIL ");
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(seen.back(), ui::keys::Backspace);
    EXPECT_EQ(seen[seen.size() - 2], ui::keys::Enter);
    EXPECT_EQ(box->text(), "O NEIL");
}

// A box whose keys type capitals and drop ";" holds the same rule for text
// put in without keys: pasted, dropped, inserted as the clerk's. Its change
// handler hears only the text held to the rule; a text set from code stands.
TEST(UiEvents, AKeyRuleHoldsForTextPutInWithoutTypingIt)
{
    QWidget w;
    auto *box = ui::make<QLineEdit>(&w, "txtRemarks");
    const auto rule = [](int key) { return key == ';' ? 0 : fmt::capital(key); };
    ui::onKeyPress(box, [rule](int &key) { key = rule(key); });
    ui::textKeepsKeyRule(box, rule);
    QStringList heard;
    ui::onChange(box, [&] { heard << box->text(); });

    box->setText("stored;as is"); // a stored record shows as stored
    EXPECT_EQ(box->text(), "stored;as is");
    box->clear();
    QTest::keyClicks(box, "ab;c");
    EXPECT_EQ(box->text(), "ABC");
    heard.clear();

    const struct {
        const char *what;
        const char *shown;
        int cursor;
        int selected; // characters selected from the cursor on
        const char *put;
        const char *becomes;
        int cursorAfter;
    } cases[] = {
        {"pasted at the end", "ABC", 3, 0, "breastfed; rooming-in", "ABCBREASTFED ROOMING-IN", 23},
        {"pasted between two letters alike", "AA", 1, 0, "a;a", "AAAA", 3},
        {"pasted over a selection", "R1 R2", 0, 2, ";x;", "X R2", 1},
        {"a line break and a tab go in as blanks", "", 0, 0, "a\nb\tc", "A B C", 5},
        {"nothing left of it", "R1", 2, 0, ";;", "R1", 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        {
            const ui::Silently quiet{box};
            box->setText(QString::fromUtf8(c.shown));
        }
        box->setCursorPosition(c.cursor);
        if (c.selected)
            box->setSelection(c.cursor, c.selected);
        heard.clear();
        // Pasted as the clerk pastes, after a text the window set silently.
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.put));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), QString::fromUtf8(c.becomes));
        EXPECT_EQ(box->cursorPosition(), c.cursorAfter);
        for (const QString &h : heard)
            EXPECT_EQ(h, QString::fromUtf8(c.becomes)) << "the handler heard the text before the rule";
    }

    // A masked box keeps to its mask alone.
    auto *date = ui::make<ui::MaskedEdit>(&w, "txtVisitDate");
    date->setMask("##/##/##");
    ui::textKeepsKeyRule(date, rule);
    date->setCursorPosition(0);
    date->insert("050124");
    EXPECT_EQ(date->text(), "05/01/24");
}

// A rule that reads the box's text: one decimal point, digits; each
// character pasted is taken as if typed where it lands, after what the
// paste has put in before it.
TEST(UiEvents, AKeyRuleReadsTheTextAsTheKeysWouldLeaveIt)
{
    QWidget w;
    auto *box = ui::make<QLineEdit>(&w, "txtAmount");
    ui::textKeepsKeyRule(box, fmt::amountKey);
    const struct {
        const char *shown;
        const char *pasted;
        const char *becomes;
    } cases[] = {{"", "-500", "500"},     {"", "1e3", "13"},       {"", "2d2", "22"},
                 {"", "12.50.1", "12.501"}, {"1.5", ".25", "1.525"}, {"", "1,234.50", "1234.50"}};
    for (const auto &c : cases) {
        box->setText(QString::fromUtf8(c.shown));
        box->end(false);
        box->insert(QString::fromUtf8(c.pasted));
        EXPECT_EQ(box->text(), QString::fromUtf8(c.becomes)) << c.shown << " + " << c.pasted;
    }
}

// A box of several lines keeps its line breaks; a text set from code stands.
TEST(UiEvents, AKeyRuleHoldsInABoxOfSeveralLines)
{
    QWidget w;
    auto *box = ui::make<QPlainTextEdit>(&w, "txtAdmDiagnosis");
    ui::textKeepsKeyRule(box, fmt::capital);
    box->setPlainText("stored\nin small letters");
    EXPECT_EQ(box->toPlainText(), "stored\nin small letters");
    box->clear();
    box->insertPlainText("pregnancy uterine,\n39 weeks");
    EXPECT_EQ(box->toPlainText(), "PREGNANCY UTERINE,\n39 WEEKS");
    QTextCursor at = box->textCursor();
    at.setPosition(9);
    box->setTextCursor(at);
    box->insertPlainText(" g2p1");
    EXPECT_EQ(box->toPlainText(), "PREGNANCY G2P1 UTERINE,\n39 WEEKS");
    EXPECT_EQ(box->textCursor().position(), 14);
}

TEST(UiEvents, KeyDownGivesKeyCodesAndMayDropTheKey)
{
    QWidget w;
    auto *box = ui::make<QLineEdit>(&w, "txtMedCode");
    std::vector<int> codes;
    ui::onKeyDown(box, [&](int &code, Qt::KeyboardModifiers) {
        codes.push_back(code);
        if (code == 'A')
            code = 0;
    });
    QTest::keyClick(box, Qt::Key_F4);
    QTest::keyClick(box, Qt::Key_A);
    QTest::keyClick(box, Qt::Key_B);
    EXPECT_EQ(codes, (std::vector<int>{ui::keys::F1 + 3, 'A', 'B'}));
    EXPECT_EQ(box->text(), "b");
}

TEST(UiEvents, EnterMovesToTheNextFieldAfterTheBoxOwnHandler)
{
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    auto *first = ui::make<QLineEdit>(&dialog, "txtFirst");
    auto *second = ui::make<QLineEdit>(&dialog, "txtSecond");
    auto *third = ui::make<QLineEdit>(&dialog, "txtThird");
    auto *picker = ui::make<ui::DatePicker>(&dialog, "dtpAdm");
    auto *ok = ui::make<QPushButton>(&dialog, "cmdOK", "OK");
    for (QWidget *c : std::initializer_list<QWidget *>{first, second, third, picker, ok})
        layout->addWidget(c);
    ok->setDefault(true);
    int accepted = 0;
    ui::onClick(ok, [&] { ++accepted; });
    QStringList order;
    ui::onKeyPress(first, [&](int &key) {
        if (key == ui::keys::Enter)
            order << "handler";
    });
    ui::onKeyPress(second, [&](int &key) {
        if (key == ui::keys::Enter)
            third->setFocus(); // a handler that says where to go
    });
    ui::enterMovesOnInTextBoxes(&dialog);
    showActive(dialog);
    first->setFocus();
    ASSERT_TRUE(first->hasFocus());

    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_EQ(order, QStringList{"handler"});
    EXPECT_TRUE(second->hasFocus());
    QTest::keyClick(second, Qt::Key_Return);
    EXPECT_TRUE(third->hasFocus()) << "the handler's choice stands";
    EXPECT_EQ(accepted, 0) << "Enter in a text box never presses the default button";
    QTest::keyClick(third, Qt::Key_Return);
    EXPECT_TRUE(picker->hasFocus());
    ui::enterMovesOn(picker); // a picker moves on when its window says so
    QTest::keyClick(picker, Qt::Key_Return);
    EXPECT_TRUE(ok->hasFocus());
    EXPECT_EQ(accepted, 0);
    third->setFocus();

    // Without the rule the box leaves Enter to the dialog's default button.
    ui::enterMovesOn(third, false);
    QTest::keyClick(third, Qt::Key_Return);
    EXPECT_EQ(accepted, 1);
}

// Enter in a field presses only the default button; Enter on a focused
// button presses that one, in any window.
TEST(UiEvents, EnterPressesTheFocusedButtonAndOnlyTheDefaultFromAField)
{
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    auto *box = ui::make<QLineEdit>(&dialog, "txtCode");
    auto *save = ui::make<QPushButton>(&dialog, "cmdSave", "&Save");
    auto *cancel = ui::make<QPushButton>(&dialog, "cmdCancel", "&Cancel");
    for (QWidget *c : std::initializer_list<QWidget *>{box, save, cancel})
        layout->addWidget(c);
    EXPECT_EQ(save->objectName(), "cmdSave");
    EXPECT_EQ(save->text(), "&Save");
    EXPECT_EQ(save->parent(), &dialog);
    QStringList pressed;
    ui::onClick(save, [&] { pressed << "save"; });
    ui::onClick(cancel, [&] { pressed << "cancel"; });
    showActive(dialog);

    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(pressed.isEmpty()) << "no default button: Enter in a field presses nothing";
    cancel->setFocus();
    QTest::keyClick(cancel, Qt::Key_Return);
    save->setFocus();
    QTest::keyClick(save, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(save, Qt::Key_Space);
    EXPECT_EQ(pressed, (QStringList{"cancel", "save", "save"}));
    QTest::keyClick(save, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(pressed.size(), 3) << "Ctrl+Enter is not a press";

    save->setDefault(true);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    cancel->setFocus();
    QTest::keyClick(cancel, Qt::Key_Return);
    EXPECT_EQ(pressed.mid(3), (QStringList{"save", "cancel"})) << "the focused button, not the default";
    cancel->setEnabled(false);
    QTest::keyClick(cancel, Qt::Key_Return);
    EXPECT_EQ(pressed.size(), 5);
}

TEST(UiEvents, OwnVisibleAndEnabledHoldWhileTheWindowIsHidden)
{
    QWidget w;
    auto *frame = ui::make<QWidget>(&w, "fraCase");
    auto *option = ui::make<QRadioButton>(frame, "optCase(0)", "A");
    frame->setEnabled(false);
    EXPECT_FALSE(option->isVisible()); // the window is not shown
    EXPECT_TRUE(ui::isShown(option));
    EXPECT_FALSE(option->isEnabled()); // its frame is disabled
    EXPECT_TRUE(ui::isOwnEnabled(option));
    option->hide();
    option->setEnabled(false);
    EXPECT_FALSE(ui::isShown(option));
    EXPECT_FALSE(ui::isOwnEnabled(option));
}

TEST(UiEvents, KeyCodesFollowTheOriginal)
{
    struct Case {
        Qt::Key key;
        QString text;
        Qt::KeyboardModifiers mods;
        int ascii, code;
    } cases[] = {
        {Qt::Key_Return, "\r", Qt::NoModifier, 13, 13},
        {Qt::Key_Enter, "\r", Qt::KeypadModifier, 13, 13},
        {Qt::Key_Escape, "\x1b", Qt::NoModifier, 27, 27},
        {Qt::Key_Backspace, "\b", Qt::NoModifier, 8, 8},
        {Qt::Key_A, "a", Qt::NoModifier, 'a', 'A'},
        {Qt::Key_A, "A", Qt::ShiftModifier, 'A', 'A'},
        {Qt::Key_Apostrophe, "'", Qt::NoModifier, '\'', 0},
        {Qt::Key_5, "5", Qt::NoModifier, '5', '5'},
        {Qt::Key_F2, "", Qt::NoModifier, 0, 113},
        {Qt::Key_Down, "", Qt::NoModifier, 0, 40},
        {Qt::Key_A, "\x01", Qt::ControlModifier, 0, 'A'},
    };
    for (const Case &c : cases) {
        QKeyEvent e(QEvent::KeyPress, c.key, c.mods, c.text);
        EXPECT_EQ(ui::keyAscii(&e), c.ascii) << c.key;
        EXPECT_EQ(ui::keyCode(&e), c.code) << c.key;
    }
}

TEST(UiEvents, AFieldsCheckKeepsTheFocusUntilItPasses)
{
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    auto *account = ui::make<QLineEdit>(&dialog, "txtAccount");
    auto *next = ui::make<QLineEdit>(&dialog, "txtNext");
    layout->addWidget(account);
    layout->addWidget(next);
    QStringList checked;
    int lost = 0, nextFocused = 0;
    ui::onValidate(account, [&](bool &cancel) {
        checked << account->text();
        cancel = account->text() == "BAD";
    });
    ui::onLostFocus(account, [&] { ++lost; });
    ui::onGotFocus(next, [&] { ++nextFocused; });
    showActive(dialog);
    account->setFocus();
    account->setText("BAD");

    QTest::keyClick(account, Qt::Key_Tab);
    EXPECT_TRUE(account->hasFocus()) << "a failed check keeps the focus";
    EXPECT_EQ(nextFocused, 0) << "the other field never got it";
    EXPECT_EQ(lost, 0);
    next->setFocus(Qt::MouseFocusReason); // a click elsewhere asks too
    EXPECT_TRUE(account->hasFocus());

    account->setText("GOOD");
    QTest::keyClick(account, Qt::Key_Tab);
    EXPECT_TRUE(next->hasFocus());
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(checked, (QStringList{"BAD", "BAD", "GOOD"}));

    // Leaving a field asks nothing when the focus comes back to it from
    // elsewhere, and a move to another window (a message box) asks nothing.
    account->setFocus();
    account->setText("BAD");
    QWidget other;
    showActive(other);
    EXPECT_EQ(checked.size(), 3);

    // A button checks the field itself.
    EXPECT_FALSE(ui::validate(account));
    account->setText("GOOD");
    EXPECT_TRUE(ui::validate(account));
    EXPECT_EQ(checked.size(), 5);
}

TEST(UiEvents, AFieldsCheckMaySayWhereTheFocusGoes)
{
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    auto *first = ui::make<QLineEdit>(&dialog, "txtFirst");
    auto *second = ui::make<QLineEdit>(&dialog, "txtSecond");
    auto *third = ui::make<QLineEdit>(&dialog, "txtThird");
    for (QLineEdit *box : {first, second, third})
        layout->addWidget(box);
    int checks = 0;
    ui::onValidate(first, [&](bool &) {
        ++checks;
        third->setFocus(); // the check says where to go
    });
    showActive(dialog);
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_EQ(checks, 1);
    EXPECT_TRUE(third->hasFocus());
}

// Escape as the window system reports it to the window in front, at a time
// (0: a key made by code, which has none).
void escape(QWidget &window, QEvent::Type type, quint64 time, bool repeat = false)
{
    QKeyEvent key(type, Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)), repeat);
    key.setTimestamp(time);
    QCoreApplication::sendEvent(window.windowHandle(), &key);
}

TEST(UiEvents, EscapeActsOncePerPressNeverOnTheRepeatsOfAHeldKey)
{
    // Every case follows a release of the key at 5000 (at 0 for code's keys).
    struct Case {
        const char *what;
        bool repeatFlag;
        quint64 released, pressed;
        bool acts;
    } cases[] = {
        {"a repeat the toolkit marks", true, 5000, 5000, false},
        {"a repeat read apart: a release and a press at one time", false, 5000, 5000, false},
        {"a new press", false, 5000, 5090, true},
        {"keys made by code, twice", false, 0, 0, true},
    };
    for (const Case &c : cases) {
        // A dialog, which Esc closes, and a window with an Esc shortcut.
        QDialog dialog;
        showActive(dialog);
        escape(dialog, QEvent::KeyRelease, c.released, c.repeatFlag);
        escape(dialog, QEvent::KeyPress, c.pressed, c.repeatFlag);
        EXPECT_EQ(!dialog.isVisible(), c.acts) << c.what;

        QWidget window;
        int fired = 0;
        auto *shortcut = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
        QObject::connect(shortcut, &QShortcut::activated, &window, [&fired] { ++fired; });
        showActive(window);
        escape(window, QEvent::KeyRelease, c.released, c.repeatFlag);
        escape(window, QEvent::KeyPress, c.pressed, c.repeatFlag);
        EXPECT_EQ(fired, c.acts ? 1 : 0) << c.what;
    }
}

// One notch of the wheel turned up over a point of a window, as the window
// system reports it: the toolkit gives the focus by the wheel and hands the
// wheel on from a widget that does not take it to its parents.
void wheelUp(QWidget &window, QPoint at)
{
    QWheelEvent wheel(at, window.mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    qApp->notify(window.windowHandle(), &wheel);
}

TEST(UiEvents, TheWheelStepsAValueOnlyWithTheFocusAndElseScrollsThePage)
{
    ui::wheelStepsOnlyFocusedValues(*qApp);
    struct Case {
        const char *what;
        std::function<QWidget *()> made;
        std::function<QString(QWidget *)> value;
    } cases[] = {
        {"an empty birth date",
         [] {
             auto *d = new ui::DatePicker;
             d->setNoDateAllowed(true);
             d->clearDate();
             return d;
         },
         [](QWidget *w) { return static_cast<ui::DatePicker *>(w)->valueText(); }},
        {"a number box",
         [] {
             auto *n = new QSpinBox;
             n->setRange(0, 10);
             n->setValue(5);
             return n;
         },
         [](QWidget *w) { return QString::number(static_cast<QSpinBox *>(w)->value()); }},
        {"a drop-down list",
         [] {
             auto *c = new QComboBox;
             c->addItems({QStringLiteral("SSS"), QStringLiteral("GSIS"), QStringLiteral("OWWA")});
             c->setCurrentIndex(1);
             return c;
         },
         [](QWidget *w) { return static_cast<QComboBox *>(w)->currentText(); }},
    };
    for (const Case &c : cases) {
        for (bool focused : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (focused ? ", focused" : ", without the focus"));
            // A page taller than its window, scrolled down to the control,
            // with a text box that holds the focus otherwise.
            QScrollArea page;
            auto *content = new QWidget;
            auto *layout = new QVBoxLayout(content);
            auto *other = new QLineEdit;
            layout->addWidget(other);
            layout->addSpacing(600);
            QWidget *control = c.made();
            layout->addWidget(control);
            layout->addSpacing(2000);
            page.setWidget(content);
            page.resize(300, 300);
            showActive(page);
            page.ensureWidgetVisible(control);
            (focused ? control : static_cast<QWidget *>(other))->setFocus();
            QScrollBar *bar = page.verticalScrollBar();
            const int scrolled = bar->value();
            ASSERT_GT(scrolled, 0);
            const QString before = c.value(control);

            wheelUp(page, control->mapTo(&page, control->rect().center()));
            EXPECT_EQ(c.value(control) != before, focused) << before.toStdString();
            EXPECT_EQ(bar->value() < scrolled, !focused) << "the page scrolls up";
            EXPECT_EQ(control->hasFocus(), focused) << "the wheel gives no focus";
        }
    }
}

// A text longer than its box, a street as the records hold it.
const QString kStreet = QStringLiteral("Blk 14 Lot 32 Lakeview Village, Barangay San Isidro Labrador");

// Two narrow boxes side by side in a shown window, with a third that holds
// the focus while the clerk is elsewhere: `box` is the one the cases work
// on, `reference` shows the same text from its start, as the clerk should
// see it.
struct NarrowBoxes {
    QWidget window;
    QLineEdit *box = new QLineEdit;
    QLineEdit *reference = new QLineEdit;
    QLineEdit *elsewhere = new QLineEdit;

    NarrowBoxes()
    {
        auto *l = new QHBoxLayout(&window);
        for (QLineEdit *b : {box, reference, elsewhere}) {
            b->setFixedWidth(90);
            l->addWidget(b);
        }
        showActive(window);
        elsewhere->setFocus();
        reference->setText(kStreet);
        reference->setCursorPosition(0);
    }
    // What the box shows once it has painted.
    static QImage shown(QLineEdit *b) { return b->grab().toImage(); }
    bool showsItsStart() { return shown(box) == shown(reference); }
};

TEST(UiEvents, ATextSetFromCodeShowsItsStartWhileTheClerkIsElsewhere)
{
    ui::textBoxesShowTheirStart(*qApp);
    struct Case {
        const char *what;
        std::function<void(NarrowBoxes &)> set;
    } cases[] = {
        {"set", [](NarrowBoxes &b) { b.box->setText(kStreet); }},
        {"set silently", [](NarrowBoxes &b) {
             ui::Silently quiet{b.box};
             b.box->setText(kStreet);
         }},
        {"set again, the same text", [](NarrowBoxes &b) {
             b.box->setText(kStreet);
             NarrowBoxes::shown(b.box);
             b.box->setText(kStreet);
         }},
        {"set before the window showed", [](NarrowBoxes &b) {
             b.window.hide();
             b.box->setText(kStreet);
             showActive(b.window);
         }},
        {"set after the clerk typed in it and left", [](NarrowBoxes &b) {
             b.box->setFocus();
             QTest::keyClicks(b.box, "Blk 9 Lot 2 Sampaguita Street, Barangay Malinis");
             NarrowBoxes::shown(b.box);
             b.elsewhere->setFocus();
             b.box->setText(kStreet);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        NarrowBoxes b;
        c.set(b);
        EXPECT_TRUE(b.showsItsStart());
        EXPECT_EQ(b.box->cursorPosition(), 0);
        EXPECT_EQ(b.box->text(), kStreet);
    }

    // A drop-down list's text, set from code.
    {
        QWidget window;
        auto *l = new QHBoxLayout(&window);
        auto *list = new QComboBox;
        list->setEditable(true);
        list->setFixedWidth(110);
        auto *elsewhere = new QLineEdit;
        l->addWidget(list);
        l->addWidget(elsewhere);
        showActive(window);
        elsewhere->setFocus();
        list->setEditText(kStreet);
        list->grab();
        EXPECT_EQ(list->lineEdit()->cursorPosition(), 0) << "a drop-down list's text";
    }
}

TEST(UiEvents, TheClerksTypingAndCursorStayAsTheyAre)
{
    ui::textBoxesShowTheirStart(*qApp);
    NarrowBoxes b;
    // Typing: the cursor follows the text typed, the box shows its end.
    b.box->setFocus();
    QTest::keyClicks(b.box, kStreet);
    NarrowBoxes::shown(b.box);
    EXPECT_EQ(b.box->cursorPosition(), kStreet.size());
    QTest::keyClicks(b.box, "!");
    EXPECT_EQ(b.box->text(), kStreet + u'!') << "typed on at the end";
    // Set from code while the clerk is in the box: the cursor stays where the toolkit puts it.
    b.box->setText(kStreet);
    NarrowBoxes::shown(b.box);
    EXPECT_EQ(b.box->cursorPosition(), kStreet.size());

    // The cursor the clerk put inside the text stays there when the clerk leaves.
    QTest::keyClick(b.box, Qt::Key_Home);
    for (int i = 0; i < 20; ++i)
        QTest::keyClick(b.box, Qt::Key_Right);
    NarrowBoxes::shown(b.box);
    b.elsewhere->setFocus();
    NarrowBoxes::shown(b.box);
    EXPECT_EQ(b.box->cursorPosition(), 20);
    b.box->setFocus();
    QTest::keyClick(b.box, Qt::Key_End);
    b.elsewhere->setFocus();
    NarrowBoxes::shown(b.box);
    EXPECT_EQ(b.box->cursorPosition(), kStreet.size()) << "left at the end";

    // A selection made from code stays.
    b.box->setText(kStreet);
    b.box->setSelection(0, int(kStreet.size()));
    NarrowBoxes::shown(b.box);
    EXPECT_EQ(b.box->selectedText(), kStreet);

    // Typed into while the window is elsewhere (keys sent without the focus).
    QLineEdit loose;
    loose.setFixedWidth(90);
    loose.show();
    QTest::keyClicks(&loose, kStreet);
    loose.grab();
    QTest::keyClicks(&loose, "!");
    EXPECT_EQ(loose.text(), kStreet + u'!');
}

} // namespace
