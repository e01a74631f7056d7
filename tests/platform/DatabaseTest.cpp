#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Procedures.h"
#include "platform/db/Schema.h"
#include "platform/db/Upsert.h"
#include "platform/report/Value.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/UnitUnderWay.h"

#include <QTimeZone>
#include <gtest/gtest.h>

using namespace cd;
using db::Engine;
using db::Params;

namespace {

// A scratch table of the tests' own, so that these tests need no part of the
// hospital schema.
void makeScratch(db::Database &d)
{
    for (const QString &statement : db::Schema::translate(
             QStringLiteral("CREATE TABLE IF NOT EXISTS Medicare.tbTestScratch (IDNum TEXT, Remarks TEXT, "
                            "Amount MONEY, TransDate DATETIME, Flag BIT);"),
             d.engine()))
        d.execute(statement);
    // The tests' own rows, not the program's.
    const test::FixtureWrites scratch(d);
    d.execute(QStringLiteral("DELETE FROM Medicare.tbTestScratch"));
}

int scratchRows(db::Database &d)
{
    return d.scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbTestScratch")).toInt();
}

const QString kInsert = QStringLiteral(
    "INSERT INTO Medicare.tbTestScratch (IDNum, Remarks, Amount, TransDate, Flag) VALUES (?, ?, ?, ?, ?)");

// Echoes its arguments back as one row, and writes the first into the scratch table.
CLAIMSDESK_PROCEDURE(Test_EchoAndStore)
{
    call.db.execute(kInsert, {call.arg(0), call.arg(1), QVariant(), QVariant(), 0});
    return call.db.query(QStringLiteral("SELECT IDNum, Remarks FROM Medicare.tbTestScratch WHERE IDNum = ?"),
                         {call.arg(0)});
}

CLAIMSDESK_PROCEDURE(Test_FailAfterWrite)
{
    call.db.execute(kInsert, {call.arg(0), QStringLiteral("written before the failure"), QVariant(), QVariant(), 0});
    throw db::DbError(QStringLiteral("refused on purpose"));
}

// Reads its arguments the typed ways and gives them back as one row.
CLAIMSDESK_PROCEDURE(Test_ReadArguments)
{
    return db::Recordset({"n", "t", "f", "d", "m", "sixth"},
                         {db::Row{call.integer(0, -1), call.text(1, "none"), call.flag(2), call.dateTime(3),
                                  QVariant::fromValue(call.money(4)), call.has(5)}});
}

// Lists the scratch table's keys; runs `duringRead` between two reads, so a
// test can save on another connection while the reader's unit is open.
std::function<void()> duringRead;
CLAIMSDESK_READING_PROCEDURE(Test_ListScratch)
{
    const QString sql = QStringLiteral("SELECT IDNum FROM Medicare.tbTestScratch ORDER BY IDNum");
    call.db.query(sql);
    if (duringRead)
        duringRead();
    return call.db.query(sql);
}

// Registered as a reader but writes: the fault the Check build makes loud.
CLAIMSDESK_READING_PROCEDURE(Test_ReaderThatWrites)
{
    call.db.execute(kInsert, {call.arg(0), QStringLiteral("written by a reader"), QVariant(), QVariant(), 0});
    return {};
}

QStringList keys(db::Recordset rs)
{
    QStringList k;
    for (; !rs.eof(); rs.moveNext())
        k << rs.text(QStringLiteral("IDNum"));
    return k;
}

class DatabaseTest : public test::EngineTest {};

TEST_P(DatabaseTest, SaveThatFailsHalfWayLeavesNothingWritten)
{
    makeScratch(db());
    EXPECT_THROW(
        {
            db::Transaction t(db());
            db().execute(kInsert, {"100001", "first of three", 10, QVariant(), 0});
            db().execute(kInsert, {"100001", "second of three", 20, QVariant(), 0});
            db().execute(QStringLiteral("INSERT INTO Medicare.tbNoSuchTable (x) VALUES (?)"), {1});
            t.commit();
        },
        db::DbError);
    EXPECT_EQ(scratchRows(db()), 0);
    // The connection is usable afterwards.
    db().execute(kInsert, {"100002", "after", 1, QVariant(), 0});
    EXPECT_EQ(scratchRows(db()), 1);
}

TEST_P(DatabaseTest, NestedUnitRollsBackAloneInsideTheOuterOne)
{
    makeScratch(db());
    db::Transaction outer(db());
    db().execute(kInsert, {"1", "kept", 1, QVariant(), 0});
    {
        db::Transaction inner(db());
        db().execute(kInsert, {"2", "dropped", 2, QVariant(), 0});
    } // not committed
    db().execute(kInsert, {"3", "kept too", 3, QVariant(), 0});
    outer.commit();
    auto rs = db().query(QStringLiteral("SELECT IDNum FROM Medicare.tbTestScratch ORDER BY IDNum"));
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.text("IDNum"), "1");
    rs.moveNext();
    EXPECT_EQ(rs.text("IDNum"), "3");
}

// A statement whose failure a save goes past runs in a unit of its own: on
// the server a failed statement would otherwise spoil the rest of the save.
TEST_P(DatabaseTest, SaveGoesPastAFailedStatementOfItsOwnUnit)
{
    makeScratch(db());
    db::Transaction save(db());
    db().execute(kInsert, {"1", "before", 1, QVariant(), 0});
    try {
        db::Transaction optional(db());
        db().execute(QStringLiteral("INSERT INTO Medicare.tbNoSuchTable (x) VALUES (?)"), {1});
        optional.commit();
    } catch (const db::DbError &) {
        // the save goes on without it
    }
    db().execute(kInsert, {"2", "after", 2, QVariant(), 0});
    save.commit();
    EXPECT_EQ(scratchRows(db()), 2);
}

