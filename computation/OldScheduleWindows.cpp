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

// What both old windows do apart from their All Case Rates twins: no case
// rates, emergency-room title, benefits list, credit memo, ZORB controls or
// Edit menu; no approvals or activity rows; a banner without the age; a
// role menu of the doctors alone; and the old schedule's ways.
void oldScheduleWays(WindowRules &r)
{
    r.erCaption = QString();
    r.banner.captions.removeAt(r.banner.age); // the age, the last label
    r.banner.age = -1;
    r.paidCategories = {};
    r.benefitsProcedure = QString();
    r.benefitsQJ = {};
    r.benefits = {};
    r.creditMemoMarksLate = false;
    r.operationOptions = false;
    r.savedAmountsUnasked = SavedAmountsUnasked::OnceAfterOpening;
    r.freshCaseTypeFollowsCataract = false;
    r.pickReadsItsOwnReviewFlag = false;
    r.masksAtEveryPick = false;
    r.zBenefitOfSecondList = false;
    r.cataractFromLookup = false;
    r.creditMemoSums = {};
    r.compensableInSOA = false;
    r.caseRateOpensSave = false;
    r.zorbOnly = {};
    r.editMenu = false;
    r.editItems = {};
    r.roleMenu.cardiologists = false;
    r.roleMenu.readers = false;
    r.save.approval = QString();
    r.save.caseRateColumns = false;
    r.save.activityRows = false;
    r.prints.part34Approval = QString();
    OldScheduleRules &o = r.oldSchedule;
    o.noCaseRates = true;
    o.oldCeilings = true;
    o.loadFailureCloses = true;
    o.escOnly = true;
    o.bannerGeneralDate = true;
    o.distributedPrints61 = true;
    o.notNewCircular = true;
    o.rvsListBefore = QDate(2009, 4, 1);
    o.txavFeeRevenue = QStringLiteral("MF");
    o.lateCheckErrorGoesOn = true;
    o.zeroActualSteps = true;
    // The manual allocation's, processing and HBPS frames and the other
    // case-rate and credit-memo controls are hidden from the start.
    o.absent = {r.manualFrame,
                QStringLiteral("cmdManual"),
                QStringLiteral("fraCompute(5)"),
                r.processingFrame,
                r.hbpsFrame,
                QStringLiteral("chkCM"),
                QStringLiteral("fraCM"),
                QStringLiteral("cmdRecompute"),
                QStringLiteral("cmdHBPS"),
                QStringLiteral("cmdDetails1"),
                QStringLiteral("fraBenefitsLeft"),
                QStringLiteral("lblPF"),
                QStringLiteral("txtTotalActualPF")};
    o.disabled = {QStringLiteral("cmdSave"), QStringLiteral("cmdPrint34"), QStringLiteral("cmdSlashing"),
                  QStringLiteral("cmdDistribute")};
}

