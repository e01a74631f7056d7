/*
 * Runs the program's start-up, login, lock screen, splash and log window through scripted dialogs,
 * against a test database filled for each test. A test first queues what it will answer with
 * expectDialog and expectMessage, then makes the call that opens those windows, and ends the
 * exchange with verify(). The outcome is then read from the shared globals() and from the windows
 * that ui::instance hands out, so both have to start clean for each run. The StartupTest cases run
 * once per database engine, while the log window test needs no database.
 */
#include "app/LogWindow.h"
#include "app/LoginDialog.h"
#include "app/SplashWindow.h"
#include "app/Startup.h"
#include "common/Globals.h"
#include "common/Sites.h"
#include "common/UserSetting.h"
#include "mainwindow/ui/MainWindow.h"
#include "platform/components/Encryption.h"
#include "reports/ui/ReportList.h"
#include "platform/ui/GridFormat.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/WidgetFinder.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace cd;
using namespace cd::app;

namespace {

// Midnight at the start of the day, used both for the dates written to the settings row and for
// the values expected back, so the two compare equal.
QDateTime at(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }

// The login dialog, answered with a user ID and access code (and OK).
auto logsInAs(const QString &user, const QString &code)
{
    // The strings are captured by value because the handler runs later, when the dialog opens, and
    // by then the caller's temporaries are gone.
    return [user, code](LoginDialog &d) {
        d.txtUserID->setText(user);
        d.txtAccessCode->setText(code);
        d.cmdOK->click();
    };
}

// Delivers the key straight to the box, whether or not it has the focus. sendEvent returns only
// after the event is handled, so the effect can be checked on the next line, and it takes no
// ownership, so the event may live on the stack.
void pressEnter(QWidget *box)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(box, &press);
}

// Each test begins with two accounts of department 8 and one hospital row, but without the row of
// Medicare.tbMedHospital. A test that needs Main() to get past the login must call settingsRow()
// itself.
class StartupTest : public test::ProgramTest {
protected:
    void SetUp() override
    {
        // The base goes first because the lines below already use fresh() and db().
        ProgramTest::SetUp();
        // Points the login at this test's database; it has to be set before a login is tried.
        setLoginConnectionSettings(fresh().settings());
        account("SUP8", "8", "pass8", "Maria", "Santos", "MS");
        account("CLERK2", "8", "clerk2", "Jose", "Cruz", "JC");
        // The ClientName stored here comes back as gSiteCode and as the last part of
        // gSiteReportPath in the first test.
        db().execute(QStringLiteral("INSERT INTO Patient_Data.tbHospitalInfo (Company, Address1, ClientName) VALUES (?, ?, ?)"),
                     {QStringLiteral("St. Anne Hospital"), QStringLiteral("Iloilo City"), QString::fromLatin1(site::KSV)});
    }
    void TearDown() override
    {
        // Windows from ui::instance outlive the test body, so they are unloaded here, before the
        // base takes down what they were working with.
        ui::unloadAll();
        ProgramTest::TearDown();
    }
    // Writes one login across two tables under the same ID and department: the name, code and
    // right codes in tbpasswordmain, the initials in tbPasswordMaster. The initials are what the
    // main window's status bar shows after a login.
    void account(const char *id, const char *department, const char *code, const char *first, const char *last,
                 const char *initial)
    {
        // The access code is stored scrambled. Tests type the plain one, so "pass8" in the dialog
        // matches only because the same text went through scrambleAccessCode here.
        db().execute(QStringLiteral("INSERT INTO Password.tbpasswordmain (EmployeeId, FirstName, LastName, departmentid, "
                                    "Password, Right_Code1, Right_Code2) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     {QString::fromLatin1(id), QString::fromLatin1(first), QString::fromLatin1(last),
                      QString::fromLatin1(department), modEncryption::scrambleAccessCode(QString::fromLatin1(code)),
                      QStringLiteral("A"), QStringLiteral("S")});
        db().execute(QStringLiteral("INSERT INTO Password.tbPasswordMaster (EmployeeID, DepartmentID, Initial) VALUES (?, ?, ?)"),
                     {QString::fromLatin1(id), QString::fromLatin1(department), QString::fromLatin1(initial)});
    }
    // The row start-up reads after the login; without it Main() ends with an error message. The
    // first test finds its values again, with PCF 40 as gPCF and 1 January 2013 as the ACR forms
    // date.
    void settingsRow()
    {
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedHospital (HospitalCode, PCF, FormsImplementationDate, "
                                    "ACRFormsImplementationDate, BenefitsImplementationDate) VALUES (?, ?, ?, ?, ?)"),
                     {QStringLiteral("H1"), 40, at(2009, 4, 5), at(2013, 1, 1), at(2011, 9, 1)});
    }
    // Adds one row with Status 1 per menu ID, so {"13", "128"} gives the employee two rows. Call
    // it before the login that should pick the rights up.
    void rights(const char *employee, std::initializer_list<const char *> ids)
    {
        for (const char *id : ids)
            db().execute(QStringLiteral("INSERT INTO Medicare.tbMedUserSetting (EmployeeID, MenuID, Status) VALUES (?, ?, 1)"),
                         {QString::fromLatin1(employee), QString::fromLatin1(id)});
    }
};

