#pragma once
// The demo hospital's user accounts, menu visibility and menu rights: the
// claims section's current staff, each with a typical set of rights, and a
// supervisor who approves guarded operations (departments 8 and 46).
#include "demo/Model.h"
#include "platform/db/Database.h"

#include <QString>
#include <vector>

namespace cd::demo {

// The demo logins: user ID and access code, as the README gives them.
struct DemoLogin {
    QString employeeId;
    QString accessCode;
    QString role;
};
const std::vector<DemoLogin> &demoLogins();

// Writes the accounts (codes scrambled with the program's routine and the
// current scrambling settings), the hospital-wide menu visibility and each
// user's rights. Returns the rows written.
int writeDemoAccounts(db::Database &db, const std::vector<StaffMember> &people);

} // namespace cd::demo
