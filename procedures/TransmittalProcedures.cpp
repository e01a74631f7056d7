// Transmittals: the lists of claims of a transmittal date, the registration
// of a claim for a transmittal and its record, the claims ready for one, the
// batches of a date, the tentative transmittal, and their removal.
//
// A claim's transmittal lives on its header: the date, the tag, the patient
// class ("batch") and the number, one set of columns for the first filing
// (TransDate, TagTransmittal, TransBatch, TransmittalNum) and one for a
// refiling (RefiledDate, TagRefiled, RefiledBatch, RefiledNum). The claims a
// transmittal recorded are kept once per claim, date, kind and number in
// Medicare.tbMedTransmittal; the rows of the user's letter in
// Medicare.tbMedTransmittalReport.
#include "platform/components/PackageKey.h"
#include "platform/db/DbError.h"
#include "platform/db/Procedures.h"
#include "platform/db/Upsert.h"
#include "platform/fmt/Format.h"
#include "procedures/SharedServicesSupport.h"
#include "procedures/TransmittalRules.h"

#include <algorithm>
#include <utility>

namespace {

using namespace cd;
namespace rules = transmittal_rules;

// The header columns of one kind of filing.
struct Filing {
    const char *date;
    const char *tag;
    const char *batch;
    const char *number;
    const char *staged; // Medic_DumpTransmittal.isRefiled
};
constexpr Filing kFirst{"TransDate", "TagTransmittal", "TransBatch", "TransmittalNum", "0"};
constexpr Filing kRefiling{"RefiledDate", "TagRefiled", "RefiledBatch", "RefiledNum", "1"};

const Filing &filing(bool refiled)
{
    return refiled ? kRefiling : kFirst;
}

QString column(const char *name)
{
    return QString::fromLatin1(name);
}

QDate dayArgument(const db::ProcedureCall &call, int i)
{
    const QDateTime at = call.dateTime(i);
    if (!at.isValid())
        throw db::DbError(QStringLiteral("'%1' is not a date").arg(call.text(i)));
    return at.date();
}

QDateTime dayStart(const QDate &day)
{
    return QDateTime(day, QTime(0, 0));
}

// "A.<date> between the day's first and last instant"; binds the two.
QString onDay(const QString &dateColumn, const QDate &day, db::Params &params)
{
    params.push_back(dayStart(day));
    params.push_back(fmt::rangeEndTime(day));
    return QStringLiteral("%1 >= ? AND %1 <= ?").arg(dateColumn);
}

QString confinement(const QVariant &admitted, const QVariant &discharged)
{
    return shared::dayText(db::Recordset::normalise(admitted).toDateTime().date()) + QStringLiteral(" - ") +
           shared::dayText(db::Recordset::normalise(discharged).toDateTime().date());
}

// The claim header's columns that the lists show: patient and member names,
// confinement, member number, tracking number, package case type.
const QString kClaimColumns = QStringLiteral(
    "A.IDNum, A.LastName, A.FirstName, A.MiddleName, A.AdmDate, A.dcrdate, A.MemberNumber, A.MemberType, "
    "A.TrackingNumber, M.LastName AS MemberLast, M.FirstName AS MemberFirst, M.MiddleName AS MemberMiddle");
const QString kClaimTables = QStringLiteral(
    "Medicare.tbMedPatient A LEFT JOIN Medicare.tbMedMember M ON M.MemberNumber = A.MemberNumber");

QString patientName(const db::Recordset &rs)
{
    return shared::personName(rs.text(QStringLiteral("LastName")), rs.text(QStringLiteral("FirstName")),
                              rs.text(QStringLiteral("MiddleName")));
}

QString memberName(const db::Recordset &rs)
{
    return shared::personName(rs.text(QStringLiteral("MemberLast")), rs.text(QStringLiteral("MemberFirst")),
                              rs.text(QStringLiteral("MemberMiddle")));
}

// ---------------------------------------------------------------------------
// The case-type group of a claim
// ---------------------------------------------------------------------------

// The claim belongs to the case-type group of the code (see TransmittalRules.h).
CLAIMSDESK_READING_PROCEDURE(Medic_IsInCaseTypeGroup)
{
    return call.db.query(QStringLiteral("SELECT A.IDNum FROM Medicare.tbMedPatient A WHERE %1 AND A.IDNum = ?")
                             .arg(rules::caseTypeGroup(call.text(0))),
                         {call.text(1)});
}

// ---------------------------------------------------------------------------
// The claims of a transmittal date
// ---------------------------------------------------------------------------

enum class Grouping { MemberType, CaseType };

// The claims of a transmittal date and grouping: those transmitted (or
// refiled) on the date in that grouping, with their number, then the claims
// staged for the date that are not transmitted on it yet, with none. A
// grouping is the membership type (or case-type group), the patient class
// and the batch type letter; at KSV also the member sub-type, from the PBEF
// forms on the PBEF choice. Sort flag "0" orders by patient name, any other
// value the numbered claims by number, then the staged ones.
// Arguments: date, member type (or case-type group), sort flag, patient
// class, batch type letter, and at KSV the sub-type or with the PBEF forms
// the PBEF choice. Columns: Adm. #, Patient Name, Member Name, and the
// claim's number (the list window keeps it hidden).
db::Recordset claimsOfDate(db::ProcedureCall &call, bool refiled, Grouping grouping, bool pbef)
{
    const Filing &f = filing(refiled);
    const QDate day = dayArgument(call, 0);
    const QString code = call.text(1).trimmed();
    const bool alphabetical = call.text(2).trimmed() == QLatin1String("0");
    db::Params params;
    QString where = onDay(QStringLiteral("A.") + column(f.date), day, params) +
                    QStringLiteral(" AND A.%1 = 1 AND COALESCE(A.%2, 1) = ? AND COALESCE(A.BatchType, 'O') = ?")
                        .arg(column(f.tag), column(f.batch));
    params.push_back(call.integer(3, 1));
    params.push_back(call.text(4).trimmed());
    if (grouping == Grouping::CaseType) {
        where += QStringLiteral(" AND ") + rules::caseTypeGroup(code);
    } else {
        where += QStringLiteral(" AND A.MemberType = ?");
        params.push_back(code);
    }
    QString stagedWhere = QStringLiteral("S.dateadded = ? AND S.MemberType = ? AND S.isRefiled = ?");
    db::Params stagedParams{day, code, QString::fromLatin1(f.staged)};
    if (pbef) {
        where += QStringLiteral(" AND COALESCE(A.isPBEF, '0') = ?");
        params.push_back(call.text(5).trimmed());
        stagedWhere += QStringLiteral(" AND COALESCE(S.isPBEF, '0') = ?");
        stagedParams.push_back(call.text(5).trimmed());
    } else if (call.has(5)) {
        where += QStringLiteral(" AND COALESCE(A.TransMemberType, '') = ?");
        params.push_back(call.text(5).trimmed());
    }

    struct Line {
        QString idNum, patient, member, number;
        bool staged;
    };
    std::vector<Line> lines;
    db::Recordset sent = call.db.query(QStringLiteral("SELECT %1, A.%2 AS Number FROM %3 WHERE %4")
                                           .arg(kClaimColumns, column(f.number), kClaimTables, where),
                                       params);
    for (; !sent.eof(); sent.moveNext())
        lines.push_back({sent.text(QStringLiteral("IDNum")), patientName(sent), memberName(sent),
                         sent.text(QStringLiteral("Number")).trimmed(), false});

    stagedParams.push_back(dayStart(day));
    stagedParams.push_back(fmt::rangeEndTime(day));
    db::Recordset staged = call.db.query(
        QStringLiteral("SELECT S.IdNum, S.PatientName, S.MemberName FROM Medicare.Medic_DumpTransmittal S WHERE %1 "
                       "AND NOT EXISTS (SELECT 1 FROM Medicare.tbMedPatient P WHERE P.IDNum = TRIM(S.IdNum) "
                       "AND P.%2 >= ? AND P.%2 <= ? AND P.%3 = 1) ORDER BY S.IdNum")
            .arg(stagedWhere, column(f.date), column(f.tag)),
        stagedParams);
    for (; !staged.eof(); staged.moveNext())
        lines.push_back({staged.text(QStringLiteral("IdNum")), staged.text(QStringLiteral("PatientName")),
                         staged.text(QStringLiteral("MemberName")), QString(), true});

    std::stable_sort(lines.begin(), lines.end(), [alphabetical](const Line &a, const Line &b) {
        if (alphabetical)
            return a.patient < b.patient;
        if (a.staged != b.staged)
            return !a.staged;
        if (a.number != b.number)
            return rules::numberBefore(a.number, b.number);
        return a.idNum < b.idNum;
    });
    std::vector<db::Row> rows;
    rows.reserve(lines.size());
    for (const Line &l : lines)
        rows.push_back({l.idNum, l.patient, l.member, l.number});
    return db::Recordset({QStringLiteral("Adm. #"), QStringLiteral("Patient Name"), QStringLiteral("Member Name"),
                          QStringLiteral("Transmittal #")},
                         std::move(rows));
}

CLAIMSDESK_READING_PROCEDURE(MedicTransmittal_List)
{
    return claimsOfDate(call, false, Grouping::MemberType, false);
}

CLAIMSDESK_READING_PROCEDURE(MedicTransmittalRefiled_List)
{
    return claimsOfDate(call, true, Grouping::MemberType, false);
}

CLAIMSDESK_READING_PROCEDURE(MedicTransmittal_List_New)
{
    return claimsOfDate(call, false, Grouping::CaseType, false);
}

CLAIMSDESK_READING_PROCEDURE(MedicTransmittalRefiled_List_New)
{
    return claimsOfDate(call, true, Grouping::CaseType, false);
}

CLAIMSDESK_READING_PROCEDURE(MedicTransmittal_List_PBEF)
{
    return claimsOfDate(call, false, Grouping::MemberType, true);
}

CLAIMSDESK_READING_PROCEDURE(MedicTransmittalRefiled_List_PBEF)
{
    return claimsOfDate(call, true, Grouping::MemberType, true);
}

// ---------------------------------------------------------------------------
// Registering and recording a claim
// ---------------------------------------------------------------------------

// Registers the claim for the transmittal date on its header: the date, the
// tag, the patient class, the batch type letter and the user, in the first
// filing's columns or, refiled, the refiling's. A claim without a header
// cannot be transmitted (error).
// Arguments: IDNum, employee code, date, refiled, patient class, batch type.
CLAIMSDESK_PROCEDURE(Medic_UpdateTransmittal)
{
    const Filing &f = filing(call.flag(3));
    const int n = call.db.execute(
        QStringLiteral("UPDATE Medicare.tbMedPatient SET %1 = ?, %2 = 1, %3 = ?, BatchType = ?, transuserid = ? "
                       "WHERE IDNum = ?")
            .arg(column(f.date), column(f.tag), column(f.batch)),
        {dayStart(dayArgument(call, 2)), call.integer(4, 1), call.text(5).trimmed(), call.text(1).trimmed(),
         call.text(0).trimmed()});
    if (n == 0)
        throw db::DbError(QStringLiteral("Claim %1 has no claim record to transmit.").arg(call.text(0).trimmed()));
    return {};
}

// Puts the claim on the user's letter of the date (once: a claim already
// there is replaced), with its number of the kind sent, none for a tentative
// transmittal.
void putOnLetter(db::Database &db, const QString &idNum, const QString &user, const QDate &day, bool refiled,
                 bool tentative)
{
    const db::Recordset rs = db.query(QStringLiteral("SELECT %1, A.%2 AS Number FROM %3 WHERE A.IDNum = ?")
                                          .arg(kClaimColumns, column(filing(refiled).number), kClaimTables),
                                      {idNum});
    db.execute(QStringLiteral("DELETE FROM Medicare.tbMedTransmittalReport WHERE UserID = ? AND IDNum = ?"),
               {user, idNum});
    const bool found = !rs.isEmpty();
    db.execute(QStringLiteral("INSERT INTO Medicare.tbMedTransmittalReport (UserID, IDNum, TransDate, PatientName, "
                              "MemberName, MemberPIN, Confinement, TransmittalNum, isRefiled, isTentative) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {user, idNum, dayStart(day), found ? patientName(rs) : QString(), found ? memberName(rs) : QString(),
                found ? rs.text(QStringLiteral("MemberNumber")) : QString(),
                found ? confinement(rs.value(QStringLiteral("AdmDate")), rs.value(QStringLiteral("dcrdate")))
                      : QString(),
                found && !tentative ? rs.text(QStringLiteral("Number")).trimmed() : QString(), refiled, tentative});
}

// The number the claim carries of the kind, trimmed; empty (never NULL, as
// its records keep it) for none.
QString numberOf(db::Database &db, const QString &idNum, bool refiled)
{
    const QString number = db::Recordset::toText(
                               db.scalar(QStringLiteral("SELECT %1 FROM Medicare.tbMedPatient WHERE IDNum = ?")
                                             .arg(column(filing(refiled).number)),
                                         {idNum}))
                               .trimmed();
    return number.isEmpty() ? QStringLiteral("") : number;
}

// Records the claim in the transmittals under the number it carries (a
// tentative transmittal under none), once per claim, date, kind and number:
// a claim sent again on the date under its number changes nothing, and one
// sent under a new number (it left the batch it was sent in) is recorded
// anew beside its earlier record, which stays as it was. Then puts it on
// the user's letter.
void recordClaim(db::ProcedureCall &call, bool tentative, bool withPbef)
{
    const QString idNum = call.text(0).trimmed();
    const QString user = call.text(1).trimmed();
    const QDate day = dayArgument(call, 2);
    const bool refiled = call.flag(3);
    const QString number = tentative ? QStringLiteral("") : numberOf(call.db, idNum, refiled);
    call.db.execute(QStringLiteral("INSERT INTO Medicare.tbMedTransmittal (IDNum, TransDate, isTentative, UserID, "
                                   "isRefiled, BatchTrans, isPBEF, TransmittalNum) VALUES (?, ?, ?, ?, ?, ?, ?, ?) "
                                   "ON CONFLICT DO NOTHING"),
                    {idNum, dayStart(day), tentative, user, refiled, call.integer(4, 1),
                     withPbef ? QVariant(call.integer(5, 0)) : QVariant(), number});
    putOnLetter(call.db, idNum, user, day, refiled, tentative);
}

// Arguments: IDNum, employee code, date, refiled, patient class.
CLAIMSDESK_PROCEDURE(Medic_InsertTransmittal)
{
    recordClaim(call, false, false);
    return {};
}

// The same with the PBEF choice (1 yes, 0 no, 2 none, 3 none chosen) last.
CLAIMSDESK_PROCEDURE(Medic_InsertTransmittal_PBEF)
{
    recordClaim(call, false, true);
    return {};
}

// A claim already transmitted, printed again: on the user's letter of the
// date with the number it was sent under, and nothing else written, so that
// its registration and record stay those of its sending.
// Arguments: IDNum, employee code, date, refiled.
CLAIMSDESK_PROCEDURE(Medic_ReprintTransmittal)
{
    putOnLetter(call.db, call.text(0).trimmed(), call.text(1).trimmed(), dayArgument(call, 2), call.flag(3), false);
    return {};
}

CLAIMSDESK_PROCEDURE(Medic_InsertTentativeTransmittal)
{
    recordClaim(call, true, false);
    return {};
}

CLAIMSDESK_PROCEDURE(Medic_InsertTentativeTransmittal_PBEF)
{
    recordClaim(call, true, true);
    return {};
}

// Takes the claim out of its transmittal: off the staging list, and of the
// kind (refiled flag 1: the refiling) its number, date, tag and patient
// class cleared and its record in the batch it leaves removed (with its
// tentative ones), so that it is ready for a transmittal again. The records
// of batches it left before stay as they were.
// Arguments: IDNum, refiled flag 0 or 1.
CLAIMSDESK_PROCEDURE(Medic_DeleteTransmittal)
{
    const QString idNum = call.text(0).trimmed();
    const bool refiled = call.flag(1);
    const Filing &f = filing(refiled);
    const QString number = numberOf(call.db, idNum, refiled);
    call.db.execute(QStringLiteral("DELETE FROM Medicare.Medic_DumpTransmittal WHERE TRIM(IdNum) = ?"), {idNum});
    call.db.execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET %1 = NULL, %2 = NULL, %3 = 0, %4 = NULL "
                                   "WHERE IDNum = ?")
                        .arg(column(f.number), column(f.date), column(f.tag), column(f.batch)),
                    {idNum});
    call.db.execute(QStringLiteral("DELETE FROM Medicare.tbMedTransmittal WHERE IDNum = ? AND isRefiled = ? "
                                   "AND (isTentative = 1 OR TransmittalNum = ?)"),
                    {idNum, refiled, number});
    return {};
}

