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
#include <QApplication>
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
        ++prompts;
        return cancellingAnswer(request);
    }
    // The lock screen is unlocked by the login given, which the login dialog
    // takes; the reports window is closed at once. Any other window is
    // backed out of.
    int showModal(QDialog &dialog) override
    {
        ++prompts;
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
    std::optional<QString> saveFileName(const ui::SaveFileRequest &) override
    {
        ++prompts;
        return std::nullopt;
    }
    bool printerSetup(QPrinter &) override
    {
        ++prompts;
        return false;
    }
    void startCalculator() override { ++prompts; }

    QStringList messages;
    int prompts = 0; // messages, windows and dialogs shown

private:
    ui::Ui *previous_;
};

const QString kRefusal = QStringLiteral("Access Denied!");
// What a command offered until it runs, and refused there, says.
const QString kNoLonger = QStringLiteral(" is no longer available for the selected claim.");

// The commands that act on the window itself: they open nothing and say
// nothing. Opening Claim Form 4 checks the claim's admission, which speaks
// only for an earlier one.
bool actsOnTheWindow(const QString &item)
{
    for (const char *own : {"mnuRefresh", "mnuAutoSearch", "mnuLock", "mnuCF4"})
        if (item == QLatin1String(own))
            return true;
    return false;
}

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
        QStringList refusedOffered;   // of those, the ones that said "Access Denied!" or no longer offered
        QStringList otherClaims;      // windows asked for a claim other than the row's
        QStringList didNothing;       // of those, the ones that opened nothing and said nothing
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
            chooser.prompts = 0;
            // The row shown as it is chosen: a computation saved takes its
            // row off the list, and the next row is the one shown.
            const QString claim = w.GetIDNUM().trimmed();
            how();
            if (chooser.messages.contains(kRefusal) ||
                std::any_of(chooser.messages.begin(), chooser.messages.end(),
                            [](const QString &m) { return m.endsWith(kNoLonger); }))
                p.refusedOffered << what;
            const QStringList requests = navigator.take();
            if (requests.isEmpty() && chooser.prompts == 0 && !actsOnTheWindow(what))
                p.didNothing << what;
            for (const QString &request : requests) {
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
                choose(c.item, [&] {
                    emit w.menuItems().menu(c.item)->aboutToShow();
                    QCoreApplication::sendPostedEvents(); // it runs once the menu has opened
                });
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
        // Only where they do something: Maternity Data Entry and Returned to
        // Hospital Claims on the Computed and Posted lists, the Claim Form 4
        // pages away from the Posted list.
        {"0801", false, 0, "mnuMaternityEntry", false},
        {"0801", false, 1, "mnuRTHClaims", false},
        {"0801", false, 2, "mnuMaternityEntry", false},
        {"0801", false, 2, "mnuRTHClaims", false},
        {"0801", false, 3, "mnuMaternityEntry", true},
        {"0801", false, 4, "mnuRTHClaims", true},
        {"0801", false, 0, "mnuCF4Page1", true},
        {"0801", false, 4, "mnuCF4Page1", false},
        {"0801", false, 4, "mnuCF4Page2", false},
        // The pages of the row's claim: on a list with a claim; the Posted
        // list prints none of them, but Part 4 and 5.
        {"0801", false, 0, "mnu_CF1_Complete", true},
        {"0801", false, 4, "mnu_CF1_Complete", false},
        {"0801", false, 0, "mnuClaimForm3_NewPCR", true},
        {"0801", false, 4, "mnuClaimForm3_NewMCP", false},
        {"0801", false, 3, "mnu_CSFComplete", true},
        {"0801", false, 4, "mnu_CSFComplete", false},
        {"0801", false, 2, "mnu_CourseWard", true},
        {"0801", false, 4, "mnu_DrugsMeds", false},
        {"0801", false, 4, "mnuPart4and5", true},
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
            EXPECT_TRUE(p.didNothing.isEmpty()) << "offered, and nothing happens: " << p.didNothing.join(u' ').toStdString();
            for (const auto &e : expected) {
                if (QLatin1String(e.login) == login && e.withoutDataEntryMenu == l.withoutDataEntryMenu && e.tab == tab) {
                    EXPECT_EQ(p.offered.count(QLatin1String(e.what)) == 1, e.offered) << e.what;
                }
            }
        }
        // Each list emptied by a search that finds nobody: what needs a row
        // is greyed, and what is offered still does something.
        for (int tab = 0; tab < mainwin::TabCount; ++tab) {
            SCOPED_TRACE(QStringLiteral("%1 on the empty list of tab %2").arg(login).arg(tab).toStdString());
            showList(w, tab);
            child<QLineEdit>(&w, ui::arrayName(QStringLiteral("txtSearch"), tab))->setText(QStringLiteral("ZZZNOBODY"));
            w.cmdSearch_Click(tab);
            ASSERT_TRUE(w.GetIDNUM().isEmpty());
            const Probe p = probe(w);
            EXPECT_TRUE(p.refusedOffered.isEmpty()) << "offered, then refused: " << p.refusedOffered.join(u' ').toStdString();
            EXPECT_TRUE(p.didNothing.isEmpty()) << "offered, and nothing happens: " << p.didNothing.join(u' ').toStdString();
            for (const char *item : {"mnuMedicareDataEntry", "mnuAutomaticComputation", "mnuMaternityEntry", "tbMedicare(3)",
                                     "tbMedicare(4)", "tbMedicare(9)", "tbMedicare(10)", "mnu_CF1_Complete", "mnuPart4and5",
                                     "mnuClaimForm3_NewPCR", "mnuClaimForm3_NewMCP", "mnu_CSFComplete", "mnu_CourseWard",
                                     "mnu_DrugsMeds"})
                EXPECT_EQ(p.offered.count(QLatin1String(item)), 0u) << item;
            child<QLineEdit>(&w, ui::arrayName(QStringLiteral("txtSearch"), tab))->clear();
        }
    }
}

