// The direct-filing window's procedures: the official receipt that a
// waiver prints.
#include "platform/components/ClaimKey.h"
#include "platform/db/Procedures.h"
#include "platform/num/Currency.h"

#include <algorithm>

using namespace cd;

namespace {

// One receipt of a waiver: its amount, the names of what it paid for, its
// number and its date.
struct Receipt {
    QString refNum;
    num::Currency amount;
    QStringList exams;
    QVariant date;
};

db::Recordset receiptsSet(const std::vector<Receipt> &receipts)
{
    std::vector<db::Row> rows;
    for (const Receipt &r : receipts)
        rows.push_back({r.amount.toDouble(), r.exams.isEmpty() ? QVariant() : QVariant(r.exams.join(QStringLiteral(", "))),
                        r.refNum, r.date});
    return db::Recordset({QStringLiteral("Amount"), QStringLiteral("ExamName"), QStringLiteral("RefNum"),
                          QStringLiteral("Confinement")},
                         std::move(rows));
}

// An admission's receipts at the cashier, under the account its bill is
// charged to; the confinement's date is its admission.
db::Recordset confinementReceipts(db::Database &db, const QString &key)
{
    const db::Recordset stay = db.query(
        QStringLiteral("SELECT AccountNum, AdmDate FROM Patient_Data.tbPatient WHERE IDNum = ?"), {key});
    if (stay.isEmpty() || stay.text(QStringLiteral("AccountNum")).trimmed().isEmpty())
        return receiptsSet({});
    std::vector<Receipt> receipts;
    for (db::Recordset rs = db.query(QStringLiteral("SELECT RefNum, SUM(Amount) AS Amount FROM Billing.tbCashORMaster "
                                                    "WHERE IDNum = ? GROUP BY RefNum ORDER BY RefNum"),
                                     {stay.text(QStringLiteral("AccountNum")).trimmed()});
         !rs.eof(); rs.moveNext())
        receipts.push_back({rs.text(QStringLiteral("RefNum")), rs.money(QStringLiteral("Amount")), {},
                            stay.value(QStringLiteral("AdmDate"))});
    return receiptsSet(receipts);
}

// A visit's bill lines paid at the cashier, one receipt per number in the
// order they were paid: the receipt's lines, the names of their items
// (each once), the date of its first line.
db::Recordset visitReceipts(db::Database &db, const QString &key, const QString &kind)
{
    const db::Recordset visit = db.query(
        QStringLiteral("SELECT COALESCE(IsChemo, 0) AS Chemo, COALESCE(IsHemodialysis, 0) AS Dialysis "
                       "FROM Patient_Data.tbOutPatient WHERE IDNum = ?"),
        {key});
    if (visit.isEmpty())
        return receiptsSet({});
    const bool chemo = visit.flag(QStringLiteral("Chemo")), dialysis = visit.flag(QStringLiteral("Dialysis"));
    const bool fits = kind == u"CH" ? chemo : kind == u"CA" ? dialysis : !chemo && !dialysis;
    if (!fits)
        return receiptsSet({});
    std::vector<Receipt> receipts;
    for (db::Recordset rs = db.query(
             QStringLiteral("SELECT o.RefNum, o.TransDate, o.Amount, COALESCE((SELECT MAX(i.Description) FROM "
                            "Build_File.tbcoChargeItem i WHERE i.ItemID = o.ItemID), o.ItemID) AS ItemName "
                            "FROM Billing.tbBillOPDailyOut o WHERE o.IDNum = ? AND COALESCE(o.RefNum, '') <> '' "
                            "ORDER BY o.TransDate, o.RefNum"),
             {key});
         !rs.eof(); rs.moveNext()) {
        const QString refNum = rs.text(QStringLiteral("RefNum"));
        auto it = std::find_if(receipts.begin(), receipts.end(), [&](const Receipt &r) { return r.refNum == refNum; });
        if (it == receipts.end()) {
            receipts.push_back({refNum, {}, {}, rs.value(QStringLiteral("TransDate"))});
            it = receipts.end() - 1;
        }
        it->amount += rs.money(QStringLiteral("Amount"));
        const QString item = rs.text(QStringLiteral("ItemName")).trimmed();
        if (!item.isEmpty() && !it->exams.contains(item))
            it->exams << item;
    }
    return receiptsSet(receipts);
}

} // namespace

// (claim, waiver kind): the claim's official receipts of the kind, the one
// a waiver prints first, with Amount, ExamName, RefNum and Confinement (a
// date). A confinement waiver ("CO") is an admission's: its receipts under
// the account of its bill, dated by the admission. The out-patient waivers
// are a visit's, paid line by line at the cashier: chemotherapy ("CH") a
// chemotherapy visit's, CAPD ("CA") a dialysis visit's, "OPD" any other
// visit's. A claim of another kind, or a kind that is not its stay's,
// has none.
CLAIMSDESK_READING_PROCEDURE(MedicRep_Waiver)
{
    const QString key = call.text(0).trimmed();
    const QString kind = call.text(1).trimmed().toUpper();
    const ClaimKind claim = classifyClaimKey(key);
    if (kind == u"CO")
        return claim == ClaimKind::Admission ? confinementReceipts(call.db, key) : receiptsSet({});
    if (kind == u"CH" || kind == u"CA" || kind == u"OPD")
        return claim == ClaimKind::OutPatient ? visitReceipts(call.db, key, kind) : receiptsSet({});
    return receiptsSet({});
}
