// The New schedule's out-patient computation (frmMedComputationOPNew): its
// column of the window rules: the package list with the case rates, the
// package's share spread over the visit's three rows (nothing without its
// row, the package's own amounts at QJ), the reset at KSV, the spreads
// ending with the grid's recompute, and its save.
#include "common/Sites.h"
#include "tests/computation/ComputationFixtures.h"
#include "tests/computation/NewScheduleFixtures.h"
#include "platform/db/DbError.h"
#include "tests/support/RecordingNavigator.h"
#include "tests/support/RowTexts.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::test;
using computation::ComputationWindow;

namespace {

class NewScheduleOutPatient : public ComputationTest {
protected:
    void SetUp() override
    {
        ComputationTest::SetUp();
        newSchedulePackages(db());
        package(db(), {"30", "OUT-PATIENT PACKAGE", 1000, 200, 0, {}, {}, true, false});
        visitStay("5002B", "H1", "2024-03-13 09:00", "2024-03-13 11:00");
        visitBill("5002B", {500, 300, 200});
    }
    std::unique_ptr<computation::CaseRateComputation> openNew(const char *id = "5002B")
    {
        return open(id, ComputationWindow::OutPatientNew);
    }
    static void pick(computation::CaseRateComputation &w, const char *packageId)
    {
        w.cmbpackage_Click(0, static_cast<int>(w.rows[0].packageId.list.indexOf(QString::fromLatin1(packageId))));
    }
};

} // namespace

TEST_P(NewScheduleOutPatient, ListsAndSpreads)
{
    auto w = openNew();
    EXPECT_EQ(w->rules().window, QStringLiteral("frmMedComputationOPNew"));
    EXPECT_EQ(w->rows[0].packageId.list,
              (QStringList{"1", "11", "12", "13", "14", "15", "16", "17", "21", "22", "23", "24", "25", "26", "27", "29", "30"}))
        << "every active package, the case rates too";
    // Amount 1,000.00 less PF 200.00 over charges of 500.00, 300.00 and 200.00.
    pick(*w, "30");
    EXPECT_EQ(column(w->geCompute, 2, 1, 4), (QStringList{"400.00", "240.00", "160.00", "800.00"}));
    EXPECT_EQ(column(w->geCompute, 4, 1, 3), (QStringList{"500.00", "300.00", "200.00"})) << "the charges stay";
    EXPECT_FALSE(w->enabled(QStringLiteral("fraCompute(0)")));
    // A share above the charges: the charges themselves.
    pick(*w, "22");
    EXPECT_EQ(column(w->geCompute, 2, 1, 4), (QStringList{"500.00", "300.00", "200.00", "1000.00"}));
    // A package without its own row spreads nothing.
    w->rows[0].packageId.text = QStringLiteral("99");
    w->SplitCaseRateShare();
    EXPECT_EQ(column(w->geCompute, 2, 1, 4), (QStringList{"0.00", "0.00", "0.00", "0.00"}));

    // The manual spread of every user's rows ends with the totals.
    db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpCompensable (IDNum, UserID, RevenueID, amount) VALUES "
                                "('5002B', 'E001', 'DR', 300), ('5002B', 'E002', 'RA', 200)"));
    w->SplitManualAllocation();
    EXPECT_EQ(column(w->geCompute, 2, 1, 4), (QStringList{"250.00", "150.00", "100.00", "500.00"}));
}

// QJ: the package's own amounts into Medicare alone, room and board with
// the drugs, each within its row's charge (drugs 500.00, O.R. 200.00), the
// rest on the other rows up to their charges; KSV: the pick clears the
// insurer's columns of every row.
TEST_P(NewScheduleOutPatient, AtQJAndKSV)
{
    site(site::QJ);
    auto w = openNew();
    const QStringList actual = column(w->geCompute, 4, 1, 2);
    pick(*w, "22");
    EXPECT_TRUE(w->masksShown);
    EXPECT_EQ(column(w->geCompute, 2, 1, 4), (QStringList{"500.00", "300.00", "200.00", "1000.00"}));
    EXPECT_EQ(column(w->geCompute, 3, 1, 3), (QStringList{"0.00", "0.00", "0.00"}));
    EXPECT_EQ(column(w->geCompute, 4, 1, 2), actual) << "Actual untouched";
    // Charges of 0: nothing changes.
    for (int r = 1; r <= 3; ++r)
        w->geCompute.setText(r, 1, QStringLiteral("0.00"));
    w->rows[0].packageId.text = QStringLiteral("30");
    w->SplitCaseRateShare();
    EXPECT_EQ(column(w->geCompute, 2, 1, 3), (QStringList{"500.00", "300.00", "200.00"}));

    site(site::KSV);
    w = openNew();
    pick(*w, "30");
    EXPECT_EQ(column(w->geCompute, 2, 1, 3), (QStringList{"0.00", "0.00", "0.00"}));
    EXPECT_EQ(column(w->geCompute, 3, 1, 3), (QStringList{"500.00", "300.00", "200.00"}));
    EXPECT_TRUE(w->enabled(QStringLiteral("cmdManual")));
    EXPECT_FALSE(w->enabled(QStringLiteral("cmdSave")));
}

