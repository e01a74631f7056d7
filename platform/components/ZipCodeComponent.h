#pragma once
// The zip code component: one zip code and its place.
#include "platform/components/DataComponent.h"

namespace cd {

class ZipCodeComponent : public DataComponent {
public:
    ZipCodeComponent();
};

} // namespace cd
