// Benchmark: loading each of the main window's patient lists on the demo
// hospital, against the same statement run bare on the same engine.
//
//   bench_mainwindow [runs] --sqlite DATA_FOLDER
//   bench_mainwindow [runs] --postgres SOCKET_FOLDER DATABASE
//
// The database must hold the demo hospital (claimsdesk --create-demo;
// tests/bench/main-window-lists.sh makes both and runs this). For each list:
//   bare   the list's statement through the driver, every value of every row
//          read, nothing else;
//   list   what the window does when the list loads: the claim record
//          component or the list procedure, the rows put into the grid with
//          their header, and the marks of the claims' status (the Discharge
//          list also loads the first patient's confinements).
// A name search prints the plan of its statement.
// One warm-up run, then the median of the runs (default 5).
#include "mainwindow/MainRules.h"
#include "mainwindow/ui/PatientLists.h"
#include "platform/components/ClaimRecord.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/ui/ListGrid.h"
#include "procedures/MainWindowLists.h"
#include "tests/bench/BenchSupport.h"

#include <QApplication>
#include <cstdio>
#include <functional>

using namespace cd;
using namespace cd::mainwin;
using benchmark::median;
using benchmark::msSince;
using benchmark::runBare;

namespace {

struct Case {
    const char *name;
    Tab tab;
    ListFilters filters;
    std::function<std::pair<QString, db::Params>(db::Database &)> statement;
};

std::pair<QString, db::Params> fromClaimRecord(const ClaimRecord::ListQuery &q) { return {q.sql, q.params}; }
std::pair<QString, db::Params> fromProcedure(const mainlists::Statement &s) { return {s.sql, s.params}; }

void bench(db::Database &d, const char *engine, int runs)
{
    ClaimRecord claim;
    if (!claim.InitConnection([&d]() -> db::Database & { return d; }))
        throw std::runtime_error("the claim record component did not connect");
    const QDate today = d.serverNow().date();

    ListFilters all;
    all.search.clear();
    all.recent = 0;
    ListFilters past = all;
    past.registration = Registration::Past;
    ListFilters recent = all;
    recent.recent = 1;
    ListFilters byName = all;
    byName.search = QStringLiteral("SANTOS");
    ListFilters paid = all;
    paid.withPayments = 1;

    const std::vector<Case> cases = {
        {"In-Patient, all currently confined", Tab::InPatient, all,
         [](db::Database &db) { return fromClaimRecord(ClaimRecord::inPatientsQuery(db.sql(), {})); }},
        {"Out-Patient, past visits, all", Tab::OutPatient, past,
         [today](db::Database &db) { return fromClaimRecord(ClaimRecord::outPatientsQuery(db.sql(), {}, 2, 1, today)); }},
        {"Out-Patient, past visits, SANTOS", Tab::OutPatient, [&] { auto f = past; f.search = QStringLiteral("SANTOS"); return f; }(),
         [today](db::Database &db) {
             return fromClaimRecord(ClaimRecord::outPatientsQuery(db.sql(), QStringLiteral("SANTOS"), 2, 1, today));
         }},
        {"Discharge, all patients", Tab::Discharge, all,
         [](db::Database &db) { return fromClaimRecord(ClaimRecord::dischargedQuery(db.sql(), {}, 1)); }},
        {"Discharge, SANTOS", Tab::Discharge, byName,
         [](db::Database &db) { return fromClaimRecord(ClaimRecord::dischargedQuery(db.sql(), QStringLiteral("SANTOS"), 1)); }},
        {"Computed, in-patients, all", Tab::Computed, all,
         [](db::Database &db) {
             return fromProcedure(mainlists::computedStatement(db, mainlists::SearchBy::Name, {}, QStringLiteral("1"),
                                                               QStringLiteral("1"), QStringLiteral("0")));
         }},
        {"Computed, in-patients, today", Tab::Computed, recent,
         [](db::Database &db) {
             return fromProcedure(mainlists::computedStatement(db, mainlists::SearchBy::Name, {}, QStringLiteral("1"),
                                                               QStringLiteral("1"), QStringLiteral("1")));
         }},
        {"Computed, in-patients, SANTOS", Tab::Computed, byName,
         [](db::Database &db) {
             return fromProcedure(mainlists::computedStatement(db, mainlists::SearchBy::Name, QStringLiteral("SANTOS"),
                                                               QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0")));
         }},
        {"Posted, in-patients, all types, unpaid", Tab::Posted, all,
         [](db::Database &db) {
             return fromProcedure(mainlists::postedStatement(db, mainlists::SearchBy::Name, {}, 1, {}, QStringLiteral("1"), 0));
         }},
        {"Posted, in-patients, all types, paid", Tab::Posted, paid,
         [](db::Database &db) {
             return fromProcedure(mainlists::postedStatement(db, mainlists::SearchBy::Name, {}, 1, {}, QStringLiteral("1"), 1));
         }},
        {"Posted, in-patients, all types, paid, SANTOS", Tab::Posted, [&] { auto f = paid; f.search = QStringLiteral("SANTOS"); return f; }(),
         [](db::Database &db) {
             return fromProcedure(
                 mainlists::postedStatement(db, mainlists::SearchBy::Name, QStringLiteral("SANTOS"), 1, {}, QStringLiteral("1"), 1));
         }},
    };

    ui::ListGrid grid;
    ui::ListGrid subList;
    std::printf("main window lists on %s: median of %d runs after one warm-up\n", engine, runs);
    std::printf("  %-42s %7s %10s %10s %8s\n", "list", "rows", "bare ms", "list ms", "list/bare");
    for (const Case &c : cases) {
        const auto [sql, params] = c.statement(d);
        std::vector<double> bare, list, fetch, fill, marks;
        int rows = 0;
        for (int run = 0; run <= runs; ++run) {
            QElapsedTimer t;
            t.start();
            rows = runBare(d, sql, params);
            const double bareMs = msSince(t);

            t.restart();
            const db::Recordset rs = queryList(d, claim, c.tab, c.filters);
            const double fetchMs = msSince(t);
            QElapsedTimer part;
            part.start();
            showList(grid, c.tab, rs);
            const double fillMs = msSince(part);
            part.restart();
            if (c.tab == Tab::InPatient)
                markForm1(d, grid);
            else if (c.tab == Tab::Computed || c.tab == Tab::Posted)
                markClaimStates(grid, c.tab);
            else if (c.tab == Tab::Discharge)
                showSubList(subList, claim.SearchReceivables(grid.textMatrix(1, DischargeHospNumColumn)));
            const double marksMs = msSince(part);
            const double listMs = msSince(t);
            if (run == 0)
                continue;
            bare.push_back(bareMs);
            list.push_back(listMs);
            fetch.push_back(fetchMs);
            fill.push_back(fillMs);
            marks.push_back(marksMs);
        }
        const double b = median(bare), l = median(list);
        std::printf("  %-42s %7d %10.1f %10.1f %8.2f   (rows %.1f, grid %.1f, marks %.1f)\n", c.name, rows, b, l,
                    b > 0 ? l / b : 0.0, median(fetch), median(fill), median(marks));
        if (!c.filters.search.isEmpty()) // a name search: how its statement reaches the rows
            benchmark::printPlan(d, sql, params);
    }
}

} // namespace

int main(int argc, char **argv)
{
    return benchmark::runOnDemo(argc, argv, "bench_mainwindow",
                                [](std::unique_ptr<db::Database> d, const benchmark::DemoDatabase &demo) {
                                    bench(*d, demo.engine(), demo.runs);
                                });
}
