// What the computation windows' save and the windows over a claim's items
// (the distribution of the insurer's share, the compensable-item review)
// write lies within what each unit of work measured, on the demo hospital's
// claims, on both engines: one row per save or command, the whole database
// compared around it.
#include "common/Globals.h"
#include "common/HospitalSettings.h"
#include "computation/CaseRateComputation.h"
#include "computation/ComputeGrid.h"
#include "computation/PhicDistribution.h"
#include "computation/Review.h"
#include "platform/fmt/Format.h"
#include "tests/support/DemoProgramTest.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/WritesWithin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace cd;
using namespace cd::test;
using computation::CaseRateComputation;
using computation::ComputationWindow;

namespace {

class ComputationWritesWithin : public DemoProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        startOnDemo();
    }
    void TearDown() override
    {
        ui_.verify();
        ProgramTest::TearDown();
    }
    // The first computed admission of the period (after `after`), its
    // account opened for an adjustment.
    QString computedAdmission(const QDateTime &from, const QDateTime &until, const QString &after = QStringLiteral(""))
    {
        const QString key =
            db().scalar(QStringLiteral("SELECT MIN(s.IDNum) FROM Patient_Data.tbPatient s JOIN Medicare.tbMedActual a "
                                       "ON a.IDNum = s.IDNum WHERE s.AdmDate >= ? AND s.AdmDate < ? AND a.isPTB = 'Y' "
                                       "AND s.IDNum > ? AND EXISTS (SELECT 1 FROM Billing.tbBillDailyBill b "
                                       "WHERE b.IDNum = s.IDNum AND b.Amount > 0)"),
                         {from, until, after})
                .toString();
        db().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET isAdjust = 1 WHERE IDNum = ?"), {key});
        return key;
    }
    std::unique_ptr<CaseRateComputation> open(const QString &key, ComputationWindow which)
    {
        auto w = std::make_unique<CaseRateComputation>(globals().db(), which);
        w->IdNum = key;
        w->Form_Load();
        return w;
    }

    ScriptedUi ui_;
};

} // namespace

// What the computation's save and the windows over its items write lies
// within what each unit measured, on the demo hospital's claims: one row
// per save or command, the whole database compared around it.
TEST_P(ComputationWritesWithin, EachSaveWritesWithinWhatItMeasured)
{
    const QString newSchedule =
        computedAdmission(QDateTime(QDate(2009, 4, 5), QTime(0, 0)), globals().settings.ACRFormsImplementationDate);
    const QString reviewed = computedAdmission(QDateTime(QDate(2009, 4, 5), QTime(0, 0)),
                                               globals().settings.ACRFormsImplementationDate, newSchedule);
    const QString oldSchedule =
        computedAdmission(QDateTime(QDate(1990, 1, 1), QTime(0, 0)), QDateTime(QDate(2009, 4, 5), QTime(0, 0)));
    const QString distributed =
        db().scalar(QStringLiteral("SELECT MIN(IDNum) FROM Medicare.Medic_Compensable WHERE isDistribute = 1")).toString();
    ASSERT_FALSE(newSchedule.isEmpty() || reviewed.isEmpty() || oldSchedule.isEmpty() || distributed.isEmpty());
    // Half of the first charge row typed as the insurer's share, saved.
    const auto typeAndSave = [this](const QString &key, ComputationWindow which) {
        auto w = open(key, which);
        const double half = std::floor(fmt::leadingNumber(w->geCompute.text(1, computation::kActualCol)) / 2);
        w->geCompute.row = 1;
        w->geCompute.col = computation::kMedicareCol;
        w->geCompute.setText(1, computation::kMedicareCol, QString::number(half));
        w->geCompute_CellChanged();
        w->geCompute_Validate();
        w->cmdSave_Click();
        ui_.verify();
        EXPECT_TRUE(w->SavedEntry());
    };
    const struct {
        const char *name;
        std::function<void()> run;
    } rows[] = {
        {"the computation's save, New schedule", [&] { typeAndSave(newSchedule, ComputationWindow::InPatientNew); }},
        {"the computation's save, old schedule", [&] { typeAndSave(oldSchedule, ComputationWindow::InPatientOld); }},
        {"the distribution's save",
         [&] {
             computation::PhicDistribution w(globals().db(), computation::DistributionWindow::PHICAmountNew);
             w.IdNum = distributed;
             w.Form_Load();
             w.cmdDistribute_Click();
             ui_.expectMessage(QStringLiteral("Do you want to exit?"), ui::Answer::Yes);
             EXPECT_TRUE(w.cmdSave_Click());
             ui_.verify();
         }},
        {"the review's activation and a tag",
         [&] {
             computation::Review r(globals().db(), computation::ReviewWindow::Slashing);
             r.IdNum = newSchedule;
             r.PatientType = QStringLiteral("INPATIENT");
             r.CaseType = QStringLiteral("O");
             r.MedType = QStringLiteral("1");
             r.approve = [](const QString &) { return true; };
             // The claim the clerk computed in the first row: the review is his own.
             r.Form_Load();
             r.cmdActivate_Click();
             // A drug or another item of the bill: room and board and the
             // O.R. are viewed only.
             int item = 1;
             while (item < r.grdCompensable.rows() &&
                    !QStringList{"2", "3"}.contains(r.grdCompensable.text(item, computation::kPositionCol)))
                 ++item;
             ASSERT_LT(item, r.grdCompensable.rows()) << "an item to review";
             r.grdCompensable.row = item;
             r.grdCompensable_DblClick();
             ui_.verify();
         }},
        {"the computation's save with the review on: the clerk's statement of account and non-compensable items",
         [&] {
             HospitalSettings &settings = globals().settings;
             const HospitalSettings before = settings;
             settings.isAllowSlashing = true;
             settings.SlashingForm = QStringLiteral("1");
             typeAndSave(reviewed, ComputationWindow::InPatientNew);
             EXPECT_GT(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedSOA WHERE IDNum = ?"), {reviewed})
                           .toInt(),
                       0);
             settings = before;
         }},
    };
    WriteScope scope(db());
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        scope.expectWithin(QString::fromLatin1(row.name), row.run);
    }
}

CLAIMSDESK_ON_BOTH_ENGINES(ComputationWritesWithin);
