#pragma once
// The core of a case-rate computation window, without widgets: every value
// the window shows (banner, days, case-rate rows, options, check boxes,
// grids, labels), the state of each named control, the window's variables
// under their names, and its handlers. The window (computation/ui) shows
// this state and hands the clerk's actions to the handlers; tests drive the
// handlers directly.
//
// What differs between the computation windows comes from the window's
// column of the rules table (WindowRules), which also gives each window's
// own names of the members below. Choosing an option, ticking a
// box, writing the days or choosing a list entry in code runs the
// control's handler as the clerk's change does, when the value changes.
//
// The doctors grid with its roles and fee caps (CaseRateDoctors.cpp), the
// save (CaseRateSave.cpp), and the prints, the hand-off to the
// compensable-item review and the side commands (CaseRatePrints.cpp) are
// its own, one operation for both windows. The case types' rates
// (BenefitRates, the New schedule's ceilings by default) come through a
// small interface; the dialogs that the window opens itself (the role menu,
// the relative value picker, the procedures) are the window's, in
// `dialogs`; other windows open through the navigator, and a review writes
// back through nav::ReviewTarget.
#include "computation/CaseRateRows.h"
#include "computation/CellGrid.h"
#include "common/ClaimCaseRates.h"
#include "common/RecordMark.h"
#include "common/ReviewTarget.h"
#include "common/SaveTurns.h"
#include "computation/ComputationServices.h"
#include "computation/WindowRules.h"
#include "platform/components/PatientComponent.h"
#include "platform/db/Database.h"
#include "platform/num/Currency.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace cd::computation {

// A named control's state; every control not listed is enabled and shown.
struct ControlState {
    bool enabled = true;
    bool visible = true;
};

enum class CaseTypeOption { None, A, B, C, D };
enum class OperationOption { None, Minor, Medium, Major };

// The case type's code ("O", "I", "C", "D") and name ("Ordinary Case", ...).
QString caseTypeCode(CaseTypeOption option);
QString caseTypeName(CaseTypeOption option);
// The case type of a code ("O", "I", "C", "D"); None for any other.
CaseTypeOption caseTypeOfCode(const QString &code);

// Widths in twips of the window's two grids, which the grids' column widths
// are derived from.
inline constexpr int kComputeGridWidth = 7200;
inline constexpr int kDoctorGridWidth = 7200;
// The window's designed height, and its heights with the confinement panels.
inline constexpr int kDesignHeight = 9225;

// A relative value picked: its code and units.
struct RelativeValuePick {
    QString code;
    double points = 0;
};

class CaseRateComputation : public nav::ReviewTarget {
public:
    CaseRateComputation(db::Database &db, ComputationWindow window = ComputationWindow::InPatientACR);

    const WindowRules &rules() const { return rules_; }
    db::Database &db() { return db_; }

    // The rates of its case types: the New schedule's ceilings until set.
    void setRates(BenefitRates *rates) { rates_ = rates ? rates : &noRates(); }
    // The dialogs the window opens itself; until the window sets them, each
    // answers as closed without a choice.
    struct Dialogs {
        // The role menu "Doctors" shown at the mouse (its items' ticks and
        // visibility in the core): the item chosen, "" for none.
        std::function<QString()> roleMenu;
        // The relative value picker (frmRVS): nothing when closed without a choice.
        std::function<std::optional<RelativeValuePick>()> relativeValue;
        // The old scale's list (the relative value scale component's).
        std::function<std::optional<RelativeValuePick>()> relativeValueList;
        // The procedures dialog (frmProcedures) of a claim.
        std::function<void(const QString &)> procedures;
    } dialogs;
    // The supervisor's approval of a guarded operation (its text); without
    // one, an operation is refused while the hospital wants approvals.
    std::function<bool(const QString &)> approve;
    // Where its status texts go (panel 1 of the main window's status bar).
    void setStatus(std::function<void(const QString &)> say) { say_ = std::move(say); }
    void showStatus(const QString &text) { say(text); }

    // ==== Inputs and outputs ===============================================
    QString IdNum;      // strIdNum: the claim key, as the caller set it
    bool SavedEntry() const { return blnSavedEntry; }
    // Credit-memo amounts the save passes on.
    double dblRoomBoard = 0, dblDrug = 0, dblOthers = 0, dblOR = 0;
    QString FirstICDRVS() const { return rows[0].icdRvs; }
    void setFirstICDRVS(const QString &code) { rows[0].icdRvs = code; }
    QString SecondICDRVS() const { return rows[1].icdRvs; }
    void setSecondICDRVS(const QString &code) { rows[1].icdRvs = code; }
    void setFirstProcMultiplier(qint16 count) { rows[0].multiplier = count; }
    void setSecondProcMultiplier(qint16 count) { rows[1].multiplier = count; }
    qint16 intFirstMultiplier() const { return rows[0].multiplier; }
    qint16 intSecondMultiplier() const { return rows[1].multiplier; }

