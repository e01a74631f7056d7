#pragma once
// What a computation's save writes of its claim, as parts of a record
// (common/RecordMark.h). The save is guarded by the computation's saves
// (SaveMark): in the claim's turn, where no other save of the computation
// came since its window read it, it writes these rows as it finds them.
#include "common/RecordMark.h"
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace cd::computation {

struct ComputationSaveScope {
    // The claim's key and its stay's, as the save names them.
    QStringList keys;
    // The stay's table, whose adjustment flag the save clears.
    QString stayTable;
    // The bill lines that carry the hospital's claim ("" for none).
    QString bill;
    // At a site that bills doctors' fees on the bill, their lines and revenue
    // code ("" for none).
    QString feeBill;
    QString feeRevenue;

    // The scope of a claim's save by its key alone: its stay's table and
    // bill by the key's kind.
    static ComputationSaveScope ofClaim(const QString &key);
};

// The computation's own rows whole (its row, its package row, its doctors'
// rows, credit memo, statement of account, late submission, non-compensable
// items, history), the doctors' fees it rewrites or drops, the claim form's
// charges, case-rate codes and membership type, the stay's adjustment flag
// and the hospital's claim on the bill.
std::vector<RecordPart> computationSaveParts(const ComputationSaveScope &scope);

// Inside the save's unit, once its SaveMark is found as the window noted it:
// those rows read as they stand and measured.
void measureComputationSave(db::Database &db, const ComputationSaveScope &scope);

// The review of a claim: every reviewer's work rows and the compensable
// items built from them.
RecordMark reviewRowsMark(db::Database &db, const QString &key);

// What the computation window's Recompute replaces (every reviewer's work
// rows and the compensable items built from them) and the batch it takes
// the claim out of, as they stand when the clerk is asked.
RecordMark reviewDoneAgainMark(db::Database &db, const QString &key);

// What the pharmacy's case-type entry writes: the claim's case type (by
// `idNum`, as it was opened) and the pharmacy's work rows of `claim`, as
// the entry read them.
RecordMark pharmacyEntryMark(db::Database &db, const QString &idNum, const QString &claim);

} // namespace cd::computation
