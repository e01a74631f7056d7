#include "platform/db/Recordset.h"

#include "platform/db/DbError.h"
#include "platform/fmt/DateText.h"
#include "platform/num/Rounding.h"
#include "platform/fmt/Format.h"

#include <cmath>

namespace cd::db {

Recordset::Recordset(QStringList columns, std::vector<Row> rows)
    : columns_(std::move(columns)), rows_(std::move(rows))
{
    for (int i = 0; i < columns_.size(); ++i) {
        const QString key = columns_[i].toLower();
        if (!index_.contains(key))
            index_.insert(key, i); // the first of two equal labels wins
    }
}

int Recordset::fieldIndex(const QString &name) const
{
    return index_.value(name.toLower(), -1);
}

int Recordset::requireIndex(const QString &name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw DbError(QStringLiteral("No field named '%1' in the result").arg(name));
    return i;
}

QVariant Recordset::value(int index) const
{
    if (pos_ < 0 || pos_ >= recordCount())
        throw DbError(pos_ < 0 ? QStringLiteral("No current row: the position %1 is before the first row").arg(pos_)
                               : QStringLiteral("No current row: the result is at its end"));
    if (index < 0 || index >= fieldCount())
        throw DbError(QStringLiteral("No field %1 in the result").arg(index));
    return rows_[static_cast<size_t>(pos_)][index];
}

QVariant Recordset::value(const QString &name) const
{
    return value(requireIndex(name));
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

namespace {
// The whole date-time form SQLite's date functions write: date, blank, time.
bool hasDateTimeForm(const QString &s)
{
    return s.size() >= 19 && s[10] == u' ' && s[13] == u':';
}
} // namespace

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
    const QVariant v = value(name);
    return v.isNull() ? def : toText(v);
}

QString Recordset::text(int index, const QString &def) const
{
    const QVariant v = value(index);
    return v.isNull() ? def : toText(v);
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
