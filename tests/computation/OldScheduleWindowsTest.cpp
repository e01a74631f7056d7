// The old schedule's computation windows offscreen: what they show of their
// core, a case option and a grid edit reaching the core, the visit's
// cataract pair, and closing without an activity row.
#include "computation/ui/MedComputation.h"
#include "computation/ui/MedComputationOP.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridEntry.h"
#include "tests/computation/ComputationFixtures.h"
#include "tests/support/WidgetFinder.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace cd;
using namespace cd::test;

namespace {

// Loads the real window widgets for a stay and a visit, clicks their options and buttons, and
// compares what the widgets show with the state of the core behind them. window() sets the claim
// number and loads the window, after which the tests find the controls by object name. The windows
// are shared instances that outlive a test body, so TearDown has to unload them.
class OldScheduleWindows : public ComputationTest {
protected:
    void SetUp() override
    {
        ComputationTest::SetUp();
        // A and B differ only in drugs and others. With 1500 charged for drugs, A stops at 1000
        // and B's 2000 leaves the charge whole, so the drugs row shows which case is in force.
        for (const auto &[category, drugs, others] : {std::tuple{"A", 1000.0, 500.0}, std::tuple{"B", 2000.0, 800.0}})
            db().execute(QStringLiteral("INSERT INTO Medicare.tbMedRates (Type, Category, RoomAndBoard, Drugs, Others, "
                                        "ORFee) VALUES ('1', ?, 300, ?, ?, 400)"),
                         {QString::fromLatin1(category), drugs, others});
    }
    void TearDown() override
    {
        // Unloaded while the fixture is still up, since the out-patient test leaves its window
        // open and the next test would otherwise meet it still loaded with the old claim.
        ui::unloadAll();
        ComputationTest::TearDown();
    }
    template <class W>
    W &window(const char *id)
    {
        auto &w = ui::instance<W>();
        // The number has to be set before load(), which fills the window from that claim.
        w.IdNum = QString::fromLatin1(id);
        w.load();
        return w;
    }
    static QStringList gridColumn(ui::GridEntry *grid, int col, int from, int to)
    {
        // Both ends are included: 1 to 5 gives five texts.
        QStringList out;
        for (int r = from; r <= to; ++r)
            out << grid->textMatrix(r, col);
        return out;
    }
};

} // namespace

