// The payments of one claim: opening with its banner, totals, status and
// stored marks (asking and writing nothing); New and Edit handing the
// payment entry the payment chosen, by its order; Delete by order under its
// approval and password; the denied mark and its details; the refund; Edit,
// Delete, the marks and the refund refused over another workstation's save
// they have not seen, and what the window shows after; the signs that
// blink.
#include "followup/ui/Denied.h"
#include "followup/ui/PaymentEntry.h"
#include "followup/ui/PaymentList.h"
#include "platform/fmt/Format.h"
#include "platform/ui/DateControls.h"
#include "platform/ui/Events.h"
#include "tests/followup/PaymentWindowFixture.h"
#include "tests/support/ClerkDates.h"
#include "tests/support/HeldClaim.h"
#include "tests/support/NeighbourClaim.h"
#include "tests/support/RowTexts.h"
#include "tests/support/SavedElsewhere.h"
#include "tests/support/TickBox.h"
#include "tests/support/WidgetFinder.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace cd;
using namespace cd::test;

namespace {

class PaymentList : public PaymentWindowTest {
protected:
    void SetUp() override
    {
        PaymentWindowTest::SetUp();
        claim(db(), "1001", "DELA CRUZ", "JUAN", QDate(2024, 3, 8));
        member(db(), "M-1001", "DELA CRUZ", "PEDRO");
        db().execute("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AccountNum) VALUES ('1001', 'H-1001', 'A-77')");
        billedShare(db(), "1001", "10000");
        payment(db(), "1001", "OR0150001", 1, "4900", "100", QDate(2024, 3, 18));
        payment(db(), "1001", "OR0150001", 2, "4900", "100", QDate(2024, 3, 18)); // the same amount, under one receipt
        doctorPaid(db(), "1001", "D1", "3000", "2500", "OR0150001");
        // Claim 7701 beside it, with a payment under another receipt and its
        // doctor paid: a delete, mark or refund beyond 1001 picks one of them.
        neighbour_.add(db(), "Medicare.tbMedPatient", "IDNum = '7701'",
                       "INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, LastName, FirstName, MemberNumber) "
                       "VALUES ('7701', 'H-7701', 'SY', 'ANA', 'M-7701')");
        neighbour_.add(db(), "Medicare.tbMedPayment", "IdNum = '7701'",
                       "INSERT INTO Medicare.tbMedPayment (IdNum, ORNumber, PaymentOrder, DatePaid, Amount, Tax, "
                       "roomboardamt) VALUES ('7701', 'OR0150009', 1, ?, 3000, 0, 3000)",
                       {QDateTime(QDate(2024, 3, 18), QTime(0, 0))});
        neighbour_.add(db(), "Medicare.tbMedDoctors", "IDNum = '7701'",
                       "INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, MedicarePF, Payment, OrNumber) "
                       "VALUES ('7701', 'D1', 3000, 2500, 'OR0150009')");
    }
    // The claim's payments: the neighbour's are not among them.
    qint64 payments(const char *where = "1 = 1")
    {
        return count(db(), neighbour_.apart(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPayment WHERE %1")
                                                .arg(QLatin1String(where))));
    }
    frmPaymentList &open(const QString &idNum = QStringLiteral("1001"))
    {
        auto &w = ui::instance<frmPaymentList>();
        w.IdNum = idNum;
        return ui::loaded<frmPaymentList>();
    }
    static QStringList rows(frmPaymentList &w)
    {
        QStringList out;
        for (int i = 0; i < w.lvPayment->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = w.lvPayment->topLevelItem(i);
            out << item->text(0) + u'|' + item->text(1) + u'|' + item->text(2);
        }
        return out;
    }
    static void select(frmPaymentList &w, int row)
    {
        w.lvPayment->setCurrentItem(w.lvPayment->topLevelItem(row));
    }

    // How the next save of a mark is refused, and the words it is refused
    // with: the approval refused, a claim held at another workstation
    // (`held`, with a short wait), a statement that fails (the claim's table
    // put aside until the test puts it back), or the mark changed elsewhere
    // since the list was read (staged by the test).
    enum class Refusal { Approval, HeldClaim, Error, ChangedElsewhere };
    void expectMarkRefused(Refusal refusal, std::optional<HeldClaim> &held)
    {
        globals().isAllowUserVerification = refusal == Refusal::Approval;
        switch (refusal) {
        case Refusal::Approval:
            expectApproval(false, QStringLiteral("Tagged as Denied"));
            break;
        case Refusal::HeldClaim:
            globals().db().setLockWait(kShortLockWait);
            held.emplace(fresh(), QStringLiteral("1001"));
            ui_.expectMessage(heldClaimRefusal(engine())).withTitle(QStringLiteral("MESSAGE"));
            break;
        case Refusal::Error:
            db().execute("ALTER TABLE Medicare.tbMedPatient RENAME TO tbMedPatientAside");
            ui_.expectMessage(QStringLiteral("ERROR : ")).withTitle(QStringLiteral("Message"));
            break;
        case Refusal::ChangedElsewhere:
            expectRefusedAsChangedElsewhere(ui_);
            break;
        }
    }

