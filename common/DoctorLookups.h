#pragma once
// Doctors' accreditation data and claim groups from the doctors' build file,
// professional-fee rates of a claim group, operating-room rates by relative
// value, the New-schedule rate table in force on a day, and a doctor's fee,
// HMO share and billed amount on one claim.
//
// Each lookup takes the database first; the overload without it runs on the
// shared connection. Failing statements pass their error to the caller.
#include "platform/db/Database.h"

#include <QString>

namespace cd::mdlMembers {

QString GetDoctorPMCC(db::Database &db, const QString &doctorId);
QString GetDoctorPMCC(const QString &doctorId);

// End of the doctor's accreditation as date text. A doctor without one (no
// date, 'NULL', the blank mask or empty) gets the message
// "A Non-Philhealth Accredited. Please contact IT Personnel!" and "".
QString GetDoctorPHICExpireDate(db::Database &db, const QString &doctorId);
QString GetDoctorPHICExpireDate(const QString &doctorId);
// Start of the accreditation of a doctor with an accreditation number, or "".
QString GetDoctorPHICValidFrom(db::Database &db, const QString &doctorId);
QString GetDoctorPHICValidFrom(const QString &doctorId);

QString GetDoctorClaimGroup(db::Database &db, const QString &doctorId);
QString GetDoctorClaimGroup(const QString &doctorId);

// The six fee rates of a claim group and case type into MaxDailyVisit,
// DailyVisit, SurgeonBelow500, SurgeonUp500, AnesBelow500, AnesUp500; false
// with all six at 0 when the group has no rates.
bool LoadDoctorRates(db::Database &db, const QString &groupCode, const QString &caseType);
bool LoadDoctorRates(const QString &groupCode, const QString &caseType);

// The insurer's share of the fee of the doctor in role "P", "S" or "A" on the
// claim in gIDNum, into gPhysicianPHICPF, gSurgeonPHICPF or
// gAnesthesiologistPHICPF, and their sum into gTotalPHICPF. A role without
// a row on this claim is 0; the fees of an earlier claim never carry over.
void LoadDoctorPHICPF(db::Database &db, const QString &docCode, const QString &docType);
// The insurer's share of one doctor's fee as the claim's computation stored
// it, in the role of the tag ("P", "S2", ...): the fee row a place of that
// role shows (doctors::feeRowFor); 0 when he has none there.
double GetDoctorPHICPF(db::Database &db, const QString &idNum, const QString &docCode, const QString &role);
void LoadDoctorPHICPF(const QString &docCode, const QString &docType);

// Operating-room rate of the range (both ends included) that holds the
// relative value; "" when none does. The New-schedule table's newest
// ranges win where tables overlap.
QString GetORRUVRate(db::Database &db, const QString &ruv, const QString &rateType);
QString GetORRUVRate(const QString &ruv, const QString &rateType);
QString GetNewORRUVRate(db::Database &db, const QString &ruv, const QString &rateType);
QString GetNewORRUVRate(const QString &ruv, const QString &rateType);

// The newest New-schedule rate table on or before the day, "mm/dd/yyyy", or "".
QString GetRatesAppliedDate(db::Database &db, const QString &asOfDate);
QString GetRatesAppliedDate(const QString &asOfDate);

// HMO share ('MD' lines) and billed fee ('FD' lines, in-patient bill first)
// of a doctor on a claim; 0 when there is none.
double GetDoctorHMOAmount(db::Database &db, const QString &idNum, const QString &doctorId);
double GetDoctorHMOAmount(const QString &idNum, const QString &doctorId);
double GetDoctorFDAmount(db::Database &db, const QString &idNum, const QString &doctorId);
double GetDoctorFDAmount(const QString &idNum, const QString &doctorId);

} // namespace cd::mdlMembers
