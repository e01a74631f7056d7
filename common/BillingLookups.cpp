/*
 * Answers billing and patient questions about a claim, and puts receipt numbers into the form the
 * current site uses. The receipt helpers pass the global site code to the shared receipt
 * functions, so storing, searching and comparing follow one rule. Most lookups return their answer
 * directly, but LoadORAmount and LoadCF4RequireStartDate leave theirs in the globals for later
 * readers. The site code and settings must therefore be in place before receipts are handled. The
 * closing overloads run the same lookups on the shared connection.
 */
#include "common/BillingLookups.h"

#include "platform/components/ClaimKey.h"
#include "platform/components/ReceiptNumber.h"
#include "common/Globals.h"
#include "common/Lookup.h"
#include "common/Sites.h"
#include "platform/fmt/Format.h"

namespace cd::mdlMembers {

namespace {

bool siteIs(const char *site)
{
    return globals().gSiteCode == QLatin1String(site);
}

} // namespace

QString receiptNumber(const QString &typed)
{
    // SavePaymentDoctor stores this form and LoadORAmount searches by it, so a change here affects
    // both what is written and what is found.
    return receipt::cashierForm(typed, globals().gSiteCode);
}

QString receiptCondition(const QString &column, const QString &typed, db::Params &params)
{
    // The parameter list is passed on by reference and belongs with the returned text, so the
    // condition has to stand in the statement where its values stand in that list.
    return receipt::condition(column, typed, globals().gSiteCode, params);
}

QString receiptFormOf(const QString &column)
{
    return receipt::cashierFormOf(column, globals().gSiteCode);
}

bool sameReceipt(const QString &a, const QString &b)
{
    return receipt::same(a, b, globals().gSiteCode);
}

bool LoadORAmount(db::Database &db, const QString &orNumber)
{
    auto &g = globals();
    // Reset before anything can fail, so that a receipt that is not found, or a query that throws,
    // does not leave the previous receipt's amount in place.
    g.gORAmount = QStringLiteral("0");
    const QString number = receiptNumber(orNumber);
    QString sql;
    db::Params params{number};
    // Sites keep receipts in different tables and under different revenue and account codes, so
    // each has its own query. They all name their result Amount, which lets the code after the
    // chain read it the same way. A site not listed here falls through to the last query.
    if (siteIs(site::YUF) || siteIs(site::ZUNTA))
        sql = QStringLiteral("SELECT Amount FROM Billing.tbCashLumpSum WHERE RefNum = ?");
    else if (siteIs(site::VEQ))
        sql = QStringLiteral("SELECT Amount FROM Billing.tbCashORMaster WHERE RefNum = ? "
                             "AND RevenueID IN ('MU', 'PM') AND IDNum = 'CASH'");
    else if (siteIs(site::TOZAVE))
        sql = QStringLiteral("SELECT Amount FROM Billing.tbCashORMaster WHERE RefNum = ? "
                             "AND RevenueID = 'CP' AND IDNum = 'P12'");
    else if (siteIs(site::ZORB))
        sql = QStringLiteral("SELECT COALESCE(CheckAmount, 0) AS Amount FROM Billing.tbCashORMaster WHERE RefNum = ?");
    else {
        // The insurer's accounts and the hospital's own (its setting).
        sql = QStringLiteral("SELECT Amount FROM Billing.tbCashORMaster WHERE RefNum = ? AND RevenueID = 'CP' "
                             "AND IDNum IN ('PHIC', 'PHGS', 'PHOW', 'PHIC-SSS', 'PHIC-GSI', 'PHIC-OWW', ?)");
        // The last query alone has a second placeholder, after the receipt number, so the account
        // is added in this branch only. Adding it for the others would leave a value without a
        // placeholder.
        params.push_back(g.settings.AccountNum);
    }
    const auto row = lookup::firstRow(db, sql, params);
    // A Null amount counts as not found. The ZORB query turns a Null check amount into 0
    // beforehand, so there an existing receipt answers true with "0.00".
    if (!row || row->isNull(QStringLiteral("Amount")))
        return false;
    // No thousands separator is used: 1234.5 is kept as "1234.50". On failure the global stays
    // plain "0", so the returned flag, not the text, tells whether a receipt was found.
    g.gORAmount = fmt::formatAmount(row->money(QStringLiteral("Amount")), QStringLiteral("########0.00"));
    return true;
}

double GetHMOAmount(db::Database &db, const QString &idNum, const QString &chargeType)
{
    const db::Recordset rs = db.call(QStringLiteral("Medicare..Medic_GetHMOAmount"), {idNum.trimmed(), chargeType.trimmed()});
    // No row reads as zero, so a caller cannot tell a claim without such an amount from one whose
    // amount is 0.
    return rs.isEmpty() ? 0.0 : rs.number(QStringLiteral("HMO"));
}

double GetDiscountAmount(db::Database &db, const QString &idNum, const QString &chargeType)
{
    const db::Recordset rs =
        db.call(QStringLiteral("Medicare..Medic_GetDiscountAmount"), {idNum.trimmed(), chargeType.trimmed()});
    return rs.isEmpty() ? 0.0 : rs.number(QStringLiteral("Discount"));
}

bool HasDERevenue(db::Database &db, const QString &idNum)
{
    // The side is chosen by the Billing rule, whereas GetBilledCFAmount reads bill lines by the
    // PatientTable rule. The two are separate choices and should not be swapped without checking
    // what each key then reads.
    const QString table = billLinesTableOf(readsOutPatientSide(ClaimRule::Billing, classifyClaimKey(idNum)));
    return lookup::exists(db, QStringLiteral("SELECT RevenueID FROM %1 WHERE RevenueID = 'DE' AND IDNum = ?").arg(table),
                          {idNum});
}

bool HasAccountPlan(db::Database &db, const QString &idNum)
{
    // The patient table is picked by the same rule as the bill lines in HasDERevenue, so both
    // questions look at the same side for a claim. The account only has to be other than Null; an
    // empty text still counts, provided the plan is 'I' or 'C'.
    const QString table = patientTableOf(readsOutPatientSide(ClaimRule::Billing, classifyClaimKey(idNum)));
    return lookup::exists(db,
                          QStringLiteral("SELECT AccountNum FROM %1 WHERE AccountNum IS NOT NULL "
                                         "AND hospPlan IN ('I', 'C') AND IDNum = ?")
                              .arg(table),
                          {idNum});
}

bool CheckCompanyAccount(db::Database &db, const QString &accountCode)
{
    // Only the presence of a row matters here; its columns are not read.
    return !db.call(QStringLiteral("Patient_Data..SP_AOPD_CheckCompanyAccount"), {accountCode.trimmed()}).isEmpty();
}

bool HasConfinementInOtherHospital(db::Database &db, const QString &idNum)
{
    return !db.call(QStringLiteral("Medic_ConfinementinOtherHospital"), {idNum}).isEmpty();
}

QString GetAdmittingDiagnosis(db::Database &db, const QString &idNum)
{
    return lookup::text(db, QStringLiteral("SELECT AdmDiagnosis FROM Patient_Data.tbPatientHistory WHERE IDNum = ?"),
                        {idNum.trimmed()}, QStringLiteral("AdmDiagnosis"));
}

QString GetPatientFullName(db::Database &db, const QString &idNum)
{
    const db::Recordset rs = db.call(QStringLiteral("Medicare.dbo.funcGetFullName"), {idNum});
    return rs.isEmpty() ? QString() : rs.text(QStringLiteral("PatientName"));
}

QString GetOperationDate(db::Database &db, const QString &idNum, const QString &)
{
    // The last parameter is unnamed because it has no effect on the result; the overload below
    // merely passes it along. Callers that need the date as a value use OperationDateRecorded,
    // which this formats.
    return fmt::formatDate(OperationDateRecorded(db, idNum), QStringLiteral("mm/dd/yyyy"));
}

QDateTime OperationDateRecorded(db::Database &db, const QString &idNum)
{
    return lookup::dateTime(db, QStringLiteral("SELECT OperationDate FROM Station.tbNurseDischargeNotice WHERE IDNum = ?"),
                            {idNum}, QStringLiteral("OperationDate"));
}

QString GetUserInitial(db::Database &db, const QString &employeeCode)
{
    return lookup::text(db, QStringLiteral("SELECT Initial FROM Password.tbPasswordMaster WHERE EmployeeID = ?"),
                        {employeeCode.trimmed()}, QStringLiteral("Initial"));
}

QString GetAuthorizedBeds(db::Database &db)
{
    const auto row = lookup::firstRow(db, QStringLiteral("SELECT AuthorizedBeds FROM Medicare.tbMedHospital") + db.sql().limit(1));
    // A hospital table without a row gives empty text, while "300" is only the fallback for
    // reading the column of a row that exists.
    if (!row)
        return {};
    return row->text(QStringLiteral("AuthorizedBeds"), QStringLiteral("300"));
}

QString GetMSSD(db::Database &db)
{
    return lookup::text(db, QStringLiteral("SELECT MSSD FROM Medicare.tbMedHospital") + db.sql().limit(1), {},
                        QStringLiteral("MSSD"));
}

void LoadCF4RequireStartDate(db::Database &db)
{
    const auto row = lookup::firstRow(
        db, QStringLiteral("SELECT Value FROM Station.tbNurseSetup WHERE Field = 'CF4RequireStart' AND Status = 1"));
    // A missing or inactive setting, like a value that is no date, leaves the global start date as
    // it was. Calling this again after the setting is removed therefore does not clear the date.
    if (!row)
        return;
    // Only the day is kept; any time in the setting's text is dropped.
    if (const auto day = fmt::readDate(row->text(QStringLiteral("Value")).trimmed()))
        globals().gCF4RequireStartDate = day->date();
}

// On the shared connection.
bool LoadORAmount(const QString &orNumber) { return LoadORAmount(globals().db(), orNumber); }
double GetHMOAmount(const QString &idNum, const QString &chargeType) { return GetHMOAmount(globals().db(), idNum, chargeType); }
double GetDiscountAmount(const QString &idNum, const QString &chargeType)
{
    return GetDiscountAmount(globals().db(), idNum, chargeType);
}
bool HasDERevenue(const QString &idNum) { return HasDERevenue(globals().db(), idNum); }
bool HasAccountPlan(const QString &idNum) { return HasAccountPlan(globals().db(), idNum); }
bool CheckCompanyAccount(const QString &accountCode) { return CheckCompanyAccount(globals().db(), accountCode); }
bool HasConfinementInOtherHospital(const QString &idNum) { return HasConfinementInOtherHospital(globals().db(), idNum); }
QString GetAdmittingDiagnosis(const QString &idNum) { return GetAdmittingDiagnosis(globals().db(), idNum); }
QString GetPatientFullName(const QString &idNum) { return GetPatientFullName(globals().db(), idNum); }
QString GetOperationDate(const QString &idNum, const QString &unused) { return GetOperationDate(globals().db(), idNum, unused); }
QString GetUserInitial()
{
    // Without a logged-in user the search runs with an empty employee code instead of
    // dereferencing a missing user.
    const auto &user = globals().gUser;
    return GetUserInitial(globals().db(), user ? user->employeecode : QString());
}
QString GetAuthorizedBeds() { return GetAuthorizedBeds(globals().db()); }
QString GetMSSD() { return GetMSSD(globals().db()); }
void LoadCF4RequireStartDate() { LoadCF4RequireStartDate(globals().db()); }

} // namespace cd::mdlMembers
