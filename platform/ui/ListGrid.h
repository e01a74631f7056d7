#pragma once
// The read-only list grid that the windows fill by binding a record set.
//
//   grid->bind(rs);                 // the rows and columns of the result
//   grid->setFormatString("<Adm. # |<Patient Name |^Member #");
//   grid->setColWidth(0, 800);      // twips
//
// Binding puts the record set's columns after the fixed columns (with one
// fixed column, the first field lands in column 1) and its rows after the
// header row, whose cells take the field names until a header string
// replaces them. A record set without rows empties the grid, header
// included, and leaves the header row and one blank row, as the original's
// grids did: an empty list has rows() == 2 and a blank row 1. A window that
// keeps its earlier rows when a search finds nothing simply does not bind.
//
// The user selects whole rows; the current row is row(). Clicks, double
// clicks and moves of the current cell come as signals in grid coordinates.
#include "platform/ui/GridBase.h"

namespace cd::db {
class Recordset;
}

namespace cd::ui {

class ListGrid : public GridBase {
    Q_OBJECT
public:
    explicit ListGrid(QWidget *parent = nullptr);

    void bind(const db::Recordset &records);
    // Removes a row below the fixed ones; the last such row is emptied instead.
    void removeItem(int row) { model_->removeRow(row); reapplyShape(); }

signals:
    // The user clicked or double-clicked a cell; the cell is current already.
    void cellClick();
    void cellDblClick();
    // The user moved the current cell (a move from code raises nothing).
    void enterCell();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void currentMoved(bool byUser) override
    {
        if (byUser)
            emit enterCell();
    }
};

// The current cell's text takes the window-text colour (the lists reset it
// from their cell and focus events). A grid always has a row, so it always
// applies.
void setGridColor(GridBase &grid);

} // namespace cd::ui
