#pragma once
// The rules of the payment windows, without a screen: the hospital claim
// each window shows, the withholding tax and the net payment it proposes,
// the paid status of a claim, the key filters of the amount boxes, the check
// of typed amounts, the receipt picker's list and the denial dates.
//
// The insurer withholds 2% of what it pays the hospital. "Rounded" is to
// the cent, a half to the even cent (num::roundHalfEven); the boxes and
// labels show amounts through the windows' masks. Site rules compare the
// site code given with the constants of common/Sites.h.
#include "platform/components/PaymentOrder.h"
#include "platform/db/Database.h"
#include "platform/num/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <map>
#include <optional>
#include <vector>

namespace cd::followup {

using num::Currency;

// A payment split over the four charge groups, and the tax withheld on it.
struct Split {
    Currency roomBoard;
    Currency drugs;
    Currency others;
    Currency orFee; // the operating room's fee
    Currency tax;
    // The four groups together, without the tax.
    Currency groups() const { return roomBoard + drugs + others + orFee; }
    friend bool operator==(const Split &, const Split &) = default;
};

// 2% of an amount, rounded to the cent.
Currency withholdingTax(Currency base);

// ---- The payment list of a claim ---------------------------------------

enum class PaidStatus { Under, Full, Over };

// What the list shows below its payments once a claim is loaded. The claim
// and the payments are compared as the labels show them (to the cent); a
// claim without payments counts none.
struct PaidView {
    PaidStatus status = PaidStatus::Under;
    QString balanceCaption; // "Balance", or "Refund" when over paid
    QString balance;        // the label under it
    bool newAllowed = true; // no new payment of a claim fully paid
};
PaidView paidView(Currency hospitalClaim, Currency payments, bool hasPayments, Currency totalRefunded);

// An amount label of the payment windows: one blank, then "#########0.00".
QString amountLabel(Currency amount);

// A refund beyond what was paid: the refund against the total paid as its
// label shows it, to the centavo. Payments of 15,600.005 show 15,600.01,
// which is refunded whole; 15,600.02 is beyond.
bool refundBeyondPaid(Currency refund, Currency paid);
// An amount of the refund panel as its box shows it: "#######0.00".
QString refundBoxText(Currency amount);

// ---- Payment entry by official receipt (batch) ---------------------------

// The package or case rate of a claim's computation: its amount and the
// doctors' share of it.
struct Package {
    Currency amount;
    Currency pf;
};

// The "Hospital Claim" label: the package less its doctors' share, at every
// site but HOVEK, for a claim with one; else the Hospital Claim column of
// the claim's charges table.
QString batchHospitalClaim(const QString &site, const std::optional<Package> &package, Currency chargesHospitalClaim);

// ">>>": the tax box and the payment box as proposed.
struct Proposal {
    QString tax;
    QString payment;
};
// KLUV withholds nothing; HOVEK 2% of the Hospital Claim shown; the others
// 2% of the package less its doctors' share, or of the charges table's
// Hospital Claim for a claim without a package. The payment is the
// Hospital Claim shown less the tax.
Proposal batchProposal(const QString &site, const std::optional<Package> &package, const QString &hospitalClaimLabel,
                       Currency chargesHospitalClaim);
// The payment box after the split boxes changed: at KLUV the four groups,
// elsewhere the Hospital Claim shown less the tax.
QString batchPaymentFromSplit(const QString &site, const Split &split, const QString &hospitalClaimLabel);
// The key filter of the payment box: the key to type, or 0 to drop it.
// Digits, "." and Backspace only; one decimal point; two decimals after it.
// A key typed over the box's selection (`selectionLength` characters from
// `selectionStart`) replaces it, so that the box is read without it.
int batchPaymentKey(const QString &text, int caret, int keyAscii, int maxLength, int selectionStart = -1,
                    int selectionLength = 0);
// Nothing left on the receipt: what it has left, to the centavo, is 0.00 or
// less (a receipt overdrawn by a payment beyond its balance takes no more).
bool receiptUsedUp(Currency remaining);

// ---- Payment entry of one claim ----------------------------------------

// What the "Total Hospital Claim" label is worked out from.
struct EntryClaimInputs {
    QString site;
    QDateTime admitted;
    QDateTime benefitsImplementation; // BenefitsImplementationDate
    bool hasPackage = false;
    Currency chargesHospitalClaim; // the charges table's Hospital Claim, rows a. to e.
    Currency computedShare;        // the computation's insurer shares of the four groups
    // YIR: the first package's hospital share and the second's HCI claim,
    // each a whole number, with the computation's multipliers.
    qint64 firstShare = 0;
    qint64 secondHciClaim = 0;
    int firstMultiplier = 1;
    int secondMultiplier = 1;
    // KSV and ZUNTA: the first package's amount, none when it has no row.
    std::optional<Currency> packageAmount;
};
// The label's caption, or nothing when it stays as it is.
std::optional<QString> entryHospitalClaim(const EntryClaimInputs &in);
// A package's share as the hospital claims it: a whole number, a half to
// the even one.
qint64 wholeShare(double amount);

// What a payment counts beyond its split over the four groups. A new
// payment of a claim with a package counts the doctors' payments recorded
// for the claim that none of its payments counted yet (`counted`), so that
// each is counted once over all of them: the first payment counts every
// one. A stored payment keeps what its amount held beyond its split as it
// shows (the doctors' payments counted when it was entered, or nothing),
// whatever the doctors were paid since.
Currency newBeyondSplit(bool hasPackage, Currency doctorsPayments, Currency counted);
Currency storedBeyondSplit(Currency storedAmount, const Split &shown);
// A payment of the claim as stored, under its receipt.
struct ReceiptPayment {
    QString receipt;
    Currency amount;
    Split split;
    PaymentOrder order = std::nullopt; // none: stored without one
};
// What stored payments hold beyond their splits together, none of them
// below nothing (storedBeyondSplit): the doctors' payments they counted.
Currency heldBeyondSplits(const std::vector<ReceiptPayment> &payments);
// A claim's doctors' payments under a receipt that its payments under the
// receipt, holding `held` beyond their splits, did not count: the receipt
// paid them beside those payments. Only a package claim's payment counts
// doctors' payments.
Currency doctorsBeside(Currency doctors, Currency held, bool hasPackage);
// What of the claim's doctors' payments is paid already, for a payment
// under `receipt`: under each receipt the claim has payments under, what
// those payments hold beyond their splits and the doctors' payments under
// it beside them, which were paid with them (the larger of the two); and
// the doctors' payments under any other receipt than `receipt`, which that
// receipt paid beside the claim's payments. Those under `receipt` itself,
// where the claim has no payment yet, and those under no receipt are left
// for the payment to count.
Currency doctorsCounted(const std::vector<ReceiptPayment> &payments, const std::map<QString, Currency> &doctorsByReceipt,
                        const QString &receipt);
// A claim's stored payments and its doctors' payments: in all, and under
// each receipt (in the cashier's form).
struct ClaimDoctorsPaid {
    std::vector<ReceiptPayment> payments;
    std::map<QString, Currency> doctorsByReceipt;
    Currency doctors;
};
// What a payment of the claim under `receipt` counts beyond its split: the
// doctors' payments that nothing counted yet (newBeyondSplit of
// doctorsCounted), the payment of the order left out (a stored payment
// moved to that receipt) not among what counted them.
Currency doctorsToCount(const ClaimDoctorsPaid &paid, bool hasPackage, const QString &receipt,
                        std::optional<PaymentOrder> orderLeftOut = std::nullopt);
// One claim's rows under a receipt: its payments and its doctors' payments.
struct ClaimUnderReceipt {
    std::vector<ReceiptPayment> payments;
    Currency doctors;
    bool hasPackage = false;
};
// What the receipt paid out for the claim, each centavo once: its payments'
// amounts, and the doctors' payments beside them (doctorsBeside). A payment
// left out (by its order) takes what it counted with it; a new payment of
// the claim that counts `newPaymentBeyond` beyond its split holds as much
// of the doctors' payments, which the receipt then pays in it.
Currency receiptPaidOut(const ClaimUnderReceipt &claim, std::optional<PaymentOrder> orderLeftOut = std::nullopt,
                        Currency newPaymentBeyond = {});
// The net payment: the four groups less the tax, and what the payment
// counts beyond them.
Currency entryNet(const Split &split, Currency beyondSplit);
// The tax proposed when Enter leaves the O.R. fee box: 2% of the four
// groups and what the payment counts beyond them.
QString entryTaxOnEnter(const QString &site, const Split &split, Currency beyondSplit);
// A stored payment saved again: each amount the clerk left as it showed
// keeps its stored value (with a fraction of a centavo its box could not
// show); an amount the clerk changed is the box's.
struct PaymentAmounts {
    Split split;
    Currency payment; // the net payment
    friend bool operator==(const PaymentAmounts &, const PaymentAmounts &) = default;
};
PaymentAmounts keptAmounts(const PaymentAmounts &typed, const PaymentAmounts &shown, const PaymentAmounts &stored);
// QJ: the tax follows every change of the four groups (2% shown, not
// rounded first).
QString entryTaxAsTyped(const Split &split);
// The tax of the automatic split from the saved computation.
QString entryTaxOfComputation(const QString &site, const Split &computed);
// The key filter of the split boxes: digits, Backspace, one decimal point;
// 0 drops the key. Enter is the caller's.
int entryAmountKey(const QString &text, int keyAscii);
// The split boxes and the payment lock while the receipt has nothing left
// (receiptUsedUp) or none is chosen.
bool receiptLocksEntry(Currency remaining, const QString &receipt);

// ---- Days saved -----------------------------------------------------------

// The moment a date box of a stored record saves: the stored one, its time
// of day kept, while the box shows the stored day; the day the clerk chose
// otherwise, at midnight, as a new record is dated (or at the moment given).
QDateTime savedDay(const QDateTime &stored, const QDate &shown);
QDateTime savedDay(const QDateTime &stored, const QDateTime &chosen);
// A moment as the procedures read a day given as text, its time of day
// with it: "MM/dd/yyyy HH:mm:ss.zzz"; "" for none.
QString dayText(const QDateTime &day);

// ---- The receipt picker ----------------------------------------------------

// The cashier's receipts of a period, one row per receipt (and cashier
// account): RefNum, TransDate (the largest "mm/dd/yyyy" of its rows, as
// text), Amount (their sum, "0.00"). The site chooses which rows are the
// insurer's receipts.
db::Recordset receiptList(db::Database &db, const QString &site, const QDate &start, const QDate &end);

// ---- Denial dates ----------------------------------------------------------

// A date box of the denial window, read by the rule of every typed date
// (fmt::typedDay): empty ("  /  /    "), a day a claim can hold, or refused
// in words naming the box (`box`, its caption).
struct DenialDate {
    bool valid = false;
    QString text;    // what is sent: "" for an empty box, else the box's text
    QString refusal; // why it is refused
};
DenialDate denialDate(const QString &boxText, const QString &box);

} // namespace cd::followup
