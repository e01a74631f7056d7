// The hospital's claim on the insurer posted on the claim's bill. The
// billing office deducts the insurer's share of the hospital charges from
// the patient's bill as a line of its own, and the payment list weighs the
// insurer's payments against that line; the computation that works the
// share out posts it, so that the two never disagree.
#include "procedures/HospitalClaimBill.h"

#include "platform/components/ClaimKey.h"
#include "platform/db/Procedures.h"
#include "platform/num/Currency.h"

namespace cd::procedures {

void postHospitalClaim(db::Database &db, const QString &idNum)
{
    const QString key = idNum.trimmed();
    const QString bill = hospitalClaimBillOf(classifyClaimKey(key));
    if (key.isEmpty() || bill.isEmpty())
        return;
    const QString revenue = QString::fromLatin1(kHospitalClaimRevenue);
    db.execute(QStringLiteral("DELETE FROM %1 WHERE IDNum = ? AND RevenueID = ?").arg(bill), {key, revenue});
    const db::Recordset computed =
        db.query(QStringLiteral("SELECT COALESCE(isPTB, '') AS isPTB, COALESCE(MedRoomBoard, 0) + COALESCE(MedDrug, 0) + "
                                "COALESCE(MedOthers, 0) + COALESCE(MedOR, 0) AS Share "
                                "FROM Medicare.tbMedActual WHERE IDNum = ?"),
                 {key});
    // 'N': the member files the claim himself, and the hospital claims nothing.
    if (computed.isEmpty() || computed.text(QStringLiteral("isPTB")).trimmed() == u"N")
        return;
    const num::Currency share = computed.money(QStringLiteral("Share"));
    if (share <= num::Currency())
        return;
    db.execute(QStringLiteral("INSERT INTO %1 (IDNum, RevenueID, Quantity, Amount, TransDate) VALUES (?, ?, 1, ?, %2)")
                   .arg(bill, db.sql().now()),
               {key, revenue, QVariant::fromValue(share)});
}

} // namespace cd::procedures

// (claim): the claim's bill line of the hospital's claim, as its computation
// stands now.
CLAIMSDESK_PROCEDURE(Medic_PostHospitalClaim)
{
    cd::procedures::postHospitalClaim(call.db, call.text(0));
    return {};
}
