#pragma once
// The employer list component: lists and searches of members' employers.
#include "platform/components/DataComponent.h"

namespace cd {

class EmployerList : public DataComponent {
public:
    EmployerList();
};

} // namespace cd
