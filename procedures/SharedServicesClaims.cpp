// The server procedures behind the shared lookups of claims, users, doctors'
// fees, charges, the late-submission mark and the service class.
#include "platform/components/ClaimRecord.h"
#include "platform/components/DoctorRows.h"
#include "platform/components/PackageKey.h"
#include "platform/components/ReceiptNumber.h"
#include "platform/db/DbError.h"
#include "platform/db/Procedures.h"
#include "platform/fmt/Format.h"
#include "procedures/ClaimTables.h"
#include "procedures/HospitalClaimBill.h"
#include "procedures/ReviewLines.h"
#include "procedures/SharedServicesSupport.h"

namespace cd::procedures {

namespace {

QStringList medicare(std::initializer_list<const char *> tables)
{
    QStringList out;
    for (const char *table : tables)
        out << QStringLiteral("Medicare.") + QLatin1String(table);
    return out;
}

} // namespace

const QStringList &claimWorkTables()
{
    static const QStringList tables =
        medicare({"tbMedSOADiscount", "tbMedSOAHMO", "Medic_Compensable", "Medic_DumpActual", "Medic_DumpActualDoctor",
                  "Medic_DumpCharges", "Medic_DumpCompensable", "Medic_DumpDoctors", "medic_dumptable",
                  "Medic_ChargesStatement", "Medic_ChargesByCategory", "Medic_LogBook", "Medic_DailyMedicare",
                  "Medic_DailyMedicareActual", "Medic_DeptLogBook", "Medic_Underpaid", "tbMedTransmittalReport"})
        << QStringLiteral("Billing.tbBillSOASummary");
    return tables;
}

const QStringList &claimTables()
{
    static const QStringList tables = [] {
        // The claim's data, its computation, payments, follow-up and
        // transmittals, the shared staging list's row among them.
        QStringList out = medicare(
            {"tbMedActual", "tbMedActual_Package", "tbMedActualDoctor", "tbMedClaim", "tbMedCM", "tbMedDoctors",
             "tbMedicOutDischarges", "tbMedSOA", "tbMedPayment", "tbMedForm1", "tbMedDiagnosis",
             "tbMedConfinementInfo", "tbMedRelationship", "tbMedLetterOfUnderpaid", "tbQualityObjective", "tbmedQO",
             "tbMedLateSubmission", "tbMedPettyCash", "tbMedClaimDoctor", "tbMedDoctorPFPayment", "tbMedMaternity",
             "tbMedPatientCase", "tbMedComputedLog", "tbMedClaimForm3", "tbMedClaimReceipt",
             "tbMedClaimDrugPurchase", "tbMedClaimExamPurchase", "tbMedPrenatalConsultation", "tbMedTransmittal",
             "tbMedTransmittalLogs", "Medic_DumpTransmittal"});
        out << claimWorkTables() << QStringLiteral("Medicare.tbMedPatient");
        return out;
    }();
    return tables;
}

} // namespace cd::procedures