    // ==== Window variables ==================================================
    bool blnNoExitPrompt = false;
    bool blnSavedEntry = false;
    bool blnCaseTypeDone = false;
    bool blnTempActualLoaded = false;
    bool blnComputationInBilling = false;
    bool blnMaximize = false;
    bool blnCataract = false;
    double dblTempAmount = 0;
    bool blnCloseAfterSave = true;
    QString strHospNum;
    double dblCaseDRoomAndBoard = 0, dblCaseDDrugs = 0, dblCaseDOthers = 0;
    int intDoctorLastRow = 0;
    // The actual fee of doctors-grid row j in element j - 1, for every row.
    std::vector<double> dblDoctorActualPF;
    std::vector<double> dblDoctorPFEntered;
    QString strSavedCaseType;
    bool blnLoading = true;
    num::Currency curSplitSum;
    QString strComputedBy;
    bool blnHBPS = false;
    // The saved amounts may still be taken once for another case type
    // without the question (SavedAmountsUnasked::OnceAfterOpening).
    bool FirstCaseTypeLoad = true;
    // The clerk asked for the review of compensable items again (chkRecompute).
    bool RefreshSlashedItems = false;
    // The claim record found the stay's actual charges at the opening.
    bool actualChargesFound = false;
    // Whose review work rows the Actual column shows and the Medicare Items
    // print lists: the review the clerk sees, set at the opening and by each
    // review that returns.
    QString actualFiguresReviewer;

    // ==== What the window shows =============================================
    QString caption;
    std::array<QString, 6> lblPatInfo;
    QString txtDays = QStringLiteral("1");
    ComboText cmbType;
    CaseTypeOption caseType = CaseTypeOption::None;
    OperationOption operation = OperationOption::None;
    int optPTB = -1;      // 0 "No", 1 "Yes", -1 none
    int optCataract = -1; // 0 "Yes", 1 "No", -1 none
    int optCataractSecond = -1; // the second pair: 2 "No", 3 "Yes", -1 none
    int processing = -1;  // 0 optFP, 1 optMR, -1 none
    std::array<CaseRateRow, 2> rows;
    ComboText cmbzbenefit;
    QString lblPackageAmount = QStringLiteral("0.00");
    QString lblPF = QStringLiteral("0.00");
    bool chkCM = false;
    bool chkRecompute = false;
    bool chkLate = false;
    bool chkMaximize = false;
    bool chkPackage = false;
    bool chkPTB = false;
    QString txtCM;
    QString txtHBPS;
    QString txtTotalActualPF = QStringLiteral("0");
    QString lblRVS;
    QString lblRUV; // written through setRUV, which keeps lblAmt with it
    QString lblAmt;
    QString lblDescription;
    // The doctor's specialization panel (fraDocSpec): its text and size.
    QString lblDocSpec;
    int lblDocSpecPoints = 12;
    // The role menu's ticks by item.
    QHash<QString, bool> roleTicks;
    CellGrid geCompute;
    CellGrid geDoctor;
    // grdBenefits: its rows when bound, its header and widths.
    std::optional<db::Recordset> benefitsRows;
    QString benefitsHeader;
    std::vector<int> benefitsWidths;
    // The kind of the package picked last (New schedule): a Z-benefit
    // (lblZBenefits marked) or a case rate (lblCaseRates marked); nothing
    // before a pick.
    std::optional<bool> zBenefitPicked;
    // The four cover boxes over the Medicare cells (txtHidePackage).
    bool masksShown = false;
    // Layout in twips: the window's height, the two notices' tops (nothing:
    // out of view), the HBPS frame's top.
    int windowHeight = kDesignHeight;
    std::optional<int> picture1Top; // previous confinement within 90 days
    std::optional<int> picture2Top; // previous confinement in another hospital
    std::optional<int> frame6Top;
    // The other controls the notices' layout moved, by name.
    QHash<QString, int> controlTops;
    // The clerk's focus goes into the credit memo number.
    bool focusCreditMemo = false;

