/*
 * Answers questions about doctors: accreditation, claim group, fee rates, operating-room rates and
 * the amounts on one claim. Most functions run one statement and return its value as text or
 * number. LoadDoctorRates and LoadDoctorPHICPF write to the shared globals instead, and reset them
 * first so that figures of another group or claim do not remain. LoadDoctorPHICPF takes its claim
 * from gIDNum, which must be set before the call.
 */
#include "common/DoctorLookups.h"

#include "common/Globals.h"
#include "common/Lookup.h"
#include "platform/components/DoctorRows.h"
#include "platform/db/DbError.h"
#include "platform/fmt/Format.h"
#include "platform/prompt/Prompt.h"

namespace cd::mdlMembers {

namespace {

// Accreditation dates are kept as the workstation typed them; one that reads
// as a date is given in the general date form, anything else as it stands.
QString dateText(const QString &typed)
{
    if (const auto dt = fmt::readDate(typed))
        return fmt::generalDate(*dt);
    return typed;
}

double relativeValue(const QString &ruv)
{
    // Text that is no number stops the lookup here, before any statement runs, so it is never
    // matched to a range as 0.
    const auto v = fmt::readNumber(ruv);
    if (!v)
        throw db::DbError(QStringLiteral("The relative value '%1' is not a number").arg(ruv));
    return *v;
}

// Table and order clause become part of the statement text and come from fixed strings in the two
// callers; rate type and value are bound. BETWEEN includes both ends, so with ranges 1 to 30 and
// 30 to 80 a value of 30 matches both, and the order clause decides which row comes first.
QString orRate(db::Database &db, const QString &table, const QString &order, const QString &ruv,
               const QString &rateType)
{
    return lookup::text(db,
                        QStringLiteral("SELECT RUVRate FROM %1 WHERE Type = ? AND ? BETWEEN FromRUV AND ToRUV%2")
                            .arg(table, order),
                        {rateType, relativeValue(ruv)}, QStringLiteral("RUVRate"));
}

} // namespace

QString GetDoctorPMCC(db::Database &db, const QString &doctorId)
{
    return lookup::text(db, QStringLiteral("SELECT PMCC FROM Build_File.tbcoDoctor WHERE DoctorID = ?"), {doctorId},
                        QStringLiteral("PMCC"));
}

QString GetDoctorPHICExpireDate(db::Database &db, const QString &doctorId)
{
    // The conditions drop the various ways a missing date is stored, so an unknown doctor and a
    // doctor without a date both end as "no row" and take the same path.
    const auto row = lookup::firstRow(db,
                                      QStringLiteral("SELECT PHICExpireDate FROM Build_File.tbcoDoctor WHERE DoctorID = ? "
                                                     "AND PHICExpireDate IS NOT NULL AND PHICExpireDate <> 'NULL' "
                                                     "AND PHICExpireDate <> '  /  /    ' AND PHICExpireDate <> ''"),
                                      {doctorId});
    if (!row) {
        // The message is shown here, so a caller that gets empty text need not show its own.
        ui::msgBox(QStringLiteral("A Non-Philhealth Accredited. Please contact IT Personnel!"),
                   ui::Buttons::OK | ui::Icon::Information, QStringLiteral("MESSAGE"));
        return {};
    }
    return dateText(row->text(QStringLiteral("PHICExpireDate")));
}

QString GetDoctorPHICValidFrom(db::Database &db, const QString &doctorId)
{
    // A missing PhilHealthNum is excluded too, since in SQL a comparison with NULL is not true.
    return dateText(lookup::text(
        db, QStringLiteral("SELECT PHICValidFrom FROM Build_File.tbcoDoctor WHERE DoctorID = ? AND PhilHealthNum <> ''"),
        {doctorId}, QStringLiteral("PHICValidFrom")));
}

QString GetDoctorClaimGroup(db::Database &db, const QString &doctorId)
{
    return lookup::text(db, QStringLiteral("SELECT PHICClaimGroup FROM Build_File.tbcoDoctor WHERE DoctorID = ?"),
                        {doctorId.trimmed()}, QStringLiteral("PHICClaimGroup"));
}

bool LoadDoctorRates(db::Database &db, const QString &groupCode, const QString &caseType)
{
    auto &g = globals();
    // Set to zero before the query, so that neither a missing row nor a failing statement leaves
    // the rates of an earlier group in place.
    g.MaxDailyVisit = g.DailyVisit = g.SurgeonBelow500 = g.SurgeonUp500 = g.AnesBelow500 = g.AnesUp500 = 0.0;
    const auto row = lookup::firstRow(
        db,
        QStringLiteral("SELECT MaxDailyVisit, DailyVisit, SurgeonBelow500, SurgeonUp500, AnesBelow500, AnesUp500 "
                       "FROM Medicare.tbMedDoctorRates WHERE GroupCode = ? AND CaseType = ?"),
        {groupCode.trimmed(), caseType.trimmed()});
    if (!row)
        return false;
    g.MaxDailyVisit = row->number(QStringLiteral("MaxDailyVisit"));
    g.DailyVisit = row->number(QStringLiteral("DailyVisit"));
    g.SurgeonBelow500 = row->number(QStringLiteral("SurgeonBelow500"));
    g.SurgeonUp500 = row->number(QStringLiteral("SurgeonUp500"));
    g.AnesBelow500 = row->number(QStringLiteral("AnesBelow500"));
    g.AnesUp500 = row->number(QStringLiteral("AnesUp500"));
    return true;
}

double GetDoctorPHICPF(db::Database &db, const QString &idNum, const QString &docCode, const QString &role)
{
    // Which row counts for a role tag is decided by doctors::feeRowFor; this function only takes
    // the insurer's share from it.
    const auto row = doctors::feeRowFor(db, idNum, docCode, role);
    return row ? row->insurer.toDouble() : 0.0;
}

void LoadDoctorPHICPF(db::Database &db, const QString &docCode, const QString &docType)
{
    auto &g = globals();
    // gPHICPFIDNum remembers which claim the three fees belong to. Suppose claim 1 has loaded 1000
    // for "P" and 2500 for "S", a total of 3500. Loading 800 for "A" on claim 2 first clears all
    // three, so the total becomes 800 and not 4300.
    if (g.gPHICPFIDNum != g.gIDNum) {
        g.gPhysicianPHICPF = g.gSurgeonPHICPF = g.gAnesthesiologistPHICPF = 0.0;
        g.gPHICPFIDNum = g.gIDNum;
    }
    const double fee = GetDoctorPHICPF(db, g.gIDNum, docCode, docType);
    // Only the exact tags "P", "S" and "A" have a field. With another tag the fee is not stored,
    // and the total is the sum of the three as they stand.
    if (docType == u"P")
        g.gPhysicianPHICPF = fee;
    else if (docType == u"S")
        g.gSurgeonPHICPF = fee;
    else if (docType == u"A")
        g.gAnesthesiologistPHICPF = fee;
    // Summed anew from the three fields, not added to the old total, so loading the same role
    // twice does not count its fee twice.
    g.gTotalPHICPF = g.gPhysicianPHICPF + g.gSurgeonPHICPF + g.gAnesthesiologistPHICPF;
}

QString GetORRUVRate(db::Database &db, const QString &ruv, const QString &rateType)
{
    // No order clause is given for this table, so nothing ranks its ranges should two of them
    // match.
    return orRate(db, QStringLiteral("Medicare.tbMedORRates"), QString(), ruv, rateType);
}

QString GetNewORRUVRate(db::Database &db, const QString &ruv, const QString &rateType)
{
    // Newest first, so a later table's range is met before an older one. The leading space is
    // needed because the clause is joined directly to the end of the condition.
    return orRate(db, QStringLiteral("Medicare.tbMedNewORRates"), QStringLiteral(" ORDER BY AppliedDate DESC"), ruv,
                  rateType);
}

QString GetRatesAppliedDate(db::Database &db, const QString &asOfDate)
{
    // Unreadable text is an error here, while a readable day before the first table gives empty
    // text.
    const auto asOf = fmt::readDate(asOfDate.trimmed());
    if (!asOf)
        throw db::DbError(QStringLiteral("The date '%1' is not a date").arg(asOfDate));
    // The day itself counts. With tables applied on 01/01 and 07/01, the day 06/30 gives 01/01 and
    // 07/01 gives 07/01.
    const QDateTime applied = lookup::dateTime(
        db, QStringLiteral("SELECT MAX(AppliedDate) AS AppliedDate FROM Medicare.tbMedNewRates WHERE AppliedDate <= ?"),
        {*asOf}, QStringLiteral("AppliedDate"));
    return fmt::formatDate(applied, QStringLiteral("mm/dd/yyyy"));
}

double GetDoctorHMOAmount(db::Database &db, const QString &idNum, const QString &doctorId)
{
    return lookup::number(db,
                          QStringLiteral("SELECT HMO FROM Billing.tbBillHMOChargesDetailed "
                                         "WHERE IDNum = ? AND ItemID = ? AND RevenueID = 'MD'"),
                          {idNum.trimmed(), doctorId.trimmed()}, QStringLiteral("HMO"));
}

double GetDoctorFDAmount(db::Database &db, const QString &idNum, const QString &doctorId)
{
    const QString key = idNum.trimmed(), doctor = doctorId.trimmed();
    // The Side column only serves the sorting, so that the in-patient line comes first. The
    // amounts are not added up: 1500 on the in-patient bill and 400 on the out-patient one give
    // 1500. The claim and doctor are bound twice, in the order of the placeholders.
    return lookup::number(db,
                          QStringLiteral("SELECT Amount, 1 AS Side FROM Billing.tbBillDailyBill "
                                         "WHERE IDNum = ? AND ItemID = ? AND RevenueID = 'FD' "
                                         "UNION ALL SELECT Amount, 2 AS Side FROM Billing.tbBillOPDailyOut "
                                         "WHERE IDNum = ? AND ItemID = ? AND RevenueID = 'FD' ORDER BY Side"),
                          {key, doctor, key, doctor}, QStringLiteral("Amount"));
}

// On the shared connection.
QString GetDoctorPMCC(const QString &doctorId) { return GetDoctorPMCC(globals().db(), doctorId); }
QString GetDoctorPHICExpireDate(const QString &doctorId) { return GetDoctorPHICExpireDate(globals().db(), doctorId); }
QString GetDoctorPHICValidFrom(const QString &doctorId) { return GetDoctorPHICValidFrom(globals().db(), doctorId); }
QString GetDoctorClaimGroup(const QString &doctorId) { return GetDoctorClaimGroup(globals().db(), doctorId); }
bool LoadDoctorRates(const QString &groupCode, const QString &caseType)
{
    return LoadDoctorRates(globals().db(), groupCode, caseType);
}
// The claim is no parameter, so gIDNum must already name the right one.
void LoadDoctorPHICPF(const QString &docCode, const QString &docType)
{
    LoadDoctorPHICPF(globals().db(), docCode, docType);
}
QString GetORRUVRate(const QString &ruv, const QString &rateType) { return GetORRUVRate(globals().db(), ruv, rateType); }
QString GetNewORRUVRate(const QString &ruv, const QString &rateType)
{
    return GetNewORRUVRate(globals().db(), ruv, rateType);
}
QString GetRatesAppliedDate(const QString &asOfDate) { return GetRatesAppliedDate(globals().db(), asOfDate); }
double GetDoctorHMOAmount(const QString &idNum, const QString &doctorId)
{
    return GetDoctorHMOAmount(globals().db(), idNum, doctorId);
}
double GetDoctorFDAmount(const QString &idNum, const QString &doctorId)
{
    return GetDoctorFDAmount(globals().db(), idNum, doctorId);
}

} // namespace cd::mdlMembers
