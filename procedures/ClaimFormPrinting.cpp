// The procedures of Claim Form 2 printing: the computed and the filed
// claims whose claim form parts the batch windows print, and the room class
// of an admission.
//
// Search texts are bound as they stand: mode '2' looks for claim keys that
// begin with the text, mode '1' for last names that begin with it, without
// regard to case; an empty text lists every claim.
#include "platform/db/Procedures.h"
#include "procedures/SharedServicesSupport.h"

#include <QHash>

using namespace cd;

namespace {

enum class Claims { Computed, Filed };

// Ten columns, read by position: 0 the row's picture (empty), 1 the claim
// key, 2 the patient, 3 the confinement period, 4 the member number, 5 who
// computed it, 6 that user's code, 7 empty, 8 "1" once the claim form parts
// were printed (CountPrinting) else "0", 9 empty.
db::Recordset claimsList(db::ProcedureCall &call, Claims which)
{
    db::Database &db = call.db;
    const QString typed = call.text(0).trimmed();
    const bool byNumber = call.text(1).trimmed() == QLatin1String("2");
    QStringList conditions;
    db::Params params;
    if (which == Claims::Filed)
        conditions << QStringLiteral("COALESCE(h.isFiled, 0) = 1");
    if (!typed.isEmpty()) {
        params.push_back(shared::startsWithPattern(typed));
        conditions << (byNumber ? QStringLiteral("a.IDNum LIKE ? ESCAPE '!'")
                                : db.sql().ciLike(QStringLiteral("m.LastName"), QStringLiteral("?")) +
                                      QStringLiteral(" ESCAPE '!'"));
    }
    const QString where = conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    db::Recordset rs = db.query(
        QStringLiteral("SELECT a.IDNum, m.LastName, m.FirstName, m.MiddleName, "
                       "COALESCE(p.AdmDate, o.AdmDate, h.AdmDate) AS Admitted, "
                       "COALESCE(p.DcrDate, o.DcrDate, h.dcrdate) AS Discharged, "
                       "COALESCE(f.MemberNumber, h.MemberNumber) AS MemberNumber, a.UserID, "
                       "COALESCE(a.CountPrinting, 0) AS CountPrinting "
                       "FROM Medicare.tbMedActual a "
                       "LEFT JOIN Patient_Data.tbPatient p ON p.IDNum = a.IDNum "
                       "LEFT JOIN Patient_Data.tbOutPatient o ON o.IDNum = a.IDNum "
                       "LEFT JOIN Medicare.tbMedPatient h ON h.IDNum = a.IDNum "
                       "LEFT JOIN Medicare.tbMedForm1 f ON f.IDNum = a.IDNum "
                       "LEFT JOIN Patient_Data.tbMaster m ON m.hospnum = COALESCE(p.HospNum, o.HospNum, h.HospNum)") +
            where + QStringLiteral(" ORDER BY m.LastName, m.FirstName, a.IDNum"),
        params);
    QHash<QString, QString> names;
    const auto userName = [&](const QString &code) {
        auto it = names.find(code);
        if (it == names.end()) {
            const db::Recordset u = db.call(QStringLiteral("Medic_GetUserName"), {code});
            it = names.insert(code, u.isEmpty() ? code : u.text(QStringLiteral("UserName")));
        }
        return *it;
    };
    db::Recordset::Builder rows({QStringLiteral("Printed"), QStringLiteral("IDNum"), QStringLiteral("PatientName"),
                                 QStringLiteral("ConfinementPeriod"), QStringLiteral("MemberNumber"),
                                 QStringLiteral("ComputedBy"), QStringLiteral("UserID"), QStringLiteral("Unused"),
                                 QStringLiteral("PrintState"), QStringLiteral("Spare")});
    rows.reserve(rs.recordCount());
    for (; !rs.eof(); rs.moveNext()) {
        const QString user = rs.text(QStringLiteral("UserID"));
        const QString admitted = shared::dayText(rs.dateTime(QStringLiteral("Admitted")).date());
        const QString discharged = shared::dayText(rs.dateTime(QStringLiteral("Discharged")).date());
        rows.text(QString());
        rows.text(rs.text(QStringLiteral("IDNum")));
        rows.text(shared::personName(rs.text(QStringLiteral("LastName")), rs.text(QStringLiteral("FirstName")),
                                     rs.text(QStringLiteral("MiddleName"))));
        rows.text(discharged.isEmpty() ? admitted : admitted + QStringLiteral(" - ") + discharged);
        rows.text(rs.text(QStringLiteral("MemberNumber")));
        rows.text(user.isEmpty() ? QString() : userName(user));
        rows.text(user);
        rows.text(QString());
        rows.text(rs.integer(QStringLiteral("CountPrinting")) > 0 ? QStringLiteral("1") : QStringLiteral("0"));
        rows.text(QString());
    }
    return rows.finish();
}

} // namespace

// Computed claims for the batch print of their claim form parts.
CLAIMSDESK_READING_PROCEDURE(Medic_GetComputedClaims)
{
    return claimsList(call, Claims::Computed);
}

// Computed claims marked filed, for the reprint of their Parts 3 and 4.
CLAIMSDESK_READING_PROCEDURE(Medic_GetComputedFiledClaims)
{
    return claimsList(call, Claims::Filed);
}

// The class of an admission's room as Claim Form 2 prints it: the item of
// its room and board bill lines ('RA': "WARD", "SEMI", "PRIV", ...), the one
// of the most days when the patient moved; "" for a visit or an admission
// without such a line. One row, never Null.
CLAIMSDESK_READING_PROCEDURE(Fn_GetRoomClass)
{
    const db::Recordset rs = call.db.query(
        QStringLiteral("SELECT ItemID, SUM(COALESCE(Quantity, 0)) AS Days FROM Billing.tbBillDailyBill "
                       "WHERE IDNum = ? AND RevenueID = 'RA' AND COALESCE(ItemID, '') <> '' "
                       "GROUP BY ItemID ORDER BY Days DESC, ItemID"),
        {call.text(0).trimmed()});
    return db::Recordset({QStringLiteral("RoomClass")}, {db::Row{rs.isEmpty() ? QString() : rs.text(QStringLiteral("ItemID"))}});
}