    ControlState &control(const QString &name) { return controls_[name]; }
    ControlState controlState(const QString &name) const { return controls_.value(name); }
    bool enabled(const QString &name) const { return controlState(name).enabled; }
    bool visible(const QString &name) const { return controlState(name).visible; }
    void enable(const QString &name, bool on = true) { controls_[name].enabled = on; }
    void show(const QString &name, bool on = true) { controls_[name].visible = on; }
    const QHash<QString, ControlState> &controls() const { return controls_; }

    // The window asked to close: the clerk's close question follows unless
    // blnNoExitPrompt (see queryUnload).
    bool closeRequested = false;

    // ==== Opening ==========================================================
    struct LoadStep {
        QString name;
        std::function<void()> run;
    };
    // The loading, in its order; Form_Load runs them all, stopping at the
    // first that fails with its message.
    std::vector<LoadStep> loadSteps();
    void Form_Load();
    // Each time the window becomes active (its first showing, each return
    // from a dialog it opened): at the first, the yearly day limits, the
    // late submission and the RVS; at each, the credit memo's mark.
    void Form_Activate();
    // The confinement notices and the window's height, from the patient's
    // other confinements as the opening read them.
    void Form_Resize();
    // Whether the window may close now; asks the close question unless told not to.
    bool queryUnload();

    // The admission, emergency-room visit or out-patient visit the window opened.
    const std::optional<PatientStay> &admission() const { return admission_; }
    const std::optional<PatientStay> &erVisit() const { return erVisit_; }
    const std::optional<PatientStay> &visit() const { return visit_; }
    // The banner's claim key (lblPatInfo(3) or, out-patient, (2), trimmed).
    QString bannerKey() const { return lblPatInfo[static_cast<size_t>(rules_.banner.key)].trimmed(); }

    // ==== Case rates =======================================================
    void ComputePackage(int index, const QString &package);
    double GetCaseRateAmount(int index);
    // A pick in row k's package list (its list position, -1 for none).
    void cmbpackage_Click(int k, int position);
    void SplitCaseRateShare();
    void SplitManualAllocation();
    void ResetPHICColumn();
    void ShowHidePackage();
    void RecomputeGrid();
    void LoadSavedPHICAmounts(const QString &idNum);
    bool ComputationSaved(const QString &idNum);
    // After the case-rate lookup of row k closed: the code of its pick, or
    // the code kept when nothing was picked.
    void lookupClosed(int k, bool picked, const QString &icdRvsCode);
    // ComputePackage calls since the window loaded (a lookup's pick).
    int picks() const { return picks_; }

    void LoadFirstCaseRateList() { loadCaseRateList(0); }
    void LoadSecondCaseRateList() { loadCaseRateList(1); }
    void LoadSavedFirstCaseRate(const QString &packageId) { loadSavedCaseRate(0, packageId); }
    void LoadSavedSecondCaseRate(const QString &packageId) { loadSavedCaseRate(1, packageId); }
    void LoadFirstMultiplier(const QString &idNum);
    void LoadSecondMultiplier(const QString &idNum);
    void LoadBenefitsList();

    // ==== Case type, options, days ==========================================
    void ApplyCaseType(bool roomOnly);
    void selectCaseType(CaseTypeOption option);
    void selectOperation(OperationOption option);
    void selectPTB(int index);
    // 0 and 1, or the second pair 2 and 3 of a window with four options.
    void selectCataract(int index);
    void selectProcessing(int index);
    void setDays(const QString &text);
    void UpDown_DownClick();
    void UpDown_UpClick();
    // Characters the days box takes: digits and Backspace; 0 drops the key.
    static int txtDays_KeyPress(int keyAscii);
    QString GetCase() const;
    QString CaseType(const QString &idNum);
    QString GetPTB();
    void setCheck(bool &box, bool value);
    void setMemberType(int position);
    // The membership type whose rates the ceilings read: the one chosen in
    // the window (what the save stores), the claim's stored one while none
    // is chosen.
    int ratesMemberType() const;
    void LoadTempAmounts(bool roomOnly);
    void LoadTempActualAmount();

    // ==== Checks and lookups ==============================================
    // The claim may be computed without the late mark; false also when its
    // billing dates are not found.
    bool ComputeOK();
    bool LoadAutomaticRUV(const QString &idNum);
    bool CheckCompensable();
    bool CheckOtherConfinement();
    int GetDaysDiffer();
    void InitGridDoctor();
    bool CheckTagUsed(const QString &tag, int row);
    void SaveDumpActual();
    void LoadHBPS();
    void CaseTypeD();
    bool GetComputedBy();
    void chkCM_Click();

