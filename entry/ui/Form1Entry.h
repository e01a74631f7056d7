#pragma once
// Claim Form 1 entry (frmForm1Entry, "Claim Form 1 Entry"): the member,
// employer and relationship of one claim, its admitting membership type,
// the attending doctor and the member's confinements in other hospitals.
// From the main menu it stays open beside the main window; from a claim
// entry window it is modal over it (openForm1Entry).
//
// The window is a thin layer over entry::Form1Entry: after every step it
// shows the core's values in its controls, and it hands every change of a
// control back to the core, whose setters run the change rules. The
// other-hospital grid is a list grid edited through a text box and a
// masked box laid over its current cell.
#include "common/SaveTurns.h"
#include "entry/Form1Entry.h"
#include "platform/ui/Windows.h"

#include <QHash>
#include <array>
#include <functional>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace cd {

namespace ui {
class DatePicker;
class ListCellEditor;
class ListGrid;
} // namespace ui

class frmForm1Entry : public ui::Dialog {
    Q_OBJECT
public:
    frmForm1Entry();

    entry::Form1Entry &core() { return core_; }

    // The buttons' and grids' handlers, for the clerk and for tests.
    void cmdCheckMDR_Click();
    void btnRefresh_Click();
    void cmdUpdateMedicare_Click();
    void cmdClose_Click();
    void cmdCancel_Click();
    void cmdCal_Click();
    void cmdSearch_Click();
    void cmdHelp_Click();
    void cmdMemberList_Click();
    void cmdEmployerList_Click();
    void cmdMemFindZip_Click();
    void cmdMemberNumber_Click();
    void cmdAttdngDr_Click();
    void cmdDelete_Click();
    void geList_EnterCell();

    // The controls the code reaches; the others are found by their names.
    QPushButton *cmdCheckMDR;
    QPushButton *btnRefresh;
    QPushButton *cmdChange;
    QPushButton *cmdClose;
    QPushButton *cmdCancel;
    QLineEdit *TextSearch;
    std::array<QRadioButton *, 4> optRelative{};
    std::array<QLineEdit *, 3> txtPatInfo{};
    std::array<QLineEdit *, 16> txtMember{};
    QLineEdit *txtBirthdate;
    QLineEdit *txtAge;
    QLineEdit *txtPxPIN;
    QLineEdit *txtMemNumber;
    QComboBox *cmbType;
    ui::DatePicker *dtpBday;
    std::array<QRadioButton *, 2> optPat{};
    QLineEdit *txtEmplrNumber;
    QLineEdit *txtEmpContactNum;
    QLineEdit *txtMedCode;
    QLineEdit *txtMedDescription;
    ui::DatePicker *dtpReceived;
    QLineEdit *txtAttdngDrCode;
    QLineEdit *txtAttdngDr;
    QLabel *lblAttdngDoc;
    std::array<QLabel *, 15> lblMember{};
    QGroupBox *fraMember;
    QGroupBox *fraEmployer;
    QGroupBox *fraAttending;
    QGroupBox *fraWait;
    QTabWidget *SSTab1;
    ui::ListGrid *geList;
    ui::ListCellEditor *txtEntry;
    ui::ListCellEditor *txtMBCondate;
    ui::ListGrid *grdListConsultation;
    ui::ListGrid *grdMemberAccountList;
    QLineEdit *txtMemberNumber;

protected:
    void formLoad() override;

private:
    // One step of the core: a failure shows its text and the window goes
    // on; then the controls show the core's values, the focus goes where
    // the step asked, and a step that closes the window closes it.
    void step(const std::function<void()> &body);
    // While `waiting` lives, a wait for another workstation's save shows in
    // the wait frame.
    void showWaits(std::optional<ClaimTurnWait> &waiting);
    void showValues();
    void showGrid(ui::ListGrid *grid, const entry::ListRows &rows, const entry::GridLayout &layout, int &version);
    void showOtherHospitals();
    QWidget *byName(const QString &name) const;
    // A control's change handed to the core, unless the window is showing
    // the core's values itself.
    void onText(QLineEdit *box, const std::function<void(const QString &)> &set);
    void keys(QLineEdit *box, const QString &name);
    void editorKeys(ui::ListCellEditor *editor, bool period);

    entry::Form1Entry core_;
    bool showing_ = false;
    int consultationVersion_ = -1;
    int accountVersion_ = -1;
    int shownHeight_ = 0;
    QHash<QString, QWidget *> controls_;
};

// Opens Claim Form 1: without blocking from the main menu (an open window
// comes to the front and keeps its claim), modally from a claim entry
// window (an open window comes forward, modal, with its claim and edits).
void openForm1Entry(bool modal);

} // namespace cd
