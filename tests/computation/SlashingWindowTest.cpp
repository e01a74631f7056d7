// The review windows offscreen over their core: the controls each shows,
// the marks and colours of the list, a double click and the Space key, the
// close box running the closing step once (the save question of the third
// window included), and the pharmacy's entry. On both engines.
#include "common/Globals.h"
#include "common/ReviewTarget.h"
#include "computation/ui/SlashingWindows.h"
#include "platform/ui/ListGrid.h"
#include "tests/common/SharedFixtures.h"
#include "tests/computation/ReviewStandIn.h"
#include "tests/support/Clerk.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/RecordingNavigator.h"
#include "tests/support/ReviewClaim.h"
#include "tests/support/RowTexts.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/WidgetFinder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QProgressBar>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace cd;
using namespace cd::test;

namespace {

class SlashingWindowTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        logIn(fresh(), QStringLiteral("E1"));
        grantMenuRights(db(), {QStringLiteral("E1")});
        globals().gUser->Initial = QStringLiteral("AR");
        reviewClaim(db());
        reviewNeighbour(db(), neighbour_);
    }
    void TearDown() override
    {
        ui::unloadAll();
        ui_.verify();
        ProgramTest::TearDown();
    }
    template <class W>
    W &window(const char *department = nullptr)
    {
        auto &w = ui::instance<W>();
        w.setInput(QStringLiteral("IdNum"), QStringLiteral("1001"));
        w.setInput(QStringLiteral("PatientType"), QStringLiteral("INPATIENT"));
        if (department)
            w.setInput(QStringLiteral("Department"), QString::fromLatin1(department));
        w.setInput(nav::ReviewTarget::inputName(), nav::ReviewTarget::input(&grid_));
        w.load();
        return w;
    }
    static int rowOf(ui::ListGrid &g, const char *ref)
    {
        for (int r = 1; r < g.rows(); ++r)
            if (g.textMatrix(r, computation::kRefNumCol) == QLatin1String(ref))
                return r;
        return -1;
    }

    ScriptedUi ui_;
    RecordingNavigator nav_;
    ComputationStandIn grid_;
    NeighbourClaim neighbour_;
};

} // namespace

// frmSlashing: ACTIVATE, a double click and Space tag and untag a row with
// its mark, the close box writes the TOTAL row and clears the refresh box,
// once.
TEST_P(SlashingWindowTest, TheFirstWindowAndItsCloseBox)
{
    auto &w = window<frmSlashing>();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("SLASHING OF ITEMS"));
    EXPECT_EQ(child<QLabel>(&w, QStringLiteral("sbSlashing(3)"))->text(), QStringLiteral("Saving Mode..."));
    EXPECT_EQ(child<QLabel>(&w, QStringLiteral("sbSlashing(2)"))->text(), QStringLiteral("AR"));
    EXPECT_FALSE(w.cmdExit->isEnabled());
    EXPECT_TRUE(w.fraActivate->isVisibleTo(&w));
    EXPECT_FALSE(w.cmdDx->isVisibleTo(&w));
    EXPECT_FALSE(w.cmdSave->isVisibleTo(&w));
    EXPECT_FALSE(w.OptSearch[0]->isVisibleTo(&w));
    EXPECT_EQ(w.grdCompensable->rows(), 6);
    EXPECT_EQ(w.grdCompensable->colWidth(computation::kFlagCol), 0);

    w.cmdActivate->click();
    EXPECT_TRUE(w.cmdExit->isEnabled());
    EXPECT_FALSE(w.cmdActivate->isVisibleTo(&w));
    EXPECT_TRUE(w.cmdDx->isVisibleTo(&w));
    const int s1 = rowOf(*w.grdCompensable, "S1");
    w.grdCompensable->setRow(s1);
    emit w.grdCompensable->cellDblClick();
    EXPECT_EQ(w.grdCompensable->textMatrix(s1, computation::kFlagCol), QStringLiteral("1"));
    EXPECT_FALSE(w.grdCompensable->cellPicture(s1, 0).isNull());
    EXPECT_EQ(w.lblTOTAL->text(), QStringLiteral("450.50"));
    w.grdCompensable->setRow(s1);
    QTest::keyClick(w.grdCompensable, Qt::Key_Space);
    EXPECT_EQ(w.grdCompensable->textMatrix(s1, computation::kFlagCol), QStringLiteral("0"));
    EXPECT_EQ(w.lblTOTAL->text(), QStringLiteral("0.00"));

    grid_.grid.setText(1, 2, QStringLiteral("1,200.00"));
    grid_.grid.setText(2, 2, QStringLiteral("350.50"));
    EXPECT_TRUE(w.close());
    EXPECT_EQ(grid_.grid.text(5, 2), QStringLiteral("1,550.50"));
    EXPECT_EQ(grid_.calls, QStringList{"chkRecompute=0"}) << "once";
}

