/*
 * Makes units of work that save the same claim, counter or set of rows go one after the other by
 * means of database locks, and reads how far a claim's saves have come. A save takes its turn
 * first and reads the SaveMark after it, so the later of two saves sees what the earlier one
 * committed. ClaimUnit opens its transaction before it locks. A wait that runs out surfaces as an
 * exception, which the functions near the end turn into the clerk's message.
 */
#include "common/SaveTurns.h"

#include "common/PatientLookups.h"
#include "common/RecordMark.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/fmt/Format.h"
#include "platform/prompt/Prompt.h"

#include <algorithm>

namespace cd {

// The count and the newest row are two separate reads, so they are sure to agree only while the
// claim's turn holds back other saves. Without history the mark keeps its defaults: zero saves, no
// user, an invalid time.
SaveMark computationSaves(db::Database &db, const QString &idNum)
{
    const QString key = idNum.trimmed();
    SaveMark mark;
    mark.saves = db.scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedComputedLog WHERE IDNum = ?"), {key})
                     .toLongLong();
    // Rows of one second are told apart by the rest of the row, so that the
    // same rows always give the same mark.
    const db::Recordset last =
        db.query(QStringLiteral("SELECT UserID, LogDate FROM Medicare.tbMedComputedLog WHERE IDNum = ? "
                                "ORDER BY LogDate DESC, UserID DESC, Remarks DESC") +
                     db.sql().limit(1),
                 {key});
    if (!last.isEmpty()) {
        mark.userId = last.text(QStringLiteral("UserID"));
        mark.at = last.dateTime(QStringLiteral("LogDate"));
    }
    return mark;
}

SaveMark claimFormSaves(db::Database &db, const QString &idNum)
{
    const db::Recordset rs =
        db.query(QStringLiteral("SELECT COALESCE(FormSaveCount, 0) AS Saves, FormSavedBy, FormSavedDate "
                                "FROM Medicare.tbMedPatient WHERE IDNum = ?"),
                 {idNum.trimmed()});
    SaveMark mark;
    // A claim with no header row keeps the default of zero saves, the same count COALESCE gives a
    // header whose FormSaveCount is null.
    if (!rs.isEmpty()) {
        mark.saves = rs.integer(QStringLiteral("Saves"));
        mark.userId = rs.text(QStringLiteral("FormSavedBy"));
        mark.at = rs.dateTime(QStringLiteral("FormSavedDate"));
    }
    return mark;
}

void takeClaimTurn(db::Database &db, const QString &stayKey)
{
    const QString key = stayKey.trimmed();
    // A blank key locks nothing and raises nothing: the caller goes on without a turn.
    if (key.isEmpty())
        return;
    // The stay is an admission or a visit; the key's look does not say which
    // to every window alike.
    bool stayFound = false;
    // The loop does not stop at the first hit. A key found in both tables locks both rows, in this
    // fixed order for every unit.
    for (const char *stays : {"Patient_Data.tbPatient", "Patient_Data.tbOutPatient"})
        if (!db.lockRows(QStringLiteral("SELECT IDNum FROM %1 WHERE IDNum = ?").arg(QLatin1String(stays)), {key})
                 .isEmpty()) {
            stayFound = true;
            db.noteMeasured({QLatin1String(stays), {}, QStringLiteral("IDNum = ?"), {key}});
        }
    // A claim of no stay (a direct filing) is held by its header, which
    // every write of such a claim updates anyway; a new one has none yet,
    // and its key is its own.
    if (!stayFound) {
        // The result is not looked at: where no header exists yet, no row comes back and the unit
        // still goes on.
        db.lockRows(QStringLiteral("SELECT IDNum FROM Medicare.tbMedPatient WHERE IDNum = ?"), {key});
        db.noteMeasured({QStringLiteral("Medicare.tbMedPatient"), {}, QStringLiteral("IDNum = ?"), {key}});
    }
}

void takeClaimTurns(db::Database &db, const std::vector<QString> &stayKeys)
{
    std::vector<QString> keys;
    keys.reserve(stayKeys.size());
    for (const QString &key : stayKeys)
        if (!key.trimmed().isEmpty())
            keys.push_back(key.trimmed());
    // Sorting gives every unit the same lock order and brings equal keys together, which
    // std::unique needs. Keys "B2 ", "A1" and "B2" are trimmed, then locked as A1, B2.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    for (const QString &key : keys)
        takeClaimTurn(db, key);
}

void takeClaimTurns(db::Database &db, const QStringList &stayKeys)
{
    takeClaimTurns(db, std::vector<QString>(stayKeys.cbegin(), stayKeys.cend()));
}

db::Recordset takeCounterTurn(db::Database &db, const QString &columns)
{
    const QString read = QStringLiteral("SELECT %1 FROM Medicare.tbMedIndexNumber").arg(columns);
    db::Recordset counter = db.lockRows(read);
    // With no row there is nothing to lock. An insert that meets another unit's row does nothing,
    // and the second read then locks and returns the row, whichever unit made it.
    if (counter.isEmpty()) {
        db.execute(QStringLiteral("INSERT INTO Medicare.tbMedIndexNumber (Id) VALUES (1) ON CONFLICT (Id) DO NOTHING"));
        counter = db.lockRows(read);
    }
    return counter;
}

void takeSetTurn(db::Database &db, const SetTurn &turn)
{
    // Owner "employee" with key " 12 " locks the name "set|employee|12". The timeout is rethrown
    // as RecordHeld, itself a LockTimeout, so handlers of either type catch it.
    try {
        db.lockName(QStringLiteral("set|%1|%2").arg(turn.owner, turn.key.trimmed()));
    } catch (const db::LockTimeout &e) {
        throw RecordHeld::saying(turn.held, e.statement());
    }
}

void takeSetTurns(db::Database &db, std::vector<SetTurn> turns)
{
    // Order and equality both go by owner and trimmed key, as the lock's name does. SetTurn's own
    // == also compares the refusal text and the untrimmed key, so it would keep two entries for
    // one lock.
    std::sort(turns.begin(), turns.end(), [](const SetTurn &a, const SetTurn &b) {
        return std::pair(a.owner, a.key.trimmed()) < std::pair(b.owner, b.key.trimmed());
    });
    turns.erase(std::unique(turns.begin(), turns.end(),
                            [](const SetTurn &a, const SetTurn &b) {
                                return a.owner == b.owner && a.key.trimmed() == b.key.trimmed();
                            }),
                turns.end());
    for (const SetTurn &turn : turns)
        takeSetTurn(db, turn);
}

// unit_ is built before the body runs, so the lock falls inside the transaction. If the turn
// cannot be had, the exception destroys unit_, which rolls back.
ClaimUnit::ClaimUnit(db::Database &db, const QString &stayKey) : unit_(db)
{
    takeClaimTurn(db, stayKey);
}

ClaimUnit::ClaimUnit(db::Database &db, const QStringList &stayKeys) : unit_(db)
{
    takeClaimTurns(db, stayKeys);
}

// The turn must come before the read: a count taken first could miss a save committed during the
// wait.
SaveMark computationSavesInTurn(db::Database &db, const QString &idNum, const QString &stayKey)
{
    takeClaimTurn(db, stayKey);
    return computationSaves(db, idNum);
}

QString savedMeanwhile(db::Database &db, const SaveMark &last)
{
    const QString code = last.userId.trimmed();
    const QString name = code.isEmpty() ? QString() : modTemp::GetUserName(db, code).trimmed();
    // The user's name is preferred, then the bare code where the lookup gives no name, then
    // "another user" where the mark has no code.
    const QString who = !name.isEmpty() ? name : !code.isEmpty() ? code : QStringLiteral("another user");
    QString text = QStringLiteral("This claim was saved by ") + who;
    if (last.at.isValid())
        text += QStringLiteral(" on ") + fmt::formatDate(last.at, QStringLiteral("mm/dd/yyyy hh:nn AM/PM"));
    return text + QStringLiteral(" after you opened it. Reopen the claim to see the changes; nothing was saved.");
}

std::optional<QString> claimBeingSavedElsewhere(const std::exception &failure)
{
    if (const auto *changed = dynamic_cast<const RecordChanged *>(&failure))
        return changed->text();
    // Must be tested before LockTimeout, its base class; otherwise a named record's refusal would
    // be told as a claim's.
    if (const auto *record = dynamic_cast<const RecordHeld *>(&failure))
        return record->text();
    const auto *timeout = dynamic_cast<const db::LockTimeout *>(&failure);
    if (!timeout)
        return std::nullopt;
    // SQLite's lock is the whole database's: what the other workstation is
    // saving is not known.
    if (timeout->held() == db::LockTimeout::Held::Database)
        return QStringLiteral("Another workstation is saving; the database is busy. Try again in a moment; nothing "
                              "was saved.");
    return QStringLiteral("This claim is being saved at another workstation. Try again in a moment; nothing was "
                          "saved.");
}

bool showClaimBeingSavedElsewhere(const std::exception &failure)
{
    const std::optional<QString> refusal = claimBeingSavedElsewhere(failure);
    if (!refusal)
        return false;
    ui::msgBox(*refusal, ui::Buttons::OK | ui::Icon::Exclamation, QStringLiteral("MESSAGE"));
    return true;
}

// Rethrowing is how the held exception's type is recovered. The pointer must not be null, and
// anything not derived from std::exception answers false.
bool showClaimBeingSavedElsewhere(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &e) {
        return showClaimBeingSavedElsewhere(e);
    } catch (...) {
        return false;
    }
}

// The lambda captures copies of both arguments, because the notice may call it long after the
// constructor's references have ended.
ClaimTurnWait::ClaimTurnWait(db::Database &db, const std::function<void(const QString &)> &say,
                             const QString &meanwhile)
    : notice_(db, [say, meanwhile](bool waiting) {
          say(waiting ? QStringLiteral("Waiting for the save at another workstation to end...") : meanwhile);
      })
{
}

} // namespace cd
