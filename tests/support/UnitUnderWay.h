#pragma once
// Work at another workstation at the same moment: on a thread of its own,
// on a connection of the program's own made there (its writes are watched
// as the program's; a test's own set-up there goes inside a
// FixtureWrites scope on it), in a unit of work that stays open after the
// work until the program's order ends it, then does `then` in the same unit
// and commits. The constructor returns once the work is done, its unit
// still open. The unit ends, never after a fixed time:
// - WaitedFor: once another connection waits for it (tests/support/WaitedFor.h);
// - Released: once the test calls release(), where what runs here has come
//   to the point the test is about;
// and at the latest at join() (or the end of the object), which waits for
// the commit. A failure there fails the test.
#include "platform/db/Database.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/WaitedFor.h"

#include <exception>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <thread>

namespace cd::test {

class UnitUnderWay {
public:
    enum class Until { WaitedFor, Released };

    UnitUnderWay(const FreshDatabase &fresh, std::function<void(db::Database &)> work, Until until = Until::WaitedFor,
                 std::function<void(db::Database &)> then = {})
        : ended_(until == Until::WaitedFor)
    {
        std::promise<void> done;
        std::future<void> workDone = done.get_future();
        thread_ = std::thread([this, &fresh, work = std::move(work), then = std::move(then),
                               done = std::move(done)]() mutable {
            bool told = false;
            try {
                const std::unique_ptr<db::Database> at = fresh.openProgram();
                ended_.heldBy(*at);
                db::Transaction unit(*at);
                work(*at);
                done.set_value();
                told = true;
                ended_.wait();
                if (then)
                    then(*at);
                unit.commit();
            } catch (const std::exception &e) {
                ADD_FAILURE() << "at the other workstation: " << e.what();
                if (!told)
                    done.set_value();
            }
        });
        workDone.wait();
    }
    ~UnitUnderWay() { join(); }
    UnitUnderWay(const UnitUnderWay &) = delete;
    UnitUnderWay &operator=(const UnitUnderWay &) = delete;

    // Lets the other unit go on to its end; returns at once.
    void release() { ended_.release(); }

    // Lets it go on, if nothing has yet, and waits for its commit.
    void join()
    {
        release();
        if (thread_.joinable())
            thread_.join();
    }

private:
    WaitedFor ended_;
    std::thread thread_;
};

} // namespace cd::test
