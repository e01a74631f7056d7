// The follow-up procedures on small fixtures, and the payment save that both
// payment windows run: insert, edit, a further payment under one receipt,
// a receipt used up, every payment of a day moved to a receipt, YIR's own
// insert; a failure at any statement writing nothing; two workstations
// saving one claim at once making one payment. On both engines.
#include "common/AmountLookups.h"
#include "common/BillingLookups.h"
#include "common/Globals.h"
#include "common/Sites.h"
#include "followup/PaymentData.h"
#include "followup/PaymentSave.h"
#include "followup/PaymentsOfDay.h"
#include "platform/components/ClaimRecord.h"
#include "platform/db/DbError.h"
#include "tests/followup/PaymentFixtures.h"
#include "tests/support/Clerk.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/WaitedFor.h"

#include <atomic>
#include <exception>
#include <future>
#include <thread>

using namespace cd;
using namespace cd::test;
using followup::Currency;

namespace {

Currency money(const char *text)
{
    return *Currency::fromDecimalText(QString::fromLatin1(text));
}

// The claim's payments as "receipt/order/amount/tax", by order.
QStringList paymentsOf(db::Database &db, const QString &idNum)
{
    QStringList out;
    db::Recordset rs = db.query(QStringLiteral("SELECT ORNumber, PaymentOrder, Amount, Tax FROM Medicare.tbMedPayment "
                                               "WHERE IdNum = ? ORDER BY PaymentOrder"),
                                {idNum});
    for (; !rs.eof(); rs.moveNext())
        out << QStringLiteral("%1/%2/%3/%4")
                   .arg(rs.text(QStringLiteral("ORNumber")), rs.text(QStringLiteral("PaymentOrder")),
                        rs.text(QStringLiteral("Amount")), rs.text(QStringLiteral("Tax")));
    return out;
}

// The claim's payments whole, "receipt/order/amount/tax/room/drugs/APV",
// sorted: a payment without an order sorts where its engine puts it.
QStringList wholePaymentsOf(db::Database &db, const QString &idNum)
{
    QStringList out;
    db::Recordset rs = db.query(QStringLiteral("SELECT ORNumber, PaymentOrder, Amount, Tax, roomboardamt, drugamt, APVNum "
                                               "FROM Medicare.tbMedPayment WHERE IdNum = ?"),
                                {idNum});
    for (; !rs.eof(); rs.moveNext()) {
        QStringList row;
        for (int c = 0; c < rs.fieldCount(); ++c)
            row << db::Recordset::toText(rs.value(c));
        out << row.join(u'/');
    }
    out.sort();
    return out;
}

// Claim 7701 beside the claims a case works on, paid under a receipt of its
// own on another day: a write beyond the claim under test picks its rows.
void neighbourClaim(db::Database &db)
{
    claim(db, QStringLiteral("7701"), QStringLiteral("SY"), QStringLiteral("ANA"));
    payment(db, QStringLiteral("7701"), QStringLiteral("OR0149999"), 1, "1200", "0", QDate(2024, 2, 15));
}

class PaymentProcedures : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        neighbourClaim(db());
    }
    // Runs a write as the window that reaches it does: in the claim's turn,
    // the rows its window noted (`parts`, by the window's own part
    // functions) measured as they stand.
    template <typename Write>
    void asItsWindow(const char *idNum, std::vector<RecordPart> parts, Write &&write)
    {
        RecordMark mark = RecordMark::ofClaim(QString::fromLatin1(idNum).trimmed());
        for (RecordPart &part : parts)
            mark.note(db(), std::move(part));
        mark.save(db(), std::forward<Write>(write));
    }
};

TEST_P(PaymentProcedures, DeleteRemovesThePaymentOfItsOrderOnly)
{
    claim(db(), "1001");
    payment(db(), "1001", "OR0150001", 1, "4900", "100", march(4));
    payment(db(), "1001", "OR0150001", 2, "4900", "100", march(4));
    payment(db(), "1002", "OR0150001", 1, "3000", "0", march(4));
    asItsWindow("1001", {followup::claimPaymentsPart("1001")},
                [&] { followup::deletePayment(db(), "1001", "OR0150001", 2); });
    EXPECT_EQ(paymentsOf(db(), "1001"), QStringList{"OR0150001/1/4900/100"}) << "the other payment of the receipt stays";
    // Without an order, the one payment of the claim under the receipt that
    // has none.
    payment(db(), "1001", "OR0150001", QVariant(), "100", "0", march(4));
    asItsWindow("1001", {followup::claimPaymentsPart("1001")},
                [&] { db().call("Medicare..Medic_DeletePayments", {" 1001 ", "OR0150001"}); });
    EXPECT_EQ(paymentsOf(db(), "1001"), QStringList{"OR0150001/1/4900/100"});
    EXPECT_EQ(paymentsOf(db(), "1002"), QStringList{"OR0150001/1/3000/0"});
}

// A payment without an order is removed alone, not with the claim's other
// payments under the receipt; two without one cannot be told apart, and
// neither is removed. A payment of order 0 is that payment, not one without
// an order beside it, and the other way round.
TEST_P(PaymentProcedures, DeleteOfAPaymentWithoutAnOrderRemovesThatOneOnly)
{
    claim(db(), "1001");
    payment(db(), "1001", "OR0150001", QVariant(), "100", "0", march(4));
    payment(db(), "1001", "OR0150001", 2, "200", "0", march(4));
    asItsWindow("1001", {followup::claimPaymentsPart("1001")},
                [&] { followup::deletePayment(db(), " 1001 ", "OR0150001", std::nullopt); });
    EXPECT_EQ(paymentsOf(db(), "1001"), QStringList{"OR0150001/2/200/0"});

    payment(db(), "1001", "OR0150001", QVariant(), "100", "0", march(4));
    payment(db(), "1001", "OR0150001", 0, "300", "0", march(4));
    asItsWindow("1001", {followup::listedPaymentPart("1001", "OR0150001", 0)},
                [&] { followup::deletePayment(db(), "1001", "OR0150001", 0); });
    EXPECT_EQ(wholePaymentsOf(db(), "1001"), (QStringList{"OR0150001//100/0/100/0/APV-1", "OR0150001/2/200/0/200/0/APV-1"}));
    payment(db(), "1001", "OR0150001", 0, "300", "0", march(4));
    asItsWindow("1001", {followup::listedPaymentPart("1001", "OR0150001", std::nullopt)},
                [&] { db().call("Medicare..Medic_DeletePayments", {"1001", "OR0150001", ""}); });
    EXPECT_EQ(wholePaymentsOf(db(), "1001"), (QStringList{"OR0150001/0/300/0/300/0/APV-1", "OR0150001/2/200/0/200/0/APV-1"}));
    db().execute("DELETE FROM Medicare.tbMedPayment WHERE IdNum = '1001' AND PaymentOrder = 0");

    payment(db(), "1001", "OR0150001", QVariant(), "100", "0", march(4));
    payment(db(), "1001", "OR0150001", QVariant(), "300", "0", march(4));
    try {
        asItsWindow("1001", {followup::claimPaymentsPart("1001")},
                    [&] { followup::deletePayment(db(), "1001", "OR0150001", std::nullopt); });
        ADD_FAILURE() << "deleted";
    } catch (const RecordChanged &refused) {
        // Shown as every refusal is, in the clerk's words.
        EXPECT_EQ(refused.text(), QStringLiteral("Claim 1001 has more than one payment without an order under receipt "
                                                 "OR0150001, and they cannot be told apart: none of them can be changed "
                                                 "or deleted here. Nothing was deleted."));
    }
    EXPECT_EQ(paymentsOf(db(), "1001").size(), 3);
}

