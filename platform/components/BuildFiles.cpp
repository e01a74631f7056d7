#include "platform/components/BuildFiles.h"

namespace cd {

BuildFiles::BuildFiles() : DataComponent({QStringLiteral("Build_File.tbcoRevenueCode")}) {}

} // namespace cd
