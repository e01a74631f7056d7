#pragma once
// The denial of one claim (frmDenied, "Denied Claims"): the regional
// office's denial and its reason, the appeal to the main office, the
// approval, and the main office's own denial and reason; and the letter
// that goes with the claim (returned to hospital, or denied), printed after
// the record is saved and marked on the claim.
#include "followup/PaymentSave.h"
#include "platform/ui/Windows.h"

#include <QString>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace cd {

namespace ui {
class MaskedEdit;
}

class frmDenied : public ui::Dialog {
    Q_OBJECT
public:
    // Says when a write waits for another workstation's save of the claim.
    QLabel *lblStatus = nullptr;
    frmDenied();

    QString IdNum;
    QString PatientName;

    // Saves the record after the approval and the date checks, and closes;
    // false when nothing was written.
    bool cmdSave_Click();
    // Saves the record and marks the letter in one, then shows the letter;
    // nothing is printed when nothing was saved.
    void Command1_Click();
    void cmdCancel_Click();

    QLabel *lblPatInfo[2] = {};
    ui::MaskedEdit *dtDenied = nullptr;
    QLineEdit *txtReasonForDenial = nullptr;
    ui::MaskedEdit *dtAppeal = nullptr;
    ui::MaskedEdit *dtApproved = nullptr;
    ui::MaskedEdit *dtDeniedMan = nullptr;
    QLineEdit *txtReasonDenied = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *Command1 = nullptr;
    QRadioButton *optLetter[2] = {};

protected:
    void formLoad() override;

private:
    // The checks and the write; the letter, when given, is marked in the
    // same transaction.
    bool save(bool printing);
    // The record as the boxes hold it; and as the window showed it once
    // loaded (nothing for a claim without one): a Save writes what the
    // clerk changed of it.
    followup::DenialRecord shownRecord() const;
    std::optional<followup::DenialRecord> shown_;
    // The record as the window read it: a save is refused where another
    // save changed it since.
    RecordMark mark_;
};

} // namespace cd
