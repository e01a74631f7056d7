#include "computation/WindowRules.h"

namespace cd::computation {

namespace {

// The in-patient window of the New schedule: the All Case Rates in-patient
// window with one package of the New schedule's list in place of the two
// case rates, the reset sparing Room and Board and no package-total
// adjustment of the grid.
WindowRules inPatientNew()
{
    WindowRules r = rulesOf(ComputationWindow::InPatientACR);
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
    r.packages = {.newSchedule = true, .listsCaseRates = false, .masksAtQJOnly = true, .ksvAllocatesByHand = true};
    r.resetFirstRow = 2;
    r.packageTotalAdjustment = false;
    return r;
}

} // namespace

const WindowRules &newScheduleColumn(ComputationWindow window)
{
    static const WindowRules inPatient = inPatientNew();
    switch (window) {
    case ComputationWindow::InPatientNew:
        break;
    default:
        break;
    }
    return inPatient;
}

} // namespace cd::computation
