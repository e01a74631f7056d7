/*
 * Checks that the program's updates and deletes touch only rows and columns their unit of work
 * measured, or that a declared exception covers. readWrite turns a statement into a WriteShape:
 * its table, target, condition, assignments and the bound values of each. Watch::check then puts
 * that target and condition into a SELECT COUNT(*) that counts the rows outside what db.measured()
 * holds, so it has to run before the write changes them. A finding goes to the latest
 * WatchFindings, else to a survey file, else it fails the test. Connections inside a FixtureWrites
 * scope are passed over.
 */
#include "tests/support/WriteWatch.h"

#include "platform/db/DbError.h"
#include "tests/support/StoredRows.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QThread>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace cd::test {

namespace {

// ------------------------------------------------------------ reading SQL

bool wordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// Calls `at` for each position of `s` outside quotes with its depth of
// parentheses; `at` answers false to stop.
template <typename At>
void walk(QStringView s, At &&at)
{
    int depth = 0;
    QChar quote;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        // A doubled quote closes the text and opens it again at once, so in 'it''s' nothing
        // between the outer quotes reaches the callback.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
            continue;
        }
        if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        // The depth is counted before the call: an opening parenthesis comes with the deeper
        // level, a closing one with the level outside it. For (a) the callback sees 1, 1, 0.
        // readInsert finds the end of a row of values by that 0.
        if (!at(i, depth, c))
            return;
    }
}

// The first position at or after `from` of `word` as a whole word, outside
// quotes and parentheses; -1 when there is none.
qsizetype findTop(QStringView s, QLatin1String word, qsizetype from)
{
    qsizetype found = -1;
    // The walk starts at the beginning even for a later `from`, because quotes and parentheses
    // opened before it decide what counts as top level.
    walk(s, [&](qsizetype i, int depth, QChar) {
        if (i < from || depth != 0)
            return true;
        if (s.mid(i, word.size()).compare(word, Qt::CaseInsensitive) != 0)
            return true;
        // A word character on either side means a longer word, so SET is not found in OFFSET or in
        // set_date.
        if ((i > 0 && wordChar(s.at(i - 1))) || (i + word.size() < s.size() && wordChar(s.at(i + word.size()))))
            return true;
        found = i;
        return false;
    });
    return found;
}

// The words of `s` in order, upper case: runs of letters, digits and
// underscores, wherever they stand (in quotes too: a word there is read as
// one, so nothing quoted hides a write).
std::vector<QString> wordsOf(QStringView s)
{
    std::vector<QString> words;
    for (qsizetype i = 0; i < s.size();) {
        if (!wordChar(s.at(i))) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < s.size() && wordChar(s.at(end)))
            ++end;
        words.push_back(s.mid(i, end - i).toString().toUpper());
        i = end;
    }
    return words;
}

// Counts the parameter marks outside quotes, at any depth. This ties the text to its bound values:
// the marks before a piece of the statement give the index of the piece's first value in params.
int marksIn(QStringView s)
{
    int n = 0;
    walk(s, [&](qsizetype, int, QChar c) {
        n += c == u'?' ? 1 : 0;
        return true;
    });
    return n;
}

// Cuts at separators outside quotes and parentheses: "a = f(x, y), b = 2" split at commas gives "a
// = f(x, y)" and "b = 2". An empty text gives one empty part.
QStringList splitTop(QStringView s, QChar sep)
{
    QStringList parts;
    qsizetype start = 0;
    walk(s, [&](qsizetype i, int depth, QChar c) {
        if (depth == 0 && c == sep) {
            parts << s.mid(start, i - start).trimmed().toString();
            start = i + 1;
        }
        return true;
    });
    parts << s.mid(start).trimmed().toString();
    return parts;
}

// The earliest of the positions given that is found, else `otherwise`.
qsizetype firstOf(std::initializer_list<qsizetype> positions, qsizetype otherwise)
{
    qsizetype best = otherwise;
    for (qsizetype p : positions)
        if (p >= 0 && p < best)
            best = p;
    return best;
}

// The table a target names, lower case with its database; empty where the
// watch cannot tell it (a quoted name).
QString tableName(const QString &target)
{
    // The first word is the name, so an alias after it falls away.
    QString name = target.simplified().section(u' ', 0, 0).toLower();
    for (const QChar c : name)
        if (!wordChar(c) && c != u'.')
            return {};
    // Different spellings come to one form, which the comparisons with storedTables and the
    // declared writes depend on: "Billing..tbX" and "billing.dbo.tbX" both become "billing.tbx",
    // and a bare "tbX" becomes "medicare.tbx".
    name.replace(QLatin1String(".."), QLatin1String("."));
    name.replace(QLatin1String(".dbo."), QLatin1String("."));
    return name.contains(u'.') ? name : QStringLiteral("medicare.") + name;
}

// Drops a table or alias before the column: "P.LastName" becomes "lastname". Lower case matches
// what columnsOf returns and how the declared writes are spelled.
QString bareColumn(QString c)
{
    c = c.trimmed().toLower();
    return c.contains(u'.') ? c.section(u'.', -1) : c;
}

// Stops at the end of params, so a statement with more marks than values gets a shorter list
// rather than a read past the end.
db::Params slice(const db::Params &params, qsizetype from, qsizetype count)
{
    db::Params out;
    for (qsizetype i = from; i < from + count && i < qsizetype(params.size()); ++i)
        out.push_back(params[static_cast<size_t>(i)]);
    return out;
}

