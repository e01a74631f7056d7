// Two commands that write rows a window read, raced by another workstation
// between the reading and the command, on both engines:
// - the doctors' payment window writes the doctor rows the clerk changed,
//   and is refused where another save changed one of them since it opened;
//   a doctor the clerk left alone keeps what the other workstation saved;
// - Payment Entry's "update all payments with date ... to OR #" moves the
//   payments of the day as they stood when the clerk answered, and is
//   refused where one was given another receipt or added meanwhile.
#include "coding/DoctorPayments.h"
#include "coding/ui/DoctorListPatient.h"
#include "followup/ui/PaymentEntry.h"
#include "tests/followup/PaymentWindowFixture.h"
#include "tests/support/RowTexts.h"
#include "tests/support/SavedElsewhere.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <tuple>

using namespace cd;
using namespace cd::test;

namespace {

const QString kDayMoveRefused = QStringLiteral(
    "Payments of 03/25/2024 were changed or added in another window or at another workstation after you were asked "
    "to move them to OR # OR0150001; nothing was saved. Save again to be asked about them as they are now.");

class ChangedSinceRead : public PaymentWindowTest {
protected:
    void SetUp() override
    {
        PaymentWindowTest::SetUp();
        for (const auto &[id, last, vat] : {std::tuple{"D1", "SANTOS", 1}, std::tuple{"D2", "REYES", 0}})
            db().execute("INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName, MiddleName, vat, "
                         "taxwithheld) VALUES (?, ?, 'ANA', '', ?, 10)",
                         {id, last, vat});
        claim(db(), "1001", "DELA CRUZ", "JUAN", QDate(2024, 3, 8));
        db().execute("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate) VALUES ('1001', 'H-1001', ?)",
                     {QDateTime(QDate(2024, 3, 1), QTime(8, 0))});
        computation(db(), "1001", "6000", "3000", "1000", "0");
        cashierReceipt(db(), "OR0150001", "10000", QDateTime(march(25), QTime(9, 0)));
        claim(db(), "1002", "REYES", "ANA", QDate(2024, 3, 8));
        restore();
    }

    // The rows each case starts from: the claim's two doctors, nothing paid
    // yet, and the payments of other claims, two of the day and one of the
    // day before; beside them claim 1002's doctor (its header stays), so
    // that a write beyond claim 1001 is one the write watch counts.
    void restore()
    {
        db().execute("DELETE FROM Medicare.tbMedDoctors");
        db().execute("DELETE FROM Medicare.tbMedPayment");
        for (const auto &[code, count] : {std::pair{"D1", "1"}, std::pair{"D2", "2"}})
            db().execute("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, doccount, DocType, actualPF, MedicarePF) "
                         "VALUES ('1001', ?, ?, 'P', 2000, 1500)",
                         {code, count});
        db().execute("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, doccount, DocType, actualPF, MedicarePF) "
                     "VALUES ('1002', 'D1', '1', 'P', 2000, 1500)");
        payment(db(), "1002", "OR0150002", 1, "500", "0", march(25));
        payment(db(), "1003", "", 1, "800", "0", march(25));
        payment(db(), "1004", "OR0140004", 1, "300", "0", march(24));
    }

    QStringList doctors()
    {
        return rowTexts(db(), "SELECT DocCode, OrNumber, Payment FROM Medicare.tbMedDoctors WHERE IDNum = '1001' "
                              "ORDER BY doccount");
    }
    QStringList payments()
    {
        return rowTexts(db(), "SELECT IdNum, ORNumber FROM Medicare.tbMedPayment ORDER BY IdNum, PaymentOrder");
    }

    frmDoctorListPatient &openDoctors()
    {
        auto &w = ui::instance<frmDoctorListPatient>();
        w.IDNumber = QStringLiteral("1001");
        w.DatePaid = march(25);
        w.ORNumber = QStringLiteral("OR0150001");
        return ui::loaded<frmDoctorListPatient>();
    }
    // The clerk types a doctor's payment in the grid and presses Enter.
    static void payDoctor(frmDoctorListPatient &w, int row, const QString &amount)
    {
        w.gridDoctors->setRow(row);
        w.gridDoctors->setCol(coding::colPayment);
        w.gridDoctors_EnterCell();
        w.txtDocAmount->selectAll();
        type(w.txtDocAmount, amount);
        pressEnter(w.txtDocAmount);
    }

