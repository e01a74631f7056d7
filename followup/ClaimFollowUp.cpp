/*
 * Records what happens to claims after filing: batch denials, returns to the hospital, days of the
 * insurer's receipt, Claim Form 1 cancellations, and the charges prepared for printing. A note
 * function puts the columns a window listed into a RecordMark, and the matching save uses that
 * mark to refuse a claim changed since. Saves of one claim with a mark go through saveClaimRecord.
 * The two batches open one ClaimUnit for their claims, compare the marks before the first write
 * and commit once at the end. Claim numbers are trimmed before they are used as keys in queries
 * and marks.
 */
#include "followup/ClaimFollowUp.h"

#include "common/PrintRecord.h"
#include "common/ChargeWorkRows.h"
#include "common/SaveTurns.h"
#include "common/Sites.h"
#include "followup/PaymentRules.h"
#include "followup/PaymentSave.h"
#include "platform/db/DbError.h"

#include <utility>
#include <vector>

namespace cd::followup {

// Runs write under the claim's mark and returns the result of mark.save. idNum matters only when
// the mark is empty; otherwise the mark already belongs to a claim. The new mark replaces the
// caller's own object and has no columns noted.
bool saveClaimRecord(db::Database &db, RecordMark &mark, const QString &idNum, const std::function<bool()> &write)
{
    // A window that could note nothing still writes in the claim's turn.
    if (mark.isEmpty())
        mark = RecordMark::ofClaim(idNum);
    return mark.save(db, write);
}

// ---- Batch denial ----------------------------------------------------------

QString denialKind(bool unpaidChosen, int comboIndex)
{
    // The unpaid choice wins, and the combo index is then ignored. Otherwise index 0 gives "2" and
    // other indexes give "0", including the -1 of a combo box with nothing selected.
    if (unpaidChosen)
        return QStringLiteral("1");
    return comboIndex == 0 ? QStringLiteral("2") : QStringLiteral("0");
}

// Kinds "1" and "2" share one procedure and "0" has its own. An unknown kind gives an empty name,
// which denyClaims takes as nothing to do.
QString denialProcedure(const QString &kind)
{
    if (kind == u"1" || kind == u"2")
        return QStringLiteral("Medicare..Medic_UpdatePaymentDenied");
    if (kind == u"0")
        return QStringLiteral("Medicare..Medic_UpdatePDWithoutBreakDown");
    return {};
}

QString denialPeriod(const QDate &today)
{
    // The year is two before today's: a date in 2024 gives "2022 Downwards".
    return QString::number(today.year() - 2) + QStringLiteral(" Downwards");
}

db::Recordset deniedClaims(db::Database &db, const QString &kind)
{
    return db.call(QStringLiteral("Medicare..MedicRep_GetListofDeniedClaims"), {kind});
}

db::Recordset deniedTotals(db::Database &db, const QString &kind)
{
    return db.call(QStringLiteral("Medicare..MedicRep_GetTotalOfDeniedClaims"), {kind});
}

// Notes the three things a denial depends on: the denied mark, the refund flag and the claim's
// payments. A later change to one of them makes denyClaims refuse the batch.
RecordMark noteDenial(db::Database &db, const QString &idNum)
{
    const QString key = idNum.trimmed();
    RecordMark listed = RecordMark::ofClaim(key);
    listed.note(db, deniedMarkPart(key));
    listed.note(db, {QStringLiteral("Medicare.tbMedPatient"), {QStringLiteral("isRefunded")}, QStringLiteral("IDNum = ?"),
                     {key}});
    listed.note(db, claimPaymentsPart(key));
    return listed;
}

// Denies the listed claims together or not at all. It works in three passes: collect a mark for
// each claim, compare the marks inside the unit, then call the procedure. The passes must stay
// separate, so that a changed claim is found before the first denial is written.
void denyClaims(db::Database &db, const QString &kind, const QStringList &claims, const QString &period,
                const QString &userCode, const DenialMarks &marks)
{
    const QString procedure = denialProcedure(kind);
    // An unknown kind or an empty list returns without an error or a message.
    if (procedure.isEmpty() || claims.isEmpty())
        return;
    // A claim the caller did not list is measured as it stands.
    std::vector<std::pair<QString, RecordMark>> measured;
    for (const QString &claim : claims) {
        const QString key = claim.trimmed();
        const auto mark = marks.find(key);
        measured.emplace_back(key, mark != marks.end() ? mark->second : noteDenial(db, key));
    }
    // Opened before the comparison, so that the checks and the writes belong to the same unit.
    ClaimUnit batch(db, claims);
    for (const auto &[key, mark] : measured) {
        try {
            mark.ensureUnchanged(db);
        } catch (const RecordChanged &) {
            // The batch names the claim: the clerk searches again.
            throw RecordChanged(QStringLiteral("The claim %1 was changed in another window or at another workstation "
                                               "after the list was read. Search again to see the changes; nothing "
                                               "was saved.")
                                    .arg(key));
        }
    }
    for (const auto &claim : measured)
        db.call(procedure, {claim.first, 1, period, userCode});
    // Reached only when the checks and calls above have gone through, since an exception skips it.
    batch.commit();
}

// ---- Returned to the hospital ------------------------------------------------

std::optional<FiledStay> directFilingStay(db::Database &db, const QString &idNum)
{
    const db::Recordset rs = db.query(QStringLiteral("SELECT LastName, FirstName, MiddleName, AdmDate, DcrDate "
                                                     "FROM Medicare.tbMedPatient WHERE IDNum = ?"),
                                      {idNum.trimmed()});
    // Lets the caller tell a claim without a header from one whose names or dates are empty.
    if (rs.isEmpty())
        return std::nullopt;
    return FiledStay{rs.text(QStringLiteral("LastName")), rs.text(QStringLiteral("FirstName")),
                     rs.text(QStringLiteral("MiddleName")), rs.dateTime(QStringLiteral("AdmDate")),
                     rs.dateTime(QStringLiteral("DcrDate"))};
}

// Gives nothing both for a claim that is not tagged and for one with no header, so the result
// alone does not tell whether the claim exists.
std::optional<ReturnTag> returnTag(db::Database &db, const QString &idNum)
{
    const db::Recordset rs = db.query(QStringLiteral("SELECT RTHDate, RTHRemarks FROM Medicare.tbMedPatient "
                                                     "WHERE IDNum = ? AND isTagRTH = 1"),
                                      {idNum.trimmed()});
    if (rs.isEmpty())
        return std::nullopt;
    return ReturnTag{rs.dateTime(QStringLiteral("RTHDate")), rs.text(QStringLiteral("RTHRemarks"))};
}

// Notes the same three columns that saveReturnTag writes, so that another window's tagging in
// between is noticed.
RecordMark noteReturnTag(db::Database &db, const QString &idNum)
{
    const QString key = idNum.trimmed();
    RecordMark mark = RecordMark::ofClaim(key);
    mark.note(db, {QStringLiteral("Medicare.tbMedPatient"),
                   {QStringLiteral("isTagRTH"), QStringLiteral("RTHDate"), QStringLiteral("RTHRemarks")},
                   QStringLiteral("IDNum = ?"),
                   {key}});
    return mark;
}

void saveReturnTag(db::Database &db, RecordMark &mark, const QString &idNum, const QDate &returned,
                   const QString &remarks)
{
    const QString key = idNum.trimmed();
    saveClaimRecord(db, mark, key, [&] {
        // Read inside the write and not taken from the window, so savedDay works from the tag as
        // stored at the moment of saving. An untagged claim passes an empty date, even if its
        // RTHDate column still holds one.
        const auto stored = returnTag(db, key);
        // An UPDATE that matches no line is not an error to the database, so the count of 0 is
        // turned into one here.
        if (db.execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET isTagRTH = 1, RTHDate = ?, RTHRemarks = ? "
                                      "WHERE IDNum = ?"),
                       {savedDay(stored ? stored->date : QDateTime(), returned), remarks.trimmed(), key}) == 0)
            throw db::DbError(QStringLiteral("The claim %1 has no saved header; it was not tagged.").arg(key));
        return true;
    });
}

