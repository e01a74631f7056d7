#include "platform/components/DoctorList.h"

namespace cd {

DoctorList::DoctorList() : DataComponent({QStringLiteral("Build_File.tbcoDoctor")}) {}

} // namespace cd
