/*
 * Keeps the service dates of a repeated treatment, one list per doctor, in
 * Medicare.tbMedicOutDischarges. A caller notes a mark with serviceDatesMark, then lists the dates
 * with storedServiceDates, and hands the same mark to saveServiceDates or deleteServiceDate, which
 * check it before they write. The save does not read the date texts itself, so
 * unreadableServiceDate has to pass them first. Both writes run in a ClaimUnit and end with the
 * mark's commit.
 */
#include "coding/DoctorServices.h"

#include "common/SaveTurns.h"
#include "platform/components/DoctorRows.h"
#include "platform/fmt/Format.h"
#include "platform/fmt/TypedDate.h"

#include <cmath>

namespace cd::coding {

// Row 0 of the grid is skipped and gridRows counts it: with gridRows 4, rows 1, 2 and 3 are read.
// Codes are compared exactly as codeAt gives them.
QStringList serviceDoctorCodes(const std::function<QString(int row)> &codeAt, int gridRows)
{
    QStringList codes;
    for (int r = 1; r <= kServiceGridRows && r < gridRows; ++r) {
        const QString code = codeAt(r);
        if (!code.isEmpty() && !codes.contains(code))
            codes << code;
    }
    return codes;
}

// No value means the doctor is not among the claim's computed doctors; an empty text means he is,
// but the name lookup returned no row. Callers must keep the two apart.
std::optional<QString> serviceDoctorName(db::Database &db, const QString &idNum, const QString &code)
{
    const db::Recordset computed =
        db.query(QStringLiteral("SELECT DoctorID FROM Medicare.tbMedActualDoctor WHERE %1 = ? AND IdNum = ?")
                         .arg(doctors::codeOf(QStringLiteral("DoctorID"))) +
                     db.sql().limit(1),
                 {code.trimmed(), idNum});
    if (computed.isEmpty())
        return std::nullopt;
    const db::Recordset name = db.call(QStringLiteral("Patient_Data.dbo.fn_GetDrName"), {code});
    return name.isEmpty() ? QString() : name.text(QStringLiteral("DoctorName"));
}

int treatmentGroup(db::Database &db, const QString &idNum)
{
    const db::Recordset rs = db.query(
        QStringLiteral("SELECT COALESCE(GroupNum, 1) AS GroupNum FROM Medicare.tbMedicOutDischarges WHERE IDNum = ? "
                       "ORDER BY OrderNum") +
            db.sql().limit(1),
        {idNum});
    if (rs.isEmpty())
        return 1;
    // The fraction is cut before the range test: 2.7 gives group 2, while 0.5 becomes 0 and so
    // falls back to 1, as does 4.
    const double group = std::trunc(rs.number(QStringLiteral("GroupNum")));
    return group >= 1 && group <= 3 ? static_cast<int>(group) : 1;
}

std::vector<StoredServiceDate> storedServiceDates(db::Database &db, const QString &idNum, const QString &code)
{
    const db::Recordset rs =
        db.query(QStringLiteral("SELECT OrderNum, DateDischarges FROM Medicare.tbMedicOutDischarges "
                                "WHERE IDNum = ? AND DocID = ? ORDER BY OrderNum"),
                 {idNum, code});
    std::vector<StoredServiceDate> dates;
    for (const db::Row &row : rs.rows()) {
        const QDateTime day = db::Recordset::normalise(row.value(1)).toDateTime();
        // A NULL OrderNum stays without a value instead of turning into 0, because
        // deleteServiceDate picks its condition by whether there is a number.
        dates.push_back({row.value(0).isNull() ? std::nullopt : std::optional<int>(row.value(0).toInt()),
                         day.isValid() ? fmt::formatDate(day, QStringLiteral("mm/dd/yyyy")) : QString()});
    }
    return dates;
}

std::optional<QString> unreadableServiceDate(const std::vector<DoctorServiceDates> &doctors)
{
    for (const DoctorServiceDates &d : doctors) {
        // The index counts from 0 and the message from 1, so the third text is reported as row 3.
        // Blank rows are passed over, and the first refusal ends the search.
        for (int i = 0; i < d.rows.size(); ++i) {
            const QString text = d.rows[i].trimmed();
            if (text.isEmpty())
                continue;
            const QString box = QStringLiteral("The date in row %1 of %2").arg(i + 1).arg(d.name.isEmpty() ? d.code : d.name);
            if (const fmt::TypedDay day = fmt::requiredDay(text, box); day.refused())
                return day.refusal;
        }
    }
    return std::nullopt;
}

RecordMark serviceDatesMark(db::Database &db, const QString &idNum)
{
    RecordMark mark = RecordMark::ofClaim(idNum);
    // The condition names the claim alone, so the dates of all its doctors are covered, and every
    // column with them, the group included.
    mark.note(db, {QStringLiteral("Medicare.tbMedicOutDischarges"), {QStringLiteral("*")}, QStringLiteral("IDNum = ?"),
                   {idNum.trimmed()}});
    return mark;
}

// Only the doctors given are replaced: one with nothing but empty rows loses his stored dates, and
// one not in the list keeps his, with their old group.
void saveServiceDates(db::Database &db, const QString &idNum, const std::vector<DoctorServiceDates> &doctors, int group,
                      RecordMark &mark)
{
    ClaimUnit t(db, idNum);
    // Checked inside the unit and ahead of the first DELETE, since afterwards the rows would
    // differ by this save's own doing.
    mark.ensureUnchanged(db);
    for (const DoctorServiceDates &d : doctors) {
        // The list as saved is the doctor's whole list: a date deleted or
        // moved to another row does not stay behind under its old number.
        db.execute(QStringLiteral("DELETE FROM Medicare.tbMedicOutDischarges WHERE IDNum = ? AND DocID = ?"),
                   {idNum, d.code});
        for (int i = 0; i < d.rows.size(); ++i) {
            if (d.rows[i].trimmed().isEmpty())
                continue;
            // Numbered by place in the list, not by count: with the first and third rows filled,
            // the dates are stored as 1 and 3.
            db.call(QStringLiteral("Medicare..Medic_SaveOPServices"),
                    {idNum, d.rows[i].trimmed(), QString::number(i + 1), d.code, QString::number(group)});
        }
    }
    mark.commit(db, t);
}

std::optional<QString> deleteServiceDate(db::Database &db, const QString &idNum, const QString &code,
                                         const QString &name, const StoredServiceDate &stored, RecordMark &mark)
{
    QString where = QStringLiteral("IDNum = ? AND DocID = ? AND ");
    db::Params params{idNum, code};
    if (stored.orderNum) {
        where += QStringLiteral("OrderNum = ?");
        params.push_back(*stored.orderNum);
    } else if (const auto day = fmt::readDate(stored.date)) {
        where += QStringLiteral("OrderNum IS NULL AND DateDischarges >= ? AND DateDischarges < ?");
        // A half-open range from midnight to the next midnight finds the day whatever time is
        // stored with it.
        params.push_back(QDateTime(day->date(), QTime(0, 0)));
        params.push_back(QDateTime(day->date().addDays(1), QTime(0, 0)));
    } else {
        where += QStringLiteral("OrderNum IS NULL AND DateDischarges IS NULL");
    }
    ClaimUnit t(db, idNum);
    try {
        mark.ensureUnchanged(db);
    } catch (const RecordChanged &e) {
        throw e.ofDeletion();
    }
    // Counted with the very condition and parameters of the DELETE below, in the same unit, so a
    // row is removed only once it is known how many the condition names.
    const qint64 rows =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedicOutDischarges WHERE ") + where, params)
            .toLongLong();
    const QString doctor = name.isEmpty() ? code : name;
    if (rows == 0)
        return QStringLiteral("The date %1 of %2 is no longer stored; nothing was deleted.").arg(stored.date, doctor);
    if (rows > 1)
        return QStringLiteral("The date %1 of %2 is stored %3 times without a row number, and one cannot be told "
                              "from another. Save the list first, which numbers its dates; nothing was deleted.")
            .arg(stored.date, doctor)
            .arg(rows);
    db.execute(QStringLiteral("DELETE FROM Medicare.tbMedicOutDischarges WHERE ") + where, params);
    mark.commit(db, t);
    return std::nullopt;
}

} // namespace cd::coding
