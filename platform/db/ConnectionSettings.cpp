/*
 * Loads and saves the connection settings in the Connection group of a QSettings store. load
 * starts from a default-constructed object and fills it from the stored values, with fallbacks for
 * some that are missing; save writes the same keys back, so a new setting needs a line in both.
 * Each ends the group it began, which leaves the caller's store at the group it was in.
 */
#include "platform/db/ConnectionSettings.h"

#include <QSettings>
#include <QStandardPaths>

namespace cd::db {

QString engineName(Engine e)
{
    return e == Engine::SQLite ? QStringLiteral("sqlite") : QStringLiteral("postgresql");
}

const QStringList &hospitalDatabases()
{
    static const QStringList names{QStringLiteral("Medicare"),  QStringLiteral("Billing"),
                                   QStringLiteral("Patient_Data"), QStringLiteral("Password"),
                                   QStringLiteral("Build_File"), QStringLiteral("Station"),
                                   QStringLiteral("Inventory")};
    return names;
}

QString ConnectionSettings::defaultDataFolder()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Qt answers an empty text when it can determine no location; without this step the path would
    // become "/data" at the root.
    if (base.isEmpty())
        base = QStandardPaths::writableLocation(QStandardPaths::HomeLocation) + QStringLiteral("/.claimsdesk");
    return base + QStringLiteral("/data");
}

ConnectionSettings ConnectionSettings::load(QSettings &store)
{
    ConnectionSettings s;
    store.beginGroup(QStringLiteral("Connection"));
    // Only "postgresql", in any letter case, chooses PostgreSQL; a missing or unknown name means
    // SQLite.
    s.engine = store.value(QStringLiteral("Engine")).toString().compare(QStringLiteral("postgresql"), Qt::CaseInsensitive) == 0
                   ? Engine::PostgreSQL
                   : Engine::SQLite;
    s.dataFolder = store.value(QStringLiteral("DataFolder")).toString();
    if (s.dataFolder.isEmpty())
        s.dataFolder = defaultDataFolder();
    s.host = store.value(QStringLiteral("Host")).toString();
    s.port = store.value(QStringLiteral("Port"), 5432).toInt();
    const QString dbName = store.value(QStringLiteral("Database")).toString();
    // An empty or missing name keeps the one the object was constructed with.
    if (!dbName.isEmpty())
        s.databaseName = dbName;
    s.user = store.value(QStringLiteral("User")).toString();
    s.timeZone = store.value(QStringLiteral("TimeZone")).toString().trimmed();
    store.endGroup();
    return s;
}

void ConnectionSettings::save(QSettings &store) const
{
    store.beginGroup(QStringLiteral("Connection"));
    store.setValue(QStringLiteral("Engine"), engineName(engine));
    store.setValue(QStringLiteral("DataFolder"), dataFolder);
    store.setValue(QStringLiteral("Host"), host);
    store.setValue(QStringLiteral("Port"), port);
    store.setValue(QStringLiteral("Database"), databaseName);
    store.setValue(QStringLiteral("User"), user);
    // An empty zone is kept as no key at all, which load reads back as empty.
    if (timeZone.isEmpty())
        store.remove(QStringLiteral("TimeZone"));
    else
        store.setValue(QStringLiteral("TimeZone"), timeZone);
    // Deletes a value left under this key at every save; load does not read it.
    store.remove(QStringLiteral("Password"));
    store.endGroup();
}

} // namespace cd::db
