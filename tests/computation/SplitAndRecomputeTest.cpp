// The split of an insurer amount over the charge rows and the computation
// grid's recompute, on grids without a database.
#include "computation/ComputeGrid.h"
#include "computation/OldScheduleCeilings.h"
#include "computation/Split.h"
#include "platform/fmt/Format.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::computation;

namespace {

// The in-patient rules give four charge rows (1 to 4) with TOTAL in row 5, and Drugs in row 2 as
// the top-up row. The expected rows of the in-patient tests rest on these numbers.
const WindowRules &inPatient() { return rulesOf(ComputationWindow::InPatientACR); }
// The out-patient rules have no Room and Board row, so the charges sit in rows 1 to 3 and TOTAL in
// row 4. Row 2, the top-up row, is Xray/Lab/Others here. Both helpers return references, which the
// Case tables below hold without copying the rules.
const WindowRules &outPatient() { return rulesOf(ComputationWindow::OutPatientACR); }

// A window's grid (the in-patient's unless told) with the actual charges of
// the rows from 1 (and, when given, the Medicare cells).
CellGrid grid(const QStringList &actual, const QStringList &medicare = {}, const WindowRules &rules = inPatient())
{
    // Index 0 of a list goes to row 1, because row 0 is the header. Rows past the end of a list
    // stay as the set-up leaves them, and the TOTAL cell of column 1 is not filled here: a test
    // that needs it sets it itself.
    CellGrid g;
    // The width 7200 gives the layout tests round numbers: a sixth is 1200, and column 0 takes
    // twice that, 2400.
    setUpComputeGrid(g, rules, 7200);
    for (int r = 0; r < actual.size(); ++r)
        g.setText(r + 1, 1, actual[r]);
    for (int r = 0; r < medicare.size(); ++r)
        g.setText(r + 1, 2, medicare[r]);
    return g;
}

// The cell texts of one column, both ends included. The default rows 1 to 4 are the charge rows of
// the in-patient grid, but on the out-patient grid row 4 is TOTAL, so a caller there passes 3 to
// leave the total out.
QStringList column(const CellGrid &g, int col, int from = 1, int to = 4)
{
    QStringList out;
    for (int r = from; r <= to; ++r)
        out << g.text(r, col);
    return out;
}

} // namespace

TEST(ComputeGridLayout, HeaderRowsWidthsAndLocks)
{
    const CellGrid g = grid({});
    EXPECT_EQ(g.rows(), 6);
    EXPECT_EQ(g.cols(), 8);
    EXPECT_EQ(column(g, 0, 0, 5), (QStringList{"Category ", "Room and Board", "Drugs", "Xray/Lab/Others", "O.R.", "TOTAL:"}));
    EXPECT_EQ(g.text(0, 5), QStringLiteral("Refund"));
    // Column 1 one sixth of the grid, column 0 twice that, 2 to 4 as 1.
    EXPECT_EQ(g.colWidths[0], 2400);
    for (int c = 1; c <= 4; ++c)
        EXPECT_EQ(g.colWidths[static_cast<size_t>(c)], 1200);
    // Columns 1 and 4, the charges, are locked, while column 2, the Medicare share, stays open.
    EXPECT_TRUE(g.isColLocked(1));
    EXPECT_TRUE(g.isColLocked(4));
    EXPECT_FALSE(g.isColLocked(2));
    EXPECT_TRUE(g.isRowLocked(5));
    EXPECT_EQ(g.colMaxLength[5], 12);
}

namespace {

// The parts of a split add up to the amount split, each within its charge.
void expectWhole(const CellGrid &g, const QStringList &actual, int from, num::Currency spread)
{
    // Summed as Currency and not as double, so that the comparison with the spread is exact to the
    // centavo.
    num::Currency sum;
    for (int i = 0; i < actual.size(); ++i) {
        const int r = from + i;
        const num::Currency part = *fmt::readAmount(g.text(r, 2));
        EXPECT_LE(part, *fmt::readAmount(actual[i])) << "row " << r;
        EXPECT_GE(part, num::Currency()) << "row " << r;
        sum += part;
    }
    EXPECT_EQ(sum, spread);
}

} // namespace

