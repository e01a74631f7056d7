#include "common/Globals.h"
#include "common/Sites.h"
#include "common/UserSetting.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/FakeMenuWindows.h"
#include "tests/support/ProgramTest.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace cd;
using menus::MenuWindow;

namespace {

using test::FakeHost;
using test::FakeWindows;

class UserSettingTest : public test::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        logIn(QStringLiteral("EMP001"));
        userSetting().setWindows(&windows);
    }
    void logIn(const QString &employeeCode)
    {
        auto user = std::make_unique<CurrentUser>();
        connectProgram(*user, fresh());
        user->employeecode = employeeCode;
        user->Connected = true;
        globals().gUser = std::move(user);
    }
    void menuRow(const char *id, int status)
    {
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedMenu (MenuID, Status) VALUES (?, ?)"),
                     {QString::fromLatin1(id), status});
    }
    void rightRow(const QString &employee, const char *id, int status)
    {
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedUserSetting (EmployeeID, MenuID, Status) VALUES (?, ?, ?)"),
                     {employee, QString::fromLatin1(id), status});
    }
    bool mainVisible(const char *item) { return windows.main.isVisible(QString::fromLatin1(item)); }
    bool mainEnabled(const char *item) { return windows.main.isEnabled(QString::fromLatin1(item)); }
    bool reportsVisible(const char *item) { return windows.reports.isVisible(QString::fromLatin1(item)); }
    bool reportsEnabled(const char *item) { return windows.reports.isEnabled(QString::fromLatin1(item)); }

    FakeWindows windows;
};

TEST_P(UserSettingTest, EmptyTablesLeaveTheBaselines)
{
    userSetting().applyStandardSequence();
    EXPECT_EQ(windows.reportLoads, 1) << "the reports window is loaded, and its load runs the sequence too";
    for (const menus::BaselineStatement &s : menus::visibilityBaseline()) {
        FakeHost &host = s.window == MenuWindow::Main ? windows.main : windows.reports;
        // A guarded statement runs only while its guards are visible: all but
        // one of them find their guard hidden by an earlier statement.
        if (s.action == menus::BaselineAction::Hide && s.guards.isEmpty()) {
            EXPECT_FALSE(host.isVisible(s.item)) << s.item.toStdString();
        }
    }
    EXPECT_TRUE(reportsVisible("mnuPaymentSumDoc"));
    EXPECT_TRUE(mainVisible("mnuPHICBatchReceived")) << "passed over: its guard was hidden";
    EXPECT_TRUE(reportsVisible("mnuMedicPaymentByPxCompany")) << "passed over: Receivable Status was hidden";
    EXPECT_TRUE(reportsVisible("mnuAS")) << "no statement hides Aging Support";
    EXPECT_FALSE(reportsVisible("mnuUnpaid")) << "hidden while Aging Support is visible";
    EXPECT_FALSE(reportsVisible("mnuDeptReceivable")) << "switch 3 is off";
    EXPECT_FALSE(reportsVisible("mnuPxAdmissionRegistryMain"));
    EXPECT_FALSE(reportsVisible("mnuPaySummary"));
    EXPECT_TRUE(mainVisible("mnuLock")) << "items outside the lists keep their state";
    EXPECT_FALSE(mainVisible("mnuViewResults")) << "hidden in the design and by the list";
    EXPECT_FALSE(mainEnabled("mnuPreviousMemberAvailment"));
    for (const menus::BaselineStatement &s : menus::rightsBaseline()) {
        FakeHost &host = s.window == MenuWindow::Main ? windows.main : windows.reports;
        EXPECT_FALSE(host.isEnabled(s.item)) << s.item.toStdString();
    }
    EXPECT_TRUE(mainEnabled("mnuLock"));
}