    NeighbourClaim neighbour_;
};

TEST_P(PaymentList, OpensWithTheClaimItsPaymentsTotalsAndStatusAndWritesNothing)
{
    db().execute("UPDATE Medicare.tbMedPatient SET isDenied = 1 WHERE IDNum = '1001'");
    globals().isAllowUserVerification = true; // opening asks for nothing all the same
    frmPaymentList &w = open();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Payment List"));
    const QStringList banner = {" DELA CRUZ, JUAN S", " 1001", " 03/01/2024-03/05/2024", " DELA CRUZ, PEDRO", " M-1001",
                                " 3/8/2024", " A-77"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(w.lblPatInfo[i]->text(), banner[i]) << i;
    EXPECT_EQ(rows(w), (QStringList{"OR0150001|3/18/2024|4900.00", "OR0150001|3/18/2024|4900.00"}));
    EXPECT_EQ(w.lblDetails[0]->text(), QStringLiteral(" 10000.00"));
    EXPECT_EQ(w.lblDetails[1]->text(), QStringLiteral(" 10000.00")) << "payments with their tax";
    EXPECT_EQ(w.lblBalance->text(), QStringLiteral(" 0.00 "));
    EXPECT_TRUE(w.optFull->isChecked());
    EXPECT_FALSE(w.cmdNew->isEnabled()) << "fully paid";
    EXPECT_FALSE(w.cmdEdit->isEnabled()) << "stored denied, as a tick of Denied leaves it";
    EXPECT_EQ(w.lblPFDetails[0]->text(), QStringLiteral(" 3000.00"));
    EXPECT_EQ(w.lblPFDetails[1]->text(), QStringLiteral(" 2500.00"));
    EXPECT_TRUE(w.chkDenied->isChecked());
    EXPECT_TRUE(w.fraReason->isEnabled());
    EXPECT_FALSE(w.chkRefund->isEnabled());
    EXPECT_FALSE(w.fraRefund->isEnabled());
    EXPECT_EQ(allLogs(), 0);
}

TEST_P(PaymentList, StatusFollowsTheClaimAndAnUnknownClaimShowsNothing)
{
    db().execute("UPDATE Medicare.tbMedPayment SET Amount = 5900 WHERE PaymentOrder = 2");
    frmPaymentList &w = open();
    EXPECT_TRUE(w.optOver->isChecked());
    EXPECT_EQ(w.lblBalanceCaption->text(), QStringLiteral("Refund"));
    EXPECT_EQ(w.lblBalance->text(), QStringLiteral(" -1000.00"));
    EXPECT_TRUE(w.cmdNew->isEnabled());
    EXPECT_FALSE(w.chkRefund->isEnabled()) << "opening leaves the refund closed";
    w.unload();

    frmPaymentList &none = open(QStringLiteral("9999"));
    EXPECT_EQ(none.lblPatInfo[0]->text(), QString());
    EXPECT_EQ(none.lvPayment->topLevelItemCount(), 0);
    EXPECT_FALSE(none.cmdEdit->isEnabled());
    EXPECT_FALSE(none.optUnder->isChecked() || none.optFull->isChecked() || none.optOver->isChecked());
}

TEST_P(PaymentList, NewAndEditHandTheEntryThePaymentChosenByItsOrder)
{
    db().execute("DELETE FROM Medicare.tbMedPayment WHERE PaymentOrder = 2");
    payment(db(), "1001", "OR0150002", 2, "4900", "100", QDate(2024, 3, 20), "APV-2");
    db().execute("UPDATE Billing.tbBillDailyBill SET Amount = 12000 WHERE IDNum = '1001'"); // under paid
    frmPaymentList &w = open();
    select(w, 1);
    ui_.expectDialog<frmPayment>([&](frmPayment &entry) {
        const frmPayment::Inputs &in = frmPayment::inputs();
        EXPECT_EQ(in.EntryMode, 2);
        EXPECT_EQ(in.ORNumber, QStringLiteral("OR0150002"));
        EXPECT_EQ(in.PaymentOrder, QStringLiteral("2")) << "not the first payment of that amount";
        EXPECT_EQ(in.Payment, 4900);
        EXPECT_EQ(in.DatePaid, QDate(2024, 3, 20));
        EXPECT_EQ(in.APVNum, QStringLiteral("APV-1"));
        EXPECT_EQ(entry.txtPayment->text(), QStringLiteral("OR0150002"));
        EXPECT_EQ(entry.txtAPVNum->text(), QStringLiteral("APV-2")) << "the payment's own voucher";
        // Meanwhile the doctors were paid: the list shows it after.
        doctorPaid(db(), "1001", "D2", "500", "500");
        entry.unload();
    });
    w.cmdEdit_Click();
    EXPECT_EQ(w.lblPFDetails[1]->text(), QStringLiteral(" 3000.00"));
    EXPECT_EQ(w.lblPFDetails[0]->text(), QStringLiteral(" 3500.00"));
    EXPECT_EQ(logs("Adm#: 1001 - Click Edit Payment Entry"), 1);

    // A new payment starts without the voucher and order just edited.
    ASSERT_TRUE(w.cmdNew->isEnabled());
    ui_.expectDialog<frmPayment>([&](frmPayment &entry) {
        const frmPayment::Inputs &in = frmPayment::inputs();
        EXPECT_EQ(in.EntryMode, 1);
        EXPECT_EQ(in.IdNum, QStringLiteral("1001"));
        EXPECT_EQ(in.ORNumber, QString());
        EXPECT_EQ(in.Payment, 0);
        EXPECT_EQ(in.DatePaid, QDate(2024, 3, 25));
        EXPECT_EQ(in.APVNum, QString());
        EXPECT_EQ(in.PaymentOrder, QString());
        EXPECT_EQ(entry.txtAPVNum->text(), QString());
        EXPECT_TRUE(entry.cmdSearch->isEnabled());
        entry.unload();
    });
    w.cmdNew_Click();
    EXPECT_EQ(logs("Adm#: 1001 - Click New Payment Entry"), 1);
}

// A package claim whose doctors were paid: its later payment of the balance
// the list shows counts no doctors' payment an earlier payment counted
// (paid with it under its receipt, or held in its amount beyond its split),
// and leaves the claim fully paid; what no payment counted yet it counts.
TEST_P(PaymentList, PayingTheBalanceShownOfAPackageClaimLeavesItFullyPaid)
{
    struct Case {
        const char *what;
        const char *firstAmount, *firstTax;
        const char *doctorsUnderFirst, *doctorsElsewhere;
        const char *balance, *stored, *status;
    };
    const Case cases[] = {
        {"the doctors paid with the first payment", "6860", "140", "2433.15", "0", " 572.82", "572.82", "Fully Paid"},
        {"a doctor paid since under no payment's receipt", "6860", "140", "2433.15", "300", " 572.82", "872.82",
         "Over Paid"},
    };
    packageRow(db(), "33", "10000", "3000");
    cashierReceipt(db(), "OR0151030", "5000", QDateTime(QDate(2024, 3, 25), QTime(9, 0)));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        claim(db(), "1005", "SANTOS", "ROSA", QDate(2024, 3, 8));
        computation(db(), "1005", "7000", "0", "0", "0", "33");
        billedShare(db(), "1005", "7572.82");
        payment(db(), "1005", "OR0151026", 1, c.firstAmount, c.firstTax, QDate(2024, 3, 18));
        db().execute("UPDATE Medicare.tbMedPayment SET roomboardamt = 7000 WHERE IdNum = '1005'");
        doctorPaid(db(), "1005", "D1", "2433.15", c.doctorsUnderFirst, QStringLiteral("OR0151026"));
        doctorPaid(db(), "1005", "D2", "300", c.doctorsElsewhere);
        frmPaymentList &w = open(QStringLiteral("1005"));
        EXPECT_EQ(w.lblBalance->text(), QString::fromLatin1(c.balance));
        ASSERT_TRUE(w.cmdNew->isEnabled());
        ui_.expectDialog<frmPayment>([&](frmPayment &entry) {
            entry.txtPayment->clear();
            type(entry.txtPayment, QStringLiteral("OR0151030"));
            pressEnter(entry.txtPayment);
            entry.txtRoomBoard->setText(QStringLiteral("572.82"));
            entry.txtTax->setText(QStringLiteral("0"));
            entry.txtAPVNum->setText(QStringLiteral("APV-9"));
            ui_.expectMessage("Do you want to update all payments with date 03/25/2024 to OR # OR0151030", ui::Answer::No);
            entry.cmdSave_Click();
        });
        w.cmdNew_Click();
        ui_.verify();
        EXPECT_EQ(num::Currency::fromDouble(
                      db().scalar("SELECT Amount FROM Medicare.tbMedPayment WHERE IdNum = '1005' AND ORNumber = 'OR0151030'")
                          .toDouble()),
                  *num::Currency::fromDecimalText(QString::fromLatin1(c.stored)));
        const QRadioButton *status = w.optUnder->isChecked() ? w.optUnder : w.optFull->isChecked() ? w.optFull : w.optOver;
        EXPECT_EQ(status->text(), QString::fromLatin1(c.status));
        w.unload();
        for (const char *table : {"Medicare.tbMedPatient", "Medicare.tbMedActual", "Billing.tbBillDailyBill",
                                  "Medicare.tbMedPayment", "Medicare.tbMedDoctors"})
            db().execute(QStringLiteral("DELETE FROM %1 WHERE IDNum = '1005'").arg(QLatin1String(table)));
    }
}

TEST_P(PaymentList, DeleteRemovesTheSelectedPaymentOnlyUnderApprovalAndPassword)
{
    frmPaymentList &w = open();
    // Refused approval, then a password not given: nothing goes.
    expectApproval(false, QStringLiteral("Delete Payment"));
    w.cmdDelete_Click();
    expectApproval(true, QStringLiteral("Delete Payment"));
    expectPassword(false);
    ui_.expectMessage("Sorry.. you are not allowed to remove payments.").withTitle("Message");
    w.cmdDelete_Click();
    EXPECT_EQ(payments(), 2);

    select(w, 1);
    expectApproval(true, QStringLiteral("Delete Payment"));
    expectPassword(true);
    w.cmdDelete_Click();
    EXPECT_EQ(payments("PaymentOrder = 1"), 1)
        << "the other payment under the receipt stays";
    EXPECT_EQ(payments(), 1);
    EXPECT_EQ(logs("Adm#: 1001 - Click Delete Payment Entry"), 1);
    EXPECT_EQ(rows(w).size(), 1);
    EXPECT_TRUE(w.optUnder->isChecked());
    EXPECT_EQ(w.lblBalance->text(), QStringLiteral(" 5000.00"));

    // Nothing selected.
    w.lvPayment->clearSelection();
    globals().isAllowUserVerification = false;
    ui_.expectMessage("Sorry.. No payments to delete.").withTitle("Message");
    w.cmdDelete_Click();
}

// A payment another workstation changed after the list was read, in any
// column of the row a deletion removes, is not deleted over that change:
// the list, read again, shows it, and a deletion from there goes through.
TEST_P(PaymentList, ADeletionOverAPaymentChangedSinceTheListWasReadIsRefused)
{
    const struct {
        const char *what;
        const char *theirs;
    } cases[] = {
        {"its voucher", "UPDATE Medicare.tbMedPayment SET APVNum = '2010-10-00999' WHERE IdNum = '1001' AND PaymentOrder = 2"},
        {"its outside charges, which the list does not show",
         "UPDATE Medicare.tbMedPayment SET outsidecharges = 150 WHERE IdNum = '1001' AND PaymentOrder = 2"},
    };
    globals().isAllowUserVerification = false;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        db().execute("DELETE FROM Medicare.tbMedPayment WHERE IdNum = '1001'");
        db().execute("DELETE FROM Medicare.tbMedLogs");
        payment(db(), "1001", "OR0150001", 1, "4900", "100", QDate(2024, 3, 18));
        payment(db(), "1001", "OR0150001", 2, "4900", "100", QDate(2024, 3, 18));
        frmPaymentList &w = open();
        OtherWorkstation other(fresh());
        other.save(QString::fromLatin1(c.theirs));
        const qint64 before = count(db(), "SELECT COUNT(*) FROM Medicare.tbMedPayment WHERE IdNum = '1001' AND "
                                          "PaymentOrder = 2 AND (APVNum = '2010-10-00999' OR outsidecharges = 150)");
        ASSERT_EQ(before, 1);
        select(w, 1);
        expectPassword(true);
        expectRefusedAsChangedElsewhere(ui_);
        w.cmdDelete_Click();
        ui_.verify();
        EXPECT_EQ(payments(), 2) << "nothing deleted";
        EXPECT_EQ(logs("Adm#: 1001 - Click Delete Payment Entry"), 0);
        select(w, 1);
        expectPassword(true);
        w.cmdDelete_Click();
        EXPECT_EQ(payments(), 1);
        EXPECT_EQ(logs("Adm#: 1001 - Click Delete Payment Entry"), 1);
        w.unload();
    }
}

