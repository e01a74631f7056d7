#pragma once
// The build files component: the hospital's charge classification and
// revenue codes.
#include "platform/components/DataComponent.h"

namespace cd {

class BuildFiles : public DataComponent {
public:
    BuildFiles();
};

} // namespace cd
