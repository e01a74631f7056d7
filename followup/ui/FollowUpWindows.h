#pragma once
// The claim follow-up windows that come after the payments: the batch
// denial of old unpaid claims, the returned-to-hospital tag, the nearly
// elapsed claims, the insurer's receipt of one claim and of a batch, and
// the cancellation of a Claim Form 1. Each is a thin window over the rules
// of followup/ClaimFollowUp and followup/FollowUpLists.
#include "common/RecordMark.h"
#include "followup/ClaimFollowUp.h"
#include "platform/ui/Windows.h"

#include <QDateTime>
#include <QString>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace cd {

namespace ui {
class DatePicker;
class ListGrid;
} // namespace ui

// "Batch Update Claims for Denial": the old claims the insurer paid in part
// or not at all, of the kind chosen, with their totals; the marked ones are
// denied in one run, and their balance falls back on the patient.
class frmBatchUpdateDeniedClaims : public ui::Dialog {
    Q_OBJECT
public:
    // Says when a write waits for another workstation's save of the claim.
    QLabel *lblStatus = nullptr;
    frmBatchUpdateDeniedClaims();

    // The kind of the last search ("1", "2", "0"); "" before any.
    QString strtype;

    void cmdSearch_Click();
    void cmdBatchUpdate_Click();
    // Reloads the list and its totals for the kind; a kind without claims
    // empties both.
    void GetList();
    void grdClaims_DblClick();
    void chkSelectAll_Click();
    // Marks every row or none.
    void ClearMarks();
    bool marked(int row) const;

    QGroupBox *fraPeriod = nullptr;
    QRadioButton *optUnderPaid[2] = {};
    QComboBox *cmbType = nullptr;
    QPushButton *cmdSearch = nullptr;
    QPushButton *cmdBatchUpdate = nullptr;
    QPushButton *Command1 = nullptr;
    QCheckBox *chkSelectAll = nullptr;
    ui::ListGrid *grdClaims = nullptr;
    QGroupBox *frmTotal = nullptr;
    QLabel *lblRemaining = nullptr;
    QLabel *lblClaim = nullptr;
    QLabel *lblPayment = nullptr;
    QLabel *lblBalance = nullptr;

protected:
    void formLoad() override;

private:
    void setMark(int row, bool on);
    void LoadInfo();
    void clearTotals();
    followup::DenialMarks marks_; // the claims listed, as the list showed them
};

// "Returned to Hopital Claims": the day a transmitted claim came back to the
// hospital and the remark; a tagged claim's tag is shown and updated.
class frmDeferredClaims : public ui::Dialog {
    Q_OBJECT
public:
    // Says when a write waits for another workstation's save of the claim.
    QLabel *lblStatus = nullptr;
    frmDeferredClaims();

    QString IdNum;

    // Tags the claim after the approval, and closes; a tag saved elsewhere
    // since the window opened is refused, and the window stays as typed.
    void cmdSave_Click();

    QLabel *lblName = nullptr;
    QLabel *lblIDNum = nullptr;
    QLabel *lblAdmDate = nullptr;
    QLabel *lblDcrDate = nullptr;
    ui::DatePicker *dtpRTH = nullptr;
    QLineEdit *txtRTHRemarks = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdClose = nullptr;

protected:
    void formLoad() override;

private:
    void LoadInfo();
    // The banner of an admission: a blank before each value, the day
    // admitted and the discharge (as given) when set.
    void showAdmission(const QString &last, const QString &first, const QString &middle, const QString &idNum,
                       const QDateTime &admitted, const QString &discharged);
    static QString patientName(const QString &last, const QString &first, const QString &middle);

    RecordMark mark_; // the tag as the window read it
};

// "Nearly Elapsed Patient": the claims of a membership type whose filing
// period is nearly over, and from the chosen one its data entry, its Parts 3
// and 4, the transmittal window, and the list's report.
class frmNearlyElapsedClaims : public ui::Dialog {
    Q_OBJECT
public:
    // Says when a write waits for another workstation's save of the claim.
    QLabel *lblStatus = nullptr;
    frmNearlyElapsedClaims();

    // The list of the chosen type (every type while the box's text is no
    // type); a type without claims empties it.
    void LoadGrid();
    void cmdDataEntry_Click();
    void cmdPart34_Click();
    void cmdTransmittal_Click();
    void cmdPrint_Click();

    // The claim of the current row; "" on an empty list.
    QString currentClaim() const;

    QComboBox *cmbType = nullptr;
    ui::ListGrid *grdElapsed = nullptr;
    QPushButton *cmdDataEntry = nullptr;
    QPushButton *cmdPart34 = nullptr;
    QPushButton *cmdTransmittal = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdExit = nullptr;

protected:
    void formLoad() override;

private:
    void Grid_Init();
};

// "PHIC RECEIVED": the day the insurer received one claim, or its refiling.
class frmPHICReceived : public ui::Dialog {
    Q_OBJECT
public:
    // Says when a write waits for another workstation's save of the claim.
    QLabel *lblStatus = nullptr;
    frmPHICReceived();

