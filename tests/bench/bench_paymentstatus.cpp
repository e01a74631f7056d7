// Benchmark: a year's payment-status report as the payment-status dialog
// runs it on the demo hospital (the user's rows prepared, the report opened
// by its number, laid out and written to PDF, the rows cleared), against
// the statements it ran, recorded once and run bare on the same engine.
//
//   bench_paymentstatus [runs] --sqlite DATA_FOLDER
//   bench_paymentstatus [runs] --postgres SOCKET_FOLDER DATABASE
//
// The database must hold the demo hospital (tests/bench/payment-status.sh
// makes it on both engines and runs this). One warm-up run, then the medians.
#include "common/Globals.h"
#include "platform/db/Database.h"
#include "platform/report/Export.h"
#include "platform/report/Report.h"
#include "printing/MainViewer.h"
#include "printing/ViewerInputs.h"
#include "printing/ViewerRules.h"
#include "reports/PaymentStatusDialogs.h"
#include "tests/bench/ComputationProgram.h"

#include <QTemporaryDir>
#include <cstdio>

using namespace cd;

namespace {

// The dialog's run: preparation, the viewer's report to PDF, clean-up.
int generate(db::Database &d, const reports::ReportRun &run, const QString &pdf)
{
    auto call = [&](const reports::ProcedureCall &c) { d.call(c.name, db::Params(c.args.begin(), c.args.end())); };
    for (const reports::ProcedureCall &c : run.prepare)
        call(c);
    const printing::ViewerRules &rules = printing::viewerRules(*run.viewer);
    printing::ViewerInputState &in = rules.inputs();
    in.clear();
    in.apply(run.inputs);
    printing::ViewerLoad load(in, d);
    printing::loadReport(rules.catalogue(), load);
    const report::Document document = load.report->render();
    report::exportDocument(document, report::ExportFormat::Pdf, pdf);
    for (const reports::ProcedureCall &c : run.cleanup)
        call(c);
    return static_cast<int>(document.pages.size());
}

void bench(db::Database &d, const char *engine, int runs)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    const QDate last = d.scalar(QStringLiteral("SELECT MAX(dcrdate) FROM Medicare.tbMedPatient")).toDateTime().date();
    const QDate start(last.year() - 1, 1, 1), end(last.year() - 1, 12, 31);
    const int claims = d.scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPatient WHERE dcrdate >= ? AND dcrdate < ?"),
                                {QDateTime(start, QTime(0, 0)), QDateTime(end.addDays(1), QTime(0, 0))})
                           .toInt();
    std::printf("payment status of %d on %s, %d claims discharged: median of %d runs after one warm-up\n", start.year(),
                engine, claims, runs);
    std::printf("  %-30s %6s %10s %10s %8s\n", "report", "pages", "bare ms", "dialog ms", "dlg/bare");
    struct Case {
        const char *what;
        int reportType;
        bool viewAll;
    };
    const Case cases[] = {{"underpaid, first type", 1, false}, {"underpaid, every type", 1, true},
                          {"unpaid, every type", 4, true}, {"fully paid, first type", 3, false}};
    const QStringList types = reports::membershipTypes(d);
    for (const Case &c : cases) {
        const reports::PaymentChoice choice{reports::periodText(start), reports::periodText(end),
                                            *reports::memberTypeAt(types, 0), c.viewAll, QStringLiteral("0801")};
        const reports::ReportRun run = reports::receivable::run(c.reportType, false, choice);
        int pages = 0;
        const auto statements = benchmark::traced(d, [&] { pages = generate(d, run, pdf); });
        const benchmark::Medians m = benchmark::timeAgainstBare(
            runs, [&] { benchmark::runBare(d, statements); }, [&] { generate(d, run, pdf); });
        std::printf("  %-30s %6d %10.1f %10.1f %8.2f\n", c.what, pages, m.bare, m.core, m.ratio());
    }
}

} // namespace

int main(int argc, char **argv)
{
    return benchmark::runAsDemoUser(argc, argv, "bench_paymentstatus", QStringLiteral("0801"), QStringLiteral("DEMO"), bench);
}
