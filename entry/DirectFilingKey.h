#pragma once
// The key of a claim that the member files directly and that has no
// admission or visit of its own: the next direct-filing number followed by
// "D" ("1042D"), drawn from the counter row once per claim, the first time
// a save writes it.
#include <QString>

namespace cd::db {
class Database;
}

namespace cd::entry {

// Whether the window's key still has to be drawn: "NEW", or empty.
bool needsDirectFilingKey(const QString &idNum);

// Draws the next key inside the caller's save transaction: the counter row
// is read under its row lock (the transaction's write lock on SQLite), so
// two workstations saving at once get two keys, and a save rolled back
// gives its number back. The first draw, and a draw whose number is
// already on file (keys written before the counter), start above the
// highest direct-filing key on file.
QString drawDirectFilingKey(db::Database &db);

} // namespace cd::entry
