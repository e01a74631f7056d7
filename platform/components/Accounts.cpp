/*
 * Checks user accounts against the password table, once for a supervisor's approval and once for a
 * login. Both lookups build their statement from the same two helpers, inList for the departments
 * and userIdEquals for the user ID, and compare the stored code with the scrambled access code.
 * The values are bound by position, so each function must push them in the order in which its
 * placeholders appear. The supervisor lookup answers only yes or no, while the login lookup merges
 * the rows it finds into one LoginAccount.
 */
#include "platform/components/Accounts.h"

#include "platform/components/Encryption.h"

namespace cd::accounts {

namespace {

// "departmentid IN (?, ?, ...)" with one placeholder per department.
QString inList(const QString &column, qsizetype count)
{
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("%1 IN (%2)").arg(column, marks.join(QStringLiteral(", ")));
}

// The user ID as the hospital's server compares it: without regard to letter
// case or to blanks at its end.
QString userIdEquals(const db::Database &db)
{
    // Adds one placeholder, so the caller binds one user ID at this point. Both sides lose their
    // trailing blanks, which makes "ABC  " and "abc" equal.
    return db.sql().ciEquals(QStringLiteral("rtrim(EmployeeId)"), QStringLiteral("rtrim(?)"));
}

} // namespace

QStringList claimsDepartments()
{
    return {QStringLiteral("8"), QStringLiteral("00")};
}

QStringList billingHeadDepartments()
{
    return {QStringLiteral("46")};
}

bool supervisorLookup(db::Database &db, const QString &userId, const QString &accessCode,
                      const QStringList &departments)
{
    // Without departments the list would be "IN ()", which is not valid standard SQL, so the
    // answer is given before any query.
    if (departments.isEmpty())
        return false;
    const QString statement = QStringLiteral("SELECT EmployeeId, Password FROM Password.tbpasswordmain WHERE ") +
                              inList(QStringLiteral("departmentid"), departments.size()) +
                              QStringLiteral(" AND Right_Code1 = ? AND Right_Code2 = ? AND ") +
                              userIdEquals(db) + QStringLiteral(" AND Password = ?");
    db::Params params;
    // Departments come first here because their placeholders do. With "8" and "00" six values are
    // bound: the two departments, A, S, the user ID and the scrambled code.
    for (const QString &d : departments)
        params.push_back(d);
    params.push_back(QStringLiteral("A"));
    params.push_back(QStringLiteral("S"));
    params.push_back(userId);
    params.push_back(modEncryption::scrambleAccessCode(accessCode));
    return db.query(statement, params).recordCount() > 0;
}

std::optional<LoginAccount> findLoginAccount(db::Database &db, const QString &userId, const QString &accessCode,
                                             const QStringList &departments)
{
    if (departments.isEmpty())
        return std::nullopt;
    const QString statement =
        QStringLiteral("SELECT EmployeeId, LastName, FirstName, MiddleName, Right_Code1, Right_Code2 "
                       "FROM Password.tbpasswordmain WHERE ") +
        userIdEquals(db) + QStringLiteral(" AND Password = ? AND ") +
        inList(QStringLiteral("departmentid"), departments.size()) + QStringLiteral(" ORDER BY departmentid");
    // The order differs from supervisorLookup: user ID and code stand before the departments in
    // this statement.
    db::Params params{userId, modEncryption::scrambleAccessCode(accessCode)};
    for (const QString &d : departments)
        params.push_back(d);
    db::Recordset rs = db.query(statement, params);
    if (rs.isEmpty())
        return std::nullopt;

    LoginAccount account;
    // The ID and names come from the first row, the one with the lowest departmentid in the
    // database's sort order.
    account.employeeId = rs.text(QStringLiteral("EmployeeId"));
    account.lastName = rs.text(QStringLiteral("LastName")).trimmed();
    account.firstName = rs.text(QStringLiteral("FirstName")).trimmed();
    account.middleName = rs.text(QStringLiteral("MiddleName")).trimmed();
    // The record is still on the first row, so its codes are read too. Rows with A and S, then S
    // and blank, give the list A, S.
    for (; !rs.eof(); rs.moveNext()) {
        for (const auto *column : {"Right_Code1", "Right_Code2"}) {
            const QString code = rs.text(QString::fromLatin1(column)).trimmed();
            if (!code.isEmpty() && !account.rightCodes.contains(code))
                account.rightCodes << code;
        }
    }
    account.initial = db.scalar(QStringLiteral("SELECT Initial FROM Password.tbPasswordMaster WHERE EmployeeID = ?"),
                                {account.employeeId.trimmed()})
                          .toString()
                          .trimmed();
    return account;
}

} // namespace cd::accounts
