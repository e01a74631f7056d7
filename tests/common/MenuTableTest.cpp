/*
 * Checks the fixed tables that drive the menus: the item tree of each window, the identifiers
 * through which the visibility and rights loaders reach those items, and the baseline statements
 * that hide or disable items. The tables refer to one another by name, so most tests follow a name
 * from one table to the next, for example from an identifier to its entry and on to the item and
 * its caption. The exact counts guard against a line lost or doubled when a table is edited.
 */
#include "common/MenuTable.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace cd::menus;

namespace {

// Entries that reach no item are left out, so the counts of the two windows together give the 203
// items and not the 222 identifiers.
int countIf(const std::vector<LoaderEntry> &entries, MenuWindow w)
{
    int n = 0;
    for (const LoaderEntry &e : entries)
        n += e.reachesItem() && e.window == w;
    return n;
}

// A set drops duplicates. As the loader has 222 entries and its set must equal one of 222 members,
// no identifier can occur twice.
QSet<QString> ids(Loader loader)
{
    QSet<QString> s;
    for (const LoaderEntry &e : loaderEntries(loader))
        s.insert(e.id);
    return s;
}

TEST(MenuTable, EachLoaderKnows222IdentifiersOf203Items)
{
    for (Loader loader : {Loader::Visibility, Loader::Rights}) {
        const auto &entries = loaderEntries(loader);
        EXPECT_EQ(entries.size(), 222u);
        EXPECT_EQ(countIf(entries, MenuWindow::Main), 59);
        EXPECT_EQ(countIf(entries, MenuWindow::Reports), 144);
        QSet<QString> items;
        for (const LoaderEntry &e : entries)
            if (e.reachesItem())
                items.insert(windowName(e.window) + u'.' + e.item);
        EXPECT_EQ(items.size(), 203) << "no item is reached by two identifiers";
        // These identifiers are known to the loader but lead to no item. They need an entry all
        // the same, so that they can be told from unknown ones.
        for (const QString &id : emptyIdentifiers()) {
            ASSERT_NE(findEntry(loader, id), nullptr) << id.toStdString();
            EXPECT_FALSE(findEntry(loader, id)->reachesItem()) << id.toStdString();
        }
    }
    // The ranges give 172 + 36 + 11 identifiers, and 224 and 225 make 221. Each loader adds one of
    // its own, 266 or 226, for the same item.
    QSet<QString> expected;
    for (int i = 1; i <= 172; ++i)
        expected.insert(QString::number(i));
    for (int i = 175; i <= 210; ++i)
        expected.insert(QString::number(i));
    for (int i = 212; i <= 222; ++i)
        expected.insert(QString::number(i));
    expected.insert(QStringLiteral("224"));
    expected.insert(QStringLiteral("225"));
    EXPECT_EQ(ids(Loader::Visibility), expected + QSet<QString>{QStringLiteral("266")});
    EXPECT_EQ(ids(Loader::Rights), expected + QSet<QString>{QStringLiteral("226")});
    // The first four are gaps in the numbering. The others show that identifiers are compared as
    // text: "01" and "1.0" are not "1".
    for (const char *lacking : {"173", "174", "211", "223", "01", " 1", "1.0"}) {
        EXPECT_EQ(findEntry(Loader::Visibility, QString::fromLatin1(lacking)), nullptr) << lacking;
        EXPECT_EQ(findEntry(Loader::Rights, QString::fromLatin1(lacking)), nullptr) << lacking;
    }
    EXPECT_EQ(findEntry(Loader::Visibility, QStringLiteral("266"))->item, QStringLiteral("mnu_SOACompleteVer3_PNF"));
    EXPECT_EQ(findEntry(Loader::Rights, QStringLiteral("226"))->item, QStringLiteral("mnu_SOACompleteVer3_PNF"));
    EXPECT_EQ(findEntry(Loader::Visibility, QStringLiteral("226")), nullptr);
    EXPECT_EQ(findEntry(Loader::Rights, QStringLiteral("266")), nullptr);
}

TEST(MenuTable, IdentifiersReachTheSameItemInBothLoaders)
{
    for (const LoaderEntry &v : loaderEntries(Loader::Visibility)) {
        // The rights loader reaches this item as 226, so looking up 266 there would find nothing.
        if (v.id == u"266")
            continue;
        const LoaderEntry *r = findEntry(Loader::Rights, v.id);
        ASSERT_NE(r, nullptr) << v.id.toStdString();
        EXPECT_EQ(r->item, v.item) << v.id.toStdString();
        EXPECT_TRUE(r->guards.isEmpty()) << "the rights loader has no guarded entries";
    }
    struct Case {
        const char *id;
        MenuWindow window;
        const char *item;
        const char *caption;
    } samples[] = {
        {"1", MenuWindow::Main, "mnuDataEntry", "Data Entr&y"},
        {"20", MenuWindow::Main, "mnuReports", "&Reports"},
        {"188", MenuWindow::Reports, "mnuReports", "Reports"},
        {"116", MenuWindow::Main, "mnuReportAndLogBooks", "&Reports And Logbooks"},
        {"87", MenuWindow::Reports, "mnuMedicPaymentByCompany", "Med. Payment by Company "},
        {"186", MenuWindow::Reports, "mnuSummPhilhealth", " Monthly Summary Report - Philhealth"},
        {"177", MenuWindow::Main, "mnuClaimForm3", "Claim Form 3 (Patient's Clinical Record)"},
        {"225", MenuWindow::Reports, "mnuServicePatientsList", "Cover Letter of Service Patients"},
    };
    // Captions are compared to the letter, including leading and trailing blanks and the ampersand
    // that marks the access key. Identifiers 20 and 188 both lead to an item named mnuReports, but
    // in different windows.
    for (const auto &s : samples) {
        const LoaderEntry *e = findEntry(Loader::Visibility, QString::fromLatin1(s.id));
        ASSERT_NE(e, nullptr) << s.id;
        EXPECT_EQ(e->window, s.window) << s.id;
        EXPECT_EQ(e->item, QString::fromLatin1(s.item)) << s.id;
        const MenuItem *item = findItem(s.window, e->item);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->caption, QString::fromUtf8(s.caption)) << s.id;
    }
}

