#pragma once
// The logged-in user and the one database connection the whole program runs
// on. Start-up and each unlock make a new one; its login fills it: the
// connection that the connection settings name is opened, brought up to
// date, and the typed user ID and access code are checked against the
// hospital's accounts.
#include "platform/components/Accounts.h"
#include "platform/components/ClassLibrary.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace cd {

class CurrentUser {
public:
    CurrentUser();
    ~CurrentUser();
    CurrentUser(const CurrentUser &) = delete;
    CurrentUser &operator=(const CurrentUser &) = delete;

    // Department under which a login is accepted; accounts of the all-
    // departments code "00" are accepted under any department.
    QString PasswordDeptCode;
    bool Connected = false;

    // The user's employee code: rights, audit rows, per-user work rows.
    QString employeecode;
    QString EmployeeName;
    QString Initial;
    QString UserID;
    // Where the connection goes (the server, or the embedded data folder) and
    // the database's name; shown, never used to open another connection.
    QString ServerName;
    QString Database;
    // The server password is typed at login and stays inside the connection:
    // nothing else gets it, so this is always empty.
    QString ServerPassword() const { return {}; }

    // The user may open the user settings (a supervisor account).
    bool CheckUserSettings() const;
    // The account carries the right code ("A", "S").
    bool Have_Rights(const QString &rightCode) const;

    ClassLibrary &QUELBYClasses() { return classes_; }

    // Open after a successful login; the program never opens it itself.
    db::Database *sqlconnection() const { return connection_.get(); }
    void setConnection(std::unique_ptr<db::Database> connection);
    std::unique_ptr<db::Database> releaseConnection();

    enum class LoginResult { Accepted, Refused };
    // Opens the connection the settings name (a DbError when it cannot be
    // opened or brought up to date) and checks the account; on Accepted the
    // user is connected and holds the connection, on Refused nothing is kept.
    // What bringing the database up to date does meanwhile is told to
    // `upgrading` (db::Schema::upgrade).
    LoginResult LogIn(const db::ConnectionSettings &settings, const QString &userId, const QString &accessCode,
                      const db::UpgradeNotice &upgrading = {});
    // Takes an account found on an open connection (the login's last step).
    void accept(const accounts::LoginAccount &account, std::unique_ptr<db::Database> connection);

    // The departments a login is accepted under.
    QStringList loginDepartments() const;

private:
    std::unique_ptr<db::Database> connection_;
    QStringList rightCodes_;
    ClassLibrary classes_;
};

} // namespace cd
