// The server procedures of confinement days, availment histories, benefit
// lists, returned and nearly elapsed claims, and the patient searches.
#include "platform/db/Procedures.h"
#include "platform/fmt/Format.h"
#include "procedures/SharedServicesSupport.h"

#include <algorithm>

namespace {

using namespace cd;
using cd::shared::ClaimStay;

using shared::kFilingDays;
using shared::kNearlyElapsedDays;
using shared::kRefilingDays;

QVariant money(const num::Currency &c)
{
    return QVariant(c.toDouble());
}

QString confinementText(const ClaimStay &s)
{
    return shared::dayText(s.admitted) + QStringLiteral(" - ") + shared::dayText(s.discharged);
}

db::Recordset countRow(int days)
{
    return db::Recordset({QStringLiteral("CountPeriod")}, {db::Row{QVariant(qint64(days))}});
}

// PhilHealth days of the patient in the year of the start date (this year
// when none is given), from the start date on. A member and the member's
// dependents share 45 days a year; these are the patient's own.
CLAIMSDESK_READING_PROCEDURE(Medic_PatientCountConfinementNotice)
{
    const auto window = shared::yearWindow(call.text(1), call.db.serverNow().date());
    return countRow(shared::totalDays(
        shared::claimStays(call.db, shared::StayFilter::HospNum, call.text(0).trimmed(), window, false)));
}

// The same count over the patient's OWWA claims, a limit of its own.
CLAIMSDESK_READING_PROCEDURE(Medic_PatientCountConfinementNoticeOWWA)
{
    const auto window = shared::yearWindow(call.text(1), call.db.serverNow().date());
    return countRow(shared::totalDays(
        shared::claimStays(call.db, shared::StayFilter::HospNum, call.text(0).trimmed(), window, true)));
}

// PhilHealth days of every claim filed under the member number (the member
// and all dependents), in the year of the start date.
CLAIMSDESK_READING_PROCEDURE(Medic_MemberCountConfinementNotice)
{
    const auto window = shared::yearWindow(call.text(1), call.db.serverNow().date());
    return countRow(shared::totalDays(
        shared::claimStays(call.db, shared::StayFilter::MemberNumber, call.text(0).trimmed(), window, false)));
}

// A member's confinements. With a start date: the PhilHealth claims of the
// year of that date, eleven columns, the admission date fourth. Without one:
// every claim of the member, nine columns.
CLAIMSDESK_READING_PROCEDURE(Medic_GetMemberAccount)
{
    const QString member = call.text(0).trimmed();
    const bool withStart = call.argCount() >= 2;
    const shared::CountWindow window =
        withStart ? shared::yearWindow(call.text(1), call.db.serverNow().date())
                  : shared::CountWindow{QDate(1900, 1, 1), QDate(9999, 12, 31)};
    auto stays = shared::claimStays(call.db, shared::StayFilter::MemberNumber, member, window, false);
    if (!withStart) {
        auto owwa = shared::claimStays(call.db, shared::StayFilter::MemberNumber, member, window, true);
        stays.insert(stays.end(), owwa.begin(), owwa.end());
        std::sort(stays.begin(), stays.end(),
                  [](const ClaimStay &a, const ClaimStay &b) { return a.admitted < b.admitted; });
    }
    std::vector<db::Row> rows;
    for (const auto &s : stays) {
        if (withStart)
            rows.push_back({s.idNum, s.hospNum, s.patientName, shared::dayText(s.admitted), shared::dayText(s.discharged),
                            qint64(s.days), money(s.room), money(s.drugs), money(s.others), money(s.orFee),
                            money(s.outside)});
        else
            rows.push_back({s.idNum, s.patientName, shared::dayText(s.admitted), shared::dayText(s.discharged),
                            money(s.room), money(s.drugs), money(s.others), money(s.orFee), money(s.outside)});
    }
    if (withStart)
        return db::Recordset({"IDNum", "HospNum", "PatientName", "AdmDate", "DcrDate", "Period", "RoomAndBoard", "Drugs",
                              "Others", "OR", "OutsideMed"},
                             std::move(rows));
    return db::Recordset({"IDNum", "PatientName", "AdmDate", "DcrDate", "RoomAndBoard", "Drugs", "Others", "OR",
                          "OutsideMed"},
                         std::move(rows));
}

// A patient's PhilHealth confinements in the year of the start date; the
// discharge date fourth.
CLAIMSDESK_READING_PROCEDURE(Medic_GetPatientAccount)
{
    const auto window = shared::yearWindow(call.text(1), call.db.serverNow().date());
    const auto stays = shared::claimStays(call.db, shared::StayFilter::HospNum, call.text(0).trimmed(), window, false);
    std::vector<db::Row> rows;
    for (const auto &s : stays)
        rows.push_back({s.idNum, s.hospNum, shared::dayText(s.admitted), shared::dayText(s.discharged), qint64(s.days),
                        s.diagnosis, money(s.room), money(s.drugs), money(s.others), money(s.orFee), money(s.outside)});
    return db::Recordset({"IDNum", "HospNum", "AdmDate", "DcrDate", "Period", "Diagnosis", "RoomAndBoard", "Drugs",
                          "Others", "OR", "OutsideMed"},
                         std::move(rows));
}

// Matches of a member search: (name, member number). Mode "1" the member's
// last name, "2" a claim's admission number, any other a member number.
CLAIMSDESK_READING_PROCEDURE(Medic_SearchMemberAccount)
{
    const QString search = call.text(0).trimmed();
    const QString mode = call.text(1).trimmed();
    db::Recordset rs;
    if (mode == u"1") {
        rs = call.db.query(QStringLiteral("SELECT LastName, FirstName, MiddleName, MemberNumber FROM Medicare.tbMedMember "
                                          "WHERE %1 ESCAPE '!' ORDER BY LastName, FirstName, MemberNumber")
                               .arg(call.db.sql().ciLike(QStringLiteral("LastName"), QStringLiteral("?"))),
                           {shared::startsWithPattern(search)});
    } else {
        // The member of a claim's Claim Form 1, or a member number as it
        // stands in the member list or on a claim.
        const QString numbers = mode == u"2"
                                    ? QStringLiteral("SELECT MemberNumber FROM Medicare.tbMedForm1 WHERE IDNum = ?")
                                    : QStringLiteral("SELECT MemberNumber FROM Medicare.tbMedMember WHERE MemberNumber = ? "
                                                     "UNION SELECT MemberNumber FROM Medicare.tbMedForm1 WHERE MemberNumber = ?");
        rs = call.db.query(QStringLiteral("SELECT m.LastName, m.FirstName, m.MiddleName, k.MemberNumber FROM (%1) k "
                                          "LEFT JOIN Medicare.tbMedMember m ON m.MemberNumber = k.MemberNumber "
                                          "WHERE COALESCE(k.MemberNumber, '') <> ''")
                               .arg(numbers),
                           mode == u"2" ? db::Params{search} : db::Params{search, search});
    }
    std::vector<db::Row> rows;
    QStringList seen;
    for (const auto &row : rs.rows()) {
        db::Recordset one(rs.columns(), {row});
        const QString number = one.text(QStringLiteral("MemberNumber"));
        if (seen.contains(number))
            continue;
        seen << number;
        rows.push_back({shared::personName(one.text(QStringLiteral("LastName")), one.text(QStringLiteral("FirstName")),
                                           one.text(QStringLiteral("MiddleName"))),
                        number});
    }
    return db::Recordset({"Name", "MemberNumber"}, std::move(rows));
}

// Matches of a patient search: (name, hospital number). Mode "1" last name,
// "2" an admission or visit number, any other a hospital number.
CLAIMSDESK_READING_PROCEDURE(Medic_SearchPatientAccount)
{
    const QString search = call.text(0).trimmed();
    const QString mode = call.text(1).trimmed();
    const QString base = QStringLiteral("SELECT m.LastName, m.FirstName, m.MiddleName, m.hospnum FROM Patient_Data.tbMaster m ");
    db::Recordset rs;
    if (mode == u"1")
        rs = call.db.query(base + QStringLiteral("WHERE %1 ESCAPE '!' ORDER BY m.LastName, m.FirstName")
                                      .arg(call.db.sql().ciLike(QStringLiteral("m.LastName"), QStringLiteral("?"))),
                           {shared::startsWithPattern(search)});
    else if (mode == u"2")
        rs = call.db.query(base + QStringLiteral("WHERE m.hospnum IN (SELECT HospNum FROM Patient_Data.tbPatient WHERE IDNum = ? "
                                                 "UNION SELECT HospNum FROM Patient_Data.tbOutPatient WHERE IDNum = ?)"),
                           {search, search});
    else
        rs = call.db.query(base + QStringLiteral("WHERE m.hospnum = ?"), {search});
    std::vector<db::Row> rows;
    for (const auto &row : rs.rows()) {
        db::Recordset one(rs.columns(), {row});
        rows.push_back({shared::personName(one.text(QStringLiteral("LastName")), one.text(QStringLiteral("FirstName")),
                                           one.text(QStringLiteral("MiddleName"))),
                        one.text(QStringLiteral("hospnum"))});
    }
    return db::Recordset({"Name", "HospNum"}, std::move(rows));
}

// The patient's earlier PhilHealth confinements in the year of the claim's
// admission, the claim itself and later ones left out: what the patient has
// used of the yearly allowance before this claim. Called with the member
// flag the rows start with the hospital number (eight columns); without it
// they start with the claim key (seven columns).
CLAIMSDESK_READING_PROCEDURE(Medic_GetBenefitsList)
{
    const QString hospNum = call.text(0).trimmed();
    const QString idNum = call.text(1).trimmed();
    QDate admitted;
    {
        const db::Recordset rs = call.db.query(
            QStringLiteral("SELECT AdmDate FROM Patient_Data.tbPatient WHERE IDNum = ? UNION ALL "
                           "SELECT AdmDate FROM Patient_Data.tbOutPatient WHERE IDNum = ? UNION ALL "
                           "SELECT AdmDate FROM Medicare.tbMedPatient WHERE IDNum = ?"),
            {idNum, idNum, idNum});
        for (const auto &row : rs.rows()) {
            db::Recordset one(rs.columns(), {row});
            admitted = one.dateTime(QStringLiteral("AdmDate")).date();
            if (admitted.isValid())
                break;
        }
    }
    const QDate today = call.db.serverNow().date();
    const QDate ref = admitted.isValid() ? admitted : today;
    const shared::CountWindow window{QDate(ref.year(), 1, 1), QDate(ref.year(), 12, 31)};
    const bool withHospNum = call.argCount() >= 3;
    std::vector<db::Row> rows;
    for (const auto &s : shared::claimStays(call.db, shared::StayFilter::HospNum, hospNum, window, false)) {
        if (s.idNum == idNum || (admitted.isValid() && s.admitted > admitted))
            continue;
        db::Row r{s.idNum, confinementText(s), money(s.room), money(s.drugs), money(s.others), money(s.orFee),
                  qint64(s.days)};
        if (withHospNum)
            r.prepend(s.hospNum);
        rows.push_back(std::move(r));
    }
    if (withHospNum)
        return db::Recordset({"HospNum", "IDNum", "Confinement", "Room", "Drugs", "Others", "OR", "Days"}, std::move(rows));
    return db::Recordset({"IDNum", "Confinement", "Room", "Drugs", "Others", "OR", "Days"}, std::move(rows));
}

// The patient's earlier computed out-patient visits that count against
// this visit: those of its calendar year and those at most 90 days before
// it, the visit itself and later ones left out; with the kind of each
// visit. Eight columns.
CLAIMSDESK_READING_PROCEDURE(Medic_GetBenefitsListOP)
{
    const QString hospNum = call.text(0).trimmed();
    const QString idNum = call.text(1).trimmed();
    const QDate visited =
        call.db.scalar(QStringLiteral("SELECT AdmDate FROM Patient_Data.tbOutPatient WHERE IDNum = ?"), {idNum})
            .toDateTime()
            .date();
    const QDate ref = visited.isValid() ? visited : call.db.serverNow().date();
    const shared::CountWindow window{std::min(QDate(ref.year(), 1, 1), ref.addDays(-90)), QDate(ref.year(), 12, 31)};
    QHash<QString, QString> kinds;
    const db::Recordset visits = call.db.query(
        QStringLiteral("SELECT IDNum, COALESCE(ishemodialysis, 0) AS Hemo, COALESCE(IsChemo, 0) AS Chemo, "
                       "COALESCE(IsRadiotherapy, 0) AS Radio, COALESCE(ERNum, '') AS ERNum "
                       "FROM Patient_Data.tbOutPatient WHERE HospNum = ?"),
        {hospNum});
    for (const auto &row : visits.rows()) {
        const db::Recordset one(visits.columns(), {row});
        const QString kind = one.flag(QStringLiteral("Hemo"))    ? QStringLiteral("HEMODIALYSIS")
                             : one.flag(QStringLiteral("Chemo")) ? QStringLiteral("CHEMOTHERAPY")
                             : one.flag(QStringLiteral("Radio")) ? QStringLiteral("RADIOTHERAPY")
                             : !one.text(QStringLiteral("ERNum")).trimmed().isEmpty() ? QStringLiteral("ER")
                                                                                       : QStringLiteral("OPD");
        kinds.insert(one.text(QStringLiteral("IDNum")), kind);
    }
    std::vector<db::Row> rows;
    for (const auto &s : shared::claimStays(call.db, shared::StayFilter::HospNum, hospNum, window, false)) {
        if (!s.visit || s.idNum == idNum || s.admitted > ref)
            continue;
        if (num::compareToCentavo(s.room + s.drugs + s.others + s.orFee, num::Currency()) == 0)
            continue; // not computed, or nothing paid
        rows.push_back({s.idNum, confinementText(s), money(s.room), money(s.drugs), money(s.others), money(s.orFee),
                        qint64(s.days), kinds.value(s.idNum, QStringLiteral("OPD"))});
    }
    return db::Recordset({"IDNum", "Confinement", "Room", "Drugs", "Others", "OR", "Days", "Type"}, std::move(rows));
}

// This year's PhilHealth confinements of the member's other dependents: the
// claims filed under the member number for other patients.
CLAIMSDESK_READING_PROCEDURE(Medic_GetOtherBenefitsList)
{
    const QString member = call.text(0).trimmed();
    const QString hospNum = call.text(1).trimmed();
    const QDate today = call.db.serverNow().date();
    const shared::CountWindow window{QDate(today.year(), 1, 1), QDate(today.year(), 12, 31)};
    std::vector<db::Row> rows;
    if (!member.isEmpty()) {
        for (const auto &s : shared::claimStays(call.db, shared::StayFilter::MemberNumber, member, window, false)) {
            if (s.hospNum == hospNum)
                continue;
            rows.push_back({s.hospNum, s.idNum, confinementText(s), money(s.room), money(s.drugs), money(s.others),
                            money(s.orFee), qint64(s.days)});
        }
    }
    return db::Recordset({"HospNum", "IDNum", "Confinement", "Room", "Drugs", "Others", "OR", "Days"}, std::move(rows));
}

// The member's confinements in other hospitals, as entered with Claim Form 1
// of the claim's member.
CLAIMSDESK_READING_PROCEDURE(Medic_ConfinementinOtherHospital)
{
    return call.db.query(
        QStringLiteral("SELECT o.MemberNumber, o.ConfinementPeriod, o.HospitalName, o.RoomAndBoard, o.Drugs, o.Others, "
                       "o.ORFee FROM Medicare.tbPHICOtherHospital o "
                       "JOIN Medicare.tbMedForm1 f ON f.MemberNumber = o.MemberNumber "
                       "WHERE f.IDNum = ? AND COALESCE(o.MemberNumber, '') <> '' ORDER BY o.OrderNum"),
        {call.text(0).trimmed()});
}

// Claims with their patient, member, confinement and the insurer's total
// share (hospital and doctors), for the follow-up lists.
struct FollowUpClaim {
    QString idNum, patientName, memberNumber, confinement, memberType;
    double claims = 0.0;
    QDate discharged, returned, transmitted, refiled;
};

std::vector<FollowUpClaim> followUpClaims(db::Database &db, const QString &condition)
{
    const db::Recordset rs = db.query(
        QStringLiteral(
            "SELECT p.IDNum, p.MemberType, p.RTHDate, p.TransDate, p.RefiledDate, "
            "COALESCE(a.AdmDate, o.AdmDate, p.AdmDate) AS AdmDate, "
            "COALESCE(a.DcrDate, o.DcrDate, p.dcrdate) AS DcrDate, f.MemberNumber, "
            "m.LastName, m.FirstName, m.MiddleName, "
            "COALESCE(c.MedRoomBoard, 0) + COALESCE(c.MedDrug, 0) + COALESCE(c.MedOthers, 0) + COALESCE(c.MedOR, 0) "
            "+ COALESCE((SELECT SUM(d.MedicarePF) FROM Medicare.tbMedDoctors d WHERE d.IDNum = p.IDNum), 0) AS Claims "
            "FROM Medicare.tbMedPatient p "
            "LEFT JOIN Patient_Data.tbPatient a ON a.IDNum = p.IDNum "
            "LEFT JOIN Patient_Data.tbOutPatient o ON o.IDNum = p.IDNum "
            "LEFT JOIN Medicare.tbMedForm1 f ON f.IDNum = p.IDNum "
            "LEFT JOIN Patient_Data.tbMaster m ON m.hospnum = COALESCE(a.HospNum, o.HospNum, p.HospNum) "
            "LEFT JOIN Medicare.tbMedActual c ON c.IDNum = p.IDNum "
            "WHERE %1")
            .arg(condition));
    std::vector<FollowUpClaim> out;
    for (const auto &row : rs.rows()) {
        db::Recordset one(rs.columns(), {row});
        FollowUpClaim c;
        c.idNum = one.text(QStringLiteral("IDNum"));
        c.memberType = one.text(QStringLiteral("MemberType")).trimmed();
        c.patientName = shared::personName(one.text(QStringLiteral("LastName")), one.text(QStringLiteral("FirstName")),
                                           one.text(QStringLiteral("MiddleName")));
        c.memberNumber = one.text(QStringLiteral("MemberNumber"));
        c.discharged = one.dateTime(QStringLiteral("DcrDate")).date();
        c.confinement = shared::dayText(one.dateTime(QStringLiteral("AdmDate")).date()) + QStringLiteral(" - ")
                        + shared::dayText(c.discharged);
        c.claims = one.number(QStringLiteral("Claims"));
        c.returned = one.dateTime(QStringLiteral("RTHDate")).date();
        c.transmitted = one.dateTime(QStringLiteral("TransDate")).date();
        c.refiled = one.dateTime(QStringLiteral("RefiledDate")).date();
        out.push_back(std::move(c));
    }
    return out;
}

db::Recordset followUpList(std::vector<std::pair<FollowUpClaim, int>> rows)
{
    std::stable_sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.second < b.second; });
    std::vector<db::Row> out;
    for (const auto &[c, days] : rows)
        out.push_back({c.idNum, c.patientName, c.memberNumber, c.confinement, c.claims, qint64(days)});
    return db::Recordset({"IDNum", "PatientName", "MemberNumber", "ConfinementDate", "Claims", "Days"}, std::move(out));
}

