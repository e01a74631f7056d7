/*
 * Looks up a claim's amounts as numbers or ready-formatted text, stores a payment's split, deletes
 * the statement of account and keeps the print options of one claim at a time. The lookups query
 * the given connection and hold nothing between calls, except that the outside purchases go
 * through GetClaimUserID, which sets a global. The print options live in the globals together with
 * the claim key they belong to; setters and getters both check that key. The overloads at the end
 * supply the shared connection and, where needed, the logged-in user.
 */
#include "common/AmountLookups.h"

#include "platform/components/ClaimKey.h"
#include "common/ClaimLookups.h"
#include "common/Globals.h"
#include "common/Lookup.h"
#include "platform/db/DbError.h"
#include "platform/fmt/Format.h"
#include "platform/prompt/Prompt.h"

#include <stdexcept>

namespace cd::modTemp {

double GetBilledCFAmount(db::Database &db, const QString &idNum)
{
    // A table name cannot be a bound parameter, so it is put into the text; it comes from
    // billLinesTableOf, not from the user's input, and the claim key stays bound. A line stored as
    // -1500 is returned as 1500.
    const QString table = billLinesTableOf(readsOutPatientSide(ClaimRule::PatientTable, classifyClaimKey(idNum)));
    return lookup::number(
        db, QStringLiteral("SELECT ABS(COALESCE(Amount, 0)) AS Amount FROM %1 WHERE IDNum = ? AND RevenueID = 'CF'").arg(table),
        {idNum}, QStringLiteral("Amount"));
}

QString GetTempActualAmount(db::Database &db, const QString &idNum, const QString &chargeType, const QString &userCode)
{
    db::Recordset rs;
    // Category "5" ignores the userCode passed in and asks for the user recorded on the claim. The
    // other categories use a different procedure with the caller's user.
    if (chargeType == u"5") {
        const QString claimUser = mdlMembers::GetClaimUserID(db, idNum);
        rs = db.call(QStringLiteral("Medicare..Medic_GetTempActualAmounts"), {chargeType, idNum, claimUser});
    } else {
        rs = db.call(QStringLiteral("Medicare..Medic_GetTempActualMedAmounts"), {chargeType, idNum, userCode});
    }
    // A Null total gives empty text, whereas a total of zero is formatted as "0.00", so callers
    // can tell the two apart. 1234.5 becomes "1,234.50".
    if (rs.isEmpty() || rs.isNull(QStringLiteral("Total")))
        return {};
    return fmt::formatAmount(rs.money(QStringLiteral("Total")), QStringLiteral("###,##0.00"));
}

QString GetAccountNum(db::Database &db, const QString &idNum)
{
    // The row itself is fetched, not just its text, because a missing admission and an admission
    // without an account must give different answers.
    const auto row = lookup::firstRow(
        db, QStringLiteral("SELECT AccountNum FROM Patient_Data.tbPatient WHERE IDNum = ?") + db.sql().limit(1), {idNum});
    return row ? row->text(QStringLiteral("AccountNum")) : QStringLiteral("0");
}

double GetDoctorsPayment(db::Database &db, const QString &idNum)
{
    // SUM over no rows is Null in SQL, so the outer COALESCE is what makes a claim without doctor
    // rows answer 0.
    return lookup::number(db,
                          QStringLiteral("SELECT COALESCE(SUM(COALESCE(Payment, 0)), 0) AS Amount FROM Medicare.tbMedDoctors "
                                         "WHERE IDNum = ?"),
                          {idNum.trimmed()}, QStringLiteral("Amount"));
}

// Both sums run over the same rows of the claim. Payments of 900 with tax 100 and 450 with tax 50
// give 1350 + 150 = 1500.
double GetPaymentTotal(db::Database &db, const QString &idNum)
{
    // A payment's Amount is net of the tax withheld; the claim was paid both.
    return lookup::number(db,
                          QStringLiteral("SELECT COALESCE(SUM(COALESCE(Amount, 0)) + SUM(COALESCE(Tax, 0)), 0) AS Amount "
                                         "FROM Medicare.tbMedPayment WHERE IdNum = ?"),
                          {idNum.trimmed()}, QStringLiteral("Amount"));
}

QString GetActualOutside(db::Database &db, const QString &idNum)
{
    const auto row = lookup::firstRow(db, QStringLiteral("SELECT ActualOutside FROM Medicare.tbMedClaim WHERE IDNum = ?"),
                                      {idNum});
    if (!row)
        return QStringLiteral("0");
    // The pattern has no compulsory digit before the point, so 0.5 reads ".50". The "0" above
    // therefore marks a missing row and never a stored zero.
    return fmt::formatAmount(row->money(QStringLiteral("ActualOutside")), QStringLiteral("#######.00"));
}

bool UpdatePaymentRoomDrugOthers(db::Database &db, const QString &idNum, const QString &orNumber, double roomBoard,
                                 double drugs, double others, double orAmount, double tax, const QString &datePaid,
                                 const QString &userId, const QString &paymentOrder, const QString &apvNum)
{
    try {
        db.call(QStringLiteral("Medicare..Medic_UpdatePaymentRoomDrugOthers"),
                {idNum, orNumber, roomBoard, drugs, others, orAmount, tax, datePaid, userId, paymentOrder, apvNum});
        // True means only that the procedure raised no error. Nothing is committed here, so inside
        // a caller's transaction the split still depends on that transaction.
        return true;
    } catch (const std::exception &e) {
        // Told once the caller's save has ended, not while it holds its locks.
        const auto *dbError = dynamic_cast<const db::DbError *>(&e);
        // The text is copied into the closure because the exception no longer exists when the
        // message is finally shown. Since the error is swallowed here, a caller must check the
        // answer to know that the split failed.
        db.afterUnit([text = dbError ? dbError->message() : QString::fromUtf8(e.what())] {
            ui::msgBox(text, ui::Buttons::OK | ui::Icon::Critical, QStringLiteral("Error"));
        });
        return false;
    }
}

void SOADeleteNotice(const QString &mode)
{
    if (mode == u"2")
        ui::msgBox(QStringLiteral("Previous computation is greater than the amount of this package. "
                                  "It will be automatically deleted. "),
                   ui::Buttons::OK | ui::Icon::Information, QStringLiteral("MESSAGE"));
}

void DeleteSOA(db::Database &db, const QString &idNum)
{
    // The check stands before the statement, so a call outside a transaction deletes nothing.
    if (!db.inTransaction())
        throw std::logic_error("The statement of account is deleted inside the save that rewrites it");
    db.execute(QStringLiteral("DELETE FROM Medicare.tbMedSOA WHERE IDNum = ?"), {idNum});
}

namespace {

// The print options belong to one claim: setting one for another claim
// forgets the others.
void forClaim(const QString &idNum)
{
    auto &g = globals();
    if (g.gPrintValuesIDNum == idNum)
        return;
    // The new key is recorded together with the clearing, so the three values always belong to the
    // key beside them. After SetPayTo for claim A, SetTransDates for claim B empties the first,
    // and PayTo then reads "" for both claims.
    g.gPrintValuesIDNum = idNum;
    g.gPayTo.clear();
    g.gPayService.clear();
    g.gTransDates.clear();
}

QString ofClaim(const QString &idNum, const QString &value)
{
    // Reading for another claim changes nothing: the stored options remain for the claim that owns
    // them.
    return globals().gPrintValuesIDNum == idNum ? value : QString();
}

} // namespace

void SetPayTo(const QString &idNum, const QString &value)
{
    // This must come before the assignment. The other way round, a change of claim would clear the
    // value just set.
    forClaim(idNum);
    globals().gPayTo = value;
}

void SetPayService(const QString &idNum, const QString &value)
{
    forClaim(idNum);
    globals().gPayService = value;
}

void SetTransDates(const QString &idNum, const QString &value)
{
    forClaim(idNum);
    globals().gTransDates = value;
}

QString PayTo(const QString &idNum) { return ofClaim(idNum, globals().gPayTo); }
QString PayService(const QString &idNum) { return ofClaim(idNum, globals().gPayService); }
QString TransDates(const QString &idNum) { return ofClaim(idNum, globals().gTransDates); }

// On the shared connection.
double GetBilledCFAmount(const QString &idNum) { return GetBilledCFAmount(globals().db(), idNum); }
QString GetTempActualAmount(const QString &idNum, const QString &chargeType)
{
    // With nobody logged in the user code is empty, which selects the claim's department review
    // instead of one user's rows.
    const auto &user = globals().gUser;
    return GetTempActualAmount(globals().db(), idNum, chargeType, user ? user->employeecode : QString());
}
QString GetAccountNum(const QString &idNum) { return GetAccountNum(globals().db(), idNum); }
double GetDoctorsPayment(const QString &idNum) { return GetDoctorsPayment(globals().db(), idNum); }
double GetPaymentTotal(const QString &idNum) { return GetPaymentTotal(globals().db(), idNum); }
QString GetActualOutside(const QString &idNum) { return GetActualOutside(globals().db(), idNum); }
bool UpdatePaymentRoomDrugOthers(const QString &idNum, const QString &orNumber, double roomBoard, double drugs,
                                 double others, double orAmount, double tax, const QString &datePaid,
                                 const QString &userId, const QString &paymentOrder, const QString &apvNum)
{
    return UpdatePaymentRoomDrugOthers(globals().db(), idNum, orNumber, roomBoard, drugs, others, orAmount, tax, datePaid,
                                       userId, paymentOrder, apvNum);
}

} // namespace cd::modTemp
