// A row a supervisor adds, added at another workstation at the same moment:
// the other workstation's unit has written it and not yet ended when this
// window saves. The later save is refused in words, writes nothing, and the
// other's row stands alone: a new employee's right, a signatory.
#include "admin/Signatories.h"
#include "admin/ui/SignatoryWindows.h"
#include "admin/ui/UserSettingWindow.h"
#include "tests/admin/AdminFixture.h"
#include "tests/admin/NewEmployeeRights.h"
#include "tests/support/RowTexts.h"
#include "tests/support/SavedElsewhere.h"
#include "tests/support/UnitUnderWay.h"

#include <QLineEdit>
#include <functional>

using namespace cd;

namespace {

class EnteredOnce : public test::AdminTest {
protected:
    void SetUp() override
    {
        AdminTest::SetUp();
        globals().isAllowUserVerification = false;
        test::addNewEmployee(db());
    }
};

// A window opened and filled in by this workstation's clerk, then saved.
using Step = std::function<void(EnteredOnce &)>;

void grantReports(EnteredOnce &)
{
    test::tickNewEmployeesRight(QStringLiteral("20")).cmdSave_Click();
}

void addSignatory(EnteredOnce &)
{
    auto &d = ui::instance<frmEntrySignatory>();
    d.Mode = signatories::Mode::Add;
    ui::loaded<frmEntrySignatory>();
    d.txtSignatory[0]->setText("ANA CRUZ");
    d.txtSignatory[1]->setText("Chief Nurse");
    d.cmdSave_Click();
}

TEST_P(EnteredOnce, TheLaterOfTwoWorkstationsAddingOneRowIsRefusedAndWritesNothing)
{
    using namespace std::chrono_literals;
    const struct {
        const char *what;
        const char *theirs; // the other workstation's save of the row
        db::Params theirValues;
        Step ours;
        QString refusal;
        const char *stored; // the rows of the key afterwards
    } cases[] = {
        {"a new employee's right", "Medic_SaveUserRights", {"0803", "20", 1}, grantReports,
         test::kRecordChangedElsewhere,
         "SELECT EmployeeID, MenuID, Status FROM Medicare.tbMedUserSetting WHERE EmployeeID = '0803'"},
        {"a signatory", "Medic_SignatoryAdd", {"ANA CRUZ", "Chief Nurse"}, addSignatory,
         signatories::alreadyListed("ANA CRUZ", "Chief Nurse"),
         "SELECT SignatoryName, OfficialCapacity, isActive FROM Medicare.tbMedSignatory"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QStringList theirs;
        {
            test::UnitUnderWay other(
                fresh(), [&c](db::Database &at) { at.call(QString::fromLatin1(c.theirs), c.theirValues); }, 300ms,
                [&](db::Database &at) { theirs = test::rowTexts(at, QString::fromLatin1(c.stored)); });
            ui_.expectMessage(c.refusal).withStyle(ui::Buttons::OK | ui::Icon::Exclamation).withTitle("MESSAGE");
            c.ours(*this);
            ui_.verify();
        }
        ASSERT_EQ(theirs.size(), 1);
        EXPECT_EQ(test::rowTexts(db(), QString::fromLatin1(c.stored)), theirs) << "the other's row alone";
        ui::unloadAll();
    }
}

CLAIMSDESK_ON_BOTH_ENGINES(EnteredOnce);

} // namespace
