// The waiver's receipt on both engines: a confinement's receipts under its
// account, a visit's lines paid at the cashier grouped by receipt with the
// names of their items, and the kinds that do not fit the claim.
#include "platform/db/Database.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace cd;

namespace {

// Fixture whose rows cover the ways a receipt is found; waiver() flattens the answer into text
// lines, so a case compares content, grouping and row order in one go.
class WaiverReceipts : public test::EngineTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the inserts below already use db().
        EngineTest::SetUp();
        // Receipts hang on the account, not on the stay's key, so 1002 with its NULL account finds
        // none. The admission date comes back as Confinement.
        db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, AccountNum, AdmDate) VALUES "
                                    "('1001', 'A1', ?), ('1002', NULL, ?)"),
                     {QDateTime(QDate(2024, 3, 1), QTime(8, 0)), QDateTime(QDate(2024, 3, 2), QTime(9, 0))});
        // OR-2 lies in two rows that must come back as one, 100.5 + 20 = 120.5, and after OR-1
        // though written before it. OR-9 is under an account no patient here has.
        db().execute(QStringLiteral("INSERT INTO Billing.tbCashORMaster (RefNum, IDNum, RevenueID, Amount) VALUES "
                                    "('OR-2', 'A1', 'PY', 100.5), ('OR-1', 'A1', 'PY', 50), ('OR-2', 'A1', 'PY', 20), "
                                    "('OR-9', 'A9', 'PY', 70)"));
        // A NULL flag counts as not set: 2002B is still found as CA, and 2003B, with 0 and NULL,
        // as OPD.
        db().execute(QStringLiteral("INSERT INTO Patient_Data.tbOutPatient (IDNum, IsChemo, IsHemodialysis) VALUES "
                                    "('2001B', 1, 0), ('2002B', NULL, 1), ('2003B', 0, NULL)"));
        db().execute(QStringLiteral("INSERT INTO Build_File.tbcoChargeItem (ListName, ItemID, Description) VALUES "
                                    "('Drugs', 'CH1', 'CISPLATIN 50MG'), ('Laboratory', 'LAB1', 'CBC')"));
        // A null ref is bound as SQL NULL, which marks a line without a receipt.
        const auto line = [this](const char *key, const char *item, const char *ref, QDate day, double amount) {
            db().execute(QStringLiteral("INSERT INTO Billing.tbBillOPDailyOut (IDNum, RevenueID, ItemID, RefNum, "
                                        "TransDate, Amount) VALUES (?, 'X', ?, ?, ?, ?)"),
                         {QString::fromLatin1(key), QString::fromLatin1(item),
                          ref ? QVariant(QString::fromLatin1(ref)) : QVariant(), QDateTime(day, QTime(10, 0)), amount});
        };
        line("2001B", "LAB1", "R-12", QDate(2009, 1, 12), 300);
        // R-5 adds up to 1500.25 + 250 + 100 = 1850.25 and names CH1 once for its two lines. It is
        // expected before R-12, which agrees with the dates, not with the order of writing or of
        // the text.
        line("2001B", "CH1", "R-5", QDate(2009, 1, 5), 1500.25);
        line("2001B", "LAB1", "R-5", QDate(2009, 1, 5), 250);
        line("2001B", "CH1", "R-5", QDate(2009, 1, 5), 100);
        line("2001B", "CH1", nullptr, QDate(2009, 1, 19), 999); // not paid yet
        line("2002B", "HD", "R-7", QDate(2009, 2, 7), 2600);
        line("2003B", "LAB1", "R-8", QDate(2009, 3, 8), 80);
    }
    // An empty answer gives an empty list, which is what the cases that do not fit expect.
    QStringList waiver(const char *key, const char *kind)
    {
        QStringList rows;
        // The fallback text keeps a missing ExamName apart from an empty one.
        for (db::Recordset rs = db().call(QStringLiteral("Medicare..MedicRep_Waiver"),
                                          {QString::fromLatin1(key), QString::fromLatin1(kind)});
             !rs.eof(); rs.moveNext())
            rows << QStringLiteral("%1|%2|%3|%4")
                        .arg(rs.text(QStringLiteral("RefNum")))
                        .arg(rs.number(QStringLiteral("Amount")))
                        .arg(rs.text(QStringLiteral("ExamName"), QStringLiteral("<null>")))
                        .arg(rs.dateTime(QStringLiteral("Confinement")).toString(QStringLiteral("MM/dd/yyyy")));
        return rows;
    }
};

TEST_P(WaiverReceipts, EachKindFindsTheReceiptsOfItsStay)
{
    const struct {
        const char *key, *kind;
        QStringList rows;
    } cases[] = {
        {"1001", "CO", {"OR-1|50|<null>|03/01/2024", "OR-2|120.5|<null>|03/01/2024"}},
        {" 1001 ", "co", {"OR-1|50|<null>|03/01/2024", "OR-2|120.5|<null>|03/01/2024"}},
        {"1002", "CO", {}}, // no account: nothing paid under it
        {"2001B", "CH", {"R-5|1850.25|CISPLATIN 50MG, CBC|01/05/2009", "R-12|300|CBC|01/12/2009"}},
        {"2002B", "CA", {"R-7|2600|HD|02/07/2009"}}, // an item without a name shows its code
        {"2003B", "OPD", {"R-8|80|CBC|03/08/2009"}},
        // A kind that is not the stay's, a stay of another kind, a direct
        // filing, a kind unknown.
        {"2001B", "CA", {}},
        {"2001B", "OPD", {}},
        {"2002B", "CH", {}},
        {"2001B", "CO", {}},
        {"1001", "CH", {}},
        {"12D", "CO", {}},
        {"1001", "XX", {}},
        {"9999B", "OPD", {}},
    };
    // EXPECT_EQ lets the remaining cases run after a failure, so the key and kind are printed to
    // tell which one failed.
    for (const auto &c : cases)
        EXPECT_EQ(waiver(c.key, c.kind), c.rows) << c.key << " " << c.kind;
}

} // namespace

// A TEST_P suite runs only once instantiated; without this line the cases above would run on
// neither engine.
CLAIMSDESK_ON_BOTH_ENGINES(WaiverReceipts);