// Claims returned to the hospital that can still be refiled: a returned
// claim must be refiled within 60 days of the return notice. Days is what
// is left of that period; the closest deadline first.
CLAIMSDESK_READING_PROCEDURE(Medic_CheckRTHClaims)
{
    const QDate today = call.db.serverNow().date();
    std::vector<std::pair<FollowUpClaim, int>> rows;
    for (auto &c : followUpClaims(call.db, QStringLiteral("COALESCE(p.isTagRTH, 0) = 1 AND p.RTHDate IS NOT NULL "
                                                          "AND p.RefiledDate IS NULL AND COALESCE(p.TagRefiled, 0) = 0"))) {
        const int left = kRefilingDays - static_cast<int>(c.returned.daysTo(today));
        if (left >= 0)
            rows.emplace_back(std::move(c), left);
    }
    return followUpList(std::move(rows));
}

// Discharged claims not yet transmitted whose filing period (60 days from
// discharge) ends within 15 days. Optional: the membership type (its
// position in the list of types, as the claim header keeps it); empty for
// all types.
CLAIMSDESK_READING_PROCEDURE(Medic_CheckNearlyElapsedClaims)
{
    const QString type = call.text(0).trimmed();
    const QDate today = call.db.serverNow().date();
    std::vector<std::pair<FollowUpClaim, int>> rows;
    for (auto &c : followUpClaims(call.db, QStringLiteral("p.TransDate IS NULL"))) {
        if (!c.discharged.isValid() || (!type.isEmpty() && c.memberType != type))
            continue;
        const int left = kFilingDays - static_cast<int>(c.discharged.daysTo(today));
        if (left >= 0 && left <= kNearlyElapsedDays)
            rows.emplace_back(std::move(c), left);
    }
    return followUpList(std::move(rows));
}

