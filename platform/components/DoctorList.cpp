/*
 * Offers the doctors for picking and returns what pickedCode answers. ShowList calls db() just for
 * its exception, then passes on a title, a statement and the trimmed filter.
 */
#include "platform/components/DoctorList.h"

namespace cd {

DoctorList::DoctorList() : DataComponent({QStringLiteral("Build_File.tbcoDoctor")}) {}

QString DoctorList::ShowList(const QString &filter)
{
    (void)db(); // a list not connected refuses, as its look-ups do
    // The filter matches the start of the doctor code or last name, letter case aside: "cr" finds
    // CRUZ.
    return pickedCode(Picker,
                      {QStringLiteral("Doctors"),
                       QStringLiteral("SELECT RTRIM(COALESCE(LastName, '') || ', ' || COALESCE(FirstName, '') || ' ' || "
                                      "COALESCE(MiddleName, '')) AS Doctor, DoctorID FROM Build_File.tbcoDoctor "
                                      "WHERE UPPER(DoctorID) LIKE UPPER('##%') OR UPPER(LastName) LIKE UPPER('##%') "
                                      "ORDER BY LastName, FirstName, DoctorID"),
                       filter.trimmed()});
}

} // namespace cd
