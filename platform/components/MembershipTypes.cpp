#include "platform/components/MembershipTypes.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace cd {

MembershipTypes::MembershipTypes() : DataComponent({QStringLiteral("Medicare.tbmedtype")}) {}

QStringList MembershipTypes::MemberTypes()
{
    QStringList names;
    db::Recordset rs = db().query(QStringLiteral("SELECT Name FROM Medicare.tbmedtype ORDER BY code"));
    for (; !rs.eof(); rs.moveNext())
        names << rs.text(QStringLiteral("Name"));
    return names;
}

} // namespace cd