// Discharged claims for the payment and petty cash searches: claim key,
// patient, confinement, by claim key, member number or the patient's last
// name, discharged in the range (both days whole). With the flag 0 only
// claims without a payment; with 1 every claim.
CLAIMSDESK_READING_PROCEDURE(Medic_ListPatients_ByDischarges)
{
    const QString search = call.text(0);
    const auto from = fmt::readDate(call.text(1));
    const auto to = fmt::readDate(call.text(2));
    const bool withoutPaymentOnly = call.integer(3, 1) == 0;
    QString sql = QStringLiteral(
        "SELECT p.IDNum, m.LastName, m.FirstName, m.MiddleName, COALESCE(a.AdmDate, o.AdmDate, p.AdmDate) AS AdmDate, "
        "COALESCE(a.DcrDate, o.DcrDate, p.dcrdate) AS DcrDate "
        "FROM Medicare.tbMedPatient p "
        "LEFT JOIN Patient_Data.tbPatient a ON a.IDNum = p.IDNum "
        "LEFT JOIN Patient_Data.tbOutPatient o ON o.IDNum = p.IDNum "
        "LEFT JOIN Medicare.tbMedForm1 f ON f.IDNum = p.IDNum "
        "LEFT JOIN Patient_Data.tbMaster m ON m.hospnum = COALESCE(a.HospNum, o.HospNum, p.HospNum) "
        "WHERE COALESCE(a.DcrDate, o.DcrDate, p.dcrdate) >= ? AND COALESCE(a.DcrDate, o.DcrDate, p.dcrdate) < ? "
        "AND (p.IDNum LIKE ? ESCAPE '!' OR f.MemberNumber LIKE ? ESCAPE '!' OR %1 ESCAPE '!')");
    sql = sql.arg(call.db.sql().ciLike(QStringLiteral("m.LastName"), QStringLiteral("?")));
    if (withoutPaymentOnly)
        sql += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM Medicare.tbMedPayment y WHERE y.IdNum = p.IDNum)");
    sql += QStringLiteral(" ORDER BY m.LastName, m.FirstName, p.IDNum");
    const QString pattern = shared::startsWithPattern(search.trimmed());
    const QDateTime start(from ? from->date() : QDate(1900, 1, 1), QTime(0, 0));
    const QDateTime end((to ? to->date() : QDate(9999, 12, 30)).addDays(1), QTime(0, 0));
    const db::Recordset rs = call.db.query(sql, {start, end, pattern, pattern, pattern});
    std::vector<db::Row> rows;
    for (const auto &row : rs.rows()) {
        db::Recordset one(rs.columns(), {row});
        rows.push_back({one.text(QStringLiteral("IDNum")),
                        shared::personName(one.text(QStringLiteral("LastName")), one.text(QStringLiteral("FirstName")),
                                           one.text(QStringLiteral("MiddleName"))),
                        shared::dayText(one.dateTime(QStringLiteral("AdmDate")).date()) + QStringLiteral(" - ")
                            + shared::dayText(one.dateTime(QStringLiteral("DcrDate")).date())});
    }
    return db::Recordset({"Number", "NameOfMember", "Confinement"}, std::move(rows));
}

