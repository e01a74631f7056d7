// The follow-up of claims once they were sent: the old unpaid and underpaid
// claims to convert to self-pay, the transmitted and untransmitted claims of
// a period with their receipt by the insurer, the status of a period's
// claims, the quality objective of a month, the claims with a Claim Form 1
// (for its cancellation), the petty cash voucher of a claim, and the
// underpayment letter of a claim.
#include "platform/db/Dialect.h"
#include "platform/db/NameSearch.h"
#include "platform/db/Procedures.h"
#include "procedures/FollowUpSupport.h"
#include "procedures/SharedServicesSupport.h"

#include <QHash>

namespace {

using namespace cd;
using namespace cd::followup_procedures;

// The names of the membership types by their position (the code that a
// claim header keeps as text).
QHash<QString, QString> memberTypeNames(db::Database &db)
{
    QHash<QString, QString> names;
    db::Recordset rs = db.query(QStringLiteral("SELECT code, Name FROM Medicare.tbmedtype"));
    for (; !rs.eof(); rs.moveNext())
        names.insert(QString::number(rs.integer(QStringLiteral("code"))), rs.text(QStringLiteral("Name")));
    return names;
}

// ---------------------------------------------------------------------------
// Claims to convert to self-pay
//
// A claim sent to the insurer (its last sending, the refiling when it was
// refiled) in a year two or more years before the current one, not denied
// and not refunded, that the insurer has not paid in full: kind "1" has no
// payment at all; kind "2" is paid in part with every payment split over
// the charge groups; kind "0" is paid in part with a payment that has no
// split. Any other kind lists nothing.
// ---------------------------------------------------------------------------

struct OldClaim {
    QString patient, memberNumber, hospNum, idNum, admitted, discharged, sent, type;
    num::Currency claim, paid;
    qint64 days = 0;
};

std::vector<OldClaim> oldUnpaidClaims(db::Database &db, const QString &kind)
{
    if (kind != u"0" && kind != u"1" && kind != u"2")
        return {};
    const QDate today = db.serverNow().date();
    const QDateTime lastYear(QDate(today.year() - 1, 1, 1), QTime(0, 0));
    const db::Recordset rs = db.query(
        QStringLiteral("SELECT p.IDNum, p.HospNum, p.MemberNumber, p.MemberType, p.AdmDate, p.dcrdate, "
                       "COALESCE(p.RefiledDate, p.TransDate) AS Sent, %1, %2, %3, "
                       "(SELECT COUNT(*) FROM Medicare.tbMedPayment z WHERE z.IdNum = p.IDNum) AS Payments, "
                       "(SELECT COUNT(*) FROM Medicare.tbMedPayment z WHERE z.IdNum = p.IDNum AND "
                       "COALESCE(z.roomboardamt, 0) + COALESCE(z.drugamt, 0) + COALESCE(z.othersamt, 0) + "
                       "COALESCE(z.oramt, 0) = 0) AS Unsplit "
                       "FROM Medicare.tbMedPatient p %4 %5 "
                       "WHERE COALESCE(p.RefiledDate, p.TransDate) < ? AND COALESCE(p.isDenied, 0) = 0 "
                       "AND COALESCE(p.isRefunded, 0) = 0 ORDER BY p.IDNum")
            .arg(namesColumns(), claimColumn(), paidColumn(), namesJoins(), claimJoin()),
        {lastYear});
    const auto types = memberTypeNames(db);
    std::vector<OldClaim> out;
    db::Recordset one = rs;
    for (int r = 0; r < rs.recordCount(); ++r) {
        one.move(r);
        const qint64 payments = one.integer(QStringLiteral("Payments"));
        const qint64 unsplit = one.integer(QStringLiteral("Unsplit"));
        OldClaim c;
        c.claim = one.money(QStringLiteral("Claim"));
        c.paid = one.money(QStringLiteral("Paid"));
        const bool underpaid = num::compareToCentavo(c.paid, c.claim) < 0;
        const bool fits = kind == u"1" ? payments == 0
                          : kind == u"2" ? payments > 0 && unsplit == 0 && underpaid
                                         : payments > 0 && unsplit > 0 && underpaid;
        if (!fits)
            continue;
        const QDateTime sent = one.dateTime(QStringLiteral("Sent"));
        c.patient = patientName(one);
        c.memberNumber = one.text(QStringLiteral("MemberNumber"));
        c.hospNum = one.text(QStringLiteral("HospNum"));
        c.idNum = one.text(QStringLiteral("IDNum"));
        c.admitted = dayShown(one.dateTime(QStringLiteral("AdmDate")));
        c.discharged = dayShown(one.dateTime(QStringLiteral("dcrdate")));
        c.sent = dayShown(sent);
        c.days = sent.date().daysTo(today);
        c.type = types.value(one.text(QStringLiteral("MemberType")).trimmed());
        out.push_back(std::move(c));
    }
    std::stable_sort(out.begin(), out.end(), [](const OldClaim &a, const OldClaim &b) { return a.patient < b.patient; });
    return out;
}

// ---------------------------------------------------------------------------
// Transmitted and untransmitted claims
// ---------------------------------------------------------------------------

// A claim header's row of the lists: the claim, its patient and member, the
// day it was sent and its membership type's name.
struct SentClaim {
    QString idNum, patient, member, memberNumber, sent, type, received;
    bool wasReceived = false;
};

} // namespace

