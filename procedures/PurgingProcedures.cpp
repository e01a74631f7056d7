// The claims the purging window lists for each purge type.
#include "platform/db/DbError.h"
#include "platform/db/Dialect.h"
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

// The claims (h.IDNum) discharged from first to last, or not yet, whose
// patient shown (m.LastName) has a last name beginning with the typed text,
// reached through the name's index. The name's patients are read once, and
// each stay table once for them through its patient index, which holds the
// claim key and the discharge, so a stay discharged outside the period is
// passed over there. A claim's discharge is its admission's, else its
// visit's (a visit's claim is dated by an admission of the same key where
// there is one), else its own; neither dated, the statement decides. A
// claim's header is reached only where neither an admission nor a visit of
// these patients names it. A claim whose stay names another patient may be
// reached as well: the name's match leaves it out (the match alone, so that
// the claims reached stay the statement's way in).
QString patientNameInPeriod(db::Database &db, const QString &typed, const QDateTime &first, const QDateTime &last,
                            db::Params &params)
{
    const db::Dialect &sql = db.sql();
    const QString range = db::nameIndexRange(sql, QStringLiteral("LastName"), typed, params);
    if (range.isEmpty())
        return db::nameBeginsWith(sql, QStringLiteral("m.LastName"), typed, params);
    const QString patients = QStringLiteral("SELECT hospnum FROM n");
    const QString reached =
        QStringLiteral("WITH n AS (SELECT hospnum FROM Patient_Data.tbMaster WHERE %1), "
                       "adm AS (SELECT IDNum, DcrDate FROM Patient_Data.tbPatient WHERE %2), "
                       "vis AS (SELECT IDNum, DcrDate FROM Patient_Data.tbOutPatient WHERE %2) "
                       "SELECT IDNum FROM adm WHERE DcrDate IS NULL OR DcrDate >= ? AND DcrDate <= ? "
                       "UNION ALL SELECT v.IDNum FROM vis v "
                       "LEFT JOIN Patient_Data.tbPatient x ON x.IDNum = v.IDNum "
                       "WHERE COALESCE(x.DcrDate, v.DcrDate) IS NULL "
                       "OR COALESCE(x.DcrDate, v.DcrDate) >= ? AND COALESCE(x.DcrDate, v.DcrDate) <= ? "
                       "UNION ALL SELECT IDNum FROM Medicare.tbMedPatient WHERE %2 "
                       "AND IDNum NOT IN (SELECT IDNum FROM adm) AND IDNum NOT IN (SELECT IDNum FROM vis)")
            .arg(range, sql.inSelect(QStringLiteral("HospNum"), patients));
    params.insert(params.end(), {first, last, first, last});
    return QStringLiteral("h.IDNum IN (") + reached + QStringLiteral(") AND ") +
           db::nameMatches(sql, QStringLiteral("m.LastName"), typed, params);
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
    const QString paidAtAll = db::centavos(paid) + QStringLiteral(" > 0");
    const QString paidToClaim = db::centavos(paid + QStringLiteral(" - ") + claimed);
    QString condition;
    switch (type) {
    case 5: condition = QStringLiteral("TRIM(COALESCE(h.ForPurging, '')) = '1'"); break;
    case 1: condition = QStringLiteral("%1 AND %2 = 0").arg(paidAtAll, paidToClaim); break;
    case 2: condition = paidToClaim + QStringLiteral(" > 0"); break;
    case 3: condition = QStringLiteral("%1 AND %2 < 0").arg(paidAtAll, paidToClaim); break;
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
    const QString byName =
        typed.isEmpty() ? QString() : patientNameInPeriod(call.db, typed, first, last, params) + QStringLiteral(" AND ");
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
