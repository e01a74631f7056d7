#pragma once
// The relative value scale component: procedure codes and their values.
#include "platform/components/DataComponent.h"

namespace cd {

class RelativeValueScale : public DataComponent {
public:
    RelativeValueScale();
};

} // namespace cd
