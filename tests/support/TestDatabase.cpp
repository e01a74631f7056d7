/*
 * Gives tests an empty hospital database on either engine, paying for the schema once per process.
 * For SQLite, a template folder is upgraded on first use and its files are copied for each
 * FreshDatabase. For PostgreSQL, one database named after the process id is created on first use,
 * and later FreshDatabase objects connect to it and truncate the tables the schema scripts left
 * empty. EngineTest makes its FreshDatabase in SetUp and drops it in TearDown; its constructor has
 * already skipped or failed the case if the server database is not ready. Set-up writes run in
 * FixtureWrites scopes, which the write watch passes over.
 */
#include "tests/support/TestDatabase.h"

#include "platform/db/DbError.h"
#include "platform/db/Schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace cd::test {

namespace {

struct SqliteTemplate {
    QTemporaryDir dir;
    bool ready = false;
};

SqliteTemplate &sqliteTemplate()
{
    static SqliteTemplate t;
    // The flag is set last, so an upgrade that throws leaves it false and the next call tries
    // again.
    if (!t.ready) {
        db::ConnectionSettings s;
        s.engine = db::Engine::SQLite;
        s.dataFolder = t.dir.path();
        {
            auto db = db::Database::open(s);
            const FixtureWrites own(*db); // the databases every test starts from
            db::Schema::upgrade(*db);
        } // closing checkpoints the write-ahead logs into the files
        t.ready = true;
    }
    return t;
}

struct PostgresProcessDatabase {
    db::ConnectionSettings settings;
    QString error;
    QStringList tables;
    bool ready = false;
};

PostgresProcessDatabase &postgresDatabase()
{
    static PostgresProcessDatabase p;
    // A failure is kept as well as a success: once an error is noted, later calls return it at
    // once instead of trying the cluster again for each test.
    if (p.ready || !p.error.isEmpty())
        return p;
    QString why;
    db::ConnectionSettings admin = postgresSettings(&why);
    if (admin.host.isEmpty()) {
        p.error = why;
        return p;
    }
    try {
        // The database every test starts from: its connections' writes
        // are the tests' own.
        const QString name = QStringLiteral("cdt_%1").arg(QCoreApplication::applicationPid());
        {
            // A database cannot be dropped or created from within itself, so these two statements
            // go through the postgres database. Process ids are reused, hence the DROP before the
            // CREATE.
            admin.databaseName = QStringLiteral("postgres");
            auto a = db::Database::open(admin);
            const FixtureWrites own(*a);
            a->execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name));
            a->execute(QStringLiteral("CREATE DATABASE %1").arg(name));
        }
        p.settings = admin;
        p.settings.databaseName = name;
        auto db = db::Database::open(p.settings);
        const FixtureWrites own(*db);
        db::Schema::upgrade(*db);
        const auto rs = db->query(QStringLiteral(
            "SELECT table_schema || '.' || table_name AS name FROM information_schema.tables "
            "WHERE table_type = 'BASE TABLE' AND table_schema IN "
            "('medicare','billing','patient_data','password','build_file','station','inventory') "
            "AND table_name <> 'tbschemaversion'"));
        // Rows the schema scripts put in (the rights catalogue) stay, as in
        // the SQLite databases, which are copies of one brought up to date.
        for (const auto &row : rs.rows()) {
            const QString table = row[0].toString();
            // A table that already has rows here got them from the scripts. It stays off the list,
            // so FreshDatabase does not empty it and tests must leave its rows alone.
            if (db->query(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(table)).isEmpty())
                p.tables << table;
        }
        p.ready = true;
    } catch (const db::DbError &e) {
        p.error = e.message();
    }
    return p;
}

} // namespace

db::ConnectionSettings postgresSettings(QString *why)
{
    db::ConnectionSettings s;
    s.engine = db::Engine::PostgreSQL;
    const QString info = qEnvironmentVariable("CLAIMSDESK_TEST_PG_INFO");
    QFile f(info);
    if (info.isEmpty() || !f.open(QIODevice::ReadOnly)) {
        if (why)
            *why = QStringLiteral("no PostgreSQL test cluster (run the tests through ctest)");
        return s;
    }
    // The file's trimmed text is the cluster's base folder: /tmp/pg gives the host /tmp/pg/sock.
    const QString base = QString::fromUtf8(f.readAll()).trimmed();
    s.host = base + QStringLiteral("/sock");
    s.user = QStringLiteral("postgres");
    return s;
}

FreshDatabase::FreshDatabase(db::Engine engine)
{
    if (engine == db::Engine::SQLite) {
        const QDir from(sqliteTemplate().dir.path());
        for (const QString &file : from.entryList({QStringLiteral("*.sqlite")}, QDir::Files))
            QFile::copy(from.filePath(file), QDir(dir_.path()).filePath(file));
        settings_.engine = db::Engine::SQLite;
        settings_.dataFolder = dir_.path();
        db_ = db::Database::open(settings_);
        return;
    }
    auto &p = postgresDatabase();
    if (!p.ready)
        throw db::DbError(p.error);
    settings_ = p.settings;
    db_ = db::Database::open(settings_);
    const FixtureWrites own(*db_);
    // One TRUNCATE over the whole list succeeds even where the tables refer to each other by
    // foreign keys. RESTART IDENTITY lets generated ids start over, so a test sees the same ids
    // whatever ran before it.
    if (!p.tables.isEmpty())
        db_->execute(QStringLiteral("TRUNCATE %1 RESTART IDENTITY").arg(p.tables.join(QStringLiteral(", "))));
}

// Members are destroyed in reverse order: db_ closes its connection before dir_ removes the folder
// its files are in.
FreshDatabase::~FreshDatabase() = default;

std::unique_ptr<db::Database> FreshDatabase::openAnother() const
{
    auto another = db::Database::open(settings_);
    another->setObserved(false);
    return another;
}

std::unique_ptr<db::Database> FreshDatabase::openProgram() const
{
    return db::Database::open(settings_);
}

namespace {
// FAIL and GTEST_SKIP return from the function they stand in, which a constructor does not allow;
// so EngineTest's constructor calls this one.
void skipWithoutServer(const QString &why)
{
    if (qEnvironmentVariableIntValue("CLAIMSDESK_REQUIRE_PG"))
        FAIL() << "PostgreSQL is required: " << why.toStdString();
    GTEST_SKIP() << why.toStdString();
}
} // namespace

EngineTest::EngineTest()
{
    // A skip or failure in a fixture's constructor keeps the whole case from
    // running; one in SetUp would let a derived fixture's SetUp go on
    // without a database.
    if (GetParam() == db::Engine::PostgreSQL && !postgresDatabase().ready)
        skipWithoutServer(postgresDatabase().error);
}

void EngineTest::SetUp()
{
    fresh_ = std::make_unique<FreshDatabase>(GetParam());
}

void EngineTest::TearDown()
{
    fresh_.reset();
}

std::string engineParamName(const ::testing::TestParamInfo<db::Engine> &info)
{
    return info.param == db::Engine::SQLite ? "SQLite" : "PostgreSQL";
}

} // namespace cd::test
