#pragma once
// The claim form's own charges of a claim (Medicare.tbMedClaim): what a
// held summary writes, and what a window that shows them measures.
#include <QString>
#include <QStringList>

namespace cd {

inline QStringList claimFormChargeColumns()
{
    return {QStringLiteral("ActualRoomBoard"), QStringLiteral("ActualDrug"), QStringLiteral("ActualOthers"),
            QStringLiteral("ActualOR"), QStringLiteral("ActualOutside"), QStringLiteral("MedRoomBoard"),
            QStringLiteral("MedDrug"), QStringLiteral("MedOthers"), QStringLiteral("MedOR"),
            QStringLiteral("MedOutside"), QStringLiteral("PatientRoomBoard"), QStringLiteral("PatientDrug"),
            QStringLiteral("PatientOthers"), QStringLiteral("PatientOR"), QStringLiteral("PatientOutside"),
            QStringLiteral("isForm2Charges")};
}

} // namespace cd
