#pragma once
// What the main window reads and writes in the hospital's tables for the
// selected row, apart from its lists: the claim's patient, its Claim Form 1
// member number, its PTB mark, the therapy flags of its patient table, the
// totals of its Parts 3 and 4, and the deletion of a direct filing. Every
// value is bound; each function runs on the connection it is given.
#include "common/ClaimRows.h"
#include "platform/db/Database.h"

#include <QString>
#include <optional>

namespace cd::mainwin {

// Whether the claim has a computation: the row Form III and IV print from
// (ClaimRecord's Computation.Load), looked up by the key as given.
bool hasComputation(db::Database &db, const QString &idNum);

// Whether the claim's Claim Form 1 carries a member number.
bool memberNumberEntered(db::Database &db, const QString &idNum);

// The claim's PTB mark ("Y" when the computation has none); empty without a
// computation row.
QString ptbOf(db::Database &db, const QString &idNum);

// The hospital number of a claim: an all-digit key is an admission, any
// other an out-patient visit. Empty when the claim has no such row.
QString hospNumOf(db::Database &db, const QString &claimKey);

// The therapy flags of a claim's patient row (admission or out-patient
// visit); a direct filing has none.
enum class TherapyFlag { Hemodialysis, Chemo, Radiotherapy };
struct TherapyFlags {
    bool hemodialysis = false;
    bool chemo = false;
    bool radiotherapy = false;
};
std::optional<TherapyFlags> therapyFlagsOf(db::Database &db, const QString &idNum);

// Sets one flag of the claim's patient row, and records the change of the
// hospital's patient data with the user and the program's version, in one
// transaction. Answers false when the claim has no patient row to change.
bool setTherapyFlag(db::Database &db, const QString &idNum, TherapyFlag flag, bool on, const QString &userId,
                    const QString &programVersion);

// The totals a claim's Parts 3 and 4 print: the insurer's share of the
// hospital charges and of the doctors' fees as texts, the patient's hospital
// number and room ("OPD" for a visit). Empty texts for what is not found.
struct PartsTotals {
    QString deduction, pf, hospNum, roomId;
};
PartsTotals partsTotals(db::Database &db, const QString &key);

// Deletes a direct filing with every row entered for it and records the
// deletion in the activity log, all in one transaction. The server's rule
// refuses a key that is no direct filing, and a direct filing that is in a
// transmittal or has a payment; the refusal (a db::DbError whose message
// names the claim and why) leaves every row in place. A log row that cannot
// be written (the user is told) leaves them too, and answers false.
// `asked` holds the claim's rows as they stood when the clerk was asked
// (ClaimRowsMark::note): a claim changed since is refused (RecordChanged),
// nothing deleted.
bool deleteDirectFiling(db::Database &db, const QString &key, const QString &userId, const ClaimRowsMark &asked);

} // namespace cd::mainwin
