#pragma once
// The program's one connection to the hospital's databases, on SQLite (one
// file per hospital database, attached by name) or PostgreSQL (one schema per
// hospital database). Statements are the project's portable SQL with '?'
// placeholders; every value is bound, never written into the text.
#include "platform/db/ConnectionSettings.h"
#include "platform/db/Dialect.h"
#include "platform/db/Recordset.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

struct sqlite3;

namespace cd::db {

using Params = std::vector<QVariant>;

class Statement;
class Database;

// Rows a unit of work measured before it writes them: the `columns` of the
// rows of `table` that `where` picks (its values bound), read again in the
// unit and found as the window read them ("*": whole rows). Without
// columns, rows the unit holds and measured none of (a claim's turn): the
// claim the unit works on.
struct MeasuredRows {
    QString table;
    QStringList columns;
    QString where;
    Params args;
};

// What the data layer tells of every write, for the test suite: it checks
// that each update or deletion of a stored table's rows lies within what
// its unit of work measured. The program sets none.
class WriteObserver {
public:
    virtual ~WriteObserver() = default;
    // A statement that writes (INSERT, UPDATE, DELETE, REPLACE), before it runs.
    virtual void writing(Database &, const QString & /*statement*/, const Params & /*params*/) {}
    // Rows the unit of work now open measured (Database::noteMeasured).
    virtual void measured(Database &, const MeasuredRows &) {}
    // The outermost unit of work has ended, committed or not.
    virtual void unitEnded(Database &) {}
};

class Database {
public:
    // Opens the connection the settings name; throws DbError on failure.
    // The SQLite data folder is created when missing.
    static std::unique_ptr<Database> open(const ConnectionSettings &settings);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    Engine engine() const { return settings_.engine; }
    const Dialect &sql() const { return dialect_; }
    const ConnectionSettings &settings() const { return settings_; }

    // A SELECT (or a statement that returns rows), buffered.
    Recordset query(const QString &statement, const Params &params = {});
    // The first column of the first row; a null QVariant when there is no row.
    QVariant scalar(const QString &statement, const Params &params = {});
    // INSERT, UPDATE, DELETE or DDL; returns the rows affected.
    int execute(const QString &statement, const Params &params = {});
    // An INSERT into a table with an identity column; returns the new key.
    qint64 insertReturningId(const QString &insertStatement, const Params &params, const QString &idColumn);
    // A statement prepared once and run many times (bulk loads).
    Statement prepare(const QString &statement);

    // A server procedure by its name, as the windows call it
    // ("Medicare..Medic_X", "Medicare.dbo.Medic_X" or "Medic_X").
    Recordset call(const QString &procedure, const Params &args = {});

    // The server's local date and time, to the second.
    QDateTime serverNow();

    bool inTransaction() const { return depth_ > 0; }

    // Rows the unit of work now open has measured (a window's mark, found as
    // the window read it): every update or deletion of a stored table's rows
    // is to lie within them, or be one of the few writes declared as needing
    // no measure (an activity log row, a counter drawn under its row's lock,
    // a clerk's own work rows). Forgotten when the unit ends.
    void noteMeasured(MeasuredRows rows);
    const std::vector<MeasuredRows> &measured() const { return measured_; }
    // Whether this connection's writes are told to the observers: a test's
    // own connection, standing for another workstation, is not watched.
    void setObserved(bool observed) { observed_ = observed; }
    bool observed() const { return observed_; }
    // The observers of writes (tests): told in the order added.
    static void addWriteObserver(WriteObserver *observer);
    static void removeWriteObserver(WriteObserver *observer);

    // How long a statement waits for rows (on SQLite: the database) that
    // another workstation's unit of work holds before it fails with
    // LockTimeout: the same on both engines, for the whole session.
    static constexpr std::chrono::milliseconds kLockWait{10000};
    std::chrono::milliseconds lockWait() const { return lockWait_; }
    // Another bound for this connection (tests shorten it).
    void setLockWait(std::chrono::milliseconds wait);

    // The rows of `select` (of one table, without a lock clause of its own)
    // locked for the unit of work now open, as a save takes its turn: on
    // the server each row read for update, on SQLite the unit's write lock.
    // A wait for another workstation's unit is told to the LockWaitNotice
    // before it starts, and ends with LockTimeout after lockWait().
    Recordset lockRows(const QString &select, const Params &params = {});
    // The table held for the unit of work now open, where what a unit
    // checks before it writes is a row no one has written yet (a code that
    // may be in no package of the table): no other unit writes the table,
    // or holds it, until this one ends; readers go on. On the server a lock
    // of the table taken in tries as lockRows takes rows (told, painted,
    // bounded); on SQLite the unit's write lock holds it already.
    void lockTable(const QString &table);
    // A turn by `name` for the unit of work now open, where what a unit
    // checks before it writes is a set of rows that may have none yet and
    // whose owner may have no row either (a new employee's rights): no other
    // unit takes the same name until this one ends; nothing is written or
    // held of the tables. On the server a transaction's advisory lock keyed
    // by the name, taken in tries as lockRows takes rows (told, painted,
    // bounded); on SQLite the unit's write lock holds it already.
    void lockName(const QString &name);

    // Runs `work`, whose statements may wait inside the server for a lock
    // that another workstation's unit holds (DDL waits for every unit that
    // has read its table), in short tries as lockRows takes its rows: each
    // try a savepoint that waits a moment at most and is undone alone, the
    // wait told to the LockWaitNotice and the program painting between
    // tries, until lockWait(). On SQLite `work` runs once: the busy handler
    // waits so already.
    void inShortTries(const std::function<void()> &work);

