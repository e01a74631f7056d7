#include "platform/ui/Waiting.h"

#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <memory>
#include <utility>
#include <vector>

namespace cd::ui {

namespace {

// Handles the events of the wait, holding what would run the program's
// work. The window system keeps the clerk's input in its queue
// (ExcludeUserInputEvents) and the timers are not run (X11ExcludeTimers);
// an input event posted to a window, or a call deferred with later(), is
// taken here and posted again in its order once the wait has ended.
class WaitHold : public QObject {
public:
    static constexpr const char *Name = "cdWaitHold";

    static WaitHold *of(QCoreApplication *app)
    {
        return app ? app->findChild<WaitHold *>(QLatin1String(Name), Qt::FindDirectChildrenOnly) : nullptr;
    }

    bool holding() const { return pumping_ > 0; }

    void whileWaiting(bool over)
    {
        if (holding())
            return; // a wait inside the handling of another's events: the outer one goes on
        pump();
        if (over)
            release();
    }

    void hold(QPointer<QObject> context, std::function<void()> call)
    {
        held_.push_back(Held{std::move(context), nullptr, std::move(call)});
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!holding() || !event->isInputEvent())
            return false;
        held_.push_back(Held{watched, std::unique_ptr<QEvent>(event->clone()), {}});
        return true;
    }

private:
    struct Held {
        QPointer<QObject> receiver;
        std::unique_ptr<QEvent> event; // else a deferred call
        std::function<void()> call;
    };

    void pump()
    {
        ++pumping_;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers |
                                        QEventLoop::X11ExcludeTimers);
        --pumping_;
    }

    void release()
    {
        std::vector<Held> held;
        held.swap(held_);
        for (Held &h : held) {
            if (!h.receiver)
                continue;
            if (h.event)
                QCoreApplication::postEvent(h.receiver, h.event.release());
            else
                later(h.receiver, std::move(h.call));
        }
    }

    int pumping_ = 0;
    std::vector<Held> held_;
};

} // namespace

void keepPaintingWhileWaiting(QCoreApplication &app)
{
    if (WaitHold::of(&app))
        return;
    auto *hold = new WaitHold;
    hold->setObjectName(QLatin1String(WaitHold::Name));
    hold->setParent(&app);
    app.installEventFilter(hold);
    db::Database::setWhileWaiting([hold = QPointer<WaitHold>(hold)](bool over) {
        // Only the screen's thread paints; a connection of another thread
        // waits as before.
        if (hold && QThread::currentThread() == hold->thread())
            hold->whileWaiting(over);
    });
}

void later(QObject *context, std::function<void()> work)
{
    QMetaObject::invokeMethod(
        context,
        [context = QPointer<QObject>(context), work = std::move(work)]() mutable {
            if (WaitHold *hold = WaitHold::of(QCoreApplication::instance()); hold && hold->holding()) {
                hold->hold(context, std::move(work));
                return;
            }
            work();
        },
        Qt::QueuedConnection);
}

} // namespace cd::ui
