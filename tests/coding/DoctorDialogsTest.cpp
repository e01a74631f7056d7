// The doctors' dialogs of a claim: payments under an official receipt (the
// VAT, tax and net arithmetic, a failing row among several, no OR number),
// the order of the doctors (the whole order table and rows outside it), and
// the out-patient service dates (tabs per doctor, dates with their row and
// group, delete then save, the row limit).
#include "coding/DoctorOrder.h"
#include "coding/DoctorPayments.h"
#include "coding/DoctorServices.h"
#include "coding/ui/DoctorListPatient.h"
#include "coding/ui/DoctorServices.h"
#include "coding/ui/DoctorType.h"
#include "platform/components/DoctorPaymentTax.h"
#include "common/Sites.h"
#include "platform/fmt/Format.h"
#include "platform/num/Rounding.h"
#include "common/ui/ApprovalDialog.h"
#include "platform/ui/GridEntry.h"
#include "tests/coding/CodingFixtures.h"
#include "tests/common/SharedFixtures.h"
#include "tests/support/Clerk.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/RowTexts.h"
#include "tests/support/ScriptedUi.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <algorithm>

using namespace cd;
using namespace cd::test;
using namespace cd::coding;

namespace {

PaymentCells paymentRow(const char *payment, const char *taxable = "", const char *rate = "")
{
    PaymentCells row;
    row[colDoctorID] = QStringLiteral("D1");
    row[colPayment] = QString::fromLatin1(payment);
    row[colTaxablePF] = QString::fromLatin1(taxable);
    row[colTaxRate] = QString::fromLatin1(rate);
    return row;
}

QStringList figures(const PaymentCells &row)
{
    return {row[colVAT], row[colTaxablePF], row[colTaxRate], row[colWTax], row[colNET]};
}

TEST(DoctorPaymentArithmetic, VatTaxAndNetFromThePayment)
{
    struct Case {
        const char *payment;
        qint64 vat;
        double rate;
        QStringList figures; // VAT, Taxable PF, Tax Rate, W/Tax, NET
    };
    // Money to the centavo, as it shows: each step reads the figure before
    // it as its cell shows it, and a half centavo goes away from zero.
    const Case cases[] = {
        {"1120", 1, 10, {"120.00", "1000.00", "10", "100.00", "1020.00"}},
        {"5000", 0, 10, {"0.00", "5000.00", "10", "500.00", "4500.00"}},
        {"1000", 0, 0, {"0.00", "1000.00", "0", "0.00", "1000.00"}}, // a doctor missing from the master
        {"1,120.00", 1, -10, {"120.00", "1000.00", "10", "100.00", "1020.00"}},
        // 1000 / 1.12 is 892.857142857143: W/Tax from the fee as shown
        {"1000", 1, 5, {"107.14", "892.86", "5", "44.64", "955.36"}},
        // 290 / 1.12 is 258.928571428571; W/Tax 12.9465 to the centavo
        {"290", 1, 5, {"31.07", "258.93", "5", "12.95", "277.05"}},
        {"1000.10", 0, 5, {"0.00", "1000.10", "5", "50.01", "950.09"}}, // W/Tax 50.005: a half goes up
        // VAT and the taxable fee each rounded from P / 1.12 add up to a
        // centavo more than these payments: the fee is the payment less the
        // VAT shown, and W/Tax follows the fee
        {"0.14", 1, 10, {"0.02", "0.12", "10", "0.01", "0.13"}},
        {"1.26", 1, 10, {"0.14", "1.12", "10", "0.11", "1.15"}},
        {"2801.26", 1, 10, {"300.14", "2501.12", "10", "250.11", "2551.15"}},
    };
    for (const Case &c : cases) {
        PaymentCells row = paymentRow(c.payment);
        EXPECT_EQ(computeFromPayment(row, c.vat, c.rate), std::nullopt) << c.payment;
        EXPECT_EQ(figures(row), c.figures) << c.payment;
    }
    // A payment typed past the centavo is refused as every typed amount is,
    // never rounded into one; nothing is worked out from it.
    PaymentCells past = paymentRow("1.264");
    EXPECT_EQ(computeFromPayment(past, 1, 10).value_or(QString()),
              QStringLiteral("The Payment of D1: 1.264 has more than two decimals; an amount is kept to the centavo."));
    EXPECT_EQ(figures(past), (QStringList{"", "", "", "", ""}));
    // A payment below 0 is refused naming the doctor and the box, and
    // nothing is worked out from it.
    for (const char *negative : {"-1000", "-1.26", "-0.01"}) {
        PaymentCells row = paymentRow(negative);
        EXPECT_EQ(computeFromPayment(row, 1, 10).value_or(QString()),
                  QStringLiteral("The Payment of D1 is %1: a doctor's payment and its figures cannot be negative.")
                      .arg(QLatin1String(negative)));
        EXPECT_EQ(figures(row), (QStringList{"", "", "", "", ""})) << negative;
    }
    // The arithmetic itself turns no figure positive: each keeps the
    // payment's sign.
    const doctors::TaxableFee back = doctors::taxableFee(-1.26, true);
    EXPECT_EQ(std::pair(back.vat, back.taxable), std::pair(-0.14, -1.12));
    EXPECT_EQ(doctors::taxWithheld(10, -1000), -100.0);
    EXPECT_EQ(doctors::netOfTax(-5, -0.5), -4.5);

    // What a row stores is what it shows.
    PaymentCells row = paymentRow("290");
    computeFromPayment(row, 1, 5);
    const DoctorPayment stored = doctorPayment(row);
    EXPECT_EQ(stored.vat, 31.07);
    EXPECT_EQ(stored.taxablePF, 258.93);
    EXPECT_EQ(stored.wTax, 12.95);
    EXPECT_EQ(stored.net, 277.05);
}

// Every payment from -20.00 to 100.00, centavo by centavo: VAT and the taxable
// fee as shown add up to the payment exactly, and W/Tax and NET follow the
// figures shown; a payment below 0 works nothing out.
TEST(DoctorPaymentArithmetic, VatAndTaxableFeeAddUpToThePayment)
{
    const auto centavos = [](const QString &text) { return num::toInteger(fmt::leadingNumber(text) * 100.0); };
    int wrong = 0;
    for (qint64 c = -2000; c <= 10000 && wrong < 5; ++c) {
        const QString payment = QString::number(static_cast<double>(c) / 100.0, 'f', 2);
        PaymentCells row = paymentRow(payment.toLatin1().constData());
        const bool refused = computeFromPayment(row, 1, 10).has_value();
        const qint64 vat = centavos(row[colVAT]);
        const qint64 taxable = centavos(row[colTaxablePF]);
        const qint64 wTax = centavos(row[colWTax]);
        // VAT is 12/112 of the payment, a half centavo away from zero
        const bool sound = c < 0 ? refused && figures(row).join(QString()).isEmpty()
                                 : !refused && vat == (c * 6 + 28) / 56 && vat + taxable == c &&
                                       wTax == (taxable + 5) / 10 && centavos(row[colNET]) == c - wTax;
        if (!sound) {
            ++wrong;
            ADD_FAILURE() << qPrintable(payment) << ": " << qPrintable(figures(row).join(QLatin1String(" ")));
        }
    }
}

// A row as read shows its amounts to the centavo, a figure stored with more
// digits by an earlier version too; what the row stores is then what it
// shows. Empty cells stay empty, the rate and the keys as they are.
TEST(DoctorPaymentArithmetic, AStoredRowShowsItsAmountsToTheCentavo)
{
    PaymentCells row = paymentRow("290", "258.928571428571", "5");
    row[colAmount] = QStringLiteral("1500");
    row[colVAT] = QStringLiteral("31.0714285714286");
    row[colWTax] = QStringLiteral("12.9464285714286");
    row[colNET] = QString();
    row[colDoccount] = QStringLiteral("2");
    showToTheCentavo(row);
    EXPECT_EQ(row[colAmount], QStringLiteral("1500.00"));
    EXPECT_EQ(row[colPayment], QStringLiteral("290.00"));
    EXPECT_EQ(figures(row), (QStringList{"31.07", "258.93", "5", "12.95", ""}));
    EXPECT_EQ(row[colDoccount], QStringLiteral("2"));
    EXPECT_EQ(row[colDoctorID], QStringLiteral("D1"));
    EXPECT_EQ(doctorPayment(row).taxablePF, 258.93);
}

TEST(DoctorPaymentArithmetic, TaxRateEditedAndWhatARowStores)
{
    PaymentCells row = paymentRow("1120", "1000", "12");
    row[colVAT] = QStringLiteral("120");
    EXPECT_EQ(computeFromTaxRate(row), std::nullopt);
    EXPECT_EQ(figures(row), (QStringList{"120", "1000", "12", "120.00", "1000.00"}));
    // Each cell the figures come from is read whole, never by the number it
    // begins with: one that is no number, or below 0, is refused naming the
    // doctor and the box, and nothing is worked out.
    const std::pair<PaymentCells, const char *> refused[] = {
        {paymentRow("1120", "1O00", "12"), "The Taxable PF of D1 is not a number: 1O00."},
        {paymentRow("1120", "1000", "12x"), "The Tax Rate of D1 is not a number: 12x."},
        {paymentRow("112O", "1000", "12"), "The Payment of D1 is not a number: 112O."},
        {paymentRow("1120", "-1000", "12"),
         "The Taxable PF of D1 is -1000: a doctor's payment and its figures cannot be negative."},
        {paymentRow("1120", "1000", "2.5"),
         "The Tax Rate of D1 is 2.5: a rate is stored as a whole per cent from 0 to 100."},
    };
    for (auto [cells, refusal] : refused) {
        EXPECT_EQ(computeFromTaxRate(cells).value_or(QString()), QString::fromLatin1(refusal));
        EXPECT_EQ(cells[colWTax] + cells[colNET], QString()) << refusal;
    }
    const std::pair<const char *, int> rates[] = {{"10", 10}, {" 15 ", 15}, {"", 0}, {"0", 0}, {"100", 100}};
    for (const auto &[rate, stored] : rates) {
        row[colTaxRate] = QString::fromLatin1(rate);
        EXPECT_EQ(unstorablePayment(row), std::nullopt) << rate;
        EXPECT_EQ(doctorPayment(row).taxRate, stored) << rate;
    }
    // The row is named as read: the code without its blanks, the number and
    // the role as stored ("01" is not "1").
    row[colDoccount] = QStringLiteral("01");
    row[colDocType] = QStringLiteral("S");
    row[colDoctorID] = QStringLiteral(" D1 ");
    EXPECT_EQ(doctorPayment(row).docCount, QStringLiteral("01"));
    EXPECT_EQ(doctorPayment(row).docType, QStringLiteral("S"));
    EXPECT_EQ(doctorPayment(row).docCode, QStringLiteral("D1"));
}

// A row is stored as its cells show it, or refused naming the doctor and
// the box: each cell read whole, as Enter reads it (never the number it
// begins with), an amount within what money holds, a rate the rows store (a
// whole per cent).
TEST(DoctorPaymentArithmetic, ARowThatCannotBeStoredAsShownIsRefusedNamingTheDoctorAndTheBox)
{
    struct Case {
        PaymentColumn col;
        const char *typed;
        const char *refusal; // "" when stored
    };
    const Case cases[] = {
        {colPayment, "15OO", "The Payment of SANTOS, MARIA is not a number: 15OO; nothing was saved."},
        {colPayment, "1,5OO.00", "The Payment of SANTOS, MARIA is not a number: 1,5OO.00; nothing was saved."},
        {colPayment, "l500", "The Payment of SANTOS, MARIA is not a number: l500; nothing was saved."},
        {colPayment, "abc", "The Payment of SANTOS, MARIA is not a number: abc; nothing was saved."},
        {colPayment, "12abc", "The Payment of SANTOS, MARIA is not a number: 12abc; nothing was saved."},
        {colPayment, "1-", "The Payment of SANTOS, MARIA is not a number: 1-; nothing was saved."},
        {colPayment, "1e300",
         "The Payment of SANTOS, MARIA: \"1e300\" is not an amount; type digits with at most one decimal point, such "
         "as 1500.50; nothing was saved."},
        {colPayment, "10000000000000",
         "The Payment of SANTOS, MARIA: 10000000000000 is too large; an amount here is at most 9,999,999,999,999.99; "
         "nothing was saved."},
        {colVAT, "150.005",
         "The VAT of SANTOS, MARIA: 150.005 has more than two decimals; an amount is kept to the centavo; nothing was "
         "saved."},
        {colPayment, "-5",
         "The Payment of SANTOS, MARIA is -5: a doctor's payment and its figures cannot be negative; nothing was "
         "saved."},
        {colPayment, "-1,500.00",
         "The Payment of SANTOS, MARIA is -1,500.00: a doctor's payment and its figures cannot be negative; nothing "
         "was saved."},
        {colPayment, "0", ""},
        {colVAT, "-0.01",
         "The VAT of SANTOS, MARIA is -0.01: a doctor's payment and its figures cannot be negative; nothing was "
         "saved."},
        {colTaxablePF, "-1500",
         "The Taxable PF of SANTOS, MARIA is -1500: a doctor's payment and its figures cannot be negative; nothing "
         "was saved."},
        {colWTax, "-150",
         "The W/Tax of SANTOS, MARIA is -150: a doctor's payment and its figures cannot be negative; nothing was "
         "saved."},
        {colNET, "-1350",
         "The NET of SANTOS, MARIA is -1350: a doctor's payment and its figures cannot be negative; nothing was "
         "saved."},
        {colPayment, "1,500.00", ""},
        {colVAT, "x", "The VAT of SANTOS, MARIA is not a number: x; nothing was saved."},
        {colTaxablePF, "1O", "The Taxable PF of SANTOS, MARIA is not a number: 1O; nothing was saved."},
        {colWTax, "?", "The W/Tax of SANTOS, MARIA is not a number: ?; nothing was saved."},
        {colNET, "9 9", "The NET of SANTOS, MARIA is not a number: 9 9; nothing was saved."},
        {colTaxRate, "abc", "The Tax Rate of SANTOS, MARIA is not a number: abc; nothing was saved."},
        {colTaxRate, "2.5",
         "The Tax Rate of SANTOS, MARIA is 2.5: a rate is stored as a whole per cent from 0 to 100; nothing was saved."},
        {colTaxRate, "99999999999",
         "The Tax Rate of SANTOS, MARIA is 99999999999: a rate is stored as a whole per cent from 0 to 100; nothing "
         "was saved."},
        {colTaxRate, "-10",
         "The Tax Rate of SANTOS, MARIA is -10: a rate is stored as a whole per cent from 0 to 100; nothing was saved."},
    };
    for (const Case &c : cases) {
        PaymentCells row = paymentRow("1500", "1500", "10");
        row[colDoctor] = QStringLiteral("SANTOS, MARIA");
        row[c.col] = QString::fromLatin1(c.typed);
        const auto refusal = unstorablePayment(row);
        EXPECT_EQ(refusal.value_or(QString()), QString::fromLatin1(c.refusal)) << c.typed;
    }
    // A doctor without a name in the master is named by his code.
    PaymentCells row = paymentRow("x");
    EXPECT_EQ(unstorablePayment(row).value_or(QString()),
              QStringLiteral("The Payment of D1 is not a number: x; nothing was saved."));
}

TEST(DoctorOrderTable, EveryOrderAndTextsOutsideIt)
{
    const char *codes[] = {"P", "S", "A", "P2", "S2", "A2", "P3", "S3", "A3", "P4", "S4", "A4"};
    for (int order = 1; order <= 12; ++order)
        EXPECT_EQ(doctorCategory(QString::number(order)), QString::fromLatin1(codes[order - 1])) << order;
    for (const char *outside : {"", "0", "13", " 1", "01", "1 ", "P", "-1", "1.0"})
        EXPECT_EQ(doctorCategory(QString::fromLatin1(outside)), QString()) << "'" << outside << "'";
}

// ---------------------------------------------------------------------------

void doctor(db::Database &db, const char *id, const char *last, const char *first, int vat, double rate)
{
    db.execute("INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName, MiddleName, vat, taxwithheld) "
               "VALUES (?, ?, ?, '', ?, ?)",
               {id, last, first, vat, rate});
}

void claimDoctor(db::Database &db, const char *idNum, const char *code, const char *count, const char *type,
                 double actual, double insurer)
{
    db.execute("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, doccount, DocType, actualPF, MedicarePF) "
               "VALUES (?, ?, ?, ?, ?, ?)",
               {idNum, code, count, type, actual, insurer});
    db.execute("INSERT INTO Medicare.tbMedActualDoctor (IdNum, DoctorID) VALUES (?, ?)", {idNum, code});
}

class DoctorDialogs : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        logIn(fresh());
        doctor(db(), "D1", "SANTOS", "MARIA", 1, 10);
        doctor(db(), "D2", "REYES", "JOSE", 0, 10);
        doctor(db(), "D3", "O'BRIEN", "ANA", 0, 5);
        doctor(db(), "D4", "CRUZ", "PEDRO", 0, 0);
        doctor(db(), "D5", "LIM", "ROSA", 1, 15);
    }
    void TearDown() override
    {
        ui::unloadAll();
        ProgramTest::TearDown();
    }
    qint64 logs(const char *remark)
    {
        return count(db(), "SELECT COUNT(*) FROM Medicare.tbMedLogs WHERE remarks = ?", {QString::fromLatin1(remark)});
    }
    ScriptedUi ui_;
};

