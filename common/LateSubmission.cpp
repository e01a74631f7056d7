/*
 * Answers two questions about a claim and stores its mark through stored procedures, trimming the
 * claim number before each call. The forms without a connection pass the shared one on. The two
 * questions turn a database error into a ServiceError; storing lets it through.
 */
#include "common/LateSubmission.h"

#include "common/Globals.h"
#include "common/ServiceError.h"

namespace cd {

bool LateSubmission::LateSubmissionInfo(db::Database &db, const QString &idNum) const
{
    try {
        const db::Recordset rs = db.call(QStringLiteral("Medicare..Medic_LateSubmissionInfo"), {idNum.trimmed()});
        // No row and NULL both mean not late. The text is trimmed before it is compared with 1, so
        // stray blanks do no harm.
        return !rs.isEmpty() && !rs.isNull(QStringLiteral("LateSubmission"))
               && rs.text(QStringLiteral("LateSubmission")).trimmed() == u"1";
    } catch (const db::DbError &e) {
        throw ServiceError(QStringLiteral("LateSubmission.LateSubmission"), e);
    }
}

bool LateSubmission::ComputationInBilling(db::Database &db, const QString &idNum) const
{
    try {
        // The presence of a row is the whole answer; its columns are not read.
        return !db.call(QStringLiteral("Medicare..Medic_ComputationInBilling"), {idNum.trimmed()}).isEmpty();
    } catch (const db::DbError &e) {
        throw ServiceError(QStringLiteral("LateSubmission"), e);
    }
}

void LateSubmission::UpdateLateSubmission(db::Database &db, const QString &idNum, bool late) const
{
    db.call(QStringLiteral("Medicare..Medic_UpdateLateSubmission"),
            {idNum.trimmed(), late ? QStringLiteral("1") : QStringLiteral("0")});
}

bool LateSubmission::LateSubmissionInfo(const QString &idNum) const { return LateSubmissionInfo(globals().db(), idNum); }
bool LateSubmission::ComputationInBilling(const QString &idNum) const
{
    return ComputationInBilling(globals().db(), idNum);
}
void LateSubmission::UpdateLateSubmission(const QString &idNum, bool late) const
{
    UpdateLateSubmission(globals().db(), idNum, late);
}

LateSubmission &modTemp::gLateSubmission()
{
    auto &g = globals();
    if (!g.gLateSubmission)
        g.gLateSubmission = std::make_shared<LateSubmission>();
    // Globals owns the instance, so do not keep this reference beyond a reset of the globals.
    return *g.gLateSubmission;
}

} // namespace cd
