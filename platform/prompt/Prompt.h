#pragma once
// The one seam between the program and what the user answers: message boxes,
// modal dialogs, the file-save and printer dialogs and the calculator. It
// names no widget, so the layers without widgets prompt through it too. The
// program runs on the Qt implementation (platform/ui/QtUi), set as the
// default at start-up; a test installs its own (tests/support/ScriptedUi) and
// answers every prompt from a script, without an event loop.
//
//   if (ui::msgBox("Are you sure to close this form?",
//                  ui::Buttons::YesNo | ui::Icon::Question, "Medicare") == ui::Answer::No)
//       return;
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QDialog;
class QPrinter;

namespace cd::ui {

// The button sets, icons, default buttons and answers of the original's
// message boxes; the numbers are the ones its code was written with.
enum class Buttons { OK = 0, OKCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5 };
enum class Icon { None = 0, Critical = 16, Question = 32, Exclamation = 48, Information = 64 };
enum class DefaultButton { First = 0, Second = 256, Third = 512 };
enum class Answer { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

// Buttons, icon and default button of one message box, combined with |.
struct MsgStyle {
    Buttons buttons = Buttons::OK;
    Icon icon = Icon::None;
    DefaultButton defaultButton = DefaultButton::First;

    constexpr MsgStyle() = default;
    constexpr MsgStyle(Buttons b) : buttons(b) {}
    constexpr MsgStyle(Icon i) : icon(i) {}
    constexpr MsgStyle(DefaultButton d) : defaultButton(d) {}
    friend bool operator==(const MsgStyle &, const MsgStyle &) = default;
};
constexpr MsgStyle operator|(MsgStyle a, MsgStyle b)
{
    MsgStyle s = a;
    if (b.buttons != Buttons::OK)
        s.buttons = b.buttons;
    if (b.icon != Icon::None)
        s.icon = b.icon;
    if (b.defaultButton != DefaultButton::First)
        s.defaultButton = b.defaultButton;
    return s;
}
constexpr MsgStyle operator|(Buttons a, Icon b) { return MsgStyle(a) | MsgStyle(b); }
constexpr MsgStyle operator|(Buttons a, DefaultButton b) { return MsgStyle(a) | MsgStyle(b); }
constexpr MsgStyle operator|(Icon a, Buttons b) { return MsgStyle(a) | MsgStyle(b); }

// The answers a button set offers, in the order of its buttons.
std::vector<Answer> answersOf(Buttons buttons);
// The answer of the default button (the first when the set is shorter).
Answer defaultAnswer(const MsgStyle &style);
// The answer of a clerk who backs out: Cancel or No where the set has one,
// else its first button.
Answer cancellingAnswer(Buttons buttons);
// "Yes", "No", "OK", ... for messages and test output.
QString answerName(Answer answer);

struct MessageRequest {
    QString text;
    MsgStyle style;
    // No title of its own: the box shows the program's title. An empty title
    // is a title too (a blank title bar).
    std::optional<QString> title;
};

struct SaveFileRequest {
    // The original's filter text: "Microsof Excel (*.xls)|*.xls", pairs of
    // description and pattern joined by "|".
    QString filter;
    QString title;
    QString initialPath;
};

class Ui {
public:
    virtual ~Ui() = default;
    virtual Answer message(const MessageRequest &request) = 0;
    // Shows the dialog modally and returns its result code when it closes.
    virtual int showModal(QDialog &dialog) = 0;
    // The chosen path, or nothing when the user cancelled.
    virtual std::optional<QString> saveFileName(const SaveFileRequest &request) = 0;
    // The printer setup dialog on the given printer; false when cancelled.
    virtual bool printerSetup(QPrinter &printer) = 0;
    // Starts the desktop's calculator beside the program, without waiting.
    virtual void startCalculator() = 0;
};

// The implementation in use: the one installed last, or the default; throws
// std::logic_error when there is neither (a program without a screen that
// asked the user something).
Ui &current();
// Installs an implementation (not owned) and returns the one it replaces;
// nullptr goes back to the default.
Ui *install(Ui *ui);
// The implementation used when none is installed (not owned): the program's
// Qt one, set once at start-up.
void setDefault(Ui *ui);

// The title of message boxes that have none of their own.
QString programTitle();
void setProgramTitle(const QString &title);

// The calls the windows make.
Answer msgBox(const QString &text, MsgStyle style = {}, std::optional<QString> title = std::nullopt);
std::optional<QString> saveFileDialog(const QString &filter, const QString &title = {},
                                      const QString &initialPath = {});
void startCalculator();

} // namespace cd::ui