// Edit over a payment another workstation deleted, changed or replaced
// (deleted and entered again, under the next order) since the list was
// read: refused in words, the entry does not open on what is no longer on
// file, and the list, read again, shows the payments and their total as
// stored. Edit from there opens the entry on the payment as it stands.
TEST_P(PaymentList, AnEditOverAPaymentChangedSinceTheListWasReadIsRefused)
{
    using Theirs = void (*)(OtherWorkstation &);
    const struct {
        const char *what;
        Theirs theirs;
        QStringList listed;
        const char *paid;
        int row; // edited again
        double amount;
        const char *order;
    } cases[] = {
        {"deleted",
         [](OtherWorkstation &other) {
             other.save("DELETE FROM Medicare.tbMedPayment WHERE IdNum = '1001' AND PaymentOrder = 2");
         },
         {"OR0150001|3/18/2024|4900.00"}, " 5000.00", 0, 4900, "1"},
        {"changed",
         [](OtherWorkstation &other) {
             other.save("UPDATE Medicare.tbMedPayment SET Amount = 4800, roomboardamt = 4800 "
                        "WHERE IdNum = '1001' AND PaymentOrder = 2");
         },
         {"OR0150001|3/18/2024|4900.00", "OR0150001|3/18/2024|4800.00"}, " 9900.00", 1, 4800, "2"},
        {"replaced",
         [](OtherWorkstation &other) {
             other.save("DELETE FROM Medicare.tbMedPayment WHERE IdNum = '1001' AND PaymentOrder = 2");
             payment(other.db(), "1001", "OR0150001", 3, "4900", "100", QDate(2024, 3, 18), "APV-3");
         },
         {"OR0150001|3/18/2024|4900.00", "OR0150001|3/18/2024|4900.00"}, " 10000.00", 1, 4900, "3"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        db().execute("DELETE FROM Medicare.tbMedPayment WHERE IdNum = '1001'");
        payment(db(), "1001", "OR0150001", 1, "4900", "100", QDate(2024, 3, 18));
        payment(db(), "1001", "OR0150001", 2, "4900", "100", QDate(2024, 3, 18));
        frmPaymentList &w = open();
        OtherWorkstation other(fresh());
        c.theirs(other);
        select(w, 1);
        expectRefusedAsChangedElsewhere(ui_);
        w.cmdEdit_Click(); // the entry is not expected: were it opened, the test fails
        ui_.verify();
        EXPECT_EQ(rows(w), c.listed);
        EXPECT_EQ(w.lblDetails[1]->text(), QString::fromLatin1(c.paid));

        select(w, c.row);
        ui_.expectDialog<frmPayment>([&](frmPayment &entry) {
            EXPECT_EQ(frmPayment::inputs().Payment, c.amount);
            EXPECT_EQ(frmPayment::inputs().PaymentOrder, QString::fromLatin1(c.order));
            entry.unload();
        });
        w.cmdEdit_Click();
        ui_.verify();
        w.unload();
    }
}

// Two payments of the claim without an order under one receipt (as rows of
// earlier versions may be) cannot be told apart: Edit on either opens
// neither (the first's figures once showed, whichever was chosen), and
// Delete deletes neither, each saying so in plain words before anything is
// opened or asked. A payment alone without an order under its receipt
// opens with its own figures.
TEST_P(PaymentList, TwoPaymentsWithoutAnOrderUnderOneReceiptAreNeitherOpenedNorDeleted)
{
    db().execute("DELETE FROM Medicare.tbMedPayment WHERE IdNum = '1001'");
    payment(db(), "1001", "OR0150001", QVariant(), "13124.80", "0", QDate(2024, 3, 18));
    payment(db(), "1001", "OR0150001", QVariant(), "100", "0", QDate(2024, 3, 18));
    db().execute("UPDATE Billing.tbBillDailyBill SET Amount = 20000 WHERE IDNum = '1001'"); // under paid
    const QString apart = QStringLiteral("Claim 1001 has more than one payment without an order under receipt "
                                         "OR0150001, and they cannot be told apart: none of them can be changed or "
                                         "deleted here. ");
    globals().isAllowUserVerification = false;
    frmPaymentList &w = open();
    const auto rowOf = [&w](const QString &amount) {
        for (int i = 0; i < w.lvPayment->topLevelItemCount(); ++i)
            if (w.lvPayment->topLevelItem(i)->text(2) == amount)
                return i;
        return -1;
    };
    for (const char *amount : {"100.00", "13124.80"}) {
        SCOPED_TRACE(amount);
        select(w, rowOf(QString::fromLatin1(amount)));
        ASSERT_TRUE(w.cmdEdit->isEnabled());
        ui_.expectMessage(apart + QStringLiteral("Nothing was opened.")).withTitle(QStringLiteral("MESSAGE"));
        w.cmdEdit_Click(); // the entry is not expected: were it opened, the test fails
        ui_.verify();
        ui_.expectMessage(apart + QStringLiteral("Nothing was deleted.")).withTitle(QStringLiteral("MESSAGE"));
        w.cmdDelete_Click(); // no password is asked
        ui_.verify();
    }
    EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM Medicare.tbMedPayment WHERE IdNum = '1001'"), 2);

    // The 100.00 under a receipt of its own: each opens as it is.
    db().execute("UPDATE Medicare.tbMedPayment SET ORNumber = 'OR0150002' WHERE Amount = 100");
    w.LoadList();
    for (const char *amount : {"100.00", "13124.80"}) {
        SCOPED_TRACE(amount);
        select(w, rowOf(QString::fromLatin1(amount)));
        ui_.expectDialog<frmPayment>([&](frmPayment &entry) {
            EXPECT_EQ(frmPayment::inputs().PaymentOrder, QString());
            EXPECT_EQ(entry.txtEntry->text(), QString::fromLatin1(amount)) << "its own figures";
            entry.unload();
        });
        w.cmdEdit_Click();
        ui_.verify();
    }
}

// A payment of order 0 is that payment, not one without an order: beside
// one without an order under its receipt, Edit opens each on its own
// figures and order and the entry's save writes that one only, and Delete
// removes the payment chosen, that one only (both were once refused as
// changed elsewhere, which reopening never mended); alone under its
// receipt too.
TEST_P(PaymentList, APaymentOfOrderZeroIsEditedAndDeletedAsItselfBesideOneWithoutAnOrder)
{
    cashierReceipt(db(), "OR0150001", "20000", QDateTime(QDate(2024, 3, 18), QTime(9, 0)));
    const auto stored = [this] {
        return rowTexts(db(), "SELECT ORNumber, PaymentOrder, Amount, APVNum FROM Medicare.tbMedPayment "
                              "WHERE IdNum = '1001'");
    };
    const auto sorted = [](QStringList rows) {
        rows.sort();
        return rows;
    };
    const auto rowOf = [](frmPaymentList &w, const char *amount) {
        for (int i = 0; i < w.lvPayment->topLevelItemCount(); ++i)
            if (w.lvPayment->topLevelItem(i)->text(2) == QString::fromLatin1(amount))
                return i;
        ADD_FAILURE() << "no payment of " << amount << " listed";
        return 0;
    };
    const auto paid = [this](const char *withoutOrderUnder) {
        db().execute("DELETE FROM Medicare.tbMedPayment WHERE IdNum = '1001'");
        payment(db(), "1001", "OR0150001", 0, "300", "0", QDate(2024, 3, 18), "APV-ZERO");
        payment(db(), "1001", QString::fromLatin1(withoutOrderUnder), QVariant(), "700", "0", QDate(2024, 3, 18),
                "APV-NULL");
    };
    globals().isAllowUserVerification = false;

    paid("OR0150001");
    frmPaymentList &w = open();
    const struct {
        const char *amount, *order, *apv;
        QStringList after;
    } edits[] = {
        {"300.00", "0", "APV-EDITED-0", {"OR0150001|0|300|APV-EDITED-0", "OR0150001||700|APV-NULL"}},
        {"700.00", "", "APV-EDITED-N", {"OR0150001|0|300|APV-EDITED-0", "OR0150001||700|APV-EDITED-N"}},
    };
    for (const auto &e : edits) {
        SCOPED_TRACE(e.amount);
        select(w, rowOf(w, e.amount));
        ui_.expectDialog<frmPayment>([&](frmPayment &entry) {
            EXPECT_EQ(frmPayment::inputs().PaymentOrder, QString::fromLatin1(e.order));
            EXPECT_EQ(entry.txtEntry->text(), QString::fromLatin1(e.amount)) << "its own figures";
            entry.txtAPVNum->setText(QString::fromLatin1(e.apv));
            ui_.expectMessage("Do you want to update all payments with date", ui::Answer::No);
            entry.cmdSave_Click();
        });
        w.cmdEdit_Click();
        ui_.verify();
        EXPECT_EQ(sorted(stored()), e.after);
    }
    w.unload();

    const struct {
        const char *what;
        const char *withoutOrderUnder; // the receipt of the 700 without an order
        const char *deleted;           // the amount of the payment deleted
        QStringList after;
    } deletions[] = {
        {"of order 0, beside one without", "OR0150001", "300.00", {"OR0150001||700|APV-NULL"}},
        {"without an order, beside one of order 0", "OR0150001", "700.00", {"OR0150001|0|300|APV-ZERO"}},
        {"of order 0, alone under its receipt", "OR0150002", "300.00", {"OR0150002||700|APV-NULL"}},
    };
    for (const auto &d : deletions) {
        SCOPED_TRACE(d.what);
        paid(d.withoutOrderUnder);
        frmPaymentList &list = open();
        select(list, rowOf(list, d.deleted));
        expectPassword(true);
        list.cmdDelete_Click();
        ui_.verify();
        EXPECT_EQ(stored(), d.after);
        EXPECT_EQ(list.lvPayment->topLevelItemCount(), 1) << "the list read again";
        list.unload();
    }
}

// After a click of Denied, saved or refused, the list and its totals show
// the claim's payments as stored, as after the refund's refusal: here
// another workstation entered a payment after the list was read.
TEST_P(PaymentList, AfterADeniedClickTheListAndItsTotalsAreReadAgain)
{
    const struct {
        const char *what;
        std::optional<Refusal> refusal; // none: saved
    } cases[] = {
        {"saved", std::nullopt},
        {"approval refused", Refusal::Approval},
        {"denied elsewhere", Refusal::ChangedElsewhere},
        {"claim held", Refusal::HeldClaim},
    };
    const std::chrono::milliseconds bound = globals().db().lockWait();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        db().execute("DELETE FROM Medicare.tbMedPayment WHERE PaymentOrder = 3");
        db().execute("UPDATE Medicare.tbMedPatient SET isDenied = 0, DeniedBy = NULL WHERE IDNum = '1001'");
        frmPaymentList &w = open();
        ASSERT_EQ(w.lblDetails[1]->text(), QStringLiteral(" 10000.00"));
        {
            OtherWorkstation other(fresh());
            payment(other.db(), "1001", "OR0150002", 3, "500", "0", QDate(2024, 3, 20));
            if (c.refusal == Refusal::ChangedElsewhere)
                other.save("UPDATE Medicare.tbMedPatient SET isDenied = 1, DeniedBy = '0801' WHERE IDNum = '1001'");
        }
        std::optional<HeldClaim> held;
        if (c.refusal)
            expectMarkRefused(*c.refusal, held);
        else
            globals().isAllowUserVerification = false;
        w.chkDenied->setChecked(true);
        ui_.verify();
        held.reset();
        globals().db().setLockWait(bound);
        EXPECT_EQ(rows(w).size(), 3);
        EXPECT_EQ(w.lblDetails[1]->text(), QStringLiteral(" 10500.00"));
        EXPECT_TRUE(w.optOver->isChecked());
        EXPECT_EQ(w.lblBalance->text(), QStringLiteral(" -500.00"));
        w.unload();
    }
}

