// A receipt is one receipt however it is typed: with its "OR" or without,
// and at ZORB with its "N" or without. Payment Entry and Batch Payment
// Entry show it and store it in the cashier's form, and every reading
// counts each payment under it in whichever form an older record holds it:
// a receipt used up is refused, the claim's payment under it asks the
// repeat question (Payment Entry) or refuses the save (Batch Payment
// Entry), and the balance, the receipt's list and its day, and the report
// of receipts not applied whole are right. The payment list shows a
// payment's receipt in the cashier's form and edits and deletes it there.
#include "followup/PaymentData.h"
#include "followup/ui/PaymentBatchEntry.h"
#include "followup/ui/PaymentEntry.h"
#include "followup/ui/PaymentList.h"
#include "followup/ui/SearchOR.h"
#include "platform/components/ReceiptNumber.h"
#include "platform/fmt/Format.h"
#include "platform/ui/DateControls.h"
#include "tests/followup/PaymentWindowFixture.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QTreeWidget>

using namespace cd;
using namespace cd::test;
using num::Currency;

namespace {

// A payment (or a doctor's payment) recorded under a receipt in one form.
struct Stored {
    const char *claim;
    const char *form;
    const char *amount;
    int day = 20; // of March
};

struct Case {
    const char *what;
    const char *site;
    const char *cashier; // the cashier's receipt
    const char *value;   // its amount
    std::vector<Stored> payments;
    std::vector<Stored> doctors;
    const char *typed;
    const char *left;     // what the receipt has left, every payment counted
    bool claimPaidUnderIt; // claim 1001 has a payment under it
};

std::vector<Case> cases()
{
    return {
        {"used up by a payment stored bare, typed in the cashier's form", "DEMO", "OR0150002", "5000",
         {{"1002", "0150002", "5000"}}, {}, "OR0150002", "0.00", false},
        {"used up by a payment in the cashier's form, typed bare", "DEMO", "OR0150002", "5000",
         {{"1002", "OR0150002", "5000"}}, {}, "0150002", "0.00", false},
        {"the claim's payment stored bare, typed in the cashier's form", "DEMO", "OR0150001", "10000",
         {{"1001", "0150001", "4000"}}, {}, "OR0150001", "6000.00", true},
        {"the claim's payment in the cashier's form, another's bare, typed bare", "DEMO", "OR0150001", "10000",
         {{"1001", "OR0150001", "4000", 18}, {"1002", "0150001", "1000", 22}}, {}, "0150001", "5000.00", true},
        {"another claim paid under both forms, a doctor under the bare one", "DEMO", "OR0150001", "10000",
         {{"1002", "OR0150001", "3000", 22}, {"1002", "0150001", "2000", 18}}, {{"1002", "0150001", "1500"}},
         "0150001", "3500.00", false},
        {"no payment under it yet, typed bare", "DEMO", "OR0150001", "10000", {}, {}, "0150001", "10000.00", false},
        {"ZORB: used up under three forms, typed bare", "ZORB", "OR0150002N", "5000",
         {{"1002", "0150002", "2000"}, {"1002", "OR0150002", "2000"}, {"1002", "0150002N", "1000", 21}}, {},
         "0150002", "0.00", false},
        {"ZORB: the claim's payment without the N, typed with it", "ZORB", "OR0150002N", "5000",
         {{"1001", "OR0150002", "1500"}}, {}, "OR0150002N", "3500.00", true},
        {"ZORB: the claim's payment bare with the N, a doctor without it, typed without the OR", "ZORB", "OR0150002N",
         "5000", {{"1001", "0150002N", "1500"}, {"1002", "OR0150002N", "500"}}, {{"1002", "0150002", "400"}},
         "0150002N", "2600.00", true},
    };
}

bool usedUp(const Case &c)
{
    return QString::fromLatin1(c.left) == QLatin1String("0.00");
}

class ReceiptForms : public PaymentWindowTest {
protected:
    void SetUp() override
    {
        PaymentWindowTest::SetUp();
        claim(db(), "1001", "DELA CRUZ", "JUAN", QDate(2024, 3, 8));
        claim(db(), "1002", "REYES", "ANA", QDate(2024, 3, 8));
        // Claim 7701 beside them, paid under a receipt of its own: a write
        // beyond the payment worked on picks it.
        claim(db(), "7701", "SY", "ANA", QDate(2024, 3, 8));
        payment(db(), "7701", "OR0149999", 1, "1200", "0", march(15));
    }

