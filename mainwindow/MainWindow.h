#pragma once
// The main window (frmMedicare): its menus, built from the menu table, and
// its status bar. The patient lists, tool bar and commands come with the
// main window's own work; this holds what start-up, the menu procedures and
// the lock screen rely on.
#include "common/MenuItems.h"
#include "platform/ui/StatusSink.h"
#include "platform/ui/Windows.h"

#include <QMainWindow>
#include <functional>
#include <memory>

namespace cd {

class MainWindow : public ui::Form<QMainWindow> {
    Q_OBJECT
public:
    MainWindow();
    ~MainWindow() override;

    menus::MenuBarItems &menuItems() { return *menus_; }
    ui::PanelStatusBar &sbMedicare() { return *status_; }

    // Enables the tool-bar buttons and the menu items that act on the
    // selected row of a list tab (0 to 5), from the site and the right flags.
    void EnableDisableOptions(qint16 &tab);
    int lastOptionsTab() const { return lastOptionsTab_; }
    int currentTab() const { return 0; }

    // The lock screen, shown by the Lock menu; it returns when a user has
    // logged in again (start-up hands it over).
    void setLockScreen(std::function<void()> showLockScreen) { lockScreen_ = std::move(showLockScreen); }
    void mnuLock_Click();
    // The reports window, opened modally from "&Reports And Logbooks".
    void mnuReportAndLogBooks_Click();
    // Panel 2 shows the logged-in user's initials.
    void showUserInitials();

protected:
    void formLoad() override;
    void formUnload() override;

private:
    std::unique_ptr<menus::MenuBarItems> menus_;
    ui::PanelStatusBar *status_ = nullptr;
    std::function<void()> lockScreen_;
    int lastOptionsTab_ = -1;
};

} // namespace cd
