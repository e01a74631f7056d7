#pragma once
// What differs between the case-rate computation windows, stated once: each
// window is one column of this table (one WindowRules value), and the core
// (CaseRateComputation) reads its window's column instead of repeating
// itself per window. A twin window adds a column, not a copy of the core.
#include "computation/FeeCaps.h"
#include "computation/RoleTags.h"
#include "computation/Split.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace cd::computation {

enum class ComputationWindow {
    InPatientACR,  // frmMedComputationACR
    OutPatientACR, // frmMedComputationOPACR
    InPatientNew,  // frmMedComputationNew
    OutPatientNew, // frmMedComputationOPNew
    // The old schedule's windows (admissions and visits before 04/05/2009).
    InPatientOld,  // frmMedComputation
    OutPatientOld, // frmMedComputationOP
};

// Which record of the patient component a window opens for its claim.
enum class StayKind { Admission, Visit };

struct BenefitsLayout {
    QString header;
    std::vector<int> widths; // twips, columns 0 to last
};

// The banner's labels (lblPatInfo indexes, -1 for none) and their captions,
// by label index.
struct BannerLayout {
    int name, admitted, discharged, key, account, age;
    QStringList captions;
};

// The window laid out for the patient's other confinements: its height,
// the tops of the two notices (nothing, or a top below the height: out of
// view) and of the other controls it moves, in twips.
struct NoticeLayout {
    int height;
    std::optional<int> picture1Top; // previous confinement within 90 days
    std::optional<int> picture2Top; // previous confinement in another hospital
    QHash<QString, int> tops;
};

// The cases of the layout: the patient's other paid confinement here (P)
// within 90 days or farther, one in another hospital (O), or both. Neither
// leaves the window as it is.
enum class NoticeCase { BothNear, BothFar, HereNear, HereFar, ElsewhereOnly, Neither };

// Where the case-rate split's category amounts stand at site QJ: written
// over the split's parts (Medicare and Actual columns), or in place of the
// split (the Medicare column), the first row taking the categories the grid
// has no row for.
enum class ServerAmountsAtQJ { AfterSplit, InsteadOfSplit };

// When a saved computation's amounts are taken for a case type other than
// the saved one without asking: after the saved amounts were loaded once
// (its flag then cleared), or once after the window opens.
enum class SavedAmountsUnasked { AfterSavedLoad, OnceAfterOpening };

// The names a window's Parts give to the core's members, beside the core's
// own, so that a search for either finds the rule.
struct OwnNames {
    const char *ApplyCaseType, *SplitCaseRateShare, *ResetPHICColumn, *ComputationSaved, *RecomputeGrid,
        *SaveDumpActual, *CheckTagUsed, *LoadHBPS, *InitGridDoctor, *blnNoExitPrompt, *blnSavedEntry,
        *blnCaseTypeDone, *blnComputationInBilling, *blnTempActualLoaded, *blnMaximize, *blnCataract, *blnLoading,
        *curSplitSum, *strHospNum, *strSavedCaseType, *intDoctorLastRow, *blnCloseAfterSave, *blnHBPS,
        *intFirstMultiplier, *intSecondMultiplier;
    // Members the New schedule's windows name apart.
    const char *SplitManualAllocation = "SplitManualAllocation", *LoadSavedPHICAmounts = "LoadSavedPHICAmounts",
               *ShowHidePackage = "ShowHidePackage", *LoadCaseRateList = "LoadFirstCaseRateList",
               *LoadSavedCaseRate = "LoadSavedFirstCaseRate", *ComputeRUVPFCaps = "ComputeRUVPFCaps";
};

// The doctors grid's own ways.
struct DoctorGridRules {
    // Per-row memories of the actual fees (as loaded, as copied from the
    // insurer's share) and site GRIPAX's working column 5: Enter after a
    // doctor is filled in keeps his fee there, and the right click's fee
    // rule works from it. Without them the right click only copies the
    // insurer's share into an actual fee that reads 0.
    bool feeMemories;
    // Enter on a row without an actual fee copies its insurer's share there
    // (setting isAllowUpdateDoctorPF; at GRIPAX twice the share).
    bool enterFillsEmptyActual;
    // The peso amount of the units (lblAmt) from Medic_GetRVUPts, else the
    // units times the hospital's PCF; the same for the fee caps
    // (Medic_GetNewRVUPts, else the PCF).
    bool unitsAmountByStatement;
    // The relative value goes on a double click on lblRVS (else a click).
    bool removeRvsOnDoubleClick;
    // The code the relative value picker hands back is shown trimmed.
    bool rvsCodeTrimmed;
    // A GRIPAX physician's share by the patient's days (else 250.00).
    bool gripaxPhysicianByDays;
    // The specialization panel follows a click on a cell (else the current
    // cell's moves).
    bool specializationOnClick = false;
    // A code left unknown and the list closed unchosen keeps the code cell
    // current (else the name cell).
    bool listCancelKeepsCode = false;
};

