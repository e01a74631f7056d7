/*
 * Buffers rows as one flat list of values and writes them as multi-row INSERTs. add() sends each
 * full batch through a statement it prepares once and keeps. flush() sends the shorter remainder
 * through a statement of its own size, so it must follow the last add().
 */
#include "demo/BulkWriter.h"

#include "platform/db/DbError.h"

namespace cd::demo {

namespace {

// Values per statement: well below the bound-value limits of both engines,
// large enough that a batch costs one round trip for some hundred rows.
constexpr int kValuesPerStatement = 960;

} // namespace

BulkWriter::BulkWriter(db::Database &db, const QString &table, const QStringList &columns)
    : db_(db), table_(table), columns_(columns)
{
    // With 7 columns this gives 960 / 7 = 137 rows; max() keeps a table wider than 960 columns at
    // one row. The column list must not be empty, as its size is the divisor.
    batchRows_ = std::max(1, kValuesPerStatement / static_cast<int>(columns_.size()));
    pending_.reserve(static_cast<size_t>(batchRows_ * columns_.size()));
}

BulkWriter::~BulkWriter() = default;

QString BulkWriter::statementFor(int rowCount) const
{
    QString one = QStringLiteral("(");
    for (int i = 0; i < columns_.size(); ++i)
        one += i ? QStringLiteral(",?") : QStringLiteral("?");
    one += u')';
    QString text = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(table_, columns_.join(u','));
    for (int r = 0; r < rowCount; ++r) {
        if (r)
            text += u',';
        text += one;
    }
    return text;
}

void BulkWriter::add(const db::Params &row)
{
    if (static_cast<int>(row.size()) != columns_.size())
        throw db::DbError(QStringLiteral("%1: %2 values for %3 columns").arg(table_).arg(row.size()).arg(columns_.size()));
    pending_.insert(pending_.end(), row.begin(), row.end());
    ++pendingRows_;
    if (pendingRows_ == batchRows_) {
        // Prepared at the first full batch only; the text depends on batchRows_, which stays
        // fixed, so later batches reuse it.
        if (!full_)
            full_.emplace(db_.prepare(statementFor(batchRows_)));
        full_->execute(pending_);
        rows_ += pendingRows_;
        pending_.clear();
        pendingRows_ = 0;
    }
}

void BulkWriter::flush()
{
    if (pendingRows_ == 0)
        return;
    db_.execute(statementFor(pendingRows_), pending_);
    rows_ += pendingRows_;
    pending_.clear();
    pendingRows_ = 0;
}

} // namespace cd::demo
