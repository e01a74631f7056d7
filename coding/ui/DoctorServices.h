#pragma once
// The out-patient doctor services (frmDoctorServices): one tab per doctor of
// the claim with the dates the doctor served the patient, and the claim's
// treatment group. The entry windows set IdNum and GrdDoctors (their doctors
// grid, which the dialog only reads) and show it. Save replaces the stored
// dates with the lists shown; Delete removes the stored date of a row at
// once. The rules are in coding/DoctorServices.h.
//
// frmDoctorInclusiveDates is a smaller sibling that takes the same inputs
// and only lays out its tabs.
#include "common/RecordMark.h"
#include "platform/ui/ListCellEditor.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/Windows.h"

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace cd {

namespace ui {
class GridEntry;
}

class frmDoctorServices : public ui::Dialog {
    Q_OBJECT
public:
    // Says when a save waits for another workstation's save of the claim.
    QLabel *lblStatus = nullptr;
    static constexpr int kTabs = 9;

    frmDoctorServices();

    QString IdNum;
    const ui::GridBase *GrdDoctors = nullptr;

    QPushButton *cmdSave;
    QPushButton *cmdClose;
    QComboBox *cmbPatientType;
    QTabWidget *SSTab;
    QWidget *pic1;
    std::array<ui::ListGrid *, kTabs> grdDoctor;
    std::array<ui::ListCellEditor *, kTabs> txtDate;
    std::array<QPushButton *, kTabs> cmdDelete;
    std::array<QGroupBox *, kTabs> fraDrName;
    std::array<QLabel *, kTabs> lblDrName;

    // The doctor codes of the tabs, tab 1 first.
    const QStringList &doctorSlots() const { return slots_; }

    void grdDoctor_EnterCell(int k);
    void txtDate_KeyPress(int k, int &keyAscii);
    void txtDate_KeyDown(int k, int &keyCode);
    void cmdSave_Click();
    void cmdDelete_Click(int k);
    // Closes without saving, as the window's close box does: what was
    // deleted stays deleted.
    void cmdClose_Click();

protected:
    void formLoad() override;

private:
    void GridInit(int k);
    void LoadDataGrid();
    void moveTo(int k, int row);
    // A date typed whole without its "/", as a date box takes it
    // ("01112007"), shows as the dates do, "01/11/2007"; any other text
    // stays as typed.
    void showTypedDate(int k, int row);

    QStringList slots_;
    // The claim's stored dates as the dialog read them.
    RecordMark mark_;
};

class frmDoctorInclusiveDates : public ui::Dialog {
    Q_OBJECT
public:
    static constexpr int kTabs = 4;

    frmDoctorInclusiveDates();

    QString IdNum;
    const ui::GridBase *GrdDoctors = nullptr;

    QTabWidget *SSTab;
    std::array<ui::ListGrid *, kTabs> grdDoctor;
    std::array<QGroupBox *, kTabs> fraDrName;
    std::array<QLabel *, kTabs> lblDrName;
    std::array<QPushButton *, kTabs> cmdDelete;
    std::array<QLineEdit *, kTabs> txtDate{}; // tabs 2 to 4 (index 1 to 3)
    ui::GridEntry *geDoctors1;
};

} // namespace cd
