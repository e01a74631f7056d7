#include "demo/DemoHospital.h"

#include "platform/db/DbError.h"

namespace cd::demo {

bool isEmpty(db::Database &db)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbSchemaVersion")).toInt() == 0;
}

DemoSummary generate(db::Database &, const DemoOptions &)
{
    throw db::DbError(QStringLiteral("The demo hospital generator is not available yet"));
}

} // namespace cd::demo
