// A list's command on one payment (the payment list's Edit and Delete, the
// entry by receipt's Delete) is measured against that payment alone:
// another workstation's change of another payment the list shows, or a
// payment entered beside it, refuses nothing; a change of the payment
// itself is still refused in words, and nothing is written.
#include "followup/ui/PaymentBatchEntry.h"
#include "followup/ui/PaymentEntry.h"
#include "followup/ui/PaymentList.h"
#include "tests/followup/PaymentWindowFixture.h"
#include "tests/support/SavedElsewhere.h"

#include <QLineEdit>
#include <QTreeWidget>
#include <functional>

using namespace cd;
using namespace cd::test;

namespace {

// Holds the rows a command and another workstation contend over. Each test calls stored() itself,
// because SetUp leaves Medicare.tbMedPayment without the payments the commands work on.
class OnePaymentMeasured : public PaymentWindowTest {
protected:
    void SetUp() override
    {
        PaymentWindowTest::SetUp();
        claim(db(), "1001", "DELA CRUZ", "JUAN", QDate(2024, 3, 8));
        member(db(), "M-1001", "DELA CRUZ", "PEDRO");
        db().execute("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AccountNum) VALUES ('1001', 'H-1001', 'A-77')");
        billedShare(db(), "1001", "10000");
        claim(db(), "1002", "REYES", "ANA");
        // The receipt's 30000 far exceeds the 1500 that stored() puts under it (300, 700 and 500),
        // so a receipt used up cannot be what refuses a command.
        cashierReceipt(db(), "OR0150001", "30000", QDateTime(QDate(2024, 3, 25), QTime(9, 0)));
        globals().isAllowUserVerification = false;
    }
    // The receipt's payments: the command's (claim 1001, order 2), another
    // of its claim and another claim's.
    void stored()
    {
        // Emptied first because the cases share one database: a payment deleted or marked
        // 'APV-ELSEWHERE' by one case would upset the counts of the next.
        db().execute("DELETE FROM Medicare.tbMedPayment");
        db().execute("DELETE FROM Medicare.tbMedLogs");
        payment(db(), "1001", "OR0150001", 1, "300", "0", QDate(2024, 3, 25));
        payment(db(), "1001", "OR0150001", 2, "700", "0", QDate(2024, 3, 25));
        // Order 1 again, as for claim 1001's first payment: an order is told apart only together
        // with its IdNum, so the lookups below compare both.
        payment(db(), "1002", "OR0150001", 1, "500", "0", QDate(2024, 3, 25));
    }
    // Gives 1 while the payment the command works on is stored and 0 once it is deleted.
    qint64 commandsPayment()
    {
        return count(db(), "SELECT COUNT(*) FROM Medicare.tbMedPayment WHERE IdNum = '1001' AND PaymentOrder = 2");
    }
};

enum class Command { ListEdit, ListDelete, BatchDelete };

TEST_P(OnePaymentMeasured, ACommandOnOnePaymentIsRefusedOnlyOverAChangeOfThatPayment)
{
    using Theirs = std::function<void(OtherWorkstation &)>;
    // Returns the save instead of making it, so that the table can hold it and the loop can run it
    // once the window has read its rows. The captured pointer stays valid because the callers pass
    // string literals.
    const auto changed = [](const char *idNum, int order) -> Theirs {
        return [idNum, order](OtherWorkstation &other) {
            other.save("UPDATE Medicare.tbMedPayment SET APVNum = 'APV-ELSEWHERE' WHERE IdNum = ? AND PaymentOrder = ?",
                       {QString::fromLatin1(idNum), order});
        };
    };
    // The orders passed in are free ones: 3 for claim 1001, which holds 1 and 2, and 2 for claim
    // 1002, which holds 1. The row carries the same 'APV-ELSEWHERE' mark as a change, so one count
    // serves both kinds of save.
    const auto entered = [](const char *idNum, const char *receipt, int order) -> Theirs {
        return [=](OtherWorkstation &other) {
            payment(other.db(), QString::fromLatin1(idNum), QString::fromLatin1(receipt), order, "50", "0",
                    QDate(2024, 3, 25), "APV-ELSEWHERE");
        };
    };
    const QString readAgain = QStringLiteral(
        "This payment was changed, deleted or entered again in another window or at another workstation after the "
        "list was read; nothing was deleted. The list now shows the receipt's payments as they are.");
    // A case is refused exactly where its save touches claim 1001's order 2, the payment every
    // command is given.
    const struct {
        const char *what;
        Command command;
        Theirs theirs;
        bool refused;
    } cases[] = {
        {"the list's Edit, another payment of the claim changed", Command::ListEdit, changed("1001", 1), false},
        {"the list's Edit, a payment of the claim entered", Command::ListEdit, entered("1001", "OR0150002", 3), false},
        {"the list's Edit, the payment itself changed", Command::ListEdit, changed("1001", 2), true},
        {"the list's Delete, another payment of the claim changed", Command::ListDelete, changed("1001", 1), false},
        {"the list's Delete, a payment of the claim entered", Command::ListDelete, entered("1001", "OR0150002", 3),
         false},
        {"the list's Delete, the payment itself changed", Command::ListDelete, changed("1001", 2), true},
        {"the batch's Delete, another claim's payment under the receipt changed", Command::BatchDelete,
         changed("1002", 1), false},
        {"the batch's Delete, another claim's payment entered under the receipt", Command::BatchDelete,
         entered("1002", "OR0150001", 2), false},
        {"the batch's Delete, another payment of the claim under the receipt changed", Command::BatchDelete,
         changed("1001", 1), false},
        {"the batch's Delete, the payment itself changed", Command::BatchDelete, changed("1001", 2), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        stored();
        OtherWorkstation other(fresh());
        if (c.command == Command::BatchDelete) {
            frmPaymentBatchEntry &w = ui::loaded<frmPaymentBatchEntry>();
            type(w.txtPayment, QStringLiteral("OR0150001"));
            ui_.expectMessage("Pls make sure that the ORNumber and Date of payment are correct.", ui::Answer::Yes);
            pressEnter(w.txtPayment);
            ui_.verify();
            // Stays -1 when the payment is not listed, so the assertion below stops the test
            // before Delete could act on another row. The search starts at row 1, and needs claim
            // and order to match.
            int row = -1;
            for (int r = 1; r < w.flexMSHList->rows(); ++r)
                if (w.flexMSHList->textMatrix(r, 1) == QLatin1String("1001") &&
                    w.flexMSHList->textMatrix(r, 8) == QLatin1String("2"))
                    row = r;
            ASSERT_GT(row, 0);
            w.flexMSHList->setRow(row);
            // Must come after the window has read the receipt and before the click: made earlier,
            // the change would already be in what the window read, and nothing would be refused.
            c.theirs(other);
            expectPassword(true);
            if (c.refused)
                expectRefusedAsChangedElsewhere(ui_, readAgain);
            w.cmdDelete_Click();
        } else {
            auto &list = ui::instance<frmPaymentList>();
            // Set before the window is loaded, so that the list is read for this claim.
            list.IdNum = QStringLiteral("1001");
            frmPaymentList &w = ui::loaded<frmPaymentList>();
            for (int i = 0; i < w.lvPayment->topLevelItemCount(); ++i)
                if (w.lvPayment->topLevelItem(i)->data(0, Qt::UserRole).toInt() == 2)
                    w.lvPayment->setCurrentItem(w.lvPayment->topLevelItem(i));
            c.theirs(other);
            if (c.command == Command::ListDelete)
                expectPassword(true);
            // A refused Edit expects the refusal alone; the payment entry is expected to open only
            // when the Edit goes through.
            if (c.refused)
                expectRefusedAsChangedElsewhere(ui_);
            else if (c.command == Command::ListEdit)
                ui_.expectDialog<frmPayment>([](frmPayment &entry) {
                    EXPECT_EQ(frmPayment::inputs().PaymentOrder, QStringLiteral("2"));
                    // Closes the entry without saving, so an Edit leaves the stored payment as it
                    // was.
                    entry.unload();
                });
            if (c.command == Command::ListEdit)
                w.cmdEdit_Click();
            else
                w.cmdDelete_Click();
        }
        ui_.verify();
        const bool deletes = c.command != Command::ListEdit;
        // Only a delete that went through leaves 0. The batch's Delete beside a changed payment of
        // claim 1002 gives 0; a refused Delete, or an Edit with either outcome, gives 1.
        EXPECT_EQ(commandsPayment(), deletes && !c.refused ? 0 : 1);
        // Holds in every case. Where the command is refused, the marked row is the command's own
        // payment, so this also shows that the other save was neither overwritten nor deleted.
        EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM Medicare.tbMedPayment WHERE APVNum = 'APV-ELSEWHERE'"), 1)
            << "the other workstation's save stands";
        // Closes the windows so that the next case loads its own and reads the rows stored() has
        // just put back.
        ui::unloadAll();
    }
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(OnePaymentMeasured);
