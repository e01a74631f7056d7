#pragma once
// The few places where the two engines' SQL differs. Each helper returns a
// fragment of statement text built from fixed text and the expressions the
// caller passes (column names, placeholders): never a value.
#include "platform/db/ConnectionSettings.h"

#include <QString>

namespace cd::db {

class Dialect {
public:
    explicit Dialect(Engine e) : engine_(e) {}
    Engine engine() const { return engine_; }

    // The server's current local date and time, to the second.
    QString now() const;
    // Case-insensitive comparisons, where the hospital's server compared without case.
    QString ciEquals(const QString &lhs, const QString &rhs) const;
    QString ciLike(const QString &lhs, const QString &pattern) const;
    // " LIMIT n", appended to a SELECT.
    QString limit(int rows) const;
    // Date arithmetic on date-time expressions.
    QString addDays(const QString &dateExpr, const QString &daysExpr) const;
    // Whole days from a to b, counting midnights crossed (b - a).
    QString daysBetween(const QString &a, const QString &b) const;
    // The date part at midnight, as a date-time.
    QString dateOnly(const QString &dateExpr) const;
    QString year(const QString &dateExpr) const;
    QString month(const QString &dateExpr) const;
    // A bound text parameter read as a date-time (for a placeholder whose
    // type the server cannot infer, such as an argument of a function).
    QString asDateTime(const QString &expr) const;
    // A number or date expression as text.
    QString asText(const QString &expr) const;
    // Ordering of text columns without regard to case.
    QString ciOrder(const QString &expr) const;
    // Appended to a SELECT inside a transaction: the rows read stay locked
    // against other writers until the transaction ends (" FOR UPDATE" on the
    // server; nothing on SQLite, whose transaction holds the write lock from
    // its start).
    QString forUpdate() const;
    // A stored row's place in its table (rowid | ctid): the order in which
    // each engine reads rows that a statement names no order for, through
    // an index of equal keys or a scan of the table (but a row rewritten in
    // place, which the server's index finds where it was first stored).
    QString rowPlace() const;
    // The rows whose column holds one of the values a subquery lists, looked
    // up by the column's index one value at a time (the server reads the
    // values first, so that it never plans a pass over the whole table for
    // a list it expects to be long).
    QString inSelect(const QString &column, const QString &select) const;

private:
    Engine engine_;
};

// LIKE patterns of a typed text taken as it stands (a typed % or _ is no
// wildcard), for use with " ESCAPE '!'": texts that begin with it, and
// texts that hold it anywhere.
QString beginsWithPattern(const QString &typed);
QString containsPattern(const QString &typed);

// An amount expression in whole centavos, a half away from zero, decided as
// num::compareToCentavo decides: the amount in whole ten-thousandths first
// (SQLite's floating sums and differences come out whole there: 15600.005 -
// 15600 is 50), then the centavo. One text on both engines, which the
// report templates write as it stands:
//   ROUND(ROUND((amount) * 10000) / 100)
// Compared with 0: centavos("paid - claim") > 0 is overpaid, = 0 paid to the
// centavo. The amount is a money or decimal column's expression (on the
// server an exact numeric, whose ROUND takes a half away from zero).
QString centavos(const QString &amountExpr);

} // namespace cd::db
