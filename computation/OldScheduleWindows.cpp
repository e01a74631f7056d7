// The old schedule's columns of the table of window rules: the computation
// windows of admissions and visits before 04/05/2009, which compute the
// insurer's share under the old ceilings of the case type and membership
// type, without case rates.
#include "computation/WindowRules.h"

namespace cd::computation {

namespace {

// The in-patient window's controls that the notices move, in twips: the
// frames of the grids, the buttons and the boxes below them.
QHash<QString, int> inPatientTops(int frame2, int frame3, int slashing, int save, int prints, int calc, int refresh,
                                  int late, int package, std::optional<int> maximize)
{
    QHash<QString, int> tops{{QStringLiteral("Frame2"), frame2},       {QStringLiteral("Frame3"), frame3},
                             {QStringLiteral("cmdSlashing"), slashing}, {QStringLiteral("cmdSave"), save},
                             {QStringLiteral("cmdCancel"), save},       {QStringLiteral("cmdCalc"), calc},
                             {QStringLiteral("chkRecompute"), refresh}, {QStringLiteral("chkLate"), late},
                             {QStringLiteral("chkPackage"), package}};
    for (const char *name : {"cmdTentative", "cmdDistribute", "cmdPrint34", "cmdCharges"})
        tops.insert(QString::fromLatin1(name), prints);
    // The Maximize box moves only where the hospital shows it.
    if (maximize)
        tops.insert(QStringLiteral("chkMaximize"), *maximize);
    return tops;
}

// The window without a notice; a notice not shown lies below the window.
NoticeLayout inPatientPlain()
{
    return {8565, std::nullopt, std::nullopt, inPatientTops(2820, 4830, 6840, 6870, 7530, 7080, 7080, 6780, 7380, std::nullopt)};
}

// The old schedule's in-patient window: four charge rows with Room and
// Board and no Refund column, 45 days, the old ceilings.
const WindowRules kInPatientOld{
    .window = QStringLiteral("frmMedComputation"),
    .caption = QStringLiteral("Automatic Computation (In-Patient)"),
    .erCaption = QString(),
    .patientType = QStringLiteral("INPATIENT"),
    .names = {.ApplyCaseType = "ApplyCaseType",
              .SplitCaseRateShare = "",
              .ResetPHICColumn = "",
              .ComputationSaved = "ActualExists",
              .RecomputeGrid = "geCompute_AfterEdit",
              .SaveDumpActual = "DumpActualAmounts",
              .CheckTagUsed = "IsRoleTagged",
              .LoadHBPS = "",
              .InitGridDoctor = "InitGridDoctor",
              .blnNoExitPrompt = "NoExitPrompt",
              .blnSavedEntry = "SavedEntryFlag",
              .blnCaseTypeDone = "HasSavedAmounts",
              .blnComputationInBilling = "ComputedInBilling",
              .blnTempActualLoaded = "FirstCaseTypeCheck",
              .blnMaximize = "SavedMaximize",
              .blnCataract = "",
              .blnLoading = "FirstActivate",
              .curSplitSum = "",
              .strHospNum = "HospitalNumber",
              .strSavedCaseType = "MemberCaseType",
              .intDoctorLastRow = "",
              .blnCloseAfterSave = "CloseAfterSave",
              .blnHBPS = "",
              .intFirstMultiplier = "",
              .intSecondMultiplier = ""},
    .loadOrder = {QStringLiteral("compensable items"), QStringLiteral("status"), QStringLiteral("charge figures"),
                  QStringLiteral("computation grid"), QStringLiteral("admission"), QStringLiteral("membership type"),
                  QStringLiteral("late submission"), QStringLiteral("actual charges"), QStringLiteral("case type A"),
                  QStringLiteral("saved case type"), QStringLiteral("status cleared"), QStringLiteral("doctors grid"),
                  QStringLiteral("RVS"), QStringLiteral("case type"), QStringLiteral("doctors' saved fees"),
                  QStringLiteral("review buttons"), QStringLiteral("hospital claim"), QStringLiteral("maximize"),
                  QStringLiteral("maximize box"), QStringLiteral("package box"), QStringLiteral("distribution")},
    .stay = StayKind::Admission,
    .banner = {.name = 0, .admitted = 1, .discharged = 2, .key = 3, .account = 4, .age = -1,
               .captions = {QStringLiteral("Name"), QStringLiteral("Adm. Date"), QStringLiteral("Disch. Date"),
                            QStringLiteral("Adm. #"), QStringLiteral("Account #")}},
    .chargeRows = {QStringLiteral("Room and Board"), QStringLiteral("Drugs"), QStringLiteral("Xray/Lab/Others"),
                   QStringLiteral("O.R.")},
    .categories = {1, 2, 3, 4},
    .totalRow = 5,
    .computeHeader = QStringLiteral("<Category |>Actual HB |>Medicare |>Patient |>Actual"),
    .computeCols = 5,
    .topUpRow = 2,
    .patientShareFollowsHospClaim = true,
    .serverAmountsAtQJ = ServerAmountsAtQJ::AfterSplit,
    .manualFirstRow = 2,
    .manualSplit = SplitKind::Manual,
    .manualSplitSkipsFailures = false,
    .manualTotalLeavesOutRA = true,
    .manualSplitRecomputes = true,
    .actualChargesKind = 1,
    .erActualChargesKind = 1,
    .staysTable = QStringLiteral("Patient_Data.tbPatient"),
    .paidCategories = {},
    .daysDifferProcedure = QStringLiteral("Medicare..Medic_GetConfinedDaysDiffer"),
    .benefitsProcedure = QString(),
    .benefitsQJ = {},
    .benefits = {},
    // Both notices; the other hospital's with an earlier stay in the year
    // more than 90 days before; the 90-day notice alone; an earlier stay
    // farther than 90 days alone (no notice); the other hospital's alone.
    .notices = {NoticeLayout{9525, 2880, 3350, inPatientTops(3820, 5830, 7840, 7870, 8530, 8650, 8080, 7780, 8380, 8380)},
                NoticeLayout{9225, std::nullopt, 2880,
                             inPatientTops(3390, 5400, 7410, 7440, 8100, 8220, 7650, 7350, 7950, std::nullopt)},
                NoticeLayout{9225, 2880, std::nullopt,
                             inPatientTops(3390, 5400, 7410, 7440, 8100, 8220, 7650, 7350, 7950, 7950)},
                inPatientPlain(),
                NoticeLayout{9225, std::nullopt, 2880,
                             inPatientTops(3390, 5400, 7410, 7440, 8100, 8220, 7650, 7350, 7380, std::nullopt)},
                inPatientPlain()},
    .billingDatesProcedure = QStringLiteral("Medicare..Medic_GetBillingDateAndSysDate"),
    .yearlyDayLimit = 45,
    .hemodialysisDayLimit = 0,
    .daysShownAtMost = 45,
    .creditMemoMarksLate = false,
    .claimFormCaseType = true,
    .operationOptions = false,
    .savedAmountsUnasked = SavedAmountsUnasked::OnceAfterOpening,
    .freshCaseTypeFollowsCataract = false,
    .caseTypeRecomputes = true,
    .processingHeldBy = ProcessingHeldBy::CaseTypeLoad,
    .processingCopiesTotal = false,
    .pickReadsItsOwnReviewFlag = false,
    .masksAtEveryPick = false,
    .zBenefitOfSecondList = false,
    .cataractFromLookup = false,
    .cataractOptions = 2,
    .creditMemoKeepsActual = false,
    .creditMemoSums = {},
    .compensableInSOA = false,
    .txavHoldsSaveAfterReview = true,
    .ptbBox = false,
    .caseRateOpensSave = false,
    .manualFrame = QStringLiteral("fraCompute(4)"),
    .zorbOnly = {},
    .hbpsFrame = QStringLiteral("Frame6"),
    .processingFrame = QStringLiteral("Frame5"),
    .processingCaptions = {QStringLiteral("&FP"), QStringLiteral("&MR")},
    .recomputeBoxCaption = QStringLiteral("&Refresh Slashed Item"),
    .packageBox = true,
    .editMenu = false,
    .hbpsRelaysOut = false,
    .doctorCols = 5,
    .openingTotalPF = QStringLiteral("0.00"),
    .doctorGrid = {.feeMemories = true,
                   .enterFillsEmptyActual = true,
                   .unitsAmountByStatement = true,
                   .removeRvsOnDoubleClick = true,
                   .rvsCodeTrimmed = false,
                   .gripaxPhysicianByDays = true},
    .feeCaps = {.rolesByPrefix = true, .wqtSkipsEveryRow = true, .limitOnlyIntoEmpty = true},
    .roleMenu = {.highestNumber = 5,
                 .alreadyTagged = QStringLiteral("This item is already tagged!"),
                 .anesthesiologist2OnOwnRow = true,
                 .ticksApart = false,
                 .highestTicked = 3},
    .editItems = {},
    .save = {.approval = QString(),
             .amountsByClaimRecord = false,
             .claimCodeFollowsHospClaim = false,
             .hospitalClaimOnlyRules = true,
             .doctorFeeBills = QStringLiteral("Billing.tbBillDailyBill"),
             .admissionKeyIsNumeric = false,
             .caseRateColumns = false,
             .activityRows = false},
    .prints = {.part34Approval = QString(),
               .part34PackageRows = true,
               .part34Status = false,
               .roomFromVisit = false,
               .reviewClearsUncomputed = false,
               .reviewKeepsSavedCaseType = false},
    .ceilings = {.orCeiling = OrCeiling::ByCaseType, .erVisitAtToday = false, .distributedWhenNull = false},
    .oldSchedule = {.noCaseRates = true,
                    .oldCeilings = true,
                    .loadFailureCloses = true,
                    .escOnly = true,
                    .staysInAdmissionYear = true,
                    .bannerGeneralDate = true,
                    .absent = {QStringLiteral("fraCompute(4)"), QStringLiteral("cmdManual"), QStringLiteral("fraCompute(5)"),
                               QStringLiteral("Frame5"), QStringLiteral("Frame6"), QStringLiteral("chkCM"),
                               QStringLiteral("fraCM"), QStringLiteral("cmdRecompute"), QStringLiteral("cmdHBPS"),
                               QStringLiteral("cmdDetails1"), QStringLiteral("fraBenefitsLeft"),
                               QStringLiteral("lblPF"), QStringLiteral("txtTotalActualPF")},
                    .disabled = {QStringLiteral("cmdSave"), QStringLiteral("cmdPrint34"), QStringLiteral("cmdSlashing"),
                                 QStringLiteral("cmdDistribute")}},
};

} // namespace

const WindowRules &oldScheduleRules(ComputationWindow window)
{
    switch (window) {
    case ComputationWindow::InPatientOld:
    default:
        break;
    }
    return kInPatientOld;
}

} // namespace cd::computation
