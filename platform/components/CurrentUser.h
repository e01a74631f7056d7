#pragma once
// The logged-in user and the one database connection the whole program runs
// on. Start-up and each unlock make a new one; the login itself fills it.
#include "platform/db/Database.h"

#include <QString>
#include <memory>

namespace cd {

class CurrentUser {
public:
    // Department under which a login is accepted.
    QString PasswordDeptCode;
    bool Connected = false;

    QString employeecode;
    QString EmployeeName;
    QString Initial;
    QString UserID;
    QString ServerName;
    bool CheckUserSettings = false;

    // Open after a successful login; the program never opens it itself.
    db::Database *sqlconnection() const { return connection_.get(); }
    void setConnection(std::unique_ptr<db::Database> connection) { connection_ = std::move(connection); }
    std::unique_ptr<db::Database> releaseConnection() { return std::move(connection_); }

private:
    std::unique_ptr<db::Database> connection_;
};

} // namespace cd
