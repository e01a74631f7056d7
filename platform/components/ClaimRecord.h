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
#include "platform/components/PaymentOrder.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/num/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <optional>
#include <vector>

namespace cd {

// The records keep an employer's name, address and contact number by the
// employer's number: a number (blanks aside) opens them to the clerk;
// without one a save would have nowhere to store them.
bool employerDetailsOpen(const QString &employerNumber);
// The number an employer is kept by, as the look-up and every save read the
// number typed: blanks around it aside.
QString employerKey(const QString &typed);
// The number a member is kept by, as the look-ups, the windows' marks and
// every save read the number typed or pasted: blanks around it aside, so
// that a number with a blank finds the member whose row the save writes.
QString memberKey(const QString &typed);
// A member number as a record that names a member is matched with his (the
// deletion's look-up of what still names him): every blank gone, as the
// member box's keys leave a number typed or pasted with blanks inside it,
// and its dashes aside, as older records write some numbers with dashes.
QString memberMatchKey(const QString &number);
// The same of a column, in SQL (an index of that form serves each column
// that names a member). A tab or line break stored inside a number is left
// as it is there.
QString memberMatchKeyOf(const QString &column);
// A member number that names no member: a blank (a tab, a line break) inside
// it, once those around it are read away. Claim Form 1 and the entry windows
// refuse it alike, in Claim Form 1's words (kInvalidMemberNumber); none
// where the number stands.
std::optional<QString> memberNumberRefusal(const QString &typed);
inline const QString kInvalidMemberNumber = QStringLiteral("Invalid PHIC Number!");
// Details given (blanks aside) without the number they are kept by, which a
// save would drop: every save refuses them (kEmployerNumberNeeded).
bool employerDetailsStranded(const QString &employerNumber, const QStringList &details);
inline const QString kEmployerNumberNeeded =
    QStringLiteral("Employer # is required to save the employer's name, address and contact number.");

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

    // ------------------------------------------------------------------
    // The claim held: one at a time, from LoadClaim (or a new claim the
    // entry window transfers into it) until the next load.
    //
    // Texts are kept and stored as given (a quote is stored as a quote).
    // Dates: AdmissionDate is a date-time. DischargeDate is text: for an
    // admission (a key that reads as a number) the general form
    // (fmt::generalDate: "3/7/2024 2:05:00 PM", the date alone at midnight),
    // as gDischargeDate is written, so that the two compare as texts; for
    // any other key "mm/dd/yyyy", with DischargeTime ("hh:mm:ss") beside it.
    // SaveClaim reads either form back (fmt::readDate); an empty text stores
    // no discharge date.
    // ------------------------------------------------------------------

    // Loads a saved claim; false (and an empty record) when the claim has no
    // header. Reads the header, the member and employer of the claim's
    // member number, the diagnoses in their order (DiagnosisList::read) with
    // their details, the doctors of the claim
    // form (physicians 1 to 4, surgeons and anesthesiologists 1 to 4, by
    // their slots: item j of a role is its doctor j, an empty slot an empty
    // row) and the computation's amounts (Charges.Amounts).
    bool LoadClaim(const QString &idNum);
    // Stores the record: the header row (created when the claim has none),
    // the member and employer rows of their numbers, the diagnoses by the
    // numbers they were read with (DiagnosisList::save), the charges table and the doctors' slots of
    // physicians 1 and 2, surgeons 1 to 4 and anesthesiologists 1 to 4.
    // Physicians 3 and 4 and the cardiologists keep what their own saves
    // stored. The employer's row is written by its number, with or without a
    // member. The member's and the employer's rows take only the values
    // that differ from the stored ones (db::writeChanged): a claim saved as
    // it was loaded writes nothing of either. Runs inside the caller's transaction when there is one, so a
    // failure leaves the whole save unwritten. A record without a key is no
    // claim to save, and an employer's name or address without the
    // employer's number could be stored nowhere (DbError, nothing written).
    void SaveClaim();
    // The header's columns SaveClaim writes with every save (the membership
    // type aside, which it may keep).
    static const QStringList &SavedHeaderColumns();

    QString IDNum; // the claim key
    QString HospNum;
    // The patient's full name as the lists show it.
    QString PatientName() const { return listName(LastName, FirstName, MiddleName); }
    QString LastName;
    QString FirstName;
    QString MiddleName;
    QDateTime AdmissionDate;
    QString DischargeDate;
    QString DischargeTime; // read back only
    QString Relationship;  // "" self, "S", "C", "P"
    QString Condition;     // "D", "E" or ""
    QString CaseType;      // "O", "I", "C", "D" or ""
    bool PTB = false;
    QString Sex;           // "F" or "M"
    QString Age;
    QString Street;
    QString Barangay;
    QString ZipCode;
    QString Province;
    // The date of the claim: the day it was transmitted to the insurer;
    // 1/1/1900 while it has not been.
    QDateTime ClaimDate;
    // The follow-up marks: denied by the insurer, refunded (with the day of
    // the refund, invalid while not refunded).
    bool IsDenied = false;
    bool IsRefunded = false;
    QDateTime RefundDate;

