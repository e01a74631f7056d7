/*
 * Checks the guard that keeps a window from saving over rows which someone else changed after the
 * window read them. A RecordMark notes the rows when the window opens, and its save runs the given
 * write only if they still hold what was noted; otherwise it throws RecordChanged. After a
 * successful save it knows the new values, so the same window can save again. Two connections to
 * one database play the parts: db() is the window and other_ is the other workstation. The order
 * of note, foreign change and save is what decides each outcome.
 */
#include "common/RecordMark.h"
#include "common/SaveTurns.h"
#include "tests/support/TestDatabase.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace cd;

namespace {

// Holds two payments of claim 1001 and the second connection. The tests name the seeded values
// literally, so a change to them in SetUp must be carried into the cases.
class RecordMarkTest : public test::EngineTest {
protected:
    void SetUp() override
    {
        // The base must come first, because the inserts below already need db().
        EngineTest::SetUp();
        pay(db(), 1, QStringLiteral("2010-10-00303"), 1500.25);
        pay(db(), 2, QStringLiteral("2010-10-00304"), 200.00);
        other_ = fresh().openAnother();
    }

    // Payment n of the claim, under receipt OR015018<6 + n>.
    static void pay(db::Database &at, int order, const QString &apv, double amount)
    {
        at.execute(QStringLiteral("INSERT INTO Medicare.tbMedPayment (IdNum, ORNumber, PaymentOrder, DatePaid, APVNum, "
                                  "Amount) VALUES ('1001', ?, ?, ?, ?, ?)"),
                   {QStringLiteral("OR015018") + QString::number(6 + order), order,
                    QDateTime(QDate(2010, 10, 25), QTime(9, 30, 0, 500)), apv, amount});
    }

    // The claim's payments under a receipt, as the payment list's entry edits them.
    static RecordPart payment(int order)
    {
        // The rows are chosen by receipt and not by PaymentOrder, so a new row under the same
        // receipt also counts as a change. Payment 1 has receipt OR0150187, since 6 + 1 is 7. Tax
        // is not among the columns, so a change to it goes unnoticed by the mark, as a later test
        // expects.
        return {QStringLiteral("Medicare.tbMedPayment"),
                {QStringLiteral("PaymentOrder"), QStringLiteral("DatePaid"), QStringLiteral("APVNum"),
                 QStringLiteral("Amount")},
                QStringLiteral("IdNum = ? AND ORNumber = ?"),
                {QStringLiteral("1001"), QStringLiteral("OR015018") + QString::number(6 + order)}};
    }

    QString apv(int order)
    {
        // Reads through the window's own connection. A NULL number comes back as an empty text.
        return db().scalar(QStringLiteral("SELECT APVNum FROM Medicare.tbMedPayment WHERE IdNum = '1001' AND "
                                          "PaymentOrder = ?"),
                           {order})
            .toString();
    }

    // The window's save: the APV number as the clerk typed it.
    bool saveApv(RecordMark &mark, const QString &typed)
    {
        // The write returns nothing, which counts as success, so the result is true unless save
        // throws. The lambda captures typed by reference, which is fine because it runs before
        // save returns.
        return mark.save(db(), [&] {
            db().execute(QStringLiteral("UPDATE Medicare.tbMedPayment SET APVNum = ? WHERE IdNum = '1001' AND "
                                        "PaymentOrder = 1"),
                         {typed});
        });
    }

