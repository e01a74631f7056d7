#pragma once
// The smallest screen the office works on is 1366 by 768 pixels. A window
// opens no larger than the part of it a window gets (its title bar and the
// task bar left out); a window whose controls need more shows them on a
// page that scrolls.
#include <QSize>

class QWidget;

namespace cd::ui {

inline constexpr QSize kSmallestScreen{1366, 768};

// The largest window, its frame left out.
QSize largestWindowSize();

// A window given its size by code opens no larger than largestWindowSize()
// (nor smaller than its layout needs); the showing of a window calls it.
void fitToScreen(QWidget &window);

// A page filling `window` inside a scroll area: the window lays its controls
// out on the page (a layout made on it; controls placed by position give the
// page their extent as its minimum size), and the page scrolls when the
// window is smaller than what they need. The window
// opens at the page's size, at most largestWindowSize().
QWidget *scrollPage(QWidget *window);
// The same scroll area around a page of its own (a tab's page, a part of a
// window), for a window that keeps its buttons in view.
QWidget *scrolling(QWidget *page);

} // namespace cd::ui
