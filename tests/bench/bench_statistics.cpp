// Benchmark: the mandatory monthly hospital report's new-report load for the
// demo hospital's last month and for its last twelve months, against the
// period's discharges read bare on the same engine.
//
//   bench_statistics [runs] --sqlite DATA_FOLDER
//   bench_statistics [runs] --postgres SOCKET_FOLDER DATABASE
//
// The database must hold the demo hospital (tests/bench/hospital-statistics.sh
// makes it on both engines and runs this).
//   bare    the period's discharged admissions with their claim and principal
//           diagnosis, and their coded procedures, through the driver, every
//           value of every row read: the rows the report counts;
//   window  what the clerk waits for after Search: the window's new-report
//           load, the statistics procedures and the report data into the
//           eight grids;
//   saved   the same for the saved report (last month only, which the demo
//           saved).
// One warm-up run, then the median of the runs (default 5).
#include "common/Globals.h"
#include "platform/fmt/Format.h"
#include "platform/ui/DateControls.h"
#include "reports/ui/StatisticsWindows.h"
#include "tests/bench/BenchSupport.h"

#include <QElapsedTimer>
#include <cstdio>

using namespace cd;
using benchmark::median;
using benchmark::msSince;
using benchmark::runBare;

namespace {

int readDischarges(db::Database &d, const stats::Period &p)
{
    const db::Params range = {QVariant(p.start), QVariant(fmt::rangeEndTime(p.end))};
    return runBare(d,
                   QStringLiteral("SELECT p.IDNum, p.DcrDate, p.Condition, m.IDNum, d.ICDCode, d.ICDDescription "
                                  "FROM Patient_Data.tbPatient p "
                                  "LEFT JOIN Medicare.tbMedPatient m ON m.IDNum = p.IDNum "
                                  "LEFT JOIN Patient_Data.tbPatientDiagnosis d ON d.IDNum = p.IDNum AND d.DiagNum = 1 "
                                  "WHERE p.DcrDate >= ? AND p.DcrDate <= ?"),
                   range) +
           runBare(d,
                   QStringLiteral("SELECT x.IDNum, x.ICDCode, x.Description FROM Patient_Data.tbPatient p "
                                  "JOIN Patient_Data.tbPatientProcedure x ON x.IDNum = p.IDNum "
                                  "WHERE p.DcrDate >= ? AND p.DcrDate <= ?"),
                   range);
}

void bench(db::Database &d, int runs)
{
    // The month the demo saved is the month before its "today".
    const QDate saved =
        d.scalar(QStringLiteral("SELECT MAX(StartDate) FROM Medicare.tbMedStatisticsReport")).toDateTime().date();
    if (!saved.isValid())
        throw std::runtime_error("the database holds no saved report: make the demo hospital first");
    const QDate thisMonth = saved.addMonths(1);
    const struct {
        const char *name;
        stats::Period period;
        bool saved;
    } cases[] = {
        {"last month", {thisMonth.addMonths(-1), thisMonth.addDays(-1)}, true},
        {"last twelve months", {thisMonth.addMonths(-12), thisMonth.addDays(-1)}, false},
    };
    auto &w = ui::loaded<frmMandatory>();
    std::printf("mandatory report loads: median of %d runs after one warm-up\n", runs);
    std::printf("  %-22s %-24s %8s %9s %10s %9s %10s\n", "period", "", "rows", "bare ms", "window ms", "win/bare",
                "saved ms");
    for (const auto &c : cases) {
        w.dpStart->setValue(c.period.start);
        w.dpEndDate->setValue(c.period.end);
        std::vector<double> bare, window, saved;
        int rows = 0;
        for (int run = 0; run <= runs; ++run) {
            QElapsedTimer t;
            t.start();
            rows = readDischarges(d, c.period);
            const double bareMs = msSince(t);
            t.restart();
            w.LoadMandatoryData();
            const double windowMs = msSince(t);
            t.restart();
            if (c.saved)
                w.LoadMandatoryData_Exists();
            const double savedMs = msSince(t);
            if (run == 0)
                continue;
            bare.push_back(bareMs);
            window.push_back(windowMs);
            saved.push_back(savedMs);
        }
        const double b = median(bare), l = median(window);
        const QString span = c.period.startText() + QStringLiteral(" - ") + c.period.endText();
        std::printf("  %-22s %-24s %8d %9.2f %10.2f %9.2f", c.name, qPrintable(span), rows, b, l, b > 0 ? l / b : 0.0);
        if (c.saved)
            std::printf(" %10.2f", median(saved));
        std::printf("\n");
    }
    w.unload();
}

} // namespace

int main(int argc, char **argv)
{
    return benchmark::runOnDemo(argc, argv, "bench_statistics",
                                [](std::unique_ptr<db::Database> d, const benchmark::DemoDatabase &demo) {
                                    // The window runs on the logged-in user's connection.
                                    globals().gUser = std::make_unique<CurrentUser>();
                                    globals().gUser->setConnection(std::move(d));
                                    std::printf("on %s\n", demo.engine());
                                    bench(globals().db(), demo.runs);
                                    ui::unloadAll();
                                    resetGlobals();
                                });
}