// Work left for the end of a unit (a message about a failure the unit went
// past) runs once the outermost unit has ended, committed or rolled back,
// and no unit is open; outside a unit at once.
TEST_P(DatabaseTest, WorkLeftForTheEndOfAUnitRunsWhenNoUnitIsOpen)
{
    QStringList done;
    const auto leave = [&](const char *what) {
        db().afterUnit([&done, what, this] {
            done << QString::fromLatin1(what) + (db().inTransaction() ? QStringLiteral(" inside a unit") : QString());
        });
    };
    leave("at once");
    EXPECT_EQ(done, QStringList{"at once"});
    for (const bool commit : {true, false}) {
        SCOPED_TRACE(commit ? "committed" : "rolled back");
        done.clear();
        {
            db::Transaction outer(db());
            {
                db::Transaction inner(db());
                leave("first");
                inner.commit();
            }
            {
                db::Transaction failed(db());
                leave("second");
            } // rolled back
            EXPECT_TRUE(done.isEmpty()) << "nothing while the unit is open";
            if (commit)
                outer.commit();
        }
        EXPECT_EQ(done, (QStringList{"first", "second"}));
    }
}

TEST_P(DatabaseTest, HostileTextRoundTripsThroughStatementAndProcedure)
{
    makeScratch(db());
    const QStringList values{
        QStringLiteral("O'Brien"),
        QStringLiteral("x'); DROP TABLE Medicare.tbTestScratch; --"),
        QStringLiteral("' OR '1'='1"),
        QStringLiteral("back\\slash \"double\" ; -- /* */ ?"),
        QStringLiteral("ÑOÑO Dela Peña"),
    };
    for (const QString &v : values) {
        db().execute(kInsert, {v, v, 0, QVariant(), 0});
        auto rs = db().query(QStringLiteral("SELECT Remarks FROM Medicare.tbTestScratch WHERE IDNum = ?"), {v});
        ASSERT_EQ(rs.recordCount(), 1) << v.toStdString();
        EXPECT_EQ(rs.text("Remarks"), v);

        auto echoed = db().call(QStringLiteral("Medicare..Test_EchoAndStore"), {v + "#p", v});
        ASSERT_EQ(echoed.recordCount(), 1);
        EXPECT_EQ(echoed.text("IDNum"), v + "#p");
        EXPECT_EQ(echoed.text("remarks"), v);
    }
    EXPECT_EQ(scratchRows(db()), 2 * values.size());
}

TEST_P(DatabaseTest, ProcedureFoundByEveryWayCallersNameIt)
{
    makeScratch(db());
    for (const char *name : {"Test_EchoAndStore", "Medicare..Test_EchoAndStore", "Medicare.dbo.test_echoandstore",
                             " MEDICARE.TEST_ECHOANDSTORE "}) {
        auto rs = db().call(QString::fromLatin1(name), {QString::fromLatin1(name), "r"});
        EXPECT_EQ(rs.recordCount(), 1) << name;
    }
    try {
        db().call(QStringLiteral("Medic_NoSuchProcedure"), {});
        FAIL() << "an unknown procedure must fail";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.message().contains("Medic_NoSuchProcedure"));
    }
}

// Callers pass numbers, flags and dates as text or as values, and may leave
// trailing arguments out: one procedure serves them all.
TEST_P(DatabaseTest, ProcedureArgumentsReadAsCallersPassThem)
{
    auto call = [&](const Params &args) { return db().call(QStringLiteral("Test_ReadArguments"), args); };
    auto rs = call({"2.5", "x", "True", "01/05/2024", "1,500.25"});
    EXPECT_EQ(rs.integer("n"), 2); // a tie to the even neighbour
    EXPECT_EQ(rs.text("t"), "x");
    EXPECT_TRUE(rs.flag("f"));
    EXPECT_EQ(rs.dateTime("d"), QDateTime(QDate(2024, 1, 5), QTime(0, 0)));
    EXPECT_EQ(rs.money("m"), num::Currency::fromRaw(15002500)); // an amount as its mask wrote it
    EXPECT_FALSE(rs.flag("sixth"));

    rs = call({3.5, QVariant(), 0, QDateTime(QDate(2024, 1, 5), QTime(14, 7, 9)), 1500.25});
    EXPECT_EQ(rs.integer("n"), 4);
    EXPECT_EQ(rs.text("t"), "none");
    EXPECT_FALSE(rs.flag("f"));
    EXPECT_EQ(rs.dateTime("d"), QDateTime(QDate(2024, 1, 5), QTime(14, 7, 9)));
    EXPECT_EQ(rs.money("m"), num::Currency::fromRaw(15002500));

    // Text stays the caller's text, whatever it looks like.
    rs = call({1, "2024-01-05", "-1"});
    EXPECT_EQ(rs.text("t"), "2024-01-05");
    EXPECT_TRUE(rs.flag("f"));

    rs = call({});
    EXPECT_EQ(rs.integer("n"), -1);
    EXPECT_FALSE(rs.dateTime("d").isValid());
    EXPECT_THROW(call({1, "", "yes"}), db::DbError);
    EXPECT_THROW(call({1, "", 0, QVariant(), "99999999999999999999"}), db::DbError);
    EXPECT_THROW(call({"1e30"}), db::DbError);
    EXPECT_THROW(call({"twelve"}), db::DbError);
    EXPECT_THROW(call({1, "", 0, QVariant(), "1,500 pesos"}), db::DbError);
}

// One reading of a flag for the whole program: a record set's field, a
// procedure's argument and a report formula's value read the same texts
// alike, and a text that is no flag is an error, never false.
TEST_P(DatabaseTest, FlagsReadOneWayEverywhere)
{
    const struct {
        QVariant value;
        std::optional<bool> flag; // nullopt: an error
    } cases[] = {
        {QStringLiteral("True"), true},   {QStringLiteral("FALSE"), false}, {QStringLiteral(" true "), true},
        {QStringLiteral("1"), true},      {QStringLiteral("0"), false},     {QStringLiteral("-1"), true},
        {QStringLiteral("2"), true},      {true, true},                     {false, false},
        {qint64(-1), true},               {0, false},                       {0.5, true},
        {QStringLiteral("yes"), std::nullopt}, {QStringLiteral("no"), std::nullopt},
        {QStringLiteral("Y"), std::nullopt},   {QStringLiteral("N"), std::nullopt},
        {QStringLiteral("on"), std::nullopt},  {QStringLiteral(""), std::nullopt},
        {QStringLiteral("1x"), std::nullopt},
    };
    for (const auto &c : cases) {
        const std::string what = c.value.toString().toStdString();
        EXPECT_EQ(db::Recordset::toFlag(c.value), c.flag) << what;
        EXPECT_EQ(report::toBoolean(c.value), c.flag) << what;
        db::Recordset field({QStringLiteral("f")}, {db::Row{c.value}});
        auto argument = [&] { return db().call(QStringLiteral("Test_ReadArguments"), {1, "", c.value}).flag("f"); };
        if (c.flag) {
            EXPECT_EQ(field.flag("f"), *c.flag) << what;
            EXPECT_EQ(argument(), *c.flag) << what;
        } else {
            EXPECT_THROW(field.flag("f"), db::DbError) << what;
            EXPECT_THROW(argument(), db::DbError) << what;
        }
    }
}

