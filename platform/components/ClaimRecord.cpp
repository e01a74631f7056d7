#include "platform/components/ClaimRecord.h"

#include "platform/db/Database.h"
#include "platform/fmt/Format.h"

namespace cd {

namespace {

// "LASTNAME, FIRSTNAME MIDDLENAME" as the lists show a patient, parts trimmed
// and empty parts left out.
QString listName(const db::Recordset &rs)
{
    const QString last = rs.text(QStringLiteral("LastName")).trimmed();
    QStringList given;
    for (const char *part : {"FirstName", "MiddleName"}) {
        const QString p = rs.text(QLatin1String(part)).trimmed();
        if (!p.isEmpty())
            given << p;
    }
    if (last.isEmpty())
        return given.join(u' ');
    return given.isEmpty() ? last : last + QStringLiteral(", ") + given.join(u' ');
}

// A LIKE pattern for texts beginning with the typed text, matched as it
// stands (% and _ typed are no wildcards); used with ESCAPE '!'.
QString beginsWith(const QString &typed)
{
    QString p;
    for (const QChar c : typed) {
        if (c == u'!' || c == u'%' || c == u'_')
            p += u'!';
        p += c;
    }
    return p + u'%';
}

// The search condition of a list: by number on the key column, else by last name.
QString searchCondition(const db::Dialect &sql, const QString &search, const QString &numberColumn,
                        db::Params &params)
{
    const QString typed = search.trimmed();
    if (typed.isEmpty())
        return {};
    params.push_back(beginsWith(typed));
    if (typed.at(0).isDigit())
        return QStringLiteral(" AND ") + numberColumn + QStringLiteral(" LIKE ? ESCAPE '!'");
    return QStringLiteral(" AND ") + sql.ciLike(QStringLiteral("m.LastName"), QStringLiteral("?")) +
           QStringLiteral(" ESCAPE '!'");
}

QString sexCondition(int sex, db::Params &params)
{
    if (sex != 2 && sex != 3)
        return {};
    params.push_back(sex == 2 ? QStringLiteral("M") : QStringLiteral("F"));
    return QStringLiteral(" AND m.Sex = ?");
}

const QString kNameColumns = QStringLiteral("m.LastName, m.FirstName, m.MiddleName");

} // namespace

ClaimRecord::ClaimRecord() : DataComponent({QStringLiteral("Medicare.tbMedPatient")}) {}

// Output columns: "Name" is the patient's name from the name columns, "@X"
// the date of column X as "mm/dd/yyyy", any other the text of that column.
db::Recordset ClaimRecord::patientRows(const QString &statement, const db::Params &params, const QStringList &columns)
{
    db::Recordset rs = db().query(statement, params);
    std::vector<db::Row> rows;
    rows.reserve(static_cast<size_t>(rs.recordCount()));
    for (; !rs.eof(); rs.moveNext()) {
        db::Row row;
        row.reserve(columns.size());
        for (const QString &c : columns) {
            if (c == QLatin1String("Name")) {
                row.append(listName(rs));
            } else if (c.startsWith(u'@')) {
                const QDateTime at = rs.dateTime(c.mid(1));
                row.append(at.isValid() ? fmt::formatDate(at, QStringLiteral("mm/dd/yyyy")) : QString());
            } else {
                row.append(rs.text(c));
            }
        }
        rows.push_back(std::move(row));
    }
    return {{}, std::move(rows)};
}

db::Recordset ClaimRecord::SearchInPatients(const QString &search)
{
    db::Params params;
    const QString sql = QStringLiteral("SELECT ") + kNameColumns +
                        QStringLiteral(", p.AdmDate, p.DcrDate, p.AccountNum, p.IDNum "
                                       "FROM Patient_Data.tbPatient p "
                                       "LEFT JOIN Patient_Data.tbMaster m ON m.hospnum = p.HospNum "
                                       "WHERE p.DcrDate IS NULL") +
                        searchCondition(db().sql(), search, QStringLiteral("p.IDNum"), params) +
                        QStringLiteral(" ORDER BY m.LastName, m.FirstName, p.IDNum");
    db::Recordset rows = patientRows(sql, params, {QStringLiteral("Name"), QStringLiteral("@AdmDate"),
                                                   QStringLiteral("@DcrDate"), QStringLiteral("AccountNum"),
                                                   QStringLiteral("IDNum")});
    return {{QStringLiteral("PatientName"), QStringLiteral("Admitted"), QStringLiteral("Discharged"),
             QStringLiteral("AccountNum"), QStringLiteral("IDNum")},
            rows.rows()};
}

db::Recordset ClaimRecord::SearchOutPatients(const QString &search, int registration, int sex)
{
    // Registered today is current; the server's day decides.
    db::Params params{QDateTime(db().serverNow().date(), QTime(0, 0))};
    const QString registered = registration == 2 ? QStringLiteral("v.AdmDate < ?") : QStringLiteral("v.AdmDate >= ?");
    const QString sexFilter = sexCondition(sex, params);
    const QString sql = QStringLiteral("SELECT ") + kNameColumns +
                        QStringLiteral(", v.IDNum, v.AccountNum, m.BirthDate "
                                       "FROM Patient_Data.tbOutPatient v "
                                       "LEFT JOIN Patient_Data.tbMaster m ON m.hospnum = v.HospNum WHERE ") +
                        registered + sexFilter + searchCondition(db().sql(), search, QStringLiteral("v.IDNum"), params) +
                        QStringLiteral(" ORDER BY m.LastName, m.FirstName, v.IDNum");
    db::Recordset rows = patientRows(sql, params, {QStringLiteral("Name"), QStringLiteral("IDNum"),
                                                   QStringLiteral("AccountNum"), QStringLiteral("@BirthDate")});
    return {{QStringLiteral("PatientName"), QStringLiteral("IDNum"), QStringLiteral("AccountNum"),
             QStringLiteral("BirthDate")},
            rows.rows()};
}

db::Recordset ClaimRecord::SearchDischarged(const QString &search, int sex)
{
    db::Params params;
    const QString sexFilter = sexCondition(sex, params);
    const QString sql =
        QStringLiteral("SELECT x.LastName, x.FirstName, x.MiddleName, x.BirthDate, x.HospNum, x.IDNum FROM ("
                       "SELECT m.LastName, m.FirstName, m.MiddleName, m.BirthDate, p.HospNum, p.IDNum, "
                       "ROW_NUMBER() OVER (PARTITION BY p.HospNum ORDER BY p.DcrDate DESC, p.IDNum DESC) AS latest "
                       "FROM Patient_Data.tbPatient p "
                       "LEFT JOIN Patient_Data.tbMaster m ON m.hospnum = p.HospNum "
                       "WHERE p.DcrDate IS NOT NULL") +
        sexFilter + searchCondition(db().sql(), search, QStringLiteral("p.HospNum"), params) +
        QStringLiteral(") x WHERE x.latest = 1 ORDER BY x.LastName, x.FirstName, x.HospNum");
    db::Recordset rows = patientRows(sql, params, {QStringLiteral("Name"), QStringLiteral("@BirthDate"),
                                                   QStringLiteral("HospNum"), QStringLiteral("IDNum")});
    return {{QStringLiteral("PatientName"), QStringLiteral("BirthDate"), QStringLiteral("HospNum"),
             QStringLiteral("IDNum")},
            rows.rows()};
}

db::Recordset ClaimRecord::SearchReceivables(const QString &hospNum)
{
    const QString sql = QStringLiteral("SELECT ") + kNameColumns +
                        QStringLiteral(", p.DcrDate, p.AccountNum, p.IDNum "
                                       "FROM Patient_Data.tbPatient p "
                                       "LEFT JOIN Patient_Data.tbMaster m ON m.hospnum = p.HospNum "
                                       "WHERE p.HospNum = ? AND p.DcrDate IS NOT NULL "
                                       "ORDER BY p.DcrDate DESC, p.IDNum DESC");
    db::Recordset rows = patientRows(sql, {hospNum}, {QStringLiteral("Name"), QStringLiteral("@DcrDate"),
                                                      QStringLiteral("AccountNum"), QStringLiteral("IDNum")});
    return {{QStringLiteral("PatientName"), QStringLiteral("Discharged"), QStringLiteral("AccountNum"),
             QStringLiteral("IDNum")},
            rows.rows()};
}

bool ClaimRecord::LoadClaim(const QString &idNum)
{
    Diagnoses.List.clear();
    IDNum.clear();
    HospNum.clear();
    const db::Recordset header =
        db().query(QStringLiteral("SELECT IDNum, HospNum FROM Medicare.tbMedPatient WHERE IDNum = ?"), {idNum});
    if (header.isEmpty())
        return false;
    IDNum = header.text(QStringLiteral("IDNum"));
    HospNum = header.text(QStringLiteral("HospNum"));
    db::Recordset diagnoses = db().query(
        QStringLiteral("SELECT DiagID FROM Medicare.tbMedDiagnosis WHERE IDNum = ? ORDER BY DiagID"), {idNum});
    for (; !diagnoses.eof(); diagnoses.moveNext())
        Diagnoses.List.Add(static_cast<int>(diagnoses.integer(QStringLiteral("DiagID"))), {}, {});
    return true;
}

void ClaimRecord::DiagnosisList::Add(int position, const QString &code, const QString &description)
{
    rows_.push_back({position, code, description});
}

void ClaimRecord::UpdateClaimUser(const QString &idNum, const QString &employeeCode)
{
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET UpdateUserID = ? WHERE IDNum = ?"),
                 {employeeCode, idNum});
}

void ClaimRecord::ComputationObject::Prepare(const QString &idNum, const QString &userId)
{
    IDNum = idNum;
    UserID = userId;
    PatientType = 0;
    RoomBoard = Drugs = Others = ORFee = num::Currency();
    loaded_ = false;
}

bool ClaimRecord::ComputationObject::Load(const QString &idNum, const QString &userId, int patientType)
{
    const db::Recordset rs = owner_.db().query(
        QStringLiteral("SELECT MedRoomBoard, MedDrug, MedOthers, MedOR FROM Medicare.tbMedActual WHERE IDNum = ?"),
        {idNum});
    IDNum = idNum;
    UserID = userId;
    PatientType = patientType;
    loaded_ = !rs.isEmpty();
    if (!loaded_)
        return false;
    RoomBoard = rs.money(QStringLiteral("MedRoomBoard"));
    Drugs = rs.money(QStringLiteral("MedDrug"));
    Others = rs.money(QStringLiteral("MedOthers"));
    ORFee = rs.money(QStringLiteral("MedOR"));
    return true;
}

} // namespace cd
