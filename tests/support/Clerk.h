#pragma once
// A clerk logged in on a connection of the test database of its own, with
// the claim record connected; another clerk at a workstation of his own; a
// supervisor who may approve guarded operations, and the script of the next
// approval dialog: answered by that supervisor, or refused.
#include "common/Globals.h"
#include "common/MenuTable.h"
#include "common/ui/ApprovalDialog.h"
#include "platform/components/Encryption.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/TestDatabase.h"

#include <QLineEdit>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace cd::test {

// The shared connection as the components reach it.
inline ConnectionSource sharedConnection()
{
    return []() -> db::Database & { return globals().db(); };
}

// The clerk (employee code) logged in, approvals off, and the claim record
// connected to the shared connection; false when it did not connect.
inline bool logInClerk(FreshDatabase &fresh, const QString &employeeCode)
{
    Globals &g = globals();
    g.gUser = std::make_unique<CurrentUser>();
    g.gUser->employeecode = employeeCode;
    connectProgram(*g.gUser, fresh);
    g.gClaim = std::make_unique<ClaimRecord>();
    g.isAllowUserVerification = false;
    g.gUserValidated = true;
    return g.gClaim->InitConnection(sharedConnection());
}

// The right of every item of the two menu-bearing windows granted to a
// login, as to a supervisor: for tests of windows and roads whose rights
// are not what they test.
inline void grantMenuRights(db::Database &db, const QStringList &employeeCodes)
{
    for (const QString &employee : employeeCodes)
        for (const menus::MenuWindow window : {menus::MenuWindow::Main, menus::MenuWindow::Reports})
            for (const menus::MenuItem &item : menus::menuItems(window))
                if (!item.rightsId.isEmpty())
                    db.execute(QStringLiteral("INSERT INTO Medicare.tbMedUserSetting (EmployeeID, MenuID, Status) "
                                              "VALUES (?, ?, 1)"),
                               {employee, item.rightsId});
}

// Another clerk logged in at a workstation of his own, on a connection of
// the test database of its own: work handed to it runs under his login, as
// the program's own (watched as the program's), and the clerk logged in
// before is back after it. Its statements (save) are the test's set-up and
// each commit at once, as its window's save would
// (tests/support/SavedElsewhere.h).
class OtherWorkstation {
public:
    OtherWorkstation(FreshDatabase &fresh, const QString &employeeCode) : user_(std::make_unique<CurrentUser>())
    {
        user_->employeecode = employeeCode;
        connectProgram(*user_, fresh);
    }
    explicit OtherWorkstation(FreshDatabase &fresh) : OtherWorkstation(fresh, QString()) {}
    // One save of the other workstation's window: written and committed.
    void save(const QString &statement, const db::Params &params = {})
    {
        const FixtureWrites own(db());
        db::Transaction unit(db());
        db().execute(statement, params);
        unit.commit();
    }
    QVariant read(const QString &statement, const db::Params &params = {}) { return db().scalar(statement, params); }
    db::Database &db() { return *user_->sqlconnection(); }
    void operator()(const std::function<void()> &work)
    {
        std::swap(globals().gUser, user_);
        try {
            work();
        } catch (...) {
            std::swap(globals().gUser, user_);
            throw;
        }
        std::swap(globals().gUser, user_);
    }

private:
    std::unique_ptr<CurrentUser> user_;
};

// SUP8 of department 8 with both right codes, access code "pass8".
inline void addSupervisor(db::Database &db)
{
    db.execute(QStringLiteral("INSERT INTO Password.tbpasswordmain (EmployeeId, departmentid, Password, "
                              "Right_Code1, Right_Code2) VALUES ('SUP8', '8', ?, 'A', 'S')"),
               {modEncryption::scrambleAccessCode(QStringLiteral("pass8"))});
}

// Approvals on; the next approval answered by the supervisor (or refused).
inline void expectApproval(ScriptedUi &ui, bool given, const QString &remarks)
{
    globals().isAllowUserVerification = true;
    ui.expectDialog<ApprovalDialog>([given, remarks](ApprovalDialog &d) {
        EXPECT_EQ(d.Remarks, remarks);
        if (!given) {
            d.reject();
            return;
        }
        d.txtUserID->setText(QStringLiteral("SUP8"));
        d.txtAccessCode->setText(QStringLiteral("pass8"));
        d.CheckAccessCode();
    });
}

} // namespace cd::test
