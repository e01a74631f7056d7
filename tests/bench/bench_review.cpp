// Benchmark: the compensable-item review of a claim of 2,000 bill lines,
// through the review's core, against the statements it runs, run bare.
//
//   bench_review [runs] --sqlite DATA_FOLDER
//   bench_review [runs] --postgres SOCKET_FOLDER DATABASE
//
// The database must hold the demo hospital (tests/bench/review.sh makes it
// on both engines and runs this). A demo admission awaiting its
// computation is given 2,000 bill lines of the pharmacy, the laboratory
// and the room (taken out again at the end).
//   activate  ACTIVATE of the first review window: one insert per line and
//             the claim's compensable items rebuilt, in one unit, the
//             clerk's rows dropped before each run;
//   tag       one tag change of the department review: the line's rows
//             tagged or untagged with its allowed values, and the claim's
//             compensable items and its charge dump of 2,000 rows rebuilt,
//             in one unit, with the category's share written into the
//             computation;
//   bare      the statements each ran, recorded as they ran, through the
//             driver alone in one transaction, every value of every row read.
// One warm-up run, then the median of the runs (default 5).
#include "computation/Review.h"
#include "tests/bench/ComputationProgram.h"
#include "tests/computation/ReviewStandIn.h"

#include <cstdio>

using namespace cd;
using benchmark::Traced;

namespace {

constexpr int kLines = 2000;

void report(const char *what, size_t statements, const benchmark::Medians &m)
{
    std::printf("  %-9s %10zu %10.2f %10.2f %8.2f\n", what, statements, m.bare, m.core, m.ratio());
}

void bench(db::Database &d, const char *engine, int runs)
{
    const QString key = d.scalar(QStringLiteral("SELECT MIN(p.IDNum) FROM Patient_Data.tbPatient p WHERE p.DcrDate IS NOT NULL "
                                                "AND NOT EXISTS (SELECT 1 FROM Medicare.tbMedActual a WHERE a.IDNum = p.IDNum)"))
                            .toString();
    if (key.isEmpty())
        throw std::runtime_error("no admission awaiting its computation: create the demo hospital first");
    const auto clear = [&] {
        db::Transaction tx(d);
        for (const char *table : {"Medicare.Medic_DumpCompensable", "Medicare.Medic_Compensable", "Medicare.Medic_DumpCharges"})
            d.execute(QStringLiteral("DELETE FROM %1 WHERE IDNum = ?").arg(QLatin1String(table)), {key});
        d.execute(QStringLiteral("DELETE FROM Billing.tbBillDailyBill WHERE IDNum = ? AND RefNum LIKE 'BENCH-%'"), {key});
        tx.commit();
    };
    clear();
    {
        db::Transaction tx(d);
        static const char *const revenues[] = {"PH", "PH", "LB", "RA"};
        for (int i = 0; i < kLines; ++i)
            d.execute(QStringLiteral("INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, ItemID, RefNum, TransDate, "
                                     "Quantity, Amount) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                      {key, QString::fromLatin1(revenues[i % 4]), QStringLiteral("ITEM%1").arg(i % 97),
                       QStringLiteral("BENCH-%1").arg(i), QDateTime(QDate(2024, 3, 1), QTime(8, 0)).addSecs(i), 1 + i % 5,
                       100.0 + i});
        tx.commit();
    }
    std::printf("the review of %s with %d more lines on %s: median of %d runs after one warm-up\n",
                key.toLatin1().constData(), kLines, engine, runs);
    std::printf("  %-9s %10s %10s %10s %8s\n", "", "statements", "bare ms", "core ms", "core/bare");

    test::ComputationStandIn grid;
    // ACTIVATE of the first window, the clerk's rows dropped first.
    computation::Review first(d, computation::ReviewWindow::Slashing);
    first.IdNum = key;
    first.PatientType = QStringLiteral("INPATIENT");
    first.caller = &grid;
    first.Form_Load();
    const auto drop = [&] {
        d.execute(QStringLiteral("DELETE FROM Medicare.Medic_DumpCompensable WHERE IDNum = ?"), {key});
    };
    const auto activate = [&] {
        first.cmdActivate_Click();
    };
    drop();
    const std::vector<Traced> activation = benchmark::traced(d, activate);
    report("activate", activation.size(),
           benchmark::timeAgainstBare(
               runs,
               [&] {
                   drop();
                   benchmark::runBare(d, activation, true);
               },
               [&] {
                   drop();
                   activate();
               }));

    // One tag change of the department review, on a drug line.
    drop();
    computation::Review department(d, computation::ReviewWindow::SlashingNew);
    department.IdNum = key;
    department.PatientType = QStringLiteral("INPATIENT");
    department.Department = QStringLiteral("BILLING");
    department.caller = &grid;
    department.Form_Load();
    department.cmdActivate_Click();
    int drug = 1;
    while (drug < department.grdCompensable.rows() && department.grdCompensable.text(drug, computation::kPositionCol) != u"2")
        ++drug;
    const auto tag = [&] {
        department.grdCompensable.row = drug;
        department.grdCompensable_DblClick();
    };
    const std::vector<Traced> change = benchmark::traced(d, tag);
    report("tag", change.size(), benchmark::timeAgainstBare(runs, [&] { benchmark::runBare(d, change, true); }, tag));
    clear();
}

} // namespace

int main(int argc, char **argv)
{
    return benchmark::runComputationBench(argc, argv, "bench_review", bench);
}
