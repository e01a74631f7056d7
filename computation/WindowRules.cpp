/*
 * Holds the two All Case Rates rule tables as constants and hands out, by reference, the table
 * that belongs to a window. The in-patient table is plain data, while the out-patient one also
 * uses two helpers that put together the control positions of its notice layouts. Both tables sit
 * in the unnamed namespace, so other files reach them only through rulesOf, which passes the New
 * and old schedule windows on to their own lookups. A separate function turns the tip set named in
 * a table into texts by button name.
 */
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
    .names = {.ApplyCaseType = "ApplyCaseType",
              .SplitCaseRateShare = "SplitCaseRateShare",
              .ResetPHICColumn = "ResetPHICColumn",
              .ComputationSaved = "ComputationSaved",
              .RecomputeGrid = "RecomputeGrid",
              .SaveDumpActual = "SaveDumpActual",
              .CheckTagUsed = "CheckTagUsed",
              .LoadHBPS = "LoadHBPS",
              .InitGridDoctor = "InitGridDoctor",
              .blnNoExitPrompt = "blnNoExitPrompt",
              .blnSavedEntry = "blnSavedEntry",
              .blnCaseTypeDone = "blnCaseTypeDone",
              .blnComputationInBilling = "blnComputationInBilling",
              .blnTempActualLoaded = "blnTempActualLoaded",
              .blnMaximize = "blnMaximize",
              .blnCataract = "blnCataract",
              .blnLoading = "blnLoading",
              .curSplitSum = "curSplitSum",
              .strHospNum = "strHospNum",
              .strSavedCaseType = "strSavedCaseType",
              .intDoctorLastRow = "intDoctorLastRow",
              .blnCloseAfterSave = "blnCloseAfterSave",
              .blnHBPS = "blnHBPS",
              .intFirstMultiplier = "intFirstMultiplier",
              .intSecondMultiplier = "intSecondMultiplier"},
    .loadOrder = {QStringLiteral("compensable items"), QStringLiteral("HBPS"), QStringLiteral("status"),
                  QStringLiteral("charge figures"), QStringLiteral("computation grid"),
                  QStringLiteral("emergency-room visit"), QStringLiteral("admission"), QStringLiteral("saved case rates"),
                  QStringLiteral("second case rate"), QStringLiteral("membership type"),
                  QStringLiteral("late submission"), QStringLiteral("actual charges"), QStringLiteral("case type A"),
                  QStringLiteral("saved case type"), QStringLiteral("status cleared"), QStringLiteral("doctors grid"),
                  QStringLiteral("RVS"), QStringLiteral("case type"), QStringLiteral("doctors' case-rate fee"),
                  QStringLiteral("manual allocation"), QStringLiteral("doctors' saved fees"),
                  QStringLiteral("review buttons"), QStringLiteral("hospital claim"),
                  QStringLiteral("maximize and cataract"), QStringLiteral("maximize box"), QStringLiteral("package box"),
                  QStringLiteral("distribution"), QStringLiteral("recompute right"), QStringLiteral("save by case rate"),
                  QStringLiteral("billed CF"), QStringLiteral("site frames"), QStringLiteral("HBPS panel"),
                  QStringLiteral("saved computation")},
    .stay = StayKind::Admission,
    .banner = {.name = 0, .admitted = 1, .discharged = 2, .key = 3, .account = 4, .age = 5,
               .captions = {QStringLiteral("Name"), QStringLiteral("Adm. Date"), QStringLiteral("Disch. Date"),
                            QStringLiteral("Adm. #"), QStringLiteral("Account #"), QStringLiteral("Age")}},
    .chargeRows = {QStringLiteral("Room and Board"), QStringLiteral("Drugs"), QStringLiteral("Xray/Lab/Others"),
                   QStringLiteral("O.R.")},
    .categories = {1, 2, 3, 4},
    .totalRow = 5,
    .computeHeader = QStringLiteral("<Category |>Actual HB |>Medicare |>Patient |>Actual |>Refund"),
    .computeCols = 8,
    .topUpRow = 2, // Drugs
    .patientShareFollowsHospClaim = true,
    .serverAmountsAtQJ = ServerAmountsAtQJ::AfterSplit,
    .manualFirstRow = 2,
    .manualSplitSkipsFailures = false,
    .manualTotalLeavesOutRA = true,
    .manualSplitRecomputes = true,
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
    .notices = {NoticeLayout{10020, 3375, 3845, {}}, NoticeLayout{9060, std::nullopt, 3375, {}},
                NoticeLayout{9645, 3780, std::nullopt, {}}, std::nullopt,
                NoticeLayout{9720, std::nullopt, 3375, {}}},
    .billingDatesProcedure = QStringLiteral("Medicare..Medic_GetBillingDateAndSysDate"),
    .yearlyDayLimit = 45,
    .hemodialysisDayLimit = 0,
    .daysShownAtMost = 45,
    .creditMemoMarksLate = true,
    .claimFormCaseType = true,
    .operationOptions = true,
    .savedAmountsUnasked = SavedAmountsUnasked::AfterSavedLoad,
    .freshCaseTypeFollowsCataract = true,
    .caseTypeRecomputes = true,
    .pickReadsItsOwnReviewFlag = false,
    .masksAtEveryPick = false,
    .zBenefitOfSecondList = false,
    .cataractFromLookup = true,
    .cataractOptions = 2,
    .creditMemoSums = {2, 3},
    .compensableInSOA = true,
    .txavHoldsSaveAfterReview = true,
    .ptbBox = false,
    .caseRateOpensSave = true,
    .manualFrame = QStringLiteral("fraCompute(4)"),
    .zorbOnly = {QStringLiteral("chkCM"), QStringLiteral("fraCM"), QStringLiteral("Frame5"),
                 QStringLiteral("fraOperation")},
    .hbpsFrame = QStringLiteral("Frame6"),
    .processingFrame = QStringLiteral("Frame5"),
    .processingCaptions = {QStringLiteral("&FP"), QStringLiteral("&MR")},
    .recomputeBoxCaption = QStringLiteral("&Refresh"),
    .caseTypeCaption = QStringLiteral("Case Type"),
    .buttonTips = ButtonTips::Few,
    .packageBox = true,
    .editMenu = true,
    .hbpsRelaysOut = false,
    // The sixth column, hidden, keeps a doctor's own fee at GRIPAX.
    .doctorCols = 6,
    .openingTotalPF = QStringLiteral("0.00"),
    .doctorGrid = {.feeMemories = true,
                   .enterFillsEmptyActual = true,
                   .unitsAmountByStatement = true,
                   .removeRvsOnDoubleClick = true,
                   .rvsCodeTrimmed = true,
                   .gripaxPhysicianByDays = true},
    .feeCaps = {.rolesByPrefix = true, .wqtSkipsEveryRow = true, .limitOnlyIntoEmpty = true},
    .roleMenu = {.highestNumber = 5,
                 .alreadyTagged = QStringLiteral("This item is already tagged!"),
                 .anesthesiologist2OnOwnRow = true,
                 .ticksApart = false,
                 .highestTicked = 3},
    .editItems = {QStringLiteral("mnuSave"), QStringLiteral("mnuSlashing"), QStringLiteral("mnuExit"),
                  QStringLiteral("mnuPart34")},
    .save = {.approval = QStringLiteral("IP Computation - Save"),
             .amountsByClaimRecord = false,
             .claimCodeFollowsHospClaim = false,
             .hospitalClaimOnlyRules = true,
             .doctorFeeBills = QStringLiteral("Billing.tbBillDailyBill"),
             .admissionKeyIsNumeric = false},
    .prints = {.part34Approval = QStringLiteral("IP Computation - Print Part 3 and 4"),
               .part34PackageRows = true,
               .part34Status = false,
               .roomFromVisit = false,
               .reviewClearsUncomputed = false,
               .reviewKeepsSavedCaseType = false},
    .ceilings = {.orCeiling = OrCeiling::ByCaseType},
    .oldSchedule = {},
};

