/*
 * Fills a list grid from a record set and turns left-button mouse events into cell signals.
 * Binding hands the model the header cells together with the record set, then reapplies the grid's
 * shape and moves the current cell to the first row below the fixed ones. The mouse handlers let
 * the table view do its own work before they signal.
 */
#include "platform/ui/ListGrid.h"

#include "platform/db/Recordset.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>

namespace cd::ui {

ListGrid::ListGrid(QWidget *parent) : GridBase(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
}

void ListGrid::bind(const db::Recordset &records)
{
    const int fixedRows = this->fixedRows();
    const int fixedCols = this->fixedCols();
    if (records.isEmpty()) {
        model_->clearAll();
        // One blank row stays below the fixed ones: with one fixed row the grid has 2 rows, and
        // row 1 becomes current.
        model_->setRows(fixedRows + 1);
        reapplyShape();
        moveCurrent(fixedRows, std::min(fixedCols, cols() - 1));
        return;
    }
    const int fields = records.fieldCount();
    const int cols = std::max(fixedCols + fields, fixedCols + 1);
    // The rows show the record set's values as they are; only the header is written.
    std::vector<GridModel::Cell> cells(static_cast<std::size_t>(fixedRows) * static_cast<std::size_t>(cols));
    if (fixedRows > 0)
        for (int f = 0; f < fields; ++f) {
            // Captions go into row 0 past the fixed columns: with one fixed column and 3 fields,
            // cells 1 to 3 are filled and cell 0 stays blank.
            GridModel::Cell &caption = cells[static_cast<std::size_t>(fixedCols + f)];
            caption.text = records.fieldName(f);
            caption.written = true;
        }
    model_->assign(std::move(cells), cols, records, fixedRows, fixedCols);
    reapplyShape();
    moveCurrent(fixedRows, fixedCols);
    scrollToTop();
}

void ListGrid::mouseReleaseEvent(QMouseEvent *event)
{
    QTableView::mouseReleaseEvent(event);
    // Qt sends a release after a double click too, so cellClick also follows cellDblClick.
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid())
        emit cellClick();
}

void ListGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid())
        emit cellDblClick();
}

void setGridColor(GridBase &grid)
{
    if (grid.rows() < 1)
        return;
    grid.setCellForeColor(grid.row(), grid.col(), QApplication::palette().color(QPalette::WindowText));
}

} // namespace cd::ui
