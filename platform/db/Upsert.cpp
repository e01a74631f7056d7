#include "platform/db/Upsert.h"

#include "platform/db/DbError.h"

namespace cd::db {

void upsert(Database &db, const QString &table, const QStringList &keyColumns, const Params &keys,
            const QStringList &columns, const Params &values)
{
    if (keyColumns.isEmpty() || keyColumns.size() != qsizetype(keys.size()) ||
        columns.size() != qsizetype(values.size()))
        throw DbError(QStringLiteral("The write of a row of %1 needs one value for each of its columns.").arg(table));
    QStringList sets;
    for (const QString &c : columns)
        sets << c + QStringLiteral(" = excluded.") + c;
    Params row = keys;
    row.insert(row.end(), values.begin(), values.end());
    db.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT (%4) %5")
                   .arg(table, (keyColumns + columns).join(QStringLiteral(", ")),
                        QStringList(keyColumns.size() + columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")),
                        keyColumns.join(QStringLiteral(", ")),
                        sets.isEmpty() ? QStringLiteral("DO NOTHING")
                                       : QStringLiteral("DO UPDATE SET ") + sets.join(QStringLiteral(", "))),
               row);
}

} // namespace cd::db
