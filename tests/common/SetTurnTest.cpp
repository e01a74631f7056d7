// A set of rows that a save replaces whole (deleting, then inserting) is
// saved in its owner's turn, which holds while the set is empty and the
// owner has no row of his own: of two saves at once the later waits for the
// earlier's turn, then measures the set it wrote and is refused; a turn
// held past the bound is refused in the turn's words.
#include "common/RecordMark.h"
#include "common/SaveTurns.h"
#include "tests/support/HeldClaim.h"
#include "tests/support/RowTexts.h"
#include "tests/support/TestDatabase.h"

#include <future>
#include <gtest/gtest.h>
#include <thread>

using namespace cd;

namespace {

const QString kMember = QStringLiteral("190509876543"); // no member of that number on file

const QString kHeld = QStringLiteral("This member's confinements in other hospitals are being saved at another "
                                     "workstation. Try again in a moment; nothing was saved.");

SetTurn memberTurn(const QString &member)
{
    return {QStringLiteral("member"), member, kHeld};
}

// The member's confinements, replaced whole in his turn.
RecordPart confinements(const QString &member)
{
    RecordPart part{QStringLiteral("Medicare.tbPHICOtherHospital"), {QStringLiteral("*")},
                    QStringLiteral("MemberNumber = ?"), {member}};
    part.turn = memberTurn(member);
    return part;
}

// A save of the set as its window writes it: the set deleted, then the
// rows inserted.
void replace(db::Database &at, const QString &member, const QString &hospital)
{
    at.execute(QStringLiteral("DELETE FROM Medicare.tbPHICOtherHospital WHERE MemberNumber = ?"), {member});
    at.execute(QStringLiteral("INSERT INTO Medicare.tbPHICOtherHospital (MemberNumber, OrderNum, HospitalName) "
                              "VALUES (?, 1, ?)"),
               {member, hospital});
}

class SetTurnTest : public test::EngineTest {
protected:
    QStringList stored()
    {
        return test::rowTexts(db(), QStringLiteral("SELECT MemberNumber, OrderNum, HospitalName FROM "
                                                   "Medicare.tbPHICOtherHospital ORDER BY MemberNumber, OrderNum"));
    }
};

// The other workstation's save, on a thread and a connection of its own,
// has checked the empty set in its turn and not yet written it when this
// one saves. This save waits for the turn; once it waits, the other writes
// and commits, and this save, in the turn, finds the other's row where its
// window read none: refused, nothing written.
TEST_P(SetTurnTest, TheLaterOfTwoSavesOfAnEmptySetWaitsForTheTurnThenIsRefused)
{
    RecordMark ours = RecordMark::ofRecord();
    ours.note(db(), confinements(kMember));

    std::promise<void> checked, go, done;
    std::future<void> isChecked = checked.get_future(), isDone = done.get_future();
    std::shared_future<void> mayGo = go.get_future().share();
    std::thread there([&] {
        bool told = false;
        try {
            const std::unique_ptr<db::Database> at = fresh().openProgram();
            RecordMark theirs = RecordMark::ofRecord();
            theirs.note(*at, confinements(kMember));
            theirs.save(*at, [&] {
                checked.set_value();
                told = true;
                mayGo.wait();
                replace(*at, kMember, QStringLiteral("CHONG HUA"));
            });
        } catch (const std::exception &e) {
            ADD_FAILURE() << "at the other workstation: " << e.what();
        }
        if (!told)
            checked.set_value();
        done.set_value();
    });
    isChecked.wait();
    bool goneOn = false;
    const auto letGo = [&] {
        if (std::exchange(goneOn, true))
            return;
        go.set_value();
        isDone.wait();
    };
    QStringList toldHere;
    try {
        // The other goes on once this save waits for it: its commit, not the
        // clock, ends the wait.
        const db::LockWaitNotice notice(db(), [&](bool waiting) {
            toldHere << (waiting ? QStringLiteral("waits") : QStringLiteral("over"));
            if (waiting)
                letGo();
        });
        ours.save(db(), [&] { replace(db(), kMember, QStringLiteral("ST. LUKE'S")); });
        ADD_FAILURE() << "saved over the other workstation's confinement";
    } catch (const RecordChanged &refused) {
        EXPECT_EQ(refused.text(), QStringLiteral("This record was changed in another window or at another workstation "
                                                 "after you opened it. Reopen the window to see the changes; nothing "
                                                 "was saved."));
    } catch (const std::exception &e) {
        ADD_FAILURE() << "refused otherwise: " << e.what();
    }
    letGo();
    there.join();
    EXPECT_EQ(toldHere, (QStringList{"waits", "over"})) << "the wait was told";
    EXPECT_EQ(stored(), QStringList{"190509876543|1|CHONG HUA"}) << "the other's row alone";
}

// A set's turn held at another workstation past the bound: the save is
// refused in the turn's words (on SQLite the whole database is held), the
// wait told. Another owner's turn, or a turn of another kind by the same
// key, is not waited for on the server.
TEST_P(SetTurnTest, ATurnHeldElsewhereIsWaitedForOnlyByItsOwnSet)
{
    const struct {
        const char *what;
        SetTurn held;
        bool waits;
    } cases[] = {
        {"the member's turn", memberTurn(kMember), true},
        {"the key with blanks around it", memberTurn(QStringLiteral(" 190509876543 ")), true},
        {"another member's", memberTurn(QStringLiteral("190500000001")), false},
        {"another kind by the same key", {QStringLiteral("employee"), kMember, kHeld}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const bool waits = c.waits || engine() == db::Engine::SQLite;
        RecordMark mark = RecordMark::ofRecord();
        mark.note(db(), confinements(kMember));
        test::HeldElsewhere other(fresh(), [&c](db::Database &at) { takeSetTurn(at, c.held); });
        QStringList told;
        const std::chrono::milliseconds bound = db().lockWait();
        db().setLockWait(test::kShortLockWait);
        {
            const db::LockWaitNotice notice(db(), [&told](bool waiting) {
                told << (waiting ? QStringLiteral("waits") : QStringLiteral("over"));
            });
            try {
                mark.save(db(), [&] { replace(db(), kMember, QStringLiteral("ST. LUKE'S")); });
                told << QStringLiteral("saved");
            } catch (const std::exception &e) {
                told << claimBeingSavedElsewhere(e).value_or(QString::fromUtf8(e.what()));
            }
        }
        db().setLockWait(bound);
        other.release();
        const QString refusal = engine() == db::Engine::SQLite
                                    ? QStringLiteral("Another workstation is saving; the database is busy. Try again "
                                                     "in a moment; nothing was saved.")
                                    : kHeld;
        EXPECT_EQ(told, waits ? (QStringList{"waits", "over", refusal}) : QStringList{"saved"});
        EXPECT_EQ(stored(), waits ? QStringList() : QStringList{"190509876543|1|ST. LUKE'S"});
        db().execute(QStringLiteral("DELETE FROM Medicare.tbPHICOtherHospital"));
    }
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(SetTurnTest);
