// The server procedures of the report menu's general dialog: the daily
// Medicare deductions of a period in the user's own work rows, and their
// clearing.
#include "platform/db/Procedures.h"
#include "procedures/FollowUpSupport.h"

using namespace cd;
using namespace cd::followup_procedures;

// (start, end, user): the claims discharged in the period (both days
// whole), each with the charges of its claim form and the insurer's
// deductions of its computation, by room and board, drugs, X-ray,
// laboratory and others, and the operating room. A claim not computed yet
// deducts nothing. The run replaces the user's rows.
CLAIMSDESK_PROCEDURE(MedicRep_DailyMedicareActual)
{
    const QDateTime start = requiredDate(call, 0);
    const QDateTime end = requiredDate(call, 1);
    const QString user = call.text(2).trimmed();
    const db::Recordset rs = call.db.query(
        QStringLiteral("SELECT p.IDNum, p.MemberType, p.dcrdate, %1, "
                       "c.ActualRoomBoard, c.ActualDrug, c.ActualOthers, c.ActualOR, "
                       "x.MedRoomBoard, x.MedDrug, x.MedOthers, x.MedOR "
                       "FROM Medicare.tbMedPatient p %2 %3 "
                       "LEFT JOIN Medicare.tbMedActual x ON x.IDNum = p.IDNum "
                       "WHERE p.dcrdate >= ? AND p.dcrdate < ? ORDER BY p.dcrdate, p.IDNum")
            .arg(namesColumns(), namesJoins(), claimJoin()),
        {QDateTime(start.date(), QTime(0, 0)), QDateTime(end.date().addDays(1), QTime(0, 0))});
    call.db.execute(QStringLiteral("DELETE FROM Medicare.Medic_DailyMedicareActual WHERE UserID = ?"), {user});
    db::Statement insert = call.db.prepare(QStringLiteral(
        "INSERT INTO Medicare.Medic_DailyMedicareActual (UserID, IDNum, PatientName, MemberType, DcrDate, "
        "ActualRoomBoard, ActualDrug, ActualOthers, ActualOR, MedRoomBoard, MedDrug, MedOthers, MedOR) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    db::Recordset one = rs;
    for (int r = 0; r < rs.recordCount(); ++r) {
        one.move(r);
        db::Params row{user, one.text(QStringLiteral("IDNum")), patientName(one), one.text(QStringLiteral("MemberType")),
                       one.dateTime(QStringLiteral("dcrdate"))};
        for (const char *column : {"ActualRoomBoard", "ActualDrug", "ActualOthers", "ActualOR", "MedRoomBoard",
                                   "MedDrug", "MedOthers", "MedOR"})
            row.push_back(QVariant::fromValue(one.money(QString::fromLatin1(column))));
        insert.execute(row);
    }
    return {};
}

// (user): clears the user's daily Medicare rows, of the actual deductions
// and of the deductions and claims alike; another user's stay.
CLAIMSDESK_PROCEDURE(MedicRep_DeleteDailyMedicare)
{
    for (const char *table : {"Medicare.Medic_DailyMedicareActual", "Medicare.Medic_DailyMedicare"})
        call.db.execute(QStringLiteral("DELETE FROM %1 WHERE UserID = ?").arg(QLatin1String(table)),
                        {call.text(0).trimmed()});
    return {};
}
