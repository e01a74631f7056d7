#pragma once
// "Delete Member" / "Delete Employer" (frmDeleteMember): a PhilHealth
// member or an employer found by number or name and deleted, unless a claim
// or a member still names it.
#include "admin/MemberDeletion.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/Windows.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace cd {

class frmDeleteMember : public ui::Dialog {
    Q_OBJECT
public:
    frmDeleteMember();

    // Input, kept for the next opening: true members, false employers.
    static bool DeleteType;

    QGroupBox *Frame1;
    QLineEdit *txtSearch;
    QGroupBox *Frame2;
    ui::ListGrid *flexMSHList;
    QPushButton *cmdDelete;
    QPushButton *cmdClose;
    QLabel *lblStatus; // a wait for another workstation's save

    void Search();
    void cmdDelete_Click();

protected:
    void formLoad() override;

private:
    deletion::Listed listed_; // the entries listed, as the list read them
};

} // namespace cd
