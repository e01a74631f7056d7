#pragma once
// The foot-notes a claim's statement of account prints at its foot, kept in
// the claim header (Medicare.tbMedPatient.SOAFooter).
#include "common/RecordMark.h"
#include "platform/db/Database.h"

#include <QString>
#include <optional>

namespace cd::printing {

// The saved footer of a claim ("" for none saved), or nothing when the
// claim has no header row.
std::optional<QString> loadSoaFooter(db::Database &db, const QString &idNum);
// The claim's footer as the dialog is about to read it: noted before it
// shows, so that a footer saved meanwhile at another workstation is not
// written over.
RecordMark noteSoaFooter(db::Database &db, const QString &idNum);
// Stores the footer as typed (an empty text stays an empty text, line
// breaks and apostrophes included), in the claim's turn, and answers whether
// it is kept: a claim without a header row changes nothing and answers
// false. A footer saved since `mark` was noted is refused (RecordChanged)
// and nothing is written; once saved, `mark` holds the footer as written.
// Failures pass to the caller, with nothing stored.
bool saveSoaFooter(db::Database &db, RecordMark &mark, const QString &idNum, const QString &footer);

} // namespace cd::printing
