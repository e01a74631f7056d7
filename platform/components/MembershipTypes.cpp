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

bool MembershipTypes::LoadRates(const QString &memberTypeCode)
{
    TypeDescription.clear();
    Address1.clear();
    Address2.clear();
    bool ok = false;
    const int code = memberTypeCode.trimmed().toInt(&ok);
    if (!ok)
        return false;
    const db::Recordset rs = db().query(
        QStringLiteral("SELECT Name, Address1, Address2 FROM Medicare.tbmedtype WHERE code = ?"), {code});
    if (rs.isEmpty())
        return false;
    TypeDescription = rs.text(QStringLiteral("Name"));
    Address1 = rs.text(QStringLiteral("Address1"));
    Address2 = rs.text(QStringLiteral("Address2"));
    return true;
}

QStringList MembershipTypes::MemberTypeCodes()
{
    QStringList codes;
    db::Recordset rs = db().query(QStringLiteral("SELECT code FROM Medicare.tbmedtype ORDER BY code"));
    for (; !rs.eof(); rs.moveNext())
        codes << rs.text(QStringLiteral("code"));
    return codes;
}

} // namespace cd
