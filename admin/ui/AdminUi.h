#pragma once
// What the administration windows share: a step whose failure is reported
// in a message box while the window stays open, and the layout of a list
// grid.
#include "platform/ui/ListGrid.h"

#include <QString>
#include <functional>
#include <utility>
#include <vector>

class QBoxLayout;
class QGroupBox;
class QLabel;
class QPushButton;

namespace cd::admin {

// Runs the step; a failure (a database error among others) shows "ERROR : "
// and its text and ends the step (an hourglass of the step's own scope is
// gone by then). False when the step failed.
bool guarded(const std::function<void()> &step);

// Columns, header string and widths (twips) of a grid; or widths that
// share out the grid's width once it is laid out.
void layOut(ui::GridBase &grid, int cols, const QString &header, const std::vector<int> &widths);
void layOutShared(ui::GridBase &grid, int cols, const QString &header, ui::GridBase::ColumnLayout widths);

// A list grid with one header row in a frame of its own, added to the
// layout (the frame taking the room left).
ui::ListGrid *framedGrid(QWidget *parent, QBoxLayout *layout, const QString &frameName, const QString &caption,
                         const QString &gridName, int fixedCols, QGroupBox **frame = nullptr);

// Buttons (name, caption) in a row at the right of the layout; at their
// left, where `waitLine` is given, the window's line that tells a wait for
// another workstation (makeWaitLine, common/ui/FailureReport.h).
std::vector<QPushButton *> buttonRow(QWidget *parent, QBoxLayout *layout,
                                     const std::vector<std::pair<QString, QString>> &buttons,
                                     QLabel **waitLine = nullptr);

// The texts of a grid's row, columns 0 to cols() - 1.
QStringList rowTexts(const ui::GridBase &grid, int row);

} // namespace cd::admin
