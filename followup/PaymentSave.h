#pragma once
// The writes of the payment windows: a payment saved (by claim or under a
// receipt for many claims, one code), a payment deleted, the denied and
// refunded marks, and the denial record with its letter marker.
//
// Each write is one transaction in the claim's turn (common/SaveTurns.h).
// A payment save first takes the claim's turn (and the turns of the claims
// paid that day when every payment of the day takes the receipt), so that
// two workstations saving a payment of one claim take turns; then it
// tests, for a new payment, whether the claim has a payment under the
// receipt already, and for every payment whether it pays anything and the
// receipt has anything left for it; for a new payment it draws the claim's
// next payment order and inserts; then it writes the split over the charge
// groups, the tax and the voucher number. A step that fails rolls every
// step back. A unique index on the claim and the order backs the turn.
#include "common/RecordMark.h"
#include "followup/PaymentData.h"
#include "followup/PaymentRules.h"
#include "platform/components/ClaimRecord.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <optional>

namespace cd::followup {

// Interface of the payment list of a claim: the payment entry it opens
// reloads it after a save.
class PaymentListTarget {
public:
    virtual void LoadList() = 0;

protected:
    ~PaymentListTarget() = default;
};

struct PaymentSave {
    enum class Mode { Insert, Edit };
    Mode mode = Mode::Insert;
    QString site;        // the site code: YIR inserts with its tax through its procedure
    QString idNum;       // the claim
    QString orNumber;    // the receipt on screen
    QString oldORNumber; // Edit: the payment's receipt before the change
    PaymentOrder order;  // Edit: the payment's order as stored; none for one without
    Currency amount;     // the net payment
    // The day paid; an edited payment's keeps its stored time of day while
    // its day stays (followup::savedDay).
    QDateTime datePaid;
    Split split;
    QString taxText; // the tax box as typed (YIR's insert and edit)
    QString apvNum;
    QString user; // employee code
    // Insert: the clerk accepted a further payment under a receipt the claim
    // has one under already.
    bool allowSameReceipt = false;
    // Insert: every payment of the day takes the receipt, as they stood when
    // the clerk was asked (notePaymentsOfDay, followup/PaymentsOfDay.h): the
    // save is refused where they changed since. Required with the move.
    bool updateAllOfDay = false;
    std::optional<RecordMark> paymentsOfDay;
    // The receipt's amount, when the receipt must have something left for
    // the payment: what it has left is read as the window's box reads it
    // (ReceiptLeftOut::forPayment), the payment left out where it stays
    // under its receipt, else counting `beyondSplit` (a package claim's
    // doctors' payments) beyond its split.
    std::optional<Currency> receiptAmount;
    Currency beyondSplit;
    // An activity row that belongs to the save.
    QString logRemarks;
};

enum class SaveOutcome {
    Saved,
    ReceiptUsed,   // Insert: the claim has a payment under the receipt already
    NoPayment,     // a payment of nothing (0.00 or less)
    ReceiptUsedUp, // the receipt has nothing left for the payment
    SplitFailed,   // the split was refused (its error shown); nothing written
    // Edit: the payment is no longer there, or it has no order and cannot
    // be told from another of the claim without one under its receipt or
    // the receipt it would move to; `refusal` says which.
    EditRefused,
};
struct SaveResult {
    SaveOutcome outcome = SaveOutcome::Saved;
    PaymentOrder order; // the payment's order
    QString refusal; // EditRefused: the words that tell the clerk why
};

// The claim record adds a new payment (on the same connection as db).
// Failures other than the outcomes pass to the caller, nothing written.
// With the mark of the payment changed (paymentPart), noted as its window
// read it, the save is refused (cd::RecordChanged) where another save
// changed the payment since; once committed the mark holds it as written,
// under its receipt now. A payment without an order is the claim's one
// payment without one under its receipt: edited, it keeps none.
SaveResult savePayment(db::Database &db, ClaimRecord &claim, const PaymentSave &save, RecordMark *mark = nullptr);
// The one rule of both payment windows on a payment's amount, before their
// save and in it: a payment under a receipt with nothing left for it is
// refused (ReceiptUsedUp: receiptUsedUp of `receiptLeft`, 0.00 or less,
// when the receipt's amount is known), and so is a payment of nothing
// (NoPayment, 0.00 or less to the centavo); else Saved. A payment beyond
// what a receipt has left goes through.
SaveOutcome amountOutcome(Currency payment, std::optional<Currency> receiptLeft);
// The words that refuse a payment by amountOutcome.
QString amountRefusal(SaveOutcome outcome);
// The words that tell why a payment a window names cannot be opened,
// changed or deleted (`found` Gone or NotToldApart), ending with `nothing`
// ("Nothing was saved.").
QString paymentNotFound(PaymentFound found, const QString &idNum, const QString &orNumber, const QString &nothing);

// The rows each payment window edits, as the window notes them when it
// reads the record (cd::RecordMark), each the columns its save writes.
// A stored payment of the claim: by its order as stored (0 included), or
// where it has none, the claim's one payment without an order under the
// receipt.
RecordPart paymentPart(const QString &idNum, const QString &orNumber, const PaymentOrder &order);
// Every payment of the claim, whole.
RecordPart claimPaymentsPart(const QString &idNum);
// Every payment under the receipt, whole.
RecordPart receiptPaymentsPart(const QString &orNumber);
// One stored payment whole, picked as paymentPart picks it: what a list's
// Delete removes.
RecordPart listedPaymentPart(const QString &idNum, const QString &orNumber, const PaymentOrder &order);
// The payments a list shows, noted as it reads them, each payment a part
// of its own (listedPaymentPart): the claim's, as its payment list shows
// them, and those under a receipt, as the entry by receipt lists them. A
// list's Edit or Delete of one payment is measured against that payment
// alone (RecordMark::only), not against the others listed.
RecordMark noteClaimPayments(db::Database &db, const QString &idNum);
RecordMark noteReceiptPayments(db::Database &db, const QString &orNumber);
// The claim's denied mark.
RecordPart deniedMarkPart(const QString &idNum);
// The claim's refunded mark and its refund.
RecordPart refundPart(const QString &idNum);
// The claim's denial record.
RecordPart denialPart(const QString &idNum);

// Removes the claim's payment of that order (0 included) under the receipt;
// without an order, its payment under the receipt that has none. Two
// payments without an order cannot be told apart: neither is removed, and
// the refusal says so in the clerk's words (cd::RecordChanged).
void deletePayment(db::Database &db, const QString &idNum, const QString &orNumber, const PaymentOrder &order);
// Removes the payment a receipt's list shows (deletePayment), that one
// only, in its claim's turn, while it stands as `listed` noted it
// (noteReceiptPayments) before the list was read: else it is refused
// (cd::RecordChanged), nothing removed, as the payment may no longer be the
// one listed (changed, removed, or another entered in its place); its words
// tell the clerk the list is read again, which the caller does. The
// receipt's other payments, changed or added since, refuse nothing.
void deleteListedPayment(db::Database &db, const RecordMark &listed, const QString &idNum, const QString &orNumber,
                         const PaymentOrder &order);

// The claim's denied mark, with its activity row, in one transaction.
void saveDeniedMark(db::Database &db, const QString &idNum, bool denied, const QString &user);
// The claim's refunded mark with the refund.
struct RefundSave {
    bool refunded = false;
    QDateTime refundDate;
    Currency amount;
    QString voucherNum; // trimmed when written, and when compared
    QString debitMemo;
    Currency doctor;
};
// Writes the refund as the window shows it where it differs from the
// claim's record, once the clerk changed anything of what the window showed
// (`shown`): nothing when nothing changed, whatever the record holds that
// the window did not show. An amount that shows the record's (to the
// centavo, as its box shows it) or a text that is the record's, trimmed,
// keeps the record's; the day goes with a refunded mark, when it differs.
// Without `shown`, every value. A claim without a saved header is an error.
void saveRefund(db::Database &db, const QString &idNum, const RefundSave &refund,
                const std::optional<RefundSave> &shown = std::nullopt);

// The denial record of a claim, as the denial window shows it: the four
// dates as "MM/dd/yyyy" (empty for none) and the two reasons.
struct DenialRecord {
    QString dateDenied;
    QString reasonDenied;
    QString dateAppealMain;
    QString dateApproved;
    QString dateDeniedMain;
    QString reasonDeniedMain;
};
// Nothing for a claim without a header.
std::optional<DenialRecord> loadDenial(db::Database &db, const QString &idNum);
// Writes the values of the record that differ from those of `shown`, the
// record as the window showed it, and nothing when none does; without
// `shown`, every value. An empty day is none, a reason is kept as typed; a
// day that is no date, or a claim without a saved header, is an error.
void saveDenial(db::Database &db, const QString &idNum, const DenialRecord &record,
                const std::optional<DenialRecord> &shown = std::nullopt);
// The letter printed for the claim: the returned-to-hospital letter or the
// denial letter.
enum class Letter { ReturnedToHospital, Denied };
void markLetterPrinted(db::Database &db, const QString &idNum, Letter letter);

} // namespace cd::followup
