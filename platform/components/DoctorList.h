#pragma once
// The doctor list component: the hospital's doctors, for picking.
#include "platform/components/DataComponent.h"
#include "platform/components/ListPicker.h"

namespace cd {

class DoctorList : public DataComponent {
public:
    DoctorList();

    // Lists the doctors whose code or last name begins with the filter (any
    // letter case; an empty filter lists them all), by name. Answers the
    // doctor code chosen, "" when none was.
    QString ShowList(const QString &filter);

    ListPicker Picker;
};

} // namespace cd
