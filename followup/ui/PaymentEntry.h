#pragma once
// The payment entry of one claim (frmPayment, "Medicare Payment Entry"):
// the official receipt (typed, or picked from the cashier's receipts), the
// payment date, the split of the payment over the four charge groups, the
// withholding tax and the voucher (APV) number, with the claim's patient,
// its hospital claim, its payments so far and what is left of the receipt.
// The payment list of the claim opens it, new (EntryMode 1) or to edit a
// payment (2), and is reloaded by it after a save.
#include "common/RecordMark.h"
#include "followup/PaymentData.h"
#include "followup/PaymentRules.h"
#include "platform/ui/Windows.h"

#include <QDate>
#include <QString>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace cd {

namespace followup {
class PaymentListTarget;
struct PaymentSave;
}

namespace ui {
class DatePicker;
}

class frmPayment : public ui::Dialog {
    Q_OBJECT
public:
    // Says when a write waits for another workstation's save of the claim.
    QLabel *lblStatus = nullptr;
    // What the caller sets before a showing; kept from one showing to the
    // next, as the callers expect.
    struct Inputs {
        QString IdNum;
        int EntryMode = 1; // 1 new, any other edit
        QString ORNumber;  // the receipt of the payment edited
        double Payment = 0;
        QDate DatePaid;
        QString APVNum;
        QString PaymentOrder; // the payment edited, by its order
    };
    static Inputs &inputs();

    frmPayment();
    // The list that opened it, for this showing.
    void setOpener(followup::PaymentListTarget *opener) { opener_ = opener; }

    bool AllowSameOR() const { return allowSameOR_; }
    num::Currency ORRemaining() const { return orRemaining_; }

    // The receipt box: Enter tests the receipt and moves on; other keys
    // type capitals and disable Save. Left another way (Tab, a click on
    // another field), a number not tested yet is tested too, the focus going
    // where the clerk sent it; one that names no receipt keeps the focus.
    void txtPayment_KeyPress(int &keyAscii);
    void cmdSearch_Click();
    void cmdAutoAllocate_Click();
    void txtORAmt_Enter();
    void cmdSave_Click();
    void cmdDoctorsPayment_Click();
    void cmdCancel_Click();

    QLabel *lblPatInfo[6] = {};
    QLabel *lblDateOfClaim = nullptr;
    QLineEdit *txtPayment = nullptr;
    QPushButton *cmdSearch = nullptr;
    ui::DatePicker *dtPayment = nullptr;
    QLineEdit *txtRoomBoard = nullptr;
    QLineEdit *txtDrugs = nullptr;
    QLineEdit *txtOthers = nullptr;
    QLineEdit *txtORAmt = nullptr;
    QLabel *lblTax = nullptr;
    QLineEdit *txtTax = nullptr;
    QLineEdit *txtEntry = nullptr;
    QLineEdit *txtAPVNum = nullptr;
    QLabel *lblPayment[2] = {};
    QLineEdit *txtORAmount = nullptr;
    QPushButton *cmdAutoAllocate = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdDoctorsPayment = nullptr;

protected:
    void formLoad() override;

private:
    bool newMode() const { return inputs().EntryMode == 1; }
    followup::Split split() const;
    // The receipt's balance: its amount less what it paid out besides the
    // payment on screen (followup::receiptApplied).
    void receiptBalance(num::Currency receiptAmount);
    // What that reading leaves out for the payment on screen.
    followup::ReceiptLeftOut receiptLeftOut() const;
    // After a save: the payment as written is the one the window edits next
    // (edit mode), and the receipt's balance counts it.
    void saved(const followup::PaymentSave &save, const followup::PaymentAmounts &typed);
    // The payment edited stays under its stored receipt.
    bool underStoredReceipt() const;
    void lockEntry(bool locked);
    // Running totals after a change of a split box.
    void sumORAmount();
    // "OR Balance after Payment": what the receipt has left once the
    // payment on screen is paid from it; empty before a receipt is read.
    void showReceiptLeft();
    void groupChanged();
    void loadPaymentDetails();
    // Tests the receipt typed: one the claim has a payment under (the
    // clerk may insert a further one), one of the cashier's (its balance),
    // or none ("OR Number does not exists!"; false). `moveOn`: the focus
    // moves on from the box once a receipt is taken.
    bool lookUpReceipt(bool moveOn);
    // The receipt chosen is one the claim has a payment under already: the
    // clerk may insert a further one.
    bool askSameReceipt(bool moveOn = true);
    // A receipt typed or picked, found among the cashier's receipts.
    void receiptChosen(num::Currency receiptAmount, bool moveOn = true);
    // After the clerk chose a receipt: where it has nothing left, which
    // locks the boxes, he is told so.
    void tellReceiptUsedUp();
    void hospitalClaim();
    // The doctors' payments of the claim, and its payments stored, read
    // again.
    void readDoctorsPayments();
    // "Total Payments": the claim's payments as stored, with their tax.
    void showTotalPayments();
    // After a save or a refusal: the claim's total payments and what the
    // receipt has left, read again.
    void readFigures();

    // What the payment counts beyond its split (followup::entryNet), under
    // the receipt on screen.
    num::Currency beyondSplit() const;

    followup::PaymentListTarget *opener_ = nullptr;
    bool allowSameOR_ = false;
    num::Currency orRemaining_;
    // The receipt whose balance the window shows, and its amount.
    struct ChosenReceipt {
        QString number;
        num::Currency amount;
    };
    std::optional<ChosenReceipt> receipt_;
    // The receipt number last tested (or the one the window opened with):
    // leaving the box with it tests nothing again.
    QString testedReceipt_;
    // The receipt the clerk was last asked about (a further payment under
    // it): a refusal tells an answer No from a payment entered since.
    QString askedReceipt_;
    bool hasPackage_ = false;
    followup::ClaimDoctorsPaid doctorsPaid_;
    // What the payment box holds beyond the split, once worked out.
    std::optional<num::Currency> beyondShown_;
    // The payment edited, as the window read it: its save is refused where
    // another save changed it since.
    RecordMark mark_;
    // The payment edited as stored, and its amounts as the boxes showed them
    // once loaded: what the clerk leaves as it showed is saved as stored.
    std::optional<followup::StoredPayment> stored_;
    followup::PaymentAmounts shown_;
};

} // namespace cd
