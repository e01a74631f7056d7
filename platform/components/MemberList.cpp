#include "platform/components/MemberList.h"

namespace cd {

MemberList::MemberList() : DataComponent({QStringLiteral("Medicare.tbMedMember")}) {}

QString MemberList::ShowList(const QString &search, const QString &memberTypeCode)
{
    (void)db(); // a list not connected refuses, as its look-ups do
    // The listing procedure takes the type as its second argument; only a
    // whole number goes there.
    bool whole = false;
    const int type = memberTypeCode.trimmed().toInt(&whole);
    const QString typeArgument = whole && type > 0 ? QString::number(type) : QString();
    return pickedCode(Picker, {QStringLiteral("Members"),
                               QStringLiteral("Medicare..Medic_ListMembers '##', '%1'").arg(typeArgument),
                               search.trimmed()});
}

} // namespace cd
