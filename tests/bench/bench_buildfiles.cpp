// Benchmark: the build-file classification window's search at each
// keystroke (Auto Search on) over the demo hospital's item lists, against
// the same statement run bare on the same engine.
//
//   bench_buildfiles [runs] --sqlite DATA_FOLDER
//   bench_buildfiles [runs] --postgres SOCKET_FOLDER DATABASE
//
// The database must hold the demo hospital (claimsdesk --create-demo;
// tests/bench/build-file-search.sh makes both and runs this). For each word
// typed into a tab's search box, letter by letter:
//   bare    the item statement for the text typed so far through the driver,
//           every value of every row read, nothing else;
//   window  the keystroke in the window: the component's search (or the
//           tab's procedure), the grid filled, laid out and made current.
// One warm-up run, then the median over the runs of the word's keystrokes'
// total.
#include "admin/BuildFileClassification.h"
#include "admin/ui/BuildFilesWindow.h"
#include "common/Globals.h"
#include "platform/db/Database.h"
#include "tests/bench/ComputationProgram.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QTabWidget>
#include <algorithm>
#include <cstdio>

using namespace cd;
using benchmark::median;
using benchmark::msSince;
using benchmark::runBare;

namespace {

struct Word {
    int tab;
    const char *list;
    const char *condition; // the tab's own narrowing, as its procedure adds it
    const char *typed;
};

void bench(db::Database &d, const char *engine, int runs)
{
    Globals &g = globals();
    const ConnectionSource shared = [&d]() -> db::Database & { return d; };
    g.gBuildFiles = std::make_unique<BuildFiles>();
    if (!g.gBuildFiles->InitConnection(shared))
        throw std::runtime_error("the build files component did not connect");
    const Word words[] = {
        {1, "Drugs", "", "PARACETAMOL"},
        {1, "Drugs", "", "AMOXICILLIN 500"},
        {3, "Laboratory", "", "COMPLETE"},
        {7, "Xray", "", "X-RAY CHEST"},
        {9, "Others", "", "PULSE"},
        {12, "Drugs", "i.isSupply = 1", "SURGICAL"},
    };
    std::printf("build-file search per keystroke on %s: median of %d runs after one warm-up\n", engine, runs);
    std::printf("  %-28s %5s %6s %10s %10s %8s\n", "tab: word", "keys", "rows", "bare ms", "window ms", "win/bare");
    for (const Word &w : words) {
        const QString word = QString::fromLatin1(w.typed);
        std::vector<double> bare, window;
        int lastRows = 0;
        for (int run = 0; run <= runs; ++run) {
            frmBuildFilesNew &form = ui::loaded<frmBuildFilesNew>();
            form.sstabBF->setCurrentIndex(w.tab);
            QLineEdit *box = form.txtSearch[size_t(w.tab)];
            double bareMs = 0, windowMs = 0;
            for (int n = 1; n <= word.size(); ++n) {
                const QString typed = word.left(n);
                QElapsedTimer t;
                t.start();
                const BuildFiles::ItemQuery q =
                    BuildFiles::itemQuery(d.sql(), QLatin1String(w.list), typed, QLatin1String(w.condition));
                lastRows = runBare(d, q.sql, q.params);
                bareMs += msSince(t);
                t.restart();
                box->setText(typed); // Auto Search: the keystroke searches
                windowMs += msSince(t);
            }
            form.unload();
            if (run == 0)
                continue;
            bare.push_back(bareMs);
            window.push_back(windowMs);
        }
        const double b = median(bare), win = median(window);
        const QString label = QString(buildfiles::tabs()[size_t(w.tab)].caption).remove(u'&') + QStringLiteral(": ") + word;
        std::printf("  %-28s %5d %6d %10.1f %10.1f %8.2f\n", label.toUtf8().constData(), int(word.size()), lastRows,
                    b, win, b > 0 ? win / b : 0.0);
    }
}

} // namespace

int main(int argc, char **argv)
{
    return benchmark::runAsDemoUser(argc, argv, "bench_buildfiles", QStringLiteral("0801"), QString(), bench);
}
