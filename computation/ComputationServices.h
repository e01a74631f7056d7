#pragma once
// What a case-rate computation window hands to the parts of the system that
// price its old case types and the New schedule's fixed amounts: a small
// interface with a stand-in that changes nothing, until the part that builds
// it installs its own.
#include <QString>

namespace cd::computation {

class CaseRateComputation;

// The benefit rates of the old case types.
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
    // The fixed amounts of the case type chosen (after a review).
    virtual void LoadTypeFixedAmount(CaseRateComputation &window) {}
};

// The stand-in.
BenefitRates &noRates();

} // namespace cd::computation
