// A Save with nothing changed in the follow-up windows, on the demo
// hospital's claims: the payment entry from the payment list (package
// claims and the rest), the entry by receipt, the payment list's refund
// (claims refunded and never refunded), the insurer's receipt of one claim
// and by batch, the returned-to-hospital tag, the petty cash voucher (Save,
// Save & Print), the underpayment letter and its formats, and the denial
// record. Each leaves every stored column of the seven databases as it was,
// stored times of day included; only the activity log is written.
#include "followup/PaymentData.h"
#include "followup/UnderpaymentLetter.h"
#include "followup/ui/Denied.h"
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
#include "tests/support/StoredRows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>

using namespace cd;
using namespace cd::test;

namespace {

class PlainSave : public DemoPaymentWindowTest {
protected:
    // The claims a statement names, at most `limit` of them.
    QStringList claims(const QString &sql, int limit = 1000) { return claims(sql, {}, limit); }
    QStringList claims(const QString &sql, const db::Params &params, int limit = 1000)
    {
        QStringList out;
        db::Recordset rs = db().query(sql, params);
        for (; !rs.eof() && out.size() < limit; rs.moveNext())
            out << db::Recordset::toText(rs.value(0)).trimmed();
        return out;
    }

    // Gives the rows a statement names a time of day on their day, as a
    // clerk's save at another workstation may have stored it.
    void storeTimeOfDay(const QString &table, const QString &column, const QString &key, const QStringList &keys)
    {
        for (const QString &k : keys) {
            const QDateTime stored =
                db().query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(column, table, key), {k}).dateTime(column);
            ASSERT_TRUE(stored.isValid()) << table.toStdString() << " " << k.toStdString();
            db().execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(table, column, key),
                         {QDateTime(stored.date(), QTime(14, 35, 27)), k});
        }
    }

    StoredRows stored() { return storedRows(db(), {QStringLiteral("medicare.tbmedlogs")}); }

    // What the windows wrote since `before`: nothing, when nothing changed.
    void expectUnchanged(const StoredRows &before, const QString &what)
    {
        const QStringList changes = storedChanges(before, stored());
        EXPECT_TRUE(changes.isEmpty()) << what.toStdString() << ":\n"
                                       << changes.mid(0, 12).join(u'\n').toStdString();
    }

    // Paid claims with a package whose doctors were paid too.
    QStringList packageClaimsWithDoctorsPaid(int limit)
    {
        return claims(QStringLiteral("SELECT DISTINCT y.IdNum FROM Medicare.tbMedPayment y JOIN Medicare.tbMedActual a "
                                     "ON a.IDNum = y.IdNum WHERE a.PackageID IS NOT NULL AND a.PackageID <> '1' "
                                     "AND EXISTS (SELECT 1 FROM Medicare.tbMedDoctors d WHERE d.IDNum = y.IdNum "
                                     "AND d.Payment > 0) ORDER BY y.IdNum"),
                      limit);
    }

    frmPaymentList &list(const QString &idNum)
    {
        ui::instance<frmPaymentList>().IdNum = idNum;
        return ui::loaded<frmPaymentList>();
    }
};

// Each payment of the package claims, and of others, opened from the list
// and saved: the payment is the amount stored, whatever the claim's doctors
// were paid, and its day keeps its time.
TEST_P(PlainSave, PaymentEntryFromTheListKeepsEveryPayment)
{
    const QStringList packages = packageClaimsWithDoctorsPaid(8);
    ASSERT_FALSE(packages.isEmpty()) << "package claims whose doctors were paid";
    const QStringList others = claims(QStringLiteral("SELECT DISTINCT IdNum FROM Medicare.tbMedPayment ORDER BY IdNum"), 6);
    storeTimeOfDay(QStringLiteral("Medicare.tbMedPayment"), QStringLiteral("DatePaid"), QStringLiteral("IdNum"),
                   {packages.front(), others.front()});
    const StoredRows before = stored();
    int edited = 0;
    for (const QString &claim : packages + others) {
        frmPaymentList &w = list(claim);
        const int count = w.lvPayment->topLevelItemCount();
        for (int i = 0; i < count; ++i) {
            w.lvPayment->setCurrentItem(w.lvPayment->topLevelItem(i));
            const QString listed = w.lvPayment->topLevelItem(i)->text(2);
            ui_.expectDialog<frmPayment>([&](frmPayment &entry) {
                EXPECT_EQ(entry.txtEntry->text(), listed) << claim.toStdString() << ": the payment stored shows";
                ui_.expectMessage("Do you want to update all payments with date", ui::Answer::No);
                entry.cmdSave_Click();
            });
            w.cmdEdit_Click();
            ++edited;
        }
        w.unload();
    }
    EXPECT_GT(edited, 8);
    expectUnchanged(before, QStringLiteral("Payment Entry"));
}