// The examples of the split in centavos: the parts add up to the amount,
// the last row with a charge taking what is left.
TEST(ProportionalSplit, ExamplesOfTheRule)
{
    struct Case {
        const char *name;
        QStringList actual;
        double share;
        QStringList parts;
        // What proportionalSplit returns: the amount it really placed, which is below the share
        // when the charges cannot hold it. A share of 5000 over charges of 3000 returns 3000.
        double spread;
    };
    // Uneven case: the charges total 12345.66, so row 1 gets 2345.67 x 7500 / 12345.66 = 1424.997,
    // written 1425.00, and row 2 gets 5325.01. Row 3 takes the remainder, 7500 - 6750.01 = 749.99,
    // where its own proportion would round to 750.00 and overshoot by a centavo. In the 2.99 case
    // three rows round to 0.99, leaving 0.02; the last row holds only 0.01, so row 3 rises to
    // 1.00. In the 0.02 case three parts of 0.01 are one too many, and row 3 gives it back.
    const Case cases[] = {
        {"even parts", {"5000.00", "3000.00", "1500.00", "500.00"}, 8000, {"4000.00", "2400.00", "1200.00", "400.00"},
         8000},
        {"uneven charges: each part to the centavo, the last with a charge takes what is left",
         {"2345.67", "8765.43", "1234.56", "0.00"}, 7500, {"1425.00", "5325.01", "749.99", "0.00"}, 7500},
        {"a part never above its charge", {"125.00", "375.00", "500.00", "0.00"}, 1000,
         {"125.00", "375.00", "500.00", "0.00"}, 1000},
        {"thirds: the last takes the centavo left", {"1000.00", "1000.00", "1000.00", "0.00"}, 1000,
         {"333.33", "333.33", "333.34", "0.00"}, 1000},
        {"thirds: the last gives the centavo back", {"1000.00", "1000.00", "1000.00", "0.00"}, 200,
         {"66.67", "66.67", "66.66", "0.00"}, 200},
        {"thirds of the whole", {"1000.00", "1000.00", "1000.00", "0.00"}, 3000, {"1000.00", "1000.00", "1000.00", "0.00"},
         3000},
        {"a share above the charges splits the charges", {"1000.00", "1000.00", "1000.00", "0.00"}, 5000,
         {"1000.00", "1000.00", "1000.00", "0.00"}, 3000},
        {"a row without a charge between others takes nothing", {"0.00", "300.00", "0.00", "600.00"}, 100,
         {"0.00", "33.33", "0.00", "66.67"}, 100},
        {"what the last row cannot hold goes to the row before it", {"1.00", "1.00", "1.00", "0.01"}, 2.99,
         {"0.99", "0.99", "1.00", "0.01"}, 2.99},
        {"what the last row lacks comes from the row before it", {"0.05", "0.05", "0.05", "0.01"}, 0.02,
         {"0.01", "0.01", "0.00", "0.00"}, 0.02},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new grid, so a part left by one case cannot pass for the result of the
        // next.
        CellGrid g = grid(c.actual);
        const num::Currency spread = proportionalSplit(g, {1, 2, 3, 4}, num::Currency::fromDouble(c.share));
        EXPECT_EQ(column(g, 2), c.parts);
        EXPECT_EQ(column(g, 4), (QStringList{"", "", "", ""})) << "the Actual column takes no part";
        EXPECT_EQ(spread, num::Currency::fromDouble(c.spread));
        // Repeats the check as a rule on the returned amount, so a wrong number typed into a
        // case's parts shows up as well.
        expectWhole(g, c.actual, 1, spread);
    }
}

