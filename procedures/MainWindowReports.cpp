// The work rows of the printed statements: a claim's bill lines for its
// statement of account, and its hospital charges by category for its Parts
// 3 and 4. Each user's rows are apart from every other user's, so that two
// clerks printing one claim do not disturb each other. Keys are matched
// without the blanks around them.
#include "platform/db/Procedures.h"

using namespace cd;

namespace {

// The insurer's charge category of each revenue code.
const QString kCategories =
    QStringLiteral("(SELECT RevenueID, MAX(PHICCategory) AS Position, MAX(ItemName) AS ItemName "
                   "FROM Build_File.tbcoRevenueCode GROUP BY RevenueID)");

void fillStatement(db::ProcedureCall &call, bool visit)
{
    const QString lines = visit ? QStringLiteral("Billing.tbBillOPDailyOut") : QStringLiteral("Billing.tbBillDailyBill");
    const QString transDate = visit ? QStringLiteral("b.TransDate") : QStringLiteral("NULL");
    call.db.execute(QStringLiteral("INSERT INTO Medicare.Medic_ChargesStatement "
                                   "(IDNum, UserID, Position, RevenueID, ItemID, Description, TransDate, Quantity, Amount) "
                                   "SELECT b.IDNum, ?, COALESCE(r.Position, ''), b.RevenueID, b.ItemID, r.ItemName, %1, "
                                   "b.Quantity, b.Amount FROM %2 b LEFT JOIN %3 r ON r.RevenueID = b.RevenueID "
                                   "WHERE b.IDNum = ?")
                        .arg(transDate, lines, kCategories),
                    {call.text(1).trimmed(), call.text(0).trimmed()});
}

void fillByCategory(db::ProcedureCall &call, bool visit)
{
    const QString lines = visit ? QStringLiteral("Billing.tbBillOPDailyOut") : QStringLiteral("Billing.tbBillDailyBill");
    call.db.execute(QStringLiteral("INSERT INTO Medicare.Medic_ChargesByCategory (IDNum, UserID, Position, Amount) "
                                   "SELECT b.IDNum, ?, r.Position, SUM(b.Amount) FROM %1 b "
                                   "JOIN %2 r ON r.RevenueID = b.RevenueID "
                                   "WHERE b.IDNum = ? AND r.Position IN ('1', '2', '3', '4') "
                                   "GROUP BY b.IDNum, r.Position")
                        .arg(lines, kCategories),
                    {call.text(1).trimmed(), call.text(0).trimmed()});
}

} // namespace

// (claim key, employee code): removes the user's statement rows of the claim.
CLAIMSDESK_PROCEDURE(Medic_ChargesClearTable)
{
    call.db.execute(QStringLiteral("DELETE FROM Medicare.Medic_ChargesStatement WHERE IDNum = ? AND UserID = ?"),
                    {call.text(0).trimmed(), call.text(1).trimmed()});
    return {};
}

// (claim key, employee code): adds the admission's bill lines to the user's
// statement rows.
CLAIMSDESK_PROCEDURE(Medic_ChargesPatient)
{
    fillStatement(call, false);
    return {};
}

// The same with the bill lines of an out-patient visit (and of a direct
// filing, which has none of its own).
CLAIMSDESK_PROCEDURE(Medic_ChargesPatientOP)
{
    fillStatement(call, true);
    return {};
}

// (claim key, user code): empties the user's charges by category of the claim.
CLAIMSDESK_PROCEDURE(Medic_CreateTempTable)
{
    call.db.execute(QStringLiteral("DELETE FROM Medicare.Medic_ChargesByCategory WHERE IDNum = ? AND UserID = ?"),
                    {call.text(0).trimmed(), call.text(1).trimmed()});
    return {};
}

// (claim key, user code): the admission's hospital charges, one row per
// category that has any.
CLAIMSDESK_PROCEDURE(Medic_AutoComputeCharges)
{
    fillByCategory(call, false);
    return {};
}

CLAIMSDESK_PROCEDURE(Medic_AutoComputeChargesOP)
{
    fillByCategory(call, true);
    return {};
}
