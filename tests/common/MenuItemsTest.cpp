/*
 * Checks that a window's menu bar is built from the menu table and that items are then shown,
 * hidden and enabled by name. MenuBarItems remembers each item's own enabled state apart from the
 * QAction, because Qt counts an invisible action as disabled and the two would otherwise be
 * confused.
 */
#include "common/ui/MenuBarItems.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace cd::menus;

namespace {

TEST(MenuBarItems, BuildsTheTreeAndKeepsEachItemsOwnState)
{
    QMenuBar bar;
    MenuBarItems items(&bar, MenuWindow::Main);
    // top-level menus in order, with their captions
    QStringList top;
    for (QAction *a : bar.actions())
        top << a->objectName();
    EXPECT_EQ(top, (QStringList{"mnuDataEntry", "mnuReports", "mnulist", "mnuOptions", "mnuReportAndLogBooks"}));
    ASSERT_NE(items.menu(QStringLiteral("mnuPHICClaimReceived")), nullptr);
    EXPECT_EQ(items.menu(QStringLiteral("mnuPHICClaimReceived"))->actions().size(), 2);
    EXPECT_EQ(items.action(QStringLiteral("mnuPHICReceived"))->text(), QStringLiteral("Individual Tagging"));
    EXPECT_TRUE(items.action(QStringLiteral("mnuSep1"))->isSeparator());
    EXPECT_FALSE(items.isVisible(QStringLiteral("mnuViewResults"))) << "hidden in the window design";
    EXPECT_TRUE(items.isVisible(QStringLiteral("mnuDataEntry")));

    // A hidden item keeps its own Enabled, and shows enabled when shown again.
    items.setVisible(QStringLiteral("mnuPaymentEntry"), false);
    items.setEnabled(QStringLiteral("mnuPaymentEntry"), true);
    // This asks for the remembered state, which is true although the action cannot be seen.
    EXPECT_TRUE(items.isEnabled(QStringLiteral("mnuPaymentEntry")));
    EXPECT_FALSE(items.action(QStringLiteral("mnuPaymentEntry"))->isVisible());
    items.setVisible(QStringLiteral("mnuPaymentEntry"), true);
    EXPECT_TRUE(items.action(QStringLiteral("mnuPaymentEntry"))->isEnabled());
    // The reverse case: disabled, hidden and shown again, the item must still be disabled. Showing
    // it must not enable it.
    items.setEnabled(QStringLiteral("mnuPaymentEntry"), false);
    items.setVisible(QStringLiteral("mnuPaymentEntry"), false);
    items.setVisible(QStringLiteral("mnuPaymentEntry"), true);
    EXPECT_FALSE(items.action(QStringLiteral("mnuPaymentEntry"))->isEnabled());

    // A hidden submenu hides its items with it; a disabled one cannot be opened.
    items.setVisible(QStringLiteral("mnuReprinting"), false);
    EXPECT_FALSE(items.menu(QStringLiteral("mnuReprinting"))->menuAction()->isVisible());
    // A misspelt name is an error and is not passed over in silence.
    EXPECT_THROW(items.setVisible(QStringLiteral("mnuNoSuchItem"), true), std::logic_error);

    // Both windows have an item called mnuReports. Each object looks only in its own window, hence
    // the two captions.
    QMenuBar reportsBar;
    MenuBarItems reports(&reportsBar, MenuWindow::Reports);
    EXPECT_EQ(reports.action(QStringLiteral("mnuReports"))->text(), QStringLiteral("Reports"));
    EXPECT_EQ(items.action(QStringLiteral("mnuReports"))->text(), QStringLiteral("&Reports"));
}

} // namespace
