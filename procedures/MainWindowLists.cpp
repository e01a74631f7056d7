// The main window's Computed and Posted lists, the deletion of a direct
// filing from the Posted list, and the totals printed on Parts 3 and 4.
//
// Search texts are matched as they stand (bound, never part of the
// statement): a text whose first character after blanks is a digit looks for
// claim keys beginning with it, any other text for last names beginning with
// it (without regard to case); an empty text lists every claim.
#include "platform/db/DbError.h"
#include "platform/db/NameSearch.h"
#include "platform/db/Procedures.h"
#include "platform/fmt/Format.h"
#include "procedures/MainWindowLists.h"
#include "procedures/SharedServicesSupport.h"

#include <QHash>

using namespace cd;
using mainlists::SearchBy;

namespace {

// The remark of the row that a saved computation leaves in the activity
// log ("Adm#: <key> - Click Save Computation"); its time is the date the
// claim was computed.
const QString kSavedComputation = QStringLiteral("%- Click Save Computation");

// The condition and parameters of a search text on a claim key column: a
// claim number's beginning, or the patient's last name the list shows.
QString searchCondition(db::Database &db, const QString &text, SearchBy by, const QString &keyColumn,
                        db::Params &params)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return {};
    if (by == SearchBy::Number) {
        params.push_back(shared::startsWithPattern(typed));
        return keyColumn + QStringLiteral(" LIKE ? ESCAPE '!'");
    }
    return shared::claimPatientNameBeginsWith(db, keyColumn, QStringLiteral("m.LastName"), typed, params);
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

// Reads the columns of a list statement by position, once per row.
class Columns {
public:
    Columns(const db::Recordset &rs, std::initializer_list<const char *> names)
    {
        for (const char *n : names)
            index_.push_back(rs.fieldIndex(QLatin1String(n)));
    }
    int operator[](size_t i) const { return index_[i]; }

private:
    std::vector<int> index_;
};

QString name(const db::Recordset &rs, const Columns &c)
{
    return shared::personName(rs.text(c[0]), rs.text(c[1]), rs.text(c[2]));
}

QString day(const db::Recordset &rs, int column)
{
    return shared::dayText(rs.value(column).toDateTime().date());
}

QString flagText(const db::Recordset &rs, int column)
{
    return rs.value(column).toLongLong() != 0 ? QStringLiteral("1") : QStringLiteral("0");
}

db::Recordset computedList(db::ProcedureCall &call, SearchBy by)
{
    db::Database &db = call.db;
    const mainlists::Statement st =
        mainlists::computedStatement(db, by, call.text(0), call.text(1), call.text(2), call.text(3));
    db::Recordset rs = db.query(st.sql, st.params);
    const Columns c(rs, {"LastName", "FirstName", "MiddleName", "IDNum", "AccountNum", "DateComputed", "UserID",
                         "PatientKey", "CreditMemo", "Transmitted", "Filed"});
    UserNames userName(db);
    db::Recordset::Builder rows({QStringLiteral("PatientName"), QStringLiteral("IDNum"), QStringLiteral("AccountNum"),
                                 QStringLiteral("DateComputed"), QStringLiteral("ComputedBy"), QStringLiteral("PatientKey"),
                                 QStringLiteral("Highlight"), QStringLiteral("Transmitted"), QStringLiteral("Filed")});
    rows.reserve(rs.recordCount());
    for (; !rs.eof(); rs.moveNext()) {
        const QString user = rs.text(c[6]);
        rows.row({name(rs, c), rs.text(c[3]), rs.text(c[4]), day(rs, c[5]), user.isEmpty() ? QString() : userName(user),
                  rs.text(c[7]),
                  // The list marks a claim with a credit memo by the word, as it always has.
                  rs.value(c[8]).toLongLong() != 0 ? QStringLiteral("True") : QStringLiteral("False"),
                  flagText(rs, c[9]), flagText(rs, c[10])});
    }
    return rows.finish();
}

db::Recordset postedList(db::ProcedureCall &call, SearchBy by)
{
    db::Database &db = call.db;
    const mainlists::Statement st = mainlists::postedStatement(db, by, call.text(0), call.integer(1, 1), call.text(2),
                                                               call.text(3), call.integer(4, 0));
    db::Recordset rs = db.query(st.sql, st.params);
    const Columns c(rs, {"LastName", "FirstName", "MiddleName", "MemberNumber", "Admitted", "Discharged", "IDNum",
                         "TransmittalNum", "RefiledNum", "Transmitted", "Filed"});
    db::Recordset::Builder rows({QStringLiteral("PatientName"), QStringLiteral("MemberNumber"), QStringLiteral("Admitted"),
                                 QStringLiteral("Discharged"), QStringLiteral("IDNum"), QStringLiteral("Transmittal"),
                                 QStringLiteral("Refiled"), QStringLiteral("Transmitted"), QStringLiteral("Filed")});
    rows.reserve(rs.recordCount());
    for (; !rs.eof(); rs.moveNext())
        rows.row({name(rs, c), rs.text(c[3]), day(rs, c[4]), day(rs, c[5]), rs.text(c[6]), rs.text(c[7]),
                  rs.text(c[8]), flagText(rs, c[9]), flagText(rs, c[10])});
    return rows.finish();
}

} // namespace

