// A package's ID stored with a blank around it (older and imported rows)
// names the package as every reader reads it, blanks aside: the
// computation's case rate and share, the payment windows' package of a
// claim and its hospital share, and Claim Form 2's package rates find the
// package whether its ID is given with the blank or without.
#include "computation/CaseRateRows.h"
#include "followup/PaymentData.h"
#include "printing/Form2Lookups.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace cd;

namespace {

class PaddedPackageId : public test::EngineTest {};

TEST_P(PaddedPackageId, EveryReaderFindsThePackageItsIdNames)
{
    db().execute(QStringLiteral(
        "INSERT INTO Medicare.tbMedPackage (PackageID, Package, Amount, PF, MedRoomBoard, HCIPercentage, Status, isACR, "
        "isAllowSecondCR) VALUES ('45 ', 'PADDED PACKAGE', 8000, 2400, 5600, 70, 1, 1, 1), "
        "('4', 'NEIGHBOUR', 1000, 300, 700, 70, 1, 1, 1)"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, PackageID) VALUES ('1001', '45'), "
                                "('1002', '4')"));
    for (const char *given : {"45", "45 ", " 45"}) {
        SCOPED_TRACE(given);
        const QString id = QString::fromLatin1(given);
        const auto listed = computation::activePackage(db(), id);
        ASSERT_TRUE(listed.has_value());
        EXPECT_EQ(listed->package, QStringLiteral("PADDED PACKAGE"));
        const auto share = computation::packageShare(db(), id);
        ASSERT_TRUE(share.has_value());
        EXPECT_EQ(share->hospital, num::Currency::fromWhole(5600));
        const auto priced = computation::pricedPackage(db(), 0, id);
        ASSERT_TRUE(priced.has_value());
        EXPECT_EQ(priced->package, QStringLiteral("PADDED PACKAGE"));
        const modTemp::PackageRates rates = modTemp::LoadPackageRates(db(), id);
        EXPECT_EQ(rates.amount, 8000.0);
        EXPECT_EQ(rates.pf, 2400.0);
    }
    const auto ofClaim = followup::claimPackage(db(), QStringLiteral("1001"));
    ASSERT_TRUE(ofClaim.has_value());
    EXPECT_EQ(ofClaim->amount, num::Currency::fromWhole(8000));
    EXPECT_EQ(followup::packageHospitalShare(db(), 45), 5600);
    EXPECT_EQ(followup::claimPackage(db(), QStringLiteral("1002"))->amount, num::Currency::fromWhole(1000))
        << "another claim its own package";
    // A claim of package '1' has none however it stores the ID; an ID
    // stored twice names none.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPackage (PackageID, Package, Amount, PF) VALUES "
                                "('1', 'NONE', 0, 0), ('46', 'TWIN', 9000, 2700), ('46 ', 'PADDED TWIN', 9000, 2700)"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, PackageID) VALUES ('1003', ' 1'), "
                                "('1004', '46')"));
    EXPECT_FALSE(followup::claimPackage(db(), QStringLiteral("1003")).has_value());
    EXPECT_FALSE(followup::claimPackage(db(), QStringLiteral("1004")).has_value());

    // The New schedule's list always holds the row of no package, however
    // its ID is stored.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPackage SET PackageID = ' 1', Status = 0 WHERE PackageID = '1'"));
    for (const bool withCaseRates : {true, false}) {
        QStringList ids;
        for (const computation::PackageEntry &e : computation::packageList(db(), withCaseRates))
            ids << e.packageId;
        EXPECT_TRUE(ids.contains(QStringLiteral(" 1"))) << withCaseRates;
    }
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(PaddedPackageId);
