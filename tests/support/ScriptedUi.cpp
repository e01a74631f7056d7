/*
 * Stands in for the user while a test runs: each prompt the program raises is logged, then held
 * against the front of one queue of expectations, which supplies the answer. The expect methods
 * append to that queue and the prompt methods take from its front, so the script has to be written
 * before the action that raises the prompts. A mismatch is reported as a test failure and the
 * program still gets an answer, so the test runs on. Construction installs the object as the
 * program's user interface, and destruction reports what is left in the queue and puts the
 * previous one back.
 */
#include "tests/support/ScriptedUi.h"

#include "common/Globals.h"
#include "platform/db/Database.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace cd::test {

namespace {

// The return after the switch serves a value outside the enumerators; with no default case, a
// compiler can warn when a new kind is left out.
std::string kindName(ScriptedUi::Kind kind)
{
    switch (kind) {
    case ScriptedUi::Kind::Message: return "message box";
    case ScriptedUi::Kind::Dialog: return "dialog";
    case ScriptedUi::Kind::SaveFile: return "save dialog";
    case ScriptedUi::Kind::PrinterSetup: return "printer setup";
    case ScriptedUi::Kind::Calculator: return "calculator";
    }
    return "prompt";
}

std::string buttonsName(ui::Buttons b)
{
    switch (b) {
    case ui::Buttons::OK: return "OK";
    case ui::Buttons::OKCancel: return "OK/Cancel";
    case ui::Buttons::AbortRetryIgnore: return "Abort/Retry/Ignore";
    case ui::Buttons::YesNoCancel: return "Yes/No/Cancel";
    case ui::Buttons::YesNo: return "Yes/No";
    case ui::Buttons::RetryCancel: return "Retry/Cancel";
    }
    return "?";
}

std::string styleName(const ui::MsgStyle &s)
{
    std::string out = buttonsName(s.buttons);
    switch (s.icon) {
    case ui::Icon::Critical: out += ", critical icon"; break;
    case ui::Icon::Question: out += ", question icon"; break;
    case ui::Icon::Exclamation: out += ", exclamation icon"; break;
    case ui::Icon::Information: out += ", information icon"; break;
    case ui::Icon::None: break;
    }
    if (s.defaultButton == ui::DefaultButton::Second)
        out += ", second button default";
    else if (s.defaultButton == ui::DefaultButton::Third)
        out += ", third button default";
    return out;
}

// A request without a title reads "of the program": the text Saved with an OK button and the
// exclamation icon gives "Saved" (title of the program, OK, exclamation icon).
std::string describe(const ui::MessageRequest &r)
{
    return "\"" + r.text.toStdString() + "\" (title "
        + (r.title ? "\"" + r.title->toStdString() + "\"" : std::string("of the program")) + ", "
        + styleName(r.style) + ")";
}

std::string describe(ScriptedUi::Kind kind, const QString &text)
{
    return kindName(kind) + (text.isEmpty() ? std::string() : " \"" + text.toStdString() + "\"");
}

} // namespace

ScriptedUi::ScriptedUi() : previous_(ui::install(this)) {}

// Instances that overlap must go in the reverse order of their making, as each puts back the one
// it found installed.
ScriptedUi::~ScriptedUi()
{
    verify();
    ui::install(previous_);
}

// The reference returned lasts until its expectation is popped or cleared, so the with... calls
// belong right after the expect call, before the action runs.
ScriptedUi::Expectation &ScriptedUi::push(Kind kind)
{
    expected_.emplace_back();
    expected_.back().kind_ = kind;
    return expected_.back();
}

// The text is matched as a part of the message, so an empty one accepts any message box.
ScriptedUi::Expectation &ScriptedUi::expectMessage(const QString &textPart, ui::Answer answer)
{
    Expectation &e = push(Kind::Message);
    e.text_ = textPart;
    e.answer_ = answer;
    return e;
}

ScriptedUi::Expectation &ScriptedUi::expectSaveFile(std::optional<QString> path)
{
    Expectation &e = push(Kind::SaveFile);
    e.path_ = std::move(path);
    return e;
}

ScriptedUi::Expectation &ScriptedUi::expectPrinterSetup(bool chosen)
{
    Expectation &e = push(Kind::PrinterSetup);
    e.chosen_ = chosen;
    return e;
}

ScriptedUi::Expectation &ScriptedUi::expectCalculator()
{
    return push(Kind::Calculator);
}

void ScriptedUi::verify()
{
    for (const Expectation &e : expected_) {
        const QString what = e.kind_ == Kind::Message ? e.text_ : e.dialogName_;
        ADD_FAILURE() << "Expected " << describe(e.kind_, what) << " never came";
    }
    // Emptied so that the destructor's call does not report again what an earlier call has
    // reported.
    expected_.clear();
}

QStringList ScriptedUi::messages() const
{
    QStringList out;
    for (const Shown &s : shown_)
        if (s.kind == Kind::Message)
            out << s.text;
    return out;
}

// Must run before the prompt takes its expectation: the permission is read from the front of the
// queue, and after the pop that would be the next prompt's.
void ScriptedUi::expectNoOpenUnit(Kind kind, const QString &what) const
{
    // A prompt waits for the user as long as he likes: no unit of work may
    // be open on the program's connection meanwhile.
    const Globals &g = globals();
    // With no user logged in, or a user without a connection, there is no unit to check.
    const db::Database *db = g.gUser ? g.gUser->sqlconnection() : nullptr;
    if (!db || !db->inTransaction())
        return;
    if (!expected_.empty() && expected_.front().kind_ == kind && expected_.front().unitOpen_)
        return;
    ADD_FAILURE() << "The " << describe(kind, what) << " was shown while a unit of work was open";
}

