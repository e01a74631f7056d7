#include "computation/WindowRules.h"

namespace cd::computation {

namespace {

// The in-patient window under All Case Rates: four charge rows with Room
// and Board, a Refund column, admissions.
const WindowRules kInPatientACR{
    .window = QStringLiteral("frmMedComputationACR"),
    .caption = QStringLiteral("Automatic Computation (In-Patient)"),
    .erCaption = QStringLiteral("Automatic Computation (ER-Patient)"),
    .patientType = QStringLiteral("INPATIENT"),
    .chargeRows = {QStringLiteral("Room and Board"), QStringLiteral("Drugs"), QStringLiteral("Xray/Lab/Others"),
                   QStringLiteral("O.R.")},
    .totalRow = 5,
    .computeHeader = QStringLiteral("<Category |>Actual HB |>Medicare |>Patient |>Actual |>Refund"),
    .computeCols = 8,
    .drugsRow = 2,
    .manualFirstRow = 2,
    .actualChargesKind = 1,
    .erActualChargesKind = 2,
    .staysTable = QStringLiteral("Patient_Data.tbPatient"),
    .paidCategories = {QStringLiteral("MedRoomBoard"), QStringLiteral("MedDrug"), QStringLiteral("MedOthers"),
                       QStringLiteral("MedOR")},
    .daysDifferProcedure = QStringLiteral("Medicare..Medic_GetConfinedDaysDiffer"),
    .benefitsProcedure = QStringLiteral("Medicare..Medic_GetBenefitsList"),
    .benefitsQJ = {QStringLiteral("<IDNum |<Confinement |<Room |<Drugs |<Others |<OR    |<Diagnosis"),
                   {1000, 2000, 1000, 1000, 1000, 1000, 5000}},
    .benefits = {QStringLiteral("<IDNum |<Confinement |<Room |<Drugs |<Others |<OR    |<Days"),
                 {1000, 2000, 1000, 1000, 1000, 1000, 500}},
    .billingDatesProcedure = QStringLiteral("Medicare..Medic_GetBillingDateAndSysDate"),
    .yearlyDayLimit = 45,
    .daysShownAtMost = 45,
};

} // namespace

const WindowRules &rulesOf(ComputationWindow window)
{
    switch (window) {
    case ComputationWindow::InPatientACR:
        break;
    }
    return kInPatientACR;
}

} // namespace cd::computation
