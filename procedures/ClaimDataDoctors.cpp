// The claim data's procedures of doctors: the claim form's doctor slots
// saved apart from the claim record, the doctors of one role as the forms
// print them, and the doctors of the claim's computation in their order.
#include "platform/components/DoctorRoles.h"
#include "platform/components/DoctorRows.h"
#include "platform/db/DbError.h"
#include "platform/db/Procedures.h"
#include "platform/db/Upsert.h"
#include "procedures/SharedServicesSupport.h"

#include <QDate>

namespace {

using namespace cd;

// Stores one slot of a claim by its grid row, filled or not, with the
// doctor's name and numbers from the build file as they are today.
db::Recordset saveSlot(db::ProcedureCall &call, const char *procedure)
{
    const QString key = call.text(0).trimmed();
    const qint64 row = call.integer(7, -1);
    if (key.isEmpty() || row < 1 || row > 20)
        throw db::DbError(QStringLiteral("%1: no claim key or no doctor slot (row %2).")
                              .arg(QLatin1String(procedure))
                              .arg(row));
    const QString code = call.text(1);
    const db::Recordset doctor = call.db.query(
        QStringLiteral("SELECT LastName, FirstName, MiddleName, PhilHealthNum, TIN FROM Build_File.tbcoDoctor "
                       "WHERE DoctorID = ?"),
        {code.trimmed()});
    const QString name = doctor.isEmpty() ? QString()
                                          : shared::personName(doctor.text(QStringLiteral("LastName")),
                                                               doctor.text(QStringLiteral("FirstName")),
                                                               doctor.text(QStringLiteral("MiddleName")));
    const QDateTime performed = call.dateTime(3);
    const db::Params values{doctors::roleLetter(doctors::roleOfSlot(static_cast<int>(row))), code, name, call.text(2),
                            performed.isValid() ? QVariant(performed) : QVariant(),
                            QVariant::fromValue(call.money(4)), QVariant::fromValue(call.money(5)),
                            QVariant::fromValue(call.money(6)), doctor.isEmpty() ? QString() : doctor.text(QStringLiteral("PhilHealthNum")),
                            doctor.isEmpty() ? QString() : doctor.text(QStringLiteral("TIN"))};
    db::upsert(call.db, QStringLiteral("Medicare.tbMedClaimDoctor"), {QStringLiteral("IDNum"), QStringLiteral("GridRow")},
               {key, row},
               {QStringLiteral("DocType"), QStringLiteral("DocCode"), QStringLiteral("DoctorName"),
                QStringLiteral("ServicePerformed"), QStringLiteral("DatePerformed"), QStringLiteral("ActualPF"),
                QStringLiteral("MedicarePF"), QStringLiteral("PatientPF"), QStringLiteral("DoctorNumber1"),
                QStringLiteral("DoctorNumber2")},
               values);
    return {};
}

} // namespace

// Physicians 3 to 5 of the claim form (rows 9, 13, 17), and the
// cardiologists (rows 3, 7, 11, 15): claim key, doctor code, services
// performed, date performed, actual fee, the insurer's share, the patient's
// share, grid row. A later save of the slot replaces it.
CLAIMSDESK_PROCEDURE(Medic_SavePhysicianInfo)
{
    return saveSlot(call, "Medic_SavePhysicianInfo");
}

CLAIMSDESK_PROCEDURE(Medic_SaveCardiologistInfo)
{
    return saveSlot(call, "Medic_SaveCardiologistInfo");
}

// The doctors of one role of a claim ("P" physicians, "A"
// anesthesiologists, "C" cardiologists; "S" surgeons) as the claim form
// holds them: its slots in their order, at most five, up to the last one
// with a doctor, so that doctor n is the role's slot n (an empty slot
// between two doctors comes as a row with an empty code). No row when the
// role has no doctor. Never Null: a date not given is 01/01/1900; the
// numbers are the ones saved with the slot, else the build file's.
CLAIMSDESK_READING_PROCEDURE(Medic_DoctorInfo)
{
    db::Recordset rs = call.db.query(
        QStringLiteral("SELECT d.DocCode, d.DoctorName, d.ServicePerformed, d.DatePerformed, d.ActualPF, d.MedicarePF, "
                       "d.PatientPF, d.DoctorNumber1, d.DoctorNumber2, m.PhilHealthNum, m.TIN "
                       "FROM Medicare.tbMedClaimDoctor d LEFT JOIN Build_File.tbcoDoctor m ON m.DoctorID = %1 "
                       "WHERE d.IDNum = ? AND d.DocType = ? ORDER BY d.GridRow")
            .arg(doctors::codeOf(QStringLiteral("d.DocCode"))),
        {call.text(0).trimmed(), call.text(1).trimmed().toUpper()});
    const QDateTime noDate(QDate(1900, 1, 1), QTime(0, 0));
    std::vector<db::Row> rows;
    size_t withDoctor = 0;
    for (; !rs.eof() && rows.size() < 5; rs.moveNext()) {
        auto either = [&rs](const char *saved, const char *master) {
            const QString s = rs.text(QLatin1String(saved));
            return s.isEmpty() ? rs.text(QLatin1String(master)) : s;
        };
        const QString code = rs.text(QStringLiteral("DocCode"));
        rows.push_back({code, rs.text(QStringLiteral("DoctorName")), rs.text(QStringLiteral("ServicePerformed")),
                        rs.dateTime(QStringLiteral("DatePerformed"), noDate),
                        QVariant::fromValue(rs.money(QStringLiteral("ActualPF"))),
                        QVariant::fromValue(rs.money(QStringLiteral("MedicarePF"))),
                        QVariant::fromValue(rs.money(QStringLiteral("PatientPF"))), either("DoctorNumber2", "TIN"),
                        either("DoctorNumber1", "PhilHealthNum")});
        if (!code.trimmed().isEmpty())
            withDoctor = rows.size();
    }
    rows.resize(withDoctor);
    return db::Recordset({QStringLiteral("DocCode"), QStringLiteral("DoctorName"), QStringLiteral("ServicePerformed"),
                          QStringLiteral("DatePerformed"), QStringLiteral("ActualPF"), QStringLiteral("MedicarePF"),
                          QStringLiteral("PatientPF"), QStringLiteral("TinNumber"), QStringLiteral("PHICNumber")},
                         std::move(rows));
}

// The doctors of the claim's saved computation in the claim's doctor order
// (doctors::ComputedOrder::Claim: by their role tags, then the order the
// clerk gave in the doctors' order dialog, Medic_UpdateDoctorType), each
// with the role tag its fee row holds ("P", "P2" .. "C4"; "" when none was
// given) and that row's fees (doctors::computedDoctors): a doctor in several
// roles comes once for each, with that role's fees, so that each role's
// count places him in his own slot. The fee rows are the one store read.
CLAIMSDESK_READING_PROCEDURE(Medic_ListActualDoctor)
{
    std::vector<db::Row> rows;
    const auto listed = doctors::computedDoctors(call.db, call.text(0), doctors::ComputedOrder::Claim);
    for (const doctors::ComputedDoctor &d : listed)
        rows.push_back({d.role, d.code, QVariant::fromValue(d.fee ? d.fee->actual : num::Currency()),
                        QVariant::fromValue(d.fee ? d.fee->insurer : num::Currency())});
    return db::Recordset({QStringLiteral("DocType"), QStringLiteral("DoctorID"), QStringLiteral("ActualPF"),
                          QStringLiteral("MedicarePF")},
                         std::move(rows));
}
