/*
 * Runs a statement and returns one value from its first row, or a fallback when there is no row.
 * The typed functions share firstRow and differ in the Recordset reader they call. Database errors
 * are not caught here.
 */
#include "common/Lookup.h"

namespace cd::lookup {

// An empty optional stands for no row, so a recordset that is returned has a current row.
std::optional<db::Recordset> firstRow(db::Database &db, const QString &statement,
                                      const db::Params &params)
{
    db::Recordset rs = db.query(statement, params);
    if (rs.isEmpty())
        return std::nullopt;
    rs.moveFirst();
    return rs;
}

bool exists(db::Database &db, const QString &statement, const db::Params &params)
{
    return !db.query(statement, params).isEmpty();
}

QString text(db::Database &db, const QString &statement, const db::Params &params,
             const QString &column, const QString &def)
{
    const auto row = firstRow(db, statement, params);
    // The default serves twice: here when no row came, and inside the reader, which gets it for a
    // row that exists. The numeric, money and flag versions do the same.
    return row ? row->text(column, def) : def;
}

qint64 integer(db::Database &db, const QString &statement, const db::Params &params,
               const QString &column, qint64 def)
{
    const auto row = firstRow(db, statement, params);
    return row ? row->integer(column, def) : def;
}

double number(db::Database &db, const QString &statement, const db::Params &params,
              const QString &column, double def)
{
    const auto row = firstRow(db, statement, params);
    return row ? row->number(column, def) : def;
}

num::Currency money(db::Database &db, const QString &statement, const db::Params &params,
                    const QString &column, num::Currency def)
{
    const auto row = firstRow(db, statement, params);
    return row ? row->money(column, def) : def;
}

bool flag(db::Database &db, const QString &statement, const db::Params &params,
          const QString &column, bool def)
{
    const auto row = firstRow(db, statement, params);
    return row ? row->flag(column, def) : def;
}

// Takes no default: without a row the result is an invalid QDateTime, so check isValid() before
// using it.
QDateTime dateTime(db::Database &db, const QString &statement, const db::Params &params,
                   const QString &column)
{
    const auto row = firstRow(db, statement, params);
    return row ? row->dateTime(column) : QDateTime();
}

} // namespace cd::lookup
