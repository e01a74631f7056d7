#pragma once
// Rows of one table written in bulk: many rows per INSERT (one statement per
// server round trip is what makes the server slow), the statement prepared
// once and reused, every value bound.
#include "platform/db/Database.h"

#include <QStringList>
#include <optional>

namespace cd::demo {

class BulkWriter {
public:
    // table: "Database.table"; columns in the order of the values of add().
    BulkWriter(db::Database &db, const QString &table, const QStringList &columns);
    ~BulkWriter();
    BulkWriter(const BulkWriter &) = delete;
    BulkWriter &operator=(const BulkWriter &) = delete;

    void add(const db::Params &row);
    // Writes what is pending; add() flushes by itself when a batch is full.
    void flush();
    int rows() const { return rows_; }

private:
    QString statementFor(int rowCount) const;

    db::Database &db_;
    QString table_;
    QStringList columns_;
    int batchRows_ = 1;
    std::optional<db::Statement> full_;
    db::Params pending_;
    int pendingRows_ = 0;
    int rows_ = 0;
};

} // namespace cd::demo
