#pragma once
// "Purging" (frmPurging): the claims of a purge type and period, tagged
// and untagged for purging, and purged for good one by one or all at once.
#include "platform/ui/DateControls.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/Windows.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace cd {

class frmPurging : public ui::Dialog {
    Q_OBJECT
public:
    // Says when a write waits for another workstation's save of a claim.
    QLabel *lblStatus = nullptr;
    frmPurging();

    // The purge type code of the last search.
    int PurgeType = 0;

    QComboBox *cmbPurging;
    ui::DatePicker *DTstart;
    ui::DatePicker *DTend;
    QLineEdit *txtName;
    QPushButton *cmdSearch;
    ui::ListGrid *gridPurging;
    QPushButton *cmdTag;
    QPushButton *cmdDelete;
    QPushButton *cmdDeleteAll;
    QPushButton *cmdReport;
    QPushButton *cmdClose;

    void cmdSearch_Click();
    void cmdTag_Click();
    void cmdDelete_Click();
    void cmdDeleteAll_Click();
    void cmdReport_Click();

protected:
    void formLoad() override;

private:
    void Init_Table();
    bool hasRight() const;
    QString employeeCode() const;
};

} // namespace cd
