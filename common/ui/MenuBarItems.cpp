/*
 * Builds a window's menu bar from its item table and keeps each item's own visible and enabled
 * state apart from what the Qt action shows. A change is recorded in that state first and then
 * shown, with the enabled part combined with the optional gate. State lookups throw for an unknown
 * name, while action and menu answer nullptr for it.
 */
#include "common/ui/MenuBarItems.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <stdexcept>

namespace cd::menus {

MenuBarItems::MenuBarItems(QMenuBar *bar, MenuWindow window) : window_(window)
{
    const auto &items = menuItems(window);
    // Parent names are collected before anything is built, so an item becomes a submenu simply
    // because another row names it as parent.
    QSet<QString> parents;
    for (const MenuItem &item : items)
        if (!item.parent.isEmpty())
            parents.insert(item.parent);

    for (const MenuItem &item : items) {
        // A parent must stand before its items in the table: if its menu is not built yet, the
        // lookup gives nullptr and the item lands on the bar itself.
        QMenu *parentMenu = item.parent.isEmpty() ? nullptr : menus_.value(item.parent);
        QAction *action = nullptr;
        if (parents.contains(item.name)) {
            auto *menu = parentMenu ? parentMenu->addMenu(item.caption) : bar->addMenu(item.caption);
            menu->setObjectName(item.name);
            menus_.insert(item.name, menu);
            action = menu->menuAction();
        } else if (item.separator) {
            action = parentMenu ? parentMenu->addSeparator() : bar->addSeparator();
        } else {
            action = parentMenu ? parentMenu->addAction(item.caption) : bar->addAction(item.caption);
        }
        action->setObjectName(item.name);
        if (item.hiddenInDesign)
            action->setVisible(false);
        if (!item.shortcut.isEmpty())
            action->setShortcut(QKeySequence::fromString(item.shortcut, QKeySequence::PortableText));
        actions_.insert(item.name, action);
        own_.insert(item.name, Own{!item.hiddenInDesign, true});
        if (!item.parent.isEmpty())
            items_[item.parent] << item.name;
    }
}

QAction *MenuBarItems::require(const QString &item) const
{
    QAction *a = actions_.value(item);
    if (!a)
        throw std::logic_error(QStringLiteral("%1 has no menu item %2").arg(windowName(window_), item).toStdString());
    return a;
}

QAction *MenuBarItems::action(const QString &item) const
{
    return actions_.value(item);
}

QMenu *MenuBarItems::menu(const QString &item) const
{
    return menus_.value(item);
}

MenuBarItems::Own &MenuBarItems::own(const QString &item)
{
    require(item);
    // Without the check above, operator[] would quietly add a default entry for a misspelt name.
    return own_[item];
}

const MenuBarItems::Own &MenuBarItems::own(const QString &item) const
{
    require(item);
    return *own_.constFind(item);
}

bool MenuBarItems::isVisible(const QString &item) const
{
    return own(item).visible;
}

void MenuBarItems::setVisible(const QString &item, bool visible)
{
    Own &o = own(item);
    o.visible = visible;
    QAction *a = actions_.value(item);
    a->setVisible(visible);
    showWithItems(item);
}

bool MenuBarItems::isEnabled(const QString &item) const
{
    return own(item).enabled;
}

void MenuBarItems::setEnabled(const QString &item, bool enabled)
{
    own(item).enabled = enabled;
    showWithItems(item);
}

// Recurses through items_, so a change at the top reaches nested submenus too, each menu before
// its own items.
void MenuBarItems::showWithItems(const QString &item)
{
    show(item, own(item).enabled);
    for (const QString &inside : items_.value(item))
        showWithItems(inside);
}

// Touches the action and never own_: an item enabled by itself but refused by the gate shows
// disabled, yet isEnabled still answers true. With no gate set, the own state decides alone.
void MenuBarItems::show(const QString &item, bool enabled)
{
    actions_.value(item)->setEnabled(enabled && (!gate_ || gate_(item)));
}

bool MenuBarItems::showsEnabled(const QString &item) const
{
    return own(item).enabled && (!gate_ || gate_(item));
}

void MenuBarItems::setGate(Gate gate, std::function<void()> whenRightsApplied)
{
    gate_ = std::move(gate);
    whenRightsApplied_ = std::move(whenRightsApplied);
    showGated();
}

void MenuBarItems::showGated()
{
    // Menus before their items, in the table's order.
    for (const MenuItem &item : menuItems(window_))
        show(item.name, own(item.name).enabled);
}

// Does not show the items again itself; that is left to the callback, for instance through
// showGated.
void MenuBarItems::rightsApplied()
{
    if (whenRightsApplied_)
        whenRightsApplied_();
}

} // namespace cd::menus
