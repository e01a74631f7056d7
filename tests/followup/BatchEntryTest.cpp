// The entry of one official receipt's payments over many claims: the
// receipt's check and its payments with what is left of it (its doctors'
// payments too), a claim looked up with its proposed tax and payment and
// saved, a receipt used or used up, a payment of nothing refused, a listed
// payment changed in update mode (or given back to the list when not saved,
// and refused over another workstation's save it has not seen), deletion of
// the payment listed only (refused where it is no longer the one listed),
// the payment box's keys, the "No Deductions" look-up, and the report of
// the receipt printed through the main viewer's load.
#include "followup/ui/PaymentBatchEntry.h"
#include "platform/fmt/Format.h"
#include "platform/report/Export.h"
#include "platform/report/Report.h"
#include "platform/ui/DateControls.h"
#include "platform/ui/ListGrid.h"
#include "printing/MainViewer.h"
#include "printing/ReportCatalogue.h"
#include "printing/ViewerInputs.h"
#include "followup/PaymentData.h"
#include "tests/followup/PaymentWindowFixture.h"
#include "tests/support/ExportReading.h"
#include "tests/support/RowTexts.h"
#include "tests/support/SavedElsewhere.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace cd;
using namespace cd::test;

namespace {

class BatchEntry : public PaymentWindowTest {
protected:
    void SetUp() override
    {
        PaymentWindowTest::SetUp();
        claim(db(), "1001", "DELA CRUZ", "JUAN", QDate(2024, 3, 8));
        claim(db(), "1002", "REYES", "ANA");
        packageRow(db(), "31", "32000", "9600");
        computation(db(), "1001", "10000", "8000", "4400", "0", "31");
        chargesTable(db(), "1002", "6000", "3000", "1000", "0");
        cashierReceipt(db(), "OR0150001", "30000", QDateTime(QDate(2024, 3, 25), QTime(9, 0)));
        cashierReceipt(db(), "OR0150002", "5000", QDateTime(QDate(2024, 3, 20), QTime(9, 0)));
        // Claim 7701 beside them, paid under a receipt of its own: a save or
        // a deletion beyond the payment it works on picks it.
        claim(db(), "7701", "SY", "ANA", QDate(2024, 3, 8));
        payment(db(), "7701", "OR0149999", 1, "1200", "0", QDate(2024, 3, 15));
    }
    // The payments of the claims a case saves; claim 7701's stays.
    void clearPayments() { db().execute("DELETE FROM Medicare.tbMedPayment WHERE IdNum <> '7701'"); }
    frmPaymentBatchEntry &open() { return ui::loaded<frmPaymentBatchEntry>(); }
    // The receipt typed and accepted.
    frmPaymentBatchEntry &accepted(const char *receipt = "OR0150001")
    {
        frmPaymentBatchEntry &w = open();
        type(w.txtPayment, QString::fromLatin1(receipt));
        ui_.expectMessage("Pls make sure that the ORNumber and Date of payment are correct.", ui::Answer::Yes)
            .withTitle("Message");
        pressEnter(w.txtPayment);
        return w;
    }
    void lookUp(frmPaymentBatchEntry &w, const char *idNum)
    {
        w.txtSearch->setText(QString::fromLatin1(idNum));
        pressEnter(w.txtSearch);
    }
    void save(frmPaymentBatchEntry &w)
    {
        ui_.expectMessage("Are you sure?", ui::Answer::Yes).withTitle("MESSAGE");
        w.cmdSave_Click();
    }
    static QStringList rows(frmPaymentBatchEntry &w)
    {
        QStringList out;
        for (int r = 1; r < w.flexMSHList->rows(); ++r)
            out << w.flexMSHList->textMatrix(r, 1) + u'|' + w.flexMSHList->textMatrix(r, 5) + u'|' +
                       w.flexMSHList->textMatrix(r, 8);
        return out;
    }
    // The listed payment of that order ("" for none) chosen.
    static void selectOrder(frmPaymentBatchEntry &w, const QString &order)
    {
        for (int r = 1; r < w.flexMSHList->rows(); ++r)
            if (!w.flexMSHList->textMatrix(r, 1).isEmpty() && w.flexMSHList->textMatrix(r, 8) == order)
                return w.flexMSHList->setRow(r);
        ADD_FAILURE() << "no payment listed of order '" << order.toStdString() << "'";
    }
    static QStringList sorted(QStringList rows)
    {
        rows.sort();
        return rows;
    }
    QStringList paymentsOf(const char *idNum)
    {
        QStringList out;
        db::Recordset rs = db().query("SELECT ORNumber, PaymentOrder, Amount, Tax, drugamt, APVNum "
                                      "FROM Medicare.tbMedPayment WHERE IdNum = ? ORDER BY PaymentOrder",
                                      {QString::fromLatin1(idNum)});
        for (; !rs.eof(); rs.moveNext())
            out << QStringList{rs.text("ORNumber"), rs.text("PaymentOrder"), rs.text("Amount"), rs.text("Tax"),
                               rs.text("drugamt"), rs.text("APVNum")}
                       .join(u'/');
        return out;
    }
};

TEST_P(BatchEntry, TheReceiptIsCheckedAndItsPaymentsListedWithWhatIsLeft)
{
    frmPaymentBatchEntry &w = open();
    EXPECT_FALSE(w.Frame1->isEnabled());
    type(w.txtPayment, QStringLiteral("or0150009"));
    ui_.expectMessage("OR Number does not exists!").withProgramTitle();
    pressEnter(w.txtPayment);
    EXPECT_FALSE(w.Frame1->isEnabled());

    // Declined: the receipt stays open for correction.
    w.txtPayment->setText(QStringLiteral("OR0150001"));
    ui_.expectMessage("Pls make sure that the ORNumber", ui::Answer::No);
    w.cmdOK_Click();
    EXPECT_FALSE(w.Frame1->isEnabled());
    EXPECT_TRUE(w.txtPayment->isEnabled());
    EXPECT_EQ(w.txtORAmount->text(), QStringLiteral("30000.00"));
    EXPECT_EQ(logs("OR#:OR0150001 - Click Ok OR# By Batch"), 1);
    w.unload();

    // A receipt that payments use already: its day and its payments.
    payment(db(), "1002", "OR0150002", 1, "4000", "0", QDate(2024, 3, 20));
    frmPaymentBatchEntry &used = accepted("0150002");
    EXPECT_TRUE(used.Frame1->isEnabled());
    EXPECT_FALSE(used.txtPayment->isEnabled());
    EXPECT_EQ(used.txtPayment->text(), QStringLiteral("OR0150002")) << "as stored";
    EXPECT_EQ(used.dtPayment->date(), QDate(2024, 3, 20));
    EXPECT_EQ(rows(used), QStringList{"1002|4000|1"});
    EXPECT_EQ(used.txtTotalAmount->text(), QStringLiteral("4,000.00"));
    EXPECT_EQ(used.txtORAmount->text(), QStringLiteral("1000.00"));
}

// Every column the list shows, as the clerk reads it, and the totals to the
// centavo: days of another year, a confinement without its discharge, a
// payment of a claim without its header, amounts with centavos and a
// claim's second payment.
TEST_P(BatchEntry, TheListShowsEveryColumnOfThePaymentsAndTheirTotalsToTheCentavo)
{
    db().execute("UPDATE Medicare.tbMedPatient SET AdmDate = ?, dcrdate = NULL WHERE IDNum = '1001'",
                 {QDateTime(QDate(2023, 12, 31), QTime(23, 30))});
    claim(db(), "1003", "SANTOS", "MARIA");
    chargesTable(db(), "1003", "1000.25", "0", "0", "0");
    payment(db(), "1002", "OR0150001", 1, "4000.10", "0", QDate(2024, 1, 9));
    payment(db(), "1002", "OR0150001", 2, "5999.60", "0.25", QDate(2024, 1, 9));
    payment(db(), "1001", "OR0150001", 1, "7000.05", "0", QDate(2024, 1, 9));
    payment(db(), "1003", "OR0150001", 1, "1000.25", "0", QDate(2024, 1, 10));
    payment(db(), "1009", "OR0150001", 1, "0.95", "0", QDate(2024, 1, 10));
    frmPaymentBatchEntry &w = accepted();
    QStringList shown;
    for (int r = 1; r < w.flexMSHList->rows(); ++r) {
        QStringList cells;
        for (int c = 1; c < w.flexMSHList->cols(); ++c)
            cells << w.flexMSHList->textMatrix(r, c);
        shown << cells.join(u'|');
    }
    EXPECT_EQ(shown, (QStringList{
                         "1001|DELA CRUZ, JUAN S|12/31/2023-|01/09/2024|7000.05|0|Over Paid|1",
                         "1002|REYES, ANA S|03/01/2024-03/05/2024|01/09/2024|4000.1|10000|Under Paid|1",
                         "1002|REYES, ANA S|03/01/2024-03/05/2024|01/09/2024|5999.6|10000|Under Paid|2",
                         "1003|SANTOS, MARIA S|03/01/2024-03/05/2024|01/10/2024|1000.25|1000.25|Fully Paid|1",
                         "1009||-|01/10/2024|0.95|0|Over Paid|1",
                     }));
    EXPECT_EQ(w.txtTotalAmount->text(), QStringLiteral("18,000.95"));
    EXPECT_EQ(w.txtORAmount->text(), QStringLiteral("11999.05"));
}

TEST_P(BatchEntry, ClaimsAreLookedUpProposedAndSavedUnderTheReceipt)
{
    frmPaymentBatchEntry &w = accepted();
    EXPECT_EQ(rows(w), QStringList{"||"}) << "a new receipt: nothing yet";
    EXPECT_EQ(w.txtORAmount->text(), QStringLiteral("30000.00"));

    lookUp(w, "1001");
    EXPECT_EQ(w.IdNum, QStringLiteral("1001"));
    EXPECT_EQ(w.lblPatInfo[0]->text(), QStringLiteral(" DELA CRUZ, JUAN S"));
    EXPECT_EQ(w.lblPatInfo[5]->text(), QStringLiteral(" 3/8/2024"));
    EXPECT_EQ(w.lblPayment[0]->text(), QStringLiteral("22400.00")) << "the case rate less its doctors' share";
    EXPECT_EQ(w.lblPayment[1]->text(), QStringLiteral(" 0.00"));
    w.Compute_Click();
    EXPECT_EQ(w.txtTax->text(), QStringLiteral("448.00"));
    EXPECT_EQ(w.txtEntry->text(), QStringLiteral("21952.00"));
    EXPECT_FALSE(w.txtTax->isEnabled());
    w.txtDrugs->setText(QStringLiteral("8000"));
    w.txtAPVNum->setText(QStringLiteral("APV-1"));
    save(w);
    EXPECT_EQ(paymentsOf("1001"), QStringList{"OR0150001/1/21952/448/8000/APV-1"});
    EXPECT_EQ(logs("Adm#: 1001 - Click Save Payment By Batch"), 1);
    EXPECT_EQ(w.paymentOrder(), 1);
    EXPECT_EQ(rows(w), QStringList{"1001|21952|1"});
    EXPECT_EQ(w.txtTotalAmount->text(), QStringLiteral("21,952.00"));
    EXPECT_EQ(w.txtORAmount->text(), QStringLiteral("8048.00"));
    EXPECT_EQ(w.lblPatInfo[0]->text(), QString());
    EXPECT_EQ(w.txtEntry->text(), QString());
    EXPECT_EQ(w.txtSearch->text(), QString());
    EXPECT_EQ(w.txtDrugs->text(), QString());

    // More than what is left, while something is left: taken.
    lookUp(w, "1002");
    EXPECT_EQ(w.lblPayment[0]->text(), QStringLiteral(" 10000.00"));
    w.Compute_Click();
    EXPECT_EQ(w.txtTax->text(), QStringLiteral(" 200.00"));
    EXPECT_EQ(w.txtEntry->text(), QStringLiteral("9800.00"));
    w.txtAPVNum->setText(QStringLiteral("APV-1"));
    save(w);
    EXPECT_EQ(paymentsOf("1002"), QStringList{"OR0150001/1/9800/200/0/APV-1"});
    EXPECT_EQ(w.txtORAmount->text(), QStringLiteral("-1752.00"));
}

TEST_P(BatchEntry, AReceiptTheClaimUsesOrWithNothingLeftIsRefusedAndNothingIsReset)
{
    payment(db(), "1001", "OR0150001", 1, "100", "0", QDate(2024, 3, 25));
    frmPaymentBatchEntry &w = accepted();
    lookUp(w, "1001");
    w.txtEntry->setText(QStringLiteral("500"));
    w.txtRoomBoard->setText(QStringLiteral("500"));
    w.txtAPVNum->setText(QStringLiteral("APV-1"));
    ui_.expectMessage("Are you sure?", ui::Answer::Yes);
    ui_.expectMessage("OR # already exists.  Please type the correct OR #.").withTitle("MESSAGE");
    w.cmdSave_Click();
    EXPECT_EQ(paymentsOf("1001"), QStringList{"OR0150001/1/100/0/0/APV-1"}) << "no split onto the earlier payment";
    EXPECT_EQ(w.txtEntry->text(), QStringLiteral("500"));
    EXPECT_EQ(w.txtRoomBoard->text(), QStringLiteral("500"));
    EXPECT_EQ(w.lblPatInfo[0]->text(), QStringLiteral(" DELA CRUZ, JUAN S"));
    w.unload();

    payment(db(), "1002", "OR0150002", 1, "5000", "0", QDate(2024, 3, 20));
    frmPaymentBatchEntry &usedUp = accepted("OR0150002");
    EXPECT_EQ(usedUp.txtORAmount->text(), QStringLiteral("0.00"));
    lookUp(usedUp, "1001");
    usedUp.txtEntry->setText(QStringLiteral("100"));
    usedUp.txtAPVNum->setText(QStringLiteral("APV-1"));
    ui_.expectMessage("You have already reached the maximum OR Amount!").withProgramTitle();
    usedUp.cmdSave_Click();
    EXPECT_EQ(paymentsOf("1001").size(), 1);

    // The checks that come first.
    usedUp.txtEntry->clear();
    ui_.expectMessage("Please insert payment amount!");
    usedUp.cmdSave_Click();
    usedUp.txtEntry->setText(QStringLiteral("100"));
    usedUp.txtAPVNum->setText(QStringLiteral("  "));
    ui_.expectMessage("Please enter APV Number!");
    usedUp.cmdSave_Click();
    usedUp.txtAPVNum->setText(QStringLiteral("APV-1"));
    usedUp.txtEntry->setText(QStringLiteral("-100"));
    ui_.expectMessage("Payment: -100 is below zero; the amount here cannot be negative. Nothing was saved.");
    usedUp.cmdSave_Click();
    expectApproval(false, QStringLiteral("Save Payment - Batch"));
    usedUp.cmdSave_Click();
}

// A payment of nothing is no payment, whatever the receipt has left: it is
// refused with a word before the clerk is asked, new or updated.
// A receipt overdrawn below 0.00 by a payment beyond its balance has
// nothing left: a further payment is refused, before the clerk is asked and
// in the save's turn alike.
TEST_P(BatchEntry, AReceiptOverdrawnTakesNoFurtherPayment)
{
    cashierReceipt(db(), "OR0150004", "1000", QDateTime(QDate(2024, 3, 20), QTime(9, 0)));
    payment(db(), "1002", "OR0150004", 1, "1100", "0", QDate(2024, 3, 20));
    frmPaymentBatchEntry &w = accepted("OR0150004");
    EXPECT_EQ(w.txtORAmount->text(), QStringLiteral("-100.00"));
    lookUp(w, "1001");
    w.txtEntry->setText(QStringLiteral("10"));
    w.txtAPVNum->setText(QStringLiteral("APV-1"));
    ui_.expectMessage("You have already reached the maximum OR Amount!").withProgramTitle();
    w.cmdSave_Click();
    ui_.verify();
    EXPECT_TRUE(paymentsOf("1001").isEmpty());
}

// A save refused because the receipt was used up meanwhile at another
// workstation ("You have already reached the maximum OR Amount!" in the
// save's turn): the window shows the receipt as stored now, its list, its
// total and its OR Amount, and the claim's total payments; the payment
// typed stays.
TEST_P(BatchEntry, AfterARefusalTheReceiptsFiguresAreReadAgain)
{
    frmPaymentBatchEntry &w = accepted("OR0150002");
    EXPECT_EQ(w.txtORAmount->text(), QStringLiteral("5000.00"));
    lookUp(w, "1001");
    EXPECT_EQ(w.lblPayment[1]->text(), QStringLiteral(" 0.00"));
    OtherWorkstation other(fresh());
    other.save("INSERT INTO Medicare.tbMedPayment (IdNum, ORNumber, PaymentOrder, DatePaid, Amount, Tax) "
               "VALUES ('1002', 'OR0150002', 1, ?, 5000, 0)",
               {QDateTime(QDate(2024, 3, 20), QTime(0, 0))});
    other.save("INSERT INTO Medicare.tbMedPayment (IdNum, ORNumber, PaymentOrder, DatePaid, Amount, Tax) "
               "VALUES ('1001', 'OR0150009', 1, ?, 50, 0)",
               {QDateTime(QDate(2024, 3, 20), QTime(0, 0))});
    w.txtEntry->setText(QStringLiteral("100"));
    w.txtAPVNum->setText(QStringLiteral("APV-1"));
    ui_.expectMessage("Are you sure?", ui::Answer::Yes);
    ui_.expectMessage("You have already reached the maximum OR Amount!").withProgramTitle();
    w.cmdSave_Click();
    ui_.verify();
    EXPECT_EQ(w.txtORAmount->text(), QStringLiteral("0.00"));
    EXPECT_EQ(rows(w), QStringList{"1002|5000|1"});
    EXPECT_EQ(w.txtTotalAmount->text(), QStringLiteral("5,000.00"));
    EXPECT_EQ(w.lblPayment[1]->text(), QStringLiteral(" 50.00"));
    EXPECT_EQ(w.txtEntry->text(), QStringLiteral("100"));
    EXPECT_EQ(paymentsOf("1001"), QStringList{"OR0150009/1/50/0//"});
}

TEST_P(BatchEntry, APaymentOfNothingIsRefusedUnderAReceiptWithABalance)
{
    payment(db(), "1002", "OR0150001", 1, "4000", "0", QDate(2024, 3, 25));
    // A fraction of a centavo is no amount a box takes: refused in its own
    // words, nothing written all the same.
    const auto refusal = [](const char *typed) {
        return QByteArray(typed) == "0.004"
                   ? QStringLiteral("Payment: 0.004 has more than two decimals; an amount is kept to the centavo.")
                   : QStringLiteral("Please insert payment amount!");
    };
    for (const char *typed : {"0", "0.00", "0.004"}) {
        SCOPED_TRACE(typed);
        frmPaymentBatchEntry &w = accepted();
        ASSERT_EQ(w.txtORAmount->text(), QStringLiteral("26000.00"));
        lookUp(w, "1001");
        w.txtEntry->setText(QString::fromLatin1(typed));
        w.txtAPVNum->setText(QStringLiteral("APV-1"));
        ui_.expectMessage(refusal(typed));
        w.cmdSave_Click();
        ui_.verify();
        EXPECT_TRUE(paymentsOf("1001").isEmpty());

        w.flexMSHList->setRow(1);
        ui_.expectMessage("Do you want to update this patient?", ui::Answer::Yes);
        w.flexMSHList_DblClick();
        w.txtEntry->setText(QString::fromLatin1(typed));
        ui_.expectMessage(refusal(typed));
        w.cmdSave_Click();
        ui_.verify();
        EXPECT_EQ(paymentsOf("1002"), QStringList{"OR0150001/1/4000/0/0/APV-1"});
        w.unload();
    }
}

TEST_P(BatchEntry, UpdateModeChangesTheListedPaymentAndAnUnsavedOneGoesBackToTheList)
{
    payment(db(), "1001", "OR0150001", 1, "300", "0", QDate(2024, 3, 25));
    payment(db(), "1001", "OR0150001", 2, "21952", "448", QDate(2024, 3, 25), "APV-7");
    db().execute("UPDATE Medicare.tbMedPayment SET drugamt = 8000 WHERE PaymentOrder = 2");
    frmPaymentBatchEntry &w = accepted();
    ASSERT_EQ(rows(w), (QStringList{"1001|300|1", "1001|21952|2"}));
    EXPECT_EQ(w.txtORAmount->text(), QStringLiteral("7748.00"));

    w.flexMSHList->setRow(2);
    ui_.expectMessage("Do you want to update this patient?", ui::Answer::Yes).withTitle("Message");
    w.flexMSHList_DblClick();
    EXPECT_EQ(w.cmdSave->text(), QStringLiteral("Update"));
    EXPECT_EQ(w.txtEntry->text(), QStringLiteral("21952.00")) << "the payment's own amount";
    EXPECT_EQ(w.txtDrugs->text(), QStringLiteral("8000.00"));
    EXPECT_EQ(w.txtTax->text(), QStringLiteral("448.00"));
    EXPECT_EQ(w.txtAPVNum->text(), QStringLiteral("APV-7"));
    EXPECT_EQ(rows(w), QStringList{"1001|300|1"});
    EXPECT_EQ(w.txtORAmount->text(), QStringLiteral("29700.00"));

    // Another claim looked up instead: the payment goes back to the list.
    lookUp(w, "1002");
    EXPECT_EQ(w.cmdSave->text(), QStringLiteral("Save"));
    EXPECT_EQ(rows(w), (QStringList{"1001|300|1", "1001|21952|2"}));

    w.flexMSHList->setRow(2);
    ui_.expectMessage("Do you want to update this patient?", ui::Answer::Yes);
    w.flexMSHList_DblClick();
    w.txtEntry->setText(QStringLiteral("20000"));
    save(w);
    EXPECT_EQ(w.cmdSave->text(), QStringLiteral("Save"));
    EXPECT_EQ(paymentsOf("1001"), (QStringList{"OR0150001/1/300/0/0/APV-1", "OR0150001/2/20000/448/8000/APV-7"}));
    EXPECT_EQ(rows(w), (QStringList{"1001|300|1", "1001|20000|2"}));

    // The only payment of a receipt: its row is emptied, not removed.
    db().execute("DELETE FROM Medicare.tbMedPayment WHERE IdNum = '1001' AND PaymentOrder = 1");
    w.LoadORListPayments(QStringLiteral("OR0150001"));
    w.flexMSHList->setRow(1);
    ui_.expectMessage("Do you want to update this patient?", ui::Answer::Yes);
    w.flexMSHList_DblClick();
    EXPECT_EQ(rows(w), QStringList{"||"});
}

// A payment stored without an order (as rows of earlier versions are),
// taken out of the receipt's list for an update: the boxes show its split,
// tax and voucher as stored, "OR Amount" leaves it out, and the update
// writes it whole, that payment only.
TEST_P(BatchEntry, AnUpdateOfAPaymentWithoutAnOrderWritesItWhole)
{
    payment(db(), "1001", "OR0150001", QVariant(), "700", "14", QDate(2024, 3, 25), "APV-7");
    payment(db(), "1001", "OR0150001", 2, "300", "0", QDate(2024, 3, 25));
    frmPaymentBatchEntry &w = accepted();
    EXPECT_EQ(w.txtORAmount->text(), QStringLiteral("29000.00"));
    for (int r = 1; r < w.flexMSHList->rows(); ++r)
        if (w.flexMSHList->textMatrix(r, 8).isEmpty())
            w.flexMSHList->setRow(r);
    ui_.expectMessage("Do you want to update this patient?", ui::Answer::Yes);
    w.flexMSHList_DblClick();
    ui_.verify();
    EXPECT_EQ(w.cmdSave->text(), QStringLiteral("Update"));
    EXPECT_EQ(w.txtEntry->text(), QStringLiteral("700.00"));
    EXPECT_EQ(w.txtRoomBoard->text(), QStringLiteral("700.00"));
    EXPECT_EQ(w.txtTax->text(), QStringLiteral("14.00"));
    EXPECT_EQ(w.txtAPVNum->text(), QStringLiteral("APV-7"));
    EXPECT_EQ(rows(w), QStringList{"1001|300|2"});
    EXPECT_EQ(w.txtORAmount->text(), QStringLiteral("29700.00")) << "the payment taken out left out";
    w.txtDrugs->setText(QStringLiteral("50"));
    w.txtEntry->setText(QStringLiteral("736"));
    w.txtAPVNum->setText(QStringLiteral("APV-8"));
    save(w);
    QStringList stored = paymentsOf("1001");
    stored.sort();
    EXPECT_EQ(stored, (QStringList{"OR0150001//736/14/50/APV-8", "OR0150001/2/300/0/0/APV-1"}));
    EXPECT_EQ(w.cmdSave->text(), QStringLiteral("Save"));
}

// A payment of order 0 is that payment, not one without an order: beside
// one without an order under the receipt, a double-click opens the payment
// of the row with its own figures, takes that one out of the list, and the
// Update writes that one only (the row of order 0 once opened the other
// payment, took both out of the list and wrote over the other).
TEST_P(BatchEntry, APaymentOfOrderZeroIsUpdatedAsItselfBesideOneWithoutAnOrder)
{
    const struct {
        const char *what;
        const char *order; // of the row double-clicked
        const char *amount, *apv;
        QStringList listed, after;
    } cases[] = {
        {"of order 0", "0", "300.00", "APV-ZERO", {"1001|700|"},
         {"OR0150001//700/0/0/APV-NULL", "OR0150001/0/300/0/0/APV-EDITED"}},
        {"without an order", "", "700.00", "APV-NULL", {"1001|300|0"},
         {"OR0150001//700/0/0/APV-EDITED", "OR0150001/0/300/0/0/APV-ZERO"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        clearPayments();
        payment(db(), "1001", "OR0150001", 0, "300", "0", QDate(2024, 3, 25), "APV-ZERO");
        payment(db(), "1001", "OR0150001", QVariant(), "700", "0", QDate(2024, 3, 25), "APV-NULL");
        frmPaymentBatchEntry &w = accepted();
        selectOrder(w, QString::fromLatin1(c.order));
        ui_.expectMessage("Do you want to update this patient?", ui::Answer::Yes);
        w.flexMSHList_DblClick();
        ui_.verify();
        EXPECT_EQ(w.cmdSave->text(), QStringLiteral("Update"));
        EXPECT_EQ(w.txtEntry->text(), QString::fromLatin1(c.amount));
        EXPECT_EQ(w.txtAPVNum->text(), QString::fromLatin1(c.apv));
        EXPECT_EQ(rows(w), c.listed) << "that payment alone taken out of the list";
        w.txtAPVNum->setText(QStringLiteral("APV-EDITED"));
        save(w);
        EXPECT_EQ(sorted(paymentsOf("1001")), c.after);
        w.unload();
    }
}

// A row double-clicked opens the payment it shows, or says in plain words
// why not before anything is asked: a payment deleted at another
// workstation since the list was read (its boxes once showed empty, and
// Update failed with an error), the list then read again; one of two of a
// claim without an order under the receipt, which cannot be told apart
// (the first's figures once showed, whichever was chosen), here too where
// the other was entered at another workstation while the clerk was asked
// whether to update.
TEST_P(BatchEntry, ARowWhosePaymentIsGoneOrCannotBeToldApartIsNotOpened)
{
    const QVariant none;
    const struct {
        const char *what;
        QVariant first, second; // the orders of the claim's payments of 300 and 700
        bool deletedElsewhere;  // the 700 deleted after the list was read
        QString refusal;
        QStringList listed; // the list after
        bool enteredWhileAsked = false; // the 300 entered while the clerk was asked, the list showing the 700 alone
    } cases[] = {
        {"deleted elsewhere", 1, 2, true,
         QStringLiteral("The payment of claim 1001 under receipt OR0150001 is no longer there: it was deleted in "
                        "another window or at another workstation. The list now shows the receipt's payments as "
                        "they are."),
         {"1001|300|1"}},
        {"deleted elsewhere, without an order", 1, none, true,
         QStringLiteral("The payment of claim 1001 under receipt OR0150001 is no longer there: it was deleted in "
                        "another window or at another workstation. The list now shows the receipt's payments as "
                        "they are."),
         {"1001|300|1"}},
        {"two without an order", none, none, false,
         QStringLiteral("Claim 1001 has more than one payment without an order under receipt OR0150001, and they "
                        "cannot be told apart: none of them can be changed or deleted here. Nothing was opened."),
         {"1001|300|", "1001|700|"}},
        {"another without an order entered while the clerk was asked", none, none, false,
         QStringLiteral("Claim 1001 has more than one payment without an order under receipt OR0150001, and they "
                        "cannot be told apart: none of them can be changed or deleted here. Nothing was opened."),
         {"1001|700|"}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        clearPayments();
        if (!c.enteredWhileAsked)
            payment(db(), "1001", "OR0150001", c.first, "300", "0", QDate(2024, 3, 25));
        payment(db(), "1001", "OR0150001", c.second, "700", "0", QDate(2024, 3, 25));
        frmPaymentBatchEntry &w = accepted();
        OtherWorkstation other(fresh());
        if (c.deletedElsewhere)
            other.save("DELETE FROM Medicare.tbMedPayment WHERE Amount = 700");
        for (int r = 1; r < w.flexMSHList->rows(); ++r)
            if (w.flexMSHList->textMatrix(r, 5) == QStringLiteral("700"))
                w.flexMSHList->setRow(r);
        if (c.enteredWhileAsked)
            ui_.expectMessage("Do you want to update this patient?", ui::Answer::Yes).whenShown([&other, &c] {
                payment(other.db(), "1001", "OR0150001", c.first, "300", "0", QDate(2024, 3, 25));
            });
        ui_.expectMessage(c.refusal).withTitle("MESSAGE"); // nothing asked before, but whether to update
        w.flexMSHList_DblClick();
        ui_.verify();
        EXPECT_NE(w.cmdSave->text(), QStringLiteral("Update"));
        for (QLineEdit *box : {w.txtEntry, w.txtRoomBoard, w.txtTax, w.txtAPVNum})
            EXPECT_EQ(box->text(), QString());
        QStringList listed = rows(w);
        listed.sort();
        EXPECT_EQ(listed, c.listed);
        w.unload();
    }
}

// A listed payment whose claim's record does not read (a payment of a
// claim without its header) is not opened for an update, and the clerk is
// told why before anything is asked: no other claim is offered in its
// place (the patient list once opened on its number, and the Update wrote
// the payment's amount, at its order, over the payment of the claim picked
// there). Nothing is written; the payment stays listed.
TEST_P(BatchEntry, APaymentWhoseClaimDoesNotReadIsNotOpenedForAnUpdate)
{
    payment(db(), "9999", "OR0150001", 1, "5000", "0", QDate(2024, 3, 25), "APV-X");
    payment(db(), "1002", "OR0150009", 1, "3000", "0", QDate(2024, 3, 20), "APV-B");
    const QStringList before = sorted(rowTexts(db(), "SELECT * FROM Medicare.tbMedPayment"));
    frmPaymentBatchEntry &w = accepted();
    ASSERT_EQ(rows(w), QStringList{"9999|5000|1"});
    w.flexMSHList->setRow(1);
    ui_.expectMessage("The record of claim 9999 cannot be read, so its payment under receipt OR0150001 cannot be "
                      "updated here. Nothing was opened.")
        .withTitle("MESSAGE");
    w.flexMSHList_DblClick(); // neither the question nor the patient list is expected
    ui_.verify();
    EXPECT_EQ(w.cmdSave->text(), QStringLiteral("&Save"));
    EXPECT_EQ(rows(w), QStringList{"9999|5000|1"});
    for (QLineEdit *box : {w.txtEntry, w.txtAPVNum, w.txtRoomBoard})
        EXPECT_EQ(box->text(), QString()) << box->objectName().toStdString();
    EXPECT_EQ(sorted(rowTexts(db(), "SELECT * FROM Medicare.tbMedPayment")), before);

    // A Save now is a new payment of the claim looked up, not the update.
    lookUp(w, "1002");
    w.txtEntry->setText(QStringLiteral("100"));
    w.txtAPVNum->setText(QStringLiteral("APV-C"));
    save(w);
    EXPECT_EQ(paymentsOf("1002"), (QStringList{"OR0150009/1/3000/0/0/APV-B", "OR0150001/2/100/0/0/APV-C"}));
    EXPECT_EQ(paymentsOf("9999"), QStringList{"OR0150001/1/5000/0/0/APV-X"});
}

// After a refusal the clerk looks up the next claim: the voucher, split,
// tax and payment of the claim before go, so that nothing of them is saved
// as the next claim's, and the tax box that the proposal locked opens.
TEST_P(BatchEntry, TheNextClaimLookedUpStartsWithEmptyBoxes)
{
    payment(db(), "1002", "OR0150002", 1, "5000", "0", QDate(2024, 3, 20)); // the whole receipt
    frmPaymentBatchEntry &w = accepted("OR0150002");
    lookUp(w, "1001");
    w.Compute_Click();
    ASSERT_FALSE(w.txtEntry->text().isEmpty());
    ASSERT_FALSE(w.txtTax->isEnabled());
    w.txtAPVNum->setText(QStringLiteral("APV-1001"));
    w.txtRoomBoard->setText(QStringLiteral("6000"));
    w.txtOutside->setText(QStringLiteral("15"));
    ui_.expectMessage("You have already reached the maximum OR Amount!").withProgramTitle();
    w.cmdSave_Click();
    ui_.verify();
    ASSERT_EQ(w.txtAPVNum->text(), QStringLiteral("APV-1001")) << "kept for the claim refused";
    lookUp(w, "1002");
    EXPECT_EQ(w.IdNum, QStringLiteral("1002"));
    for (QLineEdit *box : {w.txtAPVNum, w.txtRoomBoard, w.txtDrugs, w.txtOthers, w.txtORAmt, w.txtOutside, w.txtTax,
                           w.txtEntry})
        EXPECT_EQ(box->text(), QString()) << box->objectName().toStdString();
    EXPECT_TRUE(w.txtTax->isEnabled());
}

// A listed payment updated keeps each amount the clerk left as it showed
// with the fraction of a centavo its box could not show; a changed one is
// saved as typed.
TEST_P(BatchEntry, AnUpdatedPaymentKeepsTheAmountsLeftAsShown)
{
    const struct {
        const char *what;
        const char *payment; // typed over the amount shown; nullptr: left
        const char *stored;
    } cases[] = {
        {"left as shown", nullptr, "3066.285/62.5775/1500.125"},
        {"its payment typed", "3000", "3000/62.5775/1500.125"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        clearPayments();
        payment(db(), "1001", "OR0150001", 1, "3066.285", "62.5775", QDate(2024, 3, 25), "APV-7");
        db().execute("UPDATE Medicare.tbMedPayment SET roomboardamt = 1500.125, drugamt = 1628.7375 "
                     "WHERE IdNum = '1001'");
        frmPaymentBatchEntry &w = accepted();
        w.flexMSHList->setRow(1);
        ui_.expectMessage("Do you want to update this patient?", ui::Answer::Yes).withTitle("Message");
        w.flexMSHList_DblClick();
        ASSERT_EQ(w.txtEntry->text(), QStringLiteral("3066.29"));
        if (c.payment)
            w.txtEntry->setText(QString::fromLatin1(c.payment));
        save(w);
        const db::Recordset rs =
            db().query("SELECT Amount, Tax, roomboardamt FROM Medicare.tbMedPayment WHERE IdNum = '1001'");
        EXPECT_EQ(QStringList({fmt::numberText(rs.money("Amount")), fmt::numberText(rs.money("Tax")),
                               fmt::numberText(rs.money("roomboardamt"))})
                      .join(u'/'),
                  QString::fromLatin1(c.stored));
        w.unload();
    }
}

// A split box left without a change leaves the payment as it is, however
// the clerk leaves it: a stored payment opened to correct its voucher (the
// focus in Room and Board) keeps its amount whether the clerk clicks the
// voucher's box, Tabs through the split or clicks Update at once (each once
// stored the Hospital Claim as the payment, the last without it ever
// showing), and a payment the clerk typed stays. The payment follows the
// split where the clerk changed a split box, in an update and a new payment
// alike.
TEST_P(BatchEntry, ThePaymentFollowsTheSplitOnlyWhereTheClerkChangedIt)
{
    enum Step { ClickVoucher, TabToPayment, ChangeDrugs };
    const struct {
        const char *what;
        std::vector<Step> steps;
        const char *shown; // the payment box before Update is clicked
        const char *stored;
    } cases[] = {
        {"the voucher corrected", {ClickVoucher}, "5000.00", "OR0150001/1/5000/0/0/APV-8"},
        {"Update clicked at once", {}, "5000.00", "OR0150001/1/5000/0/0/APV-7"},
        {"Tab through the split", {TabToPayment}, "5000.00", "OR0150001/1/5000/0/0/APV-7"},
        {"a split box changed", {ChangeDrugs}, "22400.00", "OR0150001/1/22400/0/100/APV-7"},
    };
    // The window shown and active, as the clerk works in it: leaving a box
    // is a real loss of its focus.
    const auto shown = [](frmPaymentBatchEntry &w) {
        w.show();
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    };
    const auto settle = [] { QApplication::processEvents(); };
    // Keys typed over a box's text, as after a click and a selection.
    const auto typeOver = [](QLineEdit *box, const QString &text) {
        box->selectAll();
        type(box, text);
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        clearPayments();
        payment(db(), "1001", "OR0150001", 1, "5000", "0", QDate(2024, 3, 25), "APV-7");
        frmPaymentBatchEntry &w = accepted();
        shown(w);
        w.flexMSHList->setRow(1);
        ui_.expectMessage("Do you want to update this patient?", ui::Answer::Yes);
        w.flexMSHList_DblClick();
        settle();
        ASSERT_TRUE(w.txtRoomBoard->hasFocus());
        ASSERT_EQ(w.txtEntry->text(), QStringLiteral("5000.00"));
        for (Step step : c.steps) {
            switch (step) {
            case ClickVoucher:
                QTest::mouseClick(w.txtAPVNum, Qt::LeftButton);
                settle();
                typeOver(w.txtAPVNum, QStringLiteral("APV-8"));
                break;
            case TabToPayment:
                for (int i = 0; i < 10 && !w.txtEntry->hasFocus(); ++i) {
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                    settle();
                }
                EXPECT_TRUE(w.txtEntry->hasFocus());
                break;
            case ChangeDrugs:
                QTest::mouseClick(w.txtDrugs, Qt::LeftButton);
                settle();
                typeOver(w.txtDrugs, QStringLiteral("100"));
                QTest::keyClick(w.txtDrugs, Qt::Key_Tab);
                settle();
                break;
            }
        }
        EXPECT_EQ(w.txtEntry->text(), QString::fromLatin1(c.shown));
        ui_.expectMessage("Are you sure?", ui::Answer::Yes);
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        settle();
        ui_.verify();
        EXPECT_EQ(paymentsOf("1001"), QStringList{QString::fromLatin1(c.stored)});
        w.unload();
    }

    // A new payment: the payment typed stays while the clerk passes through
    // the split; a split box changed sets it from the split.
    frmPaymentBatchEntry &w = accepted();
    shown(w);
    lookUp(w, "1002");
    settle();
    ASSERT_TRUE(w.txtRoomBoard->hasFocus());
    QTest::mouseClick(w.txtEntry, Qt::LeftButton);
    type(w.txtEntry, QStringLiteral("1000"));
    QTest::mouseClick(w.txtRoomBoard, Qt::LeftButton);
    settle();
    QTest::keyClick(w.txtRoomBoard, Qt::Key_Tab);
    settle();
    EXPECT_TRUE(w.txtDrugs->hasFocus());
    EXPECT_EQ(w.txtEntry->text(), QStringLiteral("1000")) << "no split box changed";
    type(w.txtDrugs, QStringLiteral("500"));
    QTest::keyClick(w.txtDrugs, Qt::Key_Tab);
    settle();
    EXPECT_EQ(w.txtEntry->text(), QStringLiteral("10000.00")) << "the Hospital Claim less the tax";
    // Closed as the clerk closes it: the split box loses its focus while the
    // window is whole (deleted while shown, the box would lose it in the
    // window's destruction, its handler reading members already gone).
    w.unload();
}

// "OR Amount" is what the receipt has left as its save checks it: less its
// payments of every claim and day, and the doctors' payments under it; a
// payment taken out for an update is left out with what it counted. What
// the box offers is what the save takes.
TEST_P(BatchEntry, TheOrAmountIsWhatTheReceiptHasLeftAfterItsPaymentsAndItsDoctors)
{
    cashierReceipt(db(), "OR0150003", "10000", QDateTime(QDate(2024, 3, 25), QTime(9, 10)));
    payment(db(), "1002", "OR0150003", 1, "9500", "0", QDate(2024, 3, 25));
    doctorPaid(db(), "1002", "D1", "500", "500", QStringLiteral("OR0150003"));
    frmPaymentBatchEntry &w = accepted("OR0150003");
    EXPECT_EQ(w.txtORAmount->text(), QStringLiteral("0.00")) << "10000 less 9500 and the doctor's 500";
    EXPECT_EQ(num::Currency::fromDouble(10000) - followup::receiptApplied(db(), QStringLiteral("OR0150003")),
              num::Currency()) << "as the save reads it";
    lookUp(w, "1001");
    w.txtEntry->setText(QStringLiteral("100"));
    w.txtAPVNum->setText(QStringLiteral("APV-1"));
    ui_.expectMessage("You have already reached the maximum OR Amount!").withProgramTitle();
    w.cmdSave_Click();
    EXPECT_TRUE(paymentsOf("1001").isEmpty());

    // The claim's payment taken out for an update: what it leaves.
    w.flexMSHList->setRow(1);
    ui_.expectMessage("Do you want to update this patient?", ui::Answer::Yes);
    w.flexMSHList_DblClick();
    EXPECT_EQ(w.txtORAmount->text(), QStringLiteral("9500.00"));
    w.txtEntry->setText(QStringLiteral("9000"));
    save(w);
    EXPECT_EQ(paymentsOf("1002"), QStringList{"OR0150003/1/9000/0/0/APV-1"});
    EXPECT_EQ(w.txtORAmount->text(), QStringLiteral("500.00"));

    // A doctor paid under the receipt from the window.
    w.txtSearch->setText(QStringLiteral("1001"));
    doctorPaid(db(), "1001", "D2", "200", "200", QStringLiteral("OR0150003"));
    w.cmdDoc_Click();
    nav_.take();
    EXPECT_EQ(w.txtORAmount->text(), QStringLiteral("300.00"));
}

// An update is measured against the payment as the window took it out of
// the list: another workstation's save since (its voucher number, as its
// own entry writes it) is refused with a word, whatever the clerk changed,
// nothing written and the update kept on screen; a payment taken out after
// that save saves.
TEST_P(BatchEntry, AnUpdateOverAnotherWorkstationsSaveItHasNotSeenIsRefused)
{
    const struct {
        const char *what;
        bool takenOutBefore;
        const char *entry; // typed; nullptr: nothing changed
        const char *stored;
    } cases[] = {
        {"saved unchanged", true, nullptr, "APV-9/21952"},
        {"its payment changed", true, "20000", "APV-9/21952"},
        {"taken out after the other save", false, "20000", "APV-9/20000"},
    };
    const auto stored = [this] {
        const db::Recordset rs = db().query("SELECT APVNum, Amount FROM Medicare.tbMedPayment WHERE IdNum = '1001'");
        return rs.text("APVNum") + u'/' + rs.text("Amount");
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        clearPayments();
        payment(db(), "1001", "OR0150001", 1, "21952", "448", QDate(2024, 3, 25), "APV-7");
        OtherWorkstation other(fresh());
        const auto theirs = [&other] {
            other.save("UPDATE Medicare.tbMedPayment SET APVNum = 'APV-9' WHERE IdNum = '1001' AND PaymentOrder = 1");
        };
        frmPaymentBatchEntry &w = accepted();
        if (!c.takenOutBefore)
            theirs();
        w.flexMSHList->setRow(1);
        ui_.expectMessage("Do you want to update this patient?", ui::Answer::Yes);
        w.flexMSHList_DblClick();
        if (c.takenOutBefore)
            theirs();
        if (c.entry)
            w.txtEntry->setText(QString::fromLatin1(c.entry));
        ui_.expectMessage("Are you sure?", ui::Answer::Yes);
        if (c.takenOutBefore)
            expectRefusedAsChangedElsewhere(ui_);
        w.cmdSave_Click();
        ui_.verify();
        EXPECT_EQ(stored(), QString::fromLatin1(c.stored));
        if (c.takenOutBefore) {
            EXPECT_EQ(w.cmdSave->text(), QStringLiteral("Update")) << "the update stays on screen";
            EXPECT_EQ(w.txtAPVNum->text(), QStringLiteral("APV-7"));
            EXPECT_EQ(w.txtEntry->text(), c.entry ? QString::fromLatin1(c.entry) : QStringLiteral("21952.00"));
            EXPECT_EQ(logs("Adm#: 1001 - Click Save Payment By Batch"), 0);
        } else {
            EXPECT_EQ(w.cmdSave->text(), QStringLiteral("Save"));
        }
        w.unload();
    }
}

TEST_P(BatchEntry, DeleteRemovesTheSelectedPaymentByItsOrder)
{
    payment(db(), "1001", "OR0150001", 1, "300", "0", QDate(2024, 3, 25));
    payment(db(), "1001", "OR0150001", 2, "700", "0", QDate(2024, 3, 25));
    frmPaymentBatchEntry &w = accepted();
    w.flexMSHList->setRow(2);
    expectApproval(true, QStringLiteral("Delete Payment - Batch"));
    expectPassword(false);
    ui_.expectMessage("Sorry.. you are not allowed to remove payments.").withTitle("Message");
    w.cmdDelete_Click();
    EXPECT_EQ(paymentsOf("1001").size(), 2);

    w.flexMSHList->setRow(2);
    expectApproval(true, QStringLiteral("Delete Payment - Batch"));
    expectPassword(true);
    w.cmdDelete_Click();
    EXPECT_EQ(paymentsOf("1001"), QStringList{"OR0150001/1/300/0/0/APV-1"}) << "the other payment of the receipt stays";
    EXPECT_EQ(rows(w), QStringList{"1001|300|1"});
    EXPECT_EQ(w.txtORAmount->text(), QStringLiteral("29700.00"));

    w.flexMSHList->setRow(1);
    globals().isAllowUserVerification = false;
    expectPassword(true);
    w.cmdDelete_Click();
    EXPECT_EQ(rows(w), QStringList{"||"});
    EXPECT_EQ(w.txtTotalAmount->text(), QStringLiteral("00.00"));
    ui_.expectMessage("No payments to be deleted!");
    w.cmdDelete_Click();
}

// A deletion removes the payment the list shows, that one only, measured
// against the receipt's payments as the list read them: one that another
// workstation changed since, or removed and entered again (its order taken
// again), is refused with a word, nothing removed, and the list is read
// again, from which the deletion goes through. A payment without an order goes alone,
// and where another without one cannot be told from it, neither goes: said
// in plain words before the password is asked. A payment of order 0 is not
// one without an order: beside one, each goes alone.
TEST_P(BatchEntry, ADeletionRemovesThePaymentListedOrIsRefusedWhereItIsNoLongerThatOne)
{
    // The refusal says what the clerk then sees: the list read again.
    const QString readAgain = QStringLiteral(
        "This payment was changed, deleted or entered again in another window or at another workstation after the "
        "list was read; nothing was deleted. The list now shows the receipt's payments as they are.");
    const QString apart = QStringLiteral(
        "Claim 1001 has more than one payment without an order under receipt OR0150001, and they cannot be told "
        "apart: none of them can be changed or deleted here. Nothing was deleted.");
    const QVariant none;
    const struct {
        const char *what;
        QVariant first, second; // the orders of the claim's payments of 300 and 700
        std::function<void(OtherWorkstation &)> theirs; // after the list was read
        QVariant deleted;                                // the order of the row deleted
        QString refusal;                                 // empty: deleted
        QStringList after;                               // the claim's payments, sorted
    } cases[] = {
        {"changed at another workstation", 1, 2,
         [](OtherWorkstation &other) {
             other.save("UPDATE Medicare.tbMedPayment SET APVNum = 'APV-BP-A60' WHERE IdNum = '1001' AND PaymentOrder = 2");
         },
         2, readAgain, {"OR0150001/1/300/0/0/APV-1", "OR0150001/2/700/0/0/APV-BP-A60"}},
        {"its outside charges changed, which the list does not show", 1, 2,
         [](OtherWorkstation &other) {
             other.save("UPDATE Medicare.tbMedPayment SET outsidecharges = 150 WHERE IdNum = '1001' AND PaymentOrder = 2");
         },
         2, readAgain, {"OR0150001/1/300/0/0/APV-1", "OR0150001/2/700/0/0/APV-1"}},
        {"removed and entered again under its order", 1, 2,
         [](OtherWorkstation &other) {
             other.save("DELETE FROM Medicare.tbMedPayment WHERE IdNum = '1001' AND PaymentOrder = 2");
             other.save("INSERT INTO Medicare.tbMedPayment (IdNum, ORNumber, PaymentOrder, DatePaid, APVNum, Amount, "
                        "Tax, roomboardamt, drugamt, othersamt, oramt) VALUES ('1001', 'OR0150001', 2, ?, 'APV-1', 950, "
                        "0, 950, 0, 0, 0)",
                        {QDateTime(QDate(2024, 3, 25), QTime(0, 0))});
         },
         2, readAgain, {"OR0150001/1/300/0/0/APV-1", "OR0150001/2/950/0/0/APV-1"}},
        {"without an order", none, 2, {}, none, {}, {"OR0150001/2/700/0/0/APV-1"}},
        {"of order 0, beside one without an order", 0, none, {}, 0, {}, {"OR0150001//700/0/0/APV-1"}},
        {"without an order, beside one of order 0", 0, none, {}, none, {}, {"OR0150001/0/300/0/0/APV-1"}},
        {"without an order, as another", none, none, {}, none, apart,
         {"OR0150001//300/0/0/APV-1", "OR0150001//700/0/0/APV-1"}},
    };
    const auto sorted = [](QStringList rows) {
        rows.sort();
        return rows;
    };
    globals().isAllowUserVerification = false;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        clearPayments();
        payment(db(), "1001", "OR0150001", c.first, "300", "0", QDate(2024, 3, 25));
        payment(db(), "1001", "OR0150001", c.second, "700", "0", QDate(2024, 3, 25));
        frmPaymentBatchEntry &w = accepted();
        OtherWorkstation other(fresh());
        if (c.theirs)
            c.theirs(other);
        // The row of the order deleted, wherever the engine sorts a payment
        // without one.
        const auto select = [&w, &c] {
            const QString order = c.deleted.isNull() ? QString() : c.deleted.toString();
            for (int r = 1; r < w.flexMSHList->rows(); ++r)
                if (w.flexMSHList->textMatrix(r, 8) == order)
                    return w.flexMSHList->setRow(r);
            FAIL() << "no row of order " << order.toStdString();
        };
        select();
        if (c.refusal == apart) {
            ui_.expectMessage(c.refusal).withTitle("MESSAGE");
        } else {
            expectPassword(true);
            if (c.refusal == readAgain)
                expectRefusedAsChangedElsewhere(ui_, readAgain);
        }
        w.cmdDelete_Click();
        ui_.verify();
        EXPECT_EQ(sorted(paymentsOf("1001")), c.after);
        if (c.refusal == readAgain) {
            // Read again: the payment now listed is deleted.
            select();
            expectPassword(true);
            w.cmdDelete_Click();
            EXPECT_EQ(paymentsOf("1001"), QStringList{"OR0150001/1/300/0/0/APV-1"});
            EXPECT_EQ(rows(w), QStringList{"1001|300|1"});
        }
        w.unload();
    }
}

TEST_P(BatchEntry, PaymentBoxKeysNoDeductionsAndTheRequestsOfPrintAndDoctors)
{
    frmPaymentBatchEntry &w = accepted();
    type(w.txtEntry, QStringLiteral("1234.567"));
    EXPECT_EQ(w.txtEntry->text(), QStringLiteral("1234.56"));
    w.txtEntry->clear();
    type(w.txtEntry, QStringLiteral("12a.3.4"));
    EXPECT_EQ(w.txtEntry->text(), QStringLiteral("12.34"));
    // Typed over the amount selected, as over the proposal: it is replaced.
    w.txtEntry->setText(QStringLiteral("6708.73"));
    w.txtEntry->selectAll();
    type(w.txtEntry, QStringLiteral("500.00"));
    EXPECT_EQ(w.txtEntry->text(), QStringLiteral("500.00"));
    w.txtEntry->setSelection(4, 2);
    type(w.txtEntry, QStringLiteral("25"));
    EXPECT_EQ(w.txtEntry->text(), QStringLiteral("500.25")) << "its decimals selected";

    // "No Deductions": the admission from the patient component.
    db().execute("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES ('1001', 'H-9', ?, ?)",
                 {QDateTime(QDate(2024, 3, 1), QTime(8, 0)), QDateTime(QDate(2024, 3, 5), QTime(10, 0))});
    db().execute("INSERT INTO Patient_Data.tbMaster (hospnum, LastName, FirstName, MiddleName) VALUES ('H-9', 'CRUZ', 'ANA', 'B')");
    w.txtSearch->setText(QStringLiteral("1001"));
    w.chkRefunded->setChecked(true);
    EXPECT_EQ(w.lblPatInfo[0]->text(), QStringLiteral(" CRUZ, ANA B"));
    EXPECT_EQ(w.lblPatInfo[1]->text(), QStringLiteral("H-9"));
    EXPECT_EQ(w.lblPatInfo[2]->text(), QStringLiteral(" 3/1/2024 8:00:00 AM-3/5/2024 10:00:00 AM"));
    EXPECT_EQ(w.txtSearch->text(), QStringLiteral(" 1001")) << "an admission's number after a blank";
    EXPECT_EQ(w.lblPayment[0]->text(), QString());
    db().execute("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate) VALUES ('1005B', 'H-9', ?)",
                 {QDateTime(QDate(2024, 3, 7), QTime(9, 0))});
    w.txtSearch->setText(QStringLiteral("1005B"));
    w.txtSearch_Enter();
    EXPECT_EQ(w.txtSearch->text(), QStringLiteral("1005B")) << "a visit's without";
    EXPECT_EQ(w.lblPatInfo[2]->text(), QStringLiteral(" 3/7/2024 9:00:00 AM"));
    EXPECT_EQ(w.IdNum, QStringLiteral("1005B"));
    w.txtSearch->setText(QStringLiteral("1001"));

    w.cmdPrint_Click();
    w.cmdDoc_Click();
    EXPECT_EQ(nav_.take(), (QStringList{"frmView(WhatReport=27, ReportDate=03/25/2024, ORNumber=OR0150001)",
                                       "frmDoctorListPatient(IDNumber=1001, DatePaid=2024-03-25, ORNumber=OR0150001)"}));
    EXPECT_EQ(logs("Adm#: 1001 - Click Doctor Payment by Batch"), 1);
    w.cmdCancel_Click();
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(logs("Close Payment Batch Entry"), 1);
}

// View Doctor opens the doctors of the claim in the Adm. # box. With none
// there, before a receipt is accepted or with a payment of the list merely
// highlighted, it says what to do first and opens nothing; the claim taken
// from the list by a double-click opens its doctors under the receipt.
TEST_P(BatchEntry, ViewDoctorWithoutAClaimLookedUpSaysWhatToDoFirst)
{
    payment(db(), "1002", "OR0150001", 1, "9800", "200", QDate(2024, 3, 25));
    frmPaymentBatchEntry &w = open();
    ui_.expectMessage("Enter the OR Number and click Ok first; then look up the patient by Adm. # and click View "
                      "Doctor.")
        .withStyle(ui::Buttons::OK | ui::Icon::Information);
    w.cmdDoc_Click();
    ui_.verify();
    w.unload();

    frmPaymentBatchEntry &shown = accepted();
    shown.flexMSHList->setRow(1);
    ASSERT_EQ(shown.flexMSHList->textMatrix(1, 1).trimmed(), QStringLiteral("1002"));
    ASSERT_TRUE(shown.txtSearch->text().isEmpty());
    ui_.expectMessage("Look up the patient first: type the Adm. # and press Enter, or double-click the patient's "
                      "payment in the list; then click View Doctor.")
        .withStyle(ui::Buttons::OK | ui::Icon::Information);
    shown.cmdDoc_Click();
    ui_.verify();
    EXPECT_TRUE(nav_.take().isEmpty()) << "no doctors' window without a claim";
    EXPECT_EQ(logs("Adm#:  - Click Doctor Payment by Batch"), 0);

    ui_.expectMessage("Do you want to update this patient?", ui::Answer::Yes);
    shown.flexMSHList_DblClick();
    shown.cmdDoc_Click();
    EXPECT_EQ(nav_.take(), QStringList{"frmDoctorListPatient(IDNumber=1002, DatePaid=2024-03-25, ORNumber=OR0150001)"});
    EXPECT_EQ(logs("Adm#: 1002 - Click Doctor Payment by Batch"), 1);
}

TEST_P(BatchEntry, TheReceiptsReportPrintsItsPaymentsAndTotals)
{
    payment(db(), "1001", "OR0150001", 1, "21952", "448", QDate(2024, 3, 25), "APV-7");
    payment(db(), "1002", "OR0150001", 1, "9800", "200", QDate(2024, 3, 25), "APV-7");
    payment(db(), "1002", "OR0150009", 2, "55555", "0", QDate(2024, 3, 25));
    globals().gCompanyName = QStringLiteral("DEMO GENERAL HOSPITAL");
    nav::ViewerInputs inputs;
    inputs.set(QStringLiteral("WhatReport"), 27)
        .set(QStringLiteral("ReportDate"), QStringLiteral("03/25/2024"))
        .set(QStringLiteral("ORNumber"), QStringLiteral("OR0150001"));
    printing::frmViewInputs().clear();
    printing::frmViewInputs().apply(inputs);
    printing::ViewerLoad load(printing::frmViewInputs(), globals().db());
    printing::loadMainReport(load);
    ASSERT_TRUE(load.report);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("payments.pdf"));
    report::exportDocument(load.report->render(), report::ExportFormat::Pdf, path);
    const QString text = pdfText(path).simplified();
    for (const char *shown : {"MEDICARE PAYMENT REPORT", "O.R. No. OR0150001 O.R. Date 03/25/2024", "DELA CRUZ, JUAN S",
                              "REYES, ANA S", "21,952.00", "9,800.00", "Number of payments: 2", "31,752.00", "648.00",
                              "32,400.00"})
        EXPECT_TRUE(text.contains(QLatin1String(shown))) << shown << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("55,555.00"))) << "another receipt's payment";
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(BatchEntry);
