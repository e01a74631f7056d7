#include "platform/components/PatientComponent.h"

#include "platform/db/DbError.h"

namespace cd {

PatientComponent::PatientComponent()
    : DataComponent({QStringLiteral("Patient_Data.tbPatient"), QStringLiteral("Patient_Data.tbOutPatient")})
{
}

void PatientComponent::OpenConnection(const ConnectionSource &source)
{
    open_ = InitConnection(source);
}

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

std::optional<PatientStay> openStay(db::Database &db, const QString &table, const QString &idNum)
{
    const db::Recordset rs = db.query(QStringLiteral("SELECT s.IDNum, s.HospNum, s.AdmDate, s.AccountNum, m.LastName, "
                                                     "m.FirstName, m.MiddleName FROM %1 s LEFT JOIN Patient_Data.tbMaster m "
                                                     "ON m.hospnum = s.HospNum WHERE s.IDNum = ?")
                                          .arg(table) +
                                          db.sql().limit(1),
                                      {idNum});
    if (rs.isEmpty())
        return std::nullopt;
    return PatientStay{rs.text(QStringLiteral("IDNum")),     rs.text(QStringLiteral("HospNum")),
                       rs.text(QStringLiteral("LastName")),  rs.text(QStringLiteral("FirstName")),
                       rs.text(QStringLiteral("MiddleName")), rs.dateTime(QStringLiteral("AdmDate")),
                       {rs.text(QStringLiteral("AccountNum"))}};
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
    record_ = stay.value_or(PatientStay{});
    return stay.has_value();
}

} // namespace cd