// Removes the claim's rows of the transmittal log of that kind (the numbers
// it was given) and records in the activity log who took it out.
// Arguments: IDNum, employee code, refiled flag 0 or 1.
CLAIMSDESK_PROCEDURE(Medic_DeleteTransmittalLogs)
{
    const QString idNum = call.text(0).trimmed();
    const bool refiled = call.flag(2);
    call.db.execute(QStringLiteral("DELETE FROM Medicare.tbMedTransmittalLogs WHERE IDNum = ? AND remarks LIKE ?"),
                    {idNum, refiled ? QStringLiteral("Generated Refiled Transmittal Number:%")
                                    : QStringLiteral("Generated Transmittal Number:%")});
    call.db.execute(QStringLiteral("INSERT INTO Medicare.tbMedLogs (userid, remarks, loginperiod, IDNum) "
                                   "VALUES (?, ?, %1, ?)")
                        .arg(call.db.sql().now()),
                    {call.text(1).trimmed(),
                     QStringLiteral("Adm#: %1 - Deleted from %2Transmittal").arg(idNum, refiled ? "Refiled " : ""),
                     idNum});
    return {};
}

// The index number of a transmittal date: the date as yyyyMMdd, a hyphen
// and the count of index numbers already given on that date plus one, two
// digits at least (20261211-01, 20261211-02, ...).
// Argument: the transmittal date. Column: IndexNumber.
CLAIMSDESK_READING_PROCEDURE(Medic_GetIndexNumber)
{
    const QDate day = dayArgument(call, 0);
    const QString prefix = day.toString(QStringLiteral("yyyyMMdd")) + u'-';
    const int given = call.db
                          .scalar(QStringLiteral("SELECT COUNT(DISTINCT IndexNumber) FROM Medicare.tbMedPatient "
                                                 "WHERE IndexNumber LIKE ?"),
                                  {prefix + u'%'})
                          .toInt();
    return db::Recordset({QStringLiteral("IndexNumber")},
                         {db::Row{prefix + QStringLiteral("%1").arg(given + 1, 2, 10, QChar(u'0'))}});
}

