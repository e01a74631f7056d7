/*
 * Inserts rows through db(), calls one of the amount helpers, and compares what it returns or the
 * rows it leaves behind. The two helpers that write, the payment split and the statement deletion,
 * run their successful cases inside a unit that has first noted the rows about to change. Some
 * inputs and results travel through globals() instead of arguments: the site code is set there
 * before a payment total is read, and one lookup leaves a user code there. The AmountLookups cases
 * are parameterized and get their engines from the macro near the end, while PrintValues uses no
 * database and resets the globals itself.
 */
#include "common/AmountLookups.h"
#include "common/Globals.h"
#include "common/RecordMark.h"
#include "common/Sites.h"
#include "platform/db/DbError.h"
#include "tests/common/SharedFixtures.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/ProgramTest.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace cd;
using namespace cd::modTemp;
using cd::test::at;

class AmountLookups : public test::ProgramTest {};

TEST_P(AmountLookups, BilledCaseRateLineOfTheRightBill)
{
    // The stored amounts carry both signs but the expected results are all positive: -1500 gives
    // 1500, -700 gives 700 and 300 stays 300. A lookup that merely negated the sum would fail on
    // the third.
    db().execute(QStringLiteral("INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, Amount) VALUES ('12345', 'CF', -1500)"));
    db().execute(QStringLiteral("INSERT INTO Billing.tbBillOPDailyOut (IDNum, RevenueID, Amount) VALUES "
                                "('12345B', 'CF', -700), ('12345D', 'CF', 300)"));
    EXPECT_DOUBLE_EQ(GetBilledCFAmount(db(), "12345"), 1500.0);
    EXPECT_DOUBLE_EQ(GetBilledCFAmount(db(), "12345B"), 700.0);
    EXPECT_DOUBLE_EQ(GetBilledCFAmount(db(), "12345D"), 300.0) << "a direct filing reads the out-patient bill";
    EXPECT_DOUBLE_EQ(GetBilledCFAmount(db(), "9"), 0.0);
}

TEST_P(AmountLookups, AmountMasks)
{
    // The category ties revenue PH to "2", so type "2" finds the bill line of 1234567.5. Type "3"
    // has no line here and must still give a formatted zero, not an empty text.
    db().execute(QStringLiteral("INSERT INTO Build_File.tbcoRevenueCode (RevenueID, PHICCategory) VALUES ('PH', '2')"));
    db().execute(QStringLiteral("INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, Amount) VALUES ('1', 'PH', 1234567.5)"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedClaim (IDNum, ActualOutside) VALUES ('1', 1234.5), ('2', 0), ('3', NULL)"));
    // The row belongs to E7 while the lookup below is called with E1. The amount is expected all
    // the same, and the user code found replaces the one in the globals.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, UserID, DrugsOutside) VALUES ('1', 'E7', 99.5)"));
    EXPECT_EQ(GetTempActualAmount(db(), "1", "2", "E1"), QStringLiteral("1,234,567.50"));
    EXPECT_EQ(GetTempActualAmount(db(), "1", "3", "E1"), QStringLiteral("0.00"));
    EXPECT_EQ(GetTempActualAmount(db(), "1", "5", "E1"), QStringLiteral("99.50"));
    EXPECT_EQ(globals().gClaimUserID, QStringLiteral("E7")) << "type 5 reads the claim's computation user";
    // This mask differs from the one above: no thousands separator and no leading zero, so 1234.5
    // gives "1234.50" and zero gives ".00". A NULL amount reads like zero, but a claim without a
    // row gives a bare "0".
    EXPECT_EQ(GetActualOutside(db(), "1"), QStringLiteral("1234.50"));
    EXPECT_EQ(GetActualOutside(db(), "2"), QStringLiteral(".00"));
    EXPECT_EQ(GetActualOutside(db(), "3"), QStringLiteral(".00"));
    EXPECT_EQ(GetActualOutside(db(), "4"), QStringLiteral("0"));
}

TEST_P(AmountLookups, PaymentsWithTheirTaxAtEverySite)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPayment (IdNum, ORNumber, Amount, Tax) VALUES "
                                "('1', 'OR1', 1000, 20), ('1', 'OR2', 500, 10)"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, Payment) VALUES ('1', 'D', 250.25), ('1', 'E', NULL)"));
    // The total adds the tax to each payment: (1000 + 20) + (500 + 10) = 1530. The three site
    // codes must agree on it. The key is passed with blanks around it to show that they do not
    // prevent a match.
    const struct { const char *site; double total; } cases[] = {{site::YIR, 1530}, {"", 1530}, {site::KSV, 1530}};
    for (const auto &c : cases) {
        globals().gSiteCode = QString::fromLatin1(c.site);
        EXPECT_DOUBLE_EQ(GetPaymentTotal(db(), " 1 "), c.total) << c.site;
        EXPECT_DOUBLE_EQ(GetPaymentTotal(db(), "2"), 0.0) << c.site;
    }
    // The NULL payment of doctor E must not spoil the sum, so only the 250.25 counts.
    EXPECT_DOUBLE_EQ(GetDoctorsPayment(db(), "1"), 250.25);
    test::admission(db(), "5", "H", "2024-01-01 08:00");
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, AccountNum) VALUES ('6', 'ACC-6')"));
    // Three outcomes are kept apart: an admission without an account number gives an empty text, a
    // filled one gives its number, and a patient with no row gives "0".
    EXPECT_EQ(GetAccountNum(db(), "5"), QString());
    EXPECT_EQ(GetAccountNum(db(), "6"), QStringLiteral("ACC-6"));
    EXPECT_EQ(GetAccountNum(db(), "7"), QStringLiteral("0"));
}