class DoctorPayments : public DoctorDialogs {
protected:
    void SetUp() override
    {
        DoctorDialogs::SetUp();
        const char *codes[] = {"D1", "D2", "D3", "D4", "D5"};
        for (int i = 0; i < 5; ++i)
            claimDoctor(db(), "5001", codes[i], QByteArray::number(i + 1).constData(), "P", 2000, 1500);
        db().execute("INSERT INTO Medicare.tbMedPayment (IdNum, ORNumber, Amount, Tax) VALUES ('5001', 'OR77', 13500, 1500)");
        // Claim 5002 beside it, with a doctor of its own not yet paid: a save
        // beyond claim 5001 picks one of them.
        db().execute("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum) VALUES ('5002', 'H2')");
        claimDoctor(db(), "5002", "D1", "1", "P", 2000, 1500);
    }
    frmDoctorListPatient &open(const char *orNumber = "OR77")
    {
        auto &w = ui::instance<frmDoctorListPatient>();
        w.IDNumber = QStringLiteral("5001");
        w.DatePaid = QDate(2024, 3, 15);
        w.ORNumber = QString::fromLatin1(orNumber);
        return ui::loaded<frmDoctorListPatient>();
    }
    void type(frmDoctorListPatient &w, const char *text)
    {
        w.txtDocAmount->clear();
        QTest::keyClicks(w.txtDocAmount, text);
    }
    QStringList rowFigures(frmDoctorListPatient &w, int r)
    {
        QStringList out;
        for (int c = colVAT; c <= colNET; ++c)
            out << w.gridDoctors->textMatrix(r, c);
        return out;
    }
};

