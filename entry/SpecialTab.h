#pragma once
// The rules of the special consideration tab and its frames on the other
// tabs: the fields each choice opens, locks or empties, and the "Already
// Filed" flag, which is written at once.
#include "entry/SpecialConsiderations.h"

#include <QString>

namespace cd::db {
class Database;
}

namespace cd::entry {

// Newborn care. "Newborn Screening Test" opens the filter card number;
// unchecked, the number is emptied. True when it is open.
bool newbornScreeningOpen(SpecialConsiderations &s);
// "Newborn Hearing Screening Test" opens the registry card number and the
// six ear boxes; unchecked, the number and the six boxes are emptied. True
// when they are open.
bool hearingScreeningOpen(SpecialConsiderations &s);
// On a claim not saved yet the nine essential newborn care items follow
// "Essential Newborn Care"; on a saved claim they keep what was loaded.
void essentialCareFollows(SpecialConsiderations &s, bool savedClaim);

// "Transferred/Referred" opens the referring institution's three fields;
// any other disposition locks and empties them. True when open.
bool referringInstitutionOpen(SpecialConsiderations &s);
// "YES" to a referral opens the referring institution's name and
// accreditation code; "NO" (or none) empties them. True when open.
bool referredByOpen(SpecialConsiderations &s);
// A TB DOTS phase opens the NTP card number; none empties it. True when
// open.
bool ntpCardOpen(SpecialConsiderations &s);
// A double click on a phase takes that phase back (when it is the one
// chosen), and the NTP card number is emptied.
void tbDotsTakenBack(SpecialConsiderations &s, int index);

// A saved claim exists for the key: asked of the database, so that the
// claim record keeps the claim it holds.
bool isSavedClaim(db::Database &db, const QString &idNum);
// Writes the claim's "Already Filed" flag at once, in the claim's turn,
// measured there: a claim holding that flag already (stored meanwhile
// elsewhere) is left as it is.
void writeFiledFlag(db::Database &db, const QString &idNum, bool filed);

} // namespace cd::entry
