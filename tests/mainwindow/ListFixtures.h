/*
 * Puts rows into the hospital's patient, claim and user tables, so that a test spells out just the
 * values it is about. The functions keep no state: rows belong together through the keys the test
 * passes, the hospital number tying a patient to his stays and the claim key tying a stay to its
 * header, amounts, logs and payment. Dates go through the two overloads of `at`, which lets the
 * templated functions take text, a QDateTime or no date.
 */
#pragma once
// Rows of the hospital's tables for the main window's tests, put in with
// bound values; dates as "yyyy-MM-dd" or "yyyy-MM-dd HH:mm".
#include "platform/db/Database.h"

#include <QDateTime>
#include <QString>

namespace cd::test::lists {

inline QVariant at(const char *text)
{
    // No text gives an invalid QVariant, the value for "no date", as for a stay without a
    // discharge.
    if (!text)
        return {};
    const QString t = QString::fromLatin1(text);
    const QDateTime withTime = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm"));
    // The longer form is tried first: "2026-11-20 08:00" keeps its hour, while "2026-11-20" fails
    // that pattern and becomes midnight of the day.
    return withTime.isValid() ? withTime : QDateTime(QDate::fromString(t, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
}

inline QVariant at(const QDateTime &when) { return when; }

inline void master(db::Database &db, const QString &hospNum, const QString &last, const QString &first,
                   const char *sex = "M", const char *birth = "1970-01-01", const QString &middle = {})
{
    db.execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (hospnum, LastName, FirstName, MiddleName, BirthDate, Sex) "
                              "VALUES (?, ?, ?, ?, ?, ?)"),
               {hospNum, last, first, middle, at(birth), QString::fromLatin1(sex)});
}

// Until needs its default type because a default argument takes no part in deduction; without it,
// a call that leaves out the discharge would not compile.
template <class When, class Until = const char *>
void admission(db::Database &db, const QString &idNum, const QString &hospNum, When adm, Until dcr = nullptr,
               const QString &account = {})
{
    db.execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, AccountNum) "
                              "VALUES (?, ?, ?, ?, ?)"),
               {idNum, hospNum, at(adm), at(dcr), account});
}

template <class When, class Until = const char *>
void visit(db::Database &db, const QString &idNum, const QString &hospNum, When adm, Until dcr = nullptr,
           const QString &erNum = {})
{
    // An empty number goes in as no value, unlike the account number above, which is bound as
    // given.
    db.execute(QStringLiteral("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate, ERNum) "
                              "VALUES (?, ?, ?, ?, ?)"),
               {idNum, hospNum, at(adm), at(dcr), erNum.isEmpty() ? QVariant() : QVariant(erNum)});
}

inline void header(db::Database &db, const QString &idNum, const QString &hospNum, const QString &memberType = {},
                   const char *transDate = nullptr, bool filed = false)
{
    // The transmittal number follows the date: claim "1001" with a date gets "T-1001", and without
    // one both stay unset.
    db.execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberType, TransDate, "
                              "TransmittalNum, isFiled) VALUES (?, ?, ?, ?, ?, ?)"),
               {idNum, hospNum, memberType, at(transDate), transDate ? QVariant(QStringLiteral("T-") + idNum) : QVariant(),
                filed ? 1 : 0});
}

inline void computation(db::Database &db, const QString &idNum, const QString &user, double room = 0, double drugs = 0)
{
    db.execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, UserID, MedRoomBoard, MedDrug, MedOthers, MedOR) "
                              "VALUES (?, ?, ?, ?, 0, 0)"),
               {idNum, user, room, drugs});
}

template <class When>
void logRow(db::Database &db, const QString &user, const QString &remark, When when, const QString &idNum)
{
    db.execute(QStringLiteral("INSERT INTO Medicare.tbMedLogs (userid, remarks, loginperiod, IDNum) VALUES (?, ?, ?, ?)"),
               {user, remark, at(when), idNum});
}

template <class When>
void savedComputation(db::Database &db, const QString &idNum, const QString &user, When when)
{
    // The amounts stay 0 here; the log row adds the user and the moment of computing.
    computation(db, idNum, user);
    db.execute(QStringLiteral("INSERT INTO Medicare.tbMedComputedLog (IDNum, UserID, Remarks, LogDate) VALUES (?, ?, ?, ?)"),
               {idNum, user, QStringLiteral("Computed!"), at(when)});
}

inline void payment(db::Database &db, const QString &idNum)
{
    db.execute(QStringLiteral("INSERT INTO Medicare.tbMedPayment (IdNum, ORNumber, Amount) VALUES (?, 'OR-1', 100)"),
               {idNum});
}

inline void form1(db::Database &db, const QString &idNum, const QString &memberNumber)
{
    // An empty member number becomes no value, so a form can exist without one.
    db.execute(QStringLiteral("INSERT INTO Medicare.tbMedForm1 (IDNum, MemberNumber) VALUES (?, ?)"),
               {idNum, memberNumber.isEmpty() ? QVariant() : QVariant(memberNumber)});
}

inline void account(db::Database &db, const QString &employeeId, const QString &first, const QString &last)
{
    db.execute(QStringLiteral("INSERT INTO Password.tbpasswordmain (EmployeeId, FirstName, LastName) VALUES (?, ?, ?)"),
               {employeeId, first, last});
}

} // namespace cd::test::lists
