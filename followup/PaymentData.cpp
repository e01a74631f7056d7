/*
 * Reads what the payment rules need from the claim, payment, doctor, package and bill tables, and
 * turns rows into plain structures. Claim numbers are trimmed before they are bound, and receipt
 * numbers go through mdlMembers, so that one receipt is found in either form its rows hold. No
 * result is kept between calls: two reads can differ if rows change between them. claimDoctorsPaid
 * and receiptApplied gather rows from two tables by receipt or by claim; the counting itself is
 * left to PaymentRules, which expects those keys to be in one form already.
 */
#include "followup/PaymentData.h"

#include "platform/components/ClaimKey.h"
#include "platform/components/ClaimRecord.h"
#include "platform/components/PackageKey.h"
#include "common/BillingLookups.h"
#include "common/ClaimLookups.h"
#include "common/Lookup.h"

namespace cd::followup {

// The claim's kind, taken from its key, chooses the source: five charge columns of one claim row
// for a direct filing, else the sum of the bill lines that carry the hospital's revenue code.
Currency listHospitalClaim(db::Database &db, const QString &idNum)
{
    const QString key = idNum.trimmed();
    const ClaimKind kind = classifyClaimKey(key);
    // Each column is defaulted on its own, because one null in the addition would make the whole
    // sum null: 1000 + null + 500 has to give 1500.
    if (kind == ClaimKind::DirectFiling)
        return lookup::money(db,
                             QStringLiteral("SELECT COALESCE(ActualRoomBoard, 0) + COALESCE(ActualDrug, 0) + "
                                            "COALESCE(ActualOthers, 0) + COALESCE(ActualOR, 0) + "
                                            "COALESCE(ActualOutside, 0) AS Amount FROM Medicare.tbMedClaim WHERE IDNum = ?"),
                             {key}, QStringLiteral("Amount"));
    // A table name cannot be bound, so it is put into the text; it comes from the kind, not from
    // the number given. Over no matching lines SUM still returns one row, holding null.
    return lookup::money(db,
                         QStringLiteral("SELECT SUM(COALESCE(Amount, 0)) AS Amount FROM %1 "
                                        "WHERE IDNum = ? AND RevenueID = ?")
                             .arg(hospitalClaimBillOf(kind)),
                         {key, QString::fromLatin1(kHospitalClaimRevenue)}, QStringLiteral("Amount"));
}

Currency doctorsMedicarePF(db::Database &db, const QString &idNum)
{
    return lookup::money(db,
                         QStringLiteral("SELECT SUM(COALESCE(MedicarePF, 0)) AS Amount FROM Medicare.tbMedDoctors "
                                        "WHERE IDNum = ?"),
                         {idNum.trimmed()}, QStringLiteral("Amount"));
}

// Null vouchers are dropped before the ordering, so a first payment without one does not hide a
// later one: order 1 with null and order 2 with 'A5' give 'A5'.
QString claimAPVNum(db::Database &db, const QString &idNum)
{
    return lookup::text(db,
                        QStringLiteral("SELECT APVNum FROM Medicare.tbMedPayment WHERE IdNum = ? AND APVNum IS NOT NULL "
                                       "ORDER BY PaymentOrder"),
                        {idNum.trimmed()}, QStringLiteral("APVNum"));
}

std::optional<Refund> storedRefund(db::Database &db, const QString &idNum)
{
    const auto row = lookup::firstRow(db,
                                      QStringLiteral("SELECT TotalRefunded, VoucherNum, DebitMemo, DoctorRefunded "
                                                     "FROM Medicare.tbMedPatient WHERE IDNum = ?"),
                                      {idNum.trimmed()});
    // None means that the claim has no patient row, which is not the same as a row whose refund is
    // 0.
    if (!row)
        return std::nullopt;
    return Refund{row->money(QStringLiteral("TotalRefunded")), row->text(QStringLiteral("VoucherNum")),
                  row->text(QStringLiteral("DebitMemo")), row->money(QStringLiteral("DoctorRefunded"))};
}

namespace {

// Ends before WHERE, with a blank, so that each reader adds its own condition. The columns are the
// ones paymentOf reads by name; change the two together.
const QString kPaymentColumns =
    QStringLiteral("SELECT PaymentOrder, Amount, roomboardamt, drugamt, othersamt, oramt, Tax, outsidecharges, APVNum, "
                   "DatePaid "
                   "FROM Medicare.tbMedPayment ");

// Reads the row the recordset stands on and does not move it. The values are filled in by
// position, and most are Currency, so two swapped amounts would still compile: keep them in the
// field order of StoredPayment and Split.
StoredPayment paymentOf(const db::Recordset &row)
{
    auto m = [&row](const char *column) { return row.money(QLatin1String(column)); };
    return {ClaimRecord::PaymentsObject::orderOf(row),
            m("Amount"),
            {m("roomboardamt"), m("drugamt"), m("othersamt"), m("oramt"), m("Tax")},
            m("outsidecharges"),
            row.text(QStringLiteral("APVNum")),
            row.dateTime(QStringLiteral("DatePaid"))};
}

} // namespace

// Both condition builders take the same args list, and the placeholders are filled by position.
// The claim, the receipt and the order must therefore be added in the order in which the statement
// names them.
std::optional<StoredPayment> storedPayment(db::Database &db, const QString &idNum, const QString &orNumber,
                                           const PaymentOrder &order)
{
    db::Params args{idNum.trimmed()};
    const QString underReceipt = mdlMembers::receiptCondition(QStringLiteral("ORNumber"), orNumber, args);
    const QString byOrder = ClaimRecord::PaymentsObject::orderCondition(order, args);
    // Two rows without an order are never taken as one another: the first
    // of them would show the other payment's figures.
    const db::Recordset rows =
        db.query(kPaymentColumns + QStringLiteral("WHERE IdNum = ? AND %1 AND %2").arg(underReceipt, byOrder), args);
    // No row and several rows both end as none here; findPayment runs the same condition as a
    // count when the caller has to know which it was.
    if (rows.recordCount() != 1)
        return std::nullopt;
    return paymentOf(rows);
}

// Uses the same conditions as storedPayment, so There means that storedPayment would find its one
// row, as long as nothing changed in between.
PaymentFound findPayment(db::Database &db, const QString &idNum, const QString &orNumber, const PaymentOrder &order)
{
    db::Params args{idNum.trimmed()};
    const QString underReceipt = mdlMembers::receiptCondition(QStringLiteral("ORNumber"), orNumber, args);
    const QString byOrder = ClaimRecord::PaymentsObject::orderCondition(order, args);
    const qint64 found =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPayment WHERE IdNum = ? AND %1 AND %2")
                      .arg(underReceipt, byOrder),
                  args)
            .toLongLong();
    // Only a count of exactly 1 is There. Two rows give NotToldApart even when an order was given,
    // should both carry that order.
    return found == 0 ? PaymentFound::Gone : found == 1 ? PaymentFound::There : PaymentFound::NotToldApart;
}

