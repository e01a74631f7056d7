/*
 * Reads the membership type table through the component's connection. Both list calls run through
 * column(), while LoadRates fills the three public texts from a single row.
 */
#include "platform/components/MembershipTypes.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace cd {

MembershipTypes::MembershipTypes() : DataComponent({QStringLiteral("Medicare.tbmedtype")}) {}

QStringList MembershipTypes::MemberTypes()
{
    return column(QStringLiteral("Name"));
}

bool MembershipTypes::LoadRates(const QString &memberTypeCode)
{
    // Cleared before the code is parsed, so a text that is no number and a code without a row both
    // leave the three texts empty.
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
    return column(QStringLiteral("code"));
}

// Both lists are read in the same order of code, so a position in the names stands for the same
// type in the codes.
QStringList MembershipTypes::column(const QString &name)
{
    // The column is one of the two above, never a value from outside.
    QStringList values;
    db::Recordset rs = db().query(QStringLiteral("SELECT %1 FROM Medicare.tbmedtype ORDER BY code").arg(name));
    for (; !rs.eof(); rs.moveNext())
        values << rs.text(name);
    return values;
}

} // namespace cd
