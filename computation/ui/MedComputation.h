#pragma once
// The old schedule's in-patient computation window (frmMedComputation,
// "Automatic Computation (In-Patient)"), for admissions before 04/05/2009:
// the case-rate window with the old schedule's in-patient column of the
// table of window rules: no case rates, the old ceilings.
//
//   auto &w = ui::instance<frmMedComputation>();
//   w.IdNum = admission;
//   ui::showModal(w);
//   if (w.SavedEntry()) ...
#include "computation/ui/CaseRateWindow.h"

namespace cd {

class frmMedComputation : public CaseRateWindow {
    Q_OBJECT
public:
    frmMedComputation();
};

} // namespace cd
