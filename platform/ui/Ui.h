#pragma once
// The prompt seam's calls that take widgets: modal windows and the printer.
#include "platform/prompt/Prompt.h"

#include <functional>

class QDialog;
class QPrinter;

namespace cd::ui {

// Loads a window (ui::Form) that is not loaded yet, then hands it to the
// implementation, which shows it; a scripted test answers for it instead.
int showModal(QDialog &dialog);
// What the original checked when the window became active again after a
// child dialog closed runs here, when the dialog returns: never on the
// toolkit's activation events, which also come from other windows and from
// switching programs.
int showModalThen(QDialog &dialog, const std::function<void()> &afterReturn);
bool printerSetup(QPrinter &printer);
// The printer that printer setup chooses and printing uses, one for the run.
QPrinter &programPrinter();

} // namespace cd::ui
