#pragma once
// The text box that a few dialogs lay over the current cell of a list grid
// to edit it in place (the list grid itself takes no typing):
//
//   txtEntry = new ui::ListCellEditor(grdOrder, ui::ListCellEditor::Commit::OnEnter);
//   txtEntry->setObjectName("txtEntry");
//   txtEntry->open();          // over the grid's current cell, its text selected
//   ... Enter: txtEntry->commit();
//
// A column of dates or periods gets a mask (setMask, as ui::MaskedEdit): the
// box then opens on the cell's text within the mask and writes its text
// with the mask's blanks.
//
// The box lives in the grid's viewport, hidden until it is opened.
// open() copies the cell's text into the box, selects it, shows the box over
// the cell and gives it the focus; the box then edits that cell until it is
// opened again. With Commit::EachChange every change of the box's text (the
// copy made by open() included) is written into the cell at once, through
// the window's cellText() when it set one; with Commit::OnEnter the cell
// changes only by commit(). The window handles the keys itself (Enter,
// arrows) through ui::onKeyPress and ui::onKeyDown on the box.
#include "platform/ui/DateControls.h"
#include "platform/ui/GridBase.h"

#include <functional>

namespace cd::ui {

class ListCellEditor : public MaskedEdit {
    Q_OBJECT
public:
    enum class Commit { EachChange, OnEnter };

    ListCellEditor(GridBase *grid, Commit commit);

    // With EachChange: what the cell shows for the box's text (as typed when unset).
    void setCellText(std::function<QString(const QString &typed)> shown) { shown_ = std::move(shown); }

    void open();
    // Writes the box's text into its cell, as typed.
    void commit();
    // The cell the box edits (the current cell when it was opened).
    int row() const { return row_; }
    int col() const { return col_; }
    GridBase *grid() const { return grid_; }

private:
    void place();
    void follow();

    GridBase *grid_;
    Commit commit_;
    std::function<QString(const QString &)> shown_;
    int row_ = -1;
    int col_ = -1;
};

} // namespace cd::ui
