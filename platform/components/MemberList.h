#pragma once
// The member list component: the insurer's members the hospital has met,
// for picking.
#include "platform/components/DataComponent.h"
#include "platform/components/ListPicker.h"

namespace cd {

class MemberList : public DataComponent {
public:
    MemberList();

    // Lists the members whose number or last name begins with the search
    // text (any letter case; an empty text lists every one) and, when a
    // membership type code is given, who are of that type; a code that is
    // not a whole number lists every type. Answers the member number
    // chosen, "" when none was.
    QString ShowList(const QString &search, const QString &memberTypeCode);

    ListPicker Picker;
};

} // namespace cd