TEST_P(UserSettingTest, VisibilityRowsWithIdentifiersGuardsAndTheValueRule)
{
    menuRow("1", 1);     // Data Entry
    menuRow("266", 1);   // Version 3 - PNF, by its visibility identifier
    menuRow("21", 1);
    menuRow("22", 1);
    menuRow("226", 0);   // the rights identifier: nothing here
    menuRow("173", 1);   // an identifier the loader lacks
    menuRow("58", 1);    // an empty entry
    menuRow("65", 0);    // guarded by Possible Medicare Charges, which is hidden now
    menuRow("63", 1);    // Possible Medicare Charges, shown after 65 was passed over
    menuRow("69", 0);    // guarded by Medicare Payment, whose row comes later
    menuRow("66", 1);
    menuRow("156", 1);   // Monitoring ...
    menuRow("161", 0);   // ... guards this one, whose row comes after it
    menuRow("5", 0);
    userSetting().applyStandardSequence();
    EXPECT_TRUE(mainVisible("mnuDataEntry"));
    EXPECT_TRUE(mainVisible("mnu_SOACompleteVer3_PNF"));
    EXPECT_FALSE(mainVisible("mnuSlashing"));
    EXPECT_TRUE(reportsVisible("mnuPossibleMed"));
    // Guarded baseline statements left these three as the window designed them
    // (visible); a guarded row counts only while its guard is visible.
    EXPECT_TRUE(reportsVisible("mnuPMCUnpaidbyYear")) << "its guard was hidden when its row came";
    EXPECT_TRUE(reportsVisible("mnuMedicPaymentAccount"));
    EXPECT_TRUE(reportsVisible("mnuMedicpaymentFullypaid")) << "the guard came later";
    EXPECT_TRUE(reportsVisible("mnuMonitoring"));
    EXPECT_FALSE(reportsVisible("mnuUntransmittedClaims")) << "the guard was shown by an earlier row";
    EXPECT_EQ(userSetting().lastStatement().contains(QStringLiteral("tbMedUserSetting")), true);
}

TEST(UserSettingValue, StatusTrueIsATrueBitOrTheTextTrue)
{
    EXPECT_TRUE(UserSetting::statusIsTrue(QVariant(qint64(1))));
    EXPECT_TRUE(UserSetting::statusIsTrue(QVariant(true)));
    EXPECT_TRUE(UserSetting::statusIsTrue(QVariant(QStringLiteral("True"))));
    EXPECT_FALSE(UserSetting::statusIsTrue(QVariant(qint64(0))));
    EXPECT_FALSE(UserSetting::statusIsTrue(QVariant()));
    EXPECT_FALSE(UserSetting::statusIsTrue(QVariant(QStringLiteral("true"))));
    EXPECT_FALSE(UserSetting::statusIsTrue(QVariant(QStringLiteral("1"))));
    EXPECT_FALSE(UserSetting::statusIsTrue(QVariant(QString())));
}

TEST_P(UserSettingTest, SiteStepsAndSwitchThree)
{
    struct Case {
        const char *site;
        bool switch3;
    } cases[] = {{"", false}, {site::QJ, true}, {site::PAWLO, false}, {"qj", false}};
    for (const auto &c : cases) {
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedMenu"));
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedSwitch"));
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedSwitch (IDKey, KeyValue) VALUES (?, ?)"),
                     {QStringLiteral("3"), c.switch3 ? 1 : 0});
        for (const char *id : {"20", "144", "147", "5", "21", "28", "34", "19"})
            menuRow(id, 1);
        windows = FakeWindows{};
        globals().gSiteCode = QString::fromLatin1(c.site);
        userSetting().applyStandardSequence();
        const bool qj = globals().gSiteCode == QLatin1String(site::QJ);
        const bool pawlo = globals().gSiteCode == QLatin1String(site::PAWLO);
        EXPECT_EQ(reportsVisible("mnuPxAdmissionRegistryMain"), qj) << c.site;
        EXPECT_EQ(reportsVisible("mnuDeptReceivable"), c.switch3) << c.site;
        for (const QString &item : menus::pawloHiddenItems()) {
            if (pawlo) {
                EXPECT_FALSE(windows.main.isVisible(item)) << item.toStdString();
            }
        }
        EXPECT_EQ(mainVisible("mnuSlashing"), !pawlo) << c.site;
        EXPECT_EQ(mainVisible("mnuPatientLedger"), !pawlo) << c.site;
        // the guarded row 147 was applied while Patient Ledger was still visible
        EXPECT_TRUE(mainVisible("mnuRadioLedger")) << c.site;
        EXPECT_TRUE(mainVisible("mnuReports")) << c.site;
    }
    // An empty menu table at PAWLO: the step hides its items all the same.
    db().execute(QStringLiteral("DELETE FROM Medicare.tbMedMenu"));
    windows = FakeWindows{};
    globals().gSiteCode = QString::fromLatin1(site::PAWLO);
    userSetting().applyStandardSequence();
    EXPECT_FALSE(mainVisible("mnuFeeAdjustment"));
    EXPECT_FALSE(mainVisible("mnuPettyCashVoucher")) << "no identifier reaches it; the site step does";
}

