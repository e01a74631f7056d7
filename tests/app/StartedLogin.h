#pragma once
// A demo login as start-up gives it its menus: logged in with its access
// code, the hospital's menus and the login's rights applied to the
// program's two menu-bearing windows, the membership types connected as
// start-up connects them, and the main window's options set for its first
// list.
#include "app/Startup.h"
#include "common/Globals.h"
#include "common/UserSetting.h"
#include "demo/DemoAccounts.h"
#include "mainwindow/ui/MainWindow.h"
#include "platform/components/CurrentUser.h"
#include "platform/components/MembershipTypes.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/Windows.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/WidgetFinder.h"

#include <QCheckBox>
#include <algorithm>
#include <gtest/gtest.h>

namespace cd::test {

// The main window of the login; the windows of an earlier login are gone.
// The lock screen does nothing.
inline MainWindow &startAs(FreshDatabase &fresh, const QString &login)
{
    ui::unloadAll();
    static app::ProgramMenuWindows windows;
    userSetting().setWindows(&windows);
    const auto &logins = demo::demoLogins();
    const auto account =
        std::find_if(logins.begin(), logins.end(), [&](const demo::DemoLogin &l) { return l.employeeId == login; });
    EXPECT_NE(account, logins.end()) << login.toStdString();
    Globals &g = globals();
    g.gUser = std::make_unique<CurrentUser>();
    g.gUser->PasswordDeptCode = QStringLiteral("8");
    EXPECT_EQ(g.gUser->LogIn(fresh.settings(), login, account == logins.end() ? QString() : account->accessCode),
              CurrentUser::LoginResult::Accepted);
    g.isAllowUserVerification = false;
    g.gUserValidated = true;
    if (!g.gMembershipType) {
        g.gMembershipType = std::make_unique<MembershipTypes>();
        EXPECT_TRUE(g.gMembershipType->InitConnection([]() -> db::Database & { return globals().db(); }));
    }
    userSetting().applyStandardSequence();
    MainWindow &w = ui::instance<MainWindow>();
    w.setLockScreen([] {});
    qint16 first = 0;
    w.EnableDisableOptions(first);
    return w;
}

// A list of the main window shown as the clerk shows it (the Computed list of
// every day), on a row chosen.
inline ui::ListGrid &showList(MainWindow &w, int tab, int row = 1)
{
    child<QCheckBox>(&w, QStringLiteral("chkRecent"))->setChecked(false);
    if (w.currentTab() == tab)
        w.ssTabMed_Click();
    else
        w.setCurrentTab(tab);
    w.LoadLists(tab);
    auto &grid = *child<ui::ListGrid>(&w, ui::arrayName(QStringLiteral("flexMSHList"), tab));
    grid.setRow(row);
    if (tab == 2)
        w.flexMSHList_EnterCell(2);
    w.flexMSHList_Click(tab);
    return grid;
}

} // namespace cd::test
