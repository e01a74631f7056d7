#include "platform/db/Database.h"

#include "platform/db/DbError.h"
#include "platform/db/Procedures.h"
#include "platform/db/WaitObserver.h"
#include "platform/fmt/DateText.h"

#include <QAtomicInt>
#include <QCryptographicHash>
#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlDriver>
#include <QSqlRecord>
#include <QTimeZone>
#include <QSqlField>
#include <sqlite3.h>
#include <algorithm>
#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

namespace cd::db {

namespace {

#ifdef NDEBUG
constexpr bool kReadersRefuseWrites = false;
#else
constexpr bool kReadersRefuseWrites = true;
#endif

QAtomicInt connectionCounter;

// Page cache of each hospital database file on SQLite, at most (KiB).
constexpr int kSqliteCacheKiB = 64 * 1024;

// SQLite's answer for a lock that another connection holds.
bool sqliteBusy(int code)
{
    return (code & 0xff) == SQLITE_BUSY;
}

// The server's answer for a lock not had in time (lock_timeout, NOWAIT).
constexpr char kLockNotAvailable[] = "55P03";
// The server's answer for a row whose unique key another row holds.
constexpr char kUniqueViolation[] = "23505";

// SQLite's answer for a row whose primary key or unique index another row
// holds (its extended code: a NOT NULL or CHECK constraint is another).
bool sqliteDuplicateKey(int extendedCode)
{
    return extendedCode == SQLITE_CONSTRAINT_UNIQUE || extendedCode == SQLITE_CONSTRAINT_PRIMARYKEY;
}

// How long a wait for another workstation's lock sleeps at a time: SQLite
// between its tries, the server between tries for the rows. The program's
// windows are painted between (Database::setWhileWaiting).
constexpr std::chrono::milliseconds kSqliteNap{20};
constexpr std::chrono::milliseconds kRowsNap{25};

std::vector<WriteObserver *> &writeObservers()
{
    static std::vector<WriteObserver *> observers;
    return observers;
}

// Whether a statement may write rows: told to the write observers (the
// tests' watch), which read it further. Only a statement that plainly
// writes none passes untold: one that begins with a word that reads or
// shapes the schema and holds no second statement. A leading comment, WITH,
// MERGE, TRUNCATE and anything unknown are told.
bool writes(const QString &statement)
{
    qsizetype i = 0;
    while (i < statement.size() && (statement.at(i).isSpace() || statement.at(i) == u'('))
        ++i;
    qsizetype end = i;
    while (end < statement.size() && statement.at(end).isLetter())
        ++end;
    const QStringView head = QStringView(statement).mid(i, end - i);
    static constexpr const char *kNoRows[] = {"SELECT", "PRAGMA",  "BEGIN",  "COMMIT", "END",    "ROLLBACK",
                                              "SAVEPOINT", "RELEASE", "SET",  "SHOW",   "CREATE", "DROP",
                                              "ALTER",  "ANALYZE", "VACUUM", "ATTACH", "DETACH", "REINDEX",
                                              "LOCK",   "RESET",   "DISCARD", "DEALLOCATE"};
    const bool plain = std::any_of(std::begin(kNoRows), std::end(kNoRows), [head](const char *word) {
        return head.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    });
    if (!plain)
        return true;
    // A second statement after a ';' (outside quotes) may write.
    QChar quote;
    for (qsizetype at = end; at < statement.size(); ++at) {
        const QChar c = statement.at(at);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"' || c == u'$') {
            // A server function's body between $$ is its own text.
            if (c == u'$')
                return false;
            quote = c;
        } else if (c == u';' && !QStringView(statement).mid(at + 1).trimmed().isEmpty()) {
            return true;
        }
    }
    return false;
}

Database::WhileWaiting &whileWaitingHook()
{
    static Database::WhileWaiting hook;
    return hook;
}

// A prepared statement of a unit of work on the server is freed once the
// unit has ended: after a failed statement the server refuses every other
// of the unit but its rollback, the freeing too, which would leave the
// statement allocated and print "Unable to free statement".
void freeAfterTheUnit(Database &db, QSqlQuery &q)
{
    if (!db.inTransaction() || !q.driver() || q.driver()->dbmsType() != QSqlDriver::PostgreSQL ||
        !q.driver()->isOpen())
        return;
    db.afterUnit([kept = std::make_shared<QSqlQuery>(std::move(q))] {});
}

[[noreturn]] void throwQueryError(const QSqlQuery &q, const QString &statement)
{
    const QSqlError e = q.lastError();
    if (const QSqlDriver *driver = q.driver()) {
        const QString code = e.nativeErrorCode();
        if (driver->dbmsType() == QSqlDriver::PostgreSQL && code == QLatin1String(kLockNotAvailable))
            throw LockTimeout(statement);
        if (driver->dbmsType() == QSqlDriver::PostgreSQL && code == QLatin1String(kUniqueViolation))
            throw DuplicateKey(e.databaseText().trimmed(), statement);
        if (driver->dbmsType() == QSqlDriver::SQLite && !code.isEmpty() && sqliteBusy(code.toInt()))
            throw LockTimeout(statement, LockTimeout::Held::Database);
    }
    QString text = e.databaseText().trimmed();
    if (text.isEmpty())
        text = e.text().trimmed();
    if (text.isEmpty() && q.driver() && !q.driver()->isOpen()) // the driver refuses without a word then
        text = QStringLiteral("The connection to the database is closed.");
    if (const QSqlDriver *driver = q.driver())
        if (driver->dbmsType() == QSqlDriver::SQLite && sqliteDuplicateKey(e.nativeErrorCode().toInt()))
            throw DuplicateKey(text, statement);
    throw DbError(text, statement);
}

// The failure of a statement of `db`, its statement freed once the unit
// has ended.
[[noreturn]] void throwQueryError(Database &db, QSqlQuery &q, const QString &statement)
{
    try {
        throwQueryError(q, statement);
    } catch (...) {
        freeAfterTheUnit(db, q);
        throw;
    }
}

// Prepares and runs the statement with its values bound. A statement with no
// values runs directly: the server cannot prepare DDL.
bool prepareAndRun(QSqlQuery &q, const Database &db, const QString &statement, const Params &params);

void bindAll(QSqlQuery &q, const Database &db, const Params &params)
{
    for (size_t i = 0; i < params.size(); ++i)
        q.bindValue(static_cast<int>(i), db.toBindable(params[i]));
}

bool prepareAndRun(QSqlQuery &q, const Database &db, const QString &statement, const Params &params)
{
    if (params.empty())
        return q.exec(statement);
    if (!q.prepare(statement))
        return false;
    bindAll(q, db, params);
    return q.exec();
}

// The kind of each result column by the server's field type.
std::vector<ColumnKind> columnKinds(const QSqlRecord &rec)
{
    std::vector<ColumnKind> kinds(static_cast<size_t>(rec.count()), ColumnKind::Value);
    for (int i = 0; i < rec.count(); ++i) {
        switch (rec.field(i).metaType().id()) {
        case QMetaType::QString: kinds[static_cast<size_t>(i)] = ColumnKind::Text; break;
        case QMetaType::QDateTime:
        case QMetaType::QDate: kinds[static_cast<size_t>(i)] = ColumnKind::DateTime; break;
        default: break;
        }
    }
    return kinds;
}

Recordset readAll(QSqlQuery &q)
{
    const QSqlRecord rec = q.record();
    QStringList columns;
    columns.reserve(rec.count());
    for (int i = 0; i < rec.count(); ++i)
        columns << rec.fieldName(i);
    const std::vector<ColumnKind> kinds = columnKinds(rec);
    Recordset::Builder rows(std::move(columns));
    const int n = rec.count();
    while (q.next())
        for (int i = 0; i < n; ++i)
            rows.value(Recordset::normalise(q.value(i), kinds[static_cast<size_t>(i)]));
    return rows.finish();
}

// A statement on SQLite's own handle. Rows go once from SQLite's storage into
// the record set: the driver's way has SQLite convert every text to UTF-16,
// copies it into a cache and again into each value read, which for a long
// list costs more than running the statement. Values are bound as the driver
// binds them (a null text is NULL).
class LiteStatement {
public:
    LiteStatement(sqlite3 *handle, const QString &text) : h_(handle), text_(text)
    {
        const QByteArray sql = text.toUtf8();
        if (const int rc = sqlite3_prepare_v2(h_, sql.constData(), static_cast<int>(sql.size()), &stmt_, nullptr);
            rc != SQLITE_OK)
            fail(rc);
    }
    ~LiteStatement() { sqlite3_finalize(stmt_); }
    LiteStatement(const LiteStatement &) = delete;
    LiteStatement &operator=(const LiteStatement &) = delete;