// The button rows of the out-patient window, moved together.
QHash<QString, int> outPatientRows(int upper, int lower, int boxes)
{
    // The three tops are taken as given; nothing here ties them to each other. The five calls in
    // the out-patient table keep one spacing all the same: boxes is 300 twips and lower 495 twips
    // below upper, as in 8440, 8740 and 8935. Moving a whole layout therefore means changing all
    // three numbers by the same amount.
    QHash<QString, int> tops;
    // The names are hash keys, so a misspelt one still compiles and merely adds an entry under the
    // wrong name. Compare them with the window's control names when changing either list.
    for (const char *name : {"cmdSlashing", "cmdCancel", "cmdPrint34", "cmdRecompute", "chkLate"})
        tops.insert(QString::fromLatin1(name), upper);
    // cmdCharges gets the top of this row first. Two of the layouts then set it 30 twips lower
    // through withTops, at 8505 instead of 8475.
    for (const char *name : {"cmdSave", "cmdTentative", "cmdCharges", "cmdCalc", "cmdDistribute"})
        tops.insert(QString::fromLatin1(name), lower);
    // The boxes lie between the two button rows: with 7440 for upper and 7935 for lower they get
    // 7740, which is 300 below the first and 195 above the second.
    tops.insert(QStringLiteral("chkRecompute"), boxes);
    // chkPTB starts level with chkRecompute. The third layout replaces its 8700 by 9510, a little
    // below the top it gives Frame8, 9360.
    tops.insert(QStringLiteral("chkPTB"), boxes);
    // The result holds twelve entries, as no name above is repeated. Frame2 and Frame3 are not
    // among them, so a layout using this hash alone would carry no top for either; each call in
    // the table is wrapped in withTops, which adds both.
    return tops;
}

