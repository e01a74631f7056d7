#include "platform/components/PatientComponent.h"

#include "platform/db/DbError.h"

namespace cd {

PatientComponent::PatientComponent()
    : DataComponent({QStringLiteral("Patient_Data.tbPatient"), QStringLiteral("Patient_Data.tbOutPatient")})
{
}

void PatientComponent::OpenConnection(const ConnectionSource &source)
{
    open_ = InitConnection(source);
}

db::Database *PatientComponent::ActiveConnection() const
{
    if (!open_)
        return nullptr;
    try {
        return &db();
    } catch (const db::DbError &) {
        return nullptr; // nobody is logged in
    }
}

void PatientComponent::CloseConnection()
{
    open_ = false;
}

} // namespace cd
