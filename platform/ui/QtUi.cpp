/*
 * Carries out the program's user interface requests with Qt's own dialogs: messages, modal
 * windows, the save dialog, printer setup and the calculator. Requests arrive in the program's own
 * terms (answers, icons, filter strings) and are translated to Qt's before a dialog opens; its
 * result is translated back. The dialogs built here take the active window as parent and block
 * until the user closes them.
 */
#include "platform/ui/QtUi.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

namespace cd::ui {

namespace {

QMessageBox::StandardButton standardButton(Answer a)
{
    switch (a) {
    case Answer::OK: return QMessageBox::Ok;
    case Answer::Cancel: return QMessageBox::Cancel;
    case Answer::Abort: return QMessageBox::Abort;
    case Answer::Retry: return QMessageBox::Retry;
    case Answer::Ignore: return QMessageBox::Ignore;
    case Answer::Yes: return QMessageBox::Yes;
    case Answer::No: return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon messageIcon(Icon i)
{
    switch (i) {
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Information: return QMessageBox::Information;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

Answer QtUi::message(const MessageRequest &request)
{
    QMessageBox box(QApplication::activeWindow());
    box.setIcon(messageIcon(request.style.icon));
    box.setWindowTitle(request.title ? *request.title : programTitle());
    QString text = request.text;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    box.setText(text);
    const std::vector<Answer> answers = answersOf(request.style.buttons);
    // Each button is kept with its answer, so the default and the clicked button are found by
    // pointer without translating Qt's codes back.
    std::vector<std::pair<QAbstractButton *, Answer>> buttons;
    for (Answer a : answers)
        buttons.emplace_back(box.addButton(standardButton(a)), a);
    const Answer def = defaultAnswer(request.style);
    for (auto &[button, a] : buttons)
        if (a == def)
            box.setDefaultButton(qobject_cast<QPushButton *>(button));
    // Esc is Qt's choice: OK on a lone OK, Cancel where there is one, else No.
    box.exec();
    for (auto &[button, a] : buttons)
        if (box.clickedButton() == button)
            return a;
    // Reached only when the clicked button is none of those added; the last answer then stands, so
    // the list must not be empty.
    return answers.back();
}

int QtUi::showModal(QDialog &dialog)
{
    return dialog.exec();
}

// An empty result means that the user cancelled or no file was selected. The default suffix is
// added by the dialog to a name typed without one.
std::optional<QString> QtUi::saveFileName(const SaveFileRequest &request)
{
    const FileFilter f = qtFileFilter(request.filter);
    QFileDialog dialog(QApplication::activeWindow(), request.title, request.initialPath, f.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!f.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(f.defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

// The dialog writes the choices, page range included, into the caller's printer, which must
// outlive the call.
bool QtUi::printerSetup(QPrinter &printer)
{
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

void QtUi::startCalculator()
{
    const QString program = findCalculator([](const QString &name) {
        return QStandardPaths::findExecutable(name);
    });
    // A desktop calculator opens in front with the focus; Linux desktops give
    // no portable way to start another program minimized.
    if (program.isEmpty() || !QProcess::startDetached(program, {}))
        msgBox(QString::fromLatin1(NoCalculatorText), Icon::Exclamation);
}

// Turns pairs of description and patterns separated by bars into Qt's form: "Text|*.txt;*.log"
// becomes "Text (*.txt *.log)" with the default suffix "txt". Pairs are joined by two semicolons,
// and a last part without a partner is dropped.
FileFilter qtFileFilter(const QString &originalFilter)
{
    FileFilter out;
    const QStringList parts = originalFilter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        QString patterns = parts[i + 1].trimmed();
        patterns.replace(u';', u' ');
        // The suffix comes from the first pair whose first pattern names a plain extension. "*.*"
        // gives none, because a second star follows the dot, and a later pair may still supply it.
        if (out.defaultSuffix.isEmpty()) {
            const QString first = patterns.section(u' ', 0, 0);
            if (first.startsWith(QLatin1String("*.")) && first.indexOf(u'*', 2) < 0 && !first.contains(u'?'))
                out.defaultSuffix = first.mid(2);
        }
        // Qt reads the patterns from the parentheses; a description that
        // already shows them keeps its text as it stands.
        if (description.contains(u'(') && description.contains(patterns))
            filters << description;
        else
            filters << QStringLiteral("%1 (%2)").arg(description, patterns);
    }
    out.filter = filters.join(QLatin1String(";;"));
    return out;
}

QStringList calculatorPrograms()
{
    return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("mate-calc"),
            QStringLiteral("galculator"), QStringLiteral("qalculate-gtk"), QStringLiteral("speedcrunch"),
            QStringLiteral("xcalc")};
}

// The names are tried in the order of the list and the first one that resolves wins; an empty
// string means that none did. The lookup is the caller's, so this function does not touch the
// system itself.
QString findCalculator(const std::function<QString(const QString &)> &findExecutable)
{
    for (const QString &name : calculatorPrograms()) {
        const QString path = findExecutable(name);
        if (!path.isEmpty())
            return path;
    }
    return {};
}

QtUi &qtUi()
{
    // Built on the first call and shared by every later one.
    static QtUi qt;
    return qt;
}

} // namespace cd::ui
