#pragma once
// Writing the row of a key in one statement.
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

namespace cd::db {

// Sets the columns of the row that holds the key in `table`, or adds the
// row (the key and the columns) when there is none, in one statement
// (INSERT ... ON CONFLICT ... DO UPDATE on both engines): two workstations
// writing one new key at once end with one row, the later write setting it.
// The key columns are the table's primary key or carry a unique index of
// exactly those columns. Without columns the row is added only when the key
// is new. Table and column names are the program's own; every value is bound.
void upsert(Database &db, const QString &table, const QStringList &keyColumns, const Params &keys,
            const QStringList &columns = {}, const Params &values = {});

} // namespace cd::db
