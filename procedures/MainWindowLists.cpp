// The main window's Computed and Posted lists, the deletion of a direct
// filing from the Posted list, and the totals printed on Parts 3 and 4.
//
// Search texts are matched as they stand (bound, never part of the
// statement): a text whose first character after blanks is a digit looks for
// claim keys beginning with it, any other text for last names beginning with
// it (without regard to case); an empty text lists every claim.
#include "platform/components/ReceiptNumber.h"
#include "platform/db/DbError.h"
#include "platform/db/NameSearch.h"
#include "platform/db/Procedures.h"
#include "platform/fmt/Format.h"
#include "procedures/ClaimTables.h"
#include "procedures/MainWindowLists.h"
#include "procedures/SharedServicesSupport.h"

#include <QHash>
#include <QSet>

using namespace cd;
using mainlists::SearchBy;
using mainlists::Statement;

namespace {

// The tables whose patient number names the patient a list shows, in the
// order the lists take the first of them that has one (the admission's,
// else the visit's, else the claim header's).
struct Table {
    const char *name;
    const char *alias;
};
constexpr Table kNaming[] = {
    {"Patient_Data.tbPatient", "p"}, {"Patient_Data.tbOutPatient", "o"}, {"Medicare.tbMedPatient", "h"}};

// A claim that no stay names a patient for and whose header holds no
// patient's number (a direct filing entered at the desk) names its patient
// itself: the lists show it, and find it, by its header's names.
const QString kOwnPatient = QStringLiteral("COALESCE(p.HospNum, o.HospNum, h.HospNum, '') = ''");

// A name column of the patient a list shows.
QString shownName(const char *column)
{
    return QStringLiteral("CASE WHEN %1 THEN h.%2 ELSE m.%2 END").arg(kOwnPatient, QLatin1String(column));
}

QString shownNames()
{
    return shownName("LastName") + QStringLiteral(" AS LastName, ") + shownName("FirstName") +
           QStringLiteral(" AS FirstName, ") + shownName("MiddleName") + QStringLiteral(" AS MiddleName");
}

QString join(const char *kind, const Table &t, const char *on)
{
    return QStringLiteral(" %1 %2 %3 ON %3.IDNum = %4.IDNum")
        .arg(QLatin1String(kind), QLatin1String(t.name), QLatin1String(t.alias), QLatin1String(on));
}

// A list of claims read from the claim table `base`: its select list (which
// names the patient's names and the claim key, the list's order), its
// filters other than the search text, and further tables joined to the
// claim.
struct ListShape {
    Table base;
    QString select;
    QString joined;
    QStringList filters;
    db::Params filterParams;
    int requiredStay = -1; // of kNaming, when the filters keep only claims with that stay
};

QString where(const QStringList &conditions)
{
    QStringList kept;
    for (const QString &c : conditions)
        if (!c.isEmpty())
            kept << c;
    return kept.isEmpty() ? QString() : QStringLiteral(" WHERE ") + kept.join(QStringLiteral(" AND "));
}

// Patient type 1 keeps the claims with an admission, 2 those with a visit.
void keepPatientType(ListShape &list, int type)
{
    if (type != 1 && type != 2)
        return;
    list.filters << (type == 1 ? QStringLiteral("p.IDNum IS NOT NULL") : QStringLiteral("o.IDNum IS NOT NULL"));
    list.requiredStay = type - 1;
}

// The claim and every table that can name its patient, and the patient the
// list shows. Given one of those tables (`first`), the statement reads it
// first and the claim of each of its rows after it: the caller joins the
// claim to it in its conditions (none when it is the claim's own table).
QString claimFrom(const ListShape &list, const Table *first = nullptr)
{
    QString from = QStringLiteral(" FROM %1 %2").arg(QLatin1String(list.base.name), QLatin1String(list.base.alias));
    if (first && qstrcmp(first->alias, list.base.alias) != 0)
        from = QStringLiteral(" FROM %1 %2 CROSS JOIN %3 %4")
                   .arg(QLatin1String(first->name), QLatin1String(first->alias), QLatin1String(list.base.name),
                        QLatin1String(list.base.alias));
    for (const Table &t : kNaming)
        if (qstrcmp(t.alias, list.base.alias) != 0 && (!first || qstrcmp(t.alias, first->alias) != 0))
            from += join("LEFT JOIN", t, list.base.alias);
    return from + list.joined +
           QStringLiteral(" LEFT JOIN Patient_Data.tbMaster m ON m.hospnum = COALESCE(p.HospNum, o.HospNum, h.HospNum)");
}

// A search by the patient's name starts from the name's patients (their
// numbers are in the name index) and reaches each claim through the table
// that names it, one branch per table: the branch of the visits keeps the
// claims whose admission names no patient, and so on, so that no claim is in
// two branches and each shows the patient the single statement shows. Where
// the list keeps only claims with a given stay, the claims whose stay names
// no patient (few, if any) are read in one further branch that starts from
// those stays, in place of a branch per later table.
Statement byPatientName(const db::Dialect &sql, const ListShape &list, const QString &typed)
{
    const int tables = int(std::size(kNaming));
    const int fromName = list.requiredStay >= 0 ? list.requiredStay + 1 : tables;
    QStringList branches;
    Statement st;
    for (int k = 0; k < fromName; ++k) {
        const Table &named = kNaming[k];
        QString from = QStringLiteral(" FROM Patient_Data.tbMaster m CROSS JOIN %1 %2")
                           .arg(QLatin1String(named.name), QLatin1String(named.alias));
        QStringList conditions{QStringLiteral("%1.HospNum = m.hospnum").arg(QLatin1String(named.alias))};
        for (int j = 0; j < k; ++j) {
            from += join("LEFT JOIN", kNaming[j], named.alias);
            conditions << QStringLiteral("%1.HospNum IS NULL").arg(QLatin1String(kNaming[j].alias));
        }
        if (qstrcmp(named.alias, list.base.alias) != 0)
            from += join("JOIN", list.base, named.alias);
        for (int j = k + 1; j < tables; ++j)
            if (qstrcmp(kNaming[j].alias, list.base.alias) != 0)
                from += join("LEFT JOIN", kNaming[j], list.base.alias);
        conditions << db::nameIndexRange(sql, QStringLiteral("m.LastName"), typed, st.params)
                   << db::nameMatches(sql, QStringLiteral("m.LastName"), typed, st.params);
        st.params.insert(st.params.end(), list.filterParams.begin(), list.filterParams.end());
        branches << list.select + from + list.joined + where(conditions + list.filters);
    }
    if (fromName < tables) {
        const Table &stay = kNaming[list.requiredStay];
        QStringList conditions{
            QStringLiteral("%1.IDNum = %2.IDNum").arg(QLatin1String(list.base.alias), QLatin1String(stay.alias))};
        for (int j = 0; j < fromName; ++j)
            conditions << QStringLiteral("%1.HospNum IS NULL").arg(QLatin1String(kNaming[j].alias));
        conditions << db::nameMatches(sql, QStringLiteral("m.LastName"), typed, st.params);
        st.params.insert(st.params.end(), list.filterParams.begin(), list.filterParams.end());
        branches << list.select + claimFrom(list, &stay) + where(conditions + list.filters);
    }
    // The claims that name their patient themselves, from the index of the
    // names of those claims alone (headers without a patient's number).
    {
        const Table &header = kNaming[tables - 1];
        QStringList conditions{QStringLiteral("COALESCE(h.HospNum, '') = ''"), kOwnPatient};
        if (qstrcmp(header.alias, list.base.alias) != 0)
            conditions << QStringLiteral("%1.IDNum = h.IDNum").arg(QLatin1String(list.base.alias));
        conditions << db::nameIndexRange(sql, QStringLiteral("h.LastName"), typed, st.params)
                   << db::nameMatches(sql, QStringLiteral("h.LastName"), typed, st.params);
        st.params.insert(st.params.end(), list.filterParams.begin(), list.filterParams.end());
        branches << list.select + claimFrom(list, &header) + where(conditions + list.filters);
    }
    st.sql = branches.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY LastName, FirstName, IDNum");
    return st;
}

// The list's statement for a search text on the claim key column: a claim
// number's beginning, or the patient's last name the list shows.
Statement listStatement(db::Database &db, const ListShape &list, SearchBy by, const QString &text)
{
    const QString typed = text.trimmed();
    Statement st;
    QString search;
    if (!typed.isEmpty() && by == SearchBy::Number) {
        st.params.push_back(shared::startsWithPattern(typed));
        search = QStringLiteral("%1.IDNum LIKE ? ESCAPE '!'").arg(QLatin1String(list.base.alias));
    } else if (!typed.isEmpty()) {
        if (!db::nameIndexPrefix(typed).isEmpty())
            return byPatientName(db.sql(), list, typed);
        search = db::nameMatches(db.sql(), shownName("LastName"), typed, st.params);
    }
    st.params.insert(st.params.end(), list.filterParams.begin(), list.filterParams.end());
    st.sql = list.select + claimFrom(list) + where(QStringList{search} + list.filters) +
             QStringLiteral(" ORDER BY %1, %2, %3.IDNum")
                 .arg(shownName("LastName"), shownName("FirstName"), QLatin1String(list.base.alias));
    return st;
}

QString sexCondition(const QString &code, db::Params &params)
{
    const int sex = code.trimmed().toInt();
    if (sex != 2 && sex != 3)
        return {};
    params.push_back(sex == 2 ? QStringLiteral("M") : QStringLiteral("F"));
    return QStringLiteral("m.Sex = ?");
}

// The names of the users with these codes as the other lists show them
// (`Medic_GetUserName`), read together; a code not on file is not in it.
QHash<QString, QString> userNames(db::Database &db, const QSet<QString> &codes)
{
    QHash<QString, QString> names;
    db::forEachKeyChunk(db,
                        QStringLiteral("SELECT EmployeeId, FirstName, MiddleName, LastName FROM Password.tbpasswordmain "
                                       "WHERE EmployeeId IN (%1)"),
                        QStringList(codes.begin(), codes.end()), [&names](const db::Recordset &rs) {
                            const QString code = rs.text(0);
                            if (!names.contains(code))
                                names.insert(code, shared::userName(rs.text(1), rs.text(2), rs.text(3)));
                        });
    return names;
}

// Reads the columns of a list statement by position, once per row.
class Columns {
public:
    Columns(const db::Recordset &rs, std::initializer_list<const char *> names)
    {
        for (const char *n : names)
            index_.push_back(rs.fieldIndex(QLatin1String(n)));
    }
    int operator[](size_t i) const { return index_[i]; }

private:
    std::vector<int> index_;
};

QString name(const db::Recordset &rs, const Columns &c)
{
    return shared::personName(rs.text(c[0]), rs.text(c[1]), rs.text(c[2]));
}

QString day(const db::Recordset &rs, int column)
{
    return shared::dayText(rs.value(column).toDateTime().date());
}

QString flagText(const db::Recordset &rs, int column)
{
    return rs.value(column).toLongLong() != 0 ? QStringLiteral("1") : QStringLiteral("0");
}

db::Recordset computedList(db::ProcedureCall &call, SearchBy by)
{
    db::Database &db = call.db;
    const mainlists::Statement st =
        mainlists::computedStatement(db, by, call.text(0), call.text(1), call.text(2), call.text(3));
    db::Recordset rs = db.query(st.sql, st.params);
    const Columns c(rs, {"LastName", "FirstName", "MiddleName", "IDNum", "AccountNum", "DateComputed", "UserID",
                         "PatientKey", "CreditMemo", "Transmitted", "Filed"});
    QSet<QString> users;
    for (; !rs.eof(); rs.moveNext())
        if (const QString user = rs.text(c[6]); !user.isEmpty())
            users.insert(user);
    const QHash<QString, QString> userName = userNames(db, users);
    rs.moveFirst();
    db::Recordset::Builder rows({QStringLiteral("PatientName"), QStringLiteral("IDNum"), QStringLiteral("AccountNum"),
                                 QStringLiteral("DateComputed"), QStringLiteral("ComputedBy"), QStringLiteral("PatientKey"),
                                 QStringLiteral("Highlight"), QStringLiteral("Transmitted"), QStringLiteral("Filed")});
    rows.reserve(rs.recordCount());
    for (; !rs.eof(); rs.moveNext()) {
        const QString user = rs.text(c[6]);
        rows.row({name(rs, c), rs.text(c[3]), rs.text(c[4]), day(rs, c[5]),
                  user.isEmpty() ? QString() : userName.value(user, user), rs.text(c[7]),
                  // The list marks a claim with a credit memo by the word, as it always has.
                  rs.value(c[8]).toLongLong() != 0 ? QStringLiteral("True") : QStringLiteral("False"),
                  flagText(rs, c[9]), flagText(rs, c[10])});
    }
    return rows.finish();
}

db::Recordset postedList(db::ProcedureCall &call, SearchBy by)
{
    db::Database &db = call.db;
    const mainlists::Statement st = mainlists::postedStatement(db, by, call.text(0), call.integer(1, 1), call.text(2),
                                                               call.text(3), call.integer(4, 0));
    db::Recordset rs = db.query(st.sql, st.params);
    const Columns c(rs, {"LastName", "FirstName", "MiddleName", "MemberNumber", "Admitted", "Discharged", "IDNum",
                         "TransmittalNum", "RefiledNum", "Transmitted", "Filed"});
    db::Recordset::Builder rows({QStringLiteral("PatientName"), QStringLiteral("MemberNumber"), QStringLiteral("Admitted"),
                                 QStringLiteral("Discharged"), QStringLiteral("IDNum"), QStringLiteral("Transmittal"),
                                 QStringLiteral("Refiled"), QStringLiteral("Transmitted"), QStringLiteral("Filed")});
    rows.reserve(rs.recordCount());
    for (; !rs.eof(); rs.moveNext())
        rows.row({name(rs, c), rs.text(c[3]), day(rs, c[4]), day(rs, c[5]), rs.text(c[6]), rs.text(c[7]),
                  rs.text(c[8]), flagText(rs, c[9]), flagText(rs, c[10])});
    return rows.finish();
}

} // namespace

