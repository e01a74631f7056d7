/*
 * Differs from its base CaseRateWindow only by the InPatientNew constructor argument.
 */
#include "computation/ui/MedComputationNew.h"

namespace cd {

frmMedComputationNew::frmMedComputationNew() : CaseRateWindow(computation::ComputationWindow::InPatientNew) {}

} // namespace cd