// Cuts an UPDATE at its top-level keywords into target, assignments, FROM and WHERE. The kind is
// set last, so a text without SET goes back with the kind a new WriteShape starts with.
WriteShape readUpdate(const QString &s, const db::Params &params)
{
    WriteShape w;
    const qsizetype set = findTop(s, QLatin1String("SET"), 6);
    if (set < 0)
        return w;
    w.target = s.mid(6, set - 6).trimmed();
    w.table = tableName(w.target);
    const qsizetype from = findTop(s, QLatin1String("FROM"), set);
    const qsizetype where = findTop(s, QLatin1String("WHERE"), set);
    const qsizetype returning = findTop(s, QLatin1String("RETURNING"), set);
    const qsizetype setsEnd = firstOf({from, where, returning}, s.size());
    // The index in params of the next assignment's first value. For "UPDATE t SET a = ?, b = ?
    // WHERE id = ?" it starts at 0: a gets value 0, b value 1, and the WHERE, with two marks
    // before it, gets value 2.
    int mark = marksIn(QStringView(s).left(set));
    for (const QString &assignment : splitTop(QStringView(s).mid(set + 3, setsEnd - set - 3), u',')) {
        QString left = assignment.section(u'=', 0, 0).trimmed();
        // Takes all that follows the first equals sign, so a comparison inside the assigned
        // expression stays whole.
        const QString right = assignment.section(u'=', 1).trimmed();
        const int marks = marksIn(right);
        // The form (a, b) = (...). Its columns are recorded with an empty setTo and no values,
        // which keeps sets, setTo and setArgs the same length; checkDeclared takes an empty setTo
        // as not readable.
        if (left.startsWith(u'(')) {
            left = left.mid(1, left.size() - 2);
            for (const QString &c : left.split(u',')) {
                w.sets << bareColumn(c);
                w.setTo << QString(); // one of a list: not read apart
                w.setArgs.emplace_back();
            }
        } else {
            w.sets << bareColumn(left);
            w.setTo << right;
            w.setArgs.push_back(slice(params, mark, marks));
        }
        mark += marks;
    }
    // FROM belongs to the update only where it is the first clause after the assignments. Its
    // tables are kept because the WHERE may name them, and the counting SELECT would fail without
    // them.
    if (from >= 0 && from == setsEnd)
        w.from = s.mid(from + 4, firstOf({where, returning}, s.size()) - from - 4).trimmed();
    if (where >= 0) {
        w.where = s.mid(where + 5, firstOf({returning}, s.size()) - where - 5).trimmed();
        w.args = slice(params, marksIn(QStringView(s).left(where)), marksIn(w.where));
    }
    w.kind = WriteShape::Kind::Update;
    return w;
}

// Keeps all between FROM and the WHERE as the target, alias included, so that a condition such as
// "p.id = ?" still holds in the counting SELECT. Without a WHERE the condition stays empty and the
// count covers the whole table.
WriteShape readDelete(const QString &s, const db::Params &params)
{
    WriteShape w;
    const qsizetype from = findTop(s, QLatin1String("FROM"), 6);
    if (from < 0)
        return w;
    const qsizetype where = findTop(s, QLatin1String("WHERE"), from);
    const qsizetype returning = findTop(s, QLatin1String("RETURNING"), from);
    w.target = s.mid(from + 4, firstOf({where, returning}, s.size()) - from - 4).trimmed();
    w.table = tableName(w.target);
    if (where >= 0) {
        w.where = s.mid(where + 5, firstOf({returning}, s.size()) - where - 5).trimmed();
        w.args = slice(params, marksIn(QStringView(s).left(where)), marksIn(w.where));
    }
    w.kind = WriteShape::Kind::Delete;
    return w;
}