    class EmployerObject {
    public:
        explicit EmployerObject(ClaimRecord &owner) : owner_(owner) {}
        // Fills the three members from the employer of that number, read as
        // the save reads it (employerKey); false (members unchanged) when
        // there is none.
        bool LoadEmployer(const QString &employerNumber);
        QString EmployerNumber;
        QString EmployerName;
        QString EmployerAddress;
        // The name or address shown as the records held them, which the
        // clerk did not change: the save leaves the stored one as it is, so
        // that a name shown for another employer, or boxes a look-up left
        // empty, never reach this employer's row.
        bool KeepStoredName = false;
        bool KeepStoredAddress = false;

    private:
        ClaimRecord &owner_;
    };

    class MemberObject {
    public:
        explicit MemberObject(ClaimRecord &owner) : owner_(owner), Employer(owner) {}
        // Fills the member's members and its employer from the member of that
        // number, read as every save and mark reads it (memberKey: blanks
        // around it aside, dashes kept); false (members unchanged) when there
        // is none. The membership type is the claim's and stays.
        bool LoadMember(const QString &memberPIN);
        QString MemberPIN;
        QString LastName;
        QString FirstName;
        QString MiddleName;
        QString Street;
        QString Barangay;
        QString ZipCode;
        QString Province;
        QDate BirthDate;
        QString MemberType; // position in the membership type list, "0" none
        // The claim's stored type stays: the clerk did not change it, and
        // the claim's computation saves it as well. A claim without a stored
        // type takes its computation's, else MemberType. The member's stored
        // type stays too (none included); a member not stored yet takes the
        // claim's.
        bool KeepStoredType = false;
        // The member's full name as the lists show it.
        QString MemberName() const { return listName(LastName, FirstName, MiddleName); }
        // The member's address on one line: street, barangay and province,
        // the parts that are given, separated by ", ".
        QString AddressText() const;

    private:
        ClaimRecord &owner_;

    public:
        EmployerObject Employer;
    } Member{*this};

    // What a diagnosis holds: its text and ICD code, and the details the All
    // Case Rates window keeps beside them (laterality "L", "R", "B" or
    // another text as stored, the related procedure's RVS code and text,
    // the date of operation as typed). A NULL is read as an empty text.
    struct DiagnosisValues {
        QString Diagnosis;
        QString ICDCode;
        QString Laterality;
        QString RVSCode;
        QString RelatedOperation;
        QString DateOfOperation;
        bool operator==(const DiagnosisValues &) const = default;
        // A text, a code, an RVS code or a related procedure: a row with
        // only a date or a laterality holds no diagnosis.
        bool held() const;
    };
    struct DiagnosisRow : DiagnosisValues {
        // The number the row is stored under. None for a row not stored yet,
        // and for one stored without a number (older records and imports
        // hold such rows), until a save that writes the claim's diagnoses
        // gives it one.
        std::optional<int> DiagID;
        // A row stored without a number, as read: the save finds it by this.
        std::optional<DiagnosisValues> unnumbered;
    };
    class DiagnosisList {
    public:
        int Count() const { return static_cast<int>(rows_.size()); }
        // Rows counted from 1.
        DiagnosisRow &Item(int index) { return rows_.at(static_cast<size_t>(index - 1)); }
        const DiagnosisRow &Item(int index) const { return rows_.at(static_cast<size_t>(index - 1)); }
        // A row not stored yet: the save gives it the number after the
        // claim's last.
        DiagnosisRow &Add(const QString &diagnosis, const QString &icdCode);
        void clear() { rows_.clear(); }

        // The claim's stored diagnoses in the one order every reader shows
        // them in, on both engines: by number, then those without one in
        // the order they were stored.
        static std::vector<DiagnosisRow> read(db::Database &db, const QString &idNum);
        // The same for every claim whose key a statement selects (its one
        // column of claim keys, with its bound values), in one reading: by
        // claim key, each claim's in that order; a claim without diagnoses
        // has none.
        static std::map<QString, std::vector<DiagnosisRow>> readOfClaims(db::Database &db, const QString &claims,
                                                                         const db::Params &params);
        // Reads them into the list.
        void load(db::Database &db, const QString &idNum);
        // Writes each row under the number it was read with (one stored
        // without a number is found by what it held), a new row under the
        // number after the claim's last, up to the last row that holds a
        // diagnosis (the empty ones before it keep their places), and of
        // each only the values that differ from the stored ones: a list
        // saved as it was read writes nothing. A save that
        // writes any row first gives the rows stored without a number the
        // next numbers, in the order shown, so that the order stays. Runs in
        // the caller's transaction, in the claim's turn.
        void save(db::Database &db, const QString &idNum);

