#pragma once
// The confinement information of an All Case Rates Claim Form 2: the
// disposition and time of death, the referral, the accommodation, the
// repetitive procedures and their dates, and the package entries, from the
// claim's special considerations (Medic_GetConfinementInfo). It runs after
// the doctor fillers, so its empty texts win at positions 201 and 202; it
// leaves the doctor blocks alone (73 is the anesthesiologist's patient
// share). A claim without special considerations leaves every position
// alone.
#include <QString>

namespace cd::db {
class Database;
}

namespace cd::printing {

class FormFields;

void FillConfinementInfo(db::Database &db, FormFields &form, const QString &idNum);

} // namespace cd::printing
