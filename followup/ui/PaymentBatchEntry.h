#pragma once
// The insurer's payments under one official receipt, over many claims
// (frmPaymentBatchEntry, "Medicare Payment Entry"). The clerk enters the
// receipt and its date once; the receipt must be one of the cashier's, and
// its payments are listed with what is left of it. Then claim after claim
// is looked up, its payment proposed with the tax withheld, split over the
// charge groups and saved under the receipt; a listed payment is changed
// after a double-click (update mode), or deleted with the password.
#include "common/RecordMark.h"
#include "followup/PaymentData.h"
#include "followup/PaymentRules.h"
#include "platform/ui/Windows.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace cd {

namespace ui {
class DatePicker;
class ListGrid;
} // namespace ui

class frmPaymentBatchEntry : public ui::Dialog {
    Q_OBJECT
public:
    // Says when a write waits for another workstation's save of the claim.
    QLabel *lblStatus = nullptr;
    frmPaymentBatchEntry();

    // The claim loaded last.
    QString IdNum;
    // Inputs no caller sets: a payment above zero is proposed at each claim.
    double Payment = 0;
    bool EntryChanged = false;
    // The order of the claim's payment worked on.
    PaymentOrder paymentOrder() const { return paymentOrder_; }
    bool updateMode() const { return updateMode_; }

    void cmdOK_Click();
    bool ValidateOR(const QString &orNumber);
    bool LoadORListPayments(const QString &orNumber);
    void ComputeTotal();
    // What the receipt has left: its amount less what it paid out
    // (followup::receiptApplied), the payment taken out for an update left
    // out.
    void LoadORAmount();
    // Enter in the admission number box.
    void txtSearch_Enter();
    bool LoadClaimDetails();
    void Load_PatientPersonal(const QString &idNum);
    void flexMSHList_DblClick();
    void cmdDelete_Click();
    void cmdDoc_Click();
    void cmdPrint_Click();
    void cmdCancel_Click();
    void Compute_Click();
    void ComputeTotalEntry();
    void txtEntry_KeyPress(int &keyAscii);
    void cmdSave_Click();

    QLineEdit *txtPayment = nullptr;
    ui::DatePicker *dtPayment = nullptr;
    QPushButton *cmdOK = nullptr;
    QGroupBox *Frame1 = nullptr;
    QLineEdit *txtSearch = nullptr;
    QPushButton *cmdSearch = nullptr;
    QCheckBox *chkRefunded = nullptr;
    QLabel *lblPatInfo[6] = {};
    QLabel *lblPayment[2] = {};
    QLineEdit *txtEntry = nullptr;
    QPushButton *cmdSave = nullptr;
    QLineEdit *txtORAmount = nullptr;
    QLineEdit *txtAPVNum = nullptr;
    QLineEdit *txtRoomBoard = nullptr;
    QLineEdit *txtDrugs = nullptr;
    QLineEdit *txtOthers = nullptr;
    QLineEdit *txtORAmt = nullptr;
    QLineEdit *txtOutside = nullptr;
    QLabel *lblTax = nullptr;
    QLineEdit *txtTax = nullptr;
    QPushButton *Compute = nullptr;
    ui::ListGrid *flexMSHList = nullptr;
    QLineEdit *txtTotalAmount = nullptr;
    QPushButton *cmdDoc = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    void formLoad() override;

private:
    // The claim in the Adm. # box looked up; true when its details show.
    bool lookUp(bool forUpdate);
    void clearBanner();
    void leaveUpdateMode();
    // The receipt's payments and its totals read again (the payment taken
    // out for an update kept out of the list).
    void refreshReceipt();
    // In update mode: the payment updated taken out of the list.
    void takeOutUpdated();
    // The boxes of a payment emptied for the claim looked up next.
    void clearPayment();
    // The split boxes' texts, and those noted as the payment's own: the
    // payment follows the split only where the clerk changed a split box
    // since (ComputeTotalEntry).
    QStringList splitTexts() const;
    void noteSplitAsShown();
    // The clerk told why the payment a row names does not open.
    void notOpened(const QString &claim, followup::PaymentFound found);
    // After a refusal: the receipt's list, its totals and what it has left,
    // and the claim's total payments, read again.
    void readFigures();
    QString receipt() const;

    num::Currency receiptAmount_; // the cashier's amount of the receipt accepted
    num::Currency chargesHospitalClaim_;
    PaymentOrder paymentOrder_;
    // Update mode: the payment changed, by its order as stored.
    PaymentOrder updateOrder_;
    // The payment updated as stored, and its amounts as the boxes showed
    // them once loaded: what the clerk leaves as it showed is saved as
    // stored (followup::keptAmounts), its day with its time of day.
    std::optional<followup::StoredPayment> updateStored_;
    followup::PaymentAmounts updateShown_;
    bool updateMode_ = false;
    QString updateClaim_; // the claim of the payment updated
    // The split boxes as the payment last followed them, or as loaded.
    QStringList splitNoted_;
    // The payment updated, as the window read it: its save is refused where
    // another save changed it since.
    RecordMark mark_;
    // The receipt's payments, noted before its list was read: a deletion is
    // refused where they no longer stand so.
    RecordMark listed_;
};

} // namespace cd
