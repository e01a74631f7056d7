// Every road into a window that writes takes the right of the menu command
// that opens it: on the demo hospital, the supervisor (0801), the encoder
// (0805) and the reports-only login (0806) walk the roads that open such a
// window or write for it from another window; each road opens its window,
// or writes, for a login holding the command's right, and is refused with
// nothing opened and nothing written for one without.
#include "common/Globals.h"
#include "common/MenuTable.h"
#include "common/WindowRights.h"
#include "entry/ui/DirectFiling.h"
#include "followup/ui/FollowUpWindows.h"
#include "mainwindow/ui/MainWindow.h"
#include "platform/components/MembershipTypes.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Windows.h"
#include "tests/support/DemoProgramTest.h"
#include "tests/support/RecordingNavigator.h"
#include "tests/support/RowTexts.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/WidgetFinder.h"

#include "app/ProgramNavigator.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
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
    }
    void TearDown() override
    {
        ui::unloadAll();
        ProgramTest::TearDown();
    }

    void logIn(const QString &login) { ASSERT_TRUE(logInClerk(fresh(), login)); }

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
};

// A road, walked by a login: what it asked the navigator for, and whether
// it was refused.
struct Walk {
    QStringList opened;
    bool refused = false;
};

struct Road {
    const char *name;
    // Walks the road on the demo; the claim it acts on.
    std::function<QString(RoadRights &)> claim;
    std::function<void(RoadRights &, const QString &claim)> walk;
    // The window asked for when it opens ("" when the road writes only).
    std::function<QString(const QString &claim)> opens;
    // What the road writes of the claim where it goes through: the
    // counter of Parts 3 and 4 printed.
    bool countsThePrint = false;
};

TEST_P(RoadRights, EachRoadOpensOrWritesOnlyForALoginHoldingItsCommandsRight)
{
    const auto elapsedClaim = [](RoadRights &t) { return t.nearlyElapsed().currentClaim(); };
    const std::vector<Road> roads = {
        {"the nearly-elapsed list's Data Entry", elapsedClaim,
         [](RoadRights &t, const QString &) { t.nearlyElapsed().cmdDataEntry->click(); },
         [](const QString &claim) { return QStringLiteral("frmDirect(IdNum=%1)").arg(claim); }},
        {"the nearly-elapsed list's Part 3 and 4", elapsedClaim,
         [](RoadRights &t, const QString &) { t.nearlyElapsed().cmdPart34->click(); },
         [](const QString &claim) { return QStringLiteral("IdNum=%1, WhatReport=2)").arg(claim); }, true},
        {"the nearly-elapsed list's Transmittal", elapsedClaim,
         [](RoadRights &t, const QString &) { t.nearlyElapsed().cmdTransmittal->click(); },
         [](const QString &) { return QStringLiteral("frmTransmittalReport()"); }},
        {"the returned-claims list", elapsedClaim, [](RoadRights &, const QString &) { nav::navigator().showRTHList(); },
         [](const QString &) { return QStringLiteral("frmRTHList()"); }},
    };
    // Who holds the command's right: the supervisor everything; the encoder
    // data entry and the Parts 3 and 4 pages, not transmittals; the
    // reports-only login none of them. Everyone may see the returned claims.
    const struct {
        const char *login;
        std::vector<bool> holds; // by road
    } logins[] = {
        {"0801", {true, true, true, true}},
        {"0805", {true, true, false, true}},
        {"0806", {false, false, false, true}},
    };
    for (const auto &l : logins) {
        for (size_t r = 0; r < roads.size(); ++r) {
            const Road &road = roads[r];
            SCOPED_TRACE(QStringLiteral("%1 by %2").arg(QLatin1String(road.name), QLatin1String(l.login)).toStdString());
            logIn(QString::fromLatin1(l.login));
            RecordingNavigator navigator;
            const QString claim = road.claim(*this);
            ASSERT_FALSE(claim.isEmpty());
            db().execute(QStringLiteral("UPDATE Medicare.tbMedActual SET CountPrinting = 0 WHERE IDNum = ?"), {claim});
            const QStringList before = written(claim);
            const bool holds = l.holds[r];
            if (!holds)
                ui_.expectMessage(QStringLiteral("Access Denied!")).withTitle(QStringLiteral("Message"));
            road.walk(*this, claim);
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
// asked about: only for a login that may enter direct filings.
TEST_P(RoadRights, TheDirectFilingDeletionOfThePostedListTakesTheRightOfItsEntry)
{
    Globals &g = globals();
    g.gMembershipType = std::make_unique<MembershipTypes>();
    ASSERT_TRUE(g.gMembershipType->InitConnection([]() -> db::Database & { return globals().db(); }));
    RecordingNavigator navigator;
    const auto filings = [this] {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPatient WHERE IDNum LIKE '%D'")).toInt();
    };
    for (const char *login : {"0806", "0805"}) {
        SCOPED_TRACE(login);
        logIn(QString::fromLatin1(login));
        MainWindow &w = ui::loaded<MainWindow>();
        w.setCurrentTab(4);
        child<QRadioButton>(&w, ui::arrayName(QStringLiteral("optPT"), 2))->setChecked(true);
        w.LoadLists(4);
        auto *posted = child<ui::ListGrid>(&w, ui::arrayName(QStringLiteral("flexMSHList"), 4));
        posted->setRow(1);
        const int before = filings();
        if (QLatin1String(login) == QLatin1String("0806")) {
            ui_.expectMessage(QStringLiteral("Access Denied!"));
            w.flexMSHList_DblClick(4);
            ui_.verify();
            EXPECT_EQ(filings(), before);
        } else {
            ui_.expectMessage(QStringLiteral("Are you sure you want to delete the direct filing"), ui::Answer::No);
            w.flexMSHList_DblClick(4);
            ui_.verify();
        }
        ui::unloadAll();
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
