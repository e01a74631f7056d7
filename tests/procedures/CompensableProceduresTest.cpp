// The server procedures of a claim's compensable items on small fixtures, on
// both engines: the items to distribute by position with their bill's
// charges, the review's work rows with their allowed values by user and
// category or of every user with the HMO flag, the claim's charge rows by
// revenue centre and the items of a centre for the manual allocation, and
// the compensable medicines.
#include "tests/support/RowTexts.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::test;

namespace {

// Seeds a few rows, calls a stored procedure by name and compares what comes back as text, a row's
// cells joined by a bar. The set-up gives each test the same revenue centres and two charge items;
// a test then adds bill lines through line() or writes the claim tables directly, and reads back
// through call(). Lists compared whole pin the order of the rows as well as their values.
class CompensableProcedures : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // PHICCategory comes back below as an item's category or position: 2 for PH, 3 for LB and
        // N for MD, whose category is NULL. The LocationID of PH, 20, also stands in for a bill
        // line that names no location.
        db().execute(QStringLiteral("INSERT INTO Build_File.tbcoRevenueCode (RevenueID, LocationID, ItemName, PHICCategory) "
                                    "VALUES ('PH', '20', 'PHARMACY', '2'), ('LB', '30', 'LABORATORY', '3'), "
                                    "('OR', '40', 'OPERATING ROOM', '4'), ('MD', '60', 'FEES', NULL)"));
        db().execute(QStringLiteral("INSERT INTO Build_File.tbcoChargeItem (ListName, ItemID, Description, "
                                    "Classification, MedType, isSupply) VALUES ('Drugs', 'M1', 'AMOXICILLIN', 'M', '2', 0), "
                                    "('Laboratory', 'L1', 'CBC', 'M', '3', 0)"));
    }
    // A key ending in B goes to the out-patient bill, any other to the daily bill. A location left
    // out is stored as NULL, not as an empty text.
    void line(const char *key, const char *revenue, const char *item, double quantity, double amount,
              const char *location = nullptr)
    {
        // The table name goes into the statement's text because a bound parameter can stand for a
        // value but not for a table; the six values are bound.
        db().execute(QStringLiteral("INSERT INTO %1 (IDNum, RevenueID, ItemID, Quantity, Amount, LocationID) "
                                    "VALUES (?, ?, ?, ?, ?, ?)")
                         .arg(QString::fromLatin1(key).endsWith(u'B') ? QStringLiteral("Billing.tbBillOPDailyOut")
                                                                      : QStringLiteral("Billing.tbBillDailyBill")),
                     {QString::fromLatin1(key), QString::fromLatin1(revenue), QString::fromLatin1(item), quantity, amount,
                      location ? QVariant(QString::fromLatin1(location)) : QVariant()});
    }
    QStringList call(const char *name, const db::Params &args)
    {
        return recordTexts(db().call(QString::fromLatin1(name), args));
    }
};

} // namespace

