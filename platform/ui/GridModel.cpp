/*
 * Stores the cells of a grid and presents them to a Qt table view. A cell is a Slot holding two
 * numbers, one into texts_ and one into looks_, so cells that look alike share one entry; cells
 * that fromSource accepts read their text from the record set instead. Grid rows count from 0 with
 * the fixed ones included, while rows shown as the view's header are no model rows, so
 * fixedRowsShown is subtracted on the way to the view. Setters check the cell, change the slot and
 * then tell the view; changes of shape run between Qt's begin and end calls.
 */
#include "platform/ui/GridModel.h"

#include <QApplication>
#include <QPalette>
#include <algorithm>
#include <utility>

namespace cd::ui {

GridModel::GridModel(QObject *parent) : QAbstractTableModel(parent)
{
    // A new grid has two rows and two columns, one of each fixed.
    cells_.assign(4, Slot{});
    // Entry 0 is the plain look that a fresh slot refers to, so looks_ must never be empty;
    // clearAll and assign put it back as well.
    looks_.assign(1, Look{});
    rows_ = 2;
    cols_ = 2;
    alignments_.assign(2, Alignment::General);
}

// Throws GridError before the caller has changed anything. Callers that mean only a row or only a
// column pass 0 for the other.
void GridModel::checkCell(int row, int col) const
{
    if (row < 0 || row >= rows())
        throw GridError(QStringLiteral("Invalid row value: %1 (the grid has %2 rows)").arg(row).arg(rows()).toStdString());
    if (col < 0 || col >= cols_)
        throw GridError(QStringLiteral("Invalid column value: %1 (the grid has %2 columns)").arg(col).arg(cols_).toStdString());
}

void GridModel::setRows(int rows)
{
    // At least one row must remain beyond the fixed ones.
    if (rows <= fixedRows_)
        throw GridError(QStringLiteral("Invalid row count: %1 with %2 fixed rows").arg(rows).arg(fixedRows_).toStdString());
    if (rows == this->rows())
        return;
    beginResetModel();
    // Cells lie row after row, so rows are added or cut at the end and the others keep their
    // place: going from 3 to 4 rows of 5 columns grows 15 slots to 20.
    cells_.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols_));
    rows_ = rows;
    endResetModel();
}

void GridModel::setCols(int cols)
{
    if (cols <= fixedCols_)
        throw GridError(QStringLiteral("Invalid column count: %1 with %2 fixed columns").arg(cols).arg(fixedCols_).toStdString());
    if (cols == cols_)
        return;
    beginResetModel();
    // A new width shifts every row but the first, so the cells are moved into a new vector: from 3
    // to 4 columns, cell (1, 2) goes from slot 5 to slot 6.
    std::vector<Slot> wider(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(cols));
    const int kept = std::min(cols, cols_);
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < kept; ++c)
            wider[static_cast<std::size_t>(r) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(c)] = std::move(at(r, c));
    cells_ = std::move(wider);
    // Changed only after the loop, because at() finds the old cells by the old width.
    cols_ = cols;
    alignments_.resize(static_cast<std::size_t>(cols), Alignment::General);
    endResetModel();
}

void GridModel::setFixedRows(int fixed)
{
    if (fixed < 0 || fixed >= rows())
        throw GridError(QStringLiteral("Invalid fixed row count: %1 with %2 rows").arg(fixed).arg(rows()).toStdString());
    // The whole view is reset because backgrounds, flags and the header depend on the fixed count.
    beginResetModel();
    fixedRows_ = fixed;
    endResetModel();
}

void GridModel::setFixedCols(int fixed)
{
    if (fixed < 0 || fixed >= cols_)
        throw GridError(QStringLiteral("Invalid fixed column count: %1 with %2 columns").arg(fixed).arg(cols_).toStdString());
    beginResetModel();
    fixedCols_ = fixed;
    endResetModel();
}

GridModel::Cell GridModel::cell(int row, int col) const
{
    checkCell(row, col);
    const Slot &s = at(row, col);
    const Look &look = looks_[static_cast<std::size_t>(s.look)];
    // The last member tells a cell that was given an empty text from one never written; assign
    // reads it to keep that difference.
    return Cell{text(row, col), look.back, look.fore, look.picture, s.text >= 0};
}

QString GridModel::text(int row, int col) const
{
    checkCell(row, col);
    // The record set has its own numbering: with sourceRow_ 1, grid row 3 shows record 2.
    if (fromSource(row, col))
        return db::Recordset::toText(source_.valueAt(row - sourceRow_, col - sourceCol_));
    const qint32 t = at(row, col).text;
    return t >= 0 ? texts_[static_cast<std::size_t>(t)] : QString();
}