    private:
        std::vector<DiagnosisRow> rows_;
    };
    struct DiagnosesObject {
        QString AdmittingDiagnosis;
        DiagnosisList List;
    } Diagnoses;

    // One doctor of the claim form. Amounts are the family's: the transfer
    // gives physicians amounts of the money type, the others doubles.
    struct DoctorRow {
        QString DoctorName;
        QString DoctorCode;
        QString ServicePerformed;
        QDateTime DatePerformed;
        double ActualPF = 0;
        double MedicarePF = 0;
        double PatientPF = 0;
        QString DoctorNumber1; // accreditation number
        QString DoctorNumber2; // tax identification number
    };
    class DoctorCollection {
    public:
        int Count() const { return static_cast<int>(rows_.size()); }
        DoctorRow &Item(int index) { return rows_.at(static_cast<size_t>(index - 1)); }
        const DoctorRow &Item(int index) const { return rows_.at(static_cast<size_t>(index - 1)); }
        DoctorRow &Add(DoctorRow row);
        void clear() { rows_.clear(); }

    private:
        std::vector<DoctorRow> rows_;
    };
    struct DoctorsObject {
        DoctorCollection Physicians;
        DoctorCollection Surgeons;
        DoctorCollection Anesthesiologists;
    } Doctors;

    // Claim Form 2's charges table (Summary, five categories) and the saved
    // computation's amounts (Amounts, four categories: the hospital's actual
    // charges, the insurer's share, and what is left for the patient).
    struct CategoryCharges {
        num::Currency RoomActual, RoomHospital, RoomPatient;
        num::Currency DrugsActual, DrugsHospital, DrugsPatient;
        num::Currency XrayLabActual, XrayLabHospital, XrayLabPatient;
        num::Currency ORFeeActual, ORFeeHospital, ORFeePatient;
    };
    class SummaryObject : public CategoryCharges {
    public:
        explicit SummaryObject(ClaimRecord &owner) : owner_(owner) {}
        // The charges table as the claim was saved; false (values unchanged)
        // when the claim has none.
        bool Load(const QString &idNum);
        void reset();
        num::Currency OutsideActual, OutsideHospital, OutsidePatient;
        // The record holds a charges table to save: one loaded, or one the
        // entry window transferred. SaveClaim writes none otherwise, so that
        // a claim saved without it keeps the one it has.
        bool Held = false;

    private:
        ClaimRecord &owner_;
    };
    class AmountsObject : public CategoryCharges {
    public:
        explicit AmountsObject(ClaimRecord &owner) : owner_(owner) {}
        // The amounts of the claim's saved computation; false (all zero) when
        // the claim has none.
        bool Load(const QString &idNum);
        void reset()
        {
            static_cast<CategoryCharges &>(*this) = {};
            RUV = 0;
            RVS.clear();
        }
        // The relative unit value and relative value code saved with it.
        double RUV = 0;
        QString RVS;
        // Stores a computation's amounts as the claim's computation row, with
        // the saving user: the stay's number and hospital number, the twelve
        // amounts (the hospital's actual charges, the insurer's share and the
        // patient's, each room and board, drugs, X-ray/laboratory/others,
        // O.R.), the user, the claim code (1, 2 late), the patient type (1
        // admission, 2 visit), the relative value units and code. With
        // `loadAfter` the object then holds the amounts saved. Runs inside
        // the caller's transaction when there is one.
        bool Save(const QString &idNumber, const QString &hospNum, const std::array<double, 12> &amounts,
                  const QString &userId, int claimCode, int patientType, double ruv, const QString &rvs,
                  bool loadAfter);
        // The hospital's claim on the insurer: its share of the four groups.
        num::Currency TotalHospitalClaim() const
        {
            return RoomHospital + DrugsHospital + XrayLabHospital + ORFeeHospital;
        }

    private:
        ClaimRecord &owner_;
    };
    struct ChargesObject {
        explicit ChargesObject(ClaimRecord &owner) : Summary(owner), Amounts(owner) {}
        SummaryObject Summary;
        AmountsObject Amounts;
    } Charges{*this};