TEST_P(DoctorPayments, EntryComputesEachRowAndSaveStoresTheRowsChanged)
{
    frmDoctorListPatient &w = open();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Doctors List"));
    EXPECT_EQ(w.lblHospPayment->text(), QStringLiteral("Hospital Payment: 15000"));
    EXPECT_EQ(w.txtORNumber->text(), QStringLiteral("OR77"));
    EXPECT_EQ(w.dtdate->date(), QDate(2024, 3, 15));
    EXPECT_FALSE(w.Frame2->isEnabled());
    EXPECT_FALSE(w.cmdSave->isEnabled());
    ASSERT_EQ(w.gridDoctors->rows(), 6);
    EXPECT_EQ(w.gridDoctors->textMatrix(1, colDoctor), QStringLiteral("SANTOS, MARIA"));
    EXPECT_EQ(w.gridDoctors->textMatrix(1, colAmount), QStringLiteral("1500.00"));
    EXPECT_EQ(w.gridDoctors->textMatrix(0, colDoctorID), QStringLiteral("DoctorID "));

    w.cmdAddPayment->click();
    EXPECT_TRUE(w.Frame2->isEnabled());
    EXPECT_FALSE(w.cmdAddPayment->isEnabled());
    EXPECT_EQ(w.txtDocAmount->row(), 1);
    EXPECT_EQ(w.txtDocAmount->col(), colPayment);
    type(w, "1120");
    EXPECT_EQ(w.gridDoctors->textMatrix(1, colPayment), QStringLiteral("1120.00")) << "shown at each keystroke";
    QTest::keyClick(w.txtDocAmount, Qt::Key_Return);
    EXPECT_EQ(w.gridDoctors->textMatrix(1, colPayment), QStringLiteral("1120"));
    EXPECT_EQ(rowFigures(w, 1), (QStringList{"120.00", "1000.00", "10", "100.00", "1020.00"}));
    EXPECT_EQ(w.gridDoctors->row(), 2) << "on to the next doctor";
    type(w, "5000");
    QTest::keyClick(w.txtDocAmount, Qt::Key_Return);
    EXPECT_EQ(rowFigures(w, 2), (QStringList{"0.00", "5000.00", "10", "500.00", "4500.00"}));
    type(w, "abc");
    ui_.expectMessage("The Payment of O'BRIEN, ANA is not a number: abc.")
        .withStyle(ui::Buttons::OK | ui::Icon::Exclamation);
    QTest::keyClick(w.txtDocAmount, Qt::Key_Return);
    ui_.verify();
    EXPECT_EQ(w.gridDoctors->row(), 3) << "refused: the row stays";
    type(w, "800");
    QTest::keyClick(w.txtDocAmount, Qt::Key_Return);
    // The tax rate edited: W/Tax and NET follow. The rate is stored whole:
    // one with a fraction is refused, as it could not be stored as shown.
    w.gridDoctors->setRow(3);
    w.gridDoctors->setCol(colTaxRate);
    w.gridDoctors_EnterCell();
    type(w, "2.5");
    ui_.expectMessage("The Tax Rate of O'BRIEN, ANA is 2.5: a rate is stored as a whole per cent from 0 to 100.");
    QTest::keyClick(w.txtDocAmount, Qt::Key_Return);
    ui_.verify();
    EXPECT_EQ(rowFigures(w, 3), (QStringList{"0.00", "800.00", "2.50", "40.00", "760.00"})) << "nothing worked out";
    type(w, "3");
    QTest::keyClick(w.txtDocAmount, Qt::Key_Return);
    EXPECT_EQ(rowFigures(w, 3), (QStringList{"0.00", "800.00", "3", "24.00", "776.00"}));
    // The last row computes and stays.
    w.gridDoctors->setRow(5);
    w.gridDoctors->setCol(colPayment);
    w.gridDoctors_EnterCell();
    type(w, "1120");
    QTest::keyClick(w.txtDocAmount, Qt::Key_Return);
    EXPECT_EQ(w.gridDoctors->row(), 5);
    EXPECT_EQ(rowFigures(w, 5), (QStringList{"120.00", "1000.00", "15", "150.00", "970.00"}));

    w.cmdSave->click();
    ui_.verify();
    const db::Recordset stored = db().query("SELECT DocCode, OrNumber, Payment, VAT, TaxablePF, taxrate, WTax, Net, "
                                            "DatePaid FROM Medicare.tbMedDoctors WHERE IDNum = '5001' ORDER BY doccount");
    ASSERT_EQ(stored.recordCount(), 5);
    const auto at = [&stored](int r, const char *column) {
        return db::Recordset::toText(stored.rows()[size_t(r)].value(stored.fieldIndex(column)));
    };
    EXPECT_EQ(at(0, "OrNumber"), QStringLiteral("OR77"));
    EXPECT_EQ(at(0, "Net"), QStringLiteral("1020"));
    EXPECT_EQ(at(2, "taxrate"), QStringLiteral("3"));
    EXPECT_EQ(at(2, "WTax"), QStringLiteral("24"));
    EXPECT_EQ(at(3, "OrNumber"), QString()) << "a row not typed in";
    EXPECT_EQ(at(4, "Net"), QStringLiteral("970"));
    EXPECT_EQ(stored.rows()[0].value(stored.fieldIndex("DatePaid")).toDateTime().date(), QDate(2024, 3, 15));
    EXPECT_EQ(logs("Adm#: 5001 - Save Doctor Payment"), 1);
    EXPECT_FALSE(w.Frame2->isEnabled());
    EXPECT_TRUE(w.cmdAddPayment->isEnabled());
    EXPECT_TRUE(w.isLoaded());

    w.cmdCancel->click();
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(logs("Exit Doctor Payment Entry"), 1);
}

// Amounts show to the centavo: a doctor's payment that an earlier version
// stored with all its digits shows so, and, left alone, is not written
// again. A payment entered stores every figure as its cell shows it, with
// no digits beyond the centavo.
TEST_P(DoctorPayments, AmountsShowAndAreStoredToTheCentavo)
{
    db().execute("UPDATE Medicare.tbMedDoctors SET OrNumber = 'OR77', Payment = 290, VAT = 31.0714285714286, "
                 "TaxablePF = 258.928571428571, taxrate = 10, WTax = 25.8928571428571, Net = 264.107142857143 "
                 "WHERE IDNum = '5001' AND DocCode = 'D1'");
    frmDoctorListPatient &w = open();
    EXPECT_EQ(w.gridDoctors->textMatrix(1, colPayment), QStringLiteral("290.00"));
    EXPECT_EQ(rowFigures(w, 1), (QStringList{"31.07", "258.93", "10", "25.89", "264.11"}));

    w.cmdAddPayment->click();
    w.gridDoctors->setRow(5);
    w.gridDoctors->setCol(colPayment);
    w.gridDoctors_EnterCell();
    type(w, "290");
    QTest::keyClick(w.txtDocAmount, Qt::Key_Return);
    EXPECT_EQ(rowFigures(w, 5), (QStringList{"31.07", "258.93", "15", "38.84", "251.16"}));
    w.cmdSave->click();
    ui_.verify();
    const auto figures = [this](const char *doctor) {
        const db::Recordset rs = db().query("SELECT Payment, VAT, TaxablePF, WTax, Net FROM Medicare.tbMedDoctors "
                                            "WHERE IDNum = '5001' AND DocCode = ?",
                                            {QString::fromLatin1(doctor)});
        std::vector<double> out;
        for (const char *column : {"Payment", "VAT", "TaxablePF", "WTax", "Net"})
            out.push_back(rs.number(QLatin1String(column)));
        return out;
    };
    EXPECT_EQ(figures("D5"), (std::vector<double>{290, 31.07, 258.93, 38.84, 251.16}));
    EXPECT_EQ(figures("D1"), (std::vector<double>{290, 31.0714285714286, 258.928571428571, 25.8928571428571,
                                                  264.107142857143}))
        << "the row left alone is not written";
}