void GridModel::write(Slot &slot, const QString &text)
{
    // A cell keeps its entry in texts_, so writing it again does not lengthen the vector. Telling
    // the view is left to the caller.
    if (slot.text >= 0) {
        texts_[static_cast<std::size_t>(slot.text)] = text;
        return;
    }
    slot.text = static_cast<qint32>(texts_.size());
    texts_.push_back(text);
}

qint32 GridModel::lookOf(const Look &look)
{
    // A grid shows a handful of looks (the marks of its rows), so a search
    // through them is short.
    for (std::size_t i = 0; i < looks_.size(); ++i) {
        const Look &l = looks_[i];
        // QIcon has no comparison, so pictures match by cache key: copies of one icon share a
        // look, icons made separately do not.
        if (l.back == look.back && l.fore == look.fore && l.picture.cacheKey() == look.picture.cacheKey())
            return static_cast<qint32>(i);
    }
    looks_.push_back(look);
    return static_cast<qint32>(looks_.size() - 1);
}

template <class Change>
void GridModel::restyle(Slot &slot, Change change)
{
    // Works on a copy, since other cells share the entry and lookOf may move the whole vector when
    // it adds one.
    Look look = looks_[static_cast<std::size_t>(slot.look)];
    change(look);
    slot.look = lookOf(look);
}

template <class Change>
void GridModel::restyleRow(int row, Change change)
{
    // The cells of a row mostly share one look: it is changed once.
    qint32 from = -1;
    // The look before the change and the one it led to. For looks 0, 0, 3, 3, 0 the change runs
    // three times, and the last run finds the entry the first one made.
    qint32 to = 0;
    for (int c = 0; c < cols_; ++c) {
        Slot &s = at(row, c);
        if (s.look != from) {
            // Must be noted before restyle overwrites the slot's look.
            from = s.look;
            restyle(s, change);
            to = s.look;
        }
        s.look = to;
    }
}

// Copies every text still read from the record set into the cells, so they no longer depend on
// their row number.
void GridModel::detachSource()
{
    for (int r = sourceRow_; r < rows_; ++r)
        for (int c = sourceCol_; c < cols_; ++c)
            if (fromSource(r, c))
                write(at(r, c), db::Recordset::toText(source_.valueAt(r - sourceRow_, c - sourceCol_)));
    // Dropped only after the loop, which still reads its values.
    source_ = {};
}

const QList<int> &GridModel::lookRoles()
{
    static const QList<int> roles = {Qt::BackgroundRole, Qt::ForegroundRole, Qt::DecorationRole};
    return roles;
}

void GridModel::emitCellChanged(int row, int col, const QList<int> &roles)
{
    // A row shown as header has no model index, so the view learns of it through the header
    // signal.
    if (row < fixedRowsShown()) {
        emit headerDataChanged(Qt::Horizontal, col, col);
        return;
    }
    const QModelIndex i = index(row - fixedRowsShown(), col);
    emit dataChanged(i, i, roles);
}

void GridModel::setText(int row, int col, const QString &text)
{
    checkCell(row, col);
    write(at(row, col), text);
    emitCellChanged(row, col, {Qt::DisplayRole});
}

void GridModel::setBack(int row, int col, const QColor &color)
{
    checkCell(row, col);
    restyle(at(row, col), [&color](Look &look) { look.back = color; });
    emitCellChanged(row, col);
}

void GridModel::setFore(int row, int col, const QColor &color)
{
    checkCell(row, col);
    restyle(at(row, col), [&color](Look &look) { look.fore = color; });
    emitCellChanged(row, col);
}

void GridModel::setPicture(int row, int col, const QIcon &picture)
{
    checkCell(row, col);
    restyle(at(row, col), [&picture](Look &look) { look.picture = picture; });
    emitCellChanged(row, col);
}

void GridModel::setRowBack(int row, const QColor &color)
{
    checkCell(row, 0);
    restyleRow(row, [&color](Look &look) { look.back = color; });
    emitRowChanged(row);
}

void GridModel::setRowFore(int row, const QColor &color)
{
    checkCell(row, 0);
    restyleRow(row, [&color](Look &look) { look.fore = color; });
    emitRowChanged(row);
}

