// The rules of the receivable reports' procedures on small fixtures: where a
// claim the insurer has neither paid nor denied stands, the days the insurer
// took to pay and their bands, and what is left of a receipt, held to the
// payment windows' own balance of it. On both engines.
#include "followup/PaymentData.h"
#include "platform/fmt/Format.h"
#include "tests/followup/PaymentFixtures.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <utility>
#include <vector>

using namespace cd;

namespace {

using num::Currency;

QString shown(Currency amount)
{
    return fmt::formatAmount(amount, QStringLiteral("###,###,##0.00"));
}

class ReceivableRules : public test::EngineTest {
protected:
    QDateTime at(int month, int day) const { return QDateTime(QDate(2024, month, day), QTime(15, 0)); }
    void set(const QString &idNum, const char *column, const QVariant &value)
    {
        db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET %1 = ? WHERE IDNum = ?").arg(QLatin1String(column)),
                     {value, idNum});
    }
    // A payment whose split over the charge groups is given apart from its
    // net amount.
    void splitPayment(const QString &idNum, const QString &receipt, const char *net, const char *groups, const char *tax)
    {
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPayment (IdNum, ORNumber, PaymentOrder, DatePaid, Amount, "
                                    "Tax, roomboardamt, drugamt, othersamt, oramt) VALUES (?, ?, 1, ?, ?, ?, ?, 0, 0, 0)"),
                     {idNum, receipt, at(3, 20), test::amount(net), test::amount(tax), test::amount(groups)});
    }
};

// A claim the insurer has neither paid nor denied stands at the last step it
// reached, since the day it reached it; the steps come in their order, each
// by discharge and claim.
TEST_P(ReceivableRules, AClaimInProgressStandsAtTheLastStepItReached)
{
    struct Claim {
        const char *idNum;
        std::vector<std::pair<const char *, QVariant>> columns;
        const char *stage; // none: not in progress
        const char *since;
    };
    const QVariant yes = 1;
    const std::vector<Claim> claims = {
        {"A1", {}, "Not yet transmitted", ""},
        {"A2", {{"TransDate", at(3, 10)}}, "Transmitted, not yet received", "03/10/2024"},
        {"A3", {{"TransDate", at(3, 10)}, {"PHICReceived", at(3, 15)}}, "Received by PhilHealth", "03/15/2024"},
        {"A4", {{"TransDate", at(3, 10)}, {"PHICReceived", at(3, 15)}, {"isTagRTH", yes}, {"RTHDate", at(3, 20)}},
         "Returned to the hospital", "03/20/2024"},
        {"A5", {{"TransDate", at(3, 10)}, {"isTagRTH", yes}, {"RTHDate", at(3, 20)}, {"RefiledDate", at(3, 25)}},
         "Refiled, not yet received", "03/25/2024"},
        {"A6",
         {{"TransDate", at(3, 10)}, {"isTagRTH", yes}, {"RTHDate", at(3, 20)}, {"RefiledDate", at(3, 25)},
          {"PHICRefiledReceived", at(3, 28)}},
         "Received by PhilHealth", "03/28/2024"},
        // Refiled, then returned again.
        {"A7", {{"TransDate", at(3, 10)}, {"RefiledDate", at(3, 12)}, {"isTagRTH", yes}, {"RTHDate", at(3, 20)}},
         "Returned to the hospital", "03/20/2024"},
        {"X1", {{"TransDate", at(3, 10)}}, nullptr, ""}, // paid
        {"X2", {{"TransDate", at(3, 10)}, {"isDenied", yes}}, nullptr, ""},
        {"X3", {{"MemberType", QStringLiteral("2")}}, nullptr, ""}, // of another type
        {"X4", {{"dcrdate", at(4, 2)}}, nullptr, ""},             // discharged after the period
    };
    for (const Claim &c : claims) {
        const QString id = QString::fromLatin1(c.idNum);
        test::claim(db(), id);
        set(id, "MemberType", QStringLiteral("1"));
        for (const auto &[column, value] : c.columns)
            set(id, column, value);
    }
    test::payment(db(), QStringLiteral("X1"), QStringLiteral("OR1"), 1, "0.01", "0", test::march(20));

    QStringList listed;
    const db::Recordset rs =
        db().call(QStringLiteral("MedicRep_ClaimsInProgress"), {QStringLiteral("03/01/2024"), QStringLiteral("03/31/2024"), QStringLiteral("1")});
    for (int r = 0; r < rs.recordCount(); ++r) {
        const db::Recordset one(rs.columns(), {rs.rows()[size_t(r)]});
        listed << one.text(QStringLiteral("IDNum")) + u' ' + one.text(QStringLiteral("Stage")) + u' ' +
                      fmt::formatDate(one.dateTime(QStringLiteral("Since")), QStringLiteral("mm/dd/yyyy"));
    }
    const QStringList order = {"Not yet transmitted", "Transmitted, not yet received", "Received by PhilHealth",
                               "Returned to the hospital", "Refiled, not yet received"};
    QStringList expected;
    for (const QString &stage : order)
        for (const Claim &c : claims)
            if (c.stage && stage == QLatin1String(c.stage))
                expected << QStringLiteral("%1 %2 %3").arg(QLatin1String(c.idNum), stage, QLatin1String(c.since));
    EXPECT_EQ(listed, expected);

    // Every type: the claim of the other type too.
    EXPECT_EQ(db().call(QStringLiteral("MedicRep_ClaimsInProgress"),
                        {QStringLiteral("03/01/2024"), QStringLiteral("03/31/2024"), QStringLiteral("0")})
                  .recordCount(),
              expected.size() + 1);
}

