#pragma once
// A buffered, read-only result with the habits the windows expect of a
// record set: a row count, a current row moved with moveNext, and fields
// read by name (case-insensitive, as the engines disagree on the case of
// column labels) with a default for NULL.
//
// Values are normalised when read, so that both engines give the same kinds:
// integers as qint64, other numbers as double, date-times as QDateTime,
// text as QString, NULL as a null QVariant. What a value becomes depends on
// the kind of its column, never on how the value looks: a text column that
// holds "2024-01-05" gives that text.
#include "platform/num/Currency.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

namespace cd::db {

using Row = QVariantList;

// The kind of a result column, as the engine declares it: the server's field
// type, or on SQLite the declared type of the table column it reads.
enum class ColumnKind : quint8 {
    Value,      // numbers, flags and the rest: as the engine gives them
    Text,       // text stays text
    DateTime,   // date-times, which SQLite keeps as text
    Undeclared, // an SQLite expression: no declared type (see normalise)
};

class Recordset {
public:
    Recordset() = default;
    Recordset(QStringList columns, std::vector<Row> rows);

    int recordCount() const { return static_cast<int>(rows_.size()); }
    bool isEmpty() const { return rows_.empty(); }
    bool eof() const { return pos_ >= recordCount(); }
    void moveFirst() { pos_ = 0; }
    void moveNext() { if (pos_ < recordCount()) ++pos_; }
    // To a row by its position from 0. A position off the rows is allowed,
    // but reading a field there throws DbError.
    void move(int row) { pos_ = row; }
    int position() const { return pos_; }

    int fieldCount() const { return static_cast<int>(columns_.size()); }
    const QStringList &columns() const { return columns_; }
    QString fieldName(int index) const { return columns_.value(index); }
    // -1 when there is no such field.
    int fieldIndex(const QString &name) const;
    bool hasField(const QString &name) const { return fieldIndex(name) >= 0; }

    // Raw values of the current row; an unknown field or a read off the rows
    // throws DbError.
    QVariant value(const QString &name) const;
    QVariant value(int index) const;
    bool isNull(const QString &name) const { return value(name).isNull(); }

    // Typed reads of the current row with the default for NULL.
    QString text(const QString &name, const QString &def = {}) const;
    qint64 integer(const QString &name, qint64 def = 0) const;
    double number(const QString &name, double def = 0.0) const;
    num::Currency money(const QString &name, num::Currency def = {}) const;
    bool flag(const QString &name, bool def = false) const;
    QDateTime dateTime(const QString &name, const QDateTime &def = {}) const;

    QString text(int index, const QString &def = {}) const;

    const std::vector<Row> &rows() const { return rows_; }

    // The conversions the typed reads use, for a value read some other way.
    static QString toText(const QVariant &v);
    // A value as true or false by the program's one rule (fmt::readFlag for
    // text, any number but 0 is true); nullopt for NULL and for anything else.
    static std::optional<bool> toFlag(const QVariant &v);
    // A value read from a column of that kind in the normalised kinds.
    // Text becomes a date-time only in a DateTime column, or in an
    // undeclared (expression) column when it has the whole form SQLite's
    // date functions and the program's own writes give a date-time,
    // "YYYY-MM-DD HH:MM:SS[.fff]"; a date alone stays text there.
    static QVariant normalise(QVariant v, ColumnKind kind = ColumnKind::Value);
    // The kind of an SQLite column by its declared type.
    static ColumnKind kindOfDeclaredType(const char *declared);

private:
    int requireIndex(const QString &name) const;

    QStringList columns_;
    QHash<QString, int> index_;
    std::vector<Row> rows_;
    int pos_ = 0;
};

} // namespace cd::db
