#pragma once
// The menu items of a window as the menu procedures see them: by item name,
// each with its own Visible and Enabled. The windows build their menu bars
// from the menu table (common/ui/MenuBarItems) and hand them out through
// MenuHost; MenuWindows gives the two windows, loading a window that is not
// loaded when it is reached.
#include "common/MenuTable.h"

#include <QString>

namespace cd::menus {

class MenuHost {
public:
    virtual ~MenuHost() = default;
    // An unknown item throws std::logic_error.
    virtual bool isVisible(const QString &item) const = 0;
    virtual void setVisible(const QString &item, bool visible) = 0;
    virtual bool isEnabled(const QString &item) const = 0;
    virtual void setEnabled(const QString &item, bool enabled) = 0;
    // The rights loader has applied a login's rights to the window's items:
    // a window that offers its commands by those rights reads them again.
    virtual void rightsApplied() {}
};

class MenuWindows {
public:
    virtual ~MenuWindows() = default;
    // The window's items; the window is created and loaded (its load handler
    // runs) first when it is not loaded, and not shown.
    virtual MenuHost &window(MenuWindow window) = 0;
};

} // namespace cd::menus