// ---- Nearly elapsed claims -------------------------------------------------------

void preparePart34(db::Database &db, const QString &idNum, const QString &claimUser)
{
    const QString key = idNum.trimmed();
    const QString user = claimUser.trimmed();
    // Keeps the rebuilt charges and the print mark in one unit. The print record is held before
    // its CountPrinting is updated, and that column is set to 1, not counted up.
    ClaimUnit prepare(db, key);
    buildChargesByCategory(db, key, user);
    holdPrintRecord(db, QStringLiteral("Medicare.tbMedActual"), {QStringLiteral("CountPrinting")}, key);
    db.execute(QStringLiteral("UPDATE Medicare.tbMedActual SET CountPrinting = 1 WHERE IDNum = ?"), {key});
    prepare.commit();
}

// ---- Insurer's receipt ---------------------------------------------------------------

Received received(db::Database &db, const QString &idNum)
{
    // For a claim without a header the result comes back as constructed. Callers should test found
    // before using the dates.
    const db::Recordset rs = db.query(QStringLiteral("SELECT TagRefiled, PHICReceived, PHICRefiledReceived "
                                                     "FROM Medicare.tbMedPatient WHERE IDNum = ?"),
                                      {idNum.trimmed()});
    Received r;
    if (rs.isEmpty())
        return r;
    r.found = true;
    r.refiled = rs.flag(QStringLiteral("TagRefiled"));
    r.received = rs.dateTime(QStringLiteral("PHICReceived"));
    r.refiledReceived = rs.dateTime(QStringLiteral("PHICRefiledReceived"));
    return r;
}

