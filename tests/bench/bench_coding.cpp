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
#include "platform/fmt/DateText.h"
#include "procedures/CodingProcedures.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>

using namespace cd;

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

double msSince(const QElapsedTimer &t) { return static_cast<double>(t.nsecsElapsed()) / 1.0e6; }

int runBare(db::Database &d, const QString &sql, const db::Params &params = {})
{
    QSqlQuery q(d.connection());
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant &p : params)
        q.addBindValue(d.toBindable(p));
    if (!q.exec())
        throw std::runtime_error(q.lastError().text().toStdString());
    int rows = 0;
    const int cols = q.record().count();
    while (q.next()) {
        for (int c = 0; c < cols; ++c)
            (void)q.value(c);
        ++rows;
    }
    return rows;
}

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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    cd::fmt::settleTimeZone(); // as the program does
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    int runs = 5;
    db::ConnectionSettings settings;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--sqlite") && i + 1 < args.size()) {
            settings.engine = db::Engine::SQLite;
            settings.dataFolder = args[++i];
        } else if (args[i] == QLatin1String("--postgres") && i + 2 < args.size()) {
            settings.engine = db::Engine::PostgreSQL;
            settings.host = args[++i];
            settings.databaseName = args[++i];
            settings.user = QStringLiteral("postgres");
        } else if (args[i].toInt() > 0) {
            runs = args[i].toInt();
        }
    }
    if (settings.dataFolder.isEmpty() && settings.host.isEmpty()) {
        std::fprintf(stderr, "usage: bench_coding [runs] --sqlite DATA_FOLDER | --postgres SOCKET_FOLDER DATABASE\n");
        return 2;
    }
    try {
        auto conn = db::Database::open(settings);
        db::Schema::upgrade(*conn);
        globals().gUser = std::make_unique<CurrentUser>();
        globals().gUser->setConnection(std::move(conn));
        db::Database &d = globals().db();
        std::printf("on %s\n", settings.engine == db::Engine::SQLite ? "SQLite" : "PostgreSQL");
        benchLookup(d, runs);
        benchTree(d, runs);
        ui::unloadAll();
        resetGlobals();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_coding: %s\n", e.what());
        return 1;
    }
    return 0;
}
