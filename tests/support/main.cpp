// Test programs run with a QApplication on the offscreen platform, so that
// windows are built and driven without a screen.
#include "platform/ui/QtUi.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    cd::ui::setDefault(&cd::ui::qtUi());
    QApplication::setOrganizationName(QStringLiteral("ClaimsDeskTests"));
    // Each run keeps its settings to itself: two runs of one suite at once
    // (two build folders) must not move each other's export folder.
    QTemporaryDir settings;
    if (settings.isValid()) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