TEST_P(PaymentProcedures, UsedReceiptGivesItsLatestDayAsADateAndItsNumberAsStored)
{
    payment(db(), "1001", "OR0150001", 1, "4900", "100", march(4));
    db().execute("INSERT INTO Medicare.tbMedPayment (IdNum, ORNumber, PaymentOrder, DatePaid, Amount) VALUES (?, ?, 1, ?, ?)",
                 {"1002", "OR0150001", QDateTime(march(20), QTime(14, 30)), amount("100")});
    for (const char *typed : {"OR0150001", "0150001", " OR0150001 "}) {
        const auto used = followup::usedReceipt(db(), QString::fromLatin1(typed));
        ASSERT_TRUE(used) << typed;
        EXPECT_EQ(used->orNumber, QStringLiteral("OR0150001"));
        EXPECT_EQ(used->datePaid, QDateTime(march(20), QTime(0, 0))) << "the latest day, as a date";
    }
    EXPECT_FALSE(followup::usedReceipt(db(), "OR0150002"));
    EXPECT_FALSE(followup::usedReceipt(db(), "  "));
}

TEST_P(PaymentProcedures, ReceiptListHasEveryPaymentOfTheReceiptWithItsClaimStatusAndOrder)
{
    claim(db(), "1001", "DELA CRUZ", "JUAN");
    claim(db(), "1002", "O'NEIL", "ANA");
    claim(db(), "1003", "REYES", "JOSE");
    chargesTable(db(), "1001", "6000", "3000", "1000", "0");    // claims 10000
    chargesTable(db(), "1002", "2000", "1000", "0", "0");       // claims 3000
    chargesTable(db(), "1003", "1000", "0", "0", "0");          // claims 1000
    payment(db(), "1001", "OR0150001", 1, "9800", "200", march(4)); // with its tax, the whole claim
    payment(db(), "1002", "OR0150001", 2, "2000", "0", march(6)); // another day, its second payment
    payment(db(), "1002", "OR0140000", 1, "500", "0", march(1));
    payment(db(), "1003", "OR0150001", 1, "1500", "0", march(4));
    payment(db(), "1004", "OR0150009", 1, "50", "0", march(4));
    const db::Recordset rs = followup::receiptPayments(db(), "OR0150001", march(4));
    ASSERT_EQ(rs.fieldCount(), 8);
    QStringList rows;
    for (const db::Row &row : rs.rows()) {
        QStringList cells;
        for (const QVariant &v : row)
            cells << db::Recordset::toText(v);
        rows << cells.join(u'|');
    }
    EXPECT_EQ(rows, (QStringList{
                        "1001|DELA CRUZ, JUAN S|03/01/2024-03/05/2024|03/04/2024|9800|10000|Fully Paid|1",
                        "1003|REYES, JOSE S|03/01/2024-03/05/2024|03/04/2024|1500|1000|Over Paid|1",
                        "1002|O'NEIL, ANA S|03/01/2024-03/05/2024|03/06/2024|2000|3000|Under Paid|2",
                    }));
    EXPECT_EQ(followup::receiptApplied(db(), "OR0150001"), money("13300"));
    EXPECT_EQ(followup::receiptApplied(db(), "OR0150001", followup::ReceiptLeftOut::payment("1002", 2)), money("11300"));
}

