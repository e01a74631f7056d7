#pragma once
// The New schedule's ceilings in a case-rate computation window, one core
// for both windows over the window's grid; each window's differences come
// from its column of the rules (CeilingRules, the charge rows' categories,
// the banner's date and key):
//   LoadTempAmounts       the insurer's amount of each category from its
//                         ceiling, capped at the actual charge, and the
//                         patient's share (a claim without saved amounts,
//                         or computed under another case type);
//   LoadTempActualAmount  the amounts saved with the claim shown again;
//   LoadMedAmount         on leaving the grid, an insurer's amount of drugs
//                         or of X-ray, laboratory and others above its
//                         actual charge lowered to that, or to the ceiling;
//   LoadTypeFixedAmount   after the review, drugs and X-ray, laboratory and
//                         others take the lower of ceiling and actual charge.
// An empty actual charge is nothing compensable: no insurer's amount. No
// amount is put above its row's charge, and the patient's share of a row a
// cap lowers follows, with the totals.
// Every operation loads gNewRates itself before it reads it.
#include "computation/CaseRateComputation.h"
#include "computation/ComputationServices.h"
#include "computation/NewRates.h"

namespace cd::computation {

class NewScheduleCeilings : public BenefitRates {
public:
    void LoadTempAmounts(CaseRateComputation &window, bool roomOnly) override;
    void LoadTempActualAmount(CaseRateComputation &window) override;
    void LoadMedAmount(CaseRateComputation &window) override;
    void LoadTypeFixedAmount(CaseRateComputation &window) override;
};

// The program's ceilings, which every computation window uses until told otherwise.
BenefitRates &newScheduleCeilings();

// The case type's number (A 1 to D 4; 0 for none), the O.R. rate type and band.
int caseNumber(CaseTypeOption option);

} // namespace cd::computation
