#pragma once
// What one Claim Form 2 print works with and hands from filler to filler:
// the claim's diagnosis slots, the counts and totals the print reads back
// after the fill, the doctors' fee values and the package and HMO amounts.
// A print makes one for its claim; pages of that claim share it, and
// nothing of it reaches the print of another claim.
#include <QString>
#include <array>

namespace cd::printing {

// Diagnoses 1 to 40 of the claim, slot k for the k-th diagnosis of the
// claim's list; an absent value is the empty text. Index 0 is unused.
struct DiagnosisSlots {
    static constexpr int kSlots = 40;
    std::array<QString, kSlots + 1> code, description, laterality, relatedOperation, rvsCode, operationDate;
    void clear() { *this = {}; }
};

// The doctor roles of the fee values, in the order the fillers run.
enum class DoctorRole { Physician = 0, Surgeon = 1, Anesthesiologist = 2 };

struct Form2State {
    QString idNum; // the claim printed

    // ---- left by the field fill
    int diagnosisCount = 0;    // the claim's diagnoses, beyond 40 too
    double totalDeduction = 0; // the patient claim column's total, two decimals
    DiagnosisSlots diagnoses;
    QString firstICDRVS, secondICDRVS;
    double packageAmount = 0, packagePF = 0;
    bool isHMOAccount = false;
    // Site TXAV, old forms: HMO shares and discounts of charge types 1 to 4
    // (index 0 unused) and their totals.
    std::array<double, 5> hmoAmount{}, discountAmount{};
    double hmoTotal = 0, discountTotal = 0;

    // ---- left by the doctor fillers
    bool seeAttached = false; // a services text printed as "SEE ATTACHED"
    // The insurer's share of the fee of the doctor printed in each role (0
    // for none), and their sum: the cardiologist's counts only where the
    // form has the cardiologist's block (an old form has none).
    std::array<double, 3> phicPF{};
    double cardiologistPF = 0;
    double totalPHICPF = 0;
    bool cardiologistPlace = false; // set by the print for each sheet
    // Site TXAV, older admissions: the HMO share and 'FD' bill amount of the
    // doctor printed in each role.
    std::array<double, 3> doctorHMOAmount{}, doctorFDAmount{};

    double &rolePF(DoctorRole role) { return phicPF[static_cast<size_t>(role)]; }
    void sumPHICPF()
    {
        totalPHICPF = phicPF[0] + phicPF[1] + phicPF[2] + (cardiologistPlace ? cardiologistPF : 0);
    }
};

} // namespace cd::printing
