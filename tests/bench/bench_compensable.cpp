// Benchmark: the windows over a claim's compensable items on the demo
// hospital, each against the statements it runs, run bare:
//   distribution  the list of a claim of 2,000 items with its pools (the
//                 opening), then the greedy fill and the save of every
//                 item's share in one unit;
//   allocation    the revenue centres and the items of the first (the
//                 opening), then each of the claim's two centres of 1,000
//                 items chosen, Auto Allocate and Save;
//   viewer        the compensable medicines' list opened, and the search at
//                 each keystroke of a word typed one letter at a time, the
//                 window's grid moving to the row found; against the
//                 list's statement run bare.
//
//   bench_compensable [runs] --sqlite DATA_FOLDER
//   bench_compensable [runs] --postgres SOCKET_FOLDER DATABASE
//
// The database must hold the demo hospital (tests/bench/compensable-items.sh
// makes it on both engines and runs this); the 2,000 items are added to one
// of its computed admissions. One warm-up run, then the median of the runs
// (default 5).
#include "computation/ManualComputation.h"
#include "computation/PhicDistribution.h"
#include "computation/ui/CompensableWindows.h"
#include "platform/ui/ListGrid.h"
#include "tests/bench/ComputationProgram.h"

#include <QLineEdit>
#include <cstdio>

using namespace cd;
using benchmark::Traced;

