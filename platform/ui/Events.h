#pragma once
// How handlers are wired to controls.
//
// The rule: a value set from code runs the control's change or click handler
// exactly as the user's change does, and only when the value changes. The
// load sequences rely on it to bring dependent fields into their states:
//
//   ui::onClick(chkFiled, [this] { chkFiled_Click(); });
//   chkFiled->setChecked(isFiled);   // runs chkFiled_Click when it changes
//
// | control        | helper               | runs on                                    |
// |----------------|----------------------|--------------------------------------------|
// | text box       | onChange(QLineEdit*) | every change of its text                   |
// | label          | onChange(Label*)     | every change of its caption                |
// | date picker    | onChange(QDateTimeEdit*) | every change of its value; a date typed once, when the typing ends (DatePicker::changed) |
// | check box      | onClick(QCheckBox*)  | every change of its value                  |
// | option button  | onClick(QRadioButton*) | the button turning on (not off)          |
// | combo box      | onClick(QComboBox*)  | a change of the chosen item to an item     |
// | push button    | onClick(QAbstractButton*) | a click, or click() from code         |
//
// Filling a combo box: ui::addItems adds items as the original did, without
// choosing one (a combo that had no item chosen keeps none) and without a
// Click; Qt alone would choose the first item added and run the handler.
//
// The guard: the few windows whose handler must not run for a value they set
// themselves (a combo filled while the window loads, a box reset without its
// side effects) set it inside a ui::Silently scope naming the controls:
//
//   { ui::Silently quiet{cmbType};  cmbType->setCurrentIndex(0); }
//
// A tick box that saves on its own shows the mark the records hold: set
// from them that way (a window's opening writes nothing), and put back to
// it that way, inside its handler, when the save is refused, so that the
// clerk's next click is heard again (ui::StoredMark).
//
// Keys come to handlers in the original's codes: onKeyPress gives the
// character code (13 Enter, 27 Esc, 8 Backspace, or the typed character),
// which the handler may change (another character is typed instead) or set
// to 0 (the key is dropped); onKeyDown gives the key code and the shift
// state. enterMovesOn makes Enter in a control move to the next field like
// Tab, after the control's own key handlers, unless a handler moved the
// focus itself.
#include "platform/fmt/KeyRules.h"

#include <QColor>
#include <QLabel>
#include <QObject>
#include <QSignalBlocker>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QCoreApplication;
class QDateTimeEdit;
class QKeyEvent;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QWidget;

namespace cd::ui {

namespace keys {
inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
inline constexpr int Enter = 13;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int PageUp = 33;
inline constexpr int PageDown = 34;
inline constexpr int End = 35;
inline constexpr int Home = 36;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int Insert = 45;
inline constexpr int Delete = 46;
inline constexpr int F1 = 112; // F2 = 113 ... F12 = 123
} // namespace keys

// The character code of a key press: 13, 27, 8, or the code of the typed
// character; 0 for a key that types nothing (arrows, function keys, keys
// held with Ctrl or Alt).
int keyAscii(const QKeyEvent *event);
// The key code: the constants above, "A" to "Z" as 65 to 90, "0" to "9" as
// 48 to 57; 0 for other keys.
int keyCode(const QKeyEvent *event);

// A label whose caption changes raise `changed`, as the original's label
// Change handlers expect. Set the caption through the Label, not QLabel.
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget *parent = nullptr) : QLabel(parent) {}
    explicit Label(const QString &text, QWidget *parent = nullptr) : QLabel(text, parent) {}
    void setText(const QString &text);
signals:
    void changed();
};

void onChange(QLineEdit *box, std::function<void()> handler);
void onChange(Label *label, std::function<void()> handler);
void onChange(QDateTimeEdit *picker, std::function<void()> handler);
void onClick(QAbstractButton *button, std::function<void()> handler);
void onClick(QCheckBox *box, std::function<void()> handler);
void onClick(QRadioButton *option, std::function<void()> handler);
// The clerk's click (or Space) on the option already chosen, which turns
// nothing on: a list's option clicked again reads its list again.
void onChosenAgain(QRadioButton *option, std::function<void()> handler);
void onClick(QComboBox *combo, std::function<void()> handler);
void addItems(QComboBox *combo, const QStringList &items);

