/*
 * Adds nothing to CaseRateWindow but the choice of the OutPatientNew rules.
 */
#include "computation/ui/MedComputationOPNew.h"

namespace cd {

frmMedComputationOPNew::frmMedComputationOPNew() : CaseRateWindow(computation::ComputationWindow::OutPatientNew) {}

} // namespace cd
