#include "admin/DoctorAccreditation.h"

#include "platform/db/DbError.h"
#include "platform/fmt/Format.h"

namespace cd::accreditation {

db::Recordset loadDoctors(db::Database &db, const QString &search, const QString &criterion)
{
    return db.call(QStringLiteral("Medicare..Medic_LoadDoctors"), {search, criterion});
}

namespace {

QDate dayOf(const QString &stored)
{
    const auto day = fmt::readDate(stored.trimmed());
    return day ? day->date() : noDate();
}

} // namespace

std::optional<Doctor> loadDoctor(db::Database &db, const QString &code)
{
    const db::Recordset rs = db.call(QStringLiteral("Medicare..Medic_LoadDoctorsInfo"), {code});
    if (rs.isEmpty())
        return std::nullopt;
    Doctor d;
    d.code = rs.text(QStringLiteral("code"));
    d.name = rs.text(QStringLiteral("DocName"));
    d.specialization = rs.text(QStringLiteral("Specialization"));
    d.accreditationNo = rs.text(QStringLiteral("PHICNum"));
    d.validFrom = dayOf(rs.text(QStringLiteral("PHICValidFrom")));
    d.validTo = dayOf(rs.text(QStringLiteral("PHICValidTo")));
    return d;
}

std::optional<QString> refusal(const QString &accreditationNo, const QDate &from, const QDate &to)
{
    const qsizetype length = accreditationNo.trimmed().size();
    if (length < 12 || length > 14)
        return kInvalidNumber;
    if (!from.isValid() || !to.isValid() || from == noDate() || to == noDate())
        return kInvalidDate;
    return std::nullopt;
}

QString storedDate(const QDate &day)
{
    return fmt::generalDate(day);
}

QString logRemarks(const QString &code, const QDate &from, const QDate &to, const QString &accreditationNo)
{
    return QStringLiteral("Dr. %1; Validation Date %2 - %3; AccrNo. %4")
        .arg(code, storedDate(from), storedDate(to), accreditationNo);
}

void save(db::Database &db, const QString &code, const QString &accreditationNo, const QDate &from, const QDate &to,
          const QString &employeeCode)
{
    if (const auto why = refusal(accreditationNo, from, to))
        throw db::DbError(*why);
    const QString doctor = code.trimmed();
    const QString number = accreditationNo.trimmed();
    db::Transaction t(db);
    if (db.execute(QStringLiteral("UPDATE Build_File.tbcoDoctor SET PHICValidFrom = ?, PHICExpireDate = ?, "
                                  "PhilHealthNum = ? WHERE DoctorID = ?"),
                   {storedDate(from), storedDate(to), number, doctor}) == 0)
        throw db::DbError(QStringLiteral("There is no doctor %1 in the build file").arg(doctor));
    db.execute(QStringLiteral("INSERT INTO Medicare.tbmedLogs_BuildfileDoctors (UserID, Remarks, TransDate) "
                              "VALUES (?, ?, %1)")
                   .arg(db.sql().now()),
               {employeeCode, logRemarks(doctor, from, to, number)});
    t.commit();
}

} // namespace cd::accreditation
