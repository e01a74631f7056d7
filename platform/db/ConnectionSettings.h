#pragma once
// Where the hospital's databases live. Part of the login settings; the
// server password is typed at login and never stored.
#include <QString>
#include <QStringList>

class QSettings;

namespace cd::db {

enum class Engine { SQLite, PostgreSQL };

QString engineName(Engine e);

// The seven hospital databases, Medicare first: names without a database run there.
const QStringList &hospitalDatabases();

struct ConnectionSettings {
    Engine engine = Engine::SQLite;
    // SQLite: the folder that holds one file per hospital database.
    QString dataFolder;
    // PostgreSQL: one database with one schema per hospital database.
    QString host;          // host name, or a socket folder
    int port = 5432;
    QString databaseName = QStringLiteral("claimsdesk");
    QString user;
    QString password;      // held in memory only
    // The hospital's time zone (an IANA name such as "Asia/Manila"), which
    // the server's session keeps, so that the server's local time
    // (LOCALTIMESTAMP) is the program's. Empty: the zone of the machine's
    // clock, which the program's own times follow.
    QString timeZone;

    static QString defaultDataFolder();
    // Reads the group "Connection" of the settings store; empty values take defaults.
    static ConnectionSettings load(QSettings &store);
    // Writes everything but the password.
    void save(QSettings &store) const;
};

} // namespace cd::db