    // ==== Doctors grid (CaseRateDoctors.cpp) =================================
    // The claim's saved doctors into the grid (the opening).
    void loadSavedDoctors();
    // The grid's events: a key (its character code), the lookup, an edit
    // finished, the current cell moved, the focus gone, a mouse button
    // (1 left, 2 right) on the current row.
    void geDoctor_KeyPress(int keyAscii);
    // The lookup button; `storedCode`: the row's code as its cell held it
    // before the entry in progress (by default the cell's).
    void geDoctor_LookupRequest(const std::optional<QString> &storedCode = std::nullopt);
    void geDoctor_EditFinished();
    void geDoctor_RowColChange();
    void geDoctor_LostFocus();
    void geDoctor_MouseDown(int button);
    // A role item of the menu "Doctors" chosen for the current row.
    void mnuDoctors_Click(const QString &item);
    // lblRUV changed, its peso amount in lblAmt.
    void setRUV(const QString &caption);
    // A click (or double click) on lblRVS: the relative value removed.
    void lblRVS_Click(bool doubleClick);
    void ComputeRUVPFCaps();
    // The insurer's fee of each physician and surgeon set to the New
    // schedule's doctor fee ceiling of the doctor's claim group, by role,
    // case type, days and relative value; other roles keep theirs.
    void ApplyDoctorFeeCeilings();
    double GetTotalMedicarePF() const;
    // The peso amount of the units shown, for the fee caps.
    double unitsAmount();

    // ==== Save, prints, review (CaseRateSave.cpp, CaseRatePrints.cpp) ======
    // The claim's compensable items were distributed.
    bool CheckisDistribute();

    // ==== What a review writes back =======================================
    QString computeText(int row, int col) const override { return geCompute.text(row, col); }
    void setComputeText(int row, int col, const QString &text) override { geCompute.setText(row, col, text); }
    // The window shows the grid again when the review returns.
    void UpdateGrid() override {}
    void setRecompute(bool checked) override { setCheck(chkRecompute, checked); }
    void enableCommand(const QString &button, bool enabled) override;

    // ==== Commands =========================================================
    void cmdSave_Click();
    void cmdPrint34_Click();
    void cmdTentative_Click();
    void cmdSlashing_Click();
    void cmdRecompute_Click();
    void cmdDistribute_Click();
    void cmdManual_Click();
    void cmdDx_Click();
    void cmdDetails_Click();
    void cmdlist_Click();
    void cmdCharges_Click();
    void cmdAdd_Click();
    void cmdHBPS_Click();
    void cmdBenefitsExit_Click();
    void cmdHide_Click();
    void lblCaseRates_Click(int index);
    void cmdCalc_Click();
    void cmdCancel_Click();
    void cmdMedItems_Click();
    void cmdOP_Click();
    void cmdRUV_Click();
    // Esc and F1 to F4 (Qt key codes); other keys do nothing.
    void keyDown(int key);
    // The clerk's entry changed a cell of the computation grid.
    void geCompute_CellChanged();
    // The computation grid lost the focus.
    void geCompute_Validate();

