#pragma once
// The New schedule's in-patient computation window (frmMedComputationNew,
// "Automatic Computation (In-Patient)", or "(ER-Patient)" for an emergency
// visit at one site): the case-rate window with the New schedule's
// in-patient column of the table of window rules: one package of the New
// schedule's list in place of the two case rates.
#include "computation/ui/CaseRateWindow.h"

namespace cd {

class frmMedComputationNew : public CaseRateWindow {
    Q_OBJECT
public:
    frmMedComputationNew();
};

} // namespace cd
