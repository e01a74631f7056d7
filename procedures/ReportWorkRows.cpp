// The server procedures that claim form pages and logbooks run before they
// print: the extra data of a claim's Parts 3 and 4, the doctor rows of the
// Claim Signature Form, the user's logbook of a period.
#include "platform/db/DbError.h"
#include "platform/db/Procedures.h"
#include "platform/fmt/Format.h"
#include "procedures/SharedServicesSupport.h"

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

// (IdNum, UserID): the user's doctor rows of the claim for the Claim
// Signature Form, replacing the ones made before: each doctor of the claim
// under its role, numbered within the role in the order of the claim's
// doctor rows, with name, accreditation number and fees.
CLAIMSDESK_PROCEDURE(Medic_InsertDocDumpTable)
{
    db::Database &db = call.db;
    const QString idNum = call.text(0).trimmed();
    const QString user = call.text(1).trimmed();
    db.execute(QStringLiteral("DELETE FROM Medicare.Medic_DumpDoctors WHERE IDNum = ? AND UserID = ?"), {idNum, user});
    const db::Recordset rs = db.query(
        QStringLiteral("SELECT d.DocType, d.DocCode, d.actualPF, d.MedicarePF, t.LastName, t.FirstName, t.MiddleName, "
                       "t.PhilHealthNum FROM Medicare.tbMedDoctors d "
                       "LEFT JOIN Build_File.tbcoDoctor t ON t.DoctorID = d.DocCode "
                       "WHERE d.IDNum = ? ORDER BY d.DocType, d.doccount, d.DocCode"),
        {idNum});
    db::Statement insert = db.prepare(
        QStringLiteral("INSERT INTO Medicare.Medic_DumpDoctors (IDNum, UserID, DocType, Position, DocCode, DoctorName, "
                       "PHICNumber, ActualPF, MedicarePF) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    QString role;
    int position = 0;
    for (const auto &row : rs.rows()) {
        db::Recordset d(rs.columns(), {row});
        const QString type = d.text(QStringLiteral("DocType")).trimmed().toUpper();
        position = type == role ? position + 1 : 1;
        role = type;
        insert.execute({idNum, user, type, position, d.text(QStringLiteral("DocCode")).trimmed(),
                        shared::personName(d.text(QStringLiteral("LastName")), d.text(QStringLiteral("FirstName")),
                                           d.text(QStringLiteral("MiddleName"))),
                        d.text(QStringLiteral("PhilHealthNum")).trimmed(),
                        QVariant::fromValue(d.money(QStringLiteral("actualPF"))),
                        QVariant::fromValue(d.money(QStringLiteral("MedicarePF")))});
    }
    return {};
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
