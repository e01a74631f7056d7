#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <optional>

// The row lock of a read that a save goes on to update: another workstation
// that wants the same row waits until the save ends.

using namespace cd;

namespace {

class DialectLockTest : public test::EngineTest {};

TEST_P(DialectLockTest, ReadForUpdateHoldsTheRowUntilTheTransactionEnds)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedIndexNumber (Id, TransNum) VALUES (1, '7')"));
    const QString read = QStringLiteral("SELECT TransNum FROM Medicare.tbMedIndexNumber") + db().sql().forUpdate();

    if (engine() == db::Engine::SQLite) {
        // The transaction holds the database's write lock from its start.
        EXPECT_EQ(db().sql().forUpdate(), QString());
    } else {
        EXPECT_EQ(db().sql().forUpdate(), QStringLiteral(" FOR UPDATE"));
    }

    db::Transaction draw(db());
    EXPECT_EQ(db().scalar(read).toString(), QStringLiteral("7"));

    std::unique_ptr<db::Database> other = fresh().openAnother();
    if (engine() == db::Engine::PostgreSQL) {
        // The other workstation would wait; told not to wait long, it fails.
        other->execute(QStringLiteral("SET lock_timeout = '200ms'"));
        db::Transaction otherDraw(*other);
        EXPECT_THROW(other->scalar(read), db::DbError);
    }
    db().execute(QStringLiteral("UPDATE Medicare.tbMedIndexNumber SET TransNum = '8'"));
    draw.commit();

    // Once the first transaction ended, the row is the other's to read.
    db::Transaction otherDraw(*other);
    EXPECT_EQ(other->scalar(read).toString(), QStringLiteral("8"));
    otherDraw.commit();
}

// A unit of work that meets rows another workstation's unit holds waits the
// connection's bound, the same on both engines, then fails with
// LockTimeout and leaves the connection as it was; the wait for rows it
// locks is told before it starts and when it is over. Once the other unit
// has ended, the same work goes through without a wait.
TEST_P(DialectLockTest, AWaitForAnotherWorkstationIsBoundedAndTold)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedIndexNumber (Id, TransNum) VALUES (1, '7')"));
    const QString rows = QStringLiteral("SELECT TransNum FROM Medicare.tbMedIndexNumber WHERE Id = ?");
    const QString update = QStringLiteral("UPDATE Medicare.tbMedIndexNumber SET TransNum = ? WHERE Id = 1");
    const bool server = engine() == db::Engine::PostgreSQL;

    // A holder left idle in its unit that long is ended on the server, so
    // that a wait without a bound fails the test instead of hanging it.
    if (server)
        db().execute(QStringLiteral("SET idle_in_transaction_session_timeout = '30s'"));
    std::unique_ptr<db::Database> other = fresh().openAnother();
    EXPECT_EQ(other->lockWait(), db::Database::kLockWait);
    if (server) {
        EXPECT_EQ(other->scalar(QStringLiteral("SHOW lock_timeout")).toString(), QStringLiteral("10s"));
    }
    other->setLockWait(std::chrono::milliseconds(300));
    QList<bool> told;
    const db::LockWaitNotice notice(*other, [&told](bool waiting) { told << waiting; });

    struct Case {
        const char *what;
        bool lockRows;  // the rows read for update, else a row written
        bool toldAlways; // told on the server too (SQLite tells every wait)
    };
    for (const Case &c : {Case{"rows locked", true, true}, Case{"a row written", false, false}}) {
        SCOPED_TRACE(c.what);
        told.clear();
        std::optional<db::Transaction> holder(db());
        db().lockRows(rows, {1});
        db().execute(update, {QStringLiteral("8")});
        const auto work = [&] {
            db::Transaction unit(*other);
            if (c.lockRows)
                other->lockRows(rows, {1});
            other->execute(update, {QStringLiteral("9")});
            unit.commit();
        };
        try {
            work();
            ADD_FAILURE() << "no wait was bounded";
        } catch (const db::LockTimeout &e) {
            EXPECT_EQ(e.message(), db::LockTimeout::text());
        }
        if (c.toldAlways || !server)
            EXPECT_EQ(told, (QList<bool>{true, false}));
        else
            EXPECT_TRUE(told.isEmpty());
        EXPECT_FALSE(other->inTransaction());
        holder->commit();
        holder.reset();
        told.clear();
        EXPECT_NO_THROW(work());
        EXPECT_TRUE(told.isEmpty()) << "nothing held: no wait";
        EXPECT_EQ(other->scalar(rows, {1}).toString(), QStringLiteral("9"));
    }
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(DialectLockTest);