// An insert; one that updates the row of its key where there is one
// (db::upsert's ON CONFLICT (...) DO UPDATE) reads as that update.
WriteShape readInsert(const QString &s, const db::Params &params)
{
    WriteShape w;
    w.kind = WriteShape::Kind::Insert;
    const qsizetype into = findTop(s, QLatin1String("INTO"), 0);
    if (into >= 0) {
        const QString rest = s.mid(into + 4).trimmed();
        qsizetype end = 0;
        // The name ends at the first character that is neither a word character nor a dot, so
        // "tbx(a, b)" gives "tbx" with or without a blank before the parenthesis.
        while (end < rest.size() && (wordChar(rest.at(end)) || rest.at(end) == u'.'))
            ++end;
        w.target = rest.left(end);
        w.table = tableName(w.target);
    }
    const qsizetype conflict = findTop(s, QLatin1String("CONFLICT"), 0);
    const qsizetype doUpdate = conflict < 0 ? -1 : findTop(s, QLatin1String("UPDATE"), conflict);
    if (doUpdate < 0)
        return w;
    // INSERT INTO <table> (<columns>) VALUES (<values>) ON CONFLICT (<key>) DO UPDATE SET ...
    w.kind = WriteShape::Kind::Other;
    // From here until the end the kind is Other, so an early return makes the watch report an
    // upsert it could not follow, rather than let it pass as a plain insert.
    const qsizetype open = s.indexOf(u'(', into);
    const qsizetype values = findTop(s, QLatin1String("VALUES"), 0);
    if (into < 0 || open < 0 || values < 0 || values > conflict)
        return w;
    const qsizetype close = s.indexOf(u')', open);
    QStringList columns;
    for (const QString &c : s.mid(open + 1, close - open - 1).split(u','))
        columns << bareColumn(c);
    const qsizetype keyOpen = s.indexOf(u'(', conflict), keyClose = s.indexOf(u')', keyOpen);
    if (keyOpen < 0 || keyOpen > doUpdate)
        return w;
    QStringList keys;
    for (const QString &k : s.mid(keyOpen + 1, keyClose - keyOpen - 1).split(u','))
        keys << bareColumn(k);
    // Each row of VALUES (...), (...) finds its own key: the update writes
    // the rows of every one.
    QStringList rows;
    QHash<QString, QVariant> lastBound;
    // Walks the rows of VALUES one by one. `at` is the place in the text and `mark` the index of
    // the next bound value; both must move on together, or a key would be paired with another
    // column's value.
    qsizetype at = values + 6;
    int mark = marksIn(QStringView(s).left(at));
    while (true) {
        while (at < conflict && (s.at(at).isSpace() || s.at(at) == u','))
            ++at;
        if (at >= conflict || s.at(at) != u'(')
            break;
        qsizetype close = -1;
        // The walk begins at the row's opening parenthesis, so the first closing one at depth 0
        // ends the row, past the calls nested in it.
        walk(QStringView(s).mid(at), [&](qsizetype i, int depth, QChar c) {
            if (depth == 0 && c == u')') {
                close = at + i;
                return false;
            }
            return true;
        });
        if (close < 0)
            return w;
        const QStringList items = splitTop(QStringView(s).mid(at + 1, close - at - 1), u',');
        if (items.size() != columns.size())
            return w;
        QHash<QString, QVariant> bound;
        for (qsizetype i = 0; i < items.size(); ++i) {
            // Only a value that is a bare mark is known. A literal or an expression such as
            // lower(?) is not recorded, but its marks are still counted so that the later columns
            // keep their places.
            if (items.at(i) == u"?")
                bound.insert(columns.at(i), mark < int(params.size()) ? params[static_cast<size_t>(mark)] : QVariant());
            mark += marksIn(items.at(i));
        }
        QStringList conditions;
        for (const QString &key : keys) {
            // A key whose value is not known leaves no way to name the row the update would hit,
            // so the statement stays Other.
            if (!bound.contains(key))
                return w;
            conditions << key + QStringLiteral(" = ?");
            w.args.push_back(bound.value(key));
        }
        rows << conditions.join(QStringLiteral(" AND "));
        lastBound = bound;
        at = close + 1;
    }
    // After the last row the text must go on with ON straight away; anything else between the
    // values and the conflict clause is a form not followed here.
    if (rows.isEmpty() || findTop(QStringView(s).mid(at, conflict - at), QLatin1String("ON"), 0) != 0)
        return w;
    // The condition that picks the rows already stored under the given keys. One row with keys a
    // and b gives "a = ? AND b = ?"; two rows with the key id give "(id = ?) OR (id = ?)". The
    // values were added to args row by row in the same order.
    w.where = rows.size() == 1 ? rows.first() : u'(' + rows.join(QStringLiteral(") OR (")) + u')';
    const qsizetype set = findTop(s, QLatin1String("SET"), doUpdate);
    for (const QString &assignment : splitTop(QStringView(s).mid(set + 3), u',')) {
        w.sets << bareColumn(assignment.section(u'=', 0, 0));
        // excluded.<column> is the value the one row given binds.
        const QString right = assignment.section(u'=', 1).trimmed().toLower();
        const QString column = right.startsWith(QLatin1String("excluded.")) ? right.mid(9) : QString();
        // With one row, "n = excluded.n" is read as the value bound for n. With several rows the
        // value differs from row to row, so it is left empty, as not read.
        if (rows.size() == 1 && lastBound.contains(column)) {
            w.setTo << QStringLiteral("?");
            w.setArgs.push_back({lastBound.value(column)});
        } else {
            w.setTo << QString();
            w.setArgs.emplace_back();
        }
    }
    w.kind = WriteShape::Kind::Update;
    return w;
}

// ----------------------------------------------------------- the watch

// The connections writing the test's own set-up now, each with its depth
// of scopes: another connection (another thread's, the program's beside
// the fixture's) is watched all the while.
struct FixtureScopes {
    // Guards depth: threads with connections of their own open and close scopes at the same time.
    std::mutex lock;
    std::unordered_map<const db::Database *, int> depth;
};

FixtureScopes &fixtureScopes()
{
    static FixtureScopes scopes;
    return scopes;
}

// The tests of the watch itself taking its findings, the latest last; a
// finding may come from another thread.
struct FindingTakers {
    std::mutex lock;
    // Not owned. Each pointer leads to the list inside a living WatchFindings, whose constructor
    // adds it and whose destructor removes the last one, so these objects must end in the reverse
    // order of their making.
    std::vector<QStringList *> takers;
};

FindingTakers &findingTakers()
{
    static FindingTakers takers;
    return takers;
}

QString nameOf(const QWidget *w)
{
    QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    if (!w->windowTitle().isEmpty())
        name += QStringLiteral(" \"%1\"").arg(w->windowTitle());
    return name;
}

