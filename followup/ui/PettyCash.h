#pragma once
// The petty cash voucher of a refund to a patient (frmPettyCash, "Petty
// Cash Voucher"): the claim found by its number or through the patient
// list, its patient, confinement and membership, the refundable amount and
// the voucher saved before; the voucher is saved, or saved and printed
// (report 30 of the second viewer, which reads the voucher from this
// window).
#include "common/RecordMark.h"
#include "printing/ReportDialogValues.h"
#include "platform/ui/Windows.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace cd {

namespace ui {
class DatePicker;
class MaskedEdit;
} // namespace ui

class frmPettyCash : public ui::Dialog, public printing::ReportDialogValues {
    Q_OBJECT
public:
    // Says when a write waits for another workstation's save of the claim.
    QLabel *lblStatus = nullptr;
    frmPettyCash();

    // The claim of the voucher.
    QString IdNum;

    // Finds the claim of the search box's text (the patient list when the
    // text is no claim) and loads it.
    void cmdSearch_Click();
    // Loads the claim IdNum: its patient, refund and saved voucher, the
    // voucher boxes emptied first.
    void LoadList();
    // Saves the voucher of the claim loaded; false when nothing was saved
    // (no claim, a box refused, a failure, a voucher saved elsewhere since
    // the claim was loaded).
    bool cmdSave_Click();
    void cmdSavePrint_Click();

    // The voucher as the last save took it, for the viewer.
    QString Patient() const override { return patient_; }
    QString PayFor() const override { return payFor_; }
    QString DateNow() const override { return dateNow_; }
    double Amount() const override { return amount_; }
    QString Entry() const override { return entry_; }
    QString ORandDate() const override { return orAndDate_; }
    QString DatePrint() const override { return datePrint_; }

    QLineEdit *txtSearch = nullptr;
    QPushButton *cmdSearch = nullptr;
    QLineEdit *txtName = nullptr;
    QLabel *lblPatInfo[3] = {};
    QLineEdit *txtOR = nullptr;
    ui::MaskedEdit *txtDateofPayment = nullptr;
    QLineEdit *txtPaymentFor = nullptr;
    QLineEdit *txtEntry = nullptr;
    QLineEdit *txtRefund = nullptr;
    ui::DatePicker *dtDateNow = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdSavePrint = nullptr;
    QPushButton *cmdClose = nullptr;

protected:
    void formLoad() override;

private:
    QString loaded_; // the claim the window shows; "" none
    RecordMark mark_; // its voucher as the window read it
    QString patient_, payFor_, dateNow_, entry_, orAndDate_, datePrint_;
    double amount_ = 0;
};

} // namespace cd