namespace cd::mainlists {

Statement computedStatement(db::Database &db, SearchBy by, const QString &search, const QString &sex,
                            const QString &patientType, const QString &recent)
{
    ListShape list;
    list.base = {"Medicare.tbMedActual", "a"};
    list.select = QStringLiteral("SELECT ") + shownNames() +
                  QStringLiteral(", a.IDNum AS IDNum, COALESCE(p.AccountNum, o.AccountNum) AS AccountNum, "
                                 // Every completed save leaves its history row: the latest one's
                                 // time is the day the claim was computed.
                                 "(SELECT MAX(l.LogDate) FROM Medicare.tbMedComputedLog l "
                                 " WHERE l.IDNum = a.IDNum) AS DateComputed, "
                                 "a.UserID, COALESCE(p.HospNum, o.HospNum, h.HospNum) AS PatientKey, "
                                 // The credit memos are read once for the list, not once a claim.
                                 "CASE WHEN a.IDNum IN (SELECT c.IdNum FROM Medicare.tbMedCM c) "
                                 "THEN 1 ELSE 0 END AS CreditMemo, "
                                 "CASE WHEN h.TransDate IS NOT NULL THEN 1 ELSE 0 END AS Transmitted, "
                                 "COALESCE(h.isFiled, 0) AS Filed");
    list.filters << sexCondition(sex, list.filterParams);
    keepPatientType(list, patientType.trimmed().toInt());
    if (recent.trimmed() == QLatin1String("1")) {
        // Computed today: the save's history row carries the server's time.
        list.filters << QStringLiteral("a.IDNum IN (SELECT l.IDNum FROM Medicare.tbMedComputedLog l "
                                       "WHERE l.LogDate >= ?)");
        list.filterParams.push_back(QDateTime(db.serverNow().date(), QTime(0, 0)));
    }
    return listStatement(db, list, by, search);
}

Statement postedStatement(db::Database &db, SearchBy by, const QString &search, qint64 mode, const QString &position,
                          const QString &patientType, qint64 withPayments)
{
    ListShape list;
    list.base = {"Medicare.tbMedPatient", "h"};
    list.select = QStringLiteral("SELECT ") + shownNames() +
                  QStringLiteral(", COALESCE(f.MemberNumber, h.MemberNumber) AS MemberNumber, "
                                 "COALESCE(p.AdmDate, o.AdmDate, h.AdmDate) AS Admitted, "
                                 "COALESCE(p.DcrDate, o.DcrDate, h.dcrdate) AS Discharged, h.IDNum AS IDNum, "
                                 "h.TransmittalNum, h.RefiledNum, "
                                 "CASE WHEN h.TransDate IS NOT NULL THEN 1 ELSE 0 END AS Transmitted, "
                                 "COALESCE(h.isFiled, 0) AS Filed");
    list.joined = join("LEFT JOIN", {"Medicare.tbMedForm1", "f"}, "h");
    if (mode == 2) {
        list.filterParams.push_back(position.trimmed());
        list.filters << QStringLiteral("h.MemberType = ?");
    }
    const int type = patientType.trimmed().toInt();
    keepPatientType(list, type);
    if (type == 3)
        list.filters << QStringLiteral("p.IDNum IS NULL AND o.IDNum IS NULL AND h.IDNum LIKE '%D'");
    list.filters << (withPayments == 1
                         ? QStringLiteral("EXISTS (SELECT 1 FROM Medicare.tbMedPayment y WHERE y.IdNum = h.IDNum)")
                         : QStringLiteral("NOT EXISTS (SELECT 1 FROM Medicare.tbMedPayment y WHERE y.IdNum = h.IDNum)"));
    return listStatement(db, list, by, search);
}

} // namespace cd::mainlists