// Several payments without an order also count as yes, since only Gone means that there is none.
bool hasPaymentWithoutOrder(db::Database &db, const QString &idNum, const QString &orNumber)
{
    return findPayment(db, idNum, orNumber, std::nullopt) != PaymentFound::Gone;
}

// Takes the first row by order where storedPayment would refuse several, so it suits a caller that
// needs some payment under the receipt, not one certain payment.
std::optional<StoredPayment> paymentUnderReceipt(db::Database &db, const QString &idNum, const QString &orNumber)
{
    db::Params args{idNum.trimmed()};
    const QString underReceipt = mdlMembers::receiptCondition(QStringLiteral("ORNumber"), orNumber, args);
    const auto row = lookup::firstRow(
        db, kPaymentColumns + QStringLiteral("WHERE IdNum = ? AND %1 ORDER BY PaymentOrder").arg(underReceipt), args);
    return row ? std::optional(paymentOf(*row)) : std::nullopt;
}

bool receiptUsed(db::Database &db, const QString &idNum, const QString &orNumber)
{
    // One receipt in whichever form its payments hold it.
    db::Params args{idNum.trimmed()};
    const QString underReceipt = mdlMembers::receiptCondition(QStringLiteral("ORNumber"), orNumber, args);
    return lookup::exists(db, QStringLiteral("SELECT IdNum FROM Medicare.tbMedPayment WHERE IdNum = ? AND ") + underReceipt,
                          args);
}

namespace {

// IdNum is read for receiptApplied, which groups the rows of many claims; receiptPaymentOf leaves
// it out of its result.
const QString kReceiptPaymentColumns =
    QStringLiteral("SELECT IdNum, ORNumber, PaymentOrder, Amount, roomboardamt, drugamt, othersamt, oramt, Tax "
                   "FROM Medicare.tbMedPayment ");

// The receipt is passed on as stored. claimDoctorsPaid rewrites it to the cashier's form, while
// receiptApplied does not need to, as its rows are all under one receipt.
ReceiptPayment receiptPaymentOf(const db::Recordset &row)
{
    auto m = [&row](const char *column) { return row.money(QLatin1String(column)); };
    return {row.text(QStringLiteral("ORNumber")),
            m("Amount"),
            {m("roomboardamt"), m("drugamt"), m("othersamt"), m("oramt"), m("Tax")},
            ClaimRecord::PaymentsObject::orderOf(row)};
}

} // namespace

