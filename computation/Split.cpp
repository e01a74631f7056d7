#include "computation/Split.h"

#include "platform/fmt/Format.h"
#include "platform/num/Rounding.h"

namespace cd::computation {

namespace {

const QString kCents = QStringLiteral("########0.00");
// Beyond this many decimals a ratio no longer changes.
constexpr int kFinestPrecision = 22;

num::Currency amountOf(const QString &text)
{
    return num::Currency::fromDouble(fmt::leadingNumber(text));
}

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

SplitOutcome proportionalSplit(CellGrid &grid, const std::vector<int> &rows, num::Currency share, SplitKind kind,
                               bool skipFailedSteps)
{
    const std::vector<double> actual = actualCharges(grid, rows);
    double total = 0;
    for (double a : actual)
        total += a;
    SplitOutcome out;
    if (total == 0 && !skipFailedSteps)
        return out; // nothing to divide by: the grid stays as it is
    if (total == 0) {
        // Every ratio fails and its part is passed over; the parts, none,
        // add up to the amount, 0, after one pass.
        out.passes = 1;
        for (int r : rows)
            grid.setText(r, 4, fmt::formatText(grid.text(r, 2), kCents));
        return out;
    }
    out.amount = share.toDouble() <= total ? share : num::Currency::fromDouble(total);
    const double amount = out.amount.toDouble();

    // One row's part at the precision: written into the Medicare and Actual
    // columns, and returned.
    const auto writePart = [&](size_t i, int precision) {
        const int r = rows[i];
        const double ratio = num::roundHalfEven(actual[i] / total, precision);
        grid.setText(r, 2, fmt::formatNumber(amount * ratio, kCents));
        grid.setText(r, 4, fmt::formatText(grid.text(r, 2), kCents));
        return amountOf(grid.text(r, 2));
    };
    const auto exceeds = [&](int r) { return grid.number(r, 1) < grid.number(r, 2); };

    while (true) {
        ++out.passes;
        out.partsSum = {};
        for (size_t i = 0; i < rows.size(); ++i) {
            num::Currency part = writePart(i, out.precision);
            if (kind == SplitKind::Manual) {
                while (exceeds(rows[i]) && out.precision < kFinestPrecision) {
                    ++out.precision;
                    part = writePart(i, out.precision);
                }
            } else if (exceeds(rows[i])) {
                ++out.precision;
            }
            out.partsSum += part;
        }
        if (out.partsSum == out.amount || out.precision >= kFinestPrecision)
            return out;
        ++out.precision;
    }
}

} // namespace cd::computation