// The clerk's change of a stored package payment moves it by as much,
// whatever the claim's doctors were paid.
TEST_P(PlainSave, AStoredPackagePaymentMovesByTheClerksChangeOnly)
{
    const QStringList packages = packageClaimsWithDoctorsPaid(1);
    ASSERT_EQ(packages.size(), 1);
    const QString claim = packages.front();
    frmPaymentList &w = list(claim);
    ASSERT_GT(w.lvPayment->topLevelItemCount(), 0);
    QTreeWidgetItem *row = w.lvPayment->topLevelItem(0);
    w.lvPayment->setCurrentItem(row);
    const QString receipt = row->text(0);
    const int order = row->data(0, Qt::UserRole).toInt();
    const auto stored = followup::storedPayment(db(), claim, receipt, order);
    ASSERT_TRUE(stored);
    const num::Currency more = *num::Currency::fromDecimalText(QStringLiteral("1.25"));
    ui_.expectDialog<frmPayment>([&](frmPayment &entry) {
        entry.txtTax->setText(fmt::formatAmount(stored->split.tax + more, QStringLiteral("0.00")));
        EXPECT_EQ(entry.txtEntry->text(), fmt::formatAmount(stored->amount - more, QStringLiteral("0.00")));
        ui_.expectMessage("Do you want to update all payments with date", ui::Answer::No);
        entry.cmdSave_Click();
    });
    w.cmdEdit_Click();
    const auto saved = followup::storedPayment(db(), claim, receipt, order);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->amount, stored->amount - more);
    EXPECT_EQ(saved->split.tax, stored->split.tax + more);
    EXPECT_EQ(saved->split.roomBoard, stored->split.roomBoard);
    EXPECT_EQ(saved->datePaid, stored->datePaid);
}

// Every payment of a receipt taken into update mode and saved.
TEST_P(PlainSave, BatchPaymentEntryKeepsEveryPayment)
{
    const QStringList receipts = claims(
        QStringLiteral("SELECT ORNumber FROM Medicare.tbMedPayment GROUP BY ORNumber HAVING COUNT(*) > 1 ORDER BY ORNumber"), 2);
    ASSERT_FALSE(receipts.isEmpty());
    const QStringList paid =
        claims(QStringLiteral("SELECT IdNum FROM Medicare.tbMedPayment WHERE ORNumber = ?"), {receipts.front()});
    storeTimeOfDay(QStringLiteral("Medicare.tbMedPayment"), QStringLiteral("DatePaid"), QStringLiteral("IdNum"), paid);
    const StoredRows before = stored();
    for (const QString &receipt : receipts) {
        frmPaymentBatchEntry &w = ui::loaded<frmPaymentBatchEntry>();
        type(w.txtPayment, receipt);
        ui_.expectMessage("Pls make sure that the ORNumber", ui::Answer::Yes);
        pressEnter(w.txtPayment);
        const int rows = w.flexMSHList->rows() - 1;
        ASSERT_GT(rows, 1) << receipt.toStdString();
        for (int r = 1; r <= rows; ++r) {
            w.flexMSHList->setRow(r);
            ui_.expectMessage("Do you want to update this patient?", ui::Answer::Yes);
            w.flexMSHList_DblClick();
            ui_.expectMessage("Are you sure?", ui::Answer::Yes);
            w.cmdSave_Click();
        }
        w.unload();
    }
    expectUnchanged(before, QStringLiteral("Batch Payment Entry"));
}

