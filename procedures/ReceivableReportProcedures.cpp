// The rows of the receivable and collection reports of the second report
// viewer that a template's own statement cannot state on both engines:
// where each claim still waiting for its payment stands, the days the
// insurer took to pay, and the insurer's receipts not yet applied whole.
#include "platform/components/PackageKey.h"
#include "platform/components/ReceiptNumber.h"
#include "platform/db/Procedures.h"
#include "procedures/FollowUpSupport.h"
#include "procedures/ReportPeriods.h"

#include <algorithm>
#include <iterator>
#include <map>

using namespace cd;
using namespace cd::followup_procedures;
using namespace cd::report_periods;

namespace {

Span periodOf(db::ProcedureCall &call)
{
    return days(requiredDate(call, 0).date(), requiredDate(call, 1).date());
}

// ---------------------------------------------------------------------------
// Claims in progress
//
// A claim discharged in the period is in progress while the insurer has
// neither paid it anything nor denied it. It stands at the last step it
// reached: returned to the hospital (and not refiled since), refiled, received
// by the insurer (the first filing or the refiling), transmitted, or not yet
// transmitted; the day it reached that step goes with it.
// ---------------------------------------------------------------------------

struct Stage {
    int order;
    const char *name;
    QDateTime since;
};

Stage stageOf(const db::Recordset &r)
{
    const QDateTime transmitted = r.dateTime(QStringLiteral("TransDate"));
    const QDateTime received = r.dateTime(QStringLiteral("PHICReceived"));
    const QDateTime returned = r.dateTime(QStringLiteral("RTHDate"));
    const QDateTime refiled = r.dateTime(QStringLiteral("RefiledDate"));
    const QDateTime receivedAgain = r.dateTime(QStringLiteral("PHICRefiledReceived"));
    const bool isReturned = r.flag(QStringLiteral("isTagRTH"));
    if (isReturned && (!refiled.isValid() || (returned.isValid() && refiled < returned)))
        return {4, "Returned to the hospital", returned};
    if (refiled.isValid())
        return receivedAgain.isValid() ? Stage{3, "Received by PhilHealth", receivedAgain}
                                       : Stage{5, "Refiled, not yet received", refiled};
    if (received.isValid())
        return {3, "Received by PhilHealth", received};
    if (transmitted.isValid())
        return {2, "Transmitted, not yet received", transmitted};
    return {1, "Not yet transmitted", QDateTime()};
}

// ---------------------------------------------------------------------------
// Payment performance
//
// Each payment the insurer made in the period, with the days it took: from
// the filing the insurer paid (the refiling when the claim was refiled before
// the payment, else its transmittal; its discharge when it was never
// transmitted) to the day paid. The payment, net and tax together, stands in
// its band of days: within 30, 31 to 60, 61 to 90, 91 to 180, over 180.
// ---------------------------------------------------------------------------

const char *const kBands[] = {"Within30", "Days31To60", "Days61To90", "Days91To180", "Over180"};

// ---------------------------------------------------------------------------
// Receipts not applied whole
//
// The insurer's receipts the cashier issued in the period (the day of the
// cashier's first line of the receipt), each with its amount as the payment
// windows read it and what its payments have applied of it, as the payment
// windows work out a receipt's balance: its payments to claims, net of their
// tax, and its doctors' payments beside them, claim by claim; where a claim
// has a package and its payments under the receipt hold more than their
// split over the charge groups (the doctors' part paid with them), its
// doctors' payments count only beyond what those payments hold. A receipt is
// listed while a centavo of it is left.
// ---------------------------------------------------------------------------

struct ClaimUnderReceipt {
    num::Currency paid;    // its payments' net
    num::Currency held;    // what they hold beyond their split
    num::Currency doctors; // its doctors' payments under the receipt
};

// A claim's package as the payment windows ask.
bool hasPackage(db::Database &db, const QString &idNum)
{
    return packages::claimHasPackage(db, idNum);
}

// The rows under the receipt in whichever form they hold it, with its "OR"
// or without (at ZORB its "N" too), by the site's rule.
num::Currency receiptApplied(db::Database &db, const QString &site, const QString &receipt, qint64 *claimCount)
{
    std::map<QString, ClaimUnderReceipt> claims;
    db::Params paymentArgs;
    const QString underReceipt = receipt::condition(QStringLiteral("ORNumber"), receipt, site, paymentArgs);
    const db::Recordset payments = db.query(
        QStringLiteral("SELECT IdNum, Amount, roomboardamt, drugamt, othersamt, oramt, Tax FROM Medicare.tbMedPayment "
                       "WHERE ") +
            underReceipt,
        paymentArgs);
    db::Recordset p = payments;
    for (int i = 0; i < payments.recordCount(); ++i) {
        p.move(i);
        const auto m = [&p](const char *column) { return p.money(QLatin1String(column)); };
        ClaimUnderReceipt &c = claims[p.text(QStringLiteral("IdNum")).trimmed()];
        const num::Currency amount = m("Amount");
        const num::Currency split = m("roomboardamt") + m("drugamt") + m("othersamt") + m("oramt") - m("Tax");
        c.paid += amount;
        c.held += std::max(amount - split, num::Currency());
    }
    db::Params doctorArgs;
    const QString doctorsUnder = receipt::condition(QStringLiteral("OrNumber"), receipt, site, doctorArgs);
    const db::Recordset doctors = db.query(QStringLiteral("SELECT IDNum, SUM(COALESCE(Payment, 0)) AS Amount "
                                                          "FROM Medicare.tbMedDoctors WHERE %1 GROUP BY IDNum")
                                               .arg(doctorsUnder),
                                           doctorArgs);
    db::Recordset d = doctors;
    for (int i = 0; i < doctors.recordCount(); ++i) {
        d.move(i);
        claims[d.text(QStringLiteral("IDNum")).trimmed()].doctors += d.money(QStringLiteral("Amount"));
    }
    num::Currency applied;
    for (const auto &[idNum, c] : claims) {
        const bool package = c.doctors > num::Currency() && c.held > num::Currency() && hasPackage(db, idNum);
        applied += c.paid + (package ? std::max(c.doctors - c.held, num::Currency()) : c.doctors);
    }
    *claimCount = static_cast<qint64>(claims.size());
    return applied;
}

} // namespace

