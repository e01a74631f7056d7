#include "demo/Writer.h"

namespace cd::demo {

int writeAccounts(db::Database &db, const std::vector<StaffMember> &people)
{
    // The place for the staff's accounts (Password.tbpasswordmain with the
    // scrambled access code, right codes 'A' and 'S' for the supervisor;
    // Password.tbPasswordMaster with department and initials), the
    // hospital-wide menu visibility (Medicare.tbMedMenu) and each user's
    // menu rights (Medicare.tbMedUserSetting). The access codes need the
    // scrambling routine of the start-up work, so the rows come with it.
    // Supervisor approval (Build_File.tbcoBuildFileSetting) stays off until
    // a supervisor can log in.
    Q_UNUSED(db);
    Q_UNUSED(people);
    return 0;
}

} // namespace cd::demo
