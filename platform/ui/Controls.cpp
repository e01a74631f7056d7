#include "platform/ui/Controls.h"

#include <QKeyEvent>
#include <QStackedWidget>
#include <QTabWidget>

namespace cd::ui::detail {

namespace {

// Enter on the focused button presses it, as on the desktop; Enter
// elsewhere is left to the window (its default button, or moving on).
class EnterPresses : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier))
            return false;
        static_cast<QPushButton *>(watched)->click();
        return true;
    }
};

} // namespace

void pressOnEnter(QPushButton *button)
{
    button->installEventFilter(new EnterPresses(button));
}

} // namespace cd::ui::detail

namespace cd::ui {

void focusInItsTab(QWidget *control)
{
    if (!control)
        return;
    for (QWidget *page = control; page; page = page->parentWidget()) {
        const auto *stack = qobject_cast<QStackedWidget *>(page->parentWidget());
        if (auto *tabs = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr)
            tabs->setCurrentWidget(page);
    }
    control->setFocus(Qt::OtherFocusReason);
}

} // namespace cd::ui
