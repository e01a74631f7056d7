#pragma once
// Feature switches of the two switch tables, which the hospital's
// administrators fill outside the program. A missing switch, or one whose
// value is NULL, is off. Nothing is cached: every call reads the table
// again, so an administrator's change counts from the caller's next call.
// A failing query passes its error (db::DbError) to the caller.
#include "platform/db/Database.h"

#include <QString>

namespace cd::modTemp {

// Medicare.tbMedSwitch: KeyValue of the row IDKey = key.
bool GetSwitch(db::Database &db, const QString &key);
bool GetSwitch(const QString &key);

// Medicare.tbMed_ModuleSettings: ModSet_Status of the row ModSet_ID = modSetId.
bool GetModuleSetting(db::Database &db, const QString &modSetId);
bool GetModuleSetting(const QString &modSetId);

} // namespace cd::modTemp
