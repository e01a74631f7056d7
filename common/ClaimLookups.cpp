/*
 * Answers single questions about a claim, mostly with one SELECT by IDNum run through the lookup
 * helpers, which turn the first row into a text, a flag or a date. The numeric lookups share
 * oneWhenNone, or repeat its rules, so that callers get 1 instead of an absent value. Three
 * lookups also leave their answer in globals(): the claim's user, the hospital-claim answer and
 * the relationship. The overloads at the end pass the shared connection to the ones above them.
 */
#include "common/ClaimLookups.h"

#include "platform/components/ClaimKey.h"
#include "common/Globals.h"
#include "common/Lookup.h"
#include "platform/components/MembershipTypes.h"
#include "platform/components/PackageKey.h"
#include "platform/db/DbError.h"

#include <limits>

namespace cd::mdlMembers {

// The list carries names without their codes, so the ORDER BY is what ties a position to a code.
// With the component loaded, the database passed in is not touched.
QStringList MembershipTypeNames(db::Database &db)
{
    if (globals().gMembershipType)
        return globals().gMembershipType->MemberTypes();
    QStringList names;
    db::Recordset rs = db.query(QStringLiteral("SELECT Name FROM Medicare.tbmedtype ORDER BY code"));
    for (; !rs.eof(); rs.moveNext())
        names << rs.text(QStringLiteral("Name"));
    return names;
}

namespace {

// Packages are 32-bit codes, multipliers 16-bit numbers; a value out of
// range is an error, as a value that is not a number is.
enum class Width { Int32, Int16 };

// The shape the package and multiplier lookups share: no row, NULL, empty
// text and 0 all mean "none", which is 1.

int oneWhenNone(db::Database &db, const QString &column, const QString &table, const QString &idNum,
                Width width = Width::Int32)
{
    // The column and table names are spliced into the statement, and the column is also the field
    // name read back, so they must be plain names fixed in the code. Only the claim number is
    // bound.
    const auto row = lookup::firstRow(
        db, QStringLiteral("SELECT %1 FROM %2 WHERE IDNum = ?").arg(column, table), {idNum});
    if (!row || row->isNull(column))
        return 1;
    // Blank text is tested before integer() is called, so that an empty column counts as none and
    // is not treated as a value to convert.
    if (row->text(column).trimmed().isEmpty())
        return 1;
    const qint64 v = row->integer(column);
    // The value is read as 64 bits and checked before it is narrowed, so a large one cannot wrap
    // into a different valid number. For example, 40000 passes as a package but throws as a
    // multiplier, whose highest value is 32767.
    const qint64 lo = width == Width::Int16 ? std::numeric_limits<qint16>::min() : std::numeric_limits<qint32>::min();
    const qint64 hi = width == Width::Int16 ? std::numeric_limits<qint16>::max() : std::numeric_limits<qint32>::max();
    if (v < lo || v > hi)
        throw db::DbError(QStringLiteral("Field '%1' is out of range: %2").arg(column).arg(v));
    // Only 0 is replaced; a stored 1 therefore looks the same to the caller as no value at all.
    return v == 0 ? 1 : static_cast<int>(v);
}

} // namespace

// Follows the rules of oneWhenNone on a procedure's result: no row, NULL and 0 give 1, and a
// number outside 16 bits, such as 32768, throws. Blank text has no test of its own here.
int GetMemberType(db::Database &db, const QString &idNum)
{
    const db::Recordset rs = db.call(QStringLiteral("Medicare..Medic_GetMemberType"), {idNum});
    if (rs.isEmpty() || rs.isNull(QStringLiteral("MemberType")))
        return 1;
    const qint64 v = rs.integer(QStringLiteral("MemberType"));
    if (v < std::numeric_limits<qint16>::min() || v > std::numeric_limits<qint16>::max())
        throw db::DbError(QStringLiteral("Membership type out of range: %1").arg(v));
    return v == 0 ? 1 : static_cast<int>(v);
}

int GetPackageID(db::Database &db, const QString &idNum)
{
    return oneWhenNone(db, QStringLiteral("PackageID"), QStringLiteral("Medicare.tbMedActual"), idNum);
}

int GetSecondaryPackageID(db::Database &db, const QString &idNum)
{
    return oneWhenNone(db, QStringLiteral("PackageIDSecondary"), QStringLiteral("Medicare.tbMedActual"), idNum);
}

// Int16 narrows the accepted range to -32768 to 32767; the package lookups keep the 32-bit
// default.
int GetFirstMultiplier(db::Database &db, const QString &idNum)
{
    return oneWhenNone(db, QStringLiteral("FirstMultiplier"), QStringLiteral("Medicare.tbMedActual"), idNum, Width::Int16);
}

int GetSecondMultiplier(db::Database &db, const QString &idNum)
{
    return oneWhenNone(db, QStringLiteral("SecondMultiplier"), QStringLiteral("Medicare.tbMedActual"), idNum, Width::Int16);
}

bool HasPackage(db::Database &db, const QString &idNum)
{
    return packages::claimHasPackage(db, idNum);
}

QString GetPackageName(db::Database &db, const QString &idNum)
{
    // The outer join keeps the computation's row when no package matches its ID, which is what
    // lets COALESCE answer 'NONE'. An inner join would drop the row and make the claim look as if
    // it had no computation.
    return lookup::text(db,
                        QStringLiteral("SELECT COALESCE(b.Package, 'NONE') AS Package FROM Medicare.tbMedActual a "
                                       "LEFT OUTER JOIN ") +
                            packages::packageNamedBy(QStringLiteral("b"), QStringLiteral("a.PackageID")) +
                            QStringLiteral(" WHERE a.IDNum = ?"),
                        {idNum}, QStringLiteral("Package"));
}

QString GetClaimUserID(db::Database &db, const QString &idNum)
{
    auto &g = globals();
    // Cleared before the query, so that a failing statement does not leave the previous claim's
    // user in the global.
    g.gClaimUserID.clear();
    g.gClaimUserID = lookup::text(db, QStringLiteral("SELECT UserID FROM Medicare.tbMedActual WHERE IDNum = ?"), {idNum},
                                  QStringLiteral("UserID"));
    return g.gClaimUserID;
}

bool LoadHospitalClaimFlag(db::Database &db, const QString &idNum)
{
    const auto row =
        lookup::firstRow(db, QStringLiteral("SELECT isPTB AS PTB FROM Medicare.tbMedActual WHERE IDNum = ?"), {idNum});
    // Both returns of true leave gHospitalClaim as it was, possibly holding another claim's
    // answer, so the caller has to set it after asking the user.
    if (!row)
        return true;
    const QString ptb = row->text(QStringLiteral("PTB"));
    if (ptb == u"N") {
        globals().gHospitalClaim = QStringLiteral("N");
        return false;
    }
    if (ptb.isEmpty())
        return true;
    // Any saved text other than "N" counts as yes, not just "Y".
    globals().gHospitalClaim = QStringLiteral("Y");
    return false;
}

bool IsCashMeds(db::Database &db, const QString &idNum)
{
    return lookup::flag(db, QStringLiteral("SELECT isCashMeds FROM Medicare.tbMedPatient WHERE IDNum = ?"),
                        {idNum.trimmed()}, QStringLiteral("isCashMeds"));
}

bool IsForm2Printed(db::Database &db, const QString &idNum)
{
    return lookup::flag(db, QStringLiteral("SELECT isForm2Printed FROM Medicare.tbMedPatient WHERE IDNum = ?"), {idNum},
                        QStringLiteral("isForm2Printed"));
}

QString GetTrackingNumber(db::Database &db, const QString &idNum)
{
    return lookup::text(db, QStringLiteral("SELECT TrackingNumber FROM Medicare.tbMedPatient WHERE IDNum = ?"), {idNum},
                        QStringLiteral("TrackingNumber"));
}

// The date itself is the flag: a claim counts as transmitted when TransDate reads as a valid date.
bool IsTransmitted(db::Database &db, const QString &idNum)
{
    return lookup::dateTime(db, QStringLiteral("SELECT TransDate FROM Medicare.tbMedPatient WHERE IDNum = ?"),
                            {idNum.trimmed()}, QStringLiteral("TransDate"))
        .isValid();
}

bool HasForm1(db::Database &db, const QString &idNum)
{
    return lookup::exists(db, QStringLiteral("SELECT IDNum FROM Medicare.tbMedForm1 WHERE IDNum = ?"), {idNum});
}

QString GetMemberNumber(db::Database &db, const QString &idNum)
{
    return lookup::text(db, QStringLiteral("SELECT MemberNumber FROM Medicare.tbMedForm1 WHERE IDNum = ?"), {idNum},
                        QStringLiteral("MemberNumber"));
}

bool IsMemberCategory(db::Database &db, const QString &idNum)
{
    // The kind of claim key decides whether the admission or the out-patient table is read. The
    // table name comes from patientTableOf and not from input, which is why it can be spliced in.
    const QString table = patientTableOf(readsOutPatientSide(ClaimRule::PatientTable, classifyClaimKey(idNum)));
    return lookup::flag(db,
                        QStringLiteral("SELECT B.Member FROM %1 A "
                                       "LEFT JOIN Medicare.tbAdmPHICtable B ON A.Kelmundo = B.PHICCode "
                                       "WHERE A.IDNum = ?")
                            .arg(table),
                        {idNum}, QStringLiteral("Member"));
}

bool IsNonCompensableDistributed(db::Database &db, const QString &idNum)
{
    // Several items can match, and the flag of one row answers for them all. The row limit is
    // taken from db.sql() instead of being written into the text.
    return lookup::flag(db,
                        QStringLiteral("SELECT isDistribute FROM Medicare.Medic_Compensable "
                                       "WHERE isCompensable = 0 AND Position IN ('2', '3') AND IDNum = ?")
                            + db.sql().limit(1),
                        {idNum.trimmed()}, QStringLiteral("isDistribute"));
}

bool LoadRelationship(db::Database &db, const QString &idNum, const QString &hospNum)
{
    const QString key = idNum.trimmed();
    auto row = lookup::firstRow(
        db, QStringLiteral("SELECT COALESCE(Relationship, '') AS Relationship FROM Medicare.tbMedRelationship WHERE IDNum = ?"),
        {key});
    // The fallback runs only when the claim has no row. A row whose relationship is NULL or empty
    // still counts as found and sets gRelationship to empty text.
    if (!row && !hospNum.trimmed().isEmpty()) {
        // Recorded for another admission of the same patient, the latest
        // first; no hospital number names no patient.
        row = lookup::firstRow(db,
                               QStringLiteral("SELECT COALESCE(F.Relationship, '') AS Relationship "
                                              "FROM Medicare.tbMedRelationship F "
                                              "JOIN Medicare.tbMedMember D ON D.MemberNumber = F.MemberNumber "
                                              "JOIN Patient_Data.tbPatient A ON A.IDNum = F.IDNum "
                                              "WHERE A.HospNum = ? ORDER BY A.AdmDate DESC"),
                               {hospNum.trimmed()});
    }
    if (!row)
        return false;
    // Set only once a row is found, so callers must test the result before they trust the global,
    // which may still hold an earlier claim's relationship.
    globals().gRelationship = row->text(QStringLiteral("Relationship"));
    return true;
}

// On the shared connection.
int GetMemberType(const QString &idNum) { return GetMemberType(globals().db(), idNum); }
int GetPackageID(const QString &idNum) { return GetPackageID(globals().db(), idNum); }
int GetSecondaryPackageID(const QString &idNum) { return GetSecondaryPackageID(globals().db(), idNum); }
int GetFirstMultiplier(const QString &idNum) { return GetFirstMultiplier(globals().db(), idNum); }
int GetSecondMultiplier(const QString &idNum) { return GetSecondMultiplier(globals().db(), idNum); }
bool HasPackage(const QString &idNum) { return HasPackage(globals().db(), idNum); }
QString GetPackageName(const QString &idNum) { return GetPackageName(globals().db(), idNum); }
// This also replaces gClaimUserID, as the overload it calls does.
QString GetClaimUserID(const QString &idNum) { return GetClaimUserID(globals().db(), idNum); }
bool LoadHospitalClaimFlag(const QString &idNum) { return LoadHospitalClaimFlag(globals().db(), idNum); }
bool IsCashMeds(const QString &idNum) { return IsCashMeds(globals().db(), idNum); }
bool IsForm2Printed(const QString &idNum) { return IsForm2Printed(globals().db(), idNum); }
QString GetTrackingNumber(const QString &idNum) { return GetTrackingNumber(globals().db(), idNum); }
bool IsTransmitted(const QString &idNum) { return IsTransmitted(globals().db(), idNum); }
bool HasForm1(const QString &idNum) { return HasForm1(globals().db(), idNum); }
QString GetMemberNumber(const QString &idNum) { return GetMemberNumber(globals().db(), idNum); }
bool IsMemberCategory(const QString &idNum) { return IsMemberCategory(globals().db(), idNum); }
bool IsNonCompensableDistributed(const QString &idNum) { return IsNonCompensableDistributed(globals().db(), idNum); }
// Both numbers go on as given; the called overload trims them itself.
bool LoadRelationship(const QString &idNum, const QString &hospNum)
{
    return LoadRelationship(globals().db(), idNum, hospNum);
}

} // namespace cd::mdlMembers
