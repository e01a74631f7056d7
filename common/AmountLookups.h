#pragma once
// Money amounts of a claim for the computation, payment and report windows,
// the two writes of the module (the payment split of a receipt, the
// statement-of-account delete), and the Claim Form 2 print options that the
// entry windows hand to the printing.
//
// Each lookup takes the database first; the overload without it runs on the
// shared connection. Failing statements pass their error to the caller
// unless said otherwise.
#include "platform/db/Database.h"

#include <QString>

namespace cd::modTemp {

// The billed amount of the claim's 'CF' line, made positive; in-patient
// bill for an admission, out-patient bill for any other key.
double GetBilledCFAmount(db::Database &db, const QString &idNum);
double GetBilledCFAmount(const QString &idNum);

// Actual charges of a category ("1" room and board, "2" drugs, "3" X-ray,
// laboratory and others, "4" O.R.) from the work rows of the given user
// (none: the claim's department review, every reviewer's rows, a line
// once), as "###,##0.00"; "5" (outside purchases, for Claim Form 2) reads the rows of
// the user who saved the computation (and sets gClaimUserID). "" when the
// server gives no total.
QString GetTempActualAmount(db::Database &db, const QString &idNum, const QString &chargeType,
                            const QString &userCode);
// The logged-in user's rows.
QString GetTempActualAmount(const QString &idNum, const QString &chargeType);

// The admission's company account: "" when it has none, "0" without an admission.
QString GetAccountNum(db::Database &db, const QString &idNum);
QString GetAccountNum(const QString &idNum);
// Total paid to the claim's doctors.
double GetDoctorsPayment(db::Database &db, const QString &idNum);
double GetDoctorsPayment(const QString &idNum);
// Total received from the insurer for the claim: its payments plus the tax
// withheld on them. Medicare.tbMedPayment keeps each payment's Amount net of
// the tax withheld (what the receipt paid to the claim) and that tax in Tax:
// a receipt's use is the sum of Amount, a claim's payment Amount + Tax.
double GetPaymentTotal(db::Database &db, const QString &idNum);
double GetPaymentTotal(const QString &idNum);
// Purchases outside the hospital as "#######.00" (".00" for none), "0"
// without a claims row.
QString GetActualOutside(db::Database &db, const QString &idNum);
QString GetActualOutside(const QString &idNum);

// Stores the split of one payment over the charge categories with its tax,
// date ("MM/dd/yyyy"), user, payment order and voucher number. A failure is
// shown (title "Error") once the caller's unit of work has ended, and
// answers false.
bool UpdatePaymentRoomDrugOthers(db::Database &db, const QString &idNum, const QString &orNumber, double roomBoard,
                                 double drugs, double others, double orAmount, double tax, const QString &datePaid,
                                 const QString &userId, const QString &paymentOrder, const QString &apvNum);
bool UpdatePaymentRoomDrugOthers(const QString &idNum, const QString &orNumber, double roomBoard, double drugs,
                                 double others, double orAmount, double tax, const QString &datePaid,
                                 const QString &userId, const QString &paymentOrder, const QString &apvNum);

// A claim's statement of account is replaced by the computation's next save.
// Mode "2" (a package worth less than the previous computation) tells the
// user so when the window finds out; mode "1" says nothing.
void SOADeleteNotice(const QString &mode);
// Deletes the claim's statement-of-account rows. It belongs inside the
// save's transaction, before the new rows are written, so that a save that
// fails leaves the old statement in place: outside a transaction it throws
// std::logic_error.
void DeleteSOA(db::Database &db, const QString &idNum);

// Claim Form 2 print options of the entry windows ("Pay to the Doctor" or
// "Pay to the Chief", "Pay" or "Service", the transaction dates). They
// belong to the claim they were set for: read for another claim they are "".
void SetPayTo(const QString &idNum, const QString &value);
void SetPayService(const QString &idNum, const QString &value);
void SetTransDates(const QString &idNum, const QString &value);
QString PayTo(const QString &idNum);
QString PayService(const QString &idNum);
QString TransDates(const QString &idNum);

} // namespace cd::modTemp
