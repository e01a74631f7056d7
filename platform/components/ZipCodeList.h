#pragma once
// The zip code list component: the hospital's zip codes with their towns and
// provinces, for picking.
#include "platform/components/DataComponent.h"
#include "platform/components/ListPicker.h"

namespace cd {

class ZipCodeList : public DataComponent {
public:
    ZipCodeList();

    // Lists the zip codes that begin with the filter, or whose town or
    // province holds it (any letter case); an empty filter lists them all.
    // Answers the zip code chosen, "" when none was.
    QString ShowList(const QString &filter);

    ListPicker Picker;
};

} // namespace cd
