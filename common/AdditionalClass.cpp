/*
 * Runs claim writes and small lookups through stored procedures and direct statements. Each write
 * opens a ClaimUnit for its claim, does its work and commits last, so an early return or a thrown
 * error leaves before the commit. The two lookups leave their results in the object's members,
 * which the next call may overwrite, so a caller reads them straight away. The static part
 * functions describe the rows and columns the writes touch, and the overloads without a database
 * pass the shared connection on.
 */
#include "common/AdditionalClass.h"

#include "common/BillingLookups.h"
#include "common/Globals.h"
#include "common/Lookup.h"
#include "common/SaveTurns.h"
#include "common/Sites.h"
#include "platform/components/DoctorRows.h"
#include "platform/db/DbError.h"
#include "platform/fmt/Format.h"
#include "platform/num/Currency.h"

namespace cd {

void AdditionalClass::GetPassword(db::Database &db, const QString &employeeId)
{
    // The row limit is added as text by the connection's own SQL dialect, while the employee stays
    // a bound parameter. Without a match the earlier identifier stays in userCode_, so a caller
    // that must tell "not found" apart clears it first through setGetUserCode.
    const auto row = lookup::firstRow(db,
                                      QStringLiteral("SELECT EmployeeId FROM Password.tbpasswordmain "
                                                     "WHERE departmentid = '8' AND Right_Code1 = 'A' "
                                                     "AND Right_Code2 = 'S' AND EmployeeId = ?")
                                          + db.sql().limit(1),
                                      {employeeId});
    if (row)
        userCode_ = row->text(QStringLiteral("EmployeeId"));
}

void AdditionalClass::InsertPettycash(db::Database &db, const QString &idNum, const QString &orNumber,
                                      const QString &datePaid, const QString &paymentFor, const QString &entry)
{
    ClaimUnit t(db, idNum);
    db.call(QStringLiteral("Medicare.dbo.Medic_InsertPettyCash"),
            {idNum.trimmed(), orNumber.trimmed(), datePaid.trimmed(), paymentFor.trimmed(), entry.trimmed()});
    t.commit();
}

RecordPart AdditionalClass::PettycashPart(const QString &idNum)
{
    // The key is trimmed just as InsertPettycash trims it, so the row measured beforehand is the
    // row the save replaces.
    return {QStringLiteral("Medicare.tbMedPettyCash"), {QStringLiteral("*")}, QStringLiteral("IDNum = ?"),
            {idNum.trimmed()}};
}

bool AdditionalClass::PurgeData(db::Database &db, const QString &idNum, const QString &employeeCode,
                                const ClaimRowsMark &asked)
{
    ClaimUnit unit(db, idNum);
    // The comparison comes after the unit is opened and before the purge. Made earlier, it would
    // leave a gap in which another save could change the claim unnoticed. When it throws, the
    // purge is never called.
    asked.ensureUnchanged(db, idNum);
    const db::Recordset rs = db.call(QStringLiteral("Medicare.dbo.Medic_PurgeMarkedPermanently"), {idNum, employeeCode});
    // The commit comes before the answer is read, so it also happens when the claim was not
    // marked. An empty result and any Purged value other than 1 both answer false.
    unit.commit();
    return !rs.isEmpty() && rs.integer(QStringLiteral("Purged")) == 1;
}

bool AdditionalClass::GetKelmundo(db::Database &db, const QString &idNum)
{
    const db::Recordset rs = db.call(QStringLiteral("Medicare.dbo.Medic_GetAdmMedicareType"), {idNum});
    if (rs.isEmpty()) {
        // The instance is shared for the whole run, so the previous claim's type must be wiped
        // here or it would pass for this one's.
        phicCode_.clear();
        phicDescription_.clear();
        return false;
    }
    phicCode_ = rs.text(QStringLiteral("code"));
    phicDescription_ = rs.text(QStringLiteral("Description"));
    return true;
}

bool AdditionalClass::SavePaymentDoctor(db::Database &db, const QString &idNum, const QString &orNumber,
                                        const QString &docCode, double amount, const QString &datePaid, double wTax,
                                        double net, double vat, double taxablePF, int taxRate, const QString &userId,
                                        const QString &docCount, const QString &docType)
{
    // A blank date is allowed and is stored as Null further down. Text that is not blank but
    // cannot be read as a date is refused before the unit is opened.
    const auto paid = fmt::readDate(datePaid.trimmed());
    if (!datePaid.trimmed().isEmpty() && !paid)
        return false;
    ClaimUnit t(db, idNum);
    const doctors::DoctorRow row{docCode.trimmed(), docCount, docType};
    // The receipt in the cashier's form, however it was typed.
    const QString receipt = mdlMembers::receiptNumber(orNumber);
    // The same key values serve the row count above the update and the update's own WHERE, so the
    // row that was counted is the row that gets written.
    const db::Params key = doctors::rowParams(idNum, row);
    // The one row the clerk paid: none, or two that cannot be told apart,
    // and nothing is written.
    if (doctors::rowsNamed(db, idNum, row) != 1)
        return false;
    // The figures as decimals: no binary tail of a double is stored.
    const auto exact = [](double value) { return QVariant::fromValue(num::Currency::fromDouble(value)); };
    // These values stand in the order of the SET list below, ending with the tax rate and then
    // TaxablePF. A column added to the statement needs its value at the same position here.
    db::Params params{receipt, exact(amount), paid ? QVariant(*paid) : QVariant(), exact(wTax), exact(net), exact(vat),
                      taxRate, exact(taxablePF)};
    // The key values go last because the WHERE placeholders follow those of the SET list.
    params.insert(params.end(), key.begin(), key.end());
    db.execute(QStringLiteral("UPDATE Medicare.tbMedDoctors SET OrNumber = ?, Payment = ?, DatePaid = ?, WTax = ?, "
                              "Net = ?, VAT = ?, taxrate = ?, TaxablePF = ? WHERE ") +
                   doctors::rowCondition(),
               params);
    // This runs before the commit, so an error here also keeps the doctor row's update from being
    // committed. The procedure receives the receipt in the same form as the row, and the amount as
    // text.
    if (globals().gSiteCode == QLatin1String(site::ZUNTA))
        db.call(QStringLiteral("Medic_SaveDoctorPFPayment"),
                {idNum.trimmed(), row.code, userId.trimmed(), fmt::numberText(amount), receipt});
    t.commit();
    return true;
}

RecordPart AdditionalClass::PaymentDoctorPart(const QString &idNum, const QString &docCode, const QString &docCount,
                                              const QString &docType)
{
    // This list matches the SET list of SavePaymentDoctor. A column written there but missing here
    // would not be measured by the caller.
    return {QStringLiteral("Medicare.tbMedDoctors"),
            {QStringLiteral("OrNumber"), QStringLiteral("Payment"), QStringLiteral("DatePaid"), QStringLiteral("WTax"),
             QStringLiteral("Net"), QStringLiteral("VAT"), QStringLiteral("taxrate"), QStringLiteral("TaxablePF")},
            doctors::rowCondition(),
            doctors::rowParams(idNum, {docCode, docCount, docType})};
}

// On the shared connection.
void AdditionalClass::GetPassword(const QString &employeeId) { GetPassword(globals().db(), employeeId); }
void AdditionalClass::InsertPettycash(const QString &idNum, const QString &orNumber, const QString &datePaid,
                                      const QString &paymentFor, const QString &entry)
{
    InsertPettycash(globals().db(), idNum, orNumber, datePaid, paymentFor, entry);
}
bool AdditionalClass::GetKelmundo(const QString &idNum) { return GetKelmundo(globals().db(), idNum); }
bool AdditionalClass::SavePaymentDoctor(const QString &idNum, const QString &orNumber, const QString &docCode,
                                        double amount, const QString &datePaid, double wTax, double net, double vat,
                                        double taxablePF, int taxRate, const QString &userId, const QString &docCount,
                                        const QString &docType)
{
    return SavePaymentDoctor(globals().db(), idNum, orNumber, docCode, amount, datePaid, wTax, net, vat, taxablePF,
                             taxRate, userId, docCount, docType);
}

AdditionalClass &modTemp::gAdditional()
{
    // The instance is held in the globals, so every caller works on the same members, and a result
    // read late may belong to another window's call.
    auto &g = globals();
    if (!g.gAdditional)
        g.gAdditional = std::make_shared<AdditionalClass>();
    return *g.gAdditional;
}

} // namespace cd