// The windows on the screen as the write runs: the one in front first.
QString windowsShown()
{
    // Widgets need a QApplication. A program with a plain QCoreApplication, or with none, leaves
    // here before a widget function is called.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return QStringLiteral("no window shown");
    // Windows live on the application's thread; work on a thread of its own
    // (another workstation's unit) shows none.
    if (QThread::currentThread() != QCoreApplication::instance()->thread())
        return QStringLiteral("no window: a thread of its own");
    QStringList names;
    if (const QWidget *modal = QApplication::activeModalWidget())
        names << nameOf(modal);
    if (const QWidget *active = QApplication::activeWindow())
        names << nameOf(active);
    for (const QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            names << nameOf(w);
    // Drops the later repeats and keeps the first, so the modal or active window stays in front
    // though it is also among the top-level widgets.
    names.removeDuplicates();
    // A window a test drives without showing it is not told from the others
    // made and left unshown: none is named rather than the wrong one.
    return names.isEmpty() ? QStringLiteral("no window shown") : names.join(QStringLiteral(", "));
}

// Gives the words that the kinds of a DeclaredWrite use. Anything but a delete reads as update;
// check lets no other kind come this far.
QString kindName(WriteShape::Kind kind)
{
    return kind == WriteShape::Kind::Delete ? QStringLiteral("delete") : QStringLiteral("update");
}

// The observer that judges each write it is told of. One object serves all connections and
// threads, so its caches are under a lock and the mark of a check in progress is held per thread.
class Watch final : public db::WriteObserver {
public:
    void writing(db::Database &db, const QString &statement, const db::Params &params) override
    {
        // A unit at another workstation runs on a thread of its own, on its
        // own connection: each thread's check stands apart.
        thread_local bool busy = false;
        // A check runs statements of its own on the same connection. While busy is set, those that
        // come back here are let through, so a check does not start another.
        if (busy || fixtureWriting(db))
            return;
        busy = true;
        try {
            check(db, statement, params);
        } catch (const std::exception &e) {
            // A check that throws becomes a finding instead of an error inside the program's own
            // call, and busy is cleared after it, so the thread's next write is checked again.
            report(QStringLiteral("the write watch could not read what \"%1\" writes: %2")
                       .arg(statement.simplified(), QString::fromUtf8(e.what())));
        }
        busy = false;
    }

private:
    void report(const QString &line)
    {
        const QString text = line + QStringLiteral(" [windows: %1]").arg(windowsShown());
        FindingTakers &takers = findingTakers();
        // Held to the end, through the writing of the survey file too, so that lines from two
        // threads do not run into each other.
        const std::lock_guard<std::mutex> held(takers.lock);
        // Only the latest taker gets the finding, and the test does not fail by it: a test of the
        // watch expects findings and looks at them itself.
        if (!takers.takers.empty()) {
            *takers.takers.back() << text;
            return;
        }
        // A survey of a whole run (CLAIMSDESK_WRITE_WATCH_LOG: a file) lists
        // the findings in place of failing on them.
        static const QString survey = qEnvironmentVariable("CLAIMSDESK_WRITE_WATCH_LOG");
        if (!survey.isEmpty()) {
            QFile file(survey);
            if (file.open(QIODevice::Append | QIODevice::Text)) {
                // There is no current test while the program sets up or tears down outside a case,
                // so the line then says so.
                const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
                const QString test = info ? QStringLiteral("%1.%2").arg(QString::fromUtf8(info->test_suite_name()),
                                                                       QString::fromUtf8(info->name()))
                                          : QStringLiteral("(no test)");
                file.write((test + QStringLiteral(" | ") + text + u'\n').toUtf8());
            }
            return;
        }
        ADD_FAILURE() << text.toStdString();
    }

    QSet<QString> tablesOf(db::Database &db)
    {
        {
            const std::lock_guard<std::mutex> held(cacheLock_);
            if (const auto found = tables_.find(db.engine()); found != tables_.end())
                return found->second;
        }
        // Read without the lock, so other threads do not wait for the database. Two threads may
        // both read the list; emplace keeps the first and both return it. The list is read once
        // per engine, so a table made or dropped later is not noticed.
        const QStringList all = storedTables(db);
        const std::lock_guard<std::mutex> held(cacheLock_);
        return tables_.emplace(db.engine(), QSet<QString>(all.begin(), all.end())).first->second;
    }

    QStringList columnsOf(db::Database &db, const QString &table)
    {
        // The engine is part of the key because the columns are read from each engine's own
        // catalogue.
        const QString key = QString::number(int(db.engine())) + table;
        {
            const std::lock_guard<std::mutex> held(cacheLock_);
            if (const auto found = columns_.find(key); found != columns_.end())
                return found->second;
        }
        QStringList columns;
        const QString database = table.section(u'.', 0, 0), bare = table.section(u'.', 1);
        // Both queries give the names in lower case, the form bareColumn makes, so they can be
        // compared as they are. The parameters stand in opposite order: SQLite's function takes
        // the table first, then the database.
        const db::Recordset rs =
            db.engine() == db::Engine::SQLite
                ? db.query(QStringLiteral("SELECT lower(name) FROM pragma_table_info(?, ?)"), {bare, database})
                : db.query(QStringLiteral("SELECT lower(column_name) FROM information_schema.columns "
                                          "WHERE table_schema = ? AND table_name = ?"),
                           {database, bare});
        for (int r = 0; r < rs.recordCount(); ++r)
            columns << rs.valueAt(r, 0).toString();
        const std::lock_guard<std::mutex> held(cacheLock_);
        return columns_.emplace(key, columns).first->second;
    }

    // The declared write that covers `w`, if any.
    static const DeclaredWrite *declared(const WriteShape &w)
    {
        const QString kind = kindName(w.kind);
        for (const DeclaredWrite &d : declaredWrites()) {
            if (d.table != w.table || !d.kinds.contains(kind))
                continue;
            // An entry without columns covers any; otherwise each column the statement sets must
            // be listed. An update of medicare.tbmedpatient that sets both trackingnumber and
            // formsavecount fits neither of that table's entries and gets the ordinary check. A
            // delete sets no columns, so its table and kind decide.
            if (d.columns.isEmpty() ||
                std::all_of(w.sets.begin(), w.sets.end(), [&d](const QString &c) { return d.columns.contains(c); }))
                return &d;
        }
        return nullptr;
    }

    // The rows `w` writes for which `condition` holds (its values `args`).
    static qint64 written(db::Database &db, const WriteShape &w, const QString &condition, const db::Params &args)
    {
        // Turns the write into a count of the rows it would touch, with its own target, extra
        // tables and condition. "UPDATE t SET a = ? WHERE id = ?" becomes "SELECT COUNT(*) FROM t
        // WHERE (id = ?)", with `condition` joined on by AND.
        QString statement = QStringLiteral("SELECT COUNT(*) FROM %1").arg(w.target);
        if (!w.from.isEmpty())
            statement += QStringLiteral(", ") + w.from;
        QStringList conditions;
        // Values are bound by position: those of the write's WHERE come first, then those of
        // `condition`, as the two stand in the text.
        db::Params all = w.args;
        // The parentheses keep an OR inside the write's condition from reaching over the AND that
        // follows.
        if (!w.where.isEmpty())
            conditions << u'(' + w.where + u')';
        if (!condition.isEmpty()) {
            conditions << condition;
            all.insert(all.end(), args.begin(), args.end());
        }
        if (!conditions.isEmpty())
            statement += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
        // A read the server refuses must not undo the unit it watches.
        const bool guarded = db.inTransaction() && db.engine() == db::Engine::PostgreSQL;
        // After an error PostgreSQL refuses the rest of a transaction's statements, so inside a
        // unit the count runs in a db::Transaction of its own. SQLite goes on after a failed read,
        // and outside a unit there is nothing to protect.
        std::optional<db::Transaction> probe;
        if (guarded)
            probe.emplace(db);
        try {
            const qint64 n = db.scalar(statement, all).toLongLong();
            if (probe)
                probe->commit();
            return n;
        } catch (const db::DbError &e) {
            // A table a test dropped (the tables known are read once per
            // engine): the write fails on its own.
            const QString why = QString::fromUtf8(e.what());
            // The first text is SQLite's, the second PostgreSQL's. Other errors go up to writing,
            // which reports them.
            if (!why.contains(QLatin1String("no such table")) && !why.contains(QLatin1String("does not exist")))
                throw;
            return 0;
        }
    }

    // The rows `w` writes that none of `parts` picks. A part whose
    // condition is NULL for a row (a NULL column, a value bound as NULL)
    // does not pick it.
    static qint64 outside(db::Database &db, const WriteShape &w, const std::vector<const db::MeasuredRows *> &parts)
    {
        // With nothing measured, each row the statement writes is outside.
        if (parts.empty())
            return written(db, w, {}, {});
        QStringList picked;
        db::Params args;
        for (const db::MeasuredRows *p : parts) {
            picked << u'(' + p->where + u')';
            args.insert(args.end(), p->args.begin(), p->args.end());
        }
        // NOT (...) would be NULL where the condition is NULL, and such a row would drop out of
        // the count; CASE sends it to ELSE and counts it. With parts "id = 5" and "id = 6", a
        // write to rows 5, 6 and 7 gives 1.
        return written(db, w, QStringLiteral("CASE WHEN %1 THEN 0 ELSE 1 END = 1").arg(picked.join(QStringLiteral(" OR "))),
                       args);
    }

    // The rows `w` writes of no claim its unit works on: none whose IDNum
    // is among the rows the unit measured or holds (a claim's turn), in any
    // table that has the column.
    qint64 outsideItsClaims(db::Database &db, const WriteShape &w)
    {
        // The column must be named by the target's alias where it has one: "medicare.tbmedsoahmo
        // h" gives "h.idnum". Without an alias the table's name stands before it, which keeps it
        // apart from an idnum in a joined table.
        const QStringList target = w.target.simplified().split(u' ');
        const QString row = (target.size() > 1 ? target.last() : target.first()) + QStringLiteral(".idnum");
        QStringList claims;
        db::Params args;
        for (const db::MeasuredRows &m : db.measured()) {
            const QString table = tableName(m.table);
            // Rows of a table without an idnum column name no claim, so they cannot vouch for a
            // write.
            if (table.isEmpty() || !columnsOf(db, table).contains(QStringLiteral("idnum")))
                continue;
            // A part that names the claim by its key names it whether or not
            // it has rows yet (the turn of a claim never saved).
            if (m.where.simplified().compare(QLatin1String("IDNum = ?"), Qt::CaseInsensitive) == 0)
                claims << row + QStringLiteral(" = ?");
            else
                claims << QStringLiteral("%1 IN (SELECT idnum FROM %2 WHERE %3)").arg(row, m.table, m.where);
            // Both forms above keep the part's marks as they are, so its values are added
            // unchanged, in the order of the conditions.
            args.insert(args.end(), m.args.begin(), m.args.end());
        }
        // A unit that measured no claim has none to work on: each row written counts as outside.
        if (claims.isEmpty())
            return written(db, w, {}, {});
        return written(db, w, QStringLiteral("CASE WHEN %1 THEN 0 ELSE 1 END = 1").arg(claims.join(QStringLiteral(" OR "))),
                       args);
    }

    // Applies the rules of a declared write in place of the ordinary check: first which rows it
    // may touch, then the columns that must rise by one. An entry whose rows are neither Measured
    // nor OfItsClaim has no limit on its rows here.
    void checkDeclared(db::Database &db, const QString &statement, const WriteShape &w, const DeclaredWrite &d,
                       const std::vector<const db::MeasuredRows *> &ofTable)
    {
        using Rows = DeclaredWrite::Rows;
        if (d.rows == Rows::Measured && outside(db, w, ofTable) > 0)
            report(QStringLiteral("\"%1\" writes rows of %2 that its unit of work did not measure (%3)")
                       .arg(statement.simplified(), w.table, d.why));
        if (d.rows == Rows::OfItsClaim) {
            if (const qint64 n = outsideItsClaims(db, w); n > 0)
                report(QStringLiteral("\"%1\" writes %2 row(s) of %3 of a claim its unit of work does not work on "
                                      "(%4)")
                           .arg(statement.simplified())
                           .arg(n)
                           .arg(w.table, d.why));
        }
        for (const QString &column : d.risesByOne) {
            // The same index serves sets, setTo and setArgs. A statement that leaves the column
            // alone has nothing to prove.
            const qsizetype at = w.sets.indexOf(column);
            if (at < 0)
                continue;
            if (w.setTo.value(at).isEmpty()) {
                report(QStringLiteral("the write watch cannot tell what \"%1\" sets %2 to").arg(statement.simplified(),
                                                                                             column));
                continue;
            }
            // Counts the rows where the new value is not the stored one plus one. With 4 stored,
            // setting 5 passes and setting 7 is counted; an empty column reads as 0, so its first
            // value must be 1. A new value of NULL makes the comparison NULL and is counted too.
            const qint64 n = written(db, w,
                                     QStringLiteral("CASE WHEN (%1) = COALESCE(%2, 0) + 1 THEN 0 ELSE 1 END = 1")
                                         .arg(w.setTo.at(at), column),
                                     w.setArgs.at(static_cast<size_t>(at)));
            if (n > 0)
                report(QStringLiteral("\"%1\" sets %2 of %3 row(s) of %4 to other than one above the count stored (%5)")
                           .arg(statement.simplified(), column)
                           .arg(n)
                           .arg(w.table, d.why));
        }
    }

    void check(db::Database &db, const QString &statement, const db::Params &params)
    {
        const WriteShape w = readWrite(statement, params);
        // A plain insert and a read leave the stored rows as they are. An insert that may update a
        // row has come back from readInsert as Update or Other, so it does not leave here.
        if (w.kind == WriteShape::Kind::Insert || w.kind == WriteShape::Kind::Read)
            return;
        if (w.kind == WriteShape::Kind::Other) {
            report(QStringLiteral("the write watch cannot tell which rows \"%1\" writes (%2)")
                       .arg(statement.simplified(), w.why));
            return;
        }
        // SQLite's own catalogue, which an upgrade corrects in place: the
        // schema's text, no rows of the hospital's.
        if (db.engine() == db::Engine::SQLite && w.table.endsWith(QLatin1String(".sqlite_master")))
            return;
        // An empty name means the target was quoted. A name not among the stored tables is
        // reported too, since measured rows could not be matched to it.
        if (w.table.isEmpty() || !tablesOf(db).contains(w.table)) {
            report(QStringLiteral("the write watch cannot tell which table \"%1\" writes (%2 is none of the "
                                  "stored tables)")
                       .arg(statement.simplified(), w.target.simplified()));
            return;
        }
        std::vector<const db::MeasuredRows *> ofTable;
        // Both names go through tableName, so a part measured as "tbx" matches a write to
        // "medicare.tbx".
        for (const db::MeasuredRows &m : db.measured())
            if (tableName(m.table) == w.table)
                ofTable.push_back(&m);
        // A declaration takes the place of the comparison by columns below, so a statement it
        // covers is judged by its own rules alone.
        if (const DeclaredWrite *d = declared(w)) {
            checkDeclared(db, statement, w, *d, ofTable);
            return;
        }
        // Whether a part measured the column, by its bare name or by a star for all columns.
        const auto holds = [](const db::MeasuredRows *m, const QString &column) {
            return std::any_of(m->columns.begin(), m->columns.end(), [&column](const QString &c) {
                const QString bare = bareColumn(c);
                return bare == u"*" || bare == column;
            });
        };
        // Columns measured by the same parts are read once.
        std::map<std::vector<const db::MeasuredRows *>, QStringList> byParts;
        // A delete takes away all of a row's values, so only a part that measured each column of
        // the table can vouch for it. If none did, the key is an empty list and outside counts all
        // the rows deleted.
        if (w.kind == WriteShape::Kind::Delete) {
            const QStringList all = columnsOf(db, w.table);
            std::vector<const db::MeasuredRows *> whole;
            for (const db::MeasuredRows *m : ofTable)
                if (std::all_of(all.begin(), all.end(), [&](const QString &c) { return holds(m, c); }))
                    whole.push_back(m);
            byParts[whole] << QStringLiteral("*");
        } else {
            for (const QString &column : w.sets) {
                std::vector<const db::MeasuredRows *> by;
                for (const db::MeasuredRows *m : ofTable)
                    if (holds(m, column))
                        by.push_back(m);
                // If a was measured by parts 1 and 2, and b and c by part 2 alone, there are two
                // groups and so two counts instead of three. A column no part measured goes under
                // the empty list.
                byParts[by] << column;
            }
        }
        for (const auto &[parts, columns] : byParts) {
            const qint64 n = outside(db, w, parts);
            if (n == 0)
                continue;
            const QString what = w.kind == WriteShape::Kind::Delete
                                     ? QStringLiteral("deletes %1 row(s) of %2").arg(n).arg(w.table)
                                     : QStringLiteral("sets %1 of %2 row(s) of %3")
                                           .arg(columns.join(QStringLiteral(", ")))
                                           .arg(n)
                                           .arg(w.table);
            report(QStringLiteral("\"%1\" %2 that its unit of work did not measure%3")
                       .arg(statement.simplified(), what,
                            db.inTransaction() ? QString() : QStringLiteral(" (it runs in no unit of work)")));
        }
    }

    std::mutex cacheLock_; // the tables and columns known, shared by threads
    std::map<db::Engine, QSet<QString>> tables_;
    std::map<QString, QStringList> columns_;
};

} // namespace

