/*
 * Offers the zip code table to the program's picker and passes on the code it answers.
 */
#include "platform/components/ZipCodeList.h"

namespace cd {

ZipCodeList::ZipCodeList() : DataComponent({QStringLiteral("Patient_Data.tbZipCode")}) {}

QString ZipCodeList::ShowList(const QString &filter)
{
    (void)db(); // a list not connected refuses, as its look-ups do
    // Place stands first and ZipCode second because the picker takes the second column as the
    // code. An empty filter leaves patterns of '%' alone, which match any text.
    return pickedCode(Picker, {QStringLiteral("Zip Codes"),
                               QStringLiteral("SELECT Town || ', ' || Province AS Place, ZipCode "
                                              "FROM Patient_Data.tbZipCode WHERE ZipCode LIKE '##%' "
                                              "OR UPPER(Town) LIKE UPPER('%##%') OR UPPER(Province) LIKE UPPER('%##%') "
                                              "ORDER BY Province, Town, ZipCode"),
                               filter.trimmed()});
}

} // namespace cd
