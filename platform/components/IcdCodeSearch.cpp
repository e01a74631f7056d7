/*
 * Finds a diagnosis code and its description among the case rates. ValidateICDCode looks up a
 * typed code, or offers a list when the text is blank; both ways end in load, which fills clsICD
 * and answers whether the code was found.
 */
#include "platform/components/IcdCodeSearch.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"

namespace cd {

bool IcdCodeSearch::load(db::Database &db, const QString &code)
{
    // A code may point to several case rates; its description is one.
    const db::Recordset rs = db.query(QStringLiteral("SELECT ICDCode, Description FROM Medicare.tbMed_MedicalCaseRates "
                                                     "WHERE UPPER(ICDCode) = UPPER(?) ORDER BY PackageID") +
                                          db.sql().limit(1),
                                      {code});
    // clsICD keeps its earlier values when the code is not found.
    if (rs.isEmpty())
        return false;
    clsICD.ICDCode = rs.text(QStringLiteral("ICDCode")).trimmed();
    clsICD.Description = rs.text(QStringLiteral("Description")).trimmed();
    return true;
}

bool IcdCodeSearch::ValidateICDCode(const QString &code, const QString &kind, db::Database &db)
{
    if (kind != QLatin1String("Diagnosis"))
        throw db::DbError(QStringLiteral("The ICD code search has no search of kind '%1'").arg(kind));
    const QString typed = code.trimmed();
    // A typed code that is not found answers false without opening the list.
    if (!typed.isEmpty())
        return load(db, typed);
    // Grouping by code lists a code once even when several case rates share it.
    const QString chosen = pickedCode(
        Picker, {QStringLiteral("ICD-10 Codes"),
                 QStringLiteral("SELECT MIN(Description) AS Description, ICDCode FROM Medicare.tbMed_MedicalCaseRates "
                                "WHERE UPPER(ICDCode) LIKE UPPER('##%') OR UPPER(Description) LIKE UPPER('%##%') "
                                "GROUP BY ICDCode ORDER BY ICDCode"),
                 QString()});
    return !chosen.isEmpty() && load(db, chosen);
}

} // namespace cd
