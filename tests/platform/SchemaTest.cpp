#include "platform/db/DbError.h"
#include "platform/db/Schema.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/UnitUnderWay.h"
#include "tests/support/WaitedFor.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <chrono>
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

// The program starts on an older database while a workstation at work has
// read a table the upgrade alters, its unit of work still open (on SQLite
// holding the write lock, as every unit does). The upgrade waits for that
// unit, however longer than a save waits, then applies its script; the bound
// a save waits holds again after it.
TEST_P(SchemaTest, AnUpgradeWaitsForAUnitAtWorkThenTheBoundHoldsAgain)
{
    using namespace std::chrono_literals;
    constexpr auto bound = 300ms;
    std::vector<db::SchemaScript> scripts{{"Station", 9401, "9401_a.sql", "CREATE TABLE Station.tbTestBusy (Id INT);"}};
    db::Schema::upgrade(db(), scripts);
    scripts.push_back({"Station", 9402, "9402_b.sql", "ALTER TABLE Station.tbTestBusy ADD COLUMN Amount MONEY;"});
    db().setLockWait(bound);

    test::UnitUnderWay workstation(
        fresh(), [](db::Database &at) { at.query("SELECT Id FROM Station.tbTestBusy"); },
        test::UnitUnderWay::Until::Released);
    // The unit at work ends only once the upgrade has waited for it past a
    // save's bound: however slow the machine, the upgrade has then waited
    // longer than a save would.
    test::WaitedFor upgradeWaits;
    std::thread lettingGo([&] {
        upgradeWaits.wait();
        std::this_thread::sleep_for(2 * bound);
        workstation.release();
    });
    // The wait is told, and the program's events are handled while it lasts
    // (between tries: the server does not wait inside the statement).
    std::vector<db::UpgradeActivity> told;
    int handled = 0;
    const auto started = std::chrono::steady_clock::now();
    try {
        EXPECT_EQ(db::Schema::upgrade(db(), scripts, {},
                                      [&](db::UpgradeActivity a) {
                                          told.push_back(a);
                                          if (a == db::UpgradeActivity::Waiting)
                                              QMetaObject::invokeMethod(
                                                  QCoreApplication::instance(), [&] { ++handled; }, Qt::QueuedConnection);
                                      }),
                  1);
    } catch (const db::DbError &e) {
        ADD_FAILURE() << "the upgrade: " << e.message().toStdString();
    }
    const auto waited = std::chrono::steady_clock::now() - started;
    upgradeWaits.release(); // (had it not waited at all)
    lettingGo.join();
    workstation.join();
    EXPECT_GT(waited, bound) << "waited for the unit at work";
    EXPECT_EQ(told, (std::vector{db::UpgradeActivity::Updating, db::UpgradeActivity::Waiting,
                                 db::UpgradeActivity::Updating}));
    EXPECT_EQ(handled, 1) << "the program's events were handled while the upgrade waited";
    EXPECT_EQ(db::Schema::version(db(), "Station"), 9402);
    EXPECT_NO_THROW(db().query("SELECT Amount FROM Station.tbTestBusy"));
    EXPECT_EQ(db().lockWait(), bound);
    if (engine() == Engine::PostgreSQL) {
        EXPECT_EQ(db().scalar("SHOW lock_timeout").toString(), "300ms");
    }
    db().execute("DROP TABLE Station.tbTestBusy");
    db().execute("DELETE FROM Station.tbSchemaVersion WHERE Version > 9000");
}

// A step of rows in C++ runs after every script, even one numbered after
// it, once: it is known by its own number. A step that fails leaves nothing
// of itself and names itself.
TEST_P(SchemaTest, AStepRunsOnceAfterEveryScriptKnownByItsOwnNumber)
{
    const std::vector<db::SchemaScript> scripts{
        {"Station", 9501, "9501_a.sql", "CREATE TABLE Station.tbTestStep (Id INT);"},
        {"Station", 9503, "9503_c.sql", "ALTER TABLE Station.tbTestStep ADD COLUMN Note TEXT;"}};
    int runs = 0;
    std::vector<db::SchemaStep> steps{{"Station", 9502, "9502_fill", [&runs](db::Database &d) {
                                           ++runs;
                                           d.execute("INSERT INTO Station.tbTestStep (Id, Note) VALUES (1, ?)", {"filled"});
                                       }}};
    EXPECT_EQ(db::Schema::upgrade(db(), scripts, steps), 3);
    EXPECT_EQ(db::Schema::upgrade(db(), scripts, steps), 0);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(db().scalar("SELECT Note FROM Station.tbTestStep WHERE Id = 1").toString(), "filled");
    EXPECT_EQ(db().scalar("SELECT Script FROM Station.tbSchemaVersion WHERE Version = 9502").toString(), "9502_fill");

    steps.push_back({"Station", 9504, "9504_broken", [](db::Database &d) {
                         d.execute("INSERT INTO Station.tbTestStep (Id) VALUES (2)");
                         d.execute("INSERT INTO Station.tbNoSuchTable (Id) VALUES (2)");
                     }});
    try {
        db::Schema::upgrade(db(), scripts, steps);
        ADD_FAILURE() << "a failed step went through";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.message().startsWith("Station/9504_broken: ")) << e.message().toStdString();
    }
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Station.tbTestStep").toInt(), 1);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Station.tbSchemaVersion WHERE Version = 9504").toInt(), 0);
    EXPECT_EQ(runs, 1);
    db().execute("DROP TABLE Station.tbTestStep");
    db().execute("DELETE FROM Station.tbSchemaVersion WHERE Version > 9000");
}