namespace cd::mainlists {

Statement computedStatement(db::Database &db, SearchBy by, const QString &search, const QString &sex,
                            const QString &patientType, const QString &recent)
{
    Statement st;
    st.params = {kSavedComputation};
    QStringList conditions;
    conditions << searchCondition(db, search, by, QStringLiteral("a.IDNum"), st.params);
    conditions << sexCondition(sex, st.params);
    const int type = patientType.trimmed().toInt();
    if (type == 1)
        conditions << QStringLiteral("p.IDNum IS NOT NULL");
    else if (type == 2)
        conditions << QStringLiteral("o.IDNum IS NOT NULL");
    if (recent.trimmed() == QLatin1String("1")) {
        // Computed today: the save's log row carries the server's time.
        conditions << QStringLiteral("a.IDNum IN (SELECT l.IDNum FROM Medicare.tbMedLogs l "
                                     "WHERE l.loginperiod >= ? AND l.remarks LIKE ?)");
        st.params.push_back(QDateTime(db.serverNow().date(), QTime(0, 0)));
        st.params.push_back(kSavedComputation);
    }
    st.sql = QStringLiteral("SELECT m.LastName, m.FirstName, m.MiddleName, a.IDNum, "
                            "COALESCE(p.AccountNum, o.AccountNum) AS AccountNum, "
                            "(SELECT MAX(l.loginperiod) FROM Medicare.tbMedLogs l "
                            " WHERE l.IDNum = a.IDNum AND l.remarks LIKE ?) AS DateComputed, "
                            "a.UserID, COALESCE(p.HospNum, o.HospNum, h.HospNum) AS PatientKey, "
                            "CASE WHEN EXISTS (SELECT 1 FROM Medicare.tbMedCM c WHERE c.IdNum = a.IDNum) "
                            "THEN 1 ELSE 0 END AS CreditMemo, "
                            "CASE WHEN h.TransDate IS NOT NULL THEN 1 ELSE 0 END AS Transmitted, "
                            "COALESCE(h.isFiled, 0) AS Filed "
                            "FROM Medicare.tbMedActual a "
                            "LEFT JOIN Patient_Data.tbPatient p ON p.IDNum = a.IDNum "
                            "LEFT JOIN Patient_Data.tbOutPatient o ON o.IDNum = a.IDNum "
                            "LEFT JOIN Medicare.tbMedPatient h ON h.IDNum = a.IDNum "
                            "LEFT JOIN Patient_Data.tbMaster m ON m.hospnum = COALESCE(p.HospNum, o.HospNum, h.HospNum)") +
             where(conditions) + QStringLiteral(" ORDER BY m.LastName, m.FirstName, a.IDNum");
    return st;
}

Statement postedStatement(db::Database &db, SearchBy by, const QString &search, qint64 mode, const QString &position,
                          const QString &patientType, qint64 withPayments)
{
    Statement st;
    QStringList conditions;
    conditions << searchCondition(db, search, by, QStringLiteral("h.IDNum"), st.params);
    if (mode == 2) {
        st.params.push_back(position.trimmed());
        conditions << QStringLiteral("h.MemberType = ?");
    }
    const int type = patientType.trimmed().toInt();
    if (type == 1)
        conditions << QStringLiteral("p.IDNum IS NOT NULL");
    else if (type == 2)
        conditions << QStringLiteral("o.IDNum IS NOT NULL");
    else if (type == 3)
        conditions << QStringLiteral("p.IDNum IS NULL AND o.IDNum IS NULL AND h.IDNum LIKE '%D'");
    conditions << (withPayments == 1
                       ? QStringLiteral("EXISTS (SELECT 1 FROM Medicare.tbMedPayment y WHERE y.IdNum = h.IDNum)")
                       : QStringLiteral("NOT EXISTS (SELECT 1 FROM Medicare.tbMedPayment y WHERE y.IdNum = h.IDNum)"));
    st.sql = QStringLiteral("SELECT m.LastName, m.FirstName, m.MiddleName, f.MemberNumber, "
                            "COALESCE(p.AdmDate, o.AdmDate, h.AdmDate) AS Admitted, "
                            "COALESCE(p.DcrDate, o.DcrDate, h.dcrdate) AS Discharged, h.IDNum, "
                            "h.TransmittalNum, h.RefiledNum, "
                            "CASE WHEN h.TransDate IS NOT NULL THEN 1 ELSE 0 END AS Transmitted, "
                            "COALESCE(h.isFiled, 0) AS Filed "
                            "FROM Medicare.tbMedPatient h "
                            "LEFT JOIN Patient_Data.tbPatient p ON p.IDNum = h.IDNum "
                            "LEFT JOIN Patient_Data.tbOutPatient o ON o.IDNum = h.IDNum "
                            "LEFT JOIN Medicare.tbMedForm1 f ON f.IDNum = h.IDNum "
                            "LEFT JOIN Patient_Data.tbMaster m ON m.hospnum = COALESCE(p.HospNum, o.HospNum, h.HospNum)") +
             where(conditions) + QStringLiteral(" ORDER BY m.LastName, m.FirstName, h.IDNum");
    return st;
}

} // namespace cd::mainlists