// The old schedule's in-patient window: the All Case Rates in-patient
// window without the Refund column, with its own names and loading, the
// other stays counted by admissions in the year, the old ceilings with the
// O.R. fee by the relative value's band, and its notices' layouts.
WindowRules inPatientOld()
{
    WindowRules r = rulesOf(ComputationWindow::InPatientACR);
    oldScheduleWays(r);
    r.window = QStringLiteral("frmMedComputation");
    OwnNames &n = r.names;
    n.SplitCaseRateShare = "";
    n.ResetPHICColumn = "";
    n.ComputationSaved = "ActualExists";
    n.RecomputeGrid = "geCompute_AfterEdit";
    n.SaveDumpActual = "DumpActualAmounts";
    n.CheckTagUsed = "IsRoleTagged";
    n.LoadHBPS = "";
    n.blnNoExitPrompt = "NoExitPrompt";
    n.blnSavedEntry = "SavedEntryFlag";
    n.blnCaseTypeDone = "HasSavedAmounts";
    n.blnComputationInBilling = "ComputedInBilling";
    n.blnTempActualLoaded = "FirstCaseTypeCheck";
    n.blnMaximize = "SavedMaximize";
    n.blnCataract = "";
    n.blnLoading = "FirstActivate";
    n.curSplitSum = "";
    n.strHospNum = "HospitalNumber";
    n.strSavedCaseType = "MemberCaseType";
    n.intDoctorLastRow = "";
    n.blnCloseAfterSave = "CloseAfterSave";
    n.blnHBPS = "";
    n.intFirstMultiplier = "";
    n.intSecondMultiplier = "";
    r.loadOrder = {QStringLiteral("compensable items"), QStringLiteral("status"), QStringLiteral("charge figures"),
                   QStringLiteral("computation grid"), QStringLiteral("admission"), QStringLiteral("membership type"),
                   QStringLiteral("late submission"), QStringLiteral("actual charges"), QStringLiteral("case type A"),
                   QStringLiteral("saved case type"), QStringLiteral("status cleared"), QStringLiteral("doctors grid"),
                   QStringLiteral("RVS"), QStringLiteral("case type"), QStringLiteral("doctors' saved fees"),
                   QStringLiteral("review buttons"), QStringLiteral("hospital claim"), QStringLiteral("maximize"),
                   QStringLiteral("maximize box"), QStringLiteral("package box"), QStringLiteral("distribution")};
    r.computeHeader = QStringLiteral("<Category |>Actual HB |>Medicare |>Patient |>Actual");
    r.computeCols = 5;
    r.erActualChargesKind = 1;
    // Both notices; the other hospital's with an earlier stay in the year
    // more than 90 days before; the 90-day notice alone; an earlier stay
    // farther than 90 days alone (no notice); the other hospital's alone.
    r.notices = {NoticeLayout{9525, 2880, 3350, inPatientTops(3820, 5830, 7840, 7870, 8530, 8650, 8080, 7780, 8380, 8380)},
                 NoticeLayout{9225, std::nullopt, 2880,
                              inPatientTops(3390, 5400, 7410, 7440, 8100, 8220, 7650, 7350, 7950, std::nullopt)},
                 NoticeLayout{9225, 2880, std::nullopt,
                              inPatientTops(3390, 5400, 7410, 7440, 8100, 8220, 7650, 7350, 7950, 7950)},
                 inPatientPlain(),
                 NoticeLayout{9225, std::nullopt, 2880,
                              inPatientTops(3390, 5400, 7410, 7440, 8100, 8220, 7650, 7350, 7380, std::nullopt)},
                 inPatientPlain()};
    r.recomputeBoxCaption = QStringLiteral("&Refresh Slashed Item");
    r.buttonTips = ButtonTips::SaveAndPrints;
    r.doctorGrid.specializationOnClick = true;
    r.doctorGrid.listCancelKeepsCode = true;
    OldScheduleRules &o = r.oldSchedule;
    o.staysInAdmissionYear = true;
    o.capsByOldUnits = true;
    o.orByBand = true;
    o.refreshShownWithoutReview = true;
    return r;
}

// The out-patient window's controls that the other-hospital notice moves.
QHash<QString, int> outPatientTops(int frame2, int frame3, int slashing, int save, int cancel, int charges, int calc,
                                   int refresh, int late, int ptb)
{
    return {{QStringLiteral("Frame2"), frame2},       {QStringLiteral("Frame3"), frame3},
            {QStringLiteral("cmdSlashing"), slashing}, {QStringLiteral("cmdSave"), save},
            {QStringLiteral("cmdTentative"), save},    {QStringLiteral("cmdCancel"), cancel},
            {QStringLiteral("cmdPrint34"), cancel},    {QStringLiteral("cmdCharges"), charges},
            {QStringLiteral("cmdCalc"), calc},         {QStringLiteral("chkRecompute"), refresh},
            {QStringLiteral("chkLate"), late},         {QStringLiteral("chkPTB"), ptb}};
}

NoticeLayout outPatientPlain()
{
    return {8520, std::nullopt, std::nullopt, outPatientTops(2820, 4860, 6840, 7530, 6960, 7530, 7740, 7110, 6810, 7440)};
}