// Denied ticked and unticked: Edit is offered again only with a payment to
// edit, New as the status shown allows; the claim no longer denied keeps
// no one who denied it.
TEST_P(PaymentList, DeniedTakenOffOffersWhatTheListOffersAndKeepsNoDenier)
{
    const struct {
        const char *what;
        QString idNum;
        bool edit, fresh;
    } cases[] = {
        {"fully paid", QStringLiteral("1001"), true, false},
        {"no payments", QStringLiteral("1002"), false, true},
    };
    claim(db(), "1002", "REYES", "ANA");
    billedShare(db(), "1002", "5000");
    globals().isAllowUserVerification = false;
    const auto stored = [this](const QString &idNum) {
        const db::Recordset rs =
            db().query("SELECT isDenied, DeniedBy FROM Medicare.tbMedPatient WHERE IDNum = ?", {idNum});
        return rs.text("isDenied") + u'|' + (rs.isNull("DeniedBy") ? QStringLiteral("<null>") : rs.text("DeniedBy"));
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        frmPaymentList &w = open(c.idNum);
        const bool newOffered = w.cmdNew->isEnabled();
        EXPECT_EQ(newOffered, c.fresh);
        EXPECT_EQ(w.cmdEdit->isEnabled(), c.edit);
        w.chkDenied->setChecked(true);
        EXPECT_FALSE(w.cmdEdit->isEnabled());
        EXPECT_FALSE(w.cmdNew->isEnabled());
        EXPECT_EQ(stored(c.idNum), QStringLiteral("1|E001"));
        w.chkDenied->setChecked(false);
        EXPECT_EQ(w.cmdEdit->isEnabled(), c.edit) << "Edit only with a payment to edit";
        EXPECT_EQ(w.cmdNew->isEnabled(), newOffered);
        EXPECT_EQ(stored(c.idNum), QStringLiteral("0|<null>"));
        // Refunded ticked and unticked offers the same.
        w.cmdActivate_Click();
        w.chkRefund->setChecked(true);
        EXPECT_FALSE(w.cmdEdit->isEnabled());
        w.chkRefund->setChecked(false);
        EXPECT_EQ(w.cmdEdit->isEnabled(), c.edit);
        EXPECT_EQ(w.cmdNew->isEnabled(), newOffered);
        w.unload();
    }
}

// Paid half a centavo short of the claim: both show 11200.00, the status is
// Under Paid with its centavo of balance, and New is offered to pay it.
TEST_P(PaymentList, HalfACentavoUnderOffersNewAsTheStatusShows)
{
    const struct {
        const char *claim, *second;
        const char *paid, *status, *balance;
        bool newOffered;
    } cases[] = {
        {"11200", "5499.995", " 11200.00", "Under Paid", " 0.01", true},
        {"11200", "5500", " 11200.00", "Fully Paid", " 0.00 ", false},
        {"11200", "5500.005", " 11200.01", "Over Paid", " -0.01", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.second);
        db().execute("UPDATE Billing.tbBillDailyBill SET Amount = ? WHERE IDNum = '1001'", {amount(c.claim)});
        db().execute("UPDATE Medicare.tbMedPayment SET Amount = ? WHERE IdNum = '1001' AND PaymentOrder = 2",
                     {amount(c.second)});
        db().execute("UPDATE Medicare.tbMedPayment SET Amount = 5500 WHERE IdNum = '1001' AND PaymentOrder = 1");
        frmPaymentList &w = open();
        EXPECT_EQ(w.lblDetails[0]->text(), QStringLiteral(" 11200.00"));
        EXPECT_EQ(w.lblDetails[1]->text(), QString::fromLatin1(c.paid));
        const QRadioButton *status = w.optUnder->isChecked() ? w.optUnder : w.optFull->isChecked() ? w.optFull : w.optOver;
        EXPECT_EQ(status->text(), QString::fromLatin1(c.status));
        EXPECT_EQ(w.lblBalance->text(), QString::fromLatin1(c.balance));
        EXPECT_EQ(w.cmdNew->isEnabled(), c.newOffered);
        w.unload();
    }
}

TEST_P(PaymentList, DeniedMarkIsWrittenOnlyWhenApprovedAndItsDetailsOpen)
{
    frmPaymentList &w = open();
    expectApproval(false, QStringLiteral("Tagged as Denied"));
    w.chkDenied->setChecked(true);
    EXPECT_FALSE(w.chkDenied->isChecked()) << "a refused approval puts the box back";
    EXPECT_FALSE(w.fraReason->isEnabled());
    EXPECT_EQ(db().scalar("SELECT isDenied FROM Medicare.tbMedPatient WHERE IDNum = '1001'").isNull(), true);

    expectApproval(true, QStringLiteral("Tagged as Denied"));
    w.chkDenied->setChecked(true);
    EXPECT_TRUE(w.fraReason->isEnabled());
    EXPECT_FALSE(w.cmdNew->isEnabled());
    EXPECT_FALSE(w.cmdEdit->isEnabled());
    EXPECT_EQ(db().scalar("SELECT isDenied FROM Medicare.tbMedPatient WHERE IDNum = '1001'").toInt(), 1);
    EXPECT_EQ(logs("Adm#: 1001 - Click for Denied as 1"), 1);

    ui_.expectDialog<frmDenied>([](frmDenied &d) {
        EXPECT_EQ(d.IdNum, QStringLiteral("1001"));
        EXPECT_EQ(d.PatientName, QStringLiteral("DELA CRUZ, JUAN S"));
        d.unload();
    });
    w.Command1_Click();
}

// The denied mark while another workstation is saving the claim: it waits
// in the claim's turn, saying so in the window's status line while the
// window paints, is refused in the clerk's words, writes nothing, and the
// box shows the mark as stored.
TEST_P(PaymentList, ADeniedMarkThatWaitsSaysSoInTheWindow)
{
    frmPaymentList &w = open();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    globals().db().setLockWait(kShortLockWait);
    auto *status = child<QLabel>(&w, QStringLiteral("lblStatus"));
    const PaintedTexts shown(status);
    const PaintsWhileWaiting painting(status, w.lvPayment);
    const bool newEnabled = w.cmdNew->isEnabled();
    globals().isAllowUserVerification = false;
    HeldClaim other(fresh(), QStringLiteral("1001"));
    ui_.expectMessage(heldClaimRefusal(engine()))
        .withStyle(ui::Buttons::OK | ui::Icon::Exclamation)
        .withTitle(QStringLiteral("MESSAGE"));
    w.chkDenied->setChecked(true);
    ui_.verify();
    EXPECT_TRUE(shown.texts.contains(QStringLiteral("Waiting for the save at another workstation to end...")))
        << shown.texts.join(u'/').toStdString();
    EXPECT_GT(painting.during, 0);
    EXPECT_EQ(status->text(), QString());
    EXPECT_FALSE(w.chkDenied->isChecked()) << "the mark as stored";
    EXPECT_EQ(w.cmdNew->isEnabled(), newEnabled);
    EXPECT_TRUE(db().scalar("SELECT isDenied FROM Medicare.tbMedPatient WHERE IDNum = '1001'").isNull());
    EXPECT_EQ(logs("Adm#: 1001 - Click for Denied as 1"), 0);
}