// (kind): the claims of that kind to convert to self-pay, by the patient's
// name: the patient, the member number, the hospital number, the claim, its
// confinement, the day it was sent, the hospital claim, what was paid, the
// balance, the days since it was sent, the membership type, and a mark "0".
CLAIMSDESK_READING_PROCEDURE(MedicRep_GetListofDeniedClaims)
{
    db::Recordset::Builder out({QStringLiteral("PatientName"), QStringLiteral("MemberNumber"), QStringLiteral("HospNum"),
                                QStringLiteral("AdmNum"), QStringLiteral("Admitted"), QStringLiteral("Discharged"),
                                QStringLiteral("Transmitted"), QStringLiteral("Claim"), QStringLiteral("Payments"),
                                QStringLiteral("Balance"), QStringLiteral("Days"), QStringLiteral("MemberType"),
                                QStringLiteral("Mark")});
    for (const OldClaim &c : oldUnpaidClaims(call.db, call.text(0).trimmed()))
        out.row({c.patient, c.memberNumber, c.hospNum, c.idNum, c.admitted, c.discharged, c.sent,
                 QVariant::fromValue(c.claim), QVariant::fromValue(c.paid), QVariant::fromValue(c.claim - c.paid), c.days,
                 c.type, QStringLiteral("0")});
    return out.finish();
}

// (kind): the count and totals of that list (ctr, Claim, Payments, Balance).
CLAIMSDESK_READING_PROCEDURE(MedicRep_GetTotalOfDeniedClaims)
{
    const std::vector<OldClaim> claims = oldUnpaidClaims(call.db, call.text(0).trimmed());
    num::Currency claim, paid;
    for (const OldClaim &c : claims) {
        claim += c.claim;
        paid += c.paid;
    }
    return db::Recordset({QStringLiteral("ctr"), QStringLiteral("Claim"), QStringLiteral("Payments"), QStringLiteral("Balance")},
                         {db::Row{qint64(claims.size()), QVariant::fromValue(claim), QVariant::fromValue(paid),
                                  QVariant::fromValue(claim - paid)}});
}

