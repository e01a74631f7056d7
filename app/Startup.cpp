#include "app/Startup.h"

#include "app/ComponentCheck.h"
#include "app/LoginDialog.h"
#include "app/SplashWindow.h"
#include "common/Globals.h"
#include "common/HospitalSettings.h"
#include "common/UserSetting.h"
#include "mainwindow/ui/MainWindow.h"
#include "platform/db/DbError.h"
#include "platform/ui/Ui.h"
#include "reports/ui/ReportList.h"

#include <QApplication>
#include <QCoreApplication>

namespace cd::app {

namespace {

ProgramMenuWindows &programMenuWindows()
{
    static ProgramMenuWindows windows;
    return windows;
}

// An unexpected failure has no recovery: say what it was, and end.
void endWithError(const QString &what)
{
    ui::msgBox(what, ui::Buttons::OK | ui::Icon::Critical, QStringLiteral("Error"));
    ui::unloadAll();
}

QString describe(const std::exception &e)
{
    if (const auto *dbe = dynamic_cast<const db::DbError *>(&e))
        return dbe->message();
    return QString::fromUtf8(e.what());
}

} // namespace

void configureSharedConnection(db::Database &db)
{
    // A statement that runs longer than two minutes is given up.
    if (db.engine() == db::Engine::PostgreSQL)
        db.execute(QStringLiteral("SET statement_timeout TO 120000"));
}

menus::MenuHost &ProgramMenuWindows::window(menus::MenuWindow window)
{
    if (window == menus::MenuWindow::Main) {
        auto &main = ui::instance<MainWindow>();
        if (!main.isLoaded()) {
            main.setLockScreen(lockAndUnlock);
            main.load();
        }
        return main.menuItems();
    }
    return ui::loaded<ReportList>().menuItems();
}

void lockAndUnlock()
{
    auto &splash = ui::instance<SplashWindow>();
    splash.FormType = QLatin1String(SplashWindow::StandBy);
    ui::showModal(splash);
    if (!splash.unlocked())
        return;
    try {
        // No right of the previous user survives the unlock.
        userSetting().applyStandardSequence();
        auto &main = ui::instance<MainWindow>();
        qint16 tab = qint16(main.currentTab());
        main.EnableDisableOptions(tab);
        main.showUserInitials();
    } catch (const std::exception &e) {
        endWithError(describe(e));
        QCoreApplication::exit(1);
    }
}

void loadSettings()
{
    db::Database &db = globals().db();
    modTemp::ReadPCF(db);
    mdlMembers::LoadHospitalCode(db);
    mdlMembers::LoadHospitalSettings(db);
    mdlMembers::LoadServerDate(db);
    modTemp::LoadHospitalInfo(db);
    modTemp::LoadUserVerification(db);
    modTemp::LoadActivatePhases(db);
    mdlMembers::LoadRegion(db);
}

QString siteReportPath(const QString &siteCode)
{
    return QStringLiteral("\\REPORTS\\") + siteCode;
}

StartupOutcome Main()
{
    Globals &g = globals();
    try {
        // The components the whole program shares.
        g.gUser = std::make_unique<CurrentUser>();
        g.gPatient = std::make_unique<PatientComponent>();
        g.gICDSearch = std::make_unique<IcdCodeSearch>();
        g.gCodeSearch = std::make_unique<CodeSearch>();
        g.gClassLib = std::make_unique<ClassLibrary>();

        // The login; a cancelled or refused login ends the program.
        g.gUser->PasswordDeptCode = QStringLiteral("8");
        ShowMain(*g.gUser);
        QCoreApplication::processEvents();
        if (!g.gUser->Connected)
            return StartupOutcome::Ended;

        const ConnectionSource shared = []() -> db::Database & { return globals().db(); };
        g.gCodeSearch->SearchMode = true;
        g.gCodeSearch->Initialize_Classes();
        g.gCodeSearch->Connection = shared;
        ClassLibrary &userClasses = g.gUser->QUELBYClasses();
        userClasses.UseClasses = true;
        userClasses.InitWithDB();
        g.gClassLib->QuelbyUser = [] { return static_cast<const CurrentUser *>(globals().gUser.get()); };
        g.gClassLib->EXEPath = programFolder();

        auto &splash = ui::instance<SplashWindow>();
        splash.FormType.clear();
        splash.show();
        splash.repaint();

        configureSharedConnection(g.db());
        const CheckResult check = ConnectComponents(splash);
        if (check != CheckResult::Connected) {
            splash.showExit();
            g.gSiteReportPath = siteReportPath(g.gSiteCode);
            return StartupOutcome::Running;
        }

        loadSettings();

        auto &windows = programMenuWindows();
        userSetting().setWindows(&windows);
        userSetting().applyStandardSequence();

        auto &main = ui::instance<MainWindow>();
        qint16 firstTab = 0;
        main.EnableDisableOptions(firstTab);
        main.show();
        splash.unload();
        g.gSiteReportPath = siteReportPath(g.gSiteCode);
        return StartupOutcome::Running;
    } catch (const SettingsError &e) {
        endWithError(e.message());
    } catch (const std::exception &e) {
        endWithError(QStringLiteral("Start-up failed: %1").arg(describe(e)));
    }
    return StartupOutcome::Ended;
}

} // namespace cd::app
