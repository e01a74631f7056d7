// Benchmark: the case-rate lookup's search at each keystroke and the
// relative value scale's tree, on the demo hospital's code tables, against
// the same statements run bare on the same engine.
//
//   bench_coding [runs] --sqlite DATA_FOLDER
//   bench_coding [runs] --postgres SOCKET_FOLDER DATABASE
//
// The database must hold the demo hospital (tests/bench/coding-lookups.sh
// makes it on both engines and runs this).
//   bare    the statement through the driver, every value of every row read;
//   window  what the clerk waits for: the lookup's search and its grid with
//           the header and widths, or the tree's two procedures and the
//           tree control filled.
// One warm-up run, then the median of the runs (default 5). The lookup's
// figures are per keystroke: each word is typed one letter at a time.
#include "coding/CaseRateLookup.h"
#include "coding/ui/LookUp.h"
#include "coding/ui/RvsPicker.h"
#include "common/Globals.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "procedures/CodingProcedures.h"
#include "tests/bench/BenchSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>
#include <cstdio>

using namespace cd;
using benchmark::median;
using benchmark::msSince;
using benchmark::runBare;

namespace {

struct Typing {
    const char *name;
    const char *strCase;
    coding::SearchKind kind;
    int option; // the lookup's option button of that kind
    const char *word;
};

void benchLookup(db::Database &d, int runs)
{
    const Typing cases[] = {
        {"first, DESCRIPTION, PNEUMONIA", "1", coding::SearchKind::Desc, 0, "PNEUMONIA"},
        {"first, DESCRIPTION, urinary", "1", coding::SearchKind::Desc, 0, "urinary"},
        {"first, ICDCODE, J18.9", "1", coding::SearchKind::ICD, 1, "J18.9"},
        {"first, RVSCODE, 44950", "1", coding::SearchKind::RVS, 2, "44950"},
        {"first, CASE TYPE, HEMODIALYSIS", "1", coding::SearchKind::CT, 3, "HEMODIALYSIS"},
        {"second, DESCRIPTION, ESSENTIAL", "2", coding::SearchKind::Desc, 0, "ESSENTIAL"},
    };
    std::printf("case-rate lookup: per keystroke, median of %d runs after one warm-up\n", runs);
    std::printf("  %-36s %9s %10s %10s %9s\n", "typing", "rows", "bare ms", "window ms", "win/bare");
    for (const Typing &c : cases) {
        auto &lookup = ui::instance<frmLookUp>();
        lookup.strCase = QString::fromLatin1(c.strCase);
        lookup.strPatType = QStringLiteral("INPATIENT");
        ui::loaded<frmLookUp>();
        lookup.optSearchType[static_cast<size_t>(c.option)]->setChecked(true);
        const QString word = QString::fromLatin1(c.word);
        std::vector<double> bare, window;
        int rows = 0;
        for (int run = 0; run <= runs; ++run) {
            double bareMs = 0, windowMs = 0;
            rows = 0;
            for (qsizetype n = 1; n <= word.size(); ++n) {
                const QString typed = word.left(n);
                const coding::LookupStatement s = coding::caseRateSearchStatement(d, lookup.strCase, c.kind, typed);
                QElapsedTimer t;
                t.start();
                rows += runBare(d, s.sql, s.params);
                bareMs += msSince(t);
                t.restart();
                lookup.txtSearch->setText(typed);
                windowMs += msSince(t);
            }
            lookup.txtSearch->clear();
            if (run == 0)
                continue;
            bare.push_back(bareMs / static_cast<double>(word.size()));
            window.push_back(windowMs / static_cast<double>(word.size()));
        }
        lookup.unload();
        const double b = median(bare), w = median(window);
        std::printf("  %-36s %9.1f %10.2f %10.2f %9.2f\n", c.name, rows / static_cast<double>(word.size()), b, w,
                    b > 0 ? w / b : 0.0);
    }
    // The opening list, as each opening shows it.
    std::vector<double> bare, window;
    int rows = 0;
    for (int run = 0; run <= runs; ++run) {
        const coding::LookupStatement s = coding::caseRateListStatement(d, QStringLiteral("1"));
        QElapsedTimer t;
        t.start();
        rows = runBare(d, s.sql, s.params);
        const double bareMs = msSince(t);
        t.restart();
        auto &lookup = ui::instance<frmLookUp>();
        lookup.strCase = QStringLiteral("1");
        ui::loaded<frmLookUp>();
        const double windowMs = msSince(t);
        lookup.unload();
        if (run == 0)
            continue;
        bare.push_back(bareMs);
        window.push_back(windowMs);
    }
    const double b = median(bare), w = median(window);
    std::printf("  %-36s %9d %10.2f %10.2f %9.2f\n", "opening list (first case rate)", rows, b, w, b > 0 ? w / b : 0.0);
}

void benchTree(db::Database &d, int runs)
{
    std::vector<double> bare, window;
    int rows = 0;
    auto &picker = ui::loaded<frmRVS>();
    for (int run = 0; run <= runs; ++run) {
        QElapsedTimer t;
        t.start();
        rows = runBare(d, rvstree::sectionsStatement()) + runBare(d, rvstree::codesStatement());
        const double bareMs = msSince(t);
        t.restart();
        picker.LoadRVS();
        const double windowMs = msSince(t);
        if (run == 0)
            continue;
        bare.push_back(bareMs);
        window.push_back(windowMs);
    }
    int nodes = 0;
    for (QTreeWidgetItemIterator it(picker.tvRVS); *it; ++it)
        ++nodes;
    picker.unload();
    const double b = median(bare), w = median(window);
    std::printf("relative value scale tree: median of %d runs after one warm-up\n", runs);
    std::printf("  %-36s %9s %10s %10s %9s\n", "", "rows", "bare ms", "window ms", "win/bare");
    std::printf("  %-36s %9d %10.2f %10.2f %9.2f   (%d nodes)\n", "build the tree", rows, b, w, b > 0 ? w / b : 0.0,
                nodes);
}

} // namespace

int main(int argc, char **argv)
{
    return benchmark::runOnDemo(argc, argv, "bench_coding",
                                [](std::unique_ptr<db::Database> d, const benchmark::DemoDatabase &demo) {
                                    // The windows run on the logged-in user's connection.
                                    globals().gUser = std::make_unique<CurrentUser>();
                                    globals().gUser->setConnection(std::move(d));
                                    std::printf("on %s\n", demo.engine());
                                    benchLookup(globals().db(), demo.runs);
                                    benchTree(globals().db(), demo.runs);
                                    ui::unloadAll();
                                    resetGlobals();
                                });
}
