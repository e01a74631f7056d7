// The server procedures of the report menu's dialogs: the daily deductions
// and the department logbooks, which fill each clerk's work rows; the
// monthly summary of patient movement and the remaining count of the
// PhilHealth logbook; the discharges of a period; the users and companies
// the dialogs offer.
#include "platform/db/DbError.h"
#include "platform/db/Procedures.h"
#include "platform/fmt/Format.h"
#include "procedures/FollowUpSupport.h"
#include "procedures/ReportPeriods.h"
#include "procedures/SharedServicesSupport.h"

using namespace cd;
using followup_procedures::requiredDate;
using namespace cd::report_periods;

namespace {

// A claim key's patient type: 'I' an admission (ends in a digit), 'O' an
// out-patient visit ("B"), empty for a direct filing ("D").
QString patientType(const QString &idNum)
{
    const QString key = idNum.trimmed();
    if (key.isEmpty())
        return {};
    if (key.back().isDigit())
        return QStringLiteral("I");
    return key.back().toUpper() == u'B' ? QStringLiteral("O") : QString();
}

QString claimPatientName(const db::Recordset &r)
{
    return shared::personName(r.text(QStringLiteral("LastName")), r.text(QStringLiteral("FirstName")),
                              r.text(QStringLiteral("MiddleName")));
}

// ---------------------------------------------------------------------------
// Daily deductions and claims
//
// (start, end, employee code, membership type code): the user's rows, made
// afresh: every claim computed for the insurer and discharged in the period,
// with the insurer's deductions by charge category and its share of the
// doctors' fees. Membership type "0" (or none) takes every type; the
// in-patient and out-patient variants keep the admissions or the visits.
// ---------------------------------------------------------------------------

db::Recordset dailyMedicare(db::ProcedureCall &call, const QString &onlyType)
{
    db::Database &db = call.db;
    const Span span = days(requiredDate(call, 0).date(), requiredDate(call, 1).date());
    const QString user = call.text(2).trimmed();
    const QString memberType = call.text(3).trimmed();
    QString sql = QStringLiteral(
        "SELECT p.IDNum, p.HospNum, p.LastName, p.FirstName, p.MiddleName, p.AdmDate, p.dcrdate, p.MemberType, "
        "a.MedRoomBoard, a.MedDrug, a.MedOthers, a.MedOR, "
        "(SELECT SUM(d.MedicarePF) FROM Medicare.tbMedDoctors d WHERE d.IDNum = p.IDNum) AS PF "
        "FROM Medicare.tbMedPatient p JOIN Medicare.tbMedActual a ON a.IDNum = p.IDNum "
        "WHERE p.dcrdate >= ? AND p.dcrdate < ?");
    db::Params params{span.from, span.before};
    if (!memberType.isEmpty() && memberType != QLatin1String("0")) {
        sql += QStringLiteral(" AND p.MemberType = ?");
        params.push_back(memberType);
    }
    sql += QStringLiteral(" ORDER BY p.dcrdate, p.IDNum");
    const db::Recordset rs = db.query(sql, params);

    db.execute(QStringLiteral("DELETE FROM Medicare.Medic_DailyMedicare WHERE UserID = ?"), {user});
    db::Statement insert = db.prepare(QStringLiteral(
        "INSERT INTO Medicare.Medic_DailyMedicare (UserID, IDNum, PatientType, HospNum, PatientName, AdmDate, DcrDate, "
        "MemberType, RoomBoard, Drugs, Others, OperatingRoom, ProfessionalFee, Total) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    db::Recordset r = rs;
    for (int i = 0; i < rs.recordCount(); ++i) {
        r.move(i);
        const QString idNum = r.text(QStringLiteral("IDNum")).trimmed();
        const QString type = patientType(idNum);
        if (!onlyType.isEmpty() && type != onlyType)
            continue;
        const num::Currency room = r.money(QStringLiteral("MedRoomBoard"));
        const num::Currency drugs = r.money(QStringLiteral("MedDrug"));
        const num::Currency others = r.money(QStringLiteral("MedOthers"));
        const num::Currency orFee = r.money(QStringLiteral("MedOR"));
        const num::Currency fees = r.money(QStringLiteral("PF"));
        insert.execute({user, idNum, type, r.text(QStringLiteral("HospNum")), claimPatientName(r),
                        r.value(QStringLiteral("AdmDate")), r.value(QStringLiteral("dcrdate")),
                        r.text(QStringLiteral("MemberType")).trimmed(), QVariant::fromValue(room),
                        QVariant::fromValue(drugs), QVariant::fromValue(others), QVariant::fromValue(orFee),
                        QVariant::fromValue(fees), QVariant::fromValue(room + drugs + others + orFee + fees)});
    }
    return {};
}

// ---------------------------------------------------------------------------
// Department logbooks
//
// (start, end, employee code): the user's logbook of one revenue centre,
// made afresh: every claim discharged in the period whose admission or
// visit was billed charges of that centre, in the order of discharge,
// numbered from 1, with what the centre charged.
// ---------------------------------------------------------------------------

void clearLogBook(db::Database &db, const QString &user, const QString &revenueId)
{
    db.execute(QStringLiteral("DELETE FROM Medicare.Medic_DeptLogBook WHERE UserID = ? AND RevenueID = ?"),
               {user, revenueId});
}

db::Recordset departmentLogBook(db::ProcedureCall &call, const QString &revenueId)
{
    db::Database &db = call.db;
    const Span span = days(requiredDate(call, 0).date(), requiredDate(call, 1).date());
    const QString user = call.text(2).trimmed();
    const db::Recordset rs = db.query(
        QStringLiteral(
            "SELECT p.IDNum, p.HospNum, p.LastName, p.FirstName, p.MiddleName, p.AdmDate, p.dcrdate, p.MemberType, "
            "(SELECT SUM(b.Amount) FROM Billing.tbBillDailyBill b WHERE b.IDNum = p.IDNum AND b.RevenueID = ?) AS Admitted, "
            "(SELECT SUM(o.Amount) FROM Billing.tbBillOPDailyOut o WHERE o.IDNum = p.IDNum AND o.RevenueID = ?) AS Visit "
            "FROM Medicare.tbMedPatient p WHERE p.dcrdate >= ? AND p.dcrdate < ? ORDER BY p.dcrdate, p.IDNum"),
        {revenueId, revenueId, span.from, span.before});
    clearLogBook(db, user, revenueId);
    db::Statement insert = db.prepare(QStringLiteral(
        "INSERT INTO Medicare.Medic_DeptLogBook (UserID, RevenueID, EntryNumber, IDNum, HospNum, PatientName, AdmDate, "
        "DcrDate, MemberType, Amount) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    db::Recordset r = rs;
    int entry = 0;
    for (int i = 0; i < rs.recordCount(); ++i) {
        r.move(i);
        if (r.value(QStringLiteral("Admitted")).isNull() && r.value(QStringLiteral("Visit")).isNull())
            continue;
        const num::Currency amount = r.money(QStringLiteral("Admitted")) + r.money(QStringLiteral("Visit"));
        insert.execute({user, revenueId, ++entry, r.text(QStringLiteral("IDNum")).trimmed(),
                        r.text(QStringLiteral("HospNum")), claimPatientName(r), r.value(QStringLiteral("AdmDate")),
                        r.value(QStringLiteral("dcrdate")), r.text(QStringLiteral("MemberType")).trimmed(),
                        QVariant::fromValue(amount)});
    }
    return {};
}

const QString kLaboratory = QStringLiteral("LB");
const QString kXray = QStringLiteral("XR");
const QString kOperatingRoom = QStringLiteral("OR");

// ---------------------------------------------------------------------------
// Patient movement of a month (in-patients)
// ---------------------------------------------------------------------------

qint64 count(db::Database &db, const QString &where, const db::Params &params)
{
    return db.query(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbPatient a WHERE ") + where, params)
        .integer(QStringLiteral("N"));
}

const QString kHasClaim = QStringLiteral("EXISTS (SELECT 1 FROM Medicare.tbMedPatient p WHERE p.IDNum = a.IDNum)");

// In the hospital at the end of the day before `at`: admitted before it and
// not discharged before it.
qint64 confinedAt(db::Database &db, const QDateTime &at, bool withClaim)
{
    QString where = QStringLiteral("a.AdmDate < ? AND (a.DcrDate IS NULL OR a.DcrDate >= ?)");
    if (withClaim)
        where += QStringLiteral(" AND ") + kHasClaim;
    return count(db, where, {at, at});
}

QDate dayArgument(db::ProcedureCall &call, int i)
{
    return requiredDate(call, i).date();
}

db::Recordset oneCount(const QString &column, qint64 n)
{
    return db::Recordset({column}, {db::Row{n}});
}

// ---------------------------------------------------------------------------
// Discharges of a period
//
// The in-patients discharged from the first day to the end of the last,
// in the order of discharge, with their room and whether the claims desk
// holds a claim for them. Nothing is written: each caller reads the list
// itself, so two clerks' lists never mix.
// ---------------------------------------------------------------------------

db::Recordset discharges(db::Database &db, const QDate &first, const QDate &last)
{
    const Span span = days(first, last);
    const db::Recordset rs = db.query(
        QStringLiteral("SELECT a.IDNum, a.HospNum, a.AdmDate, a.DcrDate, a.RoomID, m.LastName, m.FirstName, m.MiddleName, "
                       "p.MemberType, %1, CASE WHEN p.IDNum IS NULL THEN 0 ELSE 1 END AS WithClaim "
                       "FROM Patient_Data.tbPatient a LEFT JOIN Patient_Data.tbMaster m ON m.hospnum = a.HospNum "
                       "LEFT JOIN Medicare.tbMedPatient p ON p.IDNum = a.IDNum %2 "
                       "WHERE a.DcrDate >= ? AND a.DcrDate < ? ORDER BY a.DcrDate, a.IDNum")
            .arg(followup_procedures::memberTypeNameColumn(), followup_procedures::memberTypeJoin()),
        {span.from, span.before});
    db::Recordset::Builder out({QStringLiteral("EntryNumber"), QStringLiteral("IDNum"), QStringLiteral("HospNum"),
                                QStringLiteral("PatientName"), QStringLiteral("AdmDate"), QStringLiteral("DcrDate"),
                                QStringLiteral("RoomID"), QStringLiteral("MemberType"), QStringLiteral("PHIC"),
                                QStringLiteral("MemberTypeName")});
    db::Recordset r = rs;
    for (int i = 0; i < rs.recordCount(); ++i) {
        r.move(i);
        out.row({i + 1, r.text(QStringLiteral("IDNum")).trimmed(), r.text(QStringLiteral("HospNum")), claimPatientName(r),
                 r.value(QStringLiteral("AdmDate")), r.value(QStringLiteral("DcrDate")), r.text(QStringLiteral("RoomID")),
                 r.text(QStringLiteral("MemberType")).trimmed(),
                 r.integer(QStringLiteral("WithClaim")) ? QStringLiteral("Y") : QStringLiteral("N"),
                 r.text(QStringLiteral("MemberTypeName")).trimmed()});
    }
    return out.finish();
}

// ---------------------------------------------------------------------------
// Company lists
// ---------------------------------------------------------------------------

// A company as one fixed-width text: the name padded (or cut) to
// `nameWidth` characters, then the account in the last `accountWidth`,
// right-aligned, so that a list entry splits back into the two.
QString companyEntry(const QString &name, const QString &account, int nameWidth, int accountWidth)
{
    return name.trimmed().leftJustified(nameWidth, u' ', true) +
           account.trimmed().rightJustified(accountWidth, u' ', true);
}

db::Recordset companyList(const db::Recordset &rs, int nameWidth, int accountWidth)
{
    db::Recordset::Builder out({QStringLiteral("Company")});
    db::Recordset r = rs;
    for (int i = 0; i < rs.recordCount(); ++i) {
        r.move(i);
        out.row({companyEntry(r.text(QStringLiteral("Company")), r.text(QStringLiteral("AccountNum")), nameWidth,
                              accountWidth)});
    }
    return out.finish();
}

db::Recordset everyCompany(db::Database &db)
{
    return db.query(QStringLiteral("SELECT AccountNum, Company FROM Patient_Data.tbCompany ORDER BY Company, AccountNum"));
}

} // namespace

CLAIMSDESK_PROCEDURE(MedicRep_DailyMedicareNew) { return dailyMedicare(call, {}); }
// The general dialog's daily report: (start, end, employee code), every
// membership type.
CLAIMSDESK_PROCEDURE(MedicRep_DailyMedicare) { return dailyMedicare(call, {}); }
CLAIMSDESK_PROCEDURE(MedicRep_IPDailyMedicareNew) { return dailyMedicare(call, QStringLiteral("I")); }
CLAIMSDESK_PROCEDURE(MedicRep_OPDailyMedicareNew) { return dailyMedicare(call, QStringLiteral("O")); }

CLAIMSDESK_PROCEDURE(MedicRep_LabLogBook) { return departmentLogBook(call, kLaboratory); }
CLAIMSDESK_PROCEDURE(MedicRep_XrayLogBook) { return departmentLogBook(call, kXray); }
CLAIMSDESK_PROCEDURE(MedicRep_OrLogBook) { return departmentLogBook(call, kOperatingRoom); }

// (employee code): remove the user's laboratory or X-ray logbook rows.
CLAIMSDESK_PROCEDURE(MedicRep_DeleteLabLogBook)
{
    clearLogBook(call.db, call.text(0).trimmed(), kLaboratory);
    return {};
}

CLAIMSDESK_PROCEDURE(MedicRep_DeleteXrayLogBook)
{
    clearLogBook(call.db, call.text(0).trimmed(), kXray);
    return {};
}

// (any day of the month, mode '1' to '5'): one row counting the month's
// in-patients: 1 "PHICBenefit" discharged with a PhilHealth claim, 2 "No.
// Admitted" admitted in the month, 3 "No. Discharge" discharged without a
// claim, 4 "No. Remaining" still in the hospital at the month's end, 5 "No.
// PrevMonth" in the hospital at the previous month's end. Another mode
// returns no row.
CLAIMSDESK_READING_PROCEDURE(MedicRep_MonthlySummaryActivity)
{
    db::Database &db = call.db;
    const Span month = monthOf(dayArgument(call, 0));
    const QString mode = call.text(1).trimmed();
    const QString dischargedIn = QStringLiteral("a.DcrDate >= ? AND a.DcrDate < ?");
    if (mode == QLatin1String("1"))
        return oneCount(QStringLiteral("PHICBenefit"),
                        count(db, dischargedIn + QStringLiteral(" AND ") + kHasClaim, {month.from, month.before}));
    if (mode == QLatin1String("2"))
        return oneCount(QStringLiteral("No. Admitted"),
                        count(db, QStringLiteral("a.AdmDate >= ? AND a.AdmDate < ?"), {month.from, month.before}));
    if (mode == QLatin1String("3"))
        return oneCount(QStringLiteral("No. Discharge"),
                        count(db, dischargedIn + QStringLiteral(" AND NOT ") + kHasClaim, {month.from, month.before}));
    if (mode == QLatin1String("4"))
        return oneCount(QStringLiteral("No. Remaining"), confinedAt(db, month.before, false));
    if (mode == QLatin1String("5"))
        return oneCount(QStringLiteral("No. PrevMonth"), confinedAt(db, month.from, false));
    return {};
}

// (a day "MM/dd/yyyy"): "No. PrevMonth", the PhilHealth in-patients (those
// with a claim) still in the hospital at the end of the month before the
// day's month, whom the month's logbook carries over.
CLAIMSDESK_READING_PROCEDURE(Medic_GetRemainingPreviousMonth)
{
    return oneCount(QStringLiteral("No. PrevMonth"), confinedAt(call.db, monthOf(dayArgument(call, 0)).from, true));
}

// (start, end): the discharges of the period.
CLAIMSDESK_READING_PROCEDURE(sp_Adm_DischargeList)
{
    return discharges(call.db, dayArgument(call, 0), dayArgument(call, 1));
}

// (day): the discharges of the day.
CLAIMSDESK_READING_PROCEDURE(sp_Med_Adm_DailyDischarges)
{
    const QDate day = dayArgument(call, 0);
    return discharges(call.db, day, day);
}

// The billing office's users whose names a report prints as preparer or
// checker, by name ("UserName").
CLAIMSDESK_READING_PROCEDURE(Medic_GetMedicareUser)
{
    const db::Recordset rs = call.db.query(QStringLiteral(
        "SELECT FirstName, MiddleName, LastName FROM Password.tbpasswordmain ORDER BY LastName, FirstName, EmployeeId"));
    QStringList names;
    db::Recordset r = rs;
    for (int i = 0; i < rs.recordCount(); ++i) {
        r.move(i);
        const QString name = shared::userName(r.text(QStringLiteral("FirstName")), r.text(QStringLiteral("MiddleName")),
                                              r.text(QStringLiteral("LastName")));
        if (!name.isEmpty())
            names << name;
    }
    db::Recordset::Builder out({QStringLiteral("UserName")});
    for (const QString &name : names)
        out.row({name});
    return out.finish();
}

// Every company that carries patients' accounts, by name: "Company" is the
// name in 100 characters and the account number in the last 10.
CLAIMSDESK_READING_PROCEDURE(Medic_GetMedicareCompany) { return companyList(everyCompany(call.db), 100, 10); }

// (from, to): the companies with a patient's claim discharged in the period
// (empty dates: any time) that the insurer paid below the hospital's claim,
// in the layout of Medic_GetMedicareCompany.
CLAIMSDESK_READING_PROCEDURE(Medic_GetMedicareCompanyWithPHICUnderPaid)
{
    using namespace followup_procedures;
    const QVariant from = dateArgument(call, 0);
    const QVariant to = dateArgument(call, 1);
    QString sql = QStringLiteral("SELECT DISTINCT co.AccountNum, co.Company, %1, %2 "
                                 "FROM Medicare.tbMedPatient p %3 "
                                 "LEFT JOIN Patient_Data.tbPatient a ON a.IDNum = p.IDNum "
                                 "LEFT JOIN Patient_Data.tbOutPatient o ON o.IDNum = p.IDNum "
                                 "JOIN Patient_Data.tbCompany co ON co.AccountNum = COALESCE(a.AccountNum, o.AccountNum) "
                                 "WHERE EXISTS (SELECT 1 FROM Medicare.tbMedPayment y WHERE y.IdNum = p.IDNum)")
                      .arg(claimColumn(), paidColumn(), claimJoin());
    db::Params params;
    if (!from.isNull()) {
        sql += QStringLiteral(" AND p.dcrdate >= ?");
        params.push_back(QDateTime(from.toDateTime().date(), QTime(0, 0)));
    }
    if (!to.isNull()) {
        sql += QStringLiteral(" AND p.dcrdate < ?");
        params.push_back(QDateTime(to.toDateTime().date().addDays(1), QTime(0, 0)));
    }
    const db::Recordset rs = call.db.query(sql, params);
    std::map<QString, QString> underpaid; // by name, then account
    db::Recordset r = rs;
    for (int i = 0; i < rs.recordCount(); ++i) {
        r.move(i);
        if (num::compareToCentavo(r.money(QStringLiteral("Paid")), r.money(QStringLiteral("Claim"))) < 0)
            underpaid[r.text(QStringLiteral("Company")).trimmed() + u'\x1f' + r.text(QStringLiteral("AccountNum")).trimmed()] =
                r.text(QStringLiteral("AccountNum"));
    }
    db::Recordset::Builder out({QStringLiteral("Company")});
    for (const auto &[key, account] : underpaid)
        out.row({companyEntry(key.section(u'\x1f', 0, 0), account, 100, 10)});
    return out.finish();
}

// Every company for the unclaimed-refunds report by account: "Company" ends
// in the account number, right-aligned in its last 15 characters.
CLAIMSDESK_READING_PROCEDURE(Medic_GetCompany) { return companyList(everyCompany(call.db), 60, 15); }
