#pragma once
// The cells behind both grids: a rectangle of text cells addressed (row,
// column) from 0, the fixed rows and columns included, each with its own
// back colour, text colour and picture. The view shows the fixed row as its
// header (so it stays in place while the rows scroll) and the fixed columns
// as cells drawn in the header colour.
#include "platform/db/Recordset.h"
#include "platform/ui/GridFormat.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QIcon>
#include <optional>
#include <stdexcept>
#include <vector>

namespace cd::ui {

// An index or count outside the grid: the operation stops with its message.
class GridError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Cell {
        QString text;
        QColor back;
        QColor fore;
        QIcon picture;
        bool written = false; // the text was set, over a bound record set's value
    };

    explicit GridModel(QObject *parent = nullptr);

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    // Growing adds empty rows or columns at the end, shrinking drops them.
    // A grid keeps at least one row and column beyond its fixed ones.
    void setRows(int rows);
    void setCols(int cols);
    int fixedRows() const { return fixedRows_; }
    int fixedCols() const { return fixedCols_; }
    // The view shows at most one fixed row (as its header).
    void setFixedRows(int fixed);
    void setFixedCols(int fixed);

    // The cell with its text (a bound record set's value unless written).
    Cell cell(int row, int col) const;
    QString text(int row, int col) const;
    void setText(int row, int col, const QString &text);
    void setBack(int row, int col, const QColor &color);
    void setFore(int row, int col, const QColor &color);
    void setPicture(int row, int col, const QIcon &picture);
    // Every cell of the row at once (columns 0 to cols() - 1).
    void setRowBack(int row, const QColor &color);
    void setRowFore(int row, const QColor &color);
    // Many rows at once, each left as setRowBack and then setRowFore (when
    // a text colour is given) leave it, with one signal for the rows from
    // the first to the last: a list marks thousands of rows in one pass.
    // A row outside the grid changes none.
    struct RowColors {
        int row = 0;
        QColor back;
        std::optional<QColor> fore;
    };
    void setRowColors(const std::vector<RowColors> &rows);

    Alignment alignment(int col) const;
    void setAlignment(int col, Alignment alignment);

    // Every cell empty, header included; colours and pictures go too.
    void clearAll();
    // Replaces every cell at once, row after row, cols cells each; the grid
    // reaches at least to the record set's last row (sourceRow on), so a
    // bound list passes the cells of its header only. The texts of cells
    // from (sourceRow, sourceCol) on that were not written are the record
    // set's values, read when shown or asked for: a long list is bound
    // without a text per value.
    void assign(std::vector<Cell> cells, int cols, const db::Recordset &source = {}, int sourceRow = 0,
                int sourceCol = 0);
    void removeRow(int row);

    // Cells that the user may edit; none unless the grid says so.
    void setEditable(std::function<bool(int row, int col)> editable) { editable_ = std::move(editable); }

    // Grid coordinates of a view index and back.
    int gridRow(const QModelIndex &index) const { return index.row() + fixedRowsShown(); }
    QModelIndex viewIndex(int row, int col) const;
    int fixedRowsShown() const { return fixedRows_ > 0 ? 1 : 0; }

    void checkCell(int row, int col) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QVariant alignmentFor(int col, const QString &text) const;
    // A change says what changed: a text written DisplayRole, a look its
    // colours and picture.
    static const QList<int> &lookRoles();
    void emitCellChanged(int row, int col, const QList<int> &roles = lookRoles());
    void emitRowChanged(int row);
    // Whether the cell shows a value of the bound record set.
    bool fromSource(int row, int col) const
    {
        return row >= sourceRow_ && col >= sourceCol_ && row - sourceRow_ < source_.recordCount()
               && col - sourceCol_ < source_.fieldCount() && at(row, col).text < 0;
    }
    // Writes the bound values into the cells and lets the record set go.
    void detachSource();
    // A cell as kept: its text once written (an entry of texts_) and its
    // look (an entry of looks_, shared by the cells that look alike; 0 is
    // the plain one), so a bound list of thousands of rows keeps a few bytes
    // a cell and no object to make or free.
    struct Slot {
        qint32 text = -1;
        qint32 look = 0;
    };
    struct Look {
        QColor back;
        QColor fore;
        QIcon picture;
    };
    Slot &at(int row, int col) { return cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(col)]; }
    const Slot &at(int row, int col) const { return cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(col)]; }
    void write(Slot &slot, const QString &text);
    // The look's entry, added when no cell has it yet.
    qint32 lookOf(const Look &look);
    // The cell with the look that change makes of its own.
    template <class Change>
    void restyle(Slot &slot, Change change);
    // Every cell of the row with the look that change makes of its own.
    template <class Change>
    void restyleRow(int row, Change change);

    // The cells row after row in one block: a list of thousands of rows is
    // filled and replaced without an allocation per row.
    std::vector<Slot> cells_;
    std::vector<QString> texts_;
    std::vector<Look> looks_;
    int rows_ = 0;
    int cols_ = 0;
    db::Recordset source_;
    int sourceRow_ = 0;
    int sourceCol_ = 0;
    int fixedRows_ = 1;
    int fixedCols_ = 1;
    std::vector<Alignment> alignments_;
    std::function<bool(int, int)> editable_;
};

} // namespace cd::ui
