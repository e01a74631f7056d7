// Test programs run with a QApplication on the offscreen platform, so that
// windows are built and driven without a screen.
#include "platform/ui/QtUi.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    cd::ui::setDefault(&cd::ui::qtUi());
    QApplication::setOrganizationName(QStringLiteral("ClaimsDeskTests"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
