// The hospital's claim on the insurer posted on the claim's bill. The
// billing office deducts the insurer's share of the hospital charges from
// the patient's bill as a line of its own, and the payment list weighs the
// insurer's payments against that line; the computation that works the
// share out posts it, so that the two never disagree.
#include "procedures/HospitalClaimBill.h"

#include "platform/components/ClaimKey.h"
#include "platform/db/Procedures.h"
#include "platform/db/Schema.h"
#include "platform/num/Currency.h"

#include <QSet>
#include <map>
#include <optional>

namespace cd::procedures {

namespace {

// The stored computations the line is posted from.
const QString kComputations =
    QStringLiteral("SELECT IDNum, COALESCE(isPTB, '') AS isPTB, COALESCE(MedRoomBoard, 0) + COALESCE(MedDrug, 0) + "
                   "COALESCE(MedOthers, 0) + COALESCE(MedOR, 0) AS Share FROM Medicare.tbMedActual");

// The line of the computation on the current row.
std::optional<num::Currency> lineOf(const db::Recordset &computation)
{
    return hospitalClaimLine(computation.text(QStringLiteral("isPTB")), computation.money(QStringLiteral("Share")));
}

QString insertLine(db::Database &db, const QString &bill)
{
    return QStringLiteral("INSERT INTO %1 (IDNum, RevenueID, Quantity, Amount, TransDate) VALUES (?, ?, 1, ?, %2)")
        .arg(bill, db.sql().now());
}

} // namespace

void postHospitalClaim(db::Database &db, const QString &idNum)
{
    const QString key = idNum.trimmed();
    const QString bill = hospitalClaimBillOf(classifyClaimKey(key));
    if (key.isEmpty() || bill.isEmpty())
        return;
    const QString revenue = QString::fromLatin1(kHospitalClaimRevenue);
    const db::Recordset computed = db.query(kComputations + QStringLiteral(" WHERE IDNum = ?"), {key});
    const std::optional<num::Currency> line = computed.isEmpty() ? std::nullopt : lineOf(computed);
    // A line that agrees with the computation stays as it was posted, its
    // slip and its date with it: a save that changed no share writes nothing
    // on the bill.
    const db::Recordset posted =
        db.query(QStringLiteral("SELECT Amount FROM %1 WHERE IDNum = ? AND RevenueID = ?").arg(bill), {key, revenue});
    if (line ? posted.recordCount() == 1 && posted.money(QStringLiteral("Amount")) == *line : posted.isEmpty())
        return;
    db.execute(QStringLiteral("DELETE FROM %1 WHERE IDNum = ? AND RevenueID = ?").arg(bill), {key, revenue});
    if (line)
        db.execute(insertLine(db, bill), {key, revenue, QVariant::fromValue(*line)});
}

// Claims computed before the computation's save posted the hospital's claim
// have no line on their bill, and the payment list weighs their payments
// against nothing. Each computed claim whose bill has no line gets it once,
// as its stored computation stands, by the save's own rule; a claim whose
// bill has one (posted by a save since, or by the demo hospital) is left as
// it is, and a purged claim has no computation left to post. Read whole and
// written through one prepared statement per bill: a hospital's every claim
// may be posted at one start.
void postMissingHospitalClaims(db::Database &db)
{
    const QString revenue = QString::fromLatin1(kHospitalClaimRevenue);
    struct Bill {
        QSet<QString> posted;
        std::optional<db::Statement> insert;
    };
    std::map<QString, Bill> bills;
    for (const bool outPatient : {false, true}) {
        const QString table = billLinesTableOf(outPatient);
        Bill &bill = bills[table];
        const db::Recordset lines =
            db.query(QStringLiteral("SELECT DISTINCT IDNum FROM %1 WHERE RevenueID = ?").arg(table), {revenue});
        for (const db::Row &row : lines.rows())
            bill.posted.insert(db::Recordset::toText(row[0]).trimmed());
        bill.insert.emplace(db.prepare(insertLine(db, table)));
    }
    db::Recordset computed = db.query(kComputations);
    for (computed.moveFirst(); !computed.eof(); computed.moveNext()) {
        const QString key = computed.text(QStringLiteral("IDNum")).trimmed();
        const auto bill = bills.find(hospitalClaimBillOf(classifyClaimKey(key)));
        if (key.isEmpty() || bill == bills.end() || bill->second.posted.contains(key))
            continue;
        if (const std::optional<num::Currency> line = lineOf(computed)) {
            bill->second.insert->execute({key, revenue, QVariant::fromValue(*line)});
            bill->second.posted.insert(key);
        }
    }
}

} // namespace cd::procedures

// (claim): the claim's bill line of the hospital's claim, as its computation
// stands now.
CLAIMSDESK_PROCEDURE(Medic_PostHospitalClaim)
{
    cd::procedures::postHospitalClaim(call.db, call.text(0));
    return {};
}

CLAIMSDESK_SCHEMA_STEP(Billing, 5, post_hospital_claims)
{
    cd::procedures::postMissingHospitalClaims(db);
}
