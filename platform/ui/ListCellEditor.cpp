#include "platform/ui/ListCellEditor.h"

namespace cd::ui {

ListCellEditor::ListCellEditor(GridBase *grid, Commit commit)
    : MaskedEdit(grid->viewport()), grid_(grid), commit_(commit)
{
    hide();
    connect(this, &QLineEdit::textChanged, this, [this] { follow(); });
}

void ListCellEditor::follow()
{
    if (commit_ != Commit::EachChange || row_ < 0)
        return;
    grid_->setTextMatrix(row_, col_, shown_ ? shown_(text()) : text());
}

void ListCellEditor::open()
{
    row_ = grid_->row();
    col_ = grid_->col();
    // The copy is a change too: with EachChange the cell shows it back as a
    // change typed by the clerk would.
    setText(grid_->textMatrix(row_, col_));
    follow();
    place();
    show();
    raise();
    selectAll();
    setFocus();
}

void ListCellEditor::commit()
{
    if (row_ < 0)
        return;
    grid_->setTextMatrix(row_, col_, text());
}

void ListCellEditor::place()
{
    const QModelIndex index = grid_->gridModel().viewIndex(row_, col_);
    if (!index.isValid())
        return;
    grid_->scrollTo(index);
    setGeometry(grid_->visualRect(index));
}

} // namespace cd::ui
