#pragma once
// The dialogs the report viewer opens - the export file's save dialog, the
// printer dialog, an error box - kept in one place so that they go through
// the program's dialog seam.
#include <QString>
#include <optional>

class QPrinter;
class QWidget;

namespace cd::report::dialogs {

// `filter` in the original's form: "Rich Text Format (*.rtf)|*.rtf".
std::optional<QString> chooseExportFile(const QString &filter, const QString &title);
// The printer dialog on the program's printer; false when cancelled.
bool choosePrinter();
QPrinter &printer();
void showError(const QString &title, const QString &text);

} // namespace cd::report::dialogs