TEST_P(UserSettingTest, RightsRowsEnableItemsAndSetTheFlags)
{
    const QString me = QStringLiteral("EMP001");
    rightRow(me, "1", 1);
    rightRow(me, "4", 0);      // taken away
    rightRow(me, "22", 1);
    rightRow(me, "37", 1);
    rightRow(me, "226", 1);    // Version 3 - PNF by its rights identifier
    rightRow(me, "266", 1);    // the visibility identifier: nothing here
    rightRow(me, "211", 1);    // no item carries it
    rightRow(me, "40", 1);     // enabled whatever its parents
    rightRow(QStringLiteral("EMP002"), "13", 1);
    logIn(QStringLiteral("  EMP001  ")); // trimmed
    userSetting().setWindows(&windows);
    userSetting().applyStandardSequence();
    Globals &g = globals();
    EXPECT_TRUE(mainEnabled("mnuDataEntry"));
    EXPECT_TRUE(g.gCanDataEntry);
    EXPECT_FALSE(mainEnabled("mnuAutomaticComputation"));
    EXPECT_FALSE(g.gCanAutomaticComputation);
    EXPECT_TRUE(mainEnabled("mnuSOAComplete"));
    EXPECT_TRUE(g.gCanSOAComplete);
    EXPECT_TRUE(g.gCanTransmittalReport);
    EXPECT_TRUE(mainEnabled("mnu_SOACompleteVer3_PNF"));
    EXPECT_FALSE(mainEnabled("mnuPaymentEntry")) << "another employee's right";
    EXPECT_FALSE(g.gCanPaymentEntry);
    EXPECT_TRUE(reportsEnabled("mnuDedInpatient"));
    EXPECT_FALSE(reportsEnabled("mnuDetailed"));
    EXPECT_TRUE(modTemp::HasMenuRight(QStringLiteral("211")));
    EXPECT_FALSE(modTemp::HasMenuRight(QStringLiteral("13")));
    EXPECT_FALSE(modTemp::HasMenuRight(QStringLiteral("211' OR '1'='1")));
}

