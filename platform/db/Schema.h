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
//   ROWID      a stored row's own place, which tells copies alike apart
//                                            (rowid   | ctid)
// Tables are always named with their database ("Medicare.tbMedLogs"),
// indexes as "CREATE INDEX name ON Database.table (...)". Statements end
// with ';' at the end of a line. A block between "--@sqlite" or
// "--@postgresql" and "--@end" runs on that engine only.
#include "platform/db/Database.h"
#include "platform/db/DbError.h"

#include <QString>
#include <functional>
#include <vector>

namespace cd::db {

struct SchemaScript {
    QString database;   // "Medicare"
    int version = 0;    // NNNN
    QString name;       // file name
    QString text;
};

// A change of the rows that SQL would state only as a second copy of a rule
// the program keeps in C++ (the hospital's claim on a claim's bill, say):
// numbered in its database's sequence and recorded like a script, run once.
// Steps run after every script of every database, on the tables as this
// version of the program knows them, and a step is known as run by its own
// number. Registered with CLAIMSDESK_SCHEMA_STEP (below).
struct SchemaStep {
    QString database;
    int version = 0;
    QString name;
    std::function<void(Database &)> run;
};
bool registerSchemaStep(SchemaStep step);

// Rows already repeating the key of a unique index that a script makes,
// resolved by a rule the program keeps in C++ (a right stored twice, kept
// as the rights loader reads it): run in the script's transaction just
// before the index is made, only where rows repeat its key. A key that
// still repeats afterwards stops the upgrade, naming the keys, as one
// without a rule does. Registered with CLAIMSDESK_SCHEMA_REPEATS under the
// index's name.
struct RepeatedKeysRule {
    QString index;
    std::function<void(Database &)> resolve;
};
bool registerRepeatedKeysRule(RepeatedKeysRule rule);

// An upgrade that could not bring the database up to date: a script or a
// step stopped it (a key held twice, say), or the database failed it. What
// the script or step had written is undone; those before it stay applied.
// The message is the cause's, naming the script.
class UpgradeStopped : public DbError {
public:
    using DbError::DbError;
};

// What an upgrade is doing, told to the window the clerk sees meanwhile: it
// has begun to change the database, or it waits for another workstation
// (its upgrade, or its unit of work that holds a table a script changes).
// Told from inside the waiting statement: it must not use the connection.
enum class UpgradeActivity { Updating, Waiting };
using UpgradeNotice = std::function<void(UpgradeActivity)>;

class Schema {
public:
    // The scripts shipped with the program, in order.
    static std::vector<SchemaScript> scripts();
    // The steps registered, in order.
    static std::vector<SchemaStep> steps();
    // Applies every script newer than each database's recorded version, then
    // every step not recorded; each runs in its own transaction. It waits
    // without limit for other workstations, painting (Database::inShortTries),
    // and tells `notice`. Returns how many ran; throws UpgradeStopped.
    static int upgrade(Database &db, const UpgradeNotice &notice = {});
    static int upgrade(Database &db, const std::vector<SchemaScript> &scripts,
                       const std::vector<SchemaStep> &steps = {}, const UpgradeNotice &notice = {});
    // The version recorded in one hospital database (0 when none).
    static int version(Database &db, const QString &database);
    // A script's text as the engine runs it, split into statements.
    static QStringList translate(const QString &text, Engine engine);
};

} // namespace cd::db

// CLAIMSDESK_SCHEMA_STEP(Billing, 5, what_it_does) { ... db ... }: the step
// numbered 5 of Billing's sequence, recorded as "0005_what_it_does".
#define CLAIMSDESK_SCHEMA_STEP(DATABASE, VERSION, NAME)                                                        \
    static void DATABASE##_##NAME##_step(::cd::db::Database &db);                                              \
    [[maybe_unused]] static const bool DATABASE##_##NAME##_registered = ::cd::db::registerSchemaStep(          \
        {QStringLiteral(#DATABASE), VERSION,                                                                   \
         QStringLiteral("%1_" #NAME).arg(VERSION, 4, 10, QLatin1Char('0')), &DATABASE##_##NAME##_step});     \
    static void DATABASE##_##NAME##_step([[maybe_unused]] ::cd::db::Database &db)

// CLAIMSDESK_SCHEMA_REPEATS(ux_name) { ... db ... }: the rule for rows that
// already repeat the key of the unique index ux_name when a script makes it.
#define CLAIMSDESK_SCHEMA_REPEATS(INDEX)                                                                        \
    static void INDEX##_repeats(::cd::db::Database &db);                                                       \
    [[maybe_unused]] static const bool INDEX##_repeats_registered =                                            \
        ::cd::db::registerRepeatedKeysRule({QStringLiteral(#INDEX), &INDEX##_repeats});                        \
    static void INDEX##_repeats([[maybe_unused]] ::cd::db::Database &db)
