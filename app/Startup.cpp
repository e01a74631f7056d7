#include "app/Startup.h"

#include "app/ComponentCheck.h"
#include "app/LoginDialog.h"
#include "app/ProgramNavigator.h"
#include "app/SplashWindow.h"
#include "common/Globals.h"
#include "common/HospitalSettings.h"
#include "common/UserSetting.h"
#include "common/ui/Searcher.h"
#include "mainwindow/ui/MainWindow.h"
#include "platform/db/DbError.h"
#include "platform/ui/Ui.h"
#include "reports/ui/ReportList.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <vector>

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

// While the program is locked no patient data may be seen: every window it
// shows is hidden, and shown again as it was (its place, size and state, the
// active one active) after an unlock; a lock that ends without one (an
// unlock that failed ends the program) shows nothing again. A window in a modal
// showing is left alone (hiding it would end its showing as if closed); the
// Lock item is reached from the main window, which takes no input then.
class HiddenWhileLocked {
public:
    explicit HiddenWhileLocked(const QWidget *lockScreen)
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            const Qt::WindowType type = w->windowType();
            if (w == lockScreen || !w->isVisible() || w->isModal() ||
                (type != Qt::Window && type != Qt::Dialog && type != Qt::Tool))
                continue;
            windows_.push_back({w, w->windowState(), w->geometry()});
            if (w->isActiveWindow())
                active_ = w;
        }
        for (const Hidden &h : windows_)
            h.window->hide();
    }
    void showAgain()
    {
        for (const Hidden &h : windows_) {
            if (!h.window)
                continue;
            h.window->setGeometry(h.geometry);
            h.window->setWindowState(h.state);
            h.window->show();
        }
        if (active_) {
            active_->raise();
            active_->activateWindow();
        }
    }
    HiddenWhileLocked(const HiddenWhileLocked &) = delete;
    HiddenWhileLocked &operator=(const HiddenWhileLocked &) = delete;

private:
    struct Hidden {
        QPointer<QWidget> window;
        Qt::WindowStates state;
        QRect geometry;
    };
    std::vector<Hidden> windows_;
    QPointer<QWidget> active_;
};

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
    HiddenWhileLocked hidden(&splash);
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
        return;
    }
    hidden.showAgain();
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

namespace {

// The in-house components' lists are shown in the shared list window.
ListPicker listPicker()
{
    return [](const PickRequest &r) { return pickCode(r.caption, r.query, r.criteria); };
}

} // namespace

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
        g.gCodeSearch->Picker = listPicker();
        g.gICDSearch->Picker = listPicker();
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

        // The lists of the components the check made pick in the shared list window.
        g.gDoctorList->Picker = listPicker();
        g.gZipList->Picker = listPicker();
        g.gMemberList->Picker = listPicker();
        g.gEmployerList->Picker = listPicker();
        loadSettings();

        auto &windows = programMenuWindows();
        userSetting().setWindows(&windows);
        userSetting().applyStandardSequence();

        auto &main = ui::instance<MainWindow>();
        nav::programNavigator().setStatusSink([]() -> ui::StatusSink * {
            return ui::isInstantiated<MainWindow>() ? &ui::instance<MainWindow>().statusSink() : nullptr;
        });
        nav::programNavigator().setAcrFormat([](const QString &idNum) {
            if (ui::isInstantiated<MainWindow>())
                ui::instance<MainWindow>().printACRFormat(idNum);
        });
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
