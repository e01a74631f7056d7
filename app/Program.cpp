#include "app/Program.h"

#include "app/LoginDialog.h"
#include "app/ProgramNavigator.h"
#include "app/Startup.h"
#include "app/Version.h"
#include "common/Globals.h"
#include "demo/DemoHospital.h"
#include "platform/components/Encryption.h"
#include "platform/db/DbError.h"
#include "platform/db/Schema.h"
#include "platform/fmt/DateText.h"
#include "platform/ui/Events.h"
#include "platform/ui/QtUi.h"
#include "platform/ui/Waiting.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QSettings>
#include <algorithm>
#include <cstdio>

namespace cd::app {

namespace {

void setIdentity()
{
    QCoreApplication::setOrganizationName(QStringLiteral("ClaimsDesk"));
    QCoreApplication::setApplicationName(QStringLiteral("claimsdesk"));
    QCoreApplication::setApplicationVersion(QStringLiteral(CLAIMSDESK_VERSION));
    QSettings::setDefaultFormat(QSettings::IniFormat);
}

db::ConnectionSettings connectionSettings()
{
    QSettings store;
    return db::ConnectionSettings::load(store);
}

// --create-demo[-if-missing]: fills the configured database with the demo
// hospital, without a window.
int createDemo(bool onlyIfMissing, quint32 seed, int admissions, const QDate &today)
{
    {
        // The demo's access codes are scrambled as this site scrambles them.
        QSettings store;
        modEncryption::setScrambleSettings(modEncryption::ScrambleSettings::load(store));
    }
    try {
        auto db = db::Database::open(connectionSettings());
        db::Schema::upgrade(*db);
        if (!demo::isEmpty(*db)) {
            if (onlyIfMissing)
                return 0;
            std::fprintf(stderr, "The database already holds a hospital; nothing was written.\n");
            return 1;
        }
        demo::DemoOptions options;
        options.seed = seed;
        if (today.isValid())
            options.today = today;
        if (admissions > 0)
            options.admissions = admissions;
        std::printf("Creating the demo hospital...\n");
        const auto summary = demo::generate(*db, options);
        std::printf("Demo hospital ready: %d admissions, %d out-patient visits.\n", summary.admissions,
                    summary.outPatientVisits);
        return 0;
    } catch (const db::UpgradeStopped &e) {
        // Nothing of the demo was written: the database is as it was.
        std::fprintf(stderr, "%s\n", qPrintable(upgradeStoppedText(e)));
        return 1;
    } catch (const db::DbError &e) {
        std::fprintf(stderr, "Cannot create the demo hospital: %s\n", qPrintable(e.message()));
        return 1;
    }
}

} // namespace

int runProgram(int argc, char **argv)
{
    // The program's clock keeps the hospital's zone when one is set, as the
    // server's session does, so that the times it binds and the server's
    // stamps agree whatever zone the workstation is in.
    setIdentity();
    if (const QString zone = connectionSettings().timeZone; !zone.isEmpty())
        qputenv("TZ", zone.toLocal8Bit());
    fmt::settleTimeZone();
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("create-demo"), QStringLiteral("Fill an empty database with the demo hospital.")});
    parser.addOption({QStringLiteral("create-demo-if-missing"), QStringLiteral("The same, when there is no hospital yet.")});
    parser.addOption({QStringLiteral("seed"), QStringLiteral("Seed of the demo hospital."), QStringLiteral("n"), QStringLiteral("20240601")});
    parser.addOption({QStringLiteral("admissions"), QStringLiteral("Admissions of the demo hospital."), QStringLiteral("n")});
    parser.addOption({QStringLiteral("today"), QStringLiteral("The demo hospital's today (yyyy-mm-dd); the current date when not given."),
                      QStringLiteral("date")});
    parser.addHelpOption();

    // What opens no window (the help, the demo hospital) is done without a
    // display: the widgets need one from their first moment. The toolkit's
    // own options (-platform, ...) are known only to the widgets' start.
    static const QStringList noWindow = {QStringLiteral("--create-demo"), QStringLiteral("--create-demo-if-missing"),
                                         QStringLiteral("--help"), QStringLiteral("--help-all"), QStringLiteral("-h"),
                                         QStringLiteral("-?")};
    if (std::any_of(noWindow.begin(), noWindow.end(), [&args](const QString &o) { return args.contains(o); })) {
        QCoreApplication core(argc, argv);
        setIdentity();
        parser.process(core); // answers the help and wrong options, and ends the program there
        return createDemo(parser.isSet(QStringLiteral("create-demo-if-missing")),
                          parser.value(QStringLiteral("seed")).toUInt(),
                          parser.value(QStringLiteral("admissions")).toInt(),
                          // Claims near their filing deadline must be near the date the desk runs on.
                          parser.isSet(QStringLiteral("today"))
                              ? QDate::fromString(parser.value(QStringLiteral("today")), Qt::ISODate)
                              : QDate::currentDate());
    }

    QApplication app(argc, argv);
    setIdentity();
    parser.process(app);
    ui::escapeActsOncePerPress(app);
    ui::wheelStepsOnlyFocusedValues(app);
    ui::textBoxesShowTheirStart(app);
    ui::keepPaintingWhileWaiting(app);
    // No box opens inside a wait for another workstation, nor a message
    // while the program's connection has a unit of work open.
    static ui::PromptsOutsideWork prompts(ui::qtUi(), [] {
        return globals().gUser ? globals().gUser->sqlconnection() : nullptr;
    });
    ui::setDefault(&prompts);
    nav::setDefaultNavigator(&nav::programNavigator());
    ui::setProgramTitle(QStringLiteral("Medicare"));
    {
        QSettings store;
        modEncryption::setScrambleSettings(modEncryption::ScrambleSettings::load(store));
    }
    setLoginConnectionSettings(connectionSettings());
    if (Main() == StartupOutcome::Ended)
        return 0;
    return app.exec();
}

} // namespace cd::app
