/*
 * Seeds patient, stay, claim and form rows for tests, and can give the globals a logged-in user.
 * Each row function issues one INSERT on the connection it is handed and names only the columns it
 * fills; dates go through one converter. Rows of different tables are tied only by the id and
 * hospital numbers the caller passes, so a test must repeat the same values itself.
 */
#pragma once
// Small fixtures for the shared lookups: rows of the hospital's tables put
// in with bound values, dates as "yyyy-MM-dd HH:mm".
#include "common/Globals.h"
#include "platform/db/Database.h"
#include "tests/support/ProgramTest.h"

#include <QDateTime>
#include <QString>

namespace cd::test {

// A null pointer gives an invalid QVariant, which stands for a date left out. Text must match the
// whole pattern: "2024-05-01 08:30" parses, while "2024-05-01" alone gives an invalid QDateTime
// and no error here.
inline QVariant at(const char *text)
{
    if (!text)
        return {};
    return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm"));
}

inline void admission(db::Database &db, const QString &idNum, const QString &hospNum, const char *adm,
                      const char *dcr = nullptr)
{
    db.execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES (?, ?, ?, ?)"),
               {idNum, hospNum, at(adm), at(dcr)});
}

inline void visit(db::Database &db, const QString &idNum, const QString &hospNum, const char *adm,
                  const char *dcr = nullptr)
{
    db.execute(QStringLiteral("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES (?, ?, ?, ?)"),
               {idNum, hospNum, at(adm), at(dcr)});
}

inline void patient(db::Database &db, const QString &hospNum, const QString &last, const QString &first,
                    const QString &middle = {}, const char *birth = nullptr)
{
    db.execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (hospnum, LastName, FirstName, MiddleName, BirthDate) "
                              "VALUES (?, ?, ?, ?, ?)"),
               {hospNum, last, first, middle, at(birth)});
}

inline void claimHeader(db::Database &db, const QString &idNum, const QString &hospNum = {},
                        const QString &memberType = {})
{
    // An empty member type is bound as an invalid QVariant, not as empty text; the hospital number
    // goes in as given, even when empty.
    db.execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberType) VALUES (?, ?, ?)"),
               {idNum, hospNum, memberType.isEmpty() ? QVariant() : QVariant(memberType)});
}

inline void form1(db::Database &db, const QString &idNum, const QString &memberNumber)
{
    db.execute(QStringLiteral("INSERT INTO Medicare.tbMedForm1 (IDNum, MemberNumber) VALUES (?, ?)"),
               {idNum, memberNumber});
}

// The shared connection of a logged-in user, on a second connection to the
// test's databases.
template <typename Fresh>
void logIn(Fresh &fresh, const QString &employeeCode = QStringLiteral("E001"))
{
    // Replaces any earlier user. The new one must be in place before connectProgram, which is
    // handed a reference to it.
    globals().gUser = std::make_unique<CurrentUser>();
    globals().gUser->employeecode = employeeCode;
    connectProgram(*globals().gUser, fresh);
}

} // namespace cd::test
