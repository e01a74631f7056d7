// The server procedures that claim form pages and logbooks run before they
// print: the extra data of a claim's Parts 3 and 4, the doctor rows of the
// Claim Signature Form and their roles, the user's logbook of a period.
#include "platform/components/DoctorRoles.h"
#include "platform/db/DbError.h"
#include "platform/db/Dialect.h"
#include "platform/db/Procedures.h"
#include "platform/fmt/Format.h"
#include "procedures/SharedServicesSupport.h"

#include <algorithm>
#include <climits>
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

// A doctor's place in the claim's doctor order, from the role tag the claim
// gives it: by number, then by role as the claim forms list the doctors of a
// number (physician, surgeon, cardiologist, anesthesiologist: "P", "S", "C",
// "A", then "P2" ...), as the doctors' order numbers run (1 "P", 2 "S",
// 3 "A", 4 "P2" ...). A doctor whose tag names no role comes after those
// whose tag names one.
std::pair<int, int> placeOfRole(const QString &type)
{
    const auto tag = doctors::readRoleTag(type);
    return tag ? std::pair{tag->number, static_cast<int>(tag->role)} : std::pair{INT_MAX, INT_MAX};
}

// A doctor's role as the Claim Signature Form prints it: the claim's first
// physician is its attending physician; the others by the role the claim
// forms give their tag, a tag of no role a physician's.
QString signatureFormRole(const QString &type)
{
    const auto tag = doctors::readRoleTag(type);
    if (tag && tag->role == doctors::Role::Physician && tag->number == 1)
        return QStringLiteral("Attending physician");
    return doctors::roleName(doctors::roleOfTag(type));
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
    const db::Recordset rs = db.query(
        QStringLiteral("SELECT d.DocType, d.DocCode, d.DocOrder, d.doccount, d.actualPF, d.MedicarePF, t.LastName, "
                       "t.FirstName, t.MiddleName, t.PhilHealthNum FROM Medicare.tbMedDoctors d "
                       "LEFT JOIN Build_File.tbcoDoctor t ON t.DoctorID = d.DocCode "
                       "WHERE d.IDNum = ? AND %1 <> 0")
            .arg(db::centavos(QStringLiteral("COALESCE(d.actualPF, 0)"))),
        {idNum});
    struct Doctor {
        std::pair<int, int> place;
        qint64 order;  // the order number the clerk gave, else none
        qint64 row;    // the doctor's row on the claim
        QString code;
        db::Recordset values;
    };
    std::vector<Doctor> doctors;
    for (const auto &row : rs.rows()) {
        db::Recordset d(rs.columns(), {row});
        const auto rowNumber = fmt::readNumber(d.text(QStringLiteral("doccount")).trimmed());
        doctors.push_back({placeOfRole(d.text(QStringLiteral("DocType")).trimmed().toUpper()),
                           d.isNull(QStringLiteral("DocOrder")) ? LLONG_MAX : d.integer(QStringLiteral("DocOrder")),
                           rowNumber ? qint64(*rowNumber) : LLONG_MAX, d.text(QStringLiteral("DocCode")).trimmed(), d});
    }
    std::sort(doctors.begin(), doctors.end(), [](const Doctor &a, const Doctor &b) {
        return std::tie(a.place, a.order, a.row, a.code) < std::tie(b.place, b.order, b.row, b.code);
    });
    db::Statement insert = db.prepare(
        QStringLiteral("INSERT INTO Medicare.Medic_DumpDoctors (IDNum, UserID, DocType, Position, DocCode, DoctorName, "
                       "PHICNumber, ActualPF, MedicarePF) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    int position = 0;
    for (const Doctor &doctor : doctors) {
        const db::Recordset &d = doctor.values;
        insert.execute({idNum, user, d.text(QStringLiteral("DocType")).trimmed().toUpper(), ++position, doctor.code,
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
        rows.push_back({type, signatureFormRole(type), d.text(QStringLiteral("DoctorName")),
                        d.text(QStringLiteral("PHICNumber")), QVariant::fromValue(d.money(QStringLiteral("ActualPF"))),
                        QVariant::fromValue(d.money(QStringLiteral("MedicarePF")))});
    }
    return db::Recordset({QStringLiteral("DocType"), QStringLiteral("Role"), QStringLiteral("DoctorName"),
                          QStringLiteral("PHICNumber"), QStringLiteral("ActualPF"), QStringLiteral("MedicarePF")},
                         std::move(rows));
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
