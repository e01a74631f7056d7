#pragma once
// The older package maintenance (frmBuildCaseRate, "Build File Case Rates"):
// packages alone, listed, loaded by a double click and changed, or typed
// new. The saves are in coding/Packages.h.
#include "common/RecordMark.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/Windows.h"

#include <array>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace cd {

class frmBuildCaseRate : public ui::Dialog {
    Q_OBJECT
public:
    frmBuildCaseRate();

    // The package loaded from the list; "" while a new one is typed.
    QString CurrentPackageID;

    QPlainTextEdit *txtCaseRate;
    QLineEdit *txtHospital;
    QLineEdit *txtPF;
    std::array<QRadioButton *, 2> optActive;
    std::array<QRadioButton *, 2> optSurgical;
    std::array<QRadioButton *, 2> optAllowSlashing;
    std::array<QRadioButton *, 2> optZBenefit;
    std::array<QRadioButton *, 2> optAllowSecondCR;
    QLineEdit *txtSearch;
    ui::ListGrid *flxPackage;
    QPushButton *cmdAdd;
    QPushButton *cmdNew1; // cmdNew(1)
    QLabel *lblMessage;

    void LoadPackageList();
    void txtSearch_Change();
    void flxPackage_DblClick();
    void cmdAdd_Click();
    void ClearEntry();

protected:
    void formLoad() override;

private:
    void showList(const db::Recordset &rows, int cols, const QString &header, std::initializer_list<int> widths);
    // The package loaded, as it loaded: a Save over another one made since
    // is refused.
    RecordMark mark_;
};

} // namespace cd
