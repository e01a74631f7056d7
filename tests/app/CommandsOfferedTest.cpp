// The main window offers a command only where choosing it runs: on the demo
// hospital, each demo login is given its menus as start-up gives them, and
// on each list every menu item, pop-up item, key and tool button shown
// enabled is chosen; none says "Access Denied!", and each acts on the claim
// of the row shown. A command that would say it is greyed. What is offered
// is computed from where the window stands after every event (login, a row
// or a list chosen, Reports And Logbooks opened, a lock and unlock), the
// same as a fresh start on the same row gives it.
#include "app/LoginDialog.h"
#include "app/ProgramNavigator.h"
#include "app/SplashWindow.h"
#include "app/Startup.h"
#include "common/ClaimLookups.h"
#include "common/ConfinementDates.h"
#include "common/Globals.h"
#include "common/Sites.h"
#include "demo/DemoAccounts.h"
#include "platform/fmt/Format.h"
#include "mainwindow/MainData.h"
#include "mainwindow/ui/MainWindow.h"
#include "reports/ui/ReportList.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Windows.h"
#include "tests/support/DemoProgramTest.h"
#include "tests/support/RecordingNavigator.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/WidgetFinder.h"

#include "StartedLogin.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <map>
#include <set>

using namespace cd;
using namespace cd::test;

namespace {

// A clerk who chooses whatever is offered and backs out of every question
// and window; the texts of the messages shown are kept.
class ChoosingUi : public ui::Ui {
public:
    ChoosingUi() : previous_(ui::install(this)) {}
    ~ChoosingUi() override { ui::install(previous_); }
    ChoosingUi(const ChoosingUi &) = delete;
    ChoosingUi &operator=(const ChoosingUi &) = delete;

    ui::Answer message(const ui::MessageRequest &request) override
    {
        messages << request.text;
        return cancellingAnswer(request);
    }
    // The lock screen is unlocked by the login given, which the login dialog
    // takes; the reports window is closed at once. Any other window is
    // backed out of.
    int showModal(QDialog &dialog) override
    {
        if (auto *lock = qobject_cast<app::SplashWindow *>(&dialog)) {
            lock->cmdExit->click();
            return QDialog::Accepted;
        }
        if (auto *login = qobject_cast<app::LoginDialog *>(&dialog)) {
            login->txtUserID->setText(unlockAs.first);
            login->txtAccessCode->setText(unlockAs.second);
            login->cmdOK->click();
            return QDialog::Accepted;
        }
        if (auto *reports = qobject_cast<ReportList *>(&dialog)) {
            reports->unload();
            return QDialog::Rejected;
        }
        return QDialog::Rejected;
    }
    std::pair<QString, QString> unlockAs;
    std::optional<QString> saveFileName(const ui::SaveFileRequest &) override { return std::nullopt; }
    bool printerSetup(QPrinter &) override { return false; }
    void startCalculator() override {}

    QStringList messages;

private:
    ui::Ui *previous_;
};

const QString kRefusal = QStringLiteral("Access Denied!");

class CommandsOffered : public DemoProgramTest {
public:
    void SetUp() override
    {
        ProgramTest::SetUp();
        startOnDemo();
    }
    void TearDown() override
    {
        ui::unloadAll();
        ProgramTest::TearDown();
    }

    struct Probe {
        std::set<QString> offered;    // items and buttons ("tbMedicare(3)") shown enabled
        QStringList refusedOffered;   // of those, the ones that said "Access Denied!"
        QStringList otherClaims;      // windows asked for a claim other than the row's
    };

