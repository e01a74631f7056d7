#pragma once
// The doctor component: one doctor's data and accreditation.
#include "platform/components/DataComponent.h"

#include <QString>

namespace cd {

class DoctorComponent : public DataComponent {
public:
    DoctorComponent();

    // Makes the doctor of that code the current one; false when the build
    // file has no such doctor, and the current doctor is then no doctor
    // (every member empty), so that nothing of the doctor before is read.
    bool LoadDoctor(const QString &doctorCode);

    QString DoctorCode;
    // "LASTNAME, FIRSTNAME MIDDLENAME", parts trimmed, empty parts left out.
    QString DoctorName;
    QString DoctorNumber1; // the accreditation number with the insurer
    QString DoctorNumber2; // the tax identification number
};

} // namespace cd
