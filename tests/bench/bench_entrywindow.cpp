// Benchmark: opening the entry windows (All Case Rates, New schedule, old
// schedule, direct filing) on a saved claim of the demo hospital each,
// against the reads the opening makes run bare.
//
//   bench_entrywindow [runs] --sqlite DATA_FOLDER
//   bench_entrywindow [runs] --postgres SOCKET_FOLDER DATABASE
//
// The database must hold the demo hospital (tests/bench/entry-window.sh
// makes it and runs this). The All Case Rates claim is one entered in full:
// special considerations, physicians 3 and 4, cardiologists; the New
// schedule's one of its period with physicians 3 and 4; the old schedule's
// one of its period with a fifth physician.
//   window  the window created and loaded as the main window opens it (its
//           controls, grids, the load of every tab), then closed;
//   bare    the statements the opening ran, recorded as they ran, through
//           the driver alone, every value of every row read;
//   and what building the window's controls and closing it take alone.
// One warm-up run, then the median of the runs (default 5).
#include "common/Globals.h"
#include "common/HospitalSettings.h"
#include "entry/ui/DirectFiling.h"
#include "entry/ui/EntryACR.h"
#include "platform/ui/Windows.h"
#include "tests/bench/BenchSupport.h"
#include "tests/support/EntryComponents.h"

#include <QElapsedTimer>
#include <cstdio>

using namespace cd;
using benchmark::median;
using benchmark::msSince;

namespace {

// The program's state as start-up leaves it, on the demo's connection.
void startProgram(std::unique_ptr<db::Database> connection)
{
    Globals &g = globals();
    g.gUser = std::make_unique<CurrentUser>();
    g.gUser->employeecode = QStringLiteral("E001");
    g.gUser->setConnection(std::move(connection));
    db::Database &d = g.db();
    mdlMembers::LoadHospitalSettings(d);
    mdlMembers::LoadServerDate(d);
    modTemp::LoadHospitalInfo(d);
    modTemp::LoadActivatePhases(d);
    if (!test::connectEntryComponents())
        throw std::runtime_error("the components did not connect");
}

// Opens the window on the claim and closes it again.
template <class Window>
void openAndClose(const QString &key)
{
    auto &w = ui::instance<Window>();
    w.setIdNum(key);
    w.load();
    ui::unloadAll();
}

template <class Window>
void benchWindow(const QString &key, const char *engine, int runs)
{
    db::Database &d = globals().db();
    openAndClose<Window>(key);
    const std::vector<benchmark::Traced> statements = benchmark::traced(d, [&key] { openAndClose<Window>(key); });

    std::vector<double> bare, window;
    for (int run = 0; run <= runs; ++run) {
        QElapsedTimer t;
        t.start();
        benchmark::runBare(d, statements);
        const double bareMs = msSince(t);
        t.restart();
        openAndClose<Window>(key);
        const double windowMs = msSince(t);
        if (run == 0)
            continue;
        bare.push_back(bareMs);
        window.push_back(windowMs);
    }
    const double bm = median(bare), wm = median(window);
    std::printf("%s on %s on %s: median of %d runs after one warm-up\n", Window::staticMetaObject.className(),
                key.toLatin1().constData(), engine, runs);
    std::printf("  %10s %10s %10s %10s\n", "statements", "bare ms", "window ms", "window/bare");
    std::printf("  %10zu %10.2f %10.2f %10.2f\n", statements.size(), bm, wm, bm > 0 ? wm / bm : 0.0);
    // What building the controls and closing the window take of it.
    std::vector<double> build;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer t;
        t.start();
        ui::instance<Window>();
        ui::unloadAll();
        build.push_back(msSince(t));
    }
    std::printf("  of which the controls built and closed: %.2f ms\n", median(build));
}

void bench(std::unique_ptr<db::Database> connection, const char *engine, int runs)
{
    startProgram(std::move(connection));
    Globals &g = globals();
    db::Database &d = g.db();
    const QString acr =
        d.scalar(QStringLiteral("SELECT MIN(c.IDNum) FROM Medicare.tbMedClaimDoctor c "
                                "JOIN Medicare.tbMedConfinementInfo i ON i.IDNum = c.IDNum WHERE c.GridRow = 13"))
            .toString();
    const QString newer =
        d.scalar(QStringLiteral("SELECT MIN(c.IDNum) FROM Medicare.tbMedClaimDoctor c "
                                "JOIN Medicare.tbMedPatient p ON p.IDNum = c.IDNum "
                                "WHERE c.GridRow = 13 AND p.AdmDate >= ? AND p.AdmDate < ?"),
                 {g.settings.FormsImplementationDate, g.settings.ACRFormsImplementationDate})
            .toString();
    const QString older =
        d.scalar(QStringLiteral("SELECT MIN(c.IDNum) FROM Medicare.tbMedClaimDoctor c "
                                "JOIN Medicare.tbMedPatient p ON p.IDNum = c.IDNum "
                                "WHERE c.GridRow = 17 AND p.AdmDate < ?"),
                 {g.settings.FormsImplementationDate})
            .toString();
    // A saved direct filing.
    const QString direct =
        d.scalar(QStringLiteral("SELECT MIN(IDNum) FROM Medicare.tbMedPatient WHERE IDNum LIKE ?"), {QStringLiteral("9%D")})
            .toString();
    if (acr.isEmpty() || newer.isEmpty() || older.isEmpty() || direct.isEmpty())
        throw std::runtime_error("no claim entered in full: create the demo hospital first");
    benchWindow<frmEntryACR>(acr, engine, runs);
    benchWindow<frmEntry>(newer, engine, runs);
    benchWindow<frmOldEntry>(older, engine, runs);
    benchWindow<frmDirect>(direct, engine, runs);
}

} // namespace

int main(int argc, char **argv)
{
    return benchmark::runOnDemo(argc, argv, "bench_entrywindow",
                                [](std::unique_ptr<db::Database> d, const benchmark::DemoDatabase &demo) {
                                    bench(std::move(d), demo.engine(), demo.runs);
                                });
}
