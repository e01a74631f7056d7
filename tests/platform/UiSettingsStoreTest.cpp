/*
 * Checks that saved settings are kept apart by application, section and key: a value is saved and
 * overwritten under one application, read back through getSetting, and finally looked up in the
 * user's INI file itself.
 */
#include "platform/ui/SettingsStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

using namespace cd;

namespace {

TEST(UiSettingsStore, KeysKeepTheirValuesPerApplicationAndSection)
{
    // An application name of this run's own, removed afterwards.
    const QString app = QStringLiteral("QUELBY-test-%1").arg(QCoreApplication::applicationPid());
    const QString other = app + QStringLiteral("-other");
    // Nothing is saved yet, so the caller's default comes back. The second read, without a
    // default, gives an empty text, which shows that the first did not store its "1".
    EXPECT_EQ(ui::getSetting(app, "MEDICARE", "printTrackingNumberForm2", "1"), "1");
    EXPECT_EQ(ui::getSetting(app, "MEDICARE", "printTrackingNumberForm2"), "");

    ui::saveSetting(app, "MEDICARE", "printTrackingNumberForm2", "0");
    EXPECT_EQ(ui::getSetting(app, "MEDICARE", "printTrackingNumberForm2", "1"), "0");
    EXPECT_EQ(ui::getSetting(app, "OTHER", "printTrackingNumberForm2", "1"), "1");
    EXPECT_EQ(ui::getSetting(other, "MEDICARE", "printTrackingNumberForm2", "1"), "1");

    ui::saveSetting(app, "MEDICARE", "printTrackingNumberForm2", "1");
    EXPECT_EQ(ui::getSetting(app, "MEDICARE", "printTrackingNumberForm2", "0"), "1");

    // Kept in the user's file of that application, where the next run finds it.
    QSettings file(QSettings::IniFormat, QSettings::UserScope, QCoreApplication::organizationName(), app);
    EXPECT_EQ(file.value("MEDICARE/printTrackingNumberForm2").toString(), "1");
    QFile::remove(file.fileName());
}

} // namespace
