#pragma once
// What the transmittal windows share: controls placed where the original's
// layouts put them (twips), the pictures of the marked and unmarked rows, the
// list grid's numbering, a failure report and the wait for another
// workstation shown in the window.
#include "platform/ui/ListGrid.h"

#include <QPixmap>
#include <QString>
#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace cd::transmittal::ui_support {

// Left, top, width and height in twips inside the parent.
void place(QWidget *control, int left, int top, int width, int height);

// The marked picture (a green check mark in a box) and the unmarked one (a
// red cross in a box).
QPixmap markPicture(bool marked);
// The for-transmittal window's pictures: picked here, not picked, already
// on the staging list.
QPixmap pickPicture(int status);

// Column 0 of rows 1 to the last numbered "1", "2", ... (or, in the form a
// number takes with a sign place, " 1", " 2", ...).
void numberRows(cd::ui::GridBase &grid, bool signPlace = false);

// Column widths as multiples of a tenth of the grid's width, from column 0,
// once the grid is laid out and as its width changes.
void tenthWidths(cd::ui::GridBase &grid, const std::vector<int> &tenths);
// Column widths in proportion to the weights, from column 0, that share out
// the grid's width and never pass it, the columns past them hidden: a list
// in a window that holds its size never scrolls sideways, and cuts a text
// only where the grid is full.
void sharedWidths(cd::ui::GridBase &grid, const std::vector<int> &weights);

// The admission number box of a list: letters typed upper case, Enter adds,
// and the add button (while it reads "&Add") works only with a number typed.
void admissionNumberBox(QLineEdit *box, QPushButton *add, const std::function<void()> &addClick);

// The buttons of a list whose last row is its entry row: on that row Add
// (enabled with a number typed) and no Delete; on a claim's row Change, and
// Delete when deleting is allowed.
void entryRowButtons(cd::ui::GridBase &grid, QLineEdit *box, QPushButton *add, QPushButton *remove,
                     bool deleteAllowed);

// Runs an operation and reports a failure ("ERROR : " and its text; a wait
// for another workstation that reached its bound in the words of
// claimBeingSavedElsewhere, common/SaveTurns.h); false when it failed.
bool reported(const std::function<void()> &operation);

// Runs an operation that writes claims' rows, reported as above: while it
// waits for another workstation's save, `wait` shows so ("Waiting for the
// save at another workstation to end...") and the window paints; once the
// wait is over the label is hidden again.
bool reportedWaiting(QLabel *wait, const std::function<void()> &operation);

// The label a window shows its waits in: hidden, wrapping its text.
QLabel *waitLabel(QWidget *parent);

} // namespace cd::transmittal::ui_support
