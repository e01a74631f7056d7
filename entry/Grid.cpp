/*
 * Keeps a grid's cells as rows of equal width, which the bounds checks of reading and writing rely
 * on, and a combo box's position and text in step.
 */
#include "entry/Grid.h"

#include "platform/fmt/Format.h"
#include "platform/num/Currency.h"

#include <stdexcept>

namespace cd::entry {

Grid::Grid(int rows, int cols) : cols_(cols)
{
    setRows(rows);
}

void Grid::setRows(int rows)
{
    // A negative count becomes 0 first, as the cast would turn it into a huge size.
    cells_.resize(static_cast<size_t>(std::max(rows, 0)));
    // Rows just added hold no cells yet; unpadded, they would pass the check against cols_ and be
    // indexed past their end.
    for (QStringList &r : cells_)
        while (r.size() < cols_)
            r.append(QString());
}

const QString &Grid::textMatrix(int row, int col) const
{
    if (row < 0 || row >= rows() || col < 0 || col >= cols_)
        throw std::out_of_range("grid cell outside the grid");
    return cells_[static_cast<size_t>(row)][col];
}

void Grid::setTextMatrix(int row, int col, const QString &text)
{
    if (row < 0 || row >= rows() || col < 0 || col >= cols_)
        throw std::out_of_range("grid cell outside the grid");
    cells_[static_cast<size_t>(row)][col] = text;
}

void Grid::sumColumn(int col, int totalRow, int targetCol)
{
    num::Currency total;
    // With totalRow 4 this adds rows 1 to 3, so a total already in row 4 is not counted again.
    for (int r = 1; r < totalRow; ++r)
        total += num::Currency::fromDouble(fmt::leadingNumber(textMatrix(r, col)));
    setTextMatrix(totalRow, targetCol, QString::number(total.toDouble(), 'f', 2));
}

void ComboBox::choose(int index)
{
    if (index < 0 || index >= list.size()) {
        listIndex = -1;
        text.clear();
        return;
    }
    listIndex = index;
    text = list.at(index);
}

} // namespace cd::entry
