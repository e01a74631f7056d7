// Opening the old schedule's in-patient computation (frmMedComputation): an
// admission before 04/05/2009 without case rates, its banner, days and
// charges, the notices' layouts, a failing step, the grid's refresh and
// the window's keys.
#include "computation/OldScheduleCeilings.h"
#include "platform/fmt/DateText.h"
#include "tests/computation/ComputationFixtures.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::test;
using computation::CaseRateComputation;
using computation::CaseTypeOption;
using computation::ComputationWindow;

namespace {

// The fixture behind these tests: claim 0801 of patient H1, a June 2008 stay with four charges.
// Settings and rows are read as the window opens, so a test has to change them before it calls
// openOld.
class OldInPatientLoad : public ComputationTest {
protected:
    void SetUp() override
    {
        // The base goes first: the stay and bill below write to its database, and patient H1 is
        // not inserted here.
        ComputationTest::SetUp();
        // 2 June 08:00 to 6 June 10:00 shows as 4 days; the two hours over do not add a fifth.
        stay("0801", "H1", "2008-06-02 08:00", "2008-06-06 10:00");
        // The amounts become rows 1 to 4 of the charges grid, and their sum, 3650.00, its row 5.
        bill("0801", {700, 1500, 450, 1000});
    }
    // The caller owns the window, so it is gone at the end of the caller's scope.
    std::unique_ptr<CaseRateComputation> openOld(const char *id = "0801")
    {
        return open(id, ComputationWindow::InPatientOld);
    }
    // A paid admission of the patient's, before this one.
    void paidStay(const char *id, const char *adm, const char *dcr)
    {
        stay(id, "H1", adm, dcr);
        // The stay alone would be a mere admission; this row, with its room and board, is what
        // makes it a paid one.
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard) VALUES (?, 300)"),
                     {QString::fromLatin1(id)});
    }
};

} // namespace

TEST_P(OldInPatientLoad, AnOldAdmissionShowsItsBannerDaysAndChargesWithoutCaseRates)
{
    auto w = openOld();
    EXPECT_EQ(w->caption, QStringLiteral("Automatic Computation (In-Patient)"));
    EXPECT_EQ(w->rules().window, QStringLiteral("frmMedComputation"));
    EXPECT_EQ(w->lblPatInfo[0], QStringLiteral(" Cruz, Ana Lim"));
    EXPECT_EQ(w->lblPatInfo[1], QStringLiteral(" ") + fmt::generalDate(QDateTime(QDate(2008, 6, 2), QTime(8, 0))))
        << "the general date form, which the notices' count reads back";
    // Only the date is compared here, so the form of the discharge time is left open.
    EXPECT_TRUE(w->lblPatInfo[2].startsWith(QStringLiteral(" 6/6/2008")));
    EXPECT_EQ(w->lblPatInfo[3], QStringLiteral(" 0801"));
    EXPECT_EQ(w->lblPatInfo[4], QStringLiteral(" ACC-1"));
    EXPECT_TRUE(w->lblPatInfo[5].isEmpty()) << "no age";
    EXPECT_EQ(w->strHospNum, QStringLiteral("H1"));
    EXPECT_EQ(w->txtDays, QStringLiteral("4"));
    EXPECT_EQ(w->geCompute.cols(), 5) << "no Refund column";
    EXPECT_EQ(w->geCompute.formatString, QStringLiteral("<Category |>Actual HB |>Medicare |>Patient |>Actual"));
    // Cells are compared as text, so the format counts: the Actual HB column has no thousands
    // separator, while the Actual column has one for the same amounts.
    EXPECT_EQ(column(w->geCompute, 1), (QStringList{"700.00", "1500.00", "450.00", "1000.00", "3650.00"}));
    EXPECT_EQ(column(w->geCompute, 4), (QStringList{"700.00", "1,500.00", "450.00", "1,000.00", "3,650.00"}));
    EXPECT_EQ(w->caseType, CaseTypeOption::A);
    // No case rates: their frame, the credit memo, the HBPS and the
    // recompute are not the window's; without the review Save and Part 3
    // and 4 are open, Slashing and Distribute hidden.
    for (const char *absent : {"fraCompute(5)", "chkCM", "cmdRecompute", "cmdHBPS", "fraCompute(4)"})
        EXPECT_FALSE(w->visible(QString::fromLatin1(absent))) << absent;
    EXPECT_EQ(w->rows[0].packageId.text, QStringLiteral("1"));
    EXPECT_TRUE(w->enabled(QStringLiteral("cmdSave")));
    EXPECT_TRUE(w->enabled(QStringLiteral("cmdPrint34")));
    EXPECT_FALSE(w->visible(QStringLiteral("cmdSlashing")));
    EXPECT_FALSE(w->visible(QStringLiteral("cmdDistribute")));
    EXPECT_EQ(w->optPTB, 1);
    EXPECT_FALSE(w->chkMaximize);
    EXPECT_EQ(w->geDoctor.cols(), 6) << "the hidden own-fee column from the start";
}

