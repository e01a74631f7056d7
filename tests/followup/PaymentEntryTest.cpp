// The payment entry of one claim: the receipt typed or picked with its used
// receipt test and balance, the automatic split and the tax by site and
// package, the boxes locked by a receipt used up, the save's checks and
// writes (a payment of nothing, or under a receipt with nothing left for
// it, refused), edit mode (refused over another workstation's save it has
// not seen, and at VEQ, where the window stays open, acting on the payment
// as its save wrote it), the doctors' payments counted once over the
// claim's receipts, and a failing split that leaves the window and only the
// attempt's log row.
#include "followup/PaymentSave.h"
#include "followup/ui/FollowUpUi.h"
#include "followup/ui/PaymentBatchEntry.h"
#include "followup/ui/PaymentEntry.h"
#include "followup/ui/SearchOR.h"
#include "platform/db/DbError.h"
#include "platform/fmt/Format.h"
#include "platform/ui/DateControls.h"
#include "tests/followup/PaymentWindowFixture.h"
#include "tests/support/SavedElsewhere.h"
#include "tests/support/WidgetFinder.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

using namespace cd;
using namespace cd::test;

namespace {

struct Opener : followup::PaymentListTarget {
    int loads = 0;
    void LoadList() override { ++loads; }
};

class PaymentEntry : public PaymentWindowTest {
protected:
    void SetUp() override
    {
        PaymentWindowTest::SetUp();
        claim(db(), "1001", "DELA CRUZ", "JUAN", QDate(2024, 3, 8));
        db().execute("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate) VALUES ('1001', 'H-1001', ?)",
                     {QDateTime(QDate(2024, 3, 1), QTime(8, 0))});
        computation(db(), "1001", "6000", "3000", "1000", "0");
        cashierReceipt(db(), "OR0150001", "10000", QDateTime(QDate(2024, 3, 25), QTime(9, 0)));
        cashierReceipt(db(), "OR0150002", "5000", QDateTime(QDate(2024, 3, 25), QTime(9, 5)));
        payment(db(), "1002", "OR0150002", 1, "5000", "0", QDate(2024, 3, 25)); // the whole receipt
        // Claim 7701 beside them, paid under a receipt of its own: a save
        // beyond the claim it works on is one the write watch counts.
        claim(db(), "7701", "SY", "ANA", QDate(2024, 3, 8));
        payment(db(), "7701", "OR0149999", 1, "1200", "0", QDate(2024, 3, 15));
    }
    frmPayment &open(frmPayment::Inputs in = {QStringLiteral("1001"), 1, QString(), 0, QDate(2024, 3, 25), QString(),
                                              QString()})
    {
        frmPayment::inputs() = in;
        ui::instance<frmPayment>().setOpener(&opener_);
        return ui::loaded<frmPayment>();
    }
    void receipt(frmPayment &w, const QString &typed)
    {
        w.txtPayment->clear();
        type(w.txtPayment, typed);
        pressEnter(w.txtPayment);
    }
    QStringList split(frmPayment &w)
    {
        return {w.txtRoomBoard->text(), w.txtDrugs->text(), w.txtOthers->text(), w.txtORAmt->text(), w.txtTax->text(),
                w.txtEntry->text()};
    }
    qint64 payments() { return count(db(), "SELECT COUNT(*) FROM Medicare.tbMedPayment WHERE IdNum = '1001'"); }
    void expectUpdateAll(const char *receipt, ui::Answer answer = ui::Answer::No, const char *day = "03/25/2024")
    {
        ui_.expectMessage(QStringLiteral("Do you want to update all payments with date %1 to OR # ").arg(QLatin1String(day)) +
                              QString::fromLatin1(receipt),
                          answer)
            .withTitle("MESSAGE");
    }

    Opener opener_;
};

// A caption's "&" marks the shortcut to the box beside it and is not shown,
// in both payment windows.
TEST(PaymentCaptions, AnAmpersandIsTheShortcutToTheBoxBeside)
{
    frmPayment entry;
    frmPaymentBatchEntry batch;
    const struct {
        QWidget *window;
        const char *caption;
        QWidget *box;
    } captions[] = {
        {&entry, "txtPaymentCaption", entry.txtPayment},
        {&entry, "dtPaymentCaption", entry.dtPayment},
        {&entry, "txtEntryCaption", child<QLineEdit>(&entry, QStringLiteral("txtEntry"))},
        {&batch, "lblORNumber", batch.txtPayment},
        {&batch, "lblDate", batch.dtPayment},
    };
    for (const auto &c : captions) {
        auto *label = child<QLabel>(c.window, QLatin1String(c.caption));
        EXPECT_EQ(label->buddy(), c.box) << c.caption;
    }
}

TEST_P(PaymentEntry, NewPaymentWithATypedReceiptAndTheAutomaticSplit)
{
    frmPayment &w = open();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Medicare Payment Entry"));
    EXPECT_EQ(w.lblPatInfo[0]->text(), QStringLiteral(" DELA CRUZ, JUAN S"));
    EXPECT_EQ(w.lblPatInfo[1]->text(), QStringLiteral(" H-1001"));
    EXPECT_EQ(w.lblPatInfo[5]->text(), QStringLiteral(" 3/8/2024"));
    EXPECT_EQ(w.lblPayment[0]->text(), QStringLiteral(" 10000.00")) << "the computation's shares";
    EXPECT_EQ(w.lblPayment[1]->text(), QStringLiteral(" 0.00"));
    EXPECT_FALSE(w.cmdSave->isEnabled());
    EXPECT_FALSE(w.cmdAutoAllocate->isEnabled());
    EXPECT_TRUE(w.cmdSearch->isEnabled());

    receipt(w, QStringLiteral("or0150001"));
    EXPECT_EQ(w.txtPayment->text(), QStringLiteral("OR0150001")) << "typed in capitals";
    EXPECT_EQ(w.txtORAmount->text(), QStringLiteral("10000.00"));
    EXPECT_TRUE(w.cmdAutoAllocate->isEnabled());
    EXPECT_TRUE(w.cmdSave->isEnabled());

    w.cmdAutoAllocate_Click();
    EXPECT_EQ(split(w), (QStringList{"6000", "3000", "1000", "0", "200.00", "9800.00"}));
    EXPECT_EQ(w.txtORAmount->text(), QStringLiteral("200.00"));
    type(w.txtAPVNum, QStringLiteral("apv-7"));
    EXPECT_EQ(w.txtAPVNum->text(), QStringLiteral("APV-7"));

    expectUpdateAll("OR0150001");
    w.cmdSave_Click();
    EXPECT_FALSE(w.isLoaded()) << "closed after the save";
    EXPECT_EQ(opener_.loads, 1);
    const db::Recordset row = db().query("SELECT * FROM Medicare.tbMedPayment WHERE IdNum = '1001'");
    ASSERT_EQ(row.recordCount(), 1);
    EXPECT_EQ(row.text("ORNumber"), QStringLiteral("OR0150001"));
    EXPECT_EQ(row.integer("PaymentOrder"), 1);
    EXPECT_EQ(row.text("Amount"), QStringLiteral("9800"));
    EXPECT_EQ(row.text("Tax"), QStringLiteral("200"));
    EXPECT_EQ(row.text("roomboardamt"), QStringLiteral("6000"));
    EXPECT_EQ(row.text("APVNum"), QStringLiteral("APV-7"));
    EXPECT_EQ(row.dateTime("DatePaid").date(), QDate(2024, 3, 25));
    EXPECT_EQ(frmPayment::inputs().PaymentOrder, QStringLiteral("1"));
    EXPECT_EQ(logs("Adm#: 1001 - Save Payment Entry"), 1);
}

TEST_P(PaymentEntry, AReceiptNotAmongTheCashiersIsRefused)
{
    frmPayment &w = open();
    ui_.expectMessage("OR Number does not exists!").withProgramTitle();
    receipt(w, QStringLiteral("OR9999999"));
    EXPECT_FALSE(w.cmdSave->isEnabled());
    EXPECT_EQ(w.txtORAmount->text(), QString());
}

// The receipt number is tested however the clerk leaves its box: Enter
// moves on, Tab and a click on another field take the focus where the clerk
// sent it; the receipt's balance shows and counts the payment typed after.
// A number that names no receipt keeps the focus in the box, however left;
// one the claim has a payment under asks once; the number the window opened
// with, left unchanged, asks nothing.
TEST_P(PaymentEntry, TheReceiptIsTestedHoweverItsBoxIsLeft)
{
    enum Leave { Enter, Tab, Click };
    const struct {
        const char *how;
        Leave leave;
    } ways[] = {{"Enter", Enter}, {"Tab", Tab}, {"a click on another field", Click}};
    // Shows the window with the focus in the receipt box.
    const auto shown = [](frmPayment &w) {
        w.show();
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        w.txtPayment->setFocus();
        QApplication::processEvents();
        EXPECT_TRUE(w.txtPayment->hasFocus());
    };
    const auto leave = [this](frmPayment &w, Leave how) {
        switch (how) {
        case Enter:
            pressEnter(w.txtPayment);
            break;
        case Tab:
            QTest::keyClick(w.txtPayment, Qt::Key_Tab);
            break;
        case Click:
            QTest::mouseClick(w.txtDrugs, Qt::LeftButton);
            break;
        }
        QApplication::processEvents();
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.how);
        frmPayment &w = open();
        shown(w);
        type(w.txtPayment, QStringLiteral("or0150001"));
        leave(w, way.leave);
        ui_.verify();
        EXPECT_EQ(w.txtORAmount->text(), QStringLiteral("10000.00"));
        EXPECT_TRUE(w.cmdSave->isEnabled());
        EXPECT_FALSE(w.txtPayment->hasFocus());
        if (way.leave == Click) {
            EXPECT_TRUE(w.txtDrugs->hasFocus()) << "where the clerk clicked";
        }
        w.txtRoomBoard->setText(QStringLiteral("4900"));
        EXPECT_EQ(w.txtORAmount->text(), QStringLiteral("5100.00")) << "the receipt less the payment";

        // Back in the box and left again: tested once.
        w.txtPayment->setFocus();
        QApplication::processEvents();
        leave(w, way.leave == Enter ? Tab : way.leave);
        EXPECT_EQ(w.txtORAmount->text(), QStringLiteral("5100.00"));

        // A number that names no receipt.
        w.txtPayment->setFocus();
        QApplication::processEvents();
        w.txtPayment->clear();
        type(w.txtPayment, QStringLiteral("OR9999999"));
        ui_.expectMessage("OR Number does not exists!").withProgramTitle();
        leave(w, way.leave);
        ui_.verify();
        EXPECT_TRUE(w.txtPayment->hasFocus()) << "kept in the box";
        EXPECT_FALSE(w.cmdSave->isEnabled());
        w.unload();
    }

