// What every guarded save and command of the follow-up windows writes lies
// within what its window noted, on the demo hospital's claims and on both
// engines (cd::test::WriteScope): one change saved in each window, and each
// command, each unit of work compared with what it measured itself. And
// the payment windows' plain Saves of
// odd but legal stored values (a payment without an order, a receipt
// overdrawn) change nothing.
#include "followup/ui/Denied.h"
#include "followup/ui/FollowUpReports.h"
#include "followup/ui/FollowUpWindows.h"
#include "followup/ui/PaymentBatchEntry.h"
#include "followup/ui/PaymentEntry.h"
#include "followup/ui/PaymentList.h"
#include "followup/ui/PettyCash.h"
#include "followup/ui/Reason.h"
#include "platform/fmt/Format.h"
#include "platform/ui/DateControls.h"
#include "platform/ui/ListGrid.h"
#include "tests/followup/PaymentWindowFixture.h"
#include "tests/support/WritesWithin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QTreeWidget>
#include <functional>
#include <optional>

using namespace cd;
using namespace cd::test;

namespace {

// The windows here are driven through their own handlers on the demo database, and the records to
// work on are found by query rather than by fixed numbers. A helper stages each expected message,
// password or dialog before the click that raises it, because the click does not return until it
// is answered. The two tests share these helpers but judge differently: the first wants each write
// to lie within what was measured, the second wants no stored value to change.
class WritesWithin : public DemoPaymentWindowTest {
protected:
    void SetUp() override
    {
        DemoPaymentWindowTest::SetUp();
        globals().isAllowUserVerification = false;
    }

    // The first value a statement reads; fails the test where it reads none.
    QString first(const QString &sql, const db::Params &params = {})
    {
        const db::Recordset rs = db().query(sql, params);
        if (rs.isEmpty()) {
            // ADD_FAILURE is used because ASSERT macros cannot stand in a function that returns a
            // value. The test is marked failed but runs on, so the caller goes on with an empty
            // string.
            ADD_FAILURE() << "no demo record for " << sql.toStdString();
            return {};
        }
        return db::Recordset::toText(rs.valueAt(0, 0)).trimmed();
    }

    // A demo claim with two payments or more, of orders, none of them
    // denied or refunded; `skip` of them passed over.
    QString paidClaim(int skip)
    {
        // Payments without an order are dropped before the grouping, so COUNT(*) counts only
        // ordered ones: a claim with order 1 and one payment without an order counts 1 and is left
        // out. COALESCE takes a flag never set as 0. The ORDER BY is what gives `skip` a settled
        // meaning.
        const db::Recordset rs = db().query(
            QStringLiteral("SELECT y.IdNum FROM Medicare.tbMedPayment y JOIN Medicare.tbMedPatient p ON p.IDNum = y.IdNum "
                           "WHERE y.PaymentOrder IS NOT NULL AND COALESCE(p.isDenied, 0) = 0 "
                           "AND COALESCE(p.isRefunded, 0) = 0 GROUP BY y.IdNum HAVING COUNT(*) > 1 ORDER BY y.IdNum"));
        // `skip` counts from 0, so a skip of 4 needs at least 5 claims in the list.
        if (rs.recordCount() <= skip) {
            ADD_FAILURE() << "too few paid demo claims";
            return {};
        }
        return db::Recordset::toText(rs.valueAt(skip, 0)).trimmed();
    }
    // A demo receipt of two payments or more; `skip` of them passed over.
    QString receiptOfPayments(int skip)
    {
        // Unlike paidClaim, this counts payments with and without an order, and the payments of
        // one receipt may belong to several claims.
        const db::Recordset rs = db().query(QStringLiteral("SELECT ORNumber FROM Medicare.tbMedPayment GROUP BY ORNumber "
                                                           "HAVING COUNT(*) > 1 ORDER BY ORNumber"));
        if (rs.recordCount() <= skip) {
            ADD_FAILURE() << "too few demo receipts of several payments";
            return {};
        }
        return db::Recordset::toText(rs.valueAt(skip, 0)).trimmed();
    }

