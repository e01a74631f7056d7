// The server procedures that claim form pages and logbooks run before they
// print: the extra data of a claim's Parts 3 and 4, the claim's doctors as
// the forms that list them print them (in the claim's doctor order, each
// with the role its tag names), the doctor rows of the Claim Signature Form,
// the user's logbook of a period.
#include "platform/components/DoctorRoles.h"
#include "platform/components/DoctorRows.h"
#include "platform/db/DbError.h"
#include "platform/db/Procedures.h"
#include "platform/fmt/Format.h"
#include "procedures/SharedServicesSupport.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <tuple>
#include <vector>

using namespace cd;

// (IdNum): the extra data some sites print on a claim's Parts 3 and 4:
// Confinement (the period, "mm/dd/yyyy - mm/dd/yyyy", the admission date
// alone while the patient is confined), AccountNumber (the patient's
// account), AdmDate and DCRDate (date and time). No row for an unknown claim.
CLAIMSDESK_READING_PROCEDURE(MedicRep_AddInfo_Part34)
{
    const QString idNum = call.text(0).trimmed();
    const db::Recordset rs =
        call.db.query(QStringLiteral("SELECT AccountNum, AdmDate, DcrDate FROM %1 a WHERE a.IDNum = ?")
                          .arg(shared::confinementSource(idNum)),
                      {idNum});
    if (rs.isEmpty())
        return {};
    const QDateTime admitted = rs.dateTime(QStringLiteral("AdmDate"));
    const QDateTime discharged = rs.dateTime(QStringLiteral("DcrDate"));
    QString confinement = shared::dayText(admitted.date());
    if (discharged.isValid())
        confinement += QStringLiteral(" - ") + shared::dayText(discharged.date());
    const QString account = rs.text(QStringLiteral("AccountNum")).trimmed();
    return db::Recordset({QStringLiteral("Confinement"), QStringLiteral("AccountNumber"), QStringLiteral("AdmDate"),
                          QStringLiteral("DCRDate")},
                         {db::Row{confinement, account.isEmpty() ? QVariant() : QVariant(account),
                                  admitted.isValid() ? QVariant(admitted) : QVariant(),
                                  discharged.isValid() ? QVariant(discharged) : QVariant()}});
}

namespace {

// A doctor of the claim's computation, with its role tag as the forms read
// it (trimmed, in capitals).
struct ClaimDoctor {
    QString type;
    QString code;
    db::Recordset values; // its row: the fees, the name and numbers of the doctor
};

// The doctors of the claim's computation (those with a fee, or all) in the
// claim's doctor order: by their tags' places, then the order number the
// clerk gave, then their rows on the claim.
std::vector<ClaimDoctor> claimDoctors(db::Database &db, const QString &idNum, bool withFeeOnly)
{
    const db::Recordset rs = db.query(
        QStringLiteral("SELECT d.DocType, d.DocCode, d.DocOrder, d.doccount, d.actualPF, d.MedicarePF, t.LastName, "
                       "t.FirstName, t.MiddleName, t.PhilHealthNum FROM Medicare.tbMedDoctors d "
                       "LEFT JOIN Build_File.tbcoDoctor t ON t.DoctorID = %1 WHERE d.IDNum = ?")
                .arg(doctors::codeOf(QStringLiteral("d.DocCode"))) +
            (withFeeOnly ? QStringLiteral(" AND ") + doctors::hasFeeCondition(QStringLiteral("d.actualPF")) : QString()),
        {idNum});
    struct Sorted {
        std::pair<int, int> place;
        qint64 order; // the order number the clerk gave, else none
        qint64 row;   // the doctor's row on the claim
        ClaimDoctor doctor;
    };
    std::vector<Sorted> sorted;
    for (const auto &row : rs.rows()) {
        db::Recordset d(rs.columns(), {row});
        const QString type = d.text(QStringLiteral("DocType")).trimmed().toUpper();
        const auto rowNumber = fmt::readNumber(d.text(QStringLiteral("doccount")).trimmed());
        sorted.push_back({doctors::placeOfTag(type),
                          d.isNull(QStringLiteral("DocOrder")) ? LLONG_MAX : d.integer(QStringLiteral("DocOrder")),
                          rowNumber ? qint64(*rowNumber) : LLONG_MAX,
                          {type, d.text(QStringLiteral("DocCode")).trimmed(), d}});
    }
    std::sort(sorted.begin(), sorted.end(), [](const Sorted &a, const Sorted &b) {
        return std::tie(a.place, a.order, a.row, a.doctor.code) < std::tie(b.place, b.order, b.row, b.doctor.code);
    });
    std::vector<ClaimDoctor> result;
    for (Sorted &s : sorted)
        result.push_back(std::move(s.doctor));
    return result;
}

// The rows a list of doctors prints: each doctor's tag, the role the list
// names it by, code, fees, name and accreditation number.
db::Recordset listedDoctors(const std::vector<ClaimDoctor> &doctors)
{
    std::vector<db::Row> rows;
    for (const ClaimDoctor &d : doctors) {
        const db::Recordset &v = d.values;
        rows.push_back({d.type, doctors::listedRoleName(d.type), d.code, v.value(QStringLiteral("actualPF")),
                        v.value(QStringLiteral("MedicarePF")), v.text(QStringLiteral("LastName")),
                        v.text(QStringLiteral("FirstName")), v.text(QStringLiteral("PhilHealthNum"))});
    }
    return db::Recordset({QStringLiteral("DocType"), QStringLiteral("Role"), QStringLiteral("DocCode"),
                          QStringLiteral("actualPF"), QStringLiteral("MedicarePF"), QStringLiteral("LastName"),
                          QStringLiteral("FirstName"), QStringLiteral("PhilHealthNum")},
                         std::move(rows));
}

} // namespace

