/*
 * Describes which rows and columns a claim's save or review touches, as parts that a RecordMark
 * then reads. A scope names the keys, the stay's table and the bill; computationSaveParts turns it
 * into parts, and measureComputationSave hands these one by one to a mark. The remaining functions
 * build marks directly and return them to the caller. A change to what a save writes has to be
 * matched in these lists, or the mark will not cover it.
 */
#include "computation/ComputationSaveParts.h"

#include "platform/components/ClaimFormCharges.h"
#include "platform/components/ClaimKey.h"

namespace cd::computation {

ComputationSaveScope ComputationSaveScope::ofClaim(const QString &key)
{
    const QString k = key.trimmed();
    // Any kind other than an admission takes the outpatient table. The two fee fields stay empty,
    // so a scope built from the key alone adds no part for doctors' fees on the bill.
    const ClaimKind kind = classifyClaimKey(k);
    return {{k}, kind == ClaimKind::Admission ? QStringLiteral("Patient_Data.tbPatient") : QStringLiteral("Patient_Data.tbOutPatient"),
            hospitalClaimBillOf(kind), QString(), QString()};
}

std::vector<RecordPart> computationSaveParts(const ComputationSaveScope &scope)
{
    QStringList marks;
    db::Params args;
    // One placeholder goes with each key, in step: two keys give "IDNum IN (?, ?)" and two
    // arguments. The list needs at least one key to form a usable condition.
    for (const QString &k : scope.keys) {
        marks << QStringLiteral("?");
        args.push_back(k);
    }
    const QString byKey = QStringLiteral("IDNum IN (%1)").arg(marks.join(QStringLiteral(", ")));
    const QStringList whole{QStringLiteral("*")};
    std::vector<RecordPart> parts;
    for (const char *table : {"tbMedActual", "tbMedActual_Package", "tbMedActualDoctor", "tbMedDoctors", "tbMedCM",
                              "tbMedSOA", "tbMedLateSubmission", "Medic_Compensable", "tbMedComputedLog"})
        parts.push_back({QStringLiteral("Medicare.") + QLatin1String(table), whole, byKey, args});
    parts.push_back({QStringLiteral("Medicare.tbMedClaim"), claimFormChargeColumns(), byKey, args});
    // Only these three columns are listed, so the other columns of the member's row are no part of
    // the save.
    parts.push_back({QStringLiteral("Medicare.tbMedPatient"),
                     {QStringLiteral("MemberType"), QStringLiteral("FirstICDRVS"), QStringLiteral("SecondICDRVS")},
                     byKey,
                     args});
    if (!scope.stayTable.isEmpty())
        parts.push_back({scope.stayTable, {QStringLiteral("isAdjust")}, byKey, args});
    // Works on a copy of the arguments, leaving the shared keys as they are for other parts. The
    // revenue code goes last because its placeholder follows those of the keys.
    const auto billLines = [&](const QString &table, const QString &revenue) {
        db::Params lines = args;
        lines.push_back(revenue);
        parts.push_back({table, whole, byKey + QStringLiteral(" AND RevenueID = ?"), lines});
    };
    if (!scope.bill.isEmpty())
        billLines(scope.bill, QString::fromLatin1(kHospitalClaimRevenue));
    if (!scope.feeBill.isEmpty())
        billLines(scope.feeBill, scope.feeRevenue);
    return parts;
}

void measureComputationSave(db::Database &db, const ComputationSaveScope &scope)
{
    // The mark goes by the first key of the scope, so the claim's own key belongs at the front of
    // the list.
    RecordMark stored = RecordMark::ofClaim(scope.keys.value(0));
    for (RecordPart &part : computationSaveParts(scope))
        stored.hold(db, std::move(part));
}

RecordMark reviewRowsMark(db::Database &db, const QString &key)
{
    const QString k = key.trimmed();
    RecordMark read = RecordMark::ofClaim(k);
    // The condition names the claim but no user, which is what brings in every reviewer's rows.
    for (const char *table : {"Medicare.Medic_DumpCompensable", "Medicare.Medic_Compensable"})
        read.note(db, {QLatin1String(table), {QStringLiteral("*")}, QStringLiteral("IDNum = ?"), {k}});
    return read;
}

RecordMark reviewDoneAgainMark(db::Database &db, const QString &key)
{
    const QString k = key.trimmed();
    // Starts from the review mark, so a table added there is covered here as well; the transmittal
    // columns are noted after it.
    RecordMark asked = reviewRowsMark(db, k);
    asked.note(db, {QStringLiteral("Medicare.tbMedPatient"),
                    {QStringLiteral("TransmittalNum"), QStringLiteral("TransDate"), QStringLiteral("TransBatch"),
                     QStringLiteral("transuserid"), QStringLiteral("TagTransmittal")},
                    QStringLiteral("IDNum = ?"),
                    {k}});
    return asked;
}

RecordMark pharmacyEntryMark(db::Database &db, const QString &idNum, const QString &claim)
{
    // Two keys are in play: idNum finds the case type and names the mark, while claim finds the
    // work rows, limited to location 20.
    RecordMark read = RecordMark::ofClaim(idNum);
    read.note(db, {QStringLiteral("Medicare.tbMedPatientCase"), {QStringLiteral("CaseType")}, QStringLiteral("IDNum = ?"),
                   {idNum.trimmed()}});
    read.note(db, {QStringLiteral("Medicare.Medic_DumpCompensable"), {QStringLiteral("*")},
                   QStringLiteral("IDNum = ? AND LocationID = ?"), {claim.trimmed(), QStringLiteral("20")}});
    return read;
}

} // namespace cd::computation
