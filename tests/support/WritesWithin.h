#pragma once
// What a guarded save or command writes lies within what its window noted.
//
// A window that edits a stored record notes the rows it edits (RecordMark)
// and its save is refused where another save changed them since. A column
// it writes but did not note is written over another workstation's save
// without a word. WriteScope tells such writes: it reads the whole database,
// listens to every RecordMark check while the test runs the window, and
// then names every cell changed and every row inserted or deleted that no
// part measured, outside a short declared list (unmeasuredWrites()).
//
// Each unit of work is measured against the parts it measured itself: at
// its end the tables it wrote are read again and every change is named that
// none of its own parts holds. A write lies within a part of the same table
// when:
// - a changed cell: the part picked the row (by its key: the table's primary
//   key, else its unique index, else the whole row) when the save checked it
//   or as the unit ended, and the part's columns hold the column;
// - an inserted row: the part picks it (a part that noted no row measures
//   that none was there);
// - a deleted row: the part picked it and holds every column of the table:
//   a deletion is measured against the whole row it deletes.
// NULL and an empty text differ, but in the few columns the program itself
// reads alike (nullAsEmpty()). What no unit wrote, or a test wrote itself,
// is compared with no part when the run's writes are asked for.
//
// The reading is kept between runs: each start compares every table's
// digest (computed by the engine) with the one read last and reads again
// only the tables that differ, so a test of many windows on one database
// reads it whole once.
//
//     WriteScope scope(db());
//     scope.expectWithin("Payment Entry", [&] {
//         ... open the window, change one thing, save ...
//     });   // measured, something written, nothing written outside
#include "platform/db/Database.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace cd::test {

// One stored row: column (lower case) to its value as text, NULL as "".
using StoredRow = QHash<QString, QString>;

// A write no window measures, on purpose, and why. `table` is lower case
// with its database ("medicare.tbmedlogs"); `columns` (lower case) the
// columns it may change, or empty for whole rows; `rows`, when set, picks
// the rows it applies to; `scope` narrows it further; `values`, when set,
// tells whether a changed row's new values are those the write must make.
struct Unmeasured {
    enum class Scope {
        Any,          // wherever it is
        Inserts,      // rows added, never an earlier row changed or deleted
        MeasuredRows, // rows a part of the same unit picks, whatever its columns
        OwnWork,      // work rows of a claim the run measured
    };
    QString table;
    QStringList columns;
    std::function<bool(const StoredRow &)> rows;
    QString why;
    Scope scope = Scope::Any;
    std::function<bool(const StoredRow &before, const StoredRow &after)> values;
};

// The writes every guarded window may make unmeasured: the activity logs'
// new rows, work rows of the claim saved, a save's record of itself on the
// claim it saved.
const std::vector<Unmeasured> &unmeasuredWrites();

// The columns ("table.column", lower case) whose NULL and empty text the
// program reads alike, so that a save may store either.
const QSet<QString> &nullAsEmpty();

class WriteScope : public db::WriteObserver {
public:
    explicit WriteScope(db::Database &db);
    ~WriteScope();
    WriteScope(const WriteScope &) = delete;
    WriteScope &operator=(const WriteScope &) = delete;

    // The database as it stands now is the one the next run is compared
    // with; what was measured and found so far is forgotten. `also`: a
    // case's own allowances, with their reasons.
    void start(const std::vector<Unmeasured> &also = {});
    // How many units of work measured rows since start().
    int measured() const;
    // How many values (cells, rows inserted or deleted) were written within
    // what their units measured since start(): a run that writes nothing
    // shows nothing.
    int written() const;
    // Every write since start() that lies in no part its unit measured and
    // not in the declared list, one line each, naming the window, the table,
    // the column and the row. Empty when every write was measured.
    QStringList outside(const QString &window);
    // Every stored value that changed since start() outside the declared
    // list, one line each: what a plain Save must leave as it was.
    QStringList changed(const QString &window);
    // One row of a table: start(), `run` (the window opened, its change
    // made and saved, or its command run), then its save expected measured,
    // something written, and nothing written outside what it measured; an
    // exception is a failure.
    void expectWithin(const QString &window, const std::function<void()> &run,
                      const std::vector<Unmeasured> &also = {});

    struct Table;
    struct Check;
    struct Found;

    void writing(db::Database &db, const QString &statement, const db::Params &params) override;
    void measured(db::Database &db, const db::MeasuredRows &part) override;
    void unitEnded(db::Database &db) override;

private:
    // Compares the tables named (all where null) with the reading kept,
    // against `checks`, and keeps the reading of now.
    void compare(const QSet<QString> *tables, std::vector<Check> &checks);
    QStringList lines(const QString &window, bool measuredCounts);

    db::Database &db_;
    std::map<QString, std::unique_ptr<Table>> tables_; // by lower-case name
    std::vector<Unmeasured> also_;
    std::vector<Check> checks_;   // of the unit of work now open
    QSet<QString> unitTables_;    // the tables it wrote
    QSet<QString> claims_;        // the claims measured since start()
    std::vector<Found> found_;
    int measured_ = 0;
    int written_ = 0;
    bool unitMeasured_ = false;
};

} // namespace cd::test