// (from, to, view, membership type): the claims of a view, by the patient's
// name. Views "1" and "3" the claims sent (first or refiled) in the period,
// "2" and "4" the claims discharged in it and not sent yet, "5" the claims
// sent on the first day with the insurer's receipt of that sending (a mark
// column first, and the received flag "1" or "0" last). An empty
// membership type is every type.
CLAIMSDESK_READING_PROCEDURE(Medic_GetClaimsTransmitted)
{
    const QDate from = requiredDate(call, 0).date();
    const QString view = call.text(2).trimmed();
    const QDate to = view == u"5" ? from : requiredDate(call, 1).date();
    const QString type = call.text(3).trimmed();
    const QDateTime start(from, QTime(0, 0));
    const QDateTime end(to.addDays(1), QTime(0, 0));
    const bool sentView = view == u"1" || view == u"3" || view == u"5";
    QString sql = QStringLiteral("SELECT p.IDNum, p.MemberNumber, p.MemberType, p.TransDate, p.RefiledDate, "
                                 "p.PHICReceived, p.PHICRefiledReceived, %1 FROM Medicare.tbMedPatient p %2 WHERE ")
                      .arg(namesColumns(), namesJoins());
    db::Params params;
    if (sentView) {
        sql += QStringLiteral("((p.TransDate >= ? AND p.TransDate < ?) OR (p.RefiledDate >= ? AND p.RefiledDate < ?))");
        params = {start, end, start, end};
    } else if (view == u"2" || view == u"4") {
        sql += QStringLiteral("p.TransDate IS NULL AND p.dcrdate >= ? AND p.dcrdate < ?");
        params = {start, end};
    } else {
        return {};
    }
    if (!type.isEmpty()) {
        sql += QStringLiteral(" AND p.MemberType = ?");
        params.push_back(type);
    }
    const db::Recordset rs = call.db.query(sql, params);
    const auto types = memberTypeNames(call.db);
    std::vector<SentClaim> claims;
    db::Recordset one = rs;
    for (int r = 0; r < rs.recordCount(); ++r) {
        one.move(r);
        const QDateTime refiled = one.dateTime(QStringLiteral("RefiledDate"));
        // The sending in the period: the refiling when it falls there.
        const bool again = sentView && refiled.isValid() && refiled >= start && refiled < end;
        const QDateTime received = one.dateTime(again ? QStringLiteral("PHICRefiledReceived") : QStringLiteral("PHICReceived"));
        SentClaim c{one.text(QStringLiteral("IDNum")),
                    patientName(one),
                    memberName(one),
                    one.text(QStringLiteral("MemberNumber")),
                    sentView ? dayShown(again ? refiled : one.dateTime(QStringLiteral("TransDate"))) : QString(),
                    types.value(one.text(QStringLiteral("MemberType")).trimmed()),
                    dayShown(received),
                    received.isValid()};
        claims.push_back(std::move(c));
    }
    std::stable_sort(claims.begin(), claims.end(), [](const SentClaim &a, const SentClaim &b) { return a.patient < b.patient; });
    if (view == u"5") {
        db::Recordset::Builder out({QStringLiteral("Mark"), QStringLiteral("AdmNum"), QStringLiteral("PatientName"),
                                    QStringLiteral("MemberName"), QStringLiteral("MemberNumber"),
                                    QStringLiteral("DateTransmitted"), QStringLiteral("MemberType"),
                                    QStringLiteral("PHICReceived"), QStringLiteral("Received")});
        for (const SentClaim &c : claims)
            out.row({QString(), c.idNum, c.patient, c.member, c.memberNumber, c.sent, c.type, c.received,
                     c.wasReceived ? QStringLiteral("1") : QStringLiteral("0")});
        return out.finish();
    }
    db::Recordset::Builder out({QStringLiteral("AdmNum"), QStringLiteral("PatientName"), QStringLiteral("MemberName"),
                                QStringLiteral("MemberNumber"), QStringLiteral("DateTransmitted"), QStringLiteral("MemberType")});
    for (const SentClaim &c : claims)
        out.row({c.idNum, c.patient, c.member, c.memberNumber, c.sent, c.type});
    return out.finish();
}

