#include "platform/components/MembershipTypes.h"

namespace cd {

MembershipTypes::MembershipTypes() : DataComponent({QStringLiteral("Medicare.tbmedtype")}) {}

} // namespace cd
