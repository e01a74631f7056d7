// The old schedule's out-patient window (frmMedComputationOP): its opening
// of a visit before 04/05/2009, the other hospital's notice, the grid's
// totals after the Patient cells, the old ceilings without a room row and
// with the O.R. fee of the case, the anesthesiologist's fee from the
// surgeons' balance, the save through the claim record and Parts 3 and 4.
#include "common/Sites.h"
#include "computation/FeeCaps.h"
#include "computation/OldScheduleCeilings.h"
#include "platform/fmt/DateText.h"
#include "tests/computation/ComputationFixtures.h"
#include "tests/support/RecordingNavigator.h"
#include "tests/support/RowTexts.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::test;
using computation::CaseRateComputation;
using computation::CaseTypeOption;
using computation::ComputationWindow;

namespace {

// Drives the old out-patient window through its core object rather than widgets, on a database
// seeded with one short visit. The charges of 1500, 450 and 1000 become rows 1 to 3 of geCompute,
// with the totals in row 4. Column 1 holds the charge, column 2 the Medicare share, column 3 the
// patient's share and column 4 the compensable amount that the ceilings are held against. A test
// seeds any further rows first, because opening the window reads them, then edits cells, calls a
// handler and checks the cells, the tables or the recorded viewer requests.
class OldOutPatient : public ComputationTest {
protected:
    void SetUp() override
    {
        ComputationTest::SetUp();
        visitStay("0701B", "H1", "2008-06-02 09:00", "2008-06-02 11:00");
        visitBill("0701B", {1500, 450, 1000});
    }
    std::unique_ptr<CaseRateComputation> openOld(const char *id = "0701B")
    {
        return open(id, ComputationWindow::OutPatientOld);
    }
    // Adds one ceiling row of membership type 1 for a case category. An absent orFee is stored as
    // NULL rather than 0, so a category without an O.R. fee can be told from one whose fee is
    // zero.
    void rates(const char *category, double drugs, double others, std::optional<double> orFee)
    {
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedRates (Type, Category, RoomAndBoard, Drugs, Others, ORFee) "
                                    "VALUES ('1', ?, 100, ?, ?, ?)"),
                     {QString::fromLatin1(category), drugs, others, orFee ? QVariant(*orFee) : QVariant()});
    }
};

} // namespace

TEST_P(OldOutPatient, AnOldVisitOpensWithoutCaseRates)
{
    auto w = openOld();
    EXPECT_EQ(w->caption, QStringLiteral("Automatic Computation (Out-Patient)"));
    EXPECT_EQ(w->rules().window, QStringLiteral("frmMedComputationOP"));
    EXPECT_EQ(w->lblPatInfo[0], QStringLiteral(" Cruz, Ana Lim"));
    EXPECT_EQ(w->lblPatInfo[1], QStringLiteral("ACC-9"));
    EXPECT_EQ(w->lblPatInfo[2], QStringLiteral("0701B"));
    EXPECT_EQ(w->lblPatInfo[3], fmt::generalDate(QDateTime(QDate(2008, 6, 2), QTime(9, 0))));
    EXPECT_TRUE(w->lblPatInfo[4].isEmpty()) << "no age";
    // The helper's arguments are the grid, the column, then the first and last row, both included,
    // so this reads the four labels below the heading row.
    EXPECT_EQ(column(w->geCompute, 0, 1, 4), (QStringList{"Drugs", "Xray/Lab/Others", "O.R.", "TOTAL:"}));
    EXPECT_EQ(w->geCompute.cols(), 5);
    EXPECT_EQ(column(w->geCompute, 1, 1, 3), (QStringList{"1500.00", "450.00", "1000.00"}));
    EXPECT_EQ(w->caseType, CaseTypeOption::None) << "charges found: no case chosen for it";
    EXPECT_TRUE(w->enabled(QStringLiteral("cmdSave"))) << "no review: Save open";
    EXPECT_FALSE(w->enabled(QStringLiteral("chkPTB"))) << "no saved Hosp Claim answer";
    EXPECT_FALSE(w->visible(QStringLiteral("fraCompute(5)")));

    // A visit without charges starts under case A, except at WQT.
    visitStay("0702B", "H1", "2008-06-03 09:00");
    EXPECT_EQ(openOld("0702B")->caseType, CaseTypeOption::A);
    // The case is chosen while the window opens, so the site is changed first and the same visit
    // is opened anew.
    site(site::WQT);
    EXPECT_EQ(openOld("0702B")->caseType, CaseTypeOption::None);
}