// (start, end): the claims sent in the period, by their first sending, with
// the day the insurer acted on them (its first payment, else its denial,
// else its return to the hospital), the day it received them and the
// reason of a denial; then the patient's name.
CLAIMSDESK_READING_PROCEDURE(Medic_ClaimStatus)
{
    const QDate from = requiredDate(call, 0).date();
    const QDate to = requiredDate(call, 1).date();
    const db::Recordset rs = call.db.query(
        QStringLiteral("SELECT p.IDNum, p.TransDate, p.PHICReceived, p.DateDenied, p.RTHDate, p.ReasonDenied, "
                       "p.isDenied, (SELECT MIN(z.DatePaid) FROM Medicare.tbMedPayment z WHERE z.IdNum = p.IDNum) AS FirstPaid, "
                       "%1 FROM Medicare.tbMedPatient p %2 WHERE p.TransDate >= ? AND p.TransDate < ? "
                       "ORDER BY p.TransDate, p.IDNum")
            .arg(namesColumns(), namesJoins()),
        {QDateTime(from, QTime(0, 0)), QDateTime(to.addDays(1), QTime(0, 0))});
    db::Recordset::Builder out({QStringLiteral("AdmNum"), QStringLiteral("TransmittalDate"), QStringLiteral("ProcessedDate"),
                                QStringLiteral("PHICReceivedDate"), QStringLiteral("ReasonDenied"),
                                QStringLiteral("PatientName")});
    db::Recordset one = rs;
    for (int r = 0; r < rs.recordCount(); ++r) {
        one.move(r);
        QDateTime processed = one.dateTime(QStringLiteral("FirstPaid"));
        if (!processed.isValid())
            processed = one.dateTime(QStringLiteral("DateDenied"));
        if (!processed.isValid())
            processed = one.dateTime(QStringLiteral("RTHDate"));
        const bool denied = one.flag(QStringLiteral("isDenied")) || !one.text(QStringLiteral("ReasonDenied")).isEmpty();
        out.row({one.text(QStringLiteral("IDNum")), dayShown(one.dateTime(QStringLiteral("TransDate"))), dayShown(processed),
                 dayShown(one.dateTime(QStringLiteral("PHICReceived"))),
                 denied ? one.text(QStringLiteral("ReasonDenied")) : QString(), patientName(one)});
    }
    return out.finish();
}