// Sorts a statement by its first word and hands updates, deletes and inserts to their readers.
// What it does not know comes back as Other with the reason, so the watch reports an unfamiliar
// command instead of passing it.
WriteShape readWrite(const QString &statement, const db::Params &params)
{
    const auto shape = [](WriteShape::Kind kind, const QString &why = {}) {
        WriteShape w;
        w.kind = kind;
        w.why = why;
        return w;
    };
    const auto unreadable = [&shape](const QString &why) { return shape(WriteShape::Kind::Other, why); };
    // A comment may hide what follows it from a reading by words, and the
    // program writes none: one anywhere is not read.
    qsizetype start = 0;
    // Opening parentheses are skipped along with blanks, so "(SELECT ...) UNION ..." is seen to
    // begin with SELECT.
    while (start < statement.size() && (statement.at(start).isSpace() || statement.at(start) == u'('))
        ++start;
    bool commented = false, more = false;
    // walk leaves out quoted text, so two dashes or a semicolon inside a string do not count. A
    // semicolon at the very end, with at most blanks after it, is no second statement.
    walk(QStringView(statement), [&](qsizetype i, int, QChar c) {
        const QChar next = i + 1 < statement.size() ? statement.at(i + 1) : QChar();
        if ((c == u'-' && next == u'-') || (c == u'/' && next == u'*'))
            commented = true;
        if (c == u';' && !QStringView(statement).mid(i + 1).trimmed().isEmpty())
            more = true;
        return !commented && !more;
    });
    if (commented)
        return unreadable(QStringLiteral("a comment in the statement"));
    if (more)
        return unreadable(QStringLiteral("two statements in one text"));
    QString s = statement.mid(start).trimmed();
    if (s.endsWith(u';'))
        s.chop(1);
    // These words only decide the kind. The readers get s itself, with its quoted texts unchanged,
    // because parts of it go into the counting SELECT.
    const QStringList words = s.simplified().split(u' ');
    const QString head = words.value(0).toUpper(), next = words.value(1).toUpper();
    if (head == u"UPDATE") {
        // A word between UPDATE and the table would be taken for the table's name by readUpdate.
        if (next == u"ONLY" || next == u"OR")
            return unreadable(QStringLiteral("UPDATE ") + next);
        return readUpdate(s, params);
    }
    if (head == u"DELETE") {
        if (words.value(2).toUpper() == u"ONLY")
            return unreadable(QStringLiteral("DELETE FROM ONLY"));
        return readDelete(s, params);
    }
    if (head == u"INSERT") {
        // INSERT OR IGNORE adds rows only; INSERT OR REPLACE deletes the row
        // of a key it finds.
        if (next == u"OR" && words.value(2).toUpper() != u"IGNORE")
            return unreadable(QStringLiteral("INSERT OR ") + words.value(2).toUpper());
        return readInsert(s, params);
    }
    if (head == u"WITH") {
        // A common table expression that only reads; one that writes rows
        // (or a statement after it that does) is not read. Its keywords are
        // read as words, whatever blanks or line breaks stand between them.
        const std::vector<QString> said = wordsOf(s);
        bool writes = false;
        // "WITH x AS (DELETE FROM t RETURNING id) SELECT ..." counts as a write, while one ending
        // in FOR UPDATE stays a read. The words come from quoted texts too, so a string holding
        // the word delete makes the statement unreadable: the doubt ends in a report.
        for (size_t i = 0; i < said.size(); ++i) {
            const QString &word = said[i];
            const QString before = i > 0 ? said[i - 1] : QString();
            const QString after = i + 1 < said.size() ? said[i + 1] : QString();
            // A read that locks rows (FOR UPDATE, FOR NO KEY UPDATE) writes
            // none; replace() is a function, REPLACE INTO a statement.
            if ((word == u"UPDATE" && before != u"FOR" && before != u"KEY") || word == u"INSERT" ||
                word == u"DELETE" || word == u"MERGE" || (word == u"REPLACE" && after == u"INTO"))
                writes = true;
        }
        return writes ? unreadable(QStringLiteral("a WITH that writes")) : shape(WriteShape::Kind::Read);
    }
    // EXPLAIN shows a plan without running the statement, but EXPLAIN ANALYZE runs it, so that one
    // is not taken for a read.
    if (head == u"SELECT" || head == u"VALUES" || (head == u"EXPLAIN" && next != u"ANALYZE"))
        return shape(WriteShape::Kind::Read);
    return unreadable(head.isEmpty() ? QStringLiteral("an empty statement") : head);
}