TEST_P(OldOutPatient, OnlyTheOtherHospitalsNoticeLaysItOut)
{
    // An earlier paid visit near this one counts for nothing here.
    visitStay("0601B", "H1", "2008-05-20 09:00", "2008-05-20 10:00");
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, MedDrug) VALUES ('0601B', 300)"));
    {
        // This window goes out of scope before the notice is stored; the layout with the notice is
        // checked on a window opened afterwards.
        auto w = openOld();
        w->Form_Resize();
        EXPECT_EQ(w->windowHeight, 8520);
        EXPECT_FALSE(w->picture1Top);
        EXPECT_FALSE(w->picture2Top);
        EXPECT_EQ(w->controlTops.value(QStringLiteral("Frame2")), 2820);
        EXPECT_EQ(w->controlTops.value(QStringLiteral("chkPTB")), 7440);
    }
    // The notice is filed by member number, not by visit, so the visit needs a claim form carrying
    // the same number, M-1.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedForm1 (IDNum, MemberNumber) VALUES ('0701B', 'M-1')"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbPHICOtherHospital (MemberNumber, OrderNum, HospitalName) "
                                "VALUES ('M-1', 1, 'OTHER')"));
    auto w = openOld();
    w->Form_Resize();
    // Against the plain layout above, the window grows by 580 (8520 to 9100) and Frame2 moves down
    // by 540 (2820 to 3360).
    EXPECT_EQ(w->windowHeight, 9100);
    EXPECT_EQ(w->picture2Top, 2880);
    EXPECT_EQ(w->controlTops.value(QStringLiteral("Frame2")), 3360);
    EXPECT_EQ(w->controlTops.value(QStringLiteral("cmdCharges")), 8100);
}

// The grid's refresh writes the Patient cells first, then the totals of
// the cells as they now stand.
TEST_P(OldOutPatient, TheTotalsAreSummedAfterThePatientCells)
{
    auto w = openOld();
    w->geCompute.setText(1, 2, QStringLiteral("1,000.00"));
    // Column 3 starts with stale values, the full charges. Were the totals summed before the
    // Patient cells are rewritten, row 4 would show 2950.00 instead of 500.00 + 450.00 + 599.99 =
    // 1549.99.
    w->geCompute.setText(1, 3, QStringLiteral("1500.00"));
    // An empty share counts as nothing, so the patient keeps the whole 450.00 of this row.
    w->geCompute.setText(2, 2, QStringLiteral(""));
    w->geCompute.setText(2, 3, QStringLiteral("450.00"));
    w->geCompute.setText(3, 2, QStringLiteral("400.01"));
    w->geCompute.setText(3, 3, QStringLiteral("1000.00"));
    w->RecomputeGrid();
    EXPECT_EQ(column(w->geCompute, 3, 1, 3), (QStringList{"500.00", "450.00", "599.99"}));
    EXPECT_EQ(w->geCompute.text(4, 2), QStringLiteral("1400.01"));
    EXPECT_EQ(w->geCompute.text(4, 3), QStringLiteral("1549.99")) << "the rows as they add up now";
}

