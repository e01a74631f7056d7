#pragma once
// The employer list component: members' employers, for picking.
#include "platform/components/DataComponent.h"
#include "platform/components/ListPicker.h"

namespace cd {

class EmployerList : public DataComponent {
public:
    EmployerList();

    // Lists every employer by name. Answers the employer number chosen, ""
    // when none was.
    QString ShowList();

    ListPicker Picker;
};

} // namespace cd