    // Chooses every command the window shows enabled on the list shown: the
    // items of the menu bar and of the lists' pop-up (one action each, which
    // its key runs too), and the tool buttons.
    Probe probe(MainWindow &w)
    {
        Probe p;
        ChoosingUi chooser;
        RecordingNavigator navigator;
        static const QRegularExpression idNum(QStringLiteral("IdNum=([^,)]*)"));
        const auto choose = [&](const QString &what, const std::function<void()> &how) {
            p.offered.insert(what);
            chooser.messages.clear();
            // The row shown as it is chosen: a computation saved takes its
            // row off the list, and the next row is the one shown.
            const QString claim = w.GetIDNUM().trimmed();
            how();
            if (chooser.messages.contains(kRefusal))
                p.refusedOffered << what;
            for (const QString &request : navigator.take()) {
                const QString asked = idNum.match(request).captured(1).trimmed();
                if (!asked.isEmpty() && asked != claim && asked != u"NEW")
                    p.otherClaims << what + QStringLiteral(": ") + request;
            }
        };
        for (const MainWindow::MenuCommand &c : MainWindow::menuCommands()) {
            QAction *a = w.menuItems().action(c.item);
            if (c.when == MainWindow::When::Nothing || !a->isEnabled())
                continue;
            if (c.when == MainWindow::When::Opened)
                choose(c.item, [&] { emit w.menuItems().menu(c.item)->aboutToShow(); });
            else
                choose(c.item, [a] { a->trigger(); });
        }
        for (const mainwin::ToolButton &b : mainwin::toolButtons()) {
            auto *a = child<QAction>(&w, ui::arrayName(QStringLiteral("tbMedicare"), b.position));
            if (!b.command.isEmpty() && a->isEnabled())
                choose(a->objectName(), [a] { a->trigger(); });
        }
        return p;
    }