// Claims with a saved computation: name, claim key, account, the day it was
// computed and by whom, the patient's hospital number (the key of the day
// counts), "True" for a claim with a credit memo, and the claim's status
// marks: transmitted (a transmittal date) and filed, each "1" or "0". Filters: sex ('1' all,
// '2' male, '3' female), patient type ('1' admissions, '2' out-patient
// visits), '1' for the claims computed today.
CLAIMSDESK_READING_PROCEDURE(Medic_PatientComputedInOutList)
{
    return computedList(call, SearchBy::Name);
}

CLAIMSDESK_READING_PROCEDURE(Medic_PatientComputedListInOutByID)
{
    return computedList(call, SearchBy::Number);
}

// Posted claims (a claim header exists): name, member number, admission
// and discharge days, claim key, transmittal and refiling numbers, and the
// status marks as in the Computed list. Mode 1
// lists every membership type, mode 2 the type at the position given (as the
// claim header keeps it); patient type '1' admissions, '2' out-patient
// visits, '3' direct filings; with payments 1 lists the claims the insurer
// has paid, 0 those it has not.
CLAIMSDESK_READING_PROCEDURE(Medic_PatientPostedIPList)
{
    return postedList(call, SearchBy::Name);
}

CLAIMSDESK_READING_PROCEDURE(Medic_PatientPostedListIPByID)
{
    return postedList(call, SearchBy::Number);
}

