#pragma once
// The menu items of a window as the menu procedures see them: by item name,
// each with its own Visible and Enabled. The windows build their menu bars
// from the menu table and hand them out through MenuHost; MenuWindows gives
// the two windows, loading a window that is not loaded when it is reached.
#include "common/MenuTable.h"

#include <QHash>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;

namespace cd::menus {

class MenuHost {
public:
    virtual ~MenuHost() = default;
    // An unknown item throws std::logic_error.
    virtual bool isVisible(const QString &item) const = 0;
    virtual void setVisible(const QString &item, bool visible) = 0;
    virtual bool isEnabled(const QString &item) const = 0;
    virtual void setEnabled(const QString &item, bool enabled) = 0;
};

class MenuWindows {
public:
    virtual ~MenuWindows() = default;
    // The window's items; the window is created and loaded (its load handler
    // runs) first when it is not loaded, and not shown.
    virtual MenuHost &window(MenuWindow window) = 0;
};

// A window's menu bar built from the menu table: one action per item, named
// by the item (a submenu's action and its menu both), captions as in the
// table, items hidden in the window design hidden. Each item keeps its own
// Visible and Enabled: a hidden item may be enabled, and shows enabled when
// it is shown again (Qt's actions would forget that).
class MenuBarItems : public MenuHost {
public:
    MenuBarItems(QMenuBar *bar, MenuWindow window);

    QAction *action(const QString &item) const;
    QMenu *menu(const QString &item) const; // nullptr for an item without a submenu

    bool isVisible(const QString &item) const override;
    void setVisible(const QString &item, bool visible) override;
    bool isEnabled(const QString &item) const override;
    void setEnabled(const QString &item, bool enabled) override;

private:
    QAction *require(const QString &item) const;
    struct Own {
        bool visible = true;
        bool enabled = true;
    };
    Own &own(const QString &item);
    const Own &own(const QString &item) const;

    MenuWindow window_;
    QHash<QString, QAction *> actions_;
    QHash<QString, Own> own_;
    QHash<QString, QMenu *> menus_;
};

} // namespace cd::menus