    // A receipt the claim has a payment under: the question, once.
    payment(db(), "1001", "OR0150001", 1, "4900", "100", QDate(2024, 3, 25));
    {
        frmPayment &w = open();
        shown(w);
        type(w.txtPayment, QStringLiteral("0150001"));
        ui_.expectMessage("OR # already exists. Do you want to insert the new payment with the same OR #",
                          ui::Answer::Yes);
        leave(w, Tab);
        ui_.verify();
        EXPECT_EQ(w.txtPayment->text(), QStringLiteral("OR0150001"));
        EXPECT_TRUE(w.AllowSameOR());
        EXPECT_EQ(w.txtORAmount->text(), QStringLiteral("5100.00"));
        w.txtPayment->setFocus();
        QApplication::processEvents();
        leave(w, Click);
        ui_.verify();
        w.unload();
    }
    // The payment edited, its receipt left as it opened: nothing asked.
    {
        frmPayment &w = open({QStringLiteral("1001"), 2, QStringLiteral("OR0150001"), 4900, QDate(2024, 3, 25),
                              QString(), QStringLiteral("1")});
        shown(w);
        leave(w, Tab);
        ui_.verify();
        EXPECT_EQ(w.txtORAmount->text(), QStringLiteral("5100.00"));
        w.unload();
    }
}

TEST_P(PaymentEntry, AReceiptTheClaimHasAPaymentUnderIsTheClerksChoice)
{
    payment(db(), "1001", "OR0150001", 1, "4900", "100", QDate(2024, 3, 25));
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept ? "accepted" : "declined");
        frmPayment &w = open();
        ui_.expectMessage("OR # already exists. Do you want to insert the new payment with the same OR #",
                          accept ? ui::Answer::Yes : ui::Answer::No)
            .withTitle("MESSAGE");
        receipt(w, QStringLiteral("0150001"));
        EXPECT_EQ(w.txtPayment->text(), QStringLiteral("OR0150001")) << "in the cashier's form";
        EXPECT_EQ(w.AllowSameOR(), accept);
        EXPECT_EQ(w.cmdSave->isEnabled(), accept);
        // Amounts typed enable Save either way.
        w.txtRoomBoard->setText(QStringLiteral("4000"));
        EXPECT_TRUE(w.cmdSave->isEnabled());
        w.txtAPVNum->setText(QStringLiteral("APV-2"));
        expectUpdateAll("OR0150001");
        if (!accept)
            ui_.expectMessage("Claim 1001 already has a payment under OR # OR0150001, and a further payment under it "
                              "was not accepted; nothing was saved.")
                .withTitle("MESSAGE");
        const qint64 attempts = logs("Adm#: 1001 - Save Payment Entry");
        w.cmdSave_Click();
        EXPECT_EQ(logs("Adm#: 1001 - Save Payment Entry"), attempts + 1);
        if (accept) {
            EXPECT_FALSE(w.isLoaded());
            EXPECT_EQ(payments(), 2);
            EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM Medicare.tbMedPayment WHERE PaymentOrder = 2 AND Amount = 4000"), 1);
        } else {
            EXPECT_TRUE(w.isLoaded()) << "a refused insert keeps the window";
            EXPECT_EQ(payments(), 1);
            EXPECT_EQ(w.txtRoomBoard->text(), QStringLiteral("4000")) << "nothing reset";
            EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM Medicare.tbMedPayment WHERE roomboardamt = 4000"), 0)
                << "no split onto the earlier payment";
            w.unload();
        }
    }
}

TEST_P(PaymentEntry, APickedReceiptIsTestedAsATypedOneAndItsBalanceCountsWhatPaymentsTook)
{
    payment(db(), "1001", "OR0150001", 1, "3000", "0", QDate(2024, 3, 25));
    frmPayment &w = open();
    ui_.expectDialog<frmSearchOR>([](frmSearchOR &picker) {
        picker.OK = true;
        picker.ORNumber = QStringLiteral(" OR0150001 ");
        picker.ORAmount = 10000;
        picker.unload();
    });
    ui_.expectMessage("OR # already exists.", ui::Answer::No);
    w.cmdSearch_Click();
    EXPECT_EQ(w.txtPayment->text(), QStringLiteral("OR0150001"));
    EXPECT_FALSE(w.AllowSameOR());
    EXPECT_EQ(w.txtORAmount->text(), QStringLiteral("7000.00"));
    EXPECT_EQ(w.ORRemaining(), *num::Currency::fromDecimalText(QStringLiteral("7000")));

    // Nothing picked: nothing changes.
    ui_.expectDialog<frmSearchOR>([](frmSearchOR &picker) { picker.lblCancel_Click(); });
    w.cmdSearch_Click();
    EXPECT_EQ(w.txtPayment->text(), QStringLiteral("OR0150001"));
}

// A receipt with nothing left, typed or picked, locks the boxes and says
// why, in the words Batch Payment Entry refuses it with (it once locked
// them with no word); another with a balance opens them again.
TEST_P(PaymentEntry, AReceiptUsedUpLocksTheBoxesSayingWhyUntilAnotherWithABalanceIsChosen)
{
    const QString usedUp = QStringLiteral("You have already reached the maximum OR Amount!");
    frmPayment &w = open();
    for (bool picked : {false, true}) {
        SCOPED_TRACE(picked ? "picked" : "typed");
        if (picked) {
            ui_.expectDialog<frmSearchOR>([](frmSearchOR &picker) {
                picker.OK = true;
                picker.ORNumber = QStringLiteral("OR0150002");
                picker.ORAmount = 5000;
                picker.unload();
            });
            ui_.expectMessage(usedUp).withProgramTitle();
            w.cmdSearch_Click();
        } else {
            ui_.expectMessage(usedUp).withProgramTitle();
            receipt(w, QStringLiteral("OR0150002"));
        }
        ui_.verify();
        EXPECT_EQ(w.txtORAmount->text(), QStringLiteral("0.00"));
        EXPECT_TRUE(w.txtRoomBoard->isReadOnly());
        EXPECT_TRUE(w.txtORAmt->isReadOnly());
        EXPECT_FALSE(w.cmdAutoAllocate->isEnabled());
        receipt(w, QStringLiteral("OR0150001")); // nothing said
        ui_.verify();
        EXPECT_EQ(w.txtORAmount->text(), QStringLiteral("10000.00"));
        EXPECT_FALSE(w.txtRoomBoard->isReadOnly());
        EXPECT_FALSE(w.txtORAmt->isReadOnly());
        EXPECT_TRUE(w.cmdAutoAllocate->isEnabled());
    }
}