namespace {

// Reads the claim afresh to decide which column to write: PHICRefiledReceived for a refiled claim,
// PHICReceived otherwise. The refiled day is passed on as a date alone, the first receipt with its
// time. Returns false, with nothing written, when the claim has no header.
bool writeReceived(db::Database &db, const QString &key, const QDateTime &when)
{
    const Received now = received(db, key);
    if (!now.found)
        return false;
    // A day the claim holds already keeps its stored time of day.
    if (now.refiled)
        db.execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET PHICRefiledReceived = ? WHERE IDNum = ?"),
                   {savedDay(now.refiledReceived, when.date()), key});
    else
        db.execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET PHICReceived = ? WHERE IDNum = ?"),
                   {savedDay(now.received, when), key});
    return true;
}

} // namespace

RecordMark noteReceived(db::Database &db, const QString &idNum)
{
    const QString key = idNum.trimmed();
    RecordMark mark = RecordMark::ofClaim(key);
    // The refiled mark decides which day is written.
    mark.note(db, {QStringLiteral("Medicare.tbMedPatient"),
                   {QStringLiteral("TagRefiled"), QStringLiteral("PHICReceived"), QStringLiteral("PHICRefiledReceived")},
                   QStringLiteral("IDNum = ?"),
                   {key}});
    return mark;
}

bool saveReceived(db::Database &db, RecordMark &mark, const QString &idNum, const QDateTime &when)
{
    const QString key = idNum.trimmed();
    return saveClaimRecord(db, mark, key, [&] { return writeReceived(db, key, when); });
}

// Writes one receipt time to several claims in a single unit: compare, write, read the marks
// again, commit. The marks are the caller's, and they are brought up to date so that the window
// can save the same list again.
void saveReceivedBatch(db::Database &db, ReceivedMarks &marks, const QStringList &claims, const QDateTime &when)
{
    ClaimUnit save(db, claims);
    std::vector<std::pair<RecordMark *, RecordMark>> written;
    for (const QString &claim : claims) {
        const QString key = claim.trimmed();
        const auto mark = marks.find(key);
        // A claim without a mark is not compared here, but it is still written below. This differs
        // from denyClaims, which takes a mark for such a claim itself.
        if (mark == marks.end())
            continue;
        try {
            mark->second.ensureUnchanged(db);
        } catch (const RecordChanged &) {
            // The batch names the claim: the clerk lists the day again.
            throw RecordChanged(QStringLiteral("The claim %1 was changed in another window or at another workstation "
                                               "after the list was read. Search again to see the changes; nothing "
                                               "was saved.")
                                    .arg(key));
        }
    }
    for (const QString &claim : claims)
        writeReceived(db, claim.trimmed(), when);
    // The marks are read again after the writes and before the commit, so they hold the values
    // this batch has just stored.
    for (const QString &claim : claims) {
        const auto mark = marks.find(claim.trimmed());
        if (mark != marks.end())
            written.emplace_back(&mark->second, mark->second.readAgain(db));
    }
    save.commit();
    // The caller's marks change only after the commit. If something throws earlier, they still
    // describe the claims as listed.
    for (auto &[mark, after] : written)
        *mark = std::move(after);
}

// ---- Claim Form 1 cancellation ----------------------------------------------------------

