// The server procedures of a claim's follow-up: the insurer's payments of a
// claim and of an official receipt, the denied and refunded marks, and the
// denial record.
#include "platform/components/ClaimRecord.h"
#include "platform/components/DataComponent.h"
#include "platform/components/ReceiptNumber.h"
#include "platform/db/DbError.h"
#include "platform/db/Procedures.h"
#include "platform/fmt/Format.h"
#include "procedures/FollowUpSupport.h"

namespace {

using namespace cd;
using followup_procedures::dateArgument;
using shared::paymentOrder;
using followup_procedures::requiredDate;

// The tax withheld as the clerk typed it ("200.00", " 200", or nothing).
std::optional<num::Currency> typedTax(db::ProcedureCall &call, int i)
{
    if (!call.has(i) || call.text(i).trimmed().isEmpty())
        return std::nullopt;
    return call.money(i);
}

void updateClaim(db::ProcedureCall &call, const QString &assignments, db::Params params)
{
    const QString key = call.text(0).trimmed();
    params.push_back(key);
    if (call.db.execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET %1 WHERE IDNum = ?").arg(assignments), params) == 0)
        throw db::DbError(QStringLiteral("The claim %1 has no saved header.").arg(key));
}

} // namespace

// (claim, receipt[, order]): removes the claim's payment of that order (0
// included) under the receipt; without an order, its one payment there that
// has none. Two payments without an order cannot be told apart: neither is
// removed; a payment not there is an error.
CLAIMSDESK_PROCEDURE(Medic_DeletePayments)
{
    const QString key = call.text(0).trimmed();
    const QString receipt = call.text(1).trimmed();
    db::Params params{key};
    const QString underReceipt = receipt::storedCondition(call.db, QStringLiteral("ORNumber"), receipt, params);
    const QString order = ClaimRecord::PaymentsObject::orderCondition(paymentOrder(call, 2), params);
    // A writing procedure runs in a unit of its own: a refusal removes none.
    const int removed = call.db.execute(
        QStringLiteral("DELETE FROM Medicare.tbMedPayment WHERE IdNum = ? AND %1 AND %2").arg(underReceipt, order), params);
    // A deletion that finds nothing is told, never passed off as done.
    if (removed == 0)
        throw db::DbError(QStringLiteral("The payment of claim %1 under receipt %2 to delete is not there. Nothing was "
                                         "deleted.")
                              .arg(key, receipt));
    if (removed > 1)
        throw db::DbError(shared::paymentsWithoutOrderApart(key, receipt, QStringLiteral("Nothing was deleted.")));
    return {};
}

// (receipt): a receipt that payments already use (DatePaid, ORNumber): its
// number in the cashier's form, and the day of its latest payment. Its
// payments are found in whichever form they hold it, typed with its "OR"
// or without (and at ZORB its "N").
CLAIMSDESK_READING_PROCEDURE(Medic_ValidateORPayment)
{
    const QString typed = call.text(0).trimmed();
    if (typed.isEmpty())
        return {};
    db::Params params;
    const QString underReceipt = receipt::storedCondition(call.db, QStringLiteral("ORNumber"), typed, params);
    const db::Recordset rs = call.db.query(
        QStringLiteral("SELECT COUNT(*) AS Payments, MAX(DatePaid) AS DatePaid FROM Medicare.tbMedPayment WHERE ") +
            underReceipt,
        params);
    if (rs.isEmpty() || rs.integer(QStringLiteral("Payments")) == 0)
        return {};
    const QDateTime latest = rs.dateTime(QStringLiteral("DatePaid"));
    return db::Recordset({QStringLiteral("DatePaid"), QStringLiteral("ORNumber")},
                         {db::Row{latest.isValid() ? QVariant(QDateTime(latest.date(), QTime(0, 0))) : QVariant(),
                                  receipt::storedCashierForm(call.db, typed)}});
}

// (receipt, day): every payment recorded under the receipt, whatever its
// day and whichever form of the receipt it holds (the receipt's remaining
// amount is worked out from these rows, so none may be left out): the claim, its patient, confinement, the day paid, the
// amount, the claim's hospital claim (the insurer's share of its charges
// table), its paid status against all of its payments and their tax, and
// the payment's order.
CLAIMSDESK_READING_PROCEDURE(Medic_LoadListORPayment)
{
    db::Params params;
    const QString underReceipt =
        receipt::storedCondition(call.db, QStringLiteral("y.ORNumber"), call.text(0).trimmed(), params);
    db::Recordset rs = call.db.query(
        QStringLiteral(
            "SELECT y.IdNum, y.PaymentOrder, y.DatePaid, y.Amount, p.LastName, p.FirstName, p.MiddleName, p.AdmDate, p.dcrdate, "
            "COALESCE(c.MedRoomBoard, 0) + COALESCE(c.MedDrug, 0) + COALESCE(c.MedOthers, 0) + COALESCE(c.MedOR, 0) + "
            "COALESCE(c.MedOutside, 0) AS Claim, "
            "(SELECT SUM(COALESCE(z.Amount, 0) + COALESCE(z.Tax, 0)) FROM Medicare.tbMedPayment z "
            "WHERE z.IdNum = y.IdNum) AS Paid "
            "FROM Medicare.tbMedPayment y LEFT JOIN Medicare.tbMedPatient p ON p.IDNum = y.IdNum "
            "LEFT JOIN Medicare.tbMedClaim c ON c.IDNum = y.IdNum AND c.isForm2Charges = 1 "
            "WHERE %1 ORDER BY y.DatePaid, y.IdNum, y.PaymentOrder")
            .arg(underReceipt),
        params);
    // Read by position, a row at a time into the list: a receipt pays
    // thousands of claims.
    const auto column = [&rs](const char *name) { return rs.fieldIndex(QLatin1String(name)); };
    const int idNum = column("IdNum"), order = column("PaymentOrder"), datePaid = column("DatePaid"),
              amount = column("Amount"), last = column("LastName"), first = column("FirstName"),
              middle = column("MiddleName"), admitted = column("AdmDate"), discharged = column("dcrdate"),
              claimed = column("Claim"), paidSoFar = column("Paid");
    // Days are written as "MM/dd/yyyy" into one buffer per row: three of
    // them a row, formatted through the locale, cost more than the rows'
    // statement.
    QString buffer;
    const auto appendDay = [&rs, &buffer](int c) {
        const QVariant v = rs.value(c);
        const QDate d = v.toDateTime().date();
        if (!d.isValid())
            return;
        fmt::appendNumber(buffer, d.month(), 2);
        buffer += u'/';
        fmt::appendNumber(buffer, d.day(), 2);
        buffer += u'/';
        fmt::appendNumber(buffer, d.year(), 4);
    };
    const auto money = [&rs](int c) {
        const QVariant v = rs.value(c);
        return v.isNull() ? num::Currency() : num::Currency::fromVariant(v);
    };
    const QString underPaid = QStringLiteral("Under Paid"), fullyPaid = QStringLiteral("Fully Paid"),
                  overPaid = QStringLiteral("Over Paid");
    db::Recordset::Builder rows({QStringLiteral("AdmNum"), QStringLiteral("PatientName"), QStringLiteral("Confinement"),
                                 QStringLiteral("DatePaid"), QStringLiteral("Amount"), QStringLiteral("Claim"),
                                 QStringLiteral("Status"), QStringLiteral("PaymentOrder")});
    rows.reserve(rs.recordCount());
    for (; !rs.eof(); rs.moveNext()) {
        const num::Currency claim = money(claimed);
        const num::Currency paid = money(paidSoFar);
        rows.text(rs.text(idNum));
        rows.text(listName(rs.text(last), rs.text(first), rs.text(middle)));
        buffer.clear();
        appendDay(admitted);
        buffer += u'-';
        appendDay(discharged);
        rows.text(buffer);
        buffer.clear();
        appendDay(datePaid);
        rows.text(buffer);
        rows.value(QVariant::fromValue(money(amount)));
        rows.value(QVariant::fromValue(claim));
        const auto paidToClaim = num::compareToCentavo(paid, claim);
        rows.text(paidToClaim < 0 ? underPaid : paidToClaim == 0 ? fullyPaid : overPaid);
        rows.value(rs.value(order));
    }
    return rows.finish();
}

// (claim, amount, day paid, receipt, user, tax as typed): adds a payment of
// the claim with the tax withheld on it, at the claim's next order, and
// answers that order (PaymentOrder). The payment row keeps no user: the
// split that follows stamps it. Receipts are written in the cashier's form
// and found in whichever form a payment holds them, here and below.
CLAIMSDESK_PROCEDURE(Medic_InsertPayment)
{
    const int order = ClaimRecord::PaymentsObject::insertPayment(call.db, call.text(0), call.money(1),
                                                                 requiredDate(call, 2).date(),
                                                                 receipt::storedCashierForm(call.db, call.text(3)),
                                                                 typedTax(call, 5));
    return db::Recordset({QStringLiteral("PaymentOrder")}, {db::Row{qint64(order)}});
}

// (claim, amount, day paid, receipt, old receipt, user, order[, tax as
// typed]): the payment of that order (and of the old receipt, when one is
// given) takes the amount, the day and the receipt, and the tax when it is
// given. Without an order, the claim's one payment without one under the
// old receipt. A payment that is not there, or one that cannot be told from
// another, is an error, never a silent nothing.
CLAIMSDESK_PROCEDURE(Medic_EditPayment)
{
    const QString key = call.text(0).trimmed();
    QString set = QStringLiteral("Amount = ?, DatePaid = ?, ORNumber = ?");
    db::Params params{QVariant::fromValue(call.money(1)), requiredDate(call, 2),
                      receipt::storedCashierForm(call.db, call.text(3))};
    if (const auto tax = typedTax(call, 7)) {
        set += QStringLiteral(", Tax = ?");
        params.push_back(QVariant::fromValue(*tax));
    }
    QString where = QStringLiteral("IdNum = ?");
    params.push_back(key);
    const QString oldReceipt = call.text(4).trimmed();
    if (!oldReceipt.isEmpty())
        where += QStringLiteral(" AND ") + receipt::storedCondition(call.db, QStringLiteral("ORNumber"), oldReceipt, params);
    const PaymentOrder order = paymentOrder(call, 6);
    if (!order && oldReceipt.isEmpty())
        throw db::DbError(QStringLiteral("The payment to change is named by neither its order nor its receipt."));
    where += QStringLiteral(" AND ") + ClaimRecord::PaymentsObject::orderCondition(order, params);
    // A writing procedure runs in a unit of its own: a refusal changes none.
    const int changed = call.db.execute(QStringLiteral("UPDATE Medicare.tbMedPayment SET %1 WHERE %2").arg(set, where), params);
    if (changed == 0)
        throw db::DbError(QStringLiteral("The payment of claim %1 to change is not there.").arg(key));
    if (changed > 1)
        throw db::DbError(shared::paymentsWithoutOrderApart(key, oldReceipt, QStringLiteral("Nothing was saved.")));
    return {};
}

// (day, receipt): every payment made on that day takes the receipt.
CLAIMSDESK_PROCEDURE(Medic_UpdateAllPaymentsWithOR)
{
    const QDate day = requiredDate(call, 0).date();
    call.db.execute(QStringLiteral("UPDATE Medicare.tbMedPayment SET ORNumber = ? WHERE DatePaid >= ? AND DatePaid < ?"),
                    {receipt::storedCashierForm(call.db, call.text(1)), QDateTime(day, QTime(0, 0)),
                     QDateTime(day.addDays(1), QTime(0, 0))});
    return {};
}

// (claim, mark 1 or 0, remark, user): the claim's denied mark, with the
// remark; the user who denied it, none for a claim no longer denied.
CLAIMSDESK_PROCEDURE(Medic_UpdatePaymentDenied)
{
    const bool denied = call.flag(1);
    updateClaim(call, QStringLiteral("isDenied = ?, DeniedRemarks = ?, DeniedBy = ?"),
                {denied ? 1 : 0, call.text(2), denied ? QVariant(call.text(3).trimmed()) : QVariant()});
    return {};
}

// The same mark for a claim the insurer paid in part without a split over
// the charge groups: with no split to keep, the mark is all there is to
// record, and the balance falls back on the patient.
CLAIMSDESK_PROCEDURE(Medic_UpdatePDWithoutBreakDown)
{
    return Medic_UpdatePaymentDenied_procedure(call);
}

// (claim, mark 1 or 0, refund day, amount refunded, voucher, debit memo,
// doctors' share refunded): the claim's refunded mark and its refund.
CLAIMSDESK_PROCEDURE(Medic_UpdatePaymentRefund)
{
    updateClaim(call,
                QStringLiteral("isRefunded = ?, RefundDate = ?, TotalRefunded = ?, VoucherNum = ?, DebitMemo = ?, "
                               "DoctorRefunded = ?"),
                {call.flag(1) ? 1 : 0, dateArgument(call, 2), QVariant::fromValue(call.money(3)), call.text(4).trimmed(),
                 call.text(5).trimmed(), QVariant::fromValue(call.money(6))});
    return {};
}

// (claim): the claim's denial record; no row for a claim without a header.
CLAIMSDESK_READING_PROCEDURE(Medic_DeniedInfo)
{
    return call.db.query(QStringLiteral("SELECT DateDenied, DateAppealMain, DateDeniedMain, DateApproved, ReasonDenied, "
                                        "ReasonDeniedMain FROM Medicare.tbMedPatient WHERE IDNum = ?"),
                         {call.text(0).trimmed()});
}

// (claim, day denied, reason, day of appeal, day approved, day denied by
// the main office, its reason): the claim's denial record as given; an
// empty day is none, the reasons are kept as typed.
CLAIMSDESK_PROCEDURE(Medic_UpdateINFODenied)
{
    updateClaim(call,
                QStringLiteral("DateDenied = ?, ReasonDenied = ?, DateAppealMain = ?, DateApproved = ?, "
                               "DateDeniedMain = ?, ReasonDeniedMain = ?"),
                {dateArgument(call, 1), call.text(2), dateArgument(call, 3), dateArgument(call, 4), dateArgument(call, 5),
                 call.text(6)});
    return {};
}