// Adds single controls to a set of tops or replaces the tops of controls already in it. The set is
// taken by value, so the changes stay in the function's own hash and a caller's named hash is left
// as it was. The third out-patient layout shows both uses: cmdCancel goes from 8400 to 8385 and
// chkPTB from 8700 to 9510, while Frame2, Frame3, cmdHBPS and Frame8 are new, so twelve entries
// become sixteen.
QHash<QString, int> withTops(QHash<QString, int> tops, std::initializer_list<std::pair<const char *, int>> more)
{
    // QHash::insert replaces the value of a key it already holds, which is what lets a pair given
    // here win over the shared row. Were a name listed twice, the later pair would count. The
    // shared rows must be filled in first; inserted afterwards, they would overwrite these
    // exceptions.
    for (const auto &[name, top] : more)
        tops.insert(QString::fromLatin1(name), top);
    return tops;
}

// The out-patient window under All Case Rates: a visit's Drugs,
// Xray/Lab/Others and O.R., no Room and Board row and no Refund column,
// a hemodialysis patient's 90 days.
const WindowRules kOutPatientACR{
    .window = QStringLiteral("frmMedComputationOPACR"),
    .caption = QStringLiteral("Automatic Computation (Out-Patient)"),
    .erCaption = QString(),
    .patientType = QStringLiteral("OUTPATIENT"),
    .names = {.ApplyCaseType = "LoadAmountsByCaseType",
              .SplitCaseRateShare = "SplitCaseRate",
              .ResetPHICColumn = "ResetPHICColumns",
              .ComputationSaved = "HasSavedComputation",
              .RecomputeGrid = "geCompute edit finished",
              .SaveDumpActual = "FillDumpActual",
              .CheckTagUsed = "CheckRoleTagged",
              .LoadHBPS = "LoadHBPSFees",
              .InitGridDoctor = "the opening's doctors grid",
              .blnNoExitPrompt = "SkipExitPrompt",
              .blnSavedEntry = "EntrySaved",
              .blnCaseTypeDone = "SavedAmountsLoaded",
              .blnComputationInBilling = "ComputedInBilling",
              .blnTempActualLoaded = "ActualAmountsLoaded",
              .blnMaximize = "SavedIsMaximize",
              .blnCataract = "SavedIsCataract",
              .blnLoading = "IsLoading",
              .curSplitSum = "SplitRunningTotal",
              .strHospNum = "PatientHospNum",
              .strSavedCaseType = "MemberCaseType",
              .intDoctorLastRow = "DoctorRowCount",
              .blnCloseAfterSave = "CloseAfterSave",
              .blnHBPS = "HBPSShown",
              .intFirstMultiplier = "FirstProcMultiplier",
              .intSecondMultiplier = "SecondProcMultiplier"},
    .loadOrder = {QStringLiteral("HBPS"), QStringLiteral("compensable items"), QStringLiteral("status"),
                  QStringLiteral("charge figures"), QStringLiteral("computation grid"),
                  QStringLiteral("out-patient visit"), QStringLiteral("saved case rates"),
                  QStringLiteral("second case rate"), QStringLiteral("membership type"),
                  QStringLiteral("late submission"), QStringLiteral("actual charges"), QStringLiteral("case type A"),
                  QStringLiteral("saved case type"), QStringLiteral("recompute right"),
                  QStringLiteral("status cleared"), QStringLiteral("case type"),
                  QStringLiteral("doctors' case-rate fee"), QStringLiteral("doctors grid"),
                  QStringLiteral("doctors' saved fees"), QStringLiteral("review buttons"), QStringLiteral("recompute"),
                  QStringLiteral("RVS"), QStringLiteral("manual allocation"), QStringLiteral("hospital claim"),
                  QStringLiteral("maximize and cataract"), QStringLiteral("distribution"),
                  QStringLiteral("maximize box"), QStringLiteral("save by case rate"), QStringLiteral("billed CF"),
                  QStringLiteral("site frames"), QStringLiteral("HBPS panel")},
    .stay = StayKind::Visit,
    .banner = {.name = 0, .admitted = 3, .discharged = -1, .key = 2, .account = 1, .age = 4,
               .captions = {QStringLiteral("Name"), QStringLiteral("Account #"), QStringLiteral("Adm. #"),
                            QStringLiteral("Registered"), QStringLiteral("Age")}},
    .chargeRows = {QStringLiteral("Drugs"), QStringLiteral("Xray/Lab/Others"), QStringLiteral("O.R.")},
    .categories = {2, 3, 4},
    .totalRow = 4,
    .computeHeader = QStringLiteral("<Category |>Actual HB |>Medicare |>Patient |>Actual"),
    .computeCols = 5,
    .topUpRow = 2, // Xray/Lab/Others
    .patientShareFollowsHospClaim = false,
    .serverAmountsAtQJ = ServerAmountsAtQJ::InsteadOfSplit,
    .manualFirstRow = 1,
    .manualSplitSkipsFailures = true,
    .manualTotalLeavesOutRA = false,
    .manualSplitRecomputes = false,
    .actualChargesKind = 2,
    .erActualChargesKind = 2,
    .staysTable = QStringLiteral("Patient_Data.tbOutPatient"),
    .paidCategories = {QStringLiteral("MedDrug"), QStringLiteral("MedOthers"), QStringLiteral("MedOR")},
    .daysDifferProcedure = QStringLiteral("Medicare..Medic_GetOPConfinedDaysDiffer"),
    .benefitsProcedure = QStringLiteral("Medicare..Medic_GetBenefitsListOP"),
    .benefitsQJ = {QStringLiteral("<IDNum |<Confinement |<Room |<Drugs |<Others |<OR    |<Days    |<Type"),
                   {1000, 2000, 1000, 1000, 1000, 1000, 1000, 1500}},
    .benefits = {QStringLiteral("<IDNum |<Confinement |<Room |<Drugs |<Others |<OR    |<Days    |<Type"),
                 {1000, 2000, 1000, 1000, 1000, 1000, 1000, 1500}},
    .notices = {NoticeLayout{10360, 3420, 3960, withTops(outPatientRows(8440, 8935, 8740), {{"Frame2", 4420}, {"Frame3", 6460}})},
                NoticeLayout{9820, 9930, 3420,
                             withTops(outPatientRows(7980, 8475, 8280), {{"Frame2", 3960}, {"Frame3", 6000}, {"cmdCharges", 8505}})},
                NoticeLayout{9840, 3930, 10320,
                             withTops(outPatientRows(8400, 8895, 8700),
                                      {{"Frame2", 4440}, {"Frame3", 6420}, {"cmdCancel", 8385}, {"cmdHBPS", 8400},
                                       {"chkPTB", 9510}, {"Frame8", 9360}})},
                NoticeLayout{9240, 9930, 9480, withTops(outPatientRows(7440, 7935, 7740), {{"Frame2", 3420}, {"Frame3", 5460}})},
                NoticeLayout{9820, 9930, 3420,
                             withTops(outPatientRows(7980, 8475, 8280), {{"Frame2", 3960}, {"Frame3", 6000}, {"cmdCharges", 8505}})}},
    .billingDatesProcedure = QStringLiteral("Medicare..Medic_GetBillingDateAndSysDateOP"),
    .yearlyDayLimit = 45,
    .hemodialysisDayLimit = 90,
    .daysShownAtMost = 0,
    .creditMemoMarksLate = false,
    .claimFormCaseType = false,
    .operationOptions = false,
    .savedAmountsUnasked = SavedAmountsUnasked::OnceAfterOpening,
    .freshCaseTypeFollowsCataract = false,
    .caseTypeRecomputes = false,
    .pickReadsItsOwnReviewFlag = true,
    .masksAtEveryPick = true,
    .zBenefitOfSecondList = true,
    .cataractFromLookup = false,
    .cataractOptions = 4,
    .creditMemoSums = {1, 2, 3},
    .compensableInSOA = false,
    .txavHoldsSaveAfterReview = false,
    .ptbBox = true,
    .caseRateOpensSave = false,
    .manualFrame = QStringLiteral("Frame7"),
    .zorbOnly = {QStringLiteral("chkCM"), QStringLiteral("fraCM"), QStringLiteral("Frame6")},
    .hbpsFrame = QStringLiteral("Frame8"),
    .processingFrame = QStringLiteral("Frame6"),
    .processingCaptions = {QStringLiteral("For Processing only"), QStringLiteral("Medicare Receivable")},
    .recomputeBoxCaption = QStringLiteral("&Recompute"),
    .caseTypeCaption = QStringLiteral("Case &Type"),
    .buttonTips = ButtonTips::Few,
    .packageBox = false,
    .editMenu = false,
    .hbpsRelaysOut = true,
    .doctorCols = 5,
    .openingTotalPF = QStringLiteral("0"),
    .doctorGrid = {.feeMemories = false,
                   .enterFillsEmptyActual = false,
                   .unitsAmountByStatement = false,
                   .removeRvsOnDoubleClick = false,
                   .rvsCodeTrimmed = false,
                   .gripaxPhysicianByDays = false},
    .feeCaps = {.rolesByPrefix = false, .wqtSkipsEveryRow = false, .limitOnlyIntoEmpty = false},
    .roleMenu = {.highestNumber = 2,
                 .alreadyTagged = QStringLiteral("This item is already tag!"),
                 .anesthesiologist2OnOwnRow = false,
                 .ticksApart = true,
                 .highestTicked = 2},
    .editItems = {QStringLiteral("mnuSave"), QStringLiteral("mnuSlashing"), QStringLiteral("mnuPart34"),
                  QStringLiteral("mnuExit")},
    .save = {.approval = QStringLiteral("OP Computation - Save"),
             .amountsByClaimRecord = true,
             .claimCodeFollowsHospClaim = true,
             .hospitalClaimOnlyRules = false,
             .doctorFeeBills = QStringLiteral("Billing.tbBillOPDailyOut"),
             .admissionKeyIsNumeric = true},
    .prints = {.part34Approval = QStringLiteral("OP Computation - Print Part 2 and 3"),
               .part34PackageRows = false,
               .part34Status = true,
               .roomFromVisit = true,
               .reviewClearsUncomputed = true,
               .reviewKeepsSavedCaseType = true},
    .ceilings = {.orCeiling = OrCeiling::FirstTypeWhenBands},
    .oldSchedule = {},
};

} // namespace

