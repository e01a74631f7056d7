// The computation windows on the demo hospital's claims, on both engines: a
// computed admission of the New schedule and one of the old schedule, an
// amount typed into every charge row, saved and opened again, show what
// was typed, and every stored row adds up to its charge.
#include "common/Globals.h"
#include "common/HospitalSettings.h"
#include "computation/CaseRateComputation.h"
#include "computation/ComputeGrid.h"
#include "demo/DemoHospital.h"
#include "platform/fmt/Format.h"
#include "tests/computation/ComputationFixtures.h"
#include "tests/support/Clerk.h"
#include "tests/support/EntryComponents.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/ScriptedUi.h"

#include <gtest/gtest.h>
#include <cmath>

using namespace cd;
using namespace cd::test;
using computation::CaseRateComputation;
using computation::ComputationWindow;

namespace {

class DemoComputation : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        demo::DemoOptions options;
        options.admissions = 300;
        demo::generate(db(), options);
        ASSERT_TRUE(logInClerk(fresh(), QStringLiteral("E0001")));
        ASSERT_TRUE(connectEntryComponents());
        mdlMembers::LoadHospitalSettings(db());
        modTemp::LoadHospitalInfo(db());
        globals().freezeServerDate(QDateTime(options.today, QTime(9, 0)));
    }
    void TearDown() override
    {
        ui_.verify();
        ProgramTest::TearDown();
    }
    // The first computed admission of the period whose bill charges every
    // category, its account opened for an adjustment.
    QString computedAdmission(const QDateTime &from, const QDateTime &until)
    {
        QString charged;
        for (int category = 1; category <= 4; ++category)
            charged += QStringLiteral(" AND EXISTS (SELECT 1 FROM Billing.tbBillDailyBill b JOIN Build_File.tbcoRevenueCode r "
                                      "ON r.RevenueID = b.RevenueID WHERE b.IDNum = s.IDNum AND r.PHICCategory = '%1')")
                           .arg(category);
        const QString key =
            db().scalar(QStringLiteral("SELECT MIN(s.IDNum) FROM Patient_Data.tbPatient s JOIN Medicare.tbMedActual a "
                                       "ON a.IDNum = s.IDNum WHERE s.AdmDate >= ? AND s.AdmDate < ? AND a.isPTB = 'Y'") +
                             charged,
                         {from, until})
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
    static num::Currency amount(const QString &text) { return num::Currency::fromDouble(fmt::leadingNumber(text)); }

    // Half of each charge row typed as the insurer's share and the grid
    // left, saved, and opened again.
    void typeSaveAndReopen(const QString &key, ComputationWindow which)
    {
        auto w = open(key, which);
        ASSERT_FALSE(w->closeRequested);
        const int rows = static_cast<int>(w->rules().chargeRows.size());
        std::vector<num::Currency> typed;
        for (int r = 1; r <= rows; ++r) {
            const double half = std::floor(fmt::leadingNumber(w->geCompute.text(r, computation::kActualCol)) / 2);
            ASSERT_GT(half, 0) << "row " << r << " is charged";
            w->geCompute.row = r;
            w->geCompute.col = computation::kMedicareCol;
            w->geCompute.setText(r, computation::kMedicareCol, QString::number(half));
            w->geCompute_CellChanged();
            EXPECT_EQ(w->geCompute.text(r, computation::kMedicareCol),
                      fmt::formatNumber(half, QStringLiteral("###,###,##0.00")));
            typed.push_back(num::Currency::fromDouble(half));
        }
        w->geCompute_Validate();
        w->cmdSave_Click();
        ui_.verify();
        ASSERT_TRUE(w->SavedEntry());

        const std::map<int, StoredRow> stored = storedRows(db(), key);
        ASSERT_EQ(stored.size(), 4u);
        for (const auto &[category, row] : stored) {
            EXPECT_EQ(row.share, typed[static_cast<size_t>(category - 1)]) << "category " << category;
            EXPECT_EQ(row.share + row.patient, row.charge) << "category " << category << " adds up";
        }

        auto again = open(key, which);
        for (int r = 1; r <= rows; ++r) {
            EXPECT_EQ(amount(again->geCompute.text(r, computation::kMedicareCol)), typed[static_cast<size_t>(r - 1)])
                << "opened again, row " << r;
            EXPECT_EQ(amount(again->geCompute.text(r, computation::kMedicareCol)) +
                          amount(again->geCompute.text(r, computation::kPatientCol)),
                      amount(again->geCompute.text(r, computation::kActualCol)))
                << "opened again, row " << r;
        }
    }

    ScriptedUi ui_;
};

} // namespace

TEST_P(DemoComputation, ANewScheduleClaimKeepsWhatWasTyped)
{
    const QString key = computedAdmission(QDateTime(QDate(2009, 4, 5), QTime(0, 0)),
                                          globals().settings.ACRFormsImplementationDate);
    ASSERT_FALSE(key.isEmpty());
    typeSaveAndReopen(key, ComputationWindow::InPatientNew);
}

TEST_P(DemoComputation, AnOldScheduleClaimKeepsWhatWasTyped)
{
    const QString key = computedAdmission(QDateTime(QDate(1990, 1, 1), QTime(0, 0)), QDateTime(QDate(2009, 4, 5), QTime(0, 0)));
    ASSERT_FALSE(key.isEmpty());
    typeSaveAndReopen(key, ComputationWindow::InPatientOld);
}

CLAIMSDESK_ON_BOTH_ENGINES(DemoComputation);
