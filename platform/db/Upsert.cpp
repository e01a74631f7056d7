/*
 * Writes one row found by its key, either unconditionally or only where something differs. Both
 * entry points first refuse column and value lists of unequal length or an empty key, then bind
 * the values as parameters; only table and column names enter the SQL text. The selective write
 * reads the row, compares it column by column here rather than in SQL, and hands over to the
 * unconditional write when no row holds the key.
 */
#include "platform/db/Upsert.h"

#include "platform/db/DbError.h"

#include <QDate>
#include <QDateTime>

namespace cd::db {

namespace {

// An empty QString in a QVariant does not make the variant null, so it needs a test of its own.
bool none(const QVariant &v)
{
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

bool isMoment(const QVariant &v)
{
    return v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate;
}

QDateTime momentOf(const QVariant &v)
{
    return v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
}

// A stored value and the one given, as the row would read after the write.
bool same(const QVariant &stored, const QVariant &given)
{
    if (none(stored) || none(given))
        return none(stored) && none(given);
    // One side being a date or date-time is enough: a QDate 2024-01-05 equals a stored 2024-01-05
    // 00:00:00, which as text would differ.
    if (isMoment(stored) || isMoment(given))
        return momentOf(stored) == momentOf(given);
    // Other kinds compare by their text, so the integer 5 and the text "5" count as equal.
    return stored.toString() == given.toString();
}

// A NULL key value finds no row, since "= NULL" is never true in SQL.
QString keyCondition(const QStringList &keyColumns)
{
    QStringList parts;
    for (const QString &k : keyColumns)
        parts << k + QStringLiteral(" = ?");
    return parts.join(QStringLiteral(" AND "));
}

} // namespace

void upsert(Database &db, const QString &table, const QStringList &keyColumns, const Params &keys,
            const QStringList &columns, const Params &values)
{
    if (keyColumns.isEmpty() || keyColumns.size() != qsizetype(keys.size()) ||
        columns.size() != qsizetype(values.size()))
        throw DbError(QStringLiteral("The write of a row of %1 needs one value for each of its columns.").arg(table));
    QStringList sets;
    for (const QString &c : columns)
        sets << c + QStringLiteral(" = excluded.") + c;
    // Keys before values, the order of the column list in the INSERT below.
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

bool writeChanged(Database &db, const QString &table, const QStringList &keyColumns, const Params &keys,
                  const QStringList &columns, const Params &values)
{
    if (keyColumns.isEmpty() || keyColumns.size() != qsizetype(keys.size()) ||
        columns.size() != qsizetype(values.size()))
        throw DbError(QStringLiteral("The write of a row of %1 needs one value for each of its columns.").arg(table));
    const Recordset stored =
        db.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                     .arg((keyColumns + columns).join(QStringLiteral(", ")), table, keyCondition(keyColumns)),
                 keys);
    if (stored.isEmpty()) {
        // If another connection adds the row after the SELECT, the conflict clause still turns
        // this insert into an update.
        upsert(db, table, keyColumns, keys, columns, values);
        return true;
    }
    QStringList sets;
    Params args;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        // The SELECT lists the key columns first: with two keys, columns[1] is field 3.
        const int column = static_cast<int>(keyColumns.size() + i);
        if (same(stored.valueAt(0, column), values[static_cast<size_t>(i)]))
            continue;
        sets << columns[i] + QStringLiteral(" = ?");
        args.push_back(values[static_cast<size_t>(i)]);
    }
    if (sets.isEmpty())
        return false;
    // The SET placeholders come before those of the WHERE, so the keys are bound last.
    args.insert(args.end(), keys.begin(), keys.end());
    db.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                   .arg(table, sets.join(QStringLiteral(", ")), keyCondition(keyColumns)),
               args);
    return true;
}

} // namespace cd::db
