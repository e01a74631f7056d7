#pragma once
// The zip code component: one zip code and its place, from the hospital's
// table of zip codes with their towns and provinces.
#include "platform/components/DataComponent.h"

#include <QString>

namespace cd {

class ZipCodeComponent : public DataComponent {
public:
    ZipCodeComponent();

    // Makes the zip code (blanks around it ignored) the current one; false
    // when the table has none, and Town and Province are then empty, so
    // that nothing of the code before is read.
    bool FindZip(const QString &zipCode);

    QString ZipCode;
    QString Town;
    QString Province;
};

} // namespace cd
