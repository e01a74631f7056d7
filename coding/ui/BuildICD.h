#pragma once
// The case-rate code and package maintenance (frmBuildICD, "BUILD ICD/RVS"):
// ICD and RVS case-rate codes are looked up (View), added with a new or an
// existing package (Add) or edited together with their package (Edit). The
// saves are in coding/Packages.h; a save needs the right of the Options menu.
#include "common/RecordMark.h"
#include "platform/ui/Windows.h"

#include <array>

class QCheckBox;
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
    void chkNewCaseType_Click();
    void cmdCaseType_Click();
    void cmdTodo_Click(int index);

protected:
    void formLoad() override;

private:
    void LoadCode(const QString &code);
    void LoadPackage(const QString &packageId);
    void clearPackage();
    void setEditing(bool editing);
    void save();
    void clearEntry();
    bool isIcd() const;
    // The code on screen and its package as Edit loaded them: a Save over
    // another one made since is refused.
    RecordMark mark_;
};

} // namespace cd
