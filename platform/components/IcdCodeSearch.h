#pragma once
// The ICD code search component, created at start-up for the whole run: it
// checks an ICD-10 diagnosis code against the hospital's table of codes with
// their descriptions, or lets the clerk search that table for one.
#include "platform/components/ListPicker.h"

#include <QString>

namespace cd {

namespace db {
class Database;
}

class IcdCodeSearch {
public:
    IcdCodeSearch() = default;
    IcdCodeSearch(const IcdCodeSearch &) = delete;
    IcdCodeSearch &operator=(const IcdCodeSearch &) = delete;

    // The code found by the last check or search that answered true.
    struct ICDObject {
        QString ICDCode;
        QString Description;
    } clsICD;

    // Of kind "Diagnosis" only (another kind throws db::DbError). Given a
    // code (blanks around it and letter case aside): true when the table
    // holds it, clsICD then that code as stored and its description. Given
    // an empty code: the search over every code, true when one was chosen,
    // clsICD then the code chosen. False leaves clsICD as it was.
    bool ValidateICDCode(const QString &code, const QString &kind, db::Database &db);

    // Set by the program at start-up (the list window of the shared
    // searches); without it the search chooses nothing.
    ListPicker Picker;

private:
    bool load(db::Database &db, const QString &code);
};

} // namespace cd
