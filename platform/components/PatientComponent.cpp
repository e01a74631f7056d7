/*
 * Opens an admission or an out-patient visit by its key and gathers the stay, its patient and, for
 * an admission, the diagnosis and doctor into one PatientStay. Both public openings go through
 * openStay and differ in the table they name. StayObject::open calls one of them on its owner and
 * keeps the result as its record, so the component must outlive the objects that refer to it. The
 * open_ flag matters to ActiveConnection alone; the openings go straight to db().
 */
#include "platform/components/PatientComponent.h"

#include "platform/db/DbError.h"
#include "platform/fmt/DateText.h"

namespace cd {

PatientComponent::PatientComponent()
    : DataComponent({QStringLiteral("Patient_Data.tbPatient"), QStringLiteral("Patient_Data.tbOutPatient")})
{
}

void PatientComponent::OpenConnection(const ConnectionSource &source)
{
    open_ = InitConnection(source);
}

// Needs both a successful OpenConnection and a db() that answers; the error db() throws is turned
// into nullptr, so a caller can test for a connection without catching.
db::Database *PatientComponent::ActiveConnection() const
{
    if (!open_)
        return nullptr;
    try {
        return &db();
    } catch (const db::DbError &) {
        return nullptr; // nobody is logged in
    }
}

void PatientComponent::CloseConnection()
{
    open_ = false;
}

namespace {

// The hospital keeps how an admission ended as 'E' expired or 'D'
// discharged; the component answers "4" and "1".
QString conditionCode(const QString &stored)
{
    // Every other text that is not empty counts as discharged: 'E' gives "4", 'D' gives "1", and
    // an empty one stays empty for a stay not yet ended.
    if (stored == u"E")
        return QStringLiteral("4");
    return stored.isEmpty() ? QString() : QStringLiteral("1");
}

// The table must be one of the two full names passed below: it goes into the statement as text,
// and comparing it decides whether the stay is read as an admission.
std::optional<PatientStay> openStay(db::Database &db, const QString &table, const QString &idNum)
{
    const bool admission = table == QLatin1String("Patient_Data.tbPatient");
    // The LEFT JOIN keeps a stay whose master row is missing. Condition and AttendingDoctor are
    // asked for on admissions only, so they may be read only after the admission test further
    // down.
    const db::Recordset rs = db.query(
        QStringLiteral("SELECT s.IDNum, s.HospNum, s.AdmDate, s.DcrDate, s.AccountNum, %1 m.LastName, m.FirstName, "
                       "m.MiddleName, m.Sex, m.BirthDate, m.SSSGSIS, m.HouseStreet, m.Barangay, m.ZipCode, "
                       "m.Province FROM %2 s LEFT JOIN Patient_Data.tbMaster m ON m.hospnum = s.HospNum "
                       "WHERE s.IDNum = ?")
                .arg(admission ? QStringLiteral("s.Condition, s.AttendingDoctor,") : QString(), table) +
            db.sql().limit(1),
        {idNum});
    if (rs.isEmpty())
        return std::nullopt;
    PatientStay stay;
    stay.IDNumber = rs.text(QStringLiteral("IDNum"));
    stay.HospitalNumber = rs.text(QStringLiteral("HospNum"));
    stay.LastName = rs.text(QStringLiteral("LastName"));
    stay.FirstName = rs.text(QStringLiteral("FirstName"));
    stay.MiddleName = rs.text(QStringLiteral("MiddleName"));
    stay.AdmissionDate = rs.dateTime(QStringLiteral("AdmDate"));
    stay.Account.Company = rs.text(QStringLiteral("AccountNum"));
    const QDateTime discharged = rs.dateTime(QStringLiteral("DcrDate"));
    // DischargeDate is valid either way, so "not discharged" must be tested against the zero date,
    // not with isValid(); AdmissionDate has no such replacement.
    stay.DischargeDate = discharged.isValid() ? discharged : QDateTime(fmt::zeroDate(), QTime(0, 0));
    stay.Sex = rs.text(QStringLiteral("Sex"));
    stay.Age = fmt::ageInYears(rs.dateTime(QStringLiteral("BirthDate")).date(), stay.AdmissionDate.date());
    stay.SSSGSIS = rs.text(QStringLiteral("SSSGSIS")).trimmed();
    stay.Address = {rs.text(QStringLiteral("HouseStreet")), rs.text(QStringLiteral("Barangay")),
                    rs.text(QStringLiteral("ZipCode")), rs.text(QStringLiteral("Province"))};
    // A visit ends here, with Condition, History and AttendingDoctor1 left empty.
    if (!admission)
        return stay;
    stay.Condition = conditionCode(rs.text(QStringLiteral("Condition")));
    const db::Recordset history = db.query(
        QStringLiteral("SELECT AdmDiagnosis FROM Patient_Data.tbPatientHistory WHERE IDNum = ?") + db.sql().limit(1),
        {idNum});
    if (!history.isEmpty())
        stay.History.AdmittingDiagnosis = history.text(QStringLiteral("AdmDiagnosis"));
    stay.AttendingDoctor1.code = rs.text(QStringLiteral("AttendingDoctor")).trimmed();
    if (stay.AttendingDoctor1.code.isEmpty())
        return stay;
    const db::Recordset doctor = db.query(QStringLiteral("SELECT LastName, FirstName, MiddleName FROM "
                                                         "Build_File.tbcoDoctor WHERE DoctorID = ?"),
                                          {stay.AttendingDoctor1.code});
    // A code without a doctor row is still answered, with CompleteName empty.
    if (!doctor.isEmpty())
        stay.AttendingDoctor1.CompleteName =
            listName(doctor.text(QStringLiteral("LastName")), doctor.text(QStringLiteral("FirstName")),
                     doctor.text(QStringLiteral("MiddleName")));
    return stay;
}

} // namespace

std::optional<PatientStay> PatientComponent::OpenAdmission(const QString &idNum) const
{
    return openStay(db(), QStringLiteral("Patient_Data.tbPatient"), idNum);
}

std::optional<PatientStay> PatientComponent::OpenOutPatient(const QString &idNum) const
{
    return openStay(db(), QStringLiteral("Patient_Data.tbOutPatient"), idNum);
}

bool StayObject::open(const QString &idNum)
{
    const std::optional<PatientStay> stay = visit_ ? owner_.OpenOutPatient(idNum) : owner_.OpenAdmission(idNum);
    // Replaced by an empty stay when nothing was found, so the record and the answer agree.
    record_ = stay.value_or(PatientStay{});
    return stay.has_value();
}

} // namespace cd