    void bind(const Database &db, const Params &params)
    {
        if (!stmt_)
            return;
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        if (params.empty())
            return; // placeholders left unbound read as NULL, as the driver runs them
        if (sqlite3_bind_parameter_count(stmt_) != static_cast<int>(params.size()))
            throw DbError(QStringLiteral("Parameter count mismatch"), text_);
        for (size_t i = 0; i < params.size(); ++i)
            bindOne(static_cast<int>(i) + 1, db.toBindable(params[i]));
    }

    int execute()
    {
        if (!stmt_)
            return 0;
        int rc;
        while ((rc = sqlite3_step(stmt_)) == SQLITE_ROW) {
        }
        finish(rc);
        return sqlite3_changes(h_);
    }

    Recordset readAll()
    {
        if (!stmt_)
            return {};
        // The columns are read after the first step: a step that finds the
        // schema changed by another connection prepares the statement again.
        int rc = sqlite3_step(stmt_);
        const int n = sqlite3_column_count(stmt_);
        QStringList columns;
        std::vector<ColumnKind> kinds;
        columns.reserve(n);
        kinds.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            columns << QString::fromUtf8(sqlite3_column_name(stmt_, i)).remove(u'"');
            kinds.push_back(Recordset::kindOfDeclaredType(sqlite3_column_decltype(stmt_, i)));
        }
        Recordset::Builder rows(std::move(columns));
        for (; rc == SQLITE_ROW; rc = sqlite3_step(stmt_))
            for (int i = 0; i < n; ++i)
                read(rows, i, kinds[static_cast<size_t>(i)]);
        finish(rc);
        return rows.finish();
    }

private:
    [[noreturn]] void fail(int rc) const
    {
        const QString message = QString::fromUtf8(sqlite3_errmsg(h_));
        const int extended = sqlite3_extended_errcode(h_);
        if (stmt_)
            sqlite3_reset(stmt_);
        if (sqliteBusy(rc))
            throw LockTimeout(text_, LockTimeout::Held::Database);
        if (sqliteDuplicateKey(extended))
            throw DuplicateKey(message, text_);
        throw DbError(message, text_);
    }

