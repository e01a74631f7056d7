// The server procedures of the case-rate computation windows: the price of
// a claim's case rates, the late-submission dates, the days between a
// patient's confinements, the claim's automatic relative value, the saved
// case type, doctors' fees and credit memo, the tentative print's work row,
// and the review of compensable items done again.
#include "platform/components/DoctorRows.h"
#include "platform/components/PackageKey.h"
#include "platform/db/Dialect.h"
#include "platform/db/Procedures.h"
#include "platform/fmt/Format.h"
#include "procedures/CaseRatePricing.h"
#include "procedures/SharedServicesSupport.h"

#include <map>

namespace {

using namespace cd;

bool isAdmissionKey(const QString &idNum)
{
    const QString key = idNum.trimmed();
    return !key.isEmpty() && key.back().isDigit();
}

// A multiplier as the windows pass it: a whole number as text; none or a
// text without one counts once.
qint64 multiplier(const db::ProcedureCall &call, int i)
{
    const QString text = call.text(i).trimmed();
    if (text.isEmpty() || !fmt::readNumber(text))
        return 1;
    return static_cast<qint64>(fmt::leadingNumber(text));
}

struct CaseRatePrice {
    num::Currency hospital;
    num::Currency pf;
};

// One case rate priced: only an active All Case Rates package has a price;
// package "1" is none. The package is the one its ID names, blanks aside;
// an ID naming more than one prices none.
CaseRatePrice priceOf(db::ProcedureCall &call, const QString &packageId, bool first, qint64 times)
{
    const QString id = packages::key(packageId);
    if (id.isEmpty() || id == QLatin1String("1"))
        return {};
    const db::Recordset rs = call.db.query(QStringLiteral("SELECT %1 FROM Medicare.tbMedPackage A "
                                                          "WHERE %2 AND A.Status = 1 AND A.isACR = 1")
                                               .arg(pricing::caseRateShares(first),
                                                    packages::keyIs(QStringLiteral("A.PackageID"))),
                                           {id});
    if (rs.recordCount() != 1)
        return {};
    return {num::Currency::fromDouble(rs.number(QStringLiteral("Hospital"))) * times,
            num::Currency::fromDouble(rs.number(QStringLiteral("PF"))) * times};
}

QVariant money(const num::Currency &c)
{
    return QVariant(c.toDouble());
}

// (first package, second package, first multiplier, second multiplier): the
// case rates of a computation priced as the case-rate lookup and a saved
// computation show them (the first at its amount less its fee, the second by
// its percentages), each times its multiplier. The hospital share of both is
// one amount, MedRoomBoard, which the windows split over the charge
// categories themselves; the other category columns are 0, so that a case
// rate's price is the sum of the four. Amount is the whole price, PF the
// doctors' part of it. Always one row.
CLAIMSDESK_READING_PROCEDURE(Medic_CaseRateComputation)
{
    const CaseRatePrice first = priceOf(call, call.text(0), true, multiplier(call, 2));
    const CaseRatePrice second = priceOf(call, call.text(1), false, multiplier(call, 3));
    const num::Currency hospital = first.hospital + second.hospital;
    const num::Currency pf = first.pf + second.pf;
    const num::Currency zero;
    return db::Recordset({"Amount", "PF", "MedRoomBoard", "MedDrugs", "MedOthers", "MedOR"},
                         {db::Row{money(hospital + pf), money(pf), money(hospital), money(zero), money(zero),
                                  money(zero)}});
}

// The day a stay's bill was closed (its discharge; NULL while the patient
// is confined) and the day it is compared with: a claim is filed within 60
// days of discharge, so a bill closed before the server's date less those
// days is late. No row for a key the table does not hold.
db::Recordset billingDates(db::ProcedureCall &call, const QString &table)
{
    const QString key = call.text(0).trimmed();
    const db::Recordset rs =
        call.db.query(QStringLiteral("SELECT DcrDate FROM %1 WHERE IDNum = ?").arg(table) + call.db.sql().limit(1), {key});
    if (rs.isEmpty())
        return {};
    const QDateTime discharged = rs.dateTime(QStringLiteral("DcrDate"));
    const QDate limit = call.db.serverNow().date().addDays(-shared::kFilingDays);
    return db::Recordset({"BillingDate", "ServerDate"},
                         {db::Row{discharged.isValid() ? QVariant(QDateTime(discharged.date(), QTime(0, 0))) : QVariant(),
                                  QVariant(QDateTime(limit, QTime(0, 0)))}});
}

// (claim key): the billing dates of the admission or visit.
CLAIMSDESK_READING_PROCEDURE(Medic_GetBillingDateAndSysDate)
{
    return billingDates(call, isAdmissionKey(call.text(0)) ? QStringLiteral("Patient_Data.tbPatient")
                                                           : QStringLiteral("Patient_Data.tbOutPatient"));
}

// (visit key): the billing dates of an out-patient visit.
CLAIMSDESK_READING_PROCEDURE(Medic_GetBillingDateAndSysDateOP)
{
    return billingDates(call, QStringLiteral("Patient_Data.tbOutPatient"));
}

// (hospital number, key): days from the patient's latest earlier paid stay
// of the table (its discharge, or its start while it has none) to this
// one's start; no row when there is none. A stay is paid when the
// computation's categories add up to a centavo or more.
db::Recordset daysFromLatestPaid(db::ProcedureCall &call, const QString &table, const QStringList &paidColumns)
{
    const QString hospNum = call.text(0).trimmed();
    const QString idNum = call.text(1).trimmed();
    const db::Recordset self = call.db.query(
        QStringLiteral("SELECT AdmDate FROM %1 WHERE IDNum = ? AND HospNum = ?").arg(table), {idNum, hospNum});
    if (self.isEmpty())
        return {};
    const QDateTime admitted = self.dateTime(QStringLiteral("AdmDate"));
    QStringList paid;
    for (const QString &c : paidColumns)
        paid << QStringLiteral("COALESCE(c.%1, 0)").arg(c);
    const db::Recordset earlier = call.db.query(
        QStringLiteral("SELECT COALESCE(p.DcrDate, p.AdmDate) AS LastDay FROM %1 p "
                       "JOIN Medicare.tbMedActual c ON c.IDNum = p.IDNum "
                       "WHERE p.HospNum = ? AND p.IDNum <> ? AND p.AdmDate < ? AND %2 > 0 ORDER BY p.AdmDate DESC")
                .arg(table, db::centavos(paid.join(QStringLiteral(" + ")))) +
            call.db.sql().limit(1),
        {hospNum, idNum, admitted});
    if (earlier.isEmpty() || !admitted.isValid())
        return {};
    const qint64 days = earlier.dateTime(QStringLiteral("LastDay")).date().daysTo(admitted.date());
    return db::Recordset({"DaysDiffer"}, {db::Row{QVariant(std::max<qint64>(days, 0))}});
}

// (hospital number, admission number): days since the patient's latest
// earlier paid admission.
CLAIMSDESK_READING_PROCEDURE(Medic_GetConfinedDaysDiffer)
{
    return daysFromLatestPaid(call, QStringLiteral("Patient_Data.tbPatient"),
                              {QStringLiteral("MedRoomBoard"), QStringLiteral("MedDrug"), QStringLiteral("MedOthers"),
                               QStringLiteral("MedOR")});
}

// (hospital number, visit key): days since the patient's latest earlier
// computed out-patient visit, whose drugs, others and O.R. were paid.
CLAIMSDESK_READING_PROCEDURE(Medic_GetOPConfinedDaysDiffer)
{
    return daysFromLatestPaid(call, QStringLiteral("Patient_Data.tbOutPatient"),
                              {QStringLiteral("MedDrug"), QStringLiteral("MedOthers"), QStringLiteral("MedOR")});
}

// (claim key): the relative value code saved with the claim (the
// computation's, else the claim form's) and its units; no row without one.
CLAIMSDESK_READING_PROCEDURE(Medic_GetAutomaticRUVPoint)
{
    const QString key = call.text(0).trimmed();
    const db::Recordset rs = call.db.query(
        QStringLiteral("SELECT COALESCE(NULLIF(a.RVS, ''), NULLIF(p.RVS, '')) AS code FROM Medicare.tbMedPatient p "
                       "LEFT JOIN Medicare.tbMedActual a ON a.IDNum = p.IDNum WHERE p.IDNum = ?"),
        {key});
    if (rs.isEmpty() || rs.isNull(QStringLiteral("code")))
        return {};
    const QString code = rs.text(QStringLiteral("code")).trimmed();
    const QVariant unit =
        call.db.scalar(QStringLiteral("SELECT Unit FROM Medicare.tbMedRVS WHERE Node_Key = ?"), {code});
    return db::Recordset({"code", "Unit"}, {db::Row{code, unit.isNull() ? QVariant() : QVariant(unit.toDouble())}});
}

// (claim key): the case type, credit memo and operation type saved with the
// claim's computation, with the amounts the credit memo took back; no row
// without a computation.
CLAIMSDESK_READING_PROCEDURE(Medic_GetMemberCaseType)
{
    return call.db.query(
        QStringLiteral("SELECT a.CaseType, COALESCE(m.CMNumber, '') AS CMNumber, a.OperationType, "
                       "COALESCE(m.RoomBoard, 0) AS CMRoomBoard, COALESCE(m.Drugs, 0) AS CMDrugs, "
                       "COALESCE(m.Others, 0) AS CMOthers, COALESCE(m.ORFee, 0) AS CMOR FROM Medicare.tbMedActual a "
                       "LEFT JOIN Medicare.tbMedCM m ON m.IdNum = a.IDNum WHERE a.IDNum = ?"),
        {call.text(0).trimmed()});
}

// (claim key): the claim form's case type as its letter ("A" ordinary to
// "D" super catastrophic); no row when the claim has none.
CLAIMSDESK_READING_PROCEDURE(Medic_GetCaseType)
{
    const QVariant code =
        call.db.scalar(QStringLiteral("SELECT CaseType FROM Medicare.tbMedPatient WHERE IDNum = ?"), {call.text(0).trimmed()});
    const QString letters[][2] = {{"O", "A"}, {"I", "B"}, {"C", "C"}, {"D", "D"}};
    for (const auto &l : letters)
        if (code.toString().trimmed() == l[0])
            return db::Recordset({"CaseType"}, {db::Row{l[1]}});
    return {};
}

// (claim key): the doctors of the claim's computation in the order of its
// doctors grid, each with the fees of the fee row he stands for
// (doctors::computedDoctors): code, name (as the forms print it), actual
// fee, the insurer's share, role as the fee row holds it, so that a Save of
// what the grid shows writes each row as stored.
CLAIMSDESK_READING_PROCEDURE(Medic_GetDoctorPF)
{
    const QString key = call.text(0).trimmed();
    std::map<QString, QString> names;
    const db::Recordset master = call.db.query(
        QStringLiteral("SELECT DoctorID, LastName, FirstName, MiddleName FROM Build_File.tbcoDoctor WHERE DoctorID IN "
                       "(SELECT %1 FROM Medicare.tbMedActualDoctor WHERE IdNum = ?)")
            .arg(doctors::codeOf(QStringLiteral("DoctorID"))),
        {key});
    for (const db::Row &r : master.rows())
        names[r.value(0).toString()] =
            shared::personName(r.value(1).toString(), r.value(2).toString(), r.value(3).toString());
    std::vector<db::Row> rows;
    for (const doctors::ComputedDoctor &d : doctors::computedDoctors(call.db, key, doctors::ComputedOrder::Grid))
        rows.push_back({d.code, names.count(d.code) ? names.at(d.code) : QString(),
                        QVariant::fromValue(d.fee ? d.fee->actual : num::Currency()),
                        QVariant::fromValue(d.fee ? d.fee->insurer : num::Currency()), d.role});
    return db::Recordset({"DoctorID", "DoctorName", "Amount", "Medicare", "DocType"}, std::move(rows));
}

// The 18 arguments of the tentative print's row: claim, hospital number,
// the actual charges, the insurer's and the patient's shares of the four
// categories, the user, the case type, the relative value and its units.
// The user's row of the claim is replaced.
CLAIMSDESK_PROCEDURE(Medic_InsertDumpActual)
{
    const QString key = call.text(0).trimmed();
    const QString user = call.text(14).trimmed();
    call.db.execute(QStringLiteral("DELETE FROM Medicare.Medic_DumpActual WHERE IDNum = ? AND UserID = ?"), {key, user});
    db::Params values{key, call.text(1).trimmed()};
    for (int i = 2; i < 14; ++i)
        values.push_back(QVariant::fromValue(call.money(i)));
    values.insert(values.end(), {user, call.text(15), call.text(16), call.arg(17)});
    call.db.execute(
        QStringLiteral("INSERT INTO Medicare.Medic_DumpActual (IDNum, HospNum, RoomActual, DrugsActual, OthersActual, "
                       "ORActual, RoomMedicare, DrugsMedicare, OthersMedicare, ORMedicare, RoomPatient, DrugsPatient, "
                       "OthersPatient, ORPatient, UserID, CaseType, RVS, RUV, MemberType, isMaximize) "
                       "SELECT ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                       "(SELECT MemberType FROM Medicare.tbMedPatient WHERE IDNum = ?), "
                       "COALESCE((SELECT isMaximize FROM Medicare.tbMedActual WHERE IDNum = ?), 0)"),
        [&] {
            db::Params p = values;
            p.insert(p.end(), {key, key});
            return p;
        }());
    return {};
}

} // namespace
