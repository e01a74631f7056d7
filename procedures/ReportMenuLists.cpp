// The rows of the report menu's reports that a template's own query cannot
// state on both engines: the aging of unpaid claims in bands of days, the
// claims transmitted in a date's month, the possible benefits still unpaid,
// the claims register by months, the unclaimed refunds, the census of a day.
#include "platform/db/DbError.h"
#include "platform/db/Procedures.h"
#include "platform/fmt/Format.h"
#include "procedures/FollowUpSupport.h"
#include "procedures/ReportPeriods.h"
#include "procedures/SharedServicesSupport.h"
#include "procedures/TransmittalRules.h"

#include <array>

using namespace cd;
using namespace cd::followup_procedures;
using namespace cd::report_periods;

namespace {

// The unpaid claims of a window, with the hospital's claim on each and the
// day its age counts from (the discharge, or the transmittal).
struct Unpaid {
    QString idNum, patientName, memberType, memberTypeName;
    QDate from;
    num::Currency claim;
};

std::vector<Unpaid> unpaidClaims(db::Database &db, const Span &span, const QString &memberType, bool byTransmittal)
{
    const QString day = byTransmittal ? QStringLiteral("p.TransDate") : QStringLiteral("p.dcrdate");
    QString sql = QStringLiteral("SELECT p.IDNum, p.MemberType, %1 AS FromDay, %2, %3, %4 FROM Medicare.tbMedPatient p %5 %6 %7 "
                                 "WHERE %1 >= ? AND %1 < ? "
                                 "AND NOT EXISTS (SELECT 1 FROM Medicare.tbMedPayment y WHERE y.IdNum = p.IDNum)")
                      .arg(day, namesColumns(), claimColumn(), memberTypeNameColumn(), namesJoins(), claimJoin(),
                           memberTypeJoin());
    db::Params params{span.from, span.before};
    narrowToType(sql, params, memberType);
    sql += QStringLiteral(" ORDER BY p.MemberType, p.IDNum");
    const db::Recordset rs = db.query(sql, params);
    std::vector<Unpaid> out;
    db::Recordset r = rs;
    for (int i = 0; i < rs.recordCount(); ++i) {
        r.move(i);
        out.push_back({r.text(QStringLiteral("IDNum")).trimmed(), patientName(r), r.text(QStringLiteral("MemberType")).trimmed(),
                       r.text(QStringLiteral("MemberTypeName")).trimmed(), r.dateTime(QStringLiteral("FromDay")).date(),
                       r.money(QStringLiteral("Claim"))});
    }
    return out;
}

// The hospital's aging bands: 0-30, 31-60, 61-90, 91-180 and over 180 days
// from the discharge (or the transmittal) to the day of the report, the
// claim's amount in its band's column.
const std::array<const char *, 5> kBands = {"Days0To30", "Days31To60", "Days61To90", "Days91To180", "DaysOver180"};

db::Recordset aging(db::Database &db, const Span &span, const QString &memberType, bool byTransmittal, const QDate &asOf)
{
    QStringList columns{QStringLiteral("IDNum"), QStringLiteral("PatientName"), QStringLiteral("MemberType"),
                        QStringLiteral("FromDay"), QStringLiteral("Days"), QStringLiteral("Claim")};
    for (const char *b : kBands)
        columns << QString::fromLatin1(b);
    // The type's name, or its code when the types do not name it.
    columns << QStringLiteral("MemberTypeName");
    db::Recordset::Builder out(columns);
    for (const Unpaid &u : unpaidClaims(db, span, memberType, byTransmittal)) {
        const qint64 days = std::max<qint64>(0, u.from.daysTo(asOf));
        db::Row row{u.idNum, u.patientName, u.memberType, QDateTime(u.from, QTime(0, 0)), days, QVariant::fromValue(u.claim)};
        for (int b = 0; b < int(kBands.size()); ++b)
            row.push_back(QVariant::fromValue(b == agingBand(days) ? u.claim : num::Currency()));
        row.push_back(u.memberTypeName);
        out.row(row);
    }
    return out.finish();
}

// The day a report's ages count to: the end of its window, or today when
// the window reaches past it.
QDate asOfDay(db::Database &db, const Span &span)
{
    const QDate today = db.serverNow().date();
    const QDate last = span.before.date().addDays(-1);
    return last < today ? last : today;
}

} // namespace

// (year, membership type code, basis 'D' discharge or 'T' transmittal): the
// year's unpaid claims, each in its band of days; "0" takes every type.
CLAIMSDESK_READING_PROCEDURE(MedicRep_AgingByYear)
{
    const int year = int(call.integer(0));
    const Span span = days(QDate(year, 1, 1), QDate(year, 12, 31));
    return aging(call.db, span, call.text(1).trimmed(), call.text(2).trimmed().toUpper() == QLatin1String("T"),
                 asOfDay(call.db, span));
}