// Where a command runs, its item's rights are asked again: the answer is the
// one the rights loader gave the item and every menu that holds it.
TEST_P(UserSettingTest, ItemRightsWhereACommandRunsAgreeWithTheLoadedMenus)
{
    const QString me = QStringLiteral("EMP001");
    for (const auto &[id, status] : std::initializer_list<std::pair<const char *, int>>{
             {"1", 1},   // Data Entry
             {"3", 1},   // ... PhilHealth Data Entry
             {"20", 1},  // Reports
             {"21", 0},  // ... Statement of Accounts taken away
             {"22", 1},  // ... ... SOA Complete granted, in a menu the user lacks
             {"28", 1},  // ... PhilHealth Claim
             {"29", 1},  // ... ... Pre-printed Format
             {"177", 0}, // ... Claim Form 3 (Patient's Clinical Record)
             {"208", 1}, // ... ... Maternity Care Package
             {"123", 0}, // Options: shown unless a row takes it away
         })
        rightRow(me, id, status);
    userSetting().applyStandardSequence();
    for (const menus::MenuItem &item : menus::menuItems(MenuWindow::Main)) {
        bool loaded = true;
        for (const menus::MenuItem *m = &item; m; m = m->parent.isEmpty() ? nullptr : menus::findItem(MenuWindow::Main, m->parent))
            if (!m->rightsId.isEmpty())
                loaded = loaded && windows.main.isEnabled(m->name);
        EXPECT_EQ(modTemp::HasItemRight(MenuWindow::Main, item.name), loaded) << qPrintable(item.name);
    }
    EXPECT_TRUE(modTemp::HasItemRight(MenuWindow::Main, QStringLiteral("mnuPPFNew")));
    EXPECT_FALSE(modTemp::HasItemRight(MenuWindow::Main, QStringLiteral("mnu_SOACompleteVer1")));
    EXPECT_FALSE(modTemp::HasItemRight(MenuWindow::Main, QStringLiteral("mnuLock")));
    EXPECT_TRUE(modTemp::HasItemRight(MenuWindow::Main, QStringLiteral("mnuExit")));
    EXPECT_THROW(modTemp::HasItemRight(MenuWindow::Main, QStringLiteral("mnuNoSuchItem")), std::logic_error);
    // Another user's rows count for nothing; without the Options row the menu stays.
    logIn(QStringLiteral("EMP002"));
    EXPECT_TRUE(modTemp::HasItemRight(MenuWindow::Main, QStringLiteral("mnuLock")));
    EXPECT_FALSE(modTemp::HasItemRight(MenuWindow::Main, QStringLiteral("mnuPPFNew")));
}

// A right by its identifier, as the user rights window shows it, is the one
// the loader gives its item: for a login without rows, with a row that
// grants every right and with one that takes every right away. A right that
// reaches no item (Recompute) needs a row that grants it.
TEST_P(UserSettingTest, ARightByItsIdentifierIsTheOneTheLoaderGivesItsItem)
{
    for (const int status : {-1, 1, 0}) {
        SCOPED_TRACE(status);
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedUserSetting"));
        if (status >= 0) {
            for (const menus::LoaderEntry &entry : menus::loaderEntries(menus::Loader::Rights))
                rightRow(QStringLiteral("EMP001"), qPrintable(entry.id), status);
            rightRow(QStringLiteral("EMP001"), "211", status);
        }
        FakeWindows fresh;
        userSetting().setWindows(&fresh);
        userSetting().applyStandardSequence();
        const ItemRights held = ItemRights::read();
        for (const menus::LoaderEntry &entry : menus::loaderEntries(menus::Loader::Rights)) {
            if (!entry.reachesItem())
                continue;
            FakeHost &host = entry.window == MenuWindow::Main ? fresh.main : fresh.reports;
            EXPECT_EQ(held.holdsRight(entry.id), host.isEnabled(entry.item)) << qPrintable(entry.id);
            // The item names this identifier as its right.
            EXPECT_EQ(menus::findItem(entry.window, entry.item)->rightsId, entry.id);
        }
        EXPECT_EQ(held.holdsRight(QStringLiteral("211")), status == 1);
        userSetting().setWindows(&windows);
    }
    EXPECT_FALSE(ItemRights().holdsRight(QStringLiteral("123"))) << "rights not read hold nothing";
}

// The rights applied, the windows whose items the sequence set hear it,
// also for a login without a row of its own: the baselines changed what
// their items show.
TEST_P(UserSettingTest, TheWindowsTheSequenceReachedHearTheRightsApplied)
{
    userSetting().applyStandardSequence();
    const int main = windows.main.rightsHeard;
    const int reports = windows.reports.rightsHeard;
    EXPECT_GE(main, 1);
    EXPECT_GE(reports, 1);
    // The reports window's own load runs the four again, without a row.
    userSetting().Initialize_MenuVisibility();
    userSetting().Load_MenuSetting();
    userSetting().Initialize_Menu();
    userSetting().Load_UserSetting();
    EXPECT_EQ(windows.main.rightsHeard, main + 1);
    EXPECT_EQ(windows.reports.rightsHeard, reports + 1);
}

