// The claims the purging window lists for each purge type.
#include "platform/db/DbError.h"
#include "platform/db/NameSearch.h"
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

// The claims whose patient's last name the name's index reaches ("h.IDNum
// IN (...) AND ", empty when the typed text bounds no index), each through
// the stay that names the claim's patient: its admission (discharged in the
// period, or not yet), else its visit, else the claim's own patient number.
// Every claim of the period whose patient the text names is among them.
QString claimsReachedByName(db::Database &db, const QString &typed, const QDateTime &first, const QDateTime &last,
                            db::Params &params)
{
    const db::Dialect &sql = db.sql();
    QStringList reached;
    // CROSS JOIN: the patients first, not the period's admissions.
    QString range = db::nameIndexRange(sql, QStringLiteral("n.LastName"), typed, params);
    if (range.isEmpty())
        return {};
    reached << QStringLiteral("SELECT c.IDNum FROM Patient_Data.tbMaster n CROSS JOIN Patient_Data.tbPatient c "
                              "WHERE c.HospNum = n.hospnum AND ") +
                   range + QStringLiteral(" AND (c.DcrDate IS NULL OR c.DcrDate >= ? AND c.DcrDate <= ?)");
    params.insert(params.end(), {first, last});
    range = db::nameIndexRange(sql, QStringLiteral("n.LastName"), typed, params);
    reached << QStringLiteral("SELECT c.IDNum FROM Patient_Data.tbMaster n "
                              "JOIN Patient_Data.tbOutPatient c ON c.HospNum = n.hospnum WHERE ") +
                   range;
    range = db::nameIndexRange(sql, QStringLiteral("n.LastName"), typed, params);
    reached << QStringLiteral("SELECT c.IDNum FROM Patient_Data.tbMaster n "
                              "JOIN Medicare.tbMedPatient c ON c.HospNum = n.hospnum WHERE ") +
                   range +
                   QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM Patient_Data.tbPatient x "
                                  "WHERE x.IDNum = c.IDNum AND x.HospNum IS NOT NULL)"
                                  " AND NOT EXISTS (SELECT 1 FROM Patient_Data.tbOutPatient x "
                                  "WHERE x.IDNum = c.IDNum AND x.HospNum IS NOT NULL)");
    return QStringLiteral("h.IDNum IN (") + reached.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") AND ");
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
    QString byName;
    if (!typed.isEmpty()) {
        byName = claimsReachedByName(call.db, typed, first, last, params);
        byName += db::nameBeginsWith(call.db.sql(), QStringLiteral("m.LastName"), typed, params) + QStringLiteral(" AND ");
    }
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
