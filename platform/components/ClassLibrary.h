#pragma once
// The classes library: the Claim Form 4 entry and the classes shared with the
// hospital's other systems. Start-up sets up two: the one the current user
// holds (UseClasses, InitWithDB) and the program's own (QuelbyUser, EXEPath).
#include "platform/components/Connection.h"

#include <QString>
#include <functional>

namespace cd {

class CurrentUser;

class ClassLibrary {
public:
    ClassLibrary() = default;
    ClassLibrary(const ClassLibrary &) = delete;
    ClassLibrary &operator=(const ClassLibrary &) = delete;

    bool UseClasses = false;
    // Ready to work on the database that source names.
    void InitWithDB() { initialised_ = static_cast<bool>(source_); }
    bool isInitialised() const { return initialised_; }
    void setConnectionSource(ConnectionSource source) { source_ = std::move(source); }

    // The logged-in user, asked for at each use (an unlock changes it).
    std::function<const CurrentUser *()> QuelbyUser;
    // The program folder.
    QString EXEPath;

private:
    ConnectionSource source_;
    bool initialised_ = false;
};

} // namespace cd
