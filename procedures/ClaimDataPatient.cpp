// The claim data's procedures of the claim header's footer remarks and of
// the patient of a claim as Claim Form 1 shows it.
#include "platform/db/DbError.h"
#include "platform/db/Procedures.h"
#include "platform/fmt/DateText.h"
#include "procedures/SharedServicesSupport.h"

// The claim's footer remarks ("" when none was saved); no row for a claim
// without a header.
CLAIMSDESK_READING_PROCEDURE(Medic_SearchFooterRemarks)
{
    return call.db.query(QStringLiteral("SELECT COALESCE(FooterRemarks, '') AS FooterRemarks "
                                        "FROM Medicare.tbMedPatient WHERE IDNum = ?"),
                         {call.text(0).trimmed()});
}

// Stores the claim's footer remarks, trimmed. The claim must have its
// header already (the claim record's save writes it first): remarks of a
// claim without one would be lost, so that is an error.
CLAIMSDESK_PROCEDURE(Medic_SaveFooterRemarks)
{
    const QString key = call.text(0).trimmed();
    if (call.db.execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET FooterRemarks = ? WHERE IDNum = ?"),
                        {call.text(1).trimmed(), key}) == 0)
        throw cd::db::DbError(QStringLiteral("The claim %1 has no saved header.").arg(key));
    return {};
}

// The patient of an admission or visit: name, confinement period
// ("mm/dd/yyyy-mm/dd/yyyy", the second date empty while admitted), hospital
// number, key, birth date ("mm/dd/yyyy", "" when unknown), age in whole
// years on the admission day, room and admitting membership type.
CLAIMSDESK_READING_PROCEDURE(Medic_GetForm1PatientInfo)
{
    using namespace cd;
    const QString key = call.text(0).trimmed();
    const bool admission = shared::patientTable(key) == QLatin1String("Patient_Data.tbPatient");
    const db::Recordset rs = call.db.query(
        QStringLiteral("SELECT a.IDNum, a.HospNum, a.AdmDate, a.DcrDate, a.Kelmundo, %1 AS RoomID, "
                       "m.LastName, m.FirstName, m.MiddleName, m.BirthDate "
                       "FROM %2 a LEFT JOIN Patient_Data.tbMaster m ON m.hospnum = a.HospNum WHERE a.IDNum = ?")
            .arg(admission ? QStringLiteral("a.RoomID") : QStringLiteral("''"), shared::patientTable(key)),
        {key});
    if (rs.isEmpty())
        return {};
    const QDate admitted = rs.dateTime(QStringLiteral("AdmDate")).date();
    const QDate birth = rs.dateTime(QStringLiteral("BirthDate")).date();
    return db::Recordset(
        {QStringLiteral("Patient Name"), QStringLiteral("Confinement"), QStringLiteral("HospNum"), QStringLiteral("IdNum"),
         QStringLiteral("BirthDate"), QStringLiteral("Age"), QStringLiteral("RoomID"), QStringLiteral("Kelmundo")},
        {db::Row{shared::personName(rs.text(QStringLiteral("LastName")), rs.text(QStringLiteral("FirstName")),
                                    rs.text(QStringLiteral("MiddleName"))),
                 shared::dayText(admitted) + u'-' + shared::dayText(rs.dateTime(QStringLiteral("DcrDate")).date()),
                 rs.text(QStringLiteral("HospNum")), rs.text(QStringLiteral("IDNum")), shared::dayText(birth),
                 fmt::ageInYears(birth, admitted), rs.text(QStringLiteral("RoomID")),
                 rs.text(QStringLiteral("Kelmundo"))}});
}
