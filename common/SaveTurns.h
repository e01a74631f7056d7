#pragma once
// Two workstations on one claim. A window notes, as it opens, the saves of
// what it edits; its save makes sure, inside its own transaction, that no
// other save came since, and is refused otherwise with the message below,
// so that a window left open never writes over a save it has not seen.
#include "platform/db/Database.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

namespace cd {

// The saves of a claim's computation or of its claim form: how many so
// far, and who made the last one and when.
struct SaveMark {
    qint64 saves = 0;
    QString userId;
    QDateTime at;
    bool operator==(const SaveMark &) const = default;
};

// The computation's saves: its history rows (tbMedComputedLog), one per
// save, the last by time.
SaveMark computationSaves(db::Database &db, const QString &idNum);
// The claim form's saves from the entry windows, as its header counts them.
SaveMark claimFormSaves(db::Database &db, const QString &idNum);

// The claim's turn, inside a unit of work: the lock of the claim's stay (its
// admission's or visit's row), or of its header (Medicare.tbMedPatient) for
// a claim whose key names no stay, such as a direct filing ("D"). Every unit
// that writes a claim's rows (its computation, review, forms, payments,
// follow-up, transmittal, purge) takes it before it writes anything of the
// claim, so that two units at once take turns and never wait for each
// other's rows crosswise, and every wait for another workstation is had
// here, where the program paints and tells db::LockWaitNotice. A unit that
// finds the turn taken at another workstation waits at most the
// connection's bound (db::Database::lockWait), then fails with
// db::LockTimeout, which the window tells as claimBeingSavedElsewhere().
void takeClaimTurn(db::Database &db, const QString &stayKey);
// The turns of several claims in one unit of work, each once and in one
// order (by key) whatever order they are listed in, so that two units that
// share claims take them one after the other and never hold one each of two.
void takeClaimTurns(db::Database &db, const std::vector<QString> &stayKeys);
void takeClaimTurns(db::Database &db, const QStringList &stayKeys);

// The turn of the hospital's one-row counter (Medicare.tbMedIndexNumber),
// inside a unit of work: its row held and its `columns` read, a wait for
// another workstation's draw told and painted as a claim's turn is. Whatever
// a unit counts or draws in its turn, the next unit counts after it. A
// hospital without the row yet has it made here; two making it at once end
// with the one row.
db::Recordset takeCounterTurn(db::Database &db, const QString &columns);

// The owner of a set of rows that a save replaces whole, deleting them and
// inserting them again (an employee's rights, a member's confinements in
// other hospitals, the quality objective's list): its kind ("employee",
// "member", "list"), its key, and the refusal told when the set is being
// saved at another workstation ("This user's setting is being saved at
// another workstation. Try again in a moment; nothing was saved.").
struct SetTurn {
    QString owner;
    QString key;
    QString held;
    bool operator==(const SetTurn &) const = default;
};

// The turn of a set, inside a unit of work: a turn named by its owner
// (db::Database::lockName), held until the unit ends. A set's rows hold
// nothing while there are none, nor does an owner who has no row of his own
// yet (a new employee, a member not on file): the turn does, so that of two
// saves of one set the later waits, then measures the set the earlier
// wrote. Nothing is written for it: a save that writes nothing leaves the
// database as it was. A wait is told and painted as a claim's turn is; one
// that runs out is refused with the turn's words (RecordHeld,
// common/RecordMark.h).
void takeSetTurn(db::Database &db, const SetTurn &turn);
// The turns of several sets, each once and in one order.
void takeSetTurns(db::Database &db, std::vector<SetTurn> turns);

// A unit of work on claims: it begins, then takes the claims' turns (by key)
// before the caller writes anything; leaving the scope without commit()
// rolls back, as db::Transaction does.
class ClaimUnit {
public:
    ClaimUnit(db::Database &db, const QString &stayKey);
    ClaimUnit(db::Database &db, const QStringList &stayKeys);
    void commit() { unit_.commit(); }
    void rollback() { unit_.rollback(); }

private:
    db::Transaction unit_;
};
// The computation's saves as a save finds them in the claim's turn: the
// later of two saves at once finds the earlier's history row.
SaveMark computationSavesInTurn(db::Database &db, const QString &idNum, const QString &stayKey);

// The refusal of a save that another came before: "This claim was saved by
// <user> on <date time> after you opened it. Reopen the claim to see the
// changes; nothing was saved."
QString savedMeanwhile(db::Database &db, const SaveMark &last);

// The refusal of a save that another workstation's save stopped: one that
// changed the record since the window read it (RecordChanged,
// common/RecordMark.h), or one that this save waited its bound for
// (db::LockTimeout), saying what it waited for: the claim's rows on the
// server ("This claim is being saved at another workstation. Try again in a
// moment; nothing was saved."), or a record of the hospital's own, named
// (RecordHeld, common/RecordMark.h: "This signatory is being saved ..."),
// the whole database on SQLite ("Another workstation is saving; the
// database is busy. ..."). None for another failure.
std::optional<QString> claimBeingSavedElsewhere(const std::exception &failure);
// Shows that refusal as every window shows it (titled "MESSAGE", the
// warning icon) and answers true; shows nothing and answers false for
// another failure, which the window tells its own way.
bool showClaimBeingSavedElsewhere(const std::exception &failure);
// The same for a failure caught as it was thrown (`catch (...)`).
bool showClaimBeingSavedElsewhere(std::exception_ptr failure);

// While it lives, a save's wait for another workstation says so through
// `say` ("Waiting for the save at another workstation to end..."), and
// `meanwhile`, the save's own status text, is said again once it is over.
class ClaimTurnWait {
public:
    ClaimTurnWait(db::Database &db, const std::function<void(const QString &)> &say, const QString &meanwhile);

private:
    db::LockWaitNotice notice_;
};

} // namespace cd
