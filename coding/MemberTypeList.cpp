/*
 * Builds the list of active membership types with one SELECT, which a search text narrows by a
 * condition placed before the ordering.
 */
#include "coding/MemberTypeList.h"

namespace cd::coding {

db::Recordset membershipTypeList(db::Database &db, const QString &search)
{
    const QString columns = QStringLiteral("SELECT COALESCE(PHICCode, '') AS CODE, COALESCE(PHICDescription, '') AS "
                                           "DESCRIPTION FROM Medicare.tbAdmPHICtable WHERE status = '1'");
    const QString order = QStringLiteral(" ORDER BY Sequence, CODE");
    // An empty search leaves the condition out, so types with a NULL description are listed too.
    if (search.isEmpty())
        return db.query(columns + order);
    return db.query(columns + QStringLiteral(" AND ") +
                        db.sql().ciLike(QStringLiteral("PHICDescription"), QStringLiteral("?")) + order,
                    {search + u'%'});
}

} // namespace cd::coding
