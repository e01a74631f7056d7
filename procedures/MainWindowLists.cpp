// The main window's Computed and Posted lists, the deletion of a direct
// filing from the Posted list, and the totals printed on Parts 3 and 4.
//
// Search texts are matched as they stand (bound, never part of the
// statement): a text whose first character after blanks is a digit looks for
// claim keys beginning with it, any other text for last names beginning with
// it (without regard to case); an empty text lists every claim.
#include "platform/db/DbError.h"
#include "platform/db/Procedures.h"
#include "platform/fmt/Format.h"
#include "procedures/SharedServicesSupport.h"

#include <QHash>

using namespace cd;

namespace {

// The remark of the row that a saved computation leaves in the activity
// log ("Adm#: <key> - Click Save Computation"); its time is the date the
// claim was computed.
const QString kSavedComputation = QStringLiteral("%- Click Save Computation");

enum class SearchBy { Name, Number };

// The condition and parameters of a search text on a claim key column.
QString searchCondition(db::Database &db, const QString &text, SearchBy by, const QString &keyColumn,
                        db::Params &params)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return {};
    params.push_back(shared::startsWithPattern(typed));
    if (by == SearchBy::Number)
        return keyColumn + QStringLiteral(" LIKE ? ESCAPE '!'");
    return db.sql().ciLike(QStringLiteral("m.LastName"), QStringLiteral("?")) + QStringLiteral(" ESCAPE '!'");
}

QString sexCondition(const QString &code, db::Params &params)
{
    const int sex = code.trimmed().toInt();
    if (sex != 2 && sex != 3)
        return {};
    params.push_back(sex == 2 ? QStringLiteral("M") : QStringLiteral("F"));
    return QStringLiteral("m.Sex = ?");
}

QString where(const QStringList &conditions)
{
    QStringList kept;
    for (const QString &c : conditions)
        if (!c.isEmpty())
            kept << c;
    return kept.isEmpty() ? QString() : QStringLiteral(" WHERE ") + kept.join(QStringLiteral(" AND "));
}

QString dayText(const db::Recordset &rs, const char *column)
{
    const QDateTime at = rs.dateTime(QLatin1String(column));
    return at.isValid() ? fmt::formatDate(at, QStringLiteral("mm/dd/yyyy")) : QString();
}

QString patientName(const db::Recordset &rs)
{
    return shared::personName(rs.text(QStringLiteral("LastName")), rs.text(QStringLiteral("FirstName")),
                               rs.text(QStringLiteral("MiddleName")));
}

// The user's name as the other lists show it, asked once per user.
class UserNames {
public:
    explicit UserNames(db::Database &db) : db_(db) {}
    QString operator()(const QString &employeeCode)
    {
        auto it = names_.find(employeeCode);
        if (it != names_.end())
            return *it;
        const db::Recordset rs = db_.call(QStringLiteral("Medic_GetUserName"), {employeeCode});
        const QString name = rs.isEmpty() ? employeeCode : rs.text(QStringLiteral("UserName"));
        names_.insert(employeeCode, name);
        return name;
    }

private:
    db::Database &db_;
    QHash<QString, QString> names_;
};

