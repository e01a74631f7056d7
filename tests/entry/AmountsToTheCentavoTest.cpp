// Amounts typed beyond the centavo in the charges grid or a doctor's fee,
// which the entry windows show and work out to the centavo: each window's
// Save refuses them in words and writes nothing, so that what is stored
// adds up as the window showed it. On both engines.
#include "common/Globals.h"
#include "entry/ChargesTab.h"
#include "entry/ClaimSave.h"
#include "entry/DoctorSlots.h"
#include "platform/num/Currency.h"
#include "tests/entry/EntryWindowFixture.h"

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

// Typed in the Drugs row's Hospital Claim: refused in words, nothing
// written and the window kept; typed to the centavo, stored as shown.
TEST_P(AmountsTyped, EachWindowRefusesAChargeBeyondTheCentavo)
{
    int n = 0;
    for (const Column column : kEveryColumn) {
        SCOPED_TRACE(columnName(column));
        const QString key = QString::number(1001 + n++);
        admission(key);
        ClaimEntryWindow &w = open(column, key);
        w.geCharges->setTextMatrix(2, entry::charges::Hospital, QStringLiteral("4000.005"));
        ui.expectMessage(kDrugs).withTitle(QStringLiteral("MESSAGE")).withStyle(ui::Buttons::OK | ui::Icon::Exclamation);
        w.cmdSave_Click();
        ui.verify();
        EXPECT_TRUE(isOpen(column)) << "the window stays";
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPatient WHERE IDNum = '%1'").arg(key)).toInt(),
                  0)
            << "nothing written";

        w.geCharges->setTextMatrix(2, entry::charges::Hospital, QStringLiteral("4000.01"));
        w.cmdSave_Click();
        ui.verify();
        EXPECT_FALSE(isOpen(column)) << "saved";
        EXPECT_EQ(num::Currency::fromVariant(
                      value(QStringLiteral("SELECT MedDrug FROM Medicare.tbMedClaim WHERE IDNum = '%1'").arg(key)))
                      .toDecimalText(),
                  QStringLiteral("4000.0100"));
    }
    // A doctor's fee likewise.
    admission(QStringLiteral("1005"));
    ClaimEntryWindow &w = open(Column::AllCaseRates, QStringLiteral("1005"));
    w.geDoctors->setTextMatrix(1, entry::doc::Actual, QStringLiteral("1000.005"));
    ui.expectMessage(QStringLiteral("The Actual fee of Physician 1 (1000.005) has more than two decimals"))
        .withTitle(QStringLiteral("MESSAGE"));
    w.cmdSave_Click();
    ui.verify();
    EXPECT_TRUE(isOpen(Column::AllCaseRates));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedClaimDoctor WHERE IDNum = '1005'")).toInt(), 0);
    ui::unloadAll();
}

CLAIMSDESK_ON_BOTH_ENGINES(AmountsTyped);

} // namespace
