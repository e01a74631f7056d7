// The claims the purging window lists for each purge type.
#include "platform/db/DbError.h"
#include "platform/db/Procedures.h"
#include "platform/fmt/Format.h"
#include "procedures/SharedServicesSupport.h"

namespace {

using namespace cd;

QDate dayArgument(const db::ProcedureCall &call, int i)
{
    const auto day = fmt::readDate(call.text(i).trimmed());
    if (!day)
        throw db::DbError(QStringLiteral("'%1' is not a date").arg(call.text(i)));
    return day->date();
}

// The claims of a purge type discharged in the period whose patient's last
// name begins with the text (any letter case; an empty text takes every
// claim). The insurer's payments of a claim (amounts and tax withheld) are
// set against its hospital claim (the insurer's share saved with its
// computation), to the centavo:
//   5 every claim marked for purging;
//   1 fully paid: paid, and paid to the centavo;
//   2 refundable: the insurer paid more than the claim;
//   3 underpaid: paid, but less than the claim;
//   4 disapproved: the claim was denied (a reason for the denial is kept).
// Columns: a blank one, Marked ("*" for a claim marked for purging), the
// claim key, the hospital number, the patient's full name and the
// confinement ("mm/dd/yyyy - mm/dd/yyyy"), by name.
CLAIMSDESK_READING_PROCEDURE(Medic_PatientLoadForPurging)
{
    const QDate from = dayArgument(call, 0);
    const QDate to = dayArgument(call, 1);
    const qint64 type = call.integer(2);
    const QString paid = QStringLiteral("COALESCE((SELECT SUM(COALESCE(y.Amount, 0) + COALESCE(y.Tax, 0)) "
                                        "FROM Medicare.tbMedPayment y WHERE y.IdNum = h.IDNum), 0)");
    const QString claimed = QStringLiteral("(COALESCE(a.MedRoomBoard, 0) + COALESCE(a.MedDrug, 0) + "
                                           "COALESCE(a.MedOthers, 0) + COALESCE(a.MedOR, 0))");
    QString condition;
    switch (type) {
    case 5: condition = QStringLiteral("TRIM(COALESCE(h.ForPurging, '')) = '1'"); break;
    case 1: condition = QStringLiteral("%1 > 0 AND ABS(%1 - %2) < 0.005").arg(paid, claimed); break;
    case 2: condition = QStringLiteral("%1 > %2 + 0.005").arg(paid, claimed); break;
    case 3: condition = QStringLiteral("%1 > 0 AND %1 < %2 - 0.005").arg(paid, claimed); break;
    case 4: condition = QStringLiteral("TRIM(COALESCE(h.ReasonDenied, '')) <> ''"); break;
    default: throw db::DbError(QStringLiteral("'%1' is no purge type").arg(call.text(2)));
    }
    const QString discharged = QStringLiteral("COALESCE(p.DcrDate, o.DcrDate, h.dcrdate)");
    const QDateTime first(from, QTime(0, 0));
    const QDateTime last = fmt::rangeEndTime(to);
    db::Params params{first, last};
    // Every claim of the period for no name; else the patients' whose last
    // name begins with it, reached through the name's index.
    const QString typed = call.text(3).trimmed();
    const QString byName = typed.isEmpty() ? QString()
                                           : shared::claimPatientNameBeginsWith(
                                                 call.db, QStringLiteral("h.IDNum"), QStringLiteral("m.LastName"), typed,
                                                 params, shared::DischargePeriod{first, last}) +
                                                 QStringLiteral(" AND ");
    db::Recordset rs = call.db.query(
        QStringLiteral("SELECT h.IDNum, h.ForPurging, COALESCE(p.HospNum, o.HospNum, h.HospNum) AS HospNum, "
                       "m.LastName, m.FirstName, m.MiddleName, COALESCE(p.AdmDate, o.AdmDate, h.AdmDate) AS Admitted, "
                       "%1 AS Discharged FROM Medicare.tbMedPatient h "
                       "LEFT JOIN Patient_Data.tbPatient p ON p.IDNum = h.IDNum "
                       "LEFT JOIN Patient_Data.tbOutPatient o ON o.IDNum = h.IDNum "
                       "LEFT JOIN Medicare.tbMedActual a ON a.IDNum = h.IDNum "
                       "LEFT JOIN Patient_Data.tbMaster m ON m.hospnum = COALESCE(p.HospNum, o.HospNum, h.HospNum) "
                       "WHERE %1 >= ? AND %1 <= ? AND ")
                    .arg(discharged) +
                byName + condition + QStringLiteral(" ORDER BY UPPER(m.LastName), UPPER(m.FirstName), h.IDNum"),
        params);
    std::vector<db::Row> rows;
    rows.reserve(size_t(rs.recordCount()));
    for (; !rs.eof(); rs.moveNext()) {
        const QString marked = rs.text(QStringLiteral("ForPurging")).trimmed() == u"1" ? QStringLiteral("*") : QString();
        const QString confinement = shared::dayText(rs.dateTime(QStringLiteral("Admitted")).date()) +
                                    QStringLiteral(" - ") +
                                    shared::dayText(rs.dateTime(QStringLiteral("Discharged")).date());
        rows.push_back({QString(), marked, rs.text(QStringLiteral("IDNum")), rs.text(QStringLiteral("HospNum")),
                        shared::personName(rs.text(QStringLiteral("LastName")), rs.text(QStringLiteral("FirstName")),
                                           rs.text(QStringLiteral("MiddleName"))),
                        confinement});
    }
    return db::Recordset({QStringLiteral("Blank"), QStringLiteral("Marked"), QStringLiteral("IDNum"),
                          QStringLiteral("HospNum"), QStringLiteral("FullName"), QStringLiteral("Confinement")},
                         std::move(rows));
}

} // namespace