// The days the insurer took to pay count from the filing it paid, and a
// payment stands in its band by them, the bands' last days included.
TEST_P(ReceivableRules, APaymentStandsInTheBandOfTheDaysItTook)
{
    struct Paid {
        const char *idNum;
        QDate transmitted, refiled, paid;
        qint64 days;
        const char *band;
    };
    const QDate first(2024, 1, 1);
    const std::vector<Paid> payments = {
        {"B030", first, {}, first.addDays(30), 30, "Within30"},
        {"B031", first, {}, first.addDays(31), 31, "Days31To60"},
        {"B060", first, {}, first.addDays(60), 60, "Days31To60"},
        {"B061", first, {}, first.addDays(61), 61, "Days61To90"},
        {"B090", first, {}, first.addDays(90), 90, "Days61To90"},
        {"B091", first, {}, first.addDays(91), 91, "Days91To180"},
        {"B180", first, {}, first.addDays(180), 180, "Days91To180"},
        {"B181", first, {}, first.addDays(181), 181, "Over180"},
        // Refiled before the payment: from the refiling; after it: from the
        // transmittal.
        {"R1", first, QDate(2024, 2, 1), QDate(2024, 2, 11), 10, "Within30"},
        {"R2", first, QDate(2024, 3, 1), QDate(2024, 2, 15), 45, "Days31To60"},
        // Never transmitted: from the discharge (March 5).
        {"N1", {}, {}, QDate(2024, 3, 20), 15, "Within30"},
    };
    for (const Paid &p : payments) {
        const QString id = QString::fromLatin1(p.idNum);
        test::claim(db(), id, QStringLiteral("DELA CRUZ"), QStringLiteral("JUAN"), p.transmitted);
        if (p.refiled.isValid())
            set(id, "RefiledDate", QDateTime(p.refiled, QTime(9, 0)));
        test::payment(db(), id, QStringLiteral("OR1"), 1, "980.00", "20.00", p.paid);
    }
    // Two payments of one day, one recorded without its receipt: the same
    // order on both engines.
    for (const char *id : {"O2", "O1"}) {
        test::claim(db(), QString::fromLatin1(id), QStringLiteral("DELA CRUZ"), QStringLiteral("JUAN"), first);
        test::payment(db(), QString::fromLatin1(id), id == QByteArray("O2") ? QStringLiteral("OR1") : QString(), 1, "980.00",
                      "20.00", first.addDays(10));
    }
    const db::Recordset rs =
        db().call(QStringLiteral("MedicRep_PaymentPerformance"), {QStringLiteral("01/01/2024"), QStringLiteral("12/31/2024")});
    ASSERT_EQ(rs.recordCount(), int(payments.size()) + 2);
    EXPECT_EQ(rs.valueAt(0, 0).toString(), QStringLiteral("O1"));
    EXPECT_EQ(rs.valueAt(1, 0).toString(), QStringLiteral("O2"));
    const QStringList bands = {"Within30", "Days31To60", "Days61To90", "Days91To180", "Over180"};
    for (int r = 0; r < rs.recordCount(); ++r) {
        const db::Recordset one(rs.columns(), {rs.rows()[size_t(r)]});
        const QString id = one.text(QStringLiteral("IDNum"));
        const auto p = std::find_if(payments.begin(), payments.end(), [&](const Paid &x) { return id == QLatin1String(x.idNum); });
        if (id.startsWith(u'O'))
            continue;
        ASSERT_NE(p, payments.end()) << id.toStdString();
        SCOPED_TRACE(p->idNum);
        EXPECT_EQ(one.integer(QStringLiteral("Days")), p->days);
        EXPECT_EQ(one.money(QStringLiteral("Paid")), *num::Currency::fromDecimalText(QStringLiteral("1000")));
        for (const QString &band : bands)
            EXPECT_EQ(one.money(band), band == QLatin1String(p->band) ? *num::Currency::fromDecimalText(QStringLiteral("1000"))
                                                                      : Currency())
                << band.toStdString();
    }
}

