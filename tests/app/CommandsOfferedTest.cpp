// The main window offers a command only where choosing it runs: on the demo
// hospital, each demo login is given its menus as start-up gives them, and
// on each list every menu item, pop-up item, key and tool button shown
// enabled is chosen; none says "Access Denied!". A command that would say
// it is greyed.
#include "common/Globals.h"
#include "mainwindow/ui/MainWindow.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Windows.h"
#include "tests/support/DemoProgramTest.h"
#include "tests/support/RecordingNavigator.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/WidgetFinder.h"

#include "StartedLogin.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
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
    int showModal(QDialog &) override { return QDialog::Rejected; }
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
    };

    // Chooses every command the window shows enabled on the list shown: the
    // items of the menu bar and of the lists' pop-up (one action each, which
    // its key runs too), and the tool buttons.
    Probe probe(MainWindow &w, bool userSettingRefuses)
    {
        Probe p;
        ChoosingUi chooser;
        RecordingNavigator navigator;
        const auto choose = [&](const QString &what, const std::function<void()> &how) {
            p.offered.insert(what);
            chooser.messages.clear();
            how();
            const bool refused = chooser.messages.contains(kRefusal);
            // User Setting answers a login without right code "A" itself.
            if (refused && !(what == u"mnuUserSetting" && userSettingRefuses))
                p.refusedOffered << what;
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
        const bool userSettingRefuses = !globals().gUser->Have_Rights(QStringLiteral("A"));
        for (int tab = 0; tab < mainwin::TabCount; ++tab) {
            SCOPED_TRACE(QStringLiteral("%1%2 on tab %3")
                             .arg(login, l.withoutDataEntryMenu ? QStringLiteral(" without the Data Entry menu") : QString())
                             .arg(tab)
                             .toStdString());
            showList(w, tab);
            const Probe p = probe(w, userSettingRefuses);
            EXPECT_TRUE(p.refusedOffered.isEmpty()) << "offered, then refused: " << p.refusedOffered.join(u' ').toStdString();
            for (const auto &e : expected) {
                if (QLatin1String(e.login) == login && e.withoutDataEntryMenu == l.withoutDataEntryMenu && e.tab == tab) {
                    EXPECT_EQ(p.offered.count(QLatin1String(e.what)) == 1, e.offered) << e.what;
                }
            }
        }
    }
}

CLAIMSDESK_ON_BOTH_ENGINES(CommandsOffered);

} // namespace
