#pragma once
// Answers the program's prompts from a script, in place of the user.
//
//   cd::test::ScriptedUi ui;                       // installed while it lives
//   ui.expectMessage("Are you sure", ui::Answer::Yes).withTitle("OPTION");
//   ui.expectDialog<ApprovalDialog>([](ApprovalDialog &d) { d.setApproved(true); });
//   window.cmdDelete_Click();
//   EXPECT_EQ(ui.messages(), QStringList{...});   // every box that was shown
//
// Prompts must come in the scripted order. A prompt that does not match the
// next expectation (or comes when none is left) fails the test and gets the
// default answer; an expectation that never came fails the test when the
// ScriptedUi goes (or at verify()). A prompt shown while the program's
// connection has a unit of work open fails the test (see insideTheTestsUnit). Dialogs are not shown: the script's
// handler sets what the user would have set and returns the result code.
#include "platform/ui/Ui.h"

#include <QDialog>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

namespace cd::test {

// The answer of a clerk who backs out: Cancel or No where the box offers
// one, else its first button.
ui::Answer cancellingAnswer(const ui::MessageRequest &request);

class ScriptedUi : public ui::Ui {
public:
    enum class Kind { Message, Dialog, SaveFile, PrinterSetup, Calculator };

    // One prompt that was shown.
    struct Shown {
        Kind kind;
        QString text;                 // message text, or the dialog's class name
        std::optional<QString> title; // message title as given (none: the program's)
        ui::MsgStyle style;
        ui::Answer answer = ui::Answer::OK;
    };

    class Expectation {
    public:
        Expectation &withTitle(const QString &title) { title_ = title; return *this; }
        Expectation &withStyle(ui::MsgStyle style) { style_ = style; return *this; }
        // The message shows no title of its own (the program's title).
        Expectation &withProgramTitle() { programTitle_ = true; return *this; }
        // The test itself holds a unit of work open around the action (one
        // that drops a table for it, say), so the prompt comes while a unit
        // is open. Any other prompt shown while the program's connection has
        // a unit open fails the test: it would hold the unit's locks, and
        // every other workstation's save, while the user reads it.
        Expectation &insideTheTestsUnit() { unitOpen_ = true; return *this; }
        // Runs while the message is shown, before it is answered: what
        // another workstation does while the user reads it.
        Expectation &whenShown(std::function<void()> meanwhile) { meanwhile_ = std::move(meanwhile); return *this; }

    private:
        friend class ScriptedUi;
        Kind kind_ = Kind::Message;
        QString text_;
        ui::Answer answer_ = ui::Answer::OK;
        std::optional<QString> title_;
        std::optional<ui::MsgStyle> style_;
        bool programTitle_ = false;
        bool unitOpen_ = false;
        std::function<void()> meanwhile_;
        std::function<std::optional<int>(QDialog &)> dialog_;
        QString dialogName_;
        std::optional<QString> path_;
        bool chosen_ = false;
    };

    ScriptedUi();
    ~ScriptedUi() override;
    ScriptedUi(const ScriptedUi &) = delete;
    ScriptedUi &operator=(const ScriptedUi &) = delete;

    // A message box whose text contains `textPart`, answered with `answer`.
    Expectation &expectMessage(const QString &textPart, ui::Answer answer = ui::Answer::OK);

    // A modal dialog of class D (or derived): the handler plays the user's
    // part and returns the result code (or nothing: Accepted).
    template <class D, class F>
    Expectation &expectDialog(F handler)
    {
        Expectation &e = push(Kind::Dialog);
        e.dialogName_ = QString::fromLatin1(D::staticMetaObject.className());
        e.dialog_ = [handler = std::move(handler)](QDialog &dialog) mutable -> std::optional<int> {
            auto *d = dynamic_cast<D *>(&dialog);
            if (!d)
                return std::nullopt;
            if constexpr (std::is_void_v<std::invoke_result_t<F &, D &>>) {
                handler(*d);
                return int(QDialog::Accepted);
            } else {
                return int(handler(*d));
            }
        };
        return e;
    }

    // The save dialog, answered with a path or cancelled (nullopt).
    Expectation &expectSaveFile(std::optional<QString> path);
    Expectation &expectPrinterSetup(bool chosen);
    Expectation &expectCalculator();

    // Fails the test for every expectation left, then forgets them.
    void verify();
    int pending() const { return static_cast<int>(expected_.size()); }

    const std::vector<Shown> &shown() const { return shown_; }
    // The texts of the message boxes shown, in order.
    QStringList messages() const;
    // The requests the save dialog was given.
    const std::vector<ui::SaveFileRequest> &saveRequests() const { return saveRequests_; }

    ui::Answer message(const ui::MessageRequest &request) override;
    int showModal(QDialog &dialog) override;
    std::optional<QString> saveFileName(const ui::SaveFileRequest &request) override;
    bool printerSetup(QPrinter &printer) override;
    void startCalculator() override;

private:
    Expectation &push(Kind kind);
    // The next expectation if it is of this kind; otherwise fails the test.
    std::optional<Expectation> take(Kind kind, const QString &what);
    // Fails the test when the program's connection has a unit of work open,
    // unless the next expectation, of this kind, allows it.
    void expectNoOpenUnit(Kind kind, const QString &what) const;

    std::deque<Expectation> expected_; // references stay valid as it grows
    std::vector<Shown> shown_;
    std::vector<ui::SaveFileRequest> saveRequests_;
    ui::Ui *previous_;
};

} // namespace cd::test
