#pragma once
// The payments of one claim (frmPaymentList, "Payment List"): the patient,
// the official receipts recorded against the claim, the hospital claim
// against the payments received, the doctors' fee claim against their
// payments, and the paid status. From it the clerk adds, edits and deletes
// payments (frmPayment), marks the claim denied (with the denial's details,
// frmDenied) or refunded and records the refund. "Late!" blinks for a late
// claim, "Refunded!" while the claim is stored as refunded.
//
// Opening shows the stored marks and asks nothing; the rules of the marks
// run for the clerk's changes only.
#include "followup/PaymentSave.h"
#include "followup/ui/PaymentEntry.h"
#include "platform/num/Currency.h"
#include "platform/ui/Events.h"
#include "platform/ui/Windows.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

class QCheckBox;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QTreeWidget;
class QWidget;

namespace cd {

namespace ui {
class DatePicker;
class Label;
} // namespace ui

class frmPaymentList : public ui::Dialog, public followup::PaymentListTarget {
    Q_OBJECT
public:
    // Says when a write waits for another workstation's save of the claim.
    QLabel *lblStatus = nullptr;
    frmPaymentList();

    // The claim; set before the window is shown.
    QString IdNum;

    // The claim's totals as last read.
    num::Currency BillingMedicareAmount; // the hospital's claim
    num::Currency dblTotalRefunded;      // the stored total refunded
    num::Currency MedicarePaymentAmount; // the payments received
    num::Currency DoctorMedicareAmount;  // the doctors' fee claim
    num::Currency DoctorPaymentAmount;   // the doctors' payments

    // Reads the claim's totals again and refills the list, the details and
    // the status.
    void LoadList() override;
    // The stored refund into the panel and dblTotalRefunded.
    void TotalRefunded();

    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdClose_Click();
    void chkDenied_Click();
    void Command1_Click();
    void cmdActivate_Click();
    void chkRefund_Click();
    void cmdOk_Click();
    void txtRefund_Enter();
    void txtDoctorRefunded_Enter();
    void cmdSaveRefunded_Click();
    void Timer1_Timer();
    void Timer2_Timer();

    bool lateClaim() const { return blnLateClaim_; }
    bool showRefunded() const { return blnShowRefunded_; }

    QLabel *lblRefunded = nullptr;
    QLabel *lblLate = nullptr;
    QLabel *lblPatInfo[7] = {};
    QLabel *lblDateOfClaim = nullptr; // the caption of lblPatInfo(5)
    QGroupBox *fraStatus = nullptr;
    QRadioButton *optUnder = nullptr;
    QRadioButton *optFull = nullptr;
    QRadioButton *optOver = nullptr;
    QLabel *lblDetails[2] = {};
    ui::Label *lblBalance = nullptr; // lblDetails(2)
    QLabel *lblBalanceCaption = nullptr; // Label1(6)
    QLabel *lblPFDetails[2] = {};
    QWidget *picRefunded = nullptr;
    QLineEdit *txtRefund = nullptr;
    QLineEdit *txtVoucherNum = nullptr;
    QLineEdit *txtDebitMemo = nullptr;
    QLineEdit *txtDoctorRefunded = nullptr;
    QPushButton *cmdOk = nullptr;
    QTreeWidget *lvPayment = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *cmdEdit = nullptr;
    QPushButton *cmdNew = nullptr;
    QPushButton *cmdClose = nullptr;
    QCheckBox *chkDenied = nullptr;
    QGroupBox *fraReason = nullptr;
    QPushButton *Command1 = nullptr;
    QCheckBox *chkRefund = nullptr;
    QGroupBox *fraRefund = nullptr;
    ui::DatePicker *dpRefund = nullptr;
    QPushButton *cmdActivate = nullptr;
    QPushButton *cmdSaveRefunded = nullptr;
    QTimer *Timer1 = nullptr;
    QTimer *Timer2 = nullptr;

protected:
    void formLoad() override;

private:
    // The claim's totals read again.
    void readTotals();
    // The payment entry, with its inputs; the list and totals read again after.
    void openEntry(const frmPayment::Inputs &inputs);
    // Runs `act` in the claim's turn, over the payment listed (under
    // `receipt`, of `order`) as the list read it (paymentsMark_); `act`
    // answers whether it wrote. Where another save changed or deleted that
    // payment since, or entered another it cannot be told from, `act` does
    // not run and the clerk is told so; refused or failed, the list is read
    // again and the answer is false. The claim's other payments, changed or
    // added since, refuse nothing.
    bool overPaymentListed(const QString &receipt, const PaymentOrder &order,
                           const std::function<bool(db::Database &)> &act);
    // The claim key as the banner shows it.
    QString claimKey() const;
    void statusChanged();
    void balanceChanged();
    // Edit and New offered as the list and its status allow.
    void offerPaymentCommands();
    // The commands that follow the marks the boxes show, once a click of
    // one is saved or refused: the denial's details while denied; Edit and
    // New while neither denied nor refunded, as the list allows.
    void followMarks();
    // The selected payment: its row, or nullptr.
    int selectedRow() const;

    // The refund as the boxes hold it, with the amounts given; and the
    // refund as the window shows it, kept when it shows the stored one: the
    // refund's Save writes what the clerk changed of it.
    followup::RefundSave refundAsShown(num::Currency amount, num::Currency doctor) const;
    void keepRefundShown();
    // The stored refunded mark, its day and its refund, as the window shows
    // them once they are read, and as its Save is measured.
    void showStoredRefund(bool refunded, const QDateTime &day);
    // After a refund's Save refused over another save: the refund as stored
    // now (its mark noted again).
    void afterRefundChangedElsewhere();
    // The stored refund in the panel, or for a claim not refunded none.
    void showRefund(bool refunded);
    void blankRefund();
    // The panel's boxes as they were when Refunded was unticked.
    QStringList untickedRefund_;
    followup::RefundSave refundShown_;
    // The status the list shows, as last loaded.
    followup::PaidView paid_;
    QDateTime storedRefundDay_; // of a refunded claim, as stored

    // The denied and refunded marks as the claim holds them.
    ui::StoredMark denied_;
    ui::StoredMark refunded_;
    // The denied mark, and the refunded mark with the refund, as the window
    // read them: a save of either is refused where another save changed it
    // since.
    RecordMark deniedMark_;
    RecordMark refundMark_;
    // The claim's payments as the list shows them: a deletion over a
    // payment changed since is refused.
    RecordMark paymentsMark_;
    bool blnLateClaim_ = false;
    bool blnSuppressRefundPanel_ = false;
    bool blnShowRefunded_ = false;
};

} // namespace cd