// The writes allowed without the ordinary check, each with its reason, which the findings quote.
// Tables must be in lower case with their database, and columns in lower case without a table,
// because they are compared with what tableName and bareColumn give. An empty column list allows
// any column.
const std::vector<DeclaredWrite> &declaredWrites()
{
    static const std::vector<DeclaredWrite> list = [] {
        const QStringList both = {QStringLiteral("update"), QStringLiteral("delete")};
        std::vector<DeclaredWrite> l;
        l.push_back({QStringLiteral("medicare.tbmedindexnumber"), {QStringLiteral("update")}, {},
                     QStringLiteral("a number drawn from the counter row, read under its lock in the same unit: "
                                    "no two units draw one number, and nobody edits the row")});
        const QString work = QStringLiteral("a clerk's work rows, built afresh by each reading (for the clerk, "
                                            "or for the user whose computation a print shows): nobody's record");
        for (const char *table : {"medicare.medic_chargesbycategory", "medicare.medic_chargesstatement",
                                  "medicare.medic_dumpactualdoctor", "medicare.medic_dumpcharges",
                                  "medicare.medic_dumpdoctors", "medicare.medic_underpaid", "medicare.medic_dailymedicare",
                                  "medicare.medic_dailymedicareactual", "medicare.medic_deptlogbook",
                                  "medicare.medic_logbook", "billing.tbbillsoasummary", "medicare.tbmedtransmittalreport"})
            l.push_back({QLatin1String(table), both, {}, work});
        const QString claimWork = QStringLiteral("a claim's work rows, built afresh by each reading of that claim "
                                                 "(they name no clerk): nobody's record");
        // These names stand without their database; it is put before them as the entry is made.
        for (const char *table : {"medic_dumpactual", "medic_dumptable", "tbmedsoadiscount"})
            l.push_back({QStringLiteral("medicare.") + QLatin1String(table), both, {}, claimWork});
        // The HMO's share copied from the billing's HMO lines as a statement
        // is prepared, in the claim's turn: only that claim's rows.
        l.push_back({QStringLiteral("medicare.tbmedsoahmo"), both, {},
                     QStringLiteral("a claim's copy of the billing's HMO lines, built afresh by each statement of "
                                    "that claim in its turn: nobody types it"),
                     DeclaredWrite::Rows::OfItsClaim});
        // The save count and its companions may be set only on rows of the claim that the unit
        // measured, and formsavecount must also be one above the stored number. Both rules are
        // tested in checkDeclared.
        l.push_back({QStringLiteral("medicare.tbmedpatient"), {QStringLiteral("update")},
                     {QStringLiteral("formsavecount"), QStringLiteral("formsavedby"), QStringLiteral("formsaveddate"),
                      QStringLiteral("encoderid"), QStringLiteral("updateuserid")},
                     QStringLiteral("a save's or print's record of itself (its count, who and when) on the claim it "
                                    "measured: no clerk types it, and the count is written only where it still "
                                    "stands as the window read it, one above it"),
                     DeclaredWrite::Rows::Measured, {QStringLiteral("formsavecount")}});
        l.push_back({QStringLiteral("medicare.tbqualityobjective"), {QStringLiteral("update")},
                     {QStringLiteral("step1date"), QStringLiteral("step1username"), QStringLiteral("step1userid"),
                      QStringLiteral("step2date"), QStringLiteral("step2username"), QStringLiteral("step2userid"),
                      QStringLiteral("step3date"), QStringLiteral("step3username"), QStringLiteral("step3userid"),
                      QStringLiteral("membernumber")},
                     QStringLiteral("a save's record of its step of the claim's quality objective (when, by whom, "
                                    "and the member number the claim was saved under), written in the claim's turn: "
                                    "no clerk types it"),
                     DeclaredWrite::Rows::OfItsClaim});
        // A separate entry because its rule differs: the rows need only belong to the unit's
        // claim, not be measured themselves.
        l.push_back({QStringLiteral("medicare.tbmedpatient"), {QStringLiteral("update")},
                     {QStringLiteral("trackingnumber")},
                     QStringLiteral("the insurer's answer for the claim, written in the claim's turn as the "
                                    "insurer's service gives it: no clerk types it, and the latest answer stands"),
                     DeclaredWrite::Rows::OfItsClaim});
        return l;
    }();
    return list;
}