    // Any message outside the probe fails the test.
    ScriptedUi ui_;
};

TEST_P(CommandsOffered, EveryCommandOfferedRunsForItsLogin)
{
    // 0803 again, without the Data Entry menu's right: its items keep
    // their own rights.
    const struct {
        const char *login;
        bool withoutDataEntryMenu;
    } logins[] = {{"0801", false}, {"0803", false}, {"0804", false}, {"0805", false}, {"0806", false}, {"0803", true}};
    // What each login is offered, and what it is not, where the faults were:
    // an item or tool button by tab.
    const struct {
        const char *login;
        bool withoutDataEntryMenu;
        int tab;
        const char *what;
        bool offered;
    } expected[] = {
        {"0801", false, 3, "mnuMedicareDataEntry", true},
        {"0801", false, 3, "tbMedicare(3)", true},
        {"0801", false, 0, "mnuCF4Entry", true},
        {"0801", false, 0, "mnuUserSetting", true},
        {"0803", false, 0, "mnuUserSetting", false},
        {"0801", false, 0, "mnuPHICReceived", false},
        {"0801", false, 0, "mnuReason", false},
        {"0801", false, 4, "mnuPHICReceived", true},
        {"0801", false, 3, "mnuCF3MCP", true},
        {"0801", false, 4, "mnuCF3MCP", false},
        {"0801", false, 4, "tbMedicare(7)", true},
        {"0804", false, 3, "mnuMedicareDataEntry", false},
        {"0804", false, 3, "tbMedicare(3)", false},
        {"0804", false, 4, "mnuMedicareDataEntry", false},
        {"0804", false, 4, "tbMedicare(3)", false},
        {"0804", false, 4, "mnuPaymentEntry", true},
        {"0804", false, 0, "mnuCF4Entry", true},
        {"0805", false, 3, "mnuMedicareDataEntry", true},
        {"0806", false, 0, "mnuCF4Entry", false},
        {"0806", false, 0, "mnuDeleteMember", false},
        {"0806", false, 0, "mnuDeleteEmployer", false},
        {"0806", false, 0, "mnuPettyCashVoucher", false},
        {"0806", false, 0, "mnuExit", false},
        {"0806", false, 0, "mnuReportAndLogBooks", true},
        {"0806", false, 0, "mnuBF_PHICAccreOfDr", true},
        {"0803", false, 0, "mnuAutomaticComputation", true},
        {"0803", true, 0, "mnuAutomaticComputation", false},
        {"0803", true, 0, "tbMedicare(4)", false},
        {"0803", true, 0, "mnuDirect", false},
        {"0803", true, 0, "mnuForm1", false},
        {"0803", true, 3, "mnuMaternityEntry", false},
        {"0803", true, 0, "mnu_SOACompleteVer1", true},
    };
    for (const auto &l : logins) {
        const QString login = QString::fromLatin1(l.login);
        if (l.withoutDataEntryMenu)
            db().execute(QStringLiteral("UPDATE Medicare.tbMedUserSetting SET Status = 0 WHERE EmployeeID = ? "
                                        "AND MenuID = '1'"),
                         {login});
        MainWindow &w = startAs(fresh(), login);
        for (int tab = 0; tab < mainwin::TabCount; ++tab) {
            SCOPED_TRACE(QStringLiteral("%1%2 on tab %3")
                             .arg(login, l.withoutDataEntryMenu ? QStringLiteral(" without the Data Entry menu") : QString())
                             .arg(tab)
                             .toStdString());
            showList(w, tab);
            const Probe p = probe(w);
            EXPECT_TRUE(p.refusedOffered.isEmpty()) << "offered, then refused: " << p.refusedOffered.join(u' ').toStdString();
            EXPECT_TRUE(p.otherClaims.isEmpty()) << p.otherClaims.join(u'\n').toStdString();
            for (const auto &e : expected) {
                if (QLatin1String(e.login) == login && e.withoutDataEntryMenu == l.withoutDataEntryMenu && e.tab == tab) {
                    EXPECT_EQ(p.offered.count(QLatin1String(e.what)) == 1, e.offered) << e.what;
                }
            }
        }
    }
}

// A list as the clerk shows it: the tab, on the Out-Patient list the past
// registrations or the current ones, and the row chosen.
struct Place {
    int tab = 0;
    int row = 1;
    bool past = false;
    auto operator<=>(const Place &) const = default;
    QString text() const
    {
        return QStringLiteral("tab %1%2, row %3").arg(tab).arg(past ? QStringLiteral(" (past)") : QString()).arg(row);
    }
};

void show(MainWindow &w, const Place &at)
{
    if (at.tab == 1)
        child<QRadioButton>(&w, at.past ? QStringLiteral("optPast") : QStringLiteral("optCurrent"))->setChecked(true);
    showList(w, at.tab, at.row);
}

// Every item of the menu bar and every tool button the window shows enabled.
QStringList offeredNow(MainWindow &w)
{
    QStringList out;
    for (const menus::MenuItem &item : menus::menuItems(menus::MenuWindow::Main))
        if (!item.separator && w.menuItems().action(item.name)->isEnabled())
            out << item.name;
    for (const mainwin::ToolButton &b : mainwin::toolButtons())
        if (!b.toolTip.isEmpty() && child<QAction>(&w, ui::arrayName(QStringLiteral("tbMedicare"), b.position))->isEnabled())
            out << ui::arrayName(QStringLiteral("tbMedicare"), b.position);
    return out;
}

// The first row of the list shown that the test takes (0: none).
int firstRow(MainWindow &w, const Place &at, std::function<bool(const QString &claim)> takes)
{
    show(w, at);
    auto *grid = child<ui::ListGrid>(&w, ui::arrayName(QStringLiteral("flexMSHList"), at.tab));
    for (int row = 1; row < grid->rows(); ++row) {
        const QString claim = grid->textMatrix(row, mainwin::claimColumn(mainwin::tabOf(at.tab))).trimmed();
        if (!claim.isEmpty() && takes(claim))
            return row;
    }
    return 0;
}

// After every event that changes where the main window stands or what the
// login may do, it offers what a fresh start on the same row offers: at the
// demo's site, QJ and HOVEK, for a login of each kind. The events: the
// login; a row of the Posted list, then one of the In-Patient list; Reports
// And Logbooks opened and closed twice (its window, made anew, applies the
// rights over the main window's items); Options > Lock and an unlock by the
// same login; at HOVEK rows its Form 1 rule refuses and passes, and an
// out-patient visit from before that rule after a refused one. Each state
// shows every tool button as its item, User Setting only to a login it
// opens for, and the claim commands of a list only on it; what is offered
// at the end runs, for the claim of the row shown.
TEST_P(CommandsOffered, WhatIsOfferedFollowsEveryEvent)
{
    app::setLoginConnectionSettings(fresh().settings());
    const QString demoSite = globals().gSiteCode;
    const QString hovek = QString::fromLatin1(site::HOVEK);
    struct Walked {
        QString event;
        Place at;
        QStringList offered;
    };
    for (const char *siteCode : {"", site::QJ, site::HOVEK}) {
        const QString site = *siteCode ? QString::fromLatin1(siteCode) : demoSite;
        for (const char *loginCode : {"0801", "0803", "0804", "0806"}) {
            const QString login = QString::fromLatin1(loginCode);
            SCOPED_TRACE(QStringLiteral("%1 at %2").arg(login, site).toStdString());
            const auto account = std::find_if(demo::demoLogins().begin(), demo::demoLogins().end(),
                                              [&](const demo::DemoLogin &l) { return l.employeeId == login; });
            ASSERT_NE(account, demo::demoLogins().end());
            globals().gSiteCode = site;
            MainWindow &w = startAs(fresh(), login);
            w.setLockScreen(app::lockAndUnlock);
            ChoosingUi clerk;
            clerk.unlockAs = {login, account->accessCode};

            // The rows of the walk: at HOVEK an In-Patient row that its Form 1
            // rule refuses, then one it passes, and out-patient visits of
            // either side of its first day.
            Place inPatient{0, 2}, posted{4, 1};
            std::vector<Place> hovekRows;
            if (site == hovek) {
                const auto passes = [this](const QString &claim) {
                    return mdlMembers::HasForm1(claim) && mainwin::memberNumberEntered(db(), claim);
                };
                const auto visitBefore = [](const QString &claim, bool before) {
                    const auto day = fmt::readDate(mdlMembers::GetAdmissionDate(claim));
                    return day && (day->date() < mainwin::form1RuleStart()) == before;
                };
                inPatient.row = firstRow(w, {0, 1}, [](const QString &claim) { return !mdlMembers::HasForm1(claim); });
                const int passing = firstRow(w, {0, 1}, passes);
                const Place pastVisits{1, 1, true};
                const int refusedVisit = firstRow(w, pastVisits, [&](const QString &claim) {
                    return visitBefore(claim, false) && !mdlMembers::HasForm1(claim);
                });
                const int oldVisit = firstRow(w, pastVisits, [&](const QString &claim) { return visitBefore(claim, true); });
                ASSERT_GT(inPatient.row, 0);
                ASSERT_GT(passing, 0);
                ASSERT_GT(refusedVisit, 0);
                ASSERT_GT(oldVisit, 0);
                hovekRows = {{0, passing}, inPatient, {1, refusedVisit, true}, {1, oldVisit, true}};
                show(w, {0, 1});
            }

            std::vector<Walked> walked;
            const auto record = [&](const QString &event, const Place &at) {
                walked.push_back({event, at, offeredNow(w)});
            };
            record(QStringLiteral("login"), {0, 1});
            show(w, posted);
            record(QStringLiteral("a row of the Posted list"), posted);
            show(w, inPatient);
            record(QStringLiteral("a row of the In-Patient list after one of the Posted list"), inPatient);
            {
                nav::ProgramNavigator program;
                nav::Navigator *previous = nav::installNavigator(&program);
                for (int opening = 0; opening < 2; ++opening)
                    w.runCommand(QStringLiteral("mnuReportAndLogBooks"));
                nav::installNavigator(previous);
                EXPECT_FALSE(clerk.messages.contains(kRefusal));
            }
            record(QStringLiteral("Reports And Logbooks opened and closed twice"), inPatient);
            w.runCommand(QStringLiteral("mnuLock"));
            ASSERT_EQ(globals().gUser->employeecode, login);
            record(QStringLiteral("locked and unlocked"), inPatient);
            for (const Place &at : hovekRows) {
                show(w, at);
                record(QStringLiteral("a row of HOVEK's walk"), at);
            }

            for (const Walked &step : walked) {
                SCOPED_TRACE(QStringLiteral("%1, on %2").arg(step.event, step.at.text()).toStdString());
                const std::set<QString> on(step.offered.begin(), step.offered.end());
                const auto offered = [&on](const char *what) { return on.count(QLatin1String(what)) == 1; };
                // An item and its tool button agree.
                for (const mainwin::ToolButton &b : mainwin::toolButtons()) {
                    if (b.toolTip.isEmpty())
                        continue;
                    const QString button = ui::arrayName(QStringLiteral("tbMedicare"), b.position);
                    bool item = !b.command.isEmpty() && on.count(b.rightsItem) == 1;
                    if (menus::findItem(menus::MenuWindow::Main, b.command))
                        item = item && on.count(b.command) == 1;
                    EXPECT_EQ(on.count(button) == 1, item) << button.toStdString();
                }
                EXPECT_EQ(offered("mnuUserSetting"), login == u"0801") << "only a login with right code A";
                // A list's claim commands only on that list.
                const bool postedList = step.at.tab == 4;
                if (!postedList) {
                    for (const char *item : {"mnuPaymentEntry", "mnuPHICReceived", "mnuReason", "mnuMedicareClaim"})
                        EXPECT_FALSE(offered(item)) << item;
                }
                if (step.at.tab <= 2) {
                    EXPECT_EQ(offered("mnuMedicareDataEntry"), site == QLatin1String(site::QJ));
                }
                if (site == hovek && step.at.tab <= 1) {
                    const QString claim = [&] {
                        show(w, step.at);
                        return w.GetIDNUM().trimmed();
                    }();
                    const bool before = step.at.tab == 1 &&
                                        fmt::readDate(mdlMembers::GetAdmissionDate(claim))->date() < mainwin::form1RuleStart();
                    if (!before && !mdlMembers::HasForm1(claim)) {
                        EXPECT_FALSE(offered("mnuAutomaticComputation")) << "refused by the Form 1 rule: " << claim.toStdString();
                    }
                    if (before) {
                        EXPECT_EQ(offered("mnuAutomaticComputation"), login != u"0804" && login != u"0806")
                            << "a visit before the Form 1 rule: the login's right";
                    }
                }
            }
            // What is offered at the end runs, for the row's claim.
            show(w, hovekRows.empty() ? inPatient : hovekRows.back());
            const Probe p = probe(w);
            EXPECT_TRUE(p.refusedOffered.isEmpty()) << "offered, then refused: " << p.refusedOffered.join(u' ').toStdString();
            EXPECT_TRUE(p.otherClaims.isEmpty()) << p.otherClaims.join(u'\n').toStdString();

            // A fresh start on each row offers the same.
            std::map<Place, QStringList> fresh;
            for (const Walked &step : walked) {
                if (!fresh.count(step.at)) {
                    MainWindow &again = startAs(this->fresh(), login);
                    show(again, step.at);
                    fresh[step.at] = offeredNow(again);
                }
                EXPECT_EQ(step.offered, fresh[step.at]) << "after " << step.event.toStdString() << ", on "
                                                        << step.at.text().toStdString();
            }
        }
    }
}

CLAIMSDESK_ON_BOTH_ENGINES(CommandsOffered);

} // namespace
