/*
 * Looks up a claim's admission and discharge dates by its number and returns them as text, or
 * leaves them in the shared globals. The claim key is classified first, and the result picks the
 * in-patient or out-patient table; GetAdmissionTime instead asks both. Claims over several visits
 * take their span from a separate discharge table. gDischargeDate and gAdmissionDate hold only the
 * claim loaded last, so a caller must load its own claim before reading them.
 */
#include "common/ConfinementDates.h"

#include "platform/components/ClaimKey.h"
#include "common/Globals.h"
#include "common/Lookup.h"
#include "platform/fmt/Format.h"

namespace cd::mdlMembers {

namespace {

// Uses the same rule as IsValidDischargeDate, so the dates come from the side whose test is then
// applied to them.
QString admissionTableByPatientRule(const QString &idNum)
{
    return patientTableOf(readsOutPatientSide(ClaimRule::PatientTable, classifyClaimKey(idNum)));
}

} // namespace

QString GetAdmissionDate(db::Database &db, const QString &idNum)
{
    // The table comes from admissionDateTable here, not from the patient-table rule that the
    // discharge lookups use.
    const QString table = admissionDateTable(classifyClaimKey(idNum));
    const QDateTime adm = lookup::dateTime(
        db, QStringLiteral("SELECT AdmDate FROM %1 WHERE IDNum = ?").arg(table), {idNum}, QStringLiteral("AdmDate"));
    return fmt::formatDate(adm, QStringLiteral("mm/dd/yyyy"));
}

bool IsValidDischargeDate(const QDateTime &dischargeDate, const QDateTime &admissionDate, const QString &idNum)
{
    // Only the discharge is tested for validity; admissionDate must already be valid, which
    // GetValidDischargeDate checks before it calls.
    if (!dischargeDate.isValid())
        return false;
    if (!readsOutPatientSide(ClaimRule::PatientTable, classifyClaimKey(idNum)))
        return dischargeDate > admissionDate;
    // Compared with midnight of the admission day, so the time of admission does not count. A
    // visit admitted on 03/05 at 14:00 and discharged on 03/05 at 00:00 passes; for an admission
    // the same pair fails, because 00:00 is not after 14:00.
    return dischargeDate >= QDateTime(admissionDate.date(), QTime(0, 0));
}

QString GetValidDischargeDate(db::Database &db, const QString &idNum)
{
    const auto row = lookup::firstRow(
        db, QStringLiteral("SELECT AdmDate, DcrDate FROM %1 WHERE IDNum = ?").arg(admissionTableByPatientRule(idNum)),
        {idNum});
    // No row, no admission date, no discharge date and a discharge that is too early all give the
    // same empty text.
    if (!row)
        return {};
    const QDateTime adm = row->dateTime(QStringLiteral("AdmDate"));
    if (!adm.isValid())
        return {};
    // A claim not yet discharged has no valid discharge.
    const QDateTime dcr = row->dateTime(QStringLiteral("DcrDate"));
    if (!dcr.isValid() || !IsValidDischargeDate(dcr, adm, idNum))
        return {};
    return fmt::generalDate(dcr);
}

QString GetDischargeDate(db::Database &db, const QString &idNum)
{
    // Cleared before the query, so a failing statement leaves the global empty and not with the
    // previous claim's date.
    globals().gDischargeDate.clear();
    const QDateTime dcr =
        lookup::dateTime(db, QStringLiteral("SELECT DcrDate FROM %1 WHERE IDNum = ?").arg(admissionTableByPatientRule(idNum)),
                         {idNum}, QStringLiteral("DcrDate"));
    const QString result = dcr.isValid() ? fmt::generalDate(dcr) : QString();
    globals().gDischargeDate = result;
    return result;
}

QString GetAdmissionTime(db::Database &db, const QString &idNum)
{
    // Both tables at once, the admission's row first.
    const QDateTime adm = lookup::dateTime(
        db,
        QStringLiteral("SELECT AdmDate, 1 AS Side FROM Patient_Data.tbPatient WHERE IDNum = ? "
                       "UNION ALL SELECT AdmDate, 2 AS Side FROM Patient_Data.tbOutPatient WHERE IDNum = ? "
                       "ORDER BY Side"),
        {idNum, idNum}, QStringLiteral("AdmDate"));
    // In this format "nn" stands for minutes, because "mm" is the month.
    return fmt::formatDate(adm, QStringLiteral("hh:nn:ss"));
}

void LoadAdmissionDate(db::Database &db, const QString &idNum)
{
    const QDateTime adm =
        lookup::dateTime(db, QStringLiteral("SELECT AdmDate FROM %1 WHERE IDNum = ?").arg(admissionTableByPatientRule(idNum)),
                         {idNum}, QStringLiteral("AdmDate"));
    // Only the day is kept; the time of admission is dropped.
    globals().gAdmissionDate = adm.isValid() ? adm.date() : fmt::zeroDate();
}

bool HasOutDischarges(db::Database &db, const QString &idNum)
{
    return lookup::exists(db, QStringLiteral("SELECT IDNum FROM Medicare.tbMedicOutDischarges WHERE IDNum = ?"), {idNum});
}

bool IsOutDischargeClaim(db::Database &db, const QString &idNum)
{
    return HasOutDischarges(db, idNum);
}

QString GetFirstOutDischargeDate(db::Database &db, const QString &idNum)
{
    // MIN without GROUP BY returns a row even when nothing matches, so claims without listed
    // visits are settled here first.
    if (!HasOutDischarges(db, idNum))
        return {};
    // The current time is an SQL expression and so goes into the statement text, while the claim
    // number is bound. Discharges of 03/02 and one without a date, read on 03/10, give 03/02; if
    // the undated one stands alone, the result is the current time.
    const QDateTime first = lookup::dateTime(
        db,
        QStringLiteral("SELECT MIN(COALESCE(DateDischarges, %1)) AS Admitted FROM Medicare.tbMedicOutDischarges "
                       "WHERE IDNum = ?")
            .arg(db.sql().now()),
        {idNum}, QStringLiteral("Admitted"));
    return first.isValid() ? fmt::generalDate(first) : QString();
}

QString GetLastOutDischargeDate(db::Database &db, const QString &idNum)
{
    if (!HasOutDischarges(db, idNum))
        return {};
    // MAX passes over missing dates: 03/02, 03/09 and an undated visit give 03/09. When no visit
    // has a date the result is empty, unlike the first discharge, which falls back to now.
    const QDateTime last = lookup::dateTime(
        db, QStringLiteral("SELECT MAX(DateDischarges) AS Discharge FROM Medicare.tbMedicOutDischarges WHERE IDNum = ?"),
        {idNum}, QStringLiteral("Discharge"));
    return last.isValid() ? fmt::generalDate(last) : QString();
}

bool IsHemodialysisPatient(db::Database &db, const QString &idNum)
{
    // Asks the out-patient table only, so a claim found only among the admissions gives false.
    return lookup::exists(
        db, QStringLiteral("SELECT HemoNum FROM Patient_Data.tbOutPatient WHERE IDNum = ? AND ishemodialysis = 1"),
        {idNum});
}

// On the shared connection.
QString GetAdmissionDate(const QString &idNum) { return GetAdmissionDate(globals().db(), idNum); }
QString GetValidDischargeDate(const QString &idNum) { return GetValidDischargeDate(globals().db(), idNum); }
QString GetDischargeDate(const QString &idNum) { return GetDischargeDate(globals().db(), idNum); }
QString GetAdmissionTime(const QString &idNum) { return GetAdmissionTime(globals().db(), idNum); }
void LoadAdmissionDate(const QString &idNum) { LoadAdmissionDate(globals().db(), idNum); }
bool HasOutDischarges(const QString &idNum) { return HasOutDischarges(globals().db(), idNum); }
bool IsOutDischargeClaim(const QString &idNum) { return IsOutDischargeClaim(globals().db(), idNum); }
QString GetFirstOutDischargeDate(const QString &idNum) { return GetFirstOutDischargeDate(globals().db(), idNum); }
QString GetLastOutDischargeDate(const QString &idNum) { return GetLastOutDischargeDate(globals().db(), idNum); }
bool IsHemodialysisPatient(const QString &idNum) { return IsHemodialysisPatient(globals().db(), idNum); }

} // namespace cd::mdlMembers
