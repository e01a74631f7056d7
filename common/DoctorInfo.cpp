#include "common/DoctorInfo.h"

#include "common/Globals.h"
#include "common/ServiceError.h"
#include "platform/db/DbError.h"
#include "platform/fmt/DateText.h"

#include <stdexcept>

namespace cd {

const DoctorInfo::Doctor &DoctorInfo::at(int i) const
{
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
        for (int n = 1; !rs.eof(); rs.moveNext(), ++n) {
            if (n > kMaxDoctors)
                throw db::DbError(QStringLiteral("Subscript out of range"));
            Doctor &d = doctors_[static_cast<size_t>(n)];
            d.code = rs.text(QStringLiteral("DocCode"));
            d.name = rs.text(QStringLiteral("DoctorName"));
            d.services = rs.text(QStringLiteral("ServicePerformed"));
            d.performed = rs.dateTime(QStringLiteral("DatePerformed"), zeroDateTime());
            d.actual = rs.money(QStringLiteral("ActualPF"));
            d.medicare = rs.money(QStringLiteral("MedicarePF"));
            d.patient = rs.money(QStringLiteral("PatientPF"));
            d.tin = rs.text(QStringLiteral("TinNumber"));
            d.phic = rs.text(QStringLiteral("PHICNumber"));
        }
        return true;
    } catch (const db::DbError &e) {
        throw ServiceError(source_, e);
    }
}

bool clsCardiologist::LoadCardioInfo()
{
    return LoadCardioInfo(globals().db());
}

} // namespace cd
