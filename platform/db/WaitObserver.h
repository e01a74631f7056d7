#pragma once
// What the data layer tells of every wait for another unit's lock, for the
// test suite: two workstations are tested in the order the program reaches,
// the other's unit ending once a save here waits for it, never after a
// fixed time. The program sets none.
namespace cd::db {

class Database;

class WaitObserver {
public:
    virtual ~WaitObserver() = default;
    // A statement of `db` starts to wait for a lock that another unit of
    // work holds (when its LockWaitNotice is told), on the waiting thread.
    // On SQLite it is told from inside the waiting statement: it must not
    // use that connection.
    virtual void waitStarts(Database &db) = 0;
};

// Observers of every connection, on any thread.
void addWaitObserver(WaitObserver *observer);
void removeWaitObserver(WaitObserver *observer);

} // namespace cd::db
