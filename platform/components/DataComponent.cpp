/*
 * Connects a component by trial: InitConnection probes the shared connection and each listed
 * table, then lets the subclass load its data through connected(). After that, db() asks the
 * stored source anew on each call.
 */
#include "platform/components/DataComponent.h"

#include "platform/db/DbError.h"

namespace cd {

bool DataComponent::InitConnection(const ConnectionSource &source)
{
    connected_ = false;
    if (!source)
        return false;
    try {
        db::Database &db = source();
        db.scalar(QStringLiteral("SELECT 1"));
        // Fetches no rows, yet fails when the table cannot be read.
        for (const QString &table : tables_)
            db.query(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table));
    } catch (const db::DbError &) {
        return false;
    }
    // Stored before connected() runs, because an override reads through db(), which throws while
    // source_ is empty.
    source_ = source;
    try {
        connected();
    } catch (const db::DbError &) {
        source_ = {};
        return false;
    }
    connected_ = true;
    return true;
}

db::Database &DataComponent::db() const
{
    if (!source_)
        throw db::DbError(QStringLiteral("The component is not connected to the database"));
    return source_();
}

// "CRUZ", "ANA", "" gives "CRUZ, ANA"; without a last name it is just "ANA", with no comma.
QString listName(const QString &lastName, const QString &firstName, const QString &middleName)
{
    const QString last = lastName.trimmed();
    const QString first = firstName.trimmed();
    const QString middle = middleName.trimmed();
    QString given = first;
    if (!middle.isEmpty())
        given = given.isEmpty() ? middle : given + u' ' + middle;
    if (last.isEmpty())
        return given;
    return given.isEmpty() ? last : last + QStringLiteral(", ") + given;
}

} // namespace cd