// The payment list's marks that save on their own, after each kind of
// refusal: the boxes show the marks as stored and nothing is written; the
// clerk's next click saves (Qt once took it for no change and showed a mark
// that nothing had saved). Refunded takes the denied mark off: refused, it
// is refused itself.
TEST_P(PaymentList, AfterARefusalTheNextClickOfAMarkSavesIt)
{
    enum class Box { TickDenied, ClearDenied, TickRefunded };
    const struct {
        Box box;
        Refusal refusal;
    } cases[] = {{Box::TickDenied, Refusal::Approval},   {Box::TickDenied, Refusal::HeldClaim},
                 {Box::TickDenied, Refusal::Error},      {Box::ClearDenied, Refusal::Approval},
                 {Box::ClearDenied, Refusal::HeldClaim}, {Box::ClearDenied, Refusal::Error},
                 {Box::TickRefunded, Refusal::Approval}, {Box::TickRefunded, Refusal::HeldClaim},
                 {Box::TickRefunded, Refusal::Error}};
    const QStringList boxNames = {"Denied ticked", "Denied cleared", "Refunded ticked"};
    const QStringList refusalNames = {"approval refused", "claim held elsewhere", "error"};
    const auto isDenied = [this] {
        return db().scalar("SELECT COALESCE(isDenied, 0) FROM Medicare.tbMedPatient WHERE IDNum = '1001'").toInt();
    };
    const std::chrono::milliseconds bound = globals().db().lockWait();
    for (const auto &c : cases) {
        SCOPED_TRACE((boxNames[int(c.box)] + QStringLiteral(", ") + refusalNames[int(c.refusal)]).toStdString());
        const bool deniedBefore = c.box != Box::TickDenied;
        db().execute("UPDATE Medicare.tbMedPatient SET isDenied = ? WHERE IDNum = '1001'", {deniedBefore ? 1 : 0});
        db().execute("DELETE FROM Medicare.tbMedLogs");
        frmPaymentList &w = open();
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        QCheckBox *box = c.box == Box::TickRefunded ? w.chkRefund : w.chkDenied;
        if (c.box == Box::TickRefunded)
            w.cmdActivate_Click();
        {
            std::optional<HeldClaim> other;
            expectMarkRefused(c.refusal, other);
            clickTick(box);
            ui_.verify();
            EXPECT_EQ(w.chkDenied->isChecked(), deniedBefore) << "the mark as stored";
            EXPECT_FALSE(w.chkRefund->isChecked());
            EXPECT_FALSE(w.picRefunded->isVisibleTo(&w));
            if (c.refusal == Refusal::Error)
                db().execute("ALTER TABLE Medicare.tbMedPatientAside RENAME TO tbMedPatient");
            EXPECT_EQ(isDenied(), deniedBefore ? 1 : 0);
            EXPECT_EQ(allLogs(), 0);
        } // the other workstation's save is over
        if (c.refusal == Refusal::Approval)
            expectApproval(true, QStringLiteral("Tagged as Denied"));
        clickTick(box);
        ui_.verify();
        const bool deniedAfter = c.box == Box::TickDenied;
        EXPECT_EQ(w.chkDenied->isChecked(), deniedAfter);
        EXPECT_EQ(isDenied(), deniedAfter ? 1 : 0) << "the next click saves";
        EXPECT_EQ(logs(QStringLiteral("Adm#: 1001 - Click for Denied as %1").arg(deniedAfter ? 1 : 0)), 1);
        if (c.box == Box::TickRefunded) {
            EXPECT_TRUE(w.chkRefund->isChecked());
            EXPECT_TRUE(w.picRefunded->isVisibleTo(&w));
        }
        globals().db().setLockWait(bound);
        w.unload();
    }
}

// A refused mark shows the mark the claim holds now, read again: here
// another workstation changed it since the list opened, then held the
// claim. Refunded, refused because the denied mark could not be taken off,
// shows the refunded mark held too.
TEST_P(PaymentList, ARefusedMarkShowsTheMarkTheClaimHoldsNow)
{
    const struct {
        const char *what;
        bool refundedBox;
        int deniedOpened, deniedElsewhere, refundedElsewhere;
        bool deniedShown, refundedShown;
    } cases[] = {
        {"Denied ticked, ticked elsewhere", false, 0, 1, 0, true, false},
        {"Denied cleared, cleared elsewhere", false, 1, 0, 0, false, false},
        {"Refunded ticked, refunded elsewhere", true, 1, 1, 1, true, true},
    };
    const std::chrono::milliseconds bound = globals().db().lockWait();
    globals().isAllowUserVerification = false;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const auto store = [this](int denied, int refunded) {
            db().execute("UPDATE Medicare.tbMedPatient SET isDenied = ?, isRefunded = ? WHERE IDNum = '1001'",
                         {denied, refunded});
        };
        store(c.deniedOpened, 0);
        frmPaymentList &w = open();
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        if (c.refundedBox)
            w.cmdActivate_Click();
        store(c.deniedElsewhere, c.refundedElsewhere);
        {
            globals().db().setLockWait(kShortLockWait);
            HeldClaim other(fresh(), QStringLiteral("1001"));
            ui_.expectMessage(heldClaimRefusal(engine())).withTitle(QStringLiteral("MESSAGE"));
            clickTick(c.refundedBox ? w.chkRefund : w.chkDenied);
            ui_.verify();
        }
        globals().db().setLockWait(bound);
        EXPECT_EQ(w.chkDenied->isChecked(), c.deniedShown);
        EXPECT_EQ(w.chkRefund->isChecked(), c.refundedShown);
        w.unload();
    }
}

// A click of Denied or Refunded refused (the approval refused, the mark
// changed elsewhere since the list read it, the claim held elsewhere): the
// boxes show the marks stored, and the commands follow them as a saved
// click would leave them: the denial's details while denied, Edit and New
// only while neither denied nor refunded, the refund's day while refunded.
// Here another workstation saved the marks after the list was read.
TEST_P(PaymentList, AfterARefusedMarkTheCommandsFollowTheMarksStored)
{
    const struct {
        const char *what;
        bool refundedBox;
        int deniedOpened, deniedStored, refundedStored;
        Refusal refusal;
        const char *shown; // Denied|Refunded|details|Edit|New
    } cases[] = {
        {"Denied ticked, denied elsewhere", false, 0, 1, 0, Refusal::ChangedElsewhere, "1|0|1|0|0"},
        {"Denied ticked, approval refused", false, 0, 1, 0, Refusal::Approval, "1|0|1|0|0"},
        {"Denied ticked, claim held", false, 0, 1, 0, Refusal::HeldClaim, "1|0|1|0|0"},
        {"Denied cleared, cleared elsewhere", false, 1, 0, 0, Refusal::ChangedElsewhere, "0|0|0|1|1"},
        {"Refunded ticked, refunded elsewhere", true, 1, 1, 1, Refusal::ChangedElsewhere, "1|1|1|0|0"},
        {"Refunded ticked, approval refused", true, 1, 1, 0, Refusal::Approval, "1|0|1|0|0"},
        {"Refunded ticked, claim held", true, 1, 1, 1, Refusal::HeldClaim, "1|1|1|0|0"},
    };
    // Under paid: New and Edit are both offered while no mark stands.
    db().execute("DELETE FROM Medicare.tbMedPayment WHERE IdNum = '1001' AND PaymentOrder = 2");
    const std::chrono::milliseconds bound = globals().db().lockWait();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        db().execute("UPDATE Medicare.tbMedPatient SET isDenied = ?, DeniedBy = NULL, isRefunded = 0 WHERE IDNum = '1001'",
                     {c.deniedOpened});
        frmPaymentList &w = open();
        if (c.refundedBox)
            w.cmdActivate_Click();
        OtherWorkstation other(fresh());
        other.save("UPDATE Medicare.tbMedPatient SET isDenied = ?, DeniedBy = '0801', isRefunded = ? WHERE IDNum = '1001'",
                   {c.deniedStored, c.refundedStored});
        std::optional<HeldClaim> held;
        expectMarkRefused(c.refusal, held);
        QCheckBox *box = c.refundedBox ? w.chkRefund : w.chkDenied;
        box->setChecked(!box->isChecked());
        ui_.verify();
        held.reset();
        globals().db().setLockWait(bound);
        const auto on = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
        EXPECT_EQ(QStringList({on(w.chkDenied->isChecked()), on(w.chkRefund->isChecked()), on(w.fraReason->isEnabled()),
                               on(w.cmdEdit->isEnabled()), on(w.cmdNew->isEnabled())})
                      .join(u'|'),
                  QString::fromLatin1(c.shown));
        if (c.refundedBox) {
            EXPECT_EQ(w.fraRefund->isEnabled(), w.chkRefund->isChecked()) << "the refund's day with the mark";
        }
        EXPECT_EQ(db().scalar("SELECT isDenied FROM Medicare.tbMedPatient WHERE IDNum = '1001'").toInt(), c.deniedStored)
            << "nothing written";
        w.unload();
    }
}