// Builds the hash in stages, each larger set containing the smaller one: three tips for Few, seven
// for SaveAndPrints and thirteen for EveryButton. A button outside the chosen set has no entry at
// all, so QHash::value gives a null string for it, and code that must tell a missing tip from an
// empty one has to ask contains. Each call returns a new hash, which the caller may change without
// touching another window's tips.
QHash<QString, QString> buttonTips(ButtonTips set)
{
    // Each of these four texts serves several buttons in the full set: diagnosis, close and forms
    // three buttons each, save two. Rewording one here changes all of its buttons together; a text
    // for a single button is written in its own insert, as for cmdMedItems.
    const QString diagnosis = QStringLiteral("Click here to view Final Diagnosis");
    const QString close = QStringLiteral("Close Window");
    const QString save = QStringLiteral("Save Computation");
    const QString forms = QStringLiteral("Print Form II and III");
    // These entries belong to every set, so they are made before set is tested. Both tables in
    // this file ask for Few and get just these three.
    QHash<QString, QString> tips{{QStringLiteral("cmdDx"), diagnosis},
                                 {QStringLiteral("cmdCharges"), QStringLiteral("Statement of Accounts")},
                                 {QStringLiteral("cmdCancel"), close}};
    // The early returns depend on the order of the sections. An insert moved above this line would
    // reach the windows with the smallest set too, and one moved below the SaveAndPrints test
    // would be lost to the windows with the middle set.
    if (set == ButtonTips::Few)
        return tips;
    // From here on set is SaveAndPrints or EveryButton. The four tips added here repeat no earlier
    // key, so they extend the hash and replace nothing.
    tips.insert(QStringLiteral("cmdSave"), save);
    tips.insert(QStringLiteral("cmdMedItems"), QStringLiteral("Print Complete Medicare Items"));
    tips.insert(QStringLiteral("cmdTentative"), forms);
    tips.insert(QStringLiteral("cmdPrint34"), forms);
    if (set == ButtonTips::SaveAndPrints)
        return tips;
    // Reached by whatever is neither of the two sets tested above. An enumerator added to
    // ButtonTips would therefore get all thirteen tips until it has a test of its own.
    tips.insert(QStringLiteral("cmdOP"), diagnosis);
    tips.insert(QStringLiteral("cmdCalc"), diagnosis);
    tips.insert(QStringLiteral("cmdRUV"), close);
    tips.insert(QStringLiteral("cmdAdd"), close);
    tips.insert(QStringLiteral("cmdSlashing"), save);
    tips.insert(QStringLiteral("cmdDistribute"), forms);
    return tips;
}

