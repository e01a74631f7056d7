/*
 * Checks how ConnectComponents walks the login check and then the component steps, and what it
 * leaves on the progress display when one of them fails. The first two tests pass in a scripted
 * login check and scripted steps, so a refusal or an exception can be placed at a chosen step and
 * the steps that ran can be counted. The database test uses the one-argument form, which works on
 * the program's globals: the user in gUser must be connected and marked Connected before the
 * check, and the components then follow whichever user gUser holds.
 */
#include "app/ComponentCheck.h"
#include "common/Globals.h"
#include "platform/db/DbError.h"
#include "tests/support/ProgramTest.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace cd;
using namespace cd::app;

namespace {

struct RecordedProgress : CheckProgress {
    int value = 0;
    bool hidden = false;
    // Starts as the loading text, so a check that sets no message still shows it at the end.
    QString message = QStringLiteral("               Loading...");
    // Keeps the whole sequence, where value keeps just the latest, so a skipped or repeated
    // position shows up.
    QList<int> values;
    int progressValue() const override { return value; }
    void setProgressValue(int v) override { value = v; values << v; }
    void hideProgress() override { hidden = true; }
    void setMessage(const QString &m) override { message = m; }
};

enum class Outcome { Connects, Refuses, Throws };

// Eleven steps; step `at` (1 to 11) ends as told, the others connect. Which
// steps ran is recorded.
std::vector<ComponentStep> steps(int at, Outcome outcome, QList<int> &ran)
{
    std::vector<ComponentStep> list;
    for (int i = 1; i <= 11; ++i) {
        // ran is captured by reference and must outlive the returned steps; i and at are copied
        // because they are gone once this function returns.
        list.push_back({componentNames()[i], [i, at, outcome, &ran] {
                            ran << i;
                            // With at = 3, steps 1 and 2 connect and step 3 ends as told. With at
                            // = 0 no step matches, so all eleven connect whatever the outcome.
                            if (i != at)
                                return true;
                            if (outcome == Outcome::Throws)
                                throw db::DbError(QStringLiteral("cannot be created"));
                            return outcome == Outcome::Connects;
                        }});
    }
    return list;
}

TEST(ComponentCheck, StopsAtEachStepAndNamesIt)
{
    for (int at = 1; at <= 11; ++at) {
        for (Outcome outcome : {Outcome::Refuses, Outcome::Throws}) {
            RecordedProgress progress;
            QList<int> ran;
            const CheckResult result = ConnectComponents(progress, [] { return true; }, steps(at, outcome, ran));
            const QString name = componentNames()[at];
            EXPECT_EQ(result, outcome == Outcome::Throws ? CheckResult::Failed : CheckResult::NotConnected) << at;
            EXPECT_EQ(progress.value, at) << "the bar stays at the failing step";
            // An exception hides the progress display, while a plain refusal leaves it showing.
            EXPECT_EQ(progress.hidden, outcome == Outcome::Throws) << at;
            EXPECT_EQ(progress.message, name + QStringLiteral(".dll was not able to connect to server.")) << at;
            // With at = 3, ran holds 1, 2, 3: the failing step itself counts as run.
            EXPECT_EQ(ran.size(), at) << "no component after it is created or connected";
        }
    }
}

TEST(ComponentCheck, AllConnectedEndsAtTwelveAndLoginNotConnectedStopsFirst)
{
    RecordedProgress progress;
    QList<int> ran;
    EXPECT_EQ(ConnectComponents(progress, [] { return true; }, steps(0, Outcome::Connects, ran)), CheckResult::Connected);
    // Eleven steps give 1 to 11, and the closing 12 comes after the last of them.
    EXPECT_EQ(progress.values, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(progress.message, QStringLiteral("               Loading..."));

    RecordedProgress notLoggedIn;
    // The first run left eleven entries here; without clearing them the isEmpty check below would
    // fail.
    ran.clear();
    EXPECT_EQ(ConnectComponents(notLoggedIn, [] { return false; }, steps(0, Outcome::Connects, ran)),
              CheckResult::NotConnected);
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_EQ(notLoggedIn.value, 0);
    EXPECT_EQ(notLoggedIn.message, QStringLiteral("Falvetro.dll was not able to connect to server."));

    RecordedProgress loginError;
    // The return type is spelled out because a body that only throws would be deduced as void. The
    // exception is no DbError, so Failed covers other standard exceptions too.
    EXPECT_EQ(ConnectComponents(loginError, []() -> bool { throw std::runtime_error("no user"); },
                                steps(0, Outcome::Connects, ran)),
              CheckResult::Failed);
    EXPECT_TRUE(loginError.hidden);
    EXPECT_EQ(loginError.message, QStringLiteral("Falvetro.dll was not able to connect to server."));
}

class ComponentCheckOnDatabase : public test::ProgramTest {};

TEST_P(ComponentCheckOnDatabase, TheComponentsConnectOnTheSharedConnection)
{
    Globals &g = globals();
    auto user = std::make_unique<CurrentUser>();
    connectProgram(*user, fresh());
    user->Connected = true;
    // The user is prepared first, since the local pointer is given up here.
    g.gUser = std::move(user);
    RecordedProgress progress;
    ASSERT_EQ(ConnectComponents(progress), CheckResult::Connected) << progress.message.toStdString();
    EXPECT_EQ(progress.value, 12);
    ASSERT_TRUE(g.gClaim && g.gDoctor && g.gDoctorList && g.gZipCode && g.gZipList && g.gMembershipType &&
                g.gPatient && g.gMemberList && g.gEmployerList && g.gBuildFiles && g.gRVS);
    EXPECT_TRUE(g.gClaim->isConnected());
    EXPECT_EQ(g.gPatient->ActiveConnection(), g.gUser->sqlconnection());

    // After an unlock the components work on the new user's connection.
    auto next = std::make_unique<CurrentUser>();
    connectProgram(*next, fresh());
    next->Connected = true;
    g.gUser = std::move(next);
    // ConnectComponents is not run again, so the patient component must find the new user's
    // connection through the globals.
    EXPECT_EQ(g.gPatient->ActiveConnection(), g.gUser->sqlconnection());

    // Nobody logged in: the login component stops the check.
    resetGlobals();
    RecordedProgress none;
    EXPECT_EQ(ConnectComponents(none), CheckResult::NotConnected);
    EXPECT_EQ(globals().gClaim, nullptr);

    // A connection that has gone: the first data component does not connect, and is named.
    auto lost = std::make_unique<CurrentUser>();
    connectProgram(*lost, fresh());
    // Connected is still set to true below, so the login check passes and the closed connection is
    // first met at step 1.
    lost->sqlconnection()->connection().close();
    lost->Connected = true;
    globals().gUser = std::move(lost);
    RecordedProgress gone;
    EXPECT_EQ(ConnectComponents(gone), CheckResult::NotConnected);
    EXPECT_EQ(gone.value, 1);
    EXPECT_EQ(gone.message, QStringLiteral("Quendrix.dll was not able to connect to server."));
}

CLAIMSDESK_ON_BOTH_ENGINES(ComponentCheckOnDatabase);

} // namespace
