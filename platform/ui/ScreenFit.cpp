#include "platform/ui/ScreenFit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace cd::ui {

namespace {

// A title bar of about 30 pixels and thin borders, while no window of the
// program has a frame from the window system.
constexpr QMargins kUsualFrame{4, 30, 4, 4};

// Set on a window that opens at the top centre of its screen.
constexpr char kTopCentre[] = "cdOpensAtTopCentre";

QRect availableArea(const QWidget *window)
{
    const QScreen *screen = window ? window->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(QPoint(0, 0), kSmallestScreen);
}

void moveToTopCentre(QWidget &window)
{
    const QRect area = availableArea(&window);
    const QMargins frame = frameOf(window);
    const QSize outer = window.size().grownBy(frame);
    const int left = area.left() + std::max(0, (area.width() - outer.width()) / 2);
    window.setGeometry(QRect(QPoint(left + frame.left(), area.top() + frame.top()), window.size()));
}

// A window whose frame reaches past the screen's available area moves to
// its top centre.
void keepInside(QWidget &window)
{
    if (!availableArea(&window).contains(window.geometry().marginsAdded(frameOf(window))))
        moveToTopCentre(window);
}

bool sizedByState(const QWidget &window)
{
    return window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized);
}

// A scroll area that asks for its whole page, up to the largest window.
class PageArea : public QScrollArea {
public:
    explicit PageArea(QWidget *parent) : QScrollArea(parent)
    {
        setObjectName(QStringLiteral("scrPage"));
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
    }
    QSize sizeHint() const override
    {
        const QWidget *page = widget();
        if (!page)
            return QScrollArea::sizeHint();
        QSize wanted = page->sizeHint().expandedTo(page->minimumSizeHint()).expandedTo(page->minimumSize());
        const QSize most = largestWindowSize(this);
        // Room for the bar of the side that scrolls.
        if (wanted.height() > most.height())
            wanted.rwidth() += verticalScrollBar()->sizeHint().width();
        if (wanted.width() > most.width())
            wanted.rheight() += horizontalScrollBar()->sizeHint().height();
        return wanted.boundedTo(most);
    }
    QSize minimumSizeHint() const override { return {100, 80}; }
};

// Keeps a laid-out page at least as tall as its layout asks, so that the
// scroll area scrolls it instead of shrinking it to the room it has.
class LayoutHeight : public QObject {
public:
    explicit LayoutHeight(QWidget *page) : QObject(page) { page->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show) {
            auto *page = static_cast<QWidget *>(watched);
            if (page->layout()) {
                const int height = page->sizeHint().height();
                if (height > 0 && page->minimumHeight() != height)
                    page->setMinimumHeight(height);
            }
        }
        return false;
    }
};

} // namespace

QMargins frameOf(const QWidget &window)
{
    const QWindow *own = window.windowHandle();
    if (own && own->handle()) {
        const QMargins known = own->frameMargins();
        if (!known.isNull())
            return known;
    }
    if (window.windowFlags() & Qt::FramelessWindowHint)
        return {};
    switch (window.windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
        return {};
    default:
        break;
    }
    // Until the window system frames this window: the frame it gave another
    // window of the program (none where no window manager runs).
    for (const QWindow *other : QGuiApplication::topLevelWindows())
        if (other != own && other->isVisible() && (other->type() == Qt::Window || other->type() == Qt::Dialog) &&
            !(other->flags() & Qt::FramelessWindowHint))
            return other->frameMargins();
    return kUsualFrame;
}

QSize largestWindowSize(const QWidget *window)
{
    const QMargins frame = window ? frameOf(*window->window()) : kUsualFrame;
    return availableArea(window).size().shrunkBy(frame);
}

void fitToScreen(QWidget &window)
{
    if (sizedByState(window))
        return;
    // The layout's size; a size of the design that code gave is kept when larger.
    QSize wanted = window.sizeHint().expandedTo(window.minimumSizeHint());
    if (!wanted.isValid() || window.testAttribute(Qt::WA_Resized))
        wanted = wanted.expandedTo(window.size());
    wanted = wanted.boundedTo(largestWindowSize(&window)).expandedTo(window.minimumSize()).boundedTo(window.maximumSize());
    if (wanted != window.size())
        window.resize(wanted);
    if (window.property(kTopCentre).toBool())
        moveToTopCentre(window);
    else if (window.testAttribute(Qt::WA_Moved))
        keepInside(window);
}

void placeTopCentre(QWidget &window)
{
    window.setProperty(kTopCentre, true);
    if (window.isVisible())
        moveToTopCentre(window);
}

void fitHeightToLayout(QWidget &window)
{
    if (sizedByState(window))
        return;
    const int height = std::min(std::max(window.sizeHint().height(), window.minimumHeight()),
                                largestWindowSize(&window).height());
    if (height != window.height())
        window.resize(window.width(), height);
    if (window.isVisible())
        keepInside(window);
}

QWidget *scrolling(QWidget *page)
{
    auto *area = new PageArea(nullptr);
    area->setWidget(page);
    new LayoutHeight(page);
    return area;
}

QWidget *scrollPage(QWidget *window)
{
    auto *outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("scrPageContent"));
    outer->addWidget(scrolling(page));
    return page;
}

} // namespace cd::ui