    // The insurer's payments of the claim, in their order (Medicare.tbMedPayment).
    struct PaymentRow {
        QString ORNumber;
        QDateTime DatePaid;
        num::Currency Amount; // the net payment
        num::Currency Tax;    // withheld on it
        cd::PaymentOrder PaymentOrder; // none for a row recorded without one
        QString APVNum;
    };
    class PaymentList {
    public:
        int Count() const { return static_cast<int>(rows_.size()); }
        // Rows counted from 1.
        const PaymentRow &Item(int index) const { return rows_.at(static_cast<size_t>(index - 1)); }
        void add(PaymentRow row) { rows_.push_back(std::move(row)); }
        void clear() { rows_.clear(); }

    private:
        std::vector<PaymentRow> rows_;
    };
    class PaymentsObject {
    public:
        explicit PaymentsObject(ClaimRecord &owner) : owner_(owner) {}
        // The claim's payments, by their order (rows without one last, by
        // the day paid).
        PaymentList List;
        // What the claim's payments total: their amounts, with the tax
        // withheld on them where the hospital counts it as received.
        double TotalPayments(bool withTax) const;
        // Adds a payment of the claim and answers its order, the claim's
        // next. Runs inside the caller's transaction when there is one; the
        // caller that must not add a second payment of one receipt, or
        // two at once, locks the claim's header first.
        int AddPayment(const QString &idNum, num::Currency amount, const QDate &datePaid, const QString &orNumber,
                       const QString &employeeCode);
        // The same insert on a connection, with the tax withheld when it is
        // known: the one way a payment row is added.
        static int insertPayment(db::Database &db, const QString &idNum, num::Currency amount, const QDate &datePaid,
                                 const QString &orNumber, std::optional<num::Currency> tax);
        // The condition that names one payment of a claim by its order as
        // stored ("PaymentOrder = ?", the order appended to `args`, 0
        // included). No order names a payment stored without one
        // ("PaymentOrder IS NULL"): with its receipt, the claim's one payment
        // without an order under that receipt.
        static QString orderCondition(const PaymentOrder &order, db::Params &args);
        // A payment row's order as stored (its PaymentOrder column).
        static PaymentOrder orderOf(const db::Recordset &row);
        // Reads the claim's payments into List.
        void Load(const QString &idNum);

    private:
        ClaimRecord &owner_;
    } Payments{*this};

    struct EncoderObject {
        struct UserObject {
            QString EmployeeCode;
        } User;
    } Encoder;

    // Records the user who last printed or changed the claim.
    void UpdateClaimUser(const QString &idNum, const QString &employeeCode);

    // Starts the user's transmittal letter afresh: the rows the letter reads
    // (Medicare.tbMedTransmittalReport) are the claims recorded in a
    // transmittal by that user since, so the call goes before the claims are
    // recorded and again once the letter has been shown. Runs inside the
    // caller's transaction when there is one.
    void PrepareTransmittal(const QString &employeeCode, const QDate &transDate);

    // The saved computation of a claim, for Parts 3 and 4.
    class ComputationObject {
    public:
        explicit ComputationObject(ClaimRecord &owner) : owner_(owner) {}
        // Forgets the computation held, so that nothing of another claim is printed.
        void Prepare(const QString &idNum, const QString &userId);
        // Reads the claim's saved computation; false when it has none.
        // Patient type 1 in-patient, 2 out-patient.
        bool Load(const QString &idNum, const QString &userId, int patientType);
        // The hospital's actual charges of the claim by category, read from
        // the user's charge work rows, which the caller builds first from
        // the bill in the claim's turn (buildChargesByCategory,
        // common/ChargeWorkRows.h); false (all zero) when they hold no
        // charge.
        bool LoadActualCharges(const QString &idNum, const QString &userId);

        QString IDNum;
        QString UserID;
        int PatientType = 0;
        num::Currency RoomBoard, Drugs, Others, ORFee;
        num::Currency ActualRoomBoard, ActualDrugs, ActualOthers, ActualOR;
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

    // ---- The hospital's identity, as the claim forms print it -------------
    // Read from Patient_Data.tbHospitalInfo when the component connects; a
    // value set later in the run is what every reader gets from then on.
    struct HospitalObject {
        QString HospitalName;
        QString Address;
        QString AccreditationNo;
        QString Beds;
        QString Category; // "1" primary, "2" secondary, "3" tertiary
        QString Street;
        QString AddressLine2;
        QString Municipality;
        QString Province;
        QString ZipCode;
    } Hospital;
    // Reads the stored identity into Hospital (empty texts without a row).
    void LoadHospital();

protected:
    void connected() override { LoadHospital(); }

private:
    db::Recordset run(const ListQuery &query);
    void clearClaim();

    // The discharge as loaded: saved again unchanged, it keeps its time.
    QString loadedDischargeText_;
    QDateTime loadedDischarge_;
};

} // namespace cd