// Activate and Save, the refund as it shows: of claims never refunded and
// of claims refunded (their refund day with a time).
TEST_P(PlainSave, PaymentListActivateThenSaveKeepsTheRefund)
{
    const QStringList never = claims(
        QStringLiteral("SELECT DISTINCT p.IDNum FROM Medicare.tbMedPatient p JOIN Medicare.tbMedPayment y ON y.IdNum = p.IDNum "
                       "WHERE p.isRefunded IS NULL OR p.isRefunded = 0 ORDER BY p.IDNum"),
        5);
    const QStringList refunded =
        claims(QStringLiteral("SELECT IDNum FROM Medicare.tbMedPatient WHERE isRefunded = 1 ORDER BY IDNum"), 3);
    ASSERT_EQ(never.size(), 5);
    ASSERT_FALSE(refunded.isEmpty());
    storeTimeOfDay(QStringLiteral("Medicare.tbMedPatient"), QStringLiteral("RefundDate"), QStringLiteral("IDNum"),
                   refunded);
    const StoredRows before = stored();
    for (const QString &claim : never + refunded) {
        frmPaymentList &w = list(claim);
        w.cmdActivate_Click();
        w.cmdSaveRefunded_Click();
        w.unload();
    }
    expectUnchanged(before, QStringLiteral("Activate and Save"));
}

// The insurer's receipt of one claim (first filed and refiled, with times of
// day), and by batch with nothing marked.
TEST_P(PlainSave, PhicReceivedKeepsTheDayAndItsTime)
{
    const QStringList first = claims(
        QStringLiteral("SELECT IDNum FROM Medicare.tbMedPatient WHERE PHICReceived IS NOT NULL "
                       "AND (TagRefiled IS NULL OR TagRefiled = 0) ORDER BY IDNum"),
        4);
    const QStringList refiled = claims(
        QStringLiteral("SELECT IDNum FROM Medicare.tbMedPatient WHERE PHICRefiledReceived IS NOT NULL AND TagRefiled = 1 "
                       "ORDER BY IDNum"),
        2);
    ASSERT_FALSE(first.isEmpty());
    storeTimeOfDay(QStringLiteral("Medicare.tbMedPatient"), QStringLiteral("PHICReceived"), QStringLiteral("IDNum"), first);
    storeTimeOfDay(QStringLiteral("Medicare.tbMedPatient"), QStringLiteral("PHICRefiledReceived"),
                   QStringLiteral("IDNum"), refiled);
    const StoredRows before = stored();
    for (const QString &claim : first + refiled) {
        auto &w = ui::instance<frmPHICReceived>();
        w.IdNum = claim;
        ui::loaded<frmPHICReceived>().cmdSave_Click();
        w.unload();
    }
    auto &batch = ui::instance<frmViewTransmittal>();
    batch.ViewType = QStringLiteral("Tagging");
    ui::loaded<frmViewTransmittal>().cmdSave_Click();
    batch.unload();
    expectUnchanged(before, QStringLiteral("PHIC Received"));
}

TEST_P(PlainSave, ReturnedToHospitalKeepsTheTag)
{
    const QStringList tagged =
        claims(QStringLiteral("SELECT IDNum FROM Medicare.tbMedPatient WHERE isTagRTH = 1 AND RTHDate IS NOT NULL "
                              "ORDER BY IDNum"),
               4);
    ASSERT_FALSE(tagged.isEmpty());
    storeTimeOfDay(QStringLiteral("Medicare.tbMedPatient"), QStringLiteral("RTHDate"), QStringLiteral("IDNum"), tagged);
    const StoredRows before = stored();
    for (const QString &claim : tagged) {
        auto &w = ui::instance<frmDeferredClaims>();
        w.IdNum = claim;
        ui::loaded<frmDeferredClaims>().cmdSave_Click();
    }
    expectUnchanged(before, QStringLiteral("Returned to Hospital"));
}

