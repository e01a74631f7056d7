// The program's command line without a display: what opens no window (the
// help, the demo hospital) works on a machine without one.
#include "tests/app/StoppingUpgrade.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The exit code stays -1 when the program crashed or had to be stopped, so neither case can pass
// for the 0 or 1 that the tests expect.
struct Outcome {
    int exitCode = -1;
    QString out, err;
};

Outcome runWithoutDisplay(const QStringList &arguments, const QString &home)
{
    // The child gets a copy of this process's environment without the three variables.
    // QT_QPA_PLATFORM goes too, because a test run set to an offscreen platform would pass it on
    // and hide that the program needs a display.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    // The settings and the data folder of a user of its own.
    env.insert(QStringLiteral("HOME"), home);
    // HOME alone would not do: where the XDG folders are set in the environment, they take
    // precedence over it.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(CLAIMSDESK_PROGRAM), arguments);
    Outcome r;
    // After the time limit of two minutes the process is killed and waited for, so that it has
    // ended before its QProcess object is destroyed. ADD_FAILURE records the failure and lets the
    // function return a value, which an ASSERT could not.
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
    // The option lacks its number, so the program must stop with 1 and name it. The next run uses
    // the same home and still has to create the hospital, so this one may leave none behind.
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

// The demo hospital asked for on a database whose upgrade stops: the
// program says that the database could not be upgraded, then why, as the
// login does, and writes nothing.
class CommandLineOnADatabase : public cd::test::EngineTest {};

TEST_P(CommandLineOnADatabase, AnUpgradeThatStopsSaysTheDatabaseCouldNotBeUpgraded)
{
    const cd::test::StoppingUpgrade stopping(fresh());
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    {
        // The settings the program reads: the test's database.
        QSettings store(home.path() + QStringLiteral("/config/ClaimsDesk/claimsdesk.ini"), QSettings::IniFormat);
        // The inner block ends the QSettings object, which writes the file, before the program
        // starts and reads it. The path lies in the config folder that runWithoutDisplay sets for
        // the child.
        fresh().settings().save(store);
    }
    const Outcome r = runWithoutDisplay({QStringLiteral("--create-demo"), QStringLiteral("--admissions"),
                                         QStringLiteral("40")},
                                        home.path());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("The database could not be upgraded.\n\n"))) << qPrintable(r.err);
    EXPECT_TRUE(r.err.contains(cd::test::StoppingUpgrade::reason())) << qPrintable(r.err);
    EXPECT_FALSE(r.out.contains(QStringLiteral("Demo hospital ready"))) << qPrintable(r.out);
    // No patient and no schema version from the stopping one upwards: neither the demo nor the
    // upgrade step has left a row there.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient")).toInt(), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbSchemaVersion WHERE Version >= ?"),
                          {stopping.version()})
                  .toInt(),
              0);
}

CLAIMSDESK_ON_BOTH_ENGINES(CommandLineOnADatabase);

} // namespace
