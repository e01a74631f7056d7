#pragma once
// Start-up (modTemp.Main): the login, the component check behind the splash,
// the hospital settings, the menus and rights, and the main window.
#include "common/ui/MenuBarItems.h"
#include "platform/db/Database.h"

namespace cd::app {

enum class StartupOutcome {
    Ended,   // no window is left: the program ends (login cancelled, start-up stopped)
    Running, // a window is open: the main window, or the splash with its EXIT button
};

// The sequence, run once when the process starts.
StartupOutcome Main();

// The shared connection's settings for the program's statements.
void configureSharedConnection(db::Database &db);

// The two menu-bearing windows as the menu procedures reach them: the main
// window and the reports window, created and loaded (not shown) on first
// reach. The main window gets the lock screen as it is created.
class ProgramMenuWindows : public menus::MenuWindows {
public:
    menus::MenuHost &window(menus::MenuWindow window) override;
};

// The Lock menu: the lock screen; after an unlock the new user's menus,
// rights and initials apply at once.
void lockAndUnlock();

// The hospital settings and the values loaded with them, in start-up's order.
void loadSettings();

// The folder of the site's own report templates, under the template folder
// ("\REPORTS\<site code>").
QString siteReportPath(const QString &siteCode);

} // namespace cd::app
