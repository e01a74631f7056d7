/*
 * Reads and writes single text values in a per-user INI file, opened afresh by each call and named
 * after the application within the organization's settings folder.
 */
#include "platform/ui/SettingsStore.h"

#include <QCoreApplication>
#include <QSettings>

namespace cd::ui {

// One file of the user's per application, beside the program's own settings.

QString getSetting(const QString &application, const QString &section, const QString &key, const QString &defaultValue)
{
    QSettings store(QSettings::IniFormat, QSettings::UserScope, QCoreApplication::organizationName(), application);
    return store.value(section + u'/' + key, defaultValue).toString();
}

void saveSetting(const QString &application, const QString &section, const QString &key, const QString &value)
{
    QSettings store(QSettings::IniFormat, QSettings::UserScope, QCoreApplication::organizationName(), application);
    // The section becomes the INI group; the store writes its pending change when it is destroyed
    // on return.
    store.setValue(section + u'/' + key, value);
}

} // namespace cd::ui