// While it lives, the named controls raise no handlers.
class Silently {
public:
    Silently(std::initializer_list<QObject *> controls);
    Silently(const Silently &) = delete;
    Silently &operator=(const Silently &) = delete;

private:
    std::vector<std::unique_ptr<QSignalBlocker>> blockers_;
};

// The mark of a tick box that saves on its own, as the records hold it.
// show() sets the box from them without its handler; saved() takes what
// the box shows once its save went through; refused(), after a save that
// wrote nothing, puts the box back, without its handler, to the mark the
// records hold: read again (another workstation may have changed it), or
// where that read fails too, the mark last shown or saved.
class StoredMark {
public:
    StoredMark() = default;
    // `read` reads the mark the records hold now; it may throw.
    StoredMark(QCheckBox *box, std::function<bool()> read) : box_(box), read_(std::move(read)) {}
    void show(bool stored);
    void saved();
    void refused();

private:
    QCheckBox *box_ = nullptr;
    std::function<bool()> read_;
    bool stored_ = false;
};

void onKeyPress(QWidget *control, std::function<void(int &keyAscii)> handler);
// The rule of a box's key filter held on what the clerk puts in without
// typing a key: a paste, a drop, an undo. Each character put in goes through
// the rule as if typed where it lands, with the box's text by then
// (fmt::typedThrough), so the box holds what the same keys would have left;
// nothing else of the key handler runs (Enter's look-up). It acts before
// the box's change handlers hear of the change. A text set from code stands
// as set (a stored record shows as stored), a masked box keeps to its mask,
// and a text longer than the box is cut to the box's length first. Given beside the key filter, with the filter's own rule:
//
//   ui::onKeyPress(txtDays, [](int &key) { key = daysKey(key); });
//   ui::textKeepsKeyRule(txtDays, daysKey);
void textKeepsKeyRule(QLineEdit *box, fmt::KeyRule rule);
void textKeepsKeyRule(QLineEdit *box, std::function<int(int keyAscii)> rule);
// A box of several lines: its line breaks stay.
void textKeepsKeyRule(QPlainTextEdit *box, std::function<int(int keyAscii)> rule);
// Both at once for a box whose key handler is the rule alone.
void keysFollow(QLineEdit *box, std::function<int(int keyAscii)> rule);
void onKeyDown(QWidget *control, std::function<void(int &keyCode, Qt::KeyboardModifiers shift)> handler);
void onGotFocus(QWidget *control, std::function<void()> handler);
void onLostFocus(QWidget *control, std::function<void()> handler);

// The field's check when the focus leaves it for another field of its
// window: the handler sets cancel to keep the focus in the field (the other
// field never gets it, and the field's lost-focus handlers do not run). A
// move to a message box or another window asks nothing, so a check may
// prompt. validate() runs the checks from code, for a button that checks a
// field without moving the focus; true when the field passes.
void onValidate(QWidget *control, std::function<void(bool &cancel)> handler);
bool validate(QWidget *control);

// Escape acts once per press, in the window that has the focus when it goes
// down. Held down, the key repeats into whatever window comes forward when
// that one closes (the print preview's, then the window behind it); the
// repeats are dropped for every window, shortcut and message box. Installed
// on the application once, at start-up.
void escapeActsOncePerPress(QCoreApplication &app);

// The mouse wheel steps the value of a date box, number box or drop-down
// list only while it has the keyboard focus; over one without the focus it
// scrolls the page behind, and it gives none of them the focus. Installed
// on the application once, at start-up.
void wheelStepsOnlyFocusedValues(QCoreApplication &app);

// A text box shows its text from the start while the clerk is not typing in
// it: a text set from code (a record loaded, a value looked up) would
// otherwise show its end, where the toolkit leaves the cursor. The place the
// clerk left the cursor in a text stays while the box holds that text, and a
// selection made from code stays. Pickers and number boxes place their own
// cursor. Installed on the application once, at start-up.
void textBoxesShowTheirStart(QCoreApplication &app);

// Enter in the control moves on like Tab (and never presses a dialog's
// default button).
void enterMovesOn(QWidget *control, bool on = true);
// The same for every text box of a window (single-line text and masked
// boxes, not those inside combo boxes or pickers).
void enterMovesOnInTextBoxes(QWidget *window);

} // namespace cd::ui