// The refund panel's Save (of a refunded claim, or after Activate and a
// tick of Refunded) and the Denied mark are measured against the claim's
// record as the list read it: another workstation's save since of what they
// write is refused with a word, whatever the clerk changed, and nothing is
// written; the panel shows the refund as stored (what the clerk typed over a
// refund he had not seen is not kept), the Denied box shows the mark
// stored. A list opened after that save saves.
TEST_P(PaymentList, AMarkOrRefundOverAnotherWorkstationsSaveItHasNotSeenIsRefused)
{
    enum class Path { RefundPanel, ActivateAndTick, Denied };
    const struct {
        const char *what;
        Path path;
        bool openedBefore;
        bool clerkChanges;
        const char *stored; // isRefunded|VoucherNum|DebitMemo|isDenied|DeniedBy
    } cases[] = {
        {"refund panel, saved unchanged", Path::RefundPanel, true, false, "1|V-A|DM-OLD|0|"},
        {"refund panel, the debit memo changed", Path::RefundPanel, true, true, "1|V-A|DM-OLD|0|"},
        {"refund panel, opened after", Path::RefundPanel, false, true, "1|V-A|DM-B|0|"},
        {"Activate, saved unchanged", Path::ActivateAndTick, true, false, "1|V-A||0|"},
        {"Activate, Refunded ticked and typed", Path::ActivateAndTick, true, true, "1|V-A||0|"},
        {"Activate, opened after", Path::ActivateAndTick, false, true, "1|V-A|DM-B|0|"},
        {"Denied ticked", Path::Denied, true, true, "0|||1|0801"},
        {"Denied, opened after", Path::Denied, false, true, "0|||0|"},
    };
    const auto stored = [this] {
        const db::Recordset rs = db().query("SELECT isRefunded, VoucherNum, DebitMemo, isDenied, DeniedBy "
                                            "FROM Medicare.tbMedPatient WHERE IDNum = '1001'");
        return QStringList{rs.text("isRefunded"), rs.text("VoucherNum"), rs.text("DebitMemo"), rs.text("isDenied"),
                           rs.text("DeniedBy")}
            .join(u'|');
    };
    globals().isAllowUserVerification = false;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const bool refunded = c.path == Path::RefundPanel;
        db().execute("UPDATE Medicare.tbMedPatient SET isDenied = 0, DeniedBy = NULL, isRefunded = ?, RefundDate = ?, "
                     "TotalRefunded = ?, VoucherNum = ?, DebitMemo = ?, DoctorRefunded = 0 WHERE IDNum = '1001'",
                     {refunded ? 1 : 0, refunded ? QVariant(QDateTime(QDate(2024, 3, 20), QTime(0, 0))) : QVariant(),
                      amount(refunded ? "100" : "0"), refunded ? QStringLiteral("V-OLD") : QString(),
                      refunded ? QStringLiteral("DM-OLD") : QString()});
        OtherWorkstation other(fresh());
        // What the other workstation's own list saved.
        const auto theirs = [&] {
            if (c.path == Path::Denied)
                other.save("UPDATE Medicare.tbMedPatient SET isDenied = 1, DeniedBy = '0801' WHERE IDNum = '1001'");
            else
                other.save("UPDATE Medicare.tbMedPatient SET isRefunded = 1, RefundDate = ?, TotalRefunded = 100, "
                           "VoucherNum = 'V-A' WHERE IDNum = '1001'",
                           {QDateTime(QDate(2024, 3, 22), QTime(0, 0))});
        };
        if (!c.openedBefore)
            theirs();
        frmPaymentList &w = open();
        if (c.openedBefore)
            theirs();
        if (c.openedBefore)
            expectRefusedAsChangedElsewhere(ui_);
        if (c.path == Path::Denied) {
            w.chkDenied->setChecked(!w.chkDenied->isChecked());
            ui_.verify();
            EXPECT_EQ(w.chkDenied->isChecked(), c.openedBefore) << "the mark as stored, or as saved";
        } else {
            w.cmdActivate_Click();
            if (c.clerkChanges) {
                w.chkRefund->setChecked(true);
                w.txtDebitMemo->setText(QStringLiteral("DM-B"));
            }
            w.cmdSaveRefunded_Click();
            ui_.verify();
            EXPECT_EQ(w.cmdSaveRefunded->isEnabled(), c.openedBefore) << "the panel kept after a refusal";
            if (c.openedBefore) {
                EXPECT_EQ(w.txtVoucherNum->text(), QStringLiteral("V-A")) << "the refund as stored";
                EXPECT_EQ(w.txtDebitMemo->text(), c.path == Path::RefundPanel ? QStringLiteral("DM-OLD") : QString());
                EXPECT_TRUE(w.chkRefund->isChecked());
            }
        }
        EXPECT_EQ(stored(), QString::fromLatin1(c.stored));
        w.unload();
    }
}

// Denied, or the refund's Save, refused over another workstation's save of
// the mark: the window shows the mark, and the refund, as stored, and the
// clerk's next click is measured against what it shows: it saves. (Every
// later click was once refused until the list was reopened.)
TEST_P(PaymentList, AfterARefusalOverAnotherSaveTheNextClickIsMeasuredAgainstWhatItShows)
{
    const auto stored = [this] {
        const db::Recordset rs = db().query("SELECT isDenied, isRefunded, TotalRefunded, VoucherNum, DebitMemo "
                                            "FROM Medicare.tbMedPatient WHERE IDNum = '1001'");
        return QStringList{rs.text("isDenied"), rs.text("isRefunded"), rs.text("TotalRefunded"), rs.text("VoucherNum"),
                           rs.text("DebitMemo")}
            .join(u'|');
    };
    globals().isAllowUserVerification = false;
    db().execute("UPDATE Medicare.tbMedPatient SET isDenied = 0, isRefunded = 1, RefundDate = ?, TotalRefunded = 100, "
                 "VoucherNum = 'V-OLD', DebitMemo = 'DM-OLD', DoctorRefunded = 0 WHERE IDNum = '1001'",
                 {QDateTime(QDate(2024, 3, 20), QTime(0, 0))});
    frmPaymentList &w = open();
    OtherWorkstation other(fresh());
    other.save("UPDATE Medicare.tbMedPatient SET isDenied = 1, DeniedBy = '0801', VoucherNum = 'V-A', "
               "TotalRefunded = 150 WHERE IDNum = '1001'");

    // Denied: ticked over the other's tick, refused; the box shows it ticked.
    expectRefusedAsChangedElsewhere(ui_);
    w.chkDenied->setChecked(true);
    ui_.verify();
    EXPECT_TRUE(w.chkDenied->isChecked());
    w.chkDenied->setChecked(false);
    ui_.verify();
    EXPECT_FALSE(w.chkDenied->isChecked());
    EXPECT_EQ(stored(), QStringLiteral("0|1|150|V-A|DM-OLD")) << "the next click saves";

    // The refund: the clerk's debit memo over the other's refund, refused;
    // the panel shows the refund as stored, and the next Save writes the
    // clerk's change of it.
    w.cmdActivate_Click();
    w.txtDebitMemo->setText(QStringLiteral("DM-B"));
    expectRefusedAsChangedElsewhere(ui_);
    w.cmdSaveRefunded_Click();
    ui_.verify();
    EXPECT_EQ(QStringList({w.txtRefund->text(), w.txtVoucherNum->text(), w.txtDebitMemo->text()}).join(u'|'),
              QStringLiteral("150.00|V-A|DM-OLD"));
    EXPECT_EQ(stored(), QStringLiteral("0|1|150|V-A|DM-OLD"));
    w.txtDebitMemo->setText(QStringLiteral("DM-C"));
    w.cmdSaveRefunded_Click();
    ui_.verify();
    EXPECT_EQ(stored(), QStringLiteral("0|1|150|V-A|DM-C")) << "the next Save saves";
}

// A claim stored as denied or refunded opens with Edit and New off, as a
// click of the mark leaves them.
TEST_P(PaymentList, AClaimStoredDeniedOrRefundedOpensWithEditAndNewOff)
{
    const struct {
        int denied, refunded;
        bool offered;
    } cases[] = {{0, 0, true}, {1, 0, false}, {0, 1, false}, {1, 1, false}};
    // Under paid: New and Edit are both offered while no mark stands.
    db().execute("DELETE FROM Medicare.tbMedPayment WHERE IdNum = '1001' AND PaymentOrder = 2");
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("denied %1, refunded %2").arg(c.denied).arg(c.refunded).toStdString());
        db().execute("UPDATE Medicare.tbMedPatient SET isDenied = ?, isRefunded = ?, RefundDate = ? WHERE IDNum = '1001'",
                     {c.denied, c.refunded, QDateTime(QDate(2024, 3, 20), QTime(0, 0))});
        frmPaymentList &w = open();
        EXPECT_EQ(w.cmdEdit->isEnabled(), c.offered);
        EXPECT_EQ(w.cmdNew->isEnabled(), c.offered);
        EXPECT_EQ(w.fraReason->isEnabled(), c.denied == 1);
        w.unload();
    }
}

