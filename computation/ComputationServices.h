#pragma once
// What a case-rate computation window hands to the rates of its case types:
// a small interface, which the New schedule's ceilings implement
// (computation/NewScheduleCeilings, every window's by default), and a
// stand-in that changes nothing.
#include <QString>

namespace cd::computation {

class CaseRateComputation;

// The benefit rates of the case types.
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
