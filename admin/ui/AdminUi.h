#pragma once
// What the administration windows share: a step whose failure is reported
// in a message box while the window stays open, and the layout of a list
// grid.
#include "platform/ui/GridBase.h"

#include <QString>
#include <functional>
#include <vector>

namespace cd::admin {

// Runs the step; a failure (a database error among others) shows "ERROR : "
// and its text and ends the step (an hourglass of the step's own scope is
// gone by then). False when the step failed.
bool guarded(const std::function<void()> &step);

// Columns, header string and widths (twips) of a grid.
void layOut(ui::GridBase &grid, int cols, const QString &header, const std::vector<int> &widths);

// The texts of a grid's row, columns 0 to cols() - 1.
QStringList rowTexts(const ui::GridBase &grid, int row);

} // namespace cd::admin