TEST_P(DoctorPayments, NoOrNumberNoApprovalAndTheSiteThatCloses)
{
    frmDoctorListPatient &w = open("");
    EXPECT_FALSE(w.cmdAddPayment->isEnabled());
    ui_.expectMessage("Payment Not Saved.. Provide ORNUMBER").withProgramTitle().withStyle(ui::Buttons::OK | ui::Icon::Information);
    w.cmdSave_Click();
    ui_.verify();
    EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM Medicare.tbMedDoctors WHERE OrNumber IS NOT NULL"), 0);
    EXPECT_EQ(logs("Adm#: 5001 - Save Doctor Payment"), 1) << "the attempt is logged";
    ui::unloadAll();

    globals().isAllowUserVerification = true;
    frmDoctorListPatient &again = open();
    again.cmdAddPayment->click();
    ui_.expectDialog<ApprovalDialog>([](ApprovalDialog &d) {
        EXPECT_EQ(d.Remarks, QStringLiteral("Save Doctor's Payment"));
        d.reject();
    });
    again.cmdSave->click();
    ui_.verify();
    EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM Medicare.tbMedDoctors WHERE OrNumber IS NOT NULL"), 0);
    EXPECT_EQ(logs("Adm#: 5001 - Save Doctor Payment"), 2);
    EXPECT_TRUE(again.cmdSave->isEnabled()) << "still entering";
    ui::unloadAll();

    globals().isAllowUserVerification = false;
    globals().gSiteCode = QString::fromLatin1(site::VEQ);
    frmDoctorListPatient &veq = open();
    veq.cmdAddPayment->click();
    type(veq, "1500");
    QTest::keyClick(veq.txtDocAmount, Qt::Key_Return);
    veq.cmdSave->click();
    EXPECT_FALSE(veq.isLoaded()) << "this site closes after the save";
    EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM Medicare.tbMedDoctors WHERE OrNumber = 'OR77'"), 1)
        << "the row the clerk changed";
    EXPECT_EQ(logs("Adm#: 5001 - Save Doctor Payment"), 3);
}

TEST_P(DoctorPayments, AClaimWithoutDoctorsStoresNothingButTheLog)
{
    auto &w = ui::instance<frmDoctorListPatient>();
    w.IDNumber = QStringLiteral("9999");
    w.DatePaid = QDate(2024, 3, 15);
    w.ORNumber = QStringLiteral("OR1");
    ui::loaded<frmDoctorListPatient>();
    EXPECT_EQ(w.gridDoctors->rows(), 2);
    EXPECT_EQ(w.gridDoctors->textMatrix(1, colDoctorID), QString());
    EXPECT_EQ(w.lblHospPayment->text(), QStringLiteral("Hospital Payment: 0"));
    w.cmdAddPayment->click();
    w.cmdSave->click();
    EXPECT_EQ(ui_.shown().size(), 0u) << "no doctor, no refusal";
    EXPECT_EQ(logs("Adm#: 9999 - Save Doctor Payment"), 1);
}

// Save reads what was typed as Enter reads it, whether or not Enter was
// pressed: a cell that is not a number, or a rate the rows cannot hold, is
// refused in words naming the doctor and the box, nothing written and the
// window still entering; a payment or a rate left without Enter is stored
// with the figures Enter works out from it. No input ends the program.
TEST_P(DoctorPayments, SaveReadsWhatWasTypedAndRefusesWhatItCannotStore)
{
    struct Case {
        const char *doctor; // D2 paid under OR77 (10%, no VAT); D4 not yet paid (0%)
        PaymentColumn col;
        const char *typed;
        bool enter;
        const char *refusal; // part of the message; nullptr when stored
        const char *stored;  // OrNumber|Payment|VAT|TaxablePF|taxrate|WTax|Net of the doctor
    };
    const char *paid = "OR77|1500|0|1500|10|150|1350";
    const Case cases[] = {
        {"D2", colPayment, "15OO", false, "The Payment of REYES, JOSE is not a number: 15OO; nothing was saved.", paid},
        {"D2", colPayment, "1,5OO.00", false, "The Payment of REYES, JOSE is not a number: 1,5OO.00;", paid},
        {"D2", colPayment, "l500", false, "The Payment of REYES, JOSE is not a number: l500;", paid},
        {"D2", colPayment, "2000", false, nullptr, "OR78|2000|0|2000|10|200|1800"},
        {"D2", colPayment, "1,250.50", false, nullptr, "OR78|1250.5|0|1250.5|10|125.05|1125.45"},
        {"D2", colTaxRate, "99999999999", false, "The Tax Rate of REYES, JOSE is 99999999999", paid},
        {"D2", colTaxRate, "99999999999", true, "The Tax Rate of REYES, JOSE is 99999999999", paid},
        {"D2", colTaxRate, "2.5", false, "The Tax Rate of REYES, JOSE is 2.50: a rate is stored as a whole per cent",
         paid},
        {"D2", colTaxRate, "15", false, nullptr, "OR78|1500|0|1500|15|225|1275"},
        {"D2", colNET, "1350x", false, "The NET of REYES, JOSE is not a number: 1350x;", paid},
        {"D4", colPayment, "abc", false, "The Payment of CRUZ, PEDRO is not a number: abc;", "||||||"},
        {"D4", colPayment, "12abc", false, "The Payment of CRUZ, PEDRO is not a number: 12abc;", "||||||"},
        {"D4", colPayment, "1-", false, "The Payment of CRUZ, PEDRO is not a number: 1-;", "||||||"},
        {"D4", colTaxRate, "abc", false, "The Tax Rate of CRUZ, PEDRO is not a number: abc;", "||||||"},
        {"D4", colPayment, "1-", true, "The Payment of CRUZ, PEDRO is not a number: 1-;", "||||||"},
        // A payment is never below 0: refused as typed, with Enter or
        // without, and the doctor keeps what was stored.
        {"D2", colPayment, "-5", false,
         "The Payment of REYES, JOSE is -5.00: a doctor's payment and its figures cannot be negative; nothing was "
         "saved.",
         paid},
        // Enter refuses it as typed; the cell then shows it with two decimals
        {"D2", colPayment, "-5", true, "The Payment of REYES, JOSE is -5", paid},
        {"D4", colNET, "-1", false, "The NET of CRUZ, PEDRO is -1.00: a doctor's payment and its figures cannot be "
                                    "negative;",
         "||||||"},
    };
    const auto stored = [this](const char *doctor) {
        return rowTexts(db(), "SELECT OrNumber, Payment, VAT, TaxablePF, taxrate, WTax, Net FROM Medicare.tbMedDoctors "
                              "WHERE IDNum = '5001' AND DocCode = ?",
                        {QString::fromLatin1(doctor)})
            .join(u';');
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 '%3'%4")
                         .arg(QLatin1String(c.doctor), columnCaption(c.col), QLatin1String(c.typed),
                              c.enter ? QStringLiteral(" Enter") : QString())
                         .toStdString());
        db().execute("UPDATE Medicare.tbMedDoctors SET OrNumber = NULL, Payment = NULL, VAT = NULL, TaxablePF = NULL, "
                     "taxrate = NULL, WTax = NULL, Net = NULL WHERE IDNum = '5001'");
        db().execute("UPDATE Medicare.tbMedDoctors SET OrNumber = 'OR77', Payment = 1500, VAT = 0, TaxablePF = 1500, "
                     "taxrate = 10, WTax = 150, Net = 1350 WHERE IDNum = '5001' AND DocCode = 'D2'");
        frmDoctorListPatient &w = open("OR78");
        w.cmdAddPayment->click();
        const int row = c.doctor[1] - '0';
        w.gridDoctors->setRow(row);
        w.gridDoctors->setCol(c.col);
        w.gridDoctors_EnterCell();
        type(w, c.typed);
        if (c.enter) {
            // Enter refuses it first, in the same words, as typed.
            const QString refusal = QString::fromLatin1(c.refusal);
            const qsizetype end = refusal.indexOf(u';');
            ui_.expectMessage(end < 0 ? refusal : refusal.left(end) + u'.')
                .withStyle(ui::Buttons::OK | ui::Icon::Exclamation);
            QTest::keyClick(w.txtDocAmount, Qt::Key_Return);
            ui_.verify();
        }
        if (c.refusal)
            ui_.expectMessage(QString::fromLatin1(c.refusal))
                .withProgramTitle()
                .withStyle(ui::Buttons::OK | ui::Icon::Exclamation);
        w.cmdSave->click();
        ui_.verify();
        EXPECT_EQ(stored(c.doctor), QString::fromLatin1(c.stored));
        EXPECT_EQ(w.cmdSave->isEnabled(), c.refusal != nullptr) << "refused, the clerk is still entering";
        EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM Medicare.tbMedDoctors WHERE OrNumber = 'OR78'"),
                  c.refusal ? 0 : 1)
            << "nothing else is written";
        ui::unloadAll();
    }
}

