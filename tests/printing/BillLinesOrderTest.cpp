// Bill lines of one item code print in one order on both engines: the
// statement of accounts (report 1) and the departmental ledger of the
// statement of account (report 21) order every line fully, by what the
// line shows, whatever order the bill holds them in.
#include "common/Globals.h"
#include "tests/printing/LaidOutReport.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/ReportBands.h"

#include <gtest/gtest.h>
#include <vector>

using namespace cd;

namespace {

class BillLinesOrder : public test::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        if (IsSkipped())
            return;
        printAsClerk();
        const QDateTime admitted(QDate(2024, 3, 1), QTime(8, 0)), discharged(QDate(2024, 3, 5), QTime(10, 0));
        db().execute("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, LastName, FirstName, AdmDate, dcrdate) "
                     "VALUES ('1001', 'H-1001', 'DELA CRUZ', 'JUAN', ?, ?)",
                     {admitted, discharged});
        db().execute("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES ('1001', 'H-1001', ?, ?)",
                     {admitted, discharged});
        db().execute("INSERT INTO Patient_Data.tbMaster (hospnum, LastName, FirstName) VALUES ('H-1001', 'DELA CRUZ', "
                     "'JUAN')");
        db().execute("INSERT INTO Build_File.tbcoRevenueCode (RevenueID, ItemName, PHICCategory) VALUES ('PH', "
                     "'PHARMACY', '2')");
    }

    // The bill's lines, two of one item code (quantities 7 and 9), in the
    // order given; the statement's rows built from them as the main window
    // builds them before report 1.
    void billed(const std::vector<int> &quantities)
    {
        db().execute("DELETE FROM Billing.tbBillDailyBill");
        db().call(QStringLiteral("Medic_ChargesClearTable"), {QStringLiteral("1001"), QStringLiteral("E0001")});
        db().execute("INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, ItemID, Quantity, Amount) VALUES "
                     "('1001', 'PH', 'PH00100', 1, 25)");
        for (int quantity : quantities)
            db().execute("INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, ItemID, Quantity, Amount) VALUES "
                         "('1001', 'PH', 'PH00227', ?, ?)",
                         {quantity, quantity * 51});
        db().call(QStringLiteral("Medic_ChargesPatient"), {QStringLiteral("1001"), QStringLiteral("E0001")});
    }

    // The report's items as laid out, in the order they print.
    QStringList printed(const nav::ViewerInputs &inputs)
    {
        return test::itemTexts(test::laidOutReport(db(), nav::Viewer::frmView, inputs));
    }
    // Where the first item that holds `text` prints; -1 where none does.
    static qsizetype at(const QStringList &items, const char *text)
    {
        for (qsizetype i = 0; i < items.size(); ++i)
            if (items[i].contains(QLatin1String(text)))
                return i;
        return -1;
    }
};

TEST_P(BillLinesOrder, LinesOfOneItemCodePrintInOneOrder)
{
    nav::ViewerInputs statement;
    statement.set(QStringLiteral("WhatReport"), 1)
        .set(QStringLiteral("ReportType"), 0)
        .set(QStringLiteral("IdNum"), QStringLiteral("1001"))
        .set(QStringLiteral("UserID"), QStringLiteral("E0001"));
    nav::ViewerInputs ledger;
    ledger.set(QStringLiteral("WhatReport"), 21)
        .set(QStringLiteral("ReportType"), 2)
        .set(QStringLiteral("IdNum"), QStringLiteral("1001"));
    // The bill holding the item's lines in either order.
    for (const std::vector<int> &quantities : {std::vector<int>{9, 7}, std::vector<int>{7, 9}}) {
        billed(quantities);
        for (const auto &[name, inputs] : {std::pair{"report 1", statement}, std::pair{"report 21", ledger}}) {
            SCOPED_TRACE(QStringLiteral("%1, the bill holding %2 first").arg(QLatin1String(name)).arg(quantities[0]).toStdString());
            const QStringList items = printed(inputs);
            const qsizetype seven = at(items, "357"), nine = at(items, "459"), other = at(items, "PH00100");
            ASSERT_GE(seven, 0) << items.join(u'|').toStdString();
            ASSERT_GE(nine, 0);
            ASSERT_GE(other, 0);
            EXPECT_LT(other, seven) << "by item code first";
            EXPECT_LT(seven, nine) << "then by what the line shows, the quantity 7 before 9";
        }
    }
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(BillLinesOrder);
