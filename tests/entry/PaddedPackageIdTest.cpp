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

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(PaddedPackageId);
