// Every write of a claim's computation windows besides the save, while
// another workstation holds the claim: Recompute, the review's clearing as
// it opens, the actual charges it builds as it opens, the distribution, the
// manual allocation and the allowed quantities each wait in the claim's
// turn (the wait is told, then the refusal) and write nothing. On both
// engines.
#include "computation/ManualComputation.h"
#include "computation/OverMedication.h"
#include "computation/PhicDistribution.h"
#include "tests/computation/ComputationFixtures.h"
#include "tests/support/HeldClaim.h"
#include "tests/support/RecordingNavigator.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::test;

namespace {

class ClaimTurn : public ComputationTest {
protected:
    void SetUp() override
    {
        ComputationTest::SetUp();
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedUserSetting (EmployeeID, MenuID, Status) VALUES "
                                    "('E001', '211', 1)"));
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum) VALUES ('1001', 'H1')"));
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, UserID, MedDrug, MedOthers, MedOR, "
                                    "PackageID) VALUES ('1001', 'E001', 500, 0, 0, '11')"));
        db().execute(QStringLiteral("INSERT INTO Medicare.Medic_Compensable (IDNum, Code, RevenueID, Position, "
                                    "isCompensable, isDistribute, PHICAmount) VALUES ('1001', 'X', 'DR', '2', 0, 0, 0)"));
        db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpCompensable (IDNum, UserID, RevenueID, Code, "
                                    "LocationID, Quantity, amount) VALUES ('1001', 'E001', 'DR', 'X', '', 1, 3000)"));
        // The charges a print built earlier for the clerk.
        db().execute(QStringLiteral("INSERT INTO Medicare.Medic_ChargesByCategory (IDNum, UserID, Position, Amount) "
                                    "VALUES ('1001', 'E001', 'A', 100)"));
    }
    // Every row of the claim in the tables these windows write.
    QStringList claimRows()
    {
        return claimTableRows({{"Medicare.tbMedPatient", "IDNum"},
                               {"Medicare.tbMedActual", "IDNum"},
                               {"Medicare.Medic_Compensable", "IDNum"},
                               {"Medicare.Medic_DumpCompensable", "IDNum"},
                               {"Medicare.tbMedSOA", "IDNum"},
                               {"Medicare.tbMedLogs", "IDNum"},
                               {"Medicare.Medic_ChargesByCategory", "IDNum"}},
                              "1001", QString());
    }
    // The computation window, its status said as a wait notice tells.
    std::unique_ptr<computation::CaseRateComputation> window()
    {
        ui_.expectMessage(QStringLiteral("Do you want to compute under Ordinary Case"), ui::Answer::Yes);
        auto w = open();
        w->setStatus([this](const QString &text) { statusAsNotice(told_, text); });
        return w;
    }
    RecordingNavigator navigator_;
    QStringList told_;
};

} // namespace

TEST_P(ClaimTurn, EveryWriteOfTheComputationWindowsWaitsInTheClaimsTurn)
{
    db::Database &program = globals().db();
    struct Case {
        const char *what;
        // The window as the clerk has it before the write (nothing written
        // yet), and the write.
        std::function<std::function<void()>()> ready;
    };
    const Case cases[] = {
        {"Recompute",
         [this] {
             std::shared_ptr<computation::CaseRateComputation> w = window();
             return [w] { w->cmdRecompute_Click(); };
         }},
        {"the review opened afresh (Refresh Slashed Item)",
         [this] {
             std::shared_ptr<computation::CaseRateComputation> w = window();
             w->chkRecompute = true;
             return [w] { w->cmdSlashing_Click(); };
         }},
        // A print of the claim building them at once would find them built
        // twice over.
        {"the actual charges built as the window opens",
         [this] {
             std::shared_ptr<computation::CaseRateComputation> w = window();
             return [w] {
                 for (const auto &step : w->loadSteps())
                     if (step.name == QLatin1String("actual charges"))
                         step.run();
             };
         }},
        {"the distribution's save",
         [&program] {
             auto w = std::make_shared<computation::PhicDistribution>(program, computation::DistributionWindow::PHICAmountNew);
             w->IdNum = QStringLiteral("1001");
             w->Form_Load();
             w->cmdDistribute_Click();
             return [w] { w->cmdSave_Click(); };
         }},
        {"the manual allocation's save",
         [&program] {
             auto w = std::make_shared<computation::ManualComputation>(program);
             w->IdNum = QStringLiteral("1001");
             w->PackageID = QStringLiteral("11");
             w->PackageAmount = 10000;
             w->Form_Load();
             w->cmdAutoAllocate_Click();
             return [w] { w->cmdSave_Click(); };
         }},
        {"the manual allocation's Recompute",
         [&program] {
             auto w = std::make_shared<computation::ManualComputation>(program);
             w->IdNum = QStringLiteral("1001");
             w->PackageID = QStringLiteral("11");
             w->PackageAmount = 10000;
             w->Form_Load();
             return [w] { w->cmdRecompute_Click(); };
         }},
        {"the allowed quantities' update",
         [&program] {
             auto w = std::make_shared<computation::OverMedication>(program,
                                                                    computation::OverMedicationWindow::OverMedicationNew);
             w->IdNum = QStringLiteral("1001");
             w->UserID = QStringLiteral("E001");
             w->Form_Load();
             return [w] { w->cmdUpdate_Click(); };
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::function<void()> write = c.ready();
        ui_.verify();
        const QStringList before = claimRows();
        told_.clear();
        writeWhileHeld(fresh(), program, QStringLiteral("1001"), write, told_);
        EXPECT_EQ(told_, (QStringList{"waits", "over", "refused"}));
        EXPECT_EQ(claimRows(), before) << "nothing written";
        navigator_.requests.clear();
    }
}

CLAIMSDESK_ON_BOTH_ENGINES(ClaimTurn);
