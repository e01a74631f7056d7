#pragma once
// The demo hospital in memory: its people, confinements and claims as the
// simulation leaves them, before anything is written. Amounts are centavos.
#include "demo/Catalogue.h"
#include "demo/Names.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace cd::demo {

using Centavos = qint64;

// The hospital's identity and the dates its settings row carries.
struct Identity {
    static QString siteCode() { return QStringLiteral("DEMO"); }
    static QString company() { return QStringLiteral("Bayanihan General Hospital"); }
    static QString address() { return QStringLiteral("National Highway, Brgy. Maunlad, Calauan, Laguna"); }
    static QString hospitalCode() { return QStringLiteral("H04012345"); }
    static QString accountNum() { return QStringLiteral("PHIC-BGH"); }
    static QString accountName() { return QStringLiteral("PHILHEALTH - BAYANIHAN GENERAL HOSPITAL"); }
    static QString payerAccount() { return QStringLiteral("PHIC"); }
};

// A clerk or supervisor of the billing office's claims section.
struct StaffMember {
    QString employeeId;
    QString lastName, firstName, middleName;
    QString initial;
    QString departmentId;
    bool supervisor = false;
    int fromYear = 0, toYear = 9999;
};
const std::vector<StaffMember> &staff();

// A company that carries patients' accounts (an employer or a health plan):
// its account code is not a number, as a patient's own account number is.
struct Company {
    QString account;
    QString name;
};
const std::vector<Company> &companies();

struct Doctor {
    QString id;
    QString lastName, firstName, middleName;
    Specialty specialty = Specialty::None;
    QString pmcc;          // specialization code
    QString claimGroup;    // "GP" general practitioner, "SP" specialist
    QString accreditation; // empty when not accredited
    QString validFrom, expires; // as the workstation typed them, m/d/yyyy
    int taxRate = 10;      // withholding, per cent
    bool vat = false;
    int fromYear = 0;
};

struct Employer {
    QString number;  // with dashes
    QString name, address, contact;
    bool government = false;
};

struct Member {
    QString number;  // PIN, twelve digits
    int type = 1;    // position in the membership type list
    QChar category;  // transmittal category: E, P, S or null
    int employer = -1;
    QString lastName, firstName, middleName;
    QDate birth;
    char sex = 'M';
    QString street, barangay;
    const names::Town *town = nullptr;
    bool hasSpouse = false;
    bool otherHospitalStays = false; // declared confinements in other hospitals
};

struct Patient {
    QString hospNum;
    QString lastName, firstName, middleName;
    QDate birth;
    char sex = 'M';
    QString street, barangay;
    const names::Town *town = nullptr;
    int member = -1;      // -1: not insured
    char relation = ' ';  // ' ' the member, 'S' spouse, 'C' child, 'P' parent
    double returns = 0;   // how likely the patient comes back
};

enum class Outcome { Pending, Paid, Denied, Returned, Unpaid };

struct DoctorPart {
    int doctor = -1;
    char role = 'P';      // P physician, S surgeon, A anesthesiologist, C cardiologist, R a reader
    const char *reader = nullptr; // a reader's role: "RT", "PR", "ECG", "RR", "ROD", "2D"
    Centavos actual = 0;
    Centavos insurer = 0;
    Centavos paid = 0;
};

struct Payment {
    int receipt = -1;     // index into Hospital::receipts
    Centavos roomBoard = 0, drugs = 0, others = 0, operatingRoom = 0;
    Centavos tax = 0;
    Centavos total() const { return roomBoard + drugs + others + operatingRoom; }
};

struct Receipt {
    QString number;  // "OR..."
    QString voucher; // the insurer's voucher (APV) number
    QDate date;
    Centavos amount = 0;
};

struct Transmittal {
    QString number;
    QDateTime when;
    QString clerk;
    bool refiled = false;
};

// One admission (key ends in a digit), out-patient visit ('B') or direct
// filing ('D'), with its claim when there is one.
struct Confinement {
    enum Kind { Admission, Visit, DirectFiling } kind = Admission;
    QString idNum;
    int patient = -1;
    int condition = -1;   // -1 for a visit without a claim
    int second = -1;      // second case rate
    QString visitReason;  // visits without a claim: "CONSULT" or "ER"
    QDateTime admitted, discharged; // discharged invalid while still admitted
    int roomClass = -1;
    QString roomId, erNum, hemoNum;
    Centavos room = 0, drugs = 0, others = 0, operatingRoom = 0, outside = 0;
    std::vector<DoctorPart> doctors;
    bool bloodBags = false;

    // The claim.
    bool insured = false;
    QString admittingCode; // membership type code at admission (Kelmundo)
    bool form1 = false;
    QDateTime computed;    // invalid: not computed
    QString clerk;
    QString packageId = QStringLiteral("1"), secondPackageId = QStringLiteral("1");
    Centavos firstShare = 0, secondShare = 0; // hospital parts of the case rates
    Centavos insRoom = 0, insDrugs = 0, insOthers = 0, insOR = 0;
    bool hospitalClaim = true;
    QDate filed;           // invalid: not filed
    // Computed, and the member never completed the claim's papers: neither
    // entered nor filed.
    bool abandoned = false;
    bool printed = false;  // Claim Form 2 printed, not sent yet
    int transmittal = -1, refiling = -1;
    QDate received, refiledReceived;
    Outcome outcome = Outcome::Pending;
    QDate returnedOn;
    QDate deniedOn; // the day the insurer's denial was recorded
    QString returnRemarks, deniedReason;
    bool letterPrinted = false;
    std::vector<Payment> payments;
    // An over payment returned to the insurer: the day, the amount and the
    // petty cash voucher.
    QDate refundedOn;
    Centavos refunded = 0;
    QString refundVoucher;
    QString invoice;
    bool adjustAllowed = false; // billing allowed an adjustment of the endorsed account
    bool billPaid = false;      // the patient paid his bill at the cashier (a claim he files himself)
    QString creditMemo;    // the credit memo issued at computation, "" none
    // Computed by this case type ('O', 'I', 'C', 'D') without a case rate;
    // 0: as the benefit period and the condition say.
    char caseType = 0;

    bool isClaim() const { return condition >= 0 && insured; }
    Centavos hospitalCharges() const { return room + drugs + others + operatingRoom; }
    Centavos insurerHospital() const { return insRoom + insDrugs + insOthers + insOR; }
    int days() const;
};

// The computation's "Hosp Claim" answer: 'N' for a claim the member files
// himself.
QString hospitalClaimFlag(const Confinement &c);
// The hospital's claim on the insurer that the bill of a computed claim
// carries: what the computation's save posts, and the payment list reads.
std::optional<Centavos> hospitalClaimOf(const Confinement &c);

struct Hospital {
    QDate today;
    std::vector<Doctor> doctors;
    std::vector<Employer> employers;
    std::vector<Member> members;
    std::vector<Patient> patients;
    std::vector<Confinement> confinements; // admissions, then visits, then direct filings
    std::vector<Transmittal> transmittals;
    std::vector<Receipt> receipts;
    int admissions = 0, visits = 0;
};

struct DemoOptions;
Hospital simulate(const DemoOptions &options);

} // namespace cd::demo