// A row whose save fails (here the site's payment record) is shown with the
// failure's own text, once, not as an entry to check; nothing of it stays.
TEST_P(DoctorPayments, AFailingRowIsShownWithItsText)
{
    globals().gSiteCode = QString::fromLatin1(site::ZUNTA);
    db().execute("DELETE FROM Medicare.tbMedDoctors WHERE doccount <> '1'");
    db().execute("ALTER TABLE Medicare.tbMedDoctorPFPayment RENAME TO tbMedDoctorPFPayment_Gone");
    frmDoctorListPatient &w = open();
    w.cmdAddPayment->click();
    type(w, "1500");
    QTest::keyClick(w.txtDocAmount, Qt::Key_Return);
    ui_.expectMessage("ERROR : ").withTitle(QStringLiteral("Message")).withStyle(ui::Buttons::OK | ui::Icon::Critical);
    w.cmdSave->click();
    ui_.verify();
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_TRUE(ui_.messages().front().contains(QStringLiteral("tbmeddoctorpfpayment"), Qt::CaseInsensitive))
        << ui_.messages().front().toStdString();
    EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM Medicare.tbMedDoctors WHERE OrNumber IS NOT NULL"), 0);
    EXPECT_TRUE(w.cmdSave->isEnabled()) << "still entering";
    db().execute("ALTER TABLE Medicare.tbMedDoctorPFPayment_Gone RENAME TO tbMedDoctorPFPayment");
}

// ---------------------------------------------------------------------------

class DoctorOrder : public DoctorDialogs {
protected:
    void SetUp() override
    {
        DoctorDialogs::SetUp();
        patient(db(), "H1", "DELA CRUZ", "JUAN", "PEREZ");
        admission(db(), "5002", "H1", "2024-03-01 08:00", "2024-03-05 10:00");
        claimDoctor(db(), "5002", "D1", "1", "P", 3000, 2000);
        claimDoctor(db(), "5002", "D2", "2", "S", 5000, 4000);
        claimDoctor(db(), "5002", "D3", "3", "A", 2000, 1000);
        // Claim 5003 beside it, with two of its doctors.
        db().execute("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum) VALUES ('5003', 'H2')");
        claimDoctor(db(), "5003", "D1", "1", "P", 3000, 2000);
        claimDoctor(db(), "5003", "D2", "2", "S", 5000, 4000);
        globals().gPatient = std::make_unique<PatientComponent>();
        globals().gPatient->OpenConnection([]() -> db::Database & { return globals().db(); });
    }
    frmDoctorType &open(const char *idNum = "5002")
    {
        auto &w = ui::instance<frmDoctorType>();
        w.setIdNum(QString::fromLatin1(idNum));
        return ui::loaded<frmDoctorType>();
    }
    void enterOrder(frmDoctorType &w, int row, const char *order, Qt::Key key = Qt::Key_Return)
    {
        w.grdOrder->setRow(row);
        w.grdOrder->setCol(5);
        w.grdOrder_EnterCell();
        w.txtEntry->clear();
        QTest::keyClicks(w.txtEntry, order);
        QTest::keyClick(w.txtEntry, key);
    }
    QStringList types()
    {
        QStringList out;
        const db::Recordset rs = db().query("SELECT DocCode, DocType, DocOrder FROM Medicare.tbMedDoctors "
                                            "WHERE IDNum = '5002' ORDER BY DocCode");
        for (const db::Row &r : rs.rows())
            out << r.value(0).toString() + u'=' + r.value(1).toString() + u'/' + db::Recordset::toText(r.value(2));
        return out;
    }
};

TEST_P(DoctorOrder, OrdersTypedAreStoredWithTheirCategories)
{
    frmDoctorType &w = open();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Update Doctor Type"));
    EXPECT_EQ(w.txtPatientName->text(), QStringLiteral(" DELA CRUZ, JUAN PEREZ"));
    EXPECT_EQ(w.txtIDNum->text(), QStringLiteral(" 5002"));
    EXPECT_TRUE(w.txtAdmDate->text().startsWith(QStringLiteral(" 3/1/2024")));
    EXPECT_FALSE(w.txtDcrDate->text().isEmpty());
    ASSERT_EQ(w.grdOrder->rows(), 4);
    EXPECT_TRUE(w.grdOrder->isEnabled());
    EXPECT_EQ(w.grdOrder->textMatrix(0, 5), QStringLiteral("Order"));
    EXPECT_EQ(w.grdOrder->textMatrix(2, 0), QStringLiteral("2"));
    EXPECT_EQ(w.grdOrder->textMatrix(1, 2), QStringLiteral("SANTOS, MARIA"));
    EXPECT_EQ(w.grdOrder->colWidth(6), 50);

    // Enter on Order stores and moves to the narrow column, then column 0,
    // then back to Order.
    enterOrder(w, 1, "2");
    EXPECT_EQ(w.grdOrder->textMatrix(1, 5), QStringLiteral("2"));
    EXPECT_EQ(w.grdOrder->col(), 6);
    QTest::keyClick(w.txtEntry, Qt::Key_Return);
    EXPECT_EQ(w.grdOrder->col(), 0);
    QTest::keyClick(w.txtEntry, Qt::Key_Return);
    EXPECT_EQ(w.grdOrder->col(), 5);
    // An arrow key drops what was typed.
    enterOrder(w, 2, "1", Qt::Key_Up);
    EXPECT_EQ(w.grdOrder->textMatrix(2, 5), QString());
    EXPECT_EQ(w.grdOrder->row(), 1);
    enterOrder(w, 2, "1");
    enterOrder(w, 3, " 3"); // no order of the table: its doctor keeps its category
    w.cmdUpdate->click();
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(types(), (QStringList{"D1=S/2", "D2=P/1", "D3=A/"}));

    // The orders come back with the doctors, in order.
    frmDoctorType &again = open();
    EXPECT_EQ(again.grdOrder->textMatrix(1, 1), QStringLiteral("D2"));
    EXPECT_EQ(again.grdOrder->textMatrix(1, 5), QStringLiteral("1"));
    EXPECT_EQ(again.grdOrder->textMatrix(3, 1), QStringLiteral("D3"));
    enterOrder(again, 1, "12");
    enterOrder(again, 2, "12");
    again.cmdUpdate->click();
    EXPECT_EQ(types(), (QStringList{"D1=A4/12", "D2=A4/12", "D3=A/"})) << "orders may repeat";
}

TEST_P(DoctorOrder, RefusedApprovalSendsNothingAndAClaimWithoutDoctors)
{
    globals().isAllowUserVerification = true;
    frmDoctorType &w = open();
    enterOrder(w, 1, "4");
    ui_.expectDialog<ApprovalDialog>([](ApprovalDialog &d) {
        EXPECT_EQ(d.Remarks, QStringLiteral("Update Doctor Type"));
        d.reject();
    });
    w.cmdUpdate->click();
    ui_.verify();
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(types(), (QStringList{"D1=P/", "D2=S/", "D3=A/"}));
    ui::unloadAll();

    globals().isAllowUserVerification = false;
    frmDoctorType &none = open("7777");
    EXPECT_FALSE(none.grdOrder->isEnabled());
    EXPECT_EQ(none.grdOrder->rows(), 2);
    EXPECT_EQ(none.txtPatientName->text(), QString()) << "no admission, no visit";
    none.cmdUpdate->click();
    EXPECT_FALSE(none.isLoaded());
    EXPECT_EQ(types(), (QStringList{"D1=P/", "D2=S/", "D3=A/"}));
}

// ---------------------------------------------------------------------------