TEST_P(DatabaseTest, FailingProcedureUndoesItsWritesButNotTheCallersEarlierOnes)
{
    makeScratch(db());
    EXPECT_THROW(db().call(QStringLiteral("Test_FailAfterWrite"), {"A"}), db::DbError);
    EXPECT_EQ(scratchRows(db()), 0);

    // Inside a caller's save the failure reaches the caller, who undoes everything.
    EXPECT_THROW(
        {
            db::Transaction t(db());
            db().execute(kInsert, {"B", "caller", 0, QVariant(), 0});
            db().call(QStringLiteral("Test_FailAfterWrite"), {"C"});
            t.commit();
        },
        db::DbError);
    EXPECT_EQ(scratchRows(db()), 0);
}

TEST_P(DatabaseTest, ValuesComeBackInOneKindOnBothEngines)
{
    makeScratch(db());
    const QDateTime when(QDate(2024, 2, 29), QTime(14, 7, 9));
    db().execute(kInsert, {"K1", QVariant(), QVariant::fromValue(num::Currency::fromRaw(15002500)), when, true});
    auto rs = db().query(QStringLiteral("SELECT IDNum, Remarks, Amount, TransDate, Flag FROM Medicare.tbTestScratch"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.value("TransDate").typeId(), QMetaType::QDateTime);
    EXPECT_EQ(rs.dateTime("transdate"), when);
    EXPECT_EQ(rs.text("TransDate"), "2/29/2024 2:07:09 PM");
    EXPECT_EQ(rs.money("AMOUNT"), num::Currency::fromRaw(15002500));
    EXPECT_EQ(rs.text("Amount"), "1500.25");
    EXPECT_TRUE(rs.flag("Flag"));
    EXPECT_TRUE(rs.isNull("Remarks"));
    EXPECT_EQ(rs.text("Remarks", "none"), "none");
    EXPECT_EQ(rs.integer("Flag"), 1);
    EXPECT_THROW(rs.value("NoSuchField"), db::DbError);
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    EXPECT_THROW(rs.value("IDNum"), db::DbError);
    // Off the rows on the other side too: an error, never a read outside them.
    rs.move(-1);
    EXPECT_THROW(rs.value("IDNum"), db::DbError);
    EXPECT_THROW(rs.text("IDNum"), db::DbError);
    rs.move(0);
    EXPECT_EQ(rs.text("IDNum"), "K1");
}

// What a value reads as follows the kind its column is declared with, never
// the look of the value: a text column keeps "2024-01-05" as that text, a
// date-time column gives a date-time on both engines. An expression reads
// as the column it is made of: the server types it; SQLite declares no type
// for it, and reads text in the whole stored date-time form as a date-time
// (the one case where the engines differ: such text in a text column).
TEST_P(DatabaseTest, ValuesReadByTheKindOfTheirColumn)
{
    for (const QString &statement : db::Schema::translate(
             QStringLiteral("CREATE TABLE Medicare.tbTestKinds (Txt TEXT, At DATETIME, Amount MONEY, Share DECIMAL, "
                            "Flag BIT, Num INT);"),
             engine()))
        db().execute(statement);
    const QDateTime when(QDate(2024, 1, 5), QTime(14, 7, 9));
    const struct {
        const char *column;
        QVariant stored;
        QMetaType::Type kind;
        QString text;
        bool alikeInExpressions = true;
    } cases[] = {
        {"Txt", QStringLiteral("2024-01-05"), QMetaType::QString, "2024-01-05"},
        {"Txt", QStringLiteral("2024-01-05 14:07:09"), QMetaType::QString, "2024-01-05 14:07:09", false},
        {"Txt", QStringLiteral("01/05/2024"), QMetaType::QString, "01/05/2024"},
        {"Txt", QStringLiteral("42"), QMetaType::QString, "42"},
        {"At", when, QMetaType::QDateTime, "1/5/2024 2:07:09 PM"},
        {"At", QDate(2024, 1, 5), QMetaType::QDateTime, "1/5/2024"},
        {"At", QDateTime(QDate(2024, 1, 5), QTime(23, 59, 59, 990)), QMetaType::QDateTime, "1/5/2024 11:59:59 PM"},
        {"Amount", QVariant::fromValue(num::Currency::fromRaw(15002500)), QMetaType::Double, "1500.25"},
        {"Share", 0.1, QMetaType::Double, "0.1"},
        {"Flag", true, QMetaType::LongLong, "1"},
        {"Num", 42, QMetaType::LongLong, "42"},
    };
    for (const auto &c : cases) {
        const QString column = QString::fromLatin1(c.column);
        const std::string what = std::string(c.column) + " " + c.stored.toString().toStdString();
        db().execute(QStringLiteral("DELETE FROM Medicare.tbTestKinds"));
        db().execute(QStringLiteral("INSERT INTO Medicare.tbTestKinds (%1) VALUES (?)").arg(column), {c.stored});
        QStringList selects{column};
        if (c.alikeInExpressions || engine() == Engine::PostgreSQL)
            selects << QStringLiteral("MAX(%1)").arg(column);
        for (const QString &select : selects) {
            auto rs = db().query(QStringLiteral("SELECT %1 AS v FROM Medicare.tbTestKinds").arg(select));
            ASSERT_EQ(rs.recordCount(), 1) << what;
            EXPECT_EQ(rs.value("v").typeId(), c.kind) << what << " as " << select.toStdString();
            EXPECT_EQ(rs.text("v"), c.text) << what << " as " << select.toStdString();
        }
    }
    // Date functions give date-times; a date alone stays text.
    auto rs = db().query(QStringLiteral("SELECT %1 AS n, %2 AS d, '2024-01-05' AS t")
                             .arg(db().sql().now(), db().sql().dateOnly(db().sql().asDateTime("?"))),
                         {when});
    EXPECT_EQ(rs.value("n").typeId(), QMetaType::QDateTime);
    EXPECT_EQ(rs.value("d").toDateTime(), QDateTime(when.date(), QTime(0, 0)));
    EXPECT_EQ(rs.text("t"), "2024-01-05");
}

TEST_P(DatabaseTest, DialectHelpersAgree)
{
    makeScratch(db());
    const auto &s = db().sql();
    db().execute(kInsert, {"D1", "MiXeD Case", 0, QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59)), 0});
    const QString from = QStringLiteral("FROM Medicare.tbTestScratch WHERE IDNum = 'D1'");
    auto rs = db().query(QStringLiteral("SELECT %1 AS d1, %2 AS plus, %3 AS y, %4 AS m, %5 AS day0 %6")
                             .arg(s.daysBetween("TransDate", s.asDateTime("?")),
                                  s.addDays("TransDate", "2"), s.year("TransDate"), s.month("TransDate"),
                                  s.dateOnly("TransDate"), from),
                         {QDateTime(QDate(2024, 1, 1), QTime(0, 0, 1))});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.integer("d1"), 1); // one midnight crossed
    EXPECT_EQ(rs.dateTime("plus"), QDateTime(QDate(2024, 1, 2), QTime(23, 59, 59)));
    EXPECT_EQ(rs.integer("y"), 2023);
    EXPECT_EQ(rs.integer("m"), 12);
    EXPECT_EQ(rs.dateTime("day0"), QDateTime(QDate(2023, 12, 31), QTime(0, 0)));

    EXPECT_EQ(db().query(QStringLiteral("SELECT IDNum FROM Medicare.tbTestScratch WHERE %1")
                             .arg(s.ciEquals("Remarks", "?")), {"mixed CASE"}).recordCount(), 1);
    EXPECT_EQ(db().query(QStringLiteral("SELECT IDNum FROM Medicare.tbTestScratch WHERE %1")
                             .arg(s.ciLike("Remarks", "?")), {"mixed%"}).recordCount(), 1);
    const QDateTime now = db().serverNow();
    EXPECT_LT(std::abs(now.secsTo(QDateTime::currentDateTime())), 5);
}

