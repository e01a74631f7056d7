/*
 * Forwards the report viewer's dialog requests to the program's prompt functions, with
 * choosePrinter and printer sharing one printer object so that setup carries over to printing.
 */
#include "platform/ui/ViewerDialogs.h"

#include "platform/ui/Ui.h"

namespace cd::report::dialogs {

std::optional<QString> chooseExportFile(const QString &filter, const QString &title)
{
    return ui::saveFileDialog(filter, title);
}

QPrinter &printer()
{
    return ui::programPrinter();
}

bool choosePrinter()
{
    return ui::printerSetup(ui::programPrinter());
}

void showError(const QString &title, const QString &text)
{
    ui::msgBox(text, ui::Buttons::OK | ui::Icon::Critical, title);
}

} // namespace cd::report::dialogs
