#pragma once
// Searches of a person's name by the letters it begins with, without regard
// to case, that the name's index serves on both engines: tbMaster.LastName
// has an index of its case-folded form (NOCASE on SQLite, lower() under the
// "C" collation on the server), and the condition bounds that form by the
// typed text besides matching it exactly.
#include "platform/db/Database.h"

namespace cd::db {

// `column` (a table's plain name column with such an index) begins with
// `typed`, letters of any case and every letter as Dialect::ciLike knows
// it; '%', '_' and '!' typed match themselves. Its values are appended to
// params in the order of the text.
QString nameBeginsWith(const Dialect &sql, const QString &column, const QString &typed, Params &params);

// Only the index's bounds of the same search, for narrowing a statement
// that reaches the name through another table: every row that
// nameBeginsWith keeps is inside them. Empty (and no values) when the typed
// text gives no bound.
QString nameIndexRange(const Dialect &sql, const QString &column, const QString &typed, Params &params);

// Only the match of the same search, without the index's bounds: for a name
// column that a statement reaches from rows it found through the index
// elsewhere (bounding this column too would offer the server a plan that
// starts from its index and reads those rows again for every name).
QString nameMatches(const Dialect &sql, const QString &column, const QString &typed, Params &params);

// The lower-cased leading part of the typed text that bounds the index:
// plain ASCII up to the first character that is also the lower case of a
// non-ASCII letter (such as 'k', of the Kelvin sign), since only there do
// the index's folding and the search's agree.
QString nameIndexPrefix(const QString &typed);

} // namespace cd::db