    // The listed payment of that order as stored (none: the one without
    // an order), else the first.
    static void select(frmPaymentList &w, std::optional<PaymentOrder> order = std::nullopt)
    {
        // The two levels of optional mean different things: no argument takes the first listed
        // payment, while an argument holding an empty PaymentOrder looks for the payment stored
        // without an order.
        for (int i = 0; i < w.lvPayment->topLevelItemCount(); ++i) {
            // An item without an order keeps an invalid QVariant. It must be told apart by
            // isValid(), since toInt() would give 0 for it, and 0 is an order that can be stored.
            const QVariant kept = w.lvPayment->topLevelItem(i)->data(0, Qt::UserRole);
            const PaymentOrder listed = kept.isValid() ? PaymentOrder(kept.toInt()) : std::nullopt;
            if (!order || listed == *order) {
                w.lvPayment->setCurrentItem(w.lvPayment->topLevelItem(i));
                return;
            }
        }
        ADD_FAILURE() << "no payment listed of order " << paymentOrderText(order.value_or(PaymentOrder())).toStdString();
    }
    // The payment chosen in the list opened in the entry, `change` made
    // there, and saved.
    void editFromList(frmPaymentList &w, const std::function<void(frmPayment &)> &change)
    {
        // The handler is staged before cmdEdit_Click and works the entry while it is open: the
        // change first, then the answer to the question, then the save that asks it. `change` is
        // captured by value, so the staged handler holds its own copy.
        ui_.expectDialog<frmPayment>([this, change](frmPayment &entry) {
            change(entry);
            ui_.expectMessage("Do you want to update all payments with date", ui::Answer::No);
            entry.cmdSave_Click();
        });
        w.cmdEdit_Click();
    }
    frmPaymentBatchEntry &byReceipt(const QString &receipt)
    {
        // Opening by receipt takes the typed number and then Enter, and the question about the
        // number is staged in between because Enter raises it.
        frmPaymentBatchEntry &w = ui::loaded<frmPaymentBatchEntry>();
        type(w.txtPayment, receipt);
        ui_.expectMessage("Pls make sure that the ORNumber", ui::Answer::Yes);
        pressEnter(w.txtPayment);
        return w;
    }
    // The listed payment of that order ("" for none) taken out for an
    // update.
    void update(frmPaymentBatchEntry &w, const QString &order)
    {
        // Row 0 is the heading. Column 8 holds the order as text, so an order of "0" and no order
        // ("") stay distinct. The test of column 1 keeps a search for "" from stopping at a blank
        // row, whose column 8 is empty as well.
        for (int r = 1; r < w.flexMSHList->rows(); ++r)
            if (w.flexMSHList->textMatrix(r, 8) == order && !w.flexMSHList->textMatrix(r, 1).isEmpty()) {
                // The double-click handler takes no row, so the row must be made current first.
                w.flexMSHList->setRow(r);
                ui_.expectMessage("Do you want to update this patient?", ui::Answer::Yes);
                w.flexMSHList_DblClick();
                return;
            }
        ADD_FAILURE() << "no payment listed of order '" << order.toStdString() << "'";
    }
    void saveByReceipt(frmPaymentBatchEntry &w)
    {
        ui_.expectMessage("Are you sure?", ui::Answer::Yes);
        w.cmdSave_Click();
    }
    template <class W>
    static W &openOn(const QString &idNum)
    {
        // The claim number is set on the window's instance before it is loaded, so that the window
        // opens on that claim. Setting it after the load would be too late for whatever the load
        // reads.
        ui::instance<W>().IdNum = idNum;
        return ui::loaded<W>();
    }
    static frmPaymentList &list(const QString &idNum) { return openOn<frmPaymentList>(idNum); }
    static QString plusOne(const QLineEdit *box)
    {
        // Adding one makes the new amount differ from the one shown, whatever that is, so the save
        // has a change to write: "12.50" becomes "13.50".
        return QString::number(fmt::leadingNumber(box->text()) + 1, 'f', 2);
    }
};

// Each guarded window with one change saved, and each guarded command: what
// it writes lies in the parts its save measured, but for the declared list.
TEST_P(WritesWithin, EveryGuardedSaveAndCommandWritesWithinWhatItsWindowNoted)
{
    struct Way {
        const char *name;
        std::function<void()> run;
    };
    // Each way finds its records when its turn comes, not when this list is built. The rising
    // skips keep the claims apart even when an earlier one no longer fits the query: if the claim
    // at index 2 has left the list, index 3 lands on a later claim, not on a used one.
    const std::vector<Way> ways = {
        {"Payment List, Edit and the entry's save",
         [this] {
             frmPaymentList &w = list(paidClaim(0));
             select(w);
             editFromList(w, [](frmPayment &entry) {
                 entry.txtOthers->setText(plusOne(entry.txtOthers));
                 entry.txtAPVNum->setText(QStringLiteral("APV-WS-1"));
             });
         }},
        {"Payment List, Delete",
         [this] {
             frmPaymentList &w = list(paidClaim(1));
             select(w);
             expectPassword(true);
             w.cmdDelete_Click();
         }},
        {"Payment List, Denied",
         [this] {
             frmPaymentList &w = list(paidClaim(2));
             // Ticking the box is the whole command; no save button follows. It works because
             // paidClaim gives only claims not denied: ticking a box already ticked would send no
             // change signal.
             w.chkDenied->setChecked(true);
         }},
        {"Payment List, Refunded ticked and the refund saved",
         [this] {
             frmPaymentList &w = list(paidClaim(3));
             w.cmdActivate_Click();
             w.chkRefund->setChecked(true);
             w.txtVoucherNum->setText(QStringLiteral("V-WS-1"));
             w.cmdSaveRefunded_Click();
         }},
        {"Payment List, a refund changed and saved",
         [this] {
             // This way needs a claim whose refund is already stored, which paidClaim leaves out,
             // so it looks one up itself.
             frmPaymentList &w =
                 list(first(QStringLiteral("SELECT IDNum FROM Medicare.tbMedPatient WHERE isRefunded = 1 ORDER BY IDNum")));
             w.cmdActivate_Click();
             w.txtDebitMemo->setText(QStringLiteral("DM-WS-1"));
             w.cmdSaveRefunded_Click();
         }},
        {"Batch Payment Entry, Update",
         [this] {
             frmPaymentBatchEntry &w = byReceipt(receiptOfPayments(0));
             // Row 1's own order is passed, so the search stops at row 1 when its column 1 is
             // filled, even where another claim on the receipt has a payment of the same order.
             update(w, w.flexMSHList->textMatrix(1, 8));
             w.txtEntry->setText(plusOne(w.txtEntry));
             w.txtAPVNum->setText(QStringLiteral("APV-WS-2"));
             saveByReceipt(w);
         }},
        {"Batch Payment Entry, Delete",
         [this] {
             frmPaymentBatchEntry &w = byReceipt(receiptOfPayments(1));
             w.flexMSHList->setRow(1);
             expectPassword(true);
             w.cmdDelete_Click();
         }},
        {"Denied details",
         [this] {
             auto &w = ui::instance<frmDenied>();
             w.IdNum = first(QStringLiteral("SELECT IDNum FROM Medicare.tbMedPatient WHERE DateDenied IS NOT NULL "
                                            "ORDER BY IDNum"));
             w.PatientName = QStringLiteral("A PATIENT");
             frmDenied &shown = ui::loaded<frmDenied>();
             shown.txtReasonDenied->setText(QStringLiteral("Lacking the operative record"));
             // The result is checked because a refused save would write nothing and so could not
             // show where a save writes.
             EXPECT_TRUE(shown.cmdSave_Click());
         }},
        {"Returned to Hospital",
         [this] {
             frmDeferredClaims &w = openOn<frmDeferredClaims>(first(QStringLiteral(
                 "SELECT IDNum FROM Medicare.tbMedPatient WHERE isTagRTH = 1 AND RTHDate IS NOT NULL ORDER BY IDNum")));
             w.txtRTHRemarks->setText(QStringLiteral("Lacking the operative record"));
             w.cmdSave_Click();
         }},
        {"PHIC Received of one claim",
         [this] {
             frmPHICReceived &w = openOn<frmPHICReceived>(first(QStringLiteral(
                 "SELECT IDNum FROM Medicare.tbMedPatient WHERE PHICReceived IS NOT NULL AND (TagRefiled IS NULL OR "
                 "TagRefiled = 0) ORDER BY IDNum")));
             // One day earlier differs from the date shown, so there is a change to save.
             w.dtpDateReceived->setValue(w.dtpDateReceived->date().addDays(-1));
             w.cmdSave_Click();
         }},
        {"PHIC Received by batch",
         [this] {
             const db::Recordset sent = db().query(QStringLiteral(
                 "SELECT IDNum, TransDate, MemberType FROM Medicare.tbMedPatient WHERE TransDate IS NOT NULL AND "
                 "PHICReceived IS NULL AND RefiledDate IS NULL AND MemberType IN ('1', '2', '3', '4', '5') "
                 "ORDER BY IDNum"));
             // An ASSERT inside a way leaves only that lambda. The test is marked failed, and the
             // loop still verifies, unloads the windows and goes on to the next way.
             ASSERT_FALSE(sent.isEmpty()) << "a demo claim sent and not received";
             const QString claim = sent.text(QStringLiteral("IDNum")).trimmed();
             auto &w = ui::instance<frmViewTransmittal>();
             w.ViewType = QStringLiteral("Tagging");
             ui::loaded<frmViewTransmittal>();
             w.dtpDate3->setValue(sent.dateTime(QStringLiteral("TransDate")));
             // The query admits only member types '1' to '5', and the list's index counts from 0:
             // type '3' chooses index 2.
             w.cmbMedType3->setCurrentIndex(sent.text(QStringLiteral("MemberType")).trimmed().toInt() - 1);
             w.cmdSearch3_Click();
             // The position in the column counts from 0 and the grid's claims start at row 1, so
             // the third claim, at index 2, is row 3. A claim not found gives -1 and so row 0,
             // which the next check refuses.
             const int row = static_cast<int>(columnOf(*w.grdPHICReceived, 1).indexOf(claim)) + 1;
             ASSERT_GE(row, 1) << claim.toStdString();
             w.grdPHICReceived->setRow(row);
             w.grdPHICReceived_Click();
             // The mark is checked before saving, so that a click that marked nothing is not taken
             // for a save.
             ASSERT_TRUE(w.marked(row));
             w.cmdSave_Click();
         }},
        {"Batch Update Claims for Denial",
         [this] {
             frmBatchUpdateDeniedClaims &w = ui::loaded<frmBatchUpdateDeniedClaims>();
             w.optUnderPaid[1]->setChecked(true);
             w.cmdSearch_Click();
             // A blank column 4 in row 1 means the search found nothing. The other option is then
             // tried, with the first type, and the search has to be run again to fill the grid.
             if (w.grdClaims->textMatrix(1, 4).trimmed().isEmpty()) {
                 w.optUnderPaid[0]->setChecked(true);
                 w.cmbType->setCurrentIndex(0);
                 w.cmdSearch_Click();
             }
             ASSERT_FALSE(w.grdClaims->textMatrix(1, 4).trimmed().isEmpty()) << "an old demo claim to deny";
             w.grdClaims->setRow(1);
             w.grdClaims_DblClick();
             w.cmdBatchUpdate_Click();
         }},
        {"Generate Quality Objective",
         [this] {
             const db::Recordset sent = db().query(QStringLiteral(
                 "SELECT TransDate FROM Medicare.tbMedPatient WHERE TransDate IS NOT NULL ORDER BY TransDate DESC"));
             ASSERT_FALSE(sent.isEmpty()) << "a demo claim sent";
             frmGenerateQO &w = ui::loaded<frmGenerateQO>();
             // The newest sending date comes first in the query, so the period surely holds a
             // claim: a latest date of June 15 gives May 15 to June 15.
             w.dtpStartDate->setValue(sent.dateTime(QStringLiteral("TransDate")).addMonths(-1));
             w.dtpEndDate->setValue(sent.dateTime(QStringLiteral("TransDate")));
             w.cmdGenerate_Click();
         }},
        {"Cancellation of PhilHealth, a Claim Form 1 cancelled with its reason",
         [] {
             frmCancellation &w = ui::loaded<frmCancellation>();
             w.ChkHideShow->setChecked(true);
             // The scan stops at the first row not cancelled. If there is none it ends at rows(),
             // and the check after it fails before a row outside the grid is chosen.
             int row = 1;
             while (row < w.grdCancel->rows() && w.cancelled(row))
                 ++row;
             ASSERT_LT(row, w.grdCancel->rows()) << "a demo Claim Form 1 not cancelled";
             w.grdCancel->setRow(row);
             w.grdCancel_DblClick();
             w.txtRemarks->setText(QStringLiteral("MEMBER'S PIN WRONG"));
             w.cmdOK_Click();
             // The double-click only begins a cancellation; the reason and OK complete it. A
             // pending row of 0 means none is still waiting, as claims start at row 1.
             EXPECT_EQ(w.pendingRow(), 0) << "written";
         }},
        {"Cancellation of PhilHealth, a cancelled Claim Form 1 restored",
         [] {
             frmCancellation &w = ui::loaded<frmCancellation>();
             w.ChkHideShow->setChecked(true);
             int row = 1;
             while (row < w.grdCancel->rows() && !w.cancelled(row))
                 ++row;
             ASSERT_LT(row, w.grdCancel->rows()) << "a cancelled demo Claim Form 1";
             w.grdCancel->setRow(row);
             w.grdCancel_DblClick();
             // Restoring takes the double-click alone, with no reason and no OK, so the row is
             // checked straight after it.
             EXPECT_FALSE(w.cancelled(row)) << "restored";
         }},
        {"Petty Cash, Save",
         [this] {
             frmPettyCash &w = ui::loaded<frmPettyCash>();
             w.txtSearch->setText(first(QStringLiteral("SELECT IDNum FROM Medicare.tbMedPettyCash ORDER BY IDNum")));
             w.cmdSearch_Click();
             w.txtPaymentFor->setText(QStringLiteral("Refund of the doctor's excess"));
             EXPECT_TRUE(w.cmdSave_Click());
         }},
        {"Petty Cash, Save & Print",
         [this] {
             frmPettyCash &w = ui::loaded<frmPettyCash>();
             // The descending order takes the last voucher, where the way before took the first,
             // so the two work on different claims when more than one is stored.
             w.txtSearch->setText(
                 first(QStringLiteral("SELECT IDNum FROM Medicare.tbMedPettyCash ORDER BY IDNum DESC")));
             w.cmdSearch_Click();
             w.txtPaymentFor->setText(QStringLiteral("Refund of the member's excess"));
             w.cmdSavePrint_Click();
             nav_.take();
         }},
        {"Reason for Underpayment, Print & Save",
         [this] {
             frmReason &w = openOn<frmReason>(
                 first(QStringLiteral("SELECT Idnum FROM Medicare.tbMedLetterOfUnderpaid ORDER BY Idnum")));
             w.magText->setPlainText(QStringLiteral("The letter as the clerk wrote it."));
             w.cmdNew_Click();
             nav_.take();
         }},
        {"Reason for Underpayment, Save New Format",
         [this] {
             frmReason &w = openOn<frmReason>(
                 first(QStringLiteral("SELECT Idnum FROM Medicare.tbMedLetterOfUnderpaid ORDER BY Idnum")));
             ASSERT_GT(w.cboFormat->count(), 0);
             w.cboFormat->setCurrentIndex(0);
             w.magText->setPlainText(QStringLiteral("The format as the clerk wrote it."));
             ui_.expectMessage("Data successfuly saved.").withTitle("Message");
             w.cmdNewFormat_Click();
         }},
    };
    WriteScope scope(db());
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        scope.expectWithin(QString::fromLatin1(way.name), way.run);
        ui_.verify();
        // The windows are single instances and several ways use the same one, so they are unloaded
        // to let the next way load its window afresh.
        ui::unloadAll();
    }
}

