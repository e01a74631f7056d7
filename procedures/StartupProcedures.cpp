// The server procedures that start-up calls.
#include "platform/db/Procedures.h"

namespace {

// The hospital settings row: the first row of the settings table, with every
// column; callers take the columns they know by name.
CLAIMSDESK_READING_PROCEDURE(Medic_ValidateHospitalInfo)
{
    return call.db.query(QStringLiteral("SELECT * FROM Medicare.tbMedHospital") + call.db.sql().limit(1));
}

} // namespace
