#pragma once
// A window's menu bar built from the menu table.
#include "common/MenuItems.h"

#include <QHash>
#include <QString>
#include <functional>

class QAction;
class QMenu;
class QMenuBar;

namespace cd::menus {

// A window's menu bar built from the menu table: one action per item, named
// by the item (a submenu's action and its menu both), captions as in the
// table, items hidden in the window design hidden. Each item keeps its own
// Visible and Enabled: a hidden item may be enabled, and shows enabled when
// it is shown again (Qt's actions would forget that).
//
// A window may gate its items: an item then shows enabled (on the bar, in a
// pop-up, for its shortcut key) only where its own state and the gate both
// say so, while isEnabled keeps answering its own state. The gate may ask
// whether an item's menu is shown and shows enabled: a change of a menu
// shows its items again.
class MenuBarItems : public MenuHost {
public:
    MenuBarItems(QMenuBar *bar, MenuWindow window);

    // Whether an item's command may run where the window stands.
    using Gate = std::function<bool(const QString &item)>;
    // The gate, and what to do when the rights loader has applied a login's
    // rights (the window reads them again for its gate).
    void setGate(Gate gate, std::function<void()> whenRightsApplied);
    // Shows every item again by its own state and the gate: after what the
    // gate answers has changed.
    void showGated();
    // Whether the item shows enabled.
    bool showsEnabled(const QString &item) const;
    void rightsApplied() override;

    QAction *action(const QString &item) const;
    QMenu *menu(const QString &item) const; // nullptr for an item without a submenu

    bool isVisible(const QString &item) const override;
    void setVisible(const QString &item, bool visible) override;
    bool isEnabled(const QString &item) const override;
    void setEnabled(const QString &item, bool enabled) override;

private:
    QAction *require(const QString &item) const;
    void show(const QString &item, bool enabled);
    // Shows an item again by its own state and the gate, and the items of
    // its menu after it.
    void showWithItems(const QString &item);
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
    QHash<QString, QStringList> items_; // a menu's items, in order
    Gate gate_;
    std::function<void()> whenRightsApplied_;
};

} // namespace cd::menus