// (IdNum, UserID): the user's doctor rows of the claim for the Claim
// Signature Form, replacing the ones made before: each doctor of the claim
// with a fee (the ones its pages are counted by), numbered from 1 in the
// claim's doctor order whatever their roles, so that the pages' positions
// 1-3, 4-6, ... print them three a page. With name, accreditation number,
// role tag and fees.
CLAIMSDESK_PROCEDURE(Medic_InsertDocDumpTable)
{
    db::Database &db = call.db;
    const QString idNum = call.text(0).trimmed();
    const QString user = call.text(1).trimmed();
    db.execute(QStringLiteral("DELETE FROM Medicare.Medic_DumpDoctors WHERE IDNum = ? AND UserID = ?"), {idNum, user});
    db::Statement insert = db.prepare(
        QStringLiteral("INSERT INTO Medicare.Medic_DumpDoctors (IDNum, UserID, DocType, Position, DocCode, DoctorName, "
                       "PHICNumber, ActualPF, MedicarePF) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    int position = 0;
    for (const ClaimDoctor &doctor : claimDoctors(db, idNum, true)) {
        const db::Recordset &d = doctor.values;
        insert.execute({idNum, user, doctor.type, ++position, doctor.code,
                        shared::personName(d.text(QStringLiteral("LastName")), d.text(QStringLiteral("FirstName")),
                                           d.text(QStringLiteral("MiddleName"))),
                        d.text(QStringLiteral("PhilHealthNum")).trimmed(),
                        QVariant::fromValue(d.money(QStringLiteral("actualPF"))),
                        QVariant::fromValue(d.money(QStringLiteral("MedicarePF")))});
    }
    return {};
}

// (IdNum, UserID, position, position, position): the user's doctor rows of
// the claim at the three positions of a Claim Signature Form page, in their
// order, each with its Role as the form prints it.
CLAIMSDESK_READING_PROCEDURE(MedicRep_SignatureFormDoctors)
{
    const db::Recordset rs = call.db.query(
        QStringLiteral("SELECT DocType, DoctorName, PHICNumber, ActualPF, MedicarePF FROM Medicare.Medic_DumpDoctors "
                       "WHERE IDNum = ? AND UserID = ? AND Position IN (?, ?, ?) ORDER BY Position"),
        {call.text(0).trimmed(), call.text(1).trimmed(), call.integer(2), call.integer(3), call.integer(4)});
    std::vector<db::Row> rows;
    for (const db::Row &row : rs.rows()) {
        const db::Recordset d(rs.columns(), {row});
        const QString type = d.text(QStringLiteral("DocType"));
        rows.push_back({type, doctors::listedRoleName(type), d.text(QStringLiteral("DoctorName")),
                        d.text(QStringLiteral("PHICNumber")), QVariant::fromValue(d.money(QStringLiteral("ActualPF"))),
                        QVariant::fromValue(d.money(QStringLiteral("MedicarePF")))});
    }
    return db::Recordset({QStringLiteral("DocType"), QStringLiteral("Role"), QStringLiteral("DoctorName"),
                          QStringLiteral("PHICNumber"), QStringLiteral("ActualPF"), QStringLiteral("MedicarePF")},
                         std::move(rows));
}

// (IdNum, doctor code or ""): every doctor of the claim's computation, or
// the one of the code, in the claim's doctor order, each with the Role a
// list of the claim's doctors prints. The rows of DocType, Role, DocCode,
// actualPF, MedicarePF, LastName, FirstName, PhilHealthNum.
CLAIMSDESK_READING_PROCEDURE(MedicRep_ClaimDoctors)
{
    const QString code = call.text(1).trimmed();
    std::vector<ClaimDoctor> all = claimDoctors(call.db, call.text(0).trimmed(), false);
    if (!code.isEmpty())
        std::erase_if(all, [&code](const ClaimDoctor &d) { return d.code != code; });
    return listedDoctors(all);
}

// (IdNum, physician's number, surgeon's number, anesthesiologist's number):
// the doctors with a fee on one page of the claim's All Case Rates Parts III
// and IV: the physician, the cardiologist, the surgeon and the
// anesthesiologist of the numbers given, each counted in its role from 1 in
// the claim's doctor order (a doctor whose tag names no role counted with
// the physicians); the cardiologist is the one of the physician's number.
// No number given (a print of the pages at once, as the computation window
// prints them): every doctor with a fee, by number, then by role. In the
// order the claim forms list a number's doctors, as MedicRep_ClaimDoctors
// gives them. A number that is not a whole number above 0 chooses none.
CLAIMSDESK_READING_PROCEDURE(MedicRep_AcrPageDoctors)
{
    const bool every = call.text(1).trimmed().isEmpty() && call.text(2).trimmed().isEmpty() &&
                       call.text(3).trimmed().isEmpty();
    const auto number = [&call](int i) {
        const auto read = fmt::readNumber(call.text(i).trimmed());
        return read && *read >= 1 && *read == std::floor(*read) ? int(*read) : 0;
    };
    const int wanted[] = {number(1), number(2), number(1), number(3)}; // by doctors::Role
    int counted[4] = {};
    std::vector<std::pair<std::pair<int, int>, ClaimDoctor>> page; // (number in its role, role)
    for (ClaimDoctor &d : claimDoctors(call.db, call.text(0).trimmed(), true)) {
        const int role = static_cast<int>(doctors::roleOfTag(d.type));
        const int n = ++counted[role];
        if (every || n == wanted[role])
            page.push_back({{n, role}, std::move(d)});
    }
    std::stable_sort(page.begin(), page.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<ClaimDoctor> doctors;
    for (auto &[place, d] : page)
        doctors.push_back(std::move(d));
    return listedDoctors(doctors);
}

// (IdNum, UserID): the user's work rows of the claim's doctors (the ones a
// computation window writes before its tentative Parts III and IV) in the
// order of its grid, with the Role a list of the claim's doctors prints, as
// MedicRep_ClaimDoctors gives them.
CLAIMSDESK_READING_PROCEDURE(MedicRep_WorkDoctors)
{
    const db::Recordset rs = call.db.query(
        QStringLiteral("SELECT d.DocType, d.DocCode, d.actualPF, d.MedicarePF, t.LastName, t.FirstName, "
                       "t.PhilHealthNum FROM Medicare.Medic_DumpActualDoctor d "
                       "LEFT JOIN Build_File.tbcoDoctor t ON t.DoctorID = %1 "
                       "WHERE d.IDNum = ? AND d.UserID = ? ORDER BY d.OrderNum")
            .arg(doctors::codeOf(QStringLiteral("d.DocCode"))),
        {call.text(0).trimmed(), call.text(1).trimmed()});
    std::vector<ClaimDoctor> doctors;
    for (const auto &row : rs.rows()) {
        db::Recordset d(rs.columns(), {row});
        doctors.push_back({d.text(QStringLiteral("DocType")).trimmed().toUpper(), d.text(QStringLiteral("DocCode")).trimmed(), d});
    }
    return listedDoctors(doctors);
}

// (start date, end date, employee code): the user's logbook of the period,
// replacing the one made before: every claim discharged from the first day
// to the end of the last, in the order of discharge, numbered from 1. Dates
// that do not read fail.
CLAIMSDESK_PROCEDURE(MedicRep_LogBook)
{
    db::Database &db = call.db;
    const auto from = fmt::readDate(call.text(0).trimmed());
    const auto to = fmt::readDate(call.text(1).trimmed());
    if (!from || !to)
        throw db::DbError(QStringLiteral("MedicRep_LogBook: the period \"%1\" to \"%2\" is not two dates.")
                              .arg(call.text(0), call.text(1)));
    const QString user = call.text(2).trimmed();
    db.execute(QStringLiteral("DELETE FROM Medicare.Medic_LogBook WHERE UserID = ?"), {user});
    const db::Recordset rs = db.query(
        QStringLiteral("SELECT p.IDNum, p.HospNum, p.AdmDate, p.dcrdate, p.MemberType, m.LastName, m.FirstName, "
                       "m.MiddleName FROM Medicare.tbMedPatient p "
                       "LEFT JOIN Patient_Data.tbMaster m ON m.hospnum = p.HospNum "
                       "WHERE p.dcrdate >= ? AND p.dcrdate <= ? ORDER BY p.dcrdate, p.IDNum"),
        {from->date(), fmt::rangeEndTime(to->date())});
    db::Statement insert = db.prepare(
        QStringLiteral("INSERT INTO Medicare.Medic_LogBook (UserID, EntryNumber, IDNum, HospNum, PatientName, AdmDate, "
                       "DcrDate, MemberType) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    int entry = 0;
    for (const auto &row : rs.rows()) {
        db::Recordset r(rs.columns(), {row});
        insert.execute({user, ++entry, r.text(QStringLiteral("IDNum")), r.text(QStringLiteral("HospNum")),
                        shared::personName(r.text(QStringLiteral("LastName")), r.text(QStringLiteral("FirstName")),
                                           r.text(QStringLiteral("MiddleName"))),
                        r.value(QStringLiteral("AdmDate")), r.value(QStringLiteral("dcrdate")),
                        r.text(QStringLiteral("MemberType")).trimmed()});
    }
    return {};
}
