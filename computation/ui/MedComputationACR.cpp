/*
 * Selects InPatientACR at construction; everything else is inherited from CaseRateWindow.
 */
#include "computation/ui/MedComputationACR.h"

namespace cd {

frmMedComputationACR::frmMedComputationACR() : CaseRateWindow(computation::ComputationWindow::InPatientACR) {}

} // namespace cd