    void finish(int rc)
    {
        if (rc != SQLITE_DONE)
            fail(rc);
        sqlite3_reset(stmt_);
    }

    void read(Recordset::Builder &rows, int i, ColumnKind kind) const
    {
        switch (sqlite3_column_type(stmt_, i)) {
        case SQLITE_INTEGER:
            rows.integer(sqlite3_column_int64(stmt_, i));
            return;
        case SQLITE_FLOAT:
            rows.number(sqlite3_column_double(stmt_, i));
            return;
        case SQLITE_NULL:
            rows.null();
            return;
        case SQLITE_BLOB: {
            const auto *data = static_cast<const char *>(sqlite3_column_blob(stmt_, i));
            rows.value(QVariant(QByteArray(data, sqlite3_column_bytes(stmt_, i))));
            return;
        }
        default: {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt_, i));
            const int bytes = sqlite3_column_bytes(stmt_, i);
            // A date-time is read from SQLite's bytes, by the rule of
            // Recordset::normalise, without a text in between.
            if (kind == ColumnKind::DateTime
                || (kind == ColumnKind::Undeclared && Recordset::hasDateTimeForm(text, bytes)))
                if (auto dt = fmt::parseStorageDateTime(text, bytes)) {
                    rows.dateTime(*dt);
                    return;
                }
            rows.textUtf8(text, bytes);
            return;
        }
        }
    }

    void bindOne(int position, const QVariant &v)
    {
        int rc = SQLITE_OK;
        switch (v.typeId()) {
        case QMetaType::UnknownType:
            rc = sqlite3_bind_null(stmt_, position);
            break;
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::ULong:
            rc = v.isNull() ? sqlite3_bind_null(stmt_, position) : sqlite3_bind_int64(stmt_, position, v.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = v.isNull() ? sqlite3_bind_null(stmt_, position) : sqlite3_bind_double(stmt_, position, v.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            rc = b.isNull() ? sqlite3_bind_null(stmt_, position)
                            : sqlite3_bind_blob(stmt_, position, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QString t = v.toString();
            if (v.isNull() || t.isNull()) {
                rc = sqlite3_bind_null(stmt_, position);
            } else {
                const QByteArray u = t.toUtf8();
                rc = sqlite3_bind_text(stmt_, position, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
            }
            break;
        }
        }
        if (rc != SQLITE_OK)
            fail(rc);
    }

    sqlite3 *h_;
    QString text_;
    sqlite3_stmt *stmt_ = nullptr;
};

// lower() and upper() for every letter, not only A to Z as SQLite's own do,
// so that "PEÑA" matches "peña" here as it does on the server.
void sqliteLetterCase(sqlite3_context *context, int, sqlite3_value **argv)
{
    sqlite3_value *value = argv[0];
    if (sqlite3_value_type(value) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const bool upper = sqlite3_user_data(context) != nullptr;
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
    const int bytes = sqlite3_value_bytes(value);
    std::string out(text ? text : "", static_cast<size_t>(bytes));
    bool ascii = true;
    for (char &c : out) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x80) {
            ascii = false;
            break;
        }
        if (upper && u >= 'a' && u <= 'z')
            c = static_cast<char>(u - 'a' + 'A');
        else if (!upper && u >= 'A' && u <= 'Z')
            c = static_cast<char>(u - 'A' + 'a');
    }
    if (!ascii) {
        const QString s = QString::fromUtf8(text, bytes);
        out = (upper ? s.toUpper() : s.toLower()).toStdString();
    }
    sqlite3_result_text(context, out.data(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
}

sqlite3 *sqliteHandle(QSqlDatabase &db)
{
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw DbError(QStringLiteral("The embedded database driver gave no handle"));
    return *static_cast<sqlite3 *const *>(handle.constData());
}

void registerLetterCase(sqlite3 *h)
{
    static int upperMark = 1;
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    if (sqlite3_create_function_v2(h, "lower", 1, flags, nullptr, sqliteLetterCase, nullptr, nullptr, nullptr)
            != SQLITE_OK
        || sqlite3_create_function_v2(h, "upper", 1, flags, &upperMark, sqliteLetterCase, nullptr, nullptr, nullptr)
               != SQLITE_OK)
        throw DbError(QStringLiteral("Cannot set up letter case in the embedded database"));
}

} // namespace

Database::Database(const ConnectionSettings &settings)
    : settings_(settings), dialect_(settings.engine),
      connectionName_(QStringLiteral("claimsdesk-%1").arg(connectionCounter.fetchAndAddRelaxed(1)))
{
}

Database::~Database()
{
    if (db_.isValid()) {
        if (depth_ > 0 && db_.isOpen()) {
            QSqlQuery q(db_);
            q.exec(QStringLiteral("ROLLBACK"));
        }
        afterUnit_.clear(); // the statements it kept go before their connection
        db_.close();
    }
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName_);
}

std::unique_ptr<Database> Database::open(const ConnectionSettings &settings)
{
    std::unique_ptr<Database> db(new Database(settings));
    if (settings.engine == Engine::SQLite)
        db->openSqlite();
    else
        db->openPostgres();
    return db;
}

void Database::openSqlite()
{
    if (settings_.dataFolder.isEmpty())
        throw DbError(QStringLiteral("No data folder is set for the embedded database"));
    if (!QDir().mkpath(settings_.dataFolder))
        throw DbError(QStringLiteral("Cannot create the data folder %1").arg(settings_.dataFolder));
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
    // The main database is an empty scratch one; every hospital database is
    // attached under its own name, so that "Medicare.tbMedPatient" names the
    // same table as on the server, and unqualified names find Medicare first.
    db_.setDatabaseName(QStringLiteral(":memory:"));
    if (!db_.open())
        throw DbError(db_.lastError().text());
    lite_ = sqliteHandle(db_);
    // A statement that meets another connection's write lock waits for it
    // as long as the bound, and says so (LockWaitNotice).
    sqlite3_busy_handler(lite_, &Database::sqliteWaits, this);
    registerLetterCase(lite_);
    const QDir folder(settings_.dataFolder);
    for (const QString &name : hospitalDatabases()) {
        QSqlQuery q(db_);
        q.prepare(QStringLiteral("ATTACH DATABASE ? AS %1").arg(name));
        q.addBindValue(folder.filePath(name + QStringLiteral(".sqlite")));
        if (!q.exec())
            throwQueryError(q, q.lastQuery());
        run(QStringLiteral("PRAGMA %1.journal_mode=WAL").arg(name));
        run(QStringLiteral("PRAGMA %1.synchronous=NORMAL").arg(name));
        // A search reaches its rows by index all over a big file; with the
        // default 2 MB a page read a moment ago is read from the file again.
        // The cache grows only as pages are read.
        run(QStringLiteral("PRAGMA %1.cache_size=%2").arg(name).arg(-kSqliteCacheKiB));
    }
}

void Database::openPostgres()
{
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName_);
    db_.setHostName(settings_.host);
    db_.setPort(settings_.port);
    db_.setDatabaseName(settings_.databaseName);
    db_.setUserName(settings_.user);
    db_.setPassword(settings_.password);
    db_.setConnectOptions(QStringLiteral("application_name=claimsdesk"));
    if (!db_.open())
        throw DbError(db_.lastError().text());
    setUpSession();
}