TEST_P(OldOutPatient, TheCeilingsOfTheCaseCappedAtTheActualCharges)
{
    rates("A", 1500, 500, 400);
    rates("B", 2500, 800, std::nullopt);
    auto w = openOld();
    // Each share is the lower of ceiling and compensable amount: for drugs 1,200.50 is under the
    // ceiling of 1500 and stands, while for the O.R. 1,000.00 is cut to the fee of 400.
    w->geCompute.setText(1, 4, QStringLiteral("1,200.50"));
    w->geCompute.setText(2, 4, QString());
    w->geCompute.setText(3, 4, QStringLiteral("1,000.00"));
    w->lblRUV = QStringLiteral(" 35"); // the O.R. fee does not follow it here
    w->caseType = CaseTypeOption::A;
    w->LoadTempAmounts(false);
    EXPECT_EQ(column(w->geCompute, 2, 1, 3), (QStringList{"1200.50", "", "400.00"}))
        << "the actual charge through the mask; nothing compensable leaves the cell empty";
    EXPECT_EQ(column(w->geCompute, 3, 1, 3), (QStringList{"299.50", "450.00", "600.00"})) << "the bill";

    // Case B's rows carry no O.R. fee, A's do: B's fee is 0.00.
    w->caseType = CaseTypeOption::B;
    w->LoadTempAmounts(false);
    EXPECT_EQ(w->geCompute.text(3, 2), QStringLiteral("0.00"));

    // After the review a row with nothing compensable has no share; the
    // Patient cells and the totals follow.
    w->caseType = CaseTypeOption::A;
    computation::oldScheduleCeilings().LoadTypeFixedAmount(*w);
    // The O.R. row is not capped again by this call: it keeps the 0.00 left by case B, although
    // case A is chosen and has a fee of 400. The patient therefore bears the full 1000.00, which
    // brings his total to 299.50 + 450.00 + 1000.00 = 1749.50.
    EXPECT_EQ(column(w->geCompute, 2, 1, 4), (QStringList{"1200.50", "0.00", "0.00", "1200.50"}));
    EXPECT_EQ(column(w->geCompute, 3, 1, 4), (QStringList{"299.50", "450.00", "1000.00", "1749.50"}));
}

// Part of the example of the caps: the anesthesiologist's fee drawn from
// the surgeons' balance, within 5,000.00 of his cell.
TEST_P(OldOutPatient, AnAnesthesiologistsFeeDrawsOnTheSurgeonsBalance)
{
    const computation::FeeCapRules &rules = computation::rulesOf(ComputationWindow::OutPatientOld).feeCaps;
    struct Row {
        const char *actual, *medicare, *role;
    };
    // Builds a doctors grid without a window: row 0 is left for the headings, and the columns from
    // 1 on are name, actual fee, Medicare share and role.
    const auto grid = [](std::initializer_list<Row> rows) {
        computation::CellGrid g(1 + static_cast<int>(rows.size()), 5);
        int r = 1;
        for (const Row &row : rows) {
            g.setText(r, 1, QStringLiteral("DOCTOR"));
            g.setText(r, 2, QString::fromLatin1(row.actual));
            g.setText(r, 3, QString::fromLatin1(row.medicare));
            g.setText(r, 4, QString::fromLatin1(row.role));
            ++r;
        }
        return g;
    };
    auto g = grid({{"10000", "0", "S"}, {"9000", "5000", "A"}, {"7000", "8000", "S"}, {"0", "", "A"}});
    // The third argument is the amount in pesos that the units come to. The balance starts at
    // 16,000: the first surgeon takes 10,000, so the anesthesiologist gets 6,000 of his 9,000 and
    // nothing is left. The second surgeon's 8000 then stays as it is, and the last row, without a
    // fee, gets 30% of 12,000, which is 3,600.
    computation::computeRUVPFCaps(g, rules, 12000, QString());
    EXPECT_EQ(column(g, 3, 1, 4), (QStringList{"10000", "6000.00", "8000", "3600.00"}))
        << "the fee at most what is left of the balance; the later surgeon above the spent balance stays; without a "
           "fee 30% of the units";
    // One centavo above 5,000.00 leaves the first cell untouched. The second row's 30% of 20,000
    // would be 6,000 and is held to 5,000.00.
    auto over = grid({{"9000", "5000.01", "A"}, {"0", "", "A"}});
    computation::computeRUVPFCaps(over, rules, 20000, QString());
    EXPECT_EQ(column(over, 3, 1, 2), (QStringList{"5000.01", "5000.00"}));
    // The All Case Rates out-patient window keeps the anesthesiologists' own pool.
    auto acr = grid({{"9000", "0", "A"}});
    computation::computeRUVPFCaps(acr, computation::rulesOf(ComputationWindow::OutPatientACR).feeCaps, 12000, QString());
    EXPECT_EQ(acr.text(1, 3), QStringLiteral("3600.00"));
}

