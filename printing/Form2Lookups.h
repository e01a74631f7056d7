#pragma once
// The single values Claim Form 2 prints that the claim record does not hold:
// the claim's case-rate codes, the package's amount and fee, the doctors'
// fee totals, the room class, the patient days, the dialysis sessions, the
// blood bags and the bill's tags. Each runs one statement with its values
// bound and answers what it read; nothing is kept between claims.
//
// Three lookups choose the bill by the key as given: a last character that
// is a digit reads the in-patient bill, any other the out-patient bill.
#include "platform/db/Database.h"

#include <QString>

namespace cd::modTemp {

// The first and second case-rate codes of the claim header; empty texts
// without a header or for Nulls.
struct CaseRateCodes {
    QString first;
    QString second;
};
CaseRateCodes LoadCaseRateCodes(db::Database &db, const QString &idNum);

// Amount and professional fee of an active package (Status 1); both 0 for a
// package that is not active or not there.
struct PackageRates {
    double amount = 0;
    double pf = 0;
};
PackageRates LoadPackageRates(db::Database &db, const QString &packageId);

// The doctors' actual fees of the claim's computation; 0 without doctors.
double GetActualPFTotal(db::Database &db, const QString &idNum);
// The same plus the bill's doctor lines ('MD'); a side without rows counts 0.
double GetPFTotalWithMD(db::Database &db, const QString &idNum);
// The room class of the admission (Fn_GetRoomClass).
QString GetRoomClass(db::Database &db, const QString &idNum);
// The days edited on the claim header; 0 without.
int GetPatientDays(db::Database &db, const QString &idNum);
// "(n session/s)": hemodialysis issues ('KS') of the stock card outside
// packages; "( session/s)" when no issue qualifies.
QString GetHemoSessions(db::Database &db, const QString &idNum);
// "(n bag/s)": laboratory lines ('LB') of exams marked '2' (blood bags);
// "( bag/s)" when none qualifies.
QString GetBloodBags(db::Database &db, const QString &idNum);
// The bill has an 'EA' or 'EC' line.
bool HasEAECCharges(db::Database &db, const QString &idNum);
// "BLOOD COMPONENT" when either bill has a laboratory line of a blood
// component, else "".
QString GetBloodComponentTag(db::Database &db, const QString &idNum);

} // namespace cd::modTemp