// A package claim's doctors paid under the payment's receipt ("View
// Doctor") and counted in the payment's amount beyond its split: the
// receipt's balance takes them once, whether they were recorded after the
// receipt was typed or before the entry was opened, in a later payment as
// in the edit of another claim's payment under the receipt. What the entry
// shows left before its save is what the receipt shows after it.
TEST_P(PaymentEntry, TheReceiptsBalanceTakesTheDoctorsAPackagePaymentCountedOnce)
{
    packageRow(db(), "31", "20000", "5000");
    db().execute("UPDATE Medicare.tbMedActual SET PackageID = '31' WHERE IDNum = '1001'");
    claim(db(), "1002", "REYES", "ANA");
    claim(db(), "1003", "CRUZ", "PEDRO");
    computation(db(), "1003", "500", "0", "0", "0", QStringLiteral("31"));
    payment(db(), "1002", "OR0150001", 2, "1000", "0", QDate(2024, 3, 25));
    const auto newPayment = [this](const char *idNum) -> frmPayment & {
        return open({QString::fromLatin1(idNum), 1, QString(), 0, QDate(2024, 3, 25), QString(), QString()});
    };
    const auto saveIt = [this](frmPayment &w) {
        w.txtAPVNum->setText(QStringLiteral("APV-1"));
        expectUpdateAll("OR0150001");
        w.cmdSave_Click();
        ASSERT_FALSE(w.isLoaded());
    };
    const auto paid = [this](const char *idNum) {
        return db().scalar("SELECT Amount FROM Medicare.tbMedPayment WHERE IdNum = ? AND ORNumber = 'OR0150001'", {idNum})
            .toString();
    };

    frmPayment &first = newPayment("1001");
    receipt(first, QStringLiteral("OR0150001"));
    EXPECT_EQ(first.txtORAmount->text(), QStringLiteral("9000.00"));
    // The clerk records the doctors' payments under the receipt typed.
    doctorPaid(db(), "1001", "D1", "2000", "433.15", QStringLiteral("OR0150001"));
    doctorPaid(db(), "1001", "D2", "2000", "2000", QStringLiteral("OR0150001"));
    first.cmdDoctorsPayment_Click();
    nav_.take();
    type(first.txtRoomBoard, QStringLiteral("4000"));
    first.txtTax->setText(QStringLiteral("80"));
    EXPECT_EQ(first.txtEntry->text(), QStringLiteral("6353.15")) << "4000 less 80, and the doctors' 2433.15";
    EXPECT_EQ(first.txtORAmount->text(), QStringLiteral("2646.85"));
    saveIt(first);
    EXPECT_EQ(paid("1001"), QStringLiteral("6353.15"));

    // Recorded before the entry of another package claim was opened.
    doctorPaid(db(), "1003", "D3", "1000", "1000", QStringLiteral("OR0150001"));
    frmPayment &second = newPayment("1003");
    receipt(second, QStringLiteral("OR0150001"));
    EXPECT_EQ(second.txtORAmount->text(), QStringLiteral("2646.85")) << "10000 less 1000 and 6353.15";
    type(second.txtRoomBoard, QStringLiteral("500"));
    EXPECT_EQ(second.txtEntry->text(), QStringLiteral("1500.00"));
    EXPECT_EQ(second.txtORAmount->text(), QStringLiteral("1146.85"));
    saveIt(second);
    EXPECT_EQ(paid("1003"), QStringLiteral("1500"));

    frmPayment &again = newPayment("1001");
    ui_.expectMessage("OR # already exists.", ui::Answer::Yes);
    receipt(again, QStringLiteral("OR0150001"));
    EXPECT_EQ(again.txtORAmount->text(), QStringLiteral("1146.85"));
    EXPECT_EQ(again.ORRemaining(), *num::Currency::fromDecimalText(QStringLiteral("1146.85")));
    EXPECT_FALSE(again.txtRoomBoard->isReadOnly());
    again.unload();
    // Another claim's payment edited: the package claims' rows as paid.
    frmPayment &edit = open({QStringLiteral("1002"), 2, QStringLiteral("OR0150001"), 1000, QDate(2024, 3, 25),
                             QStringLiteral("APV-1"), QStringLiteral("2")});
    EXPECT_EQ(edit.ORRemaining(), *num::Currency::fromDecimalText(QStringLiteral("2146.85")));
}

TEST_P(PaymentEntry, SaveChecksApprovalVoucherAndAmountsAndLogsEveryAttempt)
{
    struct Case {
        const char *name;
        bool verification, approved;
        const char *apv, *room;
        const char *message; // nullptr: none
    };
    const Case cases[] = {
        {"no voucher", false, true, "", "1000", "Please enter the APV number!"},
        {"a blank voucher", false, true, " ", "1000", "Please enter the APV number!"},
        {"approval refused", true, false, "APV-1", "1000", nullptr},
        {"no amount", false, true, "APV-1", "1.2.3",
         "Room and Board: \"1.2.3\" is not an amount; type digits with at most one decimal point, such as 1500.50. "
         "Nothing was saved."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        frmPayment &w = open();
        receipt(w, QStringLiteral("OR0150001"));
        w.txtRoomBoard->setText(QString::fromLatin1(c.room));
        w.txtAPVNum->setText(QString::fromLatin1(c.apv));
        globals().isAllowUserVerification = false;
        if (c.verification)
            expectApproval(c.approved, QStringLiteral("Save/Edit Payment - Individual"));
        if (c.message)
            ui_.expectMessage(QString::fromLatin1(c.message));
        const qint64 before = allLogs();
        w.cmdSave_Click();
        EXPECT_EQ(payments(), 0);
        EXPECT_EQ(allLogs(), before + 1) << "only the attempt";
        EXPECT_EQ(logs("Adm#: 1001 - Save Payment Entry"), before + 1);
        EXPECT_TRUE(w.isLoaded());
        w.unload();
    }
    // Approved, and every payment of the day moved to the receipt.
    payment(db(), "1003", "", 1, "800", "0", QDate(2024, 3, 25));
    frmPayment &w = open();
    receipt(w, QStringLiteral("OR0150001"));
    w.txtRoomBoard->setText(QStringLiteral("1000"));
    w.txtAPVNum->setText(QStringLiteral("APV-1"));
    expectApproval(true, QStringLiteral("Save/Edit Payment - Individual"));
    expectUpdateAll("OR0150001", ui::Answer::Yes);
    w.cmdSave_Click();
    EXPECT_EQ(payments(), 1);
    EXPECT_EQ(db().scalar("SELECT ORNumber FROM Medicare.tbMedPayment WHERE IdNum = '1003'").toString(),
              QStringLiteral("OR0150001"));
}

TEST_P(PaymentEntry, EditLoadsTheStoredPaymentAndChangesThatPaymentOnly)
{
    payment(db(), "1001", "OR0150001", 1, "4900", "100", QDate(2024, 3, 18));
    payment(db(), "1001", "OR0150001", 2, "4900", "100", QDate(2024, 3, 18), "APV-2");
    db().execute("UPDATE Medicare.tbMedPayment SET drugamt = 50.5 WHERE IdNum = '1001' AND PaymentOrder = 2");
    frmPayment &w = open({QStringLiteral("1001"), 2, QStringLiteral("OR0150001"), 4900, QDate(2024, 3, 18),
                          QStringLiteral("APV-1"), QStringLiteral("2")});
    EXPECT_FALSE(w.cmdSearch->isEnabled());
    // The payment as stored, not worked out again from its split.
    EXPECT_EQ(split(w), (QStringList{"4900.00", "50.50", ".00", ".00", "100.00", "4900.00"}));
    EXPECT_EQ(w.txtAPVNum->text(), QStringLiteral("APV-2"));
    EXPECT_EQ(w.dtPayment->date(), QDate(2024, 3, 18));
    EXPECT_EQ(w.ORRemaining(), *num::Currency::fromDecimalText(QStringLiteral("5100"))) << "its own payment left out";
    EXPECT_EQ(w.txtORAmount->text(), QStringLiteral("200.00"));
    EXPECT_TRUE(w.cmdSave->isEnabled());

    // The drugs 49.50 more: the payment moves by as much.
    w.txtDrugs->setText(QStringLiteral("100"));
    EXPECT_EQ(w.txtEntry->text(), QStringLiteral("4949.50"));
    expectUpdateAll("OR0150001", ui::Answer::Yes, "03/18/2024");
    w.cmdSave_Click();
    EXPECT_EQ(db().scalar("SELECT Amount FROM Medicare.tbMedPayment WHERE IdNum = '1001' AND PaymentOrder = 2").toString(),
              QStringLiteral("4949.5"));
    EXPECT_EQ(db().scalar("SELECT drugamt FROM Medicare.tbMedPayment WHERE IdNum = '1001' AND PaymentOrder = 2").toString(),
              QStringLiteral("100"));
    EXPECT_EQ(db().scalar("SELECT drugamt FROM Medicare.tbMedPayment WHERE IdNum = '1001' AND PaymentOrder = 1").toString(),
              QStringLiteral("0"));
    EXPECT_EQ(db().scalar("SELECT ORNumber FROM Medicare.tbMedPayment WHERE IdNum = '1002'").toString(),
              QStringLiteral("OR0150002")) << "no move of the day's payments in an edit";
}

// The receipt's balance is one figure whether the entry is new or edits a
// payment of the claim under the receipt: the claim's other payments under
// it count, the edited one as it stands on screen, and a doctor paid under
// it from the entry ("View Doctor") once paid.
TEST_P(PaymentEntry, TheReceiptsBalanceIsOneFigureInNewAndEditMode)
{
    payment(db(), "1001", "OR0150001", 1, "3000", "0", QDate(2024, 3, 18));
    payment(db(), "1001", "OR0150001", 2, "2000", "0", QDate(2024, 3, 18));
    claim(db(), "1003", "REYES", "ANA");
    payment(db(), "1003", "OR0150001", 1, "1000", "0", QDate(2024, 3, 18));
    frmPayment &added = open();
    ui_.expectMessage("OR # already exists.", ui::Answer::Yes);
    receipt(added, QStringLiteral("OR0150001"));
    EXPECT_EQ(added.txtORAmount->text(), QStringLiteral("4000.00")) << "10000 less 3000, 2000 and 1000";
    type(added.txtRoomBoard, QStringLiteral("1000"));
    EXPECT_EQ(added.txtORAmount->text(), QStringLiteral("3000.00"));
    doctorPaid(db(), "1001", "D1", "300", "300", QStringLiteral("OR0150001"));
    added.cmdDoctorsPayment_Click();
    nav_.take();
    EXPECT_EQ(added.txtEntry->text(), QStringLiteral("1000.00")) << "no package: the doctor is paid beside";
    EXPECT_EQ(added.txtORAmount->text(), QStringLiteral("2700.00"));
    added.unload();
    db().execute("DELETE FROM Medicare.tbMedDoctors");
    for (const int order : {1, 2}) {
        SCOPED_TRACE(order);
        frmPayment &w = open({QStringLiteral("1001"), 2, QStringLiteral("OR0150001"), order == 1 ? 3000.0 : 2000.0,
                              QDate(2024, 3, 18), QStringLiteral("APV-1"), QString::number(order)});
        EXPECT_EQ(w.txtORAmount->text(), QStringLiteral("4000.00"));
        // A change of the payment moves the balance by as much.
        w.txtRoomBoard->setText(order == 1 ? QStringLiteral("2500") : QStringLiteral("1500"));
        EXPECT_EQ(w.txtORAmount->text(), QStringLiteral("4500.00"));
        w.unload();
    }
}

// "OR Balance after Payment" is one figure however it is read: what the
// receipt has left once the payment typed is paid from it. So it reads as
// the payment is typed, after Enter again in the OR Number box (asked or
// not), after the receipt picked again, and after another workstation's
// payment under the receipt, whose refusal says what happened; Enter and
// Yes then save the payment, the box still that figure. (It once showed
// what the receipt had left before the payment after Enter, and the
// refusal spoke of a question never asked.)
TEST_P(PaymentEntry, TheBalanceAfterThePaymentIsOneFigureHoweverItIsRead)
{
    const QString asked = QStringLiteral("OR # already exists. Do you want to insert the new payment with the same OR #");
    const auto pick = [this](frmPayment &w) {
        ui_.expectDialog<frmSearchOR>([](frmSearchOR &picker) {
            picker.OK = true;
            picker.ORNumber = QStringLiteral("OR0150001");
            picker.ORAmount = 10000;
            picker.unload();
        });
        w.cmdSearch_Click();
    };
    {
        frmPayment &w = open();
        EXPECT_EQ(child<QLabel>(&w, QStringLiteral("txtORAmountCaption"))->text(),
                  QStringLiteral("OR Balance after Payment"));
        receipt(w, QStringLiteral("OR0150001"));
        EXPECT_EQ(w.txtORAmount->text(), QStringLiteral("10000.00")) << "no payment typed yet";
        type(w.txtRoomBoard, QStringLiteral("1000"));
        EXPECT_EQ(w.txtORAmount->text(), QStringLiteral("9000.00"));
        pressEnter(w.txtPayment);
        EXPECT_EQ(w.txtORAmount->text(), QStringLiteral("9000.00")) << "Enter again";
        pick(w);
        EXPECT_EQ(w.txtORAmount->text(), QStringLiteral("9000.00")) << "picked again";
        w.cmdAutoAllocate_Click();
        EXPECT_EQ(w.txtEntry->text(), QStringLiteral("9800.00"));
        EXPECT_EQ(w.txtORAmount->text(), QStringLiteral("200.00")) << "the automatic split";
        w.unload();
    }

    // Another workstation's payment under the receipt after the clerk typed it.
    frmPayment &w = open();
    receipt(w, QStringLiteral("OR0150001"));
    type(w.txtRoomBoard, QStringLiteral("1000"));
    w.txtAPVNum->setText(QStringLiteral("APV-9"));
    EXPECT_EQ(w.txtORAmount->text(), QStringLiteral("9000.00"));
    OtherWorkstation other(fresh());
    other.save("INSERT INTO Medicare.tbMedPayment (IdNum, ORNumber, PaymentOrder, DatePaid, APVNum, Amount, Tax, "
               "roomboardamt, drugamt, othersamt, oramt) VALUES ('1001', 'OR0150001', 1, '2024-03-25 00:00:00', "
               "'APV-8', 500, 0, 500, 0, 0, 0)");
    expectUpdateAll("OR0150001");
    ui_.expectMessage(QStringLiteral("A payment of claim 1001 under OR # OR0150001 was entered at another workstation "
                                     "or in another window after you typed the OR #; nothing was saved. Press Enter "
                                     "in the OR Number box and answer Yes to insert this payment under the same OR #, "
                                     "or type another OR #."))
        .withTitle("MESSAGE");
    w.cmdSave_Click();
    ui_.verify();
    ASSERT_TRUE(w.isLoaded());
    EXPECT_EQ(payments(), 1) << "theirs alone";
    EXPECT_EQ(w.txtORAmount->text(), QStringLiteral("8500.00")) << "theirs and this payment paid";
    ui_.expectMessage(asked, ui::Answer::Yes).withTitle("MESSAGE");
    pressEnter(w.txtPayment);
    ui_.verify();
    EXPECT_EQ(w.txtORAmount->text(), QStringLiteral("8500.00")) << "Enter and Yes, the payment still typed";
    EXPECT_EQ(w.txtRoomBoard->text(), QStringLiteral("1000"));
    expectUpdateAll("OR0150001");
    w.cmdSave_Click();
    ui_.verify();
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM Medicare.tbMedPayment WHERE IdNum = '1001' AND PaymentOrder = 2 "
                          "AND roomboardamt = 1000"),
              1);
}