// Claims with a saved computation: name, claim key, account, the day it was
// computed and by whom, the patient's hospital number (the key of the day
// counts), "True" for a claim with a credit memo, and the claim's status
// marks: transmitted (a transmittal date) and filed, each "1" or "0". Filters: sex ('1' all,
// '2' male, '3' female), patient type ('1' admissions, '2' out-patient
// visits), '1' for the claims computed today.
CLAIMSDESK_READING_PROCEDURE(Medic_PatientComputedInOutList)
{
    return computedList(call, SearchBy::Name);
}

CLAIMSDESK_READING_PROCEDURE(Medic_PatientComputedListInOutByID)
{
    return computedList(call, SearchBy::Number);
}

// Posted claims (a claim header exists): name, member number, admission
// and discharge days, claim key, transmittal and refiling numbers, and the
// status marks as in the Computed list. Mode 1
// lists every membership type, mode 2 the type at the position given (as the
// claim header keeps it); patient type '1' admissions, '2' out-patient
// visits, '3' direct filings; with payments 1 lists the claims the insurer
// has paid, 0 those it has not.
CLAIMSDESK_READING_PROCEDURE(Medic_PatientPostedIPList)
{
    return postedList(call, SearchBy::Name);
}

CLAIMSDESK_READING_PROCEDURE(Medic_PatientPostedListIPByID)
{
    return postedList(call, SearchBy::Number);
}