// Names of the islands carry Ñ: a search typed in capitals finds them on
// both engines alike.
TEST_P(DatabaseTest, CaseIsIgnoredForEveryLetter)
{
    makeScratch(db());
    const auto &s = db().sql();
    for (const char *name : {"Dela PEÑA", "Nuñez", "Peña", "Santos"})
        db().execute(kInsert, {QString::fromUtf8(name), QString::fromUtf8(name), 0, QVariant(), 0});
    auto found = [&](const QString &condition, const QString &value) {
        QStringList ids;
        auto rs = db().query(QStringLiteral("SELECT IDNum FROM Medicare.tbTestScratch WHERE %1 ORDER BY %2")
                                 .arg(condition, s.ciOrder("IDNum")),
                             {value});
        for (; !rs.eof(); rs.moveNext())
            ids << rs.text("IDNum");
        return ids.join(u'|').toStdString();
    };
    EXPECT_EQ(found(s.ciEquals("Remarks", "?"), QString::fromUtf8("dela peña")), "Dela PEÑA");
    EXPECT_EQ(found(s.ciEquals("Remarks", "?"), QString::fromUtf8("NUÑEZ")), "Nuñez");
    EXPECT_EQ(found(s.ciLike("Remarks", "?"), QString::fromUtf8("%PEÑ%")), "Dela PEÑA|Peña");
    EXPECT_EQ(found(s.ciLike("Remarks", "?"), QString::fromUtf8("s%")), "Santos");
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT upper(?)"), {QString::fromUtf8("peña")}).toString(),
              QString::fromUtf8("PEÑA"));
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT lower(NULL)")).isNull());
}

// A range's end stored in a date-time column stays on its day, on both
// engines (the server's column of whole seconds rounded it to midnight).
TEST_P(DatabaseTest, RangeEndStoredKeepsItsDay)
{
    const QDateTime end(QDate(2024, 3, 15), QTime(23, 59, 59, 990));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedLogs (userid, remarks, loginperiod, IDNum) "
                                "VALUES (?, ?, ?, ?)"),
                 {"0801", "range end", end, "100001"});
    auto rs = db().query(QStringLiteral("SELECT loginperiod FROM Medicare.tbMedLogs WHERE IDNum = ?"), {"100001"});
    EXPECT_EQ(rs.dateTime("loginperiod"), end);
    EXPECT_EQ(rs.text("loginperiod"), "3/15/2024 11:59:59 PM");
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedLogs WHERE loginperiod < ?"),
                          {QDateTime(QDate(2024, 3, 16), QTime(0, 0))})
                  .toInt(),
              1);
}

TEST_P(DatabaseTest, DateRangeEndingAtTheLastSecondOfTheDay)
{
    makeScratch(db());
    const QDate day(2024, 3, 15);
    db().execute(kInsert, {"R1", "", 0, QDateTime(day, QTime(0, 0)), 0});
    db().execute(kInsert, {"R2", "", 0, QDateTime(day, QTime(23, 59, 59)), 0});
    db().execute(kInsert, {"R3", "", 0, QDateTime(day.addDays(1), QTime(0, 0)), 0});
    auto rs = db().query(
        QStringLiteral("SELECT IDNum FROM Medicare.tbTestScratch WHERE TransDate BETWEEN ? AND ? ORDER BY IDNum"),
        {QDateTime(day, QTime(0, 0)), QDateTime(day, QTime(23, 59, 59, 990))});
    EXPECT_EQ(rs.recordCount(), 2);
}

TEST_P(DatabaseTest, UnqualifiedNamesRunInMedicare)
{
    makeScratch(db());
    db().execute(QStringLiteral("INSERT INTO tbTestScratch (IDNum, Flag) VALUES (?, ?)"), {"U1", 0});
    EXPECT_EQ(scratchRows(db()), 1);
}