// (start, end, membership type code, basis): the same over a period.
CLAIMSDESK_READING_PROCEDURE(MedicRep_AgingByPeriod)
{
    const Span span = days(requiredDate(call, 0).date(), requiredDate(call, 1).date());
    return aging(call.db, span, call.text(2).trimmed(), call.text(3).trimmed().toUpper() == QLatin1String("T"),
                 asOfDay(call.db, span));
}

// (any day of the month): the claims transmitted in that month, by
// transmittal (those without a number first, on both engines): number,
// date, claim, patient, membership type and the hospital's claim. A
// transmittal is the number its claims carry, however stored.
CLAIMSDESK_READING_PROCEDURE(MedicRep_MonthlyTransmittal)
{
    const Span month = monthOf(requiredDate(call, 0).date());
    const QString carried = transmittal_rules::carriedNumber(QStringLiteral("p.TransmittalNum"));
    const db::Recordset rs = call.db.query(
        QStringLiteral("SELECT %7 AS TransmittalNum, p.TransDate, p.IDNum, p.MemberType, %1, %2, %3 FROM Medicare.tbMedPatient p "
                       "%4 %5 %6 WHERE p.TransDate >= ? AND p.TransDate < ? ORDER BY %7, p.IDNum")
            .arg(namesColumns(), claimColumn(), memberTypeNameColumn(), namesJoins(), claimJoin(), memberTypeJoin(), carried),
        {month.from, month.before});
    db::Recordset::Builder out({QStringLiteral("TransmittalNum"), QStringLiteral("TransDate"), QStringLiteral("IDNum"),
                                QStringLiteral("PatientName"), QStringLiteral("MemberType"), QStringLiteral("Claim"),
                                QStringLiteral("MemberTypeName")});
    db::Recordset r = rs;
    for (int i = 0; i < rs.recordCount(); ++i) {
        r.move(i);
        out.row({r.text(QStringLiteral("TransmittalNum")), r.value(QStringLiteral("TransDate")),
                 r.text(QStringLiteral("IDNum")).trimmed(), patientName(r), r.text(QStringLiteral("MemberType")).trimmed(),
                 QVariant::fromValue(r.money(QStringLiteral("Claim"))), r.text(QStringLiteral("MemberTypeName")).trimmed()});
    }
    return out.finish();
}

// (start, end, membership type code, patient type code): the claims
// discharged in the period that the insurer has not paid, with the
// hospital's claim. Patient type: 0 or 4 every claim, 1 or 5 admissions,
// 2 or 6 out-patient visits, 3 direct filings; 4 to 6 (every membership
// type) and "0" as membership type take every type.
CLAIMSDESK_READING_PROCEDURE(MedicRep_UnpaidCharges)
{
    const Span span = days(requiredDate(call, 0).date(), requiredDate(call, 1).date());
    const QString type = call.text(3).trimmed();
    const bool allTypes = type == QLatin1String("4") || type == QLatin1String("5") || type == QLatin1String("6");
    const QString memberType = allTypes ? QString() : call.text(2).trimmed();
    db::Recordset::Builder out({QStringLiteral("IDNum"), QStringLiteral("PatientName"), QStringLiteral("MemberType"),
                                QStringLiteral("DcrDate"), QStringLiteral("Claim"), QStringLiteral("MemberTypeName")});
    for (const Unpaid &u : unpaidClaims(call.db, span, memberType, false)) {
        const QChar last = u.idNum.isEmpty() ? QChar() : u.idNum.back().toUpper();
        const bool admission = last.isDigit(), visit = last == u'B', direct = last == u'D';
        const bool wanted = (type == QLatin1String("1") || type == QLatin1String("5"))   ? admission
                            : (type == QLatin1String("2") || type == QLatin1String("6")) ? visit
                            : type == QLatin1String("3")                                 ? direct
                                                                                         : true;
        if (wanted)
            out.row({u.idNum, u.patientName, u.memberType, QDateTime(u.from, QTime(0, 0)), QVariant::fromValue(u.claim),
                     u.memberTypeName});
    }
    return out.finish();
}