// A list as the clerk shows it: the tab, on the Out-Patient list the past
// registrations or the current ones, and the row chosen; row 0: the
// In-Patient tab as the login shows it, no list loaded yet.
struct Place {
    int tab = 0;
    int row = 1;
    bool past = false;
    auto operator<=>(const Place &) const = default;
    QString text() const
    {
        if (row == 0)
            return QStringLiteral("no list loaded");
        return QStringLiteral("tab %1%2, row %3").arg(tab).arg(past ? QStringLiteral(" (past)") : QString()).arg(row);
    }
};

void show(MainWindow &w, const Place &at)
{
    if (at.row == 0)
        return;
    if (at.tab == 1)
        child<QRadioButton>(&w, at.past ? QStringLiteral("optPast") : QStringLiteral("optCurrent"))->setChecked(true);
    showList(w, at.tab, at.row);
}

// Chooses a row of the list shown as the clerk clicks it, without loading
// the list again.
void click(MainWindow &w, int tab, int row)
{
    child<ui::ListGrid>(&w, ui::arrayName(QStringLiteral("flexMSHList"), tab))->setRow(row);
    w.flexMSHList_Click(tab);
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
            int oldPassing = 0, oldRefused = 0;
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
                // Earlier visits that the rule would pass and refuse, were it
                // to decide them.
                oldPassing = firstRow(w, pastVisits, [&](const QString &claim) { return visitBefore(claim, true) && passes(claim); });
                oldRefused = firstRow(w, pastVisits,
                                      [&](const QString &claim) { return visitBefore(claim, true) && !mdlMembers::HasForm1(claim); });
                ASSERT_GT(inPatient.row, 0);
                ASSERT_GT(passing, 0);
                ASSERT_GT(refusedVisit, 0);
                ASSERT_GT(oldVisit, 0);
                ASSERT_GT(oldPassing, 0);
                ASSERT_GT(oldRefused, 0);
                hovekRows = {{0, passing}, inPatient, {1, refusedVisit, true}, {1, oldVisit, true}};
                show(w, {0, 1});
            }

            std::vector<Walked> walked;
            const auto record = [&](const QString &event, const Place &at) {
                walked.push_back({event, at, offeredNow(w)});
            };
            // At HOVEK the rows were found on the lists, the In-Patient list shown last.
            record(QStringLiteral("login"), site == hovek ? Place{0, 1} : Place{0, 0});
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
            if (site == hovek) {
                // Current ticked without a search: the past visits stay
                // listed, and each row goes by its own day.
                show(w, {1, 1, true});
                child<QRadioButton>(&w, QStringLiteral("optCurrent"))->click();
                for (const int row : {oldPassing, oldRefused, hovekRows[2].row}) {
                    click(w, 1, row);
                    record(QStringLiteral("a past visit chosen after Current was ticked"), {1, row, true});
                }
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
                    EXPECT_EQ(offered("mnuMedicareDataEntry"), site == QLatin1String(site::QJ) && step.at.row > 0);
                }
                // A menu holding an offered item is offered; an item of a
                // greyed menu is not.
                for (const QString &item : step.offered) {
                    const menus::MenuItem *m = menus::findItem(menus::MenuWindow::Main, item);
                    if (m && !m->parent.isEmpty()) {
                        EXPECT_EQ(on.count(m->parent), 1u) << item.toStdString() << " in " << m->parent.toStdString();
                    }
                }
                if (site == hovek && step.at.tab <= 1 && step.at.row > 0) {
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
            EXPECT_TRUE(p.didNothing.isEmpty()) << "offered, and nothing happens: " << p.didNothing.join(u' ').toStdString();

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

// At HOVEK another window (Form 1 Cancellation, Claim Form 1 Entry, which
// is modeless) deletes or enters the Claim Form 1 of the row chosen in the
// main window: the automatic computation follows the row as it is, for a
// login with its right and one without, once the main window is back or
// its Data Entry menu opens, as a fresh window on the row offers it; chosen
// before either, it is decided again, refused, says so, and opens and
// writes nothing.
TEST_P(CommandsOffered, WhatIsOfferedFollowsTheRowsClaimForm1AsAnotherWindowChangesIt)
{
    globals().gSiteCode = QString::fromLatin1(site::HOVEK);
    const auto passes = [this](const QString &claim) {
        return mdlMembers::HasForm1(claim) && mainwin::memberNumberEntered(db(), claim);
    };
    Place at{0, 1};
    at.row = firstRow(startAs(fresh(), QStringLiteral("0801")), at, passes);
    ASSERT_GT(at.row, 0);
    const QString claim = [&] {
        MainWindow &w = startAs(fresh(), QStringLiteral("0801"));
        show(w, at);
        return w.GetIDNUM().trimmed();
    }();
    const QString member = db().scalar(QStringLiteral("SELECT MemberNumber FROM Medicare.tbMedForm1 WHERE IDNum = ?"), {claim}).toString();
    const auto deleteForm1 = [&] { db().execute(QStringLiteral("DELETE FROM Medicare.tbMedForm1 WHERE IDNum = ?"), {claim}); };
    const auto enterForm1 = [&] {
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedForm1 (IDNum, MemberNumber) VALUES (?, ?)"), {claim, member});
    };
    const auto written = [this] {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedLogs")).toInt() * 100000 +
               db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.Medic_ChargesByCategory")).toInt();
    };
    const auto offeredOnTheRow = [&](const QString &login) {
        MainWindow &again = startAs(fresh(), login);
        show(again, at);
        return offeredNow(again);
    };
    const auto computation = [](const QStringList &offered) {
        return offered.contains(QStringLiteral("mnuAutomaticComputation")) && offered.contains(QStringLiteral("tbMedicare(4)"));
    };

    for (const char *loginCode : {"0801", "0806"}) {
        const QString login = QString::fromLatin1(loginCode);
        SCOPED_TRACE(login.toStdString());
        // Deleted, and chosen before the main window heard of it.
        {
            MainWindow &w = startAs(fresh(), login);
            show(w, at);
            ASSERT_TRUE(computation(offeredNow(w)));
            deleteForm1();
            ChoosingUi clerk;
            RecordingNavigator navigator;
            const int before = written();
            w.tbMedicare_ButtonClick(4);
            EXPECT_EQ(clerk.messages, QStringList{"Automatic Computation" + kNoLonger});
            EXPECT_TRUE(navigator.take().isEmpty()) << "opens nothing";
            EXPECT_EQ(written(), before) << "no log row, no work rows";
            const QStringList after = offeredNow(w);
            EXPECT_FALSE(computation(after));
            EXPECT_EQ(after, offeredOnTheRow(login));
        }
        // Entered again: offered once the main window is back from the other.
        {
            MainWindow &w = startAs(fresh(), login);
            w.show();
            show(w, at);
            ASSERT_FALSE(computation(offeredNow(w)));
            enterForm1();
            QWidget other;
            other.show();
            QApplication::setActiveWindow(&other);
            QApplication::setActiveWindow(&w);
            QCoreApplication::sendPostedEvents();
            const QStringList after = offeredNow(w);
            EXPECT_TRUE(computation(after)) << "without a click on the row";
            EXPECT_EQ(after, offeredOnTheRow(login));
        }
        // Deleted again: no longer offered once the Data Entry menu opens.
        {
            MainWindow &w = startAs(fresh(), login);
            show(w, at);
            ASSERT_TRUE(computation(offeredNow(w)));
            deleteForm1();
            emit w.menuItems().menu(QStringLiteral("mnuDataEntry"))->aboutToShow();
            QCoreApplication::sendPostedEvents();
            const QStringList after = offeredNow(w);
            EXPECT_FALSE(computation(after));
            EXPECT_EQ(after, offeredOnTheRow(login));
        }
        enterForm1();
    }
}

CLAIMSDESK_ON_BOTH_ENGINES(CommandsOffered);

} // namespace
