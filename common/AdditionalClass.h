#pragma once
// A few database operations of unrelated windows: the petty cash voucher,
// purging a claim marked for purging, a doctor's fee payment, the claim's
// admitting membership type, and the supervisor account of an employee.
// One instance serves the whole run; its members belong to the call that
// last set them.
//
// A supervisor's access code is never read back: the account's identifier
// is all that the class keeps of it.
#include "common/ClaimRows.h"
#include "common/RecordMark.h"
#include "platform/db/Database.h"

#include <QString>

namespace cd {

class AdditionalClass {
public:
    QString PHICCode() const { return phicCode_; }
    void setPHICCode(const QString &code) { phicCode_ = code; }
    QString PHICDescription() const { return phicDescription_; }
    void setPHICDescription(const QString &description) { phicDescription_ = description; }
    QString GetUserCode() const { return userCode_; }
    void setGetUserCode(const QString &code) { userCode_ = code; }

    // The employee's supervisor account (department '8', rights 'A' and
    // 'S'): GetUserCode = its identifier. No account: unchanged.
    void GetPassword(db::Database &db, const QString &employeeId);
    void GetPassword(const QString &employeeId);

    // Saves the claim's petty cash voucher; values trimmed.
    void InsertPettycash(db::Database &db, const QString &idNum, const QString &orNumber, const QString &datePaid,
                         const QString &paymentFor, const QString &entry);
    void InsertPettycash(const QString &idNum, const QString &orNumber, const QString &datePaid,
                         const QString &paymentFor, const QString &entry);
    // The claim's voucher row, whole, which InsertPettycash replaces: what
    // its caller measures before it saves a voucher.
    static RecordPart PettycashPart(const QString &idNum);

    // Removes a claim marked for purging, recording who did it, in the
    // claim's turn and only as the clerk saw it when asked (`asked`, noted
    // then): refused (RecordChanged), nothing deleted, where another save
    // changed it since; false when the claim was not marked (it stays).
    bool PurgeData(db::Database &db, const QString &idNum, const QString &employeeCode, const ClaimRowsMark &asked);

    // The claim's admitting membership type into PHICCode and
    // PHICDescription; false (both empty) when it has none.
    bool GetKelmundo(db::Database &db, const QString &idNum);
    bool GetKelmundo(const QString &idNum);

    // Stores the payment of a doctor's fee on the one doctor row of the
    // claim it names (the doctor, the row's number as stored and its role:
    // platform/components/DoctorRows.h) and, at ZUNTA, the site's payment
    // record, in one transaction. False, with nothing stored, when the claim
    // has no such row or more than one, or the date paid is no date; a step
    // that fails throws its error, nothing stored.
    bool SavePaymentDoctor(db::Database &db, const QString &idNum, const QString &orNumber, const QString &docCode,
                           double amount, const QString &datePaid, double wTax, double net, double vat,
                           double taxablePF, int taxRate, const QString &userId, const QString &docCount,
                           const QString &docType);
    bool SavePaymentDoctor(const QString &idNum, const QString &orNumber, const QString &docCode, double amount,
                           const QString &datePaid, double wTax, double net, double vat, double taxablePF,
                           int taxRate, const QString &userId, const QString &docCount, const QString &docType);
    // The columns of a doctor row that SavePaymentDoctor writes, of the
    // claim's row so named: what its caller measures before it stores a
    // payment.
    static RecordPart PaymentDoctorPart(const QString &idNum, const QString &docCode, const QString &docCount,
                                        const QString &docType);

private:
    QString phicCode_;
    QString phicDescription_;
    QString userCode_;
};

namespace modTemp {
// The program-wide instance, created on first use.
AdditionalClass &gAdditional();
} // namespace modTemp

} // namespace cd