namespace {

// Builds the exception and leaves the throw to the caller. noteCancellation and markForm1 share
// it, so the clerk reads the same words at either point.
RecordChanged changedSinceListed(const QString &key)
{
    return RecordChanged(QStringLiteral("The claim %1 was changed in another window or at another workstation after "
                                        "the list was read. The list now shows the claims as they are; nothing was "
                                        "saved.")
                             .arg(key));
}

// A reason as the list shows it: none is empty.
QString reasonShown(const QVariant &stored)
{
    return stored.isNull() ? QString() : stored.toString().trimmed();
}

// Does the work of both cancelForm1 and restoreForm1, with cancel choosing the value and the pair
// of columns. The other pair keeps what it holds, so a restored form still shows who cancelled it
// and when.
void markForm1(db::Database &db, RecordMark &mark, const QString &site, const QString &idNum, bool cancel,
               const QString &reason, const QString &userCode)
{
    const QString key = idNum.trimmed();
    try {
        saveClaimRecord(db, mark, key, [&] {
            if (site == QLatin1String(site::WQT))
                db.execute(
                    QStringLiteral("UPDATE Medicare.tbQualityObjective SET Remarks = ?, CancelForm1 = ? WHERE IDNum = ?"),
                    {reason, cancel ? QStringLiteral("1") : QStringLiteral("0"), key});
            // The %1 here takes the database's expression for the present time, and the whole
            // piece then fills the %1 of the UPDATE below. The time is thus part of the SQL text,
            // while the user code stays a bound value, third after the mark and the reason.
            const QString who = cancel ? QStringLiteral("CancelledBy = ?, CancelledDate = %1")
                                       : QStringLiteral("UncancelledBy = ?, UncancelledDate = %1");
            if (db.execute(
                    QStringLiteral("UPDATE Medicare.tbMedForm1 SET Cancelled = ?, CancelledRemarks = ?, %1 WHERE IDNum = ?")
                        .arg(who.arg(db.sql().now())),
                    {cancel ? QStringLiteral("1") : QStringLiteral("0"), reason, userCode, key}) == 0)
                throw db::DbError(QStringLiteral("The claim %1 has no Claim Form 1.").arg(key));
            return true;
        });
    } catch (const RecordChanged &) {
        // Only the change notice is reworded for the list; other errors pass through as they are.
        throw changedSinceListed(key);
    }
}

} // namespace

RecordMark noteCancellation(db::Database &db, const QString &site, const QString &idNum, bool listedCancelled,
                            const QString &listedReason)
{
    const QString key = idNum.trimmed();
    RecordMark mark = RecordMark::ofClaim(key);
    // This must stay the first part noted, because the checks below ask for part 0.
    mark.note(db, {QStringLiteral("Medicare.tbMedForm1"),
                   {QStringLiteral("Cancelled"), QStringLiteral("CancelledRemarks"), QStringLiteral("CancelledBy"),
                    QStringLiteral("CancelledDate"), QStringLiteral("UncancelledBy"), QStringLiteral("UncancelledDate")},
                   QStringLiteral("IDNum = ?"),
                   {key}});
    if (site == QLatin1String(site::WQT))
        mark.note(db, {QStringLiteral("Medicare.tbQualityObjective"),
                       {QStringLiteral("Remarks"), QStringLiteral("CancelForm1")},
                       QStringLiteral("IDNum = ?"),
                       {key}});
    if (!mark.hadRow(0))
        throw db::DbError(QStringLiteral("The claim %1 has no Claim Form 1.").arg(key));
    // The list shows a form as cancelled by its mark "1" alone.
    const bool cancelled = mark.noted(0, QStringLiteral("Cancelled")).toString().trimmed() == u"1";
    // Compares the stored form with what the list showed, since it may have changed between the
    // two reads. If the list had it as not cancelled and the column now holds "1", the claim is
    // refused here, before a mark is handed out.
    if (cancelled != listedCancelled || reasonShown(mark.noted(0, QStringLiteral("CancelledRemarks"))) !=
                                            listedReason.trimmed())
        throw changedSinceListed(key);
    return mark;
}

void cancelForm1(db::Database &db, RecordMark &mark, const QString &site, const QString &idNum, const QString &reason,
                 const QString &userCode)
{
    // The reason is stored trimmed, the same way noteCancellation compares it.
    markForm1(db, mark, site, idNum, true, reason.trimmed(), userCode);
}

void restoreForm1(db::Database &db, RecordMark &mark, const QString &site, const QString &idNum,
                  const QString &userCode)
{
    // With cancel false, Cancelled becomes "0" and the user code goes to UncancelledBy.
    markForm1(db, mark, site, idNum, false, QStringLiteral(""), userCode);
}

} // namespace cd::followup
