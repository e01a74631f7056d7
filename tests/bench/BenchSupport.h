#pragma once
// What the benchmark programs share: the median of the runs, a timer read in
// milliseconds, a statement run bare through the driver, a statement's plan,
// the program's set-up and the connection arguments of the benchmarks that
// run on the demo hospital.
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/fmt/DateText.h"
#include "tests/support/DriverQuery.h"
#include "tests/support/QueryPlan.h"

#include <QApplication>
#include <QTemporaryDir>

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace cd::benchmark {

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

inline double msSince(const QElapsedTimer &t) { return static_cast<double>(t.nsecsElapsed()) / 1.0e6; }

// The medians of the runs of two ways of doing one thing, the bare one and
// the program's, run one after the other after one warm-up run of each.
struct Medians {
    double bare = 0;
    double core = 0;
    double ratio() const { return bare > 0 ? core / bare : 0.0; }
};
inline Medians timeAgainstBare(int runs, const std::function<void()> &bare, const std::function<void()> &core)
{
    std::vector<double> bareMs, coreMs;
    for (int run = 0; run <= runs; ++run) {
        QElapsedTimer t;
        t.start();
        bare();
        const double b = msSince(t);
        t.restart();
        core();
        const double c = msSince(t);
        if (run == 0)
            continue;
        bareMs.push_back(b);
        coreMs.push_back(c);
    }
    return {median(bareMs), median(coreMs)};
}

// The statement through the driver alone: every value of every row read.
inline int runBare(db::Database &d, const QString &sql, const db::Params &params = {})
{
    QSqlQuery q = test::driverQuery(d, sql, params);
    int rows = 0;
    const int cols = q.record().count();
    while (q.next()) {
        for (int c = 0; c < cols; ++c)
            (void)q.value(c);
        ++rows;
    }
    return rows;
}

// A statement as an operation ran it, recorded to be run again bare.
struct Traced {
    QString sql;
    db::Params params;
};

// The statements an operation runs, recorded as it runs them.
inline std::vector<Traced> traced(db::Database &d, const std::function<void()> &operation)
{
    std::vector<Traced> out;
    d.setTrace([&out](const QString &sql, const db::Params &params) { out.push_back({sql, params}); });
    operation();
    d.setTrace({});
    return out;
}

// Recorded statements through the driver alone, in one transaction when asked.
inline void runBare(db::Database &d, const std::vector<Traced> &statements, bool inOneTransaction = false)
{
    if (inOneTransaction && !d.connection().transaction())
        throw std::runtime_error("no transaction");
    for (const Traced &s : statements)
        runBare(d, s.sql, s.params);
    if (inOneTransaction && !d.connection().commit())
        throw std::runtime_error("commit failed");
}

// The plan of a statement printed under its benchmark's line, indented.
inline void printPlan(db::Database &d, const QString &sql, const db::Params &params)
{
    for (const QString &line : test::queryPlan(d, sql, params))
        std::printf("      %s\n", qPrintable(line));
}

// Before the QApplication: no screen needed, and the program's time zone.
inline void prepareProgram()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    cd::fmt::settleTimeZone(); // as the program does
}

// "[runs] --sqlite DATA_FOLDER" or "[runs] --postgres SOCKET_FOLDER DATABASE";
// nothing when neither database is named.
struct DemoDatabase {
    db::ConnectionSettings settings;
    int runs = 5;
    const char *engine() const { return settings.engine == db::Engine::SQLite ? "SQLite" : "PostgreSQL"; }
};

inline std::optional<DemoDatabase> demoDatabase(const QStringList &args)
{
    DemoDatabase d;
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--sqlite") && i + 1 < args.size()) {
            d.settings.engine = db::Engine::SQLite;
            d.settings.dataFolder = args[++i];
        } else if (args[i] == QLatin1String("--postgres") && i + 2 < args.size()) {
            d.settings.engine = db::Engine::PostgreSQL;
            d.settings.host = args[++i];
            d.settings.databaseName = args[++i];
            d.settings.user = QStringLiteral("postgres");
        } else if (args[i].toInt() > 0) {
            d.runs = args[i].toInt();
        }
    }
    if (d.settings.dataFolder.isEmpty() && d.settings.host.isEmpty())
        return std::nullopt;
    return d;
}

// The main of a benchmark on the demo hospital: reads the arguments, opens
// the database and brings its schema up to date, and runs the benchmark;
// the exit code of the program.
inline int runOnDemo(int argc, char **argv, const char *program,
                     const std::function<void(std::unique_ptr<db::Database>, const DemoDatabase &)> &run)
{
    prepareProgram();
    QApplication app(argc, argv);
    const auto demo = demoDatabase(app.arguments());
    if (!demo) {
        std::fprintf(stderr, "usage: %s [runs] --sqlite DATA_FOLDER | --postgres SOCKET_FOLDER DATABASE\n", program);
        return 2;
    }
    try {
        auto d = db::Database::open(demo->settings);
        db::Schema::upgrade(*d);
        run(std::move(d), *demo);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s: %s\n", program, e.what());
        return 1;
    }
    return 0;
}

// The main of a benchmark on fresh databases: "[runs] [--postgres
// SOCKET_FOLDER]" and the benchmark's own options ("--name value", read by
// the benchmark from the arguments it is given). Runs it on SQLite in a
// temporary folder and, given a server's socket folder, on PostgreSQL in a
// database of the benchmark's name made anew; the exit code of the program.
inline int runOnFreshDatabases(
    int argc, char **argv, const char *name,
    const std::function<void(db::Database &, const char *engine, int runs, const QStringList &args)> &run)
{
    prepareProgram();
    QApplication app(argc, argv);
    int runs = 5;
    QString socketFolder;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--postgres") && i + 1 < args.size())
            socketFolder = args[++i];
        else if (args[i].startsWith(QLatin1String("--")))
            ++i; // the benchmark's own option and its value
        else
            runs = std::max(1, args[i].toInt());
    }
    try {
        {
            QTemporaryDir dir;
            db::ConnectionSettings settings;
            settings.engine = db::Engine::SQLite;
            settings.dataFolder = dir.filePath(QStringLiteral("data"));
            auto d = db::Database::open(settings);
            run(*d, "SQLite", runs, args);
        }
        if (!socketFolder.isEmpty()) {
            db::ConnectionSettings settings;
            settings.engine = db::Engine::PostgreSQL;
            settings.host = socketFolder;
            settings.user = QStringLiteral("postgres");
            settings.databaseName = QStringLiteral("postgres");
            const QString database = QString::fromLatin1(name);
            {
                auto admin = db::Database::open(settings);
                admin->execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(database));
                admin->execute(QStringLiteral("CREATE DATABASE %1").arg(database));
            }
            settings.databaseName = database;
            auto d = db::Database::open(settings);
            run(*d, "PostgreSQL", runs, args);
        }
        return 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s: %s\n", name, e.what());
    }
    return 1;
}

} // namespace cd::benchmark
