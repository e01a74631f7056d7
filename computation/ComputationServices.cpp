/*
 * One shared rates object whose methods leave the window unchanged.
 */
#include "computation/ComputationServices.h"

namespace cd::computation {

BenefitRates &noRates()
{
    static BenefitRates none;
    return none;
}

} // namespace cd::computation
