/*
 * Adds nothing to CaseRateWindow but the choice of the OutPatientACR rules.
 */
#include "computation/ui/MedComputationOPACR.h"

namespace cd {

frmMedComputationOPACR::frmMedComputationOPACR() : CaseRateWindow(computation::ComputationWindow::OutPatientACR) {}

} // namespace cd
