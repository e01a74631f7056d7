#pragma once
// The doctor list component: lists and searches of the hospital's doctors.
#include "platform/components/DataComponent.h"

namespace cd {

class DoctorList : public DataComponent {
public:
    DoctorList();
};

} // namespace cd
