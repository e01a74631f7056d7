// The server procedures of the compensable items: the items over which the
// insurer's amount is distributed, the review's work rows with their allowed
// quantities and amounts, a claim's charge rows by revenue centre for the
// manual allocation with each item's allocation, and the compensable
// medicines.
#include "platform/components/ClaimKey.h"
#include "platform/db/Procedures.h"

#include <QHash>

namespace {

using namespace cd;

// The bill of a claim key: an admission's for a key ending in a digit, an
// out-patient visit's otherwise.
QString billOf(const QString &idNum)
{
    return !idNum.isEmpty() && idNum.back().isDigit() ? QStringLiteral("Billing.tbBillDailyBill")
                                                       : QStringLiteral("Billing.tbBillOPDailyOut");
}

// An item's description and medicine type, whichever list keeps it, for the
// item code of `code` (a column of the statement).
QString itemColumn(const char *column, const char *code)
{
    return QStringLiteral("COALESCE((SELECT MAX(i.%1) FROM Build_File.tbcoChargeItem i WHERE i.ItemID = %2), '')")
        .arg(QLatin1String(column), QLatin1String(code));
}

// The insurer's category of a revenue code ('1' to '4'), one per code.
const QString kRevenueCategories = QStringLiteral(
    "(SELECT RevenueID, MAX(PHICCategory) AS Position, MAX(LocationID) AS LocationID FROM Build_File.tbcoRevenueCode "
    "GROUP BY RevenueID)");

} // namespace

// (claim, position filter, mode): the claim's items that are not compensable,
// over which its insurer's amount is distributed, each with its number
// (column 6), its charge on the bill and its share so far; the items of one
// position ('2' drugs, '3' X-ray, laboratory and others, '4' O.R.) when the
// filter names one, else all. The mode ('1' all, '2' to '4' one category)
// follows the filter.
CLAIMSDESK_READING_PROCEDURE(Medic_GetCompensablePHIC)
{
    const QString key = call.text(0).trimmed();
    const QString position = call.text(1).trimmed();
    db::Params params{key};
    QString filter;
    if (!position.isEmpty()) {
        filter = QStringLiteral(" AND c.Position = ?");
        params.push_back(position);
    }
    const db::Recordset items = call.db.query(
        QStringLiteral("SELECT c.RevenueID, c.Code, %1 AS Description, c.ItemNum, c.Position, "
                       "COALESCE(c.PHICAmount, 0) AS PHIC FROM Medicare.Medic_Compensable c "
                       "WHERE c.IDNum = ? AND c.isCompensable = 0%2 ORDER BY c.Position, c.ItemNum")
            .arg(itemColumn("Description", "c.Code"), filter),
        params);
    // Each item's charge on the bill, the claim's lines summed once.
    const db::Recordset charges = call.db.query(
        QStringLiteral("SELECT RevenueID, ItemID, SUM(Quantity) AS Quantity, SUM(Amount) AS Amount FROM %1 "
                       "WHERE IDNum = ? GROUP BY RevenueID, ItemID")
            .arg(billOf(key)),
        {key});
    QHash<QString, std::pair<QVariant, QVariant>> charged;
    for (int r = 0; r < charges.recordCount(); ++r)
        charged.insert(charges.valueAt(r, 0).toString() + u'|' + charges.valueAt(r, 1).toString(),
                       {charges.valueAt(r, 2), charges.valueAt(r, 3)});
    db::Recordset::Builder out({QStringLiteral("RevenueID"), QStringLiteral("Code"), QStringLiteral("Description"),
                                QStringLiteral("Quantity"), QStringLiteral("Amount"), QStringLiteral("ItemNum"),
                                QStringLiteral("Position"), QStringLiteral("PHIC"), QStringLiteral("Type")});
    out.reserve(items.recordCount());
    for (int r = 0; r < items.recordCount(); ++r) {
        const auto bill = charged.value(items.valueAt(r, 0).toString() + u'|' + items.valueAt(r, 1).toString(),
                                        {QVariant(0), QVariant(0)});
        out.row({items.valueAt(r, 0), items.valueAt(r, 1), items.valueAt(r, 2),
                 bill.first.isNull() ? QVariant(0) : bill.first, bill.second.isNull() ? QVariant(0) : bill.second,
                 items.valueAt(r, 3), items.valueAt(r, 4), items.valueAt(r, 5), QString()});
    }
    return out.finish();
}

