// Every road into a window that writes takes the right of the menu command
// that opens it: on the demo hospital, at its own site and at the two sites
// that give every login a command on some of the main window's lists (QJ:
// data entry, HOVEK: the automatic computation), the supervisor (0801), the
// encoder (0805) and the reports-only login (0806) walk the roads that open
// such a window or write for it from another window or list; each road
// opens its window, or writes, for a login holding the command's right, or
// on the lists where the site gives the command, and is refused with nothing
// opened and nothing written on every other road.
#include "common/Globals.h"
#include "common/MenuTable.h"
#include "common/Sites.h"
#include "common/WindowRights.h"
#include "entry/ui/DirectFiling.h"
#include "followup/ui/FollowUpWindows.h"
#include "mainwindow/ui/MainWindow.h"
#include "common/ClaimLookups.h"
#include "mainwindow/MainData.h"
#include "procedures/ClaimTables.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Windows.h"
#include "tests/support/DemoProgramTest.h"
#include "tests/support/RecordingNavigator.h"
#include "tests/support/RowTexts.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/WidgetFinder.h"

#include "app/ProgramNavigator.h"

#include "StartedLogin.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <functional>

using namespace cd;
using namespace cd::test;

namespace {

class RoadRights : public DemoProgramTest {
public:
    void SetUp() override
    {
        ProgramTest::SetUp();
        startOnDemo();
        demoSite_ = globals().gSiteCode;
    }
    void TearDown() override
    {
        ui::unloadAll();
        ProgramTest::TearDown();
    }

    // The login as start-up gives it its menus, at a site (empty: the demo's own).
    MainWindow &logIn(const QString &login, const QString &site = {})
    {
        globals().gSiteCode = site.isEmpty() ? demoSite_ : site;
        return startAs(fresh(), login);
    }

    // A main-window command on the row shown, chosen as the clerk can: only
    // where the window offers it.
    static void choose(MainWindow &w, const char *item)
    {
        QAction *a = w.menuItems().action(QLatin1String(item));
        if (a->isEnabled())
            a->trigger();
    }

    // The first claim of the In-Patient list with a Claim Form 1 naming its
    // member: one the automatic computation takes at every site.
    int inPatientRowWithForm1(MainWindow &w)
    {
        ui::ListGrid &grid = showList(w, 0);
        for (int row = 1; row < grid.rows(); ++row) {
            const QString claim = grid.textMatrix(row, mainwin::claimColumn(mainwin::Tab::InPatient)).trimmed();
            if (mdlMembers::HasForm1(claim) && mainwin::memberNumberEntered(db(), claim))
                return row;
        }
        return 0;
    }

    // The nearly-elapsed list of every type, on its first claim.
    frmNearlyElapsedClaims &nearlyElapsed()
    {
        auto &w = ui::loaded<frmNearlyElapsedClaims>();
        w.cmbType->setEditText(QStringLiteral("*"));
        w.grdElapsed->setRow(1);
        return w;
    }

    // What the roads may write of a claim: its header, its computation's
    // print counter, its diagnoses, and the activity log and the claims.
    QStringList written(const QString &claim)
    {
        QStringList rows = rowTexts(db(),
                                    QStringLiteral("SELECT EncoderID, FormSaveCount, FormSavedBy, FormSavedDate, "
                                                   "isForm2Printed FROM Medicare.tbMedPatient WHERE IDNum = ?"),
                                    {claim});
        rows << rowTexts(db(), QStringLiteral("SELECT CountPrinting FROM Medicare.tbMedActual WHERE IDNum = ?"), {claim});
        for (const char *table : {"Medicare.tbMedDiagnosis", "Medicare.tbMedLogs", "Medicare.tbMedPatient"})
            rows << QString::fromLatin1(table) + u' ' +
                        db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toString();
        return rows;
    }

