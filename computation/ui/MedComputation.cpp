/*
 * Passes InPatientOld to CaseRateWindow, which supplies all other behaviour.
 */
#include "computation/ui/MedComputation.h"

namespace cd {

frmMedComputation::frmMedComputation() : CaseRateWindow(computation::ComputationWindow::InPatientOld) {}

} // namespace cd
