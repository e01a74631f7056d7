#include "platform/ui/StatusSink.h"

#include <QLabel>
#include <stdexcept>

namespace cd::ui {

namespace {
class NoStatus : public StatusSink {
public:
    void setStatusText(int, const QString &) override {}
};
} // namespace

StatusSink &noStatus()
{
    static NoStatus sink;
    return sink;
}

PanelStatusBar::PanelStatusBar(int panels, QWidget *parent) : QStatusBar(parent)
{
    for (int i = 0; i < panels; ++i) {
        auto *label = new QLabel(this);
        label->setObjectName(QStringLiteral("panel(%1)").arg(i + 1));
        // The first panel takes the room the others leave.
        addPermanentWidget(label, i == 0 ? 1 : 0);
        panels_.push_back(label);
    }
}

QLabel *PanelStatusBar::panel(int number) const
{
    if (number < 1 || number > panelCount())
        throw std::out_of_range(QStringLiteral("No status panel %1 (the bar has %2)").arg(number).arg(panelCount()).toStdString());
    return panels_[static_cast<std::size_t>(number - 1)];
}

void PanelStatusBar::setStatusText(int panel, const QString &text)
{
    // Shown at once: a status text tells of work that holds the window,
    // which paints nothing else until the work is over.
    QLabel *label = this->panel(panel);
    label->setText(text);
    if (label->isVisible())
        label->repaint();
}

QString PanelStatusBar::statusText(int panel) const
{
    return this->panel(panel)->text();
}

} // namespace cd::ui
