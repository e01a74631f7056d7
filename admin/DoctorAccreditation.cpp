/*
 * Loads a doctor's accreditation data, checks what the clerk typed and saves the fields that
 * differ, with a log row. loadDoctor() keeps the data as it was read, and changes() compares the
 * form with that copy to decide which columns save() updates. The caller also holds a RecordMark,
 * noted before the doctor is loaded, by which save() finds out whether the row was changed in the
 * meantime.
 */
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
    // A missing or unreadable date becomes noDate(), which refusal() rejects, so the clerk has to
    // choose a real day before saving.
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
    d.validFromText = rs.text(QStringLiteral("PHICValidFrom"));
    d.validToText = rs.text(QStringLiteral("PHICValidTo"));
    d.validFrom = dayOf(d.validFromText);
    d.validTo = dayOf(d.validToText);
    return d;
}

std::optional<QString> refusal(const QString &accreditationNo, const QDate &from, const QDate &to)
{
    // Only the length is checked, after trimming: 12, 13 or 14 characters pass, whether digits or
    // not.
    const qsizetype length = accreditationNo.trimmed().size();
    if (length < 12 || length > 14)
        return kInvalidNumber;
    // isValid() catches a null date; noDate() is a valid calendar day and needs its own test.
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
    // arg() with several strings fills the places in one pass, so a percent sign in a code or
    // number is not taken for another place.
    return QStringLiteral("Dr. %1; Validation Date %2 - %3; AccrNo. %4")
        .arg(code, storedDate(from), storedDate(to), accreditationNo);
}

Changes changes(const Doctor &loaded, const QString &accreditationNo, const QDate &from, const QDate &to)
{
    Changes c;
    // Both sides are trimmed, so blanks around the number alone do not count as a change.
    if (accreditationNo.trimmed() != loaded.accreditationNo.trimmed())
        c.accreditationNo = accreditationNo.trimmed();
    if (from != loaded.validFrom)
        c.validFrom = storedDate(from);
    if (to != loaded.validTo)
        c.validTo = storedDate(to);
    return c;
}

RecordPart doctorPart(const QString &code)
{
    // These are the table's own column names; loadDoctor() reads the number and the end day as
    // PHICNum and PHICValidTo from its procedure.
    return {QStringLiteral("Build_File.tbcoDoctor"),
            {QStringLiteral("PhilHealthNum"), QStringLiteral("PHICValidFrom"), QStringLiteral("PHICExpireDate")},
            QStringLiteral("DoctorID = ?"),
            {code.trimmed()}};
}

bool save(db::Database &db, RecordMark &mark, const Doctor &loaded, const QString &accreditationNo, const QDate &from,
          const QDate &to, const QString &employeeCode)
{
    if (const auto why = refusal(accreditationNo, from, to))
        throw db::DbError(*why);
    const Changes changed = changes(loaded, accreditationNo, from, to);
    const QString doctor = loaded.code.trimmed();
    QStringList columns;
    db::Params values;
    // Column and value are added in step, so the nth question mark meets the nth value. The column
    // names are fixed here and the clerk's input goes in as parameters only.
    for (const auto &[column, value] : {std::pair{"PHICValidFrom", changed.validFrom},
                                       std::pair{"PHICExpireDate", changed.validTo},
                                       std::pair{"PhilHealthNum", changed.accreditationNo}}) {
        if (!value)
            continue;
        columns << QStringLiteral("%1 = ?").arg(QLatin1String(column));
        values.push_back(*value);
    }
    // Has to come last, since the WHERE clause holds the final question mark.
    values.push_back(doctor);
    return mark.save(db, [&] {
        // Tested inside mark.save(), so a change by another save is reported even when the clerk
        // changed nothing. It also keeps an UPDATE with an empty SET list from being sent.
        if (!changed.any())
            return false;
        db::Transaction t(db);
        // No updated row means that the doctor does not exist; throwing here keeps a log row from
        // being written for it.
        if (db.execute(QStringLiteral("UPDATE Build_File.tbcoDoctor SET %1 WHERE DoctorID = ?")
                           .arg(columns.join(QStringLiteral(", "))),
                       values) == 0)
            throw db::DbError(QStringLiteral("There is no doctor %1 in the build file").arg(doctor));
        // The remark gives the number and both days as they stand on the form, including those
        // that did not change.
        db.execute(QStringLiteral("INSERT INTO Medicare.tbmedLogs_BuildfileDoctors (UserID, Remarks, TransDate) "
                                  "VALUES (?, ?, %1)")
                       .arg(db.sql().now()),
                   {employeeCode, logRemarks(doctor, from, to, accreditationNo.trimmed())});
        t.commit();
        return true;
    });
}

} // namespace cd::accreditation
