#pragma once
// The membership type component: the insurer's membership types and the old
// schedule's rates.
#include "platform/components/DataComponent.h"

#include <QStringList>

namespace cd {

class MembershipTypes : public DataComponent {
public:
    MembershipTypes();

    // The descriptions of the membership types in the component's order, the
    // order of their codes: position 1 is the first. Lists that take a type
    // by its position here (the Posted list's filter) rely on that order.
    QStringList MemberTypes();
};

} // namespace cd
