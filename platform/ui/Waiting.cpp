#include "platform/ui/Waiting.h"

#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <deque>
#include <list>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

namespace cd::ui {

namespace {

// What the windows may handle while a statement waits: the events that only
// draw or lay them out, and Qt's own bookkeeping of widgets and windows
// that such drawing sets off. None of them runs the program's work.
bool drawsOnly(QEvent::Type type)
{
    switch (type) {
    case QEvent::Paint:
    case QEvent::UpdateRequest:
    case QEvent::UpdateLater:
    case QEvent::Expose:
    case QEvent::PlatformSurface:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::LayoutRequest:
    case QEvent::Polish:
    case QEvent::PolishRequest:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::WindowStateChange:
    case QEvent::ChildAdded:
    case QEvent::ChildPolished:
    case QEvent::ChildRemoved:
    case QEvent::ParentChange:
    case QEvent::ParentAboutToChange:
    case QEvent::ZOrderChange:
    case QEvent::WinIdChange:
    case QEvent::Create:
    case QEvent::Destroy:
    case QEvent::StyleChange:
    case QEvent::StyleAnimationUpdate:
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::ApplicationFontChange:
    case QEvent::ApplicationPaletteChange:
    case QEvent::ThemeChange:
    case QEvent::ScreenChangeInternal:
    case QEvent::WindowTitleChange:
    case QEvent::WindowIconChange:
    case QEvent::IconTextChange:
    case QEvent::ModifiedChange:
    case QEvent::EnabledChange:
    case QEvent::ContentsRectChange:
    case QEvent::CursorChange:
    case QEvent::ToolTipChange:
    case QEvent::DynamicPropertyChange:
    case QEvent::ThreadChange:
    // Qt's own account of a modal window, and a control's answer to the
    // input method: no work of the program either.
    case QEvent::WindowBlocked:
    case QEvent::WindowUnblocked:
    case QEvent::InputMethodQuery:
        return true;
    default:
        return false;
    }
}

// What the clerk gives a window: his keys, clicks and the wheel, a
// shortcut, and the close he asks of it.
bool clerksInput(const QEvent &event)
{
    return event.isInputEvent() || event.type() == QEvent::Close || event.type() == QEvent::Shortcut ||
           event.type() == QEvent::Leave;
}

// The top-level window an object's events belong to, if it has one.
QWindow *windowOf(QObject *object)
{
    for (; object; object = object->parent()) {
        if (auto *window = qobject_cast<QWindow *>(object)) {
            while (window->parent())
                window = window->parent();
            return window;
        }
        if (object->isWidgetType())
            return static_cast<QWidget *>(object)->window()->windowHandle();
    }
    return nullptr;
}

// Handles the events of the wait, holding what would run the program's
// work. The window system's events are read as they come, so that each of
// the clerk's keys and clicks goes to the window it was typed or clicked
// into, with the focus as it stood then; but only what draws is done (the
// timers are not run: X11ExcludeTimers). Any other event, sent or posted, is
// taken here (a copy of it, with the object it was for) and delivered in its
// order once the wait has ended, as are the calls deferred with later().
// Qt's own queued calls cannot be copied and go through; the program queues
// none but through later().
//
// The clerk's input to a window, and a close he asked of it, reach it when
// the window can take them: a window that a modal window opened since
// (the command that waited went on to open one) has them once that window
// has gone, in their order, as the window system would have given them.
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
        noteModality(watched, event->type());
        if (!holding() || drawsOnly(event->type()))
            return false;
        std::unique_ptr<QEvent> copy(event->clone());
        if (!copy || typeid(*copy) != typeid(*event))
            return false; // an event of Qt's own that cannot be kept (a queued call)
        held_.push_back(Held{watched, std::move(copy), {}});
        // Not done now: a window asked to close stays open until it is heard,
        // and a key the control does not take at once is tried as a
        // shortcut, which is held in its turn after the control has heard
        // the key's question.
        event->ignore();
        return true;
    }

private:
    struct Held {
        QPointer<QObject> receiver;
        std::unique_ptr<QEvent> event; // else a deferred call
        std::function<void()> call;
    };
    // The clerk's input held for one window, in its order.
    struct Input {
        QPointer<QWindow> window;
        std::deque<Held> events;
    };