// (start, end, membership type code; "0" every type): the claims in
// progress by their step, then by discharge: the step, its order and the day
// the claim reached it, the claim, its patient and membership type, its
// discharge, its transmittal and the hospital's claim.
CLAIMSDESK_READING_PROCEDURE(MedicRep_ClaimsInProgress)
{
    const Span span = periodOf(call);
    const QString memberType = call.text(2).trimmed();
    QString sql = QStringLiteral(
                      "SELECT p.IDNum, p.dcrdate, p.TransmittalNum, p.TransDate, p.PHICReceived, p.isTagRTH, p.RTHDate, "
                      "p.RefiledDate, p.PHICRefiledReceived, %1, %2, %3 FROM Medicare.tbMedPatient p %4 %5 %6 "
                      "WHERE p.dcrdate >= ? AND p.dcrdate < ? AND COALESCE(p.isDenied, 0) = 0 "
                      "AND NOT EXISTS (SELECT 1 FROM Medicare.tbMedPayment y WHERE y.IdNum = p.IDNum)")
                      .arg(namesColumns(), claimColumn(), memberTypeNameColumn(), namesJoins(), claimJoin(),
                           memberTypeJoin());
    db::Params params{span.from, span.before};
    narrowToType(sql, params, memberType);
    sql += QStringLiteral(" ORDER BY p.dcrdate, p.IDNum");
    const db::Recordset rs = call.db.query(sql, params);
    struct Row {
        Stage stage;
        db::Row values;
    };
    std::vector<Row> rows;
    db::Recordset r = rs;
    for (int i = 0; i < rs.recordCount(); ++i) {
        r.move(i);
        const Stage stage = stageOf(r);
        rows.push_back({stage,
                        {QString::fromLatin1(stage.name), stage.order,
                         stage.since.isValid() ? QVariant(stage.since) : QVariant(), r.text(QStringLiteral("IDNum")).trimmed(),
                         patientName(r), r.text(QStringLiteral("MemberTypeName")).trimmed(), r.value(QStringLiteral("dcrdate")),
                         r.text(QStringLiteral("TransmittalNum")).trimmed(), r.value(QStringLiteral("TransDate")),
                         QVariant::fromValue(r.money(QStringLiteral("Claim")))}});
    }
    // By step; within a step in the statement's order of discharge.
    std::stable_sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) { return a.stage.order < b.stage.order; });
    db::Recordset::Builder out({QStringLiteral("Stage"), QStringLiteral("StageOrder"), QStringLiteral("Since"),
                                QStringLiteral("IDNum"), QStringLiteral("PatientName"), QStringLiteral("MemberTypeName"),
                                QStringLiteral("DcrDate"), QStringLiteral("TransmittalNum"), QStringLiteral("TransDate"),
                                QStringLiteral("Claim")});
    for (Row &row : rows)
        out.row(std::move(row.values));
    return out.finish();
}

