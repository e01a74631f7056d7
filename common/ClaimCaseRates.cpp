/*
 * Reads a claim's case rates into one comparable value and tests later states against it. A window
 * notes storedCaseRates when it loads, then hands that value to caseRatesStoredSince when it
 * saves, where the claim is read afresh and compared.
 */
#include "common/ClaimCaseRates.h"

#include "common/SaveTurns.h"
#include "platform/components/PackageKey.h"
#include "platform/db/Database.h"

namespace cd {

// k is 0 or 1 and is not checked. Both sides of the package comparison have passed through
// packages::key, and the stored codes were trimmed on reading, so only the argument needs trimming
// here.
bool StoredCaseRates::holds(int k, const QString &package, const QString &code, bool compareCode) const
{
    const size_t i = static_cast<size_t>(k);
    return packages[i] == cd::packages::key(package) &&
           (!compareCode || codes[i].compare(code.trimmed(), Qt::CaseInsensitive) == 0);
}

StoredCaseRates storedCaseRates(db::Database &db, const QString &idNum)
{
    StoredCaseRates stored;
    const QString key = idNum.trimmed();
    const db::Recordset actual = db.query(
        QStringLiteral("SELECT PackageID, PackageIDSecondary, FirstICDRVS, SecondICDRVS FROM Medicare.tbMedActual "
                       "WHERE IDNum = ?"),
        {key});
    // A computation row decides alone: even when its codes are empty, the claim form is not read.
    if (!actual.isEmpty()) {
        stored.computed = true;
        stored.packages = {packages::key(actual.text(QStringLiteral("PackageID"))),
                           packages::key(actual.text(QStringLiteral("PackageIDSecondary")))};
        stored.codes = {actual.text(QStringLiteral("FirstICDRVS")).trimmed(),
                        actual.text(QStringLiteral("SecondICDRVS")).trimmed()};
        return stored;
    }
    const db::Recordset header = db.query(
        QStringLiteral("SELECT FirstICDRVS, SecondICDRVS FROM Medicare.tbMedPatient WHERE IDNum = ?"), {key});
    if (!header.isEmpty())
        stored.codes = {header.text(QStringLiteral("FirstICDRVS")).trimmed(),
                        header.text(QStringLiteral("SecondICDRVS")).trimmed()};
    return stored;
}

QString caseRateOfAComputedClaim()
{
    return QStringLiteral("This claim's computation is saved: change its case rate in the computation window, where "
                          "its shares are worked out; nothing was saved.");
}

std::optional<QString> caseRatesStoredSince(db::Database &db, const StoredCaseRates &known, const QString &idNum)
{
    // The comparison covers the computed flag too, so a computation saved meanwhile counts as a
    // change even with the same codes. Unlike holds, it heeds letter case.
    if (storedCaseRates(db, idNum) == known)
        return std::nullopt;
    return savedMeanwhile(db, claimFormSaves(db, idNum));
}

} // namespace cd