TEST_P(OldScheduleWindows, TheInPatientWindow)
{
    stay("0801", "H1", "2008-06-02 08:00", "2008-06-05 10:00");
    bill("0801", {700, 1500, 450, 1000});
    auto &w = window<frmMedComputation>("0801");
    EXPECT_EQ(w.objectName(), QStringLiteral("frmMedComputation"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Automatic Computation (In-Patient)"));
    EXPECT_EQ(child<QLineEdit>(&w, QStringLiteral("txtDays"))->text(), QStringLiteral("3"));
    auto *grid = child<ui::GridEntry>(&w, QStringLiteral("geCompute"));
    EXPECT_EQ(grid->cols(), 5) << "no Refund column";
    // Room is 300 a day for 3 days, 900, so the 700 charged stands; drugs 1500 is cut to 1000,
    // others 450 is under 500, and the operating room's 1000 is cut to 400. Together 2550.
    EXPECT_EQ(gridColumn(grid, 2, 1, 5), (QStringList{"700.00", "1000.00", "450.00", "400.00", "2550.00"}))
        << "case A's ceilings, each at most the actual charge";
    EXPECT_TRUE(child<QRadioButton>(&w, QStringLiteral("optOrdinary"))->isChecked());
    for (const char *absent : {"fraCompute(5)", "cmdManual", "chkCM", "cmdRecompute"})
        EXPECT_TRUE(child<QWidget>(&w, QString::fromLatin1(absent))->isHidden()) << absent;

    child<QRadioButton>(&w, QStringLiteral("optIntensive"))->click();
    EXPECT_EQ(w.core()->caseType, computation::CaseTypeOption::B);
    EXPECT_EQ(gridColumn(grid, 2, 1, 4), (QStringList{"700.00", "1,500.00", "450.00", "400.00"}))
        << "the Actual text copied as it stands";

    // A Medicare edit lasts; the grid's refresh sets the Patient cell and
    // the totals from it.
    grid->setTextMatrix(2, 2, QStringLiteral("1200.00"));
    // The edit is made on the widget while RecomputeGrid works on the core, so act() has to carry
    // it in and the result back. Patient becomes 1500 - 1200 = 300, and the total 700 + 1200 + 450
    // + 400 = 2750.
    w.act([&w] { w.core()->RecomputeGrid(); });
    EXPECT_EQ(grid->textMatrix(2, 3), QStringLiteral("300.00"));
    EXPECT_EQ(grid->textMatrix(5, 2), QStringLiteral("2750.00"));

    // Closing asks, and writes no activity row.
    ui_.expectMessage(QStringLiteral("Are you sure to exit this window?"), ui::Answer::Yes);
    child<QPushButton>(&w, QStringLiteral("cmdCancel"))->click();
    ui_.verify();
    // The reference is still read after closing: unloading ends the window's loaded state but not
    // the object.
    EXPECT_FALSE(w.isLoaded());
    EXPECT_FALSE(w.SavedEntry());
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedLogs")), 0);
}

TEST_P(OldScheduleWindows, TheOutPatientWindowAndItsCataractPair)
{
    visitStay("0701B", "H1", "2008-06-02 09:00", "2008-06-02 11:00");
    visitBill("0701B", {1500, 450, 1000});
    auto &w = window<frmMedComputationOP>("0701B");
    EXPECT_EQ(w.objectName(), QStringLiteral("frmMedComputationOP"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Automatic Computation (Out-Patient)"));
    auto *grid = child<ui::GridEntry>(&w, QStringLiteral("geCompute"));
    EXPECT_EQ(gridColumn(grid, 0, 1, 4), (QStringList{"Drugs", "Xray/Lab/Others", "O.R.", "TOTAL:"}));
    EXPECT_EQ(gridColumn(grid, 1, 1, 3), (QStringList{"1500.00", "450.00", "1000.00"}));
    EXPECT_TRUE(child<QWidget>(&w, QStringLiteral("fraCompute(5)"))->isHidden());

    // The cataract pair is the clerk's, outside the case-rate frame: Yes
    // opens Save and Part 3 and 4 without the review, No closes them.
    auto *cataract = child<QWidget>(&w, QStringLiteral("fraCataract"));
    EXPECT_FALSE(cataract->isHidden());
    EXPECT_EQ(cataract->property("title").toString(), QStringLiteral("Cataract "));
    auto *yes = child<QRadioButton>(&w, QStringLiteral("optCataract(0)"));
    auto *no = child<QRadioButton>(&w, QStringLiteral("optCataract(1)"));
    EXPECT_EQ(yes->parentWidget(), cataract);
    EXPECT_TRUE(no->isChecked());
    // Set before the clicks, as the review button is expected to come back on with No.
    globals().settings.isAllowSlashing = true;
    yes->click();
    EXPECT_EQ(w.core()->optCataract, 0);
    EXPECT_TRUE(ui::isOwnEnabled(child<QPushButton>(&w, QStringLiteral("cmdSave"))));
    EXPECT_TRUE(ui::isOwnEnabled(child<QPushButton>(&w, QStringLiteral("cmdPrint34"))));
    EXPECT_FALSE(ui::isOwnEnabled(child<QPushButton>(&w, QStringLiteral("cmdSlashing"))));
    no->click();
    EXPECT_FALSE(ui::isOwnEnabled(child<QPushButton>(&w, QStringLiteral("cmdSave"))));
    EXPECT_TRUE(ui::isOwnEnabled(child<QPushButton>(&w, QStringLiteral("cmdSlashing"))));

    // A case option reaches the core and its ceilings the grid.
    child<QRadioButton>(&w, QStringLiteral("optIntensive"))->click();
    EXPECT_EQ(w.core()->caseType, computation::CaseTypeOption::B);
    // Only the drugs row proves the switch: case A would give 1000, while 450 and 400 come out the
    // same under both.
    EXPECT_EQ(gridColumn(grid, 2, 1, 3), (QStringList{"1500.00", "450.00", "400.00"}));
}

// Instantiates the suite; the tests above do not run without it.
CLAIMSDESK_ON_BOTH_ENGINES(OldScheduleWindows);
