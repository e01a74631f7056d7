/*
 * Reads the doctors of one role on a claim from a stored procedure into numbered places and serves
 * them by number. The three role classes differ only in the role letter and error source they pass
 * to the base, and all of them go through load(). The instances at the end are shared, so their
 * contents last from claim to claim: set IdNum, load, and read only after true.
 */
#include "common/DoctorInfo.h"

#include "common/Globals.h"
#include "common/ServiceError.h"
#include "platform/db/DbError.h"
#include "platform/fmt/DateText.h"

#include <stdexcept>

namespace cd {

const DoctorInfo::Doctor &DoctorInfo::at(int i) const
{
    // Place 0 is accepted but load() never fills it; the array has six places so that doctor
    // numbers 1 to 5 serve as indexes directly.
    if (i < 0 || i > kMaxDoctors)
        throw std::out_of_range("doctor number outside 0 to 5");
    return doctors_[static_cast<size_t>(i)];
}

bool DoctorInfo::load(db::Database &db)
{
    try {
        db::Recordset rs = db.call(QStringLiteral("Medicare..Medic_DoctorInfo"), {IdNum, role_});
        if (rs.isEmpty())
            return false;
        count_ = rs.recordCount();
        // Every column must hold a value: the forms print none in its place.
        const auto given = [&rs](const char *column) {
            const QString name = QLatin1String(column);
            // Throws before the field is assigned, so that field and the later ones of this doctor
            // keep their former values.
            if (rs.isNull(name))
                throw db::DbError(QStringLiteral("Invalid use of Null (%1)").arg(name));
            return name;
        };
        for (int n = 1; !rs.eof(); rs.moveNext(), ++n) {
            if (n > kMaxDoctors)
                throw db::DbError(QStringLiteral("Subscript out of range"));
            Doctor &d = doctors_[static_cast<size_t>(n)];
            d.code = rs.text(given("DocCode"));
            d.name = rs.text(given("DoctorName"));
            d.services = rs.text(given("ServicePerformed"));
            d.performed = rs.dateTime(given("DatePerformed"));
            d.actual = rs.money(given("ActualPF"));
            d.medicare = rs.money(given("MedicarePF"));
            d.patient = rs.money(given("PatientPF"));
            d.tin = rs.text(given("TinNumber"));
            d.phic = rs.text(given("PHICNumber"));
        }
        return true;
    } catch (const db::DbError &e) {
        // Covers a failing call as well as the two errors thrown above; exceptions of other types
        // pass unchanged.
        throw ServiceError(source_, e);
    }
}

bool clsPhysician::LoadPhysicianInfo()
{
    return LoadPhysicianInfo(globals().db());
}

bool clsAnesthesiologist::LoadAnesInfo()
{
    return LoadAnesInfo(globals().db());
}

bool clsCardiologist::LoadCardioInfo()
{
    return LoadCardioInfo(globals().db());
}

clsPhysician &gPhysician()
{
    static clsPhysician instance;
    return instance;
}

clsAnesthesiologist &gAnesthesiologist()
{
    static clsAnesthesiologist instance;
    return instance;
}

clsCardiologist &gCardiologist()
{
    static clsCardiologist instance;
    return instance;
}

} // namespace cd