TEST(ProportionalSplit, NothingToDivideAndChargesThatAreNoNumbers)
{
    // With charges that total 0 there is no proportion to take: the split returns 0 and leaves the
    // Medicare cells as they were, not cleared.
    CellGrid zero = grid({"0.00", "0.00", "0.00", "0.00"}, {"1.00", "2.00", "3.00", "4.00"});
    EXPECT_EQ(proportionalSplit(zero, {1, 2, 3, 4}, num::Currency::fromWhole(500)), num::Currency());
    EXPECT_EQ(column(zero, 2), (QStringList{"1.00", "2.00", "3.00", "4.00"}));
    EXPECT_EQ(column(zero, 4), (QStringList{"", "", "", ""}));

    // An empty charge is not read as 0 but refused with SplitError. The bad cell stands in row 2,
    // after a good one, so a split that wrote while it read would leave a part in row 1.
    CellGrid empty = grid({"100.00", "", "50.00", "0.00"});
    EXPECT_THROW(proportionalSplit(empty, {1, 2, 3, 4}, num::Currency::fromWhole(50)), SplitError);
    EXPECT_EQ(column(empty, 2), (QStringList{"", "", "", ""})) << "nothing is written before the charges read";

    // A share of 0 over real charges is still a split: it writes 0.00 in each row, unlike charges
    // of 0, which write nothing.
    CellGrid nothing = grid({"100.00", "100.00", "0.00", "0.00"});
    EXPECT_EQ(proportionalSplit(nothing, {1, 2, 3, 4}, num::Currency()), num::Currency());
    EXPECT_EQ(column(nothing, 2), (QStringList{"0.00", "0.00", "0.00", "0.00"}));
}

// A manual allocation over its own rows: the rows before them keep theirs.
TEST(ProportionalSplit, OverTheRowsGivenOnly)
{
    // Row 1 holds a large charge on purpose. Rows 2 to 4 total 1000, so 700 gives 375 x 0.7 =
    // 262.50 and 625 x 0.7 = 437.50; counting the 9999.00 as well would make both parts far
    // smaller.
    CellGrid g = grid({"9999.00", "375.00", "625.00", "0.00"});
    EXPECT_EQ(proportionalSplit(g, {2, 3, 4}, num::Currency::fromWhole(700)), num::Currency::fromWhole(700));
    EXPECT_EQ(column(g, 2, 2, 4), (QStringList{"262.50", "437.50", "0.00"}));
    EXPECT_EQ(g.text(1, 2), QString()) << "room and board is not split";
}

namespace {

// Inputs with only the two case-rate amounts set, as text; an empty text stands for no case rate.
// The other fields keep their defaults, so a test sets the switches it depends on.
RecomputeInputs packages(const char *first, const char *second = "")
{
    RecomputeInputs in;
    in.firstPackageAmount = QString::fromLatin1(first);
    in.secondPackageAmount = QString::fromLatin1(second);
    return in;
}

} // namespace

TEST(RecomputeGrid, TotalsAddEachCellRoundedToTheCent)
{
    // The empty cell and "abc" count as 0 in the total. 100.005 rounds to 100.01 and 200.004 to
    // 200.00, which makes 300.01.
    CellGrid g = grid({"1000.00", "500.00", "", "0.00"}, {"100.005", "200.004", "", "abc"});
    // Two halves of a centavo tell the two ways of rounding apart: 0.01 + 0.01 = 0.02, while
    // rounding the plain sum 0.010 would give 0.01.
    g.setText(1, 3, QStringLiteral("0.005"));
    g.setText(2, 3, QStringLiteral("0.005"));
    // Row 0 is the header, so no charge row is the current one during the recompute.
    g.row = 0;
    recomputeGrid(g, inPatient(), packages(""));
    EXPECT_EQ(g.text(5, 2), QStringLiteral("300.01"));
    EXPECT_EQ(g.text(5, 3), QStringLiteral("0.02")) << "each addend is rounded before it is added";
    EXPECT_EQ(g.text(5, 4), QStringLiteral("0.00"));
    EXPECT_EQ(g.text(5, 1), QString()) << "the Actual HB total is not the recompute's";
}