// The save writes the package alone with the flags and no activity row;
// the O.R. charge is read by its leading number.
TEST_P(NewScheduleOutPatient, Save)
{
    auto w = openNew();
    pick(*w, "30");
    for (int r = 1; r <= 3; ++r)
        w->geCompute.setText(r, 3, QStringLiteral("0.00"));
    w->geCompute.setText(3, 1, QStringLiteral("200.00 (billed)"));
    w->setCheck(w->chkLate, false);
    w->cmdSave_Click();
    ASSERT_TRUE(w->SavedEntry());
    EXPECT_EQ(rowTexts(globals().db(), QStringLiteral("SELECT isPTB, PackageID, MedDrug, MedOthers, MedOR FROM "
                                                      "Medicare.tbMedActual WHERE IDNum = '5002B'")),
              QStringList{"Y|30|400|240|160"});
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedLogs WHERE IDNum = '5002B'")), 0);
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedComputedLog WHERE IDNum = '5002B'")), 1);
}

// The commands: KSV's Manual Allocation of the picked package, refused for
// a visit not on file; Distribute saving and staying open; the keys, each
// while its button is on; Close; never an activity row.
TEST_P(NewScheduleOutPatient, Commands)
{
    RecordingNavigator nav;
    site(site::KSV);
    db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpCompensable (IDNum, UserID, RevenueID, amount) VALUES "
                                "('5002B', 'E001', 'DR', 300), ('5002B', 'E002', 'LB', 200)"));
    auto w = openNew();
    pick(*w, "30");
    ui_.expectMessage(QStringLiteral("Patient's bill was closed last"));
    w->cmdManual_Click();
    ui_.verify();
    EXPECT_EQ(nav.take(), QStringList{"frmManualComputation(PackageID=30, PackageAmount=800, Package=OUT-PATIENT PACKAGE, "
                                      "PatientType=OUTPATIENT, IdNum=5002B)"});
    EXPECT_EQ(column(w->geCompute, 2, 1, 4), (QStringList{"250.00", "150.00", "100.00", "500.00"}))
        << "every user's rows, re-totalled";
    EXPECT_TRUE(w->enabled(QStringLiteral("cmdSave")));
    EXPECT_TRUE(w->enabled(QStringLiteral("cmdPrint34")));
    db().execute(QStringLiteral("DELETE FROM Patient_Data.tbOutPatient WHERE IDNum = '5002B'"));
    EXPECT_THROW(w->cmdManual_Click(), db::DbError) << "the visit not on file: no allocation";
    EXPECT_TRUE(nav.take().isEmpty());
    visitStay("5002B", "H1", "2024-03-13 09:00", "2024-03-13 11:00");
    site("");

    w = openNew();
    pick(*w, "30");
    for (int r = 1; r <= 3; ++r)
        w->geCompute.setText(r, 3, QStringLiteral("0.00"));
    ui_.expectMessage(QStringLiteral("Patient's bill was closed last"));
    w->cmdDistribute_Click();
    ui_.verify();
    EXPECT_EQ(nav.take(), QStringList{"frmPHICAmountNew(IdNum=5002B)"});
    EXPECT_TRUE(w->SavedEntry());
    EXPECT_FALSE(w->closeRequested);

    w->enable(QStringLiteral("cmdSave"), false);
    w->enable(QStringLiteral("cmdPrint34"));
    w->enable(QStringLiteral("cmdSlashing"));
    w->show(QStringLiteral("cmdSlashing"), false);
    w->keyDown(Qt::Key_F2);
    w->keyDown(Qt::Key_F4);
    w->keyDown(Qt::Key_F1);
    ui_.verify();
    const QStringList requests = nav.take();
    ASSERT_EQ(requests.size(), 1) << "F2 with Save off and F4 without the review do nothing";
    EXPECT_TRUE(requests[0].contains(QLatin1String("WhatReport=73"))) << requests[0].toStdString();
    w->keyDown(Qt::Key_F3);
    EXPECT_TRUE(w->closeRequested);
    EXPECT_TRUE(w->queryUnload()) << "no question once saved";
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedLogs")), 0);
}

CLAIMSDESK_ON_BOTH_ENGINES(NewScheduleOutPatient);