// A package claim's doctor paid under one receipt is paid by that receipt:
// a payment of the claim under another receipt, new or moved there, does
// not count it again. The two receipts together pay the split and the
// doctor, once.
TEST_P(PaymentEntry, ADoctorsPaymentIsCountedOnceOverTheClaimsReceipts)
{
    packageRow(db(), "31", "20000", "5000");
    db().execute("UPDATE Medicare.tbMedActual SET PackageID = '31' WHERE IDNum = '1001'");
    cashierReceipt(db(), "OR0150003", "10000", QDateTime(QDate(2024, 3, 25), QTime(9, 10)));
    const auto paidOut = [this] {
        return followup::receiptApplied(db(), QStringLiteral("OR0150001")) +
               followup::receiptApplied(db(), QStringLiteral("OR0150003"));
    };
    const auto stored = [this] {
        const db::Recordset rs = db().query("SELECT ORNumber, Amount FROM Medicare.tbMedPayment WHERE IdNum = '1001'");
        return rs.text("ORNumber") + u'/' + rs.text("Amount");
    };
    const auto money = [](const char *text) { return *num::Currency::fromDecimalText(QString::fromLatin1(text)); };

    // A new payment: the doctor paid under the receipt first typed, then
    // the receipt changed.
    frmPayment &w = open();
    receipt(w, QStringLiteral("OR0150001"));
    doctorPaid(db(), "1001", "D1", "1000", "1000", QStringLiteral("OR0150001"));
    w.cmdDoctorsPayment_Click();
    nav_.take();
    type(w.txtRoomBoard, QStringLiteral("5000"));
    EXPECT_EQ(w.txtEntry->text(), QStringLiteral("6000.00")) << "the doctor paid under its own receipt";
    EXPECT_EQ(w.txtORAmount->text(), QStringLiteral("4000.00"));
    receipt(w, QStringLiteral("OR0150003"));
    EXPECT_EQ(w.txtEntry->text(), QStringLiteral("5000.00")) << "the doctor is the other receipt's";
    EXPECT_EQ(w.txtORAmount->text(), QStringLiteral("5000.00"));
    w.txtAPVNum->setText(QStringLiteral("APV-1"));
    expectUpdateAll("OR0150003");
    w.cmdSave_Click();
    ASSERT_FALSE(w.isLoaded());
    EXPECT_EQ(stored(), QStringLiteral("OR0150003/5000"));
    EXPECT_EQ(paidOut(), money("6000")) << "the split and the doctor, each once";

    // A stored payment that counted the doctor under its receipt, moved to
    // another receipt.
    db().execute("UPDATE Medicare.tbMedPayment SET ORNumber = 'OR0150001', Amount = 6000 WHERE IdNum = '1001'");
    EXPECT_EQ(paidOut(), money("6000"));
    frmPayment &moved = open({QStringLiteral("1001"), 2, QStringLiteral("OR0150001"), 6000, QDate(2024, 3, 25),
                              QStringLiteral("APV-1"), QStringLiteral("1")});
    EXPECT_EQ(moved.txtEntry->text(), QStringLiteral("6000.00"));
    receipt(moved, QStringLiteral("OR0150003"));
    EXPECT_EQ(moved.txtEntry->text(), QStringLiteral("5000.00"));
    EXPECT_EQ(moved.txtORAmount->text(), QStringLiteral("5000.00"));
    expectUpdateAll("OR0150003");
    moved.cmdSave_Click();
    ASSERT_FALSE(moved.isLoaded());
    EXPECT_EQ(stored(), QStringLiteral("OR0150003/5000"));
    EXPECT_EQ(paidOut(), money("6000"));
}

