#pragma once
// What the payment windows read of a claim, a payment and a receipt. Each
// read is one bound statement (or a procedure) on the connection given.
// A receipt may be given in any form the clerk types it: each read takes
// the rows under it in whichever form they hold it (with its "OR" or
// without, at ZORB with its "N" or without: mdlMembers::receiptCondition).
#include "followup/PaymentRules.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace cd::followup {

// ---- The payment list of a claim ---------------------------------------

// The hospital's claim on the insurer as the hospital billed it: the
// insurer's share posted on an admission's bill ('SS' lines) or on a
// visit's, and for a direct filing the actual charges of its claim.
Currency listHospitalClaim(db::Database &db, const QString &idNum);
// The insurer's share of the claim's doctors' fees.
Currency doctorsMedicarePF(db::Database &db, const QString &idNum);
// The voucher number of the claim's payments: that of its first payment
// with one; "" when none has.
QString claimAPVNum(db::Database &db, const QString &idNum);
// What was refunded of the claim, as stored with its refunded mark.
struct Refund {
    Currency total;
    QString voucherNum;
    QString debitMemo;
    Currency doctor;
};
std::optional<Refund> storedRefund(db::Database &db, const QString &idNum);

// ---- One payment ---------------------------------------------------------

// A stored payment's split, the outside charges, its voucher number and its
// day (with its time of day, as stored).
struct StoredPayment {
    PaymentOrder order;
    Currency amount;
    Split split;
    Currency outside;
    QString apvNum;
    QDateTime datePaid;
};
// The payment of a claim under a receipt of that order as stored (0
// included); without an order, its one payment without an order there. None
// where it is not there, or where the claim has more than one without an
// order there: which of them is meant cannot be told (findPayment says
// which).
std::optional<StoredPayment> storedPayment(db::Database &db, const QString &idNum, const QString &orNumber,
                                           const PaymentOrder &order);
// A payment as a window names it, by claim, receipt and order (none: the
// claim's payment without an order under the receipt): there; no longer
// there; or one of several without an order under the receipt, which
// cannot be told apart.
enum class PaymentFound { There, Gone, NotToldApart };
PaymentFound findPayment(db::Database &db, const QString &idNum, const QString &orNumber, const PaymentOrder &order);
// The claim has a payment without an order under the receipt.
bool hasPaymentWithoutOrder(db::Database &db, const QString &idNum, const QString &orNumber);
// The claim's first payment under a receipt (by order).
std::optional<StoredPayment> paymentUnderReceipt(db::Database &db, const QString &idNum, const QString &orNumber);
// The claim already has a payment under the receipt.
bool receiptUsed(db::Database &db, const QString &idNum, const QString &orNumber);
// The claim's payments and its doctors' payments, as a payment of it counts
// them (followup::doctorsToCount).
ClaimDoctorsPaid claimDoctorsPaid(db::Database &db, const QString &idNum);
// The claims with a payment made on that day.
QStringList paidOn(db::Database &db, const QDate &day);

// ---- Packages ------------------------------------------------------------

// The package or case rate of the claim's computation (not the "no
// package" code 1).
std::optional<Package> claimPackage(db::Database &db, const QString &idNum);
// An active package's hospital share (amount less the doctors' share) and
// its HCI claim (the room and board share of a package paid in full, else
// its HCI percentage of the amount), each a whole number; 0 without one.
qint64 packageHospitalShare(db::Database &db, int packageId);
qint64 packageHCIClaim(db::Database &db, int packageId);
// An active package's amount.
std::optional<Currency> packageAmount(db::Database &db, int packageId);

// ---- A receipt ---------------------------------------------------------------

// A receipt that payments use already: its number in the cashier's form
// and the day of its latest payment.
struct UsedReceipt {
    QString orNumber;
    QDateTime datePaid;
};
std::optional<UsedReceipt> usedReceipt(db::Database &db, const QString &orNumber);
// The receipt's payments as its list shows them (the claim first, the
// amount fifth, the payment's order eighth).
db::Recordset receiptPayments(db::Database &db, const QString &orNumber, const QDate &day);
// What a reading of a receipt's balance leaves out of what the receipt has
// paid out: nothing; one payment of a claim by its order, with what it
// counted beyond its split (a payment changed under the receipt); or the
// doctors' payments of a claim that its payment coming under the receipt
// (a new one, or one moved from another receipt), counting `beyondSplit`
// beyond its split, will hold, so that the receipt pays them in that
// payment only.
struct ReceiptLeftOut {
    enum class Kind { Nothing, Payment, HeldByNewPayment };
    Kind kind = Kind::Nothing;
    QString idNum;
    PaymentOrder order;
    Currency beyondSplit;

    static ReceiptLeftOut payment(const QString &idNum, const PaymentOrder &order)
    {
        return {Kind::Payment, idNum, order, {}};
    }
    static ReceiptLeftOut heldByNewPayment(const QString &idNum, Currency beyondSplit)
    {
        return {Kind::HeldByNewPayment, idNum, std::nullopt, beyondSplit};
    }
    // For a payment of the claim: a stored one that stays under its
    // receipt, by its order; else one coming under the receipt, counting
    // `beyondSplit` beyond its split.
    static ReceiptLeftOut forPayment(const QString &idNum, bool staysUnderItsReceipt, const PaymentOrder &order,
                                     Currency beyondSplit)
    {
        return staysUnderItsReceipt ? payment(idNum, order) : heldByNewPayment(idNum, beyondSplit);
    }
};
// What the receipt has paid out, each centavo once: its payments to claims
// (net of their tax) and its doctors' payments beside them, claim by claim
// (followup::receiptPaidOut), but what is left out. Every box that shows a
// receipt's balance, and every save's check against it, is the receipt's
// amount less this.
Currency receiptApplied(db::Database &db, const QString &orNumber, const ReceiptLeftOut &leftOut = {});

} // namespace cd::followup
