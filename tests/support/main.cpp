// Test programs run with a QApplication on the offscreen platform, so that
// windows are built and driven without a screen. Its one screen is the
// smallest the office works on, so windows open as they would there.
#include "platform/ui/Events.h"
#include "platform/ui/QtUi.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/Waiting.h"
#include "tests/support/TestParts.h"
#include "tests/support/WriteWatch.h"

#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    QTemporaryDir screen;
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen") {
        const QString config = screen.filePath(QStringLiteral("screen.json"));
        QFile file(config);
        if (screen.isValid() && file.open(QIODevice::WriteOnly)) {
            file.write(QStringLiteral(R"({"windowFrameMargins": true, "screens": [{"name": "Offscreen", "x": 0, "y": 0,)"
                                      R"( "width": %1, "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                           .arg(cd::ui::kSmallestScreen.width())
                           .arg(cd::ui::kSmallestScreen.height())
                           .toUtf8());
            file.close();
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
        } else {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
    }
    QApplication app(argc, argv);
    cd::ui::escapeActsOncePerPress(app);
    cd::ui::wheelStepsOnlyFocusedValues(app);
    cd::ui::textBoxesShowTheirStart(app);
    cd::ui::keepPaintingWhileWaiting(app);
    cd::ui::setDefault(&cd::ui::qtUi());
    QApplication::setOrganizationName(QStringLiteral("ClaimsDeskTests"));
    // Each run keeps its settings to itself: two runs of one suite at once
    // (two build folders) must not move each other's export folder.
    QTemporaryDir settings;
    if (settings.isValid()) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    }
    // Every update and deletion the program makes is measured or declared.
    cd::test::installWriteWatch();
    ::testing::InitGoogleTest(&argc, argv);
    cd::test::takeOwnPart(argv[0]);
    return RUN_ALL_TESTS();
}
