#pragma once
// What the hospital's other systems hold about a claim and about the
// hospital: official receipts (what payments took of one is the payment
// windows' own reading, followup::receiptApplied), HMO shares and
// discounts, bill lines and account plans, company accounts, the admitting
// diagnosis, the patient's full name, the operation date, the printing
// clerk's initials and three hospital-wide values.
//
// Each lookup takes the database first; the overload without it runs on the
// shared connection. Site rules compare gSiteCode. Failing statements pass
// their error to the caller.
#include "platform/db/Database.h"

#include <QDateTime>
#include <QString>

namespace cd::mdlMembers {

// The insurer's official receipt typed, as the cashier keeps it at this
// site ("OR" in front, and at ZORB "N" at the end; receipt::cashierForm):
// the form every window shows and writes.
QString receiptNumber(const QString &typed);
// The rows of `column` under that receipt, in whichever form they hold it
// (receipt::condition at this site), its forms appended to `params`.
QString receiptCondition(const QString &column, const QString &typed, db::Params &params);
// A column's receipt in the cashier's form at this site, as a statement's
// expression (receipt::cashierFormOf): what rows are shown and grouped by.
QString receiptFormOf(const QString &column);
// The two texts name one receipt.
bool sameReceipt(const QString &a, const QString &b);

// Finds the insurer's official receipt (the number put in the form the
// cashier keeps: "OR" in front, and at ZORB "N" at the end) in the site's
// receipts. True and gORAmount = its amount ("########0.00"), else false
// and gORAmount "0".
bool LoadORAmount(db::Database &db, const QString &orNumber);
bool LoadORAmount(const QString &orNumber);

// HMO share and discount of one charge category ("1" to "4") of a claim.
double GetHMOAmount(db::Database &db, const QString &idNum, const QString &chargeType);
double GetHMOAmount(const QString &idNum, const QString &chargeType);
double GetDiscountAmount(db::Database &db, const QString &idNum, const QString &chargeType);
double GetDiscountAmount(const QString &idNum, const QString &chargeType);

// The bill carries a 'DE' line; the admission or visit has a company
// account with an account plan ('I' or 'C').
bool HasDERevenue(db::Database &db, const QString &idNum);
bool HasDERevenue(const QString &idNum);
bool HasAccountPlan(db::Database &db, const QString &idNum);
bool HasAccountPlan(const QString &idNum);
bool CheckCompanyAccount(db::Database &db, const QString &accountCode);
bool CheckCompanyAccount(const QString &accountCode);
bool HasConfinementInOtherHospital(db::Database &db, const QString &idNum);
bool HasConfinementInOtherHospital(const QString &idNum);

QString GetAdmittingDiagnosis(db::Database &db, const QString &idNum);
QString GetAdmittingDiagnosis(const QString &idNum);
// "LASTNAME, FIRSTNAME MIDDLENAME" of the claim's patient, or "".
QString GetPatientFullName(db::Database &db, const QString &idNum);
QString GetPatientFullName(const QString &idNum);
// The operation date the nurses recorded, "mm/dd/yyyy", or "". The second
// argument is not used.
QString GetOperationDate(db::Database &db, const QString &idNum, const QString &unused = {});
// The same date as recorded: none (not valid) when they recorded none.
QDateTime OperationDateRecorded(db::Database &db, const QString &idNum);
QString GetOperationDate(const QString &idNum, const QString &unused);
// Initials of an employee (the overload without arguments: the logged-in user).
QString GetUserInitial(db::Database &db, const QString &employeeCode);
QString GetUserInitial();

// Hospital-wide values: authorized beds ("300" when the hospital row leaves
// it empty, "" without a hospital row) and the MSSD line.
QString GetAuthorizedBeds(db::Database &db);
QString GetAuthorizedBeds();
QString GetMSSD(db::Database &db);
QString GetMSSD();
// gCF4RequireStartDate = the day from which Claim Form 4 is required; left
// as it was when the nursing setup has no such day.
void LoadCF4RequireStartDate(db::Database &db);
void LoadCF4RequireStartDate();

} // namespace cd::mdlMembers
