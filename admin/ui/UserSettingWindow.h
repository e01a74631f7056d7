#pragma once
// "User Rights" (frmUserSetting): a supervisor picks an employee of the
// departments "00" and "8", sees the employee's menu rights in six groups as
// the employee holds them, ticks or clears them and saves what changed.
#include "admin/UserRights.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/Windows.h"

#include <QHash>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace cd {

class frmUserSetting : public ui::Dialog {
    Q_OBJECT
public:
    frmUserSetting();

    QTabWidget *sstUserSetting;
    QLineEdit *txtSearch;
    ui::ListGrid *grdUsers;
    QLabel *lblName;
    QTabWidget *tabMenu;
    std::array<ui::ListGrid *, 6> groupGrids{};
    QCheckBox *chkSelect;
    QPushButton *cmdSave;
    QPushButton *cmdClose;
    QLabel *lblStatus; // a wait for another workstation's save
    QLabel *imgCheck;
    QLabel *imgUncheck;

    // The employee chosen (as listed).
    const QString &employee() const { return employee_; }

    void LoadEmployees();
    void LoadMenus();
    void LoadGridImage();
    // Double-click or Enter on the employee list.
    void chooseEmployee();
    // A click on a group grid's cell.
    void groupCellClick(int group);
    void chkSelect_Click();
    void cmdSave_Click();

protected:
    void formLoad() override;

private:
    void Grid_Init();
    void txtSearch_Change();
    void markRow(ui::ListGrid &grid, int row, const QString &status);
    std::array<bool, 6> selectAll_{};
    QString employee_;
    // The status each right showed when the employee's rights loaded, by
    // identifier: a Save writes only those the clerk changed.
    QHash<QString, QString> loaded_;
    // The employee's rights as they loaded: a Save over another one made
    // since is refused.
    RecordMark mark_;
};

} // namespace cd
