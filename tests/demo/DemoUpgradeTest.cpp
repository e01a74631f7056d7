// The demo hospital brought up to date by a later version of the program:
// its bills carry the hospital's claim already, and the upgrade's step that
// posts it on claims computed before adds none twice.
#include "demo/DemoHospital.h"
#include "platform/db/Schema.h"
#include "tests/support/RowTexts.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace cd;

namespace {

class DemoUpgrade : public test::EngineTest {};

TEST_P(DemoUpgrade, TheHospitalClaimStepAddsNoSecondLineToTheDemo)
{
    demo::DemoOptions options;
    options.seed = 7;
    options.admissions = 300;
    demo::generate(db(), options);
    const QString lines = QStringLiteral(
        "SELECT IDNum, Amount FROM Billing.tbBillDailyBill WHERE RevenueID = 'SS' UNION ALL "
        "SELECT IDNum, Amount FROM Billing.tbBillOPDailyOut WHERE RevenueID = 'SS' ORDER BY 1");
    const QStringList before = test::rowTexts(db(), lines);
    ASSERT_GT(before.size(), 100);

    // The demo made by the version before the step, and started by this one.
    db().execute(QStringLiteral("DELETE FROM Billing.tbSchemaVersion WHERE Version = 5"));
    EXPECT_EQ(db::Schema::upgrade(db()), 1);
    EXPECT_EQ(test::rowTexts(db(), lines), before);
}

CLAIMSDESK_ON_BOTH_ENGINES(DemoUpgrade);

} // namespace
