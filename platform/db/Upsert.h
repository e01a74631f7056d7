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

// The same write, of what differs alone: in the row that holds the key, the
// columns whose stored value differs from the one given; the row added, as
// upsert adds it, when there is none. A NULL and an empty text are alike, so
// that an empty box never writes '' over NULL nor NULL over ''; a date-time
// differs to the millisecond (a date given is the day's start). Answers
// whether it wrote.
bool writeChanged(Database &db, const QString &table, const QStringList &keyColumns, const Params &keys,
                  const QStringList &columns, const Params &values);

} // namespace cd::db