TEST_P(PaymentList, RefundIsSavedWithItsMarkAndRefunded_BlinksWhileStored)
{
    db().execute("UPDATE Medicare.tbMedPatient SET isDenied = 1 WHERE IDNum = '1001'");
    db().execute("UPDATE Medicare.tbMedPayment SET Amount = 5900 WHERE PaymentOrder = 2");
    frmPaymentList &w = open();
    w.cmdActivate_Click();
    EXPECT_TRUE(w.chkRefund->isEnabled());
    EXPECT_TRUE(w.cmdSaveRefunded->isEnabled());
    // Checking Refunded takes the denied mark off, with its own rule.
    w.chkRefund->setChecked(true);
    EXPECT_FALSE(w.chkDenied->isChecked());
    EXPECT_EQ(logs("Adm#: 1001 - Click for Denied as 0"), 1);
    EXPECT_TRUE(w.picRefunded->isVisibleTo(&w));
    EXPECT_FALSE(w.cmdNew->isEnabled());

    // More than what was paid is refused before anything is written.
    w.txtRefund->setText(QStringLiteral("20000"));
    ui_.expectMessage("more than what PhilHealth paid").withTitle("MESSAGE");
    w.cmdSaveRefunded_Click();
    w.txtRefund->setText(QStringLiteral("abc"));
    ui_.expectMessage("Amount Refunded:").withTitle("MESSAGE");
    w.cmdSaveRefunded_Click();
    EXPECT_EQ(db().scalar("SELECT isRefunded FROM Medicare.tbMedPatient WHERE IDNum = '1001'").isNull(), true);
    // An amount is read as every typed amount is, Enter or none: one beyond
    // the centavo is refused in words, the typing kept, nothing written.
    // (100.005 saved without Enter stored TotalRefunded 100.005, then
    // showed 100.01; Enter read "1,50" as 1.00.)
    w.txtRefund->setText(QStringLiteral("100.005"));
    ui_.expectMessage("Amount Refunded: 100.005 has more than two decimals; an amount is kept to the centavo. Nothing "
                      "was saved.")
        .withTitle("MESSAGE");
    w.cmdSaveRefunded_Click();
    ui_.verify();
    EXPECT_EQ(w.txtRefund->text(), QStringLiteral("100.005"));
    EXPECT_EQ(db().scalar("SELECT isRefunded FROM Medicare.tbMedPatient WHERE IDNum = '1001'").isNull(), true);
    EXPECT_EQ(db().scalar("SELECT TotalRefunded FROM Medicare.tbMedPatient WHERE IDNum = '1001'").isNull(), true);
    for (const auto &[box, typed, refusal] :
         {std::tuple{w.txtRefund, "1,50",
                     "Amount Refunded: \"1,50\" is not an amount; type digits with at most one decimal point, such "
                     "as 1500.50."},
          std::tuple{w.txtDoctorRefunded, "-250", "Doctor Refunded: -250 is below zero; the amount here cannot be "
                                                  "negative."}}) {
        box->setText(QString::fromLatin1(typed));
        ui_.expectMessage(QString::fromLatin1(refusal)).withTitle("MESSAGE");
        box == w.txtRefund ? w.txtRefund_Enter() : w.txtDoctorRefunded_Enter();
        ui_.verify();
        EXPECT_EQ(box->text(), QString::fromLatin1(typed)) << "the typing kept";
        EXPECT_TRUE(w.picRefunded->isVisibleTo(&w)) << "the panel stays";
    }
    w.txtDoctorRefunded->clear();

    w.txtRefund->setText(QStringLiteral("1000"));
    w.txtRefund_Enter();
    EXPECT_EQ(w.txtRefund->text(), QStringLiteral("1000.00"));
    w.txtVoucherNum->setText(QStringLiteral(" PCV-12 "));
    w.txtDoctorRefunded->setText(QStringLiteral("250"));
    w.txtDoctorRefunded_Enter();
    EXPECT_FALSE(w.picRefunded->isVisibleTo(&w)) << "Enter in the last box closes the panel";
    w.dpRefund->setValue(QDate(2024, 3, 22));
    w.cmdSaveRefunded_Click();
    const db::Recordset stored = db().query("SELECT isRefunded, RefundDate, TotalRefunded, VoucherNum, DoctorRefunded "
                                            "FROM Medicare.tbMedPatient WHERE IDNum = '1001'");
    EXPECT_EQ(stored.integer("isRefunded"), 1);
    EXPECT_EQ(stored.dateTime("RefundDate").date(), QDate(2024, 3, 22));
    EXPECT_EQ(stored.text("TotalRefunded"), QStringLiteral("1000"));
    EXPECT_EQ(stored.text("VoucherNum"), QStringLiteral("PCV-12"));
    EXPECT_EQ(stored.text("DoctorRefunded"), QStringLiteral("250"));
    EXPECT_FALSE(w.chkRefund->isEnabled());
    EXPECT_FALSE(w.cmdSaveRefunded->isEnabled());
    EXPECT_EQ(w.lblBalance->text(), QStringLiteral(" 0.00")) << "the over payment less what was refunded";
    EXPECT_TRUE(w.showRefunded());
    const bool before = w.lblRefunded->isVisibleTo(&w);
    w.Timer2_Timer();
    EXPECT_NE(w.lblRefunded->isVisibleTo(&w), before);

    // Saved as not refunded: the sign stops.
    w.cmdActivate_Click();
    w.chkRefund->setChecked(false);
    w.cmdSaveRefunded_Click();
    EXPECT_FALSE(w.showRefunded());
    EXPECT_FALSE(w.lblRefunded->isVisibleTo(&w));
    EXPECT_EQ(db().scalar("SELECT isRefunded FROM Medicare.tbMedPatient WHERE IDNum = '1001'").toInt(), 0);
}

// After a Save the claim holds the refund the window showed: a claim not
// refunded shows none, so the refund of an earlier one left in its record
// goes when the clerk ticks Refunded and types, or unticks it; ticked
// again the panel holds what it held; what shows the record keeps it, to
// the fraction of a centavo; a Save of nothing changed writes nothing.
TEST_P(PaymentList, ASavedRefundHoldsWhatThePanelShowed)
{
    enum class Step { Untick, TickAndType, UntickAndTickAgain, NewVoucher, Nothing };
    const struct {
        const char *what;
        int refunded;
        const char *amount;
        Step step;
        const char *shown, *saved, *shownAgain;
    } cases[] = {
        {"refunded, unticked", 1, "0.02", Step::Untick, "0.00|||", "0|0|||0", "0.00|||"},
        {"not refunded, ticked and typed", 0, "0.02", Step::TickAndType, "0.01|||", "1|0.01|||0", "0.01|||0.00"},
        {"refunded, unticked and ticked again", 1, "0.02", Step::UntickAndTickAgain, "0.02|V-OLD|DM-OLD|0.01",
         "1|0.02|V-OLD|DM-OLD|0.01", "0.02|V-OLD|DM-OLD|0.01"},
        {"refunded, another voucher", 1, "0.025", Step::NewVoucher, "0.03|V-NEW|DM-OLD|0.01",
         "1|0.025|V-NEW|DM-OLD|0.01", "0.03|V-NEW|DM-OLD|0.01"},
        {"not refunded, nothing changed", 0, "0.02", Step::Nothing, "0.00|||", "0|0.02|V-OLD|DM-OLD|0.01", "0.00|||"},
        {"refunded, nothing changed", 1, "0.025", Step::Nothing, "0.03|V-OLD|DM-OLD|0.01", "1|0.025|V-OLD|DM-OLD|0.01",
         "0.03|V-OLD|DM-OLD|0.01"},
    };
    const auto panel = [](frmPaymentList &w) {
        return QStringList{w.txtRefund->text(), w.txtVoucherNum->text(), w.txtDebitMemo->text(), w.txtDoctorRefunded->text()}
            .join(u'|');
    };
    const auto stored = [this] {
        const db::Recordset rs = db().query("SELECT isRefunded, TotalRefunded, VoucherNum, DebitMemo, DoctorRefunded "
                                            "FROM Medicare.tbMedPatient WHERE IDNum = '1001'");
        return QStringList{rs.text("isRefunded"), fmt::numberText(rs.money("TotalRefunded")), rs.text("VoucherNum"),
                           rs.text("DebitMemo"), fmt::numberText(rs.money("DoctorRefunded"))}
            .join(u'|');
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        db().execute("UPDATE Medicare.tbMedPatient SET isRefunded = ?, RefundDate = ?, TotalRefunded = ?, "
                     "VoucherNum = 'V-OLD', DebitMemo = 'DM-OLD', DoctorRefunded = 0.01 WHERE IDNum = '1001'",
                     {c.refunded, QDateTime(QDate(2024, 3, 20), QTime(14, 35, 27)), amount(c.amount)});
        frmPaymentList &w = open();
        w.cmdActivate_Click();
        switch (c.step) {
        case Step::Untick:
            w.chkRefund->setChecked(false);
            break;
        case Step::TickAndType:
            w.chkRefund->setChecked(true);
            w.txtRefund->setText(QStringLiteral("0.01"));
            break;
        case Step::UntickAndTickAgain:
            w.chkRefund->setChecked(false);
            w.chkRefund->setChecked(true);
            break;
        case Step::NewVoucher:
            w.txtVoucherNum->setText(QStringLiteral("V-NEW"));
            break;
        case Step::Nothing:
            break;
        }
        EXPECT_EQ(panel(w), QString::fromLatin1(c.shown));
        w.cmdSaveRefunded_Click();
        EXPECT_EQ(stored(), QString::fromLatin1(c.saved));
        EXPECT_EQ(db().query("SELECT RefundDate FROM Medicare.tbMedPatient WHERE IDNum = '1001'").dateTime("RefundDate"),
                  c.step == Step::TickAndType ? QDateTime(QDate(2024, 3, 25), QTime(0, 0))
                                              : QDateTime(QDate(2024, 3, 20), QTime(14, 35, 27)))
            << "the day of a mark that stays or goes off, as stored";
        w.unload();
        // Opened again, the window shows what was saved.
        frmPaymentList &again = open();
        EXPECT_EQ(panel(again), QString::fromLatin1(c.shownAgain));
        again.unload();
    }
}