// Compares the kind alone; texts and dialog classes are left to the callers. An empty result means
// the failure is already reported.
std::optional<ScriptedUi::Expectation> ScriptedUi::take(Kind kind, const QString &what)
{
    if (expected_.empty()) {
        ADD_FAILURE() << "Unexpected " << kindName(kind) << " " << what.toStdString() << " (nothing more was expected)";
        return std::nullopt;
    }
    const Expectation &next = expected_.front();
    if (next.kind_ != kind) {
        // The expectation is used up, so that one wrong turn is one failure.
        ADD_FAILURE() << "Unexpected " << kindName(kind) << " " << what.toStdString() << ": expected "
                      << describe(next.kind_, next.kind_ == Kind::Message ? next.text_ : next.dialogName_)
                      << " next";
        expected_.pop_front();
        return std::nullopt;
    }
    // Copied before the pop, which destroys the element that next refers to.
    Expectation e = next;
    expected_.pop_front();
    return e;
}

ui::Answer ScriptedUi::message(const ui::MessageRequest &request)
{
    expectNoOpenUnit(Kind::Message, request.text);
    // Logged with the default answer first, so that a box nobody expected still appears in
    // messages() with the answer it got.
    Shown shown{Kind::Message, request.text, request.title, request.style, ui::defaultAnswer(request.style)};
    shown_.push_back(shown);
    const QString what = QString::fromStdString(describe(request));
    // A wrong text is caught here because take() would accept any message box. The expectation is
    // used up as for a wrong kind, and the default answer goes back.
    if (!expected_.empty() && expected_.front().kind_ == Kind::Message
        && !request.text.contains(expected_.front().text_)) {
        ADD_FAILURE() << "Unexpected message box " << what.toStdString() << ": expected one containing \""
                      << expected_.front().text_.toStdString() << "\" next";
        expected_.pop_front();
        return shown.answer;
    }
    const std::optional<Expectation> taken = take(Kind::Message, what);
    if (!taken)
        return shown.answer;
    const Expectation &e = *taken;
    // From here on a difference fails the test but the scripted answer is still given, so one box
    // can report several failures. A box with no title of its own also differs from an expected
    // title.
    if (e.title_ && request.title != e.title_)
        ADD_FAILURE() << "Message box " << describe(request) << ": expected the title \"" << e.title_->toStdString() << "\"";
    if (e.programTitle_ && request.title)
        ADD_FAILURE() << "Message box " << describe(request) << ": expected the program's title";
    if (e.style_ && !(request.style == *e.style_))
        ADD_FAILURE() << "Message box " << describe(request) << ": expected " << styleName(*e.style_);
    // An answer the box does not offer, such as Yes scripted for a box with just an OK button,
    // would send the program down a path no user could take.
    const std::vector<ui::Answer> offered = ui::answersOf(request.style.buttons);
    if (std::find(offered.begin(), offered.end(), e.answer_) == offered.end())
        ADD_FAILURE() << "Message box " << describe(request) << " has no button "
                      << ui::answerName(e.answer_).toStdString();
    // Set before the callback runs: a prompt shown inside it appends to the log, and the last
    // entry would then be that prompt's.
    shown_.back().answer = e.answer_;
    if (e.meanwhile_)
        e.meanwhile_();
    return e.answer_;
}

int ScriptedUi::showModal(QDialog &dialog)
{
    const QString name = QString::fromLatin1(dialog.metaObject()->className());
    expectNoOpenUnit(Kind::Dialog, name);
    Shown shown{Kind::Dialog, name, std::nullopt, {}, ui::Answer::OK};
    shown_.push_back(shown);
    if (expected_.empty() || expected_.front().kind_ != Kind::Dialog) {
        // Called for its failure report: the queue is empty or its front is of another kind here,
        // so nothing useful can come back.
        take(Kind::Dialog, name);
        return QDialog::Rejected;
    }
    // Taken off the queue before the handler runs, so that a prompt raised by the handler meets
    // the expectation after this one.
    Expectation e = expected_.front();
    expected_.pop_front();
    // The dialog is handed to the handler without being executed. No result means it is not of the
    // expected class; the expectation is spent all the same.
    const std::optional<int> result = e.dialog_(dialog);
    if (!result) {
        ADD_FAILURE() << "Unexpected dialog " << name.toStdString() << ": expected " << e.dialogName_.toStdString();
        return QDialog::Rejected;
    }
    return *result;
}

std::optional<QString> ScriptedUi::saveFileName(const ui::SaveFileRequest &request)
{
    expectNoOpenUnit(Kind::SaveFile, request.filter);
    saveRequests_.push_back(request);
    shown_.push_back({Kind::SaveFile, request.filter, request.title, {}, ui::Answer::OK});
    const std::optional<Expectation> e = take(Kind::SaveFile, request.filter);
    // Empty both for a scripted cancel and for a prompt that was not expected, so the program sees
    // a cancelled dialog in either case.
    return e ? e->path_ : std::nullopt;
}

bool ScriptedUi::printerSetup(QPrinter &)
{
    expectNoOpenUnit(Kind::PrinterSetup, {});
    shown_.push_back({Kind::PrinterSetup, {}, std::nullopt, {}, ui::Answer::OK});
    const std::optional<Expectation> e = take(Kind::PrinterSetup, {});
    // An unexpected setup counts as cancelled.
    return e && e->chosen_;
}

void ScriptedUi::startCalculator()
{
    shown_.push_back({Kind::Calculator, {}, std::nullopt, {}, ui::Answer::OK});
    take(Kind::Calculator, {});
}

ui::Answer cancellingAnswer(const ui::MessageRequest &request)
{
    return ui::cancellingAnswer(request.style.buttons);
}

} // namespace cd::test
