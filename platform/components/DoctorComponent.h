#pragma once
// The doctor component: one doctor's data and accreditation.
#include "platform/components/DataComponent.h"

namespace cd {

class DoctorComponent : public DataComponent {
public:
    DoctorComponent();
};

} // namespace cd
