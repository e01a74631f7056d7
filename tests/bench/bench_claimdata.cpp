// Benchmark: loading and saving one claim of the demo hospital through the
// entry window's data core, against the same reads and writes run bare.
//
//   bench_claimdata [runs] --sqlite DATA_FOLDER
//   bench_claimdata [runs] --postgres SOCKET_FOLDER DATABASE
//
// The database must hold the demo hospital (tests/bench/claim-data.sh makes
// it and runs this). Two claims, each through its window's column of the
// core: an All Case Rates claim entered in full (special considerations,
// physicians 3 and 4, cardiologists), a New-schedule claim entered with
// physicians 3 and 4 where the hospital has one, an old-schedule claim
// entered with a fifth physician where the hospital has one, and a direct
// filing, whose save is a new claim's: its key drawn each time.
//   load   what the window's opening reads of a saved claim through the
//          entry core: the package lists and the claim's packages, the
//          claim's load (the claim record, its charges table, each
//          diagnosis's detail, the cardiologists, the codes and days), the
//          member's details, footer remarks, membership and admitting types,
//          birth date, special considerations, PBEF, patient number and
//          consent;
//   save   what Save writes of it, in one unit (the same values again);
//   bare   the statements each of them ran, recorded as they ran, through
//          the driver alone (the save's in one transaction), every value of
//          every row read.
// One warm-up run, then the median of the runs (default 5).
#include "common/ClaimLookups.h"
#include "common/SaveTurns.h"
#include "entry/ClaimLoad.h"
#include "entry/ClaimSave.h"
#include "entry/DiagnosisData.h"
#include "entry/DirectFiling.h"
#include "entry/SpecialConsiderations.h"
#include "platform/components/ClaimRecord.h"
#include "platform/components/DoctorComponent.h"
#include "platform/components/MembershipTypes.h"
#include "platform/components/PatientComponent.h"
#include "platform/db/Database.h"
#include "tests/bench/BenchSupport.h"

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace cd;
using namespace cd::entry;

namespace {

using benchmark::Traced;

class Bench {
public:
    Bench(db::Database &d, EntryWindow window) : d_(d), window_(window), rules_(entryRules(window))
    {
        const ConnectionSource source = [this]() -> db::Database & { return d_; };
        if (!claim_.InitConnection(source) || !doctor_.InitConnection(source) || !types_.InitConnection(source) ||
            !patient_.InitConnection(source))
            throw std::runtime_error("the components did not connect");
        if (window == EntryWindow::DirectFiling) {
            key_ = d_.scalar(QStringLiteral("SELECT MIN(IDNum) FROM Medicare.tbMedPatient WHERE IDNum LIKE ?"),
                             {QStringLiteral("9%D")})
                       .toString();
        } else if (window == EntryWindow::AllCaseRates) {
            key_ = d_.scalar(QStringLiteral("SELECT MIN(c.IDNum) FROM Medicare.tbMedClaimDoctor c "
                                            "JOIN Medicare.tbMedConfinementInfo i ON i.IDNum = c.IDNum "
                                            "WHERE c.GridRow = 13"))
                       .toString();
            if (key_.isEmpty())
                key_ = d_.scalar(QStringLiteral("SELECT MIN(IDNum) FROM Medicare.tbMedConfinementInfo")).toString();
        } else if (window == EntryWindow::OldSchedule) {
            // An admission before the New schedule, entered with a fifth
            // physician where the hospital has one.
            const QString period = QStringLiteral(
                "FROM Medicare.tbMedPatient p, Medicare.tbMedHospital h WHERE p.AdmDate < h.FormsImplementationDate "
                "AND p.IDNum NOT LIKE '%B'");
            key_ = d_.scalar(QStringLiteral("SELECT MIN(p.IDNum) ") + period +
                             QStringLiteral(" AND EXISTS (SELECT 1 FROM Medicare.tbMedClaimDoctor c "
                                            "WHERE c.IDNum = p.IDNum AND c.GridRow = 17)"))
                       .toString();
            if (key_.isEmpty())
                key_ = d_.scalar(QStringLiteral("SELECT MIN(p.IDNum) ") + period).toString();
        } else {
            // An admission of the New schedule's period, entered.
            const QString period = QStringLiteral(
                "FROM Medicare.tbMedPatient p, Medicare.tbMedHospital h WHERE p.AdmDate >= h.FormsImplementationDate "
                "AND p.AdmDate < h.ACRFormsImplementationDate AND p.IDNum NOT LIKE '%B'");
            key_ = d_.scalar(QStringLiteral("SELECT MIN(p.IDNum) ") + period +
                             QStringLiteral(" AND EXISTS (SELECT 1 FROM Medicare.tbMedClaimDoctor c "
                                            "WHERE c.IDNum = p.IDNum AND c.GridRow = 13)"))
                       .toString();
            if (key_.isEmpty())
                key_ = d_.scalar(QStringLiteral("SELECT MIN(p.IDNum) ") + period).toString();
        }
        if (key_.isEmpty())
            throw std::runtime_error("no claim entered in full: create the demo hospital first");
    }
    const QString &key() const { return key_; }