    void pump()
    {
        ++pumping_;
        QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers);
        --pumping_;
    }

    void release()
    {
        std::vector<Held> held;
        held.swap(held_);
        // A window's input is delivered where its first event comes in the
        // order of all; input kept from before (a wait came before it was
        // delivered) first.
        std::vector<QWindow *> delivered;
        for (const Input &input : input_) {
            if (input.window && !input.events.empty()) {
                delivered.push_back(input.window);
                deliverLater(input.window);
            }
        }
        for (Held &h : held) {
            if (!h.receiver)
                continue;
            if (!h.event) {
                later(h.receiver, std::move(h.call));
                continue;
            }
            if (clerksInput(*h.event)) {
                if (QWindow *window = windowOf(h.receiver)) {
                    inputOf(window).events.push_back(std::move(h));
                    if (std::find(delivered.begin(), delivered.end(), window) == delivered.end()) {
                        delivered.push_back(window);
                        deliverLater(window);
                    }
                    continue;
                }
            }
            QCoreApplication::postEvent(h.receiver, h.event.release());
        }
    }

    Input &inputOf(QWindow *window)
    {
        for (Input &input : input_) {
            if (input.window == window)
                return input;
        }
        input_.push_back(Input{window, {}});
        return input_.back();
    }

    void deliverLater(QPointer<QWindow> window)
    {
        QMetaObject::invokeMethod(
            this, [this, window] { deliverInput(window); }, Qt::QueuedConnection);
    }

    // The window's held input, in its order, for as long as the window can
    // take it: none inside another wait (its end delivers it), none while a
    // modal window blocks it (its unblocking does).
    void deliverInput(QWindow *window)
    {
        for (;;) {
            const auto at = std::find_if(input_.begin(), input_.end(), [window](const Input &input) {
                return input.window == window;
            });
            if (at == input_.end())
                return;
            if (!at->window || at->events.empty()) {
                input_.erase(at);
                return;
            }
            if (holding() || blocked(window))
                return;
            Held next = std::move(at->events.front());
            at->events.pop_front();
            if (!next.receiver)
                continue;
            // A close asked of a window that has closed meanwhile is done.
            if (next.event->type() == QEvent::Close && !window->isVisible())
                continue;
            QCoreApplication::sendEvent(next.receiver, next.event.get());
        }
    }

    void noteModality(QObject *watched, QEvent::Type type)
    {
        if (type != QEvent::WindowBlocked && type != QEvent::WindowUnblocked)
            return;
        auto *window = qobject_cast<QWindow *>(watched);
        if (!window)
            return;
        blocked_.erase(std::remove_if(blocked_.begin(), blocked_.end(),
                                      [window](const QPointer<QWindow> &w) { return !w || w == window; }),
                       blocked_.end());
        if (type == QEvent::WindowBlocked) {
            blocked_.push_back(window);
        } else if (std::any_of(input_.begin(), input_.end(),
                               [window](const Input &input) { return input.window == window; })) {
            deliverLater(window);
        }
    }

    bool blocked(QWindow *window) const
    {
        return std::any_of(blocked_.begin(), blocked_.end(), [window](const QPointer<QWindow> &w) { return w == window; });
    }

    int pumping_ = 0;
    std::vector<Held> held_;
    std::list<Input> input_; // stays where it is as windows come and go
    std::vector<QPointer<QWindow>> blocked_; // the windows a modal window blocks now
};

WaitHold *theHold()
{
    return WaitHold::of(QCoreApplication::instance());
}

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
            if (WaitHold *hold = theHold(); hold && hold->holding()) {
                hold->hold(context, std::move(work));
                return;
            }
            work();
        },
        Qt::QueuedConnection);
}

bool insideWait()
{
    const WaitHold *hold = theHold();
    return hold && hold->holding() && QThread::currentThread() == hold->thread();
}

// ------------------------------------------------------------ the prompts

PromptsOutsideWork::PromptsOutsideWork(Ui &shows, std::function<db::Database *()> connection)
    : shows_(shows), connection_(std::move(connection))
{
}

Answer PromptsOutsideWork::message(const MessageRequest &request)
{
    if (insideWait()) {
        if (request.style.buttons != Buttons::OK)
            return cancellingAnswer(request.style.buttons);
        // Asked again once the wait is over: a unit still open then keeps it
        // until its end.
        theHold()->hold(QCoreApplication::instance(), [request] { current().message(request); });
        return Answer::OK;
    }
    if (request.style.buttons == Buttons::OK) {
        if (db::Database *db = connection_ ? connection_() : nullptr; db && db->inTransaction()) {
            db->afterUnit([request] { current().message(request); });
            return Answer::OK;
        }
    }
    return shows_.message(request);
}

int PromptsOutsideWork::showModal(QDialog &dialog)
{
    if (insideWait())
        return QDialog::Rejected;
    return shows_.showModal(dialog);
}

std::optional<QString> PromptsOutsideWork::saveFileName(const SaveFileRequest &request)
{
    if (insideWait())
        return std::nullopt;
    return shows_.saveFileName(request);
}

bool PromptsOutsideWork::printerSetup(QPrinter &printer)
{
    if (insideWait())
        return false;
    return shows_.printerSetup(printer);
}

void PromptsOutsideWork::startCalculator()
{
    // Beside the program, nothing to answer: the desktop's calculator.
    if (!insideWait())
        shows_.startCalculator();
}

} // namespace cd::ui