// (the month's first day): the quality objective of the claims first sent
// in that month replaces the month's rows: the days from the discharge to
// the sending, within the 60 days of the filing period or not, returned to
// the hospital or not, Claim Form 1 cancelled or not, and the remark of the
// return or cancellation.
CLAIMSDESK_PROCEDURE(MedicRep_GenerateQualityObjective)
{
    const QDate day = requiredDate(call, 0).date();
    const QDateTime month(QDate(day.year(), day.month(), 1), QTime(0, 0));
    call.db.execute(QStringLiteral("DELETE FROM Medicare.tbmedQO WHERE QOMonth = ?"), {month});
    const db::Recordset rs = call.db.query(
        QStringLiteral("SELECT p.IDNum, p.MemberNumber, p.dcrdate, p.TransDate, p.isTagRTH, p.RTHRemarks, "
                       "f.Cancelled, f.CancelledRemarks, %1 FROM Medicare.tbMedPatient p %2 "
                       "LEFT JOIN Medicare.tbMedForm1 f ON f.IDNum = p.IDNum "
                       "WHERE p.TransDate >= ? AND p.TransDate < ? ORDER BY p.TransDate, p.IDNum")
            .arg(namesColumns(), namesJoins()),
        {month, month.addMonths(1)});
    db::Statement insert = call.db.prepare(
        QStringLiteral("INSERT INTO Medicare.tbmedQO (IDNum, QOMonth, PatientName, MemberNumber, DischargeDate, TransDate, "
                       "DaysToTransmit, InTime, Returned, Form1Cancelled, Remarks) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    db::Recordset one = rs;
    for (int r = 0; r < rs.recordCount(); ++r) {
        one.move(r);
        const QDateTime discharged = one.dateTime(QStringLiteral("dcrdate"));
        const QDateTime sent = one.dateTime(QStringLiteral("TransDate"));
        const QVariant days = discharged.isValid() ? QVariant(qint64(discharged.date().daysTo(sent.date()))) : QVariant();
        const bool inTime = discharged.isValid() && discharged.date().daysTo(sent.date()) <= shared::kFilingDays;
        const bool returned = one.flag(QStringLiteral("isTagRTH"));
        const bool cancelled = one.text(QStringLiteral("Cancelled")).trimmed() == u"1";
        const QString remarks = cancelled ? one.text(QStringLiteral("CancelledRemarks"))
                                : returned ? one.text(QStringLiteral("RTHRemarks"))
                                           : QString();
        insert.execute({one.text(QStringLiteral("IDNum")), month, patientName(one), one.text(QStringLiteral("MemberNumber")),
                        discharged.isValid() ? QVariant(discharged) : QVariant(), sent, days, inTime ? 1 : 0,
                        returned ? 1 : 0, cancelled ? 1 : 0, remarks});
    }
    return {};
}

// (search): the claims with a Claim Form 1, by the patient's name, then the
// claim: the member number, the claim, the patient, the member, the day the
// claim was sent, the cancellation's remarks and the cancelled flag ("1" or
// "0"). A search text narrows them to claims, member numbers or patients'
// last names that begin with it.
CLAIMSDESK_READING_PROCEDURE(Medic_SearchListWithPHIC)
{
    const QString search = call.text(0).trimmed();
    const QString columns = QStringLiteral("SELECT f.IDNum, f.MemberNumber AS FormMember, f.Cancelled, f.CancelledRemarks, "
                                           "p.TransDate, p.MemberNumber, %1 FROM ")
                                .arg(namesColumns());
    const QString claims = QStringLiteral("Medicare.tbMedForm1 f JOIN Medicare.tbMedPatient p ON p.IDNum = f.IDNum");
    QString sql = columns + claims + namesJoins();
    db::Params params;
    if (!search.isEmpty()) {
        const db::Dialect &dialect = call.db.sql();
        const QString match = QStringLiteral("(f.IDNum LIKE ? ESCAPE '!' OR f.MemberNumber LIKE ? ESCAPE '!' OR %1 ESCAPE '!')")
                                  .arg(dialect.ciLike(QStringLiteral("COALESCE(p.LastName, m.LastName)"), QStringLiteral("?")));
        const QString pattern = db::beginsWithPattern(search);
        if (!db::nameIndexPrefix(search).isEmpty()) {
            // Each of the indexes of the claim and member numbers and of the
            // patient's name (the claim's own, else the patient master's)
            // reaches its claims whole, and of those the ones that match;
            // UNION lists a claim reached twice once. The master's name is
            // read only for a claim without a name of its own, as shown
            // (whitespace counts as none). The claims without a name of
            // their own are reached from the master's name (CROSS JOIN keeps
            // SQLite from reading every such claim first: a database kept
            // since before the claims held names has many).
            const QString member = QStringLiteral(" LEFT JOIN Medicare.tbMedMember mb ON mb.MemberNumber = p.MemberNumber WHERE ");
            const QString master = QStringLiteral(" LEFT JOIN Patient_Data.tbMaster m ON m.hospnum = "
                                                  "CASE WHEN p.LastName IS NULL OR TRIM(p.LastName, ?) = '' THEN p.HospNum END") +
                                   member;
            static const QString spaces = [] {
                QString all;
                for (char32_t c = 0; c <= 0xFFFF; ++c)
                    if (QChar(char16_t(c)).isSpace())
                        all += QChar(char16_t(c));
                return all;
            }();
            struct Branch {
                QString from;
                QString column;
                bool masterWhenUnnamed;
            };
            const Branch branches[] = {
                {QStringLiteral("Medicare.tbMedPatient p JOIN Medicare.tbMedForm1 f ON f.IDNum = p.IDNum") + master,
                 QStringLiteral("p.LastName"), true},
                {claims + master, QStringLiteral("f.IDNum"), true},
                {claims + master, QStringLiteral("f.MemberNumber"), true},
                {QStringLiteral("Patient_Data.tbMaster m CROSS JOIN Medicare.tbMedPatient p "
                                "JOIN Medicare.tbMedForm1 f ON f.IDNum = p.IDNum") +
                     member + QStringLiteral("p.HospNum = m.hospnum AND p.LastName IS NULL AND "),
                 QStringLiteral("m.LastName"), false},
            };
            QStringList selects;
            for (const Branch &b : branches) {
                if (b.masterWhenUnnamed)
                    params.push_back(spaces);
                selects << columns + b.from + db::nameIndexRange(dialect, b.column, search, params) +
                               QStringLiteral(" AND ") + match;
                params.insert(params.end(), {pattern, pattern, pattern});
            }
            sql = selects.join(QStringLiteral(" UNION "));
        } else {
            // No letters an index can bound (k, i or a letter beyond ASCII
            // first): every claim, of those the ones that match.
            sql += QStringLiteral(" WHERE ") + match;
            params.insert(params.end(), {pattern, pattern, pattern});
        }
    }
    const db::Recordset rs = call.db.query(sql, params);
    struct Row {
        QString name;
        db::Row values;
    };
    std::vector<Row> rows;
    db::Recordset one = rs;
    for (int r = 0; r < rs.recordCount(); ++r) {
        one.move(r);
        QString member = one.text(QStringLiteral("FormMember"));
        if (member.isEmpty())
            member = one.text(QStringLiteral("MemberNumber"));
        const QString name = patientName(one);
        rows.push_back({name,
                        {member, one.text(QStringLiteral("IDNum")), name, memberName(one),
                         dayShown(one.dateTime(QStringLiteral("TransDate"))), one.text(QStringLiteral("CancelledRemarks")),
                         one.text(QStringLiteral("Cancelled")).trimmed() == u"1" ? QStringLiteral("1") : QStringLiteral("0")}});
    }
    std::sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) {
        return a.name != b.name ? a.name < b.name : a.values[1].toString() < b.values[1].toString();
    });
    db::Recordset::Builder out({QStringLiteral("MemberNumber"), QStringLiteral("AdmNum"), QStringLiteral("PatientName"),
                                QStringLiteral("MemberName"), QStringLiteral("SubmittedDate"), QStringLiteral("Remarks"),
                                QStringLiteral("Cancelled")});
    for (const Row &r : rows)
        out.row(r.values);
    return out.finish();
}

