// The split of an insurer amount over the charge rows and the computation
// grid's recompute, on grids without a database.
#include "computation/ComputeGrid.h"
#include "computation/Split.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::computation;

namespace {

const WindowRules &inPatient() { return rulesOf(ComputationWindow::InPatientACR); }
const WindowRules &outPatient() { return rulesOf(ComputationWindow::OutPatientACR); }

// A window's grid (the in-patient's unless told) with the actual charges of
// the rows from 1 (and, when given, the Medicare cells).
CellGrid grid(const QStringList &actual, const QStringList &medicare = {}, const WindowRules &rules = inPatient())
{
    CellGrid g;
    setUpComputeGrid(g, rules, 7200);
    for (int r = 0; r < actual.size(); ++r)
        g.setText(r + 1, 1, actual[r]);
    for (int r = 0; r < medicare.size(); ++r)
        g.setText(r + 1, 2, medicare[r]);
    return g;
}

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
    EXPECT_TRUE(g.isColLocked(1));
    EXPECT_TRUE(g.isColLocked(4));
    EXPECT_FALSE(g.isColLocked(2));
    EXPECT_TRUE(g.isRowLocked(5));
    EXPECT_EQ(g.colMaxLength[5], 12);
}

// The examples of the proportional split, by kind.
TEST(ProportionalSplit, ExamplesOfTheRule)
{
    struct Case {
        const char *name;
        QStringList actual;
        double share;
        QStringList parts;
        int passes;
        int precision;
        double sum;
    };
    const Case cases[] = {
        {"one pass at two decimals", {"5000.00", "3000.00", "1500.00", "500.00"}, 8000,
         {"4000.00", "2400.00", "1200.00", "400.00"}, 1, 2, 8000},
        {"uneven charges", {"2345.67", "8765.43", "1234.56", "0.00"}, 7500, {"1425.00", "5325.00", "750.00", "0.00"}, 1, 2,
         7500},
        // 0.125 and 0.375 go to the even neighbour; the second part is above
        // its charge, which makes the third row's ratio finer.
        {"halves to even", {"125.00", "375.00", "500.00", "0.00"}, 1000, {"120.00", "380.00", "500.00", "0.00"}, 1, 3,
         1000},
        // Thirds never add up: the pass at 22 decimals ends it a cent short.
        {"thirds", {"1000.00", "1000.00", "1000.00", "0.00"}, 1000, {"333.33", "333.33", "333.33", "0.00"}, 21, 22,
         999.99},
        {"thirds of the whole", {"1000.00", "1000.00", "1000.00", "0.00"}, 3000, {"1000.00", "1000.00", "1000.00", "0.00"},
         5, 6, 3000},
        // A share above the charges splits the charges.
        {"share above the charges", {"1000.00", "1000.00", "1000.00", "0.00"}, 5000,
         {"1000.00", "1000.00", "1000.00", "0.00"}, 5, 6, 3000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CellGrid g = grid(c.actual);
        const SplitOutcome out = proportionalSplit(g, {1, 2, 3, 4}, num::Currency::fromDouble(c.share), SplitKind::CaseRate);
        EXPECT_EQ(column(g, 2), c.parts);
        EXPECT_EQ(column(g, 4), c.parts) << "the Actual column takes the parts too";
        EXPECT_EQ(out.passes, c.passes);
        EXPECT_EQ(out.precision, c.precision);
        EXPECT_EQ(out.partsSum, num::Currency::fromDouble(c.sum));
    }
}

TEST(ProportionalSplit, NothingToDivideAndChargesThatAreNoNumbers)
{
    CellGrid zero = grid({"0.00", "0.00", "0.00", "0.00"}, {"1.00", "2.00", "3.00", "4.00"});
    EXPECT_EQ(proportionalSplit(zero, {1, 2, 3, 4}, num::Currency::fromWhole(500), SplitKind::CaseRate).passes, 0);
    EXPECT_EQ(column(zero, 2), (QStringList{"1.00", "2.00", "3.00", "4.00"}));

    CellGrid empty = grid({"100.00", "", "50.00", "0.00"});
    EXPECT_THROW(proportionalSplit(empty, {1, 2, 3, 4}, num::Currency::fromWhole(50), SplitKind::CaseRate), SplitError);
    EXPECT_EQ(column(empty, 2), (QStringList{"", "", "", ""})) << "nothing is written before the charges read";

    CellGrid nothing = grid({"100.00", "100.00", "0.00", "0.00"});
    const SplitOutcome out = proportionalSplit(nothing, {1, 2, 3, 4}, num::Currency(), SplitKind::CaseRate);
    EXPECT_EQ(out.passes, 1);
    EXPECT_EQ(column(nothing, 2), (QStringList{"0.00", "0.00", "0.00", "0.00"}));
}

// A manual part above its charge is computed again finer until it fits;
// only the row's last part counts, so a pass whose standing parts add up
// ends the split.
TEST(ProportionalSplit, ManualRowsComputedAgainCountTheirLastPartOnly)
{
    CellGrid g = grid({"9999.00", "375.00", "625.00", "0.00"});
    const SplitOutcome out = proportionalSplit(g, {2, 3, 4}, num::Currency::fromWhole(1000), SplitKind::Manual);
    EXPECT_EQ(column(g, 2, 2, 4), (QStringList{"375.00", "625.00", "0.00"}));
    EXPECT_EQ(g.text(1, 2), QString()) << "room and board is not split";
    EXPECT_EQ(out.partsSum, num::Currency::fromWhole(1000));
    EXPECT_EQ(out.passes, 1) << "the 380.00 first written for the drugs is not counted";
    EXPECT_EQ(out.precision, 3);

}

namespace {

RecomputeInputs packages(const char *first, const char *second = "", const char *firstId = "43")
{
    RecomputeInputs in;
    in.firstPackageAmount = QString::fromLatin1(first);
    in.secondPackageAmount = QString::fromLatin1(second);
    in.firstPackageID = QString::fromLatin1(firstId);
    return in;
}

} // namespace

TEST(RecomputeGrid, TotalsAddEachCellRoundedToTheCent)
{
    CellGrid g = grid({"1000.00", "500.00", "", "0.00"}, {"100.005", "200.004", "", "abc"});
    g.setText(1, 3, QStringLiteral("0.005"));
    g.setText(2, 3, QStringLiteral("0.005"));
    g.row = 0;
    recomputeGrid(g, inPatient(), packages("", "", "1"));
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
    const Case cases[] = {
        {true, true, false, true},  {true, false, true, false}, {false, false, true, true},
        {false, true, false, false}, {true, true, true, true},   {false, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("Yes %1, patient %2, direct %3").arg(c.yes).arg(c.patientAuto).arg(c.directAuto).toStdString());
        CellGrid g = grid({"1000.00", "500.00", "250.00", "0.00"}, {"600.00", "500.00", "0.00", "0.00"});
        for (int r = 1; r <= 4; ++r)
            g.setText(r, 3, QStringLiteral("7.00"));
        RecomputeInputs in = packages("", "", "1");
        in.hospClaimYes = c.yes;
        in.patientAutomaticCompute = c.patientAuto;
        in.directAutomaticCompute = c.directAuto;
        in.skipAdjustment = true;
        recomputeGrid(g, inPatient(), in);
        EXPECT_EQ(column(g, 3), c.computed ? (QStringList{"400.00", "0.00", "250.00", "0.00"})
                                            : (QStringList{"7.00", "7.00", "7.00", "7.00"}));
        EXPECT_EQ(g.text(5, 3), QLatin1String(c.computed ? "650.00" : "28.00")) << "the total adds the Patient cells shown";
    }
}

// The insurer's total brought onto the case rates' total on the Drugs row,
// when the hospital charged more than that.
TEST(RecomputeGrid, PackageTotalAdjustment)
{
    struct Case {
        const char *name;
        QStringList medicare;
        const char *first;
        const char *second;
        bool skip;
        const char *drugs;
        const char *total;
    };
    const Case cases[] = {
        {"a cent short", {"5000.00", "2999.99", "1500.00", "500.00"}, "10000", "", false, "3000.00", "10000.00"},
        {"too much", {"5000.00", "3000.50", "1500.00", "500.00"}, "6000", "4000", false, "3000.00", "10000.00"},
        {"charged less than the package", {"5000.00", "2999.99", "1500.00", "500.00"}, "13000", "", false, "2999.99",
         "9999.99"},
        {"switch 8", {"5000.00", "2999.99", "1500.00", "500.00"}, "10000", "", true, "2999.99", "9999.99"},
        {"no case rate", {"2000.00", "1000.00", "0.00", "0.00"}, "", "", false, "-2000.00", "0.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CellGrid g = grid({"5000.00", "4000.00", "2000.00", "1000.00"}, c.medicare);
        g.setText(5, 1, QStringLiteral("12000.00"));
        g.row = 0;
        RecomputeInputs in = packages(c.first, c.second);
        in.skipAdjustment = c.skip;
        recomputeGrid(g, inPatient(), in);
        EXPECT_EQ(g.text(2, 2), QString::fromLatin1(c.drugs));
        EXPECT_EQ(g.text(5, 2), QString::fromLatin1(c.total));
        EXPECT_EQ(g.text(2, 4), QString()) << "the adjustment leaves the Drugs row's Actual cell";
    }
}

// After a run every TOTAL cell is the sum of the cells it totals, the
// Patient column recomputed and the top-up row adjusted included; the
// top-up cell keeps the column's mask, a negative share too.
TEST(RecomputeGrid, TotalsAddTheRowsAsTheyEnd)
{
    struct Case {
        const char *name;
        const WindowRules &rules;
        QStringList actual, medicare;
        const char *package;
        const char *topUp;
    };
    const Case cases[] = {
        {"no case rate yet", inPatient(), {"20000.00", "8500.00", "3000.00", "0.00"}, {"0.00", "2000.00", "0.00", "0.00"},
         "", "0.00"},
        // The insurer's total brought to 0 through a negative Drugs share.
        {"no case rate, a share on another row", inPatient(), {"20000.00", "8500.00", "3000.00", "0.00"},
         {"0.00", "0.00", "6500.00", "0.00"}, "", "-6500.00"},
        {"a case rate topped up", inPatient(), {"20000.00", "8500.00", "3000.00", "0.00"},
         {"9000.00", "4000.00", "1500.00", "0.00"}, "15000", "4500.00"},
        {"an out-patient visit", outPatient(), {"5000.00", "3000.00", "2000.00"}, {"1000.00", "2000.00", "3000.00"}, "8000",
         "4000.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CellGrid g = grid(c.actual, c.medicare, c.rules);
        double actual = 0;
        for (const QString &a : c.actual)
            actual += a.toDouble();
        g.setText(c.rules.totalRow, 1, QString::number(actual, 'f', 2));
        g.row = 0;
        RecomputeInputs in = packages(c.package, "", *c.package ? "43" : "1");
        in.hospClaimYes = true;
        in.patientAutomaticCompute = true;
        recomputeGrid(g, c.rules, in);
        EXPECT_EQ(g.text(c.rules.topUpRow, 2), QString::fromLatin1(c.topUp));
        for (int col : {2, 3}) {
            double sum = 0;
            for (int r = 1; r < c.rules.totalRow; ++r)
                sum += g.number(r, col);
            EXPECT_EQ(g.text(c.rules.totalRow, col), QString::number(sum, 'f', 2)) << "column " << col;
        }
    }
}

TEST(RecomputeGrid, AFirstCaseRateCopiesTheCurrentRowsMedicareIntoActual)
{
    CellGrid g = grid({"100.00", "100.00", "0.00", "0.00"}, {"80.00", "60.00", "", ""});
    g.row = 2;
    recomputeGrid(g, inPatient(), packages("140"));
    EXPECT_EQ(g.text(2, 4), QStringLiteral("60.00"));
    EXPECT_EQ(g.text(1, 4), QString());
    g.setText(2, 4, QString());
    recomputeGrid(g, inPatient(), packages("140", "", "1"));
    EXPECT_EQ(g.text(2, 4), QString()) << "without a first case rate nothing is copied";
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
        int passes;
        int precision;
        double sum;
    };
    const Case cases[] = {
        {"one pass", {"100.00", "200.00", "300.00"}, 300, {"51.00", "99.00", "150.00"}, 1, 2, 300},
        // 0.99 three times, then 1.00 three times.
        {"a second pass", {"1.00", "1.00", "1.00"}, 3, {"1.00", "1.00", "1.00"}, 2, 3, 3},
        // 2.01 is above its 2.00: the next rows already use three decimals;
        // 3.01 misses and the pass at four decimals agrees.
        {"precision raised within a pass", {"2.00", "1.00", "0.00"}, 3, {"2.00", "1.00", "0.00"}, 2, 4, 3},
        // The share is capped at the charges: 99.00, 99.90, then 100.00.
        {"a share above the charges", {"33.33", "33.33", "33.34"}, 150, {"33.33", "33.33", "33.34"}, 3, 4, 100},
        // Thirds never agree: the pass at 22 decimals ends it.
        {"no agreement", {"1.00", "1.00", "1.00"}, 1, {"0.33", "0.33", "0.33"}, 21, 22, 0.99},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CellGrid g = visitGrid(c.actual);
        const SplitOutcome out = proportionalSplit(g, {1, 2, 3}, num::Currency::fromDouble(c.share), SplitKind::CaseRate);
        EXPECT_EQ(column(g, 2, 1, 3), c.parts);
        EXPECT_EQ(column(g, 4, 1, 3), c.parts);
        EXPECT_EQ(out.passes, c.passes);
        EXPECT_EQ(out.precision, c.precision);
        EXPECT_EQ(out.partsSum, num::Currency::fromDouble(c.sum));
        EXPECT_EQ(g.text(4, 2), QString()) << "the TOTAL row is the recompute's";
    }

    // Charges of 0: the case-rate split leaves the grid; the manual split,
    // passing over its failing steps, copies each Medicare text into Actual
    // after one pass.
    CellGrid zero = visitGrid({"0.00", "0.00", "0.00"}, {"10.00", "20", "abc"});
    EXPECT_EQ(proportionalSplit(zero, {1, 2, 3}, num::Currency::fromWhole(500), SplitKind::CaseRate).passes, 0);
    EXPECT_EQ(column(zero, 4, 1, 3), (QStringList{"", "", ""}));
    const SplitOutcome manual = proportionalSplit(zero, {1, 2, 3}, num::Currency::fromWhole(500), SplitKind::CaseRate, true);
    EXPECT_EQ(manual.passes, 1);
    EXPECT_EQ(manual.partsSum, num::Currency());
    EXPECT_EQ(column(zero, 2, 1, 3), (QStringList{"10.00", "20", "abc"})) << "no part written";
    EXPECT_EQ(column(zero, 4, 1, 3), (QStringList{"10.00", "20.00", "abc"}));
}

// The insurer's total topped up to the case rates' share on the
// Xray/Lab/Others row, when the hospital charged more than that share.
TEST(RecomputeGrid, TheOutPatientTopUp)
{
    struct Case {
        const char *name;
        QStringList medicare;
        const char *actualTotal;
        bool skip;
        const char *others;
        const char *total;
    };
    const Case cases[] = {
        {"short of the share", {"1000.00", "2000.00", "3000.00"}, "10000.00", false, "4000.00", "8000.00"},
        {"above the share", {"5000.00", "4000.00", "1000.00"}, "10000.00", false, "2000.00", "8000.00"},
        {"charged no more than the share", {"1000.00", "2000.00", "3000.00"}, "8000.00", false, "2000.00", "6000.00"},
        {"switch 8", {"1000.00", "2000.00", "3000.00"}, "10000.00", true, "2000.00", "6000.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CellGrid g = visitGrid({"5000.00", "3000.00", "2000.00"}, c.medicare);
        g.setText(4, 1, QString::fromLatin1(c.actualTotal));
        g.row = 0;
        RecomputeInputs in = packages("8000");
        in.skipAdjustment = c.skip;
        recomputeGrid(g, outPatient(), in);
        EXPECT_EQ(g.text(2, 2), QString::fromLatin1(c.others));
        EXPECT_EQ(g.text(4, 2), QString::fromLatin1(c.total));
        EXPECT_EQ(g.text(1, 2), c.medicare[0]) << "the Drugs row stays";
    }
}

// The Patient column follows isAllowPatientAutomaticCompute alone, whatever
// the Hosp Claim answer; its total adds the cells as they end.
TEST(RecomputeGrid, TheOutPatientPatientColumn)
{
    struct Case {
        bool yes, patientAuto, directAuto;
    };
    const Case cases[] = {{true, true, false}, {false, true, false}, {true, false, true}, {false, false, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("Yes %1, patient %2, direct %3").arg(c.yes).arg(c.patientAuto).arg(c.directAuto).toStdString());
        CellGrid g = visitGrid({"1000.00", "500.00", "250.00"}, {"600.00", "500.00", "0.00"});
        for (int r = 1; r <= 3; ++r)
            g.setText(r, 3, QStringLiteral("7.00"));
        RecomputeInputs in = packages("", "", "1");
        in.hospClaimYes = c.yes;
        in.patientAutomaticCompute = c.patientAuto;
        in.directAutomaticCompute = c.directAuto;
        recomputeGrid(g, outPatient(), in);
        EXPECT_EQ(column(g, 3, 1, 3), c.patientAuto ? (QStringList{"400.00", "0.00", "250.00"})
                                                     : (QStringList{"7.00", "7.00", "7.00"}));
        EXPECT_EQ(g.text(4, 3), QLatin1String(c.patientAuto ? "650.00" : "21.00"));
    }
}
