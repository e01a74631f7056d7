/*
 * Lists claims for purging over a date range, switches the mark a claim carries, and deletes
 * claims for good. The mark is ForPurging in the claim's row: toggleTag writes it and stillMarked
 * reads it afresh, so a list on screen need not be current. A deletion takes two steps: asked
 * notes the claims, and purgeOne or purgeAll then hands that note to PurgeData along with the
 * claim's key.
 */
#include "admin/Purging.h"

#include "common/AdditionalClass.h"
#include "common/SaveTurns.h"
#include "platform/db/DbError.h"
#include "platform/fmt/Format.h"

namespace cd::purging {

const std::vector<PurgeType> &purgeTypes()
{
    // The number identifies a type, not its place in the list: the first entry is 5, the second 1.
    static const std::vector<PurgeType> types{
        {QStringLiteral("ALL ITEMS MARKED FOR PURGING"), 5}, {QStringLiteral("FULLY PAID PATIENTS"), 1},
        {QStringLiteral("MEDICARE REFUNDABLE"), 2},          {QStringLiteral("UNDER PAYMENT"), 3},
        {QStringLiteral("DISAPPROVED CLAIMS"), 4},
    };
    return types;
}

QString deletedReportEmployee(QSettings &settings)
{
    // The default applies only where the key is absent; a stored empty text comes back empty.
    return settings.value(QStringLiteral("Purging/DeletedReportEmployee"), QStringLiteral("5926")).toString();
}

QString deletedReportEmployee()
{
    QSettings settings;
    return deletedReportEmployee(settings);
}

db::Recordset load(db::Database &db, const QDate &start, const QDate &end, int purgeType, const QString &name)
{
    // Qt's own date patterns write the month as MM, so this one suits fmt::formatDate and not
    // QDate::toString.
    const QString pattern = QStringLiteral("mm/dd/yyyy");
    return db.call(QStringLiteral("Medicare.dbo.Medic_PatientLoadForPurging"),
                   {fmt::formatDate(start, pattern), fmt::formatDate(end, pattern), QString::number(purgeType), name});
}

QString toggleTag(db::Database &db, const QString &idNum, const QString &markedCell, const QString &employeeCode)
{
    // The new state comes from the cell the clerk sees, not from the row: an unmarked cell writes
    // 1 even if the row already holds 1.
    const bool tag = !isMarked(markedCell);
    ClaimUnit t(db, idNum);
    // The clerk's tag as the cell asks, over the mark as it stands in the
    // claim's turn.
    RecordMark::ofClaim(idNum)
        .note(db, {QStringLiteral("Medicare.tbMedPatient"), {QStringLiteral("ForPurging"), QStringLiteral("UpdateUserID")},
                   QStringLiteral("IDNum = ?"), {idNum}})
        .ensureUnchanged(db);
    // No row updated means no such claim; the throw comes before the commit.
    if (db.execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET ForPurging = ?, UpdateUserID = ? WHERE IDNum = ?"),
                   {tag ? QStringLiteral("1") : QStringLiteral("0"), employeeCode, idNum}) == 0)
        throw db::DbError(QStringLiteral("There is no claim %1").arg(idNum));
    t.commit();
    return tag ? QStringLiteral("*") : QString();
}

QStringList stillMarked(db::Database &db, const QStringList &idNums)
{
    QStringList marked;
    for (const QString &key : idNums) {
        // Blank and repeated numbers are passed over, so a marked claim listed twice counts once.
        if (key.isEmpty() || marked.contains(key))
            continue;
        const QVariant flag =
            db.scalar(QStringLiteral("SELECT ForPurging FROM Medicare.tbMedPatient WHERE IDNum = ?"), {key});
        if (flag.toString().trimmed() == u"1")
            marked << key;
    }
    return marked;
}

QString askPurgeOne(const QString &idNum, const QString &name)
{
    return QStringLiteral("Permanently delete this record?\n\nADM # %1  %2").arg(idNum, name);
}

QString askPurgeAll(int stillMarkedCount)
{
    return QStringLiteral("Permanently delete this all marked record?\n\n%1 claim(s) of this list are marked for "
                          "purging and will be deleted.")
        .arg(stillMarkedCount);
}

ClaimRowsMark asked(db::Database &db, const QStringList &idNums)
{
    return ClaimRowsMark::note(db, idNums);
}

bool purgeOne(db::Database &db, const QString &idNum, const QString &employeeCode, const ClaimRowsMark &asked)
{
    return modTemp::gAdditional().PurgeData(db, idNum, employeeCode, asked);
}

int purgeAll(db::Database &db, const QStringList &idNums, const QString &employeeCode, const ClaimRowsMark &asked)
{
    // Every claim's turn first, by key, before any is purged; one changed
    // since the question refuses them all.
    ClaimUnit t(db, idNums);
    int purged = 0;
    // A claim PurgeData answers false for is not counted, and the loop goes on; an exception skips
    // the commit for all of them.
    for (const QString &key : idNums)
        if (!key.isEmpty() && modTemp::gAdditional().PurgeData(db, key, employeeCode, asked))
            ++purged;
    t.commit();
    return purged;
}

} // namespace cd::purging