// What a receipt has paid out, claim by claim, each centavo once: a package
// claim's payment that counted its doctors' payments under the receipt
// beyond its split holds them; what no payment of the claim counted the
// receipt paid beside its payments; a claim without a package counts none
// in its payments. Each reading's exclusion: one payment (with what it
// counted), or the doctors' payments a new payment will hold.
TEST_P(PaymentProcedures, AReceiptHasPaidEachCentavoOnceWhateverItsBalanceLeavesOut)
{
    auto paid = [this](const char *idNum, const char *receipt, int order, const char *net, const char *room,
                       const char *tax) {
        db().execute("INSERT INTO Medicare.tbMedPayment (IdNum, ORNumber, PaymentOrder, Amount, Tax, roomboardamt) "
                     "VALUES (?, ?, ?, ?, ?, ?)",
                     {idNum, receipt, order, amount(net), amount(tax), room ? amount(room) : QVariant()});
    };
    const QString r = QStringLiteral("OR0150001");
    // 6000 less 120, and the doctors' 500 under the receipt: 6380.
    computation(db(), "1001", "6000", "0", "0", "0", QStringLiteral("31"));
    paid("1001", "OR0150001", 1, "6380", "6000", "120");
    doctorPaid(db(), "1001", "D1", "300", "300", r);
    doctorPaid(db(), "1001", "D2", "200", "200", r);
    paid("1001", "OR0150002", 2, "700", "700", "0"); // another receipt's
    doctorPaid(db(), "1001", "D3", "900", "900", QStringLiteral("OR0150002"));
    // 200 of its doctors' 500 counted; 300 paid beside: 1480.
    computation(db(), "1002", "1000", "0", "0", "0", QStringLiteral("31"));
    paid("1002", "OR0150001", 1, "1180", "1000", "20");
    doctorPaid(db(), "1002", "D1", "500", "500", r);
    // Without a split, and without a package: 100 and its doctor's 20.
    paid("1003", "OR0150001", 1, "100", nullptr, "5");
    doctorPaid(db(), "1003", "D1", "20", "20", r);
    // Only a doctor paid under the receipt: 50.
    doctorPaid(db(), "1004", "D1", "50", "50", r);
    // 300 beyond its split that is no doctor's, without a package: 1500.
    computation(db(), "1005", "1000", "0", "0", "0");
    paid("1005", "OR0150001", 1, "1300", "1000", "0");
    doctorPaid(db(), "1005", "D1", "200", "200", r);
    // A package claim's doctors paid under the receipt before its payment: 400.
    computation(db(), "1007", "1000", "0", "0", "0", QStringLiteral("31"));
    doctorPaid(db(), "1007", "D1", "400", "400", r);
    // A receipt of one claim's payment of 100, tax 5, and its doctor's 20.
    paid("1008", "OR0150003", 1, "100", nullptr, "5");
    doctorPaid(db(), "1008", "D1", "20", "20", QStringLiteral("OR0150003"));

    using Left = followup::ReceiptLeftOut;
    const struct {
        const char *what;
        const char *receipt;
        Left leftOut;
        const char *applied;
    } cases[] = {
        {"nothing left out", "OR0150001", {}, "9930"},
        {"the receipt typed with blanks", " OR0150001 ", {}, "9930"},
        {"a payment that held its doctors", "OR0150001", Left::payment(" 1001 ", 1), "3550"},
        {"a payment that held some", "OR0150001", Left::payment("1002", 1), "8750"},
        {"a payment without a package", "OR0150001", Left::payment("1003", 1), "9830"},
        {"a payment of another order", "OR0150001", Left::payment("1001", 2), "9930"},
        {"a new payment holding its doctors", "OR0150001", Left::heldByNewPayment("1007", money("400")), "9530"},
        {"a new payment holding some", "OR0150001", Left::heldByNewPayment("1007", money("150")), "9780"},
        {"a new payment holding none", "OR0150001", Left::heldByNewPayment("1007", Currency()), "9930"},
        {"a new payment without a package", "OR0150001", Left::heldByNewPayment("1005", money("200")), "9930"},
        {"one claim's receipt", "OR0150003", {}, "120"},
        {"a receipt nothing paid", "OR0150009", {}, "0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(followup::receiptApplied(db(), QString::fromLatin1(c.receipt), c.leftOut), money(c.applied)) << c.what;
}

TEST_P(PaymentProcedures, InsertTakesTheClaimsNextOrderAndTheIndexRefusesATakenOne)
{
    payment(db(), "1001", "OR1", 1, "100", "0", march(4));
    payment(db(), "1001", "OR2", 3, "100", "0", march(4));
    payment(db(), "1002", "OR1", 7, "100", "0", march(4));
    const db::Recordset added =
        db().call("Medicare..Medic_InsertPayment", {"1001", "9800", "03/04/2024", "OR3", "E001", " 200.00"});
    EXPECT_EQ(added.integer("PaymentOrder"), 4);
    EXPECT_EQ(ClaimRecord::PaymentsObject::insertPayment(db(), "1003", money("50"), march(4), "OR3", std::nullopt), 1);
    EXPECT_EQ(paymentsOf(db(), "1001").last(), QStringLiteral("OR3/4/9800/200"));
    EXPECT_EQ(paymentsOf(db(), "1003"), QStringList{"OR3/1/50/"});
    EXPECT_THROW(payment(db(), "1001", "OR9", 4, "1", "0", march(4)), db::DbError);
    EXPECT_THROW(db().call("Medic_InsertPayment", {"1001", "1", "", "OR3", "E001", ""}), db::DbError) << "no day";
}

TEST_P(PaymentProcedures, EditChangesThePaymentOfItsOrderAndReceipt)
{
    payment(db(), "1001", "OR1", 1, "4900", "100", march(4));
    payment(db(), "1001", "OR1", 2, "4900", "100", march(4));
    asItsWindow("1001", {followup::paymentPart("1001", "OR1", 2)},
                [&] { db().call("Medicare..Medic_EditPayment", {"1001", "5000", "03/06/2024", "OR2", "OR1", "E001", "2"}); });
    EXPECT_EQ(paymentsOf(db(), "1001"), (QStringList{"OR1/1/4900/100", "OR2/2/5000/100"}));
    EXPECT_EQ(db().scalar("SELECT DatePaid FROM Medicare.tbMedPayment WHERE PaymentOrder = 2").toDateTime().date(), march(6));
    // YIR's tax as typed, as an eighth argument.
    asItsWindow("1001", {followup::paymentPart("1001", "OR1", 1)}, [&] {
        db().call("Medicare..Medic_EditPayment", {"1001", "4800", "03/06/2024", "OR1", "OR1", "E001", "1", "96.00"});
    });
    EXPECT_EQ(paymentsOf(db(), "1001").first(), QStringLiteral("OR1/1/4800/96"));
    // A payment that is not there is an error, not a silent nothing.
    EXPECT_THROW(asItsWindow("1001", {followup::paymentPart("1001", "OR9", 1)},
                             [&] { db().call("Medic_EditPayment", {"1001", "1", "03/06/2024", "OR1", "OR9", "E001", "1"}); }),
                 db::DbError);
    EXPECT_THROW(asItsWindow("1001", {followup::paymentPart("1001", "", std::nullopt)},
                             [&] { db().call("Medic_EditPayment", {"1001", "1", "03/06/2024", "OR1", "", "E001", ""}); }),
                 db::DbError);
}

// A payment stored without an order (as rows of earlier versions are) is
// the claim's one payment without one under its receipt: its edit and its
// split write that row only, its amount, split, tax and voucher alike. A
// payment of order 0 is that payment, never one without an order, and the
// other way round. A write that finds no such payment, or two it cannot
// tell apart, is refused in words and writes nothing.
TEST_P(PaymentProcedures, APaymentWithoutAnOrderIsWrittenAloneOrRefused)
{
    const QString apart = QStringLiteral("Claim 1001 has more than one payment without an order under receipt OR1: "
                                         "they cannot be told apart. Nothing was saved.");
    const QString editNotThere = QStringLiteral("The payment of claim 1001 to change is not there.");
    const QString splitNotThere =
        QStringLiteral("The payment of claim 1001 under receipt OR1 to split is not there. Nothing was saved.");
    const db::Params edit{"1001", "750", "03/06/2024", "OR1", "OR1", "E001", ""};
    const db::Params split{"1001", "OR1", 600, 50, 0, 0, 14, "03/06/2024", "E001", "", "APV-9"};
    const auto with = [](db::Params args, int i, const QVariant &value) {
        args[static_cast<size_t>(i)] = value;
        return args;
    };
    const QStringList asStored{"OR1//700/0/700/0/APV-1", "OR1/2/300/0/300/0/APV-1"};
    const QString zeroAsStored = QStringLiteral("OR1/0/100/0/100/0/APV-1");
    const QVariant none, zero(0);
    const struct {
        const char *what;
        const char *procedure;
        db::Params args;
        std::optional<QVariant> third; // the order of a third payment of 100 under OR1 (null: none)
        QString refusal;               // empty: written
        QStringList after;
    } cases[] = {
        {"edit, no order", "Medic_EditPayment", edit, {}, {}, {"OR1//750/0/700/0/APV-1", asStored[1]}},
        {"edit, no order given", "Medic_EditPayment", with(edit, 6, QVariant()), {}, {},
         {"OR1//750/0/700/0/APV-1", asStored[1]}},
        {"edit, no order beside one of order 0", "Medic_EditPayment", edit, zero, {},
         {"OR1//750/0/700/0/APV-1", zeroAsStored, asStored[1]}},
        {"edit, order 0 beside one without", "Medic_EditPayment", with(edit, 6, "0"), zero, {},
         {asStored[0], "OR1/0/750/0/100/0/APV-1", asStored[1]}},
        {"edit, order 0 where there is none", "Medic_EditPayment", with(edit, 6, "0"), {}, editNotThere, {}},
        {"edit, moved to another receipt", "Medic_EditPayment", with(edit, 3, "OR2"), {}, {},
         {asStored[1], "OR2//750/0/700/0/APV-1"}},
        {"edit, two without an order", "Medic_EditPayment", edit, none, apart, {}},
        {"split, no order", "Medic_UpdatePaymentRoomDrugOthers", split, {}, {},
         {"OR1//700/14/600/50/APV-9", asStored[1]}},
        {"split, no order beside one of order 0", "Medic_UpdatePaymentRoomDrugOthers", split, zero, {},
         {"OR1//700/14/600/50/APV-9", zeroAsStored, asStored[1]}},
        {"split, order 0 beside one without", "Medic_UpdatePaymentRoomDrugOthers", with(split, 9, "0"), zero, {},
         {asStored[0], "OR1/0/100/14/600/50/APV-9", asStored[1]}},
        {"split, order 0 where there is none", "Medic_UpdatePaymentRoomDrugOthers", with(split, 9, "0"), {},
         splitNotThere, {}},
        {"split, of its order", "Medic_UpdatePaymentRoomDrugOthers", with(split, 9, "2"), {}, {},
         {asStored[0], "OR1/2/300/14/600/50/APV-9"}},
        {"split, two without an order", "Medic_UpdatePaymentRoomDrugOthers", split, none, apart, {}},
        {"split, of an order not there", "Medic_UpdatePaymentRoomDrugOthers", with(split, 9, "5"), {}, splitNotThere,
         {}},
        {"split, none without an order under the receipt", "Medic_UpdatePaymentRoomDrugOthers", with(split, 1, "OR3"),
         {}, QStringLiteral("The payment of claim 1001 under receipt OR3 to split is not there. Nothing was saved."),
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        db().execute("DELETE FROM Medicare.tbMedPayment WHERE IdNum <> '7701'");
        payment(db(), "1001", "OR1", QVariant(), "700", "0", march(4));
        payment(db(), "1001", "OR1", 2, "300", "0", march(4));
        if (c.third)
            payment(db(), "1001", "OR1", *c.third, "100", "0", march(4));
        const QStringList before = wholePaymentsOf(db(), "1001");
        // As the payment windows write it: the payment they show measured,
        // as it was noted (its order, else the one without under its receipt).
        const auto write = [&] {
            const QString receipt = db::Recordset::toText(c.args[1]);
            const PaymentOrder order =
                paymentOrderOf(db::Recordset::toText(c.args[QByteArray(c.procedure).contains("Edit") ? 6 : 9]));
            const QString from = QByteArray(c.procedure).contains("Edit") ? db::Recordset::toText(c.args[4]) : receipt;
            asItsWindow("1001", {followup::paymentPart("1001", from, order)},
                        [&] { db().call(QString::fromLatin1(c.procedure), c.args); });
        };
        if (c.refusal.isEmpty()) {
            write();
            EXPECT_EQ(wholePaymentsOf(db(), "1001"), c.after);
        } else {
            try {
                write();
                ADD_FAILURE() << "not refused";
            } catch (const db::DbError &e) {
                EXPECT_EQ(e.message(), c.refusal);
            }
            EXPECT_EQ(wholePaymentsOf(db(), "1001"), before) << "nothing written";
        }
    }
}

TEST_P(PaymentProcedures, EveryPaymentOfTheDayTakesTheReceipt)
{
    payment(db(), "1001", "", 1, "100", "0", march(4));
    db().execute("INSERT INTO Medicare.tbMedPayment (IdNum, ORNumber, PaymentOrder, DatePaid, Amount) VALUES (?, ?, 1, ?, ?)",
                 {"1002", "OR7", QDateTime(march(4), QTime(23, 59, 59)), amount("200")});
    payment(db(), "1003", "OR8", 1, "300", "0", march(5));
    {
        // As the payment save moves them: every payment of the day measured
        // as the clerk was asked.
        RecordMark asked = followup::notePaymentsOfDay(db(), march(4));
        asked.save(db(), [&] { db().call("Medic_UpdateAllPaymentsWithOR", {"03/04/2024", "OR9"}); });
    }
    EXPECT_EQ(paymentsOf(db(), "1001"), QStringList{"OR9/1/100/0"});
    EXPECT_EQ(paymentsOf(db(), "1002"), QStringList{"OR9/1/200/"});
    EXPECT_EQ(paymentsOf(db(), "1003"), QStringList{"OR8/1/300/0"});
}

TEST_P(PaymentProcedures, MarksAndRefundAsTheClaimRecordReadsThemBack)
{
    claim(db(), "1001");
    ClaimRecord record;
    ASSERT_TRUE(record.InitConnection([this]() -> db::Database & { return db(); }));
    const auto denied = [&](const char *idNum, bool mark) {
        asItsWindow(idNum, {followup::deniedMarkPart(QString::fromLatin1(idNum))},
                    [&] { followup::saveDeniedMark(db(), QString::fromLatin1(idNum), mark, "E001"); });
    };
    denied("1001", true);
    ASSERT_TRUE(record.LoadClaim("1001"));
    EXPECT_TRUE(record.IsDenied);
    EXPECT_FALSE(record.IsRefunded);
    EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM Medicare.tbMedLogs WHERE remarks = ? AND IDNum = ?",
                    {"Adm#: 1001 - Click for Denied as 1", "1001"}),
              1);
    asItsWindow("1001", {followup::refundPart("1001")}, [&] {
        followup::saveRefund(db(), "1001",
                             {true, QDateTime(march(20), QTime(0, 0)), money("500"), " V-1 ", "DM-2", money("120.5")});
    });
    denied("1001", false);
    ASSERT_TRUE(record.LoadClaim("1001"));
    EXPECT_FALSE(record.IsDenied);
    EXPECT_TRUE(record.IsRefunded);
    EXPECT_EQ(record.RefundDate, QDateTime(march(20), QTime(0, 0)));
    const auto refund = followup::storedRefund(db(), "1001");
    ASSERT_TRUE(refund);
    EXPECT_EQ(refund->total, money("500"));
    EXPECT_EQ(refund->voucherNum, QStringLiteral("V-1"));
    EXPECT_EQ(refund->debitMemo, QStringLiteral("DM-2"));
    EXPECT_EQ(refund->doctor, money("120.5"));
    // A remark of the batch denial is kept with the mark.
    asItsWindow("1001", {followup::deniedMarkPart("1001")},
                [&] { db().call("Medic_UpdatePaymentDenied", {"1001", 1, "2019 Downwards", "E002"}); });
    EXPECT_EQ(db().scalar("SELECT DeniedRemarks FROM Medicare.tbMedPatient WHERE IDNum = '1001'").toString(),
              QStringLiteral("2019 Downwards"));
    // A claim without a header has nothing to mark.
    EXPECT_THROW(denied("9999", true), db::DbError);
    EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM Medicare.tbMedLogs WHERE IDNum = '9999'"), 0) << "nor a log row";
}

// The refund and the denial record given as the window showed them: only
// the values the clerk changed are written, nothing when none; a mark that
// turns to refunded takes the day shown.
TEST_P(PaymentProcedures, RefundAndDenialRecordWriteOnlyWhatChanged)
{
    claim(db(), "1001");
    const auto row = [this](const char *columns) {
        const db::Recordset rs =
            db().query(QStringLiteral("SELECT %1 FROM Medicare.tbMedPatient WHERE IDNum = '1001'").arg(QLatin1String(columns)));
        QStringList out;
        for (int c = 0; c < rs.fieldCount(); ++c)
            out << (rs.valueAt(0, c).isNull() ? QStringLiteral("<null>") : db::Recordset::toText(rs.valueAt(0, c)));
        return out.join(u'|');
    };
    const char *refundColumns = "isRefunded, RefundDate, TotalRefunded, VoucherNum, DebitMemo, DoctorRefunded";
    const followup::RefundSave never{false, QDateTime(march(25), QTime(0, 0)), {}, {}, {}, {}};
    asItsWindow("1001", {followup::refundPart("1001")}, [&] { followup::saveRefund(db(), "1001", never, never); });
    EXPECT_EQ(row(refundColumns), QStringLiteral("<null>|<null>|<null>|<null>|<null>|<null>"));
    followup::RefundSave marked = never;
    marked.refunded = true;
    marked.amount = money("500");
    asItsWindow("1001", {followup::refundPart("1001")}, [&] { followup::saveRefund(db(), "1001", marked, never); });
    EXPECT_EQ(row("isRefunded, TotalRefunded, VoucherNum, DebitMemo, DoctorRefunded"),
              QStringLiteral("1|500|<null>|<null>|<null>"));
    EXPECT_EQ(db().query("SELECT RefundDate FROM Medicare.tbMedPatient WHERE IDNum = '1001'").dateTime("RefundDate"),
              QDateTime(march(25), QTime(0, 0)));
    followup::RefundSave voucher = marked;
    voucher.voucherNum = QStringLiteral(" PCV-3 ");
    asItsWindow("1001", {followup::refundPart("1001")}, [&] { followup::saveRefund(db(), "1001", voucher, marked); });
    EXPECT_EQ(row("isRefunded, TotalRefunded, VoucherNum, DebitMemo"), QStringLiteral("1|500|PCV-3|<null>"));

    const char *denialColumns = "DateDenied, ReasonDenied, DateAppealMain, DateApproved, DateDeniedMain, ReasonDeniedMain";
    db().execute("UPDATE Medicare.tbMedPatient SET DateDenied = ? WHERE IDNum = '1001'",
                 {QDateTime(march(6), QTime(14, 35, 27))});
    const auto before = row(denialColumns);
    const followup::DenialRecord shown = *followup::loadDenial(db(), "1001");
    EXPECT_EQ(shown.dateDenied, QStringLiteral("03/06/2024"));
    asItsWindow("1001", {followup::denialPart("1001")}, [&] { followup::saveDenial(db(), "1001", shown, shown); });
    EXPECT_EQ(row(denialColumns), before) << "nothing changed: the empty reasons stay NULL, the day keeps its time";
    followup::DenialRecord approved = shown;
    approved.dateApproved = QStringLiteral("03/20/2024");
    asItsWindow("1001", {followup::denialPart("1001")}, [&] { followup::saveDenial(db(), "1001", approved, shown); });
    const db::Recordset after = db().query("SELECT DateDenied, DateApproved, ReasonDenied, ReasonDeniedMain "
                                           "FROM Medicare.tbMedPatient WHERE IDNum = '1001'");
    EXPECT_EQ(after.dateTime("DateDenied"), QDateTime(march(6), QTime(14, 35, 27)));
    EXPECT_EQ(after.dateTime("DateApproved"), QDateTime(march(20), QTime(0, 0)));
    EXPECT_TRUE(after.isNull("ReasonDenied"));
    EXPECT_TRUE(after.isNull("ReasonDeniedMain"));
    // A reason the clerk empties is stored empty, as typed.
    db().execute("UPDATE Medicare.tbMedPatient SET ReasonDeniedMain = 'LATE FILING' WHERE IDNum = '1001'");
    const followup::DenialRecord withReason = *followup::loadDenial(db(), "1001");
    followup::DenialRecord emptied = withReason;
    emptied.reasonDeniedMain.clear();
    asItsWindow("1001", {followup::denialPart("1001")},
                [&] { followup::saveDenial(db(), "1001", emptied, withReason); });
    EXPECT_EQ(row("ReasonDeniedMain"), QString());
}

TEST_P(PaymentProcedures, DenialRecordKeepsItsDatesAndReasonsAsTyped)
{
    claim(db(), "1001");
    EXPECT_EQ(followup::loadDenial(db(), "1001")->dateDenied, QString());
    asItsWindow("1001", {followup::denialPart("1001")}, [&] {
        followup::saveDenial(db(), "1001",
                             {"06/15/2024", "MEMBER'S CONTRIBUTIONS LACKING ", "", "07/01/2024", "", "IT'S LATE"});
    });
    const auto record = followup::loadDenial(db(), " 1001 ");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->dateDenied, QStringLiteral("06/15/2024"));
    EXPECT_EQ(record->reasonDenied, QStringLiteral("MEMBER'S CONTRIBUTIONS LACKING "));
    EXPECT_EQ(record->dateAppealMain, QString());
    EXPECT_EQ(record->dateApproved, QStringLiteral("07/01/2024"));
    EXPECT_EQ(record->dateDeniedMain, QString());
    EXPECT_EQ(record->reasonDeniedMain, QStringLiteral("IT'S LATE"));
    EXPECT_TRUE(db().query("SELECT DateAppealMain FROM Medicare.tbMedPatient WHERE IDNum = '1001'").isNull("DateAppealMain"));
    EXPECT_THROW(asItsWindow("1001", {followup::denialPart("1001")},
                             [&] { followup::saveDenial(db(), "1001", {"02/30/2023", "", "", "", "", ""}); }),
                 db::DbError);
    EXPECT_FALSE(followup::loadDenial(db(), "9999"));
    followup::markLetterPrinted(db(), "1001", followup::Letter::Denied);
    EXPECT_EQ(db().scalar("SELECT isLetterPrinted FROM Medicare.tbMedPatient WHERE IDNum = '1001'").toInt(), 1);
    EXPECT_TRUE(db().query("SELECT isLetterPrintedRTH FROM Medicare.tbMedPatient WHERE IDNum = '1001'").isNull("isLetterPrintedRTH"));
}