    // The opening's reads of a saved claim.
    EntryForm load()
    {
        const QDateTime now(QDate(2026, 12, 1), QTime(9, 0));
        const bool acr = window_ == EntryWindow::AllCaseRates;
        EntryForm f;
        // The claim form's saves, which the window's save is checked against.
        formSaves_ = claimFormSaves(d_, key_).saves;
        LoadMemberInfo(f.claim.cmbType, types_);
        if (window_ == EntryWindow::DirectFiling) {
            (void)GetDiagnosis(d_, key_);
            if (!LoadInfo(
                    LoadContext{d_, rules_, claim_, patient_, doctor_, key_, QStringLiteral("DEMO"), true, false, now}, f))
                throw std::runtime_error("the claim is not saved");
            return f;
        }
        // The old schedule's window has no packages.
        if (window_ != EntryWindow::OldSchedule) {
            LoadFirstPackageList(d_, f.packages[0], rules_);
            LoadFirstPackageInfo(d_, QString::number(mdlMembers::GetPackageID(d_, key_)), f.packages[0], rules_);
        }
        if (acr) {
            LoadSecondPackageList(d_, f.packages[1], rules_);
            LoadSecondPackageInfo(d_, QString::number(mdlMembers::GetSecondaryPackageID(d_, key_)), f.packages[1],
                                  rules_);
            GetICDRVSInfo(d_, key_, f.txtICDFirst, f.txtICDSecond);
        }
        (void)GetDiagnosis(d_, key_);
        if (!LoadInfo(LoadContext{d_, rules_, claim_, patient_, doctor_, key_, QStringLiteral("DEMO"), true, true, now},
                      f))
            throw std::runtime_error("the claim is not saved");
        LoadMemberDetails(d_, f);
        f.txtFooter = GetFooterRemarks(d_, key_);
        LoadMemberType(d_, key_, f.claim.cmbType, types_);
        f.admittingType = LoadAdmMedicareType(d_, key_);
        // The older schedules' windows have no birth date box, special
        // considerations, PBEF, patient number nor consent.
        if (!acr)
            return f;
        LoadPatientBirthday(d_, f.claim.txtPatInfo[0], f.dpbdate5);
        LoadConfinementInfo(d_, key_, f.special);
        LoadPBEFnfo(d_, key_, f.pbef);
        LoadPatientPIN(d_, f.claim.txtPatInfo[1], f.claim.txtPatInfo[10], f.consent.dtpConsentDateSigned, now);
        LoadConsentInfo(d_, key_, f.consent, now);
        return f;
    }

    // Save's writes, in one unit.
    void save(EntryForm &f)
    {
        db::Transaction unit(d_);
        if (window_ == EntryWindow::DirectFiling) {
            EntryForm fresh = f;
            fresh.claim.txtPatInfo[0] = QStringLiteral(" NEW");
            SaveDirectFiling(SaveContext{d_, rules_, claim_, doctor_, QStringLiteral("NEW"), QStringLiteral("DEMO"),
                                         QStringLiteral("E001"), QStringLiteral("1.0.0"), false, true, QDateTime()},
                             fresh, DirectSave::Save);
            unit.commit();
            return;
        }
        SaveEntries(SaveContext{d_, rules_, claim_, doctor_, key_, QStringLiteral("DEMO"), QStringLiteral("E001"),
                                QStringLiteral("1.0.0"), true, true, QDateTime(), formSaves_},
                    f);
        unit.commit();
        // The window's next save follows this one.
        ++formSaves_;
    }

    std::vector<Traced> trace(const std::function<void()> &operation) { return benchmark::traced(d_, operation); }

private:
    db::Database &d_;
    EntryWindow window_;
    const EntryRules &rules_;
    ClaimRecord claim_;
    DoctorComponent doctor_;
    MembershipTypes types_;
    PatientComponent patient_;
    QString key_;
    qint64 formSaves_ = 0;
};

void bench(db::Database &d, EntryWindow window, const char *engine, int runs)
{
    Bench b(d, window);
    EntryForm w = b.load();
    const std::vector<Traced> loadStatements = b.trace([&] { w = b.load(); });
    // Saved once first, so that every slot and row of the claim exists and
    // the recorded save, like every later one, updates them.
    b.save(w);
    const std::vector<Traced> saveStatements = b.trace([&] { b.save(w); });
    std::printf("claim data of %s (%s) on %s: median of %d runs after one warm-up\n", b.key().toLatin1().constData(),
                entryRules(window).window.toLatin1().constData(), engine, runs);
    std::printf("  %-6s %10s %10s %10s %8s\n", "", "statements", "bare ms", "core ms", "core/bare");
    const struct {
        const char *name;
        const std::vector<Traced> &statements;
        bool unit;
        std::function<void()> run;
    } cases[] = {{"load", loadStatements, false, [&] { w = b.load(); }},
                 {"save", saveStatements, true, [&] { b.save(w); }}};
    for (const auto &c : cases) {
        const benchmark::Medians m =
            benchmark::timeAgainstBare(runs, [&] { benchmark::runBare(d, c.statements, c.unit); }, c.run);
        std::printf("  %-6s %10zu %10.2f %10.2f %8.2f\n", c.name, c.statements.size(), m.bare, m.core, m.ratio());
    }
}

} // namespace

int main(int argc, char **argv)
{
    return benchmark::runOnDemo(argc, argv, "bench_claimdata",
                                [](std::unique_ptr<db::Database> d, const benchmark::DemoDatabase &demo) {
                                    for (const EntryWindow w : {EntryWindow::AllCaseRates, EntryWindow::NewSchedule,
                                                                EntryWindow::OldSchedule, EntryWindow::DirectFiling})
                                        bench(*d, w, demo.engine(), demo.runs);
                                });
}
