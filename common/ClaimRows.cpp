/*
 * Compares claims' rows at two moments, so a deletion goes ahead only on what the clerk was asked
 * about. note() runs before the question and keeps one RecordMark per claim number;
 * ensureUnchanged() runs later, in the deletion's unit, and checks those marks against the
 * database. Only when a claim's mark holds are its work rows and bill line read, into a second
 * mark.
 */
#include "common/ClaimRows.h"

#include "platform/components/ClaimKey.h"
#include "procedures/ClaimTables.h"

#include <algorithm>
#include <stdexcept>

namespace cd {

namespace {

RecordPart wholeRows(const QString &table, const QString &idNum)
{
    return {table, {QStringLiteral("*")}, QStringLiteral("IDNum = ?"), {idNum}};
}

} // namespace

ClaimRowsMark ClaimRowsMark::note(db::Database &db, const QStringList &idNums)
{
    ClaimRowsMark out;
    const QStringList &work = procedures::claimWorkTables();
    for (const QString &id : idNums) {
        const QString key = id.trimmed();
        // Blank numbers leave no mark, so a list of nothing but blanks gives an object whose
        // isEmpty() is true.
        if (key.isEmpty())
            continue;
        RecordMark mark = RecordMark::ofClaim(key);
        for (const QString &table : procedures::claimTables())
            if (!work.contains(table))
                mark.note(db, wholeRows(table, key));
        out.marks_.emplace_back(key, std::move(mark));
    }
    return out;
}

void ClaimRowsMark::ensureUnchanged(db::Database &db) const
{
    for (const auto &[key, mark] : marks_)
        ensureClaimUnchanged(db, key, mark);
}

void ClaimRowsMark::ensureUnchanged(db::Database &db, const QString &idNum) const
{
    const QString key = idNum.trimmed();
    // Compared after the same trimming as in note(), so a number passed with outer spaces still
    // finds its mark.
    const auto noted = std::find_if(marks_.begin(), marks_.end(), [&key](const auto &m) { return m.first == key; });
    if (noted == marks_.end())
        throw std::invalid_argument("a claim is deleted only as the clerk was asked about it");
    ensureClaimUnchanged(db, key, noted->second);
}

void ClaimRowsMark::ensureClaimUnchanged(db::Database &db, const QString &key, const RecordMark &mark)
{
    try {
        mark.ensureUnchanged(db);
    } catch (const RecordChanged &) {
        // Replaces the record-level message with one that names the claim; other exceptions pass
        // through as they are.
        throw RecordChanged(QStringLiteral("Claim %1 was changed in another window or at another workstation "
                                           "while you were asked to delete it; nothing was deleted. Look at it "
                                           "again before you delete it.")
                                .arg(key));
    }
    // Read in the claim's turn, which the unit holds: the work rows and the
    // bill's line of the hospital's claim go as they stand.
    RecordMark now = RecordMark::ofClaim(key);
    for (const QString &table : procedures::claimWorkTables())
        now.hold(db, wholeRows(table, key));
    const QString bill = hospitalClaimBillOf(classifyClaimKey(key));
    // An empty table name means this kind of claim has no such bill line to hold.
    if (!bill.isEmpty())
        now.hold(db, {bill, {QStringLiteral("*")}, QStringLiteral("IDNum = ? AND RevenueID = ?"),
                      {key, QString::fromLatin1(kHospitalClaimRevenue)}});
}

} // namespace cd
