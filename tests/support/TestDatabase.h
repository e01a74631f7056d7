#pragma once
// Fresh hospital databases for tests, on both engines. SQLite databases live
// in a temporary folder per test; PostgreSQL ones in the throwaway cluster
// that CTest starts (scripts/pg-cluster.sh), one database per test program,
// emptied before each test.
#include "platform/db/Database.h"
#include "tests/support/WriteWatch.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <memory>
#include <string>

namespace cd::test {

// A test's own hand on its database: what it writes through it is the
// test's set-up (another workstation's save, odd stored values), which the
// write watch leaves alone. Handed to the program's code, it is the
// program's connection, whose writes are watched.
class FixtureDb {
public:
    explicit FixtureDb(db::Database &db) : db_(db) {}
    operator db::Database &() const { return db_; }

    int execute(const QString &statement, const db::Params &params = {}) const
    {
        const FixtureWrites own(db_);
        return db_.execute(statement, params);
    }
    db::Recordset query(const QString &statement, const db::Params &params = {}) const
    {
        const FixtureWrites own(db_);
        return db_.query(statement, params);
    }
    QVariant scalar(const QString &statement, const db::Params &params = {}) const
    {
        const FixtureWrites own(db_);
        return db_.scalar(statement, params);
    }
    qint64 insertReturningId(const QString &statement, const db::Params &params, const QString &idColumn) const
    {
        const FixtureWrites own(db_);
        return db_.insertReturningId(statement, params, idColumn);
    }
    db::Statement prepare(const QString &statement) const { return db_.prepare(statement); }
    // The program's procedures: their writes are watched.
    db::Recordset call(const QString &procedure, const db::Params &args = {}) const { return db_.call(procedure, args); }

    db::Engine engine() const { return db_.engine(); }
    const db::Dialect &sql() const { return db_.sql(); }
    const db::ConnectionSettings &settings() const { return db_.settings(); }
    bool inTransaction() const { return db_.inTransaction(); }
    QDateTime serverNow() const { return db_.serverNow(); }
    std::chrono::milliseconds lockWait() const { return db_.lockWait(); }
    void setLockWait(std::chrono::milliseconds wait) const { db_.setLockWait(wait); }
    db::Recordset lockRows(const QString &select, const db::Params &params = {}) const
    {
        return db_.lockRows(select, params);
    }
    void afterUnit(std::function<void()> work) const { db_.afterUnit(std::move(work)); }
    void setTrace(db::Database::Trace trace) const { db_.setTrace(std::move(trace)); }
    int connectionCount() const { return db_.connectionCount(); }
    QVariant toBindable(const QVariant &value) const { return db_.toBindable(value); }
    QSqlDatabase &connection() const { return db_.connection(); }

private:
    db::Database &db_;
};

// Settings of the test cluster; empty host when there is none (why says why).
db::ConnectionSettings postgresSettings(QString *why = nullptr);

// A database with every schema script applied and no rows but those the
// scripts put in (which tests leave as they are).
class FreshDatabase {
public:
    explicit FreshDatabase(db::Engine engine);
    ~FreshDatabase();
    db::Database &db() { return *db_; }
    // A second connection to the same databases, as another workstation:
    // its writes are the test's own, not the program's. The program itself
    // never works on one (cd::test::connectProgram gives it its own).
    std::unique_ptr<db::Database> openAnother() const;
    // A connection of the program's own (the clerk's login): watched.
    std::unique_ptr<db::Database> openProgram() const;
    const db::ConnectionSettings &settings() const { return settings_; }

private:
    QTemporaryDir dir_;
    db::ConnectionSettings settings_;
    std::unique_ptr<db::Database> db_;
};

// Base of tests that run on both engines: TEST_P(Suite, Case) { db()... }
// with CLAIMSDESK_ON_BOTH_ENGINES(Suite) after them.
class EngineTest : public ::testing::TestWithParam<db::Engine> {
protected:
    // Without the server the PostgreSQL case is skipped here, before any
    // fixture's SetUp runs (and fails with CLAIMSDESK_REQUIRE_PG set).
    EngineTest();
    void SetUp() override;
    void TearDown() override;
    // The test's own writes through it are its set-up; handed to the
    // program, it is the program's connection.
    FixtureDb db() { return FixtureDb(fresh_->db()); }
    FreshDatabase &fresh() { return *fresh_; }
    db::Engine engine() const { return GetParam(); }

private:
    std::unique_ptr<FreshDatabase> fresh_;
};

std::string engineParamName(const ::testing::TestParamInfo<db::Engine> &info);

} // namespace cd::test

#define CLAIMSDESK_ON_BOTH_ENGINES(Suite)                                                         \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite,                                                      \
                             ::testing::Values(::cd::db::Engine::SQLite, ::cd::db::Engine::PostgreSQL), \
                             ::cd::test::engineParamName)
