#pragma once
// Every row of every table of the hospital's seven databases, as text, to
// tell what a run wrote: a Save with nothing changed must leave them as they
// were. Tables a run fills afresh by design (the activity log, work rows of
// reports and lists) are named by the caller as left out.
#include "platform/db/ConnectionSettings.h"
#include "platform/db/Database.h"

#include <QMap>
#include <QSet>
#include <QStringList>

namespace cd::test {

using StoredRows = QMap<QString, QStringList>; // table (lower case) -> its rows, sorted

inline QStringList storedTables(db::Database &db)
{
    QStringList tables;
    for (const QString &database : db::hospitalDatabases()) {
        const db::Recordset rs =
            db.engine() == db::Engine::SQLite
                ? db.query(QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table'").arg(database))
                : db.query(QStringLiteral("SELECT table_name FROM information_schema.tables "
                                          "WHERE table_type = 'BASE TABLE' AND table_schema = ?"),
                           {database.toLower()});
        for (int r = 0; r < rs.recordCount(); ++r) {
            const QString name = rs.valueAt(r, 0).toString().toLower();
            if (name != QLatin1String("tbschemaversion") && !name.startsWith(QLatin1String("sqlite_")))
                tables << database.toLower() + u'.' + name;
        }
    }
    tables.sort();
    return tables;
}

// A stored value as text, as the program writes it, NULL as "<null>"; a
// date-time to the millisecond: the general form leaves milliseconds out,
// so they follow it ("3/9/2024 10:15:42 AM +500 ms"), and a save that drops
// them shows as a change.
inline QString storedText(const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("<null>");
    const QString text = db::Recordset::toText(v);
    if (v.typeId() == QMetaType::QDateTime)
        if (const int ms = v.toDateTime().time().msec(); ms != 0)
            return text + QStringLiteral(" +%1 ms").arg(ms);
    return text;
}

// Each table's rows, every column as text (NULL as "<null>"), named by
// column so that a difference says which value moved.
inline StoredRows storedRows(db::Database &db, const QSet<QString> &leftOut = {})
{
    StoredRows all;
    for (const QString &table : storedTables(db)) {
        if (leftOut.contains(table))
            continue;
        const db::Recordset rs = db.query(QStringLiteral("SELECT * FROM %1").arg(table));
        QStringList rows;
        rows.reserve(rs.recordCount());
        for (int r = 0; r < rs.recordCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < rs.fieldCount(); ++c) {
                const QVariant v = rs.valueAt(r, c);
                cells << rs.fieldName(c).toLower() + u'=' + storedText(v);
            }
            rows << cells.join(u'|');
        }
        rows.sort();
        all.insert(table, rows);
    }
    return all;
}

// The rows that differ, as "table: - row" (gone or changed from) and
// "table: + row" (new or changed to); empty when nothing was written.
inline QStringList storedChanges(const StoredRows &before, const StoredRows &after)
{
    QStringList out;
    QStringList tables = before.keys() + after.keys();
    tables.removeDuplicates();
    tables.sort();
    for (const QString &table : tables) {
        const QStringList was = before.value(table), now = after.value(table);
        if (was == now)
            continue;
        const QSet<QString> wasSet(was.begin(), was.end()), nowSet(now.begin(), now.end());
        for (const QString &row : was)
            if (!nowSet.contains(row))
                out << table + QStringLiteral(": - ") + row;
        for (const QString &row : now)
            if (!wasSet.contains(row))
                out << table + QStringLiteral(": + ") + row;
    }
    return out;
}

} // namespace cd::test