TEST_P(StartupTest, LogsInChecksLoadsAndOpensTheMainWindowWithItsMenus)
{
    settingsRow();
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedMenu (MenuID, Status) VALUES (?, 1), (?, 1)"),
                 {QStringLiteral("1"), QStringLiteral("3")});
    rights("SUP8", {"1", "3", "22", "127", "189"});
    test::ScriptedUi ui;
    // The user ID is typed in lower case although the account is SUP8, so this login also shows
    // that the case of the ID does not matter.
    ui.expectDialog<LoginDialog>(logsInAs(QStringLiteral("sup8"), QStringLiteral("pass8")));
    // Asserted rather than expected, because everything after it reads windows and globals that
    // exist only once start-up has finished.
    ASSERT_EQ(Main(), StartupOutcome::Running);
    ui.verify();

    Globals &g = globals();
    // This must be asked before ui::instance, which creates a window that does not exist yet and
    // would make the check meaningless.
    ASSERT_TRUE(ui::isInstantiated<MainWindow>());
    MainWindow &main = ui::instance<MainWindow>();
    EXPECT_TRUE(main.isVisible());
    EXPECT_TRUE(main.isLoaded());
    EXPECT_FALSE(ui::instance<SplashWindow>().isLoaded()) << "the splash has closed";
    EXPECT_TRUE(ui::isInstantiated<ReportList>()) << "the reports window exists, hidden";
    EXPECT_FALSE(ui::instance<ReportList>().isVisible());
    // MS comes from the Initial column of tbPasswordMaster, not from the employee's name.
    EXPECT_EQ(test::child<ui::PanelStatusBar>(&main, QStringLiteral("sbMedicare"))->statusText(2), QStringLiteral("MS"));
    EXPECT_EQ(main.lastOptionsTab(), 0);
    EXPECT_EQ(g.gUser->EmployeeName, QStringLiteral("Maria Santos"));
    EXPECT_EQ(g.gSiteCode, QStringLiteral("KSV"));
    EXPECT_EQ(g.gSiteReportPath, QStringLiteral("\\REPORTS\\KSV"));
    EXPECT_EQ(g.gPCF, 40.0);
    EXPECT_EQ(g.settings.ACRFormsImplementationDate, at(2013, 1, 1));
    EXPECT_TRUE(g.gServerDate().isValid());
    EXPECT_TRUE(g.gUserValidated);
    EXPECT_TRUE(g.gClaim && g.gClaim->isConnected());

    // (The items that act on a list's selected row are the list tab's to
    // enable; these are not.)
    auto &items = main.menuItems();
    // Items are checked in both states, shown and hidden, enabled and disabled, so applying every
    // right or none at all would fail here.
    EXPECT_TRUE(items.isVisible(QStringLiteral("mnuDataEntry")));
    EXPECT_TRUE(items.isVisible(QStringLiteral("mnuMedicareDataEntry")));
    EXPECT_FALSE(items.isVisible(QStringLiteral("mnuDirect")));
    EXPECT_TRUE(items.isEnabled(QStringLiteral("mnuHospitalInfo")));
    EXPECT_FALSE(items.isEnabled(QStringLiteral("mnuSignatories")));
    auto &reportItems = ui::instance<ReportList>().menuItems();
    EXPECT_TRUE(reportItems.isEnabled(QStringLiteral("mnuDailyPHICCensus")));
    EXPECT_FALSE(reportItems.isEnabled(QStringLiteral("mnuControlAndRefund")));
    EXPECT_TRUE(g.gCanDataEntry);
    EXPECT_TRUE(g.gCanSOAComplete);
    EXPECT_FALSE(g.gCanPaymentEntry);
    EXPECT_TRUE(items.isVisible(QStringLiteral("mnuLock")));
}

