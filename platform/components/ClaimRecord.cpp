#include "platform/components/ClaimRecord.h"

#include "platform/db/Database.h"
#include "platform/fmt/Format.h"

namespace cd {

namespace {

// "LASTNAME, FIRSTNAME MIDDLENAME" as the lists show a patient, parts trimmed
// and empty parts left out.
QString listName(const QString &lastName, const QString &firstName, const QString &middleName)
{
    const QString last = lastName.trimmed();
    const QString first = firstName.trimmed();
    const QString middle = middleName.trimmed();
    QString given = first;
    if (!middle.isEmpty())
        given = given.isEmpty() ? middle : given + u' ' + middle;
    if (last.isEmpty())
        return given;
    return given.isEmpty() ? last : last + QStringLiteral(", ") + given;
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

db::Recordset ClaimRecord::run(const ListQuery &query)
{
    db::Recordset rs = db().query(query.sql, query.params);
    // Each source's column, found once.
    enum Kind { Name, Day, Text };
    struct Source {
        Kind kind;
        int column;
    };
    std::vector<Source> sources;
    for (const QString &c : query.sources) {
        if (c == QLatin1String("Name"))
            sources.push_back({Name, -1});
        else if (c.startsWith(u'@'))
            sources.push_back({Day, rs.fieldIndex(c.mid(1))});
        else
            sources.push_back({Text, rs.fieldIndex(c)});
    }
    const int last = rs.fieldIndex(QStringLiteral("LastName"));
    const int first = rs.fieldIndex(QStringLiteral("FirstName"));
    const int middle = rs.fieldIndex(QStringLiteral("MiddleName"));
    std::vector<db::Row> rows;
    rows.reserve(static_cast<size_t>(rs.recordCount()));
    for (; !rs.eof(); rs.moveNext()) {
        db::Row row;
        row.reserve(static_cast<qsizetype>(sources.size()));
        for (const Source &s : sources) {
            switch (s.kind) {
            case Name:
                row.append(listName(rs.text(last), rs.text(first), rs.text(middle)));
                break;
            case Day: {
                const QDateTime at = rs.value(s.column).toDateTime();
                row.append(at.isValid() ? at.date().toString(QStringLiteral("MM/dd/yyyy")) : QString());
                break;
            }
            case Text:
                row.append(rs.text(s.column));
                break;
            }
        }
        rows.push_back(std::move(row));
    }
    return {query.columns, std::move(rows)};
}

ClaimRecord::ListQuery ClaimRecord::inPatientsQuery(const db::Dialect &dialect, const QString &search)
{
    ListQuery q;
    q.sql = QStringLiteral("SELECT ") + kNameColumns +
            QStringLiteral(", p.AdmDate, p.DcrDate, p.AccountNum, p.IDNum "
                           "FROM Patient_Data.tbPatient p "
                           "LEFT JOIN Patient_Data.tbMaster m ON m.hospnum = p.HospNum "
                           "WHERE p.DcrDate IS NULL") +
            searchCondition(dialect, search, QStringLiteral("p.IDNum"), q.params) +
            QStringLiteral(" ORDER BY m.LastName, m.FirstName, p.IDNum");
    q.sources = {QStringLiteral("Name"), QStringLiteral("@AdmDate"), QStringLiteral("@DcrDate"),
                 QStringLiteral("AccountNum"), QStringLiteral("IDNum")};
    q.columns = {QStringLiteral("PatientName"), QStringLiteral("Admitted"), QStringLiteral("Discharged"),
                 QStringLiteral("AccountNum"), QStringLiteral("IDNum")};
    return q;
}

ClaimRecord::ListQuery ClaimRecord::outPatientsQuery(const db::Dialect &dialect, const QString &search,
                                                      int registration, int sex, const QDate &today)
{
    // Registered today is current; the server's day decides.
    ListQuery q;
    q.params = {QDateTime(today, QTime(0, 0))};
    const QString registered = registration == 2 ? QStringLiteral("v.AdmDate < ?") : QStringLiteral("v.AdmDate >= ?");
    const QString sexFilter = sexCondition(sex, q.params);
    q.sql = QStringLiteral("SELECT ") + kNameColumns +
            QStringLiteral(", v.IDNum, v.AccountNum, m.BirthDate "
                           "FROM Patient_Data.tbOutPatient v "
                           "LEFT JOIN Patient_Data.tbMaster m ON m.hospnum = v.HospNum WHERE ") +
            registered + sexFilter + searchCondition(dialect, search, QStringLiteral("v.IDNum"), q.params) +
            QStringLiteral(" ORDER BY m.LastName, m.FirstName, v.IDNum");
    q.sources = {QStringLiteral("Name"), QStringLiteral("IDNum"), QStringLiteral("AccountNum"),
                 QStringLiteral("@BirthDate")};
    q.columns = {QStringLiteral("PatientName"), QStringLiteral("IDNum"), QStringLiteral("AccountNum"),
                 QStringLiteral("BirthDate")};
    return q;
}

ClaimRecord::ListQuery ClaimRecord::dischargedQuery(const db::Dialect &dialect, const QString &search, int sex)
{
    ListQuery q;
    const QString sexFilter = sexCondition(sex, q.params);
    q.sql = QStringLiteral("SELECT x.LastName, x.FirstName, x.MiddleName, x.BirthDate, x.HospNum, x.IDNum FROM ("
                           "SELECT m.LastName, m.FirstName, m.MiddleName, m.BirthDate, p.HospNum, p.IDNum, "
                           "ROW_NUMBER() OVER (PARTITION BY p.HospNum ORDER BY p.DcrDate DESC, p.IDNum DESC) AS latest "
                           "FROM Patient_Data.tbPatient p "
                           "LEFT JOIN Patient_Data.tbMaster m ON m.hospnum = p.HospNum "
                           "WHERE p.DcrDate IS NOT NULL") +
            sexFilter + searchCondition(dialect, search, QStringLiteral("p.HospNum"), q.params) +
            QStringLiteral(") x WHERE x.latest = 1 ORDER BY x.LastName, x.FirstName, x.HospNum");
    q.sources = {QStringLiteral("Name"), QStringLiteral("@BirthDate"), QStringLiteral("HospNum"), QStringLiteral("IDNum")};
    q.columns = {QStringLiteral("PatientName"), QStringLiteral("BirthDate"), QStringLiteral("HospNum"),
                 QStringLiteral("IDNum")};
    return q;
}

ClaimRecord::ListQuery ClaimRecord::receivablesQuery(const QString &hospNum)
{
    ListQuery q;
    q.sql = QStringLiteral("SELECT ") + kNameColumns +
            QStringLiteral(", p.DcrDate, p.AccountNum, p.IDNum "
                           "FROM Patient_Data.tbPatient p "
                           "LEFT JOIN Patient_Data.tbMaster m ON m.hospnum = p.HospNum "
                           "WHERE p.HospNum = ? AND p.DcrDate IS NOT NULL "
                           "ORDER BY p.DcrDate DESC, p.IDNum DESC");
    q.params = {hospNum};
    q.sources = {QStringLiteral("Name"), QStringLiteral("@DcrDate"), QStringLiteral("AccountNum"), QStringLiteral("IDNum")};
    q.columns = {QStringLiteral("PatientName"), QStringLiteral("Discharged"), QStringLiteral("AccountNum"),
                 QStringLiteral("IDNum")};
    return q;
}

db::Recordset ClaimRecord::SearchInPatients(const QString &search)
{
    return run(inPatientsQuery(db().sql(), search));
}

db::Recordset ClaimRecord::SearchOutPatients(const QString &search, int registration, int sex)
{
    return run(outPatientsQuery(db().sql(), search, registration, sex, db().serverNow().date()));
}

db::Recordset ClaimRecord::SearchDischarged(const QString &search, int sex)
{
    return run(dischargedQuery(db().sql(), search, sex));
}

db::Recordset ClaimRecord::SearchReceivables(const QString &hospNum)
{
    return run(receivablesQuery(hospNum));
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
