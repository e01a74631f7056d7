#include "tests/support/WritesWithin.h"

#include "common/RecordMark.h"
#include "platform/db/ConnectionSettings.h"
#include "tests/support/StoredRows.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDriver>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstring>

namespace cd::test {

struct WriteScope::Table {
    QString name;        // "medicare.tbmedpatient"
    QStringList columns; // lower case, in the table's order
    QList<int> key;      // the columns that name a row; empty: the whole row
    QString digest;
    std::vector<QStringList> rows;
};

struct WriteScope::Check {
    QString table;
    QSet<QString> columns; // empty with `whole`
    bool whole = false;
    QString where;
    db::Params args;
    QSet<QString> keys; // of the rows it picked
};

namespace {

// The text a stored value is compared by: NULL and an empty text alike.
QString cellText(const QVariant &v)
{
    const QString text = storedText(v);
    return text == QLatin1String("<null>") ? QString() : text;
}

QString lowerTable(QString table)
{
    table = table.trimmed().toLower().replace(QLatin1String(".."), QLatin1String("."));
    return table.contains(u'.') ? table : QStringLiteral("medicare.") + table;
}

// A table's rows digested as one number whatever their order, on SQLite:
// each row's text hashed (FNV-1a) and the hashes summed.
void digestStep(sqlite3_context *context, int, sqlite3_value **values)
{
    auto *sum = static_cast<quint64 *>(sqlite3_aggregate_context(context, sizeof(quint64)));
    if (!sum)
        return;
    const auto *text = sqlite3_value_text(values[0]);
    const int bytes = sqlite3_value_bytes(values[0]);
    quint64 hash = 1469598103934665603ULL;
    for (int i = 0; i < bytes; ++i) {
        hash ^= text[i];
        hash *= 1099511628211ULL;
    }
    *sum += hash;
}

void digestFinal(sqlite3_context *context)
{
    auto *sum = static_cast<quint64 *>(sqlite3_aggregate_context(context, 0));
    const QByteArray text = QByteArray::number(sum ? *sum : 0);
    sqlite3_result_text(context, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void registerDigest(db::Database &db)
{
    const QVariant handle = db.connection().driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw std::runtime_error("no SQLite handle to digest tables on");
    sqlite3 *h = *static_cast<sqlite3 *const *>(handle.constData());
    if (sqlite3_create_function_v2(h, "cd_rows_digest", 1, SQLITE_UTF8, nullptr, nullptr, digestStep, digestFinal,
                                   nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot make the tables' digest on SQLite");
}

QStringList columnsOf(db::Database &db, const QString &table, QList<int> *key)
{
    const QString database = table.section(u'.', 0, 0), bare = table.section(u'.', 1);
    QStringList columns;
    QStringList keyColumns;
    if (db.engine() == db::Engine::SQLite) {
        const db::Recordset rs = db.query(QStringLiteral("SELECT name, pk FROM pragma_table_info(?, ?) ORDER BY cid"),
                                          {bare, database});
        QMap<qint64, QString> primary;
        for (int r = 0; r < rs.recordCount(); ++r) {
            columns << rs.valueAt(r, 0).toString().toLower();
            if (const qint64 pk = rs.valueAt(r, 1).toLongLong(); pk > 0)
                primary.insert(pk, columns.last());
        }
        keyColumns = primary.values();
        if (keyColumns.isEmpty()) {
            // seq, name, unique, origin, partial
            const db::Recordset indexes = db.query(QStringLiteral("SELECT * FROM pragma_index_list(?, ?)"), {bare, database});
            QList<QStringList> unique;
            for (int r = 0; r < indexes.recordCount(); ++r) {
                if (indexes.valueAt(r, 2).toLongLong() != 1 || indexes.valueAt(r, 4).toLongLong() != 0)
                    continue;
                const db::Recordset info = db.query(
                    QStringLiteral("SELECT name FROM pragma_index_info(?, ?) ORDER BY seqno"),
                    {indexes.valueAt(r, 1).toString(), database});
                QStringList names;
                bool plain = true;
                for (int i = 0; i < info.recordCount(); ++i) {
                    plain = plain && !info.valueAt(i, 0).isNull();
                    names << info.valueAt(i, 0).toString().toLower();
                }
                if (plain && !names.isEmpty())
                    unique << names;
            }
            std::sort(unique.begin(), unique.end(),
                      [](const QStringList &a, const QStringList &b) { return a.size() < b.size() || (a.size() == b.size() && a < b); });
            if (!unique.isEmpty())
                keyColumns = unique.first();
        }
    } else {
        const db::Recordset rs = db.query(QStringLiteral("SELECT lower(column_name) FROM information_schema.columns "
                                                         "WHERE table_schema = ? AND table_name = ? ORDER BY ordinal_position"),
                                          {database, bare});
        for (int r = 0; r < rs.recordCount(); ++r)
            columns << rs.valueAt(r, 0).toString();
        // The primary key first, else the unique index of fewest columns.
        const db::Recordset keys = db.query(
            QStringLiteral("SELECT array_to_string(ARRAY(SELECT lower(a.attname) FROM unnest(i.indkey) WITH ORDINALITY "
                           "AS k(n, o) JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = k.n ORDER BY k.o), "
                           "',') AS cols FROM pg_index i JOIN pg_class c ON c.oid = i.indrelid JOIN pg_namespace s ON "
                           "s.oid = c.relnamespace JOIN pg_class x ON x.oid = i.indexrelid WHERE s.nspname = ? AND "
                           "c.relname = ? AND i.indisunique AND i.indpred IS NULL AND i.indexprs IS NULL ORDER BY "
                           "i.indisprimary DESC, i.indnatts, x.relname LIMIT 1"),
            {database, bare});
        if (!keys.isEmpty())
            keyColumns = keys.valueAt(0, 0).toString().split(u',', Qt::SkipEmptyParts);
    }
    key->clear();
    for (const QString &c : keyColumns)
        if (const int i = static_cast<int>(columns.indexOf(c)); i >= 0)
            key->push_back(i);
    if (key->size() != keyColumns.size())
        key->clear();
    return columns;
}

QString digestOf(db::Database &db, const WriteScope::Table &t)
{
    QString statement;
    if (db.engine() == db::Engine::PostgreSQL) {
        statement = QStringLiteral("SELECT count(*), sum(hashtextextended(t::text, 0))::text FROM %1 t").arg(t.name);
    } else {
        QStringList quoted;
        for (const QString &c : t.columns)
            quoted << QStringLiteral("quote(%1)").arg(c);
        statement = QStringLiteral("SELECT count(*), cd_rows_digest(%1) FROM %2")
                        .arg(quoted.join(QStringLiteral(" || char(31) || ")), t.name);
    }
    const db::Recordset rs = db.query(statement);
    return rs.valueAt(0, 0).toString() + u'/' + rs.valueAt(0, 1).toString();
}

// The table's rows, or those `where` picks (its values bound), each value's
// text in the table's column order.
std::vector<QStringList> rowsOf(db::Database &db, const WriteScope::Table &t, const QString &where = {},
                                const db::Params &args = {})
{
    QString statement = QStringLiteral("SELECT %1 FROM %2").arg(t.columns.join(QStringLiteral(", ")), t.name);
    if (!where.isEmpty())
        statement += QStringLiteral(" WHERE ") + where;
    const db::Recordset rs = db.query(statement, args);
    std::vector<QStringList> rows;
    rows.reserve(static_cast<size_t>(rs.recordCount()));
    for (int r = 0; r < rs.recordCount(); ++r) {
        QStringList cells;
        cells.reserve(rs.fieldCount());
        for (int c = 0; c < rs.fieldCount(); ++c)
            cells << cellText(rs.valueAt(r, c));
        rows.push_back(std::move(cells));
    }
    return rows;
}

QString keyOf(const WriteScope::Table &t, const QStringList &row)
{
    if (t.key.isEmpty())
        return row.join(QChar(31));
    QStringList parts;
    for (int i : t.key)
        parts << row.at(i);
    return parts.join(QChar(31));
}

// Adds to `check` the keys of the rows its part picks now.
void notePicked(db::Database &db, const WriteScope::Table &t, WriteScope::Check &check)
{
    for (const QStringList &row : rowsOf(db, t, check.where, check.args))
        check.keys.insert(keyOf(t, row));
}

// How a row is named in a failure: its key's columns, or its first few.
QString described(const WriteScope::Table &t, const QStringList &row)
{
    QStringList parts;
    if (t.key.isEmpty()) {
        for (int i = 0; i < std::min<int>(4, static_cast<int>(row.size())); ++i)
            parts << t.columns.at(i) + u'=' + row.at(i);
    } else {
        for (int i : t.key)
            parts << t.columns.at(i) + u'=' + row.at(i);
    }
    return u'(' + parts.join(QStringLiteral(", ")) + u')';
}

StoredRow storedRow(const WriteScope::Table &t, const QStringList &row)
{
    StoredRow named;
    for (int i = 0; i < t.columns.size(); ++i)
        named.insert(t.columns.at(i), row.at(i));
    return named;
}

// A blank row of an entry grid: nothing in it but the columns that name it.
bool blankGridRow(const StoredRow &row, const QSet<QString> &naming)
{
    for (auto it = row.begin(); it != row.end(); ++it) {
        const QString &v = it.value();
        if (naming.contains(it.key()) || v.isEmpty() || v == u"0" || v == u"1/1/1900" || v == u"12:00:00 AM")
            continue;
        return false;
    }
    return true;
}

} // namespace

const std::vector<Unmeasured> &unmeasuredWrites()
{
    static const std::vector<Unmeasured> list = [] {
        std::vector<Unmeasured> l;
        const QString log = QStringLiteral("the activity log: every save and command adds its own row");
        l.push_back({QStringLiteral("medicare.tbmedlogs"), {}, {}, log});
        l.push_back({QStringLiteral("medicare.tbmedbuildfilelogs"), {}, {},
                     QStringLiteral("the build files' log: every click adds its own row")});
        l.push_back({QStringLiteral("medicare.tbmedlogs_buildfiledoctors"), {}, {},
                     QStringLiteral("the doctors' accreditation log: every save adds its own row")});
        const QString work = QStringLiteral("a clerk's work rows, built afresh for each reading, nobody's record");
        for (const char *table : {"medic_chargesbycategory", "medic_chargesstatement", "medic_dumpactual",
                                  "medic_dumpactualdoctor", "medic_dumpcharges", "medic_dumpcompensable",
                                  "medic_dumpdoctors", "medic_dumptransmittal", "medic_dumptable"})
            l.push_back({QStringLiteral("medicare.") + QLatin1String(table), {}, {}, work});
        l.push_back({QStringLiteral("medicare.tbmedpatient"),
                     {QStringLiteral("formsavecount"), QStringLiteral("formsavedby"), QStringLiteral("formsaveddate"),
                      QStringLiteral("encoderid")},
                     {},
                     QStringLiteral("the claim form's record of its own saves, measured by the save count "
                                    "(SaveMark) rather than by a RecordMark")});
        const QSet<QString> doctorRow = {QStringLiteral("idnum"), QStringLiteral("gridrow"), QStringLiteral("doctype")};
        const QSet<QString> diagnosisRow = {QStringLiteral("idnum"), QStringLiteral("diagid")};
        const QString blank = QStringLiteral("an empty row of the entry's grid, stored blank by its first save so that "
                                             "the grid keeps its rows; it holds nothing to write over");
        l.push_back({QStringLiteral("medicare.tbmedclaimdoctor"), {},
                     [doctorRow](const StoredRow &r) { return blankGridRow(r, doctorRow); }, blank});
        l.push_back({QStringLiteral("medicare.tbmeddiagnosis"), {},
                     [diagnosisRow](const StoredRow &r) { return blankGridRow(r, diagnosisRow); }, blank});
        return l;
    }();
    return list;
}

WriteScope::WriteScope(db::Database &db) : db_(db)
{
    if (db_.engine() == db::Engine::SQLite)
        registerDigest(db_);
    for (const QString &name : storedTables(db_)) {
        auto t = std::make_unique<Table>();
        t->name = name;
        t->columns = columnsOf(db_, name, &t->key);
        tables_.emplace(name, std::move(t));
    }
    RecordMark::setListener([this](db::Database &on, const std::vector<RecordPart> &parts) {
        ++measured_;
        for (const RecordPart &part : parts) {
            Check check;
            check.table = lowerTable(part.table);
            for (const QString &c : part.columns) {
                if (c.trimmed() == u"*")
                    check.whole = true;
                check.columns.insert(c.trimmed().toLower());
            }
            check.where = part.where;
            check.args = part.args;
            const auto same = std::find_if(checks_.begin(), checks_.end(), [&check](const Check &c) {
                return c.table == check.table && c.where == check.where && c.args == check.args &&
                       c.columns == check.columns;
            });
            Check &kept = same != checks_.end() ? *same : checks_.emplace_back(std::move(check));
            const auto found = tables_.find(kept.table);
            if (found == tables_.end())
                continue;
            notePicked(on, *found->second, kept);
        }
    });
}

WriteScope::~WriteScope()
{
    RecordMark::setListener({});
}

void WriteScope::start()
{
    checks_.clear();
    measured_ = 0;
    for (auto &[name, t] : tables_) {
        const QString digest = digestOf(db_, *t);
        if (digest == t->digest)
            continue;
        t->digest = digest;
        t->rows = rowsOf(db_, *t);
    }
}

int WriteScope::measured() const
{
    return measured_;
}

QStringList WriteScope::outside(const QString &window, const std::vector<Unmeasured> &also)
{
    return compare(window, also, true);
}

QStringList WriteScope::changed(const QString &window, const std::vector<Unmeasured> &also)
{
    return compare(window, also, false);
}

void WriteScope::expectWithin(const QString &window, const std::function<void()> &run,
                              const std::vector<Unmeasured> &also)
{
    try {
        start();
        run();
        EXPECT_GT(measured(), 0) << "the save went through its mark";
        EXPECT_EQ(outside(window, also), QStringList());
    } catch (const std::exception &e) {
        ADD_FAILURE() << e.what();
    }
}

QStringList WriteScope::compare(const QString &window, const std::vector<Unmeasured> &also, bool measuredCounts)
{
    // What each part picks now, besides what it picked as its save checked it.
    for (Check &check : checks_) {
        const auto found = tables_.find(check.table);
        if (found == tables_.end())
            continue;
        notePicked(db_, *found->second, check);
    }
    std::vector<Unmeasured> declared = unmeasuredWrites();
    declared.insert(declared.end(), also.begin(), also.end());

    QStringList out;
    for (auto &[name, tp] : tables_) {
        Table &t = *tp;
        const QString digest = digestOf(db_, t);
        if (digest == t.digest)
            continue;
        std::vector<QStringList> now = rowsOf(db_, t);
        const std::vector<const Unmeasured *> mine = [&] {
            std::vector<const Unmeasured *> m;
            for (const Unmeasured &u : declared)
                if (u.table == name)
                    m.push_back(&u);
            return m;
        }();
        const auto declaredWhole = [&](const QStringList &row) {
            for (const Unmeasured *u : mine)
                if (u->columns.isEmpty() && (!u->rows || u->rows(storedRow(t, row))))
                    return true;
            return false;
        };
        const auto declaredColumn = [&](const QStringList &row, const QString &column) {
            for (const Unmeasured *u : mine)
                if ((u->columns.isEmpty() || u->columns.contains(column)) && (!u->rows || u->rows(storedRow(t, row))))
                    return true;
            return false;
        };

        // Rows by key; a table without one, or whose key repeats (NULLs in
        // a unique index), by whole rows: a change there is a deletion and
        // an insertion.
        const auto byKey = [&](const std::vector<QStringList> &rows, bool wholeRows) {
            QMultiHash<QString, int> keyed;
            for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
                const QStringList &row = rows[static_cast<size_t>(i)];
                keyed.insert(wholeRows ? row.join(QChar(31)) : keyOf(t, row), i);
            }
            return keyed;
        };
        QMultiHash<QString, int> was = byKey(t.rows, t.key.isEmpty()), is = byKey(now, t.key.isEmpty());
        bool byWholeRow = t.key.isEmpty();
        if (!byWholeRow && (was.size() != was.uniqueKeys().size() || is.size() != is.uniqueKeys().size())) {
            byWholeRow = true;
            was = byKey(t.rows, true);
            is = byKey(now, true);
        }
        // A part's picks are keyed as keyOf() keys the row.
        const auto partKey = [&](const QStringList &row) { return keyOf(t, row); };

        const auto pickedBy = [&](const QString &key) {
            std::vector<const Check *> by;
            for (const Check &c : checks_)
                if (c.table == name && c.keys.contains(key))
                    by.push_back(&c);
            return by;
        };
        // The cells of a row changed from `b` to `a` that no part picking
        // the row holds.
        const auto reportCells = [&](const QStringList &b, const QStringList &a) {
            const std::vector<const Check *> by = pickedBy(partKey(b));
            for (int c = 0; c < t.columns.size(); ++c) {
                if (b.at(c) == a.at(c))
                    continue;
                const QString &column = t.columns.at(c);
                if (declaredColumn(b, column) || declaredColumn(a, column))
                    continue;
                if (measuredCounts && std::any_of(by.begin(), by.end(), [&](const Check *ch) {
                        return ch->whole || ch->columns.contains(column);
                    }))
                    continue;
                out << QStringLiteral("%1 wrote %2.%3 of the row %4 (\"%5\" to \"%6\") outside what it noted")
                           .arg(window, name, column, described(t, b), b.at(c), a.at(c));
            }
        };

        QSet<QString> keys(was.keyBegin(), was.keyEnd());
        for (auto it = is.keyBegin(); it != is.keyEnd(); ++it)
            keys.insert(*it);
        QStringList sortedKeys(keys.begin(), keys.end());
        sortedKeys.sort();
        QList<int> gone, added;
        for (const QString &k : sortedKeys) {
            QList<int> before = was.values(k), after = is.values(k);
            if (byWholeRow) {
                // Equal rows stand; the surplus was deleted or inserted.
                const qsizetype common = std::min(before.size(), after.size());
                before = before.mid(common);
                after = after.mid(common);
            }
            if (!byWholeRow && before.size() == 1 && after.size() == 1) {
                reportCells(t.rows[static_cast<size_t>(before.first())], now[static_cast<size_t>(after.first())]);
                continue;
            }
            gone << before;
            added << after;
        }
        // A table compared by whole rows shows a changed row as one gone
        // and one added: a row gone and one added that a part picks both
        // times is that part's row, changed.
        for (int i : std::as_const(gone)) {
            const QStringList &b = t.rows[static_cast<size_t>(i)];
            const std::vector<const Check *> by = pickedBy(partKey(b));
            int best = -1, fewest = 0;
            for (int j : std::as_const(added)) {
                const QStringList &a = now[static_cast<size_t>(j)];
                const QString key = partKey(a);
                if (!std::any_of(by.begin(), by.end(), [&](const Check *ch) { return ch->keys.contains(key); }))
                    continue;
                int differ = 0;
                for (int c = 0; c < t.columns.size(); ++c)
                    differ += b.at(c) != a.at(c) ? 1 : 0;
                if (best < 0 || differ < fewest) {
                    best = j;
                    fewest = differ;
                }
            }
            if (best < 0) {
                // Else the row added that differs from it least, in fewer
                // than half its columns: the same row, written unmeasured.
                for (int j : std::as_const(added)) {
                    const QStringList &a = now[static_cast<size_t>(j)];
                    int differ = 0;
                    for (int c = 0; c < t.columns.size(); ++c)
                        differ += b.at(c) != a.at(c) ? 1 : 0;
                    if (2 * differ < t.columns.size() && (best < 0 || differ < fewest)) {
                        best = j;
                        fewest = differ;
                    }
                }
            }
            if (best >= 0) {
                added.removeOne(best);
                reportCells(b, now[static_cast<size_t>(best)]);
                continue;
            }
            if (declaredWhole(b))
                continue;
            if (measuredCounts && std::any_of(by.begin(), by.end(), [&](const Check *ch) {
                    if (ch->whole)
                        return true;
                    for (const QString &column : t.columns)
                        if (!ch->columns.contains(column) && !declaredColumn(b, column))
                            return false;
                    return true;
                }))
                continue;
            out << QStringLiteral("%1 deleted from %2 the row %3 without noting it whole").arg(window, name, described(t, b));
        }
        for (int j : std::as_const(added)) {
            const QStringList &a = now[static_cast<size_t>(j)];
            if (declaredWhole(a))
                continue;
            if (measuredCounts && !pickedBy(partKey(a)).empty())
                continue;
            out << QStringLiteral("%1 inserted into %2 the row %3, which no part it noted picks")
                       .arg(window, name, described(t, a));
        }
        t.digest = digest;
        t.rows = std::move(now);
    }
    checks_.clear();
    measured_ = 0;
    return out;
}

QStringList recordMarkSites(const QStringList &folders)
{
    static const QRegularExpression declared(QStringLiteral(R"(\bRecordMark\s*>?\s+([A-Za-z_]\w*)\s*[;={])"));
    const QDir root(QStringLiteral(CLAIMSDESK_SOURCE_DIR));
    QStringList sites;
    for (const QString &folder : folders) {
        QDirIterator it(root.filePath(folder), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(file.readAll());
            // A name declared again in the same file (another window's
            // member, another function's local) is a site of its own: "(2)".
            QHash<QString, int> seen;
            for (auto m = declared.globalMatch(text); m.hasNext();) {
                const QString name = m.next().captured(1);
                const int n = ++seen[name];
                sites << root.relativeFilePath(path) + QStringLiteral(": ") + name +
                             (n > 1 ? QStringLiteral(" (%1)").arg(n) : QString());
            }
        }
    }
    sites.sort();
    return sites;
}

void expectEverySiteRun(const QStringList &folders, const QStringList &named)
{
    const QStringList sites = recordMarkSites(folders);
    EXPECT_FALSE(sites.isEmpty()) << "no RecordMark found under " << folders.join(QStringLiteral(", ")).toStdString();
    for (const QString &site : sites)
        EXPECT_TRUE(named.contains(site)) << "the RecordMark " << site.toStdString()
                                          << " is run by no case of the table: add its case";
    for (const QString &name : named)
        EXPECT_TRUE(sites.contains(name)) << "the table names " << name.toStdString()
                                          << ", which the code no longer declares";
}

} // namespace cd::test