// Starts the program twice. The first run is cancelled at the login and must end before even the
// splash exists; the second, after the globals are reset, gets a refusal and then succeeds within
// one dialog.
TEST_P(StartupTest, ACancelledLoginEndsWithoutAWindow)
{
    settingsRow();
    test::ScriptedUi ui;
    ui.expectDialog<LoginDialog>([](LoginDialog &d) { d.cmdCancel->click(); });
    EXPECT_EQ(Main(), StartupOutcome::Ended);
    EXPECT_FALSE(ui::isInstantiated<SplashWindow>());
    EXPECT_FALSE(ui::isInstantiated<MainWindow>());
    EXPECT_TRUE(ui.messages().isEmpty());

    // A refused code keeps the dialog; the user may try again.
    resetGlobals();
    ui.expectDialog<LoginDialog>([&ui](LoginDialog &d) {
        // Queued inside the handler, just ahead of the click that raises the message.
        ui.expectMessage(QStringLiteral("not valid"));
        d.txtUserID->setText(QStringLiteral("SUP8"));
        d.txtAccessCode->setText(QStringLiteral("wrong"));
        d.cmdOK->click();
        EXPECT_TRUE(d.isLoaded());
        EXPECT_EQ(d.txtAccessCode->text(), QString());
        // Only the code is typed again. The refusal emptied that box but left the user ID, which
        // the second OK still uses.
        d.txtAccessCode->setText(QStringLiteral("pass8"));
        d.cmdOK->click();
        EXPECT_FALSE(d.isLoaded());
    });
    EXPECT_EQ(Main(), StartupOutcome::Running);
    ui.verify();
}

TEST_P(StartupTest, TheLoginAsksForTheServerPasswordOfAServerAndKeepsItNowhere)
{
    // The same body serves both engines. PostgreSQL has a server password to ask for; with the
    // other engine the box stays hidden and the first Enter already logs in.
    const bool server = engine() == db::Engine::PostgreSQL;
    test::ScriptedUi ui;
    ui.expectDialog<LoginDialog>([server](LoginDialog &d) {
        EXPECT_EQ(d.asksServerPassword(), server);
        // isHidden reads the box's own state. isVisible would also be false whenever the dialog
        // itself is not shown.
        EXPECT_EQ(d.txtServerPassword->isHidden(), !server);
        EXPECT_EQ(d.txtServerPassword->echoMode(), QLineEdit::Password);
        EXPECT_EQ(d.txtAccessCode->echoMode(), QLineEdit::Password);
        // The blanks around the ID are dropped: the employee code expected below is plain SUP8.
        d.txtUserID->setText(QStringLiteral(" SUP8 "));
        d.txtAccessCode->setText(QStringLiteral("pass8"));
        pressEnter(d.txtAccessCode);
        if (server) {
            EXPECT_TRUE(d.isLoaded()) << "the server password comes next";
            EXPECT_EQ(d.focusWidget(), d.txtServerPassword);
            d.txtServerPassword->setText(QStringLiteral("typed at login"));
            pressEnter(d.txtServerPassword);
        }
        EXPECT_FALSE(d.isLoaded());
    });
    CurrentUser user;
    user.PasswordDeptCode = QStringLiteral("8");
    // Calls the login alone, without the rest of start-up, so no settings row is needed. The
    // department code has to be on the user beforehand, and it matches the department of the
    // accounts made in SetUp.
    ShowMain(user);
    ui.verify();
    ASSERT_TRUE(user.Connected);
    EXPECT_EQ(user.employeecode, QStringLiteral("SUP8"));
    EXPECT_EQ(user.Initial, QStringLiteral("MS"));
    EXPECT_TRUE(user.ServerPassword().isEmpty()) << "no component is handed the password";
    EXPECT_TRUE(loginConnectionSettings().password.isEmpty()) << "the next login asks again";
}

