#pragma once
// The claim record component: a claim's header by IDNum and the patients of
// the main window's lists.
//
// The lists match a search text as it stands (a bound value): a text whose
// first character after blanks is a digit looks for numbers beginning with
// it (the admission, visit or hospital number the list shows), any other
// text for last names beginning with it, without regard to case; an empty
// text lists every patient of the list. Dates come as "mm/dd/yyyy".
#include "platform/components/DataComponent.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/num/Currency.h"

#include <QString>
#include <vector>

namespace cd {

class ClaimRecord : public DataComponent {
public:
    ClaimRecord();

    // Current in-patients (not discharged): PatientName, Admitted,
    // Discharged, AccountNum, IDNum.
    db::Recordset SearchInPatients(const QString &search);
    // Out-patient visits registered today (registration 1) or before (2), of
    // either sex (1), males (2) or females (3): PatientName, IDNum,
    // AccountNum, BirthDate.
    db::Recordset SearchOutPatients(const QString &search, int registration, int sex);
    // Patients with a discharged admission, with the latest one:
    // PatientName, BirthDate, HospNum, IDNum. A number searches hospital numbers.
    db::Recordset SearchDischarged(const QString &search, int sex);
    // A patient's discharged admissions, the latest first: PatientName,
    // Discharged, AccountNum, IDNum (the claim key is column 3).
    db::Recordset SearchReceivables(const QString &hospNum);

    // The statement of a list and how its rows become the list's columns:
    // each source is "Name" (the patient's name from the name columns), "@X"
    // (the date of column X as "mm/dd/yyyy") or a column read as text.
    struct ListQuery {
        QString sql;
        db::Params params;
        QStringList sources;
        QStringList columns;
    };
    static ListQuery inPatientsQuery(const db::Dialect &sql, const QString &search);
    static ListQuery outPatientsQuery(const db::Dialect &sql, const QString &search, int registration, int sex,
                                      const QDate &today);
    static ListQuery dischargedQuery(const db::Dialect &sql, const QString &search, int sex);
    static ListQuery receivablesQuery(const QString &hospNum);

    // Loads a claim's header and diagnoses; false when the claim has no header.
    bool LoadClaim(const QString &idNum);
    // The claim loaded last (empty before any).
    QString IDNum;
    QString HospNum;

    struct Diagnosis {
        int position = 0;
        QString code;
        QString description;
    };
    class DiagnosisList {
    public:
        int count() const { return static_cast<int>(rows_.size()); }
        const Diagnosis &item(int index) const { return rows_.at(static_cast<size_t>(index)); }
        void Add(int position, const QString &code, const QString &description);
        void clear() { rows_.clear(); }

    private:
        std::vector<Diagnosis> rows_;
    };
    // The loaded claim's diagnoses, by their numbers.
    struct DiagnosesObject {
        DiagnosisList List;
    } Diagnoses;

    // Records the user who last printed or changed the claim.
    void UpdateClaimUser(const QString &idNum, const QString &employeeCode);

    // The saved computation of a claim, for Parts 3 and 4.
    class ComputationObject {
    public:
        explicit ComputationObject(ClaimRecord &owner) : owner_(owner) {}
        // Forgets the computation held, so that nothing of another claim is printed.
        void Prepare(const QString &idNum, const QString &userId);
        // Reads the claim's saved computation; false when it has none.
        // Patient type 1 in-patient, 2 out-patient.
        bool Load(const QString &idNum, const QString &userId, int patientType);

        QString IDNum;
        QString UserID;
        int PatientType = 0;
        num::Currency RoomBoard, Drugs, Others, ORFee;
        bool isLoaded() const { return loaded_; }

    private:
        ClaimRecord &owner_;
        bool loaded_ = false;
    } Computation{*this};

    // The signatory last chosen in the signatories window.
    struct SignatoryObject {
        QString SignatoryName;
        QString OfficialCapacity;
    } Signatory;

private:
    db::Recordset run(const ListQuery &query);
};

} // namespace cd