void Database::setUpSession()
{
    run(QStringLiteral("SET client_min_messages TO warning"));
    run(QStringLiteral("SET search_path TO medicare"));
    applyLockWait();
    // The server's local time (LOCALTIMESTAMP, the column defaults) is the
    // hospital's, whatever zone the server itself runs on.
    const QString zone =
        settings_.timeZone.isEmpty() ? QString::fromUtf8(QTimeZone::systemTimeZoneId()) : settings_.timeZone;
    try {
        QSqlQuery q(db_);
        q.prepare(QStringLiteral("SELECT set_config('TimeZone', ?, false)"));
        q.addBindValue(zone);
        if (!q.exec())
            throwQueryError(q, q.lastQuery());
    } catch (const DbError &e) {
        throw DbError(QStringLiteral("The database server does not know the time zone '%1' (%2). Set the "
                                     "hospital's zone as TimeZone in the connection settings.")
                          .arg(zone, e.message()));
    }
}

void Database::applyLockWait()
{
    // The server's own bound on a wait for a lock, for the whole session.
    if (engine() == Engine::PostgreSQL)
        scalar(QStringLiteral("SELECT set_config('lock_timeout', ?, false)"),
               {QString::number(lockWait_.count()) + QStringLiteral("ms")});
}

void Database::setLockWait(std::chrono::milliseconds wait)
{
    lockWait_ = wait;
    if (db_.isOpen())
        applyLockWait();
}

int Database::sqliteWaits(void *self, int tries)
{
    auto &db = *static_cast<Database *>(self);
    if (tries == 0) {
        db.waitStarted_ = std::chrono::steady_clock::now();
        db.waitStarts();
    }
    db.whileWaiting(false);
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                              db.waitStarted_);
    const auto left = db.lockWait_ - waited;
    if (left.count() <= 0)
        return 0; // the statement fails with SQLITE_BUSY: LockTimeout
    sqlite3_sleep(static_cast<int>(std::min<qint64>(left.count(), kSqliteNap.count())));
    return 1;
}

void Database::setWhileWaiting(WhileWaiting hook)
{
    whileWaitingHook() = std::move(hook);
}