// (claim): the claim's petty cash voucher (DatePaid, ORNumber, paymentfor,
// Entry); no row when it has none.
CLAIMSDESK_READING_PROCEDURE(Medic_GetPettycash)
{
    return call.db.query(QStringLiteral("SELECT DatePaid, ORNumber, PaymentFor AS paymentfor, Entry "
                                        "FROM Medicare.tbMedPettyCash WHERE IDNum = ?"),
                         {call.text(0).trimmed()});
}

// (claim, letter, user): the claim's underpayment letter, as written,
// replaces the one it had. Two workstations saving one claim's letter take
// turns on the claim's header row, so one letter stays.
CLAIMSDESK_PROCEDURE(Medic_SaveLetterUnderPayment)
{
    const QString key = call.text(0).trimmed();
    call.db.query(QStringLiteral("SELECT IDNum FROM Medicare.tbMedPatient WHERE IDNum = ?") + call.db.sql().forUpdate(),
                  {key});
    call.db.execute(QStringLiteral("DELETE FROM Medicare.tbMedLetterOfUnderpaid WHERE Idnum = ?"), {key});
    call.db.execute(QStringLiteral("INSERT INTO Medicare.tbMedLetterOfUnderpaid (Idnum, Document) VALUES (?, ?)"),
                    {key, call.text(1)});
    return {};
}
