#include "platform/db/Recordset.h"

#include "platform/db/DbError.h"
#include "platform/fmt/DateText.h"
#include "platform/num/Rounding.h"
#include "platform/fmt/Format.h"

#include <QStringDecoder>
#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <optional>

namespace cd::db {

// ---------------------------------------------------------------- storage

namespace {
// One value: its kind and either the value itself or where it is kept.
struct Slot {
    enum Kind : quint8 { Null, Integer, Number, Text, NullText, DateTime, Other };
    Kind kind = Null;
    quint32 size = 0; // a text's length
    union {
        qint64 integer;
        double number;
        quint64 at; // a text's block and offset in it (TextBlocks::place), or an index
    };
    Slot() : integer(0) {}
};

// The cells of a record set, row after row, in blocks of a fixed size that
// are never moved: a result whose length is known only once read is stored
// without copying its cells again each time one block would have to grow.
class SlotBlocks {
public:
    std::size_t size() const { return size_; }
    const Slot &operator[](std::size_t i) const { return blocks_[i / kBlock][i % kBlock]; }
    void push_back(const Slot &s)
    {
        if (blocks_.empty() || blocks_.back().size() == kBlock) {
            blocks_.emplace_back();
            blocks_.back().reserve(kBlock);
        }
        blocks_.back().push_back(s);
        ++size_;
    }
    // The last block cut to what it holds: a short result keeps little.
    void trim()
    {
        if (!blocks_.empty())
            blocks_.back().shrink_to_fit();
    }

private:
    static constexpr std::size_t kBlock = 4096; // 64 KB
    std::vector<std::vector<Slot>> blocks_;
    std::size_t size_ = 0;
};

// Every text of a record set, one after another in blocks that are never
// moved: a long list's texts are written once, not copied again each time a
// single block would have to grow. Blocks start small, so a record set of a
// row keeps little, and grow to a size the allocator serves from its heap.
class TextBlocks {
public:
    // Room for n units at the end, for add() to keep.
    char16_t *room(qsizetype n)
    {
        const auto need = static_cast<std::size_t>(n);
        if (blocks_.empty() || blocks_.back().capacity - blocks_.back().size < need) {
            const std::size_t grown = blocks_.empty() ? kFirst : std::min(blocks_.back().capacity * 2, kLargest);
            const std::size_t capacity = std::max(grown, need);
            blocks_.push_back({std::make_unique_for_overwrite<char16_t[]>(capacity), 0, capacity});
        }
        return blocks_.back().units.get() + blocks_.back().size;
    }
    // Keeps n units written at room(); where they are, for at().
    quint64 add(qsizetype n)
    {
        Block &b = blocks_.back();
        const quint64 place = (static_cast<quint64>(blocks_.size() - 1) << 32) | b.size;
        b.size += static_cast<std::size_t>(n);
        return place;
    }
    const char16_t *at(quint64 place) const
    {
        return blocks_[static_cast<std::size_t>(place >> 32)].units.get() + (place & 0xffffffffu);
    }
    // The last block cut to what it holds when it holds less than half.
    void trim()
    {
        if (blocks_.empty() || blocks_.back().size * 2 >= blocks_.back().capacity)
            return;
        Block &b = blocks_.back();
        auto units = std::make_unique_for_overwrite<char16_t[]>(b.size);
        std::copy_n(b.units.get(), b.size, units.get());
        b.units = std::move(units);
        b.capacity = b.size;
    }

private:
    static constexpr std::size_t kFirst = 256;
    static constexpr std::size_t kLargest = 32 * 1024; // 64 KB
    struct Block {
        std::unique_ptr<char16_t[]> units;
        std::size_t size = 0;
        std::size_t capacity = 0;
    };
    std::vector<Block> blocks_;
};

// A label's hash with A to Z folded to a to z, without a copy; none for a
// label beyond ASCII.
std::optional<quint32> asciiFoldedHash(QStringView label)
{
    quint32 h = 2166136261u;
    for (const QChar c : label) {
        char16_t u = c.unicode();
        if (u >= 0x80)
            return std::nullopt;
        if (u >= u'A' && u <= u'Z')
            u = char16_t(u + 32);
        h = (h ^ u) * 16777619u;
    }
    return h;
}
} // namespace

struct Recordset::Data {
    QStringList columns;
    QHash<QString, int> index;      // labels in lower case
    QHash<QString, int> exactIndex; // labels as the engine gave them: most reads name them so
    // The columns found by a label in another letter case (the server gives
    // its labels in lower case, reads name them as written): by the label's
    // folded hash, the first of two equal labels first.
    std::vector<std::pair<quint32, int>> folded;
    int rows = 0;
    SlotBlocks cells;               // row after row
    TextBlocks texts;
    std::vector<QDateTime> dates;
    std::vector<QVariant> others;   // values of other kinds, kept as they came
    mutable std::once_flag rowsMade;
    mutable std::vector<Row> rowList; // rows(), made on first use