TEST_P(DatabaseTest, SecondWorkstationSeesCommittedWork)
{
    makeScratch(db());
    auto other = fresh().openAnother();
    {
        db::Transaction t(db());
        db().execute(kInsert, {"W1", "", 0, QVariant(), 0});
        t.commit();
    }
    EXPECT_EQ(other->scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbTestScratch")).toInt(), 1);
}

// A procedure that only reads takes no write lock: it runs while another
// workstation holds a save open, and that save commits while the reader's
// unit is open (on SQLite either would wait out the busy timeout and fail
// if the reader took the write lock). Inside a save it reads the save's rows.
TEST_P(DatabaseTest, ReadersNeitherWaitForNorBlockASave)
{
    makeScratch(db());
    db().execute(kInsert, {"R1", "", 0, QVariant(), 0});
    auto saving = fresh().openAnother();
    auto reading = fresh().openAnother();
    {
        db::Transaction save(*saving);
        saving->execute(kInsert, {"R2", "", 0, QVariant(), 0});
        EXPECT_EQ(keys(db().call(QStringLiteral("Test_ListScratch"))), QStringList{"R1"});
        EXPECT_EQ(keys(reading->call(QStringLiteral("Test_ListScratch"))), QStringList{"R1"});
        save.commit();
    }
    duringRead = [&] {
        db::Transaction save(*saving);
        saving->execute(kInsert, {"R3", "", 0, QVariant(), 0});
        save.commit();
    };
    EXPECT_NO_THROW(reading->call(QStringLiteral("Test_ListScratch")));
    duringRead = nullptr;
    EXPECT_EQ(keys(db().call(QStringLiteral("Test_ListScratch"))), (QStringList{"R1", "R2", "R3"}));

    db::Transaction save(db());
    db().execute(kInsert, {"R4", "", 0, QVariant(), 0});
    EXPECT_EQ(keys(db().call(QStringLiteral("Test_ListScratch"))), (QStringList{"R1", "R2", "R3", "R4"}));
    save.commit();
    // The writers keep their units, the connection its ordinary writes.
    db().call(QStringLiteral("Test_EchoAndStore"), {"R5", ""});
    EXPECT_EQ(scratchRows(db()), 5);
}

#ifndef NDEBUG
// A writer registered as a reader fails in the Check build, its write
// undone; the connection writes as before afterwards.
TEST_P(DatabaseTest, ReaderThatWritesFailsInTheCheckBuild)
{
    makeScratch(db());
    EXPECT_THROW(db().call(QStringLiteral("Test_ReaderThatWrites"), {"X1"}), db::DbError);
    EXPECT_EQ(scratchRows(db()), 0);
    db().execute(kInsert, {"X2", "", 0, QVariant(), 0});
    db().call(QStringLiteral("Test_EchoAndStore"), {"X3", ""});
    EXPECT_EQ(scratchRows(db()), 2);
}
#endif

// The row of a key in one statement: added when the key is new, its columns
// set when it is there (the others kept), left as it is when no column is
// given; a key without its value is refused before anything runs.
TEST_P(DatabaseTest, UpsertAddsOrSetsTheRowOfAKey)
{
    const QString table = QStringLiteral("Medicare.tbMedClaimDoctor");
    const QStringList key{QStringLiteral("IDNum"), QStringLiteral("GridRow")};
    const auto row = [this] {
        return db().query("SELECT DocCode, DoctorName, ServicePerformed FROM Medicare.tbMedClaimDoctor "
                          "WHERE IDNum = '1001' AND GridRow = 2");
    };
    db::upsert(db(), table, key, {"1001", 2}, {QStringLiteral("DocCode"), QStringLiteral("DoctorName")},
               {"D1", "O'Brien'); DELETE FROM Medicare.tbMedClaimDoctor; --"});
    {
        // A save that sets a stored row measured it first, as the program's do.
        db::Transaction unit(db());
        static_cast<db::Database &>(db()).noteMeasured(
            {table, {QStringLiteral("ServicePerformed")}, QStringLiteral("IDNum = ? AND GridRow = ?"), {"1001", 2}});
        db::upsert(db(), table, key, {"1001", 2}, {QStringLiteral("ServicePerformed")}, {"VISIT"});
        unit.commit();
    }
    db::upsert(db(), table, key, {"1001", 2});
    db::upsert(db(), table, key, {"1001", 3});
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Medicare.tbMedClaimDoctor").toInt(), 2);
    EXPECT_EQ(row().text("DocCode"), QStringLiteral("D1"));
    EXPECT_EQ(row().text("DoctorName"), QStringLiteral("O'Brien'); DELETE FROM Medicare.tbMedClaimDoctor; --"));
    EXPECT_EQ(row().text("ServicePerformed"), QStringLiteral("VISIT"));
    EXPECT_THROW(db::upsert(db(), table, key, {"1001"}), db::DbError);
}

// A row whose key another row holds is refused as a duplicate, in plain
// words, on both engines, by a primary key or a unique index, run once or
// prepared; the engine's text naming the key is kept. A row another
// workstation's unit adds meanwhile is waited for, then refused once that
// unit commits. Any other refusal of a row stays a plain failure.
TEST_P(DatabaseTest, ARowWhoseKeyIsHeldIsRefusedAsADuplicate)
{
    const struct {
        const char *what;
        const char *insert;
        bool prepared;
    } cases[] = {
        {"a primary key", "INSERT INTO Medicare.tbMedForm1 (IDNum) VALUES (?)", false},
        {"a unique index", "INSERT INTO Medicare.tbMedClaim (IDNum) VALUES (?)", false},
        {"a prepared statement", "INSERT INTO Medicare.tbMedClaim (IDNum) VALUES (?)", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString insert = QString::fromLatin1(c.insert);
        const QString table = insert.section(u' ', 2, 2);
        db().execute(QStringLiteral("DELETE FROM %1").arg(table));
        db().execute(insert, {"1001"});
        try {
            db::Transaction unit(db());
            db().execute(insert, {"1002"});
            if (c.prepared)
                db().prepare(insert).execute({"1001"});
            else
                db().execute(insert, {"1001"});
            ADD_FAILURE() << "a key stored twice";
        } catch (const db::DuplicateKey &e) {
            EXPECT_EQ(e.message(), db::DuplicateKey::text());
            EXPECT_FALSE(e.engineText().isEmpty());
        }
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(), 1) << "the unit rolled back";
    }

    // Added meanwhile at another workstation, its unit still open.
    db().execute("DELETE FROM Medicare.tbMedClaim");
    {
        test::UnitUnderWay other(
            fresh(), [](db::Database &at) { at.execute("INSERT INTO Medicare.tbMedClaim (IDNum) VALUES ('2001')"); });
        EXPECT_THROW(
            {
                db::Transaction unit(db());
                db().execute("INSERT INTO Medicare.tbMedClaim (IDNum) VALUES ('2001')");
                unit.commit();
            },
            db::DuplicateKey);
    }
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Medicare.tbMedClaim").toInt(), 1);

    // A row refused for another reason (a key left empty) is no duplicate.
    try {
        db().execute("INSERT INTO Medicare.tbMedForm1 (IDNum) VALUES (NULL)");
        ADD_FAILURE() << "a row without its key";
    } catch (const db::DuplicateKey &) {
        ADD_FAILURE() << "told as a duplicate";
    } catch (const db::DbError &) {
    }
}

// A unit that holds a table: another unit holding it waits, told, until
// the first has ended, and then finds what the first wrote; a reader goes
// on meanwhile; held past the bound, the wait ends in LockTimeout. A table
// is held only inside a unit.
TEST_P(DatabaseTest, UnitsHoldingOneTableTakeTurns)
{
    using namespace std::chrono_literals;
    db::Database &here = db();
    const auto holding = [](db::Database &at) {
        at.lockTable("Medicare.tbMedClaim");
        at.execute("INSERT INTO Medicare.tbMedClaim (IDNum) VALUES ('1001')");
    };
    QStringList told;
    {
        test::UnitUnderWay other(fresh(), holding);
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Medicare.tbMedClaim").toInt(), 0) << "a reader goes on";
        const db::LockWaitNotice notice(here, [&told](bool waiting) { told << (waiting ? "waits" : "over"); });
        db::Transaction unit(here);
        here.lockTable("Medicare.tbMedClaim");
        EXPECT_EQ(here.scalar("SELECT COUNT(*) FROM Medicare.tbMedClaim").toInt(), 1) << "in its turn";
        unit.commit();
    }
    EXPECT_EQ(told, (QStringList{"waits", "over"}));

    db().execute("DELETE FROM Medicare.tbMedClaim");
    const std::chrono::milliseconds bound = here.lockWait();
    here.setLockWait(200ms);
    {
        test::UnitUnderWay other(fresh(), holding, test::UnitUnderWay::Until::Released);
        EXPECT_THROW(
            {
                db::Transaction unit(here);
                here.lockTable("Medicare.tbMedClaim");
            },
            db::LockTimeout);
    }
    here.setLockWait(bound);
    EXPECT_THROW(here.lockTable("Medicare.tbMedClaim"), db::DbError);
}

// A write of what differs: a new key's row is added whole; a stored row
// takes only the columns whose value differs, a NULL and an empty text
// alike either way, a date as its day's start and a date-time to the
// millisecond; it answers whether it wrote.
TEST_P(DatabaseTest, AWriteOfWhatDiffersLeavesWhatIsStoredAlike)
{
    const QString table = QStringLiteral("Medicare.tbMedMember");
    const QStringList key{QStringLiteral("MemberNumber")};
    const QStringList columns{QStringLiteral("LastName"), QStringLiteral("EmployerNum"), QStringLiteral("BirthDate")};
    const auto row = [this] {
        const db::Recordset rs =
            db().query("SELECT LastName, EmployerNum, BirthDate FROM Medicare.tbMedMember WHERE MemberNumber = 'M1'");
        QStringList cells;
        for (int c = 0; c < rs.fieldCount(); ++c) {
            const QVariant v = rs.valueAt(0, c);
            cells << (v.isNull() ? QStringLiteral("<null>")
                      : v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString(Qt::ISODateWithMs)
                                                           : v.toString());
        }
        return cells.join(u'|');
    };
    // Each write in a unit that measured the member's row first, as the
    // program's saves measure the rows they write.
    const auto measuredWrite = [&](const db::Params &values) {
        db::Transaction unit(db());
        static_cast<db::Database &>(db()).noteMeasured({table, columns, QStringLiteral("MemberNumber = ?"), {"M1"}});
        const bool wrote = db::writeChanged(db(), table, key, {"M1"}, columns, values);
        unit.commit();
        return wrote;
    };
    const QDateTime born(QDate(1975, 2, 3), QTime(8, 0, 0, 250));
    EXPECT_TRUE(db::writeChanged(db(), table, key, {"M1"}, columns, {"DIAZ", QVariant(), born}));
    EXPECT_EQ(row(), QStringLiteral("DIAZ|<null>|1975-02-03T08:00:00.250"));
    const struct {
        const char *what;
        db::Params values;
        bool wrote;
        const char *after;
    } cases[] = {
        {"as stored, an empty text over NULL", {"DIAZ", QString(""), born}, false,
         "DIAZ|<null>|1975-02-03T08:00:00.250"},
        {"a millisecond", {"DIAZ", QVariant(), born.addMSecs(1)}, true, "DIAZ|<null>|1975-02-03T08:00:00.251"},
        {"one column, the others as stored", {"DIAZ-CRUZ", QString(""), born.addMSecs(1)}, true,
         "DIAZ-CRUZ|<null>|1975-02-03T08:00:00.251"},
        {"a number", {"DIAZ-CRUZ", "E-77", QDate(1975, 2, 3)}, true, "DIAZ-CRUZ|E-77|1975-02-03T00:00:00.000"},
        {"a date on its day's start", {"DIAZ-CRUZ", "E-77", QDate(1975, 2, 3)}, false,
         "DIAZ-CRUZ|E-77|1975-02-03T00:00:00.000"},
        {"emptied", {"DIAZ-CRUZ", QString(""), QDate(1975, 2, 3)}, true, "DIAZ-CRUZ||1975-02-03T00:00:00.000"},
        {"NULL over an empty text", {"DIAZ-CRUZ", QVariant(), QDate(1975, 2, 3)}, false,
         "DIAZ-CRUZ||1975-02-03T00:00:00.000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(measuredWrite(c.values), c.wrote);
        EXPECT_EQ(row(), QString::fromLatin1(c.after));
    }
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Medicare.tbMedMember").toInt(), 1);
    EXPECT_THROW(db::writeChanged(db(), table, key, {"M1"}, columns, {"DIAZ"}), db::DbError);
}

// A long result keeps every value where it was read: its cells and texts
// fill many blocks, one text longer than a block among them, and empty and
// NULL texts keep apart; a record set built row by row keeps them the same.
TEST_P(DatabaseTest, LongResultKeepsEveryValue)
{
    makeScratch(db());
    const int n = 3000;
    auto remarks = [](int i) -> QVariant {
        if (i % 11 == 0)
            return QVariant();
        if (i == 1500)
            return QString(40000, u'\u00d1'); // longer than a block of texts
        return QStringLiteral("Pe\u00f1a ").repeated(i % 9) + QString::number(i);
    };
    {
        auto st = db().prepare(kInsert);
        db::Transaction t(db());
        for (int i = 0; i < n; ++i)
            st.execute({QStringLiteral("K%1").arg(i, 5, 10, QChar(u'0')), remarks(i), i, QVariant(), i % 2});
        st.execute({QStringLiteral("K99999"), QStringLiteral(""), 0, QVariant(), 0});
        t.commit();
    }
    db::Recordset rs = db().query(
        QStringLiteral("SELECT IDNum, Remarks, Amount, TransDate, Flag FROM Medicare.tbTestScratch ORDER BY IDNum"));
    ASSERT_EQ(rs.recordCount(), n + 1);
    std::vector<db::Row> copied;
    for (int i = 0; i < n; ++i, rs.moveNext()) {
        ASSERT_EQ(rs.text("IDNum"), QStringLiteral("K%1").arg(i, 5, 10, QChar(u'0')));
        ASSERT_EQ(rs.isNull("Remarks"), remarks(i).isNull()) << i;
        ASSERT_EQ(rs.text("Remarks"), remarks(i).toString()) << i;
        ASSERT_EQ(rs.integer("Flag"), i % 2) << i;
        copied.push_back(db::Row{rs.value("IDNum"), rs.value("Remarks")});
    }
    EXPECT_FALSE(rs.isNull("Remarks")) << "an empty text is not NULL";
    EXPECT_EQ(rs.text("Remarks", QStringLiteral("none")), QString());
    const db::Recordset built({QStringLiteral("IDNum"), QStringLiteral("Remarks")}, copied);
    for (int i = 0; i < n; ++i)
        ASSERT_EQ(built.valueAt(i, 1), copied[static_cast<size_t>(i)][1]) << i;
}

// A column is found by its label in any letter case (the server gives its
// labels in lower case, the code names them as written); of two labels
// equal but for case the first is found.
TEST(RecordsetLabels, FoundInAnyLetterCaseTheFirstOfTwoEqualOnes)
{
    const db::Recordset rs({"idnum", "FormMember", "Pe\u00f1a", "Amount", "AMOUNT", "x"}, {db::Row{1, 2, 3, 4, 5, 6}});
    const struct {
        const char *label;
        int column;
    } cases[] = {
        {"idnum", 0}, {"IDNum", 0}, {"IDNUM", 0}, {"formmember", 1}, {"FORMMEMBER", 1}, {"Pe\u00d1a", 2},
        {"pe\u00f1a", 2}, {"amount", 3}, {"AMOUNT", 3}, {"Amount", 3}, {"X", 5}, {"IDNum2", -1}, {"", -1}, {"id", -1},
    };
    for (const auto &c : cases) {
        const QString label = QString::fromUtf8(c.label);
        EXPECT_EQ(rs.fieldIndex(label), c.column) << c.label;
        EXPECT_EQ(rs.hasField(label), c.column >= 0) << c.label;
    }
}

TEST_P(DatabaseTest, PreparedStatementRunsManyTimes)
{
    makeScratch(db());
    auto st = db().prepare(kInsert);
    db::Transaction t(db());
    for (int i = 0; i < 500; ++i)
        st.execute({QString::number(i), "bulk", i, QVariant(), i % 2});
    t.commit();
    EXPECT_EQ(scratchRows(db()), 500);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT SUM(Flag) FROM Medicare.tbTestScratch")).toInt(), 250);
}

// The server ends this program's session (as when it restarts): the program
// connects again by itself. A statement outside a save runs again and
// succeeds; a save under way fails whole with a plain message; the next
// action works.
TEST_P(DatabaseTest, LostServerConnectionIsMadeAgain)
{
    if (engine() != Engine::PostgreSQL)
        GTEST_SKIP() << "the embedded database has no server connection to lose";
    makeScratch(db());
    db::ConnectionSettings server = fresh().settings();
    server.databaseName = QStringLiteral("postgres"); // the server's own, to refuse connections to ours
    auto admin = db::Database::open(server);
    const auto endSession = [&] {
        const QVariant pid = db().scalar(QStringLiteral("SELECT pg_backend_pid()"));
        ASSERT_TRUE(admin->scalar(QStringLiteral("SELECT pg_terminate_backend(?, 5000)"), {pid}).toBool());
    };

    endSession();
    EXPECT_EQ(db().query(QStringLiteral("SELECT IDNum FROM Medicare.tbTestScratch")).recordCount(), 0);
    EXPECT_EQ(db().connectionCount(), 2);
    // The new session keeps the settings of the first one.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT current_setting('search_path')")).toString(), "medicare");
    EXPECT_LT(std::abs(db().serverNow().secsTo(QDateTime::currentDateTime())), 5);

    // A save under way: what it wrote went with the session, and it says so.
    try {
        db::Transaction save(db());
        db().execute(kInsert, {"S1", "first of the save", 1, QVariant(), 0});
        endSession();
        db().execute(kInsert, {"S2", "second of the save", 2, QVariant(), 0});
        save.commit();
        FAIL() << "the save went on without its first row";
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.message(), "The connection to the database server was lost; nothing was saved. Try again.");
    }
    EXPECT_EQ(scratchRows(db()), 0);
    EXPECT_FALSE(db().inTransaction());
    {
        db::Transaction again(db());
        db().execute(kInsert, {"S1", "saved again", 1, QVariant(), 0});
        again.commit();
    }
    EXPECT_EQ(scratchRows(db()), 1);

    // Lost at the commit itself: never reported as saved.
    try {
        db::Transaction save(db());
        db().execute(kInsert, {"S3", "before the commit", 3, QVariant(), 0});
        endSession();
        save.commit();
        FAIL() << "a commit on a lost session was reported as done";
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.message(), db::ConnectionLost::text());
    }
    EXPECT_EQ(scratchRows(db()), 1);

    // Procedures and prepared statements carry on as well.
    endSession();
    EXPECT_EQ(db().call(QStringLiteral("Test_EchoAndStore"), {"P1", "after"}).text("Remarks"), "after");
    db::Statement insert = db().prepare(kInsert);
    endSession();
    insert.execute({"P2", "prepared before", 4, QVariant(), 0});
    EXPECT_EQ(scratchRows(db()), 3);

    // While the server takes no connections, every action says so plainly;
    // once it takes them again, the next action works.
    const QString database = db().settings().databaseName;
    admin->execute(QStringLiteral("ALTER DATABASE %1 WITH ALLOW_CONNECTIONS false").arg(database));
    endSession();
    for (int action = 0; action < 2; ++action) {
        try {
            db().query(QStringLiteral("SELECT IDNum FROM Medicare.tbTestScratch"));
            FAIL() << "a statement ran without a server";
        } catch (const db::DbError &e) {
            EXPECT_EQ(e.message(), db::ConnectionLost::text());
        }
    }
    admin->execute(QStringLiteral("ALTER DATABASE %1 WITH ALLOW_CONNECTIONS true").arg(database));
    EXPECT_EQ(scratchRows(db()), 3);
}