// A unique index over rows that already repeat its key: the upgrade stops
// naming the table and the key, and every row and the recorded version stay
// as they were. Rows with a NULL in the key never clash.
TEST_P(SchemaTest, AKeyHeldTwiceStopsTheUpgradeAndDeletesNothing)
{
    std::vector<db::SchemaScript> scripts{
        {"Station", 9301, "9301_a.sql", "CREATE TABLE Station.tbTestKeys (IDNum TEXT, Line INT, Remarks TEXT);"}};
    db::Schema::upgrade(db(), scripts);
    for (const char *remarks : {"a", "b", "c", "d", "e"})
        db().execute("INSERT INTO Station.tbTestKeys (IDNum, Line, Remarks) VALUES (?, ?, ?)",
                     {*remarks <= 'b' ? QVariant("1001") : *remarks == 'c' ? QVariant("1002") : QVariant(), 1,
                      remarks});
    scripts.push_back({"Station", 9302, "9302_keys.sql",
                       "CREATE UNIQUE INDEX ux_tbTestKeys ON Station.tbTestKeys (IDNum, Line);"});
    try {
        db::Schema::upgrade(db(), scripts);
        ADD_FAILURE() << "upgraded over a repeated key";
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.message(), "Station/9302_keys.sql: Station.tbTestKeys holds more than one row of a key (IDNum, "
                               "Line) that must be unique: IDNum = 1001, Line = 1 (2 rows). The database was not "
                               "upgraded and nothing was deleted; keep one row of each key, then start the program "
                               "again.");
    }
    EXPECT_EQ(db::Schema::version(db(), "Station"), 9301);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Station.tbTestKeys").toInt(), 5);

    db().execute("DELETE FROM Station.tbTestKeys WHERE Remarks = 'b'");
    EXPECT_EQ(db::Schema::upgrade(db(), scripts), 1);
    EXPECT_THROW(db().execute("INSERT INTO Station.tbTestKeys (IDNum, Line) VALUES ('1002', 1)"), db::DbError);
    db().execute("DROP TABLE Station.tbTestKeys");
    db().execute("DELETE FROM Station.tbSchemaVersion WHERE Version > 9000");
}

// The rule of the test's key below: the rows remarked "drop" go; it is
// told each time it runs.
int repeatsRuleRuns = 0;
CLAIMSDESK_SCHEMA_REPEATS(ux_tbTestRepeats)
{
    ++repeatsRuleRuns;
    const cd::test::FixtureWrites own(db); // a table of the test's own
    db.execute("DELETE FROM Station.tbTestRepeats WHERE Remarks = 'drop'");
}

