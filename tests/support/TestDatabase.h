#pragma once
// Fresh hospital databases for tests, on both engines. SQLite databases live
// in a temporary folder per test; PostgreSQL ones in the throwaway cluster
// that CTest starts (scripts/pg-cluster.sh), one database per test program,
// emptied before each test.
#include "platform/db/Database.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <memory>
#include <string>

namespace cd::test {

// Settings of the test cluster; empty host when there is none (why says why).
db::ConnectionSettings postgresSettings(QString *why = nullptr);

// A database with every schema script applied and no rows but those the
// scripts put in (which tests leave as they are).
class FreshDatabase {
public:
    explicit FreshDatabase(db::Engine engine);
    ~FreshDatabase();
    db::Database &db() { return *db_; }
    // A second connection to the same databases, as another workstation.
    std::unique_ptr<db::Database> openAnother() const;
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
    db::Database &db() { return fresh_->db(); }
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
