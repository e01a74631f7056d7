/*
 * Reads case-rate packages and a claim's saved case-rate entries from the database, and keeps a
 * combo's text and position in step. The list queries supply the entries to choose from, and a
 * chosen ID then comes back as the parameter of the single-package reads. Those compare IDs by
 * their key and give nothing unless exactly one row matches, so an ID stored twice is treated like
 * an unknown one. The queries only read, and no state is kept between calls.
 */
#include "computation/CaseRateRows.h"

#include "platform/components/PackageKey.h"
#include "platform/fmt/Format.h"
#include "platform/num/Rounding.h"
#include "procedures/CaseRatePricing.h"

namespace cd::computation {

// The text is kept even when the list lacks it; the position is then -1. Of equal entries the
// first is taken.
void ComboText::setText(const QString &value)
{
    text = value;
    position = static_cast<int>(list.indexOf(value));
}

void ComboText::setPosition(int index)
{
    // An index outside the list deselects: position -1 and empty text, so unlike setText this
    // never leaves a text without a position.
    position = index >= 0 && index < list.size() ? index : -1;
    text = position >= 0 ? list[position] : QString();
}

// Tries the exact text first and then the key, so an ID written differently still finds its entry
// and takes on the list's spelling. With no match the given ID stays as text at position -1.
void selectPackageId(ComboText &ids, const QString &id)
{
    ids.setText(id);
    if (ids.position >= 0)
        return;
    const QString key = packages::key(id);
    for (qsizetype i = 0; i < ids.list.size(); ++i)
        if (packages::key(ids.list[i]) == key) {
            ids.setPosition(static_cast<int>(i));
            return;
        }
}

namespace {

QString listedPackages(int k)
{
    // The second list offers the row of no package too, by which the clerk
    // removes a second case rate.
    return k == 0 ? QStringLiteral("A.Status = 1 AND A.isACR = 1")
                  : QStringLiteral("A.Status = 1 AND A.isACR = 1 AND (A.isAllowSecondCR = 1 OR ") +
                        packages::keyOf(QStringLiteral("A.PackageID")) + QStringLiteral(" = '1')");
}

// The condition goes into the statement as SQL text, so it must be built from fixed strings and
// never from input. The parentheses around it keep an OR inside from bypassing the stored-once
// test that follows.
std::vector<PackageEntry> listed(db::Database &db, const QString &which)
{
    // Package IDs hold whole numbers as text: ordered as numbers. An ID
    // stored more than once names no package to choose.
    const db::Recordset rs = db.query(
        QStringLiteral("SELECT COALESCE(A.Package, '1') AS Package, COALESCE(A.PackageID, '1') AS PackageID, "
                       "COALESCE(A.Amount, 0) AS Amount, COALESCE(A.PF, 0) AS PF, A.IsAllowSlashing, A.isZBenefit "
                       "FROM Medicare.tbMedPackage A WHERE (%1) AND %2 ORDER BY CAST(A.PackageID AS INTEGER)")
            .arg(which, packages::storedOnce(QStringLiteral("A"))));
    std::vector<PackageEntry> out;
    out.reserve(static_cast<size_t>(rs.recordCount()));
    for (const db::Row &row : rs.rows()) {
        // Each row is wrapped in a recordset of its own so that its fields can be read by column
        // name.
        const db::Recordset one(rs.columns(), {row});
        // The entry's amount is the hospital's part: an Amount of 10000 with a PF of 3000 gives
        // 7000.
        out.push_back({one.text(QStringLiteral("Package")), one.text(QStringLiteral("PackageID")),
                       one.text(QStringLiteral("IsAllowSlashing")),
                       fmt::numberText(one.money(QStringLiteral("Amount")) - one.money(QStringLiteral("PF"))),
                       one.text(QStringLiteral("isZBenefit"))});
    }
    return out;
}

} // namespace

std::vector<PackageEntry> caseRateList(db::Database &db, int k)
{
    return listed(db, listedPackages(k));
}

std::vector<PackageEntry> packageList(db::Database &db, bool withCaseRates)
{
    // A package whose kind is unset (isACR Null) is no All Case Rates case rate.
    const QString none = packages::keyOf(QStringLiteral("A.PackageID")) + QStringLiteral(" = '1'");
    // The row of no package is joined by OR and is therefore offered whatever its Status. COALESCE
    // is needed because a Null compared with 1 is neither true nor false, which would drop the
    // package.
    return listed(db, withCaseRates ? QStringLiteral("A.Status = 1 OR ") + none
                                    : QStringLiteral("(A.Status = 1 AND COALESCE(A.isACR, 0) <> 1) OR ") + none);
}

std::optional<PackageEntry> activePackage(db::Database &db, const QString &packageId)
{
    // An unset isZBenefit reads as 0 here, whereas the lists above select the column as stored.
    const db::Recordset rs = db.query(
        QStringLiteral("SELECT COALESCE(A.Package, '1') AS Package, COALESCE(A.PackageID, '1') AS PackageID, "
                       "COALESCE(A.Amount, 0) AS Amount, COALESCE(A.PF, 0) AS PF, A.IsAllowSlashing, "
                       "COALESCE(A.isZBenefit, 0) AS isZBenefit FROM Medicare.tbMedPackage A "
                       "WHERE A.Status = 1 AND ") +
            packages::packageIs(QStringLiteral("A")),
        {packages::key(packageId)});
    if (rs.recordCount() != 1)
        return std::nullopt;
    return PackageEntry{rs.text(QStringLiteral("Package")), rs.text(QStringLiteral("PackageID")),
                        rs.text(QStringLiteral("IsAllowSlashing")),
                        fmt::numberText(rs.money(QStringLiteral("Amount")) - rs.money(QStringLiteral("PF"))),
                        rs.text(QStringLiteral("isZBenefit"))};
}

// Status is not tested, so a package no longer active still gives its shares.
std::optional<PackageShare> packageShare(db::Database &db, const QString &packageId)
{
    const db::Recordset rs = db.query(
        QStringLiteral("SELECT COALESCE(Amount, 0) AS Amount, COALESCE(PF, 0) AS PF, "
                       "COALESCE(MedRoomBoard, 0) AS MedRoomBoard, COALESCE(MedDrugs, 0) AS MedDrugs, "
                       "COALESCE(MedOthers, 0) AS MedOthers, COALESCE(MedOR, 0) AS MedOR "
                       "FROM Medicare.tbMedPackage A WHERE ") +
            packages::packageIs(QStringLiteral("A")),
        {packages::key(packageId)});
    if (rs.recordCount() != 1)
        return std::nullopt;
    PackageShare share;
    // Rounded to the cent with a half going to the even digit: 1000.125 becomes 1000.12 and
    // 1000.375 becomes 1000.38.
    share.hospital = num::Currency::fromDouble(
        num::roundHalfEven((rs.money(QStringLiteral("Amount")) - rs.money(QStringLiteral("PF"))).toDouble(), 2));
    // The order here fixes which index of the categories each share gets, so readers of that array
    // depend on it.
    const char *columns[] = {"MedRoomBoard", "MedDrugs", "MedOthers", "MedOR"};
    for (size_t i = 0; i < 4; ++i)
        share.categories[i] = rs.number(QString::fromLatin1(columns[i]));
    return share;
}

// Narrower than activePackage: the package must also be marked as a case rate. The price
// expressions depend on whether it is the first case rate (k of 0) or not, and must yield columns
// named Hospital and PF, which are read below.
std::optional<PricedPackage> pricedPackage(db::Database &db, int k, const QString &packageId)
{
    const db::Recordset rs = db.query(
        QStringLiteral("SELECT COALESCE(A.Package, '1') AS Package, COALESCE(A.PackageID, '1') AS PackageID, %1, "
                       "A.IsAllowSlashing, COALESCE(A.isZBenefit, 0) AS isZBenefit FROM Medicare.tbMedPackage A "
                       "WHERE A.Status = 1 AND %2 AND A.isACR = 1")
            .arg(pricing::caseRateShares(k == 0), packages::packageIs(QStringLiteral("A"))),
        {packages::key(packageId)});
    if (rs.recordCount() != 1)
        return std::nullopt;
    return PricedPackage{rs.text(QStringLiteral("Package")),    rs.text(QStringLiteral("PackageID")),
                         rs.text(QStringLiteral("IsAllowSlashing")), rs.text(QStringLiteral("isZBenefit")),
                         rs.number(QStringLiteral("Hospital")), rs.number(QStringLiteral("PF"))};
}

std::optional<qint16> savedMultiplier(db::Database &db, int k, const QString &idNum)
{
    // A column name cannot be a bound parameter, so it is chosen from two fixed names and only the
    // claim number is bound.
    const QString column = k == 0 ? QStringLiteral("FirstMultiplier") : QStringLiteral("SecondMultiplier");
    const db::Recordset rs = db.query(
        QStringLiteral("SELECT COALESCE(%1, 1) AS Multiplier FROM Medicare.tbMedActual WHERE IDNum = ?").arg(column),
        {idNum});
    // No saved row gives no value, which a caller can tell from a saved multiplier.
    if (rs.isEmpty())
        return std::nullopt;
    const double value = rs.number(QStringLiteral("Multiplier"), 1);
    // A stored 0 counts as 1, as a Null does through COALESCE, so a saved row never multiplies a
    // rate away to nothing.
    return value == 0 ? qint16(1) : num::toInt16(value);
}

QString savedIcdRvs(db::Database &db, int k, const QString &idNum)
{
    const QString column = k == 0 ? QStringLiteral("FirstICDRVS") : QStringLiteral("SecondICDRVS");
    const db::Recordset rs = db.query(
        QStringLiteral("SELECT COALESCE(%1, '') AS Code FROM Medicare.tbMedActual WHERE IDNum = ?").arg(column),
        {idNum.trimmed()});
    // An empty result means either no saved row or no code in it; the two cannot be told apart
    // here.
    return rs.isEmpty() ? QString() : rs.text(QStringLiteral("Code"));
}

} // namespace cd::computation