void installWriteWatch()
{
    // Static, so that the pointer handed over stays good after the function returns.
    static Watch watch;
    db::Database::addWriteObserver(&watch);
}

bool fixtureWriting(const db::Database &db)
{
    FixtureScopes &scopes = fixtureScopes();
    const std::lock_guard<std::mutex> held(scopes.lock);
    // An entry exists only while its depth is above zero, since the destructor of FixtureWrites
    // removes it at zero; being present is therefore the whole answer.
    return scopes.depth.contains(&db);
}

FixtureWrites::FixtureWrites(const db::Database &db) : db_(&db)
{
    FixtureScopes &scopes = fixtureScopes();
    const std::lock_guard<std::mutex> held(scopes.lock);
    // A missing entry starts at 0, so the first scope makes it 1. Scopes may be nested: a second
    // one makes it 2, and the connection is watched again only after both have ended.
    ++scopes.depth[db_];
}

FixtureWrites::~FixtureWrites()
{
    FixtureScopes &scopes = fixtureScopes();
    const std::lock_guard<std::mutex> held(scopes.lock);
    // Removing the entry matters because the key is an address: a later Database at the same place
    // would otherwise be taken for one writing set-up.
    if (--scopes.depth[db_] == 0)
        scopes.depth.erase(db_);
}

WatchFindings::WatchFindings()
{
    FindingTakers &takers = findingTakers();
    const std::lock_guard<std::mutex> held(takers.lock);
    // From here until this object ends, findings of all threads come to its list, unless a later
    // WatchFindings is made on top of it.
    takers.takers.push_back(&found_);
}

WatchFindings::~WatchFindings()
{
    FindingTakers &takers = findingTakers();
    const std::lock_guard<std::mutex> held(takers.lock);
    // Removes the latest taker, which is this one as long as the objects end in reverse order.
    // Findings not taken by then go with it.
    takers.takers.pop_back();
}

QStringList WatchFindings::take()
{
    FindingTakers &takers = findingTakers();
    const std::lock_guard<std::mutex> held(takers.lock);
    // Leaves the list empty, so the next call gives only what was found since. The lock is the one
    // report holds while it adds a line.
    return std::exchange(found_, {});
}

} // namespace cd::test
