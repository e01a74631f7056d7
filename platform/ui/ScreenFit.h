#pragma once
// The smallest screen the office works on is 1366 by 768 pixels. A window
// opens at the size its layout asks for, no larger than the part of its
// screen a window gets (the task bar and its own frame left out), and with
// its frame inside that part; a window whose controls need more than the
// screen has shows them on a page that scrolls.
#include <QMargins>
#include <QSize>

class QWidget;

namespace cd::ui {

inline constexpr QSize kSmallestScreen{1366, 768};

// The largest window on the screen of `window` (the first screen when none
// is given): the screen's available area less the window's frame.
QSize largestWindowSize(const QWidget *window = nullptr);

// The frame a window has on its screen; an estimate of the usual title bar
// and borders while the window system has not told it yet.
QMargins frameOf(const QWidget &window);

// Sizes a window for its first showing: the size its layout asks for, or
// the size code gave it when that is larger, at most largestWindowSize()
// (never below its minimum size). A window that code placed is then kept
// with its frame inside the screen's available area: one that would reach
// past an edge moves to the top centre. The first showing of every window
// calls it; a dialog that Qt places is centred by Qt at its fitted size.
void fitToScreen(QWidget &window);

// Opens the window at the top centre of its screen's available area: at
// once when it is showing, else at its first showing, once it has its size.
void placeTopCentre(QWidget &window);

// Gives a showing window the height its layout asks for (a frame shown or
// hidden), at most largestWindowSize(); its width stays.
void fitHeightToLayout(QWidget &window);

// A page filling `window` inside a scroll area: the window lays its controls
// out on the page (a layout made on it; controls placed by position give the
// page their extent as its minimum size), and the page scrolls when the
// window is smaller than what they need. The window
// opens at the page's size, at most largestWindowSize().
QWidget *scrollPage(QWidget *window);
// The same scroll area around a page of its own (a tab's page, a part of a
// window), for a window that keeps its buttons in view. The page keeps the
// height its layout asks for: where there is less room, it scrolls rather
// than squeezing its grids to a row or two.
QWidget *scrolling(QWidget *page);

} // namespace cd::ui