// The quality objective's transmittal step (WQT): the date the claim was
// transmitted and the name of the user who transmitted it.
// Arguments: IDNum, user name, transmittal date.
CLAIMSDESK_PROCEDURE(sp_Medic_UpdateQOTransmittal)
{
    const QString idNum = call.text(0).trimmed();
    db::upsert(call.db, QStringLiteral("Medicare.tbQualityObjective"), {QStringLiteral("IDNum")}, {idNum},
               {QStringLiteral("Step4Date"), QStringLiteral("Step4UserName")},
               {dayStart(dayArgument(call, 2)), call.text(1).trimmed()});
    return {};
}

// ---------------------------------------------------------------------------
// The batches of a transmittal date
// ---------------------------------------------------------------------------

// The claims of one batch of a date: registered (or refiled) on the date
// with the patient class and batch type letter, in the grouping, carrying
// the batch number however stored; an empty batch number gives the claims of the date that
// carry none. Arguments: date, member type (or case-type group), patient
// class, batch type letter, batch number, refiled 0 or 1, and at KSV the
// sub-type or, with the PBEF forms, the PBEF choice. Columns: a blank one,
// Adm. #, Patient Name, Confinement, Member #, Member Name, Case Type (of
// the package), Tracking Number, Voluntary ("Y" for member type 5).
db::Recordset claimsOfBatch(db::ProcedureCall &call, Grouping grouping, bool pbef)
{
    const Filing &f = filing(call.flag(5));
    const QDate day = dayArgument(call, 0);
    const QString number = call.text(4).trimmed();
    db::Params params;
    QString where = onDay(QStringLiteral("A.") + column(f.date), day, params) +
                    QStringLiteral(" AND A.%1 = 1 AND COALESCE(A.%2, 1) = ? AND COALESCE(A.BatchType, 'O') = ?")
                        .arg(column(f.tag), column(f.batch));
    params.push_back(call.integer(2, 1));
    params.push_back(call.text(3).trimmed());
    // An empty number: the claims that carry none.
    where += QStringLiteral(" AND %1 = ?").arg(rules::carriedNumber(QStringLiteral("A.") + column(f.number)));
    params.push_back(number.isEmpty() ? QStringLiteral("") : number);
    if (grouping == Grouping::CaseType) {
        where += QStringLiteral(" AND ") + rules::caseTypeGroup(call.text(1));
    } else {
        where += QStringLiteral(" AND A.MemberType = ?");
        params.push_back(call.text(1).trimmed());
    }
    if (pbef) {
        where += QStringLiteral(" AND COALESCE(A.isPBEF, '0') = ?");
        params.push_back(call.text(6).trimmed());
    } else if (call.has(6)) {
        where += QStringLiteral(" AND COALESCE(A.TransMemberType, '') = ?");
        params.push_back(call.text(6).trimmed());
    }
    db::Recordset rs = call.db.query(
        QStringLiteral("SELECT %1, K.CaseType AS PackageCaseType FROM %2 "
                       "LEFT JOIN Medicare.tbMedActual B ON B.IDNum = A.IDNum "
                       "LEFT JOIN %4 WHERE %3 ORDER BY A.IDNum")
            .arg(kClaimColumns, kClaimTables, where,
                 packages::packageNamedBy(QStringLiteral("K"), QStringLiteral("B.PackageID"))),
        params);
    std::vector<db::Row> rows;
    for (; !rs.eof(); rs.moveNext())
        rows.push_back({QString(), rs.text(QStringLiteral("IDNum")), patientName(rs),
                        confinement(rs.value(QStringLiteral("AdmDate")), rs.value(QStringLiteral("dcrdate"))),
                        rs.text(QStringLiteral("MemberNumber")), memberName(rs),
                        rs.text(QStringLiteral("PackageCaseType")), rs.text(QStringLiteral("TrackingNumber")),
                        rs.text(QStringLiteral("MemberType")).trimmed() == QLatin1String("5") ? QStringLiteral("Y")
                                                                                              : QString()});
    std::stable_sort(rows.begin(), rows.end(), [](const db::Row &a, const db::Row &b) {
        return a[2].toString() < b[2].toString();
    });
    return db::Recordset({QString(), QStringLiteral("Adm. #"), QStringLiteral("Patient Name"),
                          QStringLiteral("Confinement"), QStringLiteral("Member #"), QStringLiteral("Member Name"),
                          QStringLiteral("Case Type"), QStringLiteral("Tracking Number"), QStringLiteral("Voluntary")},
                         std::move(rows));
}

