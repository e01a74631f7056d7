#pragma once
// The Claim Form 2 entry window ("Medicare Data Entry"): a claims clerk
// completes Claim Form 2 of one claim in its tabs, saves it or prints it.
// The main window sets IdNum (kept in gIDNum) and shows it modally through
// openEntry. One window serves every schedule's entry: each is a column of
// the entry core's rules (entry::EntryRules), which lays the window out and
// chooses its steps; frmEntryACR and frmEntry are those columns' windows.
//
// The window is a thin layer over the entry core: its controls carry the
// names of entry::EntryForm's values (entry::forEachField), and each step of
// the opening, the save and the print reads the controls into a form, runs
// the core and sets back what the core changed, so that a control's handler
// runs when a value set from code changes it, as a clerk's change would.
// The tabs' own handlers and the online member check connect to the
// controls made here.
#include "common/Navigator.h"
#include "entry/ClaimSave.h"
#include "entry/EntryForm.h"
#include "entry/EntryRules.h"
#include "platform/ui/Events.h"
#include "platform/ui/Windows.h"

#include <QHash>
#include <QString>
#include <array>
#include <functional>
#include <map>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace cd {

namespace db {
class Database;
}

namespace entry {
struct AdmittingType;
struct Refusal;
} // namespace entry

namespace ui {
class DatePicker;
class GridEntry;
class Label;
} // namespace ui

class ClaimEntryWindow : public ui::Dialog, public nav::PrintingWindow {
    Q_OBJECT
public:
    explicit ClaimEntryWindow(entry::EntryWindow which);

    const entry::EntryRules &rules() const { return rules_; }

    // The claim key; it lives in gIDNum, so it stays after the window closes.
    QString IdNum() const;
    void setIdNum(const QString &idNum);

    // "&Close": empties the case rates' codes, then closes (the question of
    // an unsaved window included). Claim Form 2 printing calls it too.
    void cmdCancel_Click() override;
    virtual void cmdSave_Click();
    virtual void cmdPrintClaim_Click();
    virtual void cmdPrint_Click();
    void Command3_Click();
    void stMed_Click();
    void stMed_GotFocus();
    // The days check: an empty box turns its frame and label red and makes
    // the entries invalid until the next CheckConfinementDays.
    void txtDays_Change();
    void CheckConfinementDays();

    // The member tab and the patient frame.
    void cmbType_Click();
    void cmdMemberList_Click();
    void cmdMemFindZip_Click();
    void cmdEmployerList_Click();
    void cmdFindZip_Click();
    void optRel_Click();
    void UpDownAge_UpClick();
    void UpDownAge_DownClick();
    // The admitting membership type's "Update": "Membership updated." only
    // once it is stored; a failure shows its text.
    void cmdUpdateMedicare_Click();
    void Command1_Click();
    // The diagnosis tab and the case-rate packages.
    void cmdICDSearch_Click();
    void cmdMedDiag_Click();
    void cmdHelp_Click();
    void chkProcedure_Click(int index);
    // A package chosen for a case rate (0 first, 1 second): its ID follows,
    // and the case frame by it. The opening runs it for the first.
    void cmbpackage_Click(int index);
    // The charges tab: the statement of accounts (report 1).
    void cmdCharges_Click();
    // The doctors tab.
    void cmdOrder_Click();
    void cmdServicesEntry_Click();
    // The special considerations.
    void chkFiled_Click();
    void chkNewbornCP_Click(int index);
    void optDisposition_Click();
    void optReferred_Click();
    void optTBDots_Click();
    void optTBDots_DblClick(int index);
    // "E-Claims": the online member check and the claim's tracking number.
    void cmdChkMDR_Click();

    // The window's state that Save, the print and closing read.
    bool isSaved() const { return isSaved_; }
    bool isEntryValid() const { return isEntryValid_; }
    const QString &strInvalidEntry() const { return strInvalidEntry_; }
    bool isFirstTabEvent() const { return isFirstTabEvent_; }

    // Everything the window shows, as the core's values.
    entry::EntryForm readForm() const;
    // An opening that failed: the window goes without its question.
    void closeAfterFailedOpening();

