#pragma once
// Menu visibility (hospital-wide, Medicare.tbMedMenu) and menu rights (per
// user, Medicare.tbMedUserSetting), applied to the menu items of the main
// window and the reports window by menu identifier, and the ten right flags.
//
// The standard order is Initialize_MenuVisibility, Load_MenuSetting,
// Initialize_Menu, Load_UserSetting: each baseline gives every item it lists
// a known state (hidden, disabled), and its loader then overrides the items
// the table has rows for. Start-up, the reports window's load, an unlock and
// the user-rights editor run them on the one instance, userSetting().
#include "common/MenuItems.h"
#include "platform/db/Database.h"

#include <QString>
#include <QVariant>

namespace cd {

class UserSetting {
public:
    // The two windows, reached through this (not owned). Set by start-up.
    void setWindows(menus::MenuWindows *windows) { windows_ = windows; }
    menus::MenuWindows *windows() const { return windows_; }

    // Errors of these three go to the caller: items already set keep their state.
    void Initialize_MenuVisibility();
    void Load_MenuSetting();
    void Initialize_Menu();
    // Fails closed: when the rights cannot be read, every item it manages is
    // disabled, the ten right flags cleared, and a message says why.
    void Load_UserSetting();
    // The four in the standard order.
    void applyStandardSequence();

    // The statement of the loader that ran last.
    const QString &lastStatement() const { return statement_; }

    // A row's Status grants or shows: a true bit, or the text "True" exactly.
    static bool statusIsTrue(const QVariant &status);

private:
    menus::MenuHost &window(menus::MenuWindow w);
    void applyRightsRows();
    void disableEverythingManaged();

    menus::MenuWindows *windows_ = nullptr;
    QString statement_;
};

// gUserSetting, created on first use.
UserSetting &userSetting();

} // namespace cd

namespace cd::modTemp {

// Whether the logged-in user holds the right with this identifier (a row
// with Status 1).
bool HasMenuRight(db::Database &db, const QString &employeeCode, const QString &menuId);
bool HasMenuRight(const QString &menuId);

// Whether the logged-in user holds what a menu item's command needs where it
// runs: the rights of the item and of the menus that hold it, as the rights
// loader gives them. An item the rights baseline disables needs a row that
// grants it; any other item is refused only by a row that takes it away.
// An item the table lacks throws std::logic_error.
bool HasItemRight(db::Database &db, const QString &employeeCode, menus::MenuWindow window, const QString &item);
bool HasItemRight(menus::MenuWindow window, const QString &item);

} // namespace cd::modTemp