TEST_P(AmountLookups, PaymentSplitAndItsFailure)
{
    // Both rows share claim and receipt number and differ in PaymentOrder, so only the order can
    // tell the split which one to update.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPayment (IdNum, ORNumber, PaymentOrder, Amount) VALUES "
                                "('1', 'OR1', 1, 1000), ('1', 'OR1', 2, 500)"));
    // As the payment save splits it: in the claim's turn, on the payment of
    // that order as its unit measured it (the payment windows' part of one
    // payment, followup::paymentPart, spelled here below its layer).
    bool split = false;
    RecordMark payment = RecordMark::ofClaim(QStringLiteral("1"));
    // The two values fill the placeholders in turn, the claim first and then order 2. The note has
    // to precede the save, which works on the row as measured here.
    payment.note(db(), {QStringLiteral("Medicare.tbMedPayment"),
                        {QStringLiteral("ORNumber"), QStringLiteral("DatePaid"), QStringLiteral("APVNum"),
                         QStringLiteral("Amount"), QStringLiteral("Tax"), QStringLiteral("roomboardamt"),
                         QStringLiteral("drugamt"), QStringLiteral("othersamt"), QStringLiteral("oramt")},
                        QStringLiteral("IdNum = ? AND PaymentOrder = ?"),
                        {QStringLiteral("1"), 2}});
    // The result is carried out through a captured variable because it is checked only after
    // save() has returned.
    payment.save(db(), [&] {
        split = UpdatePaymentRoomDrugOthers(db(), "1", "OR1", 400, 300.5, 200, 100, 20, "03/15/2024", "E1", "2", "APV-9");
    });
    EXPECT_TRUE(split);
    const auto rs = db().query(QStringLiteral("SELECT roomboardamt, drugamt, Tax, DatePaid, APVNum FROM Medicare.tbMedPayment "
                                              "WHERE PaymentOrder = 2"));
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("drugamt")), 300.5);
    EXPECT_EQ(rs.dateTime(QStringLiteral("DatePaid")).date(), QDate(2024, 3, 15));
    EXPECT_EQ(rs.text(QStringLiteral("APVNum")), QStringLiteral("APV-9"));
    EXPECT_TRUE(db().query(QStringLiteral("SELECT APVNum FROM Medicare.tbMedPayment WHERE PaymentOrder = 1"))
                    .isNull(QStringLiteral("APVNum")))
        << "only the payment of that order";

    // The failing path: a date text that cannot be read brings up the error message and returns
    // false. The message is queued before the call, since the box appears during it.
    test::ScriptedUi ui;
    ui.expectMessage("not a date").withTitle("Error").withStyle(ui::Buttons::OK | ui::Icon::Critical);
    EXPECT_FALSE(UpdatePaymentRoomDrugOthers(db(), "1", "OR1", 1, 1, 1, 1, 1, "someday", "E1", "2", ""));
    ui.verify();
}

