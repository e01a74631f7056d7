#pragma once
// The tables that hold rows of one claim, by its key IDNum: what a purge
// removes. The activity log (Medicare.tbMedLogs) is not among them: it
// keeps who did what, the purge included.
#include <QStringList>

namespace cd::procedures {

// "Database.table", the claim header last.
const QStringList &claimTables();

} // namespace cd::procedures