// ---------------------------------------------------------------------------

class PaymentSave : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ASSERT_TRUE(record_.InitConnection([this]() -> db::Database & { return db(); }));
        claim(db(), "1001");
        claim(db(), "1002");
        neighbourClaim(db());
    }
    followup::PaymentSave newPayment(const char *receipt = "OR0150001")
    {
        followup::PaymentSave s;
        s.site = QStringLiteral("DEMO");
        s.idNum = QStringLiteral(" 1001 ");
        s.orNumber = QString::fromLatin1(receipt);
        s.amount = money("9800");
        s.datePaid = QDateTime(march(4), QTime(0, 0));
        s.split = {money("6000"), money("3000"), money("1000"), money("0"), money("200")};
        s.taxText = QStringLiteral("200.00");
        s.apvNum = QStringLiteral(" APV-9 ");
        s.user = QStringLiteral("E001");
        s.logRemarks = QStringLiteral("Adm#: 1001 - Click Save Payment By Batch");
        return s;
    }
    // As the payment windows save: an edit measured against the payment as
    // its window noted it on opening.
    followup::SaveResult save(const followup::PaymentSave &s)
    {
        if (s.mode != followup::PaymentSave::Mode::Edit)
            return followup::savePayment(db(), record_, s);
        RecordMark mark = RecordMark::ofClaim(s.idNum.trimmed());
        mark.note(db(), followup::paymentPart(s.idNum, s.oldORNumber.trimmed().isEmpty() ? s.orNumber : s.oldORNumber,
                                              s.order));
        return followup::savePayment(db(), record_, s, &mark);
    }
    qint64 logs() { return count(db(), "SELECT COUNT(*) FROM Medicare.tbMedLogs"); }

    ClaimRecord record_;
};

