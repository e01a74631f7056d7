#include "computation/WindowRules.h"

namespace cd::computation {

namespace {

// What the New schedule's windows do apart from their All Case Rates twins:
// one package of the New schedule's list in place of the two case rates,
// no package-total adjustment of the grid, a save that writes the package
// alone and no activity rows, a role menu without the readers, the
// cataract's "No" chosen before the opening.
void newScheduleRules(WindowRules &r)
{
    r.packages.newSchedule = true;
    r.packages.masksAtQJOnly = true;
    r.packages.ksvAllocatesByHand = true;
    r.packageTotalAdjustment = false;
    r.buttonTips = ButtonTips::EveryButton;
    r.save.caseRateColumns = false;
    r.save.activityRows = false;
    r.roleMenu.readers = false;
    // "No" is chosen as the window opens: a claim without a cataract keeps
    // the Save and Part 3 and 4 the review buttons gave it.
    r.cataractAtOpening = 1;
}

// The in-patient window's controls moved by the notices' layout: the two
// frames, the two rows of buttons and the boxes beside them, and the
// Maximize box where the layout places it.
QHash<QString, int> inPatientTops(int frame2, int frame3, int upper, int lower, int recompute, int late, int package,
                                  std::optional<int> maximize = std::nullopt)
{
    QHash<QString, int> tops{{QStringLiteral("Frame2"), frame2},   {QStringLiteral("Frame3"), frame3},
                             {QStringLiteral("chkRecompute"), recompute}, {QStringLiteral("chkLate"), late},
                             {QStringLiteral("chkPackage"), package}};
    for (const char *name : {"cmdSlashing", "cmdSave", "cmdCancel", "cmdRecompute"})
        tops.insert(QString::fromLatin1(name), upper);
    for (const char *name : {"cmdTentative", "cmdDistribute", "cmdPrint34", "cmdCharges", "cmdCalc"})
        tops.insert(QString::fromLatin1(name), lower);
    if (maximize)
        tops.insert(QStringLiteral("chkMaximize"), *maximize);
    return tops;
}

// The in-patient window of the New schedule: the All Case Rates in-patient
// window with the reset sparing Room and Board, PhilHealth's 90 days of a
// hemodialysis patient and a layout for each case of the notices.
WindowRules inPatientNew()
{
    WindowRules r = rulesOf(ComputationWindow::InPatientACR);
    newScheduleRules(r);
    r.window = QStringLiteral("frmMedComputationNew");
    OwnNames &n = r.names;
    n.ApplyCaseType = "ConfirmCaseType";
    n.SplitCaseRateShare = "SplitPackageShare";
    n.ResetPHICColumn = "ResetPHICColumns";
    n.ComputationSaved = "HasSavedComputation";
    n.RecomputeGrid = "RecalculateGrid";
    n.SaveDumpActual = "InsertDumpActual";
    n.CheckTagUsed = "IsRoleTagged";
    n.blnNoExitPrompt = "isSkipExitPrompt";
    n.blnSavedEntry = "isSaved";
    n.blnCaseTypeDone = "isSavedComputation";
    n.blnComputationInBilling = "isComputationInBilling";
    n.blnTempActualLoaded = "isSavedAmountsLoaded";
    n.blnMaximize = "isMaximize";
    n.blnCataract = "isCataract";
    n.blnLoading = "isLoadingCM";
    n.curSplitSum = "curAllocated";
    n.strHospNum = "strHospitalNumber";
    n.strSavedCaseType = "strCaseType";
    n.blnCloseAfterSave = "isCloseAfterSave";
    n.LoadSavedPHICAmounts = "LoadSavedMedicareAmounts";
    n.ShowHidePackage = "HidePackageAmounts";
    n.LoadCaseRateList = "LoadPackageList";
    n.LoadSavedCaseRate = "LoadPackageInfo";
    n.ComputeRUVPFCaps = "ComputeSurgicalPF";
    r.loadOrder = {QStringLiteral("compensable items"), QStringLiteral("status"), QStringLiteral("charge figures"),
                   QStringLiteral("computation grid"), QStringLiteral("emergency-room visit"),
                   QStringLiteral("admission"), QStringLiteral("package lists"), QStringLiteral("membership type"),
                   QStringLiteral("late submission"), QStringLiteral("actual charges"), QStringLiteral("case type A"),
                   QStringLiteral("saved case type"), QStringLiteral("status cleared"), QStringLiteral("doctors grid"),
                   QStringLiteral("RVS"), QStringLiteral("case type"), QStringLiteral("manual allocation"),
                   QStringLiteral("doctors' saved fees"), QStringLiteral("review buttons"),
                   QStringLiteral("hospital claim"), QStringLiteral("maximize and cataract"),
                   QStringLiteral("maximize box"), QStringLiteral("package box"), QStringLiteral("distribution"),
                   QStringLiteral("recompute right"), QStringLiteral("package share at QJ"),
                   QStringLiteral("saved amounts at KSV"), QStringLiteral("billed CF"), QStringLiteral("site frames")};
    r.resetFirstRow = 2;
    r.hemodialysisDayLimit = 90;
    // A notice out of view (below the window's bottom) is none.
    r.notices = {NoticeLayout{10020, 3375, 3845, inPatientTops(4235, 6245, 8260, 8770, 8620, 8290, 8950, 8950)},
                 NoticeLayout{9060, std::nullopt, 3375, inPatientTops(3805, 5815, 7830, 8340, 8190, 7860, 8520)},
                 NoticeLayout{9720, 3375, std::nullopt, inPatientTops(3805, 5815, 7830, 8340, 8190, 7860, 8520, 8520)},
                 NoticeLayout{9060, std::nullopt, std::nullopt, inPatientTops(3235, 5245, 7260, 7770, 7620, 7290, 7950)},
                 NoticeLayout{9720, std::nullopt, 3375, inPatientTops(3805, 5815, 7830, 8340, 8190, 7860, 7950)},
                 NoticeLayout{9060, std::nullopt, std::nullopt, inPatientTops(3235, 5245, 7260, 7770, 7620, 7290, 7950)}};
    return r;
}

// The out-patient window of the New schedule: the All Case Rates
// out-patient window whose package list holds the case rates too, a
// package without its own row spreading nothing, both spreads and the case
// type ending with the grid's recompute, Parts 3 and 4 on report 73, and a
// layout for the visit without notices.
WindowRules outPatientNew()
{
    WindowRules r = rulesOf(ComputationWindow::OutPatientACR);
    newScheduleRules(r);
    r.window = QStringLiteral("frmMedComputationOPNew");
    OwnNames &n = r.names;
    n.ApplyCaseType = "ApplyCaseType";
    n.SplitCaseRateShare = "LoadPackageAmounts";
    n.ResetPHICColumn = "ResetMedicareColumn";
    n.ComputationSaved = "SavedComputationExists";
    n.RecomputeGrid = "geCompute_Event25";
    n.SaveDumpActual = "InsertDumpActual";
    n.CheckTagUsed = "IsRoleTagged";
    n.blnNoExitPrompt = "blnNoExitPrompt";
    n.blnCaseTypeDone = "blnSkipBillClosingCheck";
    n.blnComputationInBilling = "blnComputedInBilling";
    n.blnMaximize = "blnMaximize";
    n.blnCataract = "blnCataract";
    n.blnLoading = "blnSkipCMPrompt";
    n.strHospNum = "strHospNum";
    n.strSavedCaseType = "strSavedCaseType";
    n.blnCloseAfterSave = "blnCloseAfterSave";
    n.SplitManualAllocation = "SpreadManualAllocation";
    n.LoadSavedPHICAmounts = "LoadSavedAmounts";
    n.ShowHidePackage = "SetHidePackage";
    n.LoadCaseRateList = "LoadPackageList";
    n.LoadSavedCaseRate = "LoadPackageInfo";
    n.ComputeRUVPFCaps = "ComputeSurgicalPF";
    r.loadOrder = {QStringLiteral("compensable items"), QStringLiteral("status"), QStringLiteral("charge figures"),
                   QStringLiteral("computation grid"), QStringLiteral("out-patient visit"),
                   QStringLiteral("package lists"), QStringLiteral("membership type"),
                   QStringLiteral("late submission"), QStringLiteral("actual charges"), QStringLiteral("case type A"),
                   QStringLiteral("saved case type"), QStringLiteral("recompute right"),
                   QStringLiteral("status cleared"), QStringLiteral("case type"), QStringLiteral("doctors grid"),
                   QStringLiteral("doctors' saved fees"), QStringLiteral("review buttons"), QStringLiteral("recompute"),
                   QStringLiteral("RVS"), QStringLiteral("manual allocation"), QStringLiteral("hospital claim"),
                   QStringLiteral("maximize and cataract"), QStringLiteral("distribution"),
                   QStringLiteral("maximize box"), QStringLiteral("package share at QJ"),
                   QStringLiteral("saved amounts at KSV"), QStringLiteral("billed CF"), QStringLiteral("site frames")};
    r.packages.listsCaseRates = true;
    r.packages.missingRowSpreadsZero = true;
    r.manualSplitRecomputes = true;
    r.caseTypeRecomputes = true;
    r.save.orActualByLeadingNumber = true;
    r.prints.part34Report = 73;
    r.prints.part34ByDistribution = false;
    // Four layouts: both notices, the 90-day notice alone (as the
    // other-hospital notice alone, the notices swapped), the other-hospital
    // notice alone, none.
    const size_t both = static_cast<size_t>(NoticeCase::BothNear);
    const size_t elsewhere = static_cast<size_t>(NoticeCase::ElsewhereOnly);
    const size_t none = static_cast<size_t>(NoticeCase::HereFar);
    r.notices[static_cast<size_t>(NoticeCase::HereNear)] =
        NoticeLayout{r.notices[elsewhere]->height, r.notices[both]->picture1Top, std::nullopt, r.notices[elsewhere]->tops};
    r.notices[static_cast<size_t>(NoticeCase::Neither)] = r.notices[none];
    return r;
}

} // namespace

const WindowRules &newScheduleColumn(ComputationWindow window)
{
    static const WindowRules inPatient = inPatientNew();
    static const WindowRules outPatient = outPatientNew();
    return window == ComputationWindow::OutPatientNew ? outPatient : inPatient;
}

} // namespace cd::computation
