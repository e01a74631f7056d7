/*
 * Keeps a process-wide table of procedure bodies under folded names, and reads a call's positional
 * arguments as typed values. Registration fills the table, normally from the static initialisers
 * that the procedure macros expand to, and lookups fold the name the same way. Inside a body, the
 * typed readers go through arg(), so a missing argument and a NULL one behave alike; a value they
 * can't convert raises DbError.
 */
#include "platform/db/Procedures.h"

#include "platform/db/DbError.h"
#include "platform/fmt/Format.h"
#include "platform/num/Rounding.h"

#include <QHash>

namespace cd::db {

namespace {
struct Registered {
    Procedure body;
    ProcedureAccess access = ProcedureAccess::Writes;
};

// Built on first use: registrations run during static initialisation, whose order across source
// files is not fixed, so a plain global might not exist yet.
QHash<QString, Registered> &registry()
{
    static QHash<QString, Registered> r;
    return r;
}

QStringList &duplicates()
{
    static QStringList d;
    return d;
}
} // namespace

QVariant ProcedureCall::arg(int i) const
{
    return i >= 0 && i < argCount() ? args_[static_cast<size_t>(i)] : QVariant();
}

QString ProcedureCall::text(int i, const QString &def) const
{
    const QVariant v = arg(i);
    // Text stays as the caller wrote it ("2024-01-05" is not a date here).
    return v.isNull() ? def : Recordset::toText(Recordset::normalise(v));
}

qint64 ProcedureCall::integer(int i, qint64 def) const
{
    const QVariant v = arg(i);
    if (v.isNull())
        return def;
    bool ok = false;
    // Whole numbers are tried first because a double is exact only up to 2^53; "2.5" falls through
    // to the double and gives 2. Blank text fails both and throws.
    const qint64 n = v.toString().trimmed().toLongLong(&ok);
    if (ok)
        return n;
    const double d = v.toString().trimmed().toDouble(&ok);
    if (!ok)
        throw DbError(QStringLiteral("Argument %1 is not a number: '%2'").arg(i + 1).arg(v.toString()));
    try {
        return num::toInteger(d); // a tie to the even neighbour, as every conversion to a whole number
    } catch (const num::OverflowError &) {
        throw DbError(QStringLiteral("Argument %1 is too large: '%2'").arg(i + 1).arg(v.toString()));
    }
}

num::Currency ProcedureCall::money(int i) const
{
    const QVariant v = arg(i);
    if (v.isNull() || v.typeId() != QMetaType::QString) {
        try {
            return num::Currency::fromVariant(v);
        } catch (const num::OverflowError &) {
            throw DbError(QStringLiteral("Argument %1 is too large for an amount: '%2'").arg(i + 1).arg(v.toString()));
        }
    }
    // Callers pass amounts as the text of a mask ("1,500.00") as often as
    // plain; text that is no amount is an error, never zero.
    const QString s = v.toString().trimmed();
    // Blank text gives a default amount here, whereas integer() rejects it.
    if (s.isEmpty())
        return {};
    if (auto c = fmt::readAmount(s))
        return *c;
    throw DbError(QStringLiteral("Argument %1 is not an amount: '%2'").arg(i + 1).arg(s));
}

bool ProcedureCall::flag(int i, bool def) const
{
    const QVariant v = arg(i);
    if (v.isNull())
        return def;
    if (const auto b = Recordset::toFlag(v))
        return *b;
    throw DbError(QStringLiteral("Argument %1 is not a true/false value: '%2'").arg(i + 1).arg(v.toString()));
}

QDateTime ProcedureCall::dateTime(int i) const
{
    const QVariant v = arg(i);
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    // A one-row record set lends its own date parsing to text arguments; blank text comes back as
    // an invalid QDateTime.
    Recordset one({QStringLiteral("v")}, {Row{Recordset::normalise(v)}});
    return one.dateTime(QStringLiteral("v"));
}

QString procedureKey(const QString &name)
{
    const QString trimmed = name.trimmed();
    const int dot = trimmed.lastIndexOf(u'.');
    // "Medicare..Medic_X" has its last dot at 9, so the key is taken from 10: "medic_x".
    return (dot >= 0 ? trimmed.mid(dot + 1) : trimmed).toLower();
}

bool registerProcedure(const QString &name, Procedure body, ProcedureAccess access)
{
    const QString key = procedureKey(name);
    // Checked before the insert, which replaces the earlier body and would leave no trace of it.
    if (registry().contains(key))
        duplicates() << name;
    registry().insert(key, Registered{std::move(body), access});
    return true;
}

const Procedure *findProcedure(const QString &name, ProcedureAccess *access)
{
    auto &r = registry();
    auto it = r.constFind(procedureKey(name));
    if (it == r.constEnd())
        return nullptr;
    if (access)
        *access = it->access;
    // Points into the table, so a later registration can invalidate it.
    return &it->body;
}

QStringList procedureNames()
{
    QStringList names = registry().keys();
    // Hash order is arbitrary; sorting makes the list repeatable.
    names.sort();
    return names;
}

QStringList duplicateProcedureNames()
{
    return duplicates();
}

} // namespace cd::db
