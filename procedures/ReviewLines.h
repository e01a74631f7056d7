#pragma once
// The claim's review when the hospital reviews by department: the billing
// office and the pharmacy each keep work rows of the claim under their own
// user, and the pharmacy's rows of its lines stand for the billing's (a
// department's tag reaches every reviewer's rows of the line). What the
// review left compensable is therefore read over every reviewer's rows, a
// bill line once, never over one user's: whoever reviewed first, each
// category holds all of its compensable lines.
#include <QString>

namespace cd::procedures {

// A derived table of the claim's review lines (one placeholder: the claim
// key), one row per bill line (claim, code, revenue code, reference) that
// any reviewer's work rows hold. A line tagged by any reviewer is not
// compensable (Tagged 1); what the insurer may pay of the others is their
// allowed amount (Allowed), the charged one until a limit is set. Columns:
// IDNum, Code, RevenueID, RefNum ('' for none), Description, Quantity,
// Amount, Position, UserID (the first reviewer's), Tagged, Allowed.
inline QString departmentReviewLines()
{
    return QStringLiteral(
        "(SELECT d.IDNum, d.Code, d.RevenueID, COALESCE(d.RefNum, '') AS RefNum, "
        "MAX(COALESCE(d.Description, '')) AS Description, MAX(d.Quantity) AS Quantity, MAX(d.amount) AS Amount, "
        "MAX(d.Position) AS Position, MIN(d.UserID) AS UserID, MAX(COALESCE(d.isCompensable, 0)) AS Tagged, "
        "MIN(COALESCE(d.AmountAllowed, d.amount)) AS Allowed "
        "FROM Medicare.Medic_DumpCompensable d WHERE d.IDNum = ? AND d.Code IS NOT NULL "
        "GROUP BY d.IDNum, d.Code, d.RevenueID, COALESCE(d.RefNum, ''))");
}

} // namespace cd::procedures