TEST_P(UserSettingTest, EmployeeCodesAndIdentifiersHoldingQuotesAreValuesOnly)
{
    rightRow(QStringLiteral("O'NEIL"), "13", 1);
    rightRow(QStringLiteral("EMP001"), "1", 1);
    struct Case {
        const char *employee;
        bool paymentEntry;
        bool dataEntry;
    } cases[] = {
        {"O'NEIL", true, false},
        {"x' OR '1'='1", false, false},
        {"EMP001' --", false, false},
    };
    for (const auto &c : cases) {
        logIn(QString::fromLatin1(c.employee));
        windows = FakeWindows{};
        userSetting().applyStandardSequence();
        EXPECT_EQ(globals().gCanPaymentEntry, c.paymentEntry) << c.employee;
        EXPECT_EQ(globals().gCanDataEntry, c.dataEntry) << c.employee;
        EXPECT_EQ(modTemp::HasMenuRight(QStringLiteral("13")), c.paymentEntry) << c.employee;
    }
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedUserSetting")).toInt(), 2);
}

TEST_P(UserSettingTest, UnlockAsAnotherUserLeavesNoRightOfTheFirst)
{
    const QString first = QStringLiteral("EMP001");
    for (const char *id : {"1", "4", "6", "9", "13", "19", "22", "25", "28", "37", "116"})
        rightRow(first, id, 1);
    rightRow(QStringLiteral("EMP002"), "13", 1);
    userSetting().applyStandardSequence();
    Globals &g = globals();
    ASSERT_TRUE(g.gCanSOAComplete && g.gCanDataEntry && g.gCanForm3);

    logIn(QStringLiteral("EMP002"));
    userSetting().applyStandardSequence();
    const bool flags[] = {g.gCanDataEntry, g.gCanAutomaticComputation, g.gCanForm1, g.gCanPHICReceived,
                          g.gCanReason, g.gCanSOAComplete, g.gCanForm3, g.gCanMedicareClaim,
                          g.gCanTransmittalReport};
    for (bool f : flags)
        EXPECT_FALSE(f);
    EXPECT_TRUE(g.gCanPaymentEntry);
    EXPECT_FALSE(mainEnabled("mnuSOAComplete"));
    EXPECT_FALSE(mainEnabled("mnuReportAndLogBooks"));
    EXPECT_TRUE(mainEnabled("mnuPaymentEntry"));
}

TEST_P(UserSettingTest, RightsThatCannotBeReadLeaveEverythingDisabledAndSayWhy)
{
    const QString me = QStringLiteral("EMP001");
    rightRow(me, "1", 1);
    rightRow(me, "22", 1);
    userSetting().applyStandardSequence();
    ASSERT_TRUE(globals().gCanDataEntry);
    ASSERT_TRUE(mainEnabled("mnuDataEntry"));

    globals().gUser->sqlconnection()->connection().close();
    test::ScriptedUi ui;
    ui.expectMessage(QStringLiteral("menu rights could not be loaded")).withTitle(QStringLiteral("Message"));
    userSetting().Load_UserSetting();
    ui.verify();
    EXPECT_FALSE(globals().gCanDataEntry);
    EXPECT_FALSE(globals().gCanSOAComplete);
    EXPECT_FALSE(mainEnabled("mnuDataEntry"));
    EXPECT_FALSE(mainEnabled("mnuSOAComplete"));
    EXPECT_FALSE(mainEnabled("mnu_SOACompleteVer3_PNF"));
}

CLAIMSDESK_ON_BOTH_ENGINES(UserSettingTest);

} // namespace