    // The site, as the program holds it and as the hospital stored it, the
    // cashier's receipt and the rows under it.
    void given(const Case &c)
    {
        for (const char *table : {"Medicare.tbMedDoctors", "Billing.tbCashORMaster", "Billing.tbBillOPDailyOut",
                                  "Patient_Data.tbHospitalInfo"})
            db().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        db().execute("DELETE FROM Medicare.tbMedPayment WHERE IdNum <> '7701'");
        globals().gSiteCode = QString::fromLatin1(c.site);
        db().execute("INSERT INTO Patient_Data.tbHospitalInfo (Company, Address1, ClientName) VALUES ('H', 'A', ?)",
                     {QString::fromLatin1(c.site)});
        cashierReceipt(db(), QString::fromLatin1(c.cashier), c.value, QDateTime(march(25), QTime(9, 0)));
        std::map<QString, int> orders;
        for (const Stored &p : c.payments) {
            const QString claim = QString::fromLatin1(p.claim);
            payment(db(), claim, QString::fromLatin1(p.form), ++orders[claim], p.amount, "0", march(p.day));
        }
        for (const Stored &d : c.doctors)
            doctorPaid(db(), QString::fromLatin1(d.claim), "D1", d.amount, d.amount, QString::fromLatin1(d.form));
    }

    // Claim 1001's payments under the receipt in the cashier's form, and in
    // all.
    qint64 storedInCashiersForm(const Case &c, const char *amount)
    {
        return count(db(), "SELECT COUNT(*) FROM Medicare.tbMedPayment WHERE IdNum = '1001' AND ORNumber = ? AND Amount = ?",
                     {QString::fromLatin1(c.cashier), test::amount(amount)});
    }
    qint64 paymentsOf1001() { return count(db(), "SELECT COUNT(*) FROM Medicare.tbMedPayment WHERE IdNum = '1001'"); }

