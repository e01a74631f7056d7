/*
 * Rebuilds one user's charge rows of a claim through two stored procedures run in a fixed order
 * inside a ClaimUnit; the shorter overload only picks the bill and hands over to the longer one.
 */
#include "common/ChargeWorkRows.h"

#include "common/SaveTurns.h"
#include "platform/components/ClaimKey.h"
#include "platform/db/Database.h"

namespace cd {

void buildChargesByCategory(db::Database &db, const QString &claim, const QString &user, ChargesBill bill)
{
    ClaimUnit unit(db, claim);
    db.call(QStringLiteral("Medicare..Medic_CreateTempTable"), {claim, user});
    db.call(bill == ChargesBill::Admission ? QStringLiteral("Medicare..Medic_AutoComputeCharges")
                                           : QStringLiteral("Medicare..Medic_AutoComputeChargesOP"),
            {claim, user});
    // Reached only when both calls returned; a call that throws skips the commit.
    unit.commit();
}

// The key is trimmed for classifying only; the procedures get the claim as it was passed.
void buildChargesByCategory(db::Database &db, const QString &claim, const QString &user)
{
    buildChargesByCategory(db, claim, user,
                           classifyClaimKey(claim.trimmed()) == ClaimKind::Admission ? ChargesBill::Admission
                                                                                     : ChargesBill::Visit);
}

} // namespace cd
