#pragma once
// The insurer's membership types offered to the clerk: the active rows of
// Medicare.tbAdmPHICtable, by their sequence and code, all of them or those
// whose description begins with the typed text (letter case aside). Two
// columns: CODE and DESCRIPTION (empty text for NULL).
#include "platform/db/Database.h"

namespace cd::coding {

db::Recordset membershipTypeList(db::Database &db, const QString &search);

} // namespace cd::coding