// The server's local time is the hospital's, whatever zone the server runs
// on (the test cluster runs on UTC): the session takes the zone of the
// settings, or the machine's.
TEST_P(DatabaseTest, ServerSessionKeepsTheHospitalsTimeZone)
{
    if (engine() != Engine::PostgreSQL)
        GTEST_SKIP() << "the embedded database keeps the machine's time";
    const auto zoneOf = [](db::Database &d) {
        return d.scalar(QStringLiteral("SELECT current_setting('TimeZone')")).toString();
    };
    EXPECT_EQ(zoneOf(db()), QString::fromUtf8(QTimeZone::systemTimeZoneId()));
    EXPECT_LT(std::abs(db().serverNow().secsTo(QDateTime::currentDateTime())), 5);

    db::ConnectionSettings elsewhere = fresh().settings();
    elsewhere.timeZone = QStringLiteral("America/New_York");
    EXPECT_EQ(zoneOf(*db::Database::open(elsewhere)), "America/New_York");

    elsewhere.timeZone = QStringLiteral("Nowhere/Atlantis");
    try {
        db::Database::open(elsewhere);
        FAIL() << "an unknown zone was taken";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.message().contains("Nowhere/Atlantis"));
    }
}

// A statement on a connection the program closed fails with a message,
// never an empty one.
TEST_P(DatabaseTest, FailureOnAClosedConnectionSaysSo)
{
    EXPECT_FALSE(db::DbError(QString()).message().isEmpty());
    EXPECT_FALSE(QString::fromUtf8(db::DbError(QStringLiteral(" ")).what()).trimmed().isEmpty());
    auto closed = fresh().openAnother();
    closed->connection().close();
    try {
        closed->query(QStringLiteral("SELECT 1"));
        FAIL() << "a closed connection ran a statement";
    } catch (const db::DbError &e) {
        EXPECT_FALSE(e.message().trimmed().isEmpty());
    }
    try {
        closed->execute(QStringLiteral("DELETE FROM Medicare.tbMedLogs WHERE IDNum = ?"), {"x"});
        FAIL() << "a closed connection ran a statement";
    } catch (const db::DbError &e) {
        EXPECT_FALSE(e.message().trimmed().isEmpty());
    }
}

