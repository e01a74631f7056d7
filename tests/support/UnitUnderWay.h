#pragma once
// Work at another workstation at the same moment: on a thread of its own,
// on a connection of the program's own made there (its writes are watched
// as the program's; a test's own set-up there goes inside a
// FixtureWrites scope on it), in a unit of work that stays open
// a moment after the work (`openFor`), then does `then` in the same unit
// and commits. The constructor returns once the work is done, its unit
// still open; join() (or the end of the object) waits for the commit. A
// failure there fails the test.
#include "platform/db/Database.h"
#include "tests/support/TestDatabase.h"

#include <chrono>
#include <exception>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <thread>

namespace cd::test {

class UnitUnderWay {
public:
    UnitUnderWay(const FreshDatabase &fresh, std::function<void(db::Database &)> work, std::chrono::milliseconds openFor,
                 std::function<void(db::Database &)> then = {})
    {
        std::promise<void> done;
        std::future<void> workDone = done.get_future();
        thread_ = std::thread([&fresh, work = std::move(work), openFor, then = std::move(then),
                               done = std::move(done)]() mutable {
            bool told = false;
            try {
                const std::unique_ptr<db::Database> at = fresh.openProgram();
                db::Transaction unit(*at);
                work(*at);
                done.set_value();
                told = true;
                std::this_thread::sleep_for(openFor);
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

    void join()
    {
        if (thread_.joinable())
            thread_.join();
    }

private:
    std::thread thread_;
};

} // namespace cd::test