    // "ERROR : " and the text, title "Message", for a handler that failed.
    static void reportError(const std::exception &e);

private:
    // Doctors grid.
    bool loadDoctor(const QString &code, QString &doctorCode, QString &doctorName);
    QString showDoctorList(const QString &filter);
    void fillDoctorRow(const QString &code, const QString &name);
    void clearDoctorRow();
    void showDoctorsTotal();
    void roleShare(const RoleItem &item, int row);
    void feeRuleAfterMenu(int row);
    // Save and prints.
    bool saveComputation();
    // Inside the save's unit, in its turn: the refusal of a save that
    // another came before since the window opened; none when there was none.
    std::optional<QString> savedElsewhere(const QString &stayKey);
    bool endorsed(const QString &key);
    bool admissionKey(const QString &key) const;
    void showPart34(bool tentative);
    void say(const QString &text);
    // Writes of the claim outside the save, in one unit in the claim's turn,
    // a wait for another workstation said in the window.
    void inClaimTurn(const QString &key, const std::function<void()> &writes);
    // Clears the claim's review (its work rows, but the pharmacy's with
    // `keepPharmacy`, and with `alsoCompensable` the compensable items), in
    // the claim's turn; `key` the claim's key as written.
    void clearReview(const QString &key, bool alsoCompensable, bool keepPharmacy = false);
    void loadCaseRateList(int k);
    void loadSavedCaseRate(int k, const QString &packageId);
    // Why row k's case rate cannot be saved: its package's ID is stored more
    // than once (the one the claim was saved with, which the window could
    // not show, or one chosen since); nothing when it can.
    std::optional<QString> caseRateStoredTwice(int k);
    QString caseRateName(int k) const;
    // The New schedule's package share over the charge rows.
    void splitPackageShare();
    // Site QJ's amounts by category (room and board, drugs, others, O.R.)
    // proposed as the insurer's shares: each within its row's charge, its
    // Patient cell following, what a charge could not take placed as the
    // top-up places it.
    void proposeCategoryShares(const std::array<double, 4> &byCategory);
    // The Actual column: each charge row's compensable charge in the work
    // rows of actualFiguresReviewer's review (in a department review, the
    // claim's whole review).
    void loadActualFigures();
    void setMultiplier(int k, const std::optional<qint16> &saved);
    void showTotals();
    bool admittedAfterBenefits(const QString &admissionDate) const;
    void caseRateButtons();
    // Row 0 or row 1 holds a case rate.
    bool caseRateShown() const;
    // A second case rate stands only beside a first: with the first set back
    // to none, the second goes too (its package, price, fee, multiplier and
    // code), and the totals follow.
    void secondGoesWithFirst();
    // After a pick of the first case rate, the row holding `before` until
    // then: the cataract option by its place in the list.
    void cataractOfFirstCaseRate(const QString &before);
    // The rows' case rates and codes as stored: what the rows hold now.
    void noteStoredRows();
    void caseTypeClicked();
    void operationClicked();
    void optPTB_Click();
    void optCataract_Click();
    void txtDays_Change();
    // The record opened: the admission, the emergency-room visit, the visit.
    const std::optional<PatientStay> &openedStay() const
    {
        return admission_ ? admission_ : erVisit_ ? erVisit_ : visit_;
    }
    // The claim key of the tentative print's work rows: the opened record's
    // number, none when no record was found.
    QString tentativeKey() const
    {
        const std::optional<PatientStay> &stay = openedStay();
        return stay ? stay->IDNumber.trimmed() : QString();
    }
    // The record of the window's own kind, of which it tells other stays.
    const std::optional<PatientStay> &ownStay() const
    {
        return rules_.stay == StayKind::Visit ? visit_ : admission_;
    }
    // The stay's key for the procedures of other stays: its number, or the
    // claim key when no record was found.
    QString ownStayKey() const;
    // The charge rows (from row 1) and the charge category of each.
    int chargeRowCount() const { return static_cast<int>(rules_.chargeRows.size()); }
    int category(int row) const { return rules_.categories[static_cast<size_t>(row - 1)]; }
    void layOut(const NoticeLayout &layout);
    // The day limits, the late submission and the RVS of the first
    // activation; false when the clerk stopped at a day limit.
    bool openingChecks();
    // The bill was closed in time (a late one is said); nothing when the
    // billing dates are not found.
    std::optional<bool> submittedInTime();
    bool isSite(const char *code) const;
    QString employeeCode() const;
    bool approved(const QString &remarks) const;

public:
    // What follows the return from a dialog the window opened: its
    // activation checks.
    void afterDialog();

private:

    db::Database &db_;
    const WindowRules &rules_;
    BenefitRates *rates_;
    std::function<void(const QString &)> say_;
    QHash<QString, ControlState> controls_;
    std::optional<PatientStay> admission_;
    std::optional<PatientStay> erVisit_;
    std::optional<PatientStay> visit_;
    int picks_ = 0;
    bool openingChecksDone_ = false;
    // The computation's saves as the window found them on opening, moved on
    // by each save of its own.
    SaveMark knownSaves_;
    // The claim's case rates as stored when the window opened, moved on by
    // each save of its own: ones the entry window stored since refuse it.
    StoredCaseRates knownCaseRates_;
    // The claim form's membership type as the window read it, which its
    // save stores again (the entry windows save it too).
    RecordMark knownMemberType_;
    // The case rate each row held as stored and its code: when the window
    // opened, moved on by each save of its own. Chosen again from the row's
    // list after another, it takes that code back.
    struct HeldCaseRate {
        QString packageId;
        QString icdRvs;
    };
    std::array<HeldCaseRate, 2> storedRows_;
    // The package ID a row was saved with that names no package (stored
    // more than once), until the clerk chooses the row's case rate again.
    std::array<QString, 2> unshownPackages_;
    // The buttons the review set while it was open.
    QSet<QString> reviewSetCommands_;
    struct Confinements {
        bool here = false;
        bool elsewhere = false;
        int daysDiffer = 0;
    };
    std::optional<Confinements> confinements_;
};

} // namespace cd::computation
