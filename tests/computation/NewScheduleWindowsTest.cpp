// The New schedule's computation windows offscreen: a package picked in
// its list, a case option, a grid edit and a credit memo reach the core
// and show what it did.
#include "common/Sites.h"
#include "computation/ui/MedComputationNew.h"
#include "computation/ui/MedComputationOPNew.h"
#include "platform/components/DoctorComponent.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridEntry.h"
#include "tests/computation/ComputationFixtures.h"
#include "tests/computation/NewScheduleFixtures.h"
#include "tests/support/RecordingNavigator.h"
#include "tests/support/WidgetFinder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace cd;
using namespace cd::test;

namespace {

class NewScheduleWindows : public ComputationTest {
protected:
    void SetUp() override
    {
        ComputationTest::SetUp();
        newSchedulePackages(db());
    }
    void TearDown() override
    {
        ui::unloadAll();
        ComputationTest::TearDown();
    }
    template <class W>
    W &window(const char *id)
    {
        auto &w = ui::instance<W>();
        w.IdNum = QString::fromLatin1(id);
        w.load();
        return w;
    }
};

} // namespace

TEST_P(NewScheduleWindows, TheInPatientWindow)
{
    site(site::ZORB);
    auto &w = window<frmMedComputationNew>("1001");
    EXPECT_EQ(w.objectName(), QStringLiteral("frmMedComputationNew"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Automatic Computation (In-Patient)"));
    auto *packages = child<QComboBox>(&w, QStringLiteral("cmbpackage(0)"));
    EXPECT_EQ(packages->count(), 9);
    EXPECT_TRUE(child<QComboBox>(&w, QStringLiteral("cmbpackage(1)"))->isHidden()) << "one package row";
    EXPECT_TRUE(child<QWidget>(&w, QStringLiteral("cmdLookPackage(0)"))->isHidden());
    EXPECT_TRUE(child<QWidget>(&w, QStringLiteral("txtICDRVS(0)"))->isHidden()) << "a package has no code";
    EXPECT_EQ(child<QLineEdit>(&w, QStringLiteral("lblCase(0)"))->text(), QStringLiteral("Case Rate"));

    packages->setCurrentIndex(2);
    EXPECT_EQ(w.core()->rows[0].packageId.text, QStringLiteral("22"));
    auto *grid = child<ui::GridEntry>(&w, QStringLiteral("geCompute"));
    EXPECT_EQ(grid->textMatrix(1, 2), QStringLiteral("4250.00"));
    EXPECT_EQ(grid->textMatrix(5, 2), QStringLiteral("8500.00"));
    EXPECT_FALSE(ui::isOwnEnabled(child<QWidget>(&w, QStringLiteral("fraCompute(0)"))));

    packages->setCurrentIndex(0);
    EXPECT_TRUE(ui::isOwnEnabled(child<QWidget>(&w, QStringLiteral("fraCompute(0)"))));
    child<QRadioButton>(&w, QStringLiteral("optIntensive"))->click();
    EXPECT_EQ(w.core()->caseType, computation::CaseTypeOption::B);

    grid->setTextMatrix(2, 2, QStringLiteral("700.00"));
    w.act([] {});
    EXPECT_EQ(w.core()->geCompute.text(2, 2), QStringLiteral("700.00"));

    ui_.expectMessage(QStringLiteral("Are you sure to issue CREDIT MEMO for this patient?"), ui::Answer::Yes);
    w.core()->blnLoading = false; // the first activation has ended
    child<QCheckBox>(&w, QStringLiteral("chkCM"))->click();
    ui_.verify();
    EXPECT_EQ(w.core()->dblDrug, 700);
    EXPECT_EQ(grid->textMatrix(2, 2), QStringLiteral("0.00"));
}

// A doctor by Enter, the role menu of twenty items, Part 3 and 4 saving
// and staying open, then Save closing the window.
TEST_P(NewScheduleWindows, DoctorsRolesPrintAndSave)
{
    doctorComponents();
    db().execute(QStringLiteral("INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName) VALUES ('D1', 'Reyes', 'Ben')"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, actualPF, MedicarePF) VALUES "
                                "('1001', 'D1', 'P', 3000, 1200)"));
    RecordingNavigator nav;
    auto &w = window<frmMedComputationNew>("1001");
    child<QComboBox>(&w, QStringLiteral("cmbpackage(0)"))->setCurrentIndex(2);
    auto *grid = child<ui::GridEntry>(&w, QStringLiteral("geDoctor"));
    enterDoctorCode(grid, QStringLiteral("D1"));
    EXPECT_EQ(grid->textMatrix(1, 1), QStringLiteral("Reyes, Ben"));
    EXPECT_EQ(grid->textMatrix(1, 3), QStringLiteral("1200.00"));

    EXPECT_EQ(child<QMenu>(&w, QStringLiteral("mnuDoctors"))->actions().size(), 20);
    w.core()->dialogs.roleMenu = [] { return QStringLiteral("mnuSurgeon"); };
    emit grid->mouseDown(Qt::RightButton, Qt::NoModifier, 0, 0);
    EXPECT_EQ(grid->textMatrix(1, 4), QStringLiteral("S"));

    // Its return asks nothing of the late submission.
    w.act([&w] {
        w.core()->blnComputationInBilling = true;
        for (int r = 1; r <= 4; ++r)
            w.core()->geCompute.setText(r, 3, QStringLiteral("0.00"));
    });
    child<QPushButton>(&w, QStringLiteral("cmdPrint34"))->click();
    EXPECT_TRUE(nav.take().value(0).contains(QLatin1String("WhatReport=2")));
    EXPECT_TRUE(w.SavedEntry());
    EXPECT_TRUE(w.isLoaded()) << "Part 3 and 4 keeps the window open";
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedActualDoctor WHERE DocType = 'S'")), 1);

    child<QPushButton>(&w, QStringLiteral("cmdSave"))->click();
    EXPECT_FALSE(w.isLoaded()) << "Save closes it, without the question";
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedComputedLog")), 2);
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedLogs")), 0);
}

TEST_P(NewScheduleWindows, TheOutPatientWindow)
{
    auto &w = window<frmMedComputationOPNew>("5001B");
    EXPECT_EQ(w.objectName(), QStringLiteral("frmMedComputationOPNew"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Automatic Computation (Out-Patient)"));
    auto *packages = child<QComboBox>(&w, QStringLiteral("cmbpackage(0)"));
    EXPECT_EQ(packages->count(), 16) << "the case rates too";
    packages->setCurrentIndex(packages->findText(QStringLiteral("MATERNITY CARE")));
    auto *grid = child<ui::GridEntry>(&w, QStringLiteral("geCompute"));
    EXPECT_EQ(grid->textMatrix(1, 2), QStringLiteral("3000.00"));
    EXPECT_EQ(grid->textMatrix(4, 2), QStringLiteral("5000.00")) << "the charges, less than the share";
}

CLAIMSDESK_ON_BOTH_ENGINES(NewScheduleWindows);