CLAIMSDESK_READING_PROCEDURE(Medic_TransmittalListByBatch)
{
    return claimsOfBatch(call, Grouping::MemberType, false);
}

CLAIMSDESK_READING_PROCEDURE(Medic_TransmittalListByBatch_New)
{
    return claimsOfBatch(call, Grouping::CaseType, false);
}

CLAIMSDESK_READING_PROCEDURE(Medic_TransmittalListByBatch_PBEF)
{
    return claimsOfBatch(call, Grouping::MemberType, true);
}

// ---------------------------------------------------------------------------
// Claims ready for a transmittal
// ---------------------------------------------------------------------------

// Ready for a transmittal: the claim form is saved (a header), the claim is
// computed, the member is entered (a member number) and the claim is not
// transmitted. Ready for a refiled transmittal: returned to the hospital and
// not refiled yet. Of the membership type (or the case-type group at the
// sites that stage by case type; at KSV also of the member sub-type), and of
// the patient type: 0 claims whose package is of the medical case type or
// who have none, 1 those of the procedural case type, any other value every
// claim. By period: discharged in the period (dates "MM/DD/YYYY").
// Columns: a blank one, Adm #, Patient Name, Confinement Date, Member
// Number; by patient name.
struct ReadyFor {
    bool refiled = false;
    Grouping grouping = Grouping::MemberType;
    bool period = false;
};