TEST_P(OldInPatientLoad, TheButtonsOfTheReviewStartClosed)
{
    // Both settings must stand before the opening, which decides the buttons. Without them the
    // same claim opens with Save enabled, as the test above shows.
    globals().settings.isAllowSlashing = true;
    globals().settings.SlashingForm = QStringLiteral("1");
    auto w = openOld();
    EXPECT_FALSE(w->enabled(QStringLiteral("cmdSave"))) << "opened by a review only";
    EXPECT_FALSE(w->enabled(QStringLiteral("cmdPrint34")));
    EXPECT_FALSE(w->enabled(QStringLiteral("cmdDistribute")));
    EXPECT_TRUE(w->enabled(QStringLiteral("cmdSlashing"))) << "the case type chosen opens it";
    EXPECT_TRUE(w->visible(QStringLiteral("chkRecompute")));
}

TEST_P(OldInPatientLoad, TheNoticesLayTheWindowOut)
{
    {
        // Each block drops its window before the rows change, so the next one loads the new data.
        auto w = openOld();
        w->Form_Resize();
        EXPECT_EQ(w->windowHeight, 8565) << "no notice";
        EXPECT_FALSE(w->picture1Top);
        EXPECT_FALSE(w->picture2Top);
        EXPECT_EQ(w->controlTops.value(QStringLiteral("Frame2")), 2820);
        EXPECT_FALSE(w->benefitsRows);
    }
    // An earlier paid admission in the year, within 90 days: the 90-day notice.
    paidStay("0802", "2008-04-01 08:00", "2008-04-03 08:00");
    {
        // From the discharge on 3 April to the admission on 2 June is 60 days, inside the 90.
        auto w = openOld();
        w->Form_Resize();
        // The notice makes the window 660 taller (8565 to 9225) and moves Frame2 down by 570 (2820
        // to 3390).
        EXPECT_EQ(w->windowHeight, 9225);
        EXPECT_EQ(w->picture1Top, 2880);
        EXPECT_FALSE(w->picture2Top);
        EXPECT_EQ(w->controlTops.value(QStringLiteral("Frame2")), 3390);
        EXPECT_EQ(w->controlTops.value(QStringLiteral("chkPackage")), 7950);
        EXPECT_FALSE(w->benefitsRows) << "the old window lists no benefits";
    }
    // Farther than 90 days: no notice.
    db().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET AdmDate = ?, DcrDate = ? WHERE IDNum = '0802'"),
                 {QDateTime(QDate(2008, 1, 10), QTime(8, 0)), QDateTime(QDate(2008, 1, 12), QTime(8, 0))});
    {
        // The earlier discharge is now 12 January, 142 days before 2 June: same year, but too far
        // back.
        auto w = openOld();
        w->Form_Resize();
        EXPECT_EQ(w->windowHeight, 8565);
        EXPECT_FALSE(w->picture1Top);
    }
    // An admission of another year counts for nothing, nor does a later one
    // or the claim's own.
    db().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET AdmDate = ?, DcrDate = ? WHERE IDNum = '0802'"),
                 {QDateTime(QDate(2007, 12, 20), QTime(8, 0)), QDateTime(QDate(2007, 12, 22), QTime(8, 0))});
    // The same moment as the admission of 0801 in SetUp.
    const QDateTime admitted(QDate(2008, 6, 2), QTime(8, 0));
    EXPECT_EQ(computation::admissionsBeforeInYear(db(), QStringLiteral("H1"), QStringLiteral("0801"), admitted), 0);
    paidStay("0803", "2008-09-01 08:00", "2008-09-03 08:00");
    EXPECT_EQ(computation::admissionsBeforeInYear(db(), QStringLiteral("H1"), QStringLiteral("0801"), admitted), 0);
    paidStay("0804", "2008-02-01 08:00", "2008-02-03 08:00");
    // The February stay ended 120 days before the admission and still counts: this count goes by
    // the calendar year, not by the 90 days of the notice. The stays of December 2007 and
    // September 2008 stay out of it.
    EXPECT_EQ(computation::admissionsBeforeInYear(db(), QStringLiteral("H1"), QStringLiteral("0801"), admitted), 1);
}