TEST_P(PaymentSave, NewPaymentTakesTheNextOrderWithItsSplitTaxVoucherAndLogRow)
{
    payment(db(), "1001", "OR0140000", 1, "100", "0", march(1));
    const followup::SaveResult r = save(newPayment());
    EXPECT_EQ(r.outcome, followup::SaveOutcome::Saved);
    EXPECT_EQ(r.order, 2);
    const db::Recordset row = db().query("SELECT * FROM Medicare.tbMedPayment WHERE IdNum = '1001' AND PaymentOrder = 2");
    ASSERT_EQ(row.recordCount(), 1);
    EXPECT_EQ(row.text("ORNumber"), QStringLiteral("OR0150001"));
    EXPECT_EQ(row.money("Amount"), money("9800"));
    EXPECT_EQ(row.money("Tax"), money("200"));
    EXPECT_EQ(row.money("roomboardamt"), money("6000"));
    EXPECT_EQ(row.money("drugamt"), money("3000"));
    EXPECT_EQ(row.money("othersamt"), money("1000"));
    EXPECT_EQ(row.text("APVNum"), QStringLiteral("APV-9"));
    EXPECT_EQ(row.dateTime("DatePaid").date(), march(4));
    EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM Medicare.tbMedLogs WHERE remarks = ? AND IDNum = '1001'",
                    {"Adm#: 1001 - Click Save Payment By Batch"}),
              1);
}