// Enter on the focused OK button logs in, as Space does.
TEST_P(StartupTest, EnterOnTheFocusedOkButtonLogsIn)
{
    test::ScriptedUi ui;
    ui.expectDialog<LoginDialog>([](LoginDialog &d) {
        // The dialog is shown first because a button in a hidden window cannot take the keyboard
        // focus yet.
        d.show();
        d.txtUserID->setText(QStringLiteral("SUP8"));
        d.txtAccessCode->setText(QStringLiteral("pass8"));
        d.cmdOK->setFocus();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        // The key starts at the button itself. Should the button ignore it, Qt would offer it to
        // the parent widget next.
        QApplication::sendEvent(d.cmdOK, &press);
        EXPECT_FALSE(d.isLoaded()) << "the login went through and the dialog closed";
    });
    CurrentUser user;
    user.PasswordDeptCode = QStringLiteral("8");
    ShowMain(user);
    ui.verify();
    EXPECT_TRUE(user.Connected);
    EXPECT_EQ(user.employeecode, QStringLiteral("SUP8"));
}

TEST_P(StartupTest, AMissingSettingsRowStopsStartUpWithAMessage)
{
    test::ScriptedUi ui;
    // The login itself is accepted here. Start-up fails only afterwards, as settingsRow() was not
    // called.
    ui.expectDialog<LoginDialog>(logsInAs(QStringLiteral("SUP8"), QStringLiteral("pass8")));
    ui.expectMessage(QStringLiteral("hospital settings are missing")).withTitle(QStringLiteral("Error"));
    EXPECT_EQ(Main(), StartupOutcome::Ended);
    ui.verify();
    EXPECT_FALSE(ui::isInstantiated<MainWindow>());
    EXPECT_FALSE(ui::isInstantiated<SplashWindow>()) << "no window stays open";
}

TEST_P(StartupTest, AFailedCheckLeavesTheSplashWithItsExitButtonAndLoadsNothing)
{
    settingsRow();
    // The membership type component finds no table of its own.
    db().execute(QStringLiteral("ALTER TABLE Medicare.tbmedtype RENAME TO tbmedtype_gone"));
    // Gives the table its name back when the test body is left, including the early return of a
    // failed ASSERT, so the rename is undone before TearDown runs.
    struct PutBack {
        db::Database &db;
        ~PutBack() { db.execute(QStringLiteral("ALTER TABLE Medicare.tbmedtype_gone RENAME TO tbmedtype")); }
    } putBack{db()};

    test::ScriptedUi ui;
    ui.expectDialog<LoginDialog>(logsInAs(QStringLiteral("SUP8"), QStringLiteral("pass8")));
    // Running means that a window is still open, not that start-up succeeded: here it is the
    // splash with its EXIT button.
    ASSERT_EQ(Main(), StartupOutcome::Running) << "the splash stays open";
    ui.verify();

    auto &splash = ui::instance<SplashWindow>();
    ASSERT_TRUE(splash.isLoaded());
    EXPECT_TRUE(splash.isVisible());
    EXPECT_FALSE(splash.cmdExit->isHidden());
    EXPECT_EQ(splash.cmdExit->text(), QStringLiteral("EXIT"));
    // The bar runs from 0 to 12, so the failing component stops it halfway and it stays there.
    EXPECT_EQ(splash.pb->value(), 6);
    EXPECT_FALSE(splash.pb->isHidden());
    EXPECT_EQ(splash.lblLoad->text(), QStringLiteral("Kelmundo.dll was not able to connect to server."));
    EXPECT_FALSE(ui::isInstantiated<MainWindow>()) << "the main window never exists";
    EXPECT_FALSE(ui::isInstantiated<ReportList>());
    Globals &g = globals();
    // Components are created in order, so this one being null shows that creation stopped at the
    // failure instead of carrying on past it.
    EXPECT_EQ(g.gMemberList, nullptr) << "no component after the failing one is created";
    EXPECT_EQ(g.gPCF, 0.0) << "nothing is loaded";
    EXPECT_EQ(g.gSiteCode, QString());
    EXPECT_EQ(g.gSiteReportPath, QStringLiteral("\\REPORTS\\"));
    EXPECT_FALSE(g.gCanDataEntry);

    splash.cmdExit->click();
    EXPECT_FALSE(splash.isLoaded()) << "EXIT closes the program's only window";
}