// Deletes a direct filing with every row entered for it, in one
// transaction. Only a direct filing (a key ending in "D") is deleted, and
// never one that is in a transmittal (numbered, sent, refiled, or staged for
// the transmittal being prepared) or that has a payment (the insurer's, a
// doctor's fee paid, a petty cash voucher): those rows are the hospital's
// records of the claim and must keep pointing at it. A refusal names the
// claim and why, and deletes nothing.
CLAIMSDESK_PROCEDURE(Medic_DeleteDirectFiling)
{
    db::Database &db = call.db;
    const QString idNum = call.text(0).trimmed();
    if (!idNum.endsWith(u'D'))
        throw db::DbError(QStringLiteral("%1 is not a direct filing; nothing was deleted.").arg(idNum));
    const auto refuse = [&idNum](const QString &why) {
        throw db::DbError(QStringLiteral("The direct filing %1 %2, so it cannot be deleted.").arg(idNum, why));
    };
    const db::Recordset header = db.query(
        QStringLiteral("SELECT TransmittalNum, TransDate, RefiledNum FROM Medicare.tbMedPatient WHERE IDNum = ?"), {idNum});
    if (!header.isEmpty()) {
        const QString transmittal = header.text(QStringLiteral("TransmittalNum")).trimmed();
        const QString refiled = header.text(QStringLiteral("RefiledNum")).trimmed();
        if (!transmittal.isEmpty())
            refuse(QStringLiteral("is in transmittal %1").arg(transmittal));
        if (!refiled.isEmpty())
            refuse(QStringLiteral("is in transmittal %1").arg(refiled));
        if (!header.value(QStringLiteral("TransDate")).isNull())
            refuse(QStringLiteral("has been transmitted"));
    }
    const auto has = [&db, &idNum](const char *statement) {
        return !db.query(QString::fromLatin1(statement), {idNum}).isEmpty();
    };
    if (has("SELECT IDNum FROM Medicare.tbMedTransmittalLogs WHERE IDNum = ?"))
        refuse(QStringLiteral("has a transmittal number"));
    if (has("SELECT IdNum FROM Medicare.Medic_DumpTransmittal WHERE IdNum = ?"))
        refuse(QStringLiteral("is staged for a transmittal"));
    if (has("SELECT IdNum FROM Medicare.tbMedPayment WHERE IdNum = ?"))
        refuse(QStringLiteral("has a payment from PhilHealth"));
    if (has("SELECT IDNum FROM Medicare.tbMedDoctorPFPayment WHERE IDNum = ?") ||
        has("SELECT IDNum FROM Medicare.tbMedDoctors WHERE IDNum = ? AND (COALESCE(Payment, 0) <> 0 "
            "OR COALESCE(OrNumber, '') <> '')"))
        refuse(QStringLiteral("has a doctor's fee paid"));
    if (has("SELECT IDNum FROM Medicare.tbMedPettyCash WHERE IDNum = ?"))
        refuse(QStringLiteral("has a petty cash voucher"));

    // The claim's rows, and the work rows kept for it; the activity log stays.
    static const char *const tables[][2] = {
        {"Medicare.tbMedForm1", "IDNum"},          {"Medicare.tbMedDiagnosis", "IDNum"},
        {"Medicare.tbMedConfinementInfo", "IDNum"}, {"Medicare.tbMedActual", "IDNum"},
        {"Medicare.tbMedActual_Package", "IDNum"},  {"Medicare.tbMedActualDoctor", "IdNum"},
        {"Medicare.tbMedClaim", "IDNum"},           {"Medicare.tbMedCM", "IdNum"},
        {"Medicare.tbMedDoctors", "IDNum"},         {"Medicare.tbMedicOutDischarges", "IDNum"},
        {"Medicare.tbMedSOA", "IDNum"},             {"Medicare.tbMedRelationship", "IDNum"},
        {"Medicare.tbMedLateSubmission", "IDNum"},  {"Medicare.tbMedLetterOfUnderpaid", "Idnum"},
        {"Medicare.tbQualityObjective", "IDNum"},   {"Medicare.Medic_Compensable", "IDNum"},
        {"Medicare.Medic_DumpActual", "IDNum"},     {"Medicare.Medic_DumpCharges", "IDNum"},
        {"Medicare.Medic_DumpCompensable", "IDNum"}, {"Medicare.medic_dumptable", "idnum"},
        {"Medicare.Medic_ChargesStatement", "IDNum"}, {"Medicare.Medic_ChargesByCategory", "IDNum"},
        {"Medicare.tbMedPatient", "IDNum"},
    };
    for (const auto &t : tables)
        db.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(QLatin1String(t[0]), QLatin1String(t[1])), {idNum});
    return {};
}

// The totals of a claim's Parts 3 and 4: the insurer's share of the hospital
// charges saved with its computation, and of the doctors' fees. No row
// without a computation.
CLAIMSDESK_READING_PROCEDURE(Medic_GetDeductionAndPF)
{
    return call.db.query(
        QStringLiteral("SELECT COALESCE(a.MedRoomBoard, 0) + COALESCE(a.MedDrug, 0) + COALESCE(a.MedOthers, 0) + "
                       "COALESCE(a.MedOR, 0) AS TotalMedicare, "
                       "(SELECT COALESCE(SUM(d.MedicarePF), 0) FROM Medicare.tbMedDoctors d "
                       " WHERE d.IDNum = a.IDNum) AS TotalPF "
                       "FROM Medicare.tbMedActual a WHERE a.IDNum = ?"),
        {call.text(0)});
}
