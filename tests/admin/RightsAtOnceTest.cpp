// A new employee's rights, saved by two supervisors at the same moment with
// different grants: the other supervisor's save stops between its check and
// its first write while this workstation's window saves. The later, this
// window, is refused in words and writes nothing, on both engines, and the
// other's plan stands alone; saved again, it is refused as changed since
// it read the employee's (empty) rights, and stays open.
#include "admin/UserRights.h"
#include "admin/ui/UserSettingWindow.h"
#include "common/RecordMark.h"
#include "common/SaveTurns.h"
#include "tests/admin/AdminFixture.h"
#include "tests/admin/NewEmployeeRights.h"
#include "tests/support/HeldClaim.h"
#include "tests/support/RowTexts.h"
#include "tests/support/SavedElsewhere.h"
#include "tests/support/StoppedAfterCheck.h"

using namespace cd;

namespace {

class RightsAtOnce : public test::AdminTest {
protected:
    void SetUp() override
    {
        AdminTest::SetUp();
        globals().isAllowUserVerification = false;
        test::addNewEmployee(db());
        neighbourClaim();
    }

    QStringList rights()
    {
        return test::rowTexts(db(), "SELECT MenuID, Status FROM Medicare.tbMedUserSetting WHERE EmployeeID = '0803' "
                                    "ORDER BY MenuID");
    }
};

TEST_P(RightsAtOnce, TheLaterOfTwoSupervisorsIsRefusedAndWritesNothing)
{
    // The other supervisor's window, opened on the employee as this one is:
    // it grants right 20 too, and right 1.
    const std::unique_ptr<db::Database> there = fresh().openProgram();
    RecordMark theirs = RecordMark::ofRecord(QStringLiteral("this user's setting"));
    theirs.note(*there, rights::rightsPart(QStringLiteral("0803")));
    const std::vector<rights::RightRow> theirPlan = {{QStringLiteral("1"), 1}, {QStringLiteral("20"), 1}};

    auto &w = test::tickNewEmployeesRight(QStringLiteral("20"));
    const auto refusal = [this](const QString &text) {
        ui_.expectMessage(text).withStyle(ui::Buttons::OK | ui::Icon::Exclamation).withTitle("MESSAGE");
    };
    globals().db().setLockWait(test::kShortLockWait);
    {
        // The other's save checked the rights (none) and has not written
        // them when this window saves.
        test::StoppedAfterCheck stopped(*there, [&] {
            refusal(engine() == db::Engine::SQLite
                        ? QStringLiteral("Another workstation is saving; the database is busy. Try again in a "
                                         "moment; nothing was saved.")
                        : QStringLiteral("This user's setting is being saved at another workstation. Try again in a "
                                         "moment; nothing was saved."));
            w.cmdSave_Click();
            ui_.verify();
        });
        rights::saveRights(*there, theirs, QStringLiteral("0803"), theirPlan);
        EXPECT_TRUE(stopped.stopped());
    }
    EXPECT_EQ(rights(), (QStringList{"1|1", "20|1"})) << "the other's plan alone";

    // Saved again, this window measures the rights it read (none) against
    // the other's, and stays open with the clerk's change.
    refusal(test::kRecordChangedElsewhere);
    w.cmdSave_Click();
    ui_.verify();
    EXPECT_EQ(rights(), (QStringList{"1|1", "20|1"}));
    EXPECT_TRUE(w.isLoaded()) << "the window stays open";
}

CLAIMSDESK_ON_BOTH_ENGINES(RightsAtOnce);

} // namespace
