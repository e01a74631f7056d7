#pragma once
// The claim record component: a claim's header by IDNum and the patients of
// the main window's lists.
#include "platform/components/DataComponent.h"

namespace cd {

class ClaimRecord : public DataComponent {
public:
    ClaimRecord();
};

} // namespace cd
