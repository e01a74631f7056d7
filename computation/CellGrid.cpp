/*
 * Keeps a grid of text cells that grows to fit whatever is written and reads as empty outside its
 * bounds. Each row is a string list padded to the shared column count, so a write goes through
 * widen before it touches a cell. The numeric readers all start from the cell's text and differ in
 * how they treat text that is no number. Column and row settings live in separate vectors that
 * grow on their own and give a default where nothing was set.
 */
#include "computation/CellGrid.h"

#include "platform/fmt/Format.h"

#include <stdexcept>

namespace cd::computation {

namespace {

// Fills the gap before a new index: width 800 for column 3 on an empty list gives -1, -1, -1, 800.
// A negative index is ignored.
template <class T>
void setAt(std::vector<T> &values, int index, T value, T fill)
{
    if (index < 0)
        return;
    if (static_cast<size_t>(index) >= values.size())
        values.resize(static_cast<size_t>(index) + 1, fill);
    values[static_cast<size_t>(index)] = value;
}

template <class T>
T at(const std::vector<T> &values, int index, T def)
{
    return index >= 0 && static_cast<size_t>(index) < values.size() ? values[static_cast<size_t>(index)] : def;
}

} // namespace

CellGrid::CellGrid(int rows, int cols) : cols_(cols)
{
    // cols_ is already set by the initializer; setRows needs it to pad the new rows.
    setRows(rows);
}

void CellGrid::setRows(int rows)
{
    cells_.resize(static_cast<size_t>(std::max(rows, 0)));
    for (QStringList &r : cells_)
        while (r.size() < cols_)
            r.append(QString());
}

void CellGrid::setCols(int cols)
{
    cols_ = std::max(cols, 0);
    for (QStringList &r : cells_) {
        while (r.size() < cols_)
            r.append(QString());
        // Narrowing discards the text of the cut columns; widening again brings back blanks.
        while (r.size() > cols_)
            r.removeLast();
    }
}

QString CellGrid::text(int row, int col) const
{
    if (row < 0 || row >= rows() || col < 0 || col >= cols_)
        return {};
    return cells_[static_cast<size_t>(row)][col];
}

void CellGrid::setText(int row, int col, const QString &text)
{
    widen(row, col);
    cells_[static_cast<size_t>(row)][col] = text;
}

void CellGrid::widen(int row, int col)
{
    if (col >= cols_)
        setCols(col + 1);
    if (row >= rows())
        setRows(row + 1);
}

double CellGrid::number(int row, int col) const
{
    return fmt::leadingNumber(text(row, col));
}

std::optional<double> CellGrid::strictNumber(int row, int col) const
{
    return fmt::readNumber(text(row, col));
}

double CellGrid::amount(int row, int col) const
{
    const QString t = text(row, col).trimmed();
    if (t.isEmpty())
        return 0;
    if (const std::optional<double> n = fmt::readNumber(t))
        return *n;
    throw std::runtime_error(QStringLiteral("Type mismatch: \"%1\"").arg(text(row, col)).toStdString());
}

void CellGrid::setColWidth(int col, int twips) { setAt(colWidths, col, twips, -1); }
void CellGrid::setColLocked(int col, bool locked) { setAt(colLocked, col, locked, false); }
void CellGrid::setColInputKind(int col, int kind) { setAt(colInputKind, col, kind, 0); }
void CellGrid::setColMaxLength(int col, int length) { setAt(colMaxLength, col, length, 0); }
void CellGrid::setColStyle(int col, int style) { setAt(colStyle, col, style, 0); }
void CellGrid::setRowLocked(int row, bool locked) { setAt(rowLocked, row, locked, false); }
bool CellGrid::isColLocked(int col) const { return at(colLocked, col, false); }
bool CellGrid::isRowLocked(int row) const { return at(rowLocked, row, false); }

QStringList CellGrid::captions() const
{
    QStringList out;
    for (QString part : formatString.split(u'|')) {
        // One leading mark goes and spaces stay: "<Code |>Actual " gives "Code " and "Actual ".
        if (!part.isEmpty() && (part[0] == u'<' || part[0] == u'>' || part[0] == u'^'))
            part.remove(0, 1);
        out << part;
    }
    return out;
}

void CellGrid::sumColumn(int col, int totalRow, int targetCol)
{
    num::Currency total;
    // With totalRow 4 this adds rows 1 to 3. Text that does not begin with a number adds 0 instead
    // of raising the error that amount would.
    for (int r = 1; r < totalRow; ++r)
        total += num::Currency::fromDouble(number(r, col));
    setText(totalRow, targetCol, fmt::formatAmount(total, QStringLiteral("0.00")));
}

} // namespace cd::computation
