/*
 * Works out the amounts, labels and key presses of the payment windows: the hospital claim, the
 * tax withheld, the net payment and what a receipt has paid out. Apart from receiptList, which
 * queries the bills, the functions work on the values passed in and keep no state. Doctors'
 * payments follow one chain: storedBeyondSplit finds what a payment holds above its split,
 * heldBeyondSplits adds that up, and doctorsBeside gives what was paid outside it. doctorsToCount
 * and receiptPaidOut both build on that chain, so a change to it moves the entry's amounts and the
 * receipt's balance together.
 */
#include "followup/PaymentRules.h"

#include "common/Sites.h"
#include "common/StoredMoments.h"
#include "platform/components/ClaimKey.h"
#include "platform/fmt/Format.h"
#include "platform/fmt/TypedDate.h"
#include "platform/num/Rounding.h"

#include <algorithm>
#include <iterator>
#include <map>

namespace cd::followup {

namespace {

bool is(const QString &site, const char *code)
{
    return site == QLatin1String(code);
}

// A label's or a box's amount: its leading number, blanks ignored.
Currency shown(const QString &text)
{
    return Currency::fromDouble(fmt::leadingNumber(text));
}

// Half a centavo goes to the even neighbour: 0.125 becomes 0.12 and 0.375 becomes 0.38.
Currency rounded(double value)
{
    return Currency::fromDouble(num::roundHalfEven(value, 2));
}

bool isDigit(int key)
{
    return key >= '0' && key <= '9';
}

} // namespace

// Two percent of the base, to the centavo: 1234.50 gives 24.69. Which base applies is the caller's
// choice.
Currency withholdingTax(Currency base)
{
    return rounded(base.toDouble() * 0.02);
}

// The leading blank belongs to the label; shown() ignores it when a label is read back as an
// amount.
QString amountLabel(Currency amount)
{
    return u' ' + fmt::formatAmount(amount, QStringLiteral("#########0.00"));
}

// The paid amount goes through its label and back, so the refund is held against the figure the
// label shows. A refund equal to it is not beyond it.
bool refundBeyondPaid(Currency refund, Currency paid)
{
    return num::compareToCentavo(refund, shown(amountLabel(paid))) > 0;
}

QString refundBoxText(Currency amount)
{
    return fmt::formatAmount(amount, QStringLiteral("#######0.00"));
}

// A refund due is tested first and decides the view before the plain comparison is looked at. With
// none due, a claim of 5000 with 3000 paid is Under with a balance of 2000.
PaidView paidView(Currency hospitalClaim, Currency payments, bool hasPayments, Currency totalRefunded)
{
    // The payments against the claim, to the centavo.
    const Currency paid = hasPayments ? payments : Currency();
    const auto paidToClaim = num::compareToCentavo(paid, hospitalClaim);
    PaidView v;
    if (const std::optional<Currency> due = refundDue(hospitalClaim, paid, totalRefunded)) {
        // What is left to refund, shown as the balance below 0.
        v.status = PaidStatus::Over;
        v.balanceCaption = QStringLiteral("Refund");
        v.balance = amountLabel(-*due);
    } else if (paidToClaim < 0) {
        v.status = PaidStatus::Under;
        v.balanceCaption = QStringLiteral("Balance");
        v.balance = amountLabel(hospitalClaim - payments);
    } else {
        v.status = PaidStatus::Full;
        v.balanceCaption = QStringLiteral("Balance");
        v.balance = QStringLiteral(" 0.00 ");
    }
    // Closed to new payments only when a claim above 0 is paid to the centavo. A claim of 0 with
    // nothing paid also compares equal but stays open.
    v.newAllowed = !(paidToClaim == 0 && num::compareToCentavo(hospitalClaim, Currency()) > 0);
    return v;
}

// A package of 8000 with a doctors' share of 2400 shows 5600.00. HOVEK shows the charges even for
// a package claim.
QString batchHospitalClaim(const QString &site, const std::optional<Package> &package, Currency chargesHospitalClaim)
{
    if (package && !is(site, site::HOVEK))
        return fmt::formatAmount(package->amount - package->pf, QStringLiteral("#########0.00"));
    return amountLabel(chargesHospitalClaim);
}

// The payment starts from the claim as its label shows it, but the tax has its own base: the
// charges without a package, the label at HOVEK, the package's hospital share elsewhere.
Proposal batchProposal(const QString &site, const std::optional<Package> &package, const QString &hospitalClaimLabel,
                       Currency chargesHospitalClaim)
{
    const Currency claim = shown(hospitalClaimLabel);
    Proposal p;
    Currency tax;
    if (is(site, site::KLUV)) {
        // Nothing is withheld here, with a package or without one.
        p.tax = QStringLiteral("0.00");
    } else if (!package) {
        tax = withholdingTax(chargesHospitalClaim);
        p.tax = amountLabel(tax);
    } else {
        tax = withholdingTax(is(site, site::HOVEK) ? claim : package->amount - package->pf);
        p.tax = fmt::formatAmount(tax, QStringLiteral("#######0.00"));
    }
    // With a label of 5600.00 and a package share of 5600 the tax is 112.00 and the payment
    // 5488.00. At KLUV the tax was left at its initial value, so the whole claim is proposed.
    p.payment = fmt::formatAmount(rounded((claim - tax).toDouble()), QStringLiteral("#######0.00"));
    return p;
}

// At KLUV the payment follows the groups of the split. Elsewhere only the split's tax matters, and
// changing a group leaves the payment as it is.
QString batchPaymentFromSplit(const QString &site, const Split &split, const QString &hospitalClaimLabel)
{
    const Currency payment = is(site, site::KLUV) ? split.groups() : shown(hospitalClaimLabel) - split.tax;
    return fmt::formatAmount(payment, QStringLiteral("######0.00"));
}

// Returns the key to let it through, or 0 to swallow it. The order of the tests matters: length
// first, then the kind of key, then the point and the decimals.
int batchPaymentKey(const QString &boxText, int caret, int keyAscii, int maxLength, int selectionStart,
                    int selectionLength)
{
    // A key typed over a selection replaces it: the box is read without it.
    QString text = boxText;
    if (selectionLength > 0 && selectionStart >= 0) {
        text.remove(selectionStart, selectionLength);
        // Once the selection is gone, the caret stands where it began; an old position could fall
        // on the wrong side of the point.
        caret = selectionStart;
    }
    const QString trimmed = text.trimmed();
    if (trimmed.size() >= maxLength)
        return keyAscii; // the box refuses more itself
    if (!isDigit(keyAscii) && keyAscii != '.' && keyAscii != 8)
        return 0;
    // The caret counts from the start of the untrimmed text, so the point is located there too.
    // The decimals are counted in the trimmed text, where trailing blanks do not pass for digits.
    const qsizetype point = text.indexOf(u'.');
    if (keyAscii == '.' && trimmed.contains(u'.'))
        return 0;
    if (keyAscii == 8 || point < 0)
        return keyAscii;
    // Digits before the point always; after it, two at most.
    const bool beforePoint = caret < point + 1;
    // In "12.34" a digit at caret 2 is before the point and passes, while at caret 3 two decimals
    // are there already and it is refused. "12.3" still takes one more.
    if (!beforePoint && trimmed.size() - trimmed.indexOf(u'.') - 1 > 1)
        return 0;
    return keyAscii;
}

// Exactly 0 left counts as used up, as does a balance below 0.
bool receiptUsedUp(Currency remaining)
{
    return num::compareToCentavo(remaining, Currency()) <= 0;
}

qint64 wholeShare(double amount)
{
    return num::toInteger(amount);
}

// HOVEK takes the charges. At the three package sites a package claim takes its package's figure,
// and in the remaining cases the computed share is shown. None comes back only for a package claim
// at KSV or ZUNTA without a package amount.
std::optional<QString> entryHospitalClaim(const EntryClaimInputs &in)
{
    if (is(in.site, site::HOVEK))
        return amountLabel(in.chargesHospitalClaim);
    const bool packageSite = is(in.site, site::YIR) || is(in.site, site::KSV) || is(in.site, site::ZUNTA);
    // Compares days without their times, and strictly: an admission on the implementation day
    // itself is not a package claim.
    const bool packageClaim = in.hasPackage && in.admitted.date() > in.benefitsImplementation.date();
    if (!packageSite || !packageClaim)
        return amountLabel(in.computedShare);
    if (is(in.site, site::YIR)) {
        // Whole shares times whole multipliers; wider than the original's
        // 16 bits, so that no package is too large to show.
        const qint64 claim = in.firstShare * in.firstMultiplier + in.secondHciClaim * in.secondMultiplier;
        return QString::number(claim);
    }
    if (!in.packageAmount)
        return std::nullopt;
    return u' ' + fmt::numberText(*in.packageAmount);
}

// What a payment still has to count of the doctors' payments: 500 paid with 300 counted leaves
// 200, and with 600 counted leaves 0, not -100. Without a package it is 0.
Currency newBeyondSplit(bool hasPackage, Currency doctorsPayments, Currency counted)
{
    return hasPackage ? std::max(doctorsPayments - counted, Currency()) : Currency();
}

// Undoes entryNet: an amount of 1180 with groups of 1000 and tax of 20 holds 200 beyond its split.
// The result can be negative, so a caller that adds several up must cut it at 0.
Currency storedBeyondSplit(Currency storedAmount, const Split &shown)
{
    return storedAmount - (shown.groups() - shown.tax);
}

// Each payment is cut at 0 before the sum, so one stored below its split does not cancel what
// another holds: 200 and -50 give 200, not 150.
Currency heldBeyondSplits(const std::vector<ReceiptPayment> &payments)
{
    Currency held;
    for (const ReceiptPayment &p : payments)
        held += std::max(storedBeyondSplit(p.amount, p.split), Currency());
    return held;
}

// With a package, 500 paid to doctors and 200 held leave 300 beside. Without one, nothing held is
// taken as doctors' money and the full 500 stands.
Currency doctorsBeside(Currency doctors, Currency held, bool hasPackage)
{
    return hasPackage ? std::max(doctors - held, Currency()) : doctors;
}

// Expects both sides to hold receipts in the same form, as claimDoctorsPaid delivers them.
// `receipt` is the one the payment being entered goes under.
Currency doctorsCounted(const std::vector<ReceiptPayment> &payments, const std::map<QString, Currency> &doctorsByReceipt,
                        const QString &receipt)
{
    std::map<QString, std::vector<ReceiptPayment>> byReceipt;
    for (const ReceiptPayment &p : payments)
        byReceipt[p.receipt.trimmed()].push_back(p);
    Currency counted;
    for (const auto &[under, payments] : byReceipt) {
        const auto doctors = doctorsByReceipt.find(under);
        const Currency held = heldBeyondSplits(payments);
        // Comes to the larger of the two figures: 200 held and 500 paid count 500; 600 held and
        // 500 paid count 600.
        counted += held + doctorsBeside(doctors == doctorsByReceipt.end() ? Currency() : doctors->second, held, true);
    }
    // A receipt without a payment of the claim paid its doctors beside.
    for (const auto &[under, doctors] : doctorsByReceipt) {
        const QString key = under.trimmed();
        // Doctors paid under the entered payment's own receipt are passed over, as that payment
        // may still take them up. With 700 paid in all, 500 of it under another receipt, 500 is
        // counted and 200 is left for newBeyondSplit.
        if (!key.isEmpty() && key != receipt.trimmed() && !byReceipt.contains(key))
            counted += doctors;
    }
    return counted;
}

Currency doctorsToCount(const ClaimDoctorsPaid &paid, bool hasPackage, const QString &receipt,
                        std::optional<PaymentOrder> orderLeftOut)
{
    std::vector<ReceiptPayment> others;
    // The payment being changed is taken out, or its own held share would count against it. An
    // empty outer optional keeps every payment; one holding an empty order drops those without an
    // order.
    for (const ReceiptPayment &p : paid.payments)
        if (!orderLeftOut || p.order != *orderLeftOut)
            others.push_back(p);
    return newBeyondSplit(hasPackage, paid.doctors, doctorsCounted(others, paid.doctorsByReceipt, receipt));
}

Currency receiptPaidOut(const ClaimUnderReceipt &claim, std::optional<PaymentOrder> orderLeftOut,
                        Currency newPaymentBeyond)
{
    Currency paid;
    for (const ReceiptPayment &p : claim.payments)
        if (!orderLeftOut || p.order != *orderLeftOut)
            paid += p.amount;
    // The held sum still includes the payment left out, so the doctors' money inside it does not
    // reappear as paid beside. With one payment of 1180 holding 200, doctors paid 500 and a
    // package, the result is 1480, or 300 with that payment left out.
    return paid + doctorsBeside(claim.doctors, heldBeyondSplits(claim.payments) + newPaymentBeyond, claim.hasPackage);
}

// Groups of 1000, tax of 20 and 200 beyond the split give 1180.
Currency entryNet(const Split &split, Currency beyondSplit)
{
    return split.groups() - split.tax + beyondSplit;
}

// The doctors' part is taxed with the groups: 1000 and 200 beyond give 24.00.
QString entryTaxOnEnter(const QString &site, const Split &split, Currency beyondSplit)
{
    if (is(site, site::KLUV))
        return QStringLiteral("0.00");
    return fmt::formatAmount(withholdingTax(split.groups() + beyondSplit), QStringLiteral("#######0.00"));
}

// Decides field by field: a box that still reads as it was shown goes back to the stored figure, a
// changed one takes what was typed. Shown 90 and stored 95, a typed 90 keeps 95 and a typed 80
// gives 80.
PaymentAmounts keptAmounts(const PaymentAmounts &typed, const PaymentAmounts &shown, const PaymentAmounts &stored)
{
    auto kept = [](Currency now, Currency was, Currency kept) { return now == was ? kept : now; };
    const Split &t = typed.split, &sh = shown.split, &st = stored.split;
    return {{kept(t.roomBoard, sh.roomBoard, st.roomBoard), kept(t.drugs, sh.drugs, st.drugs),
             kept(t.others, sh.others, st.others), kept(t.orFee, sh.orFee, st.orFee), kept(t.tax, sh.tax, st.tax)},
            kept(typed.payment, shown.payment, stored.payment)};
}

// Goes straight to formatting, without the half-even step of withholdingTax, so replacing one with
// the other could change a figure that ends on half a centavo.
QString entryTaxAsTyped(const Split &split)
{
    return fmt::formatNumber(split.groups().toDouble() * 2 / 100, QStringLiteral("#######0.00"));
}

QString entryTaxOfComputation(const QString &site, const Split &computed)
{
    if (is(site, site::KLUV))
        return QStringLiteral("0.00");
    return fmt::formatAmount(withholdingTax(computed.groups()), QStringLiteral("#######0.00"));
}

// Digits, Backspace (8) and Delete (127) pass, and so does a first point. Unlike batchPaymentKey,
// it sets no limit on decimals.
int entryAmountKey(const QString &text, int keyAscii)
{
    if (isDigit(keyAscii) || keyAscii == 8 || keyAscii == 127)
        return keyAscii;
    if (keyAscii == '.' && !text.contains(u'.'))
        return keyAscii;
    return 0;
}

// An entry without a receipt is locked too, whatever amount remains.
bool receiptLocksEntry(Currency remaining, const QString &receipt)
{
    return receiptUsedUp(remaining) || receipt.trimmed().isEmpty();
}

// The site picks a fixed condition that goes into the text, while the dates are bound. Bill rows
// are then added up in memory, one receipt per account and reference number.
db::Recordset receiptList(db::Database &db, const QString &site, const QDate &start, const QDate &end)
{
    QString source;
    if (is(site, site::VEQ))
        source = QStringLiteral("RevenueID IN ('MU', 'PM') AND IDNum = 'CASH'");
    else if (is(site, site::TOZAVE))
        source = QStringLiteral("RevenueID = 'CP' AND IDNum = 'P12'");
    else
        source = QStringLiteral("IDNum IN ('PHGS', 'PHIC', 'PHOW') AND RevenueID = 'CP'");
    const db::Recordset rs = db.query(
        QStringLiteral("SELECT IDNum, RefNum, TransDate, Amount FROM Billing.tbBillOPDailyOut WHERE %1 "
                       "AND TransDate BETWEEN ? AND ? ORDER BY RefNum, IDNum")
            .arg(source),
        {QDateTime(start, QTime(0, 0)), fmt::rangeEndTime(end)});
    // One row per receipt and cashier account, as the cashier's rows add up.
    struct Receipt {
        QString refNum, date;
        Currency amount;
    };
    std::map<std::pair<QString, QString>, Receipt> receipts;
    // Keeps the query's order by reference number; walking the map instead would sort by account
    // first.
    std::vector<std::pair<QString, QString>> order;
    for (const db::Row &row : rs.rows()) {
        // Wraps the single row in a recordset so that its values can be read by column name and
        // type.
        const db::Recordset one(rs.columns(), {row});
        const std::pair<QString, QString> key{one.text(QStringLiteral("IDNum")), one.text(QStringLiteral("RefNum"))};
        // Adds the receipt on its first row only; later rows find the entry and add to it, so rows
        // of 100 and 250 list one receipt of 350.00.
        auto [it, added] = receipts.try_emplace(key, Receipt{key.second, QString(), Currency()});
        if (added)
            order.push_back(key);
        const QString day = fmt::formatDate(one.dateTime(QStringLiteral("TransDate")), QStringLiteral("mm/dd/yyyy"));
        if (day > it->second.date) // the largest date text, compared as text
            it->second.date = day;
        it->second.amount += one.money(QStringLiteral("Amount"));
    }
    std::vector<db::Row> rows;
    for (const auto &key : order) {
        const Receipt &r = receipts.at(key);
        rows.push_back({r.refNum, r.date, fmt::formatAmount(r.amount, QStringLiteral("0.00"))});
    }
    // The account is not among the columns, so a number used under two accounts appears as two
    // rows with the same RefNum.
    return db::Recordset({QStringLiteral("RefNum"), QStringLiteral("TransDate"), QStringLiteral("Amount")},
                         std::move(rows));
}

QDateTime savedDay(const QDateTime &stored, const QDate &shown)
{
    return keptDay(stored, shown);
}

QDateTime savedDay(const QDateTime &stored, const QDateTime &chosen)
{
    return keptMoment(stored, chosen, ShownTo::Day);
}

// Writes the milliseconds as well, so the text keeps the moment to that precision. An invalid
// moment gives an empty text.
QString dayText(const QDateTime &day)
{
    return day.isValid() ? day.toString(QStringLiteral("MM/dd/yyyy HH:mm:ss.zzz")) : QString();
}

// A refused text comes back with its refusal. An accepted one comes back as typed, or empty when
// the box held no day, so no date is a valid answer.
DenialDate denialDate(const QString &boxText, const QString &box)
{
    const fmt::TypedDay typed = fmt::typedDay(boxText, box);
    if (typed.refused())
        return {false, boxText, typed.refusal};
    return {true, typed.day ? boxText : QString(), QString()};
}

} // namespace cd::followup
