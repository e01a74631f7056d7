// The upgrade that holds each employee's right once, on the demo hospital as
// it stood before it, with rights that supervisors' saves stored more than
// once in several orders: each login reaches after the upgrade what it
// reached at its login before, in the main window on every list (the menu
// items and tool buttons offered), in Reports And Logbooks (the items that
// run when chosen), in the windows a right opens, and in those that check a
// right themselves (Recompute, Purging, the case rates' save). The activity
// log tells each status kept, and where the User Setting window showed it
// otherwise.
#include "common/Globals.h"
#include "common/MenuTable.h"
#include "common/UserSetting.h"
#include "common/WindowRights.h"
#include "mainwindow/MainRules.h"
#include "mainwindow/ui/MainWindow.h"
#include "platform/db/Schema.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Windows.h"
#include "reports/ui/ReportList.h"
#include "tests/support/DemoProgramTest.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/WidgetFinder.h"

#include "StartedLogin.h"

#include <QAction>
#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <set>

using namespace cd;
using namespace cd::test;

namespace {

class RightsUpgradeReach : public DemoProgramTest {
public:
    void SetUp() override
    {
        ProgramTest::SetUp();
        startOnDemo();
        // The database as it stood before the script that keys the rights:
        // the employees' index of old, none of the script's keys.
        const auto shipped = db::Schema::scripts();
        const auto found = std::find_if(shipped.begin(), shipped.end(), [](const db::SchemaScript &s) {
            return s.database == u"Medicare" && s.text.contains("ux_tbMedUserSetting_Key");
        });
        ASSERT_NE(found, shipped.end());
        script_ = *found;
        for (const QString &index : keys())
            db().execute(QStringLiteral("DROP INDEX Medicare.%1").arg(index));
        db().execute(engine() == db::Engine::SQLite
                         ? "CREATE INDEX Medicare.ix_tbMedUserSetting_EmployeeID ON tbMedUserSetting (EmployeeID, MenuID)"
                         : "CREATE INDEX ix_tbMedUserSetting_EmployeeID ON Medicare.tbMedUserSetting (EmployeeID, MenuID)");
    }
    void TearDown() override
    {
        ui::unloadAll();
        // The server's schema outlives the test: the keys as the script
        // makes them, however far the test went.
        db().execute("DELETE FROM Medicare.tbMedUserSetting");
        db().execute("DELETE FROM Medicare.tbSchemaVersion WHERE Version > 9000");
        for (const QString &index : keys())
            db().execute(QStringLiteral("DROP INDEX IF EXISTS Medicare.%1").arg(index));
        upgrade();
        db().execute("DELETE FROM Medicare.tbSchemaVersion WHERE Version > 9000");
        ProgramTest::TearDown();
    }

    // The script run again by a workstation starting on the database.
    void upgrade()
    {
        const std::unique_ptr<db::Database> starting = fresh().openAnother();
        db::Schema::upgrade(*starting, {{"Medicare", 9401, script_.name, script_.text}});
    }
    // The unique indexes the script makes.
    QStringList keys() const
    {
        static const QRegularExpression unique("CREATE UNIQUE INDEX (\\w+) ON");
        QStringList out;
        for (auto m = unique.globalMatch(script_.text); m.hasNext();)
            out << m.next().captured(1);
        return out;
    }

    // A right of a login stored as the statuses say, in that order.
    void store(const QString &login, const QString &menu, const QString &statuses)
    {
        db().execute("DELETE FROM Medicare.tbMedUserSetting WHERE EmployeeID = ? AND MenuID = ?", {login, menu});
        for (const QChar s : statuses)
            db().execute("INSERT INTO Medicare.tbMedUserSetting (EmployeeID, MenuID, Status) VALUES (?, ?, ?)",
                         {login, menu, s == u'1' ? 1 : 0});
    }

