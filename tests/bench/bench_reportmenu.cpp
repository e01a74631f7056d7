// Benchmark: the report menu's preparations for the demo hospital's last
// month, against the month's admissions read bare on the same engine.
//
//   bench_reportmenu [runs] --sqlite DATA_FOLDER
//   bench_reportmenu [runs] --postgres SOCKET_FOLDER DATABASE
//
// The database must hold the demo hospital (tests/bench/report-menu.sh makes
// it on both engines and runs this).
//   bare        the month's admissions with their claim header and
//               computation, through the driver, every value of every row
//               read: the rows both preparations count;
//   summary     the monthly summary of activities' Generate: its five
//               statements and the total;
//   deductions  the daily deductions and claims of every membership type
//               for the month: the user's rows filled, then cleared.
// One warm-up run, then the median of the runs (default 5).
#include "common/Globals.h"
#include "platform/fmt/Format.h"
#include "reports/MonthlySummary.h"
#include "reports/ReportDialogRules.h"
#include "tests/bench/BenchSupport.h"

#include <cstdio>

using namespace cd;
using benchmark::runBare;
using benchmark::timeAgainstBare;

namespace {

void bench(db::Database &d, int runs)
{
    const QDate last = d.scalar(QStringLiteral("SELECT MAX(AdmDate) FROM Patient_Data.tbPatient")).toDateTime().date();
    if (!last.isValid())
        throw std::runtime_error("the database holds no admission: make the demo hospital first");
    const QDate first = QDate(last.year(), last.month(), 1).addMonths(-1);
    const QDate end = first.addMonths(1).addDays(-1);
    const db::Params month = {QDateTime(first, QTime(0, 0)), QDateTime(end.addDays(1), QTime(0, 0))};
    int rows = 0;
    const auto bare = [&] {
        rows = runBare(d,
                       QStringLiteral("SELECT a.IDNum, a.AdmDate, a.DcrDate, p.IDNum, p.MemberType, x.MedRoomBoard, "
                                      "x.MedDrug, x.MedOthers, x.MedOR FROM Patient_Data.tbPatient a "
                                      "LEFT JOIN Medicare.tbMedPatient p ON p.IDNum = a.IDNum "
                                      "LEFT JOIN Medicare.tbMedActual x ON x.IDNum = a.IDNum "
                                      "WHERE a.AdmDate >= ? AND a.AdmDate < ?"),
                       month);
    };
    const auto summary = [&] {
        reports::MonthlySummary s(end);
        if (!s.generate(d).ok())
            throw std::runtime_error("the monthly summary failed");
    };
    const reports::Generated deductions =
        reports::dailyDeductions(1, first, end, QStringLiteral("0"), QStringLiteral("BENCH"));
    const auto prepare = [&] {
        for (const reports::ProcedureCall &c : deductions.run.prepare)
            d.call(c.name, db::Params(c.args.begin(), c.args.end()));
        for (const reports::ProcedureCall &c : deductions.run.cleanup)
            d.call(c.name, db::Params(c.args.begin(), c.args.end()));
    };
    std::printf("report menu preparations for %s - %s: median of %d runs after one warm-up\n",
                qPrintable(reports::firstDayOfMonth(first)), qPrintable(reports::lastDayOfMonth(first)), runs);
    std::printf("  %-12s %8s %9s %9s %9s\n", "", "rows", "bare ms", "ms", "x bare");
    for (const auto &[name, work] : {std::pair<const char *, std::function<void()>>{"summary", summary},
                                     std::pair<const char *, std::function<void()>>{"deductions", prepare}}) {
        const auto m = timeAgainstBare(runs, bare, work);
        std::printf("  %-12s %8d %9.2f %9.2f %9.2f\n", name, rows, m.bare, m.core, m.bare > 0 ? m.core / m.bare : 0.0);
    }
}

} // namespace

int main(int argc, char **argv)
{
    return benchmark::runOnDemo(argc, argv, "bench_reportmenu",
                                [](std::unique_ptr<db::Database> d, const benchmark::DemoDatabase &demo) {
                                    std::printf("on %s\n", demo.engine());
                                    bench(*d, demo.runs);
                                    resetGlobals();
                                });
}
