#pragma once
// The member list component: lists and searches of the insurer's members.
#include "platform/components/DataComponent.h"

namespace cd {

class MemberList : public DataComponent {
public:
    MemberList();
};

} // namespace cd
