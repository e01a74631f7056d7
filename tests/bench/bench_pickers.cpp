// Benchmark: the pickers' searches by a typed name on the demo hospital
// (and follow-up's search of the claims with a Claim Form 1),
// against their statements run bare on the same engine, with the plan each
// statement runs by.
//
//   bench_pickers [runs] --sqlite DATA_FOLDER
//   bench_pickers [runs] --postgres SOCKET_FOLDER DATABASE
//
// The database must hold the demo hospital (tests/bench/picker-search.sh
// makes it and runs this). For each search: bare, the statements the search
// runs, through the driver, every value read; search, the search as the
// picker calls it. One warm-up run, then the median of the runs (default 5).
#include "admin/UserRights.h"
#include "tests/bench/BenchSupport.h"

#include <cstdio>

using namespace cd;
using benchmark::timeAgainstBare;

namespace {

struct Search {
    const char *name;
    std::function<db::Recordset(db::Database &)> run;
};

void bench(db::Database &d, const char *engine, int runs)
{
    const QString name = QStringLiteral("SANTOS");
    const QDate today = d.serverNow().date();
    const QString from = today.addYears(-1).toString(QStringLiteral("MM/dd/yyyy"));
    const QString to = today.toString(QStringLiteral("MM/dd/yyyy"));
    const std::vector<Search> searches = {
        {"Members (administration), SANTOS", [&](db::Database &db) { return db.call("Medicare..Medic_MembersList", {name}); }},
        {"Members (claim entry), SANTOS", [&](db::Database &db) { return db.call("Medicare..Medic_ListMembers", {name, QString()}); }},
        {"Employers, A", [](db::Database &db) { return db.call("Medicare..Medic_EmployersList", {QStringLiteral("A")}); }},
        {"Purging, last year, fully paid, SANTOS",
         [&](db::Database &db) { return db.call("Medicare..Medic_PatientLoadForPurging", {from, to, QStringLiteral("1"), name}); }},
        {"User rights' employees, S", [](db::Database &db) { return rights::loadEmployees(db, QStringLiteral("S")); }},
        {"Follow-up's claims with a Form 1, SANTOS",
         [&](db::Database &db) { return db.call("Medicare..Medic_SearchListWithPHIC", {name}); }},
    };
    std::printf("pickers' searches on %s: median of %d runs after one warm-up\n", engine, runs);
    std::printf("  %-44s %7s %10s %10s %8s\n", "search", "rows", "bare ms", "search ms", "ratio");
    for (const Search &s : searches) {
        int rows = 0;
        const auto statements = benchmark::traced(d, [&] { rows = s.run(d).recordCount(); });
        const auto m = timeAgainstBare(runs, [&] { benchmark::runBare(d, statements); }, [&] { s.run(d); });
        std::printf("  %-44s %7d %10.2f %10.2f %8.2f\n", s.name, rows, m.bare, m.core, m.ratio());
        for (const auto &st : statements)
            if (st.sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive))
                benchmark::printPlan(d, st.sql, st.params);
    }
}

} // namespace

int main(int argc, char **argv)
{
    return benchmark::runOnDemo(argc, argv, "bench_pickers",
                                [](std::unique_ptr<db::Database> d, const benchmark::DemoDatabase &demo) {
                                    bench(*d, demo.engine(), demo.runs);
                                });
}
