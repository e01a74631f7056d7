// The follow-up lists: the official receipts and the insurer's vouchers
// with the claims each one paid, and the payment status of the claims of a
// period (under, over and fully paid), which each clerk's run leaves in the
// work table for the clerk's list.
#include "platform/components/ReceiptNumber.h"
#include "platform/db/Dialect.h"
#include "platform/db/Procedures.h"
#include "procedures/FollowUpSupport.h"

#include <map>

namespace {

using namespace cd;
using namespace cd::followup_procedures;

// ---------------------------------------------------------------------------
// Receipts and vouchers
//
// A receipt (or a voucher) is known by the payments recorded under it. It
// belongs to a membership type when it paid a claim of that type (the type's
// position on the claim header), and then lists and counts only those claims.
// The search finds numbers that begin with the text typed, with or without
// the cashier's "OR" in front of a receipt's; the period holds the receipts
// whose first payment falls in it, both days whole. A receipt is one
// receipt in whichever form its payments hold it (with its "OR" or
// without, at ZORB its "N" too): listed once, in the cashier's form.
// ---------------------------------------------------------------------------

enum class Paper { Receipt, Voucher };

QString numberColumn(Paper paper)
{
    return paper == Paper::Receipt ? QStringLiteral("y.ORNumber") : QStringLiteral("y.APVNum");
}

db::Recordset paperList(db::ProcedureCall &call, Paper paper, bool byType, bool byDates)
{
    int i = 0;
    const QString type = byType ? call.text(i++).trimmed() : QString();
    const QString search = call.text(i++).trimmed();
    QVariant start, end;
    if (byDates) {
        start = dateArgument(call, i++);
        end = dateArgument(call, i++);
    }
    const QString number = numberColumn(paper);
    const QString receiptShown = receipt::cashierFormOf(QStringLiteral("y.ORNumber"), receipt::storedSite(call.db));
    const QString listedBy = paper == Paper::Receipt ? receiptShown : number;
    const QString other = paper == Paper::Receipt ? QStringLiteral("y.APVNum") : receiptShown;
    QString sql = QStringLiteral("SELECT %1 AS Number, MIN(y.DatePaid) AS FirstPaid, MIN(%2) AS Other, "
                                 "COUNT(DISTINCT y.IdNum) AS Claims, SUM(COALESCE(y.Amount, 0)) AS Amount "
                                 "FROM Medicare.tbMedPayment y ")
                      .arg(listedBy, other);
    db::Params params;
    if (byType)
        sql += QStringLiteral("JOIN Medicare.tbMedPatient p ON p.IDNum = y.IdNum ");
    // A receipt of blanks alone is none.
    sql += paper == Paper::Receipt ? QStringLiteral("WHERE NOT ") + receipt::noneIn(number)
                                   : QStringLiteral("WHERE %1 IS NOT NULL AND %1 <> ''").arg(number);
    if (byType) {
        sql += QStringLiteral(" AND p.MemberType = ?");
        params.push_back(type);
    }
    if (!search.isEmpty()) {
        // A receipt is searched in the cashier's form, as it is listed.
        const QString like = call.db.sql().ciLike(listedBy, QStringLiteral("?")) + QStringLiteral(" ESCAPE '!'");
        if (paper == Paper::Receipt) {
            sql += QStringLiteral(" AND (%1 OR %1)").arg(like);
            params.push_back(db::beginsWithPattern(search));
            params.push_back(db::beginsWithPattern(QStringLiteral("OR") + search));
        } else {
            sql += QStringLiteral(" AND ") + like;
            params.push_back(db::beginsWithPattern(search));
        }
    }
    sql += QStringLiteral(" GROUP BY %1").arg(listedBy);
    if (byDates) {
        QStringList having;
        if (!start.isNull()) {
            having << QStringLiteral("MIN(y.DatePaid) >= ?");
            params.push_back(QDateTime(start.toDateTime().date(), QTime(0, 0)));
        }
        if (!end.isNull()) {
            having << QStringLiteral("MIN(y.DatePaid) < ?");
            params.push_back(QDateTime(end.toDateTime().date().addDays(1), QTime(0, 0)));
        }
        if (!having.isEmpty())
            sql += QStringLiteral(" HAVING ") + having.join(QStringLiteral(" AND "));
    }
    sql += QStringLiteral(" ORDER BY MIN(y.DatePaid) DESC, %1").arg(listedBy);
    const db::Recordset rs = call.db.query(sql, params);

    const QStringList columns = paper == Paper::Receipt
                                    ? QStringList{QStringLiteral("ORNumber"), QStringLiteral("ORDate"),
                                                  QStringLiteral("APVNum"), QStringLiteral("Claims"), QStringLiteral("Amount")}
                                    : QStringList{QStringLiteral("APVNum"), QStringLiteral("APVDate"),
                                                  QStringLiteral("ORNumber"), QStringLiteral("Claims"), QStringLiteral("Amount")};
    db::Recordset::Builder out(columns);
    out.reserve(rs.recordCount());
    db::Recordset one = rs;
    for (int r = 0; r < rs.recordCount(); ++r) {
        one.move(r);
        out.row({one.text(QStringLiteral("Number")), dayShown(one.dateTime(QStringLiteral("FirstPaid"))),
                 one.text(QStringLiteral("Other")), one.integer(QStringLiteral("Claims")),
                 QVariant::fromValue(one.money(QStringLiteral("Amount")))});
    }
    return out.finish();
}

// The claims a receipt (or voucher) paid, one row each with what it was
// paid under that paper: the claim, its patient, the amount, the
// confinement and its index number; by the patient's name.
db::Recordset paperBreakDown(db::ProcedureCall &call, Paper paper, bool byType)
{
    db::Params params;
    const QString paidUnder =
        paper == Paper::Receipt
            ? receipt::storedCondition(call.db, QStringLiteral("y.ORNumber"), call.text(0).trimmed(), params)
            : QStringLiteral("y.APVNum = ?");
    if (paper == Paper::Voucher)
        params.push_back(call.text(0).trimmed());
    QString sql = QStringLiteral("SELECT y.IdNum, y.Amount, p.AdmDate, p.dcrdate, p.IndexNumber, %1 "
                                 "FROM Medicare.tbMedPayment y LEFT JOIN Medicare.tbMedPatient p ON p.IDNum = y.IdNum %2 "
                                 "WHERE %3")
                      .arg(namesColumns(), namesJoins(), paidUnder);
    if (byType) {
        sql += QStringLiteral(" AND p.MemberType = ?");
        params.push_back(call.text(1).trimmed());
    }
    sql += QStringLiteral(" ORDER BY y.IdNum, y.PaymentOrder");
    const db::Recordset rs = call.db.query(sql, params);
    struct Claim {
        QString name, confinement, index;
        num::Currency amount;
    };
    std::map<QString, Claim> claims;
    db::Recordset one = rs;
    for (int r = 0; r < rs.recordCount(); ++r) {
        one.move(r);
        Claim &c = claims[one.text(QStringLiteral("IdNum"))];
        c.amount += one.money(QStringLiteral("Amount"));
        c.name = patientName(one);
        c.confinement = dayShown(one.dateTime(QStringLiteral("AdmDate"))) + u'-' +
                        dayShown(one.dateTime(QStringLiteral("dcrdate")));
        c.index = one.text(QStringLiteral("IndexNumber"));
    }
    std::vector<std::pair<QString, const Claim *>> order;
    for (const auto &[id, c] : claims)
        order.emplace_back(id, &c);
    std::stable_sort(order.begin(), order.end(), [](const auto &a, const auto &b) { return a.second->name < b.second->name; });
    db::Recordset::Builder out({QStringLiteral("AdmNum"), QStringLiteral("PatientName"), QStringLiteral("Amount"),
                                QStringLiteral("Confinement"), QStringLiteral("IndexNumber")});
    for (const auto &[id, c] : order)
        out.row({id, c->name, QVariant::fromValue(c->amount), c->confinement, c->index});
    return out.finish();
}

// ---------------------------------------------------------------------------
// Payment status of the claims of a period
//
// A claim of the period (discharged in it, both days whole) is unpaid while
// the insurer has paid it nothing; once paid, it is underpaid while what it
// paid (net and tax) is below the hospital's claim on its charges table,
// overpaid above it, fully paid at it. The payment lists count every payment
// recorded; the receivable reports count the payments made up to the
// period's end, or up to today for their "Updated" forms. The patient type
// narrows the claims: 1 every claim, 2 admissions, 3 out-patient visits
// other than dialysis, 4 dialysis visits. The scope narrows them by the
// account the stay was billed to: a company's account, or the patient's
// own. The run replaces the user's rows of the work table.
// ---------------------------------------------------------------------------

enum class PaidKind { Unpaid, Under, Over, Full };
enum class Scope { Both, Individual, Company };
enum class PaidUpTo { Always, PeriodEnd, Today };

struct StatusRun {
    PaidKind kind;
    Scope scope = Scope::Both;
    bool allTypes = false;
    PaidUpTo upTo = PaidUpTo::Always;
    // The receivable reports' arguments: (start, end, membership type,
    // user) for every form, the "All" ones passing a type they do not use.
    bool receivable = false;
};

db::Recordset paymentStatus(db::ProcedureCall &call, const StatusRun &run)
{
    const QDateTime start = requiredDate(call, 0);
    const QDateTime end = requiredDate(call, 1);
    // A membership type of "0" is every type, as the reports read it.
    const QString memberType = run.allTypes ? QString() : call.text(2).trimmed();
    const bool byType = !run.allTypes && memberType != QLatin1String("0");
    const QString user = call.text(3).trimmed();
    const QString patientType =
        run.receivable ? QStringLiteral("1") : (run.allTypes ? call.text(2) : call.text(4)).trimmed();

    QString payments = QStringLiteral("FROM Medicare.tbMedPayment z WHERE z.IdNum = p.IDNum");
    db::Params params;
    if (run.upTo != PaidUpTo::Always) {
        payments += QStringLiteral(" AND z.DatePaid < ?");
        const QDate last = run.upTo == PaidUpTo::Today ? call.db.serverNow().date() : end.date();
        params = {QDateTime(last.addDays(1), QTime(0, 0)), QDateTime(last.addDays(1), QTime(0, 0))};
    }
    QString sql = QStringLiteral("SELECT p.IDNum, p.MemberNumber, p.AdmDate, p.dcrdate, %1, %2, "
                                 "(SELECT SUM(COALESCE(z.Amount, 0) + COALESCE(z.Tax, 0)) %3) AS Paid, "
                                 "(SELECT COUNT(*) %3) AS PaymentCount, "
                                 "COALESCE(a.AccountNum, o.AccountNum) AS Account, o.ishemodialysis "
                                 "FROM Medicare.tbMedPatient p %4 %5 "
                                 "LEFT JOIN Patient_Data.tbPatient a ON a.IDNum = p.IDNum "
                                 "LEFT JOIN Patient_Data.tbOutPatient o ON o.IDNum = p.IDNum "
                                 "WHERE p.dcrdate >= ? AND p.dcrdate < ?")
                      .arg(namesColumns(), claimColumn(), payments, namesJoins(), claimJoin());
    params.push_back(QDateTime(start.date(), QTime(0, 0)));
    params.push_back(QDateTime(end.date().addDays(1), QTime(0, 0)));
    if (byType) {
        sql += QStringLiteral(" AND p.MemberType = ?");
        params.push_back(memberType);
    }
    if (run.scope != Scope::Both) {
        sql += QStringLiteral(" AND %1 EXISTS (SELECT 1 FROM Patient_Data.tbCompany co "
                              "WHERE co.AccountNum = COALESCE(a.AccountNum, o.AccountNum))")
                   .arg(run.scope == Scope::Company ? QString() : QStringLiteral("NOT"));
    }
    sql += QStringLiteral(" ORDER BY p.IDNum");
    const db::Recordset rs = call.db.query(sql, params);

    call.db.execute(QStringLiteral("DELETE FROM Medicare.Medic_Underpaid WHERE UserID = ?"), {user});
    db::Statement insert = call.db.prepare(
        QStringLiteral("INSERT INTO Medicare.Medic_Underpaid (IDnum, PatientName, MemberNumber, Confinement, "
                       "HospitalClaim, Payments, Balance, UserID) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    db::Recordset one = rs;
    for (int r = 0; r < rs.recordCount(); ++r) {
        one.move(r);
        const QString id = one.text(QStringLiteral("IDNum"));
        const bool visit = !id.isEmpty() && id.back() == u'B';
        const bool admission = !id.isEmpty() && id.back().isDigit();
        const bool dialysis = visit && one.flag(QStringLiteral("ishemodialysis"));
        if ((patientType == u"2" && !admission) || (patientType == u"3" && (!visit || dialysis)) ||
            (patientType == u"4" && !dialysis))
            continue;
        const num::Currency claim = one.money(QStringLiteral("Claim"));
        const num::Currency paid = one.money(QStringLiteral("Paid"));
        const bool anyPayment = one.integer(QStringLiteral("PaymentCount")) > 0;
        const auto paidToClaim = num::compareToCentavo(paid, claim);
        bool fits = false;
        switch (run.kind) {
        case PaidKind::Unpaid: fits = !anyPayment; break;
        case PaidKind::Under: fits = anyPayment && paidToClaim < 0; break;
        case PaidKind::Over: fits = anyPayment && paidToClaim > 0; break;
        case PaidKind::Full: fits = anyPayment && paidToClaim == 0; break;
        }
        if (!fits)
            continue;
        insert.execute({id, patientName(one), one.text(QStringLiteral("MemberNumber")),
                        dayShown(one.dateTime(QStringLiteral("AdmDate"))) + u'-' +
                            dayShown(one.dateTime(QStringLiteral("dcrdate"))),
                        QVariant::fromValue(claim), QVariant::fromValue(paid), QVariant::fromValue(claim - paid), user});
    }
    return {};
}

} // namespace

// (type, search): the receipts of a membership type.
CLAIMSDESK_READING_PROCEDURE(Medic_ORList) { return paperList(call, Paper::Receipt, true, false); }
// (type, search, start, end)
CLAIMSDESK_READING_PROCEDURE(Medic_ORListByDateRange) { return paperList(call, Paper::Receipt, true, true); }
// (search): every type's receipts.
CLAIMSDESK_READING_PROCEDURE(Medic_ORListAll) { return paperList(call, Paper::Receipt, false, false); }
// (search, start, end)
CLAIMSDESK_READING_PROCEDURE(Medic_ORListAllByDateRange) { return paperList(call, Paper::Receipt, false, true); }
CLAIMSDESK_READING_PROCEDURE(Medic_APVList) { return paperList(call, Paper::Voucher, true, false); }
CLAIMSDESK_READING_PROCEDURE(Medic_APVListByDateRange) { return paperList(call, Paper::Voucher, true, true); }
CLAIMSDESK_READING_PROCEDURE(Medic_APVListAll) { return paperList(call, Paper::Voucher, false, false); }
CLAIMSDESK_READING_PROCEDURE(Medic_APVListAllByDateRange) { return paperList(call, Paper::Voucher, false, true); }
// (number, type): the claims of that type a receipt paid.
CLAIMSDESK_READING_PROCEDURE(Medic_ORBreakDownList) { return paperBreakDown(call, Paper::Receipt, true); }
// (number)
CLAIMSDESK_READING_PROCEDURE(Medic_ORBreakDownListAll) { return paperBreakDown(call, Paper::Receipt, false); }
CLAIMSDESK_READING_PROCEDURE(Medic_APVBreakDownList) { return paperBreakDown(call, Paper::Voucher, true); }
CLAIMSDESK_READING_PROCEDURE(Medic_APVBreakDownListAll) { return paperBreakDown(call, Paper::Voucher, false); }

// (start, end, membership type, user, patient type; "0" every type), or
// for every type (start, end, patient type, user): the user's rows of the
// work table.
#define CLAIMSDESK_PAYMENT_STATUS(NAME, KIND, SCOPE, ALL)                                                         \
    CLAIMSDESK_PROCEDURE(NAME) { return paymentStatus(call, {PaidKind::KIND, Scope::SCOPE, ALL}); }
CLAIMSDESK_PAYMENT_STATUS(MedicRep_GetPaymentUnderPaid, Under, Both, false)
CLAIMSDESK_PAYMENT_STATUS(MedicRep_GetPaymentUnderPaidAll, Under, Both, true)
CLAIMSDESK_PAYMENT_STATUS(MedicRep_GetPaymentOverPaid, Over, Both, false)
CLAIMSDESK_PAYMENT_STATUS(MedicRep_GetPaymentOverPaidAll, Over, Both, true)
CLAIMSDESK_PAYMENT_STATUS(MedicRep_GetPaymentFullyPaid, Full, Both, false)
CLAIMSDESK_PAYMENT_STATUS(MedicRep_GetPaymentFullyPaidAll, Full, Both, true)
CLAIMSDESK_PAYMENT_STATUS(MedicRep_GetPaymentUnderPaidByIndividual, Under, Individual, false)
CLAIMSDESK_PAYMENT_STATUS(MedicRep_GetPaymentUnderPaidAllByIndividual, Under, Individual, true)
CLAIMSDESK_PAYMENT_STATUS(MedicRep_GetPaymentOverPaidByIndividual, Over, Individual, false)
CLAIMSDESK_PAYMENT_STATUS(MedicRep_GetPaymentOverPaidAllByIndividual, Over, Individual, true)
CLAIMSDESK_PAYMENT_STATUS(MedicRep_GetPaymentFullyPaidByIndividual, Full, Individual, false)
CLAIMSDESK_PAYMENT_STATUS(MedicRep_GetPaymentFullyPaidAllByIndividual, Full, Individual, true)
CLAIMSDESK_PAYMENT_STATUS(MedicRep_GetPaymentUnderPaidByCompany, Under, Company, false)
CLAIMSDESK_PAYMENT_STATUS(MedicRep_GetPaymentUnderPaidAllByCompany, Under, Company, true)
CLAIMSDESK_PAYMENT_STATUS(MedicRep_GetPaymentOverPaidByCompany, Over, Company, false)
CLAIMSDESK_PAYMENT_STATUS(MedicRep_GetPaymentOverPaidAllByCompany, Over, Company, true)
CLAIMSDESK_PAYMENT_STATUS(MedicRep_GetPaymentFullyPaidByCompany, Full, Company, false)
CLAIMSDESK_PAYMENT_STATUS(MedicRep_GetPaymentFullyPaidAllByCompany, Full, Company, true)

// The receivable reports' payment status: (start, end, membership type,
// user); the "All" forms take every type, and so does the type "0"; the
// "Updated" ones count the payments made up to today.
#define CLAIMSDESK_RECEIVABLE_STATUS(NAME, KIND, ALL, UP_TO)                                                       \
    CLAIMSDESK_PROCEDURE(NAME)                                                                                      \
    {                                                                                                               \
        return paymentStatus(call, {PaidKind::KIND, Scope::Both, ALL, PaidUpTo::UP_TO, true});                     \
    }
CLAIMSDESK_RECEIVABLE_STATUS(MedicRep_GetUnderPaid, Under, false, PeriodEnd)
CLAIMSDESK_RECEIVABLE_STATUS(MedicRep_GetUnderPaidAll, Under, true, PeriodEnd)
CLAIMSDESK_RECEIVABLE_STATUS(MedicRep_GetUnderPaidUpdated, Under, false, Today)
CLAIMSDESK_RECEIVABLE_STATUS(MedicRep_GetOverPaid, Over, false, PeriodEnd)
CLAIMSDESK_RECEIVABLE_STATUS(MedicRep_GetOverPaidAll, Over, true, PeriodEnd)
CLAIMSDESK_RECEIVABLE_STATUS(MedicRep_GetOverPaidUpdated, Over, false, Today)
CLAIMSDESK_RECEIVABLE_STATUS(MedicRep_GetFullyPaid, Full, false, PeriodEnd)
CLAIMSDESK_RECEIVABLE_STATUS(MedicRep_GetFullyPaidAll, Full, true, PeriodEnd)
CLAIMSDESK_RECEIVABLE_STATUS(MedicRep_GetFullyPaidUpdated, Full, false, Today)
CLAIMSDESK_RECEIVABLE_STATUS(MedicRep_GetUnPaid, Unpaid, false, PeriodEnd)
CLAIMSDESK_RECEIVABLE_STATUS(MedicRep_GetUnPaidAll, Unpaid, true, PeriodEnd)
CLAIMSDESK_RECEIVABLE_STATUS(MedicRep_GetUnPaidUpdated, Unpaid, false, Today)

// (user): clears the user's payment status rows; another user's stay.
CLAIMSDESK_PROCEDURE(MedicRep_DeleteUnderPaid)
{
    call.db.execute(QStringLiteral("DELETE FROM Medicare.Medic_Underpaid WHERE UserID = ?"), {call.text(0).trimmed()});
    return {};
}