TEST_P(PlainSave, PettyCashKeepsTheVoucher)
{
    const QStringList vouchers =
        claims(QStringLiteral("SELECT IDNum FROM Medicare.tbMedPettyCash WHERE DatePaid IS NOT NULL ORDER BY IDNum"), 4);
    ASSERT_FALSE(vouchers.isEmpty());
    storeTimeOfDay(QStringLiteral("Medicare.tbMedPettyCash"), QStringLiteral("DatePaid"), QStringLiteral("IDNum"), vouchers);
    const StoredRows before = stored();
    frmPettyCash &w = ui::loaded<frmPettyCash>();
    for (const QString &claim : vouchers) {
        w.txtSearch->setText(claim);
        w.cmdSearch_Click();
        ASSERT_EQ(w.IdNum, claim);
        EXPECT_TRUE(w.cmdSave_Click());
        // Save & Print after it: the window's own save is one it knows.
        w.cmdSavePrint_Click();
        EXPECT_EQ(nav_.take().size(), 1);
    }
    expectUnchanged(before, QStringLiteral("Petty Cash"));
}

// The stored letters, whose markup the editor would write otherwise.
TEST_P(PlainSave, ReasonForUnderpaymentKeepsTheLetterAsStored)
{
    const QStringList letters =
        claims(QStringLiteral("SELECT Idnum FROM Medicare.tbMedLetterOfUnderpaid ORDER BY Idnum"), 4);
    ASSERT_FALSE(letters.isEmpty());
    const StoredRows before = stored();
    for (const QString &claim : letters) {
        auto &w = ui::instance<frmReason>();
        w.IdNum = claim;
        frmReason &shown = ui::loaded<frmReason>();
        ASSERT_TRUE(shown.cmdNew->isEnabled()) << claim.toStdString();
        ASSERT_NE(shown.magText->toHtml(), followup::letter::savedLetter(db(), claim).value_or(QString()))
            << "the editor's markup differs from the stored one";
        shown.cmdNew_Click();
        EXPECT_EQ(nav_.take().size(), 1);
        shown.unload();
    }
    expectUnchanged(before, QStringLiteral("Reason for Underpayment"));
}

// Each stored format shown and saved again as the clerk left it.
TEST_P(PlainSave, ReasonForUnderpaymentKeepsEachFormatAsStored)
{
    const QStringList letters =
        claims(QStringLiteral("SELECT Idnum FROM Medicare.tbMedLetterOfUnderpaid ORDER BY Idnum"), 1);
    ASSERT_FALSE(letters.isEmpty());
    const StoredRows before = stored();
    auto &w = ui::instance<frmReason>();
    w.IdNum = letters.front();
    frmReason &shown = ui::loaded<frmReason>();
    ASSERT_GT(shown.cboFormat->count(), 0);
    for (int i = 0; i < shown.cboFormat->count(); ++i) {
        shown.cboFormat->setCurrentIndex(i);
        ui_.expectMessage("Data successfuly saved.").withTitle("Message");
        shown.cmdNewFormat_Click();
    }
    expectUnchanged(before, QStringLiteral("Save New Format"));
}

// Denial records held whole, in part (reasons NULL) and not at all.
TEST_P(PlainSave, DeniedDetailsKeepTheRecord)
{
    const QStringList denied =
        claims(QStringLiteral("SELECT IDNum FROM Medicare.tbMedPatient WHERE DateDenied IS NOT NULL ORDER BY IDNum"), 3);
    const QStringList none = claims(
        QStringLiteral("SELECT IDNum FROM Medicare.tbMedPatient WHERE DateDenied IS NULL AND ReasonDeniedMain IS NULL "
                       "AND ReasonDenied IS NULL ORDER BY IDNum"),
        3);
    ASSERT_FALSE(denied.isEmpty());
    ASSERT_FALSE(none.isEmpty());
    const StoredRows before = stored();
    for (const QString &claim : denied + none) {
        auto &w = ui::instance<frmDenied>();
        w.IdNum = claim;
        w.PatientName = QStringLiteral("A PATIENT");
        EXPECT_TRUE(ui::loaded<frmDenied>().cmdSave_Click()) << claim.toStdString();
    }
    expectUnchanged(before, QStringLiteral("Denied details"));
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(PlainSave);
