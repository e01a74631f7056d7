#include "platform/components/ZipCodeComponent.h"

namespace cd {

ZipCodeComponent::ZipCodeComponent() : DataComponent({}) {}

} // namespace cd
