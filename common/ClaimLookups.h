#pragma once
// Single facts of one claim from the claim tables: membership type, packages
// and multipliers of its computation, the user who saved it, the hospital-
// claim answer, cash medicines, Claim Form 2 printing, tracking number,
// Claim Form 1, transmittal, the member's category, number and relationship.
//
// Each lookup takes the database first; the overload without it runs on the
// shared connection. Failing statements and values that do not convert pass
// their error to the caller.
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

namespace cd::mdlMembers {

// The membership types' descriptions in the order of their codes (a list's
// position 1 is code 1): the loaded component's, else read on the database.
QStringList MembershipTypeNames(db::Database &db);

// The membership type number of the claim; 1 when it has none (or 0).
int GetMemberType(db::Database &db, const QString &idNum);
int GetMemberType(const QString &idNum);

// First and second package or case rate of the saved computation and their
// multipliers; 1 means none (no computation, empty, NULL or 0).
int GetPackageID(db::Database &db, const QString &idNum);
int GetPackageID(const QString &idNum);
int GetSecondaryPackageID(db::Database &db, const QString &idNum);
int GetSecondaryPackageID(const QString &idNum);
int GetFirstMultiplier(db::Database &db, const QString &idNum);
int GetFirstMultiplier(const QString &idNum);
int GetSecondMultiplier(db::Database &db, const QString &idNum);
int GetSecondMultiplier(const QString &idNum);

// The computation chose a package (packages::none reads its ID).
bool HasPackage(db::Database &db, const QString &idNum);
bool HasPackage(const QString &idNum);
// Name of the computation's package, "NONE" for a code without a name, ""
// without a computation.
QString GetPackageName(db::Database &db, const QString &idNum);
QString GetPackageName(const QString &idNum);

// The user who saved the computation, "" without one; kept in gClaimUserID.
QString GetClaimUserID(db::Database &db, const QString &idNum);
QString GetClaimUserID(const QString &idNum);

// True when the user must be asked "Is it Hospital Claim?": no computation
// yet, or no answer saved. A saved answer sets gHospitalClaim ("N" or "Y").
bool LoadHospitalClaimFlag(db::Database &db, const QString &idNum);
bool LoadHospitalClaimFlag(const QString &idNum);

bool IsCashMeds(db::Database &db, const QString &idNum);
bool IsCashMeds(const QString &idNum);
bool IsForm2Printed(db::Database &db, const QString &idNum);
bool IsForm2Printed(const QString &idNum);
QString GetTrackingNumber(db::Database &db, const QString &idNum);
QString GetTrackingNumber(const QString &idNum);
// The claim carries a transmittal date.
bool IsTransmitted(db::Database &db, const QString &idNum);
bool IsTransmitted(const QString &idNum);
bool HasForm1(db::Database &db, const QString &idNum);
bool HasForm1(const QString &idNum);
QString GetMemberNumber(db::Database &db, const QString &idNum);
QString GetMemberNumber(const QString &idNum);
// The admitting membership type of the admission or visit is a member
// category (the patient is the member, not a dependent).
bool IsMemberCategory(db::Database &db, const QString &idNum);
bool IsMemberCategory(const QString &idNum);
// The claim's non-compensable items (positions 2 and 3) were distributed.
bool IsNonCompensableDistributed(db::Database &db, const QString &idNum);
bool IsNonCompensableDistributed(const QString &idNum);

// The patient's relationship to the member: the claim's own row, else the
// one recorded for the latest other admission of the same hospital number.
// True and gRelationship set when one is found; false leaves it as it was.
bool LoadRelationship(db::Database &db, const QString &idNum, const QString &hospNum);
bool LoadRelationship(const QString &idNum, const QString &hospNum);

} // namespace cd::mdlMembers