// Doctor rows as older records and imports hold them: a doctor in two roles
// whose rows an older save numbered alike, numbers that read alike but are
// stored apart ("1" and "01"), a code stored with a blank after it, a row
// stored without a number, and two rows alike in every key. The payments
// window and Update Doctor Type each write the one row the clerk acted on,
// or nothing, in words naming the doctor; no role written makes a row named
// as another.
class DoctorRowsAsStored : public DoctorDialogs {
protected:
    struct Stored {
        const char *code, *count, *role;
        double fee; // the row's fee and share: how the clerk tells the rows apart on screen
        const char *orNumber = nullptr;
    };
    void store(const std::vector<Stored> &rows)
    {
        db().execute("DELETE FROM Medicare.tbMedDoctors WHERE IDNum = '6001'");
        for (const Stored &r : rows)
            db().execute("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, doccount, DocType, actualPF, MedicarePF, "
                         "OrNumber, Payment) VALUES ('6001', ?, ?, ?, ?, ?, ?, ?)",
                         {r.code, r.count ? QVariant(r.count) : QVariant(), r.role, r.fee, r.fee,
                          r.orNumber ? QVariant(r.orNumber) : QVariant(), r.orNumber ? QVariant(r.fee) : QVariant()});
    }
    // DocCode|doccount|role|OrNumber|Payment|DocOrder, a number stored as
    // none shown as "-".
    QStringList stored()
    {
        QStringList rows = rowTexts(db(), "SELECT DocCode, COALESCE(doccount, '-'), COALESCE(DocType, ''), OrNumber, "
                                          "Payment, DocOrder FROM Medicare.tbMedDoctors WHERE IDNum = '6001'");
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    // The grid row whose Amount shows the fee.
    static int rowOfFee(const ui::ListGrid *grid, double fee)
    {
        for (int r = 1; r < grid->rows(); ++r)
            if (fmt::leadingNumber(grid->textMatrix(r, 3)) == fee || fmt::leadingNumber(grid->textMatrix(r, 2)) == fee)
                return r;
        ADD_FAILURE() << "no row of " << fee;
        return 1;
    }
    void SetUp() override
    {
        DoctorDialogs::SetUp();
        // Claim 6002 beside it, with the same doctors' rows.
        db().execute("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum) VALUES ('6002', 'H2')");
        for (const char *code : {"D1", "DA", "DC"})
            claimDoctor(db(), "6002", code, "1", "P", 700, 700);
        db().execute("INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName) VALUES "
                     "('DA', 'AQUINO', 'DINA'), ('DC', 'CHAN', 'LEO')");
    }
};

TEST_P(DoctorRowsAsStored, EachWindowWritesTheRowTheClerkActedOn)
{
    enum class Window { Payments, Order };
    struct Case {
        const char *what;
        std::vector<Stored> rows;
        Window window;
        std::vector<std::pair<double, const char *>> typed; // the row of a fee: the payment or the order typed
        const char *refusal;                                // part of the message; nullptr when stored
        QStringList after;                                  // DocCode|doccount|role|OrNumber|Payment|DocOrder
    };
    const std::vector<Stored> twoRolesAlike = {{"D1", "2", "S", 1500, "OR-1"}, {"D1", "2", "P", 700}};
    const std::vector<Stored> numbersApart = {{"DA", "1", "P", 1000}, {"DA", "01", "S", 700}};
    const std::vector<Stored> twoRoles = {{"DA", "1", "P", 1000}, {"DA", "2", "S", 700}};
    const std::vector<Stored> blankAfter = {{"D1 ", "1", "P", 900}};
    const std::vector<Stored> alike = {{"DC", "3", "P", 800}, {"DC", "3", "P", 800}};
    const std::vector<Stored> rolesUnderOne = {{"D1", "1", "S", 1500}, {"D1", "1", "P", 700}};
    const std::vector<Stored> threeUnderOne = {{"D1", "1", "S", 1500}, {"D1", "1", "P", 700}, {"D1", "1", "A", 300}};
    const std::vector<Stored> noNumber = {{"D1", nullptr, "S", 1500}, {"DA", "1", "P", 700}};
    const std::vector<Stored> noNumberTwice = {{"DC", nullptr, "P", 800}, {"DC", nullptr, "P", 600}};
    const Case cases[] = {
        {"two roles numbered alike: the physician paid", twoRolesAlike, Window::Payments, {{700, "700"}}, nullptr,
         {"D1|2|P|OR-2|700|", "D1|2|S|OR-1|1500|"}},
        {"numbers stored apart: the 01 row paid", numbersApart, Window::Payments, {{700, "700"}}, nullptr,
         {"DA|01|S|OR-2|700|", "DA|1|P|||"}},
        {"numbers stored apart: the 1 row paid", numbersApart, Window::Payments, {{1000, "1000"}}, nullptr,
         {"DA|01|S|||", "DA|1|P|OR-2|1000|"}},
        {"a code stored with a blank: paid", blankAfter, Window::Payments, {{900, "900"}}, nullptr,
         {"D1 |1|P|OR-2|900|"}},
        {"two rows alike: neither paid", alike, Window::Payments, {{800, "800"}},
         "The payment of CHAN, LEO was not saved: his stored rows on this claim cannot be told apart (row 3 as P is "
         "stored 2 times).",
         {"DC|3|P|||", "DC|3|P|||"}},
        {"a row without a number: paid", noNumber, Window::Payments, {{1500, "1500"}}, nullptr,
         {"D1|-|S|OR-2|1500|", "DA|1|P|||"}},
        {"two rows without a number alike: neither paid", noNumberTwice, Window::Payments, {{600, "600"}},
         "The payment of CHAN, LEO was not saved: his stored rows on this claim cannot be told apart (row without a "
         "number as P is stored 2 times).",
         {"DC|-|P|||", "DC|-|P|||"}},
        {"two roles: each row its order", twoRoles, Window::Order, {{1000, "1"}, {700, "2"}}, nullptr,
         {"DA|1|P|||1", "DA|2|S|||2"}},
        {"two roles: roles exchanged", twoRoles, Window::Order, {{1000, "2"}, {700, "1"}}, nullptr,
         {"DA|1|S|||2", "DA|2|P|||1"}},
        {"two roles numbered alike: each row its order", twoRolesAlike, Window::Order, {{700, "1"}, {1500, "2"}},
         nullptr, {"D1|2|P|||1", "D1|2|S|OR-1|1500|2"}},
        {"a code stored with a blank: ordered", blankAfter, Window::Order, {{900, "4"}}, nullptr,
         {"D1 |1|P2|||4"}},
        {"two rows alike: neither ordered", alike, Window::Order, {{800, "3"}},
         "DC's row 3 as P (800.00) cannot be told from another row of his on this claim; nothing was saved.",
         {"DC|3|P|||", "DC|3|P|||"}},
        {"two roles under one number: one given the other's role", rolesUnderOne, Window::Order, {{1500, "1"}},
         "D1's row 1 as S (1,500.00) cannot take the role P: his row 1 as P (700.00) holds it, and the two could not "
         "be told apart; nothing was saved.",
         {"D1|1|P|||", "D1|1|S|||"}},
        {"two roles under one number: roles exchanged", rolesUnderOne, Window::Order, {{1500, "1"}, {700, "2"}},
         nullptr, {"D1|1|P|||1", "D1|1|S|||2"}},
        {"three roles under one number: each moved on", threeUnderOne, Window::Order,
         {{1500, "3"}, {700, "2"}, {300, "1"}}, nullptr, {"D1|1|A|||3", "D1|1|P|||1", "D1|1|S|||2"}},
        {"three roles under one number: one given a role another keeps", threeUnderOne, Window::Order,
         {{700, "3"}, {300, "3"}},
         "D1's row 1 as P (700.00) cannot take the role A: his row 1 as A (300.00) holds it, and the two could not "
         "be told apart; nothing was saved.",
         {"D1|1|A|||", "D1|1|P|||", "D1|1|S|||"}},
        {"two roles under one number: both given one role", rolesUnderOne, Window::Order, {{1500, "3"}, {700, "3"}},
         "D1's row 1 as P (700.00) cannot take the role A: his row 1 as S (1,500.00) takes it too, and the two could "
         "not be told apart; nothing was saved.",
         {"D1|1|P|||", "D1|1|S|||"}},
        {"a row without a number: ordered", noNumber, Window::Order, {{1500, "1"}, {700, "2"}}, nullptr,
         {"D1|-|P|||1", "DA|1|S|||2"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        store(c.rows);
        if (c.window == Window::Payments) {
            auto &w = ui::instance<frmDoctorListPatient>();
            w.IDNumber = QStringLiteral("6001");
            w.DatePaid = QDate(2024, 3, 15);
            w.ORNumber = QStringLiteral("OR-2");
            ui::loaded<frmDoctorListPatient>();
            w.cmdAddPayment->click();
            for (const auto &[fee, payment] : c.typed) {
                w.gridDoctors->setRow(rowOfFee(w.gridDoctors, fee));
                w.gridDoctors->setCol(colPayment);
                w.gridDoctors_EnterCell();
                w.txtDocAmount->clear();
                QTest::keyClicks(w.txtDocAmount, QString::fromLatin1(payment));
                QTest::keyClick(w.txtDocAmount, Qt::Key_Return);
            }
            if (c.refusal)
                ui_.expectMessage(QString::fromLatin1(c.refusal));
            w.cmdSave->click();
        } else {
            auto &w = ui::instance<frmDoctorType>();
            w.setIdNum(QStringLiteral("6001"));
            ui::loaded<frmDoctorType>();
            for (const auto &[fee, order] : c.typed) {
                w.grdOrder->setRow(rowOfFee(w.grdOrder, fee));
                w.grdOrder->setCol(5);
                w.grdOrder_EnterCell();
                w.txtEntry->clear();
                QTest::keyClicks(w.txtEntry, QString::fromLatin1(order));
                QTest::keyClick(w.txtEntry, Qt::Key_Return);
            }
            if (c.refusal)
                ui_.expectMessage(QString::fromLatin1(c.refusal)).withStyle(ui::Buttons::OK | ui::Icon::Exclamation);
            w.cmdUpdate->click();
            EXPECT_EQ(w.isLoaded(), c.refusal != nullptr) << "refused, the window stays open";
            // Each order is on the row it was typed on, the row of that fee.
            for (const auto &[fee, order] : c.typed)
                for (const QString &stored : rowTexts(db(), "SELECT DocOrder FROM Medicare.tbMedDoctors "
                                                            "WHERE IDNum = '6001' AND actualPF = ?",
                                                      {fee}))
                    EXPECT_EQ(stored, c.refusal ? QString() : QString::fromLatin1(order)) << fee;
        }
        ui_.verify();
        EXPECT_EQ(stored(), c.after);
        EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM Medicare.tbMedDoctors WHERE IDNum = '6002' AND "
                              "(OrNumber IS NOT NULL OR DocOrder IS NOT NULL OR DocType <> 'P')"),
                  0)
            << "the claim beside it";
        ui::unloadAll();
    }
}

// ---------------------------------------------------------------------------

class DoctorServices : public DoctorDialogs {
protected:
    void SetUp() override
    {
        DoctorDialogs::SetUp();
        callers_.setRows(17);
        callers_.setCols(8);
        for (const char *code : {"D1", "D2", "D3", "D4"})
            db().execute("INSERT INTO Medicare.tbMedActualDoctor (IdNum, DoctorID) VALUES ('700B', ?)", {code});
        stored("D1", 1, "2024-03-01 00:00", 2);
        stored("D1", 2, "2024-03-04 00:00", 2);
        // Visit 701B beside it, with a date of the same doctor.
        db().execute("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum) VALUES ('701B', 'H2')");
        db().execute("INSERT INTO Medicare.tbMedActualDoctor (IdNum, DoctorID) VALUES ('701B', 'D1')");
        db().execute("INSERT INTO Medicare.tbMedicOutDischarges (IDNum, DocID, OrderNum, DateDischarges, GroupNum) "
                     "VALUES ('701B', 'D1', 1, ?, 2)",
                     {at("2024-03-01 00:00")});
    }
    void stored(const char *code, int order, const char *day, int group)
    {
        db().execute("INSERT INTO Medicare.tbMedicOutDischarges (IDNum, DocID, OrderNum, DateDischarges, GroupNum) "
                     "VALUES ('700B', ?, ?, ?, ?)",
                     {code, order, at(day), group});
    }
    // The caller's doctors grid: a code per row, from row 1.
    void callerCodes(const QStringList &codes)
    {
        for (int r = 1; r < callers_.rows(); ++r)
            callers_.setTextMatrix(r, 1, r - 1 < codes.size() ? codes[r - 1] : QString());
    }
    frmDoctorServices &open()
    {
        auto &w = ui::instance<frmDoctorServices>();
        w.IdNum = QStringLiteral("700B");
        w.GrdDoctors = &callers_;
        return ui::loaded<frmDoctorServices>();
    }
    void typeDate(frmDoctorServices &w, int k, int row, const char *text, Qt::Key key = Qt::Key_Return)
    {
        w.grdDoctor[size_t(k)]->setRow(row);
        w.grdDoctor_EnterCell(k);
        w.txtDate[size_t(k)]->clear();
        QTest::keyClicks(w.txtDate[size_t(k)], text);
        if (key != Qt::Key_unknown)
            QTest::keyClick(w.txtDate[size_t(k)], key);
    }
    QStringList storedDates(const char *code)
    {
        QStringList out;
        const db::Recordset rs = db().query("SELECT OrderNum, DateDischarges, GroupNum FROM Medicare.tbMedicOutDischarges "
                                            "WHERE IDNum = '700B' AND DocID = ? ORDER BY OrderNum",
                                            {code});
        for (const db::Row &r : rs.rows())
            out << QStringLiteral("%1:%2:%3")
                       .arg(r.value(0).toString(),
                            db::Recordset::normalise(r.value(1)).toDateTime().date().toString("MM/dd/yyyy"),
                            r.value(2).toString());
        return out;
    }
    ui::GridEntry callers_;
};

TEST_P(DoctorServices, TabsPerDoctorWithTheirStoredDates)
{
    callerCodes({"D1", "", "D2", "D9"});
    frmDoctorServices &w = open();
    EXPECT_EQ(w.doctorSlots(), (QStringList{"D1", "D2", "D9"}));
    EXPECT_TRUE(w.SSTab->isTabVisible(2));
    EXPECT_FALSE(w.SSTab->isTabVisible(3));
    EXPECT_TRUE(w.pic1->isVisibleTo(&w));
    EXPECT_EQ(w.lblDrName[0]->text(), QStringLiteral("SANTOS, MARIA"));
    EXPECT_EQ(w.lblDrName[2]->text(), QString()) << "not a computed doctor of the claim";
    EXPECT_EQ(w.cmbPatientType->currentText(), QStringLiteral("CHEMOTHERAPY"));
    ASSERT_EQ(w.grdDoctor[0]->rows(), 3);
    EXPECT_EQ(w.grdDoctor[0]->textMatrix(1, 1), QStringLiteral("03/01/2024"));
    EXPECT_EQ(w.grdDoctor[0]->textMatrix(0, 1), QStringLiteral("Date of Discharges"));
    EXPECT_EQ(w.grdDoctor[1]->rows(), 2) << "one empty date row";

    // Dates typed reach the cell at once; Enter on a date adds a row, on an
    // empty one nothing; an empty row left is removed.
    typeDate(w, 1, 1, "3/5/2024");
    EXPECT_EQ(w.grdDoctor[1]->textMatrix(1, 1), QStringLiteral("3/5/2024"));
    EXPECT_EQ(w.grdDoctor[1]->rows(), 3);
    EXPECT_EQ(w.grdDoctor[1]->row(), 2);
    QTest::keyClick(w.txtDate[1], Qt::Key_Return);
    EXPECT_EQ(w.grdDoctor[1]->rows(), 3);
    QTest::keyClick(w.txtDate[1], Qt::Key_Up);
    EXPECT_EQ(w.grdDoctor[1]->rows(), 2);
    EXPECT_EQ(w.grdDoctor[1]->row(), 1);
    typeDate(w, 1, 1, "3/5/2024");
    typeDate(w, 1, 2, "", Qt::Key_unknown);
    QTest::keyClick(w.txtDate[1], Qt::Key_Down);
    EXPECT_EQ(w.grdDoctor[1]->rows(), 3) << "the last row: no move";
    w.grdDoctor[1]->setRows(4);
    typeDate(w, 1, 3, "3/7/2024", Qt::Key_unknown);

    w.cmbPatientType->setCurrentIndex(2);
    w.cmdSave->click();
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(storedDates("D2"), (QStringList{"1:03/05/2024:3", "3:03/07/2024:3"})) << "a date keeps its row";
    EXPECT_EQ(storedDates("D1"), (QStringList{"1:03/01/2024:3", "2:03/04/2024:3"})) << "one group for every date";
}

TEST_P(DoctorServices, DeleteThenSaveLeavesNoShiftedDateBehind)
{
    callerCodes({"D1"});
    frmDoctorServices &w = open();
    w.grdDoctor[0]->setRow(1);
    w.cmdDelete[0]->click();
    EXPECT_EQ(storedDates("D1"), QStringList{"2:03/04/2024:2"}) << "gone at once";
    EXPECT_EQ(w.grdDoctor[0]->textMatrix(1, 1), QStringLiteral("03/04/2024"));
    // A row never stored deletes nothing stored.
    w.grdDoctor[0]->setRows(3);
    w.grdDoctor[0]->setTextMatrix(2, 1, QStringLiteral("3/9/2024"));
    w.grdDoctor[0]->setRow(2);
    w.cmdDelete[0]->click();
    EXPECT_EQ(storedDates("D1"), QStringList{"2:03/04/2024:2"});
    w.cmdSave->click();
    EXPECT_EQ(storedDates("D1"), QStringList{"1:03/04/2024:2"}) << "renumbered, nothing left under its old number";

    // Deleting the only row leaves an empty row.
    frmDoctorServices &again = open();
    again.grdDoctor[0]->setRow(1);
    again.cmdDelete[0]->click();
    EXPECT_EQ(again.grdDoctor[0]->rows(), 2);
    EXPECT_EQ(again.grdDoctor[0]->textMatrix(1, 1), QString());
    EXPECT_EQ(storedDates("D1"), QStringList{});
}

// A doctor the caller lists twice (in two roles) has one tab, and no date
// typed on it is lost to a second tab of his.
TEST_P(DoctorServices, ADoctorListedTwiceHasOneTabAndKeepsEveryDate)
{
    callerCodes({"D1", "D2", "D1", "D2"});
    frmDoctorServices &w = open();
    EXPECT_EQ(w.doctorSlots(), (QStringList{"D1", "D2"}));
    EXPECT_FALSE(w.SSTab->isTabVisible(2));
    w.grdDoctor[0]->setRows(4);
    typeDate(w, 0, 3, "3/6/2024", Qt::Key_unknown);
    typeDate(w, 1, 1, "3/7/2024", Qt::Key_unknown);
    w.cmdSave->click();
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(storedDates("D1"), (QStringList{"1:03/01/2024:2", "2:03/04/2024:2", "3:03/06/2024:2"}));
    EXPECT_EQ(storedDates("D2"), QStringList{"1:03/07/2024:2"});
}

// Delete removes the stored date the row shows: one stored without a
// position (an older record, an import) by its day, beside one stored under
// position 0; where the row cannot be told from another, nothing is deleted,
// the row stays and the clerk is told why.
TEST_P(DoctorServices, DeleteRemovesTheDateTheRowShowsOrSaysWhyNot)
{
    struct Case {
        const char *what;
        std::vector<std::pair<QVariant, const char *>> stored; // D3's dates: position (NULL: none), day
        const char *deleted;                                   // the date of the row deleted
        const char *refusal;                                   // nullptr when deleted
        QStringList after;                                     // D3's dates: day, sorted
    };
    const QVariant none;
    const Case cases[] = {
        {"a date without a position", {{none, "2024-03-02 00:00"}, {2, "2024-03-05 00:00"}}, "03/02/2024", nullptr,
         {"03/05/2024"}},
        {"beside one stored under 0", {{none, "2024-03-02 00:00"}, {0, "2024-03-09 00:00"}}, "03/02/2024", nullptr,
         {"03/09/2024"}},
        {"the one stored under 0", {{none, "2024-03-02 00:00"}, {0, "2024-03-09 00:00"}}, "03/09/2024", nullptr,
         {"03/02/2024"}},
        {"two alike without a position", {{none, "2024-03-02 00:00"}, {none, "2024-03-02 00:00"}}, "03/02/2024",
         "The date 03/02/2024 of LIM, ROSA is stored 2 times without a row number",
         {"03/02/2024", "03/02/2024"}},
    };
    db().execute("INSERT INTO Medicare.tbMedActualDoctor (IdNum, DoctorID) VALUES ('700B', 'D5')");
    callerCodes({"D1", "D5"});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        db().execute("DELETE FROM Medicare.tbMedicOutDischarges WHERE DocID = 'D5'");
        for (const auto &[position, day] : c.stored)
            db().execute("INSERT INTO Medicare.tbMedicOutDischarges (IDNum, DocID, OrderNum, DateDischarges, GroupNum) "
                         "VALUES ('700B', 'D5', ?, ?, 2)",
                         {position, at(day)});
        frmDoctorServices &w = open();
        ui::ListGrid *g = w.grdDoctor[1];
        int row = 0;
        for (int r = 1; r < g->rows(); ++r)
            if (g->textMatrix(r, 1) == QLatin1String(c.deleted))
                row = r;
        ASSERT_GT(row, 0);
        const int rows = g->rows();
        g->setRow(row);
        if (c.refusal)
            ui_.expectMessage(QString::fromLatin1(c.refusal)).withStyle(ui::Buttons::OK | ui::Icon::Exclamation);
        w.cmdDelete[1]->click();
        ui_.verify();
        QStringList after;
        const db::Recordset left = db().query("SELECT DateDischarges FROM Medicare.tbMedicOutDischarges WHERE DocID = 'D5'");
        for (const db::Row &r : left.rows())
            after << db::Recordset::normalise(r.value(0)).toDateTime().date().toString("MM/dd/yyyy");
        after.sort();
        EXPECT_EQ(after, c.after);
        EXPECT_EQ(g->rows(), c.refusal ? rows : rows - 1) << "the row goes only with its date";
        EXPECT_EQ(storedDates("D1").size(), 2);
        ui::unloadAll();
    }
}