TEST(MenuTable, GuardedEntriesOfTheVisibilityLoader)
{
    // Guards are other items listed with an entry, and their order is compared too. The three spot
    // checks cover two guards, a single guard, and a guard that is not the item's parent.
    QHash<QString, QStringList> guarded;
    for (const LoaderEntry &e : loaderEntries(Loader::Visibility))
        if (!e.guards.isEmpty())
            guarded.insert(e.id, e.guards);
    EXPECT_EQ(guarded.size(), 21);
    EXPECT_EQ(guarded.value("78"), (QStringList{"mnuRS", "mnuMedicPaymentByPxCompany"}));
    EXPECT_EQ(guarded.value("147"), (QStringList{"mnuPatientLedger"}));
    EXPECT_EQ(guarded.value("193"), (QStringList{"mnuMedicareLogBook"})) << "a sibling, not the parent";
    EXPECT_EQ(findEntry(Loader::Visibility, "147")->window, MenuWindow::Main);
    // Every guard is an item of the same window.
    for (const LoaderEntry &e : loaderEntries(Loader::Visibility))
        for (const QString &g : e.guards)
            EXPECT_NE(findItem(e.window, g), nullptr) << g.toStdString();
}

TEST(MenuTable, TreesWithParentsDesignStateAndItemsWithoutIdentifiers)
{
    // The tree is held through parent names: mnuRadioLedger lies under mnuPatientLedger, which
    // lies under mnuReports.
    const MenuItem *radio = findItem(MenuWindow::Main, "mnuRadioLedger");
    ASSERT_NE(radio, nullptr);
    EXPECT_EQ(radio->parent, QStringLiteral("mnuPatientLedger"));
    EXPECT_EQ(findItem(MenuWindow::Main, "mnuPatientLedger")->parent, QStringLiteral("mnuReports"));
    EXPECT_TRUE(findItem(MenuWindow::Main, "mnuViewResults")->hiddenInDesign);
    EXPECT_TRUE(findItem(MenuWindow::Reports, "mnuPxAdmissionRegistryMain")->hiddenInDesign);
    EXPECT_TRUE(findItem(MenuWindow::Reports, "mnuDeptReceivable")->hiddenInDesign);
    const MenuItem *lock = findItem(MenuWindow::Main, "mnuLock");
    ASSERT_NE(lock, nullptr);
    // With neither identifier, no loader entry can name this item, yet it belongs to the tree.
    EXPECT_TRUE(lock->visibilityId.isEmpty() && lock->rightsId.isEmpty());
    EXPECT_EQ(lock->caption, QStringLiteral("&Lock"));
    EXPECT_TRUE(findItem(MenuWindow::Main, "mnuSep1")->separator);
    EXPECT_EQ(findItem(MenuWindow::Main, "mnuSOAComplete")->parent, QStringLiteral("mnuSOA"));
    // Top-level menus of each window, in order.
    QStringList top;
    for (const MenuItem &i : menuItems(MenuWindow::Main))
        if (i.level == 0)
            top << i.name;
    EXPECT_EQ(top, (QStringList{"mnuDataEntry", "mnuReports", "mnulist", "mnuOptions", "mnuReportAndLogBooks"}));
    top.clear();
    for (const MenuItem &i : menuItems(MenuWindow::Reports))
        if (i.level == 0)
            top << i.name;
    EXPECT_EQ(top, (QStringList{"mnuReports", "mnuLogBooks", "mnuSpecialReports"}));
}

