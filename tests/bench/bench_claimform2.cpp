// Benchmark: Claim Form 2 of demo claims, each period's, printed up to the
// viewer (the claim loaded, the lookups, doctors and confinement read, every
// page's template opened and filled), against the statements the print ran,
// run bare.
//
//   bench_claimform2 [runs] --sqlite DATA_FOLDER
//   bench_claimform2 [runs] --postgres SOCKET_FOLDER DATABASE
//
// The database must hold the demo hospital (tests/bench/claim-form-2.sh makes
// it and runs this). For a claim of the old schedule, one of the New
// schedule and the All Case Rates claim of the most diagnoses (a page for
// every four):
//   bare    the statements one print ran, recorded as they ran, through the
//           driver alone, every value of every row read;
//   print   the print of the claim, form type 3, each page's template opened
//           and filled and handed to a viewer that shows nothing;
//   open    the opening of those templates alone (reading and parsing the
//           files), so that print less open is the print's own work.
// One warm-up run, then the median over the runs.
#include "common/Globals.h"
#include "common/HospitalSettings.h"
#include "common/Navigator.h"
#include "platform/components/ClaimRecord.h"
#include "platform/report/Report.h"
#include "printing/Form2Printer.h"
#include "tests/bench/BenchSupport.h"

#include <cstdio>

using namespace cd;

namespace {

// The viewers show nothing; the attachments' viewers are not opened.
class QuietScreens : public printing::Form2Screens {
public:
    void showForm(report::Report &report) override { shown << report.name(); }
    void showPrintDialog(const printing::PrintDialogInputs &inputs) override
    {
        printing::PrintForm2Part(*this, inputs.idNum, 1, inputs.preprinted, inputs.hideDoctor);
    }
    bool showTrackingNumber() override { return true; }
    void printAcrFormat(const QString &) override {}
    QStringList shown;
};

class QuietNavigator : public nav::Navigator {
protected:
    nav::WindowResult open(const nav::WindowRequest &) override { return {}; }
};

void startProgram(std::unique_ptr<db::Database> connection)
{
    Globals &g = globals();
    g.gUser = std::make_unique<CurrentUser>();
    g.gUser->employeecode = QStringLiteral("E001");
    g.gUser->EmployeeName = QStringLiteral("Bench Clerk");
    g.gUser->setConnection(std::move(connection));
    db::Database &d = g.db();
    mdlMembers::LoadHospitalSettings(d);
    mdlMembers::LoadServerDate(d);
    modTemp::LoadHospitalInfo(d);
    g.gClaim = std::make_unique<ClaimRecord>();
    if (!g.gClaim->InitConnection([]() -> db::Database & { return globals().db(); }))
        throw std::runtime_error("the claim record did not connect");
    // The form alone: no attachment after it.
    g.settings.isPart34onEntry = false;
    g.settings.IsAllowSeparatePart45 = false;
    g.settings.isAllowPrintPartV = false;
    g.settings.isAllowPrintOutDiagnosis = false;
}

QString claimOf(db::Database &d, const char *what, const QString &condition, const db::Params &params)
{
    const QString id = d.scalar(QStringLiteral("SELECT p.IDNum FROM Medicare.tbMedPatient p "
                                               "JOIN Medicare.tbMedActual a ON a.IDNum = p.IDNum "
                                               "WHERE p.IDNum NOT LIKE '%B' AND p.IDNum NOT LIKE '%D' AND ") +
                                    condition +
                                    QStringLiteral(" ORDER BY (SELECT COUNT(*) FROM Medicare.tbMedDiagnosis x "
                                                   "WHERE x.IDNum = p.IDNum) DESC, p.IDNum") +
                                    d.sql().limit(1),
                                params)
                           .toString();
    if (id.isEmpty())
        throw std::runtime_error(std::string("no demo claim of ") + what + ": create the demo hospital first");
    // Its hospital-claim answer, so that the print asks nothing.
    d.execute(QStringLiteral("UPDATE Medicare.tbMedActual SET isPTB = 'Y' WHERE IDNum = ? AND isPTB IS NULL"), {id});
    return id;
}

void bench(std::unique_ptr<db::Database> connection, const char *engine, int runs)
{
    startProgram(std::move(connection));
    QuietNavigator navigator;
    nav::Navigator *previous = nav::installNavigator(&navigator);
    db::Database &d = globals().db();
    const auto &s = globals().settings;
    const struct {
        const char *period;
        QString idNum;
    } claims[] = {
        {"old schedule", claimOf(d, "the old schedule", QStringLiteral("p.AdmDate < ?"), {s.FormsImplementationDate})},
        {"New schedule", claimOf(d, "the New schedule", QStringLiteral("p.AdmDate >= ? AND p.AdmDate < ?"),
                                 {s.FormsImplementationDate, s.ACRFormsImplementationDate})},
        {"All Case Rates", claimOf(d, "All Case Rates", QStringLiteral("p.AdmDate >= ?"), {s.ACRFormsImplementationDate})},
    };

    std::printf("Claim Form 2 printed up to the viewer on %s: median of %d runs after one warm-up\n", engine, runs);
    std::printf("  %-15s %-8s %5s %10s %10s %10s %9s %12s\n", "period", "claim", "pages", "bare ms", "print ms",
                "open ms", "print/b", "(p-open)/b");
    for (const auto &c : claims) {
        QuietScreens counting;
        const std::vector<benchmark::Traced> statements =
            benchmark::traced(d, [&] { printing::PrintClaimForm2(counting, c.idNum, 3, false); });
        std::vector<double> bare, print, open;
        for (int run = 0; run <= runs; ++run) {
            QElapsedTimer t;
            t.start();
            benchmark::runBare(d, statements);
            const double b = benchmark::msSince(t);
            QuietScreens screens;
            t.restart();
            printing::PrintClaimForm2(screens, c.idNum, 3, false);
            const double p = benchmark::msSince(t);
            t.restart();
            for (const QString &name : counting.shown)
                (void)report::Report::open(name);
            const double o = benchmark::msSince(t);
            if (run == 0)
                continue;
            bare.push_back(b);
            print.push_back(p);
            open.push_back(o);
        }
        const double b = benchmark::median(bare), p = benchmark::median(print), o = benchmark::median(open);
        std::printf("  %-15s %-8s %5d %10.2f %10.2f %10.2f %9.2f %12.2f\n", c.period, c.idNum.toUtf8().constData(),
                    int(counting.shown.size()), b, p, o, b > 0 ? p / b : 0.0, b > 0 ? (p - o) / b : 0.0);
    }
    nav::installNavigator(previous);
}

} // namespace

int main(int argc, char **argv)
{
    return benchmark::runOnDemo(argc, argv, "bench_claimform2",
                                [](std::unique_ptr<db::Database> d, const benchmark::DemoDatabase &demo) {
                                    bench(std::move(d), demo.engine(), demo.runs);
                                    resetGlobals();
                                });
}