// (start, end): the insurer's payments of the period by the day paid, each
// with the filing it paid, the days it took and its amount in its band.
CLAIMSDESK_READING_PROCEDURE(MedicRep_PaymentPerformance)
{
    const Span span = periodOf(call);
    // Each payment's receipt in the cashier's form, whichever form it holds.
    const QString receipt = receipt::cashierFormOf(QStringLiteral("y.ORNumber"), receipt::storedSite(call.db));
    const db::Recordset rs = call.db.query(
        QStringLiteral("SELECT y.IdNum, %5 AS ORNumber, y.PaymentOrder, y.DatePaid, COALESCE(y.Amount, 0) + "
                       "COALESCE(y.Tax, 0) AS Paid, p.dcrdate, p.TransDate, p.RefiledDate, %1, %2 "
                       "FROM Medicare.tbMedPayment y JOIN Medicare.tbMedPatient p ON p.IDNum = y.IdNum %3 %4 "
                       "WHERE y.DatePaid >= ? AND y.DatePaid < ? "
                       "ORDER BY y.DatePaid, COALESCE(%5, ''), y.IdNum, COALESCE(y.PaymentOrder, 0), Paid")
            .arg(namesColumns(), memberTypeNameColumn(), namesJoins(), memberTypeJoin(), receipt),
        {span.from, span.before});
    QStringList columns{QStringLiteral("IDNum"), QStringLiteral("PatientName"), QStringLiteral("MemberTypeName"),
                        QStringLiteral("ORNumber"), QStringLiteral("Filed"), QStringLiteral("DatePaid"),
                        QStringLiteral("Days"), QStringLiteral("Paid")};
    for (const char *b : kBands)
        columns << QString::fromLatin1(b);
    db::Recordset::Builder out(columns);
    db::Recordset r = rs;
    for (int i = 0; i < rs.recordCount(); ++i) {
        r.move(i);
        const QDateTime paidOn = r.dateTime(QStringLiteral("DatePaid"));
        const QDateTime refiled = r.dateTime(QStringLiteral("RefiledDate"));
        const QDateTime transmitted = r.dateTime(QStringLiteral("TransDate"));
        const QDateTime filed = refiled.isValid() && refiled <= paidOn ? refiled
                                : transmitted.isValid()               ? transmitted
                                                                      : r.dateTime(QStringLiteral("dcrdate"));
        const qint64 taken = filed.isValid() ? std::max<qint64>(0, filed.date().daysTo(paidOn.date())) : 0;
        const num::Currency paid = r.money(QStringLiteral("Paid"));
        db::Row row{r.text(QStringLiteral("IdNum")).trimmed(), patientName(r), r.text(QStringLiteral("MemberTypeName")).trimmed(),
                    r.text(QStringLiteral("ORNumber")).trimmed(), filed.isValid() ? QVariant(filed) : QVariant(), paidOn,
                    taken, QVariant::fromValue(paid)};
        for (int b = 0; b < int(std::size(kBands)); ++b)
            row.push_back(QVariant::fromValue(b == agingBand(taken) ? paid : num::Currency()));
        out.row(row);
    }
    return out.finish();
}

// (start, end): the insurer's receipts of the period with something left to
// apply: the receipt, the day issued, its amount, the claims it paid, what
// it applied and what is left; by the day issued.
CLAIMSDESK_READING_PROCEDURE(MedicRep_UnallocatedPayments)
{
    const Span span = periodOf(call);
    // The insurer's accounts at the cashier, and the hospital's own.
    const db::Recordset hospital =
        call.db.query(QStringLiteral("SELECT AccountNum FROM Medicare.tbMedHospital") + call.db.sql().limit(1));
    const QVariant ownAccount = hospital.isEmpty() ? QVariant() : hospital.value(QStringLiteral("AccountNum"));
    const db::Recordset rs = call.db.query(
        QStringLiteral("SELECT q.RefNum, q.Issued, q.Amount FROM (SELECT r.RefNum, SUM(COALESCE(r.Amount, 0)) AS Amount, "
                       "(SELECT MIN(b.TransDate) FROM Billing.tbBillOPDailyOut b WHERE b.RefNum = r.RefNum "
                       "AND b.RevenueID = 'CP') AS Issued FROM Billing.tbCashORMaster r WHERE r.RevenueID = 'CP' "
                       "AND r.RefNum IS NOT NULL AND r.IDNum IN ('PHIC', 'PHGS', 'PHOW', 'PHIC-SSS', 'PHIC-GSI', 'PHIC-OWW', ?) "
                       "GROUP BY r.RefNum) q "
                       "WHERE q.Issued >= ? AND q.Issued < ? ORDER BY q.Issued, q.RefNum"),
        {ownAccount, span.from, span.before});
    db::Recordset::Builder out({QStringLiteral("ORNumber"), QStringLiteral("Issued"), QStringLiteral("Amount"),
                                QStringLiteral("Claims"), QStringLiteral("Applied"), QStringLiteral("Unapplied")});
    const QString site = receipt::storedSite(call.db);
    db::Recordset r = rs;
    for (int i = 0; i < rs.recordCount(); ++i) {
        r.move(i);
        const QString receipt = r.text(QStringLiteral("RefNum")).trimmed();
        const num::Currency amount = r.money(QStringLiteral("Amount"));
        qint64 claims = 0;
        const num::Currency applied = receiptApplied(call.db, site, receipt, &claims);
        if (num::compareToCentavo(amount - applied, num::Currency()) <= 0)
            continue;
        out.row({receipt, r.value(QStringLiteral("Issued")), QVariant::fromValue(amount), claims, QVariant::fromValue(applied),
                 QVariant::fromValue(amount - applied)});
    }
    return out.finish();
}
