/*
 * Builds a window around one read-only text box in a fixed-width font and refits the box from each
 * resize event.
 */
#include "app/LogWindow.h"

#include "platform/ui/ScreenFit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridFormat.h"

#include <QFont>
#include <QPlainTextEdit>
#include <QResizeEvent>

namespace cd::app {

LogWindow::LogWindow()
{
    setObjectName(QStringLiteral("frmLog"));
    setWindowTitle(QStringLiteral("Log"));
    txtOutput = ui::make<QPlainTextEdit>(this, QStringLiteral("txtOutput"));
    txtOutput->setReadOnly(true);
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setPointSizeF(8.25);
    txtOutput->setFont(fixed);
    txtOutput->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtOutput->setGeometry(ui::twipsToPixels(120, this), ui::twipsToPixels(120, this), ui::twipsToPixels(7335, this),
                           ui::twipsToPixels(10335, this));
    // The wanted size is cut down to the largest window allowed, each side on its own.
    resize(QSize(ui::twipsToPixels(7620, this), ui::twipsToPixels(10575, this)).boundedTo(ui::largestWindowSize()));
}

void LogWindow::Form_Resize()
{
    // The frame is measured with its borders, so the amounts taken off cover them too. At 96 dots
    // per inch 15 twips make a pixel: 300 twips are 20 pixels, and an outer width of 508 gives a
    // box of 488.
    const QRect outer = frameGeometry();
    const int width = outer.width() - ui::twipsToPixels(300, this);
    const int height = outer.height() - ui::twipsToPixels(600, this);
    if (width >= 0)
        txtOutput->resize(width, txtOutput->height());
    if (height >= 0)
        txtOutput->resize(txtOutput->width(), height);
}

void LogWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

} // namespace cd::app
