#pragma once
// "Form II Printing": Claim Form 2 of a claim admitted before the All Case
// Rates forms whose doctors do not fit one form, printed part by part: part
// n carries the n-th physician, surgeon and anesthesiologist (and, on the
// New-schedule forms, cardiologist), up to the fifth the claim form holds. The print of
// the claim opens it instead of printing; it stays open after a part, so
// that the clerk prints the others. A part that fails says why and leaves
// the dialog open.
#include "platform/ui/Windows.h"
#include "printing/Form2Printer.h"

#include <array>

class QCheckBox;
class QPushButton;

namespace cd {

class frmForm2 : public ui::Dialog {
    Q_OBJECT
public:
    frmForm2();

    // Set before it shows: the claim, the number of parts, the first state of
    // the two check boxes, and the windows a part shows.
    void setInputs(const printing::PrintDialogInputs &inputs, printing::Form2Screens &screens);
    int FormCount() const { return inputs_.formCount; }

    void cmdPart_Click(int index);

    QCheckBox *chkPrePrinted = nullptr;
    QCheckBox *chkHideDoctor = nullptr;
    std::array<QPushButton *, 5> cmdPart{};
    QPushButton *cmdClose = nullptr;

protected:
    void formLoad() override;

private:
    printing::PrintDialogInputs inputs_;
    printing::Form2Screens *screens_ = nullptr;
};

} // namespace cd
