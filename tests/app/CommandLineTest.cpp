// The program's command line without a display: what opens no window (the
// help, the demo hospital) works on a machine without one.
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Outcome {
    int exitCode = -1;
    QString out, err;
};

Outcome runWithoutDisplay(const QStringList &arguments, const QString &home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    // The settings and the data folder of a user of its own.
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(CLAIMSDESK_PROGRAM), arguments);
    Outcome r;
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        ADD_FAILURE() << "the program did not end";
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

TEST(CommandLine, HelpAndTheDemoHospitalNeedNoDisplay)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    for (const char *help : {"--help", "-h"}) {
        const Outcome r = runWithoutDisplay({QString::fromLatin1(help)}, home.path());
        EXPECT_EQ(r.exitCode, 0) << help << "\n" << qPrintable(r.err);
        EXPECT_TRUE(r.out.contains(QStringLiteral("--create-demo-if-missing"))) << qPrintable(r.out);
    }
    const Outcome wrong = runWithoutDisplay({QStringLiteral("--create-demo"), QStringLiteral("--admissions")}, home.path());
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_TRUE(wrong.err.contains(QStringLiteral("admissions"))) << qPrintable(wrong.err);

    const QStringList demo = {QStringLiteral("--create-demo-if-missing"), QStringLiteral("--admissions"),
                              QStringLiteral("40"), QStringLiteral("--today"), QStringLiteral("2026-03-02")};
    const Outcome created = runWithoutDisplay(demo, home.path());
    EXPECT_EQ(created.exitCode, 0) << qPrintable(created.err);
    EXPECT_TRUE(created.out.contains(QStringLiteral("Demo hospital ready"))) << qPrintable(created.out);
    const Outcome again = runWithoutDisplay(demo, home.path());
    EXPECT_EQ(again.exitCode, 0) << qPrintable(again.err);
    EXPECT_FALSE(again.out.contains(QStringLiteral("Demo hospital ready"))) << "the hospital is there already";
}

} // namespace