// Edit mode's save is measured against the payment as the window read it:
// another workstation's save since (the voucher number changed, as its own
// Payment Entry writes it) is refused with a word, whatever the clerk
// changed, nothing written and the window kept; a window opened after it
// saves.
TEST_P(PaymentEntry, AnEditOverAnotherWorkstationsSaveItHasNotSeenIsRefused)
{
    const struct {
        const char *what;
        bool openedBefore;
        const char *drugs; // typed; nullptr: nothing changed
    } cases[] = {
        {"saved unchanged", true, nullptr},
        {"another box changed", true, "100"},
        {"opened after the other save", false, "100"},
    };
    const auto row = [this] {
        const db::Recordset rs =
            db().query("SELECT APVNum, drugamt FROM Medicare.tbMedPayment WHERE IdNum = '1001' AND PaymentOrder = 1");
        return rs.text("APVNum") + u'/' + rs.text("drugamt");
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        db().execute("DELETE FROM Medicare.tbMedPayment WHERE IdNum = '1001'");
        payment(db(), "1001", "OR0150001", 1, "4900", "100", QDate(2024, 3, 18), "2010-10-00303");
        OtherWorkstation other(fresh());
        const auto theirs = [&other] {
            other.save("UPDATE Medicare.tbMedPayment SET APVNum = '2010-10-00999' WHERE IdNum = '1001' AND "
                       "PaymentOrder = 1");
        };
        if (!c.openedBefore)
            theirs();
        frmPayment &w = open({QStringLiteral("1001"), 2, QStringLiteral("OR0150001"), 4900, QDate(2024, 3, 18),
                              QStringLiteral("2010-10-00303"), QStringLiteral("1")});
        if (c.openedBefore)
            theirs();
        if (c.drugs)
            w.txtDrugs->setText(QString::fromLatin1(c.drugs));
        const qint64 attempts = logs("Adm#: 1001 - Save Payment Entry");
        expectUpdateAll("OR0150001", ui::Answer::No, "03/18/2024");
        if (c.openedBefore)
            expectRefusedAsChangedElsewhere(ui_);
        w.cmdSave_Click();
        ui_.verify();
        EXPECT_EQ(logs("Adm#: 1001 - Save Payment Entry"), attempts + 1) << "the attempt";
        if (c.openedBefore) {
            EXPECT_EQ(row(), QStringLiteral("2010-10-00999/0")) << "theirs kept, nothing of this window's";
            EXPECT_TRUE(w.isLoaded());
            EXPECT_EQ(w.txtAPVNum->text(), QStringLiteral("2010-10-00303"));
            EXPECT_EQ(w.txtDrugs->text(), c.drugs ? QString::fromLatin1(c.drugs) : QStringLiteral(".00"));
            EXPECT_EQ(opener_.loads, 0);
            w.unload();
        } else {
            EXPECT_EQ(row(), QStringLiteral("2010-10-00999/100"));
            EXPECT_FALSE(w.isLoaded());
        }
        opener_.loads = 0;
    }
    // A list read before the other save hands the entry the day it showed:
    // the entry shows the day stored, and keeps it.
    const QDateTime theirDay(QDate(2024, 3, 19), QTime(14, 5));
    db().execute("UPDATE Medicare.tbMedPayment SET DatePaid = ? WHERE IdNum = '1001'", {theirDay});
    frmPayment &w = open({QStringLiteral("1001"), 2, QStringLiteral("OR0150001"), 5000, QDate(2024, 3, 18),
                          QStringLiteral("2010-10-00999"), QStringLiteral("1")});
    EXPECT_EQ(w.dtPayment->date(), theirDay.date());
    expectUpdateAll("OR0150001", ui::Answer::No, "03/19/2024");
    w.cmdSave_Click();
    EXPECT_EQ(db().query("SELECT DatePaid FROM Medicare.tbMedPayment WHERE IdNum = '1001'").dateTime("DatePaid"),
              theirDay);
}

TEST_P(PaymentEntry, TaxAndNetBySiteAndPackage)
{
    // KLUV: no tax row, and nothing withheld.
    globals().gSiteCode = QStringLiteral("KLUV");
    frmPayment &kluv = open();
    EXPECT_TRUE(kluv.txtTax->isHidden());
    kluv.txtRoomBoard->setText(QStringLiteral("1234.56"));
    pressEnter(kluv.txtORAmt);
    EXPECT_EQ(kluv.txtTax->text(), QStringLiteral("0.00"));
    kluv.unload();

    // QJ: the tax follows the groups as they are typed.
    globals().gSiteCode = QStringLiteral("QJ");
    frmPayment &qj = open();
    EXPECT_TRUE(qj.lblDateOfClaim->isHidden());
    type(qj.txtRoomBoard, QStringLiteral("1000"));
    EXPECT_EQ(qj.txtTax->text(), QStringLiteral("20.00"));
    EXPECT_EQ(qj.txtEntry->text(), QStringLiteral("980.00"));
    qj.unload();

    // Elsewhere 2% when Enter leaves the O.R. fee; with a package the
    // doctors' payments count.
    globals().gSiteCode = QStringLiteral("DEMO");
    frmPayment &plain = open();
    type(plain.txtRoomBoard, QStringLiteral("1234.56"));
    pressEnter(plain.txtORAmt);
    EXPECT_EQ(plain.txtTax->text(), QStringLiteral("24.69"));
    plain.unload();

    packageRow(db(), "31", "20000", "5000");
    db().execute("UPDATE Medicare.tbMedActual SET PackageID = '31' WHERE IDNum = '1001'");
    doctorPaid(db(), "1001", "D1", "500", "500");
    frmPayment &package = open();
    type(package.txtRoomBoard, QStringLiteral("1000"));
    EXPECT_EQ(package.txtEntry->text(), QStringLiteral("1500.00"));
    pressEnter(package.txtORAmt);
    EXPECT_EQ(package.txtTax->text(), QStringLiteral("30.00"));
    EXPECT_EQ(package.txtEntry->text(), QStringLiteral("1470.00"));
    package.unload();

    // YIR: the package's share, as a plain number.
    globals().gSiteCode = QStringLiteral("YIR");
    globals().settings.BenefitsImplementationDate = QDateTime(QDate(2020, 1, 1), QTime(0, 0));
    frmPayment &yir = open();
    EXPECT_EQ(yir.lblPayment[0]->text(), QStringLiteral("15000"));
}

TEST_P(PaymentEntry, VeqKeepsTheWindowOpenForTheNextPayment)
{
    globals().gSiteCode = QStringLiteral("VEQ");
    cashierReceipt(db(), "OR0150009", "3000", QDateTime(QDate(2024, 3, 25), QTime(9, 0)), "CASH", "MU");
    frmPayment &w = open();
    receipt(w, QStringLiteral("OR0150009"));
    w.txtRoomBoard->setText(QStringLiteral("1000"));
    w.txtTax->setText(QStringLiteral("20"));
    w.txtAPVNum->setText(QStringLiteral("APV-1"));
    expectUpdateAll("OR0150009");
    w.cmdSave_Click();
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(payments(), 1);
    EXPECT_EQ(split(w), (QStringList{"", "", "", "", "", "0.00"}));
    EXPECT_EQ(w.txtAPVNum->text(), QString());
    EXPECT_EQ(w.txtPayment->text(), QStringLiteral("OR0150009")) << "the receipt and the day stay";
    EXPECT_EQ(w.lblPayment[1]->text(), QStringLiteral(" 1000.00")) << "the claim's payments as stored, the new one too";
    EXPECT_EQ(opener_.loads, 1);
}

// A payment stored without an order (as rows of earlier versions are),
// edited from the list: the window shows its split, tax and voucher as
// stored, and its save writes them to that payment only, not to the
// claim's payment of an order under its receipt. At VEQ, where the window
// stays open, the next save is measured against the payment under its
// receipt now: another workstation's save of it since is refused. "Total
// Payments" shows the claim's payments as stored after each save and
// refusal.
TEST_P(PaymentEntry, APaymentWithoutAnOrderIsEditedWholeAndMeasuredUnderItsReceiptNow)
{
    globals().gSiteCode = QStringLiteral("VEQ");
    cashierReceipt(db(), "OR0150009", "3000", QDateTime(QDate(2024, 3, 25), QTime(9, 0)), "CASH", "MU");
    payment(db(), "1001", "OR0150001", QVariant(), "4900", "100", QDate(2024, 3, 18));
    db().execute("UPDATE Medicare.tbMedPayment SET roomboardamt = 5000 WHERE IdNum = '1001'");
    payment(db(), "1001", "OR0150001", 2, "300", "0", QDate(2024, 3, 18), "APV-2");
    const auto rows = [this] {
        QStringList out;
        db::Recordset rs = db().query("SELECT ORNumber, PaymentOrder, Amount, Tax, roomboardamt, drugamt, APVNum "
                                      "FROM Medicare.tbMedPayment WHERE IdNum = '1001'");
        for (; !rs.eof(); rs.moveNext())
            out << QStringList{rs.text("ORNumber"), rs.text("PaymentOrder"), rs.text("Amount"), rs.text("Tax"),
                               rs.text("roomboardamt"), rs.text("drugamt"), rs.text("APVNum")}
                       .join(u'/');
        out.sort();
        return out;
    };
    const QString ordered = QStringLiteral("OR0150001/2/300/0/300/0/APV-2");
    frmPayment &w = open({QStringLiteral("1001"), 2, QStringLiteral("OR0150001"), 4900, QDate(2024, 3, 18),
                          QStringLiteral("APV-1"), QString()});
    EXPECT_EQ(split(w), (QStringList{"5000.00", ".00", ".00", ".00", "100.00", "4900.00"})) << "as stored";
    EXPECT_EQ(w.txtAPVNum->text(), QStringLiteral("APV-1"));
    EXPECT_EQ(w.lblPayment[1]->text(), QStringLiteral(" 5300.00"));

    // Moved to another receipt, with its split, tax and voucher.
    receipt(w, QStringLiteral("OR0150009"));
    w.txtRoomBoard->setText(QStringLiteral("1000"));
    w.txtDrugs->setText(QStringLiteral("500"));
    w.txtTax->setText(QStringLiteral("30"));
    w.txtAPVNum->setText(QStringLiteral("APV-8"));
    expectUpdateAll("OR0150009", ui::Answer::No, "03/18/2024");
    w.cmdSave_Click();
    ui_.verify();
    ASSERT_TRUE(w.isLoaded());
    EXPECT_EQ(rows(), (QStringList{ordered, "OR0150009//1470/30/1000/500/APV-8"}));
    EXPECT_EQ(w.lblPayment[1]->text(), QStringLiteral(" 1800.00")) << "the claim's payments as stored";

    // Another workstation's save of it since: the next save is refused.
    OtherWorkstation other(fresh());
    other.save("UPDATE Medicare.tbMedPayment SET APVNum = 'APV-OTHER', Amount = 1500 WHERE IdNum = '1001' AND "
               "PaymentOrder IS NULL");
    w.txtRoomBoard->setText(QStringLiteral("2000"));
    w.txtTax->setText(QStringLiteral("40"));
    w.txtAPVNum->setText(QStringLiteral("APV-9"));
    expectUpdateAll("OR0150009", ui::Answer::No, "03/18/2024");
    expectRefusedAsChangedElsewhere(ui_);
    w.cmdSave_Click();
    ui_.verify();
    EXPECT_EQ(rows(), (QStringList{ordered, "OR0150009//1500/30/1000/500/APV-OTHER"}));
    EXPECT_EQ(w.lblPayment[1]->text(), QStringLiteral(" 1830.00")) << "read again after the refusal";
    EXPECT_EQ(w.txtAPVNum->text(), QStringLiteral("APV-9")) << "what the clerk typed stays";
}

