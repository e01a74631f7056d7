/*
 * Adds nothing to CaseRateWindow but the choice of the OutPatientOld rules.
 */
#include "computation/ui/MedComputationOP.h"

namespace cd {

frmMedComputationOP::frmMedComputationOP() : CaseRateWindow(computation::ComputationWindow::OutPatientOld) {}

} // namespace cd