TEST_P(PaymentSave, ASecondPaymentUnderOneReceiptOnlyWhenTheClerkAcceptedIt)
{
    ASSERT_EQ(save(newPayment()).outcome, followup::SaveOutcome::Saved);
    const qint64 before = logs();
    followup::PaymentSave again = newPayment(" OR0150001 ");
    again.amount = money("100");
    EXPECT_EQ(save(again).outcome, followup::SaveOutcome::ReceiptUsed);
    EXPECT_EQ(paymentsOf(db(), "1001"), QStringList{"OR0150001/1/9800/200"}) << "no split onto the first payment";
    EXPECT_EQ(logs(), before);
    again.allowSameReceipt = true;
    const followup::SaveResult r = save(again);
    EXPECT_EQ(r.outcome, followup::SaveOutcome::Saved);
    EXPECT_EQ(r.order, 2);
    EXPECT_EQ(paymentsOf(db(), "1001"), (QStringList{"OR0150001/1/9800/200", "OR0150001/2/100/200"}));
    // Another claim under the same receipt is no second payment.
    followup::PaymentSave other = newPayment();
    other.idNum = QStringLiteral("1002");
    EXPECT_EQ(save(other).outcome, followup::SaveOutcome::Saved);
}

TEST_P(PaymentSave, AReceiptWithNothingLeftTakesNoPayment)
{
    payment(db(), "1002", "OR0150001", 1, "5000", "0", march(4));
    followup::PaymentSave s = newPayment();
    s.receiptAmount = money("5000");
    EXPECT_EQ(save(s).outcome, followup::SaveOutcome::ReceiptUsedUp);
    EXPECT_TRUE(paymentsOf(db(), "1001").isEmpty());
    // Overdrawn below nothing by a payment beyond its balance: used up too.
    s.receiptAmount = money("4900");
    EXPECT_EQ(save(s).outcome, followup::SaveOutcome::ReceiptUsedUp);
    EXPECT_TRUE(paymentsOf(db(), "1001").isEmpty());
    // Something left, even less than the payment: taken.
    s.receiptAmount = money("5100");
    EXPECT_EQ(save(s).outcome, followup::SaveOutcome::Saved);
    // The payment being changed does not use up its own receipt.
    followup::PaymentSave edit = newPayment();
    edit.mode = followup::PaymentSave::Mode::Edit;
    edit.idNum = QStringLiteral("1002");
    edit.oldORNumber = QStringLiteral("OR0150001");
    edit.order = 1;
    edit.amount = money("4000");
    edit.receiptAmount = money("14800");
    EXPECT_EQ(save(edit).outcome, followup::SaveOutcome::Saved);
    EXPECT_EQ(paymentsOf(db(), "1002"), QStringList{"OR0150001/1/4000/200"});
}

// The rule both windows apply to a payment's amount, in the save's turn as
// before it: a payment of nothing, or one under a receipt with nothing left
// for it (read as the window's OR Amount reads it: a payment moved there
// is not left out, a package payment holds the doctors it counts), writes
// nothing.
TEST_P(PaymentSave, APaymentOfNothingOrWithNothingLeftForItWritesNothing)
{
    packageRow(db(), "31", "20000", "5000");
    computation(db(), "1001", "6000", "3000", "1000", "0", QStringLiteral("31"));
    doctorPaid(db(), "1001", "D1", "1000", "1000", QStringLiteral("OR0150001")); // beside: no payment of 1001 there
    payment(db(), "1001", "OR0150002", 1, "500", "0", march(4));
    payment(db(), "1002", "OR0150003", 1, "2000", "0", march(4)); // the whole receipt
    const auto moved = [this] {
        followup::PaymentSave s = newPayment("OR0150003");
        s.mode = followup::PaymentSave::Mode::Edit;
        s.oldORNumber = QStringLiteral("OR0150002");
        s.order = 1;
        s.amount = money("500");
        return s;
    };
    const struct {
        const char *what;
        followup::PaymentSave save;
        const char *receiptAmount; // nullptr: none known
        const char *beyondSplit;
        followup::SaveOutcome outcome;
    } cases[] = {
        {"nothing paid", [&] { auto s = newPayment(); s.amount = money("0"); return s; }(), nullptr, "0",
         followup::SaveOutcome::NoPayment},
        {"less than a centavo", [&] { auto s = newPayment(); s.amount = money("0.004"); return s; }(), "10000", "0",
         followup::SaveOutcome::NoPayment},
        {"moved to a receipt used up", moved(), "2000", "0", followup::SaveOutcome::ReceiptUsedUp},
        {"the doctors paid beside, not counted", [&] { auto s = newPayment(); s.amount = money("1500"); return s; }(),
         "1000", "0", followup::SaveOutcome::ReceiptUsedUp},
        {"the doctors paid beside, counted", [&] { auto s = newPayment(); s.amount = money("1500"); return s; }(), "1000",
         "1000", followup::SaveOutcome::Saved},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        followup::PaymentSave s = c.save;
        if (c.receiptAmount)
            s.receiptAmount = money(c.receiptAmount);
        s.beyondSplit = money(c.beyondSplit);
        EXPECT_EQ(save(s).outcome, c.outcome);
        QStringList expected{"OR0150002/1/500/0"};
        if (c.outcome == followup::SaveOutcome::Saved)
            expected << "OR0150001/2/1500/200";
        EXPECT_EQ(paymentsOf(db(), "1001"), expected);
    }
}

// A package claim's payment counted its doctors' payments, recorded under
// its receipt, beyond its split: the receipt has paid them once, and has
// what they took twice left for the next payment.
TEST_P(PaymentSave, AReceiptHasPaidTheDoctorsAPackagePaymentCountedOnce)
{
    packageRow(db(), "31", "20000", "5000");
    computation(db(), "1001", "6000", "3000", "1000", "0", QStringLiteral("31"));
    doctorPaid(db(), "1001", "D1", "2500", "2433.15", QStringLiteral("OR0150001"));
    followup::PaymentSave first = newPayment();
    first.amount = money("12233.15"); // 10000 less 200, and the doctors' 2433.15
    ASSERT_EQ(save(first).outcome, followup::SaveOutcome::Saved);

    followup::PaymentSave next = newPayment();
    next.idNum = QStringLiteral("1002");
    next.receiptAmount = money("14666.30");
    EXPECT_EQ(save(next).outcome, followup::SaveOutcome::Saved) << "2433.15 left";
    EXPECT_EQ(paymentsOf(db(), "1002"), QStringList{"OR0150001/1/9800/200"});
}

