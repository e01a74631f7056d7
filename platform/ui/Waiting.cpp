#include "platform/ui/Waiting.h"

#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QThread>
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
        return true;
    default:
        return false;
    }
}

// Handles the events of the wait, holding what would run the program's
// work. The window system keeps the clerk's input in its queue
// (ExcludeUserInputEvents) and the timers are not run (X11ExcludeTimers);
// any other event that does more than draw, sent or posted, is taken here
// (a copy of it) and posted again in its order once the wait has ended, as
// are the calls deferred with later(). Qt's own queued calls cannot be
// copied and go through; the program queues none but through later().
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
        if (!holding() || drawsOnly(event->type()))
            return false;
        std::unique_ptr<QEvent> copy(event->clone());
        if (!copy || typeid(*copy) != typeid(*event))
            return false; // an event of Qt's own that cannot be kept (a queued call)
        held_.push_back(Held{watched, std::move(copy), {}});
        // Not done now: a window asked to close stays open until it is heard.
        event->ignore();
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
