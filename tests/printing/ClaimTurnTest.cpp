// The writes of the prints while another workstation holds the claim: the
// batch print's counter, the claim form viewer's record of a printed page,
// the statement's footer and the charges a page builds to read each wait in
// the claim's turn (the wait is told, then the refusal) and write nothing.
// On both engines.
#include "common/ChargeWorkRows.h"
#include "printing/BatchPrint.h"
#include "printing/ClaimFormViewer.h"
#include "printing/ReportPreparation.h"
#include "printing/SoaFooter.h"
#include "tests/common/SharedFixtures.h"
#include "tests/support/HeldClaim.h"
#include "tests/support/RowTexts.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::test;

namespace {

class PrintClaimTurn : public EngineTest {};

} // namespace

TEST_P(PrintClaimTurn, ThePrintsWritesWaitInTheClaimsTurn)
{
    admission(db(), QStringLiteral("1001"), QStringLiteral("H1"), "2024-03-01 08:00", "2024-03-05 10:00");
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum) VALUES ('1001', 'H1')"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, UserID, CountPrinting) VALUES ('1001', 'E1', 0)"));
    // Charges a print built earlier for the clerk.
    db().execute(QStringLiteral("INSERT INTO Medicare.Medic_ChargesByCategory (IDNum, UserID, Position, Amount) "
                                "VALUES ('1001', 'E1', 'A', 100)"));
    const auto rows = [this] {
        return rowTexts(db(), QStringLiteral("SELECT isForm2Printed, Form2Printed, SOAFooter FROM Medicare.tbMedPatient")) +
               rowTexts(db(), QStringLiteral("SELECT CountPrinting FROM Medicare.tbMedActual")) +
               rowTexts(db(), QStringLiteral("SELECT UserID, Position FROM Medicare.Medic_ChargesByCategory"));
    };
    printing::ClaimFormViewerInputs page;
    page.IdNum = QStringLiteral("1001");
    page.Index = QStringLiteral("1");
    page.WhatReport = 1;
    const struct {
        const char *what;
        std::function<void()> write;
    } cases[] = {
        {"the batch print's counter",
         [&] {
             printing::printClaim(db(), *printing::batchRules(QStringLiteral("frmContinuousPrint")),
                                  QStringLiteral("1001"), QStringLiteral("CRUZ, ANA"), QStringLiteral("E1"));
         }},
        {"the page printed", [&] { printing::checkPrint(db(), page, true); }},
        {"the statement's footer",
         [&] {
             RecordMark footer = printing::noteSoaFooter(db(), QStringLiteral("1001"));
             printing::saveSoaFooter(db(), footer, QStringLiteral("1001"), QStringLiteral("Paid"));
         }},
        // Two prints of the claim at once would each empty the rows and
        // build them again, twice over.
        {"the charges a page reads",
         [&] { buildChargesByCategory(db(), QStringLiteral("1001"), QStringLiteral("E1")); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList before = rows();
        EXPECT_EQ(toldWhileHeld(fresh(), db(), QStringLiteral("1001"), c.write), (QStringList{"waits", "over", "refused"}));
        EXPECT_EQ(rows(), before) << "nothing written";
    }
}

CLAIMSDESK_ON_BOTH_ENGINES(PrintClaimTurn);
