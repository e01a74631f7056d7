#pragma once
// Small fixtures of the payment tests: claims, their payments, the cashier's
// receipts and the bill's share of the insurer, put in with bound values.
#include "platform/db/Database.h"
#include "platform/num/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace cd::test {

// A day of March 2024, the month of the fixtures.
inline QDate march(int day)
{
    return QDate(2024, 3, day);
}

inline qint64 count(db::Database &db, const QString &statement, const db::Params &params = {})
{
    return db.scalar(statement, params).toLongLong();
}

inline QVariant amount(const char *text)
{
    return QVariant::fromValue(*num::Currency::fromDecimalText(QString::fromLatin1(text)));
}

// A claim header with its patient and member, admitted and discharged, and
// transmitted on the day given (none: not yet).
inline void claim(db::Database &db, const QString &idNum, const QString &last = QStringLiteral("DELA CRUZ"),
                  const QString &first = QStringLiteral("JUAN"), const QDate &transmitted = {})
{
    db.execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, LastName, FirstName, MiddleName, "
                              "AdmDate, dcrdate, MemberNumber, TransDate) VALUES (?, ?, ?, ?, 'S', ?, ?, ?, ?)"),
               {idNum, QStringLiteral("H-") + idNum, last, first, QDateTime(QDate(2024, 3, 1), QTime(8, 0)),
                QDateTime(QDate(2024, 3, 5), QTime(10, 0)), QStringLiteral("M-") + idNum,
                transmitted.isValid() ? QVariant(QDateTime(transmitted, QTime(15, 0))) : QVariant()});
}

inline void member(db::Database &db, const QString &number, const QString &last, const QString &first)
{
    db.execute(QStringLiteral("INSERT INTO Medicare.tbMedMember (MemberNumber, LastName, FirstName, MiddleName) "
                              "VALUES (?, ?, ?, '')"),
               {number, last, first});
}

// A payment row as the hospital recorded it.
inline void payment(db::Database &db, const QString &idNum, const QString &receipt, QVariant order, const char *net,
                    const char *tax, const QDate &day, const QString &apv = QStringLiteral("APV-1"))
{
    db.execute(QStringLiteral("INSERT INTO Medicare.tbMedPayment (IdNum, ORNumber, PaymentOrder, DatePaid, APVNum, "
                              "Amount, Tax, roomboardamt, drugamt, othersamt, oramt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0)"),
               {idNum, receipt, order, QDateTime(day, QTime(0, 0)), apv, amount(net), amount(tax), amount(net)});
}

// The cashier's receipt of the insurer's check: its master row, and its row
// in the out-patient cash table where the picker finds it.
inline void cashierReceipt(db::Database &db, const QString &number, const char *value, const QDateTime &when,
                           const QString &account = QStringLiteral("PHIC"), const QString &revenue = QStringLiteral("CP"))
{
    db.execute(QStringLiteral("INSERT INTO Billing.tbCashORMaster (RefNum, IDNum, RevenueID, Amount, CheckAmount) "
                              "VALUES (?, ?, ?, ?, ?)"),
               {number, account, revenue, amount(value), amount(value)});
    db.execute(QStringLiteral("INSERT INTO Billing.tbBillOPDailyOut (IDNum, RevenueID, RefNum, TransDate, Amount) "
                              "VALUES (?, ?, ?, ?, ?)"),
               {account, revenue, number, when, amount(value)});
}

// The insurer's share of the hospital's charges as the bill carries it.
inline void billedShare(db::Database &db, const QString &idNum, const char *value, bool visit = false)
{
    db.execute(QStringLiteral("INSERT INTO %1 (IDNum, RevenueID, Amount) VALUES (?, 'SS', ?)")
                   .arg(visit ? QStringLiteral("Billing.tbBillOPDailyOut") : QStringLiteral("Billing.tbBillDailyBill")),
               {idNum, amount(value)});
}

// The claim form's charges table: the Hospital Claim column, rows a. to e.
inline void chargesTable(db::Database &db, const QString &idNum, const char *room, const char *drugs, const char *others,
                         const char *orFee, const char *outside = "0")
{
    db.execute(QStringLiteral("INSERT INTO Medicare.tbMedClaim (IDNum, ActualRoomBoard, ActualDrug, ActualOthers, "
                              "ActualOR, ActualOutside, MedRoomBoard, MedDrug, MedOthers, MedOR, MedOutside, "
                              "isForm2Charges) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
               {idNum, amount(room), amount(drugs), amount(others), amount(orFee), amount(outside), amount(room),
                amount(drugs), amount(others), amount(orFee), amount(outside)});
}

// The saved computation: the insurer's share of the four groups and the
// package chosen ("1": none).
inline void computation(db::Database &db, const QString &idNum, const char *room, const char *drugs, const char *others,
                        const char *orFee, const QString &package = QStringLiteral("1"))
{
    db.execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, UserID, PackageID, MedRoomBoard, MedDrug, "
                              "MedOthers, MedOR, FirstMultiplier, SecondMultiplier) VALUES (?, 'E001', ?, ?, ?, ?, ?, 1, 1)"),
               {idNum, package, amount(room), amount(drugs), amount(others), amount(orFee)});
}

inline void packageRow(db::Database &db, const QString &id, const char *value, const char *pf, bool active = true)
{
    db.execute(QStringLiteral("INSERT INTO Medicare.tbMedPackage (PackageID, Package, Amount, PF, Status) "
                              "VALUES (?, ?, ?, ?, ?)"),
               {id, QStringLiteral("Package ") + id, amount(value), amount(pf), active ? 1 : 0});
}

inline void doctorPaid(db::Database &db, const QString &idNum, const char *code, const char *claimed, const char *paid,
                       const QString &receipt = {})
{
    db.execute(QStringLiteral("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, MedicarePF, Payment, OrNumber) "
                              "VALUES (?, ?, ?, ?, ?)"),
               {idNum, QString::fromLatin1(code), amount(claimed), QString::fromLatin1(paid).toDouble(),
                receipt.isEmpty() ? QVariant() : QVariant(receipt)});
}

} // namespace cd::test
