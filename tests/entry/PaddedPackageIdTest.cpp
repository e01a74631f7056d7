// A package's ID stored with a blank around it (older and imported rows)
// is the package the entry windows' pick and the spread of its share over
// the charges find, whether the ID is given with the blank, as the list
// shows it, or without, as a claim stores it.
#include "entry/ChargesTab.h"
#include "entry/PackageAndMemberLoaders.h"
#include "tests/entry/EntryFixtures.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::entry;

namespace {

class PaddedPackageId : public test::EntryTest {};

TEST_P(PaddedPackageId, ThePickAndTheSpreadFindThePackageItsIdNames)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPackage (PackageID, Package, Amount, PF, Status, isACR) "
                                "VALUES ('45 ', 'PADDED PACKAGE', 8000, 2400, 1, 1), ('4', 'NEIGHBOUR', 1000, 300, 1, 1)"));
    const EntryRules &acr = entryRules(EntryWindow::AllCaseRates);
    PackageCombos first;
    LoadFirstPackageList(db(), first, acr);
    ASSERT_TRUE(first.cmbPackageID.contains(QStringLiteral("45 "))) << "listed as stored";
    for (const char *given : {"45 ", "45"}) {
        SCOPED_TRACE(given);
        PackageCombos picked;
        LoadFirstPackageInfo(db(), QString::fromLatin1(given), picked, acr);
        EXPECT_EQ(picked.cmbpackageText, QStringLiteral("PADDED PACKAGE"));
        EXPECT_EQ(picked.cmbTotalMedicareText, QStringLiteral("8000"));

        Grid g(7, 4);
        g.setTextMatrix(1, charges::Actual, QStringLiteral("10000"));
        QString fee;
        SpreadPackageOverCharges(db(), QString::fromLatin1(given), g, fee);
        EXPECT_EQ(g.textMatrix(1, charges::Hospital), QStringLiteral("5600.00"));
        EXPECT_EQ(fee, QStringLiteral("2400.00"));
    }
}

// An ID stored twice ('45' beside '45 ') names no package: neither row is
// offered in the lists, the pick shows none (the one row the window offers
// too, the other inactive), and the window is given words for a claim
// saved with it.
TEST_P(PaddedPackageId, AnIdStoredTwiceIsNoPackageToListShowOrSpread)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPackage (PackageID, Package, Amount, PF, Status, isACR) "
                                "VALUES ('45', 'PACKAGE', 8000, 2400, 1, 1), ('45 ', 'PADDED PACKAGE', 8000, 2400, 0, 1), "
                                "('4', 'NEIGHBOUR', 1000, 300, 1, 1)"));
    for (const EntryWindow window : {EntryWindow::AllCaseRates, EntryWindow::NewSchedule}) {
        const EntryRules &rules = entryRules(window);
        PackageCombos listed;
        LoadFirstPackageList(db(), listed, rules);
        EXPECT_EQ(listed.cmbPackageID, QStringList{QStringLiteral("4")});
        for (const char *given : {"45", "45 "}) {
            SCOPED_TRACE(given);
            PackageCombos picked;
            LoadFirstPackageInfo(db(), QString::fromLatin1(given), picked, rules);
            EXPECT_EQ(picked, PackageCombos()) << "nothing shown";
            Grid g(7, 4);
            g.setTextMatrix(1, charges::Actual, QStringLiteral("10000"));
            QString fee;
            SpreadPackageOverCharges(db(), QString::fromLatin1(given), g, fee);
            EXPECT_EQ(g.textMatrix(1, charges::Hospital), QStringLiteral("0.00"));
            EXPECT_EQ(unshownPackage(db(), QString::fromLatin1(given), QStringLiteral("1st Case Rate")),
                      QStringLiteral("Package 45 is stored more than once (its ID with blanks around it): the 1st "
                                     "Case Rate this claim was saved with cannot be shown here. It stays as it is "
                                     "stored unless you choose another."));
        }
    }
    for (const char *shown : {"4", "1", "1 ", "", "99"})
        EXPECT_EQ(unshownPackage(db(), QString::fromLatin1(shown), QStringLiteral("1st Case Rate")), std::nullopt)
            << shown;
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(PaddedPackageId);