    explicit Data(QStringList labels) : columns(std::move(labels))
    {
        for (int i = 0; i < columns.size(); ++i) {
            const QString key = columns[i].toLower();
            if (!index.contains(key))
                index.insert(key, i); // the first of two equal labels wins
        }
        for (int i = 0; i < columns.size(); ++i)
            if (!exactIndex.contains(columns[i]) && index.value(columns[i].toLower()) == i) {
                exactIndex.insert(columns[i], i);
                if (const auto h = asciiFoldedHash(columns[i]))
                    folded.emplace_back(*h, i);
            }
    }
    int width() const { return static_cast<int>(columns.size()); }
    const Slot &slot(int row, int col) const
    {
        return cells[static_cast<size_t>(row) * static_cast<size_t>(width()) + static_cast<size_t>(col)];
    }
    QString textOf(const Slot &s) const
    {
        if (s.kind == Slot::NullText)
            return QString();
        return QString(reinterpret_cast<const QChar *>(texts.at(s.at)), static_cast<qsizetype>(s.size));
    }
    QVariant valueOf(const Slot &s) const
    {
        switch (s.kind) {
        case Slot::Null: return {};
        case Slot::Integer: return QVariant(s.integer);
        case Slot::Number: return QVariant(s.number);
        case Slot::Text:
        case Slot::NullText: return QVariant(textOf(s));
        case Slot::DateTime: return QVariant(dates[s.at]);
        case Slot::Other: return others[s.at];
        }
        return {};
    }
};

Recordset::Builder::Builder(QStringList columns) : d_(std::make_unique<Data>(std::move(columns))) {}

Recordset::Builder::~Builder() = default;

void Recordset::Builder::reserve(int rows)
{
    (void)rows; // the cells' blocks are never moved: nothing to reserve
}

void Recordset::Builder::null()
{
    d_->cells.push_back(Slot{});
}

void Recordset::Builder::integer(qint64 v)
{
    Slot s;
    s.kind = Slot::Integer;
    s.integer = v;
    d_->cells.push_back(s);
}

void Recordset::Builder::number(double v)
{
    Slot s;
    s.kind = Slot::Number;
    s.number = v;
    d_->cells.push_back(s);
}

void Recordset::Builder::text(QStringView v)
{
    Slot s;
    s.kind = v.isNull() ? Slot::NullText : Slot::Text;
    s.size = static_cast<quint32>(v.size());
    std::copy_n(v.utf16(), v.size(), d_->texts.room(v.size()));
    s.at = d_->texts.add(v.size());
    d_->cells.push_back(s);
}

void Recordset::Builder::textUtf8(const char *utf8, qsizetype size)
{
    // Decoded straight into the text block: UTF-16 never has more units than
    // UTF-8 has bytes.
    auto *from = reinterpret_cast<QChar *>(d_->texts.room(size));
    QStringDecoder decode(QStringDecoder::Utf8);
    const qsizetype units = decode.appendToBuffer(from, QByteArrayView(utf8, size)) - from;
    Slot s;
    s.kind = Slot::Text;
    s.size = static_cast<quint32>(units);
    s.at = d_->texts.add(units);
    d_->cells.push_back(s);
}

namespace {
// A value kept beside the cells, the cell saying where.
template <typename T>
Slot keptIn(std::vector<T> &side, Slot::Kind kind, const T &v)
{
    Slot s;
    s.kind = kind;
    s.at = side.size();
    side.push_back(v);
    return s;
}
} // namespace

void Recordset::Builder::dateTime(const QDateTime &v)
{
    d_->cells.push_back(keptIn(d_->dates, Slot::DateTime, v));
}

void Recordset::Builder::value(const QVariant &v)
{
    if (!v.isValid()) {
        null();
        return;
    }
    if (!v.isNull()) {
        switch (v.typeId()) {
        case QMetaType::LongLong:
            integer(*static_cast<const qint64 *>(v.constData()));
            return;
        case QMetaType::Double:
            number(*static_cast<const double *>(v.constData()));
            return;
        case QMetaType::QString:
            text(*static_cast<const QString *>(v.constData()));
            return;
        case QMetaType::QDateTime:
            dateTime(*static_cast<const QDateTime *>(v.constData()));
            return;
        default:
            break;
        }
    }
    d_->cells.push_back(keptIn(d_->others, Slot::Other, v));
}

void Recordset::Builder::row(const Row &values)
{
    const int n = d_->width();
    for (int i = 0; i < n; ++i) {
        if (i < values.size())
            value(values[i]);
        else
            null();
    }
}

Recordset Recordset::Builder::finish()
{
    const size_t width = static_cast<size_t>(d_->width());
    if (width > 0) {
        while (d_->cells.size() % width != 0)
            d_->cells.push_back(Slot{}); // a last row left short is completed with NULLs
        d_->rows = static_cast<int>(d_->cells.size() / width);
    }
    d_->cells.trim();
    d_->texts.trim();
    std::shared_ptr<const Data> data(std::move(d_));
    d_ = std::make_unique<Data>(data->columns);
    return Recordset(std::move(data));
}

Recordset::Recordset(QStringList columns, std::vector<Row> rows)
{
    Builder b(std::move(columns));
    b.reserve(static_cast<int>(rows.size()));
    for (const Row &r : rows)
        b.row(r);
    *this = b.finish();
}

int Recordset::recordCount() const
{
    return d_ ? d_->rows : 0;
}

int Recordset::fieldCount() const
{
    return d_ ? d_->width() : 0;
}

const QStringList &Recordset::columns() const
{
    static const QStringList none;
    return d_ ? d_->columns : none;
}

const std::vector<Row> &Recordset::rows() const
{
    static const std::vector<Row> none;
    if (!d_)
        return none;
    std::call_once(d_->rowsMade, [this] {
        auto &list = d_->rowList;
        list.reserve(static_cast<size_t>(d_->rows));
        for (int r = 0; r < d_->rows; ++r) {
            Row row;
            row.reserve(d_->width());
            for (int c = 0; c < d_->width(); ++c)
                row.append(d_->valueOf(d_->slot(r, c)));
            list.push_back(std::move(row));
        }
    });
    return d_->rowList;
}

int Recordset::fieldIndex(const QString &name) const
{
    if (!d_)
        return -1;
    // The label as written finds its column without making a lower-case copy.
    const auto exact = d_->exactIndex.constFind(name);
    if (exact != d_->exactIndex.constEnd())
        return *exact;
    if (const auto h = asciiFoldedHash(name))
        for (const auto &[hash, i] : d_->folded)
            if (hash == *h && QStringView(d_->columns[i]).compare(name, Qt::CaseInsensitive) == 0)
                return i;
    return d_->index.value(name.toLower(), -1);
}

int Recordset::requireIndex(const QString &name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw DbError(QStringLiteral("No field named '%1' in the result").arg(name));
    return i;
}

int Recordset::currentRow() const
{
    if (pos_ < 0 || pos_ >= recordCount())
        throw DbError(pos_ < 0 ? QStringLiteral("No current row: the position %1 is before the first row").arg(pos_)
                               : QStringLiteral("No current row: the result is at its end"));
    return pos_;
}

QVariant Recordset::valueOf(int row, int index) const
{
    if (index < 0 || index >= fieldCount())
        throw DbError(QStringLiteral("No field %1 in the result").arg(index));
    return d_->valueOf(d_->slot(row, index));
}

QVariant Recordset::value(int index) const
{
    return valueOf(currentRow(), index);
}

QVariant Recordset::value(const QString &name) const
{
    const int row = currentRow();
    return valueOf(row, requireIndex(name));
}

QVariant Recordset::valueAt(int row, int index) const
{
    if (row < 0 || row >= recordCount())
        throw DbError(QStringLiteral("No row %1 in the result").arg(row));
    return valueOf(row, index);
}

bool Recordset::isNull(const QString &name) const
{
    return value(name).isNull();
}

ColumnKind Recordset::kindOfDeclaredType(const char *declared)
{
    if (!declared || !*declared)
        return ColumnKind::Undeclared;
    const QByteArray t = QByteArray(declared).toUpper();
    if (t.contains("DATETIME") || t.contains("TIMESTAMP") || t == "DATE")
        return ColumnKind::DateTime;
    if (t.contains("INT"))
        return ColumnKind::Value;
    if (t.contains("CHAR") || t.contains("CLOB") || t.contains("TEXT"))
        return ColumnKind::Text;
    return ColumnKind::Value;
}

// The whole date-time form SQLite's date functions write: date, blank, time.
bool Recordset::hasDateTimeForm(const char *utf8, qsizetype size)
{
    return size >= 19 && utf8[4] == '-' && utf8[10] == ' ' && utf8[13] == ':';
}

bool Recordset::hasDateTimeForm(const QString &s)
{
    return s.size() >= 19 && s[4] == u'-' && s[10] == u' ' && s[13] == u':';
}

QVariant Recordset::normalise(QVariant v, ColumnKind kind)
{
    // Values already in their kind are passed on as they are: a long list
    // reads hundreds of thousands of them.
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Double:
        return v;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::ULongLong:
        return QVariant(v.toLongLong());
    case QMetaType::Bool:
        return QVariant(qint64(v.toBool() ? 1 : 0));
    case QMetaType::Float:
        return QVariant(v.toDouble());
    case QMetaType::QDate:
        return QVariant(QDateTime(v.toDate(), QTime(0, 0)));
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        if (dt.timeSpec() == Qt::LocalTime)
            return v;
        return QVariant(QDateTime(dt.date(), dt.time()));
    }
    case QMetaType::QString: {
        const QString &s = *static_cast<const QString *>(v.constData());
        if (kind == ColumnKind::DateTime || (kind == ColumnKind::Undeclared && hasDateTimeForm(s)))
            if (auto dt = fmt::parseStorageDateTime(s))
                return QVariant(*dt);
        return v;
    }
    default:
        return v;
    }
}