TEST_P(DoctorServices, RefusalsAndLimits)
{
    callerCodes({"D1", "D2"});
    frmDoctorServices &w = open();
    typeDate(w, 1, 1, "31/31/2024", Qt::Key_unknown);
    ui_.expectMessage("The date in row 1 of REYES, JOSE: \"31/31/2024\" is not a date. Type the date as mm/dd/yyyy.");
    w.cmdSave->click();
    ui_.verify();
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(storedDates("D2"), QStringList{});

    // A year no claim holds is refused by the rule of every typed date.
    for (const char *typed : {"01/05/0024", "12/31/1994"}) {
        typeDate(w, 1, 1, typed, Qt::Key_unknown);
        ui_.expectMessage("The date in row 1 of REYES, JOSE cannot be before 01/01/1995.");
        w.cmdSave->click();
        ui_.verify();
        EXPECT_TRUE(w.isLoaded());
        EXPECT_EQ(storedDates("D2"), QStringList{}) << typed;
    }

    typeDate(w, 1, 1, "'; DELETE FROM Medicare.tbMedicOutDischarges; --", Qt::Key_unknown);
    ui_.expectMessage("is not a date");
    w.cmdSave->click();
    ui_.verify();
    EXPECT_EQ(storedDates("D1").size(), 2);

    // Row 40 adds no row.
    w.grdDoctor[1]->setRows(41);
    typeDate(w, 1, 40, "4/1/2024");
    EXPECT_EQ(w.grdDoctor[1]->rows(), 41);
    typeDate(w, 1, 39, "3/31/2024");
    EXPECT_EQ(w.grdDoctor[1]->rows(), 42);

    globals().isAllowUserVerification = true;
    ui_.expectDialog<ApprovalDialog>([](ApprovalDialog &d) {
        EXPECT_EQ(d.Remarks, QStringLiteral("Save List of Daily Discharge"));
        d.reject();
    });
    w.cmdSave->click();
    ui_.expectDialog<ApprovalDialog>([](ApprovalDialog &d) {
        EXPECT_EQ(d.Remarks, QStringLiteral("Delete List of Daily Discharge"));
        d.reject();
    });
    w.grdDoctor[0]->setRow(1);
    w.cmdDelete[0]->click();
    ui_.verify();
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(storedDates("D1").size(), 2);
}

