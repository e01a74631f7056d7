#pragma once
// The code search component, created at start-up for the whole run and set
// up with the shared connection once the user has logged in.
#include "platform/components/Connection.h"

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

private:
    bool classesReady_ = false;
};

} // namespace cd
