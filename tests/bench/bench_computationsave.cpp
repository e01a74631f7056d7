// Benchmark: saving a demo computation of ten doctors through the
// computation window's core, against the statements the save runs, run
// bare.
//
//   bench_computationsave [runs] --sqlite DATA_FOLDER
//   bench_computationsave [runs] --postgres SOCKET_FOLDER DATABASE
//
// The database must hold the demo hospital (tests/bench/computation-save.sh
// makes it on both engines and runs this). The claim is the demo's All
// Case Rates admission awaiting its entry with doctors of every role; its
// computation is opened in the in-patient window's core and its first ten
// doctors kept, with the statement of account and the review's
// non-compensable items of the settings on.
//   save   Save of the computation on screen (the same values each time:
//          the history row, then the computation, its case rates, types,
//          credit memo, late submission, statement of account, items and
//          the ten doctors' fees in one unit, and the activity row);
//   bare   the statements the save ran, recorded as they ran, through the
//          driver alone in one transaction, every value of every row read.
// One warm-up run, then the median of the runs (default 5).
#include "common/Globals.h"
#include "common/HospitalSettings.h"
#include "computation/CaseRateComputation.h"
#include "platform/components/ClaimRecord.h"
#include "platform/components/MembershipTypes.h"
#include "platform/components/PatientComponent.h"
#include "platform/db/Database.h"
#include "platform/ui/Ui.h"
#include "tests/bench/BenchSupport.h"

#include <QDialog>
#include <cstdio>

using namespace cd;
using benchmark::Traced;

namespace {

// Answers every prompt with its default button, shows nothing.
class Answering : public ui::Ui {
public:
    ui::Answer message(const ui::MessageRequest &request) override { return ui::defaultAnswer(request.style); }
    int showModal(QDialog &) override { return QDialog::Accepted; }
    std::optional<QString> saveFileName(const ui::SaveFileRequest &) override { return std::nullopt; }
    bool printerSetup(QPrinter &) override { return false; }
    void startCalculator() override {}
};

void bench(db::Database &d, const char *engine, int runs)
{
    const QString key =
        d.scalar(QStringLiteral("SELECT MIN(a.IdNum) FROM Medicare.tbMedActualDoctor a "
                                "JOIN Patient_Data.tbPatient p ON p.IDNum = a.IdNum "
                                "WHERE COALESCE(p.Invoicenumber, '') = '' AND a.DocType = 'RT'"))
            .toString();
    if (key.isEmpty())
        throw std::runtime_error("no computation with doctors of every role: create the demo hospital first");
    HospitalSettings &settings = globals().settings;
    settings.isAllowSlashing = true;
    settings.SlashingForm = QStringLiteral("1");
    computation::CaseRateComputation w(d, computation::ComputationWindow::InPatientACR);
    w.IdNum = key;
    w.Form_Load();
    w.approve = [](const QString &) { return true; };
    if (w.geDoctor.rows() < 11)
        throw std::runtime_error("the claim has fewer than ten doctors");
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
    std::printf("saving the computation of %s with ten doctors on %s: median of %d runs after one warm-up\n",
                key.toLatin1().constData(), engine, runs);
    const benchmark::Medians m =
        benchmark::timeAgainstBare(runs, [&] { benchmark::runBare(d, statements, true); }, save);
    std::printf("  %10s %10s %10s %8s\n", "statements", "bare ms", "core ms", "core/bare");
    std::printf("  %10zu %10.2f %10.2f %8.2f\n", statements.size(), m.bare, m.core, m.ratio());
}

} // namespace

int main(int argc, char **argv)
{
    return benchmark::runOnDemo(argc, argv, "bench_computationsave",
                                [](std::unique_ptr<db::Database> d, const benchmark::DemoDatabase &demo) {
                                    Answering answering;
                                    ui::install(&answering);
                                    Globals &g = globals();
                                    g.gUser = std::make_unique<CurrentUser>();
                                    g.gUser->employeecode = QStringLiteral("BENCH");
                                    g.gUser->setConnection(std::move(d));
                                    const ConnectionSource shared = []() -> db::Database & { return globals().db(); };
                                    g.gPatient = std::make_unique<PatientComponent>();
                                    g.gPatient->OpenConnection(shared);
                                    g.gClaim = std::make_unique<ClaimRecord>();
                                    g.gClaim->InitConnection(shared);
                                    g.gMembershipType = std::make_unique<MembershipTypes>();
                                    g.gMembershipType->InitConnection(shared);
                                    mdlMembers::LoadHospitalSettings(g.db());
                                    mdlMembers::LoadServerDate(g.db());
                                    modTemp::LoadHospitalInfo(g.db());
                                    bench(g.db(), demo.engine(), demo.runs);
                                    resetGlobals();
                                    ui::install(nullptr);
                                });
}