namespace {

constexpr int kItems = 2000;

// A computed admission of the demo with 2,000 more items on its bill, half
// drugs and half laboratory, every one not compensable.
QString bigClaim(db::Database &d)
{
    const QString key = d.scalar(QStringLiteral("SELECT MIN(c.IDNum) FROM Medicare.Medic_Compensable c "
                                                "JOIN Patient_Data.tbPatient p ON p.IDNum = c.IDNum"))
                            .toString();
    if (key.isEmpty())
        throw std::runtime_error("no computed admission with items: create the demo hospital first");
    db::Transaction t(d);
    for (int i = 1; i <= kItems; ++i) {
        const QString item = QStringLiteral("BX%1").arg(i, 4, 10, QChar(u'0'));
        const QString revenue = i % 2 ? QStringLiteral("PH") : QStringLiteral("LB");
        d.execute(QStringLiteral("INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, ItemID, Quantity, Amount) "
                                 "VALUES (?, ?, ?, 1, ?)"),
                  {key, revenue, item, 10.0 + i % 97});
        d.execute(QStringLiteral("INSERT INTO Medicare.Medic_Compensable (IDNum, Code, RevenueID, Position, "
                                 "isCompensable, isDistribute, PHICAmount) VALUES (?, ?, ?, ?, 0, 0, 0)"),
                  {key, item, revenue, i % 2 ? QStringLiteral("2") : QStringLiteral("3")});
    }
    d.execute(QStringLiteral("UPDATE Medicare.tbMedActual SET MedDrug = 40000, MedOthers = 30000 WHERE IDNum = ?"),
              {key});
    t.commit();
    return key;
}

void line(const char *what, int statements, const benchmark::Medians &m)
{
    std::printf("  %-40s %10d %10.2f %10.2f %9.2f\n", what, statements, m.bare, m.core, m.ratio());
}

void benchDistribution(db::Database &d, const QString &key, int runs)
{
    computation::PhicDistribution w(d, computation::DistributionWindow::PHICAmountNew);
    w.IdNum = key;
    w.approve = [](const QString &) { return true; };
    const auto open = [&] { w.Form_Load(); };
    const auto distribute = [&] {
        w.cmdDistribute_Click();
        if (!w.cmdSave_Click())
            throw std::runtime_error("the distribution was not saved");
    };
    const std::vector<Traced> opening = benchmark::traced(d, open);
    const std::vector<Traced> saving = benchmark::traced(d, distribute);
    std::printf("distribution of %d items of %s\n", w.grdPHICAmount.rows() - 1, key.toLatin1().constData());
    line("opening: list and pools", static_cast<int>(opening.size()),
         benchmark::timeAgainstBare(runs, [&] { benchmark::runBare(d, opening); }, open));
    line("opening, distribute and save", static_cast<int>(saving.size()),
         benchmark::timeAgainstBare(runs,
                                    [&] {
                                        benchmark::runBare(d, opening);
                                        benchmark::runBare(d, saving, true);
                                    },
                                    [&] {
                                        open();
                                        distribute();
                                    }));
}

void benchAllocation(db::Database &d, const QString &key, int runs)
{
    computation::ManualComputation w(d);
    w.IdNum = key;
    w.PackageID = d.scalar(QStringLiteral("SELECT COALESCE(PackageID, '1') FROM Medicare.tbMedActual WHERE IDNum = ?"),
                           {key})
                      .toString();
    if (w.PackageID == u"1")
        w.PackageID = QStringLiteral("2");
    w.Package = QStringLiteral("BENCH");
    w.PackageAmount = 10000000;
    const auto centre = [&w](const char *revenue) {
        for (int r = 1; r < w.grdRevenueCenters.rows(); ++r)
            if (w.grdRevenueCenters.text(r, 0) == QLatin1String(revenue))
                w.grdRevenueCenters_Click(r);
    };
    const auto open = [&] {
        w.Form_Load();
        centre("PH");
    };
    // Each centre of the big claim chosen, its items copied and saved.
    int items = 0;
    const auto save = [&] {
        items = 0;
        for (const char *revenue : {"PH", "LB"}) {
            centre(revenue);
            items += w.grdManualAllocation.rows() - 1;
            w.cmdAutoAllocate_Click();
            w.cmdSave_Click();
        }
    };
    // The saved package, so that the opening asks nothing.
    d.execute(QStringLiteral("UPDATE Medicare.tbMedActual SET PackageID = ? WHERE IDNum = ?"), {w.PackageID, key});
    const std::vector<Traced> opening = benchmark::traced(d, open);
    const std::vector<Traced> saving = benchmark::traced(d, save);
    std::printf("manual allocation over %d items of two revenue centres\n", items);
    line("opening: centres and items", static_cast<int>(opening.size()),
         benchmark::timeAgainstBare(runs, [&] { benchmark::runBare(d, opening); }, open));
    line("each centre: choose, auto allocate, save", static_cast<int>(saving.size()),
         benchmark::timeAgainstBare(runs, [&] { benchmark::runBare(d, saving, true); }, save));
}

void benchViewer(db::Database &d, int runs)
{
    std::vector<Traced> statement;
    {
        computation::CompensableMedicines core(d);
        statement = benchmark::traced(d, [&] { core.Form_Load(); });
    }
    const auto open = [] {
        ui::loaded<frmVwCompenseMed>();
        ui::instance<frmVwCompenseMed>().unload();
    };
    auto &viewer = ui::loaded<frmVwCompenseMed>();
    std::printf("compensable medicines: %d in the list\n", viewer.grdCompenseMed->rows() - 1);
    line("opening", static_cast<int>(statement.size()),
         benchmark::timeAgainstBare(runs, [&] { benchmark::runBare(d, statement); }, open));
    auto &w = ui::loaded<frmVwCompenseMed>();
    for (const char *word : {"PARACETAMOL 500 MG SYRUP", "VITAMIN K", "DR2"}) {
        const QString typed = QString::fromLatin1(word);
        std::vector<double> perKey;
        const benchmark::Medians m = benchmark::timeAgainstBare(
            runs, [&] { benchmark::runBare(d, statement); },
            [&] {
                QElapsedTimer t;
                t.start();
                for (qsizetype n = 1; n <= typed.size(); ++n)
                    w.txtSearch->setText(typed.left(n));
                perKey.push_back(benchmark::msSince(t) / static_cast<double>(typed.size()));
                w.txtSearch->clear();
            });
        line(QStringLiteral("per keystroke, \"%1\"").arg(typed).toLatin1().constData(), static_cast<int>(statement.size()),
             {m.bare, benchmark::median(perKey)});
    }
    w.unload();
}

void bench(db::Database &d, const char *engine, int runs)
{
    const QString key = bigClaim(d);
    std::printf("on %s: median of %d runs after one warm-up\n", engine, runs);
    std::printf("  %-40s %10s %10s %10s %9s\n", "", "statements", "bare ms", "window ms", "win/bare");
    benchDistribution(d, key, runs);
    benchAllocation(d, key, runs);
    benchViewer(d, runs);
}

} // namespace

int main(int argc, char **argv)
{
    return benchmark::runComputationBench(argc, argv, "bench_compensable", bench);
}
