#include "platform/components/ZipCodeList.h"

namespace cd {

ZipCodeList::ZipCodeList() : DataComponent({}) {}

} // namespace cd
