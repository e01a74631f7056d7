#pragma once
// The old schedule's ceilings in a computation window, one core over the
// window's grid (its rows read by their charge category):
//   LoadTempAmounts       each category's ceiling for the case type and the
//                         claim's membership type (room and board by the
//                         days; O.R. by the relative value's band, else the
//                         case's fee), capped at the compensable actual
//                         charge, and the patient's share;
//   LoadTempActualAmount  the amounts saved with the claim shown again;
//   LoadTypeFixedAmount   after the review, drugs and X-ray, laboratory and
//                         others take the lower of rate and actual charge.
// Nothing is capped on leaving the grid. Beside them the grid's refresh
// after an edit, and the patient's admissions counted in a year.
#include "computation/CellGrid.h"
#include "computation/ComputationServices.h"
#include "computation/WindowRules.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace cd::computation {

// The old schedule's rates of a membership type (tbMedRates by type and
// case letter): room and board per day, drugs and others per confinement
// for cases A to C, and the O.R. fees of cases A to D (none when the type's
// rows carry no O.R. fee).
struct OldRates {
    struct Case {
        double RoomAndBoard = 0, Drugs = 0, Others = 0;
    };
    std::array<Case, 3> cases; // CaseARates, CaseBRates, CaseCRates
    std::vector<double> ORRates;
};
// Nothing when the type has no rates.
std::optional<OldRates> loadOldRates(db::Database &db, int memberType);

class OldScheduleCeilings : public BenefitRates {
public:
    void LoadTempAmounts(CaseRateComputation &window, bool roomOnly) override;
    void LoadTempActualAmount(CaseRateComputation &window) override;
    void LoadTypeFixedAmount(CaseRateComputation &window) override;
};

BenefitRates &oldScheduleCeilings();

// The grid's refresh after an edit: each charge row's Patient cell is its
// Actual HB less its Medicare, then the TOTAL row of Medicare, Patient and
// Actual; every amount is rounded to the cent first, an empty cell counts 0
// and a cell that holds no amount stops the refresh with an error.
void recomputeOldSchedule(CellGrid &grid, const WindowRules &rules);

// The old scale's units of a relative value code; nothing for an unknown code.
std::optional<double> oldScaleUnits(db::Database &db, const QString &code);

// The patient's admissions before this one (`ownKey`, admitted at
// `admitted`) in its year.
int admissionsBeforeInYear(db::Database &db, const QString &hospNum, const QString &ownKey, const QDateTime &admitted);

} // namespace cd::computation