    // What the program does while a statement waits for another
    // workstation's lock (SQLite's write lock, rows lockRows reads): called
    // on the waiting thread every few tens of milliseconds of the wait, then
    // once with `over` when the wait has ended, however. The windows keep
    // painting so (platform/ui sets it at start-up). Nothing it runs may use
    // the waiting connection: a statement started on it meanwhile fails
    // with DbError and leaves the connection alone.
    using WhileWaiting = std::function<void(bool over)>;
    static void setWhileWaiting(WhileWaiting hook);

    // Work for when the unit of work now open has ended, committed or rolled
    // back; at once when none is open. A message about a failure the unit
    // went past is shown so: no prompt keeps the unit's locks while the user
    // reads it, which would hold up every other workstation's save.
    void afterUnit(std::function<void()> work);

    // Each statement as it runs, with its bound values; the benchmarks that
    // time an operation against its statements run bare record them so.
    // Unset, nothing is recorded.
    using Trace = std::function<void(const QString &statement, const Params &params)>;
    void setTrace(Trace trace) { trace_ = std::move(trace); }

    // A statement that fails because the server connection is gone makes the
    // connection again once, with the same login and session settings, and
    // runs again when no unit of work was open; inside one it throws
    // ConnectionLost, as the unit's work is gone with the old connection.
    // The connections made so far (1 after open), for tests.
    int connectionCount() const { return epoch_; }

    // Converts a value to the form the engine stores (dates as text on
    // SQLite, amounts exactly, flags as 0/1).
    QVariant toBindable(const QVariant &value) const;

    QSqlDatabase &connection() { return db_; }

private:
    friend class Transaction;
    friend class Statement;
    friend class LockWaitNotice;
    explicit Database(const ConnectionSettings &settings);
    void openSqlite();
    void openPostgres();
    void setUpSession();
    void applyLockWait();
    // A wait for another connection's lock begins; its statement has ended
    // (however), so any wait it made is over. Each tells the notice once.
    void waitStarts();
    void waitEnds();
    // Calls `once` at once, then, told as one wait, every few tens of
    // milliseconds while the program paints, until it answers true; `last`
    // says the bound has passed (`once` then throws or gets through).
    void tryUntilBound(const std::function<bool(bool last)> &once);
    struct WaitEnds {
        Database &db;
        ~WaitEnds() { db.waitEnds(); }
    };
    // SQLite's busy handler: waits up to lockWait() from the first try.
    static int sqliteWaits(void *self, int tries);
    // The program's work while this connection waits (setWhileWaiting).
    void whileWaiting(bool over);
    // A statement started while this connection waits fails at once.
    void refuseWhileWaiting(const QString &statement) const;
    void begin();
    void commit();
    void rollback();
    void run(const QString &statement, bool mayRunAgain = false);
    // Runs work (which throws DbError on failure) with the rule above;
    // mayRunAgain says whether running it a second time is safe.
    template <typename Work>
    auto attempt(const QString &statement, bool mayRunAgain, Work &&work) -> decltype(work());
    bool connectionGone() const;
    void reconnect();
    // Runs the work left for the end of the unit, once no unit is open.
    void unitEnded();
    // The outermost unit has ended: its measures are forgotten, the
    // observers told, then the work left for its end runs.
    void unitOver();

    ConnectionSettings settings_;
    Dialect dialect_;
    QString connectionName_;
    QSqlDatabase db_;
    sqlite3 *lite_ = nullptr; // SQLite's own handle, for reading rows without the driver
    int depth_ = 0;
    Trace trace_;
    int epoch_ = 1;
    bool lost_ = false; // the server went away and the connection is not made again yet
    std::vector<std::function<void()>> afterUnit_;
    std::vector<MeasuredRows> measured_;
    bool observed_ = true;
    // A statement that writes, told to the observers before it runs.
    void writing(const QString &statement, const Params &params);
    std::chrono::milliseconds lockWait_ = kLockWait;
    std::function<void(bool)> waitNotice_;
    bool waiting_ = false;
    bool retrying_ = false; // a wait lasts over several statements (lockRows on the server)
    bool inWhileWaiting_ = false;
    std::chrono::steady_clock::time_point waitStarted_;
};

// While it lives, `notice` is told `true` when a statement of `db` starts
// waiting for a lock that another workstation holds, and `false` once that
// wait is over, in place of the notice set before it. On SQLite it is told
// from inside the waiting statement: it must not use the connection.
class LockWaitNotice {
public:
    LockWaitNotice(Database &db, std::function<void(bool waiting)> notice);
    ~LockWaitNotice();
    LockWaitNotice(const LockWaitNotice &) = delete;
    LockWaitNotice &operator=(const LockWaitNotice &) = delete;

private:
    Database &db_;
    std::function<void(bool)> previous_;
};

// A unit of work: everything between its start and commit() is written
// together or not at all. Nested units become savepoints of the outer one.
// Leaving the scope without commit() rolls back.
class Transaction {
public:
    explicit Transaction(Database &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit();
    void rollback();

private:
    Database &db_;
    int level_ = 0;
    int epoch_ = 0; // the connection the unit began on
    bool open_ = true;
};

class Statement {
public:
    Statement(Statement &&) noexcept;
    ~Statement();
    int execute(const Params &params);
    Recordset query(const Params &params);

private:
    friend class Database;
    Statement(Database &db, const QString &statement);
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// Reads `select`, whose "%1" stands for the list of an "IN (...)", for many
// keys a few hundred at a time (every key bound) and hands each row read to
// `handle`.
void forEachKeyChunk(Database &db, const QString &select, const QStringList &keys,
                     const std::function<void(const Recordset &)> &handle);

} // namespace cd::db
