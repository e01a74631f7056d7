#pragma once
// The late-submission mark of a claim: whether it is marked, whether its
// computation is already settled in billing (the mark can no longer change),
// and storing the mark. One instance serves the whole run.
#include "platform/db/Database.h"

#include <QString>

namespace cd {

class LateSubmission {
public:
    // The claim is marked late. A failure reaches the caller as a
    // ServiceError from "LateSubmission.LateSubmission".
    bool LateSubmissionInfo(db::Database &db, const QString &idNum) const;
    bool LateSubmissionInfo(const QString &idNum) const;
    // The claim's computation is in billing. Failures: ServiceError from
    // "LateSubmission".
    bool ComputationInBilling(db::Database &db, const QString &idNum) const;
    bool ComputationInBilling(const QString &idNum) const;
    // Stores the mark ("1" late, "0" not); failures pass unchanged.
    void UpdateLateSubmission(db::Database &db, const QString &idNum, bool late) const;
    void UpdateLateSubmission(const QString &idNum, bool late) const;
};

namespace modTemp {
// The program-wide instance, created on first use.
LateSubmission &gLateSubmission();
} // namespace modTemp

} // namespace cd
