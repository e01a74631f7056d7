// Amounts typed beyond the centavo in the charges grid or a doctor's fee,
// which the entry windows show and work out to the centavo: each window's
// Save refuses them in words and writes nothing, so that what is stored
// adds up as the window showed it. On both engines.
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

const QString kDrugs = QStringLiteral("The Hospital Claim of b. Drugs & Medicines (4000.005) has more than two "
                                      "decimals: an amount is kept to the centavo; nothing was saved.");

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
         QStringLiteral("The Actual Charges of b. Drugs & Medicines (8000.125) has more than two decimals: an amount "
                        "is kept to the centavo; nothing was saved.")},
        {false, 5, Patient, "12.345",
         QStringLiteral("The Patient Claim of e. Meds bought & Lab performed outside hosp. during conf'nt (12.345) has "
                        "more than two decimals: an amount is kept to the centavo; nothing was saved.")},
        {false, 2, Hospital, "4000.010", std::nullopt},
        // Stored to four decimals as 1500.0000, which is what the window shows.
        {false, 3, Hospital, "1500.00004", std::nullopt},
        {false, 2, Hospital, "4000.01", std::nullopt},
        {false, 1, Actual, "-", std::nullopt},
        {true, 1, entry::doc::Actual, "1000.005",
         QStringLiteral("The Actual fee of Physician 1 (1000.005) has more than two decimals: an amount is kept to the "
                        "centavo; nothing was saved.")},
        {true, 2, entry::doc::Patient, "2,000.125",
         QStringLiteral("The Patient fee of Surgeon 1 (2,000.125) has more than two decimals: an amount is kept to the "
                        "centavo; nothing was saved.")},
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
         QStringLiteral("The Actual fee of Physician 1 (1000.005) has more than two decimals: an amount is kept to the "
                        "centavo; nothing was saved.")},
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