TEST(RecomputeGrid, PatientColumnByHospClaimAndSettings)
{
    struct Case {
        bool yes, patientAuto, directAuto, computed;
    };
    // For an in-patient the answer picks the setting that counts: with Yes it is the patient
    // setting, with No the direct one. The second and fourth cases turn on only the setting that
    // does not count, and nothing is computed.
    const Case cases[] = {
        {true, true, false, true},  {true, false, true, false}, {false, false, true, true},
        {false, true, false, false}, {true, true, true, true},   {false, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("Yes %1, patient %2, direct %3").arg(c.yes).arg(c.patientAuto).arg(c.directAuto).toStdString());
        CellGrid g = grid({"1000.00", "500.00", "250.00", "0.00"}, {"600.00", "500.00", "0.00", "0.00"});
        // A value that no computation here gives, so a Patient cell left alone can be told from
        // one computed. Four of them make the total 28.00.
        for (int r = 1; r <= 4; ++r)
            g.setText(r, 3, QStringLiteral("7.00"));
        RecomputeInputs in = packages("");
        in.hospClaimYes = c.yes;
        in.patientAutomaticCompute = c.patientAuto;
        in.directAutomaticCompute = c.directAuto;
        // Without the adjustment the Medicare cells stay as given, and the Patient cells are
        // charge less share: 1000 - 600 = 400.00, 500 - 500 = 0.00 and 250 - 0 = 250.00.
        in.skipAdjustment = true;
        recomputeGrid(g, inPatient(), in);
        EXPECT_EQ(column(g, 3), c.computed ? (QStringList{"400.00", "0.00", "250.00", "0.00"})
                                            : (QStringList{"7.00", "7.00", "7.00", "7.00"}));
        EXPECT_EQ(g.text(5, 3), QLatin1String(c.computed ? "650.00" : "28.00")) << "the total adds the Patient cells shown";
    }
}