db::Recordset readyClaims(db::ProcedureCall &call, const ReadyFor &r)
{
    db::Params params;
    QString where = QStringLiteral("TRIM(COALESCE(A.MemberNumber, '')) <> '' "
                                   "AND EXISTS (SELECT 1 FROM Medicare.tbMedActual d WHERE d.IDNum = A.IDNum)");
    where += r.refiled ? QStringLiteral(" AND COALESCE(A.isTagRTH, 0) = 1 AND COALESCE(A.TagRefiled, 0) = 0 "
                                        "AND A.RefiledDate IS NULL")
                       : QStringLiteral(" AND COALESCE(A.TagTransmittal, 0) = 0 AND A.TransDate IS NULL");
    if (r.grouping == Grouping::CaseType) {
        where += QStringLiteral(" AND ") + rules::caseTypeGroup(call.text(0));
    } else {
        where += QStringLiteral(" AND A.MemberType = ?");
        params.push_back(call.text(0).trimmed());
    }
    const QString caseType =
        QStringLiteral("COALESCE((SELECT k.CaseType FROM Medicare.tbMedActual d JOIN %1 "
                       "WHERE d.IDNum = A.IDNum AND %2), '')")
            .arg(packages::packageNamedBy(QStringLiteral("k"), QStringLiteral("d.PackageID")),
                 packages::someIn(QStringLiteral("d.PackageID")));
    if (r.period) {
        where += QStringLiteral(" AND A.dcrdate >= ? AND A.dcrdate <= ?");
        params.push_back(dayStart(dayArgument(call, 1)));
        params.push_back(fmt::rangeEndTime(dayArgument(call, 2)));
    } else if (r.grouping == Grouping::MemberType && !call.text(1).trimmed().isEmpty() &&
               !call.text(1).trimmed().at(0).isDigit()) {
        // KSV names the member sub-type in place of the patient type.
        where += QStringLiteral(" AND COALESCE(A.TransMemberType, '') = ?");
        params.push_back(call.text(1).trimmed());
    } else {
        const QString patientType = call.text(1).trimmed();
        if (patientType == QLatin1String("0"))
            where += QStringLiteral(" AND %1 IN ('', '1')").arg(caseType);
        else if (patientType == QLatin1String("1"))
            where += QStringLiteral(" AND %1 = '2'").arg(caseType);
    }
    db::Recordset rs = call.db.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(kClaimColumns, kClaimTables, where),
                                     params);
    std::vector<db::Row> rows;
    for (; !rs.eof(); rs.moveNext())
        rows.push_back({QString(), rs.text(QStringLiteral("IDNum")), patientName(rs),
                        confinement(rs.value(QStringLiteral("AdmDate")), rs.value(QStringLiteral("dcrdate"))),
                        rs.text(QStringLiteral("MemberNumber"))});
    std::stable_sort(rows.begin(), rows.end(), [](const db::Row &a, const db::Row &b) {
        return std::pair(a[2].toString(), a[1].toString()) < std::pair(b[2].toString(), b[1].toString());
    });
    return db::Recordset({QString(), QStringLiteral("Adm #"), QStringLiteral("Patient Name"),
                          QStringLiteral("Confinement Date"), QStringLiteral("Member Number")},
                         std::move(rows));
}

