/*
 * Keeps one current doctor, read by code from the doctor table. LoadDoctor empties the fields,
 * runs its query through the source that InitConnection stored, and refills them from the row
 * found. InitConnection therefore has to succeed first, or db() throws.
 */
#include "platform/components/DoctorComponent.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace cd {

DoctorComponent::DoctorComponent() : DataComponent({QStringLiteral("Build_File.tbcoDoctor")}) {}

bool DoctorComponent::LoadDoctor(const QString &doctorCode)
{
    // Cleared before the query, so that a look-up that throws also leaves no earlier doctor
    // behind.
    DoctorCode.clear();
    DoctorName.clear();
    DoctorNumber1.clear();
    DoctorNumber2.clear();
    const db::Recordset rs = db().query(QStringLiteral("SELECT DoctorID, LastName, FirstName, MiddleName, "
                                                       "PhilHealthNum, TIN FROM Build_File.tbcoDoctor "
                                                       "WHERE DoctorID = ?"),
                                        {doctorCode});
    if (rs.isEmpty())
        return false;
    DoctorCode = rs.text(QStringLiteral("DoctorID"));
    DoctorName = listName(rs.text(QStringLiteral("LastName")), rs.text(QStringLiteral("FirstName")),
                          rs.text(QStringLiteral("MiddleName")));
    DoctorNumber1 = rs.text(QStringLiteral("PhilHealthNum"));
    DoctorNumber2 = rs.text(QStringLiteral("TIN"));
    return true;
}

} // namespace cd
