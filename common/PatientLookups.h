#pragma once
// One-query lookups about a claim, its patient and its doctors: a user's
// name, a doctor's fee, the confinement days used in the year, age and birth
// date, the claim's filing, transmittal and receipt state, and a few counts.
//
// Each lookup takes the database first; the overload without it runs on the
// shared connection. Failing statements pass their error to the caller,
// except IsFiled, which reports its own.
#include "platform/db/Database.h"
#include "platform/num/Currency.h"

#include <QDate>
#include <QString>

namespace cd::modTemp {

QString GetUserName(db::Database &db, const QString &employeeCode);
QString GetUserName(const QString &employeeCode);

// Mode 1: the doctor's actual fee on the claim; any other mode: the
// insurer's share of it: the fee of his row that a place of the role tag
// shows ("" a place of no role; doctors::feeRowFor). 0 when he has none there.
num::Currency GetDoctorPF(db::Database &db, const QString &idNum, const QString &docCode, const QString &role,
                          int mode);
num::Currency GetDoctorPF(const QString &idNum, const QString &docCode, const QString &role, int mode);

// Confinement days the patient (hospital number) has used in the year of
// the start date (this year for an empty one), PhilHealth or OWWA; the
// callers compare them with the yearly limit of 45 days (90 for dialysis).
int GetPatientConfinementCount(db::Database &db, const QString &hospNum, const QString &asOfDate, bool isOWWA = false);
int GetPatientConfinementCount(const QString &hospNum, const QString &asOfDate, bool isOWWA = false);
// The same for a member and the member's dependents together.
int GetMemberConfinementCount(db::Database &db, const QString &memberNumber, const QString &asOfDate);
int GetMemberConfinementCount(const QString &memberNumber, const QString &asOfDate);

QString GetMembershipName(db::Database &db, int code);
QString GetMembershipName(int code);

// The claim is marked filed. A failure shows "ERROR : " and the error text
// (title "Message") and answers false.
bool IsFiled(db::Database &db, const QString &idNum);
bool IsFiled(const QString &idNum);

// A mark of the claim's header as stored (false without one), for a box
// that saves it on its own; a failure to read is the caller's.
enum class ClaimMark { Filed, Denied, Refunded };
bool storedClaimMark(db::Database &db, const QString &idNum, ClaimMark mark);

// "mm/dd/yyyy" of the transmittal, or "".
QString GetTransmittalDate(db::Database &db, const QString &idNum);
QString GetTransmittalDate(const QString &idNum);
// "mm/dd/yyyy" of the insurer's receipt, "Not Yet" when not received, ""
// without a claim header.
QString GetPHICReceivedDate(db::Database &db, const QString &idNum);
QString GetPHICReceivedDate(const QString &idNum);

bool DumpCompensableExists(db::Database &db, const QString &idNum);
bool DumpCompensableExists(const QString &idNum);
// The claim has a saved computation.
bool ActualExists(db::Database &db, const QString &idNum);
bool ActualExists(const QString &idNum);

// "mm/dd/yyyy" of the patient's birth date, or ""; kept in gBirthDate.
QString GetBirthDate(db::Database &db, const QString &hospNum);
QString GetBirthDate(const QString &hospNum);
// Age today (the server's date) as the hospital's age function gives it;
// "" for a birth date that is not a date.
QString GetAge(db::Database &db, const QString &birthDate);
QString GetAge(const QString &birthDate);
// Months of age beyond whole years ("5M") on the as-of date; "" when the
// birth date is unknown (empty or the blank mask). A birth or as-of date
// that is not a date throws std::invalid_argument.
QString GetAgeMonths(const QString &birthDate, const QString &asOfDate);

// The visit carries a hemodialysis number / came through the emergency room.
bool HasHemoNum(db::Database &db, const QString &idNum);
bool HasHemoNum(const QString &idNum);
// "W/ ER" or "".
QString GetERTag(db::Database &db, const QString &idNum);
QString GetERTag(const QString &idNum);

bool IsHMOAccount(db::Database &db, const QString &idNum);
bool IsHMOAccount(const QString &idNum);
QString GetMedicareCategory(db::Database &db, const QString &idNum);
QString GetMedicareCategory(const QString &idNum);

// gClaimRVS and gClaimIllnessCode of the claim; both emptied when the claim
// has no header, so no earlier claim's codes are printed for this one.
void LoadRVSIllnessCode(db::Database &db, const QString &idNum);
void LoadRVSIllnessCode(const QString &idNum);

// Counts as text: physicians, diagnoses, and doctor pages (doctors with a
// fee, three to a page, unrounded: 4 doctors give "1.33333333333333").
// The physician count is the pages of the claim's All Case Rates Parts III
// and IV, which print the n-th doctor with a fee of each role on page n:
// the most doctors with a fee that one role holds, by the one rule of role
// tags (a tag of no role a physician's); "0" when none has a fee.
QString GetPhysicianCount(db::Database &db, const QString &idNum);
QString GetPhysicianCount(const QString &idNum);
QString GetDiagnosisCount(db::Database &db, const QString &idNum);
QString GetDiagnosisCount(const QString &idNum);
QString GetDoctorPages(db::Database &db, const QString &idNum);
QString GetDoctorPages(const QString &idNum);

} // namespace cd::modTemp
