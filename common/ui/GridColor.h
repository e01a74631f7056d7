#pragma once
// The list grids reset the text colour of their current cell from their
// cell and focus events, and after a load.
#include "platform/ui/ListGrid.h"

namespace cd::modTemp {

inline void SetGridColor(ui::GridBase &grid)
{
    ui::setGridColor(grid);
}

} // namespace cd::modTemp
