/*
 * Compares a test database's stored tables before and after a run of the program, and tells which
 * changes lie outside what the run's units of work measured. start() takes a snapshot of the
 * tables; while the run works, the data layer calls measured() with the parts a unit checked and
 * writing() with its statements. As a unit ends, compare() holds the tables it wrote against that
 * unit's own parts, then makes the new rows the snapshot for the next unit. outside() and
 * changed() compare whatever is left against no part at all, and empty the findings as they return
 * them. So start() comes before the run, and only the first of those two calls gets the run's
 * findings.
 */
#include "tests/support/WritesWithin.h"

#include "tests/support/WriteWatch.h"
#include "platform/db/ConnectionSettings.h"
#include "tests/support/StoredRows.h"

#include <QSet>
#include <QSqlDriver>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstring>

namespace cd::test {

// The shape of one stored table and its latest snapshot. compare() replaces digest and rows
// together, so a later unit answers only for what changed since.
struct WriteScope::Table {
    QString name;        // "medicare.tbmedpatient"
    QStringList columns; // lower case, in the table's order
    // Indexes into columns, in the key's own order.
    QList<int> key;      // the columns that name a row; empty: the whole row
    // Empty until the first start(); digestOf() always puts a slash in its text, so the first
    // start() finds a difference and reads the rows.
    QString digest;
    // Cells stand in the order of columns: row.at(i) belongs to columns.at(i).
    std::vector<QStringList> rows;
};

// One part a unit of work measured: which columns, of which rows. Its keys are gathered both when
// the part is measured and when the unit has ended, so a row that the write moves into or out of
// `where` still counts as picked.
struct WriteScope::Check {
    QString table;
    QSet<QString> columns; // empty with `whole`
    bool whole = false;
    QString where;
    db::Params args;
    QSet<QString> keys; // of the rows it picked
};

namespace {

// The text a stored value is compared by: NULL apart from an empty text.
QString cellText(const QVariant &v)
{
    return storedText(v);
}

// The declared save count and sameCell() recognise a NULL by this text, so it must be the one
// storedText() gives for NULL.
const QString kNull = QStringLiteral("<null>");

QString lowerTable(QString table)
{
    // "Medicare..tbMedPatient" and a bare "tbMedPatient" both become "medicare.tbmedpatient", the
    // form the tables are looked up by.
    table = table.trimmed().toLower().replace(QLatin1String(".."), QLatin1String("."));
    return table.contains(u'.') ? table : QStringLiteral("medicare.") + table;
}

// A table's rows digested as one number whatever their order, on SQLite:
// each row's text hashed (FNV-1a) and the hashes summed.
void digestStep(sqlite3_context *context, int, sqlite3_value **values)
{
    // SQLite hands out zeroed memory on the first row and the same memory after that. The sum
    // wraps at 64 bits; adding, unlike XOR, keeps two equal rows from cancelling each other out.
    auto *sum = static_cast<quint64 *>(sqlite3_aggregate_context(context, sizeof(quint64)));
    if (!sum)
        return;
    // The text is asked for before its length: the first call may convert the value, and the
    // length then counts the bytes of the converted text.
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
    // Size 0 allocates nothing, so a table without rows gives a null pointer here and the digest
    // "0".
    auto *sum = static_cast<quint64 *>(sqlite3_aggregate_context(context, 0));
    const QByteArray text = QByteArray::number(sum ? *sum : 0);
    // Given as text because an unsigned 64-bit sum may not fit SQLite's signed integer;
    // SQLITE_TRANSIENT makes SQLite copy it before the local bytes go.
    sqlite3_result_text(context, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// SQLite keeps such a function per connection, so digestOf() can run only on a connection
// registered here.
void registerDigest(db::Database &db)
{
    const QVariant handle = db.connection().driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw std::runtime_error("no SQLite handle to digest tables on");
    // The variant holds the sqlite3 pointer itself, so its data is a pointer to that pointer.
    sqlite3 *h = *static_cast<sqlite3 *const *>(handle.constData());
    if (sqlite3_create_function_v2(h, "cd_rows_digest", 1, SQLITE_UTF8, nullptr, nullptr, digestStep, digestFinal,
                                   nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot make the tables' digest on SQLite");
}

// Returns the table's columns in lower case and fills `key` with the indexes of those that name a
// row: the primary key, else a unique index of fewest columns, else none, which makes the whole
// row the key.
QStringList columnsOf(db::Database &db, const QString &table, QList<int> *key)
{
    const QString database = table.section(u'.', 0, 0), bare = table.section(u'.', 1);
    QStringList columns;
    QStringList keyColumns;
    if (db.engine() == db::Engine::SQLite) {
        const db::Recordset rs = db.query(QStringLiteral("SELECT name, pk FROM pragma_table_info(?, ?) ORDER BY cid"),
                                          {bare, database});
        // pk is a column's place in the primary key, counted from 1, and 0 outside it. The map
        // sorts by it, so a composite key comes out in key order rather than table order.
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
                // A partial index (last column not 0) is unique only among the rows it covers, so
                // it cannot name a row of the whole table.
                if (indexes.valueAt(r, 2).toLongLong() != 1 || indexes.valueAt(r, 4).toLongLong() != 0)
                    continue;
                const db::Recordset info = db.query(
                    QStringLiteral("SELECT name FROM pragma_index_info(?, ?) ORDER BY seqno"),
                    {indexes.valueAt(r, 1).toString(), database});
                QStringList names;
                // An index over an expression has no column name there; such an index is passed
                // over whole.
                bool plain = true;
                for (int i = 0; i < info.recordCount(); ++i) {
                    plain = plain && !info.valueAt(i, 0).isNull();
                    names << info.valueAt(i, 0).toString().toLower();
                }
                if (plain && !names.isEmpty())
                    unique << names;
            }
            // Fewest columns first, then by name, so the choice does not hang on the order in
            // which SQLite lists the indexes.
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
        // No row comes back where the table has no usable index; keyColumns then stays empty and
        // rows are compared whole.
        if (!keys.isEmpty())
            keyColumns = keys.valueAt(0, 0).toString().split(u',', Qt::SkipEmptyParts);
    }
    key->clear();
    for (const QString &c : keyColumns)
        if (const int i = static_cast<int>(columns.indexOf(c)); i >= 0)
            key->push_back(i);
    // A key column not found among the columns drops the whole key: part of a key could give two
    // different rows the same name.
    if (key->size() != keyColumns.size())
        key->clear();
    return columns;
}

// Gives "count/sum", a cheap test of whether a table changed at all, so that its rows are read
// only when it did. The two engines hash differently, so digests compare only within one database.
QString digestOf(db::Database &db, const WriteScope::Table &t)
{
    QString statement;
    if (db.engine() == db::Engine::PostgreSQL) {
        // Hashes each row's text and sums the hashes, which makes the order of rows irrelevant;
        // the sum is cast to text to be carried without rounding.
        statement = QStringLiteral("SELECT count(*), sum(hashtextextended(t::text, 0))::text FROM %1 t").arg(t.name);
    } else {
        // quote() turns NULL into the word NULL and a text into a quoted one. That keeps the two
        // apart, and keeps one NULL cell from making the whole concatenation NULL.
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
    // The columns are named rather than taken with *, so the cells line up with t.columns. No
    // order of rows is asked for; callers match rows by key.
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

// The text a row is known by in Check::keys and in the comparison. The separator, character 31,
// keeps the cells "1", "23" apart from "12", "3".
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
    // Keys are only added, never taken away, so a second call after the write keeps the rows
    // picked before it.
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

// Gives the row as a map from column name to text, which the declared writes' own tests (rows,
// values) look into.
StoredRow storedRow(const WriteScope::Table &t, const QStringList &row)
{
    StoredRow named;
    for (int i = 0; i < t.columns.size(); ++i)
        named.insert(t.columns.at(i), row.at(i));
    return named;
}

} // namespace

const std::vector<Unmeasured> &unmeasuredWrites()
{
    // Built once, on first use. Each entry gives the table, the columns (empty for any), a test of
    // the row, the reason, the scope and a test of the values before and after.
    static const std::vector<Unmeasured> list = [] {
        using Scope = Unmeasured::Scope;
        std::vector<Unmeasured> l;
        l.push_back({QStringLiteral("medicare.tbmedlogs"), {}, {},
                     QStringLiteral("the activity log: every save and command adds its own row"), Scope::Inserts, {}});
        l.push_back({QStringLiteral("medicare.tbmedbuildfilelogs"), {}, {},
                     QStringLiteral("the build files' log: every click adds its own row"), Scope::Inserts, {}});
        l.push_back({QStringLiteral("medicare.tbmedlogs_buildfiledoctors"), {}, {},
                     QStringLiteral("the doctors' accreditation log: every save adds its own row"), Scope::Inserts, {}});
        const QString work = QStringLiteral("work rows of the claim the save builds, built afresh for each reading, "
                                            "nobody's record");
        for (const char *table : {"medic_chargesbycategory", "medic_chargesstatement", "medic_dumpactual",
                                  "medic_dumpactualdoctor", "medic_dumpcharges", "medic_dumpdoctors", "medic_dumptable"})
            l.push_back({QStringLiteral("medicare.") + QLatin1String(table), {}, {}, work, Scope::OwnWork, {}});
        // The claim form's record of its own saves, measured by the save
        // count (SaveMark): one more save, by whoever saved.
        l.push_back({QStringLiteral("medicare.tbmedpatient"),
                     {QStringLiteral("formsavecount"), QStringLiteral("formsavedby"), QStringLiteral("formsaveddate"),
                      QStringLiteral("encoderid")},
                     {},
                     QStringLiteral("the claim form's record of its own saves, on the claim saved: one save more"),
                     Scope::MeasuredRows,
                     [](const StoredRow &before, const StoredRow &after) {
                         // Asked for each changed column of the entry. An unchanged count passes,
                         // so encoderid may change by itself; a count that moved must rise by
                         // exactly one, with who and when filled in.
                         const QString was = before.value(QStringLiteral("formsavecount")),
                                       is = after.value(QStringLiteral("formsavecount"));
                         if (was == is)
                             return true;
                         // From NULL the count must become 1, from 4 it must become 5; from 4 to 6
                         // is refused.
                         const qint64 before_ = was == kNull ? 0 : was.toLongLong();
                         return is.toLongLong() == before_ + 1 &&
                                after.value(QStringLiteral("formsavedby")) != kNull &&
                                after.value(QStringLiteral("formsaveddate")) != kNull;
                     }});
        l.push_back({QStringLiteral("medicare.tbmedpatient"), {QStringLiteral("updateuserid")}, {},
                     QStringLiteral("who last printed the claim form: the print's own record, on the claim printed"),
                     Scope::MeasuredRows, {}});
        return l;
    }();
    return list;
}

// Keys are "database.table.column" in lower case, as compare() puts them together. Only a step
// between NULL and the empty text is let pass; any other change of these columns still counts.
const QSet<QString> &nullAsEmpty()
{
    // Texts the windows show in a box and store back from it, which no
    // statement of the program picks by NULL: empty either way.
    static const QSet<QString> columns = {
        QStringLiteral("medicare.tbmedpatient.footerremarks"),
        QStringLiteral("medicare.tbmedpatient.aprauthrep"),
        QStringLiteral("medicare.tbmedpatient.aprreldesc"),
        QStringLiteral("medicare.tbmedpatient.aprreasondesc"),
        QStringLiteral("medicare.tbmedpatient.aprthumbmarkedby"),
        QStringLiteral("medicare.tbmedconfinementinfo.newbornhearingscreeningtestleftear"),
        QStringLiteral("medicare.tbmedconfinementinfo.newbornhearingscreeningtestrightear"),
        QStringLiteral("medicare.tbmedconfinementinfo.tbdotspackge"),
        QStringLiteral("medicare.tbmedpatient.rvs"),
        QStringLiteral("medicare.tbmedpatient.relationship"),
        QStringLiteral("medicare.tbmedrelationship.relationship"),
        QStringLiteral("medicare.tbmeddiagnosis.rvscode"),
        QStringLiteral("medicare.tbmeddiagnosis.relatedoperation"),
    };
    return columns;
}

// A finding as compare() leaves it. It is kept rather than judged at once, because a later unit of
// the same run may yet measure the claim it waits for.
struct WriteScope::Found {
    QString line;  // without the window
    bool measured; // within a part: told by changed(), not by outside()
    QString claim; // a clerk's work row of this claim: allowed once the run measured the claim
};

// Reads the shape of each table once, so the schema must not change while the scope lives; the
// rows wait for start(). Registering as observer comes last: if reading a table throws, no
// destructor runs, and the data layer must not be left with a pointer to this object.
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
    db::Database::addWriteObserver(this);
}

// The data layer was given this object's address, so it has to be withdrawn before the object
// goes.
WriteScope::~WriteScope()
{
    db::Database::removeWriteObserver(this);
}

void WriteScope::writing(db::Database &on, const QString &statement, const db::Params &params)
{
    // The test's own set-up (another workstation's save) is not the run's.
    if (fixtureWriting(on))
        return;
    // Only the table's name is kept, to know what to compare as the unit ends. A statement whose
    // table cannot be read leaves no name; its effect then shows in the last comparison, which
    // covers all the tables.
    const WriteShape w = readWrite(statement, params);
    if (!w.table.isEmpty())
        unitTables_.insert(w.table);
}

void WriteScope::measured(db::Database &on, const db::MeasuredRows &part)
{
    // Rows held, none of their cells measured (a claim's turn).
    if (part.columns.isEmpty())
        return;
    // Counts units, not parts: a unit that measures five parts raises measured_ by one.
    if (!unitMeasured_) {
        unitMeasured_ = true;
        ++measured_;
    }
    Check check;
    check.table = lowerTable(part.table);
    for (const QString &c : part.columns) {
        if (c.trimmed() == u"*")
            check.whole = true;
        check.columns.insert(c.trimmed().toLower());
    }
    check.where = part.where;
    check.args = part.args;
    // Any text value that is not blank is kept as a possible claim number, for the whole run. Work
    // rows declared as OwnWork are allowed when their idnum is among these.
    for (const QVariant &arg : part.args)
        if (arg.typeId() == QMetaType::QString && !arg.toString().trimmed().isEmpty())
            claims_.insert(arg.toString().trimmed());
    // A part measured again in the same unit goes into the Check already there, which then holds
    // the keys of both moments.
    const auto same = std::find_if(checks_.begin(), checks_.end(), [&check](const Check &c) {
        return c.table == check.table && c.where == check.where && c.args == check.args && c.columns == check.columns;
    });
    // The reference is taken after the vector has grown, so it stays valid for notePicked() below.
    Check &kept = same != checks_.end() ? *same : checks_.emplace_back(std::move(check));
    const auto found = tables_.find(kept.table);
    // Read on the unit's own connection, which sees what the unit has written so far.
    if (found != tables_.end())
        notePicked(on, *found->second, kept);
}

void WriteScope::unitEnded(db::Database &)
{
    // Both sets are emptied before anything can return or throw, so no part of this unit can
    // excuse a write of the next one.
    unitMeasured_ = false;
    // The unit's writes, measured against its own parts.
    const QSet<QString> tables = std::exchange(unitTables_, {});
    std::vector<Check> checks = std::exchange(checks_, {});
    // A unit that wrote nothing has nothing to compare, and its parts are dropped with it.
    if (tables.isEmpty())
        return;
    // Told as a unit ends, perhaps as it unwinds: what cannot be read is a
    // finding, never an exception.
    try {
        compare(&tables, checks);
    } catch (const std::exception &e) {
        // Kept as unmeasured and without a claim, so outside() reports it and the test fails.
        found_.push_back({QStringLiteral("could not be read after a unit of work: %1").arg(QString::fromUtf8(e.what())),
                          false, {}});
    }
}

// Forgets the last run and takes the present rows as the point to compare from; `also` adds
// declared writes for this run only.
void WriteScope::start(const std::vector<Unmeasured> &also)
{
    also_ = also;
    checks_.clear();
    unitTables_.clear();
    claims_.clear();
    found_.clear();
    measured_ = 0;
    written_ = 0;
    for (auto &[name, t] : tables_) {
        const QString digest = digestOf(db_, *t);
        // An unchanged table keeps the rows it has, which saves reading it again when one scope
        // serves many runs.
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

int WriteScope::written() const
{
    // Counts changes that lay within a measured part. Declared writes are allowed before they are
    // counted, so they never raise it.
    return written_;
}

QStringList WriteScope::outside(const QString &window)
{
    // Leaves out the findings within a measured part: what remains is what the run should have
    // measured and did not.
    return lines(window, true);
}

QStringList WriteScope::changed(const QString &window)
{
    // Gives the measured changes as well as the unmeasured ones, to show what a run did.
    return lines(window, false);
}

QStringList WriteScope::lines(const QString &window, bool measuredCounts)
{
    // What no unit of work wrote (or a unit still open): measured by none.
    std::vector<Check> none;
    // Tables already compared at a unit's end have a fresh snapshot, so only writes since then
    // appear. With no part to pick rows, a declaration for MeasuredRows allows nothing here.
    compare(nullptr, none);
    QStringList out;
    // Claims are looked up only now, when claims_ holds those of the whole run: a work row built
    // before its claim was measured is still let pass.
    for (const Found &f : found_)
        if (!(measuredCounts && f.measured) && !(!f.claim.isEmpty() && claims_.contains(f.claim)))
            out << window + u' ' + f.line;
    found_.clear();
    return out;
}

void WriteScope::expectWithin(const QString &window, const std::function<void()> &run,
                              const std::vector<Unmeasured> &also)
{
    try {
        start(also);
        run();
        // Without these two counts a run that did nothing would pass, having nothing outside its
        // parts. A run that makes only declared writes fails the second one.
        EXPECT_GT(measured(), 0) << "the save went through its mark";
        const QStringList out = outside(window);
        EXPECT_GT(written(), 0) << "the run wrote nothing it measured: a case must show its write";
        EXPECT_EQ(out, QStringList());
    } catch (const std::exception &e) {
        // An exception from the run or from reading the tables becomes a failure of this case, and
        // the test goes on to its next one.
        ADD_FAILURE() << e.what();
    }
}

// Finds each change since the snapshot, lets the declared ones pass, and records the others as
// within a part of `checks` or not. `only` limits it to the tables a unit wrote; null means all.
void WriteScope::compare(const QSet<QString> *only, std::vector<Check> &checks)
{
    // What each part picks now, besides what it picked as its save checked it.
    for (Check &check : checks) {
        // This is what lets an inserted row count as measured: a part that picked no row before
        // the insert can pick the new one now. A deleted row is known only from the first picking.
        const auto found = tables_.find(check.table);
        if (found != tables_.end())
            notePicked(db_, *found->second, check);
    }
    // Built before the loop and left alone in it, since `mine` points into it.
    std::vector<Unmeasured> declared = unmeasuredWrites();
    declared.insert(declared.end(), also_.begin(), also_.end());
    const QSet<QString> &alike = nullAsEmpty();

    for (auto &[name, tp] : tables_) {
        if (only && !only->contains(name))
            continue;
        Table &t = *tp;
        const QString digest = digestOf(db_, t);
        if (digest == t.digest)
            continue;
        std::vector<QStringList> now = rowsOf(db_, t);
        std::vector<const Unmeasured *> mine;
        for (const Unmeasured &u : declared)
            if (u.table == name)
                mine.push_back(&u);

        // The parts of this table that picked the row, before or after the write.
        const auto pickedBy = [&](const QString &key) {
            std::vector<const Check *> by;
            for (const Check &c : checks)
                if (c.table == name && c.keys.contains(key))
                    by.push_back(&c);
            return by;
        };
        enum class Kind { Changed, Inserted, Deleted };
        // Whether a declared write allows this one: `column` empty for a
        // whole row inserted or deleted. A clerk's work row of a claim the
        // run has not measured yet is allowed once it does (`later`).
        QString later;
        const auto allowed = [&](Kind kind, const QStringList &before, const QStringList &after, const QString &column) {
            later.clear();
            // An inserted row has only its new state, a deleted one only its old; a changed row is
            // known by its old one.
            const QStringList &row = kind == Kind::Inserted ? after : before;
            for (const Unmeasured *u : mine) {
                if (u->scope == Unmeasured::Scope::Inserts && kind != Kind::Inserted)
                    continue;
                // A declaration that names columns covers changes of those cells only, never a
                // whole row inserted or deleted.
                if (!u->columns.isEmpty() && (kind != Kind::Changed || !u->columns.contains(column)))
                    continue;
                // A changed row passes if it fits the test either before or after the change.
                if (u->rows && !u->rows(storedRow(t, row)) && (kind != Kind::Changed || !u->rows(storedRow(t, after))))
                    continue;
                if (u->scope == Unmeasured::Scope::MeasuredRows && pickedBy(keyOf(t, row)).empty())
                    continue;
                if (u->scope == Unmeasured::Scope::OwnWork) {
                    // Built for the clerk or for the user whose computation
                    // the save shows: the claim names them.
                    const StoredRow named = storedRow(t, row);
                    if (const QString claim = named.value(QStringLiteral("idnum")).trimmed(); !claims_.contains(claim)) {
                        // The search goes on, as another declaration may allow the row at once; if
                        // none does, found() stores this claim with the finding.
                        later = claim;
                        continue;
                    }
                }
                if (u->values && kind == Kind::Changed && !u->values(storedRow(t, before), storedRow(t, after)))
                    continue;
                return true;
            }
            return false;
        };
        // Takes up the `later` left by the latest allowed(), so it must follow the call made for
        // the same change.
        const auto found = [&](bool measured, const QString &line) {
            found_.push_back({line, measured, later});
            if (measured)
                ++written_;
        };

        // Rows by key; a table without one, or whose key repeats (NULLs in
        // a unique index), by whole rows: a change there is a deletion and
        // an insertion.
        const auto byKey = [&](const std::vector<QStringList> &rows, bool wholeRows) {
            QMultiHash<QString, int> keyed;
            for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
                const QStringList &row = rows[static_cast<size_t>(i)];
                // Maps the key to the row's index, in a multi-hash so that rows with equal keys
                // are all kept.
                keyed.insert(wholeRows ? row.join(QChar(31)) : keyOf(t, row), i);
            }
            return keyed;
        };
        QMultiHash<QString, int> was = byKey(t.rows, t.key.isEmpty()), is = byKey(now, t.key.isEmpty());
        bool byWholeRow = t.key.isEmpty();
        // Three rows under two distinct keys show that the key does not tell rows apart. One such
        // side is enough to key both by whole rows, as the two must be keyed alike to be matched.
        if (!byWholeRow && (was.size() != was.uniqueKeys().size() || is.size() != is.uniqueKeys().size())) {
            byWholeRow = true;
            was = byKey(t.rows, true);
            is = byKey(now, true);
        }
        // For a column listed in nullAsEmpty(), NULL against an empty text is no change; NULL
        // against "A" still is one.
        const auto sameCell = [&](const QString &column, const QString &b, const QString &a) {
            if (b == a)
                return true;
            return (b == kNull || a == kNull) && (b.isEmpty() || a.isEmpty()) && alike.contains(name + u'.' + column);
        };
        // The cells of a row changed from `b` to `a`, each within a part
        // picking the row that holds its column, or not.
        const auto reportCells = [&](const QStringList &b, const QStringList &a) {
            // The parts are sought by the row's old key: that is the row the window saw.
            const std::vector<const Check *> by = pickedBy(keyOf(t, b));
            for (int c = 0; c < t.columns.size(); ++c) {
                const QString &column = t.columns.at(c);
                if (sameCell(column, b.at(c), a.at(c)) || allowed(Kind::Changed, b, a, column))
                    continue;
                // One part must both pick the row and hold the column; a part that picks the row
                // for its other columns does not cover this cell.
                const bool within = std::any_of(by.begin(), by.end(), [&](const Check *ch) {
                    return ch->whole || ch->columns.contains(column);
                });
                found(within, QStringLiteral("wrote %1.%2 of the row %3 (\"%4\" to \"%5\") outside what it noted")
                                  .arg(name, column, described(t, b), b.at(c), a.at(c)));
            }
        };

        QSet<QString> keys(was.keyBegin(), was.keyEnd());
        for (auto it = is.keyBegin(); it != is.keyEnd(); ++it)
            keys.insert(*it);
        // Sorted because a hash has no fixed order: findings come out in the same order each time.
        QStringList sortedKeys(keys.begin(), keys.end());
        sortedKeys.sort();
        // Indexes, `gone` into the snapshot's rows and `added` into the present ones.
        QList<int> gone, added;
        for (const QString &k : sortedKeys) {
            QList<int> before = was.values(k), after = is.values(k);
            if (byWholeRow) {
                // Equal rows stand; the surplus was deleted or inserted.
                const qsizetype common = std::min(before.size(), after.size());
                // With three equal rows before and one after, one stands and two are gone. Their
                // texts are identical, so it does not matter which.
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
            const std::vector<const Check *> by = pickedBy(keyOf(t, b));
            int best = -1, fewest = 0;
            // Counts the columns in which a row added differs from the row gone, with NULL and
            // empty alike where sameCell() says so.
            const auto differ = [&](const QStringList &a) {
                int n = 0;
                for (int c = 0; c < t.columns.size(); ++c)
                    n += sameCell(t.columns.at(c), b.at(c), a.at(c)) ? 0 : 1;
                return n;
            };
            for (int j : std::as_const(added)) {
                const QStringList &a = now[static_cast<size_t>(j)];
                const QString key = keyOf(t, a);
                // Only a row that one of the same parts picks can be the changed form of this one;
                // among those the least different wins.
                if (!std::any_of(by.begin(), by.end(), [&](const Check *ch) { return ch->keys.contains(key); }))
                    continue;
                if (const int n = differ(a); best < 0 || n < fewest) {
                    best = j;
                    fewest = n;
                }
            }
            if (best < 0) {
                // Else the row added that differs from it least, in fewer
                // than half its columns: the same row, written unmeasured.
                for (int j : std::as_const(added)) {
                    const int n = differ(now[static_cast<size_t>(j)]);
                    // Of ten columns four may differ (8 < 10) but not five (10 < 10 fails). Above
                    // that the two are taken as separate rows, one deleted and one inserted.
                    if (2 * n < t.columns.size() && (best < 0 || n < fewest)) {
                        best = j;
                        fewest = n;
                    }
                }
            }
            if (best >= 0) {
                // Taken out so that it is neither paired with a second row gone nor reported below
                // as an insertion.
                added.removeOne(best);
                reportCells(b, now[static_cast<size_t>(best)]);
                continue;
            }
            if (allowed(Kind::Deleted, b, b, {}))
                continue;
            // One part alone must hold all the columns, by "*" or by name; two parts with half of
            // them each do not add up to a whole row.
            const bool whole = std::any_of(by.begin(), by.end(), [&](const Check *ch) {
                return ch->whole || std::all_of(t.columns.begin(), t.columns.end(),
                                                [&](const QString &column) { return ch->columns.contains(column); });
            });
            found(whole, QStringLiteral("deleted from %1 the row %2 without noting it whole").arg(name, described(t, b)));
        }
        // What is still here was paired with no row gone, so it is new.
        for (int j : std::as_const(added)) {
            const QStringList &a = now[static_cast<size_t>(j)];
            if (allowed(Kind::Inserted, a, a, {}))
                continue;
            found(!pickedBy(keyOf(t, a)).empty(),
                  QStringLiteral("inserted into %1 the row %2, which no part it noted picks").arg(name, described(t, a)));
        }
        // The present rows become the snapshot, so each change is told once and the next unit is
        // not blamed for it.
        t.digest = digest;
        t.rows = std::move(now);
    }
}

} // namespace cd::test
