#include "demo/DemoAccounts.h"
#include "demo/Writer.h"

namespace cd::demo {

int writeAccounts(db::Database &db, const std::vector<StaffMember> &people)
{
    // The staff's accounts (Password.tbpasswordmain with the scrambled access
    // code, right codes 'A' and 'S' for the supervisor; Password.tbPasswordMaster
    // with department and initials), the hospital-wide menu visibility
    // (Medicare.tbMedMenu) and each user's menu rights (Medicare.tbMedUserSetting).
    return writeDemoAccounts(db, people);
}

} // namespace cd::demo
