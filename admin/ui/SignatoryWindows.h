#pragma once
// The signatories: the list where they are kept and the current one is
// chosen (frmSignatory), the entry dialog (frmEntrySignatory), and the
// picker of the Claim Signature Form (frmSignatoryList).
#include "admin/Signatories.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/Windows.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace cd {

class frmSignatory : public ui::Dialog {
    Q_OBJECT
public:
    frmSignatory();

    ui::ListGrid *flexMSHList;
    QPushButton *cmdAdd;
    QPushButton *cdmEdit;
    QPushButton *cmdDelete;
    QPushButton *Command1;
    // Says while the switch or Delete waits for another workstation's save.
    QLabel *lblStatus;

    void SignatoryList();
    void cmdAdd_Click();
    void cdmEdit_Click();
    void cmdDelete_Click();
    // Double-click on the Active column, or the space bar anywhere in the grid.
    void switchActive();

protected:
    void formLoad() override;

private:
    // The current row, or -1 when the grid has no signatory; chosenRow
    // says so.
    int currentRow() const;
    int chosenRow() const;
    // The signatories as the list shows them: a Delete or a switch over
    // another save made since is refused.
    RecordMark mark_;
};

class frmEntrySignatory : public ui::Dialog {
    Q_OBJECT
public:
    frmEntrySignatory();

    // Inputs.
    signatories::Mode Mode = signatories::Mode::Add;
    QString SignatoryName;
    QString OfficialCapacity;
    qint64 code = 0;
    // Output: saved in this opening.
    bool Updated = false;

    std::array<QLineEdit *, 2> txtSignatory{};
    QPushButton *cmdSave;
    QPushButton *cmdClose;
    // Says while the save waits for another workstation's save.
    QLabel *lblStatus;

    void cmdSave_Click();

protected:
    void formLoad() override;

private:
    // The signatory edited, as the dialog read it (none when adding).
    RecordMark mark_;
};

class frmSignatoryList : public ui::Dialog {
    Q_OBJECT
public:
    frmSignatoryList();

    // Input: the window that receives the chosen signatory.
    signatories::SignatoryTarget *Target = nullptr;

    QLineEdit *txtSearch;
    QPushButton *cmdSearch;
    ui::ListGrid *flxSignatory;
    QPushButton *cmdSelect;

    void Search();
    void cmdSelect_Click();

protected:
    void formLoad() override;
};

} // namespace cd
