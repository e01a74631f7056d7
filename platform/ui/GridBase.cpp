#include "platform/ui/GridBase.h"

#include "platform/ui/Waiting.h"

#include <QHeaderView>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <limits>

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
    // A caption or text written after its column's width is shown whole
    // where the grid has the room.
    connect(model_, &QAbstractItemModel::headerDataChanged, this, [this] { textsChanged(); });
    connect(model_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &, const QModelIndex &, const QList<int> &roles) {
                if (roles.isEmpty() || roles.contains(Qt::DisplayRole))
                    textsChanged();
            });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { textsChanged(); });
    connect(model_, &QAbstractItemModel::rowsRemoved, this, [this] { textsChanged(); });
    // A column the clerk drags keeps its width until the window sets the
    // widths again.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        if (!sizing_)
            draggedByUser_ = true;
    });
}

QSize GridBase::sizeHint() const
{
    QSize hint = QTableView::sizeHint();
    if (preferredWidth_ > 0)
        hint.setWidth(preferredWidth_);
    // Room for every column's caption and texts, where its window has it.
    if (neededPixels_ < 0)
        neededPixels_ = columnsNeed();
    hint.setWidth(std::max(hint.width(), neededPixels_ + 2 * frameWidth() + verticalScrollBar()->sizeHint().width()));
    return hint;
}

int GridBase::columnsNeed() const
{
    int total = 0;
    for (int c = 0; c < cols(); ++c)
        if (!isColumnHidden(c))
            total += columnNeed(c);
    return total;
}

bool GridBase::keepsWidth(int col) const
{
    if (col >= fixedCols())
        return false;
    for (int c = fixedCols(); c < cols(); ++c)
        if (!isColumnHidden(c))
            return true;
    return false;
}

int GridBase::columnNeed(int col) const
{
    // Measured once until a text or caption changes: the grid is fitted
    // again at every change of its width.
    if (textNeeds_.size() != static_cast<std::size_t>(cols()))
        textNeeds_.assign(static_cast<std::size_t>(cols()), -1);
    int &need = textNeeds_[static_cast<std::size_t>(col)];
    if (need < 0)
        need = std::max(captionPixels(col), sizeHintForColumn(col));
    return keepsWidth(col) ? std::max(setPixels(col), need) : need;
}

int GridBase::defaultWidthTwips() const
{
    return DefaultWidthTwips;
}

void GridBase::applyWidth(int col)
{
    const int twips = widthTwips_[static_cast<std::size_t>(col)];
    draggedByUser_ = false;
    const bool was = sizing_;
    sizing_ = true;
    setColumnHidden(col, twips == 0);
    sizing_ = was;
    scheduleFit();
    if (twips == 0)
        return;
    // Set again as it was: as the last fit left it, so that what a window
    // lays over a cell as it refreshes the grid finds the cell in place.
    const int set = setPixels(col);
    const Fit &fit = fits_[static_cast<std::size_t>(col)];
    sizeColumn(col, fit.from == set ? fit.shown : set);
}

void GridBase::sizeColumn(int col, int pixels)
{
    const bool was = sizing_;
    sizing_ = true;
    setColumnWidth(col, pixels);
    sizing_ = was;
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

void GridBase::textsChanged()
{
    textNeeds_.clear();
    scheduleFit();
}

void GridBase::scheduleFit()
{
    neededPixels_ = -1;
    // Set column by column, and the texts written after: one fit for them all.
    if (fitPending_)
        return;
    fitPending_ = true;
    later(this, [this] { fitColumns(); });
}

namespace {

// `total` pixels shared out over the columns in proportion to their weights,
// none given more than its cap (none when caps is empty); what the rounding
// leaves goes a pixel each to the first that can take it.
std::vector<int> shareOut(int total, const std::vector<int> &weights, const std::vector<int> &caps = {})
{
    std::vector<int> shares(weights.size(), 0);
    long long weightTotal = 0;
    for (int w : weights)
        weightTotal += std::max(w, 0);
    if (total <= 0 || weightTotal <= 0)
        return shares;
    const auto cap = [&caps](std::size_t i) { return caps.empty() ? std::numeric_limits<int>::max() : caps[i]; };
    int given = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        shares[i] = std::min(static_cast<int>(total * static_cast<long long>(std::max(weights[i], 0)) / weightTotal), cap(i));
        given += shares[i];
    }
    while (given < total) {
        bool any = false;
        for (std::size_t i = 0; given < total && i < weights.size(); ++i)
            if (weights[i] > 0 && shares[i] < cap(i)) {
                ++shares[i];
                ++given;
                any = true;
            }
        if (!any)
            break;
    }
    return shares;
}

} // namespace

void GridBase::fitColumns()
{
    fitPending_ = false;
    if (!isVisible())
        return; // fitted when shown
    std::vector<int> shown;
    for (int c = 0; c < cols(); ++c)
        if (!isColumnHidden(c))
            shown.push_back(c);
    if (draggedByUser_) {
        // As the clerk dragged them; but no caption cut.
        for (int c : shown)
            if (columnWidth(c) < captionPixels(c))
                sizeColumn(c, setPixels(c));
        return;
    }
    // Each column: the width set (at least its caption's) and the width its
    // caption and the texts in reach need.
    const std::size_t n = shown.size();
    // The fixed columns keep their width (widened to their texts) where
    // other columns share the grid.
    std::vector<int> set(n), need(n), wanted(n);
    int wantedTotal = 0;
    int needTotal = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const int c = shown[i];
        need[i] = columnNeed(c);
        set[i] = keepsWidth(c) ? need[i] : setPixels(c);
        wanted[i] = std::max(set[i], need[i]);
        wantedTotal += wanted[i];
        needTotal += need[i];
    }
    // The layout hears of a change in what the columns need.
    if (needTotal != neededPixels_) {
        neededPixels_ = needTotal;
        updateGeometry();
    }
    const int room = viewport()->width();
    std::vector<int> widths = wanted;
    if (wantedTotal <= room) {
        // Every text whole, and the room left shared out over the columns.
        std::vector<int> weights = wanted;
        for (std::size_t i = 0; i < n; ++i)
            if (keepsWidth(shown[i]))
                weights[i] = 0;
        const std::vector<int> extra = shareOut(room - wantedTotal, weights);
        for (std::size_t i = 0; i < n; ++i)
            widths[i] += extra[i];
    } else if (needTotal <= room) {
        // Every text whole still: what passes the grid comes off what the
        // columns have beyond their captions and texts, in proportion.
        std::vector<int> spare(n);
        for (std::size_t i = 0; i < n; ++i)
            spare[i] = wanted[i] - need[i];
        const std::vector<int> cuts = shareOut(wantedTotal - room, spare, spare);
        for (std::size_t i = 0; i < n; ++i)
            widths[i] -= cuts[i];
    } else {
        // The texts cannot all be whole: no column wider than its texts
        // need, those set narrower than their texts widened towards them
        // while the grid has room; past it the grid scrolls.
        int baseTotal = 0;
        std::vector<int> short_(n);
        for (std::size_t i = 0; i < n; ++i) {
            widths[i] = std::min(set[i], need[i]);
            short_[i] = need[i] - widths[i];
            baseTotal += widths[i];
        }
        const std::vector<int> given = shareOut(room - baseTotal, short_, short_);
        for (std::size_t i = 0; i < n; ++i)
            widths[i] += given[i];
    }
    for (std::size_t i = 0; i < n; ++i) {
        const int c = shown[i];
        fits_[static_cast<std::size_t>(c)] = {set[i], widths[i]};
        sizeColumn(c, widths[i]);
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
