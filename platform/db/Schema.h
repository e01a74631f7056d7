#pragma once
// The hospital databases' tables, kept as numbered scripts per database
// (platform/db/schema/<Database>/NNNN_what.sql) in one portable dialect and
// brought up to date when the program connects.
//
// The scripts use these column kinds, which become each engine's own:
//   TEXT, INT, BIGINT, SMALLINT       as they stand
//   MONEY      an amount with four decimals  (REAL    | NUMERIC(19,4))
//   DECIMAL    an amount kept unrounded      (REAL    | NUMERIC)
//   FLOAT      a floating number             (REAL    | DOUBLE PRECISION)
//   BIT        a flag 0/1                    (SMALLINT on both)
//   DATETIME   a date and time               (DATETIME TEXT 'YYYY-MM-DD HH:MM:SS[.fff]' | TIMESTAMP(3))
//   IDENTITY   an identity key column        (INTEGER PRIMARY KEY AUTOINCREMENT | BIGINT GENERATED ... PRIMARY KEY)
//   NOW_LOCAL  the server's local time, as a column default
// Tables are always named with their database ("Medicare.tbMedLogs"),
// indexes as "CREATE INDEX name ON Database.table (...)". Statements end
// with ';' at the end of a line. A block between "--@sqlite" or
// "--@postgresql" and "--@end" runs on that engine only.
#include "platform/db/Database.h"

#include <QString>
#include <vector>

namespace cd::db {

struct SchemaScript {
    QString database;   // "Medicare"
    int version = 0;    // NNNN
    QString name;       // file name
    QString text;
};

class Schema {
public:
    // The scripts shipped with the program, in order.
    static std::vector<SchemaScript> scripts();
    // Applies every script newer than each database's recorded version; each
    // script runs in its own transaction. Returns how many ran.
    static int upgrade(Database &db);
    static int upgrade(Database &db, const std::vector<SchemaScript> &scripts);
    // The version recorded in one hospital database (0 when none).
    static int version(Database &db, const QString &database);
    // A script's text as the engine runs it, split into statements.
    static QStringList translate(const QString &text, Engine engine);
};

} // namespace cd::db