TEST_P(DoctorServices, NineTabsAtMostAndNoDoctorAtAll)
{
    QStringList ten;
    for (int i = 1; i <= 10; ++i)
        ten << QStringLiteral("X%1").arg(i);
    callerCodes(ten);
    ui_.expectMessage("the dates of X10 cannot be listed");
    frmDoctorServices &w = open();
    ui_.verify();
    EXPECT_EQ(w.doctorSlots().size(), 9);
    EXPECT_TRUE(w.SSTab->isTabVisible(8));
    EXPECT_FALSE(w.pic1->isVisibleTo(&w)) << "the second row of tabs shows";
    ui::unloadAll();

    callerCodes({});
    frmDoctorServices &none = open();
    EXPECT_TRUE(none.SSTab->isTabVisible(0));
    EXPECT_FALSE(none.SSTab->isTabVisible(1));
    EXPECT_EQ(none.cmbPatientType->currentText(), QStringLiteral("CHEMOTHERAPY"));
    none.cmdSave->click();
    EXPECT_FALSE(none.isLoaded());
    EXPECT_EQ(storedDates("D1").size(), 2);
}

CLAIMSDESK_ON_BOTH_ENGINES(DoctorPayments);
CLAIMSDESK_ON_BOTH_ENGINES(DoctorOrder);
CLAIMSDESK_ON_BOTH_ENGINES(DoctorRowsAsStored);
// The daily discharges window says what it is in its title, closes by a
// button without saving, and takes a date typed whole as every date box
// takes it: "01112007" is 01/11/2007, shown and stored so. A Delete over
// another workstation's save of the dates since says nothing was deleted.
// (It once opened untitled with no Close, refused "01112007" as no date,
// and its refused Delete said nothing was saved.)
TEST_P(DoctorServices, TheWindowIsTitledClosesAndTakesADateTypedAsADateBoxDoes)
{
    callerCodes({"D1"});
    frmDoctorServices &w = open();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("List of Daily Discharges"));
    w.grdDoctor[0]->setRows(4);
    typeDate(w, 0, 3, "01112007");
    EXPECT_EQ(w.grdDoctor[0]->textMatrix(3, 1), QStringLiteral("01/11/2007")) << "shown as the dates are";
    typeDate(w, 0, 4, "02122007", Qt::Key_unknown);
    w.cmdSave->click();
    EXPECT_FALSE(w.isLoaded()) << "saved";
    EXPECT_EQ(storedDates("D1"),
              (QStringList{"1:03/01/2024:2", "2:03/04/2024:2", "3:01/11/2007:2", "4:02/12/2007:2"}));

    // Closed by its button: nothing typed is saved.
    frmDoctorServices &closing = open();
    typeDate(closing, 0, 1, "03022024", Qt::Key_unknown);
    closing.cmdClose->click();
    EXPECT_FALSE(closing.isLoaded());
    EXPECT_EQ(storedDates("D1"),
              (QStringList{"1:03/01/2024:2", "2:03/04/2024:2", "3:01/11/2007:2", "4:02/12/2007:2"}));

    // A Delete over another workstation's save of the claim's dates.
    frmDoctorServices &again = open();
    OtherWorkstation other(fresh());
    other.save("UPDATE Medicare.tbMedicOutDischarges SET GroupNum = 3 WHERE IDNum = '700B'");
    ui_.expectMessage(QStringLiteral("This claim was changed in another window or at another workstation after you "
                                     "opened it. Reopen the claim to see the changes; nothing was deleted."));
    again.grdDoctor[0]->setRow(1);
    again.cmdDelete[0]->click();
    ui_.verify();
    EXPECT_EQ(storedDates("D1"),
              (QStringList{"1:03/01/2024:3", "2:03/04/2024:3", "3:01/11/2007:3", "4:02/12/2007:3"}));
}

CLAIMSDESK_ON_BOTH_ENGINES(DoctorServices);

} // namespace