db::Recordset computedList(db::ProcedureCall &call, SearchBy by)
{
    db::Database &db = call.db;
    db::Params params{kSavedComputation};
    QStringList conditions;
    conditions << searchCondition(db, call.text(0), by, QStringLiteral("a.IDNum"), params);
    conditions << sexCondition(call.text(1), params);
    const int type = call.text(2).trimmed().toInt();
    if (type == 1)
        conditions << QStringLiteral("p.IDNum IS NOT NULL");
    else if (type == 2)
        conditions << QStringLiteral("o.IDNum IS NOT NULL");
    if (call.text(3).trimmed() == QLatin1String("1")) {
        // Computed today: the save's log row carries the server's time.
        conditions << QStringLiteral("a.IDNum IN (SELECT l.IDNum FROM Medicare.tbMedLogs l "
                                     "WHERE l.loginperiod >= ? AND l.remarks LIKE ?)");
        params.push_back(QDateTime(db.serverNow().date(), QTime(0, 0)));
        params.push_back(kSavedComputation);
    }
    db::Recordset rs = db.query(
        QStringLiteral("SELECT m.LastName, m.FirstName, m.MiddleName, a.IDNum, "
                       "COALESCE(p.AccountNum, o.AccountNum) AS AccountNum, "
                       "(SELECT MAX(l.loginperiod) FROM Medicare.tbMedLogs l "
                       " WHERE l.IDNum = a.IDNum AND l.remarks LIKE ?) AS DateComputed, "
                       "a.UserID, COALESCE(p.HospNum, o.HospNum, h.HospNum) AS PatientKey, "
                       "CASE WHEN EXISTS (SELECT 1 FROM Medicare.tbMedCM c WHERE c.IdNum = a.IDNum) "
                       "THEN 1 ELSE 0 END AS CreditMemo "
                       "FROM Medicare.tbMedActual a "
                       "LEFT JOIN Patient_Data.tbPatient p ON p.IDNum = a.IDNum "
                       "LEFT JOIN Patient_Data.tbOutPatient o ON o.IDNum = a.IDNum "
                       "LEFT JOIN Medicare.tbMedPatient h ON h.IDNum = a.IDNum "
                       "LEFT JOIN Patient_Data.tbMaster m ON m.hospnum = COALESCE(p.HospNum, o.HospNum, h.HospNum)") +
            where(conditions) + QStringLiteral(" ORDER BY m.LastName, m.FirstName, a.IDNum"),
        params);
    UserNames userName(db);
    std::vector<db::Row> rows;
    rows.reserve(static_cast<size_t>(rs.recordCount()));
    for (db::Recordset &r = rs; !r.eof(); r.moveNext()) {
        const QString user = r.text(QStringLiteral("UserID"));
        rows.push_back({patientName(r), r.text(QStringLiteral("IDNum")), r.text(QStringLiteral("AccountNum")),
                        dayText(r, "DateComputed"), user.isEmpty() ? QString() : userName(user),
                        r.text(QStringLiteral("PatientKey")),
                        // The list marks a claim with a credit memo by the word, as it always has.
                        r.integer(QStringLiteral("CreditMemo")) ? QStringLiteral("True") : QStringLiteral("False")});
    }
    return db::Recordset({QStringLiteral("PatientName"), QStringLiteral("IDNum"), QStringLiteral("AccountNum"),
                          QStringLiteral("DateComputed"), QStringLiteral("ComputedBy"), QStringLiteral("PatientKey"),
                          QStringLiteral("Highlight")},
                         std::move(rows));
}

db::Recordset postedList(db::ProcedureCall &call, SearchBy by)
{
    db::Database &db = call.db;
    db::Params params;
    QStringList conditions;
    conditions << searchCondition(db, call.text(0), by, QStringLiteral("h.IDNum"), params);
    if (call.integer(1, 1) == 2) {
        params.push_back(call.text(2).trimmed());
        conditions << QStringLiteral("h.MemberType = ?");
    }
    const int type = call.text(3).trimmed().toInt();
    if (type == 1)
        conditions << QStringLiteral("p.IDNum IS NOT NULL");
    else if (type == 2)
        conditions << QStringLiteral("o.IDNum IS NOT NULL");
    else if (type == 3)
        conditions << QStringLiteral("p.IDNum IS NULL AND o.IDNum IS NULL AND h.IDNum LIKE '%D'");
    conditions << (call.integer(4, 0) == 1
                       ? QStringLiteral("EXISTS (SELECT 1 FROM Medicare.tbMedPayment y WHERE y.IdNum = h.IDNum)")
                       : QStringLiteral("NOT EXISTS (SELECT 1 FROM Medicare.tbMedPayment y WHERE y.IdNum = h.IDNum)"));
    db::Recordset rs = db.query(
        QStringLiteral("SELECT m.LastName, m.FirstName, m.MiddleName, f.MemberNumber, "
                       "COALESCE(p.AdmDate, o.AdmDate, h.AdmDate) AS Admitted, "
                       "COALESCE(p.DcrDate, o.DcrDate, h.dcrdate) AS Discharged, h.IDNum, "
                       "h.TransmittalNum, h.RefiledNum "
                       "FROM Medicare.tbMedPatient h "
                       "LEFT JOIN Patient_Data.tbPatient p ON p.IDNum = h.IDNum "
                       "LEFT JOIN Patient_Data.tbOutPatient o ON o.IDNum = h.IDNum "
                       "LEFT JOIN Medicare.tbMedForm1 f ON f.IDNum = h.IDNum "
                       "LEFT JOIN Patient_Data.tbMaster m ON m.hospnum = COALESCE(p.HospNum, o.HospNum, h.HospNum)") +
            where(conditions) + QStringLiteral(" ORDER BY m.LastName, m.FirstName, h.IDNum"),
        params);
    std::vector<db::Row> rows;
    rows.reserve(static_cast<size_t>(rs.recordCount()));
    for (db::Recordset &r = rs; !r.eof(); r.moveNext())
        rows.push_back({patientName(r), r.text(QStringLiteral("MemberNumber")), dayText(r, "Admitted"),
                        dayText(r, "Discharged"), r.text(QStringLiteral("IDNum")),
                        r.text(QStringLiteral("TransmittalNum")), r.text(QStringLiteral("RefiledNum"))});
    return db::Recordset({QStringLiteral("PatientName"), QStringLiteral("MemberNumber"), QStringLiteral("Admitted"),
                          QStringLiteral("Discharged"), QStringLiteral("IDNum"), QStringLiteral("Transmittal"),
                          QStringLiteral("Refiled")},
                         std::move(rows));
}

} // namespace

