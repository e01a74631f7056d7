#include "platform/components/DoctorComponent.h"

namespace cd {

DoctorComponent::DoctorComponent() : DataComponent({QStringLiteral("Build_File.tbcoDoctor")}) {}

} // namespace cd