QString Recordset::toText(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::QString:
        return *static_cast<const QString *>(v.constData());
    case QMetaType::LongLong:
        return QString::number(*static_cast<const qint64 *>(v.constData()));
    case QMetaType::QDateTime:
        return fmt::generalDate(v.toDateTime());
    case QMetaType::Double:
        return fmt::numberText(v.toDouble());
    default:
        if (v.typeId() == qMetaTypeId<num::Currency>())
            return fmt::numberText(v.value<num::Currency>());
        return v.toString();
    }
}

std::optional<bool> Recordset::toFlag(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::ULongLong:
        return v.toLongLong() != 0;
    case QMetaType::Double:
    case QMetaType::Float:
        return v.toDouble() != 0.0;
    case QMetaType::QString:
        return fmt::readFlag(*static_cast<const QString *>(v.constData()));
    default:
        if (v.typeId() == qMetaTypeId<num::Currency>())
            return v.value<num::Currency>().raw() != 0;
        return std::nullopt;
    }
}

QString Recordset::text(const QString &name, const QString &def) const
{
    const int row = currentRow();
    return textOf(row, requireIndex(name), def);
}

QString Recordset::text(int index, const QString &def) const
{
    return textOf(currentRow(), index, def);
}

QString Recordset::textOf(int row, int index, const QString &def) const
{
    if (index < 0 || index >= fieldCount())
        throw DbError(QStringLiteral("No field %1 in the result").arg(index));
    const Slot &s = d_->slot(row, index);
    switch (s.kind) {
    case Slot::Null: return def;
    case Slot::Text:
    case Slot::NullText: return d_->textOf(s); // no value made on the way
    default: {
        const QVariant v = d_->valueOf(s);
        return v.isNull() ? def : toText(v);
    }
    }
}