    // What a login reaches, started as start-up starts it.
    std::set<QString> reach(const QString &login)
    {
        std::set<QString> out;
        MainWindow &w = startAs(fresh(), login);
        for (int tab = 0; tab < mainwin::TabCount; ++tab) {
            showList(w, tab);
            for (const menus::MenuItem &item : menus::menuItems(menus::MenuWindow::Main))
                if (!item.separator && w.menuItems().action(item.name)->isEnabled())
                    out.insert(QStringLiteral("list %1: %2").arg(tab).arg(item.name));
            for (const mainwin::ToolButton &b : mainwin::toolButtons()) {
                const QString name = ui::arrayName(QStringLiteral("tbMedicare"), b.position);
                if (child<QAction>(&w, name)->isEnabled())
                    out.insert(QStringLiteral("list %1: %2").arg(tab).arg(name));
            }
        }
        ReportList &reports = ui::instance<ReportList>();
        for (const menus::MenuItem &item : menus::menuItems(menus::MenuWindow::Reports))
            if (!item.separator && reports.reachable(item.name) &&
                modTemp::HasItemRight(menus::MenuWindow::Reports, item.name))
                out.insert(QStringLiteral("Reports And Logbooks: ") + item.name);
        const auto opens = [](const QString &window) {
            const auto &commands = rights::commandsOpening(window);
            return std::any_of(commands.begin(), commands.end(), [](const rights::Command &c) { return rights::holds(c); });
        };
        for (const QString &window : rights::guardedWindows())
            if (opens(window))
                out.insert(QStringLiteral("opens ") + window);
        const struct {
            const char *what;
            const char *window;
            const char *right;
        } own[] = {
            {"Recompute", "frmMedComputation", "211"},
            {"purges", "frmPurging", "167"},
            {"saves a case rate", "frmBuildICD", "123"},
        };
        for (const auto &o : own)
            if (opens(QString::fromLatin1(o.window)) && modTemp::HasMenuRight(QString::fromLatin1(o.right)))
                out.insert(QString::fromLatin1(o.what));
        ui::unloadAll();
        return out;
    }

    static QString changes(const std::set<QString> &before, const std::set<QString> &after)
    {
        QStringList out;
        for (const QString &r : before)
            if (!after.count(r))
                out << QStringLiteral("lost ") + r;
        for (const QString &r : after)
            if (!before.count(r))
                out << QStringLiteral("gained ") + r;
        return out.join(u'\n');
    }

    QStringList told(const QString &pattern)
    {
        QStringList out;
        const db::Recordset rs = db().query("SELECT remarks FROM Medicare.tbMedLogs WHERE remarks LIKE ? ORDER BY remarks",
                                            {pattern});
        for (const db::Row &row : rs.rows())
            out << row[0].toString();
        return out;
    }

