// Benchmark: opening the in-patient and out-patient computation windows of
// the All Case Rates, of the New schedule and of the old schedule on demo
// claims, against the statements the opening runs, run bare.
//
//   bench_computation [runs] --sqlite DATA_FOLDER
//   bench_computation [runs] --postgres SOCKET_FOLDER DATABASE
//
// The database must hold the demo hospital (tests/bench/computation-window.sh
// makes it on both engines and runs this). Per window two claims of its
// period: an admission (visit) computed with a case rate or package (its
// saved package, doctors and amounts come back; the old schedule's, which
// has no package, one with doctors), and the latest one discharged and not
// computed yet.
//   bare    the statements the opening ran (its loading, the confinement
//           notices and the activation checks), recorded as they ran,
//           through the driver alone, every value of every row read;
//   core    the same opening through the window's core, without widgets;
//   window  what the clerk waits for: the window created, loaded, shown
//           from its core and through its first activation, then closed.
// One warm-up run, then the median of the runs (default 5). The prompts the
// opening shows (late submission, the yearly days) are answered at once.
#include "computation/CaseRateComputation.h"
#include "computation/ui/MedComputation.h"
#include "computation/ui/MedComputationACR.h"
#include "computation/ui/MedComputationNew.h"
#include "computation/ui/MedComputationOP.h"
#include "computation/ui/MedComputationOPACR.h"
#include "computation/ui/MedComputationOPNew.h"
#include "tests/bench/ComputationProgram.h"

#include <QElapsedTimer>
#include <cstdio>

using namespace cd;
using benchmark::median;
using benchmark::msSince;