// What differs between the windows' saves.
struct SaveRules {
    QString approval;              // the approval's remark
    // The amounts go through the claim record component (else the
    // computation procedures, by the Hosp Claim answer).
    bool amountsByClaimRecord;
    // The claim code of a claim not late: 1 for a hospital claim, 2 for
    // another (else always 1).
    bool claimCodeFollowsHospClaim;
    // A claim that is not a hospital claim is refused for an unpaid bill,
    // and only a hospital claim keeps its case rates' package row and
    // amounts and gets a statement of account (when its insurer total is
    // not 0; else its statement goes).
    bool hospitalClaimOnlyRules;
    // The bill whose doctors' fee lines ('MD') site TXAV deletes.
    QString doctorFeeBills;
    // A banner key that reads as a number is an admission (else a key not
    // ending in "B" is).
    bool admissionKeyIsNumeric;
    // The case rates' columns are written: the package rows, the second
    // case rate, the multipliers and codes with their amounts (else the
    // flags' update sets the package alone).
    bool caseRateColumns = true;
    // The O.R. row's actual charge is read by its leading number (else the
    // cell must hold a number, as every other cell).
    bool orActualByLeadingNumber = false;
    // The save, Recompute and Close write their activity rows (else only
    // the computation's history and the approval's own row are written).
    bool activityRows = true;
};

// What differs between the windows' prints and hand-offs.
struct PrintRules {
    QString part34Approval;
    // The report choice's rows of the Package box and of package "4" at
    // TXAV for a claim not distributed.
    bool part34PackageRows;
    // "Generating Report" in the status bar while Parts 3 and 4 show.
    bool part34Status;
    // The patient's hospital number from the visit, its room "OPD" (else
    // both from the admission).
    bool roomFromVisit;
    // The review of a claim without a saved computation starts afresh.
    bool reviewClearsUncomputed;
    // With no case type chosen, the review takes the saved one.
    bool reviewKeepsSavedCaseType;
    // Parts 3 and 4: the report, and whether the distribution of the
    // compensable items chooses another.
    int part34Report = 2;
    bool part34ByDistribution = true;
};

// The New schedule's O.R. ceiling, the fee of the band that holds the
// relative value (the fee rows of type "1", whatever the case type): with
// fee bands, that fee, or the case type's band fee when the claim has no
// relative value (without bands the row keeps its amount); or, with bands,
// that fee also for no relative value, and the case type's band fee without
// bands.
enum class OrCeiling { ByCaseType, FirstTypeWhenBands };

// What differs between the windows' New-schedule ceilings; the rows they
// touch, the banner's date (the rates' date, an emergency visit's too) and
// key and the days come from the window's other rules.
struct CeilingRules {
    OrCeiling orCeiling;
};

// The New schedule's one package in place of the two case rates: the
// first row lists the active packages of tbMedPackage with the row "1" (no
// package), each priced Amount less PF, and the claim's share comes from
// the package's own row; there is no second row, multiplier, lookup or code.
struct PackageRules {
    bool newSchedule = false;
    // The list holds the All Case Rates packages too (else only the others).
    bool listsCaseRates = false;
    // A pick lays the masks over the Medicare cells at site QJ only (else
    // as the window's masksAtEveryPick says).
    bool masksAtQJOnly = false;
    // At KSV a package pick clears the insurer's columns (the package is
    // allocated by hand there) and the pick's buttons are Slashing or
    // Manual Allocation by the package's review flag.
    bool ksvAllocatesByHand = false;
    // A package without its own row spreads nothing over the charge rows
    // (else nothing changes).
    bool missingRowSpreadsZero = false;
};