// A payment is stored net of the tax withheld: the receipt gives the net
// amount, the claim is paid the net amount and the tax. The receipt's
// balance, the save's own check, the claim's total and the receipt's list
// all read it so, at YIR (its own insert) as elsewhere.
TEST_P(PaymentSave, ATaxedPaymentCountsItsTaxOnceWhereverItIsRead)
{
    const struct {
        const char *site;
        const char *idNum;
        const char *receipt;
    } sites[] = {{"DEMO", "1001", "OR0150001"}, {site::YIR, "1002", "OR0150002"}};
    struct SiteKept {
        QString code = globals().gSiteCode;
        ~SiteKept() { globals().gSiteCode = code; }
    } kept;
    for (const auto &k : sites) {
        globals().gSiteCode = QString::fromLatin1(k.site);
        const QString key = QString::fromLatin1(k.idNum);
        const QString receipt = QString::fromLatin1(k.receipt);
        chargesTable(db(), key, "6000", "3000", "1000", "0"); // claims 10000
        followup::PaymentSave s = newPayment(k.receipt);      // 10000 less 200 withheld: 9800
        s.site = globals().gSiteCode;
        s.idNum = key;
        ASSERT_EQ(save(s).outcome, followup::SaveOutcome::Saved) << k.site;
        db().execute("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, OrNumber, Payment) VALUES (?, 'D1', ?, 300)",
                     {key, receipt});

        using Left = followup::ReceiptLeftOut;
        EXPECT_EQ(followup::receiptApplied(db(), receipt), money("10100")) << k.site;
        EXPECT_EQ(followup::receiptApplied(db(), receipt, Left::payment(QStringLiteral("1003"), 1)), money("10100"))
            << k.site;
        EXPECT_EQ(followup::receiptApplied(db(), receipt, Left::payment(key, 1)), money("300")) << k.site;
        EXPECT_DOUBLE_EQ(modTemp::GetPaymentTotal(db(), key), 10000) << k.site;
        const db::Recordset listed = followup::receiptPayments(db(), receipt, march(4));
        ASSERT_EQ(listed.recordCount(), 1) << k.site;
        EXPECT_EQ(listed.money(QStringLiteral("Amount")), money("9800")) << k.site;
        EXPECT_EQ(listed.text(QStringLiteral("Status")), QStringLiteral("Fully Paid")) << k.site;

        // A receipt of 10100 is used up by them; one of 10150 is not.
        followup::PaymentSave other = newPayment(k.receipt);
        other.site = s.site;
        other.idNum = QStringLiteral("1003");
        other.amount = money("50");
        other.receiptAmount = money("10100");
        EXPECT_EQ(save(other).outcome, followup::SaveOutcome::ReceiptUsedUp) << k.site;
        other.receiptAmount = money("10150");
        EXPECT_EQ(save(other).outcome, followup::SaveOutcome::Saved) << k.site;
    }
}

TEST_P(PaymentSave, EditChangesThePaymentOfItsOrderAndUpdateAllMovesTheDay)
{
    payment(db(), "1001", "OR1", 1, "4900", "100", march(4));
    payment(db(), "1001", "OR1", 2, "4900", "100", march(4));
    payment(db(), "1002", "", 1, "700", "0", march(6));
    followup::PaymentSave edit = newPayment("OR2");
    edit.mode = followup::PaymentSave::Mode::Edit;
    edit.oldORNumber = QStringLiteral("OR1");
    edit.order = 2;
    edit.updateAllOfDay = true; // not for an edit
    const followup::SaveResult r = save(edit);
    EXPECT_EQ(r.outcome, followup::SaveOutcome::Saved);
    EXPECT_EQ(r.order, 2);
    EXPECT_EQ(paymentsOf(db(), "1001"), (QStringList{"OR1/1/4900/100", "OR2/2/9800/200"}));
    EXPECT_EQ(paymentsOf(db(), "1002"), QStringList{"/1/700/0"});

    followup::PaymentSave insert = newPayment("OR3");
    insert.datePaid = QDateTime(march(6), QTime(0, 0));
    insert.updateAllOfDay = true;
    insert.paymentsOfDay = followup::notePaymentsOfDay(db(), march(6));
    ASSERT_EQ(save(insert).outcome, followup::SaveOutcome::Saved);
    EXPECT_EQ(paymentsOf(db(), "1002"), QStringList{"OR3/1/700/0"}) << "every payment of the day";
}

// A payment without an order edited (moved to another receipt, as the
// entry of one claim may) is written whole, its amount, split, tax and
// voucher, and the claim's payment of an order under its receipt stays; the
// mark then holds it under its receipt now, so that the next save over
// another save of it is refused. Where the receipt it moves to has another
// payment of the claim without an order, the split cannot tell them apart:
// the whole save is refused in words, its amount too.
TEST_P(PaymentSave, AnEditedPaymentWithoutAnOrderIsWrittenWholeAndMeasuredUnderItsReceipt)
{
    payment(db(), "1001", "OR1", QVariant(), "700", "0", march(4));
    payment(db(), "1001", "OR1", 2, "300", "0", march(4));
    const QString ordered = QStringLiteral("OR1/2/300/0/300/0/APV-1");
    RecordMark mark = RecordMark::ofClaim(QStringLiteral("1001"));
    mark.note(db(), followup::paymentPart(QStringLiteral("1001"), QStringLiteral("OR1"), std::nullopt));
    followup::PaymentSave edit = newPayment("OR2");
    edit.mode = followup::PaymentSave::Mode::Edit;
    edit.oldORNumber = QStringLiteral("OR1");
    edit.order = std::nullopt;
    edit.amount = money("980");
    edit.split = {money("600"), money("400"), money("0"), money("0"), money("20")};
    const followup::SaveResult r = followup::savePayment(db(), record_, edit, &mark);
    EXPECT_EQ(r.outcome, followup::SaveOutcome::Saved);
    EXPECT_FALSE(r.order.has_value()) << "it keeps none";
    EXPECT_EQ(wholePaymentsOf(db(), "1001"), (QStringList{ordered, "OR2//980/20/600/400/APV-9"}));

    // Another save of it since: the next save, under its receipt now, is
    // measured against the payment as written and refused.
    OtherWorkstation other(fresh());
    other.save("UPDATE Medicare.tbMedPayment SET APVNum = 'APV-OTHER' WHERE IdNum = '1001' AND PaymentOrder IS NULL");
    followup::PaymentSave again = edit;
    again.oldORNumber = QStringLiteral("OR2");
    again.amount = money("990");
    EXPECT_THROW(followup::savePayment(db(), record_, again, &mark), RecordChanged);
    EXPECT_EQ(wholePaymentsOf(db(), "1001"), (QStringList{ordered, "OR2//980/20/600/400/APV-OTHER"}));

}

