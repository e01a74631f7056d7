#pragma once
// A grid of the entry window as its cells' texts, without a widget: row 0
// and column 0 are the caption cells, the current cell is (row, col). The
// window copies its grid-entry control into one and back; the rules that
// read or fill a grid work on this.
#include <QString>
#include <QStringList>
#include <vector>

namespace cd::entry {

class Grid {
public:
    explicit Grid(int rows = 1, int cols = 1);

    int rows() const { return static_cast<int>(cells_.size()); }
    int cols() const { return cols_; }
    // Fewer rows drop the rows after the new last one; more rows start empty.
    void setRows(int rows);

    // The text of a cell; a cell outside the grid throws std::out_of_range.
    const QString &textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString &text);

    // The current cell, and its text.
    int row = 1;
    int col = 1;
    const QString &text() const { return textMatrix(row, col); }
    void setText(const QString &text) { setTextMatrix(row, col, text); }

    // Cell (totalRow, targetCol) takes the total of column col over the rows
    // from 1 to totalRow - 1, each cell read as the number it begins with,
    // written with two decimals.
    void sumColumn(int col, int totalRow, int targetCol);

    bool operator==(const Grid &) const = default;

private:
    std::vector<QStringList> cells_;
    int cols_ = 1;
};

// How the window lays out one of its grid-entry controls: shape, header
// string, widths in twips (column 0 first), the longest entries (0 none),
// input kinds (0 not set, 1 text, 2 number), locked columns and rows, the
// column that offers a lookup (-1 none) and the captions of column 0 from
// row 1 on.
struct GridLayout {
    int rows = 2;
    int cols = 2;
    int fixedRows = 1;
    int fixedCols = 1;
    QString formatString;
    std::vector<int> colWidths;
    std::vector<int> colMaxLength;
    std::vector<int> colInputType;
    std::vector<bool> colLocked;
    std::vector<int> lockedRows;
    int lookupColumn = -1;
    QStringList rowCaptions;
};

// A combo box: its list, the chosen position (-1 none) and its text.
struct ComboBox {
    QStringList list;
    int listIndex = -1;
    QString text;
    // Chooses the item at a position of the list; a position outside it
    // chooses none, with an empty text.
    void choose(int index);
    bool operator==(const ComboBox &) const = default;
};

} // namespace cd::entry
