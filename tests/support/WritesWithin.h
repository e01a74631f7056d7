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
// A write lies within a part of the same table when:
// - a changed cell: the part picked the row (by its key: the table's primary
//   key, else its unique index, else the whole row) when a save checked it
//   or after the run, and the part's columns hold the column;
// - an inserted row: the part picks it (a part that noted no row measures
//   that none was there);
// - a deleted row: the part picked it and holds every column of the table:
//   a deletion is measured against the whole row it deletes.
// NULL and an empty text count alike.
//
// The reading is kept between runs: each start compares every table's
// digest (computed by the engine) with the one read last and reads again
// only the tables that differ, so a test of many windows on one database
// reads it whole once.
//
//     WriteScope scope(db());
//     scope.start();                      // before the window opens
//     ... open the window, change one thing, save ...
//     EXPECT_THAT(scope.outside("Payment Entry"), IsEmpty());
//     EXPECT_GT(scope.measured(), 0);     // the save went through its mark
//
// A table of such cases lists the RecordMark sites it runs
// (recordMarkSites): a site the code gains and no case names fails it.
#include "platform/db/Database.h"

#include <QHash>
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
// columns it may change, or empty for whole rows (inserted, deleted or
// changed); `rows`, when set, picks the rows it applies to.
struct Unmeasured {
    QString table;
    QStringList columns;
    std::function<bool(const StoredRow &)> rows;
    QString why;
};

// The writes every guarded window may make unmeasured: the activity log,
// the work rows, a save's record of itself, the blank rows of the entry
// windows' grids.
const std::vector<Unmeasured> &unmeasuredWrites();

class WriteScope {
public:
    explicit WriteScope(db::Database &db);
    ~WriteScope();
    WriteScope(const WriteScope &) = delete;
    WriteScope &operator=(const WriteScope &) = delete;

    // The database as it stands now is the one the next run is compared
    // with; the parts measured so far are forgotten.
    void start();
    // How many saves checked their marks since start().
    int measured() const;
    // Every write since start() that lies in no part measured meanwhile and
    // not in the declared list (nor in `also`, a case's own, with its
    // reason), one line each, naming the window, the table, the column and
    // the row. Empty when every write was measured.
    QStringList outside(const QString &window, const std::vector<Unmeasured> &also = {});
    // Every stored value that changed since start() outside the declared
    // list, one line each: what a plain Save must leave as it was.
    QStringList changed(const QString &window, const std::vector<Unmeasured> &also = {});
    // One row of a table: start(), `run` (the window opened, its change
    // made and saved, or its command run), then its save expected measured
    // and nothing written outside what it noted; an exception is a failure.
    void expectWithin(const QString &window, const std::function<void()> &run,
                      const std::vector<Unmeasured> &also = {});

    struct Table;
    struct Check;

private:
    QStringList compare(const QString &window, const std::vector<Unmeasured> &also, bool measuredCounts);

    db::Database &db_;
    std::map<QString, std::unique_ptr<Table>> tables_; // by lower-case name
    std::vector<Check> checks_;
    int measured_ = 0;
};

// The RecordMark sites of the source folders named (relative to the
// project, e.g. "followup"): "<file>: <name>" for every RecordMark that a
// header or source there declares, member or local ("<file>: <name> (2)"
// for the second of one name in a file). A table of cases names the sites
// it runs; expectEverySiteRun() fails on one it does not name.
QStringList recordMarkSites(const QStringList &folders);
void expectEverySiteRun(const QStringList &folders, const QStringList &named);

} // namespace cd::test
