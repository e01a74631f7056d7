#pragma once
// The for-transmittal window (frmForTransmittal): the claims ready for a
// transmittal of the Transmittal Report window's group, picked one by one
// into that window's staging list and staged when the window closes.
#include "platform/ui/DateControls.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/Windows.h"
#include "transmittal/ForTransmittal.h"

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace cd {

class frmForTransmittal : public ui::Dialog {
    Q_OBJECT
public:
    frmForTransmittal();

    // The inputs the caller sets; they stay set from one opening to the next.
    static transmittal::ForTransmittalInputs &Inputs();

    QGroupBox *Frame2;
    QComboBox *cmbSearch;
    QLineEdit *txtSearch;
    QLabel *Label6;
    QLabel *Label5;
    ui::DatePicker *dtpStartDate;
    ui::DatePicker *dtpEndDate;
    QLabel *lblMemberType;
    QGroupBox *Frame1;
    ui::ListGrid *grdForTransmittal;
    QWidget *Picture1;
    QLabel *imgPrint;
    QLabel *imgEmpty;
    QLabel *ImgPrinted;
    QPushButton *cmdExit;
    QGroupBox *Frame5;
    std::array<QRadioButton *, 3> optOptions{};
    ui::ListGrid *grdTransmittal;

    QString strMemberTypeName;

    void Grid_Init();
    void grdTransmittal_Init();
    void LoadGrid();
    void LoadGridByPeriod();
    void CompareGrid();
    // A click on a list row: pick, take back, or "already selected".
    void grdForTransmittal_Click();
    void txtSearch_Change();
    bool periodValid(bool endPicker);

protected:
    void formLoad() override;
    // However the window closes, the claims picked in it are staged.
    void formUnload() override;

private:
    void fill(const transmittal::Call &call);
    void setStatus(int row, transmittal::PickStatus status);
};

} // namespace cd