// (first month "mm/yyyy", last month, membership type code): per month of
// discharge, the claims of the type, the hospital's claims on them and
// what the insurer paid.
CLAIMSDESK_READING_PROCEDURE(MedicRep_ClaimsRegisterSummary)
{
    const auto month = [&](int i) {
        const QDate d = QDate::fromString(QStringLiteral("01/") + call.text(i).trimmed(), QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid())
            throw db::DbError(QStringLiteral("MedicRep_ClaimsRegisterSummary: \"%1\" is not a month (mm/yyyy).").arg(call.text(i)));
        return d;
    };
    const QDate first = month(0), last = month(1);
    const QString memberType = call.text(2).trimmed();
    db::Recordset::Builder out({QStringLiteral("Month"), QStringLiteral("Claims"), QStringLiteral("Claim"),
                                QStringLiteral("Paid")});
    for (QDate m = first; m <= last; m = m.addMonths(1)) {
        const Span span = monthOf(m);
        QString sql = QStringLiteral("SELECT %1, %2 FROM Medicare.tbMedPatient p %3 WHERE p.dcrdate >= ? AND p.dcrdate < ?")
                          .arg(claimColumn(), paidColumn(), claimJoin());
        db::Params params{span.from, span.before};
        narrowToType(sql, params, memberType);
        const db::Recordset rs = call.db.query(sql, params);
        num::Currency claim, paid;
        db::Recordset r = rs;
        for (int i = 0; i < rs.recordCount(); ++i) {
            r.move(i);
            claim += r.money(QStringLiteral("Claim"));
            paid += r.money(QStringLiteral("Paid"));
        }
        out.row({fmt::formatDate(m, QStringLiteral("mm/yyyy")), rs.recordCount(), QVariant::fromValue(claim),
                 QVariant::fromValue(paid)});
    }
    return out.finish();
}

// (start, end, kind, basis, account): the claims the insurer paid beyond
// the hospital's claim, whose excess belongs to the patient. Kind: 'A'
// every such claim, 'P' those refunded already, 'U' those still owed, 'R'
// the refunds made in the period (by the day of the refund); basis: 'P' the
// day of payment, 'D' the discharge; account: a company's account number,
// "PERSONAL" the patients' own accounts, empty every account. A sixth
// argument narrows them to a membership type ("0" or none: every type).
CLAIMSDESK_READING_PROCEDURE(MedicRep_UnclaimedRefunds)
{
    const Span span = days(requiredDate(call, 0).date(), requiredDate(call, 1).date());
    const QString kind = call.text(2).trimmed().toUpper();
    const bool byDischarge = call.text(3).trimmed().toUpper() == QLatin1String("D");
    const QString account = call.text(4).trimmed();
    const QString day = kind == QLatin1String("R") ? QStringLiteral("p.RefundDate")
                        : byDischarge            ? QStringLiteral("p.dcrdate")
                                                 : QStringLiteral("(SELECT MAX(z.DatePaid) FROM Medicare.tbMedPayment z "
                                                                  "WHERE z.IdNum = p.IDNum)");
    QString sql = QStringLiteral("SELECT p.IDNum, p.isRefunded, p.RefundDate, p.TotalRefunded, %1 AS TheDay, "
                                 "COALESCE(a.AccountNum, o.AccountNum) AS Account, %2, %3, %4 "
                                 "FROM Medicare.tbMedPatient p %5 %6 "
                                 "LEFT JOIN Patient_Data.tbPatient a ON a.IDNum = p.IDNum "
                                 "LEFT JOIN Patient_Data.tbOutPatient o ON o.IDNum = p.IDNum "
                                 "WHERE %1 >= ? AND %1 < ?")
                      .arg(day, namesColumns(), claimColumn(), paidColumn(), namesJoins(), claimJoin());
    db::Params params{span.from, span.before};
    if (account.compare(QLatin1String("PERSONAL"), Qt::CaseInsensitive) == 0) {
        sql += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM Patient_Data.tbCompany co "
                              "WHERE co.AccountNum = COALESCE(a.AccountNum, o.AccountNum))");
    } else if (!account.isEmpty()) {
        sql += QStringLiteral(" AND COALESCE(a.AccountNum, o.AccountNum) = ?");
        params.push_back(account);
    }
    narrowToType(sql, params, call.text(5).trimmed());
    sql += QStringLiteral(" ORDER BY p.IDNum");
    const db::Recordset rs = call.db.query(sql, params);
    db::Recordset::Builder out({QStringLiteral("IDNum"), QStringLiteral("PatientName"), QStringLiteral("Account"),
                                QStringLiteral("TheDay"), QStringLiteral("Claim"), QStringLiteral("Paid"),
                                QStringLiteral("Excess"), QStringLiteral("Refunded")});
    db::Recordset r = rs;
    for (int i = 0; i < rs.recordCount(); ++i) {
        r.move(i);
        const num::Currency claim = r.money(QStringLiteral("Claim")), paid = r.money(QStringLiteral("Paid"));
        const bool refunded = db::Recordset::toFlag(r.value(QStringLiteral("isRefunded"))).value_or(false);
        if (num::compareToCentavo(paid, claim) <= 0)
            continue;
        if ((kind == QLatin1String("P") || kind == QLatin1String("R")) && !refunded)
            continue;
        if (kind == QLatin1String("U") && refunded)
            continue;
        out.row({r.text(QStringLiteral("IDNum")).trimmed(), patientName(r), r.text(QStringLiteral("Account")).trimmed(),
                 r.value(QStringLiteral("TheDay")), QVariant::fromValue(claim), QVariant::fromValue(paid),
                 QVariant::fromValue(paid - claim), QVariant::fromValue(r.money(QStringLiteral("TotalRefunded")))});
    }
    return out.finish();
}