// The old schedule's ways, which the All Case Rates columns keep off.
struct OldScheduleRules {
    // No case rates: no rows, package writes, split or top-up; the grid's
    // recompute sets each Patient cell, then the TOTAL row.
    bool noCaseRates = false;
    // The old schedule's ceilings (else the New schedule's) for the case types.
    bool oldCeilings = false;
    // A load step that fails shows its error and the window closes.
    bool loadFailureCloses = false;
    // Only Esc acts on the window (no F1 to F4).
    bool escOnly = false;
    // The patient's other stays are his admissions in the admission's year
    // (else his paid stays near this one); no benefits list is read.
    bool staysInAdmissionYear = false;
    // The banner's admission date in the general date form (else "mm/dd/yyyy").
    bool bannerGeneralDate = false;
    // The save writes the cataract flag although the window has no case rates.
    bool savesCataract = false;
    // Parts 3 and 4 of a claim whose items were distributed print as report
    // 61 at every site (else at TXAV only, beside the package rows).
    bool distributedPrints61 = false;
    // The review is told the claim is not of the new circular.
    bool notNewCircular = false;
    // The fee caps price the units through Medic_GetRVUPts (else Medic_GetNewRVUPts).
    bool capsByOldUnits = false;
    // The relative value picker: an admission before this date (or without
    // one) picks from the old scale's list (none: always frmRVS).
    QDate rvsListBefore;
    // Site TXAV's save deletes the bill's lines of this revenue (else the
    // doctors' fee lines, 'MD').
    QString txavFeeRevenue;
    // The layout follows the other hospital's notice alone: the patient's
    // stays here are not asked.
    bool onlyOtherHospitalNotice = false;
    // The old O.R. ceiling by the relative value's band (else by the case
    // alone, 0.00 for a type without O.R. fees), and the cap writing the
    // actual charge through the mask (else its text as it stands).
    bool orByBand = false;
    bool capFormatsActual = false;
    // A failing late-submission check is shown and the activation goes on.
    bool lateCheckErrorGoesOn = false;
    // The doctors' zero-Actual steps (Enter, the role menu closed) take an
    // Actual that reads 0, an empty one included, and pass over text that
    // is no number (else Enter fills only an empty Actual and the menu's
    // step stops at text that is no number).
    bool zeroActualSteps = false;
    // Hosp Claim "Yes" and cataract "No" chosen at design, before the load.
    bool designedChoices = false;
    // Without the review the Refresh Slashed Item box stays shown (else it
    // is hidden with Slashing and Distribute).
    bool refreshShownWithoutReview = false;
    // The specialization panel shows the doctor file's code alone (else
    // after "Specialization Code: ").
    bool specializationAlone = false;
    // Controls the window does not have, hidden from the start, and those
    // disabled until the loading opens them.
    QStringList absent;
    QStringList disabled;
};

// The buttons' tool tips a window gives: IC&D's, Print Charges' and
// Close's alone; Save's, Medicare Items' and the prints' beside them; or
// one on every button, as those windows have always carried them.
enum class ButtonTips { Few, SaveAndPrints, EveryButton };
// The tips of a set by button name.
QHash<QString, QString> buttonTips(ButtonTips set);

struct WindowRules {
    QString window;        // the window's name
    QString caption;       // its title
    QString erCaption;     // its title for an emergency-room visit ("" when it takes none)
    QString patientType;   // strPatType of the case-rate lookup
    OwnNames names;

    // The loading: its steps by name, in order (CaseRateComputation::loadSteps).
    QStringList loadOrder;
    StayKind stay;
    BannerLayout banner;

    // The computation grid: the charge rows from row 1 (captions) and the
    // charge category of each (1 room and board, 2 drugs, 3 X-ray,
    // laboratory and others, 4 O.R.), the total row after them, the header
    // string and the column count.
    QStringList chargeRows;
    std::vector<int> categories;
    int totalRow;
    QString computeHeader;
    int computeCols;
    // The row the Medicare total is topped up on to the case rates' share.
    int topUpRow;
    // The Patient column follows the Hosp Claim choice (Yes:
    // isAllowPatientAutomaticCompute, No: isAllowDirectAutomaticCompute),
    // or isAllowPatientAutomaticCompute alone.
    bool patientShareFollowsHospClaim;
    ServerAmountsAtQJ serverAmountsAtQJ;

    // The manual allocation: the first row it is split over, whether its
    // failing steps are passed over, whether the allocation's RA rows are
    // left out of its total, and whether the grid is recomputed after it.
    int manualFirstRow;
    bool manualSplitSkipsFailures;
    bool manualTotalLeavesOutRA;
    bool manualSplitRecomputes;

    // Which actual charges the claim record loads (1 admission, 2 visit).
    int actualChargesKind;
    int erActualChargesKind;

    // The patient's other confinements: the stays table, the claim's
    // computed categories that make a stay paid, the days-between
    // procedure, and the benefits list with its layout (at site QJ, and
    // elsewhere).
    QString staysTable;
    QStringList paidCategories;
    QString daysDifferProcedure;
    QString benefitsProcedure;
    BenefitsLayout benefitsQJ;
    BenefitsLayout benefits;
    // The layout of each notice case (nothing: the window stays as it is).
    std::array<std::optional<NoticeLayout>, 6> notices;