// Fills the two sides that doctorsCounted matches by receipt: the claim's payments and its
// doctors' payments. Both keys pass through receiptNumber, since a key in another form would make
// one receipt count as two.
ClaimDoctorsPaid claimDoctorsPaid(db::Database &db, const QString &idNum)
{
    const QString key = idNum.trimmed();
    ClaimDoctorsPaid claim;
    // Each receipt in the cashier's form, whichever form its rows hold.
    for (db::Recordset rs = db.query(kReceiptPaymentColumns + QStringLiteral("WHERE IdNum = ?"), {key}); !rs.eof();
         rs.moveNext()) {
        ReceiptPayment p = receiptPaymentOf(rs);
        p.receipt = mdlMembers::receiptNumber(p.receipt);
        claim.payments.push_back(p);
    }
    // The doctors' payments under each receipt in the cashier's form,
    // whichever form their rows hold it in.
    const QString receipt = mdlMembers::receiptFormOf(QStringLiteral("OrNumber"));
    // QString::arg replaces both %1, so the selected expression and the grouped one stay the same
    // text, as the grouping requires.
    db::Recordset paid = db.query(QStringLiteral("SELECT %1 AS OrNumber, SUM(COALESCE(Payment, 0)) AS Amount "
                                                 "FROM Medicare.tbMedDoctors WHERE IDNum = ? GROUP BY %1")
                                      .arg(receipt),
                                  {key});
    for (; !paid.eof(); paid.moveNext()) {
        const Currency amount = paid.money(QStringLiteral("Amount"));
        // The total also takes in doctors' payments without a receipt, which the map leaves out:
        // 500 under one receipt and 200 under null give a total of 700 and a map entry of 500.
        claim.doctors += amount;
        const QVariant receipt = paid.value(QStringLiteral("OrNumber"));
        // Adds instead of assigning, so that two groups whose receipts come to the same number are
        // summed and the later does not replace the earlier.
        if (!receipt.isNull())
            claim.doctorsByReceipt[mdlMembers::receiptNumber(paid.text(QStringLiteral("OrNumber")))] += amount;
    }
    return claim;
}

QStringList paidOn(db::Database &db, const QDate &day)
{
    // The range runs from midnight up to, but not including, the next midnight. A payment at
    // 23:59:59 belongs to the day, one at 00:00 to the next. DISTINCT lists a claim with two
    // payments that day once.
    const db::Recordset rs = db.query(QStringLiteral("SELECT DISTINCT IdNum FROM Medicare.tbMedPayment "
                                                     "WHERE DatePaid >= ? AND DatePaid < ?"),
                                      {QDateTime(day, QTime(0, 0)), QDateTime(day.addDays(1), QTime(0, 0))});
    QStringList claims;
    for (int r = 0; r < rs.recordCount(); ++r)
        claims << db::Recordset::toText(rs.valueAt(r, 0)).trimmed();
    return claims;
}

// The join drops a claim whose package ID matches no package, so none stands for that case as well
// as for a claim without a computation row or without a package.
std::optional<Package> claimPackage(db::Database &db, const QString &idNum)
{
    // Package '1' is none, however the claim stores its ID.
    const auto row = lookup::firstRow(db,
                                      QStringLiteral("SELECT p.Amount, p.PF FROM Medicare.tbMedActual a JOIN ") +
                                          packages::packageNamedBy(QStringLiteral("p"), QStringLiteral("a.PackageID")) +
                                          QStringLiteral(" WHERE a.IDNum = ? AND ") +
                                          packages::someIn(QStringLiteral("a.PackageID")),
                                      {idNum.trimmed()});
    if (!row)
        return std::nullopt;
    return Package{row->money(QStringLiteral("Amount")), row->money(QStringLiteral("PF"))};
}

namespace {

// The one place where a package must have Status 1. The three reads below go through it, so an
// inactive package counts there as no package.
std::optional<db::Recordset> activePackage(db::Database &db, int packageId)
{
    return lookup::firstRow(db,
                            QStringLiteral("SELECT Amount, PF, MedRoomBoard, HCIPercentage FROM Medicare.tbMedPackage "
                                           "A WHERE Status = 1 AND ") +
                                packages::packageIs(QStringLiteral("A")),
                            {QString::number(packageId)});
}

} // namespace

qint64 packageHospitalShare(db::Database &db, int packageId)
{
    const auto row = activePackage(db, packageId);
    if (!row)
        return 0;
    // An amount of 8000 with a doctors' share of 2400 gives 5600. The subtraction is done in
    // Currency, and only its result is made whole.
    return wholeShare((row->money(QStringLiteral("Amount")) - row->money(QStringLiteral("PF"))).toDouble());
}

