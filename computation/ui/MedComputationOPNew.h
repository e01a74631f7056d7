#pragma once
// The New schedule's out-patient computation window (frmMedComputationOPNew,
// "Automatic Computation (Out-Patient)"): the case-rate window with the New
// schedule's out-patient column of the table of window rules: a visit's
// Drugs, Xray/Lab/Others and O.R. under one package of the list, which
// holds the All Case Rates case rates too.
#include "computation/ui/CaseRateWindow.h"

namespace cd {

class frmMedComputationOPNew : public CaseRateWindow {
    Q_OBJECT
public:
    frmMedComputationOPNew();
};

} // namespace cd
