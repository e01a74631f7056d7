#pragma once
// The membership type component: the insurer's membership types and the old
// schedule's rates.
#include "platform/components/DataComponent.h"

namespace cd {

class MembershipTypes : public DataComponent {
public:
    MembershipTypes();
};

} // namespace cd
