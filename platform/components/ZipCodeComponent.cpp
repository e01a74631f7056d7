/*
 * Looks up one zip code and holds its row in the three public texts until the next call.
 */
#include "platform/components/ZipCodeComponent.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace cd {

ZipCodeComponent::ZipCodeComponent() : DataComponent({QStringLiteral("Patient_Data.tbZipCode")}) {}

bool ZipCodeComponent::FindZip(const QString &zipCode)
{
    // Cleared ahead of the empty-code return, so a false answer for a blank or unknown code leaves
    // ZipCode empty along with its place.
    ZipCode.clear();
    Town.clear();
    Province.clear();
    const QString code = zipCode.trimmed();
    if (code.isEmpty())
        return false;
    const db::Recordset rs = db().query(
        QStringLiteral("SELECT ZipCode, Town, Province FROM Patient_Data.tbZipCode WHERE ZipCode = ?"), {code});
    if (rs.isEmpty())
        return false;
    ZipCode = rs.text(QStringLiteral("ZipCode"));
    Town = rs.text(QStringLiteral("Town"));
    Province = rs.text(QStringLiteral("Province"));
    return true;
}

} // namespace cd
