#pragma once
// The moment a unit held open at one workstation is waited for at another:
// a statement of another connection starts to wait for a lock, as the data
// layer tells a wait (db::WaitObserver: SQLite's write lock, the server's
// rows and turns taken in tries), or, on the server, a session is seen
// waiting for what the holder's session holds (a plain statement waits
// inside the server, told to no one). Two workstations are tested so in the
// program's order, never after a fixed time: the holder ends its unit once
// it is waited for, or once the test releases it.
#include "platform/db/Database.h"
#include "platform/db/WaitObserver.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace cd::test {

class WaitedFor : private db::WaitObserver {
public:
    // `byWaits` false: only release() lets the holder go on.
    explicit WaitedFor(bool byWaits = true) : byWaits_(byWaits)
    {
        if (byWaits_)
            db::addWaitObserver(this);
    }
    ~WaitedFor() override
    {
        if (byWaits_)
            db::removeWaitObserver(this);
    }
    WaitedFor(const WaitedFor &) = delete;
    WaitedFor &operator=(const WaitedFor &) = delete;

    // The connection whose unit is waited for: its own waits do not count.
    void heldBy(db::Database &holder) { holder_ = &holder; }

    // On the holder's thread: returns once another connection waits (since
    // this object was made), or once release() was called. The look at the
    // server is repeated until then; it decides nothing by itself.
    void wait()
    {
        db::Database *holder = holder_.load();
        const bool watchServer = byWaits_ && holder && holder->engine() == db::Engine::PostgreSQL;
        std::unique_lock lock(mutex_);
        while (!go_) {
            if (!watchServer) {
                changed_.wait(lock);
                continue;
            }
            lock.unlock();
            const bool waitedFor =
                holder->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity "
                                              "WHERE pg_backend_pid() = ANY(pg_blocking_pids(pid))"))
                    .toInt() > 0;
            lock.lock();
            if (waitedFor)
                return;
            changed_.wait_for(lock, std::chrono::milliseconds(2));
        }
    }

    // Lets the holder go on, waited for or not; returns at once.
    void release()
    {
        {
            const std::lock_guard lock(mutex_);
            go_ = true;
        }
        changed_.notify_all();
    }

private:
    void waitStarts(db::Database &db) override
    {
        if (&db != holder_.load())
            release();
    }

    const bool byWaits_;
    std::atomic<db::Database *> holder_{nullptr};
    std::mutex mutex_;
    std::condition_variable changed_;
    bool go_ = false;
};

} // namespace cd::test