CLAIMSDESK_READING_PROCEDURE(Medic_GetForTransmittal)
{
    return readyClaims(call, {});
}

CLAIMSDESK_READING_PROCEDURE(Medic_GetForRefiledTransmittal)
{
    return readyClaims(call, {.refiled = true});
}

CLAIMSDESK_READING_PROCEDURE(Medic_GetForTransmittal_New)
{
    return readyClaims(call, {.grouping = Grouping::CaseType});
}

CLAIMSDESK_READING_PROCEDURE(Medic_GetForRefiledTransmittal_New)
{
    return readyClaims(call, {.refiled = true, .grouping = Grouping::CaseType});
}

CLAIMSDESK_READING_PROCEDURE(Medic_GetForTransmittalByPeriod)
{
    return readyClaims(call, {.period = true});
}

CLAIMSDESK_READING_PROCEDURE(Medic_GetForRefiledTransmittalByPeriod)
{
    return readyClaims(call, {.refiled = true, .period = true});
}

CLAIMSDESK_READING_PROCEDURE(Medic_GetForTransmittalByPeriod_New)
{
    return readyClaims(call, {.grouping = Grouping::CaseType, .period = true});
}

CLAIMSDESK_READING_PROCEDURE(Medic_GetForRefiledTransmittalByPeriod_New)
{
    return readyClaims(call, {.refiled = true, .grouping = Grouping::CaseType, .period = true});
}

