#pragma once
// The tables that hold rows of one claim, by its key IDNum: what a purge
// removes. The activity log (Medicare.tbMedLogs) is not among them: it
// keeps who did what, the purge included.
#include <QStringList>

namespace cd::procedures {

// "Database.table", the claim header last.
const QStringList &claimTables();
// Those of claimTables() that hold the claim's work rows: built afresh by
// the readings of the claim (statements, reviews, reports and lists),
// nobody's record. The others, the header among them, are its records.
const QStringList &claimWorkTables();

} // namespace cd::procedures
