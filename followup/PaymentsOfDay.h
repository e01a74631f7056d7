#pragma once
// Payment Entry's "update all payments with date ... to OR #": every
// payment of the day takes the receipt of the payment saved. The clerk
// answers for the payments of the day as they stand when asked, so they are
// noted before the question, and the save that moves them is refused, with
// nothing written, where another save changed them since (a payment of the
// day given another receipt, added, removed, or dated into or out of it).
#include "common/RecordMark.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>

namespace cd::followup {

// The receipt of each payment of the day, with its claim and order.
RecordPart paymentsOfDayPart(const QDate &day);
// The payments of the day as the clerk is about to be asked about them.
RecordMark notePaymentsOfDay(db::Database &db, const QDate &day);
// Inside the save's unit of work, once the claims' turns are taken and
// before anything is written: the payments of the day stand as `asked`
// noted them, else cd::RecordChanged, its words naming the day and the
// receipt.
void ensurePaymentsOfDayAsAsked(db::Database &db, const RecordMark &asked, const QDate &day, const QString &receipt);
// Gives every payment of the day the receipt, in the save's unit of work,
// after ensurePaymentsOfDayAsAsked.
void movePaymentsOfDay(db::Database &db, const QDate &day, const QString &receipt);

} // namespace cd::followup