    // The latest day of the receipt's payments, whichever form they hold.
    static QDate latestDay(const Case &c)
    {
        int day = 0;
        for (const Stored &p : c.payments)
            day = std::max(day, p.day);
        return day ? march(day) : QDate();
    }
    // The report of receipts not applied whole: the receipt's line, if any.
    QString unapplied()
    {
        const db::Recordset rs = db().call(QStringLiteral("MedicRep_UnallocatedPayments"),
                                           {QStringLiteral("03/01/2024"), QStringLiteral("03/31/2024")});
        QStringList lines;
        for (int r = 0; r < rs.recordCount(); ++r) {
            const db::Recordset one(rs.columns(), {rs.rows()[size_t(r)]});
            lines << one.text(QStringLiteral("ORNumber")) + u' ' +
                         fmt::formatAmount(one.money(QStringLiteral("Unapplied")), QStringLiteral("0.00"));
        }
        return lines.join(u';');
    }
};

// One reading of a receipt number, by the site's rule.
TEST(ReceiptNumber, EveryFormOfAReceiptCompletesToTheCashiersForm)
{
    const struct {
        const char *site, *typed, *cashier;
        QStringList forms;
    } cases[] = {
        {"DEMO", " 0150001 ", "OR0150001", {"OR0150001", "0150001"}},
        {"DEMO", "OR0150001", "OR0150001", {"OR0150001", "0150001"}},
        {"DEMO", "0150002N", "OR0150002N", {"OR0150002N", "0150002N"}},
        {"ZORB", "0150002", "OR0150002N", {"OR0150002N", "0150002N", "OR0150002", "0150002"}},
        {"ZORB", "OR0150002", "OR0150002N", {"OR0150002N", "0150002N", "OR0150002", "0150002"}},
        {"ZORB", "0150002N", "OR0150002N", {"OR0150002N", "0150002N", "OR0150002", "0150002"}},
        // An "OR" or "N" that belongs to the number is kept.
        {"DEMO", "OROR5", "OROR5", {"OROR5"}},
        {"ZORB", "OR5NN", "OR5NN", {"OR5NN", "5NN"}},
        {"DEMO", "  ", "", {""}},
    };
    for (const auto &c : cases) {
        const QString site = QString::fromLatin1(c.site), typed = QString::fromLatin1(c.typed);
        EXPECT_EQ(receipt::cashierForm(typed, site), QString::fromLatin1(c.cashier)) << c.site << " " << c.typed;
        EXPECT_EQ(receipt::storedForms(typed, site), c.forms) << c.site << " " << c.typed;
        for (const QString &form : c.forms)
            EXPECT_TRUE(receipt::same(form, typed, site)) << c.site << " " << c.typed << " " << form.toStdString();
    }
    EXPECT_FALSE(receipt::same(QStringLiteral("0150002"), QStringLiteral("OR0150002N"), QStringLiteral("DEMO")));
}

// Payment Entry: the receipt typed in any form shows in the cashier's form
// with what it has left, every payment under it counted; a receipt used up
// locks the boxes and refuses the save; the claim's payment under it asks
// the repeat question; a new payment is stored in the cashier's form.
TEST_P(ReceiptForms, PaymentEntryCountsEveryPaymentUnderTheReceiptAndStoresItInTheCashiersForm)
{
    for (const Case &c : cases()) {
        SCOPED_TRACE(c.what);
        given(c);
        frmPayment::inputs() = {QStringLiteral("1001"), 1, QString(), 0, march(25), QString(), QString()};
        frmPayment &w = ui::loaded<frmPayment>();
        if (c.claimPaidUnderIt)
            ui_.expectMessage("OR # already exists. Do you want to insert the new payment with the same OR #",
                              ui::Answer::Yes)
                .withTitle("MESSAGE");
        if (usedUp(c))
            ui_.expectMessage("You have already reached the maximum OR Amount!").withProgramTitle();
        type(w.txtPayment, QString::fromLatin1(c.typed));
        pressEnter(w.txtPayment);
        ui_.verify();
        EXPECT_EQ(w.txtPayment->text(), QString::fromLatin1(c.cashier));
        EXPECT_EQ(w.txtORAmount->text(), QString::fromLatin1(c.left));
        EXPECT_EQ(w.txtRoomBoard->isReadOnly(), usedUp(c));
        const qint64 before = paymentsOf1001();
        w.txtRoomBoard->setText(QStringLiteral("1000"));
        w.txtAPVNum->setText(QStringLiteral("APV-9"));
        if (usedUp(c)) {
            ui_.expectMessage("You have already reached the maximum OR Amount!").withProgramTitle();
        } else {
            ui_.expectMessage(QStringLiteral("Do you want to update all payments with date 03/25/2024 to OR # ") +
                                  QString::fromLatin1(c.cashier),
                              ui::Answer::No);
        }
        w.cmdSave_Click();
        ui_.verify();
        if (usedUp(c)) {
            EXPECT_EQ(paymentsOf1001(), before) << "nothing saved";
            w.unload();
            continue;
        }
        EXPECT_FALSE(w.isLoaded()) << "saved";
        EXPECT_EQ(paymentsOf1001(), before + 1);
        EXPECT_EQ(storedInCashiersForm(c, "1000"), 1);
        // The balance counts it, named in any form.
        const Currency left = *Currency::fromDecimalText(QString::fromLatin1(c.left));
        EXPECT_EQ(followup::receiptApplied(db(), QString::fromLatin1(c.typed)),
                  *Currency::fromDecimalText(QString::fromLatin1(c.value)) - left + Currency::fromWhole(1000));
    }
}

// Batch Payment Entry: the receipt typed in any form shows in the cashier's
// form, with its day and list of payments under every form, and what it has
// left; a claim paid under it, or a receipt used up, is refused; else the
// payment is stored in the cashier's form. The report of receipts not
// applied whole counts the same payments.
TEST_P(ReceiptForms, BatchPaymentEntryListsEveryPaymentUnderTheReceiptAndStoresItInTheCashiersForm)
{
    for (const Case &c : cases()) {
        SCOPED_TRACE(c.what);
        given(c);
        EXPECT_EQ(unapplied(), usedUp(c) ? QString() : QString::fromLatin1(c.cashier) + u' ' + QLatin1String(c.left));
        frmPaymentBatchEntry &w = ui::loaded<frmPaymentBatchEntry>();
        type(w.txtPayment, QString::fromLatin1(c.typed));
        ui_.expectMessage("Pls make sure that the ORNumber and Date of payment are correct.", ui::Answer::Yes)
            .withTitle("Message");
        pressEnter(w.txtPayment);
        ui_.verify();
        EXPECT_EQ(w.txtPayment->text(), QString::fromLatin1(c.cashier));
        EXPECT_EQ(w.txtORAmount->text(), QString::fromLatin1(c.left));
        const QDate latest = latestDay(c);
        EXPECT_EQ(w.dtPayment->date(), latest.isValid() ? latest : march(25)) << "the day of its latest payment";
        QStringList listed, expected;
        for (int r = 1; r < w.flexMSHList->rows(); ++r)
            if (!w.flexMSHList->textMatrix(r, 1).isEmpty())
                listed << w.flexMSHList->textMatrix(r, 1) + u'|' + w.flexMSHList->textMatrix(r, 5);
        for (const Stored &p : c.payments)
            expected << QString::fromLatin1(p.claim) + u'|' + QString::fromLatin1(p.amount);
        listed.sort();
        expected.sort();
        EXPECT_EQ(listed, expected);

        w.txtSearch->setText(QStringLiteral("1001"));
        pressEnter(w.txtSearch);
        w.txtEntry->setText(QStringLiteral("1000"));
        w.txtAPVNum->setText(QStringLiteral("APV-9"));
        const qint64 before = paymentsOf1001();
        if (usedUp(c)) {
            ui_.expectMessage("You have already reached the maximum OR Amount!").withProgramTitle();
        } else {
            ui_.expectMessage("Are you sure?", ui::Answer::Yes).withTitle("MESSAGE");
            if (c.claimPaidUnderIt)
                ui_.expectMessage("OR # already exists.  Please type the correct OR #.").withTitle("MESSAGE");
        }
        w.cmdSave_Click();
        ui_.verify();
        const bool saved = !usedUp(c) && !c.claimPaidUnderIt;
        EXPECT_EQ(paymentsOf1001(), before + (saved ? 1 : 0));
        if (saved) {
            EXPECT_EQ(storedInCashiersForm(c, "1000"), 1);
            EXPECT_EQ(w.txtORAmount->text(),
                      fmt::formatAmount(*Currency::fromDecimalText(QString::fromLatin1(c.left)) - Currency::fromWhole(1000),
                                        QStringLiteral("0.00")));
        }
        w.unload();
    }
}

// The payment list shows each payment's receipt in the cashier's form,
// however it was stored, and its Edit and Delete find the payment there.
TEST_P(ReceiptForms, ThePaymentListShowsTheCashiersFormAndActsOnThePaymentStoredBare)
{
    globals().isAllowUserVerification = false;
    billedShare(db(), "1001", "20000");
    cashierReceipt(db(), "OR0150001", "10000", QDateTime(march(25), QTime(9, 0)));
    payment(db(), "1001", "0150001", 1, "4000", "0", march(18), QStringLiteral("APV-1"));
    payment(db(), "1001", "OR0150003", 2, "1000", "0", march(20), QStringLiteral("APV-3"));
    auto &list = ui::instance<frmPaymentList>();
    list.IdNum = QStringLiteral("1001");
    frmPaymentList &w = ui::loaded<frmPaymentList>();
    QStringList receipts;
    for (int i = 0; i < w.lvPayment->topLevelItemCount(); ++i)
        receipts << w.lvPayment->topLevelItem(i)->text(0);
    EXPECT_EQ(receipts, (QStringList{"OR0150001", "OR0150003"}));

    // Edit of the payment stored bare: its figures, and the receipt's
    // balance without it.
    w.lvPayment->setCurrentItem(w.lvPayment->topLevelItem(0));
    ui_.expectDialog<frmPayment>([&](frmPayment &entry) {
        EXPECT_EQ(entry.txtPayment->text(), QStringLiteral("OR0150001"));
        EXPECT_EQ(entry.txtRoomBoard->text(), QStringLiteral("4000.00"));
        EXPECT_EQ(entry.txtAPVNum->text(), QStringLiteral("APV-1"));
        EXPECT_EQ(entry.txtORAmount->text(), QStringLiteral("6000.00")) << "the receipt less this payment as shown";
        entry.txtRoomBoard->setText(QStringLiteral("4500"));
        ui_.expectMessage("Do you want to update all payments with date 03/18/2024 to OR # OR0150001", ui::Answer::No);
        entry.cmdSave_Click();
    });
    w.cmdEdit_Click();
    ui_.verify();
    EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM Medicare.tbMedPayment WHERE IdNum = '1001' AND ORNumber = 'OR0150001' "
                          "AND Amount = 4500 AND roomboardamt = 4500"),
              1)
        << "the payment edited, now in the cashier's form";
    EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM Medicare.tbMedPayment WHERE IdNum = '1001'"), 2);

    // Delete of a payment stored bare.
    db().execute("UPDATE Medicare.tbMedPayment SET ORNumber = '0150003' WHERE IdNum = '1001' AND PaymentOrder = 2");
    w.LoadList();
    w.lvPayment->setCurrentItem(w.lvPayment->topLevelItem(1));
    EXPECT_EQ(w.lvPayment->currentItem()->text(0), QStringLiteral("OR0150003"));
    expectPassword(true);
    w.cmdDelete_Click();
    ui_.verify();
    EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM Medicare.tbMedPayment WHERE IdNum = '1001'"), 1);
    EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM Medicare.tbMedPayment WHERE IdNum = '7701'"), 1);
}

