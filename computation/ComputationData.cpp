/*
 * Fetches and clears the stored figures of a claim's computation, turning recordsets into small
 * typed results. Most readers return an empty optional when there is no row, so a caller can tell
 * a claim without a record from one whose amounts are zero. Values are bound as parameters, while
 * table and column names that vary by window come from WindowRules or from literals here. Nothing
 * is cached between calls: each function asks the database again. The functions that choose a
 * reviewer build on the ones that test whether rows exist.
 */
#include "computation/ComputationData.h"

#include "common/ClaimLookups.h"
#include "platform/db/Dialect.h"
#include "platform/fmt/Format.h"
#include "procedures/TransmittalRules.h"

namespace cd::computation {

namespace {

// Wraps a single row with its recordset's columns, so that savedDoctors can read each row by field
// name through the same accessors as a whole recordset.
db::Recordset one(const db::Recordset &rs, const db::Row &row)
{
    return db::Recordset(rs.columns(), {row});
}

} // namespace

std::optional<SavedCaseType> savedCaseType(db::Database &db, const QString &idNum)
{
    const db::Recordset rs = db.call(QStringLiteral("Medicare..Medic_GetMemberCaseType"), {idNum});
    if (rs.isEmpty())
        return std::nullopt;
    SavedCaseType out{rs.text(QStringLiteral("CaseType")), rs.text(QStringLiteral("CMNumber")),
                      rs.text(QStringLiteral("OperationType")), {}};
    // The order fixes the meaning of cmAmounts by index: room and board, drugs, others, O.R. A
    // field the procedure does not return leaves its amount at 0, so a result without credit memo
    // columns is still accepted.
    const char *amounts[] = {"CMRoomBoard", "CMDrugs", "CMOthers", "CMOR"};
    for (size_t i = 0; i < 4; ++i)
        if (rs.hasField(QString::fromLatin1(amounts[i])))
            out.cmAmounts[i] = rs.number(QString::fromLatin1(amounts[i]));
    return out;
}

QString caseTypeLetter(db::Database &db, const QString &idNum)
{
    const db::Recordset rs = db.call(QStringLiteral("Medic_GetCaseType"), {idNum});
    return rs.isEmpty() ? QString() : rs.text(QStringLiteral("CaseType"));
}

std::optional<SavedFlags> savedFlags(db::Database &db, const QString &idNum)
{
    // Null columns take their defaults in the query, so a row with nothing filled in gives "Y",
    // false and false. Only a claim without a row gives nullopt.
    const db::Recordset rs =
        db.query(QStringLiteral("SELECT COALESCE(isPTB, 'Y') AS isPTB, COALESCE(isMaximize, 0) AS isMaximize, "
                                "COALESCE(isCataract, 0) AS isCataract FROM Medicare.tbMedActual WHERE IDNum = ?"),
                 {idNum});
    if (rs.isEmpty())
        return std::nullopt;
    return SavedFlags{rs.text(QStringLiteral("isPTB")), rs.flag(QStringLiteral("isMaximize")),
                      rs.flag(QStringLiteral("isCataract"))};
}

std::vector<SavedDoctor> savedDoctors(db::Database &db, const QString &idNum)
{
    const db::Recordset rs = db.call(QStringLiteral("Medicare..Medic_GetDoctorPF"), {idNum});
    std::vector<SavedDoctor> out;
    for (const db::Row &row : rs.rows()) {
        const db::Recordset r = one(rs, row);
        out.push_back({r.text(QStringLiteral("DoctorID")), r.text(QStringLiteral("DoctorName")),
                       r.text(QStringLiteral("Amount")), r.text(QStringLiteral("Medicare")),
                       r.text(QStringLiteral("DocType"))});
    }
    return out;
}

std::optional<std::array<double, 4>> savedPHICAmounts(db::Database &db, const QString &idNum)
{
    // A Null amount reads as 0. The array is positional, so the order of the columns below must
    // stay rooms, drugs, others, O.R.
    const db::Recordset rs = db.query(
        QStringLiteral("SELECT COALESCE(MedRoomBoard, 0) AS MedRoomBoard, COALESCE(MedDrug, 0) AS MedDrug, "
                       "COALESCE(MedOthers, 0) AS MedOthers, COALESCE(MedOR, 0) AS MedOR "
                       "FROM Medicare.tbMedActual WHERE IDNum = ?"),
        {idNum});
    if (rs.isEmpty())
        return std::nullopt;
    return std::array<double, 4>{rs.number(QStringLiteral("MedRoomBoard")), rs.number(QStringLiteral("MedDrug")),
                                 rs.number(QStringLiteral("MedOthers")), rs.number(QStringLiteral("MedOR"))};
}

bool computationSaved(db::Database &db, const QString &idNum)
{
    return !db.query(QStringLiteral("SELECT IDNum FROM Medicare.tbMedActual WHERE IDNum = ?"), {idNum}).isEmpty();
}

db::Recordset tentativeTotals(db::Database &db, const QString &idNum, const QString &user)
{
    // The doctors' fees are summed in a subquery, not joined, so a claim with three doctor rows
    // still gives its hospital amounts once and not three times. The COALESCE stands around the
    // SUM because a SUM over no rows is Null. Both keys of the work rows, claim and user, tie the
    // subquery to the outer row.
    return db.query(
        QStringLiteral("SELECT COALESCE(a.RoomMedicare, 0) + COALESCE(a.DrugsMedicare, 0) + "
                       "COALESCE(a.OthersMedicare, 0) + COALESCE(a.ORMedicare, 0) AS TotalMedicare, "
                       "(SELECT COALESCE(SUM(d.MedicarePF), 0) FROM Medicare.Medic_DumpActualDoctor d "
                       " WHERE d.IDNum = a.IDNum AND d.UserID = a.UserID) AS TotalPF "
                       "FROM Medicare.Medic_DumpActual a WHERE a.IDNum = ? AND a.UserID = ?"),
        {idNum.trimmed(), user.trimmed()});
}

std::optional<BillingDates> billingDates(db::Database &db, const WindowRules &rules, const QString &idNum)
{
    const db::Recordset rs = db.call(rules.billingDatesProcedure, {idNum.trimmed()});
    if (rs.isEmpty())
        return std::nullopt;
    // The dates stay variants, so this function neither converts them nor replaces a missing one.
    return BillingDates{rs.value(QStringLiteral("BillingDate")), rs.value(QStringLiteral("ServerDate"))};
}

std::optional<AutomaticRUV> automaticRUV(db::Database &db, const QString &idNum)
{
    const db::Recordset rs = db.call(QStringLiteral("Medic_GetAutomaticRUVPoint"), {idNum});
    if (rs.isEmpty())
        return std::nullopt;
    return AutomaticRUV{rs.text(QStringLiteral("code")), rs.text(QStringLiteral("Unit"))};
}

bool compensableRowsExist(db::Database &db, const QString &idNum, const QString &employeeCode, bool inSOA)
{
    // The package is looked up only when inSOA is set; otherwise the test stops before the call
    // and the review's work rows are used.
    const QString table = inSOA && mdlMembers::HasPackage(db, idNum) ? QStringLiteral("Medicare.tbMedSOA")
                                                                     : QStringLiteral("Medicare.Medic_DumpCompensable");
    // One row is enough to answer, hence the limit. Only the table name is put into the text, from
    // the two literals above; the keys are bound.
    return !db.query(QStringLiteral("SELECT IDNum FROM %1 WHERE IDNum = ? AND UserID = ?").arg(table) + db.sql().limit(1),
                     {idNum, employeeCode})
                .isEmpty();
}

QString standingReviewer(db::Database &db, const QString &idNum, const QString &clerk)
{
    // The owner must both exist and still have work rows. For example, if another user saved the
    // claim but left no rows in Medic_DumpCompensable, the clerk's own name is returned. Passing
    // false keeps the statement of account out of the test.
    const QString owner = mdlMembers::GetClaimUserID(db, idNum).trimmed();
    return !owner.isEmpty() && compensableRowsExist(db, idNum, owner, false) ? owner : clerk;
}

int paidStaysBefore(db::Database &db, const WindowRules &rules, const QString &hospNum, const QString &ownKey,
                    const QDateTime &admitted)
{
    // Without an admission date there is nothing to count back from, so no stay counts as earlier.
    if (!admitted.isValid())
        return 0;
    QStringList paid;
    // Each category is coalesced on its own, since one Null in a SQL sum would make the whole sum
    // Null and drop a paid stay from the count.
    for (const QString &c : rules.paidCategories)
        paid << QStringLiteral("COALESCE(c.%1, 0)").arg(c);
    // The inner join leaves out stays without a computation row. For an admission on 15 January
    // 2024, a stay from 1 November 2023 counts because it is 75 days back, while one from 20
    // September 2023, 117 days back, does not. For an admission in December, a stay from the
    // January before it counts through the year test alone.
    return static_cast<int>(
        db.scalar(QStringLiteral("SELECT COUNT(a.HospNum) FROM %1 a JOIN Medicare.tbMedActual c ON c.IDNum = a.IDNum "
                                 "WHERE %2 > 0 AND a.HospNum = ? AND a.IDNum <> ? AND a.AdmDate < ? "
                                 "AND (%3 = ? OR %4 <= 90)")
                      .arg(rules.staysTable, db::centavos(paid.join(QStringLiteral(" + "))),
                           db.sql().year(QStringLiteral("a.AdmDate")),
                           db.sql().daysBetween(QStringLiteral("a.AdmDate"), db.sql().asDateTime(QStringLiteral("?")))),
                  {hospNum, ownKey.trimmed(), admitted, admitted.date().year(),
                   QDateTime(admitted.date(), QTime(0, 0))})
            .toLongLong());
}

int daysDiffer(db::Database &db, const WindowRules &rules, const QString &hospNum, const QString &idNum)
{
    const db::Recordset rs = db.call(rules.daysDifferProcedure, {hospNum, idNum});
    // No row and a stored difference of 0 look the same to the caller.
    if (rs.isEmpty())
        return 0;
    return static_cast<int>(rs.integer(QStringLiteral("DaysDiffer")));
}

db::Recordset benefitsList(db::Database &db, const WindowRules &rules, const QString &hospNum, const QString &idNum)
{
    return db.call(rules.benefitsProcedure, {hospNum, idNum});
}

std::optional<QString> hbpsAmount(db::Database &db, const QString &idNum)
{
    const db::Recordset rs = db.query(
        QStringLiteral("SELECT MedicalFees FROM Station.tbNurseDischargeNotice WHERE IDNum = ?") + db.sql().limit(1),
        {idNum});
    if (rs.isEmpty())
        return std::nullopt;
    // Three outcomes are kept apart: no notice gives nullopt, a notice with a Null fee gives an
    // empty string, and otherwise the fee comes back as text.
    return rs.isNull(QStringLiteral("MedicalFees")) ? QString() : rs.text(QStringLiteral("MedicalFees"));
}

std::optional<std::array<double, 3>> caseTypeDRates(db::Database &db)
{
    const db::Recordset rs = db.query(
        QStringLiteral("SELECT RoomAndBoard, Drugs, Others FROM Medicare.tbMedRates WHERE Category = 'D' AND Type = '1'"));
    if (rs.isEmpty())
        return std::nullopt;
    return std::array<double, 3>{rs.number(QStringLiteral("RoomAndBoard")), rs.number(QStringLiteral("Drugs")),
                                 rs.number(QStringLiteral("Others"))};
}

std::optional<QString> computedBy(db::Database &db, const QString &idNum)
{
    const db::Recordset rs = db.query(QStringLiteral("SELECT UserID FROM Medicare.tbMedActual WHERE IDNum = ?"), {idNum});
    if (rs.isEmpty())
        return std::nullopt;
    return rs.text(QStringLiteral("UserID"));
}

bool computationDistributed(db::Database &db, const QString &idNum)
{
    const db::Recordset rs = db.query(QStringLiteral("SELECT isDistribute FROM Medicare.Medic_Compensable WHERE IDNum = ? "
                                                     "AND isCompensable = 0 AND Position IN ('2', '3', '4')") +
                                          db.sql().limit(1),
                                      {idNum});
    // A missing item and a Null mark both mean not distributed, so the flag is read only when it
    // holds a value.
    if (rs.isEmpty() || rs.isNull(QStringLiteral("isDistribute")))
        return false;
    return rs.flag(QStringLiteral("isDistribute"));
}

QString transmittalNumber(db::Database &db, const QString &idNum)
{
    return transmittal_rules::numberCarriedBy(db, idNum, QStringLiteral("TransmittalNum"));
}

void clearCompensableRows(db::Database &db, const QString &idNum, bool alsoCompensable)
{
    // There is no filter on UserID, so the work rows of every user of the claim go, not just those
    // of the clerk at the window.
    db.execute(QStringLiteral("DELETE FROM Medicare.Medic_DumpCompensable WHERE IDNum = ?"), {idNum.trimmed()});
    if (alsoCompensable)
        db.execute(QStringLiteral("DELETE FROM Medicare.Medic_Compensable WHERE IDNum = ?"), {idNum.trimmed()});
}

num::Currency manualAllocationTotal(db::Database &db, const QString &idNum, bool leaveOutRA)
{
    const QVariant total = db.scalar(
        QStringLiteral("SELECT COALESCE(SUM(amount), 0) FROM Medicare.Medic_DumpCompensable WHERE IDNum = ?") +
            (leaveOutRA ? QStringLiteral(" AND RevenueID <> 'RA'") : QString()),
        {idNum});
    // The sum is written with two decimals and read back, which brings it to the cent: 1234.567
    // becomes "1234.57" and then 1234.57. The pattern has no thousands separator, so the text is
    // one unbroken number. With leaveOutRA, rows whose RevenueID is Null drop out too, because a
    // SQL comparison with Null is not true.
    return num::Currency::fromDouble(
        fmt::leadingNumber(fmt::formatNumber(num::Currency::fromVariant(total).toDouble(), QStringLiteral("########0.00"))));
}

} // namespace cd::computation