// A unique index whose key the rows already repeat, with a rule the program
// keeps for it: the rule settles the repeats in the script's transaction,
// and runs only where rows repeat. What it leaves repeated stops the
// upgrade as a key without a rule does, its own changes undone with the
// script.
TEST_P(SchemaTest, ARuleForAKeySettlesItsRepeatsBeforeTheIndexIsMade)
{
    std::vector<db::SchemaScript> scripts{
        {"Station", 9311, "9311_a.sql", "CREATE TABLE Station.tbTestRepeats (IDNum TEXT, Remarks TEXT);"}};
    db::Schema::upgrade(db(), scripts);
    for (const char *row : {"1001|keep", "1001|drop", "1002|keep", "1003|one", "1003|two"})
        db().execute("INSERT INTO Station.tbTestRepeats (IDNum, Remarks) VALUES (?, ?)",
                     {QString::fromLatin1(row).section(u'|', 0, 0), QString::fromLatin1(row).section(u'|', 1)});
    scripts.push_back({"Station", 9312, "9312_keys.sql",
                       "CREATE UNIQUE INDEX ux_tbTestRepeats ON Station.tbTestRepeats (IDNum);"});
    const auto rows = [this] {
        QStringList out;
        const db::Recordset rs = db().query("SELECT IDNum, Remarks FROM Station.tbTestRepeats ORDER BY IDNum, Remarks");
        for (const db::Row &r : rs.rows())
            out << db::Recordset::toText(r[0]) + u'|' + db::Recordset::toText(r[1]);
        return out;
    };
    repeatsRuleRuns = 0;
    try {
        db::Schema::upgrade(db(), scripts);
        ADD_FAILURE() << "upgraded over a key the rule left repeated";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.message().contains("Station.tbTestRepeats holds more than one row of a key (IDNum) that must be "
                                         "unique: IDNum = 1003 (2 rows)."))
            << e.message().toStdString();
    }
    EXPECT_EQ(repeatsRuleRuns, 1);
    EXPECT_EQ(rows(), (QStringList{"1001|drop", "1001|keep", "1002|keep", "1003|one", "1003|two"})) << "undone";
    EXPECT_EQ(db::Schema::version(db(), "Station"), 9311);

    db().execute("DELETE FROM Station.tbTestRepeats WHERE Remarks = 'two'");
    EXPECT_EQ(db::Schema::upgrade(db(), scripts), 1);
    EXPECT_EQ(repeatsRuleRuns, 2);
    EXPECT_EQ(rows(), (QStringList{"1001|keep", "1002|keep", "1003|one"}));
    EXPECT_THROW(db().execute("INSERT INTO Station.tbTestRepeats (IDNum) VALUES ('1002')"), db::DuplicateKey);

    // Without repeats the rule does not run.
    db().execute("DROP TABLE Station.tbTestRepeats");
    db().execute("DELETE FROM Station.tbSchemaVersion WHERE Version > 9000");
    db::Schema::upgrade(db(), scripts);
    EXPECT_EQ(repeatsRuleRuns, 2);
    db().execute("DROP TABLE Station.tbTestRepeats");
    db().execute("DELETE FROM Station.tbSchemaVersion WHERE Version > 9000");
}

// The shipped script that makes the keys of the saves unique, on a database
// made before it that holds a claim twice: refused table by table, each
// named with its key, until one row of each key is left.
TEST_P(SchemaTest, TheSavesKeysRefuseADatabaseHoldingAClaimTwice)
{
    const auto shipped = db::Schema::scripts();
    const auto script = std::find_if(shipped.begin(), shipped.end(), [](const db::SchemaScript &s) {
        return s.database == u"Medicare" && s.text.contains("ux_tbMedClaim_IDNum");
    });
    ASSERT_NE(script, shipped.end());
    static const QRegularExpression unique("CREATE UNIQUE INDEX (\\w+) ON");
    for (auto m = unique.globalMatch(script->text); m.hasNext();)
        db().execute(QStringLiteral("DROP INDEX Medicare.%1").arg(m.next().captured(1)));
    for (int copy = 0; copy < 2; ++copy) {
        db().execute("INSERT INTO Medicare.tbMedClaim (IDNum) VALUES ('1001')");
        db().execute("INSERT INTO Medicare.tbMedRelationship (IDNum, MemberNumber) VALUES ('1001', ?)",
                     {QStringLiteral("PIN-%1").arg(copy)});
    }
    const std::vector<db::SchemaScript> again{{"Medicare", 9401, script->name, script->text}};
    const auto refusal = [&]() -> QString {
        try {
            db::Schema::upgrade(db(), again);
        } catch (const db::DbError &e) {
            return e.message();
        }
        return {};
    };
    EXPECT_TRUE(refusal().contains("Medicare.tbMedClaim holds more than one row of a key (IDNum) that must be "
                                   "unique: IDNum = 1001 (2 rows)."));
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Medicare.tbMedClaim").toInt(), 2);
    db().execute("DELETE FROM Medicare.tbMedClaim");
    db().execute("INSERT INTO Medicare.tbMedClaim (IDNum) VALUES ('1001')");
    EXPECT_TRUE(refusal().contains("Medicare.tbMedRelationship holds more than one row of a key (IDNum)"));
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Medicare.tbMedRelationship").toInt(), 2) << "nothing deleted";
    db().execute("DELETE FROM Medicare.tbMedRelationship WHERE MemberNumber = 'PIN-1'");
    EXPECT_EQ(refusal(), QString());
    EXPECT_THROW(db().execute("INSERT INTO Medicare.tbMedClaim (IDNum) VALUES ('1001')"), db::DbError);
    db().execute("DELETE FROM Medicare.tbSchemaVersion WHERE Version > 9000");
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
