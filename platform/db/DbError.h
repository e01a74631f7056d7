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

// A row refused by a unique key (a primary key or unique index) that
// another row holds already: one stored before, or one another
// workstation's unit wrote meanwhile (the engine waits for that unit to
// end, then refuses). The statement wrote nothing; the caller's unit is
// rolled back, and a window tells the clerk in its own words what was there
// already. The engine's text, which names the key, is kept for diagnosis.
class DuplicateKey : public DbError {
public:
    explicit DuplicateKey(const QString &engineText, const QString &statement = {})
        : DbError(text(), statement), engineText_(engineText)
    {
    }
    static QString text()
    {
        return QStringLiteral("This entry is on file already: it was entered before, or at another workstation "
                              "meanwhile. Nothing was saved.");
    }
    const QString &engineText() const { return engineText_; }

private:
    QString engineText_;
};

} // namespace cd::db
