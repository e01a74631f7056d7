#include "platform/ui/GridBase.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>

namespace cd::ui {

namespace {
// A new column's width: the original grid's default of 64 pixels.
constexpr int DefaultWidthTwips = 960;
} // namespace

GridBase::GridBase(QWidget *parent) : QTableView(parent), model_(new GridModel(this))
{
    setModel(model_);
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setStretchLastSection(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setMinimumSectionSize(1);
    setWordWrap(false);
    widthTwips_.assign(static_cast<std::size_t>(cols()), -1);
    reapplyShape();
}

QSize GridBase::sizeHint() const
{
    QSize hint = QTableView::sizeHint();
    if (preferredWidth_ > 0)
        hint.setWidth(preferredWidth_);
    return hint;
}

int GridBase::defaultWidthTwips() const
{
    return DefaultWidthTwips;
}

void GridBase::applyWidth(int col)
{
    const int twips = widthTwips_[static_cast<std::size_t>(col)];
    if (twips == 0) {
        setColumnHidden(col, true);
        return;
    }
    setColumnHidden(col, false);
    setColumnWidth(col, twipsToPixels(twips < 0 ? defaultWidthTwips() : twips, this));
}

void GridBase::reapplyShape()
{
    widthTwips_.resize(static_cast<std::size_t>(cols()), -1);
    horizontalHeader()->setVisible(fixedRows() > 0);
    for (int c = 0; c < cols(); ++c)
        applyWidth(c);
    // The current cell stays inside the grid.
    const int r = std::clamp(row_, 0, rows() - 1);
    const int c = std::clamp(col_, 0, cols() - 1);
    moveCurrent(r, c);
}

void GridBase::setGridRowHidden(int row, bool hidden)
{
    const int viewRow = row - model_->fixedRowsShown();
    if (row < fixedRows() || row >= rows() || viewRow < 0)
        return;
    setRowHidden(viewRow, hidden);
}

bool GridBase::gridRowHidden(int row) const
{
    const int viewRow = row - model_->fixedRowsShown();
    if (row < fixedRows() || row >= rows() || viewRow < 0)
        return false;
    return isRowHidden(viewRow);
}

void GridBase::setRows(int rows)
{
    shapeChanging();
    model_->setRows(rows);
    reapplyShape();
}

void GridBase::setCols(int cols)
{
    shapeChanging();
    model_->setCols(cols);
    reapplyShape();
}

void GridBase::setFixedRows(int fixed)
{
    shapeChanging();
    model_->setFixedRows(fixed);
    reapplyShape();
}

void GridBase::setFixedCols(int fixed)
{
    shapeChanging();
    model_->setFixedCols(fixed);
    reapplyShape();
}

void GridBase::setFormatString(const QString &formatString)
{
    shapeChanging();
    formatString_ = formatString;
    const std::vector<ColumnFormat> columns = parseFormatString(formatString);
    const int needed = static_cast<int>(columns.size());
    if (needed > cols())
        model_->setCols(needed);
    widthTwips_.resize(static_cast<std::size_t>(cols()), -1);
    const QFontMetrics metrics = horizontalHeader()->fontMetrics();
    for (int c = 0; c < needed; ++c) {
        const ColumnFormat &f = columns[static_cast<std::size_t>(c)];
        model_->setAlignment(c, f.alignment);
        if (fixedRows() > 0)
            model_->setText(0, c, f.caption);
        const int pixels = metrics.horizontalAdvance(f.caption) + 2 * metrics.averageCharWidth();
        widthTwips_[static_cast<std::size_t>(c)] = pixelsToTwips(pixels, this);
    }
    reapplyShape();
}

int GridBase::colWidth(int col) const
{
    model_->checkCell(0, col);
    const int twips = widthTwips_[static_cast<std::size_t>(col)];
    return twips < 0 ? defaultWidthTwips() : twips;
}

void GridBase::setColWidth(int col, int twips)
{
    model_->checkCell(0, col);
    widthTwips_[static_cast<std::size_t>(col)] = std::max(twips, 0);
    applyWidth(col);
}

int GridBase::cellWidthTwips(const QString &text) const
{
    // The item's text margins, as the view draws a cell.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    const int pixels = fontMetrics().horizontalAdvance(text) + 2 * margin + 1;
    // Rounded up, so that the way back to pixels keeps it whole.
    int twips = pixelsToTwips(pixels, this);
    while (twipsToPixels(twips, this) < pixels)
        ++twips;
    return twips;
}

void GridBase::setTextMatrix(int row, int col, const QString &text)
{
    model_->setText(row, col, text);
}

void GridBase::setRow(int row)
{
    model_->checkCell(row, col_);
    moveCurrent(row, col_);
}

void GridBase::setCol(int col)
{
    model_->checkCell(row_, col);
    moveCurrent(row_, col);
}

void GridBase::moveCurrent(int row, int col)
{
    row_ = row;
    col_ = col;
    const QModelIndex index = model_->viewIndex(row, col);
    if (index.isValid() && index != currentIndex()) {
        syncing_ = true;
        QItemSelectionModel::SelectionFlags how = QItemSelectionModel::ClearAndSelect;
        if (selectionBehavior() == QAbstractItemView::SelectRows)
            how |= QItemSelectionModel::Rows;
        selectionModel()->setCurrentIndex(index, how);
        syncing_ = false;
    }
    currentMoved(false);
}

void GridBase::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (syncing_ || !current.isValid())
        return;
    row_ = model_->gridRow(current);
    col_ = current.column();
    currentMoved(true);
}

int GridBase::topRow() const
{
    const QModelIndex top = indexAt(QPoint(0, 0));
    const int shown = model_->fixedRowsShown();
    return top.isValid() ? model_->gridRow(top) : std::min(rows() - 1, std::max(fixedRows(), shown));
}

void GridBase::setTopRow(int row)
{
    model_->checkCell(row, 0);
    const QModelIndex index = model_->viewIndex(row, std::max(0, fixedCols() < cols() ? fixedCols() : 0));
    if (index.isValid())
        scrollTo(index, QAbstractItemView::PositionAtTop);
}

void GridBase::clear()
{
    shapeChanging();
    model_->clearAll();
    reapplyShape();
}

void GridBase::setRowBackColor(int row, const QColor &color)
{
    model_->setRowBack(row, color);
}

void GridBase::setRowForeColor(int row, const QColor &color)
{
    model_->setRowFore(row, color);
}

} // namespace cd::ui
