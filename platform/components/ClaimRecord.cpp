#include "platform/components/ClaimRecord.h"

namespace cd {

ClaimRecord::ClaimRecord() : DataComponent({QStringLiteral("Medicare.tbMedPatient")}) {}

} // namespace cd