void Database::whileWaiting(bool over)
{
    const WhileWaiting &hook = whileWaitingHook();
    if (!hook || inWhileWaiting_)
        return;
    inWhileWaiting_ = true;
    try {
        hook(over);
    } catch (...) {
        // The wait goes on without it (on SQLite nothing may leave the
        // busy handler but its answer).
    }
    inWhileWaiting_ = false;
}

void Database::refuseWhileWaiting(const QString &statement) const
{
    if (inWhileWaiting_)
        throw DbError(QStringLiteral("The connection is waiting for another workstation's save; nothing else runs on "
                                     "it meanwhile."),
                      statement);
}

namespace {

std::mutex &waitObserversLock()
{
    static std::mutex lock;
    return lock;
}

std::vector<WaitObserver *> &waitObservers()
{
    static std::vector<WaitObserver *> observers;
    return observers;
}

} // namespace

void addWaitObserver(WaitObserver *observer)
{
    const std::lock_guard guard(waitObserversLock());
    waitObservers().push_back(observer);
}

void removeWaitObserver(WaitObserver *observer)
{
    const std::lock_guard guard(waitObserversLock());
    std::erase(waitObservers(), observer);
}

void Database::waitStarts()
{
    if (waiting_)
        return;
    waiting_ = true;
    std::vector<WaitObserver *> observers;
    {
        const std::lock_guard guard(waitObserversLock());
        observers = waitObservers();
    }
    for (WaitObserver *o : observers)
        o->waitStarts(*this);
    try {
        if (waitNotice_)
            waitNotice_(true);
    } catch (...) {
        // Only a notice: the wait goes on without it.
    }
}

void Database::waitEnds()
{
    if (!waiting_ || retrying_)
        return;
    waiting_ = false;
    try {
        if (waitNotice_)
            waitNotice_(false);
    } catch (...) {
        // Only a notice.
    }
    whileWaiting(true);
}

Recordset Database::lockRows(const QString &select, const Params &params)
{
    // On SQLite the unit holds the database's write lock from its start.
    if (engine() == Engine::SQLite)
        return query(select, params);
    // Each try takes the rows without waiting, so that a wait is told before
    // it starts and the program goes on painting its windows between tries
    // (the server's own wait would hold the screen's thread); a failed try
    // is undone alone, so the unit goes on.
    const QString locking = select + dialect_.forUpdate();
    // Prepared once: a statement freed after a failed try would be freed
    // while the server refuses every statement of the unit.
    const QString nowait = locking + QStringLiteral(" NOWAIT");
    Statement tryNowait = prepare(nowait);
    const auto take = [&]() -> std::optional<Recordset> {
        Transaction probe(*this);
        try {
            if (trace_)
                trace_(nowait, params);
            Recordset rows = tryNowait.query(params);
            probe.commit();
            return rows;
        } catch (const LockTimeout &) {
            return std::nullopt;
        }
    };
    std::optional<Recordset> rows;
    tryUntilBound([&](bool last) {
        rows = take();
        if (!rows && last)
            throw LockTimeout(locking);
        return rows.has_value();
    });
    return std::move(*rows);
}

void Database::lockTable(const QString &table)
{
    if (depth_ == 0)
        throw DbError(QStringLiteral("A table is held inside a unit of work"), table);
    if (engine() == Engine::SQLite)
        return;
    // It conflicts with every writer of the table and with itself, not with
    // a reader, nor with a unit that holds some of its rows for its check.
    const QString locking = QStringLiteral("LOCK TABLE %1 IN SHARE ROW EXCLUSIVE MODE").arg(table);
    const QString nowait = locking + QStringLiteral(" NOWAIT");
    tryUntilBound([&](bool last) {
        Transaction probe(*this);
        try {
            execute(nowait);
            probe.commit();
            return true;
        } catch (const LockTimeout &) {
            if (last)
                throw LockTimeout(locking);
            return false;
        }
    });
}

void Database::lockName(const QString &name)
{
    if (depth_ == 0)
        throw DbError(QStringLiteral("A turn is taken inside a unit of work"), name);
    if (engine() == Engine::SQLite)
        return;
    // The name's key is worked out here, the same at every workstation; two
    // names of one key (one chance in 2^64) only take turns needlessly.
    const QByteArray digest = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1);
    quint64 bits = 0;
    for (int i = 0; i < 8; ++i)
        bits = (bits << 8) | static_cast<unsigned char>(digest.at(i));
    const auto key = static_cast<qint64>(bits);
    const QString trying = QStringLiteral("SELECT pg_try_advisory_xact_lock(?)");
    tryUntilBound([&](bool last) {
        if (scalar(trying, {key}).toBool())
            return true;
        if (last)
            throw LockTimeout(trying);
        return false;
    });
}

