// The payment windows on the demo hospital: a claim paid in two payments of
// one amount under one receipt, a claim over paid and refunded, a receipt
// of today not applied yet and one partly applied.
#include "followup/PaymentData.h"
#include "followup/ui/PaymentBatchEntry.h"
#include "followup/ui/PaymentEntry.h"
#include "followup/ui/PaymentList.h"
#include "platform/fmt/Format.h"
#include "platform/ui/Events.h"
#include "platform/ui/ListGrid.h"
#include "tests/followup/PaymentWindowFixture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>

using namespace cd;
using namespace cd::test;

namespace {

// Opens the payment windows on the demo data and checks what they show against the tables. The
// tests find their claims and receipts by query instead of fixed keys, and assert that one was
// found before a window opens. Claims go through list, which hands the key to the payment list
// before loading it; receipts are typed into the batch entry. The last test needs no window and
// compares receiptApplied with sums taken directly from the tables.
class DemoPayments : public DemoPaymentWindowTest {
protected:
    // MIN or MAX over no rows gives NULL, which becomes an empty string here; callers check for
    // that.
    QString first(const char *statement) { return db().scalar(QString::fromLatin1(statement)).toString(); }
    frmPaymentList &list(const QString &idNum)
    {
        // Set before the window is loaded, so that it loads with this claim.
        ui::instance<frmPaymentList>().IdNum = idNum;
        return ui::loaded<frmPaymentList>();
    }
};

TEST_P(DemoPayments, TwoPaymentsOfOneAmountUnderOneReceiptAreTwoRowsEachByItsOrder)
{
    // The greater order keeps a payment from pairing with itself and takes each pair once.
    const QString claim = first("SELECT MIN(a.IdNum) FROM Medicare.tbMedPayment a JOIN Medicare.tbMedPayment b "
                                "ON b.IdNum = a.IdNum AND b.ORNumber = a.ORNumber AND b.Amount = a.Amount "
                                "AND b.PaymentOrder > a.PaymentOrder");
    ASSERT_FALSE(claim.isEmpty());
    frmPaymentList &w = list(claim);
    // Asserted, since the lines below reach for rows 0 and 1.
    ASSERT_EQ(w.lvPayment->topLevelItemCount(), 2);
    EXPECT_EQ(w.lvPayment->topLevelItem(0)->text(2), w.lvPayment->topLevelItem(1)->text(2));
    EXPECT_TRUE(w.optFull->isChecked()) << "the two halves pay the claim";
    w.lvPayment->setCurrentItem(w.lvPayment->topLevelItem(1));
    // Set up before the click, because the dialog opens within it. The rows share receipt and
    // amount, so only order 2 proves that the second was passed on.
    ui_.expectDialog<frmPayment>([](frmPayment &entry) {
        EXPECT_EQ(frmPayment::inputs().PaymentOrder, QStringLiteral("2"));
        entry.unload();
    });
    w.cmdEdit_Click();
}

TEST_P(DemoPayments, AnOverPaidClaimRefundedShowsItsRefund)
{
    const QString claim = first("SELECT MIN(IDNum) FROM Medicare.tbMedPatient WHERE isRefunded = 1");
    ASSERT_FALSE(claim.isEmpty());
    frmPaymentList &w = list(claim);
    EXPECT_TRUE(w.optOver->isChecked());
    EXPECT_EQ(w.lblBalanceCaption->text(), QStringLiteral("Refund"));
    EXPECT_EQ(w.lblBalance->text(), QStringLiteral(" 0.00")) << "what was over paid came back";
    EXPECT_TRUE(w.showRefunded());
    EXPECT_TRUE(w.chkRefund->isChecked());
    EXPECT_FALSE(w.txtVoucherNum->text().isEmpty());
}

TEST_P(DemoPayments, ReceiptsOfTodayAndPartlyAppliedHaveSomethingLeft)
{
    // The server's date, not this machine's clock, decides what counts as today.
    const QDate today = globals().gServerDate().date();
    const QString fresh = db().scalar("SELECT MAX(RefNum) FROM Billing.tbBillOPDailyOut WHERE RevenueID = 'CP' "
                                      "AND TransDate >= ?",
                                      {QDateTime(today, QTime(0, 0))})
                              .toString();
    ASSERT_FALSE(fresh.isEmpty());
    const QString amount =
        db().scalar("SELECT Amount FROM Billing.tbCashORMaster WHERE RefNum = ?", {fresh}).toString();
    frmPaymentBatchEntry &w = ui::loaded<frmPaymentBatchEntry>();
    w.txtPayment->setText(fresh);
    // Expected before the click that raises it; Yes lets the entry go on to the receipt.
    ui_.expectMessage("Pls make sure that the ORNumber", ui::Answer::Yes);
    w.cmdOK_Click();
    EXPECT_TRUE(w.Frame1->isEnabled());
    EXPECT_EQ(w.flexMSHList->textMatrix(1, 1), QString()) << "nothing applied yet";
    // Compared as numbers, since the box and the table may write the same amount differently.
    EXPECT_EQ(fmt::leadingNumber(w.txtORAmount->text()), fmt::leadingNumber(amount));
    w.unload();

    // A week's receipt that holds more than its payments took.
    const QString partly = first(
        "SELECT MIN(r.RefNum) FROM Billing.tbCashORMaster r WHERE r.Amount > "
        "(SELECT COALESCE(SUM(y.Amount), 0) FROM Medicare.tbMedPayment y WHERE y.ORNumber = r.RefNum) + "
        "(SELECT COALESCE(SUM(d.Payment), 0) FROM Medicare.tbMedDoctors d WHERE d.OrNumber = r.RefNum) "
        "AND EXISTS (SELECT 1 FROM Medicare.tbMedPayment y WHERE y.ORNumber = r.RefNum)");
    // A receipt of 1000 with payments of 600 and doctors' payments of 300 qualifies, as 1000 >
    // 900. The EXISTS leaves out receipts without a payment, whose sums would count as 0.
    ASSERT_FALSE(partly.isEmpty());
    frmPaymentBatchEntry &used = ui::loaded<frmPaymentBatchEntry>();
    used.txtPayment->setText(partly);
    ui_.expectMessage("Pls make sure that the ORNumber", ui::Answer::Yes);
    used.cmdOK_Click();
    EXPECT_GT(used.flexMSHList->rows(), 1);
    EXPECT_FALSE(used.flexMSHList->textMatrix(1, 1).isEmpty());
    EXPECT_GT(fmt::leadingNumber(used.txtORAmount->text()), 0);
}

// No demo payment counts a doctor's payment beyond its split: each receipt
// has paid out its payments' amounts and its doctors' payments, as summed.
TEST_P(DemoPayments, EachReceiptHasPaidOutItsPaymentsAndItsDoctorsPayments)
{
    // Without such receipts the doctors' part of each sum below could be 0 throughout, and the
    // comparison would show nothing about it.
    ASSERT_GT(count(db(), "SELECT COUNT(DISTINCT d.OrNumber) FROM Medicare.tbMedDoctors d "
                          "JOIN Medicare.tbMedPayment y ON y.ORNumber = d.OrNumber AND y.IdNum = d.IDNum"),
              0)
        << "receipts of claims' payments and their doctors' payments";
    // Two separate subqueries, because a join would repeat rows: with two payments and three
    // doctors, each payment would count three times. Doctors' payments may be absent, and without
    // COALESCE their NULL would make the whole sum NULL.
    db::Recordset rs = db().query(
        "SELECT r.ORNumber, (SELECT SUM(y.Amount) FROM Medicare.tbMedPayment y WHERE y.ORNumber = r.ORNumber) + "
        "(SELECT COALESCE(SUM(d.Payment), 0) FROM Medicare.tbMedDoctors d WHERE d.OrNumber = r.ORNumber) AS Applied "
        "FROM (SELECT DISTINCT ORNumber FROM Medicare.tbMedPayment) r");
    ASSERT_GT(rs.recordCount(), 1);
    for (; !rs.eof(); rs.moveNext())
        EXPECT_EQ(followup::receiptApplied(db(), rs.text("ORNumber")), rs.money("Applied")) << rs.text("ORNumber").toStdString();
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(DemoPayments);