    // The controls the code of the window reaches; the others are found by
    // their names.
    std::array<QLineEdit *, 11> txtPatInfo{};
    std::array<QLineEdit *, 9> txtMember{};
    QLineEdit *txtMemNumber;
    QLineEdit *txtDays;
    QLineEdit *txtICDFirst;
    QLineEdit *txtICDSecond;
    QLineEdit *txtAdmDx;
    QLineEdit *txtNHSRegCardNo;
    QLineEdit *txtConsentARName;
    ui::DatePicker *dtpAdm;
    ui::DatePicker *dpAdmTime;
    ui::DatePicker *dtpDcr;
    ui::DatePicker *dpDcrTime;
    QCheckBox *chkFiled;
    QCheckBox *chkCashMeds;
    QCheckBox *chkprintTrackingNumberForm2;
    QCheckBox *chkHideDoctor;
    QComboBox *cmbType;
    std::array<QComboBox *, 2> cmbpackage{};
    std::array<QRadioButton *, 4> optRel{};
    std::array<QRadioButton *, 2> OptConsentSB{};
    std::array<QCheckBox *, 3> chkNewbornCP{};
    std::array<QRadioButton *, 3> optHemo{};
    QRadioButton *optPTBYes;
    QRadioButton *optPTBNo;
    QTabWidget *stMed;
    std::array<QWidget *, 4> frmMain{};
    ui::GridEntry *geDx;
    ui::GridEntry *geDx2;
    ui::GridEntry *geCharges;
    ui::GridEntry *geDoctors;
    QGroupBox *Frame3;
    QGroupBox *fraPTB;
    QGroupBox *fraTrans;
    QGroupBox *fraPrint;
    QGroupBox *fraWait;
    QGroupBox *fraWaiver; // the direct-filing column's waiver options
    std::array<QGroupBox *, 2> ZORB{};
    QLabel *lblTrackingNumber;
    ui::Label *lblStatus;
    QPushButton *cmdSave;
    QPushButton *cmdPrintClaim;
    QPushButton *cmdPrint;
    QPushButton *cmdCancel;
    QPushButton *cmdCharges;
    QPushButton *cmdChkMDR;
    QPushButton *cmdMedDiag;
    QPushButton *Command3;
    QLineEdit *txtMedCode;
    QLineEdit *txtEmplrNumber;
    QLineEdit *txtTotalDrugs;
    QLineEdit *txtTotalLab;
    QPushButton *cmdEmployerList;
    QPushButton *cmdUpdateMedicare;
    QToolButton *UpDownAge_Up;
    QToolButton *UpDownAge_Down;
    QGroupBox *fraCase;

protected:
    // Before a save writes anything: the member number as Save finds it
    // (entry::memberAtSave), a member it looks up shown and noted. False,
    // having said why, where the save stops.
    bool memberReadyToSave();
    // Whether a click on the control saves the claim (Save, a print that
    // saves first): the member number's check as the focus leaves its box
    // for it leaves the look-up of a stored member's number to that save
    // (memberReadyToSave), which shows him and saves nothing.
    virtual bool savesOnClick(const QWidget *control) const;
    void formLoad() override;
    void queryUnload(bool &cancel) override;

    // The opening's steps by name; the column's order runs them.
    virtual std::map<QString, std::function<void()>> openingSteps();
    // One step of the opening, the save or the print: the controls into a
    // form, the step on it, and back what the step changed.
    void step(const std::function<void(entry::EntryForm &)> &body);
    void writeChanges(const entry::EntryForm &before, entry::EntryForm &after);
    void applyLayout(ui::GridEntry *grid, const entry::GridLayout &layout);
    // A control by its name.
    template <class T>
    T *control(const QString &name) const
    {
        return qobject_cast<T *>(controlsByName_.value(name));
    }
    const QHash<QString, QObject *> &controlsByName() const { return controlsByName_; }
    // A save or print's save went through: closing asks nothing.
    void setSaved(bool saved) { isSaved_ = saved; }
    // A save's context, with the claim form's saves the window knows of,
    // the computed parts and the rows it noted; savedWith moves them on to
    // that save's once it is committed (`written`: those rows as the save
    // read them again before its commit; `formSaves`: the claim form's
    // saves as it left them, another's since included).
    entry::SaveContext saveContextFor(const QString &idNum) const;
    void savedWith(const entry::SaveContext &context, const entry::EntryForm &saved, RecordMark written,
                   qint64 formSaves);
    // The rows the window's mark holds, read again inside a save's unit of
    // work before it commits.
    RecordMark markAfterSave(db::Database &db) const { return mark_.readAgain(db); }
    // What a look-up about to show another member or employer notes first.
    entry::MemberNotes lookupNotes();

private:
    // A tab's page with its frame frmMain(index), which the tab strip
    // enables while its tab is shown.
    QWidget *tabPage(int index, QWidget *&main);
    void buildHeader(QWidget *parent);
    QWidget *buildMemberTab();
    QWidget *buildDiagnosisTab();
    QWidget *buildChargesTab();
    QWidget *buildDoctorsTab();
    QWidget *buildSpecialTab();
    QWidget *buildConsentTab();
    void buildBottomBar(QWidget *parent);
    void buildHiddenFrames();

    void layOutDoctorsGrid();
    // The direct-filing column's tabs and frames (every column builds them).
    QWidget *buildTBDotsTab();
    QWidget *buildWaiverTab();
    void buildDirectFilingFrames();

