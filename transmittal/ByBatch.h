#pragma once
// The Transmittal by Batch window's data: the batches (transmittal numbers)
// of a transmittal date, the claims of the marked batch and the claims of
// the date without a number, the exclusion of a claim from its batch, the
// allocation of a batch's number to unnumbered claims, and the batch's
// registration before its letter.
#include "platform/components/ClaimRecord.h"
#include "platform/db/Database.h"
#include "transmittal/Generation.h"
#include "transmittal/ListedClaims.h"
#include "transmittal/Lists.h"

#include <QString>
#include <optional>
#include <vector>

namespace cd::transmittal {

inline const QString kNoBatchTicked =
    QStringLiteral("No batch number is marked. Mark check the batch number the patients are to take, then click UPDATE.");

// The window's inputs and its own choices at a reload.
struct BatchList {
    QString site;
    QDate pbefDate;
    ByBatchInputs inputs;
    int patientOption = 0;  // optAll: 0 All, 1 I.P., 2 O.P., 3 Package
    bool withNoCaseRate = false; // chkNoCR: claims whose package has case type 0, or none, count too
};

// The batch numbers of the date in the window's grouping, in number order,
// each once however its claims store it (blanks around it aside).
// The I.P. and O.P. lists are the All list (its PBEF choice included)
// narrowed to the batches that hold admissions, or other claims.
std::vector<QString> batchNumbers(db::Database &db, const BatchList &b);

// The claims of the marked batch (an empty number: the claims of the date
// without a number), by site.
Call claimsOfBatch(const BatchList &b, const QString &batchNumber);
// The claims of the date without a number, for the allocation tab.
Call unnumberedClaims(const BatchList &b);

// Takes the claim out of its batch (the batch's kind: refiled or not).
// `shownBatch` is the batch number the window's list of the batch showed
// (empty for the claims of none): a claim numbered otherwise since, at
// another workstation, is refused (RecordChanged), nothing written.
// Without a list shown (nullopt) it is taken out as it stands.
void excludeClaim(db::Database &db, const QString &idNum, bool refiled,
                  const std::optional<QString> &shownBatch = std::nullopt);

struct Allocation {
    std::vector<QString> allocated;
    // Claims another workstation numbered since the list was read: left as
    // they are.
    std::vector<QString> numberedMeanwhile;
    // Claims that otherwise read now as the list did not show them (taken
    // out of their transmittal, registered otherwise): left as they are.
    std::vector<Departed> changedMeanwhile;
};
// Gives the ticked claims the batch's number (refiled: the refiled number),
// in one transaction; only claims still without one are written. With
// `listed` (the claims as the window's list read them) only claims still
// registered as listed are written.
Allocation allocate(db::Database &db, const QString &batchNumber, const std::vector<QString> &claims, bool refiled,
                    const ListedClaims *listed = nullptr);
// "These claims were given a number meanwhile and keep it: ..."
QString numberedMeanwhileMessage(const std::vector<QString> &claims);
// "These claims were changed at another workstation ...: claim 1002 was
// taken off the list."
QString changedMeanwhileMessage(const std::vector<Departed> &claims);

// The batch letter of a batch whose list changed since it was shown; %1:
// which claims and how (departuresText).
inline const QString kBatchChanged =
    QStringLiteral("The batch was changed at another workstation after its list showed it: %1. The letter was not "
                   "printed; nothing was saved. Mark the batch again to see it as it is now.");

// The batch's letter, in one transaction: each claim goes on the user's
// letter of the date. A claim sent already (`wasSent`, read in the claim's
// turn: two workstations printing the batch at once record it once) keeps
// what was sent and who sent it; the others (given the batch's number by
// the allocation, in this opening of the window or an earlier one, or
// without a number) are recorded in the transmittal for the user and date.
// Returns the claims recorded, in order. With `listed` (the claims as the
// batch's list read them) a claim that reads otherwise now (taken out of
// its transmittal, renumbered) refuses the letter (kBatchChanged), nothing
// written.
std::vector<QString> registerBatch(db::Database &db, ClaimRecord &claim, const std::vector<QString> &claims,
                                   const QString &employeeCode, const QDate &transDate, bool refiled, int patientClass,
                                   int pbef, const QDate &pbefDate, const ListedClaims *listed = nullptr);

} // namespace cd::transmittal
