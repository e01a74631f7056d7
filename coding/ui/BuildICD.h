#pragma once
// The case-rate code and package maintenance (frmBuildICD, "BUILD ICD/RVS"):
// ICD and RVS case-rate codes are looked up (View), added with a new or an
// existing package (Add) or edited together with their package (Edit). A
// code listed under several packages is shown and edited one row at a time,
// in the package the clerk chooses among them. The saves are in
// coding/Packages.h; a save needs the right of the Options menu.
#include "common/RecordMark.h"
#include "platform/ui/Windows.h"

#include <array>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace cd {

class frmBuildICD : public ui::Dialog {
    Q_OBJECT
public:
    frmBuildICD();

    // "V" view, "A" add, "E" edit.
    QString EntryMode;
    // The package the code on screen is linked to; "" for a new package.
    QString SelectedPackageID;

    std::array<QRadioButton *, 3> optKey;
    QGroupBox *frmSearch;
    std::array<QRadioButton *, 2> optSearch;
    QGroupBox *Frame1;
    QLineEdit *txtCode;
    QPlainTextEdit *txtDescription;
    QPlainTextEdit *txtCaseType;
    // View and Edit: the packages the code is listed under, its row in the
    // one chosen shown; open to a choice where there are several.
    QComboBox *cmbPackage;
    // Why the amounts of the row shown cannot be saved with it (its package
    // is not on file, or stored more than once); empty when they can.
    QLabel *lblPackage;
    QPushButton *cmdCaseType;
    QCheckBox *chkNewCaseType;
    QGroupBox *Frame4;
    QLineEdit *txtCR;
    QLineEdit *txtHCI;
    QLineEdit *txtPF;
    QLineEdit *txtCRPercentage;
    QLineEdit *txtHCIPercentage;
    QLineEdit *txtPFPercentage;
    std::array<QRadioButton *, 2> optAllowSecondCR;
    std::array<QRadioButton *, 2> optActive;
    std::array<QRadioButton *, 2> optCanMultiple;
    std::array<QPushButton *, 3> cmdTodo;
    QLabel *lblStatus; // a wait for another workstation's save

    void optKey_Click(int index);
    void optSearch_Click(int index);
    void txtCode_Change();
    void cmbPackage_Click();
    void chkNewCaseType_Click();
    void cmdCaseType_Click();
    void cmdTodo_Click(int index);

protected:
    void formLoad() override;

private:
    void LoadCode(const QString &code);
    // The code's row in the package chosen, and that package.
    void LoadCodeRow();
    void LoadPackage(const QString &packageId);
    void clearCodeRow();
    void clearPackage();
    void setEditing(bool editing);
    void save();
    void clearEntry();
    bool isIcd() const;
    // The code on screen and its package as Edit loaded them: a Save over
    // another one made since is refused.
    RecordMark mark_;
    // The code whose packages the choice lists, and the package of its row
    // shown (as the row stores it).
    QString listedCode_;
    std::vector<std::optional<QString>> listed_;
    std::optional<QString> rowPackage_;
};

} // namespace cd
