#include "platform/db/DbError.h"
#include "platform/db/Schema.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <atomic>
#include <latch>
#include <thread>

using namespace cd;
using db::Engine;

namespace {

TEST(SchemaTranslate, KindsIndexesAndEngineBlocks)
{
    const QString script = QStringLiteral(
        "-- a comment naming MONEY stays out\n"
        "CREATE TABLE Medicare.tbX (Id IDENTITY, Amount MONEY, Share DECIMAL, Flag BIT,\n"
        "  TransDate DATETIME DEFAULT NOW_LOCAL, Remarks TEXT);\n"
        "CREATE INDEX ix_tbX_Flag ON Medicare.tbX (Flag);\n"
        "--@sqlite\n"
        "SELECT 'lite only';\n"
        "--@postgresql\n"
        "CREATE FUNCTION medicare.f() RETURNS int AS $$ BEGIN RETURN 1; END; $$ LANGUAGE plpgsql;\n"
        "--@end\n");
    const QStringList lite = db::Schema::translate(script, Engine::SQLite);
    ASSERT_EQ(lite.size(), 3);
    EXPECT_TRUE(lite[0].contains("Id INTEGER PRIMARY KEY AUTOINCREMENT"));
    EXPECT_TRUE(lite[0].contains("Amount REAL"));
    EXPECT_TRUE(lite[0].contains("Flag SMALLINT"));
    EXPECT_TRUE(lite[0].contains("TransDate DATETIME TEXT DEFAULT (datetime('now','localtime'))"));
    EXPECT_EQ(lite[1], "CREATE INDEX Medicare.ix_tbX_Flag ON tbX (Flag)");
    EXPECT_EQ(lite[2], "SELECT 'lite only'");

    const QStringList pg = db::Schema::translate(script, Engine::PostgreSQL);
    ASSERT_EQ(pg.size(), 3);
    EXPECT_TRUE(pg[0].contains("Amount NUMERIC(19,4)"));
    EXPECT_TRUE(pg[0].contains("Share NUMERIC,"));
    EXPECT_TRUE(pg[0].contains("TransDate TIMESTAMP(3) DEFAULT LOCALTIMESTAMP(0)"));
    EXPECT_EQ(pg[1], "CREATE INDEX ix_tbX_Flag ON Medicare.tbX (Flag)");
    EXPECT_TRUE(pg[2].contains("RETURN 1; END; $$ LANGUAGE plpgsql"));
}

TEST(SchemaScripts, ShippedScriptsHaveDistinctNumbersPerDatabase)
{
    EXPECT_NO_THROW(db::Schema::scripts());
}

class SchemaTest : public test::EngineTest {};

TEST_P(SchemaTest, ScriptsSharingANumberAreRefusedBeforeAnyRuns)
{
    const std::vector<db::SchemaScript> clash{
        {"Station", 9101, "9101_a.sql", "CREATE TABLE Station.tbTestClashA (Id INT);"},
        {"Station", 9101, "9101_b.sql", "CREATE TABLE Station.tbTestClashB (Id INT);"}};
    EXPECT_THROW(db::Schema::upgrade(db(), clash), db::DbError);
    EXPECT_ANY_THROW(db().query("SELECT Id FROM Station.tbTestClashA"));
}

TEST_P(SchemaTest, UpgradeRunsOnlyNewerScriptsAndIsAllOrNothing)
{
    const std::vector<db::SchemaScript> v1{
        {"Station", 9001, "9001_a.sql", "CREATE TABLE Station.tbTestA (Id IDENTITY, Name TEXT);"}};
    EXPECT_EQ(db::Schema::upgrade(db(), v1), 1);
    EXPECT_EQ(db::Schema::version(db(), "Station"), 9001);
    EXPECT_EQ(db::Schema::upgrade(db(), v1), 0);

    auto v2 = v1;
    v2.push_back({"Station", 9002, "9002_b.sql",
                  "ALTER TABLE Station.tbTestA ADD COLUMN Amount MONEY;\nCREATE TABLE Station.broken (;"});
    EXPECT_ANY_THROW(db::Schema::upgrade(db(), v2));
    EXPECT_EQ(db::Schema::version(db(), "Station"), 9001);
    // The half of the failed script that ran is gone with it.
    EXPECT_ANY_THROW(db().query("SELECT Amount FROM Station.tbTestA"));

    v2.back().text = "ALTER TABLE Station.tbTestA ADD COLUMN Amount MONEY;";
    EXPECT_EQ(db::Schema::upgrade(db(), v2), 1);
    const qint64 id = db().insertReturningId("INSERT INTO Station.tbTestA (Name, Amount) VALUES (?, ?)",
                                             {"x", 12.5}, "Id");
    EXPECT_GT(id, 0);
    EXPECT_EQ(db().query("SELECT Amount FROM Station.tbTestA").money("Amount"), num::Currency::fromRaw(125000));
    db().execute("DROP TABLE Station.tbTestA");
    db().execute("DELETE FROM Station.tbSchemaVersion WHERE Version > 9000");
}

// Two workstations starting on an older database at once: one applies each
// script, the other waits and finds it applied; neither fails.
TEST_P(SchemaTest, WorkstationsUpgradingAtOnceApplyEachScriptOnce)
{
    const std::vector<db::SchemaScript> scripts{
        {"Station", 9201, "9201_a.sql", "CREATE TABLE Station.tbTestRaceA (Id INT);"},
        {"Station", 9202, "9202_b.sql", "CREATE TABLE Station.tbTestRaceB (Id INT);"}};
    const db::ConnectionSettings settings = fresh().settings();
    std::latch start(2);
    std::atomic<int> applied{0};
    std::vector<std::string> errors(2);
    std::vector<std::thread> workstations;
    for (int i = 0; i < 2; ++i)
        workstations.emplace_back([&, i] {
            std::unique_ptr<db::Database> own;
            try {
                own = db::Database::open(settings);
            } catch (const db::DbError &e) {
                errors[i] = e.message().toStdString();
            }
            start.arrive_and_wait();
            try {
                if (own)
                    applied += db::Schema::upgrade(*own, scripts);
            } catch (const db::DbError &e) {
                errors[i] = e.message().toStdString();
            }
        });
    for (auto &w : workstations)
        w.join();
    EXPECT_EQ(errors[0], "");
    EXPECT_EQ(errors[1], "");
    EXPECT_EQ(applied, 2);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Station.tbSchemaVersion WHERE Version > 9200").toInt(), 2);
    db().execute("DROP TABLE Station.tbTestRaceA");
    db().execute("DROP TABLE Station.tbTestRaceB");
    db().execute("DELETE FROM Station.tbSchemaVersion WHERE Version > 9000");
}

CLAIMSDESK_ON_BOTH_ENGINES(SchemaTest);

} // namespace

