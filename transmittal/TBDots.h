#pragma once
// The TB-DOTS transmittal: the claims of TB-DOTS patients sent as the
// transmittal of one date, without a number, and their letter (report 13 of
// the second report viewer).
#include "common/Navigator.h"
#include "platform/components/ClaimRecord.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <vector>

namespace cd::transmittal {

inline const QString kNotTBDots = QStringLiteral("Record does not belong to TBDots Patient! ");
inline const QString kNoMember = QStringLiteral("You have not yet entered data for member.");

// The claim header marks the claim as a TB-DOTS patient's.
bool isTBDotsPatient(db::Database &db, const QString &idNum);

// The checks of a typed claim, in order, each refusal with its message
// (title "MESSAGE"); `line` is the claim's line on the list, 0 when absent.
// True when the claim may be added; the claim record is then loaded.
bool checkTBDotsClaim(db::Database &db, ClaimRecord &claim, const QString &idNum, int line);

// Registers and records the claims (first filing, batch 1, batch type "O",
// never in the PBEF form) for the date, in one transaction, each on the
// user's letter, in the claims' turns. A claim sent already (`wasSent`) is
// only put on the letter: what was sent and who sent it stay as they were.
void generateTBDots(db::Database &db, ClaimRecord &claim, const std::vector<QString> &claims,
                    const QString &employeeCode, const QDate &transDate);

// Takes the claim off the list of the date and out of its transmittal, in
// its turn.
void deleteTBDotsClaim(db::Database &db, const QString &idNum);

// The second report viewer's inputs of the TB-DOTS letter.
nav::ViewerInputs tbDotsLetter(const QString &employeeCode, const QString &signatoryName,
                               const QString &signatoryCapacity);

} // namespace cd::transmittal
