#pragma once
// A save stopped between its check and its first write. Two workstations
// that save one set of rows at the same moment each check it, then write
// it; this holds one save at that moment, its unit of work open with what
// its check took, while another save runs whole on the same thread, then
// lets it go on. The order is the test's, never the clock's.
#include "platform/db/Database.h"
#include "tests/support/WriteWatch.h"

#include <QString>
#include <exception>
#include <functional>
#include <gtest/gtest.h>
#include <utility>

namespace cd::test {

// While it lives: the first time `db`, inside a unit of work, is about to
// write, `meanwhile` runs there, once; then the statement runs. A failure
// thrown by `meanwhile` fails the test, not the save.
class StoppedAfterCheck final : public db::WriteObserver {
public:
    StoppedAfterCheck(db::Database &db, std::function<void()> meanwhile) : db_(db), meanwhile_(std::move(meanwhile))
    {
        db::Database::addWriteObserver(this);
    }
    ~StoppedAfterCheck() override { db::Database::removeWriteObserver(this); }
    StoppedAfterCheck(const StoppedAfterCheck &) = delete;
    StoppedAfterCheck &operator=(const StoppedAfterCheck &) = delete;

    // Whether the save reached its first write.
    bool stopped() const { return stopped_; }

    void writing(db::Database &db, const QString &, const db::Params &) override
    {
        if (&db != &db_ || stopped_ || !db.inTransaction())
            return;
        stopped_ = true;
        try {
            meanwhile_();
        } catch (const std::exception &e) {
            ADD_FAILURE() << "while the save was stopped: " << e.what();
        }
    }

private:
    db::Database &db_;
    std::function<void()> meanwhile_;
    bool stopped_ = false;
};

} // namespace cd::test