TEST(MenuTable, BaselineListsAndSiteStep)
{
    int mainCount = 0, reportsCount = 0, guardedCount = 0;
    QStringList special;
    for (const BaselineStatement &s : visibilityBaseline()) {
        (s.window == MenuWindow::Main ? mainCount : reportsCount)++;
        guardedCount += !s.guards.isEmpty();
        // Nearly all statements hide their item. The few that do something else are collected in
        // table order, so moving one of them fails the test as well.
        if (s.action != BaselineAction::Hide)
            special << s.item;
    }
    EXPECT_EQ(mainCount, 55);
    EXPECT_EQ(guardedCount, 61);
    EXPECT_EQ(reportsCount, 169);
    EXPECT_EQ(special, (QStringList{"mnuPreviousMemberAvailment", "mnuPreviousPatientAvailment",
                                    "mnuBuildFilesClassification", "mnuDeptReceivable", "mnuPaymentSumDoc",
                                    "mnuPxAdmissionRegistryMain"}));
    // The last statement is pinned because the list is ordered.
    EXPECT_EQ(visibilityBaseline().back().item, QStringLiteral("mnuPaySummary"));
    EXPECT_EQ(visibilityBaseline().back().action, BaselineAction::Hide);

    mainCount = reportsCount = 0;
    // This baseline is plainer than the other: each statement disables, none has guards, and
    // mnuSOAComplete must not be in it. Its 57 and 167 statements add up to 224, as do the 55 and
    // 169 above.
    for (const BaselineStatement &s : rightsBaseline()) {
        (s.window == MenuWindow::Main ? mainCount : reportsCount)++;
        EXPECT_EQ(s.action, BaselineAction::Disable);
        EXPECT_TRUE(s.guards.isEmpty());
        EXPECT_NE(s.item, QStringLiteral("mnuSOAComplete"));
    }
    EXPECT_EQ(mainCount, 57);
    EXPECT_EQ(reportsCount, 167);

    EXPECT_EQ(pawloHiddenItems().size(), 20);
    // The names are looked up in the main window only, so an item of the reports window does not
    // belong in this list.
    for (const QString &item : pawloHiddenItems())
        EXPECT_NE(findItem(MenuWindow::Main, item), nullptr) << item.toStdString();

    EXPECT_EQ(rightFlags().size(), 10u);
    // A flag holds both an identifier and an item name. The two must agree with the rights loader,
    // or the flag would stand for a different item than the one the loader enables.
    for (const RightFlagDef &f : rightFlags())
        EXPECT_EQ(findEntry(Loader::Rights, f.id)->item, f.item) << f.id.toStdString();
}

} // namespace