    ScriptedUi ui_;
    QString demoSite_;
};

struct Road {
    const char *name;
    // The claim it acts on, on the demo.
    std::function<QString(RoadRights &, MainWindow &)> claim;
    // Walks the road on the demo; the claim it acts on.
    std::function<void(RoadRights &, MainWindow &, const QString &claim)> walk;
    // The window asked for when it opens ("" when the road writes only).
    std::function<QString(const QString &claim)> opens;
    // What the road writes of the claim where it goes through: the
    // counter of Parts 3 and 4 printed, the activity log's row of a main
    // window's command.
    bool countsThePrint = false;
    int logsWhenItOpens = 0;
    // A main window's command: refused, it is not offered at all.
    bool offeredOnly = false;
};

TEST_P(RoadRights, EachRoadOpensOrWritesOnlyForALoginHoldingItsCommandsRight)
{
    const auto elapsedClaim = [](RoadRights &t, MainWindow &) { return t.nearlyElapsed().currentClaim(); };
    const auto opensOn = [](const QString &claim) { return QStringLiteral("(IdNum=%1)").arg(claim); };
    const std::vector<Road> roads = {
        {"the nearly-elapsed list's Data Entry", elapsedClaim,
         [](RoadRights &t, MainWindow &, const QString &) { t.nearlyElapsed().cmdDataEntry->click(); },
         [](const QString &claim) { return QStringLiteral("frmDirect(IdNum=%1)").arg(claim); }},
        {"the nearly-elapsed list's Part 3 and 4", elapsedClaim,
         [](RoadRights &t, MainWindow &, const QString &) { t.nearlyElapsed().cmdPart34->click(); },
         [](const QString &claim) { return QStringLiteral("IdNum=%1, WhatReport=2)").arg(claim); }, true},
        {"the nearly-elapsed list's Transmittal", elapsedClaim,
         [](RoadRights &t, MainWindow &, const QString &) { t.nearlyElapsed().cmdTransmittal->click(); },
         [](const QString &) { return QStringLiteral("frmTransmittalReport()"); }},
        {"the returned-claims list", elapsedClaim,
         [](RoadRights &, MainWindow &, const QString &) { nav::navigator().showRTHList(); },
         [](const QString &) { return QStringLiteral("frmRTHList()"); }},
        {"the In-Patient list's PhilHealth Data Entry",
         [](RoadRights &, MainWindow &w) {
             return showList(w, 0).textMatrix(1, mainwin::claimColumn(mainwin::Tab::InPatient)).trimmed();
         },
         [](RoadRights &, MainWindow &w, const QString &) { choose(w, "mnuMedicareDataEntry"); }, opensOn, false, 1,
         true},
        {"the In-Patient list's Automatic Computation",
         [](RoadRights &t, MainWindow &w) {
             const int row = t.inPatientRowWithForm1(w);
             return row ? showList(w, 0, row).textMatrix(row, mainwin::claimColumn(mainwin::Tab::InPatient)).trimmed()
                        : QString();
         },
         [](RoadRights &, MainWindow &w, const QString &) { choose(w, "mnuAutomaticComputation"); }, opensOn, false,
         1, true},
        {"the Computed list's PhilHealth Data Entry",
         [](RoadRights &, MainWindow &w) {
             return showList(w, 3).textMatrix(1, mainwin::claimColumn(mainwin::Tab::Computed)).trimmed();
         },
         [](RoadRights &, MainWindow &w, const QString &) { choose(w, "mnuMedicareDataEntry"); }, opensOn, false, 1,
         true},
    };
    // Who holds the command's right, by road: the supervisor everything; the
    // encoder data entry, the computation and the Parts 3 and 4 pages, not
    // transmittals; the reports-only login none of them. Everyone may see
    // the returned claims. The main window gives PhilHealth Data Entry on
    // the In-Patient list at QJ alone, to every login; HOVEK gives every
    // login the automatic computation there.
    const struct {
        const char *site; // "": the demo's own
        const char *login;
        std::vector<bool> holds;
    } logins[] = {
        {"", "0801", {true, true, true, true, false, true, true}},
        {"", "0805", {true, true, false, true, false, true, true}},
        {"", "0806", {false, false, false, true, false, false, false}},
        {site::QJ, "0801", {true, true, true, true, true, true, true}},
        {site::QJ, "0805", {true, true, false, true, true, true, true}},
        {site::QJ, "0806", {false, false, false, true, true, false, false}},
        {site::HOVEK, "0801", {true, true, true, true, false, true, true}},
        {site::HOVEK, "0805", {true, true, false, true, false, true, true}},
        {site::HOVEK, "0806", {false, false, false, true, false, true, false}},
    };
    for (const auto &l : logins) {
        for (size_t r = 0; r < roads.size(); ++r) {
            const Road &road = roads[r];
            SCOPED_TRACE(QStringLiteral("%1 by %2 at %3")
                             .arg(QLatin1String(road.name), QLatin1String(l.login),
                                  *l.site ? QLatin1String(l.site) : QLatin1String("the demo's site"))
                             .toStdString());
            MainWindow &w = logIn(QString::fromLatin1(l.login), QString::fromLatin1(l.site));
            RecordingNavigator navigator;
            const QString claim = road.claim(*this, w);
            ASSERT_FALSE(claim.isEmpty());
            db().execute(QStringLiteral("UPDATE Medicare.tbMedActual SET CountPrinting = 0 WHERE IDNum = ?"), {claim});
            const QStringList before = written(claim);
            const bool holds = l.holds[r];
            if (!holds && !road.offeredOnly)
                ui_.expectMessage(QStringLiteral("Access Denied!")).withTitle(QStringLiteral("Message"));
            road.walk(*this, w, claim);
            ui_.verify();
            const QStringList asked = navigator.take();
            QStringList after = written(claim);
            if (holds) {
                ASSERT_EQ(asked.size(), 1);
                EXPECT_TRUE(asked.first().endsWith(road.opens(claim))) << asked.first().toStdString();
                if (road.countsThePrint) {
                    EXPECT_EQ(after.at(1), QStringLiteral("1"));
                    after[1] = before.at(1);
                }
                if (road.logsWhenItOpens) {
                    const qsizetype logs = before.indexOf(QRegularExpression(QStringLiteral("Medicare.tbMedLogs \\d+")));
                    ASSERT_GE(logs, 0);
                    EXPECT_EQ(after.at(logs).section(u' ', 1).toInt(),
                              before.at(logs).section(u' ', 1).toInt() + road.logsWhenItOpens);
                    after[logs] = before.at(logs);
                }
            } else {
                EXPECT_TRUE(asked.isEmpty()) << asked.join(u'\n').toStdString();
            }
            EXPECT_EQ(after, before) << "nothing else written";
            ui::unloadAll();
        }
    }
}

// The road of the reports-only login into a claim's entry: refused before
// any window opens, so that nothing of the claim is written; the
// supervisor's opens the direct-filing entry on the claim.
TEST_P(RoadRights, TheNearlyElapsedDataEntryOpensTheEntryOnlyForALoginThatMayEnterClaims)
{
    nav::ProgramNavigator program;
    nav::Navigator *previous = nav::installNavigator(&program);
    logIn(QStringLiteral("0806"));
    const QString claim = nearlyElapsed().currentClaim();
    const QStringList before = written(claim);
    ui_.expectMessage(QStringLiteral("Access Denied!"));
    nearlyElapsed().cmdDataEntry->click();
    ui_.verify();
    EXPECT_FALSE(ui::isInstantiated<frmDirect>());
    EXPECT_EQ(written(claim), before);

    ui::unloadAll();
    logIn(QStringLiteral("0801"));
    ui_.expectDialog<frmDirect>([&claim](frmDirect &d) {
        EXPECT_EQ(d.IdNum(), claim);
        EXPECT_TRUE(child<QPushButton>(&d, QStringLiteral("cmdSave"))->isEnabled());
    });
    nearlyElapsed().cmdDataEntry->click();
    ui_.verify();
    nav::installNavigator(previous);
}

// A double click on the Posted list of direct filers deletes the filing
// asked about: only for a login that may enter direct filings, at every
// site; the site's grant of data entry on its lists does not reach it.
TEST_P(RoadRights, TheDirectFilingDeletionOfThePostedListTakesTheRightOfItsEntry)
{
    RecordingNavigator navigator;
    // The filing's rows in every table that keeps a claim's, and the log's rows of it.
    const auto rows = [this](const QString &filing) {
        QStringList counts;
        for (const QString &table : procedures::claimTables())
            counts << table + u' ' +
                          db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IDNum = ?").arg(table), {filing})
                              .toString();
        counts << QStringLiteral("log ") +
                      db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedLogs WHERE IDNum = ?"), {filing})
                          .toString();
        return counts;
    };
    for (const char *site : {"", site::QJ, site::HOVEK}) {
        for (const char *login : {"0806", "0805"}) {
            SCOPED_TRACE(QStringLiteral("%1 at %2").arg(QLatin1String(login), QLatin1String(site)).toStdString());
            MainWindow &w = logIn(QString::fromLatin1(login), QString::fromLatin1(site));
            w.setCurrentTab(4);
            child<QRadioButton>(&w, ui::arrayName(QStringLiteral("optPT"), 2))->setChecked(true);
            w.LoadLists(4);
            // A filing not sent yet, which its entry may delete.
            auto *posted = child<ui::ListGrid>(&w, ui::arrayName(QStringLiteral("flexMSHList"), 4));
            QString filing;
            for (int row = 1; row < posted->rows() && filing.isEmpty(); ++row) {
                const QString key = posted->textMatrix(row, 4).trimmed();
                if (key.endsWith(u'D') &&
                    db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPatient WHERE IDNum = ? AND "
                                               "COALESCE(TransmittalNum, '') = '' AND COALESCE(RefiledNum, '') = '' "
                                               "AND TransDate IS NULL"),
                                {key})
                            .toInt() == 1) {
                    posted->setRow(row);
                    filing = key;
                }
            }
            ASSERT_FALSE(filing.isEmpty());
            const QStringList before = rows(filing);
            ASSERT_TRUE(before.contains(QStringLiteral("Medicare.tbMedPatient 1")));
            if (QLatin1String(login) == QLatin1String("0806")) {
                ui_.expectMessage(QStringLiteral("Access Denied!"));
                w.flexMSHList_DblClick(4);
                ui_.verify();
                EXPECT_EQ(rows(filing), before);
            } else {
                ui_.expectMessage(QStringLiteral("Are you sure you want to delete the direct filing ") + filing,
                                  ui::Answer::Yes);
                w.flexMSHList_DblClick(4);
                ui_.verify();
                // Every row of the filing gone, and one more log row of its deletion.
                QStringList expected;
                for (const QString &row : before)
                    expected << row.section(u' ', 0, 0) + u' ' +
                                    (row.startsWith(QStringLiteral("log ")) ? QString::number(row.section(u' ', 1).toInt() + 1)
                                                                            : QStringLiteral("0"));
                EXPECT_EQ(rows(filing), expected);
            }
        }
    }
}

