/*
 * Sends the claims of TB-DOTS patients as the transmittal of one date, without a transmittal
 * number. A typed claim first passes checkTBDotsClaim, which stops at the first check that fails;
 * the listed claims then go through generateTBDots in one transaction, and deleteTBDotsClaim takes
 * a single claim out again. tbDotsLetter only packs the values the report viewer reads and touches
 * no database.
 */
#include "transmittal/TBDots.h"

#include "common/PatientLookups.h"
#include "common/SaveTurns.h"
#include "platform/prompt/Prompt.h"
#include "transmittal/Generation.h"
#include "transmittal/Staging.h"

namespace cd::transmittal {

bool isTBDotsPatient(db::Database &db, const QString &idNum)
{
    const QVariant flag = db.scalar(QStringLiteral("SELECT isTBDotsPatient FROM Medicare.tbMedPatient WHERE IDNum = ?"),
                                    {idNum.trimmed()});
    // A null flag counts as no, so a claim whose mark was never set is refused as not TB-DOTS.
    return !flag.isNull() && db::Recordset::normalise(flag).toLongLong() != 0;
}

bool checkTBDotsClaim(db::Database &db, ClaimRecord &claim, const QString &idNum, int line)
{
    const QString n = idNum.trimmed();
    auto refuse = [](const QString &text) {
        ui::msgBox(text, ui::Buttons::OK | ui::Icon::Information, kMessageTitle);
        return false;
    };
    if (line >= 1)
        return refuse(QStringLiteral("%1 is already in line number %2.").arg(n).arg(line));
    const QString sent = modTemp::GetTransmittalDate(db, n);
    if (!sent.isEmpty())
        return refuse(QStringLiteral("Patients already transmitted.! ") + sent);
    if (!isTBDotsPatient(db, n))
        return refuse(kNotTBDots);
    // The record is loaded only after the checks by number have passed, so an earlier refusal
    // leaves it as the caller had it. The member check below reads what this call loaded.
    if (!claim.LoadClaim(n))
        return refuse(QStringLiteral("Record not found!"));
    if (claim.Member.MemberPIN.isEmpty())
        return refuse(kNoMember);
    return true;
}

void generateTBDots(db::Database &db, ClaimRecord &claim, const std::vector<QString> &claims,
                    const QString &employeeCode, const QDate &transDate)
{
    db::Transaction run(db);
    // The flags are taken before anything is recorded, so they tell claims sent earlier from those
    // this run sends.
    const std::vector<bool> sent = sentInTurns(db, claims, false);
    claim.PrepareTransmittal(employeeCode, transDate);
    // The list of the date holds the claims sent on it: printed again, they
    // keep what was sent and who sent it.
    sendOnLetter(db, claims, sent, employeeCode, transDate, false, [&](const QString &id) {
        UpdateTransmittal(db, id, employeeCode, transDate, false, 1, QStringLiteral("O"));
        db.call(QStringLiteral("Medic_InsertTransmittal"), {id, employeeCode, transDate, false, 1});
    });
    run.commit();
}

void deleteTBDotsClaim(db::Database &db, const QString &idNum)
{
    // The claim's turn is taken first, and the removal is measured before the delete changes what
    // it measures.
    ClaimUnit removal(db, idNum);
    measureRemoval(db, idNum, false, false);
    db.call(QStringLiteral("Medic_DeleteTransmittal"), {idNum.trimmed(), 0});
    removal.commit();
}

nav::ViewerInputs tbDotsLetter(const QString &employeeCode, const QString &signatoryName,
                               const QString &signatoryCapacity)
{
    nav::ViewerInputs v;
    v.set(QStringLiteral("WhatReport"), 13)
        .set(QStringLiteral("Title"), QStringLiteral("Transmittal Letter"))
        .set(QStringLiteral("UserID"), employeeCode)
        .set(QStringLiteral("Signatory"), signatoryName.toUpper())
        .set(QStringLiteral("OffCap"), signatoryCapacity);
    return v;
}

} // namespace cd::transmittal