// Deletes a direct filing with every row entered for it, in one
// transaction. Only a direct filing (a key ending in "D") is deleted, and
// never one that is in a transmittal (numbered, sent, refiled, or staged for
// the transmittal being prepared) or that has a payment (the insurer's, a
// doctor's fee paid, a petty cash voucher): those rows are the hospital's
// records of the claim and must keep pointing at it. A refusal names the
// claim and why, and deletes nothing.
CLAIMSDESK_PROCEDURE(Medic_DeleteDirectFiling)
{
    db::Database &db = call.db;
    const QString idNum = call.text(0).trimmed();
    if (!idNum.endsWith(u'D'))
        throw db::DbError(QStringLiteral("%1 is not a direct filing; nothing was deleted.").arg(idNum));
    const auto refuse = [&idNum](const QString &why) {
        throw db::DbError(QStringLiteral("The direct filing %1 %2, so it cannot be deleted.").arg(idNum, why));
    };
    const db::Recordset header = db.query(
        QStringLiteral("SELECT TransmittalNum, TransDate, RefiledNum FROM Medicare.tbMedPatient WHERE IDNum = ?"), {idNum});
    if (!header.isEmpty()) {
        const QString transmittal = header.text(QStringLiteral("TransmittalNum")).trimmed();
        const QString refiled = header.text(QStringLiteral("RefiledNum")).trimmed();
        if (!transmittal.isEmpty())
            refuse(QStringLiteral("is in transmittal %1").arg(transmittal));
        if (!refiled.isEmpty())
            refuse(QStringLiteral("is in transmittal %1").arg(refiled));
        if (!header.value(QStringLiteral("TransDate")).isNull())
            refuse(QStringLiteral("has been transmitted"));
    }
    const auto has = [&db, &idNum](const QString &statement) { return !db.query(statement, {idNum}).isEmpty(); };
    if (has("SELECT IDNum FROM Medicare.tbMedTransmittalLogs WHERE IDNum = ?"))
        refuse(QStringLiteral("has a transmittal number"));
    if (has("SELECT IdNum FROM Medicare.Medic_DumpTransmittal WHERE IdNum = ?"))
        refuse(QStringLiteral("is staged for a transmittal"));
    if (has("SELECT IdNum FROM Medicare.tbMedPayment WHERE IdNum = ?"))
        refuse(QStringLiteral("has a payment from PhilHealth"));
    if (has("SELECT IDNum FROM Medicare.tbMedDoctorPFPayment WHERE IDNum = ?") ||
        has(QStringLiteral("SELECT IDNum FROM Medicare.tbMedDoctors WHERE IDNum = ? AND (COALESCE(Payment, 0) <> 0 "
                           "OR NOT %1)")
                .arg(receipt::noneIn(QStringLiteral("OrNumber")))))
        refuse(QStringLiteral("has a doctor's fee paid"));
    if (has("SELECT IDNum FROM Medicare.tbMedPettyCash WHERE IDNum = ?"))
        refuse(QStringLiteral("has a petty cash voucher"));

    // Every row kept for the claim, as a purge removes them; the activity
    // log stays.
    for (const QString &table : procedures::claimTables())
        db.execute(QStringLiteral("DELETE FROM %1 WHERE IDNum = ?").arg(table), {idNum});
    return {};
}

// The totals of a claim's Parts 3 and 4: the insurer's share of the hospital
// charges saved with its computation, and of the doctors' fees. No row
// without a computation.
CLAIMSDESK_READING_PROCEDURE(Medic_GetDeductionAndPF)
{
    return call.db.query(
        QStringLiteral("SELECT COALESCE(a.MedRoomBoard, 0) + COALESCE(a.MedDrug, 0) + COALESCE(a.MedOthers, 0) + "
                       "COALESCE(a.MedOR, 0) AS TotalMedicare, "
                       "(SELECT COALESCE(SUM(d.MedicarePF), 0) FROM Medicare.tbMedDoctors d "
                       " WHERE d.IDNum = a.IDNum) AS TotalPF "
                       "FROM Medicare.tbMedActual a WHERE a.IDNum = ?"),
        {call.text(0)});
}
