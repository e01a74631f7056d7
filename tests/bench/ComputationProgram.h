#pragma once
// The program the window benchmarks run in: the demo hospital's database as
// the logged-in user's connection; for the computation windows also the
// components they use, the hospital's settings, and prompts answered at once
// with their default button.
#include "common/Globals.h"
#include "common/HospitalSettings.h"
#include "platform/components/ClaimRecord.h"
#include "platform/components/MembershipTypes.h"
#include "platform/components/PatientComponent.h"
#include "platform/ui/Ui.h"
#include "platform/ui/Windows.h"
#include "tests/bench/BenchSupport.h"

#include <QDialog>

namespace cd::benchmark {

// Answers every prompt with its default button, shows nothing.
class Answering : public ui::Ui {
public:
    ui::Answer message(const ui::MessageRequest &request) override { return ui::defaultAnswer(request.style); }
    int showModal(QDialog &) override { return QDialog::Accepted; }
    std::optional<QString> saveFileName(const ui::SaveFileRequest &) override { return std::nullopt; }
    bool printerSetup(QPrinter &) override { return false; }
    void startCalculator() override {}
};

// The main of a benchmark run as a user of the demo hospital, the user's
// connection the program's, at the site given (empty: the settings' own).
inline int runAsDemoUser(int argc, char **argv, const char *program, const QString &employee, const QString &site,
                         const std::function<void(db::Database &, const char *engine, int runs)> &run)
{
    return runOnDemo(argc, argv, program, [&](std::unique_ptr<db::Database> d, const DemoDatabase &demo) {
        Globals &g = globals();
        g.gUser = std::make_unique<CurrentUser>();
        g.gUser->setConnection(std::move(d));
        g.gUser->employeecode = employee;
        if (!site.isEmpty())
            g.gSiteCode = site;
        run(g.db(), demo.engine(), demo.runs);
        ui::unloadAll();
        resetGlobals();
    });
}

// The main of a computation benchmark on the demo hospital.
inline int runComputationBench(int argc, char **argv, const char *program,
                               const std::function<void(db::Database &, const char *engine, int runs)> &run)
{
    return runOnDemo(argc, argv, program, [&run](std::unique_ptr<db::Database> d, const DemoDatabase &demo) {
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
        run(g.db(), demo.engine(), demo.runs);
        ui::unloadAll();
        resetGlobals();
        ui::install(nullptr);
    });
}

} // namespace cd::benchmark
