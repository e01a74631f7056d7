#pragma once
// The patient component: admissions and out-patient visits. Its connect step
// is OpenConnection; it counts as connected while ActiveConnection is set.
#include "platform/components/DataComponent.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace cd {

// An admission or out-patient visit as the component opens it, with its
// patient's name.
struct PatientStay {
    QString IDNumber;
    QString HospitalNumber;
    QString LastName;
    QString FirstName;
    QString MiddleName;
    QDateTime AdmissionDate; // invalid when not set
};

class PatientComponent : public DataComponent {
public:
    PatientComponent();

    void OpenConnection(const ConnectionSource &source);
    // The connection it works on; nullptr when not connected.
    db::Database *ActiveConnection() const;
    void CloseConnection();

    // The admission (clsAdmission.OpenAdmission) or the out-patient visit
    // (clsOutPatient.OpenOutPatient) of a key; nothing when there is none.
    std::optional<PatientStay> OpenAdmission(const QString &idNum) const;
    std::optional<PatientStay> OpenOutPatient(const QString &idNum) const;

private:
    bool open_ = false;
};

} // namespace cd
