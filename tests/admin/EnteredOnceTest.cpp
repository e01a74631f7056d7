// A row a supervisor adds, added at another workstation at the same moment:
// the other workstation's unit has written it and not yet ended when this
// window saves. The later save is refused in words, writes nothing, and the
// other's row stands alone: a new employee's right, a signatory.
#include "admin/Signatories.h"
#include "admin/UserRights.h"
#include "admin/ui/SignatoryWindows.h"
#include "admin/ui/UserSettingWindow.h"
#include "common/SaveTurns.h"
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

// The other workstation saves as the program does: a right in the
// employee's turn, a signatory by the table's key. Its unit ends once this
// save waits for it, whatever the machine's speed.
TEST_P(EnteredOnce, TheLaterOfTwoWorkstationsAddingOneRowIsRefusedAndWritesNothing)
{
    const struct {
        const char *what;
        std::function<void(db::Database &)> theirs; // the other workstation's save of the row
        Step ours;
        QString refusal;
        const char *stored; // the rows of the key afterwards
    } cases[] = {
        {"a new employee's right",
         [](db::Database &at) {
             takeSetTurn(at, *rights::rightsPart(QStringLiteral("0803")).turn);
             at.call(QStringLiteral("Medic_SaveUserRights"), {"0803", "20", 1});
         },
         grantReports, test::kRecordChangedElsewhere,
         "SELECT EmployeeID, MenuID, Status FROM Medicare.tbMedUserSetting WHERE EmployeeID = '0803'"},
        {"a signatory",
         [](db::Database &at) { at.call(QStringLiteral("Medic_SignatoryAdd"), {"ANA CRUZ", "Chief Nurse"}); },
         addSignatory, signatories::alreadyListed("ANA CRUZ", "Chief Nurse"),
         "SELECT SignatoryName, OfficialCapacity, isActive FROM Medicare.tbMedSignatory"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QStringList theirs;
        {
            test::UnitUnderWay other(fresh(), c.theirs, test::UnitUnderWay::Until::WaitedFor,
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
