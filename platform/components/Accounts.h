#pragma once
// The hospital's user accounts (Password.tbpasswordmain): the supervisor
// lookup behind the approval and password dialogs, and the account check of
// the login. Every value is bound; the access code is scrambled before it
// goes anywhere, and the database compares the scrambled texts.
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace cd::accounts {

// Departments whose supervisors a dialog accepts.
// The claims desk's own departments (approval dialog, payment removal).
QStringList claimsDepartments();        // "8", "00"
// The billing head (user settings editor, Claim Form 2 reprints).
QStringList billingHeadDepartments();   // "46"

// True when an account of one of the departments carries both right codes
// (A and S) and its user ID and stored code match. The user ID is compared
// as the hospital's server compares it, without regard to letter case or to
// blanks at its end; the access code is scrambled first and compared exactly.
// A DbError goes to the caller.
bool supervisorLookup(db::Database &db, const QString &userId, const QString &accessCode,
                      const QStringList &departments);

// The account a login is accepted for.
struct LoginAccount {
    QString employeeId;   // as stored
    QString lastName;
    QString firstName;
    QString middleName;
    QString initial;      // from tbPasswordMaster; empty when none
    QStringList rightCodes; // Right_Code1 and Right_Code2 of its rows, without empties
};

// The account of the user ID and access code under one of the departments;
// nothing when there is none. A DbError goes to the caller.
std::optional<LoginAccount> findLoginAccount(db::Database &db, const QString &userId, const QString &accessCode,
                                             const QStringList &departments);

} // namespace cd::accounts
