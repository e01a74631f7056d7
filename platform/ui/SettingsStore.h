#pragma once
// The per-user settings store the windows keep small choices in, by
// application, section and key, as the original kept them per user on the
// workstation (application "QUELBY", section "MEDICARE", key
// "printTrackingNumberForm2"). Each application is one settings file of the
// user's; a key never written reads as the caller's default.
#include <QString>

namespace cd::ui {

QString getSetting(const QString &application, const QString &section, const QString &key,
                   const QString &defaultValue = {});
void saveSetting(const QString &application, const QString &section, const QString &key, const QString &value);

} // namespace cd::ui
