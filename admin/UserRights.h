#pragma once
// The user rights editor's rules: the employees it lists, the six groups of
// menu rights and their grids, the search box's highlight, the save plan
// and the save itself.
//
// Rights live in Medicare.tbMedUserSetting, one row per employee and menu
// identifier, read through Medic_GetUserMenu and written through
// Medic_SaveUserRights. A supervisor may grant and remove any right of
// another employee; their own rights they may only lower, so that nobody
// raises their own access.
#include "common/RecordMark.h"
#include "common/UserSetting.h"
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace cd::rights {

// One tab of the group tabs: caption, grid, the group and level that
// Medic_GetUserMenu takes, the grid's header string and the width of its
// description column (twips).
struct MenuGroup {
    QString caption;
    QString grid;
    QString group;
    QString level;
    QString header;
    int descriptionWidth = 0;
};
// Menu, File, Reports, Options, Logbooks, Special Buttons, in tab order.
const std::vector<MenuGroup> &menuGroups();
// Check column, code, description, status (hidden).
std::vector<int> groupColumnWidths(const MenuGroup &group);

// The employee list: employees of departments "00" and "8" whose last name
// begins with the search text (any letter case), by last name. Columns
// EmployeeID, EmployeeName (upper case, "LAST, FIRST MIDDLE"),
// DepartmentID. No access code is read.
db::Recordset loadEmployees(db::Database &db, const QString &search);

// Only employees of these departments receive rights here.
bool departmentAllowed(const QString &department);
inline const QString kInvalidDepartment = QStringLiteral("Invalid User! Please verify your department!");

// The row whose name begins with the typed text, compared exactly and with
// letter case, first from the top; -1 when none.
int firstNameMatch(const QStringList &names, const QString &typed);

// A status grants the right only when it is "1" exactly.
inline bool isGranted(const QString &status) { return status == u"1"; }
// A click on the check column: "1" becomes "0", anything else "1".
inline QString toggled(const QString &status) { return isGranted(status) ? QStringLiteral("0") : QStringLiteral("1"); }

// One right as a save writes it.
struct RightRow {
    QString menuId;
    int status = 0; // 1 granted, 0 not
    friend bool operator==(const RightRow &, const RightRow &) = default;
};
// The status the window shows for a right: "1" where the employee holds it
// as the rights loader applies it (ItemRights::holdsRight), else "0".
QString heldStatus(const ItemRights &held, const QString &menuId);

// A group grid's rows as (menu code, status text, the status it showed when
// it loaded), in grid order; rows without a code (the blank row of an empty
// grid) are none.
struct GridRow {
    QString menuId;
    QString status;
    QString loaded;
};
// The save plan: every group in tab order, every row top to bottom whose
// status the clerk changed, as it shows now. A row left as it loaded is not
// written: a Save with nothing changed writes nothing.
std::vector<RightRow> savePlan(const std::vector<std::vector<GridRow>> &groups);

// The rights a plan would grant the employee that the employee does not
// hold now, as the rights loader applies them (their menu identifiers).
QStringList raisedRights(db::Database &db, const QString &employeeCode, const std::vector<RightRow> &plan);
// Why a save may not run: the logged-in user granting themselves a right.
// Nothing when it may.
std::optional<QString> saveRefusal(db::Database &db, const QString &loggedInUser, const QString &employeeCode,
                                   const std::vector<RightRow> &plan);

// The rights catalogue that Medic_GetUserMenu lists, as the program's menu
// table gives it: every identifier of the rights loader that reaches an
// item, in menu order (main window, then the reports window), with its
// group ('' the top menus at level 1; 'A' File, 'B' Reports, 'C' Options,
// 'D' Logbooks, 'E' Special Buttons at level 2) and its description (the
// captions from the top menu down, " / " between, the reports window's
// behind "Reports And Logbooks / "); then the buttons' rights ("211"
// Recompute). Medicare.tbMedMenuCatalogue holds these rows.
struct CatalogueEntry {
    QString menuId;
    QString group;
    int level = 0;
    QString description;
    friend bool operator==(const CatalogueEntry &, const CatalogueEntry &) = default;
};
std::vector<CatalogueEntry> menuCatalogue();

// The employee's rights as the window edits them (every right's row of the
// employee, in the employee's turn): noted as the employee is chosen,
// before the grids read them.
RecordPart rightsPart(const QString &employeeCode);

// Writes the plan for the employee in one transaction, in the employee's
// turn (rightsPart), measured against the rights as the window read them
// (`mark`): every row or none, and none at all, RecordChanged thrown, where
// another save changed the employee's rights since, a first right of a new
// employee included: of two supervisors saving his rights at once, the
// later waits for the earlier's turn, then is refused. A turn held at
// another workstation past the wait's bound is refused too (RecordHeld).
void saveRights(db::Database &db, RecordMark &mark, const QString &employeeCode, const std::vector<RightRow> &plan);

} // namespace cd::rights