// Chooses the table by a plain switch and returns it without copying. The two tables of this file
// have static storage, so references to them stay valid while the program runs, and a caller that
// wants different values has to copy the table first. Their strings, lists and hashes are built at
// start-up, and C++ leaves the order of such initialization between source files open. The
// initializer of a global in another file must therefore not count on a table being ready.
const WindowRules &rulesOf(ComputationWindow window)
{
    // All six enumerators are named and there is no default, so a compiler that warns about
    // unhandled enumerators points here when a window is added. Without a case of its own, the new
    // window would run on to the last return and get the in-patient table.
    switch (window) {
    case ComputationWindow::InPatientACR:
        // Leaves the switch for the return at the end, which gives the function a return on every
        // path and makes the in-patient table the fallback as well.
        break;
    case ComputationWindow::OutPatientACR:
        // Row numbers do not carry over between the two tables: row 2 is Xray/Lab/Others here but
        // Drugs for in-patients, and the total stands in row 4 instead of 5. In both tables
        // chargeRows, categories and paidCategories have the same length and order, and totalRow
        // is that length plus one. A charge row added to one list needs its entry in the other
        // two, a new totalRow, and a look at the other row numbers, such as topUpRow,
        // manualFirstRow and creditMemoSums.
        return kOutPatientACR;
    case ComputationWindow::InPatientNew:
    case ComputationWindow::OutPatientNew:
        // One lookup serves both New windows, so window goes along to tell the in-patient from the
        // out-patient one. Passing a fixed enumerator would give both the same rules.
        return newScheduleColumn(window);
    case ComputationWindow::InPatientOld:
    case ComputationWindow::OutPatientOld:
        // As with the New windows, the choice between the two is left to the lookup, and its
        // reference is returned unchanged. How long that reference stays valid is thus up to the
        // lookup.
        return oldScheduleRules(window);
    }
    // A value outside the enumeration, such as a cast integer, also ends here and gets the
    // in-patient rules instead of an error. Both tables leave out cataractAtOpening, packages,
    // resetFirstRow and packageTotalAdjustment, which then take the header's defaults: -1, all
    // off, 1 and true. A member without a default that is left out becomes zero, false or empty,
    // so a new one needs its value in both tables, placed in the order of declaration that
    // designated initializers demand.
    return kInPatientACR;
}

} // namespace cd::computation
