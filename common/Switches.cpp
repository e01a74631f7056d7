/*
 * Answers whether a feature is on by reading one row's value as a flag; the overloads without a
 * database use the one globals() holds.
 */
#include "common/Switches.h"

#include "common/Globals.h"
#include "common/Lookup.h"

namespace cd::modTemp {

bool GetSwitch(db::Database &db, const QString &key)
{
    // The closing false is the answer for a switch that has no row.
    return lookup::flag(db, QStringLiteral("SELECT KeyValue FROM Medicare.tbMedSwitch WHERE IDKey = ?"),
                        {key}, QStringLiteral("KeyValue"), false);
}

bool GetSwitch(const QString &key)
{
    return GetSwitch(globals().db(), key);
}

bool GetModuleSetting(db::Database &db, const QString &modSetId)
{
    return lookup::flag(db,
                        QStringLiteral("SELECT ModSet_Status FROM Medicare.tbMed_ModuleSettings "
                                       "WHERE ModSet_ID = ?"),
                        {modSetId}, QStringLiteral("ModSet_Status"), false);
}

bool GetModuleSetting(const QString &modSetId)
{
    return GetModuleSetting(globals().db(), modSetId);
}

} // namespace cd::modTemp
