// A second case rate stands only beside a first, in the All Case Rates
// computation: the first set back to none (from its list or the lookup)
// takes the second with it, and the grid's shares are the split of what the
// rows then show; the second's NONE removes it alone, the first's split
// standing; a second stored without a first opens removable, and is not
// saved again as it stands. On both engines.
#include "tests/computation/ComputationFixtures.h"

#include <gtest/gtest.h>
#include <functional>

using namespace cd;
using namespace cd::test;
using computation::CaseRateComputation;

namespace {

class SecondCaseRate : public ComputationTest {
protected:
    void SetUp() override
    {
        ComputationTest::SetUp();
        // The row of no package, as the hospitals hold it.
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPackage (PackageID, Package, Amount, PF, Status, isACR, "
                                    "isAllowSecondCR, IsAllowSlashing, isZBenefit) VALUES ('1', 'NONE', 0, 0, 1, 1, 0, 0, 0)"));
    }

    static void pick(CaseRateComputation &w, int k, const char *packageId)
    {
        const int at = static_cast<int>(w.rows[static_cast<size_t>(k)].packageId.list.indexOf(QString::fromLatin1(packageId)));
        ASSERT_GE(at, 0) << "package " << packageId << " in list " << k;
        w.cmbpackage_Click(k, at);
    }

    QString stored(const char *columns)
    {
        return rowTexts(globals().db(),
                        QStringLiteral("SELECT %1 FROM Medicare.tbMedActual WHERE IDNum = '1001'").arg(QLatin1String(columns)),
                        {})
            .join(u';');
    }
};

} // namespace

// First ASTHMA (14), second HEMODIALYSIS (15), then the first back to none,
// from its list or by the lookup's NONE: the second goes too, its price,
// fee, multiplier and code; the shares are those of no case rate, and the
// save stores what the window shows.
TEST_P(SecondCaseRate, GoesWithTheFirstSetBackToNone)
{
    const struct {
        const char *way;
        std::function<void(CaseRateComputation &)> firstToNone;
    } ways[] = {
        {"the first's list", [](CaseRateComputation &w) { pick(w, 0, "1"); }},
        {"the lookup", [](CaseRateComputation &w) { w.ComputePackage(0, QStringLiteral("0")); }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.way);
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedActual"));
        auto w = open();
        pick(*w, 0, "14");
        pick(*w, 1, "15");
        w->setSecondICDRVS(QStringLiteral("N18.6"));
        w->setSecondProcMultiplier(2);
        ASSERT_EQ(w->lblPackageAmount, QStringLiteral("8,550.00"));
        ASSERT_EQ(w->geCompute.text(5, 2), QStringLiteral("8550.00"));

        way.firstToNone(*w);
        const computation::CaseRateRow &second = w->rows[1];
        EXPECT_FALSE(second.applied());
        EXPECT_EQ(second.caption, QStringLiteral("NONE"));
        EXPECT_EQ(second.package.text, QStringLiteral("NONE"));
        EXPECT_EQ(second.amount.text, QStringLiteral("0"));
        EXPECT_EQ(second.pf, QStringLiteral("0"));
        EXPECT_EQ(second.multiplier, 1);
        EXPECT_EQ(second.icdRvs, QString());
        EXPECT_EQ(w->lblPackageAmount, QStringLiteral("0.00"));
        EXPECT_FALSE(w->enabled(QStringLiteral("cmbpackage(1)")));
        EXPECT_TRUE(w->enabled(QStringLiteral("fraCompute(0)")));
        EXPECT_EQ(column(w->geCompute, 2), (QStringList{"0.00", "0.00", "0.00", "0.00", "0.00"}))
            << "no share is left of the case rates taken away";

        w->cmdSave_Click();
        ASSERT_TRUE(w->SavedEntry());
        EXPECT_EQ(stored("PackageID, PackageIDSecondary, SecondMultiplier, SecondICDRVS, SecondICDRVSAmount, "
                         "MedRoomBoard, MedDrug, MedOthers, MedOR"),
                  QStringLiteral("1|1|1||0|0|0|0|0"));
    }
}

