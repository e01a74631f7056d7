#pragma once
// How every one-query lookup of the shared modules reads its value: one
// statement with bound values, the named column of the first row, and the
// lookup's own default when no row comes back or the value is NULL.
//
// Each lookup takes the database first; the overload without it, next to it
// in its header, runs on the shared connection of the logged-in user.
#include "platform/db/Database.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

namespace cd::lookup {

// The first row of a statement, or nothing when it returns none.
std::optional<db::Recordset> firstRow(db::Database &db, const QString &statement,
                                      const db::Params &params = {});
// True when the statement returns at least one row.
bool exists(db::Database &db, const QString &statement, const db::Params &params = {});

// The column of the first row converted to the result type; def when there is
// no row or the value is NULL.
QString text(db::Database &db, const QString &statement, const db::Params &params,
             const QString &column, const QString &def = {});
qint64 integer(db::Database &db, const QString &statement, const db::Params &params,
               const QString &column, qint64 def = 0);
double number(db::Database &db, const QString &statement, const db::Params &params,
              const QString &column, double def = 0.0);
num::Currency money(db::Database &db, const QString &statement, const db::Params &params,
                    const QString &column, num::Currency def = {});
bool flag(db::Database &db, const QString &statement, const db::Params &params,
          const QString &column, bool def = false);
// An invalid QDateTime when there is no row or the value is NULL.
QDateTime dateTime(db::Database &db, const QString &statement, const db::Params &params,
                   const QString &column);

} // namespace cd::lookup
