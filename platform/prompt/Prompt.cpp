/*
 * Puts questions to the user through whichever Ui is current and keeps the rules for which answers
 * a message box offers. msgBox, saveFileDialog and startCalculator pack their arguments and hand
 * them to current(), so a Ui must be set or installed before they are called. The button helpers
 * share no state: defaultAnswer and cancellingAnswer both choose from the list that answersOf
 * gives. The Ui slot and the program title live in function-local statics shared by the whole
 * process.
 */
#include "platform/prompt/Prompt.h"

#include "platform/prompt/Installed.h"

#include <QGuiApplication>
#include <algorithm>

namespace cd::ui {

namespace {
// Built on first use, so a call made while other statics are still being set up finds it ready.
Installed<Ui> &uis()
{
    static Installed<Ui> uis("No user interface is installed to answer a prompt.");
    return uis;
}
QString &titleStore()
{
    static QString title;
    return title;
}
} // namespace

std::vector<Answer> answersOf(Buttons buttons)
{
    switch (buttons) {
    case Buttons::OK: return {Answer::OK};
    case Buttons::OKCancel: return {Answer::OK, Answer::Cancel};
    case Buttons::AbortRetryIgnore: return {Answer::Abort, Answer::Retry, Answer::Ignore};
    case Buttons::YesNoCancel: return {Answer::Yes, Answer::No, Answer::Cancel};
    case Buttons::YesNo: return {Answer::Yes, Answer::No};
    case Buttons::RetryCancel: return {Answer::Retry, Answer::Cancel};
    }
    // Reached by a number outside the enumerators; a non-empty list keeps the front() calls below
    // valid.
    return {Answer::OK};
}

Answer defaultAnswer(const MsgStyle &style)
{
    const std::vector<Answer> answers = answersOf(style.buttons);
    std::size_t index = 0;
    if (style.defaultButton == DefaultButton::Second)
        index = 1;
    else if (style.defaultButton == DefaultButton::Third)
        index = 2;
    // YesNo with Third gives index 2 in a list of 2, so the answer falls back to Yes.
    return index < answers.size() ? answers[index] : answers.front();
}

Answer cancellingAnswer(Buttons buttons)
{
    const std::vector<Answer> answers = answersOf(buttons);
    // Cancel is looked for before No: YesNoCancel gives Cancel, YesNo gives No, and
    // AbortRetryIgnore, which has neither, gives Abort.
    for (Answer a : {Answer::Cancel, Answer::No})
        if (std::find(answers.begin(), answers.end(), a) != answers.end())
            return a;
    return answers.front();
}

QString answerName(Answer answer)
{
    switch (answer) {
    case Answer::OK: return QStringLiteral("OK");
    case Answer::Cancel: return QStringLiteral("Cancel");
    case Answer::Abort: return QStringLiteral("Abort");
    case Answer::Retry: return QStringLiteral("Retry");
    case Answer::Ignore: return QStringLiteral("Ignore");
    case Answer::Yes: return QStringLiteral("Yes");
    case Answer::No: return QStringLiteral("No");
    }
    return {};
}

Ui &current()
{
    return uis().current();
}

Ui *install(Ui *ui)
{
    return uis().install(ui);
}

void setDefault(Ui *ui)
{
    uis().setDefault(ui);
}

QString programTitle()
{
    // Setting an empty title brings back Qt's application display name.
    if (!titleStore().isEmpty())
        return titleStore();
    return QGuiApplication::applicationDisplayName();
}

void setProgramTitle(const QString &title)
{
    titleStore() = title;
}

Answer msgBox(const QString &text, MsgStyle style, std::optional<QString> title)
{
    return current().message({text, style, std::move(title)});
}

std::optional<QString> saveFileDialog(const QString &filter, const QString &title, const QString &initialPath)
{
    return current().saveFileName({filter, title, initialPath});
}

void startCalculator()
{
    current().startCalculator();
}

} // namespace cd::ui