qint64 packageHCIClaim(db::Database &db, int packageId)
{
    const auto row = activePackage(db, packageId);
    if (!row)
        return 0;
    const double percent = row->number(QStringLiteral("HCIPercentage"));
    // Exactly 100 percent takes the room and board figure, anything else a part of the amount: 70
    // percent of 8000 is 5600. At 100 the factor below is 1, so the room and board share goes
    // through unscaled.
    const Currency base = percent == 100 ? row->money(QStringLiteral("MedRoomBoard")) : row->money(QStringLiteral("Amount"));
    return wholeShare(base.toDouble() * (percent / 100));
}

// None keeps a missing package apart from one whose amount is 0; the two shares above return 0 for
// both.
std::optional<Currency> packageAmount(db::Database &db, int packageId)
{
    const auto row = activePackage(db, packageId);
    return row ? std::optional(row->money(QStringLiteral("Amount"))) : std::nullopt;
}

// The procedure takes one receipt value, not a condition, so the number is put in the cashier's
// form first. Its first row is the one reported.
std::optional<UsedReceipt> usedReceipt(db::Database &db, const QString &orNumber)
{
    const db::Recordset rs =
        db.call(QStringLiteral("Medicare..Medic_ValidateORPayment"), {mdlMembers::receiptNumber(orNumber)});
    if (rs.isEmpty())
        return std::nullopt;
    return UsedReceipt{rs.text(QStringLiteral("ORNumber")), rs.dateTime(QStringLiteral("DatePaid"))};
}

db::Recordset receiptPayments(db::Database &db, const QString &orNumber, const QDate &day)
{
    return db.call(QStringLiteral("Medicare..Medic_LoadListORPayment"),
                   {mdlMembers::receiptNumber(orNumber), day.toString(QStringLiteral("MM/dd/yyyy"))});
}

// Collects the receipt's payments and doctors' payments per claim, then settles each claim by
// itself, because doctors' money held by one claim's payment must not reduce what another claim's
// doctors were paid.
Currency receiptApplied(db::Database &db, const QString &orNumber, const ReceiptLeftOut &leftOut)
{
    using Kind = ReceiptLeftOut::Kind;
    // Every row under the receipt, in whichever form it holds it.
    std::map<QString, ClaimUnderReceipt> claims;
    // Each statement gets its own parameter list, as each has its own placeholders.
    db::Params paymentArgs;
    const QString payments = mdlMembers::receiptCondition(QStringLiteral("ORNumber"), orNumber, paymentArgs);
    for (db::Recordset rs = db.query(kReceiptPaymentColumns + QStringLiteral("WHERE ") + payments, paymentArgs); !rs.eof();
         rs.moveNext())
        claims[rs.text(QStringLiteral("IdNum")).trimmed()].payments.push_back(receiptPaymentOf(rs));
    db::Params doctorArgs;
    const QString doctorsPaid = mdlMembers::receiptCondition(QStringLiteral("OrNumber"), orNumber, doctorArgs);
    db::Recordset doctors = db.query(QStringLiteral("SELECT IDNum, SUM(COALESCE(Payment, 0)) AS Amount "
                                                    "FROM Medicare.tbMedDoctors WHERE %1 GROUP BY IDNum")
                                         .arg(doctorsPaid),
                                     doctorArgs);
    // A claim with doctors' payments but no payment under the receipt gets its entry here. It
    // holds nothing, so its doctors' payments count in full.
    for (; !doctors.eof(); doctors.moveNext())
        claims[doctors.text(QStringLiteral("IDNum")).trimmed()].doctors += doctors.money(QStringLiteral("Amount"));

    // Stays empty when nothing is left out, so that no claim below is taken for the named one.
    const QString named = leftOut.kind == Kind::Nothing ? QString() : leftOut.idNum.trimmed();
    Currency applied;
    for (auto &[key, claim] : claims) {
        const bool isNamed = !named.isEmpty() && key == named;
        // Only the named claim gets the new payment's share. If its doctors were paid 500 and the
        // new payment will hold 200 of it, 300 remains beside, provided the claim has a package.
        const Currency newBeyond = isNamed && leftOut.kind == Kind::HeldByNewPayment ? leftOut.beyondSplit : Currency();
        // The claim's package decides only where its payments hold
        // something that its doctors' payments under the receipt could be.
        claim.hasPackage = claim.doctors > Currency() && heldBeyondSplits(claim.payments) + newBeyond > Currency() &&
                           mdlMembers::HasPackage(db, key);
        // Two levels of optional: the outer one empty means that no payment is left out, while an
        // outer one holding an empty order leaves out the payments without an order. emplace fills
        // the outer level in both cases.
        std::optional<PaymentOrder> orderLeftOut; // that payment's order, none included
        if (isNamed && leftOut.kind == Kind::Payment)
            orderLeftOut.emplace(leftOut.order);
        applied += receiptPaidOut(claim, orderLeftOut, newBeyond);
    }
    return applied;
}

} // namespace cd::followup
