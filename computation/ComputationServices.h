#pragma once
// What a case-rate computation window hands to the parts of the system that
// save its computation and price its old case types. Each is a small
// interface with a stand-in that changes nothing, until the part that
// builds it installs its own.
#include <QString>

namespace cd::computation {

class CaseRateComputation;

// The save, its prints and the compensable-item review of a computation,
// and the doctors grid's editing and fee caps.
class ComputationSaving {
public:
    virtual ~ComputationSaving() = default;
    // The save (F2); true when the computation was saved. It sets the
    // window's saved and no-question flags and may close the window itself.
    virtual bool Save(CaseRateComputation &window) { return false; }
    // Parts 3 and 4 (F1) and its tentative print.
    virtual void PrintPart34(CaseRateComputation &window) {}
    virtual void PrintTentative(CaseRateComputation &window) {}
    // The compensable-item review (F4).
    virtual void Slashing(CaseRateComputation &window) {}
    // The doctors' fee caps from the RUV points shown.
    virtual void ApplyPFCaps(CaseRateComputation &window) {}
    // The Medicare items, procedures (IC&P) and RVS commands.
    virtual void MedicareItems(CaseRateComputation &window) {}
    virtual void Procedures(CaseRateComputation &window) {}
    virtual void RelativeValue(CaseRateComputation &window) {}
    // A doctors grid cell the clerk changed.
    virtual void DoctorCellChanged(CaseRateComputation &window) {}
};

// The benefit rates of the old case types and the allocation of the insurer
// amount over compensable items.
class BenefitRates {
public:
    virtual ~BenefitRates() = default;
    // The Medicare column from the case type's rates (only Room and Board
    // when roomOnly).
    virtual void LoadTempAmounts(CaseRateComputation &window, bool roomOnly) {}
    // The Medicare and Patient columns from the claim's saved amounts.
    virtual void LoadTempActualAmount(CaseRateComputation &window) {}
    // Each Medicare cell limited to its category's rate (the grid losing focus).
    virtual void LoadMedAmount(CaseRateComputation &window) {}
    // The manual allocation of the case-rate hospital share.
    virtual void ManualAllocation(CaseRateComputation &window) {}
};

// The stand-ins.
ComputationSaving &noSaving();
BenefitRates &noRates();

} // namespace cd::computation