// The payment windows opened on odd but legal stored values and saved as
// they show them: a payment stored without an order (as rows of earlier
// versions are), one of order 0, and a receipt overdrawn below 0.00 by a
// payment beyond its balance. Nothing stored changes.
TEST_P(WritesWithin, ThePaymentWindowsSaveOddStoredValuesUnchanged)
{
    // A claim's payment of its own receipt, stored without an order.
    const QString orderless = paidClaim(4);
    // The receipt is read while the payment still has its order. With orders 1 and 2 stored, the
    // first row is order 1, the same payment the update below leaves without one.
    const QString orderlessReceipt = first(QStringLiteral("SELECT ORNumber FROM Medicare.tbMedPayment WHERE IdNum = ? "
                                                          "ORDER BY PaymentOrder"),
                                           {orderless});
    // A claim left with a single ordered payment drops out of paidClaim's list, so the next call,
    // with a skip of 5, lands on a later claim and not on this one again.
    db().execute("UPDATE Medicare.tbMedPayment SET PaymentOrder = NULL WHERE IdNum = ? AND PaymentOrder = (SELECT "
                 "MIN(PaymentOrder) FROM Medicare.tbMedPayment WHERE IdNum = ?)",
                 {orderless, orderless});
    // A receipt of 1,000.00 that a payment of 1,100.00 overdrew.
    const QString overdrawn = paidClaim(5);
    cashierReceipt(db(), QStringLiteral("OR-WS-OVER"), "1000", globals().gServerDate());
    // The 1,100.00 lies wholly in roomboardamt with no tax, so the parts add up to the amount and
    // the receipt's balance is 1,000.00 - 1,100.00 = -100.00, the figure both overdrawn ways
    // expect. Order 9 is how those ways find this payment.
    db().execute("INSERT INTO Medicare.tbMedPayment (IdNum, ORNumber, PaymentOrder, DatePaid, APVNum, Amount, Tax, "
                 "roomboardamt, drugamt, othersamt, oramt) VALUES (?, 'OR-WS-OVER', 9, ?, 'APV-OVER', 1100, 0, 1100, 0, "
                 "0, 0)",
                 {overdrawn, QDateTime(globals().gServerDate().date(), QTime(0, 0))});
    // A claim's payment of order 0.
    const QString zeroOrdered = paidClaim(6);
    db().execute("UPDATE Medicare.tbMedPayment SET PaymentOrder = 0 WHERE IdNum = ? AND PaymentOrder = (SELECT "
                 "MIN(PaymentOrder) FROM Medicare.tbMedPayment WHERE IdNum = ?)",
                 {zeroOrdered, zeroOrdered});
    // Here the receipt is read after the update, since order 0 now identifies the payment.
    const QString zeroReceipt = first(QStringLiteral("SELECT ORNumber FROM Medicare.tbMedPayment WHERE IdNum = ? "
                                                     "AND PaymentOrder = 0"),
                                      {zeroOrdered});
    const struct {
        const char *name;
        std::function<void()> run;
    } ways[] = {
        {"a payment without an order, from the payment list",
         [&] {
             frmPaymentList &w = list(orderless);
             // PaymentOrder() asks for the payment that has no order; leaving the argument out
             // would take the first one listed.
             select(w, PaymentOrder());
             editFromList(w, [](frmPayment &) {});
         }},
        {"a payment without an order, by its receipt",
         [&] {
             frmPaymentBatchEntry &w = byReceipt(orderlessReceipt);
             update(w, QString());
             saveByReceipt(w);
         }},
        {"a payment of order 0, from the payment list",
         [&] {
             frmPaymentList &w = list(zeroOrdered);
             select(w, 0);
             editFromList(w, [](frmPayment &) {});
         }},
        {"a payment of order 0, by its receipt",
         [&] {
             frmPaymentBatchEntry &w = byReceipt(zeroReceipt);
             update(w, QStringLiteral("0"));
             saveByReceipt(w);
         }},
        {"a receipt overdrawn, its payment from the payment list",
         [&] {
             frmPaymentList &w = list(overdrawn);
             select(w, 9);
             editFromList(w, [](frmPayment &entry) {
                 // The balance is checked inside the change step because the entry is open only
                 // then. Nothing is altered, so the save writes back what the boxes show.
                 EXPECT_EQ(entry.txtORAmount->text(), QStringLiteral("-100.00"));
             });
         }},
        {"a receipt overdrawn, its payment by the receipt",
         [&] {
             frmPaymentBatchEntry &w = byReceipt(QStringLiteral("OR-WS-OVER"));
             EXPECT_EQ(w.txtORAmount->text(), QStringLiteral("-100.00"));
             update(w, QStringLiteral("9"));
             saveByReceipt(w);
         }},
    };
    WriteScope scope(db());
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        // The scope is started anew for each way, after the odd values above were stored, so their
        // preparation is not counted as a change.
        scope.start();
        way.run();
        ui_.verify();
        // Without this check a save that never ran would pass, because it too changes nothing.
        EXPECT_GT(scope.measured(), 0) << "saved";
        EXPECT_EQ(scope.changed(QString::fromLatin1(way.name)), QStringList());
        ui::unloadAll();
    }
}

} // namespace

// Tests written with TEST_P run only once they are instantiated; this line does it for both
// database engines.
CLAIMSDESK_ON_BOTH_ENGINES(WritesWithin);
