// Benchmark: saving a demo computation of ten doctors through the
// computation window's core, against the statements the save runs, run
// bare.
//
//   bench_computationsave [runs] --sqlite DATA_FOLDER
//   bench_computationsave [runs] --postgres SOCKET_FOLDER DATABASE
//
// The database must hold the demo hospital (tests/bench/computation-save.sh
// makes it on both engines and runs this). Two claims: the demo's All Case
// Rates admission awaiting its entry with doctors of every role, in the All
// Case Rates in-patient window, its New-schedule admission under a
// package with two of each role, in the New schedule's (no case-rate
// columns, no activity row), and its old-schedule operation of ten doctors
// or more in the old schedule's (no case rates, approval or activity row);
// a visit of each of the two schedules in its out-patient window. Each computation is opened in its window's
// core and its first ten doctors kept, with the statement of account and
// the review's non-compensable items of the settings on.
//   save   Save of the computation on screen (the same values each time:
//          the history row, then the computation, its case rates, types,
//          credit memo, late submission, statement of account, items and
//          the ten doctors' fees in one unit, and the activity row);
//   bare   the statements the save ran, recorded as they ran, through the
//          driver alone in one transaction, every value of every row read.
// One warm-up run, then the median of the runs (default 5).
#include "computation/CaseRateComputation.h"
#include "tests/bench/ComputationProgram.h"

#include <cstdio>

using namespace cd;
using benchmark::Traced;

namespace {

// Saves the claim's computation in the window's core, with its first ten
// doctors (a visit: all of them).
void bench(db::Database &d, const char *engine, int runs, computation::ComputationWindow which, const QString &key)
{
    if (key.isEmpty())
        throw std::runtime_error("no such computation: create the demo hospital first");
    HospitalSettings &settings = globals().settings;
    settings.isAllowSlashing = true;
    settings.SlashingForm = QStringLiteral("1");
    computation::CaseRateComputation w(d, which);
    w.IdNum = key;
    w.Form_Load();
    w.approve = [](const QString &) { return true; };
    const bool visit = w.rules().stay == computation::StayKind::Visit;
    if (!visit && w.geDoctor.rows() < 11)
        throw std::runtime_error("the claim has fewer than ten doctors");
    if (!visit)
        w.geDoctor.setRows(11);
    // The amounts the old case types' rates would have loaded.
    for (int r = 1; r <= w.rules().totalRow; ++r)
        for (int c = 1; c <= 3; ++c)
            if (w.geCompute.text(r, c).isEmpty())
                w.geCompute.setText(r, c, QStringLiteral("0.00"));
    const auto save = [&] {
        w.cmdSave_Click();
        if (!w.SavedEntry())
            throw std::runtime_error("the computation was not saved");
    };
    save();
    const std::vector<Traced> statements = benchmark::traced(d, save);
    std::printf("saving the %s computation of %s (doctors: %d) on %s: median of %d runs after one warm-up\n",
                w.rules().window.toLatin1().constData(), key.toLatin1().constData(), w.geDoctor.rows() - 1, engine,
                runs);
    // The bare statements are undone after: their history row would be
    // another save to the window, which then refuses its next.
    const auto bare = [&] {
        db::Transaction unit(d);
        benchmark::runBare(d, statements);
    };
    const benchmark::Medians m = benchmark::timeAgainstBare(runs, bare, save);
    std::printf("  %10s %10s %10s %8s\n", "statements", "bare ms", "core ms", "core/bare");
    std::printf("  %10zu %10.2f %10.2f %8.2f\n", statements.size(), m.bare, m.core, m.ratio());
}

} // namespace

int main(int argc, char **argv)
{
    return benchmark::runComputationBench(argc, argv, "bench_computationsave", [](db::Database &d, const char *engine,
                                                                                   int runs) {
        bench(d, engine, runs, computation::ComputationWindow::InPatientACR,
              d.scalar(QStringLiteral("SELECT MIN(a.IdNum) FROM Medicare.tbMedActualDoctor a "
                                      "JOIN Patient_Data.tbPatient p ON p.IDNum = a.IdNum "
                                      "WHERE COALESCE(p.Invoicenumber, '') = '' AND a.DocType = 'RT'"))
                  .toString());
        // The New schedule's claims were sent long ago: their endorsement is
        // taken off, so that every run saves.
        const QString period = QStringLiteral("p.AdmDate >= (SELECT FormsImplementationDate FROM Medicare.tbMedHospital) "
                                              "AND p.AdmDate < (SELECT ACRFormsImplementationDate FROM "
                                              "Medicare.tbMedHospital)");
        const QString admission =
            d.scalar(QStringLiteral("SELECT MIN(a.IdNum) FROM Medicare.tbMedActualDoctor a "
                                    "JOIN Patient_Data.tbPatient p ON p.IDNum = a.IdNum WHERE a.DocType = 'S2' AND ") +
                         period +
                         QStringLiteral(" AND (SELECT COUNT(*) FROM Medicare.tbMedActualDoctor n WHERE n.IdNum = a.IdNum) "
                                        ">= 10"))
                .toString();
        d.execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET Invoicenumber = NULL WHERE IDNum = ?"), {admission});
        bench(d, engine, runs, computation::ComputationWindow::InPatientNew, admission);
        const QString visit =
            d.scalar(QStringLiteral("SELECT MIN(a.IdNum) FROM Medicare.tbMedActualDoctor a "
                                    "JOIN Patient_Data.tbOutPatient p ON p.IDNum = a.IdNum WHERE ") +
                     period)
                .toString();
        d.execute(QStringLiteral("UPDATE Patient_Data.tbOutPatient SET Invoicenumber = NULL WHERE IDNum = ?"), {visit});
        bench(d, engine, runs, computation::ComputationWindow::OutPatientNew, visit);
        // The old schedule's operation of ten doctors or more and a visit
        // with doctors, their endorsement taken off as above.
        const QString before =
            QStringLiteral("p.AdmDate < (SELECT FormsImplementationDate FROM Medicare.tbMedHospital)");
        const QString oldAdmission =
            d.scalar(QStringLiteral("SELECT MIN(a.IdNum) FROM Medicare.tbMedActualDoctor a "
                                    "JOIN Patient_Data.tbPatient p ON p.IDNum = a.IdNum WHERE ") +
                     before +
                     QStringLiteral(" AND (SELECT COUNT(*) FROM Medicare.tbMedActualDoctor n WHERE n.IdNum = a.IdNum) "
                                    ">= 10"))
                .toString();
        d.execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET Invoicenumber = NULL WHERE IDNum = ?"), {oldAdmission});
        bench(d, engine, runs, computation::ComputationWindow::InPatientOld, oldAdmission);
        const QString oldVisit =
            d.scalar(QStringLiteral("SELECT MIN(a.IdNum) FROM Medicare.tbMedActualDoctor a "
                                    "JOIN Patient_Data.tbOutPatient p ON p.IDNum = a.IdNum WHERE ") +
                     before)
                .toString();
        d.execute(QStringLiteral("UPDATE Patient_Data.tbOutPatient SET Invoicenumber = NULL WHERE IDNum = ?"), {oldVisit});
        bench(d, engine, runs, computation::ComputationWindow::OutPatientOld, oldVisit);
    });
}
