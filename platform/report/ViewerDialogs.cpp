/*
 * Opens the save, print and error dialogs over the active window; what the print dialog sets stays
 * in one shared QPrinter.
 */
#include "platform/report/ViewerDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace cd::report::dialogs {

std::optional<QString> chooseExportFile(const QString &filter, const QString &title)
{
    QString qtFilter = filter;
    const QStringList parts = filter.split(u'|');
    QStringList pairs;
    // Qt reads the patterns in the description's parentheses, so "A (*.a)|*.a|B (*.b)|*.b" becomes
    // "A (*.a);;B (*.b)"; a last piece without a partner is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        pairs << parts[i];
    if (!pairs.isEmpty())
        qtFilter = pairs.join(QStringLiteral(";;"));
    const QString path = QFileDialog::getSaveFileName(QApplication::activeWindow(), title, QString(), qtFilter);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

QPrinter &printer()
{
    // Made on the first call and never deleted, so settings accepted in choosePrinter() hold for
    // later calls.
    static QPrinter *p = new QPrinter;
    return *p;
}

bool choosePrinter()
{
    QPrintDialog dialog(&printer(), QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

void showError(const QString &title, const QString &text)
{
    QMessageBox::critical(QApplication::activeWindow(), title, text);
}

} // namespace cd::report::dialogs