// A refund saved after another workstation changed what the claim was
// paid: the panel then shows the claim as stored (the payments' total, the
// status, what is left to pay or to refund with the refund just saved, the
// doctors' payments), not the figures the list read before.
TEST_P(PaymentList, AfterARefundSaveThePanelShowsTheClaimAsStored)
{
    using Theirs = void (*)(OtherWorkstation &);
    const struct {
        const char *what;
        Theirs theirs;
        const char *paid, *status, *caption, *balance, *doctorsPaid;
    } cases[] = {
        {"a payment deleted elsewhere",
         [](OtherWorkstation &other) {
             other.save("DELETE FROM Medicare.tbMedPayment WHERE IdNum = '1001' AND PaymentOrder = 1");
         },
         " 6000.00", "Under Paid", "Balance", " 4000.00", " 2500.00"},
        {"a payment added elsewhere",
         [](OtherWorkstation &other) {
             payment(other.db(), "1001", "OR0150002", 3, "500", "0", QDate(2024, 3, 22), "APV-3");
         },
         " 11500.00", "Over Paid", "Refund", " -1000.00", " 2500.00"},
        {"a doctor paid elsewhere",
         [](OtherWorkstation &other) { doctorPaid(other.db(), "1001", "D2", "400", "400"); },
         " 11000.00", "Over Paid", "Refund", " -500.00", " 2900.00"},
    };
    globals().isAllowUserVerification = false;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        db().execute("DELETE FROM Medicare.tbMedPayment WHERE IdNum = '1001'");
        db().execute("DELETE FROM Medicare.tbMedDoctors WHERE IDNum = '1001'");
        db().execute("UPDATE Medicare.tbMedPatient SET isRefunded = 0, TotalRefunded = 0 WHERE IDNum = '1001'");
        payment(db(), "1001", "OR0150001", 1, "4900", "100", QDate(2024, 3, 18));
        payment(db(), "1001", "OR0150001", 2, "5900", "100", QDate(2024, 3, 18)); // 1000.00 over the claim
        doctorPaid(db(), "1001", "D1", "3000", "2500", "OR0150001");
        frmPaymentList &w = open();
        ASSERT_TRUE(w.optOver->isChecked());
        w.cmdActivate_Click();
        w.chkRefund->setChecked(true);
        w.txtRefund->setText(QStringLiteral("500"));
        w.txtDoctorRefunded->setText(QStringLiteral("0"));
        OtherWorkstation other(fresh());
        c.theirs(other);
        w.cmdSaveRefunded_Click();
        ASSERT_EQ(db().scalar("SELECT isRefunded FROM Medicare.tbMedPatient WHERE IDNum = '1001'").toInt(), 1);
        const QRadioButton *status = w.optUnder->isChecked() ? w.optUnder : w.optFull->isChecked() ? w.optFull : w.optOver;
        EXPECT_EQ(QStringList({w.lblDetails[1]->text(), status->text(), w.lblBalanceCaption->text(),
                               w.lblBalance->text(), w.lblPFDetails[1]->text()}),
                  QStringList({c.paid, c.status, c.caption, c.balance, c.doctorsPaid}));
        w.unload();
    }
}

// What was paid is refunded whole as it shows, to the centavo, whatever
// fraction of a centavo the payments carry; a centavo more is refused.
TEST_P(PaymentList, ARefundOfWhatWasPaidToTheCentavoIsTaken)
{
    db().execute("UPDATE Medicare.tbMedPatient SET isDenied = 1 WHERE IDNum = '1001'");
    db().execute("UPDATE Medicare.tbMedPayment SET Amount = 5899.996 WHERE PaymentOrder = 2");
    frmPaymentList &w = open();
    w.cmdActivate_Click();
    w.chkRefund->setChecked(true);
    const double paid = w.MedicarePaymentAmount.toDouble();
    ASSERT_NE(std::round(paid * 100) / 100, paid) << "the payments carry a fraction of a centavo";
    w.txtDoctorRefunded->setText(QStringLiteral("0"));
    w.txtRefund->setText(QString::number(paid + 0.01, 'f', 2));
    ui_.expectMessage("more than what PhilHealth paid").withTitle("MESSAGE");
    w.cmdSaveRefunded_Click();
    EXPECT_TRUE(db().scalar("SELECT isRefunded FROM Medicare.tbMedPatient WHERE IDNum = '1001'").isNull());

    const QString shown = QString::number(paid, 'f', 2);
    w.txtRefund->setText(shown);
    w.cmdSaveRefunded_Click();
    const db::Recordset stored =
        db().query("SELECT isRefunded, TotalRefunded FROM Medicare.tbMedPatient WHERE IDNum = '1001'");
    EXPECT_EQ(stored.integer("isRefunded"), 1);
    EXPECT_EQ(num::Currency::fromDouble(stored.number("TotalRefunded")).toDouble(), shown.toDouble());
}

// Payments of half a centavo over the claim show a total of a whole centavo
// more, which is refunded whole; a centavo beyond it is refused.
TEST_P(PaymentList, ARefundOfTheTotalAsShownIsTakenForHalfACentavo)
{
    db().execute("UPDATE Medicare.tbMedPatient SET isDenied = 1 WHERE IDNum = '1001'");
    db().execute("UPDATE Medicare.tbMedPayment SET Amount = 4900.005 WHERE PaymentOrder = 2");
    frmPaymentList &w = open();
    ASSERT_EQ(w.lblDetails[1]->text(), QStringLiteral(" 10000.01"));
    EXPECT_TRUE(w.optOver->isChecked());
    w.cmdActivate_Click();
    w.chkRefund->setChecked(true);
    w.txtDoctorRefunded->setText(QStringLiteral("0"));
    w.txtRefund->setText(QStringLiteral("10000.02"));
    ui_.expectMessage("more than what PhilHealth paid").withTitle("MESSAGE");
    w.cmdSaveRefunded_Click();
    EXPECT_TRUE(db().scalar("SELECT isRefunded FROM Medicare.tbMedPatient WHERE IDNum = '1001'").isNull());

    w.txtRefund->setText(QStringLiteral("10000.01"));
    w.cmdSaveRefunded_Click();
    const db::Recordset stored =
        db().query("SELECT isRefunded, TotalRefunded FROM Medicare.tbMedPatient WHERE IDNum = '1001'");
    EXPECT_EQ(stored.integer("isRefunded"), 1);
    EXPECT_EQ(num::Currency::fromDouble(stored.number("TotalRefunded")), num::Currency::fromRaw(100000100));
}

// The date refunded takes no day before the first a claim can hold: typed,
// stepped to or moved to in the calendar, it is refused naming the box, and
// the refund saved keeps the date stored.
TEST_P(PaymentList, TheDateRefundedTakesNoDayBeforeTheClaims)
{
    db().execute("UPDATE Medicare.tbMedPatient SET isRefunded = 1, RefundDate = ?, TotalRefunded = 300, "
                 "VoucherNum = 'PCV-1' WHERE IDNum = '1001'",
                 {QDateTime(QDate(2024, 3, 21), QTime(0, 0))});
    frmPaymentList &w = open();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.cmdActivate_Click();
    ASSERT_TRUE(w.dpRefund->isVisible() && w.dpRefund->isEnabled());
    expectDaysBeforeClaimsRefused(ui_, w.dpRefund, QStringLiteral("Date refunded"));
    w.cmdSaveRefunded_Click();
    ui_.verify();
    EXPECT_EQ(db().scalar("SELECT RefundDate FROM Medicare.tbMedPatient WHERE IDNum = '1001'").toDateTime(),
              QDateTime(QDate(2024, 3, 21), QTime(0, 0)));
}

TEST_P(PaymentList, LateClaimBlinksAndARefundedClaimOpensWithItsRefund)
{
    db().execute("INSERT INTO Medicare.tbMedLateSubmission (IDNum, LateSubmission) VALUES ('1001', 1)");
    db().execute("UPDATE Medicare.tbMedPatient SET isRefunded = 1, RefundDate = ?, TotalRefunded = 300, "
                 "VoucherNum = 'PCV-1' WHERE IDNum = '1001'",
                 {QDateTime(QDate(2024, 3, 21), QTime(0, 0))});
    frmPaymentList &w = open();
    EXPECT_TRUE(w.lateClaim());
    EXPECT_TRUE(w.showRefunded());
    EXPECT_TRUE(w.chkRefund->isChecked());
    EXPECT_EQ(w.dpRefund->date(), QDate(2024, 3, 21));
    EXPECT_EQ(w.txtRefund->text(), QStringLiteral("300.00"));
    EXPECT_EQ(w.txtVoucherNum->text(), QStringLiteral("PCV-1"));
    EXPECT_EQ(w.dblTotalRefunded, *num::Currency::fromDecimalText(QStringLiteral("300")));
    w.Timer1_Timer();
    EXPECT_TRUE(w.lblLate->isVisibleTo(&w));
    w.Timer1_Timer();
    EXPECT_FALSE(w.lblLate->isVisibleTo(&w));
    w.cmdClose_Click();
    EXPECT_EQ(logs("Close Payment Entry"), 1);
}

// "Late!" and "Refunded!" blink in place: whichever shows, every other
// control of the window keeps its place and size, and the payment rows
// stay under the mouse.
TEST_P(PaymentList, TheSignsBlinkInPlaceAndNothingElseMoves)
{
    db().execute("INSERT INTO Medicare.tbMedLateSubmission (IDNum, LateSubmission) VALUES ('1001', 1)");
    db().execute("UPDATE Medicare.tbMedPatient SET isRefunded = 1, RefundDate = ?, TotalRefunded = 300 WHERE IDNum = '1001'",
                 {QDateTime(QDate(2024, 3, 21), QTime(0, 0))});
    frmPaymentList &w = open();
    w.Timer1->stop();
    w.Timer2->stop();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const auto places = [&w] {
        QApplication::processEvents();
        QStringList out;
        for (QWidget *child : w.findChildren<QWidget *>()) {
            if (child == w.lblLate || child == w.lblRefunded || !child->isVisible())
                continue;
            const QRect r(child->mapTo(&w, QPoint(0, 0)), child->size());
            out << child->objectName() + QStringLiteral(" %1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        }
        out << QStringLiteral("window %1x%2").arg(w.width()).arg(w.height());
        return out;
    };
    const QStringList before = places();
    const QRect late = w.lblLate->geometry(), refunded = w.lblRefunded->geometry();
    // Each of the four states of the two signs, twice over.
    for (int tick = 0; tick < 8; ++tick) {
        SCOPED_TRACE(tick);
        w.Timer1_Timer();
        if (tick % 2)
            w.Timer2_Timer();
        EXPECT_EQ(places(), before);
        EXPECT_EQ(w.lblLate->geometry(), late);
        EXPECT_EQ(w.lblRefunded->geometry(), refunded);
    }
    EXPECT_TRUE(w.lateClaim());
    EXPECT_TRUE(w.showRefunded());
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(PaymentList);