TEST_P(OldOutPatient, TheSaveGoesThroughTheClaimRecordWithItsFlags)
{
    globals().isAllowUserVerification = true;
    site(site::TXAV);
    // Two professional fee lines that differ only in their revenue code, so the last check can
    // show that the save removes MF and leaves MD.
    for (const char *revenue : {"MF", "MD"})
        db().execute(QStringLiteral("INSERT INTO Billing.tbBillOPDailyOut (IDNum, RevenueID, ItemID, Quantity, Amount) "
                                    "VALUES ('0701B', ?, 'F', 1, 100)"),
                     {QString::fromLatin1(revenue)});
    auto w = openOld();
    w->blnComputationInBilling = true;
    for (int r = 1; r <= 3; ++r) {
        w->geCompute.setText(r, 2, QStringLiteral("100.00"));
        w->geCompute.setText(r, 3, QStringLiteral("0.00"));
    }
    // The choice at index 0 is stored as isCataract 1, the middle value of the row checked below.
    w->selectCataract(0);
    w->cmdSave_Click();
    // Asserted rather than expected, since the table checks below mean nothing if the save was
    // refused.
    ASSERT_TRUE(w->SavedEntry());
    EXPECT_EQ(rowTexts(db(), QStringLiteral("SELECT isPTB, isCataract, MedDrug FROM Medicare.tbMedActual WHERE IDNum = '0701B'")),
              QStringList{"Y|1|100"});
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedLogs")), 0);
    EXPECT_EQ(rowTexts(db(), QStringLiteral("SELECT RevenueID FROM Billing.tbBillOPDailyOut WHERE IDNum = '0701B' "
                                            "AND RevenueID IN ('MF', 'MD')")),
              QStringList{"MD"});
}

TEST_P(OldOutPatient, ThePartsReportIs61WhenDistributedAtEverySite)
{
    // Report 61 needs both this setting and the distribution mark on the visit's uncompensated
    // item inserted next; with the setting off, the request carries report 2.
    globals().settings.isAllowDistributeSlashing = true;
    db().execute(QStringLiteral("INSERT INTO Medicare.Medic_Compensable (IDNum, Position, isCompensable, isDistribute) "
                                "VALUES ('0701B', '3', 0, 1)"));
    RecordingNavigator nav;
    auto w = openOld();
    w->blnComputationInBilling = true;
    for (int r = 1; r <= 3; ++r) {
        w->geCompute.setText(r, 2, QStringLiteral("100.00"));
        w->geCompute.setText(r, 3, QStringLiteral("0.00"));
    }
    QStringList said;
    // Status texts are collected in a list because the message is cleared again once the report
    // has been requested, so the last text alone would not show it.
    w->setStatus([&said](const QString &text) { said << text; });
    w->cmdPrint34_Click();
    const QStringList requests = nav.take();
    // Stops here if no request was recorded, as the lines below index the first one.
    ASSERT_EQ(requests.size(), 1);
    EXPECT_TRUE(requests[0].contains(QStringLiteral("WhatReport=61,"))) << "distributed";
    EXPECT_TRUE(requests[0].contains(QStringLiteral("RoomID=OPD")));
    EXPECT_TRUE(said.contains(QStringLiteral("Generating Report")));
}

// Parameterized tests run only once their suite is instantiated; this line does so for both
// database engines.
CLAIMSDESK_ON_BOTH_ENGINES(OldOutPatient);