void GridModel::setRowColors(const std::vector<RowColors> &rows)
{
    // All rows are checked before the first is coloured, so a bad number throws with the grid
    // unchanged.
    for (const RowColors &r : rows)
        checkCell(r.row, 0);
    int first = rows_;
    int last = -1;
    bool header = false;
    for (const RowColors &r : rows) {
        restyleRow(r.row, [&r](Look &look) {
            look.back = r.back;
            // Without a text colour the row keeps the one it has, whereas the background is always
            // replaced.
            if (r.fore)
                look.fore = *r.fore;
        });
        if (r.row < fixedRowsShown()) {
            header = true;
            continue;
        }
        first = std::min(first, r.row);
        last = std::max(last, r.row);
    }
    if (header)
        emit headerDataChanged(Qt::Horizontal, 0, cols_ - 1);
    // One signal spans all changed rows: for rows 3 and 7 it covers 3 to 7, those between
    // included. last is still -1 when only header rows were given.
    if (last >= 0)
        emit dataChanged(index(first - fixedRowsShown(), 0), index(last - fixedRowsShown(), cols_ - 1), lookRoles());
}

void GridModel::emitRowChanged(int row)
{
    if (row < fixedRowsShown()) {
        emit headerDataChanged(Qt::Horizontal, 0, cols_ - 1);
        return;
    }
    emit dataChanged(index(row - fixedRowsShown(), 0), index(row - fixedRowsShown(), cols_ - 1), lookRoles());
}

Alignment GridModel::alignment(int col) const
{
    checkCell(0, col);
    return alignments_[static_cast<std::size_t>(col)];
}

void GridModel::setAlignment(int col, Alignment alignment)
{
    checkCell(0, col);
    alignments_[static_cast<std::size_t>(col)] = alignment;
    // With no rows below the header there is no valid index to report.
    if (rowCount() > 0)
        emit dataChanged(index(0, col), index(rowCount() - 1, col));
    emit headerDataChanged(Qt::Horizontal, col, col);
}

// Empties texts, looks and the record set; the size, the fixed counts and the alignments stay.
void GridModel::clearAll()
{
    beginResetModel();
    std::fill(cells_.begin(), cells_.end(), Slot{});
    texts_.clear();
    looks_.assign(1, Look{});
    source_ = {};
    endResetModel();
}

// Replaces the content and the size in one reset. The cells come row after row, cols to a row, and
// a count that does not divide evenly throws before anything is changed.
void GridModel::assign(std::vector<Cell> cells, int cols, const db::Recordset &source, int sourceRow, int sourceCol)
{
    if (cols < 1 || cells.size() % static_cast<std::size_t>(cols) != 0)
        throw GridError(QStringLiteral("Invalid cells: %1 in rows of %2").arg(cells.size()).arg(cols).toStdString());
    const std::size_t given = cells.size() / static_cast<std::size_t>(cols);
    // The record set may reach below the given cells: one caption row, sourceRow 1 and 50 records
    // make max(1, 51) = 51 rows. Without records the given cells alone decide.
    const std::size_t rows =
        source.recordCount() > 0 ? std::max(given, static_cast<std::size_t>(sourceRow + source.recordCount())) : given;
    std::vector<Slot> fresh(rows * static_cast<std::size_t>(cols));
    std::vector<QString> texts;
    std::vector<Look> looks(1);
    beginResetModel();
    // The old cells and record set go after the view has let go of them.
    std::vector<Slot> oldCells = std::exchange(cells_, std::move(fresh));
    std::vector<QString> oldTexts = std::exchange(texts_, std::move(texts));
    std::vector<Look> oldLooks = std::exchange(looks_, std::move(looks));
    db::Recordset oldSource = std::exchange(source_, source);
    sourceRow_ = sourceRow;
    sourceCol_ = sourceCol;
    rows_ = static_cast<int>(rows);
    cols_ = cols;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        Cell &c = cells[i];
        Slot &s = cells_[i];
        // An empty text marked as written gets its entry too, so it stays distinct from an
        // untouched cell.
        if (c.written || !c.text.isEmpty())
            write(s, c.text);
        // Cells without colours or picture stay on the plain look, which spares them the search.
        if (c.back.isValid() || c.fore.isValid() || !c.picture.isNull())
            s.look = lookOf(Look{c.back, c.fore, c.picture});
    }
    // Columns that existed before keep their alignment; added ones get the general one.
    alignments_.resize(static_cast<std::size_t>(cols), Alignment::General);
    endResetModel();
}