// (claim, user, category) or (claim): the review's work rows of the claim
// with what is allowed of each: revenue code, item code, description (as
// the review listed it, else the item's),
// quantity and amount charged, the item's medicine type, the allowed
// quantity and amount, and the row's location. With a user, that user's
// rows, of one category ('1' to '4') or all ('0'), with the slip's
// reference as a tenth column; with the claim alone, every user's rows with
// the HMO flag ('Y' or 'N') as a tenth column.
CLAIMSDESK_READING_PROCEDURE(Medic_LoadCompensable)
{
    const QString key = call.text(0).trimmed();
    const QString columns =
        QStringLiteral("SELECT w.RevenueID, w.Code, %1 AS Description, COALESCE(w.Quantity, 0) AS Quantity, "
                       "COALESCE(w.amount, 0) AS Amount, %2 AS MedType, COALESCE(w.QtyAllowed, w.Quantity, 0) AS "
                       "QtyAllowed, COALESCE(w.AmountAllowed, w.amount, 0) AS AmountAllowed, "
                       "COALESCE(w.LocationID, '') AS LocationID")
            .arg(QStringLiteral("COALESCE(NULLIF(w.Description, ''), %1)").arg(itemColumn("Description", "w.Code")),
                 itemColumn("MedType", "w.Code"));
    const QString from = QStringLiteral(" FROM Medicare.Medic_DumpCompensable w "
                                        "LEFT JOIN %1 r ON r.RevenueID = w.RevenueID WHERE w.IDNum = ?")
                             .arg(kRevenueCategories);
    if (!call.has(1))
        return call.db.query(columns +
                                 QStringLiteral(", CASE WHEN COALESCE(w.isHMO, 0) = 1 THEN 'Y' ELSE 'N' END AS HM") +
                                 from + QStringLiteral(" ORDER BY w.RevenueID, w.Code, w.LocationID"),
                             {key});
    db::Params params{key, call.text(1).trimmed()};
    QString category;
    const QString type = call.text(2).trimmed();
    if (!type.isEmpty() && type != u"0") {
        category = QStringLiteral(" AND COALESCE(w.Position, r.Position) = ?");
        params.push_back(type);
    }
    return call.db.query(columns + QStringLiteral(", COALESCE(w.RefNum, '') AS RefNum") + from +
                             QStringLiteral(" AND w.UserID = ?") + category +
                             QStringLiteral(" ORDER BY w.RevenueID, w.Code, w.LocationID, COALESCE(w.RefNum, '')"),
                         params);
}

// (claim): the claim's charge rows, one per item of a revenue centre, with
// the insurer's category of the revenue code as position ('N' for a code
// that has none), made afresh from the bill for the manual allocation. The
// hospital's claim on the insurer, a line of the bill too, is no charge.
CLAIMSDESK_PROCEDURE(Medic_LoadDumpTable)
{
    const QString key = call.text(0).trimmed();
    call.db.execute(QStringLiteral("DELETE FROM Medicare.medic_dumptable WHERE idnum = ?"), {key});
    call.db.execute(QStringLiteral("INSERT INTO Medicare.medic_dumptable (idnum, Code, RevenueID, Position) "
                                   "SELECT DISTINCT b.IDNum, b.ItemID, b.RevenueID, COALESCE(r.Position, 'N') "
                                   "FROM %1 b LEFT JOIN %2 r ON r.RevenueID = b.RevenueID WHERE b.IDNum = ? "
                                   "AND COALESCE(b.RevenueID, '') <> ?")
                        .arg(billOf(key), kRevenueCategories),
                    {key, QString::fromLatin1(kHospitalClaimRevenue)});
    return {};
}

// (claim, user, revenue code, package): the items a revenue centre charged
// the claim, one per item and location, for the manual allocation: the
// marker column, the item code, its description, what is allocated to it
// there (of any user), its location, its charge, its charge before the bill's
// discounts (a negative line of the item is a discount, a senior citizen's
// among them), an unused column, whether this allocation takes the senior
// discount ("False" at first), and whether the bill gave a discount.
CLAIMSDESK_READING_PROCEDURE(Medic_GetLoadRev)
{
    const QString key = call.text(0).trimmed();
    const QString revenue = call.text(2).trimmed();
    return call.db.query(
        QStringLiteral(
            "SELECT '' AS Senior, b.ItemID AS Code, %3 AS Description, "
            "COALESCE((SELECT SUM(a.amount) FROM Medicare.Medic_DumpCompensable a WHERE a.IDNum = ? "
            "AND a.RevenueID = ? AND a.Code = b.ItemID AND COALESCE(a.LocationID, '') = b.LocationID), 0) AS PHICAmount, "
            "b.LocationID, b.Amount, b.Gross AS AmountBeforeDiscount, '' AS Unused, 'False' AS isSenior, "
            "CASE WHEN b.Discounts > 0 THEN 'True' ELSE 'False' END AS InitialSenior "
            "FROM (SELECT l.ItemID, COALESCE(l.LocationID, COALESCE(r.LocationID, '')) AS LocationID, "
            "SUM(l.Amount) AS Amount, SUM(CASE WHEN l.Amount > 0 THEN l.Amount ELSE 0 END) AS Gross, "
            "SUM(CASE WHEN l.Amount < 0 THEN 1 ELSE 0 END) AS Discounts FROM %1 l "
            "LEFT JOIN %2 r ON r.RevenueID = l.RevenueID WHERE l.IDNum = ? AND l.RevenueID = ? "
            "GROUP BY l.ItemID, COALESCE(l.LocationID, COALESCE(r.LocationID, ''))) b "
            "ORDER BY 3, b.ItemID, b.LocationID")
            .arg(billOf(key), kRevenueCategories, itemColumn("Description", "b.ItemID")),
        {key, revenue, key, revenue});
}

// (): the medicines the insurer covers: the drug list's items classified
// Medicare, supplies left out, by description, with their medicine type
// and generic name in columns 1 to 4.
CLAIMSDESK_READING_PROCEDURE(Medic_ViewCompensableMed)
{
    return call.db.query(QStringLiteral("SELECT '' AS Num, ItemID, Description, COALESCE(MedType, '') AS MedType, "
                                        "COALESCE(GenericName, '') AS GenericName FROM Build_File.tbcoChargeItem "
                                        "WHERE ListName = 'Drugs' AND Classification = 'M' AND COALESCE(isSupply, 0) = 0 "
                                        "ORDER BY Description, ItemID"));
}