// The entry opened on a payment without an order, as the list named it,
// under a receipt where the claim has another without one (entered after
// the list was read): neither payment's split, tax or voucher shows as the
// one edited, whichever the engine reads first.
TEST_P(PaymentEntry, APaymentWithoutAnOrderThatCannotBeToldApartShowsNeithersFigures)
{
    payment(db(), "1001", "OR0150001", QVariant(), "4900", "100", QDate(2024, 3, 18));
    payment(db(), "1001", "OR0150001", QVariant(), "300", "20", QDate(2024, 3, 18), "APV-2");
    frmPayment &w = open({QStringLiteral("1001"), 2, QStringLiteral("OR0150001"), 4900, QDate(2024, 3, 18),
                          QStringLiteral("APV-1"), QString()});
    const QStringList stored{"4900.00", "100.00", "300.00", "20.00"};
    for (QLineEdit *box : {w.txtRoomBoard, w.txtTax})
        EXPECT_FALSE(stored.contains(box->text())) << box->objectName().toStdString() << " shows "
                                                   << box->text().toStdString();
    EXPECT_EQ(w.txtAPVNum->text(), QStringLiteral("APV-1")) << "the list's, not the other payment's";
}

// A payment without an order moved to a receipt under which its claim has
// another without one: refused in plain words before anything is written
// (an error box titled "Error" once came, after its edit had moved it), and
// the window keeps what the clerk typed.
TEST_P(PaymentEntry, APaymentWithoutAnOrderIsNotMovedWhereItCouldNotBeToldApart)
{
    cashierReceipt(db(), "OR0150009", "3000", QDateTime(QDate(2024, 3, 25), QTime(9, 0)), "CASH", "MU");
    payment(db(), "1001", "OR0150001", QVariant(), "4900", "100", QDate(2024, 3, 18));
    payment(db(), "1001", "OR0150009", QVariant(), "50", "0", QDate(2024, 3, 18));
    const auto rows = [this] {
        QStringList out;
        db::Recordset rs = db().query("SELECT ORNumber, PaymentOrder, Amount, Tax, roomboardamt, APVNum "
                                      "FROM Medicare.tbMedPayment WHERE IdNum = '1001'");
        for (; !rs.eof(); rs.moveNext())
            out << QStringList{rs.text("ORNumber"), rs.text("PaymentOrder"), rs.text("Amount"), rs.text("Tax"),
                               rs.text("roomboardamt"), rs.text("APVNum")}
                       .join(u'/');
        out.sort();
        return out;
    };
    const QStringList before = rows();
    frmPayment &w = open({QStringLiteral("1001"), 2, QStringLiteral("OR0150001"), 4900, QDate(2024, 3, 18),
                          QStringLiteral("APV-1"), QString()});
    ui_.expectMessage("OR # already exists.", ui::Answer::Yes).withTitle("MESSAGE");
    receipt(w, QStringLiteral("OR0150009"));
    w.txtRoomBoard->setText(QStringLiteral("1000"));
    w.txtAPVNum->setText(QStringLiteral("APV-8"));
    expectUpdateAll("OR0150009", ui::Answer::No, "03/18/2024");
    ui_.expectMessage("Claim 1001 already has a payment without an order under receipt OR0150009. This payment has no "
                      "order either: moved there, the two could not be told apart. Nothing was saved.")
        .withTitle("MESSAGE");
    w.cmdSave_Click();
    ui_.verify();
    EXPECT_EQ(rows(), before);
    ASSERT_TRUE(w.isLoaded());
    EXPECT_EQ(w.txtAPVNum->text(), QStringLiteral("APV-8"));
    EXPECT_EQ(opener_.loads, 0);
}

// At VEQ the window stays open after a save: in edit mode its next save
// changes the payment as that save wrote it, moved to another receipt, its
// stored time of day kept; the claim keeps one payment.
TEST_P(PaymentEntry, VeqsNextSaveChangesThePaymentAsTheLastSaveWroteIt)
{
    globals().gSiteCode = QStringLiteral("VEQ");
    cashierReceipt(db(), "OR0150009", "3000", QDateTime(QDate(2024, 3, 25), QTime(9, 0)), "CASH", "MU");
    payment(db(), "1001", "OR0150001", 1, "4900", "100", QDate(2024, 3, 18));
    const QDateTime stored(QDate(2024, 3, 18), QTime(14, 5));
    db().execute("UPDATE Medicare.tbMedPayment SET DatePaid = ?, roomboardamt = 5000 WHERE IdNum = '1001'", {stored});
    const auto row = [this] {
        const db::Recordset rs = db().query("SELECT ORNumber, PaymentOrder, Amount, Tax, roomboardamt, drugamt, APVNum, "
                                            "DatePaid FROM Medicare.tbMedPayment WHERE IdNum = '1001'");
        EXPECT_EQ(rs.recordCount(), 1);
        EXPECT_EQ(rs.dateTime("DatePaid"), QDateTime(QDate(2024, 3, 18), QTime(14, 5)));
        return QStringList{rs.text("ORNumber"), rs.text("PaymentOrder"), rs.text("Amount"), rs.text("Tax"),
                           rs.text("roomboardamt"), rs.text("drugamt"), rs.text("APVNum")}
            .join(u'/');
    };
    frmPayment &w = open({QStringLiteral("1001"), 2, QStringLiteral("OR0150001"), 4900, QDate(2024, 3, 18),
                          QStringLiteral("APV-1"), QStringLiteral("1")});
    const struct {
        const char *receipt; // typed; nullptr: as it is
        const char *room, *drugs, *tax, *apv;
        const char *stored;
    } saves[] = {
        {"OR0150009", "1000", "500", "30", "APV-1", "OR0150009/1/1470/30/1000/500/APV-1"},
        {nullptr, "2000", "", "40", "APV-2", "OR0150009/1/1960/40/2000/0/APV-2"},
        {nullptr, "2000", "", "40", "APV-2", "OR0150009/1/1960/40/2000/0/APV-2"},
    };
    for (const auto &s : saves) {
        SCOPED_TRACE(s.stored);
        if (s.receipt)
            receipt(w, QString::fromLatin1(s.receipt));
        w.txtRoomBoard->setText(QString::fromLatin1(s.room));
        w.txtDrugs->setText(QString::fromLatin1(s.drugs));
        w.txtTax->setText(QString::fromLatin1(s.tax));
        w.txtAPVNum->setText(QString::fromLatin1(s.apv));
        expectUpdateAll("OR0150009", ui::Answer::No, "03/18/2024");
        w.cmdSave_Click();
        ui_.verify();
        EXPECT_TRUE(w.isLoaded());
        EXPECT_EQ(row(), QString::fromLatin1(s.stored));
        EXPECT_EQ(w.txtORAmount->text(), QStringLiteral("3000.00")) << "the receipt's balance beside the payment";
    }
}