qint64 Recordset::integer(const QString &name, qint64 def) const
{
    const QVariant v = value(name);
    if (v.isNull())
        return def;
    if (v.typeId() == QMetaType::LongLong)
        return v.toLongLong();
    if (v.typeId() == QMetaType::Double)
        return num::toInteger(v.toDouble());
    bool ok = false;
    const QString s = v.toString().trimmed();
    const qint64 i = s.toLongLong(&ok);
    if (ok)
        return i;
    const double d = s.toDouble(&ok);
    if (ok)
        return num::toInteger(d);
    throw DbError(QStringLiteral("Field '%1' is not a number: '%2'").arg(name, s));
}

double Recordset::number(const QString &name, double def) const
{
    const QVariant v = value(name);
    if (v.isNull())
        return def;
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Double)
        return v.toDouble();
    bool ok = false;
    const QString s = v.toString().trimmed();
    const double d = s.toDouble(&ok);
    if (!ok)
        throw DbError(QStringLiteral("Field '%1' is not a number: '%2'").arg(name, s));
    return d;
}

num::Currency Recordset::money(const QString &name, num::Currency def) const
{
    const QVariant v = value(name);
    if (v.isNull())
        return def;
    try {
        return num::Currency::fromVariant(v);
    } catch (const num::FormatError &) {
        throw DbError(QStringLiteral("Field '%1' is not an amount: '%2'").arg(name, toText(v)));
    } catch (const num::OverflowError &) {
        throw DbError(QStringLiteral("Field '%1' is too large for an amount: '%2'").arg(name, toText(v)));
    }
}

bool Recordset::flag(const QString &name, bool def) const
{
    const QVariant v = value(name);
    if (v.isNull())
        return def;
    if (const auto b = toFlag(v))
        return *b;
    throw DbError(QStringLiteral("Field '%1' is not a true/false value: '%2'").arg(name, toText(v)));
}

QDateTime Recordset::dateTime(const QString &name, const QDateTime &def) const
{
    const QVariant v = value(name);
    if (v.isNull())
        return def;
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    const QString s = v.toString().trimmed();
    if (s.isEmpty())
        return def;
    if (auto dt = fmt::parseStorageDateTime(s))
        return *dt;
    if (auto dt = fmt::readDate(s)) // text a window wrote: "mm/dd/yyyy", the general form, ...
        return *dt;
    throw DbError(QStringLiteral("Field '%1' is not a date: '%2'").arg(name, s));
}

} // namespace cd::db