    QString billingDatesProcedure;
    // Confined days a patient may use in a year, and a hemodialysis
    // patient's PhilHealth days (0: the same limit).
    int yearlyDayLimit;
    int hemodialysisDayLimit;
    // Days shown in the days box at most (0: the window has no days box).
    int daysShownAtMost;
    // A credit memo number makes the activation tick Late Submission.
    bool creditMemoMarksLate;

    // The case type: the claim form's case type when the computation has
    // none saved, the operation options, the unasked saved amounts, the
    // cataract buttons of a fresh computation, and the grid recomputed at
    // the end.
    bool claimFormCaseType;
    bool operationOptions;
    SavedAmountsUnasked savedAmountsUnasked;
    bool freshCaseTypeFollowsCataract;
    bool caseTypeRecomputes;

    // Case-rate picks: the review flag read from the first row or from the
    // row picked; the Medicare masks laid at every pick or only at the
    // second row's; the Z-benefit flag of a second-row pick taken from the
    // second list; the cataract option set by a lookup's pick.
    bool pickReadsItsOwnReviewFlag;
    bool masksAtEveryPick;
    bool zBenefitOfSecondList;
    bool cataractFromLookup;
    // The cataract options (0 and 1 "Yes" and "No"; a second pair 2 and 3
    // that changes nothing but the buttons).
    int cataractOptions;
    // The cataract option the window opens with (-1 none, 1 "No"): choosing
    // the one it holds already changes no button.
    int cataractAtOpening = -1;

    // The credit memo: the TOTAL cells summed again after it.
    std::vector<int> creditMemoSums;

    // The review's rows that open Save: the statement of account of a claim
    // with a package, or the review's work rows alone.
    bool compensableInSOA;
    // After the review, site TXAV keeps Save and Part 3 and 4 as they are.
    bool txavHoldsSaveAfterReview;
    // The "&PTB" box, enabled when the saved computation has its Hosp Claim.
    bool ptbBox;
    // A case rate shown opens Save at the end of the loading, and a saved
    // computation closes it; otherwise Save is off after every opening.
    bool caseRateOpensSave;

    // Frames and boxes by name: the manual allocation's frame, the controls
    // only site ZORB shows, the HBPS frame, the Package box.
    QString manualFrame;
    QStringList zorbOnly;
    QString hbpsFrame;
    QString processingFrame;
    QStringList processingCaptions; // optFP, optMR
    QString recomputeBoxCaption;    // chkRecompute
    QString caseTypeCaption;        // fraCompute(0)
    ButtonTips buttonTips;
    bool packageBox;
    // The hidden Edit menu's items (Save, Slashing, Exit, Part 3 and 4) run
    // their buttons themselves (else they only carry the keys F1 to F4,
    // which the window handles).
    bool editMenu;
    // The HBPS button switches between the two heights and lays the window
    // out again (else its own heights beside the 90-day notice).
    bool hbpsRelaysOut;

    // The doctors grid's columns, and the doctors' case-rate fee total the
    // opening shows while the grid is empty.
    int doctorCols;
    QString openingTotalPF;

    DoctorGridRules doctorGrid;
    FeeCapRules feeCaps;
    RoleMenuRules roleMenu;
    // The hidden Edit menu's items in order (F1 to F4); whether they act
    // themselves (else the window's keys do).
    QStringList editItems;
    SaveRules save;
    PrintRules prints;
    CeilingRules ceilings;

    // What the New schedule's windows do apart; the All Case Rates columns
    // leave these as they stand here.
    PackageRules packages{};
    // The first charge row the insurer's columns are cleared from (the New
    // in-patient window spares Room and Board).
    int resetFirstRow = 1;
    // The grid's recompute brings the Medicare total onto the case rates' total.
    bool packageTotalAdjustment = true;

    OldScheduleRules oldSchedule;
};

const WindowRules &rulesOf(ComputationWindow window);
// The old schedule's columns (OldScheduleWindows.cpp), each the All Case
// Rates column of its stay with the old schedule's differences.
const WindowRules &oldScheduleRules(ComputationWindow window);

// The New schedule's columns (NewScheduleColumns.cpp), each the All Case
// Rates column of its stay with the New schedule's differences.
const WindowRules &newScheduleColumn(ComputationWindow window);

} // namespace cd::computation
