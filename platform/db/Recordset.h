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
#include <memory>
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
    class Builder;

    Recordset() = default;
    Recordset(QStringList columns, std::vector<Row> rows);

    int recordCount() const;
    bool isEmpty() const { return recordCount() == 0; }
    bool eof() const { return pos_ >= recordCount(); }
    void moveFirst() { pos_ = 0; }
    void moveNext() { if (pos_ < recordCount()) ++pos_; }
    // To a row by its position from 0. A position off the rows is allowed,
    // but reading a field there throws DbError.
    void move(int row) { pos_ = row; }
    int position() const { return pos_; }

    int fieldCount() const;
    const QStringList &columns() const;
    QString fieldName(int index) const { return columns().value(index); }
    // -1 when there is no such field.
    int fieldIndex(const QString &name) const;
    bool hasField(const QString &name) const { return fieldIndex(name) >= 0; }

    // Raw values of the current row; an unknown field or a read off the rows
    // throws DbError.
    QVariant value(const QString &name) const;
    QVariant value(int index) const;
    bool isNull(const QString &name) const;
    // Any row's value without moving (row and field from 0); DbError off the
    // rows or fields.
    QVariant valueAt(int row, int index) const;

    // Typed reads of the current row with the default for NULL.
    QString text(const QString &name, const QString &def = {}) const;
    qint64 integer(const QString &name, qint64 def = 0) const;
    double number(const QString &name, double def = 0.0) const;
    num::Currency money(const QString &name, num::Currency def = {}) const;
    bool flag(const QString &name, bool def = false) const;
    QDateTime dateTime(const QString &name, const QDateTime &def = {}) const;

    QString text(int index, const QString &def = {}) const;

    // Every row as a list of values, made on first use.
    const std::vector<Row> &rows() const;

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
    // Whether text (UTF-8) has the whole date-time form of the rule above.
    static bool hasDateTimeForm(const char *utf8, qsizetype size);
    static bool hasDateTimeForm(const QString &text);

private:
    struct Data;
    friend class Builder;
    explicit Recordset(std::shared_ptr<const Data> data) : d_(std::move(data)) {}
    int requireIndex(const QString &name) const;
    int currentRow() const; // the current row, or DbError off the rows
    QVariant valueOf(int row, int index) const;
    QString textOf(int row, int index, const QString &def) const;

    // The values in a few contiguous blocks, shared by copies: a list of
    // tens of thousands of rows is read, handed to a grid and let go without
    // an allocation per value.
    std::shared_ptr<const Data> d_;
    int pos_ = 0;
};

// Fills a record set row after row, a value at a time (the readers of the
// engines) or a row at a time; each row's values are stored as they come.
class Recordset::Builder {
public:
    explicit Builder(QStringList columns);
    ~Builder();
    Builder(const Builder &) = delete;
    Builder &operator=(const Builder &) = delete;

    void reserve(int rows);
    // The next value of the current row; a row is complete after
    // fieldCount() values.
    void null();
    void integer(qint64 v);
    void number(double v);
    void text(QStringView v);
    void textUtf8(const char *utf8, qsizetype size);
    void dateTime(const QDateTime &v);
    void value(const QVariant &v); // any value, kept as it is
    void row(const Row &values);    // a whole row; missing values are NULL

    Recordset finish();

private:
    std::unique_ptr<Data> d_;
};

} // namespace cd::db
