#pragma once
// Two workstations on one claim. A window notes, as it opens, the saves of
// what it edits; its save makes sure, inside its own transaction, that no
// other save came since, and is refused otherwise with the message below,
// so that a window left open never writes over a save it has not seen.
#include <QDateTime>
#include <QString>

namespace cd {

namespace db {
class Database;
}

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

// The claim's turn, inside a save's unit of work: the lock of the claim's
// stay (its admission's or visit's row). Every save of a claim's computation
// or forms takes it before it writes anything of the claim, so that two
// saves at once take turns and never wait for each other's rows crosswise.
void takeClaimTurn(db::Database &db, const QString &stayKey);
// The computation's saves as a save finds them in the claim's turn: the
// later of two saves at once finds the earlier's history row.
SaveMark computationSavesInTurn(db::Database &db, const QString &idNum, const QString &stayKey);

// The refusal of a save that another came before: "This claim was saved by
// <user> on <date time> after you opened it. Reopen the claim to see the
// changes; nothing was saved."
QString savedMeanwhile(db::Database &db, const SaveMark &last);

} // namespace cd