// The department review shows the pharmacy's rows to the pharmacy only,
// paints a tagged row, offers Print Charges to the pharmacy, and its close
// box writes nothing into the computation for the pharmacy.
TEST_P(SlashingWindowTest, TheDepartmentWindow)
{
    auto &w = window<frmSlashingNew>("PHARMA");
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Slashing of Items"));
    EXPECT_FALSE(w.cmdDx->isVisibleTo(&w));
    const int s3 = rowOf(*w.grdCompensable, "S3");
    const int s1 = rowOf(*w.grdCompensable, "S1");
    EXPECT_TRUE(w.grdCompensable->gridRowHidden(s3));
    EXPECT_FALSE(w.grdCompensable->gridRowHidden(s1));
    w.cmdActivate->click();
    EXPECT_TRUE(w.cmdPrint->isVisibleTo(&w));
    w.grdCompensable->setRow(rowOf(*w.grdCompensable, "S1"));
    emit w.grdCompensable->cellDblClick();
    const int tagged = rowOf(*w.grdCompensable, "S1");
    EXPECT_EQ(w.grdCompensable->cellBackColor(tagged, 2), QColor(0xC0, 0xFF, 0xC0));
    EXPECT_EQ(w.grdCompensable->cellBackColor(rowOf(*w.grdCompensable, "S2"), 2), QColor(Qt::white));
    w.cmdPrint->click();
    EXPECT_EQ(nav_.take(), QStringList{"frmView(WhatReport=60, IdNum=1001)"});
    EXPECT_TRUE(w.close());
    EXPECT_EQ(grid_.calls, QStringList{});
}

// frmNewSlashing: the close box asks to save an unsaved tag, once; No
// closes and still opens Save and Part 3 and 4.
TEST_P(SlashingWindowTest, TheThirdWindowAsksAtItsCloseBox)
{
    auto &w = window<frmNewSlashing>();
    EXPECT_FALSE(w.picButton->isEnabled());
    EXPECT_TRUE(w.OptSearch[0]->isChecked());
    EXPECT_FALSE(w.cmbSearch->isVisibleTo(&w));
    EXPECT_EQ(w.cmdExit->text(), QStringLiteral("Exit"));
    w.cmdActivate->click();
    EXPECT_TRUE(w.picButton->isEnabled());
    w.grdCompensable->setRow(rowOf(*w.grdCompensable, "S2"));
    emit w.grdCompensable->cellDblClick();
    ui_.expectMessage(QStringLiteral("Changes have been made! Do you want to save it?"), ui::Answer::No);
    EXPECT_TRUE(w.close());
    ui_.verify();
    EXPECT_EQ(grid_.calls, (QStringList{"cmdSave=1", "cmdPrint34=1"}));
    EXPECT_EQ(rowTexts(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.Medic_DumpCompensable WHERE isCompensable = 1")),
              QStringList{"0"});
}

// "Pharmacy's Slashing ": the claim's patient and case type at opening;
// SLASHING stores the case chosen and asks for the pharmacy's review.
TEST_P(SlashingWindowTest, ThePharmacysEntryWindow)
{
    Globals &g = globals();
    const ConnectionSource shared = []() -> db::Database & { return globals().db(); };
    g.gPatient = std::make_unique<PatientComponent>();
    g.gPatient->OpenConnection(shared);
    g.gMembershipType = std::make_unique<MembershipTypes>();
    g.gMembershipType->InitConnection(shared);
    db().execute(QStringLiteral("INSERT INTO Medicare.tbmedtype (code, Name) VALUES (1, 'Employed'), (2, 'OWWA')"));
    patient(db(), QStringLiteral("H1"), QStringLiteral("Cruz"), QStringLiteral("Ana"));
    admission(db(), QStringLiteral("1001"), QStringLiteral("H1"), "2024-03-01 08:00");
    db().call(QStringLiteral("Medic_InsertUpdatePatientCase"), {QStringLiteral("1001"), QStringLiteral("D")});

    auto &w = ui::instance<frmSlashingInfo>();
    w.IdNum = QStringLiteral("1001");
    w.load();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Pharmacy's Slashing "));
    EXPECT_EQ(child<QLabel>(&w, QStringLiteral("lblPatInfo(3)"))->text(), QStringLiteral(" 1001"));
    EXPECT_TRUE(child<QRadioButton>(&w, QStringLiteral("optD"))->isChecked());
    EXPECT_EQ(w.cmbType->count(), 2);
    EXPECT_EQ(w.cmbType->currentIndex(), 0);
    child<QRadioButton>(&w, QStringLiteral("optIntensive"))->setChecked(true);
    w.cmbType->setCurrentIndex(1);
    w.cmdSlashing->click();
    EXPECT_EQ(nav_.take(), QStringList{"frmSlashingNew(IdNum=1001, CaseType=I, MedType=2, PatientType=INPATIENT, "
                                       "Department=PHARMA, Refreshed=false, Caller=)"});
    EXPECT_EQ(rowTexts(db(), neighbour_.apart(QStringLiteral("SELECT CaseType FROM Medicare.tbMedPatientCase"))),
              QStringList{"I"});
    EXPECT_TRUE(w.isVisible() || w.isLoaded()) << "the window stays for another run";
}

CLAIMSDESK_ON_BOTH_ENGINES(SlashingWindowTest);
