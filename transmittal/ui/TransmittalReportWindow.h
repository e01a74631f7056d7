#pragma once
// The Transmittal Report window (frmTransmittalReport): the claims of one
// transmittal date and member type are staged, listed and generated into a
// transmittal; and the number entry dialog of the sites that type their
// transmittal numbers (frmTransmittalNumEntry).
#include "common/RecordMark.h"
#include "platform/ui/DateControls.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/Windows.h"
#include "transmittal/Codes.h"
#include "transmittal/Generation.h"
#include "transmittal/TransmittalTarget.h"

#include <array>
#include <map>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace cd {

class frmTransmittalNumEntry : public ui::Dialog {
    Q_OBJECT
public:
    frmTransmittalNumEntry();

    // The number typed, trimmed; "" when the dialog was left with Esc.
    QString TransmittalNum() const { return typed_; }
    void btnOK_Click();

    QLabel *Label1;
    QLineEdit *txtTransmittalNum;
    QLabel *Picture1;
    QPushButton *btnOK;

protected:
    void formLoad() override;

private:
    QString typed_;
};

class frmTransmittalReport : public ui::Dialog, public transmittal::TransmittalTarget {
    Q_OBJECT
public:
    frmTransmittalReport();

    QPushButton *cmdGenerateXML;
    QPushButton *cmdGenerate;
    std::array<QRadioButton *, 4> optAll{};
    QPushButton *cmdClose;
    QGroupBox *Frame5;
    std::array<QRadioButton *, 3> optOptions{};
    QPushButton *cmdGenerateNew;
    QGroupBox *Frame3;
    QComboBox *cmbType;
    QGroupBox *Frame2;
    ui::DatePicker *dpTransDate;
    QGroupBox *Frame1;
    QPushButton *cmdAdd;
    QLineEdit *txtAdmNum;
    QGroupBox *Frame4;
    QGroupBox *Frame8;
    QRadioButton *OptNone;
    QRadioButton *OptNo;
    QRadioButton *OptYes;
    QWidget *Frame6;
    QWidget *fraZORB;
    QCheckBox *chkVoluntary;
    QCheckBox *chkHemo;
    QCheckBox *chkEClaims;
    std::array<QRadioButton *, 3> optTransType{}; // indexes 1 and 2
    QPushButton *cmdForTransmittal;
    std::array<QRadioButton *, 5> OptCancer{};
    QCheckBox *chkAlphabetically;
    QPushButton *cmdClear;
    QCheckBox *chkTransmitted;
    QCheckBox *chkOutRight;
    QCheckBox *chkDirect;
    QCheckBox *chkRefiled;
    QPushButton *cmdDelete;
    ui::ListGrid *flexMSHEntry;
    QGroupBox *Frame7;
    std::array<QRadioButton *, 4> OptCaseType{};
    // Shown while a write waits for another workstation's save.
    QLabel *lblWait;

    // The index of the last list selection (the case-type or the
    // transmittal-type option, or the option a staged claim selected).
    static int gTransType;

    // State of the window.
    bool blnAddForTransmittal = false;
    QString strBatchStatus; // "NEW": the next claims start a new batch
    bool blnListHasRows = false;
    bool blnNoClosePrompt = false;
    QString strIndexNumber;

    // The choices of the controls, as the rules read them.
    transmittal::Choices choices() const;

    // Lists (the server list, the staging list's two refreshes).
    void LoadList(bool pbefLoader);
    void ClearGrid();
    void ClearGridNew();
    int SearchFromList(const QString &admNum) const;
    void optCaseType_Click(int index);
    void optTransType_Click(int index);

    // Staging and the grid.
    void cmdAdd_Click();
    void cmdDelete_Click();
    void cmdClear_Click();
    void cmdForTransmittal_Click();
    void RowNumber();
    bool CheckRow() const;
    bool ThereAreEntries() const;

    // Generation.
    void cmdGenerate_Click();
    void cmdGenerateNew_Click();
    void cmdGenerateXML_Click();
    void cmdClose_Click();

    // TransmittalTarget: what the for-transmittal window does here.
    bool AddForTransmittal(const QString &idNum) override;
    int GetRow(const QString &idNum) override;
    void RemoveRow(int row) override;
    void AddPatientToGrid(const QString &idNum) override;
    std::vector<QStringList> StagedRows() const override;

protected:
    void formLoad() override;
    void queryUnload(bool &cancel) override;

private:
    void optAll_Click(int index);
    void cmbType_Click();
    void cmbType_Change();
    void dpTransDate_Change();
    void flexMSHEntry_Click();
    void refresh() { optCaseType_Click(gTransType); }
    // Stages the claim; joining the list shown (No to another batch), the
    // options stay as they are and the list shown is reloaded with it.
    void stage(const QString &idNum, bool joinsList);
    void layOut();
    void listOpening(int index);
    void showStaged(int refresh);
    void clearGridBySite();
    void clearEntry();
    void LoadCaseTypes();
    int typeIndex() const;
    transmittal::GridClaims gridClaims() const;
    transmittal::LetterInput letter(transmittal::Letter kind, const transmittal::Choices &c) const;
    // After the letter: `transmitted` are the claims whose quality
    // objective records the transmittal (WQT), those the letter sent.
    void afterLetter(const transmittal::Choices &c, const transmittal::GridClaims &transmitted, bool qualityObjective);
    // The generation's checks of the list: the patient kind, and claims to send.
    bool mayGenerate(const transmittal::Choices &c, const transmittal::GridClaims &rows, bool refreshWhenEmpty);
    void loadRates(const transmittal::Choices &c);
    bool closingByButton_ = false;
    // Each claim accepted by its checks, with its transmittal as they read
    // it, until it is staged: the staging is measured against it.
    std::map<QString, RecordMark> checked_;
    // The number of the kind each claim of the list showed as it was
    // loaded, by its key (a claim added since shows none): Delete is
    // measured against it.
    std::map<QString, QString> listedNumbers_;
    // The list's claims as it was read: Generate and Generate New act only
    // on claims still as listed.
    transmittal::ListedClaims listed_;
    // Notes the claims the list shows; `relist` reads the list's claims again.
    void noteListed(transmittal::Relist relist);
};

} // namespace cd
