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

#include <QHash>
#include <QList>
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
    // disabled, the ten right flags cleared, and a message says why. Either
    // way the windows it reached hear it (MenuHost::rightsApplied).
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
    void rightsApplied();

    menus::MenuWindows *windows_ = nullptr;
    QString statement_;
    QList<menus::MenuWindow> reached_; // since the rights were last applied
};

// gUserSetting, created on first use.
UserSetting &userSetting();

// A login's rights rows, read at once: whether it holds what each menu
// item's command needs where it runs (modTemp::HasItemRight answers through
// it). A main window that greys what would be refused asks it for every
// item, with the one statement.
class ItemRights {
public:
    // Holds nothing: what a login whose rights cannot be read is offered.
    ItemRights() = default;
    static ItemRights read(db::Database &db, const QString &employeeCode);
    // The logged-in user's.
    static ItemRights read();

    // The rights of the item and of the menus that hold it. An item the
    // rights baseline disables needs a row that grants it; any other item
    // is refused only by a row that takes it away. An item the table lacks
    // throws std::logic_error.
    bool holds(menus::MenuWindow window, const QString &item) const;
    // Whether the login holds the right with this identifier, as the rights
    // loader applies it: a right of the rights baseline, or one that reaches
    // no menu item (a command's own, such as Recompute), needs a row that
    // grants it; any other is held unless a row takes it away. What the
    // user rights window shows.
    bool holdsRight(const QString &menuId) const;
    // The same rule over a right's rows: whether any grants it, whether any
    // takes it away.
    static bool holdsRight(const QString &menuId, bool granted, bool taken);
    // Whether a login was given a right stored more than once: what the
    // windows offered it through the right. The checks where a command runs
    // and the main window's own offer went by holdsRight over all the rows;
    // the Enabled of the right's menu item, by the last row the rights loader
    // read (lastGranted), unless the main window decides that item itself.
    static bool appliedAtLogin(const QString &menuId, bool granted, bool taken, bool lastGranted);

private:
    struct Rows {
        bool granted = false; // a row grants it
        bool taken = false;   // a row takes it away
    };
    bool read_ = false;
    QHash<QString, Rows> rows_; // by menu identifier
};

} // namespace cd

namespace cd::modTemp {

// Whether the logged-in user holds the right with this identifier (a row
// with Status 1).
bool HasMenuRight(db::Database &db, const QString &employeeCode, const QString &menuId);
bool HasMenuRight(const QString &menuId);

// Whether the logged-in user holds what a menu item's command needs where it
// runs (ItemRights::holds), as the rights table says now.
bool HasItemRight(db::Database &db, const QString &employeeCode, menus::MenuWindow window, const QString &item);
bool HasItemRight(menus::MenuWindow window, const QString &item);

} // namespace cd::modTemp