    // The other workstation. It is a connection of its own, so its statements do not pass through
    // the window's.
    std::unique_ptr<db::Database> other_;
};

const QString kClaimChanged = QStringLiteral(
    "This claim was changed in another window or at another workstation after you opened it. Reopen the claim to "
    "see the changes; nothing was saved.");

// What another workstation's save may do to the rows a window read: each is
// a save it has not seen.
TEST_P(RecordMarkTest, ASaveOverAChangeItHasNotSeenIsRefusedAndWritesNothing)
{
    struct Case {
        const char *what;
        const char *statement;
    };
    // The statements touch payment 1, which the mark has noted, or add a row under its receipt.
    // The changes go down to a hundredth of a centavo and one millisecond, so a comparison of
    // rounded amounts or whole seconds would miss some of them.
    const Case cases[] = {
        {"a column changed", "UPDATE Medicare.tbMedPayment SET APVNum = '2010-10-00999' WHERE PaymentOrder = 1"},
        {"to NULL", "UPDATE Medicare.tbMedPayment SET APVNum = NULL WHERE PaymentOrder = 1"},
        {"a centavo", "UPDATE Medicare.tbMedPayment SET Amount = 1500.26 WHERE PaymentOrder = 1"},
        {"a fraction of one", "UPDATE Medicare.tbMedPayment SET Amount = 1500.2501 WHERE PaymentOrder = 1"},
        {"a millisecond",
         "UPDATE Medicare.tbMedPayment SET DatePaid = '2010-10-25 09:30:00.501' WHERE PaymentOrder = 1"},
        {"the row removed", "DELETE FROM Medicare.tbMedPayment WHERE PaymentOrder = 1"},
        {"a row added",
         "INSERT INTO Medicare.tbMedPayment (IdNum, ORNumber, PaymentOrder) VALUES ('1001', 'OR0150187', 3)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The window opens...
        RecordMark mark = RecordMark::ofClaim(QStringLiteral("1001"));
        mark.note(db(), payment(1));
        // ...another workstation saves...
        other_->execute(QString::fromLatin1(c.statement));
        // Number of rows and highest APV number in one text: "1|2010-10-00999" after the first
        // case, "0|" once the row is gone, "2|2010-10-00303" with a row added. COALESCE is needed
        // because MAX gives NULL when there is no number, and joining a NULL would make the whole
        // text NULL.
        const QString theirs = other_->scalar(QStringLiteral("SELECT COUNT(*) || '|' || COALESCE(MAX(APVNum), '') FROM "
                                                             "Medicare.tbMedPayment WHERE ORNumber = 'OR0150187'"))
                                   .toString();
        // ...and the window saves what it holds.
        bool wrote = false;
        try {
            mark.save(db(), [&] {
                // Tells a write that was never started from one that was started and undone. It
                // also covers cases such as the changed centavo, which the text in theirs does not
                // show.
                wrote = true;
                db().execute(QStringLiteral("UPDATE Medicare.tbMedPayment SET APVNum = '2010-10-00303' WHERE "
                                            "PaymentOrder = 1"));
            });
            // Reached only when save did not throw, which is itself the failure.
            ADD_FAILURE() << "saved over the other save";
        } catch (const RecordChanged &refused) {
            EXPECT_EQ(refused.text(), kClaimChanged);
            EXPECT_EQ(claimBeingSavedElsewhere(refused), kClaimChanged) << "shown as every such refusal";
        }
        EXPECT_FALSE(wrote);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) || '|' || COALESCE(MAX(APVNum), '') FROM "
                                             "Medicare.tbMedPayment WHERE ORNumber = 'OR0150187'"))
                      .toString(),
                  theirs)
            << "the other save kept";
        // Put back for the next case.
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedPayment"));
        pay(db(), 1, QStringLiteral("2010-10-00303"), 1500.25);
        pay(db(), 2, QStringLiteral("2010-10-00304"), 200.00);
    }
}

TEST_P(RecordMarkTest, ASaveThatSawEverySaveWritesAndKnowsItsOwn)
{
    RecordMark mark = RecordMark::ofClaim(QStringLiteral("1001"));
    // A save before the window opened is one it has seen.
    other_->execute(QStringLiteral("UPDATE Medicare.tbMedPayment SET APVNum = '2010-10-00999' WHERE PaymentOrder = 1"));
    mark.note(db(), payment(1));
    // Another row, or a column the window does not edit, is no save of its record.
    other_->execute(QStringLiteral("UPDATE Medicare.tbMedPayment SET APVNum = 'B' WHERE PaymentOrder = 2"));
    other_->execute(QStringLiteral("UPDATE Medicare.tbMedPayment SET Tax = 12.5 WHERE PaymentOrder = 1"));
    EXPECT_TRUE(saveApv(mark, QStringLiteral("2010-10-01000")));
    EXPECT_EQ(apv(1), QStringLiteral("2010-10-01000"));
    // Its own save is one it knows: the next save goes through too.
    EXPECT_TRUE(saveApv(mark, QStringLiteral("2010-10-01001")));
    EXPECT_EQ(apv(1), QStringLiteral("2010-10-01001"));
    // The noted value has moved on with the window's own save. Without that, the second save above
    // would have been refused as a foreign change.
    EXPECT_EQ(mark.noted(0, QStringLiteral("APVNum")).toString(), QStringLiteral("2010-10-01001"));
    // Then another save comes between.
    other_->execute(QStringLiteral("UPDATE Medicare.tbMedPayment SET APVNum = 'THEIRS' WHERE PaymentOrder = 1"));
    // The noted number is now 2010-10-01001 while the row holds THEIRS, so the save is refused and
    // the row keeps the other workstation's value.
    EXPECT_THROW(saveApv(mark, QStringLiteral("MINE")), RecordChanged);
    EXPECT_EQ(apv(1), QStringLiteral("THEIRS"));
}

