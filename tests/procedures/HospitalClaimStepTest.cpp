// The upgrade's step that posts the hospital's claim on the bills of claims
// computed before the computation's save posted it: once per claim without
// one, by the save's rule.
#include "platform/db/DbError.h"
#include "platform/db/Schema.h"
#include "tests/support/RowTexts.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <algorithm>

using namespace cd;

namespace {

db::SchemaStep postingStep()
{
    const auto steps = db::Schema::steps();
    const auto it = std::find_if(steps.begin(), steps.end(),
                                 [](const db::SchemaStep &s) { return s.name.endsWith(u"_post_hospital_claims"); });
    EXPECT_NE(it, steps.end());
    return it == steps.end() ? db::SchemaStep{} : *it;
}

class HospitalClaimStep : public test::EngineTest {
protected:
    void TearDown() override
    {
        // The step is recorded again whatever the case did.
        db::Schema::upgrade(db(), {}, {step()});
        EngineTest::TearDown();
    }

    static db::SchemaStep step() { return postingStep(); }
    // A database from before the step: the step not recorded.
    void beforeTheStep()
    {
        const db::SchemaStep s = step();
        db().execute(QStringLiteral("DELETE FROM %1.tbSchemaVersion WHERE Version = ?").arg(s.database), {s.version});
    }
    // The program's start on the database: scripts and steps.
    int start() { return db::Schema::upgrade(db()); }

    void computed(const char *id, const QVariant &isPTB, double room, double drugs, double others = 0, double operation = 0)
    {
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, isPTB, MedRoomBoard, MedDrug, MedOthers, "
                                    "MedOR) VALUES (?, ?, ?, ?, ?, ?)"),
                     {QString::fromLatin1(id), isPTB, room, drugs, others, operation});
    }
    void billLine(const char *table, const char *id, const char *revenue, double amount)
    {
        db().execute(QStringLiteral("INSERT INTO Billing.%1 (IDNum, RevenueID, Quantity, Amount) VALUES (?, ?, 1, ?)")
                         .arg(QLatin1String(table)),
                     {QString::fromLatin1(id), QString::fromLatin1(revenue), amount});
    }
    // Every hospital-claim line: "table|claim|amount", in order.
    QStringList claimLines()
    {
        QStringList lines;
        for (const char *table : {"tbBillDailyBill", "tbBillOPDailyOut"})
            for (const QString &line :
                 test::rowTexts(db(), QStringLiteral("SELECT IDNum, Amount FROM Billing.%1 WHERE RevenueID = 'SS' "
                                                     "ORDER BY IDNum, Amount")
                                          .arg(QLatin1String(table))))
                lines << QLatin1String(table) + u'|' + line;
        return lines;
    }
};

TEST_P(HospitalClaimStep, EachComputedClaimWithoutALineGetsItOnceByTheSavesRule)
{
    computed("1001", QStringLiteral("Y"), 6000, 2500, 1200.5, 300); // the hospital files: its share
    computed("2001B", QVariant(), 0, 1500);                         // a visit, no choice stored
    computed("1002", QStringLiteral("N"), 6000, 2500);              // the member files: none
    computed("1003", QStringLiteral("Y"), 0, 0);                    // nothing claimed: none
    computed("1004", QStringLiteral("Y"), 9000, 0);                 // posted since by a save: left as it is
    billLine("tbBillDailyBill", "1004", "SS", 7000);
    computed("3001D", QStringLiteral("Y"), 4000, 0); // a direct filing's claim is its claim form's charges
    // A purged claim has no computation left; its bill stays.
    billLine("tbBillDailyBill", "1005", "RB", 2000);
    billLine("tbBillDailyBill", "1001", "RB", 6000);
    beforeTheStep();

    EXPECT_EQ(start(), 1);
    const QStringList once{"tbBillDailyBill|1001|10000.5", "tbBillDailyBill|1004|7000", "tbBillOPDailyOut|2001B|1500"};
    EXPECT_EQ(claimLines(), once);
    EXPECT_EQ(test::rowTexts(db(), "SELECT Quantity FROM Billing.tbBillDailyBill WHERE IDNum = '1001' AND RevenueID = 'SS'"),
              QStringList{"1"});

    // A second start runs nothing; nor would the step add a line if run again.
    EXPECT_EQ(start(), 0);
    EXPECT_EQ(claimLines(), once);
    beforeTheStep();
    EXPECT_EQ(start(), 1);
    EXPECT_EQ(claimLines(), once);
}

TEST(HospitalClaimStepNumber, SharesBillingsNumbersWithItsScripts)
{
    const db::SchemaStep step = postingStep();
    EXPECT_EQ(step.name, QStringLiteral("0005_post_hospital_claims"));
    EXPECT_EQ(step.database, QStringLiteral("Billing"));
    std::vector<db::SchemaScript> billing;
    for (const db::SchemaScript &s : db::Schema::scripts())
        if (s.database == step.database)
            billing.push_back(s);
    test::FreshDatabase fresh(db::Engine::SQLite);
    EXPECT_NO_THROW(db::Schema::upgrade(fresh.db(), billing, db::Schema::steps()));
    // A script of the same number would be refused before anything ran.
    billing.push_back({step.database, step.version, "0005_clash.sql", "SELECT 1;"});
    EXPECT_THROW(db::Schema::upgrade(fresh.db(), billing, db::Schema::steps()), db::DbError);
}

CLAIMSDESK_ON_BOTH_ENGINES(HospitalClaimStep);

} // namespace
