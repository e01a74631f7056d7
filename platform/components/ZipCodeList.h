#pragma once
// The zip code list component: lists and searches of zip codes.
#include "platform/components/DataComponent.h"

namespace cd {

class ZipCodeList : public DataComponent {
public:
    ZipCodeList();
};

} // namespace cd
