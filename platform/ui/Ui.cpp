#include "platform/ui/Ui.h"

#include "platform/ui/ScreenFit.h"
#include "platform/ui/Windows.h"

#include <QPrinter>

namespace cd::ui {

int showModal(QDialog &dialog)
{
    // A window of ours fits itself to the screen at its first showing.
    if (auto *form = dynamic_cast<detail::Loadable *>(&dialog))
        form->load();
    else
        fitToScreen(dialog);
    return current().showModal(dialog);
}

int showModalThen(QDialog &dialog, const std::function<void()> &afterReturn)
{
    const int result = showModal(dialog);
    if (afterReturn)
        afterReturn();
    return result;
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

} // namespace cd::ui