    QString IdNum;

    // Writes the day chosen after the approval; the window stays open. A
    // receipt saved elsewhere since the window opened is refused.
    void cmdSave_Click();
    bool refiledLayout() const { return refiled_; }

    QLabel *lblPatInfo[6] = {};
    QGroupBox *fraReceived = nullptr;
    ui::DatePicker *dtpDateReceived = nullptr;
    QLabel *lblRefiled = nullptr;
    ui::DatePicker *dtpRefiledDateReceived = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdExit = nullptr;

protected:
    void formLoad() override;

private:
    bool refiled_ = false;
    RecordMark mark_; // the receipt as the window read it
};

// "Un/Transmitted Claims": the claims of a period that were transmitted and
// that were not ("View"), or the claims transmitted on one day with their
// receipt by the insurer, marked and received by batch ("Tagging").
class frmViewTransmittal : public ui::Dialog {
    Q_OBJECT
public:
    // Says when a write waits for another workstation's save of the claim.
    QLabel *lblStatus = nullptr;
    frmViewTransmittal();

    QString ViewType;

    void cmdSearch_Click();
    void cmdSearch2_Click();
    // The claims transmitted on the tagging tab's day; marks cleared.
    void cmdSearch3_Click();
    void grdPHICReceived_Click();
    void chkSelectAll_Click();
    void chkShow_Click();
    // Writes the receipt's day into every marked claim, then lists the day
    // again. Where a marked claim's receipt was saved elsewhere since it was
    // listed, nothing is written and the list stays as it is.
    void cmdSave_Click();
    bool marked(int row) const;

    QTabWidget *tabTransmittal = nullptr;
    // Transmitted claims.
    QLineEdit *txtSearch = nullptr;
    QComboBox *cmbMedType = nullptr;
    ui::DatePicker *dtpDate1 = nullptr;
    ui::DatePicker *dtpDate5 = nullptr;
    QPushButton *cmdSearch = nullptr;
    ui::ListGrid *grdTransmit = nullptr;
    // Untransmitted claims.
    QLineEdit *txtSearch2 = nullptr;
    QComboBox *cmbMedType2 = nullptr;
    ui::DatePicker *dtpDate2 = nullptr;
    ui::DatePicker *dtpDate4 = nullptr;
    QPushButton *cmdSearch2 = nullptr;
    ui::ListGrid *grdUntransmit = nullptr;
    // PHIC received.
    QLineEdit *txtSearch3 = nullptr;
    QComboBox *cmbMedType3 = nullptr;
    ui::DatePicker *dtpDate3 = nullptr;
    QPushButton *cmdSearch3 = nullptr;
    ui::ListGrid *grdPHICReceived = nullptr;
    QCheckBox *chkSelectAll = nullptr;
    QCheckBox *chkShow = nullptr;
    ui::DatePicker *dtpReceived = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdExit[3] = {};

protected:
    void formLoad() override;

private:
    void Grid_Init();
    void setMark(int row, bool on);
    bool CompleteRow(int row) const;
    void showReceived();
    void findName(ui::ListGrid &grid, int col, const QString &typed);
    void listTagging();

    followup::ReceivedMarks marks_; // the receipts of the claims listed, as read
};

// "CANCELLATION OF PHILHEALTH": the claims with a Claim Form 1, each
// cancelled with a reason or restored. A cancellation is written once its
// reason is confirmed; until then it is pending and nothing is written.
// The form picked is noted as the list showed it (noteCancellation): one
// changed elsewhere since is refused, nothing written, and the list read
// again.
class frmCancellation : public ui::Dialog {
    Q_OBJECT
public:
    // Says when a write waits for another workstation's save of the claim.
    QLabel *lblStatus = nullptr;
    frmCancellation();

    // Toggles the current row: a row not cancelled becomes pending (its
    // reason asked), a pending one is dropped, a cancelled one restored.
    void grdCancel_DblClick();
    // Writes the pending cancellation of the current row with its reason.
    void cmdOK_Click();
    // Drops the pending cancellation; nothing is written.
    void abandon();
    void ChkHideShow_Click();

    // The row of a pending cancellation; 0 for none.
    int pendingRow() const { return pending_; }
    bool cancelled(int row) const;

    QComboBox *cmbSearch = nullptr;
    QLineEdit *txtSearch = nullptr;
    QCheckBox *ChkHideShow = nullptr;
    ui::ListGrid *grdCancel = nullptr;
    QGroupBox *pc1 = nullptr;
    QLineEdit *txtRemarks = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdClose = nullptr;

protected:
    void formLoad() override;

private:
    void LoadGridInfo();
    void FormatCancelGrid();
    void SetGrid();
    void setStatus(int row, bool cancelledNow);
    void findRow(const QString &typed);
    QString claimOf(int row) const;
    // The row's form noted as the list shows it; nothing where it was
    // refused (the list then read again).
    std::optional<RecordMark> noteRow(int row);
    void readListAgain();

    int pending_ = 0;
    RecordMark pendingMark_; // the pending row's form, as noted
};

} // namespace cd