TEST_P(OldInPatientLoad, AFailingStepShowsItsErrorAndClosesTheWindow)
{
    // The membership types cannot be read.
    globals().gMembershipType = std::make_unique<MembershipTypes>();
    // Expected before the opening, because the message appears while the window loads.
    ui_.expectMessage(QStringLiteral("ERROR : The component is not connected")).withTitle(QStringLiteral("Message"));
    auto w = openOld();
    ui_.verify();
    // The opening still returns a window after the failure; it is the flag that asks for the
    // closing.
    EXPECT_TRUE(w->closeRequested);
    EXPECT_TRUE(w->blnNoExitPrompt) << "closed without the exit question";
    EXPECT_TRUE(w->queryUnload());

    // The All Case Rates window opens with what it loaded.
    ui_.expectMessage(QStringLiteral("ERROR : "));
    // The unconnected membership types are still in place, so this opening meets them too, yet
    // does not ask to close.
    EXPECT_FALSE(open("1001")->closeRequested);
}

TEST_P(OldInPatientLoad, TheGridsRefreshSetsPatientThenTotals)
{
    auto w = openOld();
    // Patient is Actual HB less Medicare. In the last row 1000.004 counts as 1000.00 and 400.005
    // as 400.00, which leaves 600.00.
    struct Case {
        const char *actualHB, *medicare, *actual, *patient;
    };
    // Amounts to the cent first; a thousands separator read; empty is 0.
    const Case cases[] = {
        {"700.00", "650.50", "700.00", "49.50"},
        {"1500.00", "1,000.00", "1,500.00", "500.00"},
        {"450.00", "", "", "450.00"},
        {"1000.004", "400.005", "1000", "600.00"},
    };
    // Row 0 holds the headings, so grid row r takes cases[r - 1]. Column 3 is not typed in, as the
    // refresh has to fill it.
    for (int r = 1; r <= 4; ++r) {
        const Case &c = cases[r - 1];
        w->geCompute.setText(r, 1, QString::fromLatin1(c.actualHB));
        w->geCompute.setText(r, 2, QString::fromLatin1(c.medicare));
        w->geCompute.setText(r, 4, QString::fromLatin1(c.actual));
    }
    w->RecomputeGrid();
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(w->geCompute.text(r, 3), QString::fromLatin1(cases[r - 1].patient)) << r;
    // 650.50 + 1000.00 + 0 + 400.00: the total adds the rounded cents and takes the empty cell as
    // 0.
    EXPECT_EQ(w->geCompute.text(5, 2), QStringLiteral("2050.50"));
    EXPECT_EQ(w->geCompute.text(5, 3), QStringLiteral("1599.50"));
    // 700 + 1500 + 0 + 1000. Of the three totals only this one is written with a thousands
    // separator.
    EXPECT_EQ(w->geCompute.text(5, 4), QStringLiteral("3,200.00"));

    // A cell that holds no amount stops the refresh.
    w->geCompute.setText(2, 2, QStringLiteral("abc"));
    // This comes last, since what the grid holds after the throw is not checked.
    EXPECT_THROW(w->RecomputeGrid(), std::exception);
}

TEST_P(OldInPatientLoad, OnlyEscActsAndCloseWritesNoActivityRow)
{
    auto w = openOld();
    for (int key : {int(Qt::Key_F1), int(Qt::Key_F2), int(Qt::Key_F3), int(Qt::Key_F4)}) {
        w->keyDown(key);
        EXPECT_FALSE(w->closeRequested) << key;
    }
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedActual WHERE IDNum = '0801'")).toInt(), 0)
        << "F2 saved nothing";
    w->keyDown(Qt::Key_Escape);
    EXPECT_TRUE(w->closeRequested);
    // Esc has already set the flag; unless it is cleared, the check below would pass even if
    // Cancel did nothing.
    w->closeRequested = false;
    w->cmdCancel_Click();
    EXPECT_TRUE(w->closeRequested);
    // Checked after both ways of closing, so neither may have written a row.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedLogs")).toInt(), 0);
}

// TEST_P only defines the tests; without this instantiation none of them would run.
CLAIMSDESK_ON_BOTH_ENGINES(OldInPatientLoad);