// ---------------------------------------------------------------------------
// TB-DOTS
// ---------------------------------------------------------------------------

// The TB-DOTS transmittal of a date: the claims of TB-DOTS patients recorded
// in a transmittal of that date. Columns: Adm. #, Patient Name, Member Name,
// and the user who recorded it.
CLAIMSDESK_READING_PROCEDURE(Medic_TBDotsTransmittalList)
{
    const QDate day = dayArgument(call, 0);
    db::Recordset rs = call.db.query(
        QStringLiteral("SELECT %1, T.UserID FROM Medicare.tbMedTransmittal T "
                       "JOIN Medicare.tbMedPatient A ON A.IDNum = T.IDNum "
                       "LEFT JOIN Medicare.tbMedMember M ON M.MemberNumber = A.MemberNumber "
                       "WHERE T.TransDate = ? AND T.isTentative = 0 AND COALESCE(A.isTBDotsPatient, 0) = 1 "
                       "ORDER BY T.DateRecorded, A.IDNum")
            .arg(kClaimColumns),
        {dayStart(day)});
    std::vector<db::Row> rows;
    for (; !rs.eof(); rs.moveNext())
        rows.push_back({rs.text(QStringLiteral("IDNum")), patientName(rs), memberName(rs),
                        rs.text(QStringLiteral("UserID"))});
    return db::Recordset({QStringLiteral("Adm. #"), QStringLiteral("Patient Name"), QStringLiteral("Member Name"),
                          QStringLiteral("User")},
                         std::move(rows));
}

} // namespace