// The insurer's total brought onto the case rates' total when the hospital
// charged more than that: the difference on the Drugs row first, then on
// the other rows in their order, no share taken below 0 nor topped up
// above its charge, the Patient cell of each row moved following it.
TEST(RecomputeGrid, PackageTotalAdjustment)
{
    struct Case {
        const char *name;
        QStringList medicare;
        const char *first;
        const char *second;
        bool skip;
        QStringList after; // the Medicare column, TOTAL row included
    };
    // The target is the sum of both case rates. To take off: shares of 7500 against 6000 leave
    // 1500 to remove; Drugs gives its 500 and Room and Board the other 1000. To add: shares of
    // 5000 against 10000 need 5000; Drugs rises by 500 to its charge of 4000, Room and Board by
    // 4000 to 5000, and Xray/Lab/Others by the last 500 to 1000. O.R. is not reached.
    const Case cases[] = {
        {"a cent short", {"5000.00", "2999.99", "1500.00", "500.00"}, "10000", "", false,
         {"5000.00", "3000.00", "1500.00", "500.00", "10000.00"}},
        {"too much", {"5000.00", "3000.50", "1500.00", "500.00"}, "6000", "4000", false,
         {"5000.00", "3000.00", "1500.00", "500.00", "10000.00"}},
        {"charged less than the package", {"5000.00", "2999.99", "1500.00", "500.00"}, "13000", "", false,
         {"5000.00", "2999.99", "1500.00", "500.00", "9999.99"}},
        {"switch 8", {"5000.00", "2999.99", "1500.00", "500.00"}, "10000", "", true,
         {"5000.00", "2999.99", "1500.00", "500.00", "9999.99"}},
        {"no case rate: no share at all", {"2000.00", "1000.00", "0.00", "0.00"}, "", "", false,
         {"0.00", "0.00", "0.00", "0.00", "0.00"}},
        {"more to take off than Drugs holds: the rows in their order", {"5000.00", "500.00", "1500.00", "500.00"}, "6000",
         "", false, {"4000.00", "0.00", "1500.00", "500.00", "6000.00"}},
        {"more to add than Drugs' charge holds: the rows in their order, each up to its charge",
         {"1000.00", "3500.00", "500.00", "0.00"}, "10000", "", false,
         {"5000.00", "4000.00", "1000.00", "0.00", "10000.00"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CellGrid g = grid({"5000.00", "4000.00", "2000.00", "1000.00"}, c.medicare);
        // The adjustment depends on this TOTAL cell, which the recompute does not fill. At
        // 12000.00 it is above a package of 10000 and the shares move; against 13000 they stay.
        g.setText(5, 1, QStringLiteral("12000.00"));
        g.row = 0;
        RecomputeInputs in = packages(c.first, c.second);
        in.skipAdjustment = c.skip;
        recomputeGrid(g, inPatient(), in);
        EXPECT_EQ(column(g, 2, 1, 5), c.after);
        for (int r = 1; r <= 4; ++r) {
            // Only rows whose share moved are checked. The Patient cells start empty here, so a
            // row that was not moved need not add up to its charge.
            if (g.text(r, 2) != c.medicare[r - 1]) {
                EXPECT_EQ(g.number(r, 2) + g.number(r, 3), g.number(r, 1)) << "row " << r << " moved adds up";
            }
        }
        EXPECT_EQ(g.text(2, 4), QString()) << "the adjustment leaves the Drugs row's Actual cell";
    }
}

// After a run every TOTAL cell is the sum of the cells it totals, the
// Patient column recomputed and the top-up row adjusted included; the
// top-up cell keeps the column's mask, and no share goes below 0 or above
// its charge.
TEST(RecomputeGrid, TotalsAddTheRowsAsTheyEnd)
{
    struct Case {
        const char *name;
        const WindowRules &rules;
        QStringList actual, medicare;
        const char *package;
        // The expected share on the top-up row. In the third case the shares are 14500 against
        // 15000, so Drugs goes from 4000 to 4500.00. For the visit 3000 is missing:
        // Xray/Lab/Others stops at its charge of 3000.00 and Drugs takes the remaining 2000.
        const char *topUp;
    };
    const Case cases[] = {
        {"no case rate yet", inPatient(), {"20000.00", "8500.00", "3000.00", "0.00"}, {"0.00", "2000.00", "0.00", "0.00"},
         "", "0.00"},
        // The insurer's total brought to 0 by taking the other row's share off.
        {"no case rate, a share on another row", inPatient(), {"20000.00", "8500.00", "3000.00", "0.00"},
         {"0.00", "0.00", "6500.00", "0.00"}, "", "0.00"},
        {"a case rate topped up", inPatient(), {"20000.00", "8500.00", "3000.00", "0.00"},
         {"9000.00", "4000.00", "1500.00", "0.00"}, "15000", "4500.00"},
        {"an out-patient visit", outPatient(), {"5000.00", "3000.00", "2000.00"}, {"1000.00", "2000.00", "2000.00"}, "8000",
         "3000.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CellGrid g = grid(c.actual, c.medicare, c.rules);
        // The total charge is worked out from the case's rows and put in the TOTAL cell, since the
        // recompute compares it with the case rate but does not write it.
        double actual = 0;
        for (const QString &a : c.actual)
            actual += a.toDouble();
        g.setText(c.rules.totalRow, 1, QString::number(actual, 'f', 2));
        g.row = 0;
        RecomputeInputs in = packages(c.package);
        // Yes together with the patient setting has the Patient column computed in both windows,
        // so its total is checked over computed cells.
        in.hospClaimYes = true;
        in.patientAutomaticCompute = true;
        recomputeGrid(g, c.rules, in);
        EXPECT_EQ(g.text(c.rules.topUpRow, 2), QString::fromLatin1(c.topUp));
        // The bound comes from the rules, so the same loop covers four charge rows for an
        // in-patient and three for a visit, and leaves TOTAL out.
        for (int r = 1; r < c.rules.totalRow; ++r) {
            EXPECT_GE(g.number(r, 2), 0) << "row " << r;
            EXPECT_LE(g.number(r, 2), g.number(r, 1)) << "row " << r;
        }
        // The sum is taken from the cells as they stand after the run. A total written before the
        // adjustment moved a share would differ from it.
        for (int col : {2, 3}) {
            double sum = 0;
            for (int r = 1; r < c.rules.totalRow; ++r)
                sum += g.number(r, col);
            EXPECT_EQ(g.text(c.rules.totalRow, col), QString::number(sum, 'f', 2)) << "column " << col;
        }
    }
}

// The Actual column holds the compensable charges, which cap the shares:
// a recompute under a case rate, of every schedule, leaves the current
// row's share in its Medicare cell, and totals the column in its own format.
TEST(RecomputeGrid, TheActualColumnKeepsItsChargesInItsFormat)
{
    struct Case {
        const char *name;
        const WindowRules &rules;
        bool oldSchedule;
    };
    const Case cases[] = {{"in-patient", inPatient(), false},
                          {"out-patient", outPatient(), false},
                          {"old schedule", inPatient(), true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The shares add up to 1400, the same as the case rate given below, so there is no
        // difference to bring onto any row.
        CellGrid g = grid({"1000.00", "2500.00", "0.00"}, {"800.00", "600.00", ""}, c.rules);
        // The thousands separators are part of the check: the cells must keep them, and the total
        // must both read them and be written with them, 1,000.00 + 1,900.00 = 2,900.00. The empty
        // third cell adds nothing.
        const QStringList charges{"1,000.00", "1,900.00", ""};
        for (int r = 1; r <= 3; ++r)
            g.setText(r, 4, charges[r - 1]);
        // The current cell is the Medicare share of row 2. A recompute that copied the current
        // row's share into column 4 would put 600.00 over 1,900.00.
        g.row = 2;
        g.col = 2;
        // The old schedule has its own recompute, which takes no case rates; the expected result
        // for column 4 is the same.
        if (c.oldSchedule)
            recomputeOldSchedule(g, c.rules);
        else
            recomputeGrid(g, c.rules, packages("1400"));
        EXPECT_EQ(column(g, 4, 1, 3), charges) << "no share in the Actual column";
        EXPECT_EQ(g.text(c.rules.totalRow, 4), QStringLiteral("2,900.00"));
    }
}

// ---------------------------------------------------------------------------
// The out-patient window's grid: Drugs, Xray/Lab/Others and O.R., TOTAL in row 4.
// ---------------------------------------------------------------------------

namespace {

CellGrid visitGrid(const QStringList &actual, const QStringList &medicare = {})
{
    return grid(actual, medicare, outPatient());
}

} // namespace

TEST(ComputeGridLayout, TheOutPatientGrid)
{
    const CellGrid g = visitGrid({});
    EXPECT_EQ(g.rows(), 5);
    // Five columns against the in-patient's eight: the out-patient grid ends with Actual, column
    // 4, and has no Refund column.
    EXPECT_EQ(g.cols(), 5);
    EXPECT_EQ(column(g, 0, 0, 4), (QStringList{"Category ", "Drugs", "Xray/Lab/Others", "O.R.", "TOTAL:"}));
    EXPECT_EQ(g.text(0, 4), QStringLiteral("Actual"));
    EXPECT_EQ(g.colWidths[0], 2400);
    EXPECT_EQ(g.colWidths[4], 1200);
    EXPECT_TRUE(g.isColLocked(1));
    EXPECT_TRUE(g.isColLocked(4));
    EXPECT_TRUE(g.isRowLocked(4));
    EXPECT_EQ(g.colMaxLength, (std::vector<int>{0, 0, 12, 12, 12}));
}

// The out-patient window's examples of the case-rate split over its three rows.
TEST(ProportionalSplit, TheOutPatientExamples)
{
    struct Case {
        const char *name;
        QStringList actual;
        double share;
        QStringList parts;
        double spread;
    };
    // In the last case the share 1.005 is first brought to 1.01. A third of that is 0.337, so two
    // rows get 0.34 and the last takes the 0.33 left. The amount returned is 1.01, not the share
    // passed in.
    const Case cases[] = {
        {"in proportion", {"100.00", "200.00", "300.00"}, 300, {"50.00", "100.00", "150.00"}, 300},
        {"the whole", {"1.00", "1.00", "1.00"}, 3, {"1.00", "1.00", "1.00"}, 3},
        {"a row without a charge last", {"2.00", "1.00", "0.00"}, 3, {"2.00", "1.00", "0.00"}, 3},
        {"a share above the charges", {"33.33", "33.33", "33.34"}, 150, {"33.33", "33.33", "33.34"}, 100},
        {"thirds", {"1.00", "1.00", "1.00"}, 1, {"0.33", "0.33", "0.34"}, 1},
        {"a share with part of a centavo: to the centavo", {"1.00", "1.00", "1.00"}, 1.005, {"0.34", "0.34", "0.33"},
         1.01},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CellGrid g = visitGrid(c.actual);
        const num::Currency spread = proportionalSplit(g, {1, 2, 3}, num::Currency::fromDouble(c.share));
        EXPECT_EQ(column(g, 2, 1, 3), c.parts);
        EXPECT_EQ(column(g, 4, 1, 3), (QStringList{"", "", ""})) << "the Actual column takes no part";
        EXPECT_EQ(spread, num::Currency::fromDouble(c.spread));
        expectWhole(g, c.actual, 1, spread);
        EXPECT_EQ(g.text(4, 2), QString()) << "the TOTAL row is the recompute's";
    }

    // Charges of 0: the split leaves the grid as it is.
    CellGrid zero = visitGrid({"0.00", "0.00", "0.00"}, {"10.00", "20", "abc"});
    // The old texts "20" and "abc" show that the cells are not even rewritten in the amount
    // format.
    EXPECT_EQ(proportionalSplit(zero, {1, 2, 3}, num::Currency::fromWhole(500)), num::Currency());
    EXPECT_EQ(column(zero, 2, 1, 3), (QStringList{"10.00", "20", "abc"})) << "no part written";
    EXPECT_EQ(column(zero, 4, 1, 3), (QStringList{"", "", ""}));
}

// The out-patient visit's top-up row is Xray/Lab/Others: the difference
// goes there first, up to its charge or down to 0, then to the Drugs row.
TEST(RecomputeGrid, TheOutPatientTopUp)
{
    struct Case {
        const char *name;
        QStringList medicare;
        const char *actualTotal;
        bool skip;
        QStringList after; // the Medicare column, TOTAL row included
    };
    // First case: shares of 5000 against 8000 lack 3000; row 2 rises by 1000 to its charge and
    // Drugs by 2000. Second: 2000 too much, all taken from row 2. In the third the charge rows
    // still add up to 10000, but the TOTAL cell says 8000.00, and that cell decides: equal to the
    // case rate is not above it, so nothing moves.
    const Case cases[] = {
        {"short of the share: Xray/Lab/Others up to its charge, the rest on the Drugs row",
         {"1000.00", "2000.00", "2000.00"}, "10000.00", false, {"3000.00", "3000.00", "2000.00", "8000.00"}},
        {"above the share", {"5000.00", "3000.00", "2000.00"}, "10000.00", false,
         {"5000.00", "1000.00", "2000.00", "8000.00"}},
        {"charged no more than the share", {"1000.00", "2000.00", "2000.00"}, "8000.00", false,
         {"1000.00", "2000.00", "2000.00", "5000.00"}},
        {"switch 8", {"1000.00", "2000.00", "2000.00"}, "10000.00", true, {"1000.00", "2000.00", "2000.00", "5000.00"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CellGrid g = visitGrid({"5000.00", "3000.00", "2000.00"}, c.medicare);
        g.setText(4, 1, QString::fromLatin1(c.actualTotal));
        g.row = 0;
        RecomputeInputs in = packages("8000");
        in.skipAdjustment = c.skip;
        recomputeGrid(g, outPatient(), in);
        // The default last row, 4, is the TOTAL row of this grid, so the fourth text compared is
        // the column's total.
        EXPECT_EQ(column(g, 2), c.after);
    }
}

// The Patient column follows isAllowPatientAutomaticCompute alone, whatever
// the Hosp Claim answer; its total adds the cells as they end.
TEST(RecomputeGrid, TheOutPatientPatientColumn)
{
    struct Case {
        bool yes, patientAuto, directAuto;
    };
    // The second and fourth cases answer No. The second is computed here, though the same settings
    // leave an in-patient's column alone, and the fourth is not, though the direct setting is on.
    const Case cases[] = {{true, true, false}, {false, true, false}, {true, false, true}, {false, false, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("Yes %1, patient %2, direct %3").arg(c.yes).arg(c.patientAuto).arg(c.directAuto).toStdString());
        CellGrid g = visitGrid({"1000.00", "500.00", "250.00"}, {"600.00", "500.00", "0.00"});
        for (int r = 1; r <= 3; ++r)
            g.setText(r, 3, QStringLiteral("7.00"));
        // There is no case rate, yet the shares of 600.00 and 500.00 must survive for the expected
        // 400.00 and 0.00. The TOTAL cell of column 1 is empty, so no charge stands above the case
        // rate and nothing is taken off.
        RecomputeInputs in = packages("");
        in.hospClaimYes = c.yes;
        in.patientAutomaticCompute = c.patientAuto;
        in.directAutomaticCompute = c.directAuto;
        recomputeGrid(g, outPatient(), in);
        EXPECT_EQ(column(g, 3, 1, 3), c.patientAuto ? (QStringList{"400.00", "0.00", "250.00"})
                                                     : (QStringList{"7.00", "7.00", "7.00"}));
        // The total follows the cells shown, computed or not: 400 + 0 + 250 = 650.00, or three
        // times 7.00 = 21.00.
        EXPECT_EQ(g.text(4, 3), QLatin1String(c.patientAuto ? "650.00" : "21.00"));
    }
}
