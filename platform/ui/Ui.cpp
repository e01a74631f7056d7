#include "platform/ui/Ui.h"

#include "platform/ui/QtUi.h"
#include "platform/ui/Windows.h"

#include <QGuiApplication>
#include <QPrinter>

namespace cd::ui {

namespace {
Ui *installed = nullptr;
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
    return index < answers.size() ? answers[index] : answers.front();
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
    if (installed)
        return *installed;
    static QtUi qt;
    return qt;
}

Ui *install(Ui *ui)
{
    Ui *previous = installed;
    installed = ui;
    return previous;
}

QString programTitle()
{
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

int showModal(QDialog &dialog)
{
    if (auto *form = dynamic_cast<detail::Loadable *>(&dialog))
        form->load();
    return current().showModal(dialog);
}

int showModalThen(QDialog &dialog, const std::function<void()> &afterReturn)
{
    const int result = showModal(dialog);
    if (afterReturn)
        afterReturn();
    return result;
}

std::optional<QString> saveFileDialog(const QString &filter, const QString &title, const QString &initialPath)
{
    return current().saveFileName({filter, title, initialPath});
}

bool printerSetup(QPrinter &printer)
{
    return current().printerSetup(printer);
}

QPrinter &programPrinter()
{
    // Kept for the whole run and never destroyed: a printer torn down after
    // the application object would outlive its print system.
    static QPrinter *printer = new QPrinter;
    return *printer;
}

void startCalculator()
{
    current().startCalculator();
}

} // namespace cd::ui