// The old schedule's out-patient window: the All Case Rates out-patient
// window with its own names and loading, one cataract pair, no days
// between stays asked and only the other hospital's notice, the old
// ceilings without a room row, and its own fee caps and role names.
WindowRules outPatientOld()
{
    WindowRules r = rulesOf(ComputationWindow::OutPatientACR);
    oldScheduleWays(r);
    r.window = QStringLiteral("frmMedComputationOP");
    OwnNames &n = r.names;
    n.ApplyCaseType = "ConfirmCaseType";
    n.SplitCaseRateShare = "";
    n.ResetPHICColumn = "";
    n.ComputationSaved = "ActualExists";
    n.RecomputeGrid = "UpdateComputeTotals";
    n.SaveDumpActual = "InsertDumpActual";
    n.CheckTagUsed = "CheckDoctorRole";
    n.LoadHBPS = "";
    n.InitGridDoctor = "the load's doctors grid";
    n.blnNoExitPrompt = "isSkipExitPrompt";
    n.blnSavedEntry = "isSaved";
    n.blnCaseTypeDone = "isSavedComputation";
    n.blnComputationInBilling = "isComputationInBilling";
    n.blnTempActualLoaded = "isFirstCaseType";
    n.blnMaximize = "isMaximize";
    n.blnCataract = "isCataract";
    n.blnLoading = "isActivateChecks";
    n.curSplitSum = "";
    n.strHospNum = "strHospitalNumber";
    n.strSavedCaseType = "strCaseType";
    n.intDoctorLastRow = "";
    n.blnCloseAfterSave = "isCloseAfterSave";
    n.blnHBPS = "";
    n.intFirstMultiplier = "";
    n.intSecondMultiplier = "";
    r.loadOrder = {QStringLiteral("compensable items"), QStringLiteral("status"), QStringLiteral("charge figures"),
                   QStringLiteral("computation grid"), QStringLiteral("out-patient visit"), QStringLiteral("membership type"),
                   QStringLiteral("late submission"), QStringLiteral("actual charges"),
                   QStringLiteral("case type A without charges"), QStringLiteral("saved case type"),
                   QStringLiteral("status cleared"), QStringLiteral("case type"), QStringLiteral("doctors grid"),
                   QStringLiteral("doctors' saved fees"), QStringLiteral("review buttons"), QStringLiteral("recompute"),
                   QStringLiteral("RVS"), QStringLiteral("hospital claim"), QStringLiteral("maximize and cataract"),
                   QStringLiteral("distribution"), QStringLiteral("maximize box")};
    r.daysDifferProcedure = QString();
    // Only the other hospital's notice counts; its layout for every case
    // that has it.
    const NoticeLayout elsewhere{9100, std::nullopt, 2880,
                                 outPatientTops(3360, 5400, 7380, 8070, 7500, 8100, 8280, 7650, 7350, 7980)};
    r.notices = {elsewhere, elsewhere, std::nullopt, std::nullopt, elsewhere, outPatientPlain()};
    r.cataractOptions = 2;
    r.buttonTips = ButtonTips::EveryButton;
    r.doctorGrid.rvsCodeTrimmed = true;
    r.feeCaps.anesthesiologistFromSurgeonBalance = true;
    r.ceilings.orCeiling = OrCeiling::ByCaseType;
    OldScheduleRules &o = r.oldSchedule;
    o.savesCataract = true;
    o.onlyOtherHospitalNotice = true;
    o.capFormatsActual = true;
    o.designedChoices = true;
    o.specializationAlone = true;
    o.absent << QStringLiteral("Picture1");
    o.disabled << QStringLiteral("chkPTB");
    return r;
}

} // namespace

const WindowRules &oldScheduleRules(ComputationWindow window)
{
    static const WindowRules inPatient = inPatientOld();
    static const WindowRules outPatient = outPatientOld();
    return window == ComputationWindow::OutPatientOld ? outPatient : inPatient;
}

} // namespace cd::computation