void GridModel::removeRow(int row)
{
    checkCell(row, 0);
    // Records are found by their distance from sourceRow_, so after a removal the rows below would
    // show the wrong ones.
    if (source_.recordCount() > 0)
        detachSource(); // the rows below move up
    if (row < fixedRows_)
        throw GridError(QStringLiteral("Cannot remove fixed row %1").arg(row).toStdString());
    // Keeps the rule of setRows that one row remains beyond the fixed ones.
    if (rows() <= fixedRows_ + 1) {
        // The last row beyond the fixed ones stays, emptied.
        for (int c = 0; c < cols_; ++c)
            at(row, c) = Slot{};
        emit dataChanged(index(row - fixedRowsShown(), 0), index(row - fixedRowsShown(), cols_ - 1));
        return;
    }
    const int viewRow = row - fixedRowsShown();
    beginRemoveRows({}, viewRow, viewRow);
    // The row is one unbroken run of slots: row 2 of a grid with four columns is slots 8 to 11. Qt
    // must hear of the removal before the slots go, hence the begin call above.
    const auto first = cells_.begin() + static_cast<std::ptrdiff_t>(row) * cols_;
    cells_.erase(first, first + cols_);
    --rows_;
    endRemoveRows();
}

// Answers with an invalid index, not an exception, for header rows and cells outside the grid.
// With one row shown as header, grid row 3 is view row 2.
QModelIndex GridModel::viewIndex(int row, int col) const
{
    if (row < fixedRowsShown() || row >= rows() || col < 0 || col >= cols_)
        return {};
    return index(row - fixedRowsShown(), col);
}

int GridModel::rowCount(const QModelIndex &parent) const
{
    // Cells have no children in a table, so a valid parent has no rows.
    return parent.isValid() ? 0 : rows() - fixedRowsShown();
}

int GridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : cols_;
}

QVariant GridModel::alignmentFor(int col, const QString &text) const
{
    Qt::Alignment h = Qt::AlignLeft;
    switch (alignments_[static_cast<std::size_t>(col)]) {
    case Alignment::Left: h = Qt::AlignLeft; break;
    case Alignment::Right: h = Qt::AlignRight; break;
    case Alignment::Center: h = Qt::AlignHCenter; break;
    case Alignment::General: {
        // Decided cell by cell: " 12.50 " goes right, "N/A" left, and an empty text left too
        // because it is no number.
        bool number = false;
        text.trimmed().toDouble(&number);
        h = number ? Qt::AlignRight : Qt::AlignLeft;
        break;
    }
    }
    return QVariant::fromValue(h | Qt::AlignVCenter);
}

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = gridRow(index);
    const int col = index.column();
    const Look &c = looks_[static_cast<std::size_t>(at(row, col).look)];
    const bool fixed = row < fixedRows_ || col < fixedCols_;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return text(row, col);
    case Qt::TextAlignmentRole:
        return alignmentFor(col, text(row, col));
    case Qt::BackgroundRole:
        // A colour given to the cell wins; only fixed cells without one take the button colour,
        // and other cells leave the choice to the view.
        if (c.back.isValid())
            return c.back;
        if (fixed)
            return QApplication::palette().color(QPalette::Button);
        return {};
    case Qt::ForegroundRole:
        if (c.fore.isValid())
            return c.fore;
        return {};
    case Qt::DecorationRole:
        if (!c.picture.isNull())
            return c.picture;
        return {};
    default:
        return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The header shows grid row 0, so it has nothing to say when no row is fixed.
    if (orientation != Qt::Horizontal || fixedRows_ == 0 || section < 0 || section >= cols_)
        return {};
    const Look &c = looks_[static_cast<std::size_t>(at(0, section).look)];
    switch (role) {
    case Qt::DisplayRole:
        return text(0, section);
    case Qt::TextAlignmentRole:
        // The empty text makes a caption with general alignment go left even when it reads as a
        // number, such as "2020".
        return alignmentFor(section, QString());
    case Qt::DecorationRole:
        if (!c.picture.isNull())
            return c.picture;
        return {};
    default:
        return {};
    }
}

Qt::ItemFlags GridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const int row = gridRow(index);
    const int col = index.column();
    // Fixed cells are drawn as enabled but can be neither selected nor edited.
    if (row < fixedRows_ || col < fixedCols_)
        return Qt::ItemIsEnabled;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Without a rule from setEditable no cell is marked editable.
    if (editable_ && editable_(row, col))
        f |= Qt::ItemIsEditable;
    return f;
}

} // namespace cd::ui
