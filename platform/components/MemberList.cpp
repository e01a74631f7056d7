#include "platform/components/MemberList.h"

namespace cd {

MemberList::MemberList() : DataComponent({QStringLiteral("Medicare.tbMedMember")}) {}

} // namespace cd
