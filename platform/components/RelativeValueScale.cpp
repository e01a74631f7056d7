/*
 * Ties the component to its table, Medicare.tbMedRVS, and adds nothing else.
 */
#include "platform/components/RelativeValueScale.h"

namespace cd {

RelativeValueScale::RelativeValueScale() : DataComponent({QStringLiteral("Medicare.tbMedRVS")}) {}

} // namespace cd