TEST_P(AmountLookups, StatementOfAccountIsDeletedOnlyWithItsRewrite)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedSOA (IDNum, UserID, Phicamount) VALUES ('1', 'E1', 5000), ('2', 'E1', 10)"));
    // With no transaction open the deletion must refuse by throwing, so a statement cannot be
    // removed apart from the insert that replaces it.
    EXPECT_THROW(DeleteSOA(db(), "1"), std::logic_error) << "outside a save";

    // Each save as the computation's runs it: the claim's statement rows
    // measured in its unit before they are rewritten.
    const auto measured = [this] {
        static_cast<db::Database &>(db()).noteMeasured(
            {QStringLiteral("Medicare.tbMedSOA"), {QStringLiteral("*")}, QStringLiteral("IDNum = ?"), {QStringLiteral("1")}});
    };
    {
        // EXPECT_THROW swallows the database error, so the block ends normally. It is the
        // transaction going out of scope without commit() that undoes the deletion, leaving the
        // count for claim 1 at one.
        db::Transaction save(db());
        measured();
        DeleteSOA(db(), "1");
        EXPECT_THROW(db().execute(QStringLiteral("INSERT INTO Medicare.tbMedSOA (IDNum, NoSuchColumn) VALUES ('1', 1)")),
                     db::DbError)
            << "the rewrite fails";
    }
    const auto count = [this](const char *key) {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedSOA WHERE IDNum = ?"), {key}).toLongLong();
    };
    EXPECT_EQ(count("1"), 1) << "a save that does not commit leaves the old statement";

    {
        db::Transaction save(db());
        measured();
        DeleteSOA(db(), "1");
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedSOA (IDNum, UserID, Phicamount) VALUES ('1', 'E1', 3000)"));
        save.commit();
    }
    // 3000 instead of 5000 shows that the new row took the old one's place. The count for claim 2
    // shows that the deletion was limited to its own claim.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Phicamount FROM Medicare.tbMedSOA WHERE IDNum = '1'")).toDouble(), 3000.0);
    EXPECT_EQ(count("2"), 1);

    test::ScriptedUi ui;
    ui.expectMessage("Previous computation is greater than the amount of this package. It will be automatically deleted. ")
        .withTitle("MESSAGE")
        .withStyle(ui::Buttons::OK | ui::Icon::Information);
    // Only one message is queued for two calls, so the notice must appear for "2" and stay silent
    // for "1".
    SOADeleteNotice("2");
    SOADeleteNotice("1"); // no message
    ui.verify();
}

TEST(PrintValues, BelongToTheClaimTheyWereSetFor)
{
    // No fixture prepares this test, so values left in the globals by an earlier one are cleared
    // here first.
    resetGlobals();
    SetPayTo("100", "Pay to the Doctor");
    SetPayService("100", "Service");
    SetTransDates("100", "03/01/2024, 03/02/2024");
    EXPECT_EQ(PayTo("100"), QStringLiteral("Pay to the Doctor"));
    EXPECT_EQ(PayService("100"), QStringLiteral("Service"));
    EXPECT_EQ(TransDates("100"), QStringLiteral("03/01/2024, 03/02/2024"));
    EXPECT_EQ(PayTo("200"), QString()) << "another claim's print finds none";
    EXPECT_EQ(TransDates("200"), QString());
    // The three values share one owner. Setting a single value for 200 drops all those of 100, so
    // a later print cannot mix texts of two claims.
    SetPayTo("200", "Pay to the Chief");
    EXPECT_EQ(PayService("200"), QString()) << "setting one for another claim forgets the others";
    EXPECT_EQ(PayTo("100"), QString());
}

CLAIMSDESK_ON_BOTH_ENGINES(AmountLookups);
