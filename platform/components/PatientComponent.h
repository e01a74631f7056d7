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
    // The company account of the stay ("" without one).
    struct AccountObject {
        QString Company;
    } Account;
};

class PatientComponent;

// An admission or visit object of the component: it holds the record it
// opened last until its next opening; an opening that finds nothing leaves
// it empty, so that nothing of another claim is read from it.
class StayObject {
public:
    StayObject(const PatientComponent &owner, bool visit) : owner_(owner), visit_(visit) {}
    const PatientStay &record() const { return record_; }
    QString IDNumber() const { return record_.IDNumber; }
    QString HospitalNumber() const { return record_.HospitalNumber; }

protected:
    bool open(const QString &idNum);

private:
    const PatientComponent &owner_;
    bool visit_;
    PatientStay record_;
};

struct AdmissionObject : StayObject {
    explicit AdmissionObject(const PatientComponent &owner) : StayObject(owner, false) {}
    bool OpenAdmission(const QString &idNum) { return open(idNum); }
};

struct OutPatientObject : StayObject {
    explicit OutPatientObject(const PatientComponent &owner) : StayObject(owner, true) {}
    bool OpenOutPatient(const QString &idNum) { return open(idNum); }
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

    // clsAdmission and clsOutPatient: the stay each opened last.
    AdmissionObject clsAdmission{*this};
    OutPatientObject clsOutPatient{*this};

private:
    bool open_ = false;
};

} // namespace cd