    db::SchemaScript script_;
    ScriptedUi prompts_; // none expected
};

TEST_P(RightsUpgradeReach, EachLoginReachesWhatItReachedBefore)
{
    // A right stored more than once, the statuses in the order stored, and
    // the one kept.
    const struct {
        const char *login;
        const char *right;
        const char *stored;
        bool kept;
        const char *why;
    } cases[] = {
        {"0803", "1", "10", true, "Data Entry: the main window offers it by any row that grants it"},
        {"0803", "123", "01", false, "Options: the main window greys it for a row that takes it away"},
        {"0803", "17", "10", false, "View Transmitted Claims: its item as the last row read left it"},
        {"0803", "14", "01", true, "Reprinting Part 3 and 4: its item as the last row read left it"},
        {"0804", "13", "010", true, "Payment Entry: the main window offers it by any row that grants it"},
        {"0804", "12", "101", true, "Batch Payment Entry: the last row read"},
        {"0805", "211", "10", true, "Recompute: no menu item; the computation asks for any row that grants it"},
        {"0805", "189", "0110", false, "Daily PHIC Census: the last row read"},
        {"0806", "38", "10", false, "Medicare Deductions/Claims Report: the last row read"},
        {"0806", "40", "10", false, "... its In-Patient report: the last row read"},
        {"0806", "41", "11", true, "... its Out-Patient report, stored twice alike"},
    };
    for (const auto &c : cases)
        store(QString::fromLatin1(c.login), QString::fromLatin1(c.right), QString::fromLatin1(c.stored));
    std::map<QString, std::set<QString>> before;
    for (const auto &c : cases)
        if (!before.count(QString::fromLatin1(c.login)))
            before[QString::fromLatin1(c.login)] = reach(QString::fromLatin1(c.login));

    upgrade();

    for (const auto &c : cases)
        EXPECT_EQ(db().scalar("SELECT Status FROM Medicare.tbMedUserSetting WHERE EmployeeID = ? AND MenuID = ?",
                              {QString::fromLatin1(c.login), QString::fromLatin1(c.right)}),
                  QVariant(qint64(c.kept ? 1 : 0)))
            << c.login << " " << c.right << ": " << c.why;
    for (const auto &[login, reached] : before) {
        const std::set<QString> after = reach(login);
        EXPECT_EQ(changes(reached, after), QString()) << login.toStdString();
    }
    // Before, as after: the reports login without the deductions report,
    // the senior clerk with Data Entry and without Options.
    EXPECT_FALSE(before.at(QStringLiteral("0806")).count(QStringLiteral("Reports And Logbooks: mnuMedDedClaims2")));
    EXPECT_TRUE(before.at(QStringLiteral("0803")).count(QStringLiteral("list 0: mnuDataEntry")));
    EXPECT_FALSE(before.at(QStringLiteral("0803")).count(QStringLiteral("list 0: mnuOptions")));

    EXPECT_EQ(told(QStringLiteral("%employee 0806%")),
              (QStringList{QStringLiteral("Database upgrade: right 38 of employee 0806 was stored both granted and not; "
                                          "kept not granted, as the employee's login applied it (the User Setting "
                                          "window showed it granted)"),
                           QStringLiteral("Database upgrade: right 40 of employee 0806 was stored both granted and not; "
                                          "kept not granted, as the employee's login applied it (the User Setting "
                                          "window showed it granted)")}));
    EXPECT_EQ(told(QStringLiteral("%employee 0803%")),
              (QStringList{QStringLiteral("Database upgrade: right 1 of employee 0803 was stored both granted and not; "
                                          "kept granted, as the employee's login applied it"),
                           QStringLiteral("Database upgrade: right 123 of employee 0803 was stored both granted and not; "
                                          "kept not granted, as the employee's login applied it"),
                           QStringLiteral("Database upgrade: right 14 of employee 0803 was stored both granted and not; "
                                          "kept granted, as the employee's login applied it"),
                           QStringLiteral("Database upgrade: right 17 of employee 0803 was stored both granted and not; "
                                          "kept not granted, as the employee's login applied it (the User Setting "
                                          "window showed it granted)")}));
}

// Where the login's menu greyed a right that a row still granted, a window
// the right opens was refused from the menu and opened from another window
// (Member Account, from an entry window's member history): one status holds
// the right after the upgrade, and it is the menu's, on every road.
TEST_P(RightsUpgradeReach, ARightTheMenuWithheldIsWithheldOnEveryRoad)
{
    const QString login = QStringLiteral("0803");
    store(login, QStringLiteral("18"), QStringLiteral("10"));
    const std::set<QString> before = reach(login);
    EXPECT_FALSE(before.count(QStringLiteral("list 0: mnuPreviousMemberAvailment")));
    EXPECT_TRUE(before.count(QStringLiteral("opens frmMemberAccount")));

    upgrade();

    const std::set<QString> after = reach(login);
    EXPECT_EQ(changes(before, after), QStringLiteral("lost opens frmMemberAccount"));
    EXPECT_EQ(told(QStringLiteral("%right 18 %")),
              QStringList{QStringLiteral("Database upgrade: right 18 of employee 0803 was stored both granted and not; "
                                         "kept not granted, as the employee's login applied it (the User Setting window "
                                         "showed it granted)")});
}

CLAIMSDESK_ON_BOTH_ENGINES(RightsUpgradeReach);

} // namespace