// Where the hospital keeps the grid's shares from being brought to the case
// rates' total (module setting 8), the shares of a case rate set back to
// none go with it all the same: the split of none, no share left over.
TEST_P(SecondCaseRate, TheSharesOfACaseRateTakenAwayGoWithItWithoutTheTotalsAdjustment)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMed_ModuleSettings (ModSet_ID, ModSet_Status) VALUES ('8', 1)"));
    auto w = open();
    pick(*w, 0, "14");
    pick(*w, 1, "15");
    ASSERT_EQ(w->geCompute.text(5, 2), QStringLiteral("8550.00"));
    pick(*w, 0, "1");
    EXPECT_EQ(column(w->geCompute, 2), (QStringList{"0.00", "0.00", "0.00", "0.00", "0.00"}));
    w->cmdSave_Click();
    ASSERT_TRUE(w->SavedEntry());
    EXPECT_EQ(stored("PackageID, PackageIDSecondary, MedRoomBoard, MedDrug, MedOthers, MedOR"),
              QStringLiteral("1|1|0|0|0|0"));
}

// The second's NONE removes the second alone: the first's price and its
// split stand, the case types stay closed.
TEST_P(SecondCaseRate, ItsNoneRemovesItAloneAndTheFirstsSplitStands)
{
    auto w = open();
    pick(*w, 0, "14");
    pick(*w, 1, "15");
    ASSERT_EQ(w->geCompute.text(5, 2), QStringLiteral("8550.00"));
    pick(*w, 1, "1");
    EXPECT_FALSE(w->rows[1].applied());
    EXPECT_EQ(w->rows[1].caption, QStringLiteral("NONE"));
    EXPECT_EQ(w->rows[0].packageId.text, QStringLiteral("14"));
    EXPECT_EQ(w->lblPackageAmount, QStringLiteral("6,300.00"));
    EXPECT_EQ(column(w->geCompute, 2), (QStringList{"3150.00", "1890.00", "945.00", "315.00", "6300.00"}))
        << "the first's hospital share split over the charges";
    EXPECT_FALSE(w->enabled(QStringLiteral("fraCompute(0)")));
    EXPECT_TRUE(w->enabled(QStringLiteral("cmbpackage(1)")));
    w->cmdSave_Click();
    ASSERT_TRUE(w->SavedEntry());
    EXPECT_EQ(stored("PackageID, PackageIDSecondary, FirstICDRVSAmount, SecondICDRVSAmount"), QStringLiteral("14|1|6300|0"));
}

// A computation stored with HEMODIALYSIS as its second case rate and none as
// its first opens with the second's list open; Save refuses it as it
// stands, writing nothing, until the clerk removes it by its NONE.
TEST_P(SecondCaseRate, StoredWithoutAFirstItCanBeRemoved)
{
    Saved s;
    s.secondId = "15";
    s.medicare = {540, 0, 1282.5, 427.5};
    saved("1001", s);
    const QString before = stored("*");
    auto w = open();
    EXPECT_EQ(w->rows[1].packageId.text, QStringLiteral("15"));
    EXPECT_EQ(w->rows[1].caption, QStringLiteral("HEMODIALYSIS"));
    EXPECT_TRUE(w->enabled(QStringLiteral("cmbpackage(1)"))) << "the second can be removed";
    EXPECT_FALSE(w->enabled(QStringLiteral("cmdLookPackage(1)"))) << "none is looked up without a first";

    ui_.expectMessage(QStringLiteral("The second case rate HEMODIALYSIS has no first case rate, and a second case rate "
                                     "is paid only beside a first. Choose the first case rate, or NONE as the second; "
                                     "nothing was saved."))
        .withTitle(QStringLiteral("MESSAGE"));
    w->cmdSave_Click();
    ui_.verify();
    EXPECT_FALSE(w->SavedEntry());
    EXPECT_EQ(stored("*"), before) << "nothing written";

    pick(*w, 1, "1");
    EXPECT_FALSE(w->rows[1].applied());
    EXPECT_EQ(w->lblPackageAmount, QStringLiteral("0.00"));
    EXPECT_FALSE(w->enabled(QStringLiteral("cmbpackage(1)"))) << "no second without a first";
    EXPECT_EQ(w->geCompute.text(5, 2), QStringLiteral("0.00"));
    w->cmdSave_Click();
    ASSERT_TRUE(w->SavedEntry());
    EXPECT_EQ(stored("PackageID, PackageIDSecondary, SecondICDRVSAmount, MedRoomBoard, MedDrug, MedOthers, MedOR"),
              QStringLiteral("1|1|0|0|0|0|0"));
}

CLAIMSDESK_ON_BOTH_ENGINES(SecondCaseRate);