namespace {

using namespace cd;

using shared::kFilingDays;

bool isVisitKey(const QString &idNum)
{
    return idNum.endsWith(u'B');
}

using shared::patientTable;
using shared::paymentOrder;

// The membership type number saved on the claim header, else the one its
// computation was saved with; none while neither has one (a blank type is
// none).
CLAIMSDESK_READING_PROCEDURE(Medic_GetMemberType)
{
    const auto typeIn = [&call](const char *table) {
        return call.db.query(QStringLiteral("SELECT CASE WHEN TRIM(COALESCE(MemberType, '')) = '' THEN NULL "
                                            "ELSE TRIM(MemberType) END AS MemberType FROM %1 WHERE IDNum = ?")
                                 .arg(QLatin1String(table)),
                             {call.text(0)});
    };
    db::Recordset header = typeIn("Medicare.tbMedPatient");
    if (!header.isEmpty() && !header.isNull(QStringLiteral("MemberType")))
        return header;
    db::Recordset computed = typeIn("Medicare.tbMedActual");
    return computed.isEmpty() || computed.isNull(QStringLiteral("MemberType")) ? header : computed;
}

// The user's name as the forms print it: given names, middle initial, last
// name ("JUAN D. CRUZ").
CLAIMSDESK_READING_PROCEDURE(Medic_GetUserName)
{
    const db::Recordset rs = call.db.query(
        QStringLiteral("SELECT FirstName, MiddleName, LastName FROM Password.tbpasswordmain WHERE EmployeeId = ?"),
        {call.text(0)});
    if (rs.isEmpty())
        return {};
    return db::Recordset({QStringLiteral("UserName")},
                         {db::Row{shared::userName(rs.text(QStringLiteral("FirstName")), rs.text(QStringLiteral("MiddleName")),
                                                   rs.text(QStringLiteral("LastName")))}});
}

// (claim, doctor[, role tag]): a doctor's actual fee (Medic_GetPF) or the
// insurer's share of it (Medic_GetMedicarePF) on a claim: the fee row a
// place of that role shows (doctors::feeRowFor), so that a doctor in two
// roles gives each place its own role's fee; no row when he has none there.
db::Recordset doctorFee(db::ProcedureCall &call, num::Currency doctors::FeeRow::*fee)
{
    const auto row = doctors::feeRowFor(call.db, call.text(0), call.text(1),
                                        call.has(2) ? std::optional<QString>(call.text(2).trimmed()) : std::nullopt);
    if (!row)
        return db::Recordset({QStringLiteral("Amount")}, {});
    return db::Recordset({QStringLiteral("Amount")}, {db::Row{QVariant::fromValue((*row).*fee)}});
}

CLAIMSDESK_READING_PROCEDURE(Medic_GetPF)
{
    return doctorFee(call, &doctors::FeeRow::actual);
}

CLAIMSDESK_READING_PROCEDURE(Medic_GetMedicarePF)
{
    return doctorFee(call, &doctors::FeeRow::insurer);
}

// The full name of a claim's patient, "LASTNAME, FIRSTNAME MIDDLENAME"; no
// row when the claim's patient is not on the master file.
CLAIMSDESK_READING_PROCEDURE(funcGetFullName)
{
    const db::Recordset rs = call.db.query(
        QStringLiteral("SELECT m.LastName, m.FirstName, m.MiddleName "
                       "FROM (SELECT CAST(? AS TEXT) AS IDNum) k "
                       "LEFT JOIN Patient_Data.tbPatient a ON a.IDNum = k.IDNum "
                       "LEFT JOIN Patient_Data.tbOutPatient o ON o.IDNum = k.IDNum "
                       "LEFT JOIN Medicare.tbMedPatient p ON p.IDNum = k.IDNum "
                       "JOIN Patient_Data.tbMaster m ON m.hospnum = COALESCE(a.HospNum, o.HospNum, p.HospNum)"),
        {call.text(0)});
    if (rs.isEmpty())
        return {};
    return db::Recordset({QStringLiteral("PatientName")},
                         {db::Row{cd::shared::personName(rs.text(QStringLiteral("LastName")),
                                                         rs.text(QStringLiteral("FirstName")),
                                                         rs.text(QStringLiteral("MiddleName")))}});
}

// The patient's age in whole years on a day (the server's today when none
// is given), for the banners; NULL for a birth date that is not a date.
CLAIMSDESK_READING_PROCEDURE(Fn_GetAge)
{
    const auto birth = fmt::readDate(call.text(0).trimmed());
    const auto onDay = call.has(1) ? fmt::readDate(call.text(1).trimmed()) : std::optional<QDateTime>(call.db.serverNow());
    const QString age = birth && onDay ? cd::fmt::ageInYears(birth->date(), onDay->date()) : QString();
    return db::Recordset({QStringLiteral("Age")}, {db::Row{age.isEmpty() ? QVariant() : QVariant(age)}});
}

// The claim's transmittal date (NULL until it is transmitted).
CLAIMSDESK_READING_PROCEDURE(Medic_PatientTagForTransmittal)
{
    return call.db.query(QStringLiteral("SELECT TransDate FROM Medicare.tbMedPatient WHERE IDNum = ?"), {call.text(0)});
}

// A claim is an HMO account when an HMO carries part of its bill.
CLAIMSDESK_READING_PROCEDURE(Medic_CheckIfHMOAccount)
{
    return call.db.query(QStringLiteral("SELECT IDNum FROM Billing.tbBillHMOChargesDetailed WHERE IDNum = ?")
                             + call.db.sql().limit(1),
                         {call.text(0).trimmed()});
}

// The name of the claim's membership type (SSS, GSIS, OWWA, ...).
CLAIMSDESK_READING_PROCEDURE(Medic_GetMedicareCategory)
{
    const db::Recordset header = call.db.query(
        QStringLiteral("SELECT MemberType FROM Medicare.tbMedPatient WHERE IDNum = ?"), {call.text(0).trimmed()});
    if (header.isEmpty())
        return {};
    bool ok = false;
    const int code = header.text(QStringLiteral("MemberType")).trimmed().toInt(&ok);
    QVariant name;
    if (ok)
        name = call.db.scalar(QStringLiteral("SELECT Name FROM Medicare.tbmedtype WHERE code = ?"), {code});
    return db::Recordset({QStringLiteral("Category")}, {db::Row{name.isNull() ? QVariant() : name}});
}

// The admitting membership type of an admission or visit and its
// description; no row when none was entered.
CLAIMSDESK_READING_PROCEDURE(Medic_GetAdmMedicareType)
{
    const QString key = call.text(0).trimmed();
    return call.db.query(QStringLiteral("SELECT t.Kelmundo AS code, COALESCE(c.PHICDescription, '') AS Description "
                                        "FROM %1 t LEFT JOIN Medicare.tbAdmPHICtable c ON c.PHICCode = t.Kelmundo "
                                        "WHERE t.IDNum = ? AND COALESCE(t.Kelmundo, '') <> ''")
                             .arg(patientTable(key)),
                         {key});
}

CLAIMSDESK_PROCEDURE(Medic_UpdateAdmMedicareType)
{
    const QString key = call.text(0).trimmed();
    call.db.execute(QStringLiteral("UPDATE %1 SET Kelmundo = ? WHERE IDNum = ?").arg(patientTable(key)),
                    {call.text(1).trimmed().toUpper(), key});
    return {};
}

// Removes a claim marked for purging ('1') from every claim table, and the
// hospital's claim its computation posted on the bill; the activity log
// keeps who purged it. A claim not marked is left alone. One
// row tells which: Purged 1 when the claim went, 0 when it stayed.
CLAIMSDESK_PROCEDURE(Medic_PurgeMarkedPermanently)
{
    const QString key = call.text(0).trimmed();
    const QVariant mark =
        call.db.scalar(QStringLiteral("SELECT ForPurging FROM Medicare.tbMedPatient WHERE IDNum = ?"), {key});
    const auto outcome = [](bool purged) {
        return db::Recordset({QStringLiteral("Purged")}, {db::Row{qint64(purged ? 1 : 0)}});
    };
    if (mark.toString().trimmed() != u"1")
        return outcome(false);
    for (const QString &table : procedures::claimTables())
        call.db.execute(QStringLiteral("DELETE FROM %1 WHERE IDNum = ?").arg(table), {key});
    procedures::postHospitalClaim(call.db, key);
    call.db.execute(QStringLiteral("INSERT INTO Medicare.tbMedLogs (userid, remarks, loginperiod, IDNum) "
                                   "VALUES (?, ?, %1, ?)")
                        .arg(call.db.sql().now()),
                    {call.text(1).trimmed(), QStringLiteral("Purged Adm#: ") + key, key});
    return outcome(true);
}

// The petty cash voucher of a claim; a new one replaces the claim's earlier one.
CLAIMSDESK_PROCEDURE(Medic_InsertPettyCash)
{
    const QString key = call.text(0).trimmed();
    const QString datePaid = call.text(2).trimmed();
    const auto paid = fmt::readDate(datePaid);
    if (!datePaid.isEmpty() && !paid)
        throw db::DbError(QStringLiteral("The date paid '%1' is not a date").arg(datePaid));
    call.db.execute(QStringLiteral("DELETE FROM Medicare.tbMedPettyCash WHERE IDNum = ?"), {key});
    call.db.execute(QStringLiteral("INSERT INTO Medicare.tbMedPettyCash (IDNum, ORNumber, DatePaid, PaymentFor, Entry) "
                                   "VALUES (?, ?, ?, ?, ?)"),
                    {key, call.text(1).trimmed(), paid ? QVariant(*paid) : QVariant(), call.text(3).trimmed(),
                     call.text(4).trimmed()});
    return {};
}

// The insurer's payment of a doctor's fee, kept as a payment record.
CLAIMSDESK_PROCEDURE(Medic_SaveDoctorPFPayment)
{
    call.db.execute(QStringLiteral("INSERT INTO Medicare.tbMedDoctorPFPayment (IDNum, DocCode, UserID, Amount, ORNumber) "
                                   "VALUES (?, ?, ?, ?, ?)"),
                    {call.text(0).trimmed(), call.text(1).trimmed(), call.text(2).trimmed(),
                     QVariant::fromValue(call.money(3)), call.text(4).trimmed()});
    return {};
}

// Whether a claim is late. A mark stored by the computation windows holds;
// without one, a claim is late when it reached the insurer (or, not yet
// transmitted, is still here) more than 60 days after discharge. No row
// for a key the hospital does not know.
CLAIMSDESK_READING_PROCEDURE(Medic_LateSubmissionInfo)
{
    const QString key = call.text(0).trimmed();
    const db::Recordset mark = call.db.query(
        QStringLiteral("SELECT LateSubmission FROM Medicare.tbMedLateSubmission WHERE IDNum = ?"), {key});
    if (!mark.isEmpty())
        return mark;
    const db::Recordset rs = call.db.query(
        QStringLiteral("SELECT COALESCE(a.DcrDate, o.DcrDate, p.dcrdate) AS DcrDate, p.TransDate, "
                       "COALESCE(a.IDNum, o.IDNum, p.IDNum) AS IDNum "
                       "FROM (SELECT CAST(? AS TEXT) AS IDNum) k "
                       "LEFT JOIN Patient_Data.tbPatient a ON a.IDNum = k.IDNum "
                       "LEFT JOIN Patient_Data.tbOutPatient o ON o.IDNum = k.IDNum "
                       "LEFT JOIN Medicare.tbMedPatient p ON p.IDNum = k.IDNum"),
        {key});
    if (rs.isEmpty() || rs.isNull(QStringLiteral("IDNum")))
        return {};
    const QDate discharged = rs.dateTime(QStringLiteral("DcrDate")).date();
    const QDateTime transmitted = rs.dateTime(QStringLiteral("TransDate"));
    const QDate filedOrToday = transmitted.isValid() ? transmitted.date() : call.db.serverNow().date();
    const bool late = discharged.isValid() && discharged.daysTo(filedOrToday) > kFilingDays;
    return db::Recordset({QStringLiteral("LateSubmission")}, {db::Row{qint64(late ? 1 : 0)}});
}

// Once a claim has been transmitted or paid, its computation is settled in
// billing and its late mark can no longer change.
CLAIMSDESK_READING_PROCEDURE(Medic_ComputationInBilling)
{
    const QString key = call.text(0).trimmed();
    return call.db.query(QStringLiteral("SELECT IDNum FROM Medicare.tbMedPatient WHERE IDNum = ? AND TransDate IS NOT NULL "
                                        "UNION SELECT IdNum FROM Medicare.tbMedPayment WHERE IdNum = ?"),
                         {key, key});
}

// (claim, mark): the claim's late mark, dated when it is set or changes; a
// mark stored as it stands keeps its date.
CLAIMSDESK_PROCEDURE(Medic_UpdateLateSubmission)
{
    const QString key = call.text(0).trimmed();
    const int late = call.flag(1) ? 1 : 0;
    const db::Recordset stored = call.db.query(
        QStringLiteral("SELECT LateSubmission FROM Medicare.tbMedLateSubmission WHERE IDNum = ?"), {key});
    if (stored.recordCount() == 1 && !stored.isNull(QStringLiteral("LateSubmission")) &&
        stored.value(QStringLiteral("LateSubmission")).toInt() == late)
        return {};
    call.db.execute(QStringLiteral("DELETE FROM Medicare.tbMedLateSubmission WHERE IDNum = ?"), {key});
    call.db.execute(QStringLiteral("INSERT INTO Medicare.tbMedLateSubmission (IDNum, LateSubmission) VALUES (?, ?)"),
                    {key, late});
    return {};
}

// The split of one payment of a claim over the charge categories, with its
// tax, date and voucher number. The payment is the claim's row of that
// receipt and order; without an order, its one payment without one under
// the receipt. A payment that is not there, or that cannot be told from
// another, is an error: a save that must split it is refused, never told
// it saved.
CLAIMSDESK_PROCEDURE(Medic_UpdatePaymentRoomDrugOthers)
{
    const QString datePaid = call.text(7).trimmed();
    const auto paid = fmt::readDate(datePaid);
    if (!datePaid.isEmpty() && !paid)
        throw db::DbError(QStringLiteral("The date paid '%1' is not a date").arg(datePaid));
    auto amount = [&call](int i) { return QVariant::fromValue(call.money(i)); };
    const QString key = call.text(0).trimmed();
    const QString receipt = call.text(1).trimmed();
    db::Params params{amount(2), amount(3), amount(4), amount(5), amount(6), paid ? QVariant(*paid) : QVariant(),
                      call.text(10).trimmed(), key};
    // The receipt in whichever form the payment holds it.
    const QString underReceipt = receipt::storedCondition(call.db, QStringLiteral("ORNumber"), receipt, params);
    const QString order = ClaimRecord::PaymentsObject::orderCondition(paymentOrder(call, 9), params);
    // A writing procedure runs in a unit of its own: a refusal changes none.
    const int split = call.db.execute(QStringLiteral("UPDATE Medicare.tbMedPayment SET roomboardamt = ?, drugamt = ?, "
                                                     "othersamt = ?, oramt = ?, Tax = ?, DatePaid = ?, APVNum = ? "
                                                     "WHERE IdNum = ? AND %1 AND %2")
                                          .arg(underReceipt, order),
                                      params);
    if (split == 0)
        throw db::DbError(QStringLiteral("The payment of claim %1 under receipt %2 to split is not there. Nothing was "
                                         "saved.")
                              .arg(key, receipt));
    if (split > 1)
        throw db::DbError(shared::paymentsWithoutOrderApart(key, receipt, QStringLiteral("Nothing was saved.")));
    return {};
}

// Packages by code: the package of exactly that code, else those whose code
// or name begins with the text typed; every package for an empty text. A
// code is read blanks aside, as every reader of a package reads it.
// Columns: Description, code.
CLAIMSDESK_READING_PROCEDURE(sp_Adm_SearchPackage)
{
    const QString typed = call.text(0).trimmed();
    const QString select = QStringLiteral("SELECT Package AS Description, PackageID AS code FROM Medicare.tbMedPackage ");
    const QString code = packages::keyOf(QStringLiteral("PackageID"));
    if (!typed.isEmpty()) {
        db::Recordset exact = call.db.query(select + QStringLiteral("WHERE ") + packages::keyIs(QStringLiteral("PackageID")),
                                            {typed});
        if (!exact.isEmpty())
            return exact;
    }
    const QString pattern = cd::shared::startsWithPattern(typed);
    return call.db.query(select + QStringLiteral("WHERE %1 LIKE ? ESCAPE '!' OR %2 ESCAPE '!' ORDER BY Package")
                                      .arg(code, call.db.sql().ciLike(QStringLiteral("Package"), QStringLiteral("?"))),
                         {pattern, pattern});
}

// A row when the company account exists.
CLAIMSDESK_READING_PROCEDURE(SP_AOPD_CheckCompanyAccount)
{
    return call.db.query(QStringLiteral("SELECT AccountNum FROM Patient_Data.tbCompany WHERE AccountNum = ?"),
                         {call.text(0).trimmed()});
}

// Charges by category. A bill line belongs to the category ('1' room and
// board, '2' drugs and medicines, '3' X-ray, laboratory and others, '4'
// O.R. fee) of its revenue code in the build file; lines of revenue codes
// without a category (doctors' fees, payments) are no hospital charges.
const QString kCategoryCodes =
    QStringLiteral("(SELECT RevenueID FROM Build_File.tbcoRevenueCode WHERE PHICCategory = ?)");

QString billLines(const QString &idNum)
{
    return isVisitKey(idNum) ? QStringLiteral("Billing.tbBillOPDailyOut") : QStringLiteral("Billing.tbBillDailyBill");
}

// The HMO's share of a category of the claim's charges.
CLAIMSDESK_READING_PROCEDURE(Medic_GetHMOAmount)
{
    return call.db.query(QStringLiteral("SELECT COALESCE(SUM(HMO), 0) AS HMO FROM Billing.tbBillHMOChargesDetailed "
                                        "WHERE IDNum = ? AND RevenueID IN ")
                             + kCategoryCodes,
                         {call.text(0).trimmed(), call.text(1).trimmed()});
}

// Discounts of a category: the credit lines (negative amounts) the bill
// carries under the category's revenue codes, as a positive amount.
CLAIMSDESK_READING_PROCEDURE(Medic_GetDiscountAmount)
{
    const QString key = call.text(0).trimmed();
    return call.db.query(QStringLiteral("SELECT COALESCE(-SUM(Amount), 0) AS Discount FROM %1 "
                                        "WHERE IDNum = ? AND Amount < 0 AND RevenueID IN ")
                                 .arg(billLines(key))
                             + kCategoryCodes,
                         {key, call.text(1).trimmed()});
}

// The actual charges of one category for the computation: when the
// review has work rows of the claim, what it left of them (the items left
// compensable, at their allowed amount: the charged one until a limit is
// set), else the claim's bill lines. The review is the user's; without a
// user, the claim's department review (every reviewer's rows, a line once).
// Category '5' is the purchases outside the hospital saved with the
// computation.
db::Recordset tempActual(db::ProcedureCall &call)
{
    const QString type = call.text(0).trimmed();
    const QString key = call.text(1).trimmed();
    const QString user = call.text(2).trimmed();
    if (type == u"5")
        return call.db.query(QStringLiteral("SELECT COALESCE(SUM(COALESCE(DrugsOutside, 0) + COALESCE(LabOutside, 0)), 0) "
                                            "AS Total FROM Medicare.tbMedActual WHERE IDNum = ?"),
                             {key});
    if (user.isEmpty()) {
        const QString lines = procedures::departmentReviewLines();
        if (call.db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 l").arg(lines), {key}).toLongLong() > 0)
            return call.db.query(QStringLiteral("SELECT COALESCE(SUM(l.Allowed), 0) AS Total FROM %1 l "
                                                "WHERE l.Tagged = 0 AND l.RevenueID IN ")
                                         .arg(lines) +
                                     kCategoryCodes,
                                 {key, type});
    }
    const QVariant workRows = call.db.scalar(
        QStringLiteral("SELECT COUNT(*) FROM Medicare.Medic_DumpCompensable WHERE IDNum = ? AND UserID = ?"), {key, user});
    if (workRows.toLongLong() > 0)
        return call.db.query(QStringLiteral("SELECT COALESCE(SUM(COALESCE(AmountAllowed, amount)), 0) AS Total "
                                            "FROM Medicare.Medic_DumpCompensable WHERE IDNum = ? AND UserID = ? "
                                            "AND COALESCE(isCompensable, 0) = 0 AND RevenueID IN ")
                                 + kCategoryCodes,
                             {key, user, type});
    return call.db.query(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) AS Total FROM %1 WHERE IDNum = ? AND RevenueID IN ")
                                 .arg(billLines(key))
                             + kCategoryCodes,
                         {key, type});
}

CLAIMSDESK_READING_PROCEDURE(Medic_GetTempActualMedAmounts)
{
    return tempActual(call);
}

// The same for the user who saved the claim's computation (Claim Form 2).
CLAIMSDESK_READING_PROCEDURE(Medic_GetTempActualAmounts)
{
    return tempActual(call);
}

} // namespace
