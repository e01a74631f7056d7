// Every follow-up write of a claim while another workstation holds a claim
// it writes: the payments (saved, by every payment of the day, deleted),
// the marks, the refund, the denial and its letter, the batch denial, the
// returned tag, Parts 3 and 4, the insurer's receipt of a claim and of a
// batch, Claim Form 1 cancelled, the underpayment letter and the petty
// cash voucher each wait in the turn of the claim held (the wait is told,
// then the refusal) and write nothing; a direct filing's turn is its
// header's. On both engines.
#include "followup/ClaimFollowUp.h"
#include "followup/PaymentSave.h"
#include "followup/PaymentsOfDay.h"
#include "followup/PettyCash.h"
#include "followup/UnderpaymentLetter.h"
#include "platform/components/ClaimRecord.h"
#include "tests/common/SharedFixtures.h"
#include "tests/followup/PaymentFixtures.h"
#include "tests/support/HeldClaim.h"
#include "tests/support/RowTexts.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::test;

namespace {

// Runs each follow-up write against a claim another connection holds, and checks what the clerk is
// told and that no row changed. SetUp seeds three claims: 1001 with an admission, 2002B with a
// visit, and 3003D with neither, as the direct filing. The one test walks a table of cases, each
// pairing the claim held with a write. claimRows is taken before and after the write and the two
// lists must match. The cases share one seeded database, so a write that got through would also
// change what later cases start from.
class FollowUpClaimTurn : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The record asks for its database through the callback, so this comes after the base
        // SetUp. A failed assertion here ends SetUp, and the test body does not run.
        ASSERT_TRUE(record_.InitConnection([this]() -> db::Database & { return db(); }));
        admission(db(), QStringLiteral("1001"), QStringLiteral("H-1001"), "2024-03-01 08:00", "2024-03-05 10:00");
        visit(db(), QStringLiteral("2002B"), QStringLiteral("H-2002B"), "2024-03-04 08:00", "2024-03-04 10:00");
        for (const char *key : {"1001", "2002B", "3003D"})
            claim(db(), QString::fromLatin1(key), QStringLiteral("CRUZ"), QStringLiteral("ANA"), march(6));
        // Both payments fall on March 4, so the list of that day's payments spans two claims. The
        // case that updates every payment of the day depends on it.
        payment(db(), QStringLiteral("1001"), QStringLiteral("OR0140000"), 1, "100", "0", march(4));
        payment(db(), QStringLiteral("2002B"), QStringLiteral("OR0140001"), 1, "200", "0", march(4));
        // A Form 1 row not yet cancelled, so that the cancellation has a row to change.
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedForm1 (IDNum, Cancelled) VALUES ('1001', '0')"));
    }
    // Every row of the claims in the tables these writes touch.
    QStringList claimRows()
    {
        QStringList out;
        // One string per table, headed by its name, so a row added, changed or removed makes the
        // lists differ. The logs are among them: a log line left by a refused write counts as
        // something written.
        for (const char *table : {"Medicare.tbMedPatient", "Medicare.tbMedPayment", "Medicare.tbMedForm1",
                                  "Medicare.tbMedLetterOfUnderpaid", "Medicare.tbMedPettyCash", "Medicare.tbMedLogs"})
            out << QString::fromLatin1(table) + QStringLiteral(": ") +
                       rowTexts(db(), QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2").arg(QLatin1String(table)))
                           .join(u';');
        return out;
    }
    // A new payment under a receipt number that SetUp did not seed. Cases that change a payment or
    // update the whole day adjust the copy they get.
    followup::PaymentSave newPayment(const char *key)
    {
        followup::PaymentSave s;
        s.site = QStringLiteral("DEMO");
        s.idNum = QString::fromLatin1(key);
        s.orNumber = QStringLiteral("OR0150001");
        s.amount = *num::Currency::fromDecimalText(QStringLiteral("900"));
        s.datePaid = QDateTime(march(4), QTime(0, 0));
        s.user = QStringLiteral("E001");
        // Built from idNum, so it has to follow that assignment.
        s.logRemarks = QStringLiteral("Adm#: ") + s.idNum + QStringLiteral(" - Click Save Payment By Batch");
        return s;
    }

    ClaimRecord record_;
};

} // namespace

