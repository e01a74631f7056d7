#pragma once
// The hospital's claim on the insurer as the claim's bill carries it, which
// the payment list reads: posted from the claim's computation.
#include "platform/db/Database.h"

#include <QString>

namespace cd::procedures {

// The claim's bill line of the hospital's claim made to agree with its
// stored computation: one line of the insurer's share of the hospital
// charges (room and board, drugs, X-ray/laboratory/others, O.R.) when the
// hospital files the claim and the share is above 0, and none otherwise
// (no computation, a claim the member files himself). A line that agrees
// stays as it was posted; one that does not is replaced.
void postHospitalClaim(db::Database &db, const QString &idNum);

// The line of every computed claim whose bill has none, by the same rule:
// the upgrade's step for claims computed before the save posted it.
void postMissingHospitalClaims(db::Database &db);

} // namespace cd::procedures