TEST_P(CompensableProcedures, ItemsToDistribute)
{
    // The two M1 lines are to come back as one item: 2 + 1 = 3 pieces and 300 + 150 = 450.
    line("1001", "PH", "M1", 2, 300);
    line("1001", "PH", "M1", 1, 150);
    line("1001", "LB", "L1", 1, 80);
    // Another claim's line for the same item. Were the sum not held to the claim, M1 would read 12
    // pieces and 1449.
    line("1002", "PH", "M1", 9, 999);
    // X9 is the one row marked compensable, so three of the four remain. L1 has a NULL share, to
    // be read as 0, and O1 has neither a bill line nor a charge item, hence its blank description.
    db().execute(QStringLiteral("INSERT INTO Medicare.Medic_Compensable (IDNum, Code, RevenueID, Position, isCompensable, "
                                "isDistribute, PHICAmount) VALUES ('1001', 'M1', 'PH', '2', 0, 0, 25), "
                                "('1001', 'L1', 'LB', '3', 0, 0, NULL), ('1001', 'X9', 'PH', '2', 1, 0, 0), "
                                "('1001', 'O1', 'OR', '4', 0, 0, 0)"));
    const QStringList all = call("Medic_GetCompensablePHIC", {QStringLiteral("1001"), QString(), QStringLiteral("1")});
    // Stops the test on a wrong count, since the rows are indexed below.
    ASSERT_EQ(all.size(), 3) << "compensable items are not distributed";
    // Revenue, item, description, quantity and charge summed from the bill,
    // the item's number, position, share and type.
    EXPECT_TRUE(all[0].startsWith(QLatin1String("PH|M1|AMOXICILLIN|3|450|"))) << all[0].toStdString();
    // Start and end are matched apart, which leaves the item's number between them open.
    EXPECT_TRUE(all[0].endsWith(QLatin1String("|2|25|"))) << all[0].toStdString();
    EXPECT_TRUE(all[1].startsWith(QLatin1String("LB|L1|CBC|1|80|")));
    EXPECT_TRUE(all[1].endsWith(QLatin1String("|3|0|"))) << "no share yet reads 0";
    EXPECT_TRUE(all[2].startsWith(QLatin1String("OR|O1||0|0|"))) << "an item the bill does not hold charges 0";
    // With 3 in place of the open position the list narrows to L1, the row stored at position 3.
    const QStringList others = call("Medic_GetCompensablePHIC", {QStringLiteral("1001"), QStringLiteral("3"), QStringLiteral("3")});
    ASSERT_EQ(others.size(), 1);
    EXPECT_TRUE(others[0].startsWith(QLatin1String("LB|L1|")));
}

TEST_P(CompensableProcedures, ReviewRowsWithWhatIsAllowed)
{
    // M1 appears once for each user: E1 has allowed nothing yet, E2 has allowed 2 pieces and 50.
    // The HMO column covers NULL, 1 and 0.
    db().execute(QStringLiteral(
        "INSERT INTO Medicare.Medic_DumpCompensable (IDNum, UserID, RevenueID, Code, LocationID, Quantity, amount, "
        "QtyAllowed, AmountAllowed, isHMO) VALUES "
        "('1001', 'E1', 'PH', 'M1', '20', 4, 100, NULL, NULL, NULL), "
        "('1001', 'E1', 'LB', 'L1', '30', 1, 50, 1, 40, 1), "
        "('1001', 'E2', 'PH', 'M1', '20', 4, 100, 2, 50, 0)"));
    db().execute(QStringLiteral("UPDATE Medicare.Medic_DumpCompensable SET RefNum = 'S1' WHERE Code = 'L1'"));
    // Category 0 keeps both of E1's rows. The NULL allowance of M1 falls back to its full quantity
    // and amount, 4 and 100, while L1 shows the stored 1 and 40.
    EXPECT_EQ(call("Medicare..Medic_LoadCompensable", {QStringLiteral("1001"), QStringLiteral("E1"), QStringLiteral("0")}),
              (QStringList{"LB|L1|CBC|1|50|3|1|40|30|S1", "PH|M1|AMOXICILLIN|4|100|2|4|100|20|"}))
        << "nothing allowed yet: the charge; the slip last";
    EXPECT_EQ(call("Medicare..Medic_LoadCompensable", {QStringLiteral("1001"), QStringLiteral("E1"), QStringLiteral("2")}),
              QStringList{"PH|M1|AMOXICILLIN|4|100|2|4|100|20|"});
    // E1 has no item of category 1. In the call after this one, with the claim alone, the last
    // column holds the HMO flag instead of the slip, and a NULL flag reads N.
    EXPECT_TRUE(call("Medicare..Medic_LoadCompensable", {QStringLiteral("1001"), QStringLiteral("E1"), QStringLiteral("1")})
                    .isEmpty());
    // Every user's rows, with the HMO flag.
    EXPECT_EQ(call("Medicare..Medic_LoadCompensable", {QStringLiteral("1001")}),
              (QStringList{"LB|L1|CBC|1|50|3|1|40|30|Y", "PH|M1|AMOXICILLIN|4|100|2|4|100|20|N",
                           "PH|M1|AMOXICILLIN|4|100|2|2|50|20|N"}));
}