// Every command the table names is an item of its window's menus, so that
// a right asked for is one the rights table can hold.
TEST(WindowRights, EveryCommandNamedIsAMenuItem)
{
    const QStringList windows = rights::guardedWindows();
    for (const char *window : {"frmEntryACR", "frmDirect", "PrintClaimForm2", "frmSlashingNew", "frmPayment",
                               "frmDoctorListPatient", "frmGenerateQO", "frmForTransmittal", "frmView/WhatReport=58"})
        EXPECT_TRUE(windows.contains(QLatin1String(window))) << window;
    for (const QString &window : windows) {
        SCOPED_TRACE(window.toStdString());
        const QList<rights::Command> &commands = rights::commandsOpening(window);
        EXPECT_FALSE(commands.isEmpty());
        for (const rights::Command &c : commands)
            EXPECT_NE(menus::findItem(c.window, c.item), nullptr) << c.item.toStdString();
    }
    for (const auto action : {rights::Action::PrintPart34, rights::Action::DeleteDirectFiling})
        for (const rights::Command &c : rights::commandsDoing(action))
            EXPECT_NE(menus::findItem(c.window, c.item), nullptr) << c.item.toStdString();
    // A window that only reads is open to anyone.
    for (const char *window : {"frmRTHList", "frmViewTransmittal/ViewType=View", "frmView/WhatReport=2", "frmBenefitList"})
        EXPECT_TRUE(rights::commandsOpening(QString::fromLatin1(window)).isEmpty()) << window;
}

CLAIMSDESK_ON_BOTH_ENGINES(RoadRights);

} // namespace
