#include "platform/components/EmployerList.h"

namespace cd {

EmployerList::EmployerList() : DataComponent({QStringLiteral("Medicare.tbMedEmployer")}) {}

} // namespace cd
