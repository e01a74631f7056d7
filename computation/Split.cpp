/*
 * Divides one amount over chosen grid rows by their column 1 charges and writes the parts into
 * column 2. The charges are all read before the first cell is written, so one that is no number
 * throws and leaves the grid untouched. The sum returned is added up from the parts themselves.
 */
#include "computation/Split.h"

#include "platform/fmt/Format.h"
#include "platform/num/Spread.h"

namespace cd::computation {

namespace {

const QString kCents = QStringLiteral("########0.00");

} // namespace

std::vector<double> actualCharges(const CellGrid &grid, const std::vector<int> &rows)
{
    std::vector<double> out;
    out.reserve(rows.size());
    for (int r : rows) {
        const auto value = grid.strictNumber(r, 1);
        if (!value)
            throw SplitError(QStringLiteral("Type mismatch: the actual charge of row %1 (\"%2\") is no number")
                                 .arg(r)
                                 .arg(grid.text(r, 1))
                                 .toStdString());
        out.push_back(*value);
    }
    return out;
}

num::Currency proportionalSplit(CellGrid &grid, const std::vector<int> &rows, num::Currency share)
{
    std::vector<num::Currency> charges;
    num::Currency total;
    for (double a : actualCharges(grid, rows)) {
        charges.push_back(num::Currency::fromDouble(a));
        total += charges.back();
    }
    // Nothing to divide by: the grid stays as it is.
    if (total == num::Currency())
        return {};
    const std::vector<num::Currency> parts = num::splitShare(share, charges);
    num::Currency spread;
    for (size_t i = 0; i < rows.size(); ++i) {
        const QString part = fmt::formatAmount(parts[i], kCents);
        // parts[i] belongs to rows[i], as charges were collected in row order. A row listed twice
        // would count its charge twice in the total.
        grid.setText(rows[i], 2, part);
        spread += parts[i];
    }
    return spread;
}

} // namespace cd::computation
