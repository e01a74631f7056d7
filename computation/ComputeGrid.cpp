/*
 * Lays out a window's computation grid and keeps each charge row's insurer and patient shares in
 * step with the TOTAL row. The cells are the only state: amounts are read from cell text, rounded
 * to the cent and written back as text. A recompute fills the Patient cells if the settings ask
 * for it, takes the totals, then spreads any gap between the Medicare total and the package over
 * the charge rows. That step leaves the TOTAL row stale, so a second run follows it.
 */
#include "computation/ComputeGrid.h"

#include "platform/fmt/Format.h"
#include "platform/num/Rounding.h"

#include <algorithm>
#include <vector>

namespace cd::computation {

namespace {

const QString kMask8 = QStringLiteral("########0.00");
const QString kMask6 = QStringLiteral("######0.00");
const QString kShareMask = QStringLiteral("#########0.00");

// Formatting before reading rounds the cell to two decimals, so sums add what the clerk would see.
double masked(const QString &text, const QString &mask)
{
    return fmt::leadingNumber(fmt::formatText(text, mask));
}

num::Currency cents(double value)
{
    return num::Currency::fromDouble(num::roundHalfEven(value, 2));
}

// One run; true when the Drugs row was adjusted and the grid needs another.
bool recomputeOnce(CellGrid &grid, const WindowRules &rules, const RecomputeInputs &in)
{
    const double packageTotal = fmt::leadingNumber(in.secondPackageAmount) + fmt::leadingNumber(in.firstPackageAmount);

    const int total = rules.totalRow;
    const int last = static_cast<int>(rules.chargeRows.size());
    // Where the rules follow the Hosp Claim choice, Yes looks at the patient setting and No at the
    // direct one; otherwise the patient setting decides alone.
    const bool patientShares = rules.patientShareFollowsHospClaim
                                   ? (in.hospClaimYes && in.patientAutomaticCompute) ||
                                         (!in.hospClaimYes && in.directAutomaticCompute)
                                   : in.patientAutomaticCompute;
    if (patientShares) {
        for (int r = 1; r <= last; ++r)
            grid.setText(r, kPatientCol,
                         fmt::formatNumber(masked(grid.text(r, kActualCol), kMask8) -
                                               masked(grid.text(r, kMedicareCol), kMask6),
                                           kMask6));
    }

    // The totals are taken after the Patient cells they add up.
    for (int c : {kMedicareCol, kPatientCol}) {
        // The sum builds up in the TOTAL cell itself, so it must start from 0.00 or the previous
        // total would be counted again.
        grid.setText(total, c, QStringLiteral("0.00"));
        for (int r = 1; r <= last; ++r)
            grid.setText(total, c, fmt::formatNumber(masked(grid.text(total, c), kMask8) + masked(grid.text(r, c), kMask6),
                                                     kMask6));
    }
    sumActualFigures(grid, rules);
    if (in.skipAdjustment)
        return false;

    const num::Currency package = cents(packageTotal);
    // With charges of 8,000.00 and a package of 10,000.00 the shares stay as they are; only
    // charges above the package lead to an adjustment.
    if (cents(grid.number(total, kActualCol)) <= package)
        return false;
    const num::Currency medicare = cents(grid.number(total, kMedicareCol));
    if (medicare == package)
        return false;
    const num::Currency difference = package - medicare;
    // Any amount moved makes the result differ from the difference and asks for another run; if no
    // row could take anything, the run ends here.
    return placeInTopUpOrder(grid, rules, difference) != difference;
}

} // namespace

num::Currency placeInTopUpOrder(CellGrid &grid, const WindowRules &rules, num::Currency amount)
{
    const int last = static_cast<int>(rules.chargeRows.size());
    std::vector<int> order{rules.topUpRow};
    for (int r = 1; r <= last; ++r)
        if (r != rules.topUpRow)
            order.push_back(r);
    num::Currency left = amount;
    for (int r : order) {
        if (left == num::Currency())
            break;
        const num::Currency share = cents(grid.number(r, kMedicareCol));
        const num::Currency charge = cents(grid.number(r, kActualCol));
        // Raising by 900.00 a row with charge 1,000.00 and share 400.00 moves 600.00 and leaves
        // 300.00 for the next row; lowering by 500.00 a share of 300.00 moves -300.00 and leaves
        // -200.00.
        const num::Currency zero;
        // How far the row may go: down to 0, up to its charge.
        const num::Currency step = left < zero ? std::max(left, std::min(zero - share, zero))
                                               : std::min(left, std::max(charge - share, zero));
        if (step == zero)
            continue;
        grid.setText(r, kMedicareCol, fmt::formatAmount(share + step, kMask8));
        grid.setText(r, kPatientCol, fmt::formatAmount(charge - (share + step), kMask6));
        left -= step;
    }
    return left;
}

void setUpComputeGrid(CellGrid &grid, const WindowRules &rules, int gridWidthTwips)
{
    grid = CellGrid(rules.totalRow + 1, rules.computeCols);
    grid.formatString = rules.computeHeader;
    const QStringList captions = grid.captions();
    for (int c = 0; c < captions.size(); ++c)
        grid.setText(0, c, captions[c]);
    for (int r = 0; r < rules.chargeRows.size(); ++r)
        grid.setText(r + 1, 0, rules.chargeRows[r]);
    grid.setText(rules.totalRow, 0, QStringLiteral("TOTAL:"));
    // Six parts of the grid's width: two for the category column, one for each of columns 1 to 4.
    const int w = static_cast<int>(num::toInteger(gridWidthTwips / 6.0));
    grid.setColWidth(0, 2 * w);
    for (int c = 1; c <= 4; ++c)
        grid.setColWidth(c, w);
    grid.setColLocked(kActualCol, true);
    grid.setColLocked(kActualFiguresCol, true);
    grid.setRowLocked(rules.totalRow, true);
    for (int c = 1; c <= 4; ++c)
        grid.setColInputKind(c, kAmountInput);
    // The Refund column exists only where the rules give the grid enough columns, hence the
    // smaller bound.
    for (int c = 2; c <= std::min(5, rules.computeCols - 1); ++c)
        grid.setColMaxLength(c, 12);
}

double withinCharge(const CellGrid &grid, int row, double share)
{
    // The inner maximum keeps the upper bound from falling below 0, which std::clamp requires; a
    // charge of -20.00 gives a share of 0.
    return std::clamp(share, 0.0, std::max(0.0, grid.number(row, kActualCol)));
}

void keepWithinCharge(CellGrid &grid, int row)
{
    const double charge = std::max(0.0, grid.number(row, kActualCol));
    // Compared in cents, so a difference under a cent, such as 100.004 against 100.00, does not
    // rewrite the cell.
    if (cents(grid.number(row, kMedicareCol)) > cents(charge))
        grid.setText(row, kMedicareCol, fmt::formatNumber(charge, kShareMask));
}

void setInsurerShare(CellGrid &grid, const WindowRules &rules, int row, double share)
{
    share = withinCharge(grid, row, share);
    grid.setText(row, kMedicareCol, fmt::formatNumber(share, kShareMask));
    grid.setText(row, kPatientCol,
                 fmt::formatAmount(cents(grid.number(row, kActualCol)) - cents(share), kShareMask));
    sumTotals(grid, rules);
}

void sumTotals(CellGrid &grid, const WindowRules &rules)
{
    for (int c : {kMedicareCol, kPatientCol})
        grid.sumColumn(c, rules.totalRow, c);
    sumActualFigures(grid, rules);
}

void sumActualFigures(CellGrid &grid, const WindowRules &rules)
{
    num::Currency total;
    for (int r = 1; r <= static_cast<int>(rules.chargeRows.size()); ++r)
        total += num::Currency::fromDouble(masked(grid.text(r, kActualFiguresCol), kMask6));
    // Written with a thousands comma, while the cells are read through a mask without one.
    grid.setText(rules.totalRow, kActualFiguresCol, fmt::formatAmount(total, QString::fromLatin1(kActualFiguresMask)));
}

void recomputeGrid(CellGrid &grid, const WindowRules &rules, const RecomputeInputs &in)
{
    // The second run finds the totals agreeing; a third is never needed.
    for (int run = 0; run < 2 && recomputeOnce(grid, rules, in); ++run) {
    }
}

} // namespace cd::computation
