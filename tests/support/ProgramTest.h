#pragma once
// A database test that starts from a program that has just started (no user,
// no settings, no claim) and leaves it that way for the next test.
#include "common/Globals.h"
#include "platform/report/TemplateLocator.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

namespace cd::test {

// The one way a test gives the program (the user logged in) its connection
// to the test's databases: a connection of its own, whose writes the write
// watch sees. A connection of FreshDatabase::openAnother() stands for
// another workstation and is never the program's.
inline void connectProgram(CurrentUser &user, const FreshDatabase &fresh)
{
    user.setConnection(fresh.openProgram());
}

// Fails the running test where the program works on a connection the write
// watch does not see: its writes would pass unchecked.
inline void expectProgramWatched()
{
    const Globals &g = globals();
    if (g.gUser && g.gUser->sqlconnection()) {
        EXPECT_TRUE(g.gUser->sqlconnection()->observed())
            << "the program's connection is one the write watch does not see (give it one with connectProgram)";
    }
}

class ProgramTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        resetGlobals();
    }
    void TearDown() override
    {
        expectProgramWatched();
        resetGlobals();
        EngineTest::TearDown();
    }
    // The shipped templates, and clerk E0001 logged in: the prints read the
    // clerk's own work rows under his code.
    static void printAsClerk()
    {
        report::TemplateLocator::setRoot({});
        globals().gUser = std::make_unique<CurrentUser>();
        globals().gUser->employeecode = QStringLiteral("E0001");
    }
};

} // namespace cd::test
