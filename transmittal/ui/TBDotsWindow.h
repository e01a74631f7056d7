#pragma once
// The TB-DOTS transmittal window (frmTransmittalTBDots): the TB-DOTS claims
// of a date sent as its transmittal, and their letter.
#include "platform/ui/DateControls.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/Windows.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace cd {

class frmTransmittalTBDots : public ui::Dialog {
    Q_OBJECT
public:
    frmTransmittalTBDots();

    QGroupBox *Frame1;
    QLineEdit *txtAdmNum;
    QPushButton *cmdAdd;
    QGroupBox *Frame4;
    ui::ListGrid *flexMSHEntry;
    QPushButton *cmdDelete;
    QGroupBox *Frame2;
    ui::DatePicker *dpTransDate;
    QPushButton *cmdGenerate;
    QPushButton *cmdClose;
    // Shown while a write waits for another workstation's save.
    QLabel *lblWait;

    void ClearGrid();
    void LoadList(const QDate &date);
    int SearchFromList(const QString &idNum) const;
    bool ThereAreEntries() const;
    void cmdAdd_Click();
    void cmdDelete_Click();
    void cmdGenerate_Click();

protected:
    void formLoad() override;
    void queryUnload(bool &cancel) override;

private:
    void AddPatientToGrid();
    void currentRowChanged();
};

} // namespace cd