namespace {

struct Traced {
    QString sql;
    db::Params params;
};

void openCore(db::Database &d, computation::ComputationWindow which, const QString &key)
{
    computation::CaseRateComputation core(d, which);
    core.IdNum = key;
    core.Form_Load();
    core.Form_Resize();
    core.Form_Activate();
}

template <class Window>
void openWindow(const QString &key)
{
    auto &w = ui::instance<Window>();
    w.IdNum = key;
    w.load();
    w.firstShowing();
    w.core()->blnNoExitPrompt = true;
    w.unload();
}

void openWindow(computation::ComputationWindow which, const QString &key)
{
    switch (which) {
    case computation::ComputationWindow::OutPatientACR:
        openWindow<frmMedComputationOPACR>(key);
        break;
    case computation::ComputationWindow::InPatientNew:
        openWindow<frmMedComputationNew>(key);
        break;
    case computation::ComputationWindow::OutPatientNew:
        openWindow<frmMedComputationOPNew>(key);
        break;
    case computation::ComputationWindow::InPatientOld:
        openWindow<frmMedComputation>(key);
        break;
    case computation::ComputationWindow::OutPatientOld:
        openWindow<frmMedComputationOP>(key);
        break;
    default:
        openWindow<frmMedComputationACR>(key);
        break;
    }
}

void bench(db::Database &d, const char *engine, int runs, computation::ComputationWindow which)
{
    const QVariant acr = d.scalar(QStringLiteral("SELECT ACRFormsImplementationDate FROM Medicare.tbMedHospital"));
    using computation::ComputationWindow;
    const bool newSchedule = which == ComputationWindow::InPatientNew || which == ComputationWindow::OutPatientNew;
    const bool oldSchedule = which == ComputationWindow::InPatientOld || which == ComputationWindow::OutPatientOld;
    const bool visits = which == ComputationWindow::OutPatientACR || which == ComputationWindow::OutPatientNew ||
                        which == ComputationWindow::OutPatientOld;
    const QString stays = visits ? QStringLiteral("Patient_Data.tbOutPatient") : QStringLiteral("Patient_Data.tbPatient");
    // The window's period: the old schedule's before the New schedule's
    // day, the New schedule's up to the All Case Rates day.
    const QString period = oldSchedule   ? QStringLiteral("p.AdmDate < (SELECT FormsImplementationDate FROM "
                                                          "Medicare.tbMedHospital)")
                           : newSchedule ? QStringLiteral("p.AdmDate >= (SELECT FormsImplementationDate FROM "
                                                          "Medicare.tbMedHospital) AND p.AdmDate < ?")
                                         : QStringLiteral("p.AdmDate > ?");
    // The old schedule's claims have no package: its computed claim is one
    // with doctors, whose fees and relative value come back too.
    const QString computed = oldSchedule ? QStringLiteral("EXISTS (SELECT 1 FROM Medicare.tbMedActualDoctor d "
                                                          "WHERE d.IdNum = a.IDNum)")
                                         : QStringLiteral("a.PackageID <> '1'");
    const db::Params periodParams = oldSchedule ? db::Params{} : db::Params{acr};
    const struct {
        const char *what;
        QString key;
    } claims[] = {
        {oldSchedule ? "computed, with doctors" : newSchedule ? "computed, with a package" : "computed, with a case rate",
         d.scalar(QStringLiteral("SELECT MIN(a.IDNum) FROM Medicare.tbMedActual a JOIN %1 p "
                                 "ON p.IDNum = a.IDNum WHERE %3 AND %2")
                      .arg(stays, period, computed),
                  periodParams)
             .toString()},
        {"not computed",
         d.scalar(QStringLiteral("SELECT MAX(p.IDNum) FROM %1 p WHERE p.DcrDate IS NOT NULL AND "
                                 "%2 AND NOT EXISTS (SELECT 1 FROM Medicare.tbMedActual a "
                                 "WHERE a.IDNum = p.IDNum)")
                      .arg(stays, period),
                  periodParams)
             .toString()},
    };
    std::printf("opening the %s %s computation on %s: median of %d runs after one warm-up\n",
                oldSchedule ? "old schedule's" : newSchedule ? "New schedule's" : "case-rate", visits ? "out-patient" : "in-patient", engine, runs);
    std::printf("  %-28s %-8s %10s %9s %9s %10s %9s %9s\n", "claim", "key", "statements", "bare ms", "core ms",
                "window ms", "core/bare", "win/bare");
    for (const auto &c : claims) {
        if (c.key.isEmpty()) {
            std::printf("  %-28s no such claim in this hospital\n", c.what);
            continue;
        }
        std::vector<Traced> statements;
        d.setTrace([&statements](const QString &sql, const db::Params &params) { statements.push_back({sql, params}); });
        openCore(d, which, c.key);
        d.setTrace({});
        std::vector<double> bare, core, window;
        for (int run = 0; run <= runs; ++run) {
            QElapsedTimer t;
            t.start();
            for (const Traced &s : statements)
                benchmark::runBare(d, s.sql, s.params);
            const double bareMs = msSince(t);
            t.restart();
            openCore(d, which, c.key);
            const double coreMs = msSince(t);
            t.restart();
            openWindow(which, c.key);
            const double windowMs = msSince(t);
            if (run == 0)
                continue;
            bare.push_back(bareMs);
            core.push_back(coreMs);
            window.push_back(windowMs);
        }
        const double b = median(bare), k = median(core), w = median(window);
        std::printf("  %-28s %-8s %10zu %9.2f %9.2f %10.2f %9.2f %9.2f\n", c.what, c.key.toLatin1().constData(),
                    statements.size(), b, k, w, b > 0 ? k / b : 0.0, b > 0 ? w / b : 0.0);
    }
}

} // namespace

int main(int argc, char **argv)
{
    return benchmark::runComputationBench(argc, argv, "bench_computation", [](db::Database &d, const char *engine, int runs) {
        bench(d, engine, runs, computation::ComputationWindow::InPatientACR);
        bench(d, engine, runs, computation::ComputationWindow::OutPatientACR);
        bench(d, engine, runs, computation::ComputationWindow::InPatientNew);
        bench(d, engine, runs, computation::ComputationWindow::OutPatientNew);
        bench(d, engine, runs, computation::ComputationWindow::InPatientOld);
        bench(d, engine, runs, computation::ComputationWindow::OutPatientOld);
    });
}
