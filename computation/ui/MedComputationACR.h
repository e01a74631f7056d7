#pragma once
// The in-patient case-rate computation window (frmMedComputationACR,
// "Automatic Computation (In-Patient)"): the case-rate window with the
// in-patient column of the table of window rules.
#include "computation/ui/CaseRateWindow.h"

namespace cd {

class frmMedComputationACR : public CaseRateWindow {
    Q_OBJECT
public:
    frmMedComputationACR();
};

} // namespace cd
