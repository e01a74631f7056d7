#pragma once
#include <QString>
#include <stdexcept>

namespace cd::db {

// A failed statement, connection or procedure. The message is the database's
// own text; the statement text is kept for diagnosis (it never holds values:
// every value is bound).
class DbError : public std::runtime_error {
public:
    // A message is never empty: the user sees it in a box.
    explicit DbError(const QString &message, const QString &statement = {})
        : DbError(message.trimmed().isEmpty() ? QStringLiteral("The database reported an error without a message.")
                                              : message,
                  statement, 0) {}
    const QString &message() const { return message_; }
    const QString &statement() const { return statement_; }

private:
    DbError(const QString &message, const QString &statement, int)
        : std::runtime_error(message.toStdString()), message_(message), statement_(statement) {}
    QString message_;
    QString statement_;
};

// A write that would give a row the key of a stored row (its table's
// primary key or a unique index): on both engines, so that a caller that
// knows what the key stands for (often a row another workstation saved
// meanwhile) tells it in words. The message is the database's own.
class DuplicateKey : public DbError {
public:
    DuplicateKey(const QString &message, const QString &statement) : DbError(message, statement) {}
};

// The connection to the server went away during a unit of work (or could
// not be made again). The server has discarded what the unit wrote; the
// connection is made again for the next action where the server allows it.
class ConnectionLost : public DbError {
public:
    explicit ConnectionLost(const QString &statement = {}) : DbError(text(), statement) {}
    static QString text()
    {
        return QStringLiteral("The connection to the database server was lost; nothing was saved. Try again.");
    }
};

// A statement waited as long as the connection waits (Database::lockWait)
// for rows, or on SQLite the database, that another workstation's unit of
// work holds, and gave up. The caller's unit is rolled back whole; a window
// tells the clerk in its own words.
class LockTimeout : public DbError {
public:
    // What the other unit held: the rows waited for (on the server), or the
    // whole database (SQLite's write lock), whatever it was saving.
    enum class Held { Rows, Database };
    explicit LockTimeout(const QString &statement = {}, Held held = Held::Rows)
        : DbError(text(), statement), held_(held) {}
    Held held() const { return held_; }
    static QString text()
    {
        return QStringLiteral("Another workstation is saving the same records; nothing was saved. Try again in a "
                              "moment.");
    }

private:
    Held held_;
};

} // namespace cd::db