namespace {

// SQLite files made when date-time columns were declared TEXT get their
// declarations corrected at the next upgrade: the dates read as date-times
// again, on this connection and another workstation's, the text columns stay
// text and nothing stored changes.
TEST(SchemaOnSqlite, OlderFilesGetTheirDateTimeColumnsDeclared)
{
    test::FreshDatabase fresh(Engine::SQLite);
    db::Database &d = fresh.db();
    d.execute("CREATE TABLE Station.tbTestOld (Id INT, At TEXT DEFAULT (datetime('now','localtime')), Note TEXT, "
              "Later TEXT)");
    d.execute("CREATE INDEX Station.ix_tbTestOld_At ON tbTestOld (At)");
    d.execute("INSERT INTO Station.tbTestOld (Id, At, Note, Later) VALUES (1, ?, ?, ?)",
              {"2024-01-05 14:07:09", "2024-01-05 14:07:09", "2024-02-01 00:00:00"});
    d.execute("INSERT INTO Station.tbSchemaVersion (Version, Script) VALUES (9301, '9301_old.sql'), (9302, '9302_old.sql')");
    const std::vector<db::SchemaScript> scripts{
        {"Station", 9301, "9301_old.sql", "CREATE TABLE Station.tbTestOld (Id INT, At DATETIME DEFAULT NOW_LOCAL, Note TEXT);"},
        {"Station", 9302, "9302_old.sql", "ALTER TABLE Station.tbTestOld ADD COLUMN Later DATETIME;"}};
    auto other = fresh.openAnother();
    EXPECT_EQ(other->query("SELECT At FROM Station.tbTestOld").value("At").typeId(), QMetaType::QString);

    EXPECT_EQ(db::Schema::upgrade(d, scripts), 0);
    for (db::Database *station : {&d, other.get()}) {
        auto rs = station->query("SELECT At, Note, Later FROM Station.tbTestOld WHERE At = ?",
                                 {QDateTime(QDate(2024, 1, 5), QTime(14, 7, 9))});
        ASSERT_EQ(rs.recordCount(), 1);
        EXPECT_EQ(rs.value("At").toDateTime(), QDateTime(QDate(2024, 1, 5), QTime(14, 7, 9)));
        EXPECT_EQ(rs.value("Later").typeId(), QMetaType::QDateTime);
        EXPECT_EQ(rs.value("Note"), QVariant(QStringLiteral("2024-01-05 14:07:09")));
    }
    EXPECT_EQ(d.scalar("SELECT typeof(At) FROM Station.tbTestOld").toString(), "text");
    EXPECT_EQ(d.scalar("PRAGMA Station.integrity_check").toString(), "ok");
    // Done once: a second upgrade finds nothing to correct.
    const QVariant version = d.scalar("PRAGMA Station.schema_version");
    db::Schema::upgrade(d, scripts);
    EXPECT_EQ(d.scalar("PRAGMA Station.schema_version"), version);
}

} // namespace