// What is left of a receipt is its amount less what the payment windows
// count as applied of it, a centavo at least: a package claim's payment that
// holds its doctors' part leaves only their payments beyond it to count.
TEST_P(ReceivableRules, AReceiptIsListedWithWhatThePaymentWindowsLeaveOfIt)
{
    for (const char *id : {"C1", "C2", "C3", "C4", "C5", "C6"})
        test::claim(db(), QString::fromLatin1(id));
    test::computation(db(), QStringLiteral("C4"), "1000", "0", "0", "0", QStringLiteral("31"));
    test::computation(db(), QStringLiteral("C5"), "1000", "0", "0", "0");
    struct Receipt {
        const char *number, *amount;
        QDateTime issued;
        const char *account = "PHIC";
        const char *revenue = "CP";
    };
    const std::vector<Receipt> receipts = {
        {"OR-A", "1000.00", at(3, 10)},            // 980 applied of it (its tax is not)
        {"OR-B", "500.00", at(3, 11)},             // applied whole
        {"OR-C", "500.004", at(3, 12)},            // a fraction of a centavo left
        {"OR-D", "2000.00", at(3, 13)},            // a package claim holding part of its doctors' fee
        {"OR-E", "2500.00", at(3, 14)},            // the same payments, no package
        {"OR-F", "800.00", at(3, 15)},             // its doctors' payments alone
        {"OR-G", "900.00", at(4, 2)},              // issued after the period
        {"OR-H", "900.00", at(3, 16), "H-C1", "PY"}, // a patient's own receipt
    };
    for (const Receipt &r : receipts)
        test::cashierReceipt(db(), QString::fromLatin1(r.number), r.amount, r.issued, QString::fromLatin1(r.account),
                             QString::fromLatin1(r.revenue));
    test::payment(db(), QStringLiteral("C1"), QStringLiteral("OR-A"), 1, "980.00", "20.00", test::march(20));
    test::payment(db(), QStringLiteral("C2"), QStringLiteral("OR-B"), 1, "500.00", "0", test::march(20));
    test::payment(db(), QStringLiteral("C3"), QStringLiteral("OR-C"), 1, "500.00", "0", test::march(20));
    splitPayment(QStringLiteral("C4"), QStringLiteral("OR-D"), "1500.00", "1000.00", "0");
    test::doctorPaid(db(), QStringLiteral("C4"), "D1", "700", "700", QStringLiteral("OR-D"));
    splitPayment(QStringLiteral("C5"), QStringLiteral("OR-E"), "1500.00", "1000.00", "0");
    test::doctorPaid(db(), QStringLiteral("C5"), "D1", "700", "700", QStringLiteral("OR-E"));
    test::doctorPaid(db(), QStringLiteral("C6"), "D1", "300", "300", QStringLiteral("OR-F"));
    test::payment(db(), QStringLiteral("C6"), QStringLiteral("OR-G"), 1, "900.00", "0", test::march(20));

    QStringList listed;
    const db::Recordset rs =
        db().call(QStringLiteral("MedicRep_UnallocatedPayments"), {QStringLiteral("03/01/2024"), QStringLiteral("03/31/2024")});
    for (int r = 0; r < rs.recordCount(); ++r) {
        const db::Recordset one(rs.columns(), {rs.rows()[size_t(r)]});
        const QString receipt = one.text(QStringLiteral("ORNumber"));
        listed << QStringLiteral("%1 %2 %3 %4").arg(receipt, shown(one.money(QStringLiteral("Applied"))),
                                                  shown(one.money(QStringLiteral("Unapplied"))),
                                                  one.text(QStringLiteral("Claims")));
        // As the payment windows work out its balance.
        EXPECT_EQ(one.money(QStringLiteral("Applied")), followup::receiptApplied(db(), receipt)) << receipt.toStdString();
    }
    EXPECT_EQ(listed, (QStringList{"OR-A 980.00 20.00 1", "OR-D 1,700.00 300.00 1", "OR-E 2,200.00 300.00 1",
                                   "OR-F 300.00 500.00 1"}));
}

CLAIMSDESK_ON_BOTH_ENGINES(ReceivableRules);

} // namespace
