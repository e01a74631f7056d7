#pragma once
// The old schedule's out-patient computation window (frmMedComputationOP,
// "Automatic Computation (Out-Patient)"), for visits before 04/05/2009: the
// case-rate window with the old schedule's out-patient column of the table
// of window rules: a visit's Drugs, Xray/Lab/Others and O.R. under the old
// ceilings, no case rates.
//
//   auto &w = ui::instance<frmMedComputationOP>();
//   w.IdNum = visit;             // "...B"
//   ui::showModal(w);
//   if (w.SavedEntry()) ...
#include "computation/ui/CaseRateWindow.h"

namespace cd {

class frmMedComputationOP : public CaseRateWindow {
    Q_OBJECT
public:
    frmMedComputationOP();
};

} // namespace cd