// An edit of a payment that is no longer there, or of one without an
// order that cannot be told from another of the claim without one under
// its receipt, or under the receipt it would move to, writes nothing and
// answers why in the clerk's words; no box comes from the save itself (an
// error box titled "Error" once came from its split, after its edit had
// moved the payment). A payment of order 0 has an order: it moves where the
// claim has one without.
TEST_P(PaymentSave, AnEditOfAPaymentGoneOrNotToldApartWritesNothingAndSaysWhy)
{
    const QString apart = QStringLiteral("Claim 1001 has more than one payment without an order under receipt OR1, "
                                         "and they cannot be told apart: none of them can be changed or deleted here. "
                                         "Nothing was saved.");
    const struct {
        const char *what;
        std::function<void(db::Database &)> more; // besides 1001's payments under OR1: 700 (none), 300 (order 2)
        const char *from, *to;
        PaymentOrder order;
        QString refusal; // empty: saved
    } cases[] = {
        {"without an order, another without one beside it",
         [](db::Database &db) { payment(db, "1001", "OR1", QVariant(), "100", "0", march(4)); }, "OR1", "OR1",
         std::nullopt, apart},
        {"without an order, moved where the claim has another without one",
         [](db::Database &db) { payment(db, "1001", "OR3", QVariant(), "50", "0", march(4)); }, "OR1", "OR3",
         std::nullopt,
         QStringLiteral("Claim 1001 already has a payment without an order under receipt OR3. This payment has no "
                        "order either: moved there, the two could not be told apart. Nothing was saved.")},
        {"without an order, moved where the claim has one of an order",
         [](db::Database &db) { payment(db, "1001", "OR3", 3, "50", "0", march(4)); }, "OR1", "OR3", std::nullopt, {}},
        {"without an order, moved where another claim has one without",
         [](db::Database &db) { payment(db, "1002", "OR3", QVariant(), "50", "0", march(4)); }, "OR1", "OR3",
         std::nullopt, {}},
        {"of an order no longer there", {}, "OR1", "OR1", 5,
         QStringLiteral("The payment of claim 1001 under receipt OR1 is no longer there: it was deleted in another "
                        "window or at another workstation. Nothing was saved.")},
        {"of order 0, moved where the claim has one without an order",
         [](db::Database &db) {
             payment(db, "1001", "OR1", 0, "100", "0", march(4));
             payment(db, "1001", "OR3", QVariant(), "50", "0", march(4));
         },
         "OR1", "OR3", 0, {}},
        {"without an order, none there", {}, "OR2", "OR2", std::nullopt,
         QStringLiteral("The payment of claim 1001 under receipt OR2 is no longer there: it was deleted in another "
                        "window or at another workstation. Nothing was saved.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        db().execute("DELETE FROM Medicare.tbMedPayment WHERE IdNum <> '7701'");
        payment(db(), "1001", "OR1", QVariant(), "700", "0", march(4));
        payment(db(), "1001", "OR1", 2, "300", "0", march(4));
        if (c.more)
            c.more(db());
        const QStringList before = wholePaymentsOf(db(), "1001");
        followup::PaymentSave edit = newPayment(c.to);
        edit.mode = followup::PaymentSave::Mode::Edit;
        edit.oldORNumber = QString::fromLatin1(c.from);
        edit.order = c.order;
        edit.amount = money("980");
        const qint64 logsBefore = logs();
        // Measured as the window read it: what refuses is the payment itself.
        RecordMark mark = RecordMark::ofClaim(QStringLiteral("1001"));
        mark.note(db(), followup::paymentPart(QStringLiteral("1001"), edit.oldORNumber, c.order));
        ScriptedUi ui; // a box shown fails the case
        const followup::SaveResult r = followup::savePayment(db(), record_, edit, &mark);
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(r.outcome, followup::SaveOutcome::Saved);
            EXPECT_NE(wholePaymentsOf(db(), "1001"), before);
            continue;
        }
        EXPECT_EQ(r.outcome, followup::SaveOutcome::EditRefused);
        EXPECT_EQ(r.refusal, c.refusal);
        EXPECT_EQ(wholePaymentsOf(db(), "1001"), before) << "nothing written";
        EXPECT_EQ(logs(), logsBefore);
    }
}

TEST_P(PaymentSave, YirInsertsThroughItsProcedureWithTheTaxTyped)
{
    followup::PaymentSave s = newPayment();
    s.site = QStringLiteral("YIR");
    s.taxText = QStringLiteral(" 150.00");
    s.split.tax = money("150");
    const followup::SaveResult r = save(s);
    EXPECT_EQ(r.outcome, followup::SaveOutcome::Saved);
    EXPECT_EQ(paymentsOf(db(), "1001"), QStringList{"OR0150001/1/9800/150"});
}

TEST_P(PaymentSave, AFailureAtAnyStatementWritesNothing)
{
    payment(db(), "1002", "", 1, "700", "0", march(4));
    const char *statements[] = {
        "FROM Medicare.tbMedPatient WHERE IDNum = ?",                        // the claim's lock
        "SELECT IdNum FROM Medicare.tbMedPayment WHERE IdNum = ? AND (TRIM(ORNumber", // the receipt used
        "Tax FROM Medicare.tbMedPayment WHERE (TRIM(ORNumber",                 // what the receipt paid to claims
        "FROM Medicare.tbMedDoctors WHERE (TRIM(OrNumber",                     // and to doctors
        "COALESCE(MAX(PaymentOrder), 0) + 1",                                 // the next order
        "PaymentOrder, ORNumber FROM Medicare.tbMedPayment WHERE DatePaid",   // the payments of the day as asked
        "INSERT INTO Medicare.tbMedPayment",                                  // the payment
        "SET ORNumber = ? WHERE DatePaid",                                    // every payment of the day
        "UPDATE Medicare.tbMedPayment SET roomboardamt",                      // the split
    };
    for (const char *statement : statements) {
        SCOPED_TRACE(statement);
        const qint64 logsBefore = logs();
        const RecordMark asked = followup::notePaymentsOfDay(db(), march(4));
        db().setTrace([statement](const QString &sql, const db::Params &) {
            if (sql.contains(QLatin1String(statement)))
                throw db::DbError(QStringLiteral("The server refused the statement."));
        });
        followup::PaymentSave s = newPayment();
        s.updateAllOfDay = true;
        s.paymentsOfDay = asked;
        s.receiptAmount = money("50000");
        {
            ScriptedUi ui;
            bool split = QByteArray(statement).contains("roomboardamt");
            if (split)
                ui.expectMessage("The server refused the statement.").withTitle("Error");
            if (split)
                EXPECT_EQ(save(s).outcome, followup::SaveOutcome::SplitFailed);
            else
                EXPECT_THROW(save(s), db::DbError);
        }
        db().setTrace({});
        EXPECT_TRUE(paymentsOf(db(), "1001").isEmpty());
        EXPECT_EQ(paymentsOf(db(), "1002"), QStringList{"/1/700/0"});
        EXPECT_EQ(logs(), logsBefore);
    }
    EXPECT_EQ(save(newPayment()).outcome, followup::SaveOutcome::Saved) << "and the next save goes through";
}

TEST_P(PaymentSave, TwoWorkstationsSavingOneClaimUnderOneReceiptAtOnceMakeOnePayment)
{
    std::atomic<bool> firstInside{false};
    followup::SaveResult results[2];
    std::exception_ptr errors[2];
    std::promise<void> inside;
    std::shared_future<void> firstIsInside = inside.get_future().share();
    test::WaitedFor secondWaits;
    auto workstation = [&](int i) {
        try {
            std::unique_ptr<db::Database> connection = fresh().openProgram();
            ClaimRecord record;
            if (!record.InitConnection([&]() -> db::Database & { return *connection; }))
                throw std::runtime_error("the claim record did not connect");
            if (i == 0) {
                // The first holds the claim until the second waits for it.
                secondWaits.heldBy(*connection);
                connection->setTrace([&](const QString &sql, const db::Params &) {
                    if (sql.startsWith(QLatin1String("SELECT IdNum FROM Medicare.tbMedPayment")) && !firstInside) {
                        firstInside = true;
                        inside.set_value();
                        secondWaits.wait();
                    }
                });
            } else {
                firstIsInside.wait();
            }
            followup::PaymentSave s = newPayment();
            s.amount = money(i == 0 ? "9800" : "9700");
            results[i] = followup::savePayment(*connection, record, s);
        } catch (...) {
            errors[i] = std::current_exception();
        }
        if (i == 0 && !firstInside)
            inside.set_value(); // the first failed before it held the claim
        if (i == 1)
            secondWaits.release(); // ended, waited for the first or not
    };
    std::thread first(workstation, 0);
    std::thread second(workstation, 1);
    first.join();
    second.join();
    for (const std::exception_ptr &e : errors)
        if (e)
            std::rethrow_exception(e);
    EXPECT_EQ(results[0].outcome, followup::SaveOutcome::Saved);
    EXPECT_EQ(results[1].outcome, followup::SaveOutcome::ReceiptUsed) << "the second is told";
    EXPECT_EQ(paymentsOf(db(), "1001"), QStringList{"OR0150001/1/9800/200"});
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(PaymentProcedures);
CLAIMSDESK_ON_BOTH_ENGINES(PaymentSave);
