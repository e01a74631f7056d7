#pragma once
// The log window (frmLog): one read-only text box that follows the window's
// size. Nothing opens it or writes into it yet.
#include "platform/ui/Windows.h"

#include <QWidget>

class QPlainTextEdit;
class QResizeEvent;

namespace cd::app {

class LogWindow : public ui::Form<QWidget> {
    Q_OBJECT
public:
    LogWindow();

    // Fits the text box to the window: the window's outer width less 300
    // twips, its outer height less 600; a size that would be negative leaves
    // that side as it is.
    void Form_Resize();

    QPlainTextEdit *txtOutput = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;
};

} // namespace cd::app
