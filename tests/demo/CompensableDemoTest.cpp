// What the demo hospital keeps for the windows over a claim's compensable
// items: the computed claims' items that are not compensable, some already
// distributed, over the charges of their bills, and the thousands of
// medicines of the compensable-medicine viewer.
#include "demo/DemoHospital.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace cd;

namespace {

class CompensableDemoTest : public test::EngineTest {};

} // namespace

TEST_P(CompensableDemoTest, ItemsToDistributeAndMedicinesToView)
{
    demo::DemoOptions o;
    o.seed = 7;
    o.admissions = 300;
    demo::generate(db(), o);
    const auto count = [this](const char *statement) { return db().scalar(QString::fromLatin1(statement)).toInt(); };
    EXPECT_GT(count("SELECT COUNT(DISTINCT IDNum) FROM Medicare.Medic_Compensable"), 50);
    EXPECT_GT(count("SELECT COUNT(DISTINCT IDNum) FROM Medicare.Medic_Compensable WHERE isDistribute = 1"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Medicare.Medic_Compensable c WHERE NOT EXISTS (SELECT 1 FROM "
                    "Medicare.tbMedActual a WHERE a.IDNum = c.IDNum)"),
              0)
        << "computed claims only";
    EXPECT_EQ(count("SELECT COUNT(*) FROM Medicare.Medic_Compensable WHERE Position NOT IN ('2', '3', '4')"), 0);
    // A distributed claim's items list with their bill's charges.
    const QString claim = db().scalar(QStringLiteral("SELECT MIN(IDNum) FROM Medicare.Medic_Compensable "
                                                     "WHERE isDistribute = 1")).toString();
    const db::Recordset items = db().call(QStringLiteral("Medic_GetCompensablePHIC"), {claim, QString(), QStringLiteral("1")});
    ASSERT_GT(items.recordCount(), 0);
    double charges = 0;
    for (int r = 0; r < items.recordCount(); ++r)
        charges += items.valueAt(r, 4).toDouble();
    EXPECT_GT(charges, 0);
    EXPECT_GT(db().call(QStringLiteral("Medicare..Medic_ViewCompensableMed")).recordCount(), 1500);
}

CLAIMSDESK_ON_BOTH_ENGINES(CompensableDemoTest);
