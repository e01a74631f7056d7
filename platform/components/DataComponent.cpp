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
        for (const QString &table : tables_)
            db.query(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table));
    } catch (const db::DbError &) {
        return false;
    }
    source_ = source;
    connected_ = true;
    return true;
}

db::Database &DataComponent::db() const
{
    if (!source_)
        throw db::DbError(QStringLiteral("The component is not connected to the database"));
    return source_();
}

} // namespace cd