TEST_P(FollowUpClaimTurn, EveryWriteWaitsInTheTurnOfTheClaimHeld)
{
    struct Case {
        const char *what;
        const char *held; // the claim the other workstation holds
        // Kept as a function so that nothing runs while the table is built. The lambdas capture by
        // reference, so what they use must be declared before the table and outlive the loop.
        std::function<void()> write;
    };
    db::Database &d = db();
    const auto denial = followup::DenialRecord{QStringLiteral("03/10/2024"), QStringLiteral("No MDR"), {}, {}, {}, {}};
    const Case cases[] = {
        {"a payment", "1001", [&] { followup::savePayment(d, record_, newPayment("1001")); }},
        {"a payment of a direct filing", "3003D", [&] { followup::savePayment(d, record_, newPayment("3003D")); }},
        {"a payment that gives every payment of the day its receipt", "2002B",
         [&] {
             // The payment is of 1001 but the claim held is 2002B, whose payment of the same day
             // would get the new receipt too. A save that took only its own claim's turn would not
             // wait here.
             followup::PaymentSave s = newPayment("1001");
             s.updateAllOfDay = true;
             s.paymentsOfDay = followup::notePaymentsOfDay(d, march(4));
             followup::savePayment(d, record_, s);
         }},
        {"a payment changed", "2002B",
         [&] {
             // The edit points at the seeded payment by its old receipt number and its order,
             // while orNumber holds the new number.
             followup::PaymentSave s = newPayment("2002B");
             s.mode = followup::PaymentSave::Mode::Edit;
             s.oldORNumber = QStringLiteral("OR0140001");
             s.order = 1;
             followup::savePayment(d, record_, s);
         }},
        {"a payment deleted", "1001", [&] { followup::deletePayment(d, QStringLiteral("1001"), QStringLiteral("OR0140000"), 1); }},
        {"the denied mark", "1001", [&] { followup::saveDeniedMark(d, QStringLiteral("1001"), true, QStringLiteral("E001")); }},
        {"the refund", "2002B",
         [&] { followup::saveRefund(d, QStringLiteral("2002B"), followup::RefundSave{true, QDateTime(march(9), QTime(0, 0)), {}, {}, {}, {}}); }},
        {"the denial record", "3003D", [&] { followup::saveDenial(d, QStringLiteral("3003D"), denial); }},
        {"the denial letter printed", "1001",
         [&] { followup::markLetterPrinted(d, QStringLiteral("1001"), followup::Letter::Denied); }},
        {"the batch denial", "2002B",
         [&] {
             // The second claim of the batch is the one held. 1001 is free, so unchanged rows show
             // that the batch does not deny the first claim and then stop at the second.
             followup::denyClaims(d, QStringLiteral("1"), {QStringLiteral("1001"), QStringLiteral("2002B")},
                                  QStringLiteral("2022 Downwards"), QStringLiteral("E001"));
         }},
        {"the returned tag", "1001",
         [&] {
             // The mark is noted inside the write, before the save that is measured against it.
             RecordMark mark = followup::noteReturnTag(d, QStringLiteral("1001"));
             followup::saveReturnTag(d, mark, QStringLiteral("1001"), march(12), QStringLiteral("Lacking papers"));
         }},
        {"Parts 3 and 4 prepared", "1001", [&] { followup::preparePart34(d, QStringLiteral("1001"), QStringLiteral("E001")); }},
        {"the insurer's receipt of a claim", "2002B",
         [&] {
             RecordMark mark = followup::noteReceived(d, QStringLiteral("2002B"));
             followup::saveReceived(d, mark, QStringLiteral("2002B"), QDateTime(march(8), QTime(9, 0)));
         }},
        {"the insurer's receipt of a batch", "3003D",
         [&] {
             // Here the first claim of the batch is held and the second is free, the reverse of
             // the batch denial. Each claim needs its own mark, stored under its key.
             const QStringList batch{QStringLiteral("3003D"), QStringLiteral("1001")};
             followup::ReceivedMarks marks;
             for (const QString &claim : batch)
                 marks.emplace(claim, followup::noteReceived(d, claim));
             followup::saveReceivedBatch(d, marks, batch, QDateTime(march(8), QTime(9, 0)));
         }},
        {"Claim Form 1 cancelled", "1001",
         [&] {
             RecordMark mark = followup::noteCancellation(d, QStringLiteral("DEMO"), QStringLiteral("1001"), false, QString());
             followup::cancelForm1(d, mark, QStringLiteral("DEMO"), QStringLiteral("1001"), QStringLiteral("Wrong"),
                                   QStringLiteral("E001"));
         }},
        {"the underpayment letter", "1001",
         [&] {
             RecordMark mark = followup::letter::noteLetter(d, QStringLiteral("1001"));
             followup::letter::saveLetter(d, mark, QStringLiteral("1001"), QStringLiteral("<p>Dear</p>"),
                                          QStringLiteral("E001"));
         }},
        {"the petty cash voucher", "2002B",
         [&] {
             RecordMark mark = followup::pettycash::noteVoucher(d, QStringLiteral("2002B"));
             followup::pettycash::saveVoucher(d, mark, QStringLiteral("2002B"),
                                              {march(9), QStringLiteral("OR1"), QStringLiteral("Refund"), QStringLiteral("E")});
         }},
    };
    for (const Case &c : cases) {
        // A failed EXPECT does not end the loop, so the trace tells which case it belongs to.
        SCOPED_TRACE(c.what);
        // Taken anew for each case, so that a difference is laid to the write that made it.
        const QStringList before = claimRows();
        // The whole list is compared in order: a write that never waited, or that went through
        // after the wait, would not give these three words.
        EXPECT_EQ(toldWhileHeld(fresh(), d, QString::fromLatin1(c.held), c.write),
                  (QStringList{"waits", "over", "refused"}));
        EXPECT_EQ(claimRows(), before) << "nothing written";
    }
}

// TEST_P bodies run only once their suite is instantiated, which this line does for the two
// engines.
CLAIMSDESK_ON_BOTH_ENGINES(FollowUpClaimTurn);