    // A new payment of claim 1001 under OR0150001 on 03/25, the clerk
    // answering Yes to the move of the day's payments while `meanwhile`
    // runs.
    void saveNewPaymentMovingTheDay(const std::function<void()> &meanwhile, bool refused)
    {
        frmPayment::inputs() = {QStringLiteral("1001"), 1, QString(), 0, march(25), QString(), QString()};
        frmPayment &w = ui::loaded<frmPayment>();
        w.txtPayment->setText(QStringLiteral("OR0150001"));
        pressEnter(w.txtPayment);
        w.txtRoomBoard->setText(QStringLiteral("1000"));
        w.txtAPVNum->setText(QStringLiteral("APV-1"));
        ui_.expectMessage(QStringLiteral("Do you want to update all payments with date 03/25/2024 to OR # OR0150001"),
                          ui::Answer::Yes)
            .withTitle(QStringLiteral("MESSAGE"))
            .whenShown(meanwhile);
        if (refused)
            expectRefusedAsChangedElsewhere(ui_, kDayMoveRefused);
        w.cmdSave_Click();
        ui_.verify();
        EXPECT_EQ(w.isLoaded(), refused) << "a refused save leaves the window open with what was typed";
        if (refused) {
            EXPECT_EQ(w.txtRoomBoard->text(), QStringLiteral("1000"));
        }
    }
};

// One table for both commands: what the other workstation saves between the
// reading and the command, whether the command is refused, and the rows
// then stored.
TEST_P(ChangedSinceRead, EachCommandWritesWhatItReadAndIsRefusedWhereThatChanged)
{
    enum class Command { DoctorsSave, DayMove };
    struct Case {
        const char *what;
        Command command;
        const char *elsewhere; // the other workstation's save
        db::Params values;
        bool refused;
        QStringList stored; // doctors (DocCode|OrNumber|Payment) or payments (IdNum|ORNumber)
    };
    const Case cases[] = {
        {"another doctor paid elsewhere keeps that payment", Command::DoctorsSave,
         "UPDATE Medicare.tbMedDoctors SET OrNumber = ?, Payment = ? WHERE IDNum = '1001' AND DocCode = 'D1'",
         {"OR0150009", 700}, false, {"D1|OR0150009|700", "D2|OR0150001|5000"}},
        {"the doctor the clerk paid, paid elsewhere", Command::DoctorsSave,
         "UPDATE Medicare.tbMedDoctors SET OrNumber = ?, Payment = ? WHERE IDNum = '1001' AND DocCode = 'D2'",
         {"OR0150009", 700}, true, {"D1||", "D2|OR0150009|700"}},
        {"the doctor the clerk paid, its row removed", Command::DoctorsSave,
         "DELETE FROM Medicare.tbMedDoctors WHERE IDNum = '1001' AND DocCode = ?", {"D2"}, true, {"D1||"}},
        {"a payment of the day given another receipt", Command::DayMove,
         "UPDATE Medicare.tbMedPayment SET ORNumber = ? WHERE IdNum = '1003'", {"OR0150007"}, true,
         {"1002|OR0150002", "1003|OR0150007", "1004|OR0140004"}},
        {"a payment of the day added", Command::DayMove,
         "INSERT INTO Medicare.tbMedPayment (IdNum, ORNumber, PaymentOrder, DatePaid, Amount) VALUES ('1005', ?, 1, ?, 90)",
         {"OR0150008", QDateTime(march(25), QTime(14, 0))}, true,
         {"1002|OR0150002", "1003|", "1004|OR0140004", "1005|OR0150008"}},
        {"a payment of another day given another receipt", Command::DayMove,
         "UPDATE Medicare.tbMedPayment SET ORNumber = ? WHERE IdNum = '1004'", {"OR0150007"}, false,
         {"1001|OR0150001", "1002|OR0150001", "1003|OR0150001", "1004|OR0150007"}},
    };
    OtherWorkstation other(fresh(), QStringLiteral("E002"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        restore();
        const auto elsewhere = [&] { other.save(QString::fromLatin1(c.elsewhere), c.values); };
        if (c.command == Command::DoctorsSave) {
            frmDoctorListPatient &w = openDoctors();
            w.cmdAddPayment->click();
            payDoctor(w, 2, QStringLiteral("5000"));
            elsewhere();
            if (c.refused)
                expectRefusedAsChangedElsewhere(ui_);
            w.cmdSave->click();
            ui_.verify();
            EXPECT_EQ(doctors(), c.stored);
            EXPECT_EQ(w.cmdSave->isEnabled(), c.refused) << "refused, the clerk is still entering";
            EXPECT_EQ(w.gridDoctors->textMatrix(2, coding::colPayment), QStringLiteral("5000.00")) << "as typed";
        } else {
            saveNewPaymentMovingTheDay(elsewhere, c.refused);
            EXPECT_EQ(payments(), c.stored);
        }
        EXPECT_EQ(logs(c.command == Command::DoctorsSave ? QStringLiteral("Adm#: 1001 - Save Doctor Payment")
                                                         : QStringLiteral("Adm#: 1001 - Save Payment Entry")),
                  1)
            << "the attempt is logged";
        ui::unloadAll();
        db().execute("DELETE FROM Medicare.tbMedLogs");
    }
}

// The doctors' window writes only the rows the clerk changed: a row only
// visited is not one, a plain Save writes nothing and says so, and the
// clerk's own saves move the window on, so that a further change of a
// doctor it saved goes through while another workstation's payment of the
// other doctor, saved meanwhile, stays.
TEST_P(ChangedSinceRead, TheDoctorsWindowWritesTheRowsTheClerkChangedAndItsOwnSavesGoOn)
{
    frmDoctorListPatient &w = openDoctors();
    w.cmdAddPayment->click(); // the editor opens on the first doctor's payment: a visit
    ui_.expectMessage(QStringLiteral("No doctor's payment was changed; nothing was saved."));
    w.cmdSave->click();
    ui_.verify();
    EXPECT_EQ(doctors(), (QStringList{"D1||", "D2||"}));
    EXPECT_TRUE(w.cmdSave->isEnabled());

    payDoctor(w, 1, QStringLiteral("1120"));
    w.cmdSave->click();
    EXPECT_EQ(doctors(), (QStringList{"D1|OR0150001|1120", "D2||"}));
    EXPECT_FALSE(w.Frame2->isEnabled()) << "saved";

    OtherWorkstation other(fresh(), QStringLiteral("E002"));
    other.save("UPDATE Medicare.tbMedDoctors SET OrNumber = 'OR0150009', Payment = 700 WHERE DocCode = 'D2'");
    w.cmdAddPayment->click();
    payDoctor(w, 1, QStringLiteral("1000"));
    w.cmdSave->click();
    EXPECT_EQ(ui_.messages(), QStringList{QStringLiteral("No doctor's payment was changed; nothing was saved.")})
        << "no refusal of the clerk's own save";
    EXPECT_EQ(doctors(), (QStringList{"D1|OR0150001|1000", "D2|OR0150009|700"}));
}

CLAIMSDESK_ON_BOTH_ENGINES(ChangedSinceRead);

} // namespace
