#pragma once
// The dialogs the report viewer opens - the export file's save dialog, the
// printer dialog, an error box - through the program's dialog seam
// (platform/ui), so that tests answer them from a script.
#include <QString>
#include <optional>

class QPrinter;

namespace cd::report::dialogs {

// `filter` in the original's form: "Rich Text Format (*.rtf)|*.rtf".
std::optional<QString> chooseExportFile(const QString &filter, const QString &title);
// The printer dialog on the program's printer; false when cancelled.
bool choosePrinter();
// The program's printer, which the dialog sets up and printing uses.
QPrinter &printer();
void showError(const QString &title, const QString &text);

} // namespace cd::report::dialogs
