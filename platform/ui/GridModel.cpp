#include "platform/ui/GridModel.h"

#include <QApplication>
#include <QPalette>

namespace cd::ui {

GridModel::GridModel(QObject *parent) : QAbstractTableModel(parent)
{
    // A new grid has two rows and two columns, one of each fixed.
    cells_.assign(2, std::vector<Cell>(2));
    cols_ = 2;
    alignments_.assign(2, Alignment::General);
}

void GridModel::checkCell(int row, int col) const
{
    if (row < 0 || row >= rows())
        throw GridError(QStringLiteral("Invalid row value: %1 (the grid has %2 rows)").arg(row).arg(rows()).toStdString());
    if (col < 0 || col >= cols_)
        throw GridError(QStringLiteral("Invalid column value: %1 (the grid has %2 columns)").arg(col).arg(cols_).toStdString());
}

void GridModel::setRows(int rows)
{
    if (rows <= fixedRows_)
        throw GridError(QStringLiteral("Invalid row count: %1 with %2 fixed rows").arg(rows).arg(fixedRows_).toStdString());
    if (rows == this->rows())
        return;
    beginResetModel();
    cells_.resize(static_cast<std::size_t>(rows), std::vector<Cell>(static_cast<std::size_t>(cols_)));
    endResetModel();
}

void GridModel::setCols(int cols)
{
    if (cols <= fixedCols_)
        throw GridError(QStringLiteral("Invalid column count: %1 with %2 fixed columns").arg(cols).arg(fixedCols_).toStdString());
    if (cols == cols_)
        return;
    beginResetModel();
    for (auto &row : cells_)
        row.resize(static_cast<std::size_t>(cols));
    cols_ = cols;
    alignments_.resize(static_cast<std::size_t>(cols), Alignment::General);
    endResetModel();
}

void GridModel::setFixedRows(int fixed)
{
    if (fixed < 0 || fixed >= rows())
        throw GridError(QStringLiteral("Invalid fixed row count: %1 with %2 rows").arg(fixed).arg(rows()).toStdString());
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

const GridModel::Cell &GridModel::cell(int row, int col) const
{
    checkCell(row, col);
    return cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

void GridModel::emitCellChanged(int row, int col)
{
    if (row < fixedRowsShown()) {
        emit headerDataChanged(Qt::Horizontal, col, col);
        return;
    }
    const QModelIndex i = index(row - fixedRowsShown(), col);
    emit dataChanged(i, i);
}

void GridModel::setText(int row, int col, const QString &text)
{
    checkCell(row, col);
    cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)].text = text;
    emitCellChanged(row, col);
}

void GridModel::setBack(int row, int col, const QColor &color)
{
    checkCell(row, col);
    cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)].back = color;
    emitCellChanged(row, col);
}

void GridModel::setFore(int row, int col, const QColor &color)
{
    checkCell(row, col);
    cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)].fore = color;
    emitCellChanged(row, col);
}

void GridModel::setPicture(int row, int col, const QIcon &picture)
{
    checkCell(row, col);
    cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)].picture = picture;
    emitCellChanged(row, col);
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
    if (rowCount() > 0)
        emit dataChanged(index(0, col), index(rowCount() - 1, col));
    emit headerDataChanged(Qt::Horizontal, col, col);
}

void GridModel::clearAll()
{
    beginResetModel();
    for (auto &row : cells_)
        for (auto &c : row)
            c = Cell{};
    endResetModel();
}

void GridModel::assign(std::vector<std::vector<Cell>> rows, int cols)
{
    beginResetModel();
    cells_ = std::move(rows);
    cols_ = cols;
    for (auto &row : cells_)
        row.resize(static_cast<std::size_t>(cols));
    alignments_.resize(static_cast<std::size_t>(cols), Alignment::General);
    endResetModel();
}

void GridModel::removeRow(int row)
{
    checkCell(row, 0);
    if (row < fixedRows_)
        throw GridError(QStringLiteral("Cannot remove fixed row %1").arg(row).toStdString());
    if (rows() <= fixedRows_ + 1) {
        // The last row beyond the fixed ones stays, emptied.
        for (auto &c : cells_[static_cast<std::size_t>(row)])
            c = Cell{};
        emit dataChanged(index(row - fixedRowsShown(), 0), index(row - fixedRowsShown(), cols_ - 1));
        return;
    }
    const int viewRow = row - fixedRowsShown();
    beginRemoveRows({}, viewRow, viewRow);
    cells_.erase(cells_.begin() + row);
    endRemoveRows();
}

QModelIndex GridModel::viewIndex(int row, int col) const
{
    if (row < fixedRowsShown() || row >= rows() || col < 0 || col >= cols_)
        return {};
    return index(row - fixedRowsShown(), col);
}

int GridModel::rowCount(const QModelIndex &parent) const
{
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
    const Cell &c = cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
    const bool fixed = row < fixedRows_ || col < fixedCols_;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return c.text;
    case Qt::TextAlignmentRole:
        return alignmentFor(col, c.text);
    case Qt::BackgroundRole:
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
    if (orientation != Qt::Horizontal || fixedRows_ == 0 || section < 0 || section >= cols_)
        return {};
    const Cell &c = cells_[0][static_cast<std::size_t>(section)];
    switch (role) {
    case Qt::DisplayRole:
        return c.text;
    case Qt::TextAlignmentRole:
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
    if (row < fixedRows_ || col < fixedCols_)
        return Qt::ItemIsEnabled;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable_ && editable_(row, col))
        f |= Qt::ItemIsEditable;
    return f;
}

} // namespace cd::ui
