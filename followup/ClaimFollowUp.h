#pragma once
// What the follow-up windows write on a claim once it was sent, without a
// screen: the denial of old unpaid claims in one batch, the returned-to-
// hospital tag, the preparation of Parts 3 and 4 from the nearly elapsed
// list, the day the insurer received a claim (one claim or a batch), and
// the cancellation of a claim's Claim Form 1. Each write is one
// transaction in the turns of its claims (common/SaveTurns.h), taken first
// and by key: a batch or a claim's rows are written whole or not at all.
// A window's write is measured against the claim's rows as the window read
// them (RecordMark): another save since refuses it, with nothing written.
#include "common/RecordMark.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>

namespace cd::followup {

// A window's write of a claim's rows, measured against them as the window
// read them (RecordMark::save): refused with RecordChanged, nothing written,
// where another save changed them since. A mark with nothing noted writes
// in the claim's turn as the rows stand. `write` answers false to write
// nothing; so does this.
bool saveClaimRecord(db::Database &db, RecordMark &mark, const QString &idNum, const std::function<bool()> &write);

// ---- Batch denial of old unpaid claims -----------------------------------

// The list's kind: "1" unpaid claims, "2" underpaid with the payments
// split over the charge groups ("W/ Break Down", the combo's first item),
// "0" underpaid without (any other state of the combo).
QString denialKind(bool unpaidChosen, int comboIndex);
// The procedure that denies a claim of that kind; "" for no kind (no
// search yet), which denies nothing.
QString denialProcedure(const QString &kind);
// The period's caption: two years before the current one, "Downwards".
QString denialPeriod(const QDate &today);

db::Recordset deniedClaims(db::Database &db, const QString &kind);
// The list's count and totals (ctr, Claim, Payments, Balance).
db::Recordset deniedTotals(db::Database &db, const QString &kind);
// A claim of the list as the list showed it: its denied mark, which the
// denial writes, its refunded mark and its payments, which put it on the
// list (a claim paid, refunded or taken off denial since is not the claim
// the clerk chose to deny). Noted before the list that shows it is read.
RecordMark noteDenial(db::Database &db, const QString &idNum);
// The claims a list shows, each noted (noteDenial); by claim key.
using DenialMarks = std::map<QString, RecordMark>;
// Denies the claims with the period as the remark and the user's code, in
// one transaction in their turns; nothing for a kind without a procedure.
// Each claim is measured against its mark: where another save changed one
// since, the batch is refused (RecordChanged, naming the claim) and nothing
// is written. A claim without a mark is measured as it stands.
void denyClaims(db::Database &db, const QString &kind, const QStringList &claims, const QString &period,
                const QString &userCode, const DenialMarks &marks = {});

// ---- Returned to the hospital ------------------------------------------

struct ReturnTag {
    QDateTime date; // invalid when the tag has none
    QString remarks;
};
// The patient and dates of a direct filing, which has no admission or
// visit of its own: its claim header's; nothing without one.
struct FiledStay {
    QString lastName, firstName, middleName;
    QDateTime admitted, discharged; // invalid when not set
};
std::optional<FiledStay> directFilingStay(db::Database &db, const QString &idNum);
// The claim's tag; nothing while it is not tagged.
std::optional<ReturnTag> returnTag(db::Database &db, const QString &idNum);
// The claim's tag as the window is about to read it: noted before it shows.
RecordMark noteReturnTag(db::Database &db, const QString &idNum);
// Tags the claim returned on that day with the remark (trimmed); a tag of
// that day keeps its stored time of day. A claim without a saved header is
// an error; a tag saved since `mark` was noted is refused (RecordChanged),
// and nothing is written. Once saved, `mark` holds the tag as written.
void saveReturnTag(db::Database &db, RecordMark &mark, const QString &idNum, const QDate &returned,
                   const QString &remarks);

// ---- Nearly elapsed claims ----------------------------------------------

// Prepares Parts 3 and 4 of a claim for its computation's user: the work
// tables, the charges of an admission (a key ending in a digit) or of any
// other claim, and the print counter set to 1 (printed).
void preparePart34(db::Database &db, const QString &idNum, const QString &claimUser);

// ---- Insurer's receipt of a claim ---------------------------------------

struct Received {
    bool found = false;   // the claim has a saved header
    bool refiled = false; // TagRefiled is 1
    QDateTime received;   // of the first filing; invalid when none
    QDateTime refiledReceived;
};
Received received(db::Database &db, const QString &idNum);
// The claim's receipt (its refiled mark and both days) as a window is about
// to read it: noted before it shows.
RecordMark noteReceived(db::Database &db, const QString &idNum);
// Writes the day of the receipt: of the refiling for a refiled claim (the
// date alone), else of the first filing (with its time when given); a day
// the claim holds already keeps its stored time of day. False when the
// claim has no saved header (nothing is written). A receipt saved since
// `mark` was noted is refused (RecordChanged), and nothing is written.
bool saveReceived(db::Database &db, RecordMark &mark, const QString &idNum, const QDateTime &when);
// The receipts of the claims a list shows, each noted (noteReceived) before
// the list that shows it was read; by claim key.
using ReceivedMarks = std::map<QString, RecordMark>;
// The same for a batch, in one transaction; a claim without a header is
// passed over. Where the receipt of a claim of the batch was saved since
// its mark was noted, the batch is refused (RecordChanged, naming the
// claim) and nothing is written; a claim without a mark is written as it
// stands. Once saved, the claims' marks hold their receipts as written.
void saveReceivedBatch(db::Database &db, ReceivedMarks &marks, const QStringList &claims, const QDateTime &when);

// ---- Claim Form 1 cancellation -------------------------------------------

// The claim's Claim Form 1 as the cancellation list showed it (its
// cancelled mark, `listedCancelled`, and the reason, `listedReason`), noted
// as the clerk picks it: its cancellation and who and when, and at WQT its
// quality objective's cancellation and remarks. Where the stored form reads
// otherwise than the list showed (cancelled, restored or given another
// reason since the list was read), it is refused (RecordChanged, naming the
// claim), as nothing the clerk decided on may be written over unseen.
RecordMark noteCancellation(db::Database &db, const QString &site, const QString &idNum, bool listedCancelled,
                            const QString &listedReason);
// Cancels the claim's Claim Form 1 with the reason, or restores it, by the
// user, at the server's time; at WQT the claim's quality objective row
// follows. Measured against `mark` (noteCancellation): where another save
// changed the form since, it is refused (RecordChanged, naming the claim)
// and nothing is written. A claim without a Claim Form 1 is an error.
void cancelForm1(db::Database &db, RecordMark &mark, const QString &site, const QString &idNum, const QString &reason,
                 const QString &userCode);
void restoreForm1(db::Database &db, RecordMark &mark, const QString &site, const QString &idNum,
                  const QString &userCode);

} // namespace cd::followup
