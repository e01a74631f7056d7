#pragma once
// A print's record of itself on the claim it prints: the count of Parts 3
// and 4 printed, the pages of Claim Form 2 printed, the letters printed.
// No clerk types or edits it; the print writes it in the claim's turn
// (ClaimUnit) from the record as it stands there, on that claim's row alone.
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

namespace cd {

// Inside the print's unit, the claim's turn taken: holds the claim's row of
// `table` (by IDNum) and measures its `columns` for the unit, the record
// the print is about to write as it stands now.
void holdPrintRecord(db::Database &db, const QString &table, const QStringList &columns, const QString &idNum);

} // namespace cd