// (day, 'I' or 'O'): the PhilHealth patients in the hospital on the day:
// admitted by its end and not discharged before it, or for out-patients
// the day's visits; with the days confined to the day.
CLAIMSDESK_READING_PROCEDURE(MedicRep_DailyCensus)
{
    const Span day = days(requiredDate(call, 0).date(), requiredDate(call, 0).date());
    const bool visits = call.text(1).trimmed().toUpper() == QLatin1String("O");
    const db::Recordset rs = call.db.query(
        QStringLiteral("SELECT a.IDNum, a.AdmDate, a.DcrDate, p.MemberType, %1, %2 FROM Patient_Data.%3 a "
                       "JOIN Medicare.tbMedPatient p ON p.IDNum = a.IDNum %4 %5 "
                       "WHERE a.AdmDate < ? AND (a.DcrDate IS NULL OR a.DcrDate >= ?) ORDER BY a.AdmDate, a.IDNum")
            .arg(namesColumns(), memberTypeNameColumn(),
                 visits ? QStringLiteral("tbOutPatient") : QStringLiteral("tbPatient"), namesJoins(), memberTypeJoin()),
        {day.before, day.from});
    db::Recordset::Builder out({QStringLiteral("IDNum"), QStringLiteral("PatientName"), QStringLiteral("MemberType"),
                                QStringLiteral("AdmDate"), QStringLiteral("DcrDate"), QStringLiteral("Days"),
                                QStringLiteral("MemberTypeName")});
    db::Recordset r = rs;
    for (int i = 0; i < rs.recordCount(); ++i) {
        r.move(i);
        const QDateTime admitted = r.dateTime(QStringLiteral("AdmDate"));
        out.row({r.text(QStringLiteral("IDNum")).trimmed(), patientName(r), r.text(QStringLiteral("MemberType")).trimmed(),
                 admitted, r.value(QStringLiteral("DcrDate")),
                 std::max<qint64>(1, admitted.date().daysTo(day.from.date()) + 1),
                 r.text(QStringLiteral("MemberTypeName")).trimmed()});
    }
    return out.finish();
}

// (any day of the month, operating room): the operations done in that room
// in the month, by day, with the claim and its patient.
CLAIMSDESK_READING_PROCEDURE(MedicRep_MonthlyOperations)
{
    const Span month = monthOf(requiredDate(call, 0).date());
    const db::Recordset rs = call.db.query(
        QStringLiteral("SELECT r.IdNum, r.OperationDate, r.SectionID, p.MemberType, p.IDNum, %1, %2 "
                       "FROM Station.tbORMasterFile r LEFT JOIN Medicare.tbMedPatient p ON p.IDNum = r.IdNum %3 %4 "
                       "WHERE r.OperationDate >= ? AND r.OperationDate < ? AND r.SectionID = ? "
                       "ORDER BY r.OperationDate, r.IdNum")
            .arg(namesColumns(), memberTypeNameColumn(), namesJoins(), memberTypeJoin()),
        {month.from, month.before, call.text(1).trimmed()});
    db::Recordset::Builder out({QStringLiteral("IDNum"), QStringLiteral("PatientName"), QStringLiteral("MemberType"),
                                QStringLiteral("OperationDate"), QStringLiteral("SectionID"), QStringLiteral("MemberTypeName")});
    db::Recordset r = rs;
    for (int i = 0; i < rs.recordCount(); ++i) {
        r.move(i);
        out.row({r.text(QStringLiteral("IdNum")).trimmed(), patientName(r), r.text(QStringLiteral("MemberType")).trimmed(),
                 r.value(QStringLiteral("OperationDate")), r.text(QStringLiteral("SectionID")),
                 r.text(QStringLiteral("MemberTypeName")).trimmed()});
    }
    return out.finish();
}
