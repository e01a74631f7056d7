#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "tests/support/TestDatabase.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

// A statement that fails inside a unit of work, such as one that waited its
// bound for a row another workstation holds, leaves the unit to its
// rollback: the statements the unit prepared are freed after it, without a
// word on the program's output and without one left on the server.

using namespace cd;

namespace {

// The warnings Qt prints while it lives.
class PrintedWarnings {
public:
    PrintedWarnings() : previous_(qInstallMessageHandler(&PrintedWarnings::note)) { printed().clear(); }
    ~PrintedWarnings() { qInstallMessageHandler(previous_); }
    static QStringList &printed()
    {
        static QStringList texts;
        return texts;
    }

private:
    static void note(QtMsgType type, const QMessageLogContext &, const QString &text)
    {
        if (type != QtDebugMsg && type != QtInfoMsg)
            printed() << text;
    }
    QtMessageHandler previous_;
};

class FailedStatement : public test::EngineTest {};

// The other workstation holds a switch's row; this workstation's unit reads
// it through a statement it keeps prepared, then waits its bound to change it
// and is refused. Nothing is printed as the unit rolls back, and on the
// server the session holds no prepared statement afterwards.
TEST_P(FailedStatement, AUnitRefusedAfterItsWaitFreesItsStatementsSilently)
{
    const bool server = engine() == db::Engine::PostgreSQL;
    if (server)
        db().execute(QStringLiteral("SET idle_in_transaction_session_timeout = '30s'"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedSwitch (IDKey, KeyValue) VALUES ('1', 0), ('2', 1)"));
    std::unique_ptr<db::Database> here = fresh().openAnother();
    here->setLockWait(std::chrono::milliseconds(200));

    const PrintedWarnings warnings;
    std::optional<db::Transaction> other(db());
    db().execute(QStringLiteral("UPDATE Medicare.tbMedSwitch SET KeyValue = ? WHERE IDKey = ?"), {1, QStringLiteral("1")});
    bool refused = false;
    try {
        db::Transaction unit(*here);
        db::Statement read = here->prepare(QStringLiteral("SELECT KeyValue FROM Medicare.tbMedSwitch WHERE IDKey = ?"));
        EXPECT_EQ(read.query({QStringLiteral("2")}).value(0).toInt(), 1);
        here->execute(QStringLiteral("UPDATE Medicare.tbMedSwitch SET KeyValue = ? WHERE IDKey = ?"),
                      {0, QStringLiteral("1")});
        ADD_FAILURE() << "no wait was bounded";
    } catch (const db::LockTimeout &) {
        refused = true;
    }
    other->commit();
    other.reset();
    EXPECT_TRUE(refused);
    EXPECT_TRUE(PrintedWarnings::printed().isEmpty()) << PrintedWarnings::printed().join(u'\n').toStdString();
    if (server) {
        EXPECT_EQ(here->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements")).toLongLong(), 0);
    }

    // The connection goes on as before.
    db::Transaction next(*here);
    EXPECT_EQ(here->execute(QStringLiteral("UPDATE Medicare.tbMedSwitch SET KeyValue = ? WHERE IDKey = ?"),
                            {0, QStringLiteral("1")}),
              1);
    next.commit();
}

// A row given the key of a stored row (here a unique index's) fails as
// db::DuplicateKey on both engines, whichever way the statement runs: on its
// own, prepared, or inside a procedure called in a unit. Another failure
// stays a plain db::DbError, and the unit goes on after the refused row.
TEST_P(FailedStatement, ARowGivenTheKeyOfAStoredRowIsToldApart)
{
    const QString insert = QStringLiteral(
        "INSERT INTO Medicare.tbMedStatisticsReport (StartDate, EndDate, TransType, Description, NHIP, NONNHIP, "
        "RowNum) VALUES (?, ?, 'B', 'FIRST', 0, 0, 1)");
    const QDate start(2024, 3, 1), end(2024, 3, 31);
    const db::Params period{start, end};
    db().execute(insert, period);
    EXPECT_THROW(db().execute(insert, period), db::DuplicateKey);
    EXPECT_THROW(db().prepare(insert).execute(period), db::DuplicateKey);
    {
        db::Transaction unit(db());
        EXPECT_THROW(db().call(QStringLiteral("Medic_SaveMandatoryData"), {start, end, QStringLiteral("B"),
                                                                           QStringLiteral("SECOND"), 1, 0, 1}),
                     db::DuplicateKey);
        db().call(QStringLiteral("Medic_SaveMandatoryData"),
                  {start, end, QStringLiteral("B"), QStringLiteral("SECOND"), 1, 0, 2});
        unit.commit();
    }
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedStatisticsReport")).toInt(), 2);
    try {
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedStatisticsReport (StartDate, NoSuchColumn) VALUES (?, 1)"),
                     {start});
        ADD_FAILURE() << "a statement naming no column ran";
    } catch (const db::DuplicateKey &) {
        ADD_FAILURE() << "another failure taken for a key held twice";
    } catch (const db::DbError &) {
    }
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(FailedStatement);