void Database::tryUntilBound(const std::function<bool(bool last)> &once)
{
    if (once(false))
        return;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point bound = Clock::now() + lockWait_;
    waitStarts();
    // One wait over all the tries, over when the last has ended.
    retrying_ = true;
    struct Over {
        Database &db;
        ~Over()
        {
            db.retrying_ = false;
            db.waitEnds();
        }
    } over{*this};
    for (;;) {
        whileWaiting(false);
        const Clock::time_point now = Clock::now();
        if (now < bound)
            std::this_thread::sleep_for(std::min<Clock::duration>(kRowsNap, bound - now));
        if (once(Clock::now() >= bound))
            return;
    }
}

void Database::inShortTries(const std::function<void()> &work)
{
    if (engine() == Engine::SQLite) {
        work();
        return;
    }
    const QString boundOfTry = QStringLiteral("SELECT set_config('lock_timeout', ?, true)");
    const auto millis = [](std::chrono::milliseconds m) { return QString::number(m.count()) + QStringLiteral("ms"); };
    // Whether the try got through; the last one fails with the server's word.
    const auto attempt = [&](bool last) {
        Transaction one(*this);
        scalar(boundOfTry, {millis(kRowsNap)});
        try {
            work();
        } catch (const LockTimeout &) {
            if (last)
                throw;
            return false;
        }
        scalar(boundOfTry, {millis(lockWait_)});
        one.commit();
        return true;
    };
    tryUntilBound(attempt);
}

LockWaitNotice::LockWaitNotice(Database &db, std::function<void(bool waiting)> notice)
    : db_(db), previous_(std::exchange(db.waitNotice_, std::move(notice)))
{
}

LockWaitNotice::~LockWaitNotice()
{
    db_.waitNotice_ = std::move(previous_);
}

bool Database::connectionGone() const
{
    // The server's driver marks itself closed when it finds the server gone,
    // and keeps its connection handle; a connection the program closed has
    // none, and stays closed.
    if (engine() != Engine::PostgreSQL || db_.isOpen() || !db_.driver())
        return false;
    if (lost_)
        return true; // found gone before, and not made again yet
    const QVariant handle = db_.driver()->handle();
    return handle.isValid() && *static_cast<void *const *>(handle.constData()) != nullptr;
}

void Database::reconnect()
{
    ++epoch_;
    depth_ = 0; // the server discarded every open unit with the old connection
    lost_ = true;
    db_.close();
    if (!db_.open())
        throw ConnectionLost();
    try {
        setUpSession();
    } catch (const DbError &) {
        db_.close();
        throw ConnectionLost();
    }
    lost_ = false;
}

template <typename Work>
auto Database::attempt(const QString &statement, bool mayRunAgain, Work &&work) -> decltype(work())
{
    try {
        return work();
    } catch (const DbError &) {
        if (!connectionGone())
            throw;
    }
    reconnect();
    if (!mayRunAgain)
        throw ConnectionLost(statement);
    try {
        return work();
    } catch (const DbError &) {
        if (connectionGone())
            throw ConnectionLost(statement);
        throw;
    }
}

void Database::run(const QString &statement, bool mayRunAgain)
{
    refuseWhileWaiting(statement);
    const WaitEnds ends{*this};
    attempt(statement, mayRunAgain, [&] {
        QSqlQuery q(db_);
        if (!q.exec(statement))
            throwQueryError(q, statement);
    });
}

QVariant Database::toBindable(const QVariant &value) const
{
    if (!value.isValid() || value.isNull())
        return QVariant(QMetaType::fromType<QString>());
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return fmt::storageDateTime(value.toDateTime());
    case QMetaType::QDate:
        return fmt::storageDateTime(QDateTime(value.toDate(), QTime(0, 0)));
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    default:
        break;
    }
    if (value.typeId() == qMetaTypeId<num::Currency>()) {
        const auto c = value.value<num::Currency>();
        if (engine() == Engine::SQLite)
            return c.toDouble();
        return c.toDecimalText();
    }
    return value;
}

void Database::noteMeasured(MeasuredRows rows)
{
    if (depth_ == 0)
        return; // measured in no unit: nothing it guards
    if (observed_)
        for (WriteObserver *o : writeObservers())
        o->measured(*this, rows);
    measured_.push_back(std::move(rows));
}

void Database::addWriteObserver(WriteObserver *observer)
{
    writeObservers().push_back(observer);
}

void Database::removeWriteObserver(WriteObserver *observer)
{
    std::erase(writeObservers(), observer);
}

void Database::writing(const QString &statement, const Params &params)
{
    if (!observed_ || writeObservers().empty() || !writes(statement))
        return;
    // A copy: an observer may go while it is told.
    const std::vector<WriteObserver *> observers = writeObservers();
    for (WriteObserver *o : observers)
        o->writing(*this, statement, params);
}

Recordset Database::query(const QString &statement, const Params &params)
{
    refuseWhileWaiting(statement);
    writing(statement, params);
    const WaitEnds ends{*this};
    if (trace_)
        trace_(statement, params);
    if (lite_) {
        LiteStatement s(lite_, statement);
        s.bind(*this, params);
        return s.readAll();
    }
    return attempt(statement, depth_ == 0, [&] {
        QSqlQuery q(db_);
        q.setForwardOnly(true);
        if (!prepareAndRun(q, *this, statement, params))
            throwQueryError(*this, q, statement);
        return readAll(q);
    });
}

