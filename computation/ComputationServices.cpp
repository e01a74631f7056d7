#include "computation/ComputationServices.h"

namespace cd::computation {

ComputationSaving &noSaving()
{
    static ComputationSaving none;
    return none;
}

BenefitRates &noRates()
{
    static BenefitRates none;
    return none;
}

} // namespace cd::computation
