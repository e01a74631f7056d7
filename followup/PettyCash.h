#pragma once
// The petty cash voucher of a refund to a patient (frmPettyCash), without a
// screen: the membership type's name it shows, the amount refundable, the
// voucher saved before and the save of one.
#include "common/RecordMark.h"
#include "platform/db/Database.h"
#include "platform/num/Currency.h"

#include <QDate>
#include <QString>
#include <optional>

namespace cd::followup::pettycash {

// The name shown for the claim member's membership type code: "1" SSS,
// "2" GSIS, "3" OWWA, "4" INDIGENT; "" for any other.
QString membershipName(const QString &code);

// What the claim has to refund, as its refunded mark recorded it; 0 when
// the claim has no saved header or no refund.
num::Currency refundable(db::Database &db, const QString &idNum);
// The refund box's text: "#######00.00".
QString refundText(num::Currency amount);

struct Voucher {
    QDate datePaid; // invalid when the voucher has none
    QString orNumber;
    QString paymentFor;
    QString entry;
};
// The voucher saved for the claim; nothing when it has none.
std::optional<Voucher> savedVoucher(db::Database &db, const QString &idNum);
// The claim's voucher as the window is about to read it: noted before it
// shows.
RecordMark noteVoucher(db::Database &db, const QString &idNum);
// Saves the claim's voucher in place of the one it had; a day it held
// already keeps its stored time of day. A voucher saved since `mark` was
// noted is refused (RecordChanged), and nothing is written; once saved,
// `mark` holds the voucher as written.
void saveVoucher(db::Database &db, RecordMark &mark, const QString &idNum, const Voucher &voucher);

} // namespace cd::followup::pettycash