QVariant Database::scalar(const QString &statement, const Params &params)
{
    Recordset rs = query(statement, params);
    if (rs.isEmpty() || rs.fieldCount() == 0)
        return {};
    return rs.value(0);
}

int Database::execute(const QString &statement, const Params &params)
{
    refuseWhileWaiting(statement);
    writing(statement, params);
    const WaitEnds ends{*this};
    if (trace_)
        trace_(statement, params);
    if (lite_) {
        LiteStatement s(lite_, statement);
        s.bind(*this, params);
        return s.execute();
    }
    return attempt(statement, depth_ == 0, [&] {
        QSqlQuery q(db_);
        if (!prepareAndRun(q, *this, statement, params))
            throwQueryError(*this, q, statement);
        return q.numRowsAffected();
    });
}

qint64 Database::insertReturningId(const QString &insertStatement, const Params &params, const QString &idColumn)
{
    const QVariant id = scalar(insertStatement + QStringLiteral(" RETURNING ") + idColumn, params);
    return id.toLongLong();
}

Statement Database::prepare(const QString &statement)
{
    return Statement(*this, statement);
}

Recordset Database::call(const QString &procedure, const Params &args)
{
    ProcedureAccess access = ProcedureAccess::Writes;
    const Procedure *body = findProcedure(procedure, &access);
    if (!body)
        throw DbError(QStringLiteral("Could not find stored procedure '%1'.").arg(procedure));
    const auto invoke = [&] {
        ProcedureCall c(*this, args);
        try {
            return (*body)(c);
        } catch (const DbError &) {
            throw;
        } catch (const std::exception &e) {
            // A value the procedure cannot use (an amount too large, a text that
            // is no number) fails the call as a statement fails.
            throw DbError(QString::fromUtf8(e.what()), procedure);
        }
    };
    if (access == ProcedureAccess::Reads && depth_ == 0) {
        // A reader on its own reads one snapshot without the write lock: on
        // SQLite a deferred transaction, so a save of another instance neither
        // waits for it nor makes it wait. In the Check build the unit refuses
        // writes on both engines, so a writer registered as a reader fails
        // its tests instead of taking the lock unseen.
        class ReadingUnit {
        public:
            explicit ReadingUnit(Database &db) : db_(db)
            {
                const bool lite = db_.engine() == Engine::SQLite;
                db_.run(!lite && kReadersRefuseWrites ? QStringLiteral("BEGIN READ ONLY") : QStringLiteral("BEGIN"), true);
                guarded_ = lite && kReadersRefuseWrites;
                if (guarded_)
                    db_.run(QStringLiteral("PRAGMA query_only = 1"));
                db_.depth_ = 1;
                epoch_ = db_.epoch_;
            }
            ~ReadingUnit()
            {
                if (open_) {
                    try {
                        end(false);
                    } catch (...) {
                        // as a failed rollback of a save: the unit is gone with the connection
                    }
                }
            }
            void end(bool commit)
            {
                open_ = false;
                if (epoch_ != db_.epoch_) {
                    if (commit)
                        throw ConnectionLost();
                    return;
                }
                db_.depth_ = 0;
                try {
                    commit ? db_.commit() : db_.rollback();
                } catch (...) {
                    unguard();
                    throw;
                }
                unguard();
            }

        private:
            void unguard()
            {
                if (guarded_)
                    db_.run(QStringLiteral("PRAGMA query_only = 0"));
            }
            Database &db_;
            int epoch_ = 0;
            bool open_ = true;
            bool guarded_ = false;
        };
        ReadingUnit unit(*this);
        Recordset result = invoke();
        unit.end(true);
        return result;
    }
    Transaction t(*this);
    Recordset result = invoke();
    t.commit();
    return result;
}

QDateTime Database::serverNow()
{
    const QVariant v = scalar(QStringLiteral("SELECT ") + dialect_.now());
    return v.toDateTime();
}

