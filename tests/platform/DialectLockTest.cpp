#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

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

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(DialectLockTest);