TEST_P(RecordMarkTest, ASaveThatRefusesForItsOwnReasonWritesNothingAndKeepsWhatItKnew)
{
    RecordMark mark = RecordMark::ofClaim(QStringLiteral("1001"));
    mark.note(db(), payment(1));
    // A write may return false to call the save off. Save then returns false instead of throwing,
    // and the update already made inside it must be undone.
    EXPECT_FALSE(mark.save(db(), [&] {
        db().execute(QStringLiteral("UPDATE Medicare.tbMedPayment SET APVNum = 'HALF' WHERE PaymentOrder = 1"));
        return false;
    }));
    EXPECT_EQ(apv(1), QStringLiteral("2010-10-00303"));
    EXPECT_EQ(mark.noted(0, QStringLiteral("APVNum")).toString(), QStringLiteral("2010-10-00303"));
    // This succeeds only because the mark still holds the old values. Had it taken in HALF, it
    // would no longer agree with the row and would refuse.
    EXPECT_TRUE(saveApv(mark, QStringLiteral("2010-10-00400")));
}

// The refusal speaks of the claim for a claim's record, of the record and
// its window for the hospital's own.
TEST_P(RecordMarkTest, TheRefusalSpeaksOfTheClaimOrOfTheRecord)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, FormSavedBy, FormSavedDate) VALUES "
                                "('1001', '0801', '2010-10-01 08:00:00')"));
    const RecordPart header{QStringLiteral("Medicare.tbMedPatient"),
                            {QStringLiteral("FormSavedBy"), QStringLiteral("FormSavedDate")},
                            QStringLiteral("IDNum = ?"),
                            {QStringLiteral("1001")}};
    for (const bool claim : {true, false}) {
        SCOPED_TRACE(claim ? "a claim's record" : "another record");
        RecordMark mark = claim ? RecordMark::ofClaim(QStringLiteral("1001")) : RecordMark::ofRecord();
        mark.note(db(), header);
        // The statement has no WHERE because the table holds just the one header inserted above.
        other_->execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET FormSavedBy = '0804', FormSavedDate = ? "),
                        {QDateTime(QDate(2010, 10, 26), QTime(14, 5))});
        try {
            // The write is empty, so the refusal depends on what changed in the rows and not on
            // what the window would write.
            mark.save(db(), [] {});
            ADD_FAILURE() << "saved over the other save";
        } catch (const RecordChanged &refused) {
            EXPECT_EQ(refused.text(),
                      claim ? QStringLiteral("This claim was changed in another window or at another workstation after "
                                             "you opened it. Reopen the claim to see the changes; nothing was saved.")
                            : QStringLiteral("This record was changed in another window or at another workstation "
                                             "after you opened it. Reopen the window to see the changes; nothing was "
                                             "saved."));
        }
        // Needed for the second round. The mark will note '0801' afresh, and the update to '0804'
        // is then a real change again. Without this line that update would write the values
        // already there, and nothing would be refused.
        other_->execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET FormSavedBy = '0801'"));
    }
}

} // namespace

// Stands outside the unnamed namespace, whose names are still visible here, and makes the tests
// above run.
CLAIMSDESK_ON_BOTH_ENGINES(RecordMarkTest);
