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

    bool operator==(const Grid &) const = default;

private:
    std::vector<QStringList> cells_;
    int cols_ = 1;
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
