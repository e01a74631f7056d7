#include "platform/ui/GridBase.h"

#include "platform/ui/Waiting.h"

#include <QHeaderView>
#include <QResizeEvent>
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
    fits_.assign(static_cast<std::size_t>(cols()), {});
    reapplyShape();
    // A caption written after its column's width widens it.
    connect(model_, &QAbstractItemModel::headerDataChanged, this, [this] { scheduleFit(); });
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
    // Set again as it was: narrowed as the last fit left it, so that what a
    // window lays over a cell as it refreshes the grid finds the cell in place.
    const int set = setPixels(col);
    const Fit &fit = fits_[static_cast<std::size_t>(col)];
    setColumnWidth(col, fit.from == set ? set - fit.cut : set);
    scheduleFit();
}

int GridBase::setPixels(int col) const
{
    const int twips = widthTwips_[static_cast<std::size_t>(col)];
    return std::max(twipsToPixels(twips < 0 ? defaultWidthTwips() : twips, this), captionPixels(col));
}

void GridBase::reapplyShape()
{
    widthTwips_.resize(static_cast<std::size_t>(cols()), -1);
    fits_.resize(static_cast<std::size_t>(cols()));
    horizontalHeader()->setVisible(fixedRows() > 0);
    for (int c = 0; c < cols(); ++c)
        applyWidth(c);
    layOutColumns();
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
    fits_.resize(static_cast<std::size_t>(cols()));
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
    columnLayout_ = nullptr;
    widthTwips_[static_cast<std::size_t>(col)] = std::max(twips, 0);
    applyWidth(col);
}

void GridBase::setColumnLayout(ColumnLayout layout)
{
    columnLayout_ = std::move(layout);
    layOutColumns();
}

void GridBase::layOutColumns()
{
    if (!columnLayout_)
        return;
    const std::vector<int> widths = columnLayout_(pixelsToTwips(viewport()->width(), this));
    for (int c = 0; c < cols() && c < static_cast<int>(widths.size()); ++c) {
        widthTwips_[static_cast<std::size_t>(c)] = std::max(widths[static_cast<std::size_t>(c)], 0);
        applyWidth(c);
    }
}

int GridBase::captionPixels(int col) const
{
    const QString caption = fixedRows() > 0 ? model_->text(0, col) : QString();
    if (caption.isEmpty())
        return 0;
    const QHeaderView *header = horizontalHeader();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    return header->fontMetrics().horizontalAdvance(caption) + 2 * margin;
}

void GridBase::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    // The view's resize events are its inside's, so a vertical scroll bar
    // coming or going changes the room too.
    if (event->size().width() == event->oldSize().width())
        return;
    layOutColumns();
    fitColumns();
}

void GridBase::showEvent(QShowEvent *event)
{
    QTableView::showEvent(event);
    scheduleFit();
}

void GridBase::scheduleFit()
{
    // Set column by column, and the texts written after: one fit for them all.
    if (fitPending_)
        return;
    fitPending_ = true;
    later(this, [this] { fitColumns(); });
}

void GridBase::fitColumns()
{
    fitPending_ = false;
    if (!isVisible())
        return; // fitted when shown
    std::vector<int> shown;
    int total = 0;
    bool fitted = false;
    for (int c = 0; c < cols(); ++c) {
        if (isColumnHidden(c))
            continue;
        shown.push_back(c);
        total += setPixels(c);
        fitted = fitted || fits_[static_cast<std::size_t>(c)].cut > 0;
    }
    const int excess = total - viewport()->width();
    if (excess <= 0 && !fitted) {
        // As set, or as the user has dragged them; but no caption cut.
        for (int c : shown)
            if (columnWidth(c) < captionPixels(c))
                setColumnWidth(c, setPixels(c));
        return;
    }
    // Only what a column has beyond its caption and the texts in reach goes,
    // from each in proportion to what it has to spare.
    std::vector<int> spare(shown.size(), 0);
    int spareTotal = 0;
    if (excess > 0)
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const int c = shown[i];
            spare[i] = std::max(setPixels(c) - std::max(captionPixels(c), sizeHintForColumn(c)), 0);
            spareTotal += spare[i];
        }
    const int cut = std::clamp(excess, 0, spareTotal);
    std::vector<int> cuts(shown.size(), 0);
    int given = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        cuts[i] = static_cast<int>(static_cast<long long>(cut) * spare[i] / std::max(spareTotal, 1));
        given += cuts[i];
    }
    // What the rounding left, a pixel each from the columns with some to spare.
    for (std::size_t i = 0; given < cut && i < shown.size(); ++i)
        if (cuts[i] < spare[i]) {
            ++cuts[i];
            ++given;
        }
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const int c = shown[i];
        fits_[static_cast<std::size_t>(c)] = {setPixels(c), cuts[i]};
        setColumnWidth(c, setPixels(c) - cuts[i]);
    }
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
