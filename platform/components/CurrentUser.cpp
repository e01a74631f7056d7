/*
 * Holds the open connection together with the account logged in on it. LogIn opens and upgrades a
 * database, looks the account up there and passes both to accept, which fills the user's fields
 * and takes the connection over. The rights checks then answer from the codes that accept stored,
 * and the class library reaches the connection through a callback into this object.
 */
#include "platform/components/CurrentUser.h"

#include "platform/db/DbError.h"
#include "platform/db/Schema.h"

#include <QDir>

namespace cd {

namespace {

// "Ana", "Maria", "Cruz" gives "Ana M. Cruz"; an empty part leaves no stray space.
QString fullName(const accounts::LoginAccount &a)
{
    QStringList parts;
    if (!a.firstName.isEmpty())
        parts << a.firstName;
    if (!a.middleName.isEmpty())
        parts << a.middleName.left(1) + u'.';
    if (!a.lastName.isEmpty())
        parts << a.lastName;
    return parts.join(u' ');
}

QString serverOf(const db::ConnectionSettings &s)
{
    if (s.engine == db::Engine::SQLite)
        return QDir::toNativeSeparators(s.dataFolder);
    return s.host;
}

} // namespace

CurrentUser::CurrentUser()
{
    // The callback captures this and looks at connection_ on each call, so a replaced connection
    // is picked up. The object must stay at its address, which the deleted copy operations ensure.
    classes_.setConnectionSource([this]() -> db::Database & {
        if (!connection_)
            throw db::DbError(QStringLiteral("There is no open connection to the database"));
        return *connection_;
    });
}

CurrentUser::~CurrentUser() = default;

bool CurrentUser::CheckUserSettings() const
{
    return Connected && rightCodes_.contains(QStringLiteral("S"));
}

bool CurrentUser::Have_Rights(const QString &rightCode) const
{
    return Connected && !rightCode.isEmpty() && rightCodes_.contains(rightCode);
}

void CurrentUser::setConnection(std::unique_ptr<db::Database> connection)
{
    connection_ = std::move(connection);
}

std::unique_ptr<db::Database> CurrentUser::releaseConnection()
{
    return std::move(connection_);
}

// A department of "05" gives "05" and "00"; "00" or an empty code gives just "00", never twice.
QStringList CurrentUser::loginDepartments() const
{
    QStringList departments;
    if (!PasswordDeptCode.isEmpty())
        departments << PasswordDeptCode;
    if (!departments.contains(QStringLiteral("00")))
        departments << QStringLiteral("00");
    return departments;
}

CurrentUser::LoginResult CurrentUser::LogIn(const db::ConnectionSettings &settings, const QString &userId,
                                            const QString &accessCode, const db::UpgradeNotice &upgrading)
{
    // The connection stays local until the account is found, so a refusal or an exception closes
    // it and leaves this user's fields as they were.
    std::unique_ptr<db::Database> connection = db::Database::open(settings);
    db::Schema::upgrade(*connection, upgrading);
    const auto account = accounts::findLoginAccount(*connection, userId, accessCode, loginDepartments());
    if (!account)
        return LoginResult::Refused;
    ServerName = serverOf(settings);
    Database = settings.engine == db::Engine::SQLite ? QStringLiteral("Medicare") : settings.databaseName;
    accept(*account, std::move(connection));
    return LoginResult::Accepted;
}

void CurrentUser::accept(const accounts::LoginAccount &account, std::unique_ptr<db::Database> connection)
{
    employeecode = account.employeeId.trimmed();
    UserID = account.employeeId.trimmed();
    EmployeeName = fullName(account);
    Initial = account.initial;
    rightCodes_ = account.rightCodes;
    connection_ = std::move(connection);
    Connected = connection_ != nullptr;
}

} // namespace cd
