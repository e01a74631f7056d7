// Amounts typed in the charges grid or a doctor's fee that the one reading
// of a typed amount refuses (beyond the centavo the entry windows show and
// work out, below zero, no amount, beyond the column): each window's Save
// refuses them in words and writes nothing, so that what is stored adds up
// as the window showed it. On both engines.
#include "common/Globals.h"
#include "entry/ChargesTab.h"
#include "entry/ClaimSave.h"
#include "entry/DoctorSlots.h"
#include "platform/num/Currency.h"
#include "platform/ui/GridEntry.h"
#include "tests/entry/EntryWindowFixture.h"
#include "tests/support/StoredRows.h"

#include <optional>

using namespace cd;
using namespace cd::test;

namespace {

const QString kDrugs = QStringLiteral("Hospital Claim of b. Drugs & Medicines: 4000.005 has more than two decimals; "
                                      "an amount is kept to the centavo. Nothing was saved.");

// Every amount cell of both grids is read by the one reading of a typed
// amount, in words naming the cell.
TEST(AmountsToTheCentavo, EveryAmountCellOfBothGridsIsRead)
{
    using entry::charges::Actual;
    using entry::charges::Hospital;
    using entry::charges::Patient;
    const entry::EntryRules &acr = entry::entryRules(entry::EntryWindow::AllCaseRates);
    const struct {
        bool fee; // a doctor's fee, else a charge
        int row, col;
        const char *typed;
        std::optional<QString> refusal;
    } cases[] = {
        {false, 2, Hospital, "4000.005", kDrugs},
        {false, 2, Actual, " 8000.125 ",
         QStringLiteral("Actual Charges of b. Drugs & Medicines: 8000.125 has more than two decimals; an amount is "
                        "kept to the centavo. Nothing was saved.")},
        {false, 5, Patient, "12.345",
         QStringLiteral("Patient Claim of e. Meds bought & Lab performed outside hosp. during conf'nt: 12.345 has "
                        "more than two decimals; an amount is kept to the centavo. Nothing was saved.")},
        {false, 2, Hospital, "4000.010", std::nullopt},
        {false, 3, Hospital, "1500.00004",
         QStringLiteral("Hospital Claim of c. Xray/Lab/Others: 1500.00004 has more than two decimals; an amount is "
                        "kept to the centavo. Nothing was saved.")},
        {false, 2, Hospital, "4000.01", std::nullopt},
        {false, 2, Hospital, "1,500.00", std::nullopt},
        {false, 1, Actual, "-5",
         QStringLiteral("Actual Charges of a. Room and Board: -5 is below zero; the amount here cannot be negative. "
                        "Nothing was saved.")},
        {false, 1, Actual, "-",
         QStringLiteral("Actual Charges of a. Room and Board: \"-\" is not an amount; type digits with at most one "
                        "decimal point, such as 1500.50. Nothing was saved.")},
        {false, 4, Patient, "10000000000000",
         QStringLiteral("Patient Claim of d. O.R. Fee: 10000000000000 is too large; an amount here is at most "
                        "9,999,999,999,999.99. Nothing was saved.")},
        {true, 1, entry::doc::Actual, "1000.005",
         QStringLiteral("Actual fee of Physician 1: 1000.005 has more than two decimals; an amount is kept to the "
                        "centavo. Nothing was saved.")},
        {true, 2, entry::doc::Patient, "2,000.125",
         QStringLiteral("Patient fee of Surgeon 1: 2,000.125 has more than two decimals; an amount is kept to the "
                        "centavo. Nothing was saved.")},
        {true, 2, entry::doc::Medicare, "1,50",
         QStringLiteral("Medicare fee of Surgeon 1: \"1,50\" is not an amount; type digits with at most one decimal "
                        "point, such as 1500.50. Nothing was saved.")},
        {true, 5, entry::doc::Medicare, "1,500.50", std::nullopt},
    };
    for (const auto &c : cases) {
        entry::ClaimFields f;
        f.geCharges = entry::Grid(7, 4);
        f.geDoctors = entry::Grid(17, 8);
        (c.fee ? f.geDoctors : f.geCharges).setTextMatrix(c.row, c.col, QLatin1String(c.typed));
        EXPECT_EQ(entry::amountsRefusal(f, acr), c.refusal) << c.typed;
    }
}

class AmountsTyped : public EntryWindow {};

// A charge (the Drugs row's Hospital Claim) and a doctor's fee typed beyond
// the centavo, in each window, on Save and on the print's save: refused in
// words, nothing written or printed and the window kept; the charge typed
// to the centavo is then saved as shown.
TEST_P(AmountsTyped, EachWindowRefusesAChargeOrAFeeBeyondTheCentavo)
{
    const struct {
        const char *what;
        ui::GridEntry *ClaimEntryWindow::*grid;
        int row, col;
        const char *value;
        QString refusal;
    } typed[] = {
        {"a charge", &ClaimEntryWindow::geCharges, 2, entry::charges::Hospital, "4000.005", kDrugs},
        {"a fee", &ClaimEntryWindow::geDoctors, 1, entry::doc::Actual, "1000.005",
         QStringLiteral("Actual fee of Physician 1: 1000.005 has more than two decimals; an amount is kept to the "
                        "centavo. Nothing was saved.")},
    };
    int n = 0;
    for (const Column column : kEveryColumn) {
        SCOPED_TRACE(columnName(column));
        const QString key = QString::number(1001 + n++);
        admission(key);
        ClaimEntryWindow &w = open(column, key);
        const StoredRows before = storedRows(db());
        for (const auto &t : typed) {
            SCOPED_TRACE(t.what);
            ui::GridEntry &grid = *(w.*t.grid);
            const QString shown = grid.textMatrix(t.row, t.col);
            grid.setTextMatrix(t.row, t.col, QLatin1String(t.value));
            for (const bool print : {false, true}) {
                ui.expectMessage(t.refusal)
                    .withTitle(QStringLiteral("MESSAGE"))
                    .withStyle(ui::Buttons::OK | ui::Icon::Exclamation);
                print ? w.cmdPrint_Click() : w.cmdSave_Click();
                ui.verify();
                EXPECT_TRUE(isOpen(column)) << "the window stays";
                EXPECT_FALSE(w.isSaved());
                EXPECT_EQ(storedChanges(before, storedRows(db())), QStringList()) << "nothing written";
                EXPECT_TRUE(navigator.take().isEmpty()) << "nothing printed";
            }
            grid.setTextMatrix(t.row, t.col, shown);
        }

        w.geCharges->setTextMatrix(2, entry::charges::Hospital, QStringLiteral("4000.01"));
        w.cmdSave_Click();
        ui.verify();
        EXPECT_FALSE(isOpen(column)) << "saved";
        EXPECT_EQ(num::Currency::fromVariant(
                      value(QStringLiteral("SELECT MedDrug FROM Medicare.tbMedClaim WHERE IDNum = '%1'").arg(key)))
                      .toDecimalText(),
                  QStringLiteral("4000.0100"));
        ui::unloadAll();
    }
}

CLAIMSDESK_ON_BOTH_ENGINES(AmountsTyped);

} // namespace
