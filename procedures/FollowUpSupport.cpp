/*
 * Builds the SQL fragments and display texts from which the follow-up lists are put together. The
 * fragments share fixed aliases: the caller's statement supplies p, and a column fragment that
 * reads m, mb, c or mt works only beside the join that defines it. Each join starts with a blank,
 * so it can be appended directly.
 */
#include "procedures/FollowUpSupport.h"

#include "platform/components/DataComponent.h"
#include "platform/db/DbError.h"
#include "platform/fmt/Format.h"

namespace cd::followup_procedures {

QString dayShown(const QDateTime &day)
{
    return day.isValid() ? day.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

QString namesJoins()
{
    return QStringLiteral(" LEFT JOIN Patient_Data.tbMaster m ON m.hospnum = p.HospNum"
                          " LEFT JOIN Medicare.tbMedMember mb ON mb.MemberNumber = p.MemberNumber");
}

QString namesColumns()
{
    return QStringLiteral("p.LastName, p.FirstName, p.MiddleName, m.LastName AS MasterLast, m.FirstName AS MasterFirst, "
                          "m.MiddleName AS MasterMiddle, mb.LastName AS MemberLast, mb.FirstName AS MemberFirst, "
                          "mb.MiddleName AS MemberMiddle");
}

QString patientName(const db::Recordset &row)
{
    // The last name alone decides the source, so the parts of two records are never mixed.
    if (!row.text(QStringLiteral("LastName")).trimmed().isEmpty())
        return listName(row.text(QStringLiteral("LastName")), row.text(QStringLiteral("FirstName")),
                        row.text(QStringLiteral("MiddleName")));
    return listName(row.text(QStringLiteral("MasterLast")), row.text(QStringLiteral("MasterFirst")),
                    row.text(QStringLiteral("MasterMiddle")));
}

QString memberName(const db::Recordset &row)
{
    return listName(row.text(QStringLiteral("MemberLast")), row.text(QStringLiteral("MemberFirst")),
                    row.text(QStringLiteral("MemberMiddle")));
}

QString claimJoin()
{
    // The charges test sits in ON, not WHERE, so a claim without such a row stays listed, its
    // Claim 0.
    return QStringLiteral(" LEFT JOIN Medicare.tbMedClaim c ON c.IDNum = p.IDNum AND c.isForm2Charges = 1");
}

QString claimColumn()
{
    return QStringLiteral("COALESCE(c.MedRoomBoard, 0) + COALESCE(c.MedDrug, 0) + COALESCE(c.MedOthers, 0) + "
                          "COALESCE(c.MedOR, 0) + COALESCE(c.MedOutside, 0) AS Claim");
}

QString memberTypeJoin()
{
    return QStringLiteral(" LEFT JOIN Medicare.vwMemberTypeName mt ON mt.Code = TRIM(p.MemberType)");
}

QString memberTypeNameColumn()
{
    return QStringLiteral("COALESCE(mt.Name, TRIM(p.MemberType)) AS MemberTypeName");
}

QString paidColumn()
{
    // A subquery keeps several payments from repeating the claim's row: 900 + 100 and 500 + NULL
    // give 1500. Without payments Paid is NULL, not 0.
    return QStringLiteral("(SELECT SUM(COALESCE(z.Amount, 0) + COALESCE(z.Tax, 0)) FROM Medicare.tbMedPayment z "
                          "WHERE z.IdNum = p.IDNum) AS Paid");
}

} // namespace cd::followup_procedures
