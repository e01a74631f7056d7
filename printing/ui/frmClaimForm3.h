#pragma once
// "Claim Form 3 Printing": the front or the back of a claim's Claim Form 3
// through the report viewer (number 64). The main window sets the claim,
// the patient's name and the discharge date, which the dialog shows; it
// stays open after a print, so that both sides print one after the other.
#include "platform/ui/Windows.h"

#include <array>

class QLabel;
class QPushButton;

namespace cd {

class frmClaimForm3 : public ui::Dialog {
    Q_OBJECT
public:
    frmClaimForm3();

    QString IdNum;
    QString PatientName;
    QString DCRDate;

    // Index 0 the front, any other the back.
    void cmdPrint_Click(int index);

    std::array<QLabel *, 7> lblHeading{};
    std::array<QPushButton *, 2> cmdPrint{};
    QPushButton *cmdClose = nullptr;

protected:
    void formLoad() override;
};

} // namespace cd
