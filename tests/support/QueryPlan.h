#pragma once
// How an engine runs a statement: the plan the benchmarks print, and the
// indexes through which the tests see a statement reach its rows.
#include "platform/db/Database.h"
#include "tests/support/WriteWatch.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace cd::test {

// The plan, a line each: SQLite's query plan, or the plan the server keeps
// for the statement prepared, whatever its values (the program's statements
// are prepared; EXPLAIN takes no bound values, so they are written in).
inline QStringList queryPlan(db::Database &d, const QString &sql, const db::Params &params)
{
    const FixtureWrites own(d); // a plan read, however it is asked for, writes nothing of the program's
    QStringList lines;
    if (d.engine() == db::Engine::SQLite) {
        for (db::Recordset rs = d.query(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, params); !rs.eof(); rs.moveNext())
            lines << rs.text(QStringLiteral("detail"));
        return lines;
    }
    QString prepared = sql;
    QStringList values;
    for (int n = 1; prepared.contains(u'?'); ++n) {
        prepared.replace(prepared.indexOf(u'?'), 1, QStringLiteral("$%1").arg(n));
        const QVariant v = d.toBindable(params[size_t(n - 1)]);
        values << (v.isNull() ? QStringLiteral("NULL") : u'\'' + v.toString().replace(u'\'', QStringLiteral("''")) + u'\'');
    }
    d.execute(QStringLiteral("SET plan_cache_mode = force_generic_plan"));
    d.execute(QStringLiteral("PREPARE plan_read AS ") + prepared);
    for (db::Recordset rs = d.query(values.isEmpty() ? QStringLiteral("EXPLAIN EXECUTE plan_read")
                                                     : QStringLiteral("EXPLAIN EXECUTE plan_read(%1)").arg(values.join(u',')));
         !rs.eof(); rs.moveNext())
        lines << rs.text(0);
    d.execute(QStringLiteral("DEALLOCATE plan_read"));
    d.execute(QStringLiteral("RESET plan_cache_mode"));
    return lines;
}

// What a plan says of the indexes: those it searches by a condition on
// their columns (not read from end to end), and the tables it reads whole,
// no index reaching their rows.
struct IndexPlan {
    QStringList lines;
    QSet<QString> searched; // in lower case
    QStringList scanned;

    bool searches(const QString &index) const { return searched.contains(index.toLower()); }
    QString text() const { return lines.join(u'\n'); }
};

inline IndexPlan readIndexPlan(db::Engine engine, const QStringList &lines)
{
    IndexPlan plan{lines, {}, {}};
    if (engine == db::Engine::SQLite) {
        static const QRegularExpression search(QStringLiteral("^SEARCH \\S+ USING (?:COVERING )?INDEX (\\S+) \\("));
        for (const QString &line : lines) {
            if (const auto m = search.match(line); m.hasMatch())
                plan.searched.insert(m.captured(1).toLower());
            else if (line.startsWith(QStringLiteral("SCAN ")))
                plan.scanned << line;
        }
        return plan;
    }
    // The server's plan is a tree of nodes ("->" before all but the first),
    // each followed by its details: an index node searches its index where
    // its details give the index a condition.
    static const QRegularExpression indexNode(
        QStringLiteral("^(?:->)?\\s*(?:(?:Index Scan|Index Only Scan)(?: Backward)? using (\\S+) on|Bitmap Index Scan on (\\S+))"));
    QString index;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (i == 0 || line.startsWith(QStringLiteral("->"))) {
            const auto m = indexNode.match(line);
            index = m.hasMatch() ? m.captured(1) + m.captured(2) : QString();
            if (line.contains(QStringLiteral("Seq Scan on ")))
                plan.scanned << line;
        } else if (!index.isEmpty() && line.startsWith(QStringLiteral("Index Cond:"))) {
            plan.searched.insert(index.toLower());
        }
    }
    return plan;
}

// The plan by which a statement reaches its rows where an index can serve
// it, the same on every run however busy the machine. SQLite plans by the
// schema alone. The server plans by the statistics of the rows the tables
// hold now, gathered here: else those of an automatic analysis, of whatever
// rows an earlier test had left when it happened to run, weigh one index
// against another. And it reads no table whole where an index reaches its
// rows (the few rows of a test are cheaper read whole).
inline IndexPlan indexPlan(db::Database &d, const QString &sql, const db::Params &params)
{
    if (d.engine() == db::Engine::SQLite)
        return readIndexPlan(d.engine(), queryPlan(d, sql, params));
    d.execute(QStringLiteral("ANALYZE"));
    d.execute(QStringLiteral("SET enable_seqscan = off"));
    const QStringList lines = queryPlan(d, sql, params);
    d.execute(QStringLiteral("RESET enable_seqscan"));
    return readIndexPlan(d.engine(), lines);
}

} // namespace cd::test
