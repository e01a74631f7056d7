#pragma once
// The out-patient case-rate computation window (frmMedComputationOPACR,
// "Automatic Computation (Out-Patient)"): the case-rate window with the
// out-patient column of the table of window rules: a visit's Drugs,
// Xray/Lab/Others and O.R., no Room and Board and no Refund.
//
//   auto &w = ui::instance<frmMedComputationOPACR>();
//   w.IdNum = visit;             // "...B"
//   ui::showModal(w);
//   if (w.SavedEntry()) ...
#include "computation/ui/CaseRateWindow.h"

namespace cd {

class frmMedComputationOPACR : public CaseRateWindow {
    Q_OBJECT
public:
    frmMedComputationOPACR();
};

} // namespace cd
