#include "platform/components/EmployerList.h"

namespace cd {

EmployerList::EmployerList() : DataComponent({QStringLiteral("Medicare.tbMedEmployer")}) {}

QString EmployerList::ShowList()
{
    (void)db(); // a list not connected refuses, as its look-ups do
    return pickedCode(Picker, {QStringLiteral("Employers"),
                               QStringLiteral("SELECT COALESCE(EmployerName, '') AS Employer, EmployerNum "
                                              "FROM Medicare.tbMedEmployer ORDER BY EmployerName, EmployerNum"),
                               QString()});
}

} // namespace cd
