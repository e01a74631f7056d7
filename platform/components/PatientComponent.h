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
    // The discharge; the zero date (12/30/1899) while not discharged.
    QDateTime DischargeDate;
    // The patient: "F" or "M", whole years on the day of admission ("" when
    // the birth date is unknown), the SSS or GSIS number, the address.
    QString Sex;
    QString Age;
    QString SSSGSIS;
    struct AddressObject {
        QString HouseStreet;
        QString Barangay;
        QString ZipCode;
        QString Province;
    } Address;
    // An admission's only: how it ended ("4" expired, "1" discharged, ""
    // not yet), the admitting diagnosis of its history, and the attending
    // doctor (code and "LASTNAME, FIRSTNAME MIDDLENAME").
    QString Condition;
    struct HistoryObject {
        QString AdmittingDiagnosis;
    } History;
    struct DoctorObject {
        QString code;
        QString CompleteName;
    } AttendingDoctor1;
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
    bool OpenAdmission(const QString &idNum) { return Found = open(idNum); }
    // The last opening found the admission.
    bool Found = false;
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
