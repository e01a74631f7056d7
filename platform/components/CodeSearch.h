#pragma once
// The code search component, created at start-up for the whole run and set
// up with the shared connection once the user has logged in.
#include "platform/components/Connection.h"
#include "platform/components/ListPicker.h"

#include <QString>
#include <functional>
#include <optional>

namespace cd {

class CodeSearch {
public:
    CodeSearch() = default;
    CodeSearch(const CodeSearch &) = delete;
    CodeSearch &operator=(const CodeSearch &) = delete;

    bool SearchMode = false;
    void Initialize_Classes() { classesReady_ = true; }
    bool classesReady() const { return classesReady_; }
    // The shared connection, asked for at each use.
    ConnectionSource Connection;

    // The listing of company accounts (Patient_Data.tbCompany).
    static constexpr int CompanyAccounts = 3;

    // The account found or picked by the last successful SearchListing.
    struct CompanyRecordObject {
        QString AccountNumber;
        QString CompanyName;
    } CompanyRecord;

    // Finds one entry of a listing by the typed text: an account number
    // typed whole is taken at once; otherwise the accounts whose number
    // begins with the text or whose name holds it (any letter case) are
    // looked at, one is taken, several go to the picker. An empty text
    // lists every account for picking. True when an account was found or
    // picked (CompanyRecord then holds it); false when none matches or the
    // picker was closed without a choice (CompanyRecord unchanged). A
    // listing kind other than CompanyAccounts throws db::DbError.
    bool SearchListing(const QString &text, int kind);

    // What the picker gets: its title, a statement with "##" where the
    // search text goes (as frmSearcher takes it), and the search text. It
    // answers the chosen account number, or nothing when closed without one.
    using PickRequest = cd::PickRequest;
    // Set by the program at start-up (the list window of the shared
    // searches); without it nothing is picked.
    ListPicker Picker;

private:
    bool loadCompany(const QString &accountNumber);
    bool classesReady_ = false;
};

} // namespace cd
