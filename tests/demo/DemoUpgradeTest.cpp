// The demo hospital brought up to date by a later version of the program:
// its bills carry the hospital's claim already, as the computations post it,
// and the upgrade's step that posts it on claims computed before adds none
// twice.
#include "demo/DemoHospital.h"
#include "platform/db/Schema.h"
#include "tests/support/RowTexts.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace cd;

namespace {

class DemoUpgrade : public test::EngineTest {
protected:
    // The demo hospital of 300 admissions, and the hospital-claim lines of
    // its bills.
    QStringList demoLines()
    {
        demo::DemoOptions options;
        options.seed = 7;
        options.admissions = 300;
        demo::generate(db(), options);
        return lines();
    }
    QStringList lines()
    {
        return test::rowTexts(db(), QStringLiteral("SELECT IDNum, Amount FROM Billing.tbBillDailyBill WHERE RevenueID = 'SS' "
                                                   "UNION ALL SELECT IDNum, Amount FROM Billing.tbBillOPDailyOut "
                                                   "WHERE RevenueID = 'SS' ORDER BY 1"));
    }
};

TEST_P(DemoUpgrade, TheHospitalClaimStepAddsNoSecondLineToTheDemo)
{
    const QStringList before = demoLines();
    ASSERT_GT(before.size(), 100);

    // The demo made by the version before the step, and started by this one.
    db().execute(QStringLiteral("DELETE FROM Billing.tbSchemaVersion WHERE Version = 5"));
    EXPECT_EQ(db::Schema::upgrade(db()), 1);
    EXPECT_EQ(lines(), before);
}

// The demo's bills carry the line of exactly the claims whose computation
// posts one, of its amount: none of a claim the member files himself, which
// a save of his computation would take away.
TEST_P(DemoUpgrade, TheBillsCarryTheLinesTheComputationsPost)
{
    const QStringList demo = demoLines();
    ASSERT_GT(demo.size(), 100);
    ASSERT_GT(test::rowTexts(db(), QStringLiteral("SELECT IDNum FROM Medicare.tbMedActual WHERE isPTB = 'N'")).size(), 0)
        << "claims the members file";

    // Every line posted afresh from the computations, by the save's rule.
    db().execute(QStringLiteral("DELETE FROM Billing.tbBillDailyBill WHERE RevenueID = 'SS'"));
    db().execute(QStringLiteral("DELETE FROM Billing.tbBillOPDailyOut WHERE RevenueID = 'SS'"));
    db().execute(QStringLiteral("DELETE FROM Billing.tbSchemaVersion WHERE Version = 5"));
    EXPECT_EQ(db::Schema::upgrade(db()), 1);
    EXPECT_EQ(lines(), demo);
}

CLAIMSDESK_ON_BOTH_ENGINES(DemoUpgrade);

} // namespace
