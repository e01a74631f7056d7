/*
 * Answers single questions about a claim or a package from the database, turning a missing row
 * into an empty text, a zero or a fixed text that the filler can print without a check. Lookups
 * that read one bill choose its table through billTable(), while the blood component tag searches
 * both bills. Quantities are summed in SQL and put into brackets by countText(). Errors are not
 * caught here, so they end the fill that asked.
 */
#include "printing/Form2Lookups.h"

#include "common/Lookup.h"
#include "platform/components/PackageKey.h"
#include "platform/fmt/Format.h"

namespace cd::modTemp {

namespace {

// The key as given decides the bill: a last character that is a digit is an
// admission's.
bool inPatient(const QString &idNum)
{
    // "1234" is an admission; "1234B", an empty key and a key with a trailing space are not,
    // because the key is not trimmed first.
    return !idNum.isEmpty() && idNum.back().isDigit();
}

QString billTable(const QString &idNum)
{
    // A table name cannot be bound as a value, so it is put into the statement's text. It is one
    // of these two constants, and the key itself stays a bound value.
    return inPatient(idNum) ? QStringLiteral("Billing.tbBillDailyBill") : QStringLiteral("Billing.tbBillOPDailyOut");
}

// The items of a bill's laboratory lines that are blood components.
const QString kBloodComponents =
    QStringLiteral("('1938', '1939', '1937', '1936', '1935', '228', '229', '230', '234', '235')");

// "(" the quantity's plain text and the unit; a sum over no line is empty.
QString countText(const QVariant &quantity, const QString &unit)
{
    // A quantity of 3 with "bag/s" gives "(3 bag/s)". A Null sum gives "( bag/s)", which keeps "no
    // line found" apart from a sum of 0.
    const QString n = quantity.isNull() ? QString() : fmt::numberText(quantity.toDouble());
    return u'(' + n + u' ' + unit + u')';
}

} // namespace

CaseRateCodes LoadCaseRateCodes(db::Database &db, const QString &idNum)
{
    const auto row = lookup::firstRow(
        db, QStringLiteral("SELECT FirstICDRVS, SecondICDRVS FROM Medicare.tbMedPatient WHERE IDNum = ?"),
        {idNum.trimmed()});
    if (!row)
        return {};
    return {row->text(QStringLiteral("FirstICDRVS")), row->text(QStringLiteral("SecondICDRVS"))};
}

PackageRates LoadPackageRates(db::Database &db, const QString &packageId)
{
    // The condition from packageIs() and the value from key() belong together: one writes the
    // comparison for alias A, the other the value bound to it.
    const auto row = lookup::firstRow(
        db,
        QStringLiteral("SELECT Amount, PF FROM Medicare.tbMedPackage A WHERE Status = 1 AND ") +
            packages::packageIs(QStringLiteral("A")),
        {packages::key(packageId)});
    // An inactive package looks the same to the caller as one that does not exist.
    if (!row)
        return {};
    return {row->money(QStringLiteral("Amount")).toDouble(), row->money(QStringLiteral("PF")).toDouble()};
}

double GetActualPFTotal(db::Database &db, const QString &idNum)
{
    return lookup::money(db, QStringLiteral("SELECT SUM(ActualPF) AS PF FROM Medicare.tbMedDoctors WHERE IDNum = ?"),
                         {idNum.trimmed()}, QStringLiteral("PF"))
        .toDouble();
}

double GetPFTotalWithMD(db::Database &db, const QString &idNum)
{
    const QString key = idNum.trimmed();
    // The table is chosen by the key as given, but the rows are matched by the trimmed key.
    const double billed =
        lookup::money(db,
                      QStringLiteral("SELECT SUM(Amount) AS PF FROM %1 WHERE RevenueID = 'MD' AND IDNum = ?")
                          .arg(billTable(idNum)),
                      {key}, QStringLiteral("PF"))
            .toDouble();
    // Adds two separate sums: fees of 5000 and 'MD' lines of 1500 give 6500.
    return GetActualPFTotal(db, key) + billed;
}

QString GetRoomClass(db::Database &db, const QString &idNum)
{
    return db.call(QStringLiteral("Fn_GetRoomClass"), {idNum}).text(QStringLiteral("RoomClass"));
}

int GetPatientDays(db::Database &db, const QString &idNum)
{
    // A missing header and a stored 0 look alike, which suits confinementDays(), where only a
    // count above 0 replaces the dates.
    return static_cast<int>(lookup::integer(
        db, QStringLiteral("SELECT PatientDays FROM Medicare.tbMedPatient WHERE IDNum = ?"), {idNum.trimmed()},
        QStringLiteral("PatientDays")));
}

QString GetHemoSessions(db::Database &db, const QString &idNum)
{
    // Issues outside packages, not cancelled, not of the operating room,
    // anaesthesia or the charge corrections, whose revenue code (the
    // location's when the line has one) is hemodialysis.
    const auto row = lookup::firstRow(
        db, QStringLiteral("SELECT SUM(s.quantity) AS Quantity FROM Inventory.TBINVSTOCKCARD s "
                           "LEFT JOIN Build_File.tbcoRevenueCode r ON s.LocationID = r.LocationID "
                           "WHERE s.IDNUM = ? AND s.packageid IS NULL AND COALESCE(s.Status, '') = '' "
                           "AND COALESCE(SUBSTR(s.RefNum, 1, 2), '') NOT IN ('OR', 'AS', 'CC', 'AC') "
                           "AND (CASE WHEN COALESCE(s.LocationID, '') = '' THEN s.RevenueID ELSE r.RevenueID END) = 'KS'"),
        {idNum});
    // A SUM without GROUP BY returns one row even when nothing matches, so an empty result shows
    // as "( session/s)" and "0" is left for a query that yields no row.
    return row ? countText(row->value(QStringLiteral("Quantity")), QStringLiteral("session/s")) : QStringLiteral("0");
}

QString GetBloodBags(db::Database &db, const QString &idNum)
{
    // The condition on b.Kelmundo drops bill lines without a matching exam, although the join is a
    // left one. A line without a quantity adds 0.
    const auto row = lookup::firstRow(
        db, QStringLiteral("SELECT SUM(COALESCE(a.Quantity, 0)) AS Quantity FROM %1 a "
                           "LEFT JOIN Build_File.tbCoLabExam b ON a.ItemID = b.LabExamID "
                           "WHERE a.RevenueID = 'LB' AND a.IDNum = ? AND b.Kelmundo = '2'")
                .arg(billTable(idNum)),
        {idNum});
    return row ? countText(row->value(QStringLiteral("Quantity")), QStringLiteral("bag/s")) : QStringLiteral("0");
}

bool HasEAECCharges(db::Database &db, const QString &idNum)
{
    // One matching line is enough; amounts and quantities play no part.
    return lookup::exists(
        db, QStringLiteral("SELECT 1 FROM %1 WHERE RevenueID IN ('EA', 'EC') AND IDNum = ?").arg(billTable(idNum)),
        {idNum});
}

QString GetBloodComponentTag(db::Database &db, const QString &idNum)
{
    // Both bills are searched whatever the key ends in, so the key is bound twice. The single
    // arg() fills both %1 places with the same item list.
    const bool found = lookup::exists(
        db, QStringLiteral("SELECT IDNum FROM Billing.tbBillDailyBill WHERE IDNum = ? AND ItemID IN %1 AND RevenueID = 'LB' "
                           "UNION ALL SELECT IDNum FROM Billing.tbBillOPDailyOut WHERE IDNum = ? AND ItemID IN %1 "
                           "AND RevenueID = 'LB'")
                .arg(kBloodComponents),
        {idNum, idNum});
    return found ? QStringLiteral("BLOOD COMPONENT") : QString();
}

} // namespace cd::modTemp