// One rule in both windows: a payment of nothing, or one under a receipt
// with nothing left for it (0.00, or overdrawn below it), is refused with a
// word and nothing is written.
// A receipt used up by the payment edited has that payment's amount left
// for it; one with a balance takes a payment beyond it (OR Amount below
// zero); a package payment counting the doctors its receipt paid beside is
// measured as its OR Amount shows it.
TEST_P(PaymentEntry, APaymentOfNothingOrUnderAReceiptWithNothingLeftForItIsRefused)
{
    claim(db(), "1002", "REYES", "ANA");
    claim(db(), "1003", "CRUZ", "PEDRO");
    packageRow(db(), "31", "20000", "5000");
    computation(db(), "1003", "500", "0", "0", "0", QStringLiteral("31"));
    cashierReceipt(db(), "OR0150003", "1000", QDateTime(QDate(2024, 3, 25), QTime(9, 10)));
    doctorPaid(db(), "1003", "D1", "1000", "1000", QStringLiteral("OR0150003"));
    // Overdrawn to -100.00 by a payment beyond its balance.
    cashierReceipt(db(), "OR0150004", "1000", QDateTime(QDate(2024, 3, 25), QTime(9, 15)));
    payment(db(), "1004", "OR0150004", 1, "1100", "0", QDate(2024, 3, 25));
    const auto opened = [](const char *idNum, int mode, const char *receipt, double amount) {
        return frmPayment::Inputs{QString::fromLatin1(idNum), mode, QString::fromLatin1(receipt), amount,
                                  QDate(2024, 3, 25), QStringLiteral("APV-1"), mode == 1 ? QString() : QStringLiteral("1")};
    };
    const struct {
        const char *what;
        frmPayment::Inputs in;
        const char *receipt; // typed; nullptr: the payment's own
        const char *room;    // typed; nullptr: none
        const char *orAmount;
        const char *refusal; // nullptr: saved
        const char *stored;  // the claim's payment under the receipt: amount/APV
    } cases[] = {
        {"new, under a receipt used up", opened("1001", 1, "", 0), "OR0150002", nullptr, "0.00",
         "You have already reached the maximum OR Amount!", ""},
        {"new, of nothing", opened("1001", 1, "", 0), "OR0150001", nullptr, "10000.00", "Please insert payment amount!",
         ""},
        {"new, beyond a balance", opened("1001", 1, "", 0), "OR0150001", "12000", "-2000.00", nullptr, "12000/X1"},
        {"new, under a receipt overdrawn", opened("1001", 1, "", 0), "OR0150004", "10", "-110.00",
         "You have already reached the maximum OR Amount!", ""},
        {"the payment that used its receipt up, edited", opened("1002", 2, "OR0150002", 5000), nullptr, nullptr, "0.00",
         nullptr, "5000/X1"},
        {"a package payment counting the doctors paid beside", opened("1003", 1, "", 0), "OR0150003", "500", "-500.00",
         nullptr, "1500/X1"},
    };
    const auto stored = [this](const QString &idNum, const QString &receipt) {
        const db::Recordset rs =
            db().query("SELECT Amount, APVNum FROM Medicare.tbMedPayment WHERE IdNum = ? AND ORNumber = ?", {idNum, receipt});
        return rs.isEmpty() ? QString() : rs.text("Amount") + u'/' + rs.text("APVNum");
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        frmPayment &w = open(c.in);
        // A receipt with nothing left says so as it is typed.
        if (c.receipt && QString::fromLatin1(c.orAmount).toDouble() <= 0 && c.refusal)
            ui_.expectMessage(QString::fromLatin1(c.refusal)).withProgramTitle();
        if (c.receipt)
            receipt(w, QString::fromLatin1(c.receipt));
        if (c.room)
            w.txtRoomBoard->setText(QString::fromLatin1(c.room));
        EXPECT_EQ(w.txtORAmount->text(), QString::fromLatin1(c.orAmount));
        w.txtAPVNum->setText(QStringLiteral("X1"));
        const QString receipt = w.txtPayment->text();
        if (c.refusal)
            ui_.expectMessage(QString::fromLatin1(c.refusal)).withProgramTitle();
        else
            expectUpdateAll(receipt.toLatin1().constData());
        w.cmdSave_Click();
        ui_.verify();
        EXPECT_EQ(stored(c.in.IdNum, receipt), QString::fromLatin1(c.stored));
        EXPECT_EQ(w.isLoaded(), c.refusal != nullptr);
        if (w.isLoaded())
            w.unload();
    }
}

TEST_P(PaymentEntry, AFailureAtAnyStatementOfTheSaveLeavesTheWindowItsValuesAndOnlyTheAttemptRow)
{
    payment(db(), "1003", "", 1, "800", "0", QDate(2024, 3, 25)); // a payment of the day to move
    const char *statements[] = {
        "FROM Medicare.tbMedPatient WHERE IDNum = ?",                         // the claim's lock
        "SELECT IdNum FROM Medicare.tbMedPayment WHERE IdNum = ? AND (TRIM(ORNumber", // the receipt used
        "COALESCE(MAX(PaymentOrder), 0) + 1",                                  // the next order
        "INSERT INTO Medicare.tbMedPayment",                                   // the payment
        "SET ORNumber = ? WHERE DatePaid",                                     // every payment of the day
        "SET roomboardamt",                                                    // the split
    };
    for (const char *statement : statements) {
        SCOPED_TRACE(statement);
        frmPayment &w = open();
        receipt(w, QStringLiteral("OR0150001"));
        w.cmdAutoAllocate_Click();
        w.txtAPVNum->setText(QStringLiteral("APV-1"));
        const qint64 before = allLogs();
        globals().db().setTrace([statement](const QString &sql, const db::Params &) {
            if (sql.contains(QLatin1String(statement)))
                throw db::DbError(QStringLiteral("The server refused the statement."));
        });
        expectUpdateAll("OR0150001", ui::Answer::Yes);
        if (QByteArray(statement).contains("roomboardamt"))
            ui_.expectMessage("The server refused the statement.").withTitle("Error");
        else
            ui_.expectMessage("ERROR : The server refused the statement.").withTitle("Message");
        w.cmdSave_Click();
        globals().db().setTrace({});
        EXPECT_TRUE(w.isLoaded());
        EXPECT_EQ(split(w), (QStringList{"6000", "3000", "1000", "0", "200.00", "9800.00"}));
        EXPECT_EQ(w.txtAPVNum->text(), QStringLiteral("APV-1"));
        EXPECT_EQ(payments(), 0);
        EXPECT_EQ(db().scalar("SELECT ORNumber FROM Medicare.tbMedPayment WHERE IdNum = '1003'").toString(), QString());
        EXPECT_EQ(allLogs(), before + 1);
        EXPECT_EQ(logs("Adm#: 1001 - Save Payment Entry"), before + 1) << "only the attempt";
        EXPECT_EQ(opener_.loads, 0);
        w.unload();
    }
}

TEST_P(PaymentEntry, AStoredFutureDayShowsAndTheDoctorsAndCloseAreAsked)
{
    payment(db(), "1001", "OR0150001", 1, "4900", "100", QDate(2024, 4, 2));
    frmPayment &w = open({QStringLiteral("1001"), 2, QStringLiteral("OR0150001"), 4900, QDate(2024, 4, 2),
                          QStringLiteral("APV-1"), QStringLiteral("1")});
    EXPECT_EQ(w.dtPayment->date(), QDate(2024, 4, 2));
    w.cmdDoctorsPayment_Click();
    EXPECT_EQ(nav_.take(), QStringList{"frmDoctorListPatient(IDNumber=1001, DatePaid=2024-04-02, ORNumber=OR0150001)"});
    EXPECT_EQ(logs("Adm#: 1001 - Click Doctors Payment"), 1);
    w.cmdCancel_Click();
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM Medicare.tbMedLogs WHERE remarks = 'Exit Payment Entry' AND IDNum = ''"), 1);
}

} // namespace