// A receipt picked from the cashier's list shows in the cashier's form and
// counts the payments stored bare.
TEST_P(ReceiptForms, APickedReceiptCountsThePaymentsStoredBare)
{
    cashierReceipt(db(), "OR0150001", "10000", QDateTime(march(25), QTime(9, 0)));
    payment(db(), "1002", "0150001", 1, "2500", "0", march(20));
    frmPayment::inputs() = {QStringLiteral("1001"), 1, QString(), 0, march(25), QString(), QString()};
    frmPayment &w = ui::loaded<frmPayment>();
    ui_.expectDialog<frmSearchOR>([](frmSearchOR &picker) {
        picker.OK = true;
        picker.ORNumber = QStringLiteral("0150001");
        picker.ORAmount = 10000;
        picker.unload();
    });
    w.cmdSearch_Click();
    EXPECT_EQ(w.txtPayment->text(), QStringLiteral("OR0150001"));
    EXPECT_EQ(w.txtORAmount->text(), QStringLiteral("7500.00"));
}

// The list of receipts lists a receipt once, in the cashier's form, with
// every payment under it whichever form it holds, and the claims a receipt
// paid are every claim under it. At ZORB the "N" completes the number.
TEST_P(ReceiptForms, TheListOfReceiptsListsAReceiptOnceWhateverFormsItsPaymentsHold)
{
    const struct {
        const char *site;
        std::vector<Stored> payments;
        const char *listed;    // number|claims|amount
        const char *neighbour; // claim 7701's receipt, OR0149999
    } cases[] = {
        {"DEMO", {{"1001", "0150001", "4000"}, {"1002", "OR0150001", "1000"}}, "OR0150001|2|5000", "OR0149999|1|1200"},
        {"ZORB", {{"1001", "0150002", "4000"}, {"1002", "OR0150002N", "1000"}, {"1002", "0150002N", "500"}},
         "OR0150002N|2|5500", "OR0149999N|1|1200"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.site);
        given({"", c.site, "OR0", "0", c.payments, {}, "", "", false});
        QStringList receipts;
        for (db::Recordset rs = db().call(QStringLiteral("Medic_ORListAll"), {QString()}); !rs.eof(); rs.moveNext())
            receipts << QStringList{rs.text("ORNumber"), rs.text("Claims"),
                                    fmt::formatAmount(rs.money("Amount"), QStringLiteral("0"))}
                            .join(u'|');
        EXPECT_EQ(receipts, (QStringList{QString::fromLatin1(c.listed), QString::fromLatin1(c.neighbour)}));
        // The claims it paid, named in any form.
        for (const Stored &p : c.payments) {
            const db::Recordset claims = db().call(QStringLiteral("Medic_ORBreakDownListAll"), {QString::fromLatin1(p.form)});
            EXPECT_EQ(claims.recordCount(), 2) << p.form;
        }
    }
}

CLAIMSDESK_ON_BOTH_ENGINES(ReceiptForms);

} // namespace
