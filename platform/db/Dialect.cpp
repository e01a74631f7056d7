/*
 * Builds the pieces of SQL text that SQLite and PostgreSQL spell differently, choosing by the
 * engine the Dialect holds. Arguments go into the text as they stand, so they must be SQL
 * expressions or '?' placeholders, never raw values. Free functions at the end make LIKE patterns
 * to be bound as values, and an amount expression common to both engines.
 */
#include "platform/db/Dialect.h"

namespace cd::db {

namespace {
bool lite(Engine e) { return e == Engine::SQLite; }
} // namespace

QString Dialect::now() const
{
    return lite(engine_) ? QStringLiteral("datetime('now','localtime')") : QStringLiteral("LOCALTIMESTAMP(0)");
}

QString Dialect::ciEquals(const QString &lhs, const QString &rhs) const
{
    return QStringLiteral("lower(%1) = lower(%2)").arg(lhs, rhs);
}

QString Dialect::ciLike(const QString &lhs, const QString &pattern) const
{
    // SQLite's LIKE ignores the case of A to Z only; lower() of the
    // connection knows every letter.
    return lite(engine_) ? QStringLiteral("lower(%1) LIKE lower(%2)").arg(lhs, pattern)
                         : QStringLiteral("%1 ILIKE %2").arg(lhs, pattern);
}

// On PostgreSQL the select's rows are gathered into an array first; no rows give an empty array,
// which matches nothing.
QString Dialect::inSelect(const QString &column, const QString &select) const
{
    return lite(engine_) ? QStringLiteral("%1 IN (%2)").arg(column, select)
                         : QStringLiteral("%1 = ANY (ARRAY(%2))").arg(column, select);
}

QString Dialect::limit(int rows) const
{
    return QStringLiteral(" LIMIT %1").arg(rows);
}

QString Dialect::addDays(const QString &dateExpr, const QString &daysExpr) const
{
    // SQLite takes the shift as a modifier text: 5 becomes '5 days', -5 becomes '-5 days'.
    return lite(engine_) ? QStringLiteral("datetime(%1, (%2) || ' days')").arg(dateExpr, daysExpr)
                         : QStringLiteral("(CAST(%1 AS timestamp) + (%2) * INTERVAL '1 day')").arg(dateExpr, daysExpr);
}

// Counts from a to b, times of day dropped: January 30 23:00 to February 1 01:00 gives 2. The text
// names b before a, so '?' placeholders in them must be bound in that order.
QString Dialect::daysBetween(const QString &a, const QString &b) const
{
    return lite(engine_)
               ? QStringLiteral("CAST(julianday(date(%2)) - julianday(date(%1)) AS INTEGER)").arg(a, b)
               : QStringLiteral("(CAST(%2 AS date) - CAST(%1 AS date))").arg(a, b);
}

QString Dialect::dateOnly(const QString &dateExpr) const
{
    // The outer datetime() puts 00:00:00 back, so the text compares with full date-times.
    return lite(engine_) ? QStringLiteral("datetime(date(%1))").arg(dateExpr)
                         : QStringLiteral("date_trunc('day', CAST(%1 AS timestamp))").arg(dateExpr);
}

QString Dialect::year(const QString &dateExpr) const
{
    return lite(engine_) ? QStringLiteral("CAST(strftime('%Y', %1) AS INTEGER)").arg(dateExpr)
                         : QStringLiteral("CAST(EXTRACT(YEAR FROM CAST(%1 AS timestamp)) AS INTEGER)").arg(dateExpr);
}

QString Dialect::month(const QString &dateExpr) const
{
    return lite(engine_) ? QStringLiteral("CAST(strftime('%m', %1) AS INTEGER)").arg(dateExpr)
                         : QStringLiteral("CAST(EXTRACT(MONTH FROM CAST(%1 AS timestamp)) AS INTEGER)").arg(dateExpr);
}

QString Dialect::asDateTime(const QString &expr) const
{
    return lite(engine_) ? QStringLiteral("datetime(%1)").arg(expr) : QStringLiteral("CAST(%1 AS timestamp)").arg(expr);
}

QString Dialect::asText(const QString &expr) const
{
    return QStringLiteral("CAST(%1 AS TEXT)").arg(expr);
}

QString Dialect::ciOrder(const QString &expr) const
{
    return QStringLiteral("lower(%1)").arg(expr);
}

QString Dialect::forUpdate() const
{
    return lite(engine_) ? QString() : QStringLiteral(" FOR UPDATE");
}

// PostgreSQL's ctid changes when the row is updated, so a place read earlier may no longer find
// it.
QString Dialect::rowPlace() const
{
    return lite(engine_) ? QStringLiteral("rowid") : QStringLiteral("ctid");
}

namespace {

// Typed wildcards become plain characters: 5%_! turns into 5!%!_!!. Neither engine escapes with
// '!' by default, so the LIKE needs ESCAPE '!'.
QString escapedLike(const QString &typed)
{
    QString p;
    p.reserve(typed.size() + 2);
    for (const QChar c : typed) {
        if (c == u'!' || c == u'%' || c == u'_')
            p += u'!';
        p += c;
    }
    return p;
}

} // namespace

QString beginsWithPattern(const QString &typed)
{
    return escapedLike(typed) + u'%';
}

// Empty input gives %%, which matches every text except NULL.
QString containsPattern(const QString &typed)
{
    return u'%' + escapedLike(typed) + u'%';
}

// Whole hundredths of an amount. The inner rounding removes binary fraction error: 1.005 gives
// 10050, then 100.5, then 101, where a plain 1.005 * 100 can fall just below 100.5 and round to
// 100.
QString centavos(const QString &amountExpr)
{
    return QStringLiteral("ROUND(ROUND((%1) * 10000) / 100)").arg(amountExpr);
}

} // namespace cd::db
