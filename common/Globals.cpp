/*
 * Keeps the run's one shared state, gives out the user's database connection, and carries a server
 * clock that runs on from the time it was set, unless frozen.
 */
#include "common/Globals.h"

#include "common/UserSetting.h"
#include "platform/db/DbError.h"

namespace cd {

Globals::Globals() = default;
Globals::~Globals() = default;
Globals::Globals(Globals &&) noexcept = default;
Globals &Globals::operator=(Globals &&) noexcept = default;

QDateTime Globals::gServerDate() const
{
    if (!serverDateAtLoad_.isValid())
        return {};
    if (frozen_ || !sinceLoad_.isValid())
        return serverDateAtLoad_;
    // Whole seconds only: 90500 milliseconds after loading adds 90 seconds.
    return serverDateAtLoad_.addSecs(sinceLoad_.elapsed() / 1000);
}

void Globals::setServerDate(const QDateTime &serverNow)
{
    serverDateAtLoad_ = serverNow;
    frozen_ = false;
    sinceLoad_.start();
}

void Globals::freezeServerDate(const QDateTime &at)
{
    serverDateAtLoad_ = at;
    frozen_ = true;
}

db::Database &Globals::db() const
{
    if (!gUser || !gUser->sqlconnection())
        throw db::DbError(QStringLiteral("There is no open connection to the database"));
    return *gUser->sqlconnection();
}

Globals &globals()
{
    static Globals g;
    return g;
}

void resetGlobals()
{
    // The object itself stays, so references taken earlier remain valid but show the fresh values.
    globals() = Globals{};
}

} // namespace cd
