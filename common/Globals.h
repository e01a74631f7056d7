#pragma once
// Program-wide state, in one place. The members keep the names the rest of
// the program knows them by (gIDNum, gSiteCode, ...), so that a rule that
// reads one is easy to find. Tests call resetGlobals() between cases.
#include "platform/components/CurrentUser.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QString>
#include <memory>

namespace cd {

struct Globals {
    // The current user and with it the shared connection (an unlock replaces both).
    std::unique_ptr<CurrentUser> gUser;
    // The claim being worked on.
    QString gIDNum;
    // Client site code, read once at start-up; compared by exact text.
    QString gSiteCode;
    // Answer of the last supervisor approval; True when approval is not required.
    bool gUserValidated = false;
    // Folder of the site's own report templates.
    QString gSiteReportPath;

    // The server's date and time, read at start-up. It follows the clock from
    // then on, so that "today" stays right past midnight.
    QDateTime gServerDate() const;
    void setServerDate(const QDateTime &serverNow);
    // Tests: a server date that does not move.
    void freezeServerDate(const QDateTime &at);

    // The shared connection; throws when nobody is logged in.
    db::Database &db() const;

private:
    QDateTime serverDateAtLoad_;
    QElapsedTimer sinceLoad_;
    bool frozen_ = false;
};

Globals &globals();
// Back to the state of a program that has just started.
void resetGlobals();

} // namespace cd