// Admissions and visits for Claim Form 1. The mode is the kind of search
// ("1"-"3" any of name, hospital number or claim key; "4"-"6" claim key;
// "7"-"9" last name) times the patient type (in-patient, both, out-patient).
// At most 500 rows, the latest first.
CLAIMSDESK_READING_PROCEDURE(Medic_GetPatientList)
{
    const QString search = call.text(0).trimmed();
    const int mode = static_cast<int>(call.integer(1, 2));
    const int kind = (mode - 1) / 3; // 0 any, 1 claim key, 2 last name
    const int type = (mode - 1) % 3; // 0 in-patient, 1 both, 2 out-patient
    const QString pattern = shared::startsWithPattern(search);
    const QString lastName = call.db.sql().ciLike(QStringLiteral("m.LastName"), QStringLiteral("?")) + QStringLiteral(" ESCAPE '!'");
    QString cond;
    db::Params one;
    if (kind == 1) {
        cond = QStringLiteral("v.IDNum LIKE ? ESCAPE '!'");
        one = {pattern};
    } else if (kind == 2) {
        cond = lastName;
        one = {pattern};
    } else {
        cond = QStringLiteral("(v.IDNum LIKE ? ESCAPE '!' OR v.HospNum LIKE ? ESCAPE '!' OR %1)").arg(lastName);
        one = {pattern, pattern, pattern};
    }
    const QString select = QStringLiteral(
        "SELECT v.HospNum, m.LastName, m.FirstName, m.MiddleName, v.IDNum, v.AdmDate, v.DcrDate, v.AccountNum "
        "FROM %1 v LEFT JOIN Patient_Data.tbMaster m ON m.hospnum = v.HospNum WHERE ") + cond;
    QString sql;
    db::Params params;
    if (type != 2) {
        sql = select.arg(QStringLiteral("Patient_Data.tbPatient"));
        params.insert(params.end(), one.begin(), one.end());
    }
    if (type != 0) {
        if (!sql.isEmpty())
            sql += QStringLiteral(" UNION ALL ");
        sql += select.arg(QStringLiteral("Patient_Data.tbOutPatient"));
        params.insert(params.end(), one.begin(), one.end());
    }
    sql += QStringLiteral(" ORDER BY AdmDate DESC") + call.db.sql().limit(500);
    const db::Recordset rs = call.db.query(sql, params);
    std::vector<db::Row> rows;
    for (const auto &row : rs.rows()) {
        db::Recordset r(rs.columns(), {row});
        rows.push_back({r.text(QStringLiteral("HospNum")),
                        shared::personName(r.text(QStringLiteral("LastName")), r.text(QStringLiteral("FirstName")),
                                           r.text(QStringLiteral("MiddleName"))),
                        r.text(QStringLiteral("IDNum")), shared::dayText(r.dateTime(QStringLiteral("AdmDate")).date()),
                        shared::dayText(r.dateTime(QStringLiteral("DcrDate")).date()), r.text(QStringLiteral("AccountNum")),
                        r.text(QStringLiteral("HospNum"))});
    }
    return db::Recordset({"Hospnum", "PatientName", "IDNum", "AdmDate", "DcrDate", "AccountNum", "Key"}, std::move(rows));
}

} // namespace