// Claims with a saved computation: name, claim key, account, the day it was
// computed and by whom, the patient's hospital number (the key of the day
// counts) and "True" for a claim with a credit memo. Filters: sex ('1' all,
// '2' male, '3' female), patient type ('1' admissions, '2' out-patient
// visits), '1' for the claims computed today.
CLAIMSDESK_PROCEDURE(Medic_PatientComputedInOutList)
{
    return computedList(call, SearchBy::Name);
}

CLAIMSDESK_PROCEDURE(Medic_PatientComputedListInOutByID)
{
    return computedList(call, SearchBy::Number);
}

// Posted claims (a claim header exists): name, member number, admission
// and discharge days, claim key, transmittal and refiling numbers. Mode 1
// lists every membership type, mode 2 the type at the position given (as the
// claim header keeps it); patient type '1' admissions, '2' out-patient
// visits, '3' direct filings; with payments 1 lists the claims the insurer
// has paid, 0 those it has not.
CLAIMSDESK_PROCEDURE(Medic_PatientPostedIPList)
{
    return postedList(call, SearchBy::Name);
}

CLAIMSDESK_PROCEDURE(Medic_PatientPostedListIPByID)
{
    return postedList(call, SearchBy::Number);
}

// Deletes a direct filing with everything entered for it. Only a direct
// filing (a key ending in "D") is deleted, and never one the insurer has
// paid: its payments are the hospital's records.
CLAIMSDESK_PROCEDURE(Medic_DeleteDirectFiling)
{
    const QString idNum = call.text(0).trimmed();
    if (!idNum.endsWith(u'D'))
        throw db::DbError(QStringLiteral("%1 is not a direct filing.").arg(idNum));
    if (!call.db.query(QStringLiteral("SELECT IdNum FROM Medicare.tbMedPayment WHERE IdNum = ?"), {idNum}).isEmpty())
        throw db::DbError(QStringLiteral("The direct filing %1 has payments and is kept.").arg(idNum));
    static const char *const tables[][2] = {
        {"Medicare.tbMedForm1", "IDNum"},          {"Medicare.tbMedDiagnosis", "IDNum"},
        {"Medicare.tbMedConfinementInfo", "IDNum"}, {"Medicare.tbMedActual", "IDNum"},
        {"Medicare.tbMedActual_Package", "IDNum"},  {"Medicare.tbMedActualDoctor", "IdNum"},
        {"Medicare.tbMedClaim", "IDNum"},           {"Medicare.tbMedCM", "IdNum"},
        {"Medicare.tbMedDoctors", "IDNum"},         {"Medicare.tbMedicOutDischarges", "IDNum"},
        {"Medicare.tbMedSOA", "IDNum"},             {"Medicare.tbMedRelationship", "IDNum"},
        {"Medicare.tbMedLateSubmission", "IDNum"},  {"Medicare.tbMedPatient", "IDNum"},
    };
    for (const auto &t : tables)
        call.db.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(QLatin1String(t[0]), QLatin1String(t[1])),
                        {idNum});
    return {};
}

// The totals of a claim's Parts 3 and 4: the insurer's share of the hospital
// charges saved with its computation, and of the doctors' fees. No row
// without a computation.
CLAIMSDESK_PROCEDURE(Medic_GetDeductionAndPF)
{
    return call.db.query(
        QStringLiteral("SELECT COALESCE(a.MedRoomBoard, 0) + COALESCE(a.MedDrug, 0) + COALESCE(a.MedOthers, 0) + "
                       "COALESCE(a.MedOR, 0) AS TotalMedicare, "
                       "(SELECT COALESCE(SUM(d.MedicarePF), 0) FROM Medicare.tbMedDoctors d "
                       " WHERE d.IDNum = a.IDNum) AS TotalPF "
                       "FROM Medicare.tbMedActual a WHERE a.IDNum = ?"),
        {call.text(0)});
}
