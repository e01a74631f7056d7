#pragma once
// A window's menu bar built from the menu table.
#include "common/MenuItems.h"

#include <QHash>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;

namespace cd::menus {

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