    void LoadInfo(entry::EntryForm &form);
    // The tabs' handlers on their controls.
    void connectMemberTab();
    void connectDiagnosisTab();
    void connectChargesTab();
    void connectDoctorsTab();
    void connectSpecialTab();
    // One of the tabs' steps on a part of the form: the special
    // considerations, or a grid (cells and current cell; entered is the
    // entry of the current cell, which the step may replace).
    void specialStep(const std::function<void(entry::SpecialConsiderations &)> &body);
    void gridStep(ui::GridEntry *grid, const std::function<void(entry::Grid &, QString &entered)> &body);
    // The member tab's look-ups and keys; a zip code box's changes show
    // its province.
    void provinceFollowsZipCode(QLineEdit *zipCode, QLineEdit *province);
    void memberNumberEntered(bool moveFocus);
    void memberZipEntered();
    void patientZipEntered();
    void employerNumberEntered();
    // The grids' events.
    void geDx_KeyPress(int &keyAscii);
    void geDx_ValidateCell();
    void geDx_CellClick();
    void geCharges_CellChanged();
    void geDoctors_KeyPress(int &keyAscii);
    void geDoctors_ValidateCell();
    void geDoctors_LookupRequest();
    // A handler that failed: its text, and the window goes on.
    void handlerFailed(const std::exception &e);
    // Stores the admitting type the boxes show, measured against the one
    // the window read. Not stored, the boxes show the type the claim holds
    // (else `shown`, the type they showed before) where another save stored
    // one since or the type was picked from the list, and the next Update
    // is measured against that; a code typed and otherwise refused stays.
    void updateAdmittingType(const entry::AdmittingType &shown, bool picked);
    // A dialog of another part shown modally; false when it failed to open.
    bool showDialog(QDialog &dialog);
    // A refused entry: its label red and its message, then the focus in the
    // box at fault (focusBox).
    void refuse(const entry::Refusal &refusal);
    // The box of that name takes the focus, its tab brought to the front.
    void focusBox(const QString &name);
    void moveFocusToTab(int tab);

    // The window's column of the entry core's rules.
    const entry::EntryRules &rules_;
    // The filed mark as the claim holds it: the box saves on its own.
    ui::StoredMark filed_;
    bool isSaved_ = false;
    // The claim form's saves as the window found them on opening.
    qint64 formSaves_ = 0;
    // The parts of the claim its computation saves too, as the window
    // showed them on opening (then as its saves wrote them), and the
    // computation's saves as it found them on opening.
    std::optional<entry::OpenedParts> opened_;
    // The load showed the computation's figures in the charges grid.
    bool computedCharges_ = false;
    // The rows the window's save writes that the claim form's save count
    // does not tell of (the claim's own columns, the member's, those of a
    // member or employer a look-up shows), as it read them (then as its
    // saves wrote them).
    RecordMark mark_;
    // The admitting membership type as the window read it, then as its
    // Update wrote it or as it shows it after a refused one.
    RecordMark typeMark_;
    // The employer's name and address as the window last filled them from
    // the records: ClaimFields::employerShown, which the form carries.
    std::array<QString, 2> employerShown_;
    // The employer number box's text as last changed: a change to another
    // employer's number is one the boxes do not show yet.
    QString employerNumber_;
    bool isFirstTabEvent_ = true;
    bool isEntryValid_ = true;
    QString strInvalidEntry_;
    // The member tab's focus flags.
    bool isEmployerFocus_ = false;
    bool isEmployerNameFocus_ = false;
    // The medical records' history came with its codes.
    bool blnICDFromText_ = false;
    // The form's values are being set into the controls: the relationship's
    // effect on the member boxes is the load's own then.
    bool writingForm_ = false;
    // The number whose member the boxes show (ClaimFields::memberShown,
    // which the form carries): the box's check on leaving looks up only
    // another, and so does Save.
    QString memberShown_;
    // The doctor code the grid's Enter has just checked (row and entry),
    // which its cell check does not check again.
    int doctorCheckedRow_ = -1;
    QString doctorCheckedEntry_;
    // The controls by their names, for the form's values.
    QHash<QString, QObject *> controlsByName_;
};

// The All Case Rates entry window: six tabs, two case rates.
class frmEntryACR : public ClaimEntryWindow {
    Q_OBJECT
public:
    frmEntryACR();
};

// The New schedule's entry window: five tabs, one package.
class frmEntry : public ClaimEntryWindow {
    Q_OBJECT
public:
    frmEntry();
};

class frmOldEntry : public ClaimEntryWindow {
    Q_OBJECT
public:
    frmOldEntry();
};

// The entry window of a column, modally on a claim. An opening that fails
// shows its text and closes the window.
void openEntry(entry::EntryWindow which, const QString &idNum);

} // namespace cd
