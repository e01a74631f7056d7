#include "platform/ui/ScreenFit.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace cd::ui {

namespace {

// A title bar of about 30 pixels and a task bar of 40.
constexpr int kTitleBar = 30;
constexpr int kTaskBar = 40;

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
        const QSize most = largestWindowSize();
        // Room for the bar of the side that scrolls.
        if (wanted.height() > most.height())
            wanted.rwidth() += verticalScrollBar()->sizeHint().width();
        if (wanted.width() > most.width())
            wanted.rheight() += horizontalScrollBar()->sizeHint().height();
        return wanted.boundedTo(most);
    }
    QSize minimumSizeHint() const override { return {100, 80}; }
};

} // namespace

QSize largestWindowSize()
{
    return {kSmallestScreen.width(), kSmallestScreen.height() - kTitleBar - kTaskBar};
}

void fitToScreen(QWidget &window)
{
    // A window Qt sizes itself takes at most two thirds of the screen.
    if (!window.testAttribute(Qt::WA_Resized))
        return;
    const QSize most = largestWindowSize();
    if (window.width() <= most.width() && window.height() <= most.height())
        return;
    window.resize(window.size().boundedTo(most).expandedTo(window.minimumSize()));
}

QWidget *scrolling(QWidget *page)
{
    auto *area = new PageArea(nullptr);
    area->setWidget(page);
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