void Database::begin()
{
    // On SQLite a writer takes its lock at the start, so that two workstations
    // saving at once wait for each other instead of failing half-way.
    // Nothing is written yet: a lost connection is made again and the unit starts.
    run(engine() == Engine::SQLite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"), true);
}

void Database::commit()
{
    run(QStringLiteral("COMMIT"));
}

void Database::rollback()
{
    run(QStringLiteral("ROLLBACK"));
}

// ---------------------------------------------------------------- Transaction

void Database::afterUnit(std::function<void()> work)
{
    afterUnit_.push_back(std::move(work));
    unitEnded();
}

void Database::unitOver()
{
    measured_.clear();
    if (observed_) {
        const std::vector<WriteObserver *> observers = writeObservers();
        for (WriteObserver *o : observers)
            o->unitEnded(*this);
    }
    unitEnded();
}

void Database::unitEnded()
{
    if (depth_ > 0)
        return;
    std::vector<std::function<void()>> work;
    work.swap(afterUnit_);
    for (const std::function<void()> &w : work) {
        try {
            w();
        } catch (...) {
            // Only a message: the unit it tells of has ended either way.
        }
    }
}

Transaction::Transaction(Database &db) : db_(db)
{
    level_ = db_.depth_ + 1;
    if (level_ == 1)
        db_.begin();
    else
        db_.run(QStringLiteral("SAVEPOINT claimsdesk_%1").arg(level_));
    db_.depth_ = level_;
    epoch_ = db_.epoch_;
}

Transaction::~Transaction()
{
    if (open_) {
        try {
            rollback();
        } catch (...) {
            // A failed rollback leaves the connection to the server, which
            // discards the unfinished transaction itself.
        }
    }
}

void Transaction::commit()
{
    if (!open_)
        throw DbError(QStringLiteral("The transaction is already finished"));
    if (epoch_ != db_.epoch_) {
        // The connection was made again meanwhile: this unit's work went with the old one.
        open_ = false;
        db_.unitOver();
        throw ConnectionLost();
    }
    if (db_.depth_ != level_)
        throw DbError(QStringLiteral("An inner transaction is still open"));
    open_ = false;
    db_.depth_ = level_ - 1;
    if (level_ == 1) {
        // The work left for the end of the unit runs however its end went.
        try {
            db_.commit();
        } catch (...) {
            db_.unitOver();
            throw;
        }
        db_.unitOver();
    } else {
        db_.run(QStringLiteral("RELEASE SAVEPOINT claimsdesk_%1").arg(level_));
    }
}

void Transaction::rollback()
{
    if (!open_)
        return;
    open_ = false;
    if (epoch_ != db_.epoch_) {
        db_.unitOver(); // gone with the old connection
        return;
    }
    db_.depth_ = level_ - 1;
    if (level_ == 1) {
        try {
            db_.rollback();
        } catch (...) {
            db_.unitOver();
            throw;
        }
        db_.unitOver();
    } else {
        db_.run(QStringLiteral("ROLLBACK TO SAVEPOINT claimsdesk_%1").arg(level_));
        db_.run(QStringLiteral("RELEASE SAVEPOINT claimsdesk_%1").arg(level_));
    }
}

// ------------------------------------------------------------------ Statement

struct Statement::Impl {
    Database &db;
    QString text;
    QSqlQuery q;
    std::unique_ptr<LiteStatement> lite; // on SQLite
    int epoch = 0;
    Impl(Database &db, const QString &text) : db(db), text(text) {}
    // Prepared on the current connection (again, after it was made again).
    void prepare()
    {
        if (epoch == db.epoch_)
            return;
        q = QSqlQuery(db.connection());
        if (!q.prepare(text))
            throwQueryError(q, text);
        epoch = db.epoch_;
    }
    QSqlQuery &run(const Params &params)
    {
        prepare();
        bindAll(q, db, params);
        if (!q.exec())
            throwQueryError(q, text);
        return q;
    }
};

Statement::Statement(Database &db, const QString &statement) : d_(std::make_unique<Impl>(db, statement))
{
    db.refuseWhileWaiting(statement);
    if (db.lite_)
        d_->lite = std::make_unique<LiteStatement>(db.lite_, statement);
    else
        d_->db.attempt(statement, d_->db.depth_ == 0, [this] { d_->prepare(); });
}

Statement::Statement(Statement &&) noexcept = default;
Statement::~Statement()
{
    // Freed once its unit has ended: another statement of the unit may have
    // failed.
    if (d_ && !d_->lite && d_->epoch == d_->db.epoch_)
        freeAfterTheUnit(d_->db, d_->q);
}

int Statement::execute(const Params &params)
{
    d_->db.refuseWhileWaiting(d_->text);
    d_->db.writing(d_->text, params);
    const Database::WaitEnds ends{d_->db};
    if (d_->lite) {
        d_->lite->bind(d_->db, params);
        return d_->lite->execute();
    }
    return d_->db.attempt(d_->text, d_->db.depth_ == 0, [&] { return d_->run(params).numRowsAffected(); });
}

Recordset Statement::query(const Params &params)
{
    d_->db.refuseWhileWaiting(d_->text);
    d_->db.writing(d_->text, params);
    const Database::WaitEnds ends{d_->db};
    if (d_->lite) {
        d_->lite->bind(d_->db, params);
        return d_->lite->readAll();
    }
    return d_->db.attempt(d_->text, d_->db.depth_ == 0, [&] {
        Recordset rs = readAll(d_->run(params));
        d_->q.finish();
        return rs;
    });
}

void forEachKeyChunk(Database &db, const QString &select, const QStringList &keys,
                     const std::function<void(const Recordset &)> &handle)
{
    constexpr int kKeysPerStatement = 400; // well under either engine's limit of bound values
    for (int from = 0; from < keys.size(); from += kKeysPerStatement) {
        const QStringList chunk = keys.mid(from, kKeysPerStatement);
        QStringList marks;
        Params params;
        for (const QString &k : chunk) {
            marks << QStringLiteral("?");
            params.push_back(k);
        }
        for (Recordset rs = db.query(select.arg(marks.join(u',')), params); !rs.eof(); rs.moveNext())
            handle(rs);
    }
}

} // namespace cd::db
