#pragma once
// The foot-notes a claim's statement of account prints at its foot, kept in
// the claim header (Medicare.tbMedPatient.SOAFooter).
#include "platform/db/Database.h"

#include <QString>
#include <optional>

namespace cd::printing {

// The saved footer of a claim ("" for none saved), or nothing when the
// claim has no header row.
std::optional<QString> loadSoaFooter(db::Database &db, const QString &idNum);
// Stores the footer as typed (an empty text stays an empty text, line
// breaks and apostrophes included); a claim without a header row changes
// nothing. Failures pass to the caller, with nothing stored.
void saveSoaFooter(db::Database &db, const QString &idNum, const QString &footer);

} // namespace cd::printing
