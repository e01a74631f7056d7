#pragma once
// The membership type component: the insurer's membership types and the old
// schedule's rates.
#include "platform/components/DataComponent.h"

#include <QStringList>

namespace cd {

class MembershipTypes : public DataComponent {
public:
    MembershipTypes();

    // The descriptions of the membership types in the component's order, the
    // order of their codes: position 1 is the first. Lists that take a type
    // by its position here (the Posted list's filter) rely on that order.
    QStringList MemberTypes();
    // The types' numeric codes as text, in the same order.
    QStringList MemberTypeCodes();

    // Selects the membership type of that code (its position, "1" upward):
    // its description and the two address lines its transmittal letter is
    // sent to. False, with the three texts empty, when there is no such type.
    bool LoadRates(const QString &memberTypeCode);
    QString TypeDescription;
    QString Address1;
    QString Address2;

private:
    QStringList column(const QString &name);
};

} // namespace cd
