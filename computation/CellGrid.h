#pragma once
// An editable grid as data: the cells, the current cell and the column
// settings of a grid-entry control, held by a computation core without the
// widget. The window shows it in its ui::GridEntry and hands the clerk's
// entries back; the rules read and write it as the grid's own cells.
//
// Rows and columns count from 0; row 0 is the caption row. Every cell holds
// text. Writing a cell raises nothing: the rules run the handlers themselves.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace cd::computation {

class CellGrid {
public:
    CellGrid(int rows = 2, int cols = 1);

    int rows() const { return static_cast<int>(cells_.size()); }
    // Growing adds empty rows; shrinking drops the last ones.
    void setRows(int rows);
    int cols() const { return cols_; }
    void setCols(int cols);

    QString text(int row, int col) const;
    void setText(int row, int col, const QString &text);
    // The number a cell begins with, 0 for an empty cell or text.
    double number(int row, int col) const;
    // The whole cell read as a number; nothing when it is not one.
    std::optional<double> strictNumber(int row, int col) const;
    // An amount cell as a save, a print, a total or a cap reads it: an empty
    // cell 0, a thousands separator allowed, any other text an error ("Type
    // mismatch").
    double amount(int row, int col) const;

    // The current cell.
    int row = 1;
    int col = 1;
    // A handler's move of the current cell, counted in `moves`: a window
    // puts its cursor there, and leaves it to the clerk otherwise.
    void moveTo(int r, int c)
    {
        row = r;
        col = c;
        ++moves;
    }
    int moves = 0;

    // The header string ("<Code |>Actual |..."), widths in twips (-1: the
    // control's own), locked columns and rows, input kinds, lengths and lookups: what
    // the window gives its grid-entry control.
    QString formatString;
    std::vector<int> colWidths;
    std::vector<bool> colLocked;
    std::vector<int> colInputKind;
    std::vector<int> colMaxLength;
    std::vector<int> colStyle; // 1: the column's cells offer a lookup
    std::vector<bool> rowLocked;
    void setColWidth(int col, int twips);
    void setColLocked(int col, bool locked);
    void setColInputKind(int col, int kind);
    void setColMaxLength(int col, int length);
    void setColStyle(int col, int style);
    void setRowLocked(int row, bool locked);
    bool isColLocked(int col) const;
    bool isRowLocked(int row) const;
    // The captions of the header string, one per column from 0.
    QStringList captions() const;

    // Cell (totalRow, targetCol) = the total of column `col` over the rows
    // between the caption row and totalRow, each read as the number it
    // begins with, written with two decimals.
    void sumColumn(int col, int totalRow, int targetCol);

    // Every row but the caption row removed.
    void cutToHeader() { setRows(1); }
    void addRow() { setRows(rows() + 1); }

private:
    void widen(int row, int col);

    std::vector<QStringList> cells_;
    int cols_;
};

} // namespace cd::computation
