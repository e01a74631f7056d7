/*
 * Reads single values for the entry window and either puts them into fields the caller owns or
 * returns them. The functions for the first and second case rate share loadList and loadInfo, so
 * both rates follow the same rules. What a missing row does differs: the package texts, the member
 * type and the PIN box stay, the birth date is cleared and the saved days become 0.
 */
#include "entry/PackageAndMemberLoaders.h"

#include "platform/components/MembershipTypes.h"
#include "platform/components/PackageKey.h"
#include "platform/db/Database.h"
#include "platform/fmt/Format.h"

#include <limits>

namespace cd::entry {

namespace {

// The packages a window offers: the active ones, of All Case Rates only
// where its rules say so (the statement's text is one of two fixed ones).
QString offered(const EntryRules &rules)
{
    // Holds only conditions joined by AND, so callers can add it to a WHERE with another AND
    // without brackets; an OR here would need them.
    return rules.allCaseRatesPackagesOnly ? QStringLiteral("Status = 1 AND isACR = 1") : QStringLiteral("Status = 1");
}

void loadList(db::Database &db, PackageCombos &c, const EntryRules &rules)
{
    c.cmbpackage.clear();
    c.cmbPackageID.clear();
    // The package table keeps its IDs as whole numbers in text: shorter
    // first, then by text, is their numeric order on both engines. An ID
    // stored more than once names no package to choose.
    db::Recordset rs = db.query(QStringLiteral("SELECT PackageID, Package FROM Medicare.tbMedPackage A WHERE ") +
                                offered(rules) + QStringLiteral(" AND ") + packages::storedOnce(QStringLiteral("A")) +
                                QStringLiteral(" ORDER BY LENGTH(PackageID), PackageID"));
    // IDs 9, 10 and 100 come in that order, where plain text order would give 10, 100, 9. Each
    // pass adds to both lists, even for a package without a name, so their positions keep
    // matching.
    for (; !rs.eof(); rs.moveNext()) {
        c.cmbPackageID << rs.text(QStringLiteral("PackageID"));
        c.cmbpackage << rs.text(QStringLiteral("Package"), QStringLiteral("1"));
    }
}

// NULL is tested before the amount is read, so an amount not on file is not mistaken for a stored
// zero.
QString amountText(const db::Recordset &rs, const char *column)
{
    return rs.isNull(QLatin1String(column)) ? QString() : fmt::numberText(rs.money(QLatin1String(column)));
}

void loadInfo(db::Database &db, const QString &packageId, PackageCombos &c, const EntryRules &rules)
{
    // The package as every reader finds it (blanks around its ID aside); one
    // stored more than once so is none to take.
    const db::Recordset rs = db.query(QStringLiteral("SELECT PackageID, Package, Amount, PF FROM Medicare.tbMedPackage "
                                                     "A WHERE ") +
                                          packages::packageIs(QStringLiteral("A")) + QStringLiteral(" AND ") +
                                          offered(rules),
                                      {packages::key(packageId)});
    // No row means an ID that is unknown or not offered. Returning before the first assignment
    // keeps the four texts together: all change or none does.
    if (rs.recordCount() != 1)
        return;
    c.cmbPackageIDText = rs.text(QStringLiteral("PackageID"));
    c.cmbpackageText = rs.text(QStringLiteral("Package"), QStringLiteral("1"));
    c.cmbTotalPFText = amountText(rs, "PF");
    c.cmbTotalMedicareText = amountText(rs, "Amount");
}

} // namespace

void LoadFirstPackageList(db::Database &db, PackageCombos &first, const EntryRules &rules)
{
    loadList(db, first, rules);
}

void LoadSecondPackageList(db::Database &db, PackageCombos &second, const EntryRules &rules)
{
    loadList(db, second, rules);
}

void LoadFirstPackageInfo(db::Database &db, const QString &packageId, PackageCombos &first, const EntryRules &rules)
{
    loadInfo(db, packageId, first, rules);
}

void LoadSecondPackageInfo(db::Database &db, const QString &packageId, PackageCombos &second,
                           const EntryRules &rules)
{
    loadInfo(db, packageId, second, rules);
}

std::optional<QString> unshownPackage(db::Database &db, const QString &packageId, const QString &caseRate)
{
    // The test for no ID comes first and spares the lookup. A count of 0 or 1 gives no message, 2
    // gives one.
    if (packages::none(packageId) || packages::storedUnder(db, packageId) < 2)
        return std::nullopt;
    // arg applies to the literal alone, since the member call binds tighter than +, so a % in the
    // package ID is not taken as a place marker.
    return packages::storedTwice(packageId) +
           QStringLiteral(": the %1 this claim was saved with cannot be shown here. It stays as it is stored unless "
                          "you choose another.")
               .arg(caseRate);
}

void LoadMemberInfo(ComboBox &cmbType, MembershipTypes &types)
{
    if (cmbType.list.isEmpty())
        cmbType.list = types.MemberTypes();
    cmbType.choose(0);
}

void LoadMemberType(db::Database &db, const QString &idNum, ComboBox &cmbType, MembershipTypes &types)
{
    const db::Recordset rs =
        db.query(QStringLiteral("SELECT MemberType FROM Medicare.tbMedPatient WHERE IDNum = ?"), {idNum.trimmed()});
    if (rs.isEmpty())
        return;
    LoadMemberInfo(cmbType, types);
    // A NULL reads as "0" and ends as no choice below, while text of blanks trims to empty and
    // takes the first type.
    const QString type = rs.text(QStringLiteral("MemberType"), QStringLiteral("0")).trimmed();
    if (type.isEmpty()) {
        LoadMemberInfo(cmbType, types);
        return;
    }
    // 0, a type beyond the list or no number at all: no type chosen.
    bool number = false;
    const int position = type.toInt(&number);
    // Stored types count from 1 and list positions from 0: "3" chooses position 2, "0" gives -1,
    // and "x" fails toInt and gives -1 too.
    cmbType.choose(number ? position - 1 : -1);
}

void LoadPatientBirthday(db::Database &db, const QString &admissionNo, QDateTime &dpbdate5)
{
    const db::Recordset rs =
        db.call(QStringLiteral("Medicare..Medic_GetForm1PatientInfo"), {admissionNo.trimmed()});
    // No birth date on file shows none.
    const auto birth = rs.isEmpty() ? std::nullopt : fmt::readDate(rs.text(QStringLiteral("BirthDate")));
    dpbdate5 = birth.value_or(QDateTime());
}

std::optional<QString> storedOwnMemberNumber(db::Database &db, const QString &hospitalNo)
{
    const db::Recordset rs = db.query(
        QStringLiteral("SELECT Own_PHICMemberNumber FROM Patient_Data.tbMaster WHERE hospnum = ?"), {hospitalNo.trimmed()});
    if (rs.isEmpty())
        return std::nullopt;
    return rs.text(QStringLiteral("Own_PHICMemberNumber"));
}

void LoadPatientPIN(db::Database &db, const QString &hospitalNo, QString &txtPatInfo10,
                    QDateTime &dtpConsentDateSigned, const QDateTime &today)
{
    dtpConsentDateSigned = today;
    // A patient on file without a number still yields a value, an empty text, which clears the
    // box; only a missing row leaves it.
    if (const std::optional<QString> own = storedOwnMemberNumber(db, hospitalNo))
        txtPatInfo10 = *own;
}

int GetSavedPatientDays(db::Database &db, const QString &idNum)
{
    const db::Recordset rs =
        db.query(QStringLiteral("SELECT PatientDays FROM Medicare.tbMedPatient WHERE IDNum = ?"), {idNum.trimmed()});
    if (rs.isEmpty())
        return 0;
    const qint64 days = rs.integer(QStringLiteral("PatientDays"));
    // The range is checked on the 64-bit value, before it is narrowed: 32767 is returned, 32768
    // gives 0.
    return days < std::numeric_limits<qint16>::min() || days > std::numeric_limits<qint16>::max()
               ? 0
               : static_cast<int>(days);
}

} // namespace cd::entry