TEST_P(StartupTest, UnlockAsAnotherUserAppliesThatUsersMenusRightsAndInitials)
{
    settingsRow();
    // The two users have no menu ID in common, so the rights checked below must change in both
    // directions when the user changes: the old ones taken away as well as the new ones given.
    rights("SUP8", {"1", "4", "22", "25", "28", "37", "127"});
    rights("CLERK2", {"13", "128"});
    test::ScriptedUi ui;
    ui.expectDialog<LoginDialog>(logsInAs(QStringLiteral("SUP8"), QStringLiteral("pass8")));
    ASSERT_EQ(Main(), StartupOutcome::Running);
    Globals &g = globals();
    MainWindow &main = ui::instance<MainWindow>();
    ASSERT_TRUE(g.gCanSOAComplete && g.gCanAutomaticComputation);

    // The handler runs while the lock screen is open, inside the mnuLock command below. Each login
    // it needs is queued just before the click on UNLOCK that opens it.
    ui.expectDialog<SplashWindow>([&ui](SplashWindow &lock) {
        EXPECT_EQ(lock.FormType, QStringLiteral("StandBy"));
        EXPECT_TRUE(lock.pb->isHidden());
        EXPECT_TRUE(lock.lblLoad->isHidden());
        EXPECT_FALSE(lock.cmdExit->isHidden());
        EXPECT_EQ(lock.cmdExit->text(), QStringLiteral("UNLOCK"));
        // A lock screen refuses to unload while its FormType is StandBy and nobody has unlocked
        // it; the return value false reports the refusal.
        EXPECT_FALSE(lock.unload()) << "nothing but an unlock closes the lock screen";

        ui.expectDialog<LoginDialog>([](LoginDialog &d) { d.cmdCancel->click(); });
        lock.cmdExit->click();
        EXPECT_TRUE(lock.isLoaded()) << "a cancelled login keeps the lock screen";
        // The cancelled attempt must leave the current user in place, as the program goes on using
        // globals().gUser.
        EXPECT_EQ(globals().gUser->employeecode, QStringLiteral("SUP8"));

        ui.expectDialog<LoginDialog>(logsInAs(QStringLiteral("CLERK2"), QStringLiteral("clerk2")));
        lock.cmdExit->click();
        EXPECT_FALSE(lock.isLoaded());
        EXPECT_TRUE(lock.unlocked());
    });
    main.runCommand(QStringLiteral("mnuLock"));
    ui.verify();

    EXPECT_EQ(g.gUser->employeecode, QStringLiteral("CLERK2"));
    EXPECT_EQ(test::child<ui::PanelStatusBar>(&main, QStringLiteral("sbMedicare"))->statusText(2), QStringLiteral("JC"));
    EXPECT_FALSE(g.gCanSOAComplete);
    EXPECT_FALSE(g.gCanAutomaticComputation);
    EXPECT_FALSE(g.gCanDataEntry);
    EXPECT_TRUE(g.gCanPaymentEntry);
    EXPECT_FALSE(main.menuItems().isEnabled(QStringLiteral("mnuHospitalInfo")));
    EXPECT_TRUE(main.menuItems().isEnabled(QStringLiteral("mnuSignatories")));
    EXPECT_EQ(g.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Password.tbpasswordmain")).toInt(), 2)
        << "statements run on the new user's connection";

    // Locking again shows the same lock screen; the first user's rights come back with that user.
    ui.expectDialog<SplashWindow>([](SplashWindow &lock) {
        // The button and the hidden progress bar are checked again because the first unlock closed
        // this window, and a second lock has to set it up the same way.
        EXPECT_FALSE(lock.cmdExit->isHidden());
        EXPECT_TRUE(lock.pb->isHidden());
        lock.cmdExit->click();
    });
    // Queued after the lock screen, in the order the two open: the click in the handler above
    // brings up this login.
    ui.expectDialog<LoginDialog>(logsInAs(QStringLiteral("SUP8"), QStringLiteral("pass8")));
    main.runCommand(QStringLiteral("mnuLock"));
    ui.verify();
    EXPECT_EQ(g.gUser->employeecode, QStringLiteral("SUP8"));
    EXPECT_EQ(test::child<ui::PanelStatusBar>(&main, QStringLiteral("sbMedicare"))->statusText(2), QStringLiteral("MS"));
    EXPECT_TRUE(g.gCanSOAComplete && g.gCanAutomaticComputation && g.gCanDataEntry);
    EXPECT_FALSE(g.gCanPaymentEntry);
    EXPECT_TRUE(main.menuItems().isEnabled(QStringLiteral("mnuHospitalInfo")));
}

// While locked, nothing of a patient can be read: the main window and every
// other open window are hidden until the unlock, then come back as they were.
TEST_P(StartupTest, TheLockScreenHidesEveryWindowUntilTheUnlock)
{
    settingsRow();
    test::ScriptedUi ui;
    ui.expectDialog<LoginDialog>(logsInAs(QStringLiteral("SUP8"), QStringLiteral("pass8")));
    ASSERT_EQ(Main(), StartupOutcome::Running);
    MainWindow &main = ui::instance<MainWindow>();
    // Plain widgets without a parent are windows of their own, and the program knows nothing about
    // them. The lock therefore has to find whatever is open rather than work from a fixed list.
    QWidget ledger; // a report left open beside the main window
    ledger.setWindowTitle(QStringLiteral("Patient Ledger"));
    ledger.setGeometry(140, 120, 420, 300);
    ledger.show();
    QWidget minimised;
    minimised.showMinimized();
    // Never shown, so an unlock that simply showed every window would be caught by the last check.
    QWidget closedBefore;
    // Taken before locking, since hiding and showing a window again could move it.
    const QRect mainPlace = main.geometry();
    ASSERT_TRUE(main.isVisible());

    // Used twice, on locking and after the cancelled login, because closing the login dialog must
    // not bring the windows back either.
    auto nothingShows = [&] {
        EXPECT_FALSE(main.isVisible());
        EXPECT_FALSE(ledger.isVisible());
        EXPECT_FALSE(minimised.isVisible());
    };
    ui.expectDialog<SplashWindow>([&](SplashWindow &lock) {
        nothingShows();
        ui.expectDialog<LoginDialog>([](LoginDialog &d) { d.cmdCancel->click(); });
        lock.cmdExit->click();
        nothingShows(); // a cancelled login shows nothing again
        ui.expectDialog<LoginDialog>(logsInAs(QStringLiteral("CLERK2"), QStringLiteral("clerk2")));
        lock.cmdExit->click();
    });
    main.runCommand(QStringLiteral("mnuLock"));
    ui.verify();

    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(main.geometry(), mainPlace);
    EXPECT_TRUE(ledger.isVisible());
    EXPECT_EQ(ledger.geometry(), QRect(140, 120, 420, 300));
    // Qt counts a minimised window as visible, so both checks are needed: it was hidden during the
    // lock, and it comes back minimised instead of opened.
    EXPECT_TRUE(minimised.isVisible());
    EXPECT_TRUE(minimised.isMinimized());
    EXPECT_FALSE(closedBefore.isVisible()) << "a window that was not shown stays so";
}

TEST_P(StartupTest, SplashModesAndTheSitePicture)
{
    auto &splash = ui::instance<SplashWindow>();
    splash.show();
    EXPECT_EQ(splash.pb->minimum(), 0);
    EXPECT_EQ(splash.pb->maximum(), 12);
    EXPECT_EQ(splash.pb->value(), 0);
    EXPECT_EQ(splash.lblLoad->text(), QStringLiteral("               Loading..."));
    EXPECT_TRUE(splash.cmdExit->isHidden());
    EXPECT_EQ(splash.cmdExit->text(), QStringLiteral("EXIT"));
    splash.showExit();
    EXPECT_FALSE(splash.cmdExit->isHidden());
    splash.cmdExit->click();
    EXPECT_FALSE(splash.isLoaded()) << "EXIT closes the program's only window";

    // A real JPEG is written to the program folder, so that the cases below differ in site and
    // form type only and not in whether the file is there.
    const QString logo = QDir(programFolder()).filePath(QStringLiteral("STARTLOGO.JPG"));
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    ASSERT_TRUE(image.save(logo, "JPG"));
    // With the file present the site code decides: TOZAVE shows the picture in both form types,
    // while KSV does not show it even as a lock screen.
    struct Case {
        const char *site;
        const char *formType;
        bool picture;
    } cases[] = {{site::TOZAVE, "StandBy", true}, {site::TOZAVE, "", true}, {"KSV", "StandBy", false}, {"", "", false}};
    for (const auto &c : cases) {
        globals().gSiteCode = QString::fromLatin1(c.site);
        auto &s = ui::instance<SplashWindow>();
        // Set before load(), so that the window comes up in the mode of this case.
        s.FormType = QString::fromLatin1(c.formType);
        s.load();
        EXPECT_EQ(s.showsSitePicture(), c.picture) << c.site << " " << c.formType;
        // Cleared before unload(), because a StandBy window refuses to close without an unlock and
        // would carry over into the next case.
        s.FormType.clear();
        s.unload();
    }
    // Removing the file leaves the site code as the only condition met, so the last load must fall
    // back. It also keeps the picture out of later tests.
    QFile::remove(logo);
    globals().gSiteCode = QString::fromLatin1(site::TOZAVE);
    auto &missing = ui::instance<SplashWindow>();
    missing.load();
    EXPECT_FALSE(missing.showsSitePicture()) << "no file: the built-in picture";
}

TEST(LogWindow, TextBoxFollowsTheWindowSize)
{
    LogWindow window;
    window.show();
    window.resize(400, 300);
    // resize() sets the inner size, but the text box is measured against the window including its
    // frame, so the frame's size is read back here.
    const QRect outer = window.frameGeometry();
    // 300 and 600 twips less than the window; 120 twips in from its corner.
    const int narrower = ui::twipsToPixels(300, &window), lower = ui::twipsToPixels(600, &window);
    // At 96 dots per inch, for example, 15 twips make a pixel, so the margins are 20 and 40
    // pixels, and a frame of 400 by 300 gives a box of 380 by 260.
    EXPECT_EQ(window.txtOutput->width(), outer.width() - narrower);
    EXPECT_EQ(window.txtOutput->height(), outer.height() - lower);
    EXPECT_EQ(window.txtOutput->pos(), QPoint(ui::twipsToPixels(120, &window), ui::twipsToPixels(120, &window)));
    const int height = window.txtOutput->height();
    // With those numbers the new height is 30, and 30 less 40 would be negative. The box therefore
    // keeps its earlier height, while the width is still worked out from the new frame.
    window.resize(300, lower - 10); // lower than 600 twips: the height stays, the width follows
    EXPECT_EQ(window.txtOutput->height(), height);
    EXPECT_EQ(window.txtOutput->width(), window.frameGeometry().width() - narrower);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Log"));
    EXPECT_TRUE(window.txtOutput->toPlainText().isEmpty());
}

// TEST_P cases run only once they are instantiated with parameters; this line does so for
// StartupTest. The LogWindow case is a plain TEST and runs without it.
CLAIMSDESK_ON_BOTH_ENGINES(StartupTest);

} // namespace