CLAIMSDESK_ON_BOTH_ENGINES(DatabaseTest);

// The same statement on both engines gives the same rows, value for value.
TEST(BothEngines, SameQuerySameRows)
{
    QString why;
    if (test::postgresSettings(&why).host.isEmpty()) {
        if (qEnvironmentVariableIntValue("CLAIMSDESK_REQUIRE_PG"))
            FAIL() << why.toStdString();
        GTEST_SKIP() << why.toStdString();
    }
    std::vector<std::vector<db::Row>> results;
    for (Engine e : {Engine::SQLite, Engine::PostgreSQL}) {
        test::FreshDatabase fresh(e);
        auto &d = fresh.db();
        makeScratch(d);
        const Params rows[] = {
            {"100", "dela Cruz", 1500.25, QDateTime(QDate(2020, 1, 31), QTime(8, 0)), 1},
            {"101", "DELA CRUZ", 0.1, QDateTime(QDate(2021, 6, 1), QTime(0, 0)), 0},
            {"102", "Santos", QVariant(), QVariant(), 0},
        };
        for (const auto &r : rows)
            d.execute(kInsert, r);
        const auto rs = d.query(
            QStringLiteral("SELECT IDNum, Remarks, COALESCE(Amount, 0) AS Amount, TransDate, %1 AS Yr "
                           "FROM Medicare.tbTestScratch WHERE %2 OR TransDate IS NULL ORDER BY IDNum")
                .arg(d.sql().year("TransDate"), d.sql().ciEquals("Remarks", "?")),
            {"Dela Cruz"});
        results.push_back(rs.rows());
    }
    ASSERT_EQ(results[0].size(), 3u);
    ASSERT_EQ(results[0].size(), results[1].size());
    for (size_t i = 0; i < results[0].size(); ++i)
        for (int c = 0; c < results[0][i].size(); ++c) {
            const QVariant a = results[0][i][c], b = results[1][i][c];
            EXPECT_EQ(a.isNull(), b.isNull()) << i << "," << c;
            EXPECT_EQ(db::Recordset::toText(a), db::Recordset::toText(b)) << i << "," << c;
        }
}

} // namespace