TEST_P(CompensableProcedures, ChargeRowsAndTheItemsOfACentre)
{
    // M1 is billed at two locations. At 21 the -40 line is a discount: the charge is 200 - 40 =
    // 160, the charge before discounts stays 200 and the discount column turns True. At 20 both
    // charges are 300.
    line("1001", "PH", "M1", 2, 300, "20");
    line("1001", "PH", "M1", 1, 200, "21");
    line("1001", "PH", "M1", 1, -40, "21");
    line("1001", "PH", "M2", 1, 90);
    line("1001", "MD", "D1", 1, 5000);
    db().call(QStringLiteral("Medicare..Medic_LoadDumpTable"), {QStringLiteral("1001")});
    // The second run must replace the first one's rows, not add to them.
    db().call(QStringLiteral("Medicare..Medic_LoadDumpTable"), {QStringLiteral("1001")});
    EXPECT_EQ(rowTexts(db(), QStringLiteral("SELECT RevenueID, Code, Position FROM Medicare.medic_dumptable "
                                            "ORDER BY RevenueID, Code")),
              (QStringList{"MD|D1|N", "PH|M1|2", "PH|M2|2"}))
        << "made afresh, one row per item";
    // The 60 was entered by E2 but must show for E1 too. The 7 has the same item and location
    // under another centre, LB, and must not be added to it.
    db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpCompensable (IDNum, UserID, RevenueID, Code, LocationID, "
                                "amount) VALUES ('1001', 'E2', 'PH', 'M1', '21', 60), ('1001', 'E2', 'LB', 'M1', '21', 7)"));
    // The marker, item, description, allocation (of any user, at this
    // centre and location), location, charge, charge before discounts, an
    // unused column, the senior toggle and the bill's discount.
    EXPECT_EQ(call("Medicare..Medic_GetLoadRev", {QStringLiteral("1001"), QStringLiteral("E1"), QStringLiteral("PH"),
                                                  QStringLiteral("11")}),
              (QStringList{"|M2||0|20|90|90||False|False", "|M1|AMOXICILLIN|0|20|300|300||False|False",
                           "|M1|AMOXICILLIN|60|21|160|200||False|True"}));
}

TEST_P(CompensableProcedures, CompensableMedicines)
{
    db().execute(QStringLiteral("UPDATE Build_File.tbcoChargeItem SET GenericName = 'AMOXICILLIN TRIHYDRATE' "
                                "WHERE ItemID = 'M1'"));
    // Each new row tries one condition: M2 fails by its classification N, S1 is a supply, and M3
    // has a NULL supply flag, which counts as no supply. L1 from the set-up stays out as well.
    db().execute(QStringLiteral("INSERT INTO Build_File.tbcoChargeItem (ListName, ItemID, Description, Classification, "
                                "MedType, isSupply) VALUES ('Drugs', 'M2', 'ALCOHOL', 'N', '2', 0), "
                                "('Drugs', 'S1', 'GLOVES', 'M', '3', 1), ('Drugs', 'M3', 'ASPIRIN', 'M', '2', NULL)"));
    EXPECT_EQ(call("Medicare..Medic_ViewCompensableMed", {}),
              (QStringList{"|M1|AMOXICILLIN|2|AMOXICILLIN TRIHYDRATE", "|M3|ASPIRIN|2|"}));
}

// A TEST_P body runs only once its suite is instantiated, which is done here for both engines.
CLAIMSDESK_ON_BOTH_ENGINES(CompensableProcedures);