// Whatever order the clerk types the receipt in and answers the repeat
// question in, a Save writes the payment under the receipt he accepted, or
// says in words why not and what to do, nothing written; the box shows what
// the receipt has left as the records hold it, the payment typed counted.
// (It once returned without a word after a No, showed -3300.00 left, and
// kept a Yes given for another receipt.)
TEST_P(PaymentEntry, ASaveWritesUnderTheReceiptAcceptedOrSaysWhyWhateverTheOrderOfTypingAndAnswers)
{
    enum class Leave { Enter, Click, Pick };
    enum class Answer { None, Yes, No };
    struct Step {
        const char *receipt;
        Leave leave;
        Answer answer;
    };
    const struct {
        const char *order;
        std::vector<Step> steps;
        const char *savedUnder; // none: refused
        const char *left;       // shown before the save, 3300.00 typed
    } orders[] = {
        {"Enter, No", {{"OR0150001", Leave::Enter, Answer::No}}, nullptr, "1800.00"},
        {"Enter, No; Enter again, Yes",
         {{"OR0150001", Leave::Enter, Answer::No}, {"OR0150001", Leave::Enter, Answer::Yes}}, "OR0150001", "1800.00"},
        {"bare, Enter, No; in the cashier's form, Enter, Yes",
         {{"0150001", Leave::Enter, Answer::No}, {"OR0150001", Leave::Enter, Answer::Yes}}, "OR0150001", "1800.00"},
        {"Enter, Yes", {{"OR0150001", Leave::Enter, Answer::Yes}}, "OR0150001", "1800.00"},
        {"Enter, Yes; Enter again, No",
         {{"OR0150001", Leave::Enter, Answer::Yes}, {"OR0150001", Leave::Enter, Answer::No}}, nullptr, "1800.00"},
        {"left by a click, No; left again by a click",
         {{"OR0150001", Leave::Click, Answer::No}, {"OR0150001", Leave::Click, Answer::None}}, nullptr, "1800.00"},
        {"picked, No", {{"OR0150001", Leave::Pick, Answer::No}}, nullptr, "1800.00"},
        {"Enter, No; picked, Yes",
         {{"OR0150001", Leave::Enter, Answer::No}, {"OR0150001", Leave::Pick, Answer::Yes}}, "OR0150001", "1800.00"},
        {"Yes for another receipt the claim has a payment under; this one, No",
         {{"OR0150003", Leave::Enter, Answer::Yes}, {"OR0150001", Leave::Enter, Answer::No}}, nullptr, "1800.00"},
        {"Enter, No; a receipt the claim has no payment under",
         {{"OR0150001", Leave::Enter, Answer::No}, {"OR0150004", Leave::Enter, Answer::None}}, "OR0150004", "6700.00"},
    };
    cashierReceipt(db(), "OR0150003", "10000", QDateTime(QDate(2024, 3, 25), QTime(9, 10)));
    cashierReceipt(db(), "OR0150004", "10000", QDateTime(QDate(2024, 3, 25), QTime(9, 15)));
    const QString asked = QStringLiteral("OR # already exists. Do you want to insert the new payment with the same OR #");
    for (const auto &o : orders) {
        SCOPED_TRACE(o.order);
        db().execute("DELETE FROM Medicare.tbMedPayment WHERE IdNum = '1001'");
        payment(db(), "1001", "OR0150001", 1, "4900", "100", QDate(2024, 3, 20));
        payment(db(), "1001", "OR0150003", 2, "1000", "0", QDate(2024, 3, 20));
        frmPayment &w = open();
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        for (const Step &step : o.steps) {
            const auto expectAnswer = [&] {
                if (step.answer != Answer::None)
                    ui_.expectMessage(asked, step.answer == Answer::Yes ? ui::Answer::Yes : ui::Answer::No)
                        .withTitle("MESSAGE");
            };
            if (step.leave == Leave::Pick) {
                ui_.expectDialog<frmSearchOR>([&step](frmSearchOR &picker) {
                    picker.OK = true;
                    picker.ORNumber = QString::fromLatin1(step.receipt);
                    picker.ORAmount = 10000;
                    picker.unload();
                });
                expectAnswer();
                w.cmdSearch_Click();
            } else {
                expectAnswer();
                w.txtPayment->setFocus();
                QApplication::processEvents();
                w.txtPayment->clear();
                type(w.txtPayment, QString::fromLatin1(step.receipt));
                if (step.leave == Leave::Enter)
                    pressEnter(w.txtPayment);
                else
                    QTest::mouseClick(w.txtOthers, Qt::LeftButton);
                QApplication::processEvents();
            }
            ui_.verify();
        }
        w.txtOthers->setText(QStringLiteral("3300"));
        w.txtAPVNum->setText(QStringLiteral("APV-T2"));
        EXPECT_EQ(w.txtORAmount->text(), QString::fromLatin1(o.left)) << "as the records hold it";
        const QString receipt = w.txtPayment->text();
        expectUpdateAll(receipt.toLatin1().constData());
        if (!o.savedUnder)
            ui_.expectMessage(QStringLiteral("Claim 1001 already has a payment under OR # %1, and a further payment under "
                                             "it was not accepted; nothing was saved.")
                                  .arg(receipt))
                .withTitle("MESSAGE");
        w.cmdSave_Click();
        ui_.verify();
        if (o.savedUnder) {
            EXPECT_FALSE(w.isLoaded());
            EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM Medicare.tbMedPayment WHERE IdNum = '1001' AND ORNumber = ? "
                                  "AND PaymentOrder = 3 AND othersamt = 3300",
                            {QString::fromLatin1(o.savedUnder)}),
                      1);
        } else {
            EXPECT_TRUE(w.isLoaded());
            EXPECT_EQ(payments(), 2) << "nothing written";
            EXPECT_EQ(w.txtORAmount->text(), QString::fromLatin1(o.left)) << "read again";
            EXPECT_EQ(w.txtOthers->text(), QStringLiteral("3300")) << "the typing kept";
            w.unload();
        }
    }
}

// A split amount is typed to the centavo: one of more decimals is refused
// in words naming its box, nothing written, in both payment windows, so
// that the split stored adds up to the payment stored. (Room and Board
// 12.345 once stored 12.345 under a payment of 12.35.) A stored payment's
// amount of more decimals, left as its box shows it, keeps what is stored.
TEST_P(PaymentEntry, ASplitAmountBeyondTheCentavoIsRefusedInBothWindows)
{
    const struct {
        const char *box;
        const char *typed;
        const char *caption; // none: saved
    } cases[] = {
        {"txtRoomBoard", "12.345", "Room and Board"},
        {"txtDrugs", "100.005", "Drugs"},
        {"txtOthers", "0.001", "Xray/Lab/Others"},
        {"txtORAmt", "1.2345", "OR"},
        {"txtTax", "0.125", "Tax"},
        {"txtRoomBoard", "12.34", nullptr},
        {"txtDrugs", "100.50", nullptr},
    };
    const auto refusal = [](const char *caption, const char *typed) {
        return QStringLiteral("%1: %2 has more than two decimals; an amount is kept to the centavo. Nothing was saved.")
            .arg(QLatin1String(caption), QLatin1String(typed));
    };
    // The stored split adds up to the stored payment, to the centavo.
    const auto addsUp = [this] {
        return count(db(), "SELECT COUNT(*) FROM Medicare.tbMedPayment WHERE IdNum = '1001' AND "
                           "Amount = roomboardamt + drugamt + othersamt + oramt - Tax");
    };
    for (const bool batch : {false, true}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(batch ? "Batch Payment Entry, " : "Payment Entry, ") + c.box + " " + c.typed);
            db().execute("DELETE FROM Medicare.tbMedPayment WHERE IdNum = '1001'");
            QWidget *window = nullptr;
            if (batch) {
                auto &w = ui::loaded<frmPaymentBatchEntry>();
                type(w.txtPayment, QStringLiteral("OR0150001"));
                ui_.expectMessage("Pls make sure that the ORNumber", ui::Answer::Yes);
                pressEnter(w.txtPayment);
                w.txtSearch->setText(QStringLiteral("1001"));
                pressEnter(w.txtSearch);
                window = &w;
            } else {
                frmPayment &w = open();
                receipt(w, QStringLiteral("OR0150001"));
                window = &w;
            }
            auto *box = child<QLineEdit>(window, QLatin1String(c.box));
            child<QLineEdit>(window, QStringLiteral("txtRoomBoard"))->setText(QStringLiteral("1000"));
            box->setText(QString::fromLatin1(c.typed));
            child<QLineEdit>(window, QStringLiteral("txtAPVNum"))->setText(QStringLiteral("APV-5"));
            if (batch) {
                // The payment box as the split gives it, to the centavo.
                auto *entry = child<QLineEdit>(window, QStringLiteral("txtEntry"));
                const auto amount = [window](const char *name) {
                    return fmt::readAmount(child<QLineEdit>(window, QLatin1String(name))->text()).value_or(num::Currency());
                };
                entry->setText(fmt::formatAmount(amount("txtRoomBoard") + amount("txtDrugs") + amount("txtOthers") +
                                                     amount("txtORAmt") - amount("txtTax"),
                                                 QStringLiteral("0.00")));
            }
            if (c.caption) {
                ui_.expectMessage(refusal(c.caption, c.typed)).withTitle("MESSAGE");
            } else if (batch) {
                ui_.expectMessage("Are you sure?", ui::Answer::Yes);
            } else {
                expectUpdateAll("OR0150001");
            }
            if (batch)
                static_cast<frmPaymentBatchEntry *>(window)->cmdSave_Click();
            else
                static_cast<frmPayment *>(window)->cmdSave_Click();
            ui_.verify();
            if (c.caption) {
                EXPECT_EQ(payments(), 0) << "nothing written";
                EXPECT_EQ(box->text(), QString::fromLatin1(c.typed)) << "the typing kept";
            } else {
                EXPECT_EQ(payments(), 1);
                EXPECT_EQ(addsUp(), 1);
            }
            ui::unloadAll();
        }
    }

    // A stored payment whose split holds more decimals than its boxes show,
    // edited with those boxes left as they show: saved, its split as stored.
    db().execute("DELETE FROM Medicare.tbMedPayment WHERE IdNum = '1001'");
    payment(db(), "1001", "OR0150001", 1, "12.345", "0", QDate(2024, 3, 25));
    frmPayment &w = open({QStringLiteral("1001"), 2, QStringLiteral("OR0150001"), 12.345, QDate(2024, 3, 25),
                          QStringLiteral("APV-1"), QStringLiteral("1")});
    EXPECT_EQ(w.txtRoomBoard->text(), QStringLiteral("12.35"));
    w.txtAPVNum->setText(QStringLiteral("APV-6"));
    expectUpdateAll("OR0150001");
    w.cmdSave_Click();
    ui_.verify();
    EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM Medicare.tbMedPayment WHERE IdNum = '1001' AND APVNum = 'APV-6' AND "
                          "ROUND(roomboardamt * 1000) = 12345 AND ROUND(Amount * 1000) = 12345"),
              1);
}

CLAIMSDESK_ON_BOTH_ENGINES(PaymentEntry);
