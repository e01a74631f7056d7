#pragma once
// A database test that starts from a program that has just started (no user,
// no settings, no claim) and leaves it that way for the next test.
#include "common/Globals.h"
#include "tests/support/TestDatabase.h"

namespace cd::test {

class ProgramTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        resetGlobals();
    }
    void TearDown() override
    {
        resetGlobals();
        EngineTest::TearDown();
    }
};

} // namespace cd::test
