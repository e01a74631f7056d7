#pragma once
// A new employee, 0803, with no right of his own stored yet, and the User
// Setting window on him with one right of its first tab ticked, unsaved, as
// a supervisor leaves it before Save.
#include "admin/ui/UserSettingWindow.h"
#include "platform/db/Database.h"
#include "platform/ui/Windows.h"

namespace cd::test {

inline void addNewEmployee(db::Database &db)
{
    db.execute("INSERT INTO Password.tbPasswordMaster (EmployeeID, DepartmentID) VALUES ('0803', '8')");
    db.execute("INSERT INTO Password.tbpasswordmain (EmployeeId, LastName, FirstName, departmentid, Password) "
               "VALUES ('0803', 'CRUZADO', 'LIZA', '8', 'scrambled')");
}

inline frmUserSetting &tickNewEmployeesRight(const QString &menuId)
{
    auto &w = ui::loaded<frmUserSetting>();
    for (int r = 1; r < w.grdUsers->rows(); ++r)
        if (w.grdUsers->textMatrix(r, 1) == u"0803")
            w.grdUsers->setRow(r);
    w.chooseEmployee();
    ui::ListGrid &menus = *w.groupGrids[0];
    for (int r = 1; r < menus.rows(); ++r)
        if (menus.textMatrix(r, 1) == menuId) {
            menus.setRow(r);
            menus.setCol(0);
            w.groupCellClick(0);
        }
    return w;
}

} // namespace cd::test
