#pragma once
// Every write of the program is measured, or declared with its reason.
//
// Clerks at several workstations share one database, so a statement that
// updates or deletes stored rows must never write over a save its window
// has not seen. A window notes the rows it edits as it opens (RecordMark);
// its save checks them again in its unit of work, and the data layer then
// holds what the unit measured (db::Database::measured). The write watch,
// active in every test program, reads each update and deletion before it
// runs and fails the running test where its rows (and, for an update, the
// columns it sets) lie outside what its unit measured, naming the
// statement, the table and the window; a deletion needs parts of its whole
// rows. A write of the short declared list (declaredWrites()) needs no
// measure, each for its reason. Inserts add rows nobody has seen yet and
// are not held to it; an upsert that finds its key updates that row and is.
//
// A test's own set-up writes through its fixture (EngineTest::db()), or on
// the connection a FixtureWrites scope names while it lives, and another
// workstation's connection (FreshDatabase::openAnother) is its own: neither
// is the program's.
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace cd::test {

// A write that needs no measure: `table` lower case with its database
// ("medicare.tbmedindexnumber"); `kinds` the statements it covers
// ("update", "delete"); `columns` (lower case) the columns an update may
// set, empty for any; and why.
struct DeclaredWrite {
    QString table;
    QStringList kinds;
    QStringList columns;
    QString why;
    // The rows it may write: any; only rows of the table its unit measured,
    // whatever the columns measured (a save's record of itself on the claim
    // it saved); only rows of a claim its unit works on (IDNum among the
    // rows it measured or holds the turn of, in any table).
    enum class Rows { Any, Measured, OfItsClaim };
    Rows rows = Rows::Any;
    // Columns (lower case) whose stored number it only raises by one, a
    // NULL counting as 0 (a save's count).
    QStringList risesByOne = {};
};
const std::vector<DeclaredWrite> &declaredWrites();

// The shape of a statement that writes, as the watch reads it.
struct WriteShape {
    // Other: what the watch cannot read (why says what); Read: no rows written.
    enum class Kind { Insert, Update, Delete, Read, Other };
    Kind kind = Kind::Other;
    QString why;
    QString table;      // lower case, with its database ("medicare.tbmedpatient")
    QString target;     // as written, with its alias ("Medicare.tbMedPatient p")
    QString from;       // an update's own FROM list, if any
    QStringList sets;   // an update's columns, lower case
    QStringList setTo;  // what each is set to, empty where not read apart
    std::vector<db::Params> setArgs; // the values of each of setTo
    QString where;      // the rows it writes, empty for all
    db::Params args;    // the values of `where`
};
// Reads `statement`; Kind::Other for what the watch cannot read.
WriteShape readWrite(const QString &statement, const db::Params &params);

// Installs the watch for the whole test program (tests/support/main.cpp).
void installWriteWatch();

// While one lives, what its connection writes is the test's own set-up;
// every other connection, on any thread, stays watched.
bool fixtureWriting(const db::Database &db);
class FixtureWrites {
public:
    explicit FixtureWrites(const db::Database &db);
    ~FixtureWrites();
    FixtureWrites(const FixtureWrites &) = delete;
    FixtureWrites &operator=(const FixtureWrites &) = delete;

private:
    const db::Database *db_;
};

// What the watch found since the last call, one line per write; a test of
// the watch itself takes them here instead of failing (expectUnmeasured).
// Outside such a test every finding fails the running test at once.
class WatchFindings {
public:
    WatchFindings();
    ~WatchFindings();
    WatchFindings(const WatchFindings &) = delete;
    WatchFindings &operator=(const WatchFindings &) = delete;
    QStringList take();

private:
    QStringList found_;
};

} // namespace cd::test
